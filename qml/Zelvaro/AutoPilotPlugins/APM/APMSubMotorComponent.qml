import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// Thruster test of a submarine: a slider per thruster springing back to neutral, direction
// check boxes, an arming switch with a cool-down, and automatic direction detection.
SetupPage {
    id: _subMotorPage
    pageComponent: _pageComponent

    Component {
        id: _pageComponent

        RowLayout {
            id: _row
            spacing: ScreenTools.defaultFontPixelWidth * 2

            APMSubMotorComponentController { id: _controller }

            ZVRPalette { id: _palette }

            readonly property var _vehicle: _controller.vehicle
            readonly property int _motorCount: _vehicle && _vehicle.motorCount !== -1 ? _vehicle.motorCount : 8
            readonly property int _neutral: 50
            readonly property bool _armed: _vehicle !== null && _vehicle.armed
            readonly property bool _inDetection: _vehicle !== null && _vehicle.flightMode === _vehicle.motorDetectionFlightMode
            property bool _manualTest: false
            // Read by the page frame: armed by this page for a manual test or the detection.
            readonly property bool testRunning: _armed && (_manualTest || _inDetection)
            property int _lastMoved: -1

            function _resetSliders() {
                for (var i = 0; i < _sliders.count; i++) {
                    _sliders.itemAt(i).resetSlider()
                }
            }
            function _reversed(index) {
                var fact = _controller.getParameterFact(-1, "MOT_" + (index + 1) + "_DIRECTION", false)
                return fact !== null && Number(fact.rawValue) === -1
            }

            Component.onCompleted: {
                if (_vehicle && _vehicle.armed) {
                    _vehicle.armed = false
                }
            }

            Connections {
                target: _row._vehicle
                function onArmedChanged() {
                    _row._resetSliders()
                    if (!_row._vehicle.armed) {
                        _row._manualTest = false
                        _coolDown.restart()
                    }
                }
            }

            Timer {
                id: _coolDown
                interval: 11000
            }

            Timer {
                interval: 50
                repeat: true
                running: _row._armed && !_row._inDetection && _row._manualTest && _subMotorPage.visible
                onTriggered: {
                    if (_row._lastMoved < 0 || _row._lastMoved >= _sliders.count) {
                        return
                    }
                    var value = _sliders.itemAt(_row._lastMoved).value
                    if (_row._reversed(_row._lastMoved)) {
                        value = 100 - value
                    }
                    _row._vehicle.motorTest(_row._lastMoved, Math.round(value), 0, false)
                }
            }

            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                spacing: ScreenTools.defaultFontPixelHeight

                RowLayout {
                    spacing: ScreenTools.defaultFontPixelWidth

                    Repeater {
                        id: _sliders
                        model: _row._motorCount

                        ColumnLayout {
                            readonly property alias value: _slider.value
                            readonly property Fact _direction: _controller.getParameterFact(-1, "MOT_" + (index + 1) + "_DIRECTION", false)

                            function resetSlider() {
                                _slider.value = _row._neutral
                            }

                            ZVRLabel {
                                Layout.alignment: Qt.AlignHCenter
                                text: String(index + 1)
                            }
                            ZVRSlider {
                                id: _slider
                                objectName: "thrusterSlider" + (index + 1)
                                Layout.alignment: Qt.AlignHCenter
                                orientation: Qt.Vertical
                                from: 0
                                to: 100
                                value: _row._neutral
                                enabled: _row._armed && _row._manualTest
                                onMoved: _row._lastMoved = index
                                onPressedChanged: {
                                    if (!pressed) {
                                        value = _row._neutral
                                    }
                                }
                            }
                            ZVRCheckBox {
                                objectName: "thrusterReverse" + (index + 1)
                                text: qsTr("Reverse Motor Direction")
                                visible: parent._direction !== null
                                checked: parent._direction !== null && Number(parent._direction.rawValue) === -1
                                onClicked: {
                                    parent._direction.rawValue = checked ? -1 : 1
                                    _slider.value = _row._neutral
                                }
                            }
                        }
                    }
                }

                ZVRLabel {
                    Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 70
                    wrapMode: Text.WordWrap
                    text: qsTr("Moving the sliders will cause the motors to spin. Make sure the motors and propellers are clear from obstructions! The direction of the motor rotation is dependent on how the three phases of the motor are physically connected to the ESCs (if any two wires are swapped, the direction of rotation will flip). Because we cannot guarantee what order the phases are connected, the motor directions must be configured in software. When a slider is moved DOWN, the thruster should push air/water TOWARD the cable entering the housing. Click the checkbox to reverse the direction of the corresponding thruster.\n\n")
                          + qsTr("Blue Robotics thrusters are lubricated by water and are not designed to be run in air. Testing the thrusters in air is ok at low speeds for short periods of time. Extended operation of Blue Robotics in air may lead to overheating and permanent damage. Without water lubrication, Blue Robotics thrusters may also make some unpleasant noises when operated in air; this is normal.")
                }

                RowLayout {
                    spacing: ScreenTools.defaultFontPixelWidth

                    ZVRCheckBoxSlider {
                        objectName: "thrusterArmSwitch"
                        enabled: !_coolDown.running
                        checked: _row._armed
                        onClicked: {
                            var arm = checked
                            checked = Qt.binding(function() { return _row._armed })
                            if (arm) {
                                _row._manualTest = true
                            }
                            _row._vehicle.armed = arm
                        }
                    }
                    ZVRLabel {
                        Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 60
                        wrapMode: Text.WordWrap
                        color: _palette.warningText
                        text: _coolDown.running ? qsTr("A 10 second cooldown is required before testing again, please stand by...")
                                                : qsTr("Slide this switch to arm the vehicle and enable the motor test (CAUTION!)")
                    }
                }
            }

            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                spacing: ScreenTools.defaultFontPixelHeight

                APMSubMotorDisplay {
                    Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 40
                    Layout.preferredHeight: ScreenTools.defaultFontPixelWidth * 40
                    readonly property Fact _frameConfig: _controller.getParameterFact(-1, "FRAME_CONFIG", false)
                    frameType: _frameConfig ? Number(_frameConfig.rawValue) : -1
                }

                ColumnLayout {
                    visible: _row._vehicle !== null && _row._vehicle.versionCompare("4.0.0") >= 0

                    ZVRLabel {
                        text: qsTr("Automatic Motor Direction Detection")
                        font.bold: true
                    }
                    ZVRLabel {
                        Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 40
                        wrapMode: Text.WordWrap
                        text: qsTr("This will attempt to automatically detect the direction (normal/reversed) of your thrusters.\n")
                              + qsTr("Please place your vehicle in water, click the button, and wait. Note that the thrusters still need ")
                              + qsTr("to be connected to the correct outputs (thrusters 2 and 3 can't be swapped, for example).")
                    }
                    ZVRButton {
                        objectName: "thrusterAutoDetect"
                        text: qsTr("Auto-Detect Directions")
                        enabled: !_row._inDetection
                        onClicked: {
                            _row._vehicle.flightMode = _row._vehicle.motorDetectionFlightMode
                            _row._vehicle.armed = true
                        }
                    }
                    ZVRFlickable {
                        Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 40
                        Layout.preferredHeight: ScreenTools.defaultFontPixelHeight * 8
                        contentHeight: _messages.implicitHeight
                        clip: true
                        ZVRLabel {
                            id: _messages
                            width: parent.width
                            wrapMode: Text.WordWrap
                            text: _controller.motorDetectionMessages
                        }
                    }
                }
            }
        }
    }
}
