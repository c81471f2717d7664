import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// A submarine's flight safety: what each failsafe does with its threshold, and the arming checks.
SetupPage {
    id: _safetyPage
    pageComponent: _pageComponent

    Component {
        id: _pageComponent

        ColumnLayout {
            id: _column
            spacing: ScreenTools.defaultFontPixelHeight

            FactPanelController { id: _controller }

            readonly property var _vehicle: _controller.vehicle
            // Battery, EKF and pilot input failsafes arrived with 3.5.0.
            readonly property bool _firmware350: _vehicle !== null && _vehicle.versionCompare("3.5.0") >= 0
            readonly property Fact _armingCheck: _fact("ARMING_CHECK")
            readonly property Fact _armingSkip: _fact("ARMING_SKIPCHK")
            readonly property Fact _armingFact: _armingCheck !== null ? _armingCheck : _armingSkip
            readonly property bool _checksReduced: _armingCheck !== null ? Number(_armingCheck.rawValue) !== 1
                                                                         : (_armingSkip !== null && Number(_armingSkip.rawValue) !== 0)
            // Without a capacity the power module is not set up, so the battery failsafe cannot act.
            readonly property bool _powerModuleSetUp: _fact("BATT_LOW_MAH") !== null

            function _fact(name) {
                return _controller.getParameterFact(-1, name, false)
            }

            ZVRGroupBox {
                Layout.fillWidth: true
                title: qsTr("Failsafe Actions")

                ColumnLayout {
                    width: parent.width

                    Repeater {
                        model: [
                            { key: "gcs", name: qsTr("GCS Heartbeat"), action: "FS_GCS_ENABLE", newer: false, thresholds: [] },
                            { key: "leak", name: qsTr("Leak"), action: "FS_LEAK_ENABLE", newer: false,
                              thresholds: [{ name: qsTr("Detector Pin"), param: "LEAK1_PIN" }, { name: qsTr("Logic when Dry"), param: "LEAK1_LOGIC" }] },
                            { key: "battery", name: qsTr("Battery"), action: "BATT_FS_LOW_ACT", newer: true,
                              thresholds: [{ name: qsTr("Voltage"), param: "BATT_LOW_VOLT" }, { name: qsTr("Remaining Capacity"), param: "BATT_LOW_MAH" }] },
                            { key: "ekf", name: qsTr("EKF"), action: "FS_EKF_ACTION", newer: true,
                              thresholds: [{ name: qsTr("Threshold"), param: "FS_EKF_THRESH" }] },
                            { key: "pilot", name: qsTr("Pilot Input"), action: "FS_PILOT_INPUT", newer: true,
                              thresholds: [{ name: qsTr("Timeout"), param: "FS_PILOT_TIMEOUT" }] },
                            { key: "temperature", name: qsTr("Internal Temperature"), action: "FS_TEMP_ENABLE", newer: false,
                              thresholds: [{ name: qsTr("Threshold"), param: "FS_TEMP_MAX" }] },
                            { key: "pressure", name: qsTr("Internal Pressure"), action: "FS_PRESS_ENABLE", newer: false,
                              thresholds: [{ name: qsTr("Threshold"), param: "FS_PRESS_MAX" }] }
                        ]

                        ColumnLayout {
                            id: _failsafe
                            Layout.fillWidth: true
                            readonly property Fact _action: _column._fact(modelData.action)
                            readonly property bool _battery: modelData.key === "battery"
                            readonly property bool _acting: _action !== null && _actionBox.comboBox.currentIndex > 0
                            visible: _action !== null && (!modelData.newer || _column._firmware350)

                            LabelledFactComboBox {
                                id: _actionBox
                                Layout.fillWidth: true
                                objectName: "subFailsafe_" + modelData.key
                                label: modelData.name
                                fact: _failsafe._action
                                indexModel: false
                                enabled: !_failsafe._battery || _column._powerModuleSetUp
                            }
                            ZVRLabel {
                                objectName: "subFailsafePowerModuleNote"
                                text: qsTr("Power module not set up")
                                visible: _failsafe._battery && !_column._powerModuleSetUp
                            }
                            Repeater {
                                model: modelData.thresholds
                                LabelledFactTextField {
                                    Layout.fillWidth: true
                                    Layout.leftMargin: ScreenTools.defaultFontPixelWidth * 2
                                    objectName: "subFailsafeThreshold_" + modelData.param
                                    label: modelData.name
                                    fact: _column._fact(modelData.param)
                                    visible: fact !== null && _failsafe._acting
                                }
                            }
                        }
                    }
                }
            }

            ZVRGroupBox {
                Layout.fillWidth: true
                title: _column._armingCheck !== null ? qsTr("Arming Checks") : qsTr("Skip Arming Checks")
                visible: _column._armingFact !== null

                ColumnLayout {
                    width: parent.width

                    FactBitmask {
                        Layout.fillWidth: true
                        objectName: "subArmingChecks"
                        fact: _column._armingFact
                        firstEntryIsAll: _column._armingCheck !== null
                    }
                    ZVRLabel {
                        objectName: "subArmingChecksWarning"
                        Layout.fillWidth: true
                        wrapMode: Text.WordWrap
                        color: _palette.warningText
                        text: qsTr("Warning: Turning off arming checks can lead to loss of Vehicle control.")
                        visible: _column._checksReduced
                    }
                }
            }

            ZVRPalette { id: _palette; colorGroupEnabled: true }
        }
    }
}
