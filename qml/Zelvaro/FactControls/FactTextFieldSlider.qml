import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls
import Zelvaro.FactControls

// A labelled text field with a slider over the Fact's user range.
Rectangle {
    id: _root
    implicitWidth: _layout.implicitWidth + _margins * 2
    implicitHeight: _layout.implicitHeight + _margins * 2
    radius: ScreenTools.defaultBorderRadius
    color: backgroundColor

    property string label
    property Fact fact: Fact { }
    property bool showEnableCheckbox: false
    property bool allowUsingMinMax: false
    property var sliderMin: undefined
    property var sliderMax: undefined
    property bool warnOnUserMinMaxInvalid: true
    property color backgroundColor: Qt.rgba(_palette.windowShadeLight.r, _palette.windowShadeLight.g, _palette.windowShadeLight.b, 0.2)
    property alias textFieldPreferredWidth: _textField.textFieldPreferredWidth
    property alias textFieldUnitsLabel: _textField.textFieldUnitsLabel
    property alias textFieldShowUnits: _textField.textFieldShowUnits
    property alias textFieldShowHelp: _textField.textFieldShowHelp
    property alias textField: _textField.textField
    property alias enableCheckBoxChecked: _enableCheckBox.checked
    property alias sliderStepSize: _slider.stepSize

    signal enableCheckboxClicked()

    readonly property real _margins: ScreenTools.defaultFontPixelWidth / 2
    readonly property var _sliderFrom: _rangeEnd(sliderMin, fact ? fact.userMin : undefined, fact ? fact.min : undefined)
    readonly property var _sliderTo: _rangeEnd(sliderMax, fact ? fact.userMax : undefined, fact ? fact.max : undefined)
    readonly property bool _showSlider: _sliderFrom !== undefined && _sliderTo !== undefined
    property bool _completed: false
    property bool _updatingSlider: false

    ZVRPalette { id: _palette; colorGroupEnabled: _root.enabled }

    function _rangeEnd(explicitValue, userValue, factValue) {
        if (explicitValue !== undefined) {
            return explicitValue
        }
        if (userValue !== undefined) {
            return userValue
        }
        return allowUsingMinMax ? factValue : undefined
    }

    function _updateSliderFromFact() {
        if (!fact || !_showSlider) {
            return
        }
        _updatingSlider = true
        _slider.value = Math.max(Number(_sliderFrom), Math.min(Number(_sliderTo), Number(fact.value)))
        _updatingSlider = false
    }

    Component.onCompleted: {
        if (warnOnUserMinMaxInvalid && !allowUsingMinMax && sliderMin === undefined && sliderMax === undefined
                && fact && (fact.userMin === undefined || fact.userMax === undefined)) {
            console.warn("FactTextFieldSlider: userMin/userMax not set for", fact.name)
        }
        _updateSliderFromFact()
        _completed = true
    }

    Connections {
        target: _root.fact
        function onValueChanged() { _root._updateSliderFromFact() }
    }

    ColumnLayout {
        id: _layout
        anchors.fill: parent
        anchors.margins: _root._margins
        spacing: _root._margins

        RowLayout {
            Layout.fillWidth: true
            spacing: ScreenTools.defaultFontPixelWidth

            ZVRCheckBox {
                id: _enableCheckBox
                text: _root.label
                visible: _root.showEnableCheckbox
                onClicked: _root.enableCheckboxClicked()
            }

            LabelledFactTextField {
                id: _textField
                Layout.fillWidth: true
                label: _root.showEnableCheckbox ? "" : _root.label
                fact: _root.fact
                enabled: !_root.showEnableCheckbox || _enableCheckBox.checked
            }
        }

        ZVRSlider {
            id: _slider
            Layout.fillWidth: true
            visible: _root._showSlider
            enabled: !_root.showEnableCheckbox || _enableCheckBox.checked
            from: _root._showSlider ? Number(_root._sliderFrom) : 0
            to: _root._showSlider ? Number(_root._sliderTo) : 1

            // The fact gets the value its field shows: the track's position to the fact's decimals.
            onValueChanged: {
                if (_root._completed && !_root._updatingSlider && _root.fact) {
                    _root.fact.value = Number(value.toFixed(Math.max(0, _root.fact.decimalPlaces)))
                }
            }
        }
    }
}
