import QtQuick

import ZVR
import Zelvaro.Controls

// One vehicle orientation of a sensor calibration, framed in the colour of its state.
Rectangle {
    id: _root
    color: _stateColor

    enum CalState {
        Idle,
        Incomplete,
        InProgress,
        Completed
    }

    property int calState: VehicleRotationCal.Idle
    property string calInProgressText: qsTr("Hold Still")
    property alias imageSource: _image.source

    readonly property color _stateColor: calState === VehicleRotationCal.Incomplete ? "red"
                                       : calState === VehicleRotationCal.InProgress ? "yellow"
                                       : calState === VehicleRotationCal.Completed ? "green"
                                       : _palette.text
    readonly property string _stateText: calState === VehicleRotationCal.Incomplete ? qsTr("Incomplete")
                                       : calState === VehicleRotationCal.InProgress ? calInProgressText
                                       : calState === VehicleRotationCal.Completed ? qsTr("Completed")
                                       : ""

    ZVRPalette { id: _palette; colorGroupEnabled: _root.enabled }

    Rectangle {
        anchors.fill: parent
        anchors.margins: 5
        color: _palette.windowShade

        Image {
            id: _image
            anchors.fill: parent
            fillMode: Image.PreserveAspectFit
            smooth: true
        }

        ZVRLabel {
            objectName: "statusLabel"
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            text: _root._stateText
            font.pointSize: ScreenTools.mediumFontPointSize
        }
    }
}
