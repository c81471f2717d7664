import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// Which servo outputs drive the two light circuits, and how many brightness steps the
// joystick buttons move through.
SetupPage {
    id: _lightsPage
    pageComponent: _pageComponent

    Component {
        id: _pageComponent

        ColumnLayout {
            id: _column
            spacing: ScreenTools.defaultFontPixelHeight

            FactPanelController { id: _controller }

            readonly property int _lights1Function: 59
            readonly property int _lights2Function: 60
            readonly property int _firstOutput: 5
            readonly property var _vehicle: _controller.vehicle
            readonly property bool _stepsParam: _vehicle !== null && _vehicle.versionCompare("3.5.2") >= 0
            readonly property Fact _pwmCount: _controller.getParameterFact(-1, "BRD_PWM_COUNT", false)
            readonly property int _outputCount: {
                if (!_pwmCount) {
                    return 16
                }
                var count = Number(_pwmCount.rawValue)
                return 8 + count + (count === 7 ? 3 : 0)
            }
            // "Disabled" then "Channel 5" up to the last output.
            readonly property var _channelNames: {
                var names = [qsTr("Disabled")]
                if (_outputCount >= 6) {
                    for (var n = _firstOutput; n <= _outputCount; n++) {
                        names.push(qsTr("Channel ") + n)
                    }
                }
                return names
            }
            readonly property var _functionFacts: {
                var facts = []
                for (var n = _firstOutput; n <= 16; n++) {
                    facts.push(_controller.getParameterFact(-1, "SERVO" + n + "_FUNCTION", false))
                }
                return facts
            }

            // The combo box index of the first searched output holding the light's function;
            // rebinds whenever one of those functions changes.
            function _indexOf(lightFunction) {
                for (var i = 0; i < _functionFacts.length; i++) {
                    var fact = _functionFacts[i]
                    if (fact && Number(fact.rawValue) === lightFunction) {
                        return _firstOutput + i <= _outputCount ? i + 1 : 0
                    }
                }
                return 0
            }
            function _assign(lightFunction, index) {
                for (var i = 0; i < _functionFacts.length; i++) {
                    var fact = _functionFacts[i]
                    if (fact && Number(fact.rawValue) === lightFunction) {
                        fact.rawValue = 0
                    }
                }
                if (index > 0 && _functionFacts[index - 1]) {
                    _functionFacts[index - 1].rawValue = lightFunction
                }
            }

            readonly property Fact _steps: _controller.getParameterFact(-1, "JS_LIGHTS_STEPS", false)
            readonly property Fact _step: _controller.getParameterFact(-1, "JS_LIGHTS_STEP", false)
            property int _oldStepCount: 1

            Component.onCompleted: {
                // Older firmware keeps the PWM step: show the count it stands for and store
                // the step rounded to that count, at least 80.
                if (!_stepsParam && _step) {
                    var stepValue = Number(_step.rawValue)
                    var steps = 10
                    for (var i = 1; i <= 10; i++) {
                        if (stepValue >= 800 / i) {
                            steps = i
                            break
                        }
                    }
                    _oldStepCount = steps
                    _step.rawValue = Math.max(80, 800 / steps)
                }
            }

            ZVRGroupBox {
                Layout.fillWidth: true
                title: qsTr("Light Output Channels")

                ColumnLayout {
                    anchors.fill: parent

                    LabelledComboBox {
                        objectName: "lights1Combo"
                        label: qsTr("Lights 1")
                        model: _column._channelNames
                        currentIndex: _column._indexOf(_column._lights1Function)
                        onActivated: (index) => _column._assign(_column._lights1Function, index)
                    }
                    LabelledComboBox {
                        objectName: "lights2Combo"
                        label: qsTr("Lights 2")
                        model: _column._channelNames
                        currentIndex: _column._indexOf(_column._lights2Function)
                        onActivated: (index) => _column._assign(_column._lights2Function, index)
                    }
                }
            }

            ZVRGroupBox {
                Layout.fillWidth: true
                title: qsTr("Brightness Steps")
                visible: _column._stepsParam ? _column._steps !== null : _column._step !== null

                LabelledComboBox {
                    objectName: "lightsStepsCombo"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    label: qsTr("Brightness Steps")
                    model: [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]
                    currentIndex: (_column._stepsParam ? (_column._steps ? Number(_column._steps.rawValue) : 1)
                                                      : _column._oldStepCount) - 1
                    onActivated: (index) => {
                        var steps = index + 1
                        if (_column._stepsParam) {
                            _column._steps.rawValue = steps
                        } else {
                            _column._oldStepCount = steps
                            _column._step.rawValue = (1900 - 1100) / steps
                        }
                    }
                }
            }
        }
    }
}
