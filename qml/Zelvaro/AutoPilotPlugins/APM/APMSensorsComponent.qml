import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// The ArduPilot sensors page: compass, accelerometer, level, pressure, gyroscope and
// compass-motor calibrations, with the vehicle's texts as a plain-text log, the progress,
// the sides the vehicle asks for, and Next and Cancel.
SetupPage {
    id: _sensorsPage
    pageComponent: _pageComponent

    Component {
        id: _pageComponent

        ColumnLayout {
            id: _column
            width: _sensorsPage.availableWidth
            spacing: ScreenTools.defaultFontPixelHeight / 2

            property bool _buttonsEnabled: true
            property string _result: ""
            readonly property var _sides: [
                { name: qsTr("Down"), side: "Down" }, { name: qsTr("Upside Down"), side: "UpsideDown" },
                { name: qsTr("Left"), side: "Left" }, { name: qsTr("Right"), side: "Right" },
                { name: qsTr("Nose Down"), side: "NoseDown" }, { name: qsTr("Tail Down"), side: "TailDown" }
            ]

            APMSensorsComponentController {
                id: _controller
                statusLog: _statusLog
                progressBar: _progress
                nextButton: _nextButton
                cancelButton: _cancelButton
                orientationCalAreaHelpText: _help
                onResetStatusTextArea: _statusLog.text = ""
                onSetAllCalButtonsEnabled: (enabled) => _column._buttonsEnabled = enabled
                onCalibrationComplete: (calType) => {
                    _column._result = qsTr("Calibration complete")
                    if (calType === MAVLink.CalibrationMag) {
                        _column._result += " - " + qsTr("Compass 1: %1, Compass 2: %2, Compass 3: %3")
                            .arg(_controller.compass1CalSucceeded ? _controller.compass1CalFitness.toFixed(1) : qsTr("failed"))
                            .arg(_controller.compass2CalSucceeded ? _controller.compass2CalFitness.toFixed(1) : qsTr("failed"))
                            .arg(_controller.compass3CalSucceeded ? _controller.compass3CalFitness.toFixed(1) : qsTr("failed"))
                    }
                }
            }

            RowLayout {
                spacing: ScreenTools.defaultFontPixelWidth
                enabled: _column._buttonsEnabled

                ZVRButton {
                    objectName: "calibrateAccelButton"
                    text: qsTr("Accelerometer")
                    onClicked: { _column._result = ""; _controller.calibrateAccel(_simpleAccel.checked) }
                }
                ZVRCheckBox {
                    id: _simpleAccel
                    text: qsTr("Simple (no rotation)")
                }
                ZVRButton {
                    objectName: "calibrateCompassButton"
                    text: qsTr("Compass")
                    onClicked: { _column._result = ""; _controller.calibrateCompass() }
                }
                ZVRButton {
                    text: qsTr("Level Horizon")
                    onClicked: { _column._result = ""; _controller.levelHorizon() }
                }
                ZVRButton {
                    text: qsTr("Gyro")
                    onClicked: { _column._result = ""; _controller.calibrateGyro() }
                }
                ZVRButton {
                    text: qsTr("Pressure")
                    onClicked: { _column._result = ""; _controller.calibratePressure() }
                }
                ZVRButton {
                    text: qsTr("CompassMot")
                    onClicked: { _column._result = ""; _controller.calibrateMotorInterference() }
                }
            }

            ZVRLabel {
                text: (_controller.compassSetupNeeded ? qsTr("Compass calibration required. ") : "")
                      + (_controller.accelSetupNeeded ? qsTr("Accelerometer calibration required.") : "")
                visible: text !== ""
            }

            RowLayout {
                Layout.fillWidth: true
                ProgressBar {
                    id: _progress
                    objectName: "calibrationProgress"
                    Layout.fillWidth: true
                }
                ZVRButton {
                    id: _nextButton
                    objectName: "nextButton"
                    text: qsTr("Next")
                    enabled: false
                    onClicked: _controller.nextClicked()
                }
                ZVRButton {
                    id: _cancelButton
                    text: qsTr("Cancel")
                    enabled: false
                    onClicked: _controller.cancelCalibration()
                }
            }

            ZVRLabel {
                visible: _controller.waitingForCancel
                text: qsTr("Waiting for Vehicle to respond to Cancel. This may take a few seconds.")
            }
            ZVRLabel {
                objectName: "calibrationResult"
                visible: _column._result !== ""
                text: _column._result
            }
            ZVRLabel {
                id: _help
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                visible: _controller.showOrientationCalArea
            }
            GridLayout {
                columns: 3
                visible: _controller.showOrientationCalArea
                Repeater {
                    model: _column._sides
                    ZVRLabel {
                        readonly property bool _done: _controller["orientationCal" + modelData.side + "SideDone"]
                        readonly property bool _now: _controller["orientationCal" + modelData.side + "SideInProgress"]
                        visible: _controller["orientationCal" + modelData.side + "SideVisible"]
                        text: modelData.name + ": " + (_now ? qsTr("In Progress") : (_done ? qsTr("Completed") : qsTr("Incomplete")))
                    }
                }
            }

            TextArea {
                id: _statusLog
                objectName: "calibrationStatusLog"
                Layout.fillWidth: true
                Layout.preferredHeight: ScreenTools.defaultFontPixelHeight * 16
                readOnly: true
                // The vehicle's texts are shown as written, never as markup.
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
            }
        }
    }
}
