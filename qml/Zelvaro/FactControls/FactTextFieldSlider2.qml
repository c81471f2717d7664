import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls
import Zelvaro.FactControls

// Name, value field, units, -/+ buttons, description and a slider between min and max.
ColumnLayout {
    id: _root

    property Fact fact: null
    property int precision: 2

    readonly property real _min: fact ? Number(fact.min) : 0
    readonly property real _max: fact ? Number(fact.max) : 0
    readonly property real _stepUnit: Math.abs(_max - _min) / 50
    readonly property real _sliderStep: {
        if (!fact || isNaN(fact.increment)) {
            return _stepUnit
        }
        return Math.max(fact.increment, _stepUnit)
    }

    function _clamp(value) {
        return Math.max(_min, Math.min(_max, value))
    }

    function _stepBy(steps) {
        if (fact) {
            fact.value = _clamp(Number(fact.value) + steps * _stepUnit)
        }
    }

    RowLayout {
        spacing: ScreenTools.defaultFontPixelWidth

        ZVRLabel {
            text: _root.fact ? _root.fact.name : ""
            font.bold: true
            font.pointSize: ScreenTools.defaultFontPointSize * 1.1
        }

        ZVRLabel { text: qsTr("Value: ") }

        FactTextField {
            id: _valueField
            fact: _root.fact
            showUnits: false
            showHelp: false
            text: _root.fact ? Number(_root.fact.value).toFixed(_root.precision) : ""
            Layout.preferredWidth: _valueMetrics.width + ScreenTools.defaultFontPixelWidth * 2

            TextMetrics {
                id: _valueMetrics
                font: _valueField.font
                text: _valueField.text
            }
        }

        ZVRLabel { text: _root.fact ? _root.fact.units : "" }

        ZVRButton {
            text: "-"
            enabled: _root.fact !== null
            onClicked: _root._stepBy(-1)
        }

        ZVRButton {
            text: "+"
            enabled: _root.fact !== null
            onClicked: _root._stepBy(1)
        }
    }

    ZVRLabel {
        Layout.fillWidth: true
        text: _root.fact ? _root.fact.shortDescription : ""
        wrapMode: Text.WordWrap
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: ScreenTools.defaultFontPixelWidth

        ZVRLabel {
            Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 10
            horizontalAlignment: Text.AlignRight
            text: _root._min.toFixed(_root.precision)
        }

        ZVRSlider {
            id: _slider
            Layout.fillWidth: true
            stepSize: _root._sliderStep
            enabled: _root.fact !== null

            property bool _ready: false

            Component.onCompleted: {
                from = _root._min
                to = _root._max
                value = _root.fact ? Number(_root.fact.value) : 0
                _ready = true
            }

            Connections {
                target: _root.fact
                function onValueChanged() {
                    if (_slider._ready) {
                        _slider.value = Number(_root.fact.value)
                    }
                }
            }

            onValueChanged: {
                // Only a real move writes back, not the slider following the Fact.
                if (_ready && _root.fact && Math.abs(value - Number(_root.fact.value)) >= _root._stepUnit) {
                    _root.fact.value = value
                }
            }
        }

        ZVRLabel {
            text: _root._max.toFixed(_root.precision)
        }
    }
}
