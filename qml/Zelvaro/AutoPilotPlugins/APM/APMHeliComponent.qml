import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// Servo, swashplate, rotor speed and tail settings of a traditional helicopter.
SetupPage {
    id: _heliPage
    pageComponent: _pageComponent

    Component {
        id: _pageComponent

        ColumnLayout {
            id: _column
            spacing: ScreenTools.defaultFontPixelHeight

            FactPanelController { id: _controller }

            readonly property real _valueWidth: ScreenTools.defaultFontPixelWidth * 12

            function _fact(name) {
                return _controller.getParameterFact(-1, name, false)
            }

            ZVRGroupBox {
                Layout.fillWidth: true
                title: qsTr("Servo Setup")

                GridLayout {
                    anchors.fill: parent
                    columns: 6
                    columnSpacing: ScreenTools.defaultFontPixelWidth

                    Repeater {
                        model: [qsTr("Servo"), qsTr("Function"), qsTr("Min"), qsTr("Max"), qsTr("Trim"), qsTr("Reversed")]
                        ZVRLabel { text: modelData }
                    }
                    Repeater {
                        model: 8 * 6

                        Loader {
                            readonly property int servo: Math.floor(index / 6) + 1
                            readonly property int column: index % 6
                            readonly property string prefix: "SERVO" + servo + "_"
                            sourceComponent: column === 0 ? _servoLabel
                                           : column === 1 ? _functionCombo
                                           : column === 5 ? _reversedBox : _valueField
                        }
                    }
                }
            }

            Component {
                id: _servoLabel
                ZVRLabel { text: parent ? String(parent.servo) : "" }
            }
            Component {
                id: _functionCombo
                FactComboBox {
                    fact: parent ? _column._fact(parent.prefix + "FUNCTION") : null
                    indexModel: false
                    visible: fact !== null
                    sizeToContents: true
                }
            }
            Component {
                id: _valueField
                FactTextField {
                    Layout.preferredWidth: _column._valueWidth
                    fact: parent ? _column._fact(parent.prefix + ["", "", "MIN", "MAX", "TRIM"][parent.column]) : null
                    visible: fact !== null
                }
            }
            Component {
                id: _reversedBox
                FactCheckBox {
                    fact: parent ? _column._fact(parent.prefix + "REVERSED") : null
                    visible: fact !== null
                }
            }

            Repeater {
                model: [
                    { title: qsTr("Swashplate Setup"), params: ["H_SV_MAN", "H_SW_TYPE", "H_SW_COL_DIR", "H_SW_LIN_SVO", "H_FLYBAR_MODE",
                                                                "H_CYC_MAX", "H_COL_MAX", "H_COL_ANG_MAX", "H_COL_MIN", "H_COL_ANG_MIN",
                                                                "H_COL_ZERO_THRST", "H_COL_LAND_MIN"] },
                    { title: qsTr("Throttle Settings"), params: ["H_RSC_MODE", "H_RSC_CRITICAL", "H_RSC_RAMP_TIME", "H_RSC_RUNUP_TIME",
                                                                 "H_RSC_CLDWN_TIME", "H_RSC_SETPOINT", "H_RSC_IDLE", "H_RSC_THRCRV_0",
                                                                 "H_RSC_THRCRV_25", "H_RSC_THRCRV_50", "H_RSC_THRCRV_75",
                                                                 "H_RSC_THRCRV_100"] },
                    { title: qsTr("Governor Settings"), params: ["H_RSC_GOV_COMP", "H_RSC_GOV_DROOP", "H_RSC_GOV_FF", "H_RSC_GOV_RANGE",
                                                                 "H_RSC_GOV_RPM", "H_RSC_GOV_TORQUE"] },
                    { title: qsTr("Miscellaneous Settings"), params: ["* Stabilize Collective Curve *", "IM_STB_COL_1", "IM_STB_COL_2",
                                                                      "IM_STB_COL_3", "IM_STB_COL_4", "* Tail & Gyros *", "H_TAIL_TYPE",
                                                                      "H_TAIL_SPEED", "H_GYR_GAIN", "H_GYR_GAIN_ACRO", "H_COLYAW"] }
                ]

                ZVRGroupBox {
                    Layout.fillWidth: true
                    title: modelData.title

                    ColumnLayout {
                        anchors.fill: parent

                        Repeater {
                            model: modelData.params

                            ColumnLayout {
                                Layout.fillWidth: true
                                readonly property bool _heading: modelData.startsWith("*")
                                readonly property Fact _paramFact: _heading ? null : _column._fact(modelData)

                                ZVRLabel {
                                    text: modelData
                                    visible: parent._heading
                                }
                                LabelledFactTextField {
                                    objectName: "heliField_" + modelData
                                    Layout.fillWidth: true
                                    label: modelData
                                    fact: parent._paramFact
                                    visible: fact !== null
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
