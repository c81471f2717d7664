import QtQuick

// A fact whose value a test sets.
QtObject {
    property var rawValue
}
