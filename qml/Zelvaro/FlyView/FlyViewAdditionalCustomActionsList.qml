import QtQuick

// An edition replaces this file with its own entries (title, text, action, visible).
QtObject {
    property var guidedController

    readonly property var model: []
    readonly property bool anyActionAvailable: model.some(entry => entry.visible)
}
