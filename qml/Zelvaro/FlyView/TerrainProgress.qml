import QtQuick
import QtQuick.Layouts

import Zelvaro
import Zelvaro.Controls

// Terrain tiles the vehicle is loading; stays a while after finishing, then hides.
Rectangle {
    id: _root
    objectName: "terrainProgress"

    // How long a finished load stays on screen; tests shorten it.
    property int hideDelay: 15000

    readonly property var _vehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
    readonly property var _terrain: _vehicle ? (_vehicle.terrain ?? null) : null
    readonly property real blocksPending: _terrain && _terrain.blocksPending ? Number(_terrain.blocksPending.rawValue) || 0 : 0
    readonly property real blocksLoaded: _terrain && _terrain.blocksLoaded ? Number(_terrain.blocksLoaded.rawValue) || 0 : 0
    readonly property real progress: blocksPending + blocksLoaded > 0 ? blocksLoaded / (blocksPending + blocksLoaded) : 0

    visible: false
    implicitWidth: ScreenTools.defaultFontPixelWidth * 30
    implicitHeight: _column.implicitHeight + ScreenTools.defaultFontPixelHeight / 2
    radius: ScreenTools.defaultFontPixelHeight / 4
    color: Qt.rgba(Zelvaro.globalPalette.window.r, Zelvaro.globalPalette.window.g, Zelvaro.globalPalette.window.b, 0.75)

    onBlocksPendingChanged: {
        if (blocksPending > 0) {
            visible = true
            _hideTimer.stop()
        } else {
            _hideTimer.restart()
        }
    }
    onBlocksLoadedChanged: {
        if (blocksLoaded !== 0) {
            visible = true
            if (blocksPending === 0) {
                _hideTimer.restart()
            }
        }
    }

    Timer {
        id: _hideTimer
        objectName: "hideTimer"
        interval: _root.hideDelay
        onTriggered: _root.visible = false
    }

    ColumnLayout {
        id: _column
        anchors.fill: parent
        anchors.margins: ScreenTools.defaultFontPixelHeight / 4

        ZVRLabel {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Terrain Load Progress")
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: ScreenTools.defaultFontPixelHeight
            color: "transparent"
            border.color: Zelvaro.globalPalette.text
            Rectangle {
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: parent.width * _root.progress
                color: "green"
            }
            ZVRLabel {
                anchors.centerIn: parent
                text: qsTr("Done")
                visible: _root.blocksPending === 0
            }
        }
    }
}
