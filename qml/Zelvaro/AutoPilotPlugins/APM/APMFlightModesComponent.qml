import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// Six flight-mode slots picked by the mode channel, simple modes and the switch options;
// the active slot and the high switches follow the transmitter.
SetupPage {
    id: _flightModesPage
    pageComponent: _pageComponent

    Component {
        id: _pageComponent

        ColumnLayout {
            id: _column
            spacing: ScreenTools.defaultFontPixelHeight

            APMFlightModesComponentController { id: _controller }

            ZVRPalette { id: _palette }

            readonly property bool _channelParamExists: _controller.parameterExists(-1, _controller.modeChannelParam)
            readonly property Fact _channelFact: _channelParamExists ? _controller.getParameterFact(-1, _controller.modeChannelParam) : null
            readonly property var _pwmBands: ["PWM 0 - 1230", "PWM 1231 - 1360", "PWM 1361 - 1490", "PWM 1491 - 1620",
                                              "PWM 1621 - 1749", "PWM 1750 +"]
            readonly property bool _customSimple: _controller.simpleModesSupported
                                                  && _controller.simpleMode === APMFlightModesComponentController.SimpleModeCustom
            readonly property int _firstOptionChannel: _controller.parameterExists(-1, "CH7_OPT") ? 7 : 6
            readonly property int _lastOptionChannel: _controller.parameterExists(-1, "CH7_OPT") ? 12 : 16

            ZVRGroupBox {
                Layout.fillWidth: true
                title: qsTr("Flight Mode Settings") + (_column._channelParamExists ? "" : qsTr(" (Channel 5)"))

                ColumnLayout {
                    anchors.fill: parent

                    LabelledComboBox {
                        objectName: "modeChannelCombo"
                        label: qsTr("Flight mode channel:")
                        visible: _column._channelParamExists
                        model: [qsTr("Not assigned"), qsTr("Channel 1"), qsTr("Channel 2"), qsTr("Channel 3"), qsTr("Channel 4"),
                                qsTr("Channel 5"), qsTr("Channel 6"), qsTr("Channel 7"), qsTr("Channel 8")]
                        currentIndex: _column._channelFact ? Number(_column._channelFact.rawValue) : 0
                        onActivated: (index) => { _column._channelFact.rawValue = index }
                    }

                    GridLayout {
                        columns: _column._customSimple ? 5 : 3
                        columnSpacing: ScreenTools.defaultFontPixelWidth * 2

                        Repeater {
                            model: 6

                            delegate: ZVRLabel {
                                objectName: "flightModeLabel" + (index + 1)
                                Layout.row: index
                                Layout.column: 0
                                text: qsTr("Flight Mode ") + (index + 1)
                                readonly property bool active: _controller.activeFlightMode === index + 1
                                color: active ? _palette.colorYellow : _palette.text
                            }
                        }
                        Repeater {
                            model: 6

                            delegate: FactComboBox {
                                objectName: "flightModeCombo" + (index + 1)
                                Layout.row: index
                                Layout.column: 1
                                Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 20
                                fact: _controller.getParameterFact(-1, _controller.modeParamPrefix + (index + 1), false)
                                indexModel: false
                                visible: fact !== null
                            }
                        }
                        Repeater {
                            model: 6

                            delegate: ZVRLabel {
                                Layout.row: index
                                Layout.column: 2
                                text: _column._pwmBands[index]
                            }
                        }
                        Repeater {
                            model: _column._customSimple ? 6 : 0

                            delegate: ZVRCheckBox {
                                objectName: "simpleCheckBox" + (index + 1)
                                Layout.row: index
                                Layout.column: 3
                                text: qsTr("Simple")
                                checked: _controller.simpleModeEnabled[index]
                                onClicked: _controller.setSimpleMode(index, checked)
                            }
                        }
                        Repeater {
                            model: _column._customSimple ? 6 : 0

                            delegate: ZVRCheckBox {
                                objectName: "superSimpleCheckBox" + (index + 1)
                                Layout.row: index
                                Layout.column: 4
                                text: qsTr("Super-Simple")
                                checked: _controller.superSimpleModeEnabled[index]
                                onClicked: _controller.setSuperSimpleMode(index, checked)
                            }
                        }
                    }

                    LabelledComboBox {
                        objectName: "simpleModeCombo"
                        label: qsTr("Simple Mode")
                        visible: _controller.simpleModesSupported
                        model: _controller.simpleModeNames
                        currentIndex: _controller.simpleMode
                        onActivated: (index) => { _controller.simpleMode = index }
                    }
                }
            }

            ZVRGroupBox {
                Layout.fillWidth: true
                title: qsTr("Switch Options")

                GridLayout {
                    anchors.fill: parent
                    columns: 2

                    Repeater {
                        model: _column._lastOptionChannel - _column._firstOptionChannel + 1

                        delegate: ZVRLabel {
                            readonly property int channel: _column._firstOptionChannel + index
                            objectName: "channelOptionLabel" + channel
                            Layout.row: index
                            Layout.column: 0
                            text: qsTr("Channel option %1 :").arg(channel)
                            // A channel the vehicle has no option parameter for has no row.
                            visible: _controller.parameterExists(-1, "RC" + channel + "_OPTION")
                            readonly property bool active: _controller.channelOptionEnabled.length > channel - 6
                                                           && _controller.channelOptionEnabled[channel - 6] === true
                            color: active ? _palette.colorYellow : _palette.text
                        }
                    }
                    Repeater {
                        model: _column._lastOptionChannel - _column._firstOptionChannel + 1

                        delegate: FactComboBox {
                            objectName: "channelOptionCombo" + (_column._firstOptionChannel + index)
                            Layout.row: index
                            Layout.column: 1
                            Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 20
                            fact: _controller.getParameterFact(-1, "RC" + (_column._firstOptionChannel + index) + "_OPTION", false)
                            indexModel: false
                            visible: fact !== null
                        }
                    }
                }
            }
        }
    }
}
