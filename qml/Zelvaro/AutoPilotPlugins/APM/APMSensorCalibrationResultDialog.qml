import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// After a compass calibration: each used compass's fitness on a green, yellow and red bar
// (an internal compass is allowed twice the spread), its settings, and the reboot the new
// offsets need. After an accelerometer calibration only the reboot.
ZVRPopupDialog {
    id: _root
    objectName: "calibrationResultDialog"
    title: qsTr("Calibration complete")
    buttons: Dialog.Close
    bypassNavigationCheck: true

    required property bool showCompasses
    required property var controller
    required property var sensorParams
    required property var decoder

    readonly property var _fitness: [controller.compass1CalFitness, controller.compass2CalFitness, controller.compass3CalFitness]

    ZVRPalette { id: _palette }

    ColumnLayout {
        width: ScreenTools.defaultFontPixelWidth * 60
        spacing: ScreenTools.defaultFontPixelHeight / 2

        Repeater {
            model: _root.showCompasses ? 3 : 0
            ColumnLayout {
                id: _compass
                Layout.fillWidth: true
                visible: _root.sensorParams.compassAvailable[index] && _root.sensorParams.compassUsed[index]

                readonly property real _scale: _root.sensorParams.compassExternal[index] ? 1 : 2
                readonly property real _green: 8 * _scale
                readonly property real _yellow: 15 * _scale
                readonly property real _red: 25 * _scale
                readonly property real _value: Math.max(0, Math.min(_root._fitness[index], _red))

                Item {
                    objectName: "compassFitnessBar" + index
                    Layout.fillWidth: true
                    Layout.preferredHeight: ScreenTools.defaultFontPixelHeight
                    property real fitness: _root._fitness[index]

                    Row {
                        anchors.fill: parent
                        Rectangle { width: parent.width * _compass._green / _compass._red; height: parent.height; color: _palette.colorGreen }
                        Rectangle { width: parent.width * (_compass._yellow - _compass._green) / _compass._red; height: parent.height; color: _palette.colorYellow }
                        Rectangle { width: parent.width * (_compass._red - _compass._yellow) / _compass._red; height: parent.height; color: _palette.colorRed }
                    }
                    Rectangle {
                        // Kept inside the bar, so a fitness of 0 or beyond red still shows.
                        x: Math.max(0, Math.min(parent.width - width, parent.width * _compass._value / _compass._red - width / 2))
                        width: ScreenTools.defaultFontPixelWidth / 2
                        height: parent.height
                        color: _palette.text
                        border.color: _palette.window
                    }
                }
                APMSensorCompassSettings {
                    Layout.fillWidth: true
                    sensorParams: _root.sensorParams
                    compassIndex: index
                    decoder: _root.decoder
                }
            }
        }

        ZVRLabel {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: (_root.showCompasses ? qsTr("Shown in the indicator bars is the quality of the calibration for each compass.\n\n")
                                         + qsTr("- Green indicates a well functioning compass.\n")
                                         + qsTr("- Yellow indicates a questionable compass or calibration.\n")
                                         + qsTr("- Red indicates a compass which should not be used.\n\n") : "")
                  + qsTr("YOU MUST REBOOT YOUR VEHICLE AFTER EACH CALIBRATION.")
        }
        ZVRButton {
            objectName: "rebootVehicleButton"
            text: qsTr("Reboot Vehicle")
            onClicked: {
                if (_root.controller.vehicle) {
                    _root.controller.vehicle.rebootVehicle()
                }
                _root.close()
            }
        }
    }
}
