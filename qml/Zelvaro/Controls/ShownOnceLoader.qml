import QtQuick

// Makes its item the first time `shown` holds and keeps it from then on: content that most
// starts never show is not made before it is wanted.
Loader {
    property bool shown: false

    active: false
    onShownChanged: if (shown) active = true
    Component.onCompleted: if (shown) active = true
}
