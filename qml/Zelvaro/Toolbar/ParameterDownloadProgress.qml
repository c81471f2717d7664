import QtQuick

import ZVR
import Zelvaro
import Zelvaro.Controls

// The parameter download over the toolbar: a thin bar, or in the light theme a large one
// that the user may hide until the active vehicle changes.
Item {
    id: _root
    anchors.fill: parent

    property var _activeVehicle: Zelvaro.multiVehicleManager ? (Zelvaro.multiVehicleManager.activeVehicle ?? null) : null
    property bool _userHide: false
    readonly property real _progress: _activeVehicle ? Number(_activeVehicle.loadProgress ?? 0) : 0
    readonly property bool _initialConnectComplete: _activeVehicle ? _activeVehicle.initialConnectComplete === true : true
    readonly property bool largeBarVisible: !_initialConnectComplete && !_userHide
                                            && Zelvaro.globalPalette.globalTheme === ZVRPalette.Light

    on_ActiveVehicleChanged: _userHide = false

    Rectangle {
        objectName: "parameterDownloadProgress_thin"
        anchors.bottom: parent.bottom
        height: parent.height * 0.05
        width: _root._progress * parent.width
        color: Zelvaro.globalPalette.colorGreen
        visible: !_root.largeBarVisible
    }

    Rectangle {
        objectName: "parameterDownloadProgress_large"
        anchors.fill: parent
        color: Zelvaro.globalPalette.window
        visible: _root.largeBarVisible

        Rectangle {
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: _root._progress * parent.width
            color: Zelvaro.globalPalette.colorGreen
        }

        ZVRLabel {
            anchors.centerIn: parent
            text: qsTr("Downloading")
            font.pointSize: ScreenTools.largeFontPointSize
        }

        ZVRLabel {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: ScreenTools.defaultFontPixelWidth / 2
            text: qsTr("Click anywhere to hide")
        }

        MouseArea {
            anchors.fill: parent
            onClicked: _root._userHide = true
        }
    }
}
