import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// The ArduPilot sensors page: the calibrations this vehicle has on the left, each behind the
// question or settings it needs; on the right the vehicle's texts as a plain-text log, the
// progress and the sides the vehicle asks for. Leaving the page waits for a running
// calibration to end or be cancelled.
SetupPage {
    id: _sensorsPage
    pageComponent: _pageComponent

    // A calibration's button; the two that leave values on the vehicle show whether they did.
    component IndicatorButton: ZVRButton {
        id: _indicatorButton
        property bool showIndicator: false
        property bool setupDone: false
        Layout.fillWidth: true
        // Room for the dot, so it never sits on a long (Ukrainian) label.
        rightPadding: ScreenTools.defaultFontPixelWidth * 2 + ScreenTools.defaultFontPixelHeight

        ZVRPalette { id: _indicatorPalette }

        Rectangle {
            visible: _indicatorButton.showIndicator
            anchors.right: parent.right
            anchors.rightMargin: ScreenTools.defaultFontPixelWidth / 2
            anchors.verticalCenter: parent.verticalCenter
            width: ScreenTools.defaultFontPixelHeight / 2
            height: width
            radius: width / 2
            color: _indicatorButton.setupDone ? _indicatorPalette.colorGreen : _indicatorPalette.colorRed
        }
    }

    Component {
        id: _pageComponent

        RowLayout {
            id: _page
            width: _sensorsPage.availableWidth
            spacing: ScreenTools.defaultFontPixelWidth

            property bool _buttonsEnabled: true
            property var _cancelDialog: null
            readonly property var _vehicle: _controller.vehicle
            readonly property bool _multiRotor: _vehicle ? _vehicle.multiRotor : false
            readonly property bool _fixedWing: _vehicle ? _vehicle.fixedWing : false
            readonly property bool _rover: _vehicle ? _vehicle.rover : false
            readonly property bool _sub: _vehicle ? _vehicle.sub : false
            readonly property bool _motorInterference: _vehicle ? _vehicle.supports.motorInterference : false
            // The edition may leave calibrations out; without a core plugin every one is offered.
            readonly property var _options: Zelvaro.corePlugin ? Zelvaro.corePlugin.options : null
            readonly property bool _showAccel: !_options || _options.showSensorCalibrationAccel
            readonly property bool _showCompass: !_options || _options.showSensorCalibrationCompass
            readonly property bool _showLevel: !_options || _options.showSensorCalibrationLevel
            readonly property bool _showGyro: !_options || _options.showSensorCalibrationGyro
            readonly property bool _showAirspeed: _fixedWing && (!_options || _options.showSensorCalibrationAirspeed)
            readonly property string _startText: qsTr("Start the individual calibration steps by clicking one of the buttons to the left.")
            readonly property string _blockedReason: qsTr("Complete or cancel the current calibration first")
            readonly property var _sides: [
                { name: qsTr("Down"), side: "Down" }, { name: qsTr("Upside Down"), side: "UpsideDown" },
                { name: qsTr("Left"), side: "Left" }, { name: qsTr("Right"), side: "Right" },
                { name: qsTr("Nose Down"), side: "NoseDown" }, { name: qsTr("Tail Down"), side: "TailDown" }
            ]

            function _setNavigationBlocked(blocked) {
                if (typeof globals === "undefined" || !globals) {
                    return
                }
                if (blocked) {
                    globals.navigationBlockedReason = _blockedReason
                } else if (globals.navigationBlockedReason === _blockedReason) {
                    globals.navigationBlockedReason = ""
                }
            }

            function _confirm(title, text, action) {
                _confirmFactory.open({ title: title, text: text, buttons: Dialog.Ok | Dialog.Cancel, acceptFunction: action })
            }

            function _refuse(title, text) {
                _confirmFactory.open({ title: title, text: text, buttons: Dialog.Ok })
            }

            function _openSettings(kind) {
                _settingsFactory.open({ kind: kind, controller: _controller, sensorParams: _params, decoder: _decoder })
            }

            Component.onDestruction: _setNavigationBlocked(false)

            APMSensorsComponentController {
                id: _controller
                statusLog: _statusLog
                progressBar: _progress
                nextButton: _nextButton
                cancelButton: _cancelButton
                orientationCalAreaHelpText: _help
                onResetStatusTextArea: _statusLog.text = _page._startText
                onSetAllCalButtonsEnabled: (enabled) => _page._buttonsEnabled = enabled
                onCalibrationActiveChanged: _page._setNavigationBlocked(calibrationActive)
                onWaitingForCancelChanged: {
                    if (waitingForCancel && !_page._cancelDialog) {
                        _page._cancelDialog = _cancelFactory.open()
                    } else if (!waitingForCancel && _page._cancelDialog) {
                        _page._cancelDialog.close()
                        _page._cancelDialog = null
                    }
                }
                onCalibrationComplete: (calType) => {
                    if (calType === MAVLink.CalibrationMag || calType === MAVLink.CalibrationAccel) {
                        _resultFactory.open({ showCompasses: calType === MAVLink.CalibrationMag, controller: _controller,
                                              sensorParams: _params, decoder: _decoder })
                    }
                }
            }
            APMSensorParams { id: _params; factPanelController: _controller }
            APMSensorIdDecoder { id: _decoder }

            ZVRPalette { id: _palette }

            ZVRPopupDialogFactory { id: _confirmFactory; dialogComponent: _confirmComponent }
            Component {
                id: _confirmComponent
                ZVRSimpleMessageDialog { objectName: "sensorsConfirmDialog" }
            }
            ZVRPopupDialogFactory { id: _settingsFactory; dialogComponent: _settingsComponent }
            Component {
                id: _settingsComponent
                APMSensorOrientationDialog { objectName: "sensorsSettingsDialog" }
            }
            ZVRPopupDialogFactory { id: _resultFactory; dialogComponent: _resultComponent }
            Component {
                id: _resultComponent
                APMSensorCalibrationResultDialog { }
            }
            ZVRPopupDialogFactory { id: _cancelFactory; dialogComponent: _cancelComponent }
            Component {
                id: _cancelComponent
                ZVRSimpleMessageDialog {
                    objectName: "calibrationCancelDialog"
                    title: qsTr("Calibration Cancel")
                    buttons: 0
                    text: qsTr("Waiting for Vehicle to respond to Cancel. This may take a few seconds.")
                }
            }

            // The calibrations, each with what must come first.
            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                spacing: ScreenTools.defaultFontPixelHeight / 2

                ColumnLayout {
                    id: _buttonColumn
                    Layout.fillWidth: true
                    enabled: _page._buttonsEnabled
                    spacing: ScreenTools.defaultFontPixelHeight / 2

                    IndicatorButton {
                        objectName: "calibrateAccelButton"
                        text: qsTr("Accelerometer")
                        visible: _page._showAccel
                        showIndicator: true
                        setupDone: !_controller.accelSetupNeeded
                        onClicked: _page._openSettings(APMSensorOrientationDialog.Accelerometer)
                    }
                    IndicatorButton {
                        objectName: "calibrateCompassButton"
                        text: qsTr("Compass")
                        visible: _page._showCompass
                        showIndicator: true
                        setupDone: !_controller.compassSetupNeeded
                        onClicked: {
                            if (_controller.accelSetupNeeded) {
                                _page._refuse(qsTr("Calibrate Compass"), qsTr("Accelerometer must be calibrated prior to Compass."))
                            } else {
                                _page._openSettings(APMSensorOrientationDialog.Compass)
                            }
                        }
                    }
                    IndicatorButton {
                        objectName: "levelHorizonButton"
                        text: qsTr("Level Horizon")
                        visible: _page._showLevel
                        onClicked: {
                            if (_controller.accelSetupNeeded) {
                                _page._refuse(qsTr("Level Horizon"), qsTr("Accelerometer must be calibrated prior to Level Horizon."))
                            } else {
                                _page._confirm(qsTr("Level Horizon"),
                                               qsTr("To level the horizon you need to place the vehicle in its level flight position and press Ok."),
                                               () => _controller.levelHorizon())
                            }
                        }
                    }
                    IndicatorButton {
                        objectName: "calibrateGyroButton"
                        text: qsTr("Gyro")
                        visible: _page._showGyro && (_page._multiRotor || _page._rover || _page._sub)
                        onClicked: _page._confirm(qsTr("Calibrate Gyro"),
                                                  qsTr("For Gyroscope calibration you will need to place your vehicle on a surface and leave it still.\n\nClick Ok to start calibration."),
                                                  () => _controller.calibrateGyro())
                    }
                    IndicatorButton {
                        objectName: "calibratePressureButton"
                        text: _page._showAirspeed ? qsTr("Baro/Airspeed") : qsTr("Pressure")
                        onClicked: _page._confirm(qsTr("Calibrate Pressure"),
                                                  qsTr("Pressure calibration will set the %1 to zero at the current pressure reading. %2")
                                                      .arg(_page._sub ? qsTr("depth") : qsTr("altitude"))
                                                      .arg(_page._showAirspeed ? qsTr("To calibrate the airspeed sensor shield it from the wind. Do not touch the sensor or obstruct any holes during the calibration.") : ""),
                                                  () => _controller.calibratePressure())
                    }
                    IndicatorButton {
                        objectName: "compassMotButton"
                        text: qsTr("CompassMot")
                        visible: _page._motorInterference
                        onClicked: _page._confirm(qsTr("Compass Motor Interference Calibration"),
                                                  qsTr("This is recommended for vehicles that have only an internal compass and on vehicles where there is significant interference on the compass from the motors, power wires, etc. ")
                                                  + qsTr("CompassMot only works well if you have a battery current monitor because the magnetic interference is linear with current drawn. ")
                                                  + qsTr("It is technically possible to set-up CompassMot using throttle but this is not recommended.")
                                                  + "\n\n"
                                                  + qsTr("Disconnect your props, flip them over and rotate them one position around the frame. ")
                                                  + qsTr("In this configuration they should push the copter down into the ground when the throttle is raised.")
                                                  + "\n" + qsTr("Secure the copter (perhaps with tape) so that it does not move.")
                                                  + "\n" + qsTr("Turn on your transmitter and keep throttle at zero.")
                                                  + "\n\n" + qsTr("Click Ok to start CompassMot calibration."),
                                                  () => _controller.calibrateMotorInterference())
                    }
                    IndicatorButton {
                        objectName: "sensorSettingsButton"
                        text: qsTr("Sensor Settings")
                        onClicked: _page._openSettings(APMSensorOrientationDialog.Settings)
                    }

                }

                // Next and Cancel stay usable while the calibrations above are locked.
                ZVRButton {
                    id: _nextButton
                    objectName: "nextButton"
                    Layout.fillWidth: true
                    text: qsTr("Next")
                    enabled: false
                    onClicked: _controller.nextClicked()
                }
                ZVRButton {
                    id: _cancelButton
                    objectName: "calibrationCancelButton"
                    Layout.fillWidth: true
                    text: qsTr("Cancel")
                    enabled: false
                    onClicked: _controller.cancelCalibration()
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: ScreenTools.defaultFontPixelHeight / 2

                ZVRProgressBar {
                    id: _progress
                    objectName: "calibrationProgress"
                    Layout.fillWidth: true
                }
                ZVRLabel {
                    id: _help
                    objectName: "orientationCalHelp"
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                    visible: _controller.showOrientationCalArea
                }
                GridLayout {
                    columns: 3
                    visible: _controller.showOrientationCalArea
                    Repeater {
                        model: _page._sides
                        ZVRLabel {
                            readonly property bool _done: _controller["orientationCal" + modelData.side + "SideDone"]
                            readonly property bool _now: _controller["orientationCal" + modelData.side + "SideInProgress"]
                            visible: _controller["orientationCal" + modelData.side + "SideVisible"]
                            color: _now ? _palette.colorYellow : (_done ? _palette.colorGreen : _palette.text)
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
                    color: _palette.text
                    background: Rectangle { color: _palette.windowShade }
                    wrapMode: TextEdit.Wrap
                    text: _page._startText
                }
            }
        }
    }
}
