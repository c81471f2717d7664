import QtQuick

// Swallows input so it never reaches what lies below.
MouseArea {
    preventStealing: true
    hoverEnabled: true
    onWheel: (wheel) => { wheel.accepted = true }
    onPressed: (mouse) => { mouse.accepted = true }
    onReleased: (mouse) => { mouse.accepted = true }
}
