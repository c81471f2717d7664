import QtQuick
import QtQuick.Window

import Zelvaro.VehicleSetup

// The configuration view alone in a window, with the main window's navigation check.
Window {
    id: mainWindow
    width: 1280
    height: 900
    visible: true

    property bool allowSwitch: true
    property alias view: _view

    function allowViewSwitch() { return allowSwitch }

    VehicleConfigView {
        id: _view
        anchors.fill: parent
    }
}
