import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// Motor output type and range, and the all-at-once ESC calibration.
SetupPage {
    id: _escPage
    pageComponent: _pageComponent

    Component {
        id: _pageComponent

        ColumnLayout {
            id: _column
            spacing: ScreenTools.defaultFontPixelHeight

            FactPanelController { id: _controller }

            ZVRPalette { id: _palette }

            // A quadplane keeps its lift motors' settings under Q_M_.
            readonly property bool _quadPlane: !_controller.parameterExists(-1, "MOT_PWM_TYPE")
                                               && _controller.parameterExists(-1, "Q_M_PWM_TYPE")
            readonly property string _prefix: _quadPlane ? "Q_M_" : "MOT_"
            readonly property Fact _pwmType: _controller.getParameterFact(-1, _prefix + "PWM_TYPE", false)
            readonly property bool _dshot: _pwmType !== null && Number(_pwmType.rawValue) >= 4
            readonly property Fact _calibration: _controller.getParameterFact(-1, _quadPlane ? "Q_ESC_CAL" : "ESC_CALIBRATION", false)
            readonly property bool _calibrating: _calibration !== null && Number(_calibration.rawValue) === 3

            function _fact(name) {
                return _controller.getParameterFact(-1, name, false)
            }

            ZVRGroupBox {
                Layout.fillWidth: true
                title: qsTr("Configuration")

                ColumnLayout {
                    anchors.fill: parent

                    LabelledFactComboBox {
                        objectName: "escOutputType"
                        label: qsTr("Output type")
                        fact: _column._pwmType
                        indexModel: false
                        visible: fact !== null
                    }
                    ZVRLabel {
                        text: qsTr("Requires vehicle reboot")
                        font.pointSize: ScreenTools.smallFontPointSize
                        visible: _column._pwmType !== null
                    }
                    Repeater {
                        model: [
                            { label: qsTr("Output PWM min"), name: _column._prefix + "PWM_MIN", dshot: false },
                            { label: qsTr("Output PWM max"), name: _column._prefix + "PWM_MAX", dshot: false },
                            { label: qsTr("Spin when armed"), name: _column._prefix + "SPIN_ARM", dshot: false },
                            { label: qsTr("Spin minimum"), name: _column._prefix + "SPIN_MIN", dshot: false },
                            { label: qsTr("Spin maximum"), name: _column._prefix + "SPIN_MAX", dshot: false },
                            { label: qsTr("DShot ESC type"), name: "SERVO_DSHOT_ESC", dshot: true },
                            { label: qsTr("DShot output rate"), name: "SERVO_DSHOT_RATE", dshot: true }
                        ]

                        LabelledFactTextField {
                            objectName: "escField_" + modelData.name
                            Layout.fillWidth: true
                            label: modelData.label
                            fact: _column._fact(modelData.name)
                            visible: fact !== null && (!modelData.dshot || _column._dshot)
                        }
                    }
                }
            }

            ZVRGroupBox {
                Layout.fillWidth: true
                title: qsTr("Calibration")
                visible: _column._calibration !== null

                ColumnLayout {
                    anchors.fill: parent

                    ZVRLabel {
                        text: qsTr("WARNING: Remove props prior to calibration!")
                        color: _palette.warningText
                    }
                    RowLayout {
                        spacing: ScreenTools.defaultFontPixelWidth
                        ZVRButton {
                            objectName: "escCalibrateButton"
                            text: qsTr("Calibrate")
                            enabled: _column._calibration !== null && Number(_column._calibration.rawValue) === 0
                            onClicked: _column._calibration.rawValue = 3
                        }
                        // Until the power cycle the vehicle can be told not to calibrate after all.
                        ZVRButton {
                            objectName: "escCancelButton"
                            text: qsTr("Cancel")
                            visible: _column._calibrating
                            onClicked: _column._calibration.rawValue = 0
                        }
                    }
                    ZVRLabel {
                        objectName: "escStepsHeading"
                        text: _column._calibrating ? qsTr("Now perform these steps:") : qsTr("Click Calibrate to start, then:")
                    }
                    Repeater {
                        model: [
                            qsTr("- Disconnect USB and battery so flight controller powers down"),
                            qsTr("- Connect the battery"),
                            qsTr("- The arming tone will be played (if the vehicle has a buzzer attached)"),
                            qsTr("- If using a flight controller with a safety button press it until it displays solid red"),
                            qsTr("- You will hear a musical tone then two beeps"),
                            qsTr("- A few seconds later you should hear a number of beeps (one for each battery cell you're using)"),
                            qsTr("- And finally a single long beep indicating the end points have been set and the ESC is calibrated"),
                            qsTr("- Disconnect the battery and power up again normally")
                        ]

                        ZVRLabel { text: modelData }
                    }
                }
            }
        }
    }
}
