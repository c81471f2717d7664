import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// Spins each motor at the chosen throttle for a few seconds, behind a safety switch.
SetupPage {
    id: _motorPage
    pageComponent: _pageComponent

    // ArduPilot names its motors A, B, C...
    property bool letterIndices: false

    Component {
        id: _pageComponent

        ColumnLayout {
            id: _column
            spacing: ScreenTools.defaultFontPixelHeight

            FactPanelController { id: _controller }

            ZVRPalette { id: _palette }

            readonly property var _vehicle: _controller.vehicle
            readonly property bool _motorCountKnown: _vehicle !== null && _vehicle.motorCount !== -1
            readonly property int _motorCount: _motorCountKnown ? _vehicle.motorCount : 8
            readonly property int _timeoutSecs: 3

            function _test(motor, throttle) {
                if (_vehicle) {
                    _vehicle.motorTest(motor, throttle, throttle === 0 ? 0 : _timeoutSecs, true)
                }
            }

            ZVRLabel {
                objectName: "motorCountWarning"
                text: qsTr("Warning: Unable to determine motor count")
                color: _palette.warningText
                visible: !_column._motorCountKnown
            }

            RowLayout {
                spacing: ScreenTools.defaultFontPixelWidth

                ZVRLabel { text: qsTr("Throttle") }
                ZVRSlider {
                    id: _throttle
                    objectName: "motorThrottleSlider"
                    Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 40
                    from: 0
                    to: 100
                    stepSize: 5
                    snapMode: Slider.SnapAlways
                    value: 0
                    enabled: _safety.checked
                }
                ZVRLabel { text: Math.round(_throttle.value) + " %" }
            }

            ZVRLabel { text: qsTr("Make sure you remove all props.") }

            Flow {
                Layout.fillWidth: true
                spacing: ScreenTools.defaultFontPixelWidth
                enabled: _safety.checked

                Repeater {
                    model: _column._motorCount

                    ZVRButton {
                        objectName: "motorButton" + (index + 1)
                        text: _motorPage.letterIndices ? String.fromCharCode(65 + index) : String(index + 1)
                        onClicked: _column._test(index + 1, Math.round(_throttle.value))
                    }
                }
                ZVRButton {
                    objectName: "motorButtonAll"
                    text: qsTr("All")
                    onClicked: {
                        for (var motor = 1; motor <= _column._motorCount; motor++) {
                            _column._test(motor, Math.round(_throttle.value))
                        }
                    }
                }
                ZVRButton {
                    objectName: "motorButtonStop"
                    text: qsTr("Stop")
                    onClicked: {
                        for (var motor = 1; motor <= _column._motorCount; motor++) {
                            _column._test(motor, 0)
                        }
                    }
                }
            }

            RowLayout {
                spacing: ScreenTools.defaultFontPixelWidth

                ZVRCheckBoxSlider {
                    id: _safety
                    objectName: "motorSafetySwitch"
                    onCheckedChanged: {
                        if (!checked) {
                            _throttle.value = 0
                        }
                    }
                }
                ZVRLabel {
                    color: _palette.warningText
                    text: _safety.checked ? qsTr("Careful : Motors are enabled") : qsTr("Propellers are removed - Enable slider and motors")
                }
            }
        }
    }
}
