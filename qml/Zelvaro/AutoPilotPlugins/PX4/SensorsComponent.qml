import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// The PX4 sensor calibration page: a button per calibration, then the vehicle's calibration
// texts as a plain-text log, its progress and the six sides it asks for.
SetupPage {
    id: _sensorsPage
    pageComponent: _pageComponent

    Component {
        id: _pageComponent

        ColumnLayout {
            id: _column
            width: _sensorsPage.availableWidth
            spacing: ScreenTools.defaultFontPixelHeight / 2

            readonly property string _startText: qsTr("Start the individual calibration steps by clicking one of the buttons above.")
            // From the request on, not only once the vehicle has said that it began.
            readonly property bool _busy: _controller.calibrationActive || _controller.waitingForStart
            readonly property var _sides: [
                { name: qsTr("Down"), state: "orientationCalDownSideState", visible: "orientationCalDownSideVisible" },
                { name: qsTr("Upside Down"), state: "orientationCalUpsideDownSideState", visible: "orientationCalUpsideDownSideVisible" },
                { name: qsTr("Left"), state: "orientationCalLeftSideState", visible: "orientationCalLeftSideVisible" },
                { name: qsTr("Right"), state: "orientationCalRightSideState", visible: "orientationCalRightSideVisible" },
                { name: qsTr("Nose Down"), state: "orientationCalNoseDownSideState", visible: "orientationCalNoseDownSideVisible" },
                { name: qsTr("Tail Down"), state: "orientationCalTailDownSideState", visible: "orientationCalTailDownSideVisible" }
            ]
            // The edition may leave calibrations out; without a core plugin every one is offered.
            readonly property var _options: Zelvaro.corePlugin ? Zelvaro.corePlugin.options : null
            readonly property var _stateNames: [qsTr("Idle"), qsTr("Incomplete"), qsTr("In Progress"), qsTr("Completed")]

            SensorsComponentController {
                id: _controller
                statusLog: _statusLog
                progressBar: _progress
                orientationCalAreaHelpText: _help
                onResetStatusTextArea: _statusLog.text = _column._startText
                onMagCalComplete: _magDone.visible = true
            }

            ZVRPalette { id: _palette }

            function _confirm(title, text, action) {
                _confirmComponent.createObject(_sensorsPage, { title: title, text: text, action: action }).open()
            }

            RowLayout {
                spacing: ScreenTools.defaultFontPixelWidth
                visible: !_column._busy

                ZVRButton {
                    objectName: "calibrateCompassButton"
                    text: qsTr("Compass")
                    visible: !_column._options || _column._options.showSensorCalibrationCompass
                    onClicked: _column._confirm(text, qsTr("Rotate the vehicle around all axes when asked. Keep it away from metal."),
                                                function() { _controller.calibrateCompass() })
                }
                ZVRButton {
                    objectName: "calibrateGyroButton"
                    text: qsTr("Gyroscope")
                    visible: !_column._options || _column._options.showSensorCalibrationGyro
                    onClicked: _column._confirm(text, qsTr("Place the vehicle on a surface and keep it still."),
                                                function() { _controller.calibrateGyro() })
                }
                ZVRButton {
                    objectName: "calibrateAccelButton"
                    text: qsTr("Accelerometer")
                    visible: !_column._options || _column._options.showSensorCalibrationAccel
                    onClicked: _column._confirm(text, qsTr("Hold the vehicle still in each orientation it asks for."),
                                                function() { _controller.calibrateAccel() })
                }
                ZVRButton {
                    objectName: "levelHorizonButton"
                    text: qsTr("Level Horizon")
                    visible: !_column._options || _column._options.showSensorCalibrationLevel
                    onClicked: _column._confirm(text, qsTr("Place the vehicle in its level flight position and keep it still."),
                                                function() { _controller.calibrateLevel() })
                }
                ZVRButton {
                    objectName: "calibrateAirspeedButton"
                    text: qsTr("Airspeed")
                    visible: (!_column._options || _column._options.showSensorCalibrationAirspeed)
                             && (_sensorsPage.vehicleComponent ? _sensorsPage.vehicleComponent.airspeedCalSupported === true : false)
                    onClicked: _column._confirm(text, qsTr("Cover the airspeed sensor from wind, then blow into it when asked."),
                                                function() { _controller.calibrateAirspeed() })
                }
                ZVRButton {
                    text: qsTr("Factory Reset")
                    onClicked: _column._confirm(text, qsTr("Reset all sensor calibrations to their factory defaults?"),
                                                function() { _controller.resetFactoryParameters() })
                }
            }

            RowLayout {
                Layout.fillWidth: true
                visible: _column._busy
                ZVRProgressBar {
                    id: _progress
                    objectName: "calibrationProgress"
                    Layout.fillWidth: true
                }
                ZVRButton {
                    objectName: "calibrationCancelButton"
                    text: qsTr("Cancel")
                    enabled: !_controller.waitingForCancel
                    onClicked: _controller.cancelCalibration()
                }
            }

            ZVRLabel {
                objectName: "calibrationWaitingForStart"
                visible: _controller.waitingForStart
                text: qsTr("Waiting for the vehicle to start the calibration...")
            }
            ZVRLabel {
                visible: _controller.waitingForCancel
                text: qsTr("Waiting for Vehicle to response to Cancel. This may take a few seconds.")
            }
            ZVRLabel {
                id: _magDone
                objectName: "compassCalibrationComplete"
                visible: false
                text: qsTr("Compass Calibration Complete") + " - " + qsTr("Reboot the vehicle to use the new calibration.")
            }
            ZVRLabel {
                id: _help
                objectName: "orientationHelpText"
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
                        visible: _controller[modelData.visible]
                        text: modelData.name + ": " + _column._stateNames[_controller[modelData.state]]
                    }
                }
            }

            TextArea {
                id: _statusLog
                objectName: "calibrationStatusLog"
                Layout.fillWidth: true
                Layout.preferredHeight: ScreenTools.defaultFontPixelHeight * 16
                visible: !_controller.showOrientationCalArea
                readOnly: true
                // The vehicle's texts are shown as written, never as markup.
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                color: _palette.text
                background: Rectangle { color: _palette.windowShade }
                text: _column._startText
            }

            Component {
                id: _confirmComponent

                ZVRPopupDialog {
                    id: _confirmDialog
                    buttons: Dialog.Ok | Dialog.Cancel
                    property string text
                    property var action
                    onAccepted: action()

                    ZVRLabel {
                        Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 50
                        wrapMode: Text.WordWrap
                        text: _confirmDialog.text
                    }
                }
            }
        }
    }
}
