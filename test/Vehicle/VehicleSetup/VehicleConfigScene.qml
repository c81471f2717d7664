import QtQuick
import QtQuick.Window

import Zelvaro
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

    // What the main window gives its pages: the setup frame locks a page by the active vehicle.
    readonly property QtObject globals: QtObject {
        readonly property var activeVehicle: Zelvaro.multiVehicleManager.activeVehicle ?? null
        property int validationErrorCount: 0
        property string navigationBlockedReason: ""
    }

    VehicleConfigView {
        id: _view
        anchors.fill: parent
    }
}
