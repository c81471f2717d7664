import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// Function, range, trim and direction of each servo output, with its live position.
SetupPage {
    id: _servoPage
    pageComponent: _pageComponent

    Component {
        id: _pageComponent

        ColumnLayout {
            id: _column
            spacing: ScreenTools.defaultFontPixelHeight

            FactPanelController { id: _controller }
            ServoOutputMonitorController { id: _monitor }

            ZVRPalette { id: _palette }

            readonly property real _positionWidth: ScreenTools.defaultFontPixelWidth * 12
            readonly property real _functionWidth: ScreenTools.defaultFontPixelWidth * 18
            // As wide as the widest value cell wants: a narrower one squeezed the value's first
            // digit out of sight and laid its buttons over each other.
            property real _valueWidth: ScreenTools.defaultFontPixelWidth * 13

            readonly property var _outputs: {
                var outputs = []
                for (var n = 1; n <= 16; n++) {
                    if (_controller.parameterExists(-1, "SERVO" + n + "_FUNCTION")) {
                        outputs.push(n)
                    }
                }
                return outputs
            }

            ZVRLabel { text: qsTr("Configure ArduPilot servo outputs.") }

            ZVRGroupBox {
                Layout.fillWidth: true
                title: qsTr("Servo Outputs")

                ColumnLayout {
                    anchors.fill: parent

                    RowLayout {
                        spacing: ScreenTools.defaultFontPixelWidth
                        Repeater {
                            model: [qsTr("Position"), qsTr("Function"), qsTr("Min"), qsTr("Trim"), qsTr("Max"), qsTr("Reversed")]
                            ZVRLabel {
                                Layout.preferredWidth: index === 0 ? _column._positionWidth
                                                                   : (index === 1 ? _column._functionWidth : _column._valueWidth)
                                text: modelData
                            }
                        }
                    }

                    Repeater {
                        model: _column._outputs

                        delegate: RowLayout {
                            id: _row
                            spacing: ScreenTools.defaultFontPixelWidth
                            readonly property int output: modelData
                            readonly property string _prefix: "SERVO" + output
                            readonly property Fact _min: _controller.getParameterFact(-1, _prefix + "_MIN", false)
                            readonly property Fact _max: _controller.getParameterFact(-1, _prefix + "_MAX", false)
                            property int _pwm: _monitor.servoValue(output - 1)
                            readonly property bool _known: _pwm > 0 && _min !== null && _max !== null
                                                           && Number(_max.rawValue) > Number(_min.rawValue)
                            readonly property real _fraction: _known ? Math.min(1, Math.max(0, (_pwm - Number(_min.rawValue))
                                                                                             / (Number(_max.rawValue) - Number(_min.rawValue)))) : 0

                            Connections {
                                target: _monitor
                                function onServoValueChanged(servo, pwmValue) {
                                    if (servo === _row.output - 1) {
                                        _row._pwm = pwmValue
                                    }
                                }
                            }

                            Rectangle {
                                objectName: "servoPosition" + _row.output
                                Layout.preferredWidth: _column._positionWidth
                                Layout.preferredHeight: ScreenTools.defaultFontPixelHeight * 1.5
                                color: _palette.windowShade
                                Rectangle {
                                    width: parent.width * _row._fraction
                                    height: parent.height
                                    color: _palette.colorGreen
                                }
                                ZVRLabel {
                                    anchors.centerIn: parent
                                    text: _row._known ? _row._pwm : "-"
                                }
                            }
                            FactComboBox {
                                objectName: "servoFunction" + _row.output
                                Layout.preferredWidth: _column._functionWidth
                                fact: _controller.getParameterFact(-1, _row._prefix + "_FUNCTION", false)
                                indexModel: false
                            }
                            Repeater {
                                model: ["_MIN", "_TRIM", "_MAX"]
                                delegate: Loader {
                                    Layout.preferredWidth: _column._valueWidth
                                    sourceComponent: _valueCell
                                    onLoaded: {
                                        item.cellName = "servo" + _row.output + modelData
                                        item.fact = _controller.getParameterFact(-1, _row._prefix + modelData, false)
                                    }
                                }
                            }
                            FactCheckBox {
                                objectName: "servoReversed" + _row.output
                                Layout.preferredWidth: _column._valueWidth
                                fact: _controller.getParameterFact(-1, _row._prefix + "_REVERSED", false)
                                visible: fact !== null
                                text: ""
                            }
                        }
                    }
                }
            }

            Component {
                id: _valueCell

                RowLayout {
                    id: _cell
                    property Fact fact: null
                    property string cellName
                    objectName: cellName
                    spacing: ScreenTools.defaultFontPixelWidth / 4
                    onImplicitWidthChanged: _column._valueWidth = Math.max(_column._valueWidth, implicitWidth)
                    Component.onCompleted: _column._valueWidth = Math.max(_column._valueWidth, implicitWidth)

                    // A press steps once at once, then every 80 ms after 350 ms until release.
                    function _step(delta) {
                        if (fact) {
                            fact.rawValue = Number(fact.rawValue) + delta
                        }
                    }

                    Repeater {
                        model: [-1, 1]

                        ZVRButton {
                            objectName: _cell.cellName + (modelData < 0 ? "_minus" : "_plus")
                            text: modelData < 0 ? "-" : "+"
                            Layout.preferredWidth: Math.max(implicitWidth, ScreenTools.defaultFontPixelWidth * 3)
                            Layout.minimumWidth: Layout.preferredWidth
                            onPressed: { _cell._step(modelData); _repeat.delta = modelData; _repeat.interval = 350; _repeat.start() }
                            onReleased: _repeat.stop()
                            onCanceled: _repeat.stop()
                        }
                    }
                    FactTextField {
                        objectName: _cell.cellName + "_field"
                        fact: _cell.fact
                        showUnits: false
                        Layout.fillWidth: true
                        // Five digits and the field's own padding.
                        Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 6 + leftPadding + rightPadding
                        Layout.minimumWidth: Layout.preferredWidth
                    }
                    Timer {
                        id: _repeat
                        property int delta: 0
                        repeat: true
                        onTriggered: { interval = 80; _cell._step(delta) }
                    }
                }
            }
        }
    }
}
