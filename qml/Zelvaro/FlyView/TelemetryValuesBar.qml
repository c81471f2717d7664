import QtQuick

import Zelvaro
import Zelvaro.Controls

// The telemetry value grid on a rounded, mostly opaque background. A right click or a press
// and hold unlocks the grid's settings; while unlocked the grid gets the mouse itself.
Item {
    id: _root
    objectName: "telemetryValuesBar"
    implicitWidth: _grid.width + _margin * 2
    implicitHeight: _grid.height + _margin * 2
    visible: _grid.width > 0

    // Added to the background's width on the right, to reach under the instrument panel.
    property real extraWidth: 0
    // The room the bar has in the window: past it the grid wraps its columns into more rows.
    property real maximumWidth: Number.POSITIVE_INFINITY
    readonly property alias factValueGrid: _grid
    property string settingsGroup: _grid.telemetryBarSettingsGroup
    // Null follows the active vehicle.
    property var specificVehicleForCard: null

    readonly property real _margin: ScreenTools.defaultFontPixelWidth / 2

    function unlockSettings() {
        _grid.settingsUnlocked = true
    }

    Rectangle {
        objectName: "telemetryValuesBarBackground"
        width: _root.width + _root.extraWidth
        height: _root.height
        radius: ScreenTools.defaultFontPixelHeight / 2
        color: Qt.rgba(Zelvaro.globalPalette.window.r, Zelvaro.globalPalette.window.g, Zelvaro.globalPalette.window.b, 0.75)
    }

    HorizontalFactValueGrid {
        id: _grid
        objectName: "flyView_telemetryBar"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: _root._margin
        maximumWidth: _root.maximumWidth - _root._margin * 2
        settingsGroup: _root.settingsGroup
        specificVehicleForCard: _root.specificVehicleForCard
    }

    MouseArea {
        objectName: "telemetryValuesBarUnlockArea"
        anchors.fill: _grid
        visible: !_grid.settingsUnlocked
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: (mouse) => {
            if (mouse.button === Qt.RightButton && !ScreenTools.isMobile) {
                _root.unlockSettings()
            }
        }
        onPressAndHold: _root.unlockSettings()
    }
}
