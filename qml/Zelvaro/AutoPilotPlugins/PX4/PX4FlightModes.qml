import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The mode channel and its six slots, then the other switches; the active slot and the
// switches that are on follow the transmitter.
SetupPage {
    id: _flightModesPage
    pageComponent: _pageComponent

    Component {
        id: _pageComponent

        ColumnLayout {
            id: _column
            spacing: ScreenTools.defaultFontPixelHeight

            PX4SimpleFlightModesController { id: _controller }

            ZVRPalette { id: _palette }

            readonly property Fact _modeChannel: _controller.getParameterFact(-1, "RC_MAP_FLTMODE", false)
            readonly property var _channelNames: {
                var names = [qsTr("Not assigned")]
                for (var channel = 1; channel <= 18; channel++) {
                    names.push(qsTr("Channel %1").arg(channel))
                }
                return names
            }
            // PX4's flight modes as the slot parameters number them.
            readonly property var _modeValues: [-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13]
            readonly property var _modeNames: [qsTr("Unassigned"), qsTr("Manual"), qsTr("Altitude"), qsTr("Position"),
                qsTr("Mission"), qsTr("Hold"), qsTr("Return"), qsTr("Acro"), qsTr("Offboard"), qsTr("Stabilized"),
                qsTr("Takeoff"), qsTr("Land"), qsTr("Follow Me"), qsTr("Precision Land")]
            readonly property var _switches: [
                { param: "RC_MAP_RETURN_SW", label: qsTr("Return switch") },
                { param: "RC_MAP_KILL_SW", label: qsTr("Emergency kill switch") },
                { param: "RC_MAP_OFFB_SW", label: qsTr("Offboard switch") },
                { param: "RC_MAP_ARM_SW", label: qsTr("Arm switch") },
                { param: "RC_MAP_LOITER_SW", label: qsTr("Loiter switch") },
                { param: "RC_MAP_GEAR_SW", label: qsTr("Landing gear switch") }
            ]

            // A switch counts as on from the upper half of its channel's travel.
            function _switchOn(channel) {
                return channel > 0 && channel <= _controller.rcChannelValues.length && _controller.rcChannelValues[channel - 1] > 1500
            }

            ConfigSection {
                Layout.fillWidth: true
                heading: qsTr("Flight Modes")

                LabelledComboBox {
                    objectName: "px4ModeChannelCombo"
                    Layout.fillWidth: true
                    label: qsTr("Mode channel")
                    visible: _column._modeChannel !== null
                    model: _column._channelNames
                    currentIndex: _column._modeChannel ? Math.min(Number(_column._modeChannel.rawValue), 18) : 0
                    onActivated: (index) => { _column._modeChannel.rawValue = index }
                }

                GridLayout {
                    columns: 2
                    columnSpacing: ScreenTools.defaultFontPixelWidth * 2

                    Repeater {
                        model: 6

                        delegate: ZVRLabel {
                            objectName: "px4FlightModeLabel" + (index + 1)
                            Layout.row: index
                            Layout.column: 0
                            text: qsTr("Flight Mode %1").arg(index + 1)
                            readonly property bool active: _controller.activeFlightMode === index + 1
                            color: active ? _palette.colorYellow : _palette.text
                        }
                    }
                    Repeater {
                        model: 6

                        delegate: ZVRComboBox {
                            readonly property Fact _fact: _controller.getParameterFact(-1, "COM_FLTMODE" + (index + 1), false)
                            objectName: "px4FlightModeCombo" + (index + 1)
                            Layout.row: index
                            Layout.column: 1
                            Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 20
                            visible: _fact !== null
                            model: _column._modeNames
                            currentIndex: _fact ? Math.max(0, _column._modeValues.indexOf(Number(_fact.rawValue))) : 0
                            onActivated: (index) => { _fact.rawValue = _column._modeValues[index] }
                        }
                    }
                }
            }

            ConfigSection {
                Layout.fillWidth: true
                heading: qsTr("Switch Settings")

                GridLayout {
                    columns: 2
                    columnSpacing: ScreenTools.defaultFontPixelWidth * 2

                    Repeater {
                        model: _column._switches

                        delegate: ZVRLabel {
                            readonly property Fact _fact: _controller.getParameterFact(-1, modelData.param, false)
                            objectName: "px4SwitchLabel_" + modelData.param
                            Layout.row: index
                            Layout.column: 0
                            visible: _fact !== null
                            text: modelData.label
                            readonly property bool active: _fact !== null && _column._switchOn(Number(_fact.rawValue))
                            color: active ? _palette.colorYellow : _palette.text
                        }
                    }
                    Repeater {
                        model: _column._switches

                        delegate: ZVRComboBox {
                            readonly property Fact _fact: _controller.getParameterFact(-1, modelData.param, false)
                            Layout.row: index
                            Layout.column: 1
                            Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 20
                            visible: _fact !== null
                            model: _column._channelNames
                            currentIndex: _fact ? Math.min(Number(_fact.rawValue), 18) : 0
                            onActivated: (index) => { _fact.rawValue = index }
                        }
                    }
                }
            }

            // Which channel a switch moves, while choosing it above.
            RCChannelMonitor {
                objectName: "px4RcChannelMonitor"
                Layout.fillWidth: true
                Layout.maximumWidth: ScreenTools.defaultFontPixelWidth * 60
            }
        }
    }
}
