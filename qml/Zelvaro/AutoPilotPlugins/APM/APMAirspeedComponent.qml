import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// One or two airspeed sensors: type, use and ratio on the first tab, the sensor's wiring,
// health checks and options on the second.
SetupPage {
    id: _airspeedPage
    pageComponent: _pageComponent

    Component {
        id: _pageComponent

        ColumnLayout {
            id: _column
            spacing: ScreenTools.defaultFontPixelHeight

            FactPanelController { id: _controller }

            // Sensor type codes: which are not on I2C, not pitot tubes, or have a pressure range.
            readonly property var _notI2C: [0, 2, 8, 13, 14, 16]
            readonly property var _notPitot: [0, 13, 14, 16]
            readonly property var _withRange: [7, 9, 10, 11, 12, 17, 18, 19]
            readonly property int _analog: 2

            readonly property var _sensors: [
                { prefix: "ARSPD_", basicTitle: qsTr("Primary Airspeed Sensor"), advancedTitle: qsTr("Primary Sensor") },
                { prefix: "ARSPD2_", basicTitle: qsTr("Second Airspeed Sensor"), advancedTitle: qsTr("Second Sensor") }
            ]
            readonly property Fact _type1: _fact("ARSPD_TYPE")
            readonly property Fact _type2: _fact("ARSPD2_TYPE")
            readonly property bool _enabled1: _type1 !== null && Number(_type1.rawValue) !== 0
            readonly property bool _enabled2: _type2 !== null && Number(_type2.rawValue) !== 0

            function _fact(name) {
                return _controller.getParameterFact(-1, name, false)
            }
            function _typeOf(prefix) {
                var fact = _fact(prefix + "TYPE")
                return fact ? Number(fact.rawValue) : 0
            }

            ZVRTabBar {
                id: _tabs
                objectName: "airspeedTabs"
                ZVRTabButton { objectName: "airspeedTab_basic"; text: qsTr("Basic") }
                ZVRTabButton { objectName: "airspeedTab_advanced"; text: qsTr("Advanced") }
            }

            ColumnLayout {
                Layout.fillWidth: true
                visible: _tabs.currentIndex === 0
                spacing: ScreenTools.defaultFontPixelHeight

                Repeater {
                    model: _column._sensors

                    ZVRGroupBox {
                        id: _sensorBox
                        Layout.fillWidth: true
                        title: modelData.basicTitle
                        visible: _typeFact !== null

                        readonly property Fact _typeFact: _column._fact(modelData.prefix + "TYPE")
                        readonly property int _type: _typeFact ? Number(_typeFact.rawValue) : 0
                        readonly property bool _pitot: _column._notPitot.indexOf(_type) < 0

                        ColumnLayout {
                            anchors.fill: parent

                            LabelledFactComboBox {
                                objectName: "airspeedField_" + modelData.prefix + "TYPE"
                                label: qsTr("Sensor type")
                                fact: _sensorBox._typeFact
                                indexModel: false
                                visible: fact !== null
                            }
                            LabelledFactComboBox {
                                label: qsTr("Use airspeed")
                                fact: _column._fact(modelData.prefix + "USE")
                                indexModel: false
                                visible: fact !== null && _sensorBox._type !== 0
                            }
                            LabelledFactTextField {
                                Layout.fillWidth: true
                                label: qsTr("Airspeed ratio")
                                fact: _column._fact(modelData.prefix + "RATIO")
                                visible: fact !== null && _sensorBox._type !== 0 && _sensorBox._pitot
                            }
                            FactCheckBox {
                                text: qsTr("Auto calibrate ratio in flight")
                                fact: _column._fact(modelData.prefix + "AUTOCAL")
                                visible: fact !== null && _sensorBox._type !== 0 && _sensorBox._pitot
                            }
                        }
                    }
                }

                ZVRGroupBox {
                    Layout.fillWidth: true
                    title: qsTr("Multi-Sensor Options")
                    visible: _column._enabled1 && _column._enabled2

                    LabelledFactComboBox {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        label: qsTr("Primary sensor")
                        fact: _column._fact("ARSPD_PRIMARY")
                        indexModel: false
                        visible: fact !== null
                    }
                }

                ZVRGroupBox {
                    Layout.fillWidth: true
                    title: qsTr("Airspeed Limits")
                    visible: _column._enabled1 && _column._fact("AIRSPEED_CRUISE") !== null

                    ColumnLayout {
                        anchors.fill: parent

                        Repeater {
                            model: [
                                { label: qsTr("Cruise airspeed"), name: "AIRSPEED_CRUISE" },
                                { label: qsTr("Minimum airspeed"), name: "AIRSPEED_MIN" },
                                { label: qsTr("Maximum airspeed"), name: "AIRSPEED_MAX" },
                                { label: qsTr("Stall airspeed"), name: "AIRSPEED_STALL" }
                            ]
                            LabelledFactTextField {
                                objectName: "airspeedField_" + modelData.name
                                Layout.fillWidth: true
                                label: modelData.label
                                fact: _column._fact(modelData.name)
                                visible: fact !== null
                            }
                        }
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                visible: _tabs.currentIndex === 1
                spacing: ScreenTools.defaultFontPixelHeight

                Repeater {
                    model: _column._sensors

                    ZVRGroupBox {
                        id: _settingsBox
                        Layout.fillWidth: true
                        title: qsTr("Sensor Settings") + " - " + modelData.advancedTitle
                        visible: _type !== 0

                        readonly property string _prefix: modelData.prefix
                        readonly property int _type: _column._typeOf(_prefix)
                        readonly property bool _pitot: _column._notPitot.indexOf(_type) < 0

                        ColumnLayout {
                            anchors.fill: parent

                            Repeater {
                                model: [
                                    { label: qsTr("Airspeed offset"), name: "OFFSET", show: _settingsBox._pitot },
                                    { label: qsTr("Skip calibration"), name: "SKIP_CAL", show: _settingsBox._pitot },
                                    { label: qsTr("Pitot tube order"), name: "TUBE_ORDR", show: _settingsBox._pitot },
                                    { label: qsTr("Analog pin"), name: "PIN", show: _settingsBox._type === _column._analog },
                                    { label: qsTr("I2C bus"), name: "BUS", show: _column._notI2C.indexOf(_settingsBox._type) < 0 },
                                    { label: qsTr("PSI range"), name: "PSI_RANGE", show: _column._withRange.indexOf(_settingsBox._type) >= 0 }
                                ]
                                LabelledFactTextField {
                                    objectName: "airspeedField_" + _settingsBox._prefix + modelData.name
                                    Layout.fillWidth: true
                                    label: modelData.label
                                    fact: _column._fact(_settingsBox._prefix + modelData.name)
                                    visible: fact !== null && modelData.show
                                }
                            }
                        }
                    }
                }

                ZVRGroupBox {
                    Layout.fillWidth: true
                    title: qsTr("Health Monitoring")
                    visible: _column._enabled1

                    ColumnLayout {
                        anchors.fill: parent

                        Repeater {
                            model: [
                                { label: qsTr("Max airspeed/groundspeed difference"), name: "ARSPD_WIND_MAX" },
                                { label: qsTr("Warning threshold"), name: "ARSPD_WIND_WARN" },
                                { label: qsTr("Re-enable gate size"), name: "ARSPD_WIND_GATE" },
                                { label: qsTr("Offset calibration error warning"), name: "ARSPD_OFF_PCNT" }
                            ]
                            LabelledFactTextField {
                                Layout.fillWidth: true
                                label: modelData.label
                                fact: _column._fact(modelData.name)
                                visible: fact !== null
                            }
                        }
                    }
                }

                ZVRGroupBox {
                    id: _optionsBox
                    Layout.fillWidth: true
                    title: qsTr("Airspeed Options")
                    visible: _options !== null

                    readonly property Fact _options: _column._fact("ARSPD_OPTIONS")

                    FactBitmask {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        fact: _optionsBox._options
                    }
                }
            }
        }
    }
}
