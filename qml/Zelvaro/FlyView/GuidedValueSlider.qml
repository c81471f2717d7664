import QtQuick
import QtQuick.Controls

import ZVR
import Zelvaro
import Zelvaro.Controls

import "GuidedSliderMath.js" as SliderMath

// The vertical value tape of the guided actions: altitude, takeoff height or speed.
Rectangle {
    id: _root
    objectName: "guidedValueSlider"
    width: _indicatorWidth
    color: Qt.rgba(Zelvaro.globalPalette.window.r, Zelvaro.globalPalette.window.g, Zelvaro.globalPalette.window.b, 0.5)
    visible: false

    enum SliderType {
        Altitude = 0,
        Takeoff = 1,
        Speed = 2
    }

    property int _sliderType: GuidedValueSlider.Altitude
    property real _sliderMinVal: 0
    property real _sliderMaxVal: 100
    property string _displayText: ""
    // The tape's ticks are made the first time it shows: most flights never open it.
    property bool _ticksMade: visible
    onVisibleChanged: if (visible) _ticksMade = true

    readonly property real _majorTickValueStep: 10
    readonly property real _majorTickSpacing: ScreenTools.largeFontPixelHeight * 2
    readonly property var _units: Zelvaro.unitsConversion
    readonly property string _verticalUnits: _units ? _units.appSettingsVerticalDistanceUnitsString : "m"
    readonly property string _speedUnits: _units ? _units.appSettingsSpeedUnitsString : "m/s"
    readonly property int _decimals: SliderMath.decimalsFor(_units ? _units.appSettingsVerticalDistanceMetric : true)
    readonly property string _unitsString: _sliderType === GuidedValueSlider.Speed ? _speedUnits : _verticalUnits
    readonly property var _layout: SliderMath.tapeLayout(_sliderMinVal, _sliderMaxVal, _tapeArea.height,
                                                         _majorTickSpacing, _majorTickValueStep)
    readonly property real _currentValue: SliderMath.valueAt(_layout, _flickable.contentY)
    readonly property string valueText: SliderMath.displayText(_currentValue, _sliderMinVal, _sliderMaxVal, _decimals, _unitsString)
    readonly property real _indicatorWidth: Math.max(_valueMetrics.width + ScreenTools.defaultFontPixelWidth * 3,
                                                     ScreenTools.defaultFontPixelWidth * 2 + _tickMetrics.width)

    function setupSlider(sliderType, minValue, maxValue, currentValue, displayText) {
        _sliderType = sliderType
        _sliderMinVal = minValue
        _sliderMaxVal = maxValue
        _displayText = displayText
        setCurrentValue(currentValue, false)
    }

    function setCurrentValue(currentValue, animate = true) {
        _valueField.visible = false
        const target = SliderMath.scrollPositionFor(_layout, Math.min(Math.max(currentValue, _sliderMinVal), _sliderMaxVal))
        _scrollAnimation.stop()
        if (animate) {
            _scrollAnimation.to = target
            _scrollAnimation.start()
        } else {
            _flickable.contentY = target
        }
    }

    function getOutputValue() {
        return SliderMath.outputValue(_currentValue, _sliderMinVal, _sliderMaxVal, _decimals)
    }

    // Keeps clicks and wheel turns from reaching the map below.
    DeadMouseArea { anchors.fill: parent }

    TextMetrics { id: _valueMetrics; font.pointSize: ScreenTools.defaultFontPointSize; text: "-1000.0 " + _root._unitsString }
    TextMetrics { id: _tickMetrics; font.pointSize: ScreenTools.largeFontPointSize; text: "-100" }

    ZVRLabel {
        id: _label
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        text: _root._displayText
        font.pointSize: ScreenTools.smallFontPointSize
    }

    Item {
        id: _tapeArea
        anchors.top: _label.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        clip: true

        Flickable {
            id: _flickable
            objectName: "guidedValueSlider_tape"
            anchors.fill: parent
            flickableDirection: Flickable.VerticalFlick
            contentHeight: _root._layout.tapeHeight
            flickDeceleration: 750
            onMovementStarted: _valueField.visible = false

            NumberAnimation on contentY {
                id: _scrollAnimation
                running: false
                duration: 500
                easing.type: Easing.OutCubic
            }

            Repeater {
                model: _root._ticksMade ? _root._layout.tickCount : 0

                Item {
                    required property int index
                    readonly property real tickValue: _root._layout.topTickValue - index * _root._majorTickValueStep
                    y: _root._layout.firstTickOffset + index * _root._majorTickSpacing
                    width: _flickable.width
                    opacity: tickValue < _root._sliderMinVal || tickValue > _root._sliderMaxVal ? 0.5 : 1

                    Rectangle { width: ScreenTools.defaultFontPixelWidth; height: 1; color: Zelvaro.globalPalette.text }
                    Rectangle {
                        y: _root._majorTickSpacing / 2
                        width: ScreenTools.defaultFontPixelWidth / 2
                        height: 1
                        color: Zelvaro.globalPalette.text
                    }
                    ZVRLabel {
                        x: ScreenTools.defaultFontPixelWidth * 1.5
                        anchors.verticalCenter: parent.top
                        text: parent.tickValue
                        font.pointSize: ScreenTools.largeFontPointSize
                    }
                }
            }
        }

        // The value indicator: a box with a pointer on its left edge.
        Rectangle {
            id: _indicator
            objectName: "guidedValueSlider_indicator"
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            width: parent.width - ScreenTools.defaultFontPixelWidth
            height: _valueLabel.implicitHeight * 1.5
            color: Zelvaro.globalPalette.window
            border.color: Zelvaro.globalPalette.text

            Canvas {
                id: _pointer
                anchors.right: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: ScreenTools.defaultFontPixelWidth
                height: parent.height
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    ctx.fillStyle = Zelvaro.globalPalette.text
                    ctx.beginPath()
                    ctx.moveTo(0, height / 2)
                    ctx.lineTo(width, 0)
                    ctx.lineTo(width, height)
                    ctx.closePath()
                    ctx.fill()
                }
                Connections {
                    target: Zelvaro.globalPalette
                    function onPaletteChanged() { _pointer.requestPaint() }
                    ignoreUnknownSignals: true
                }
            }

            ZVRLabel {
                id: _valueLabel
                anchors.centerIn: parent
                text: _root.valueText
            }

            MouseArea {
                anchors.fill: parent
                onClicked: {
                    _valueField.text = _root.getOutputValue().toFixed(_root._decimals)
                    _valueField.visible = true
                    _valueField.forceActiveFocus()
                }
            }

            ZVRTextField {
                id: _valueField
                objectName: "guidedValueSlider_valueField"
                anchors.fill: parent
                visible: false
                showUnits: true
                unitsLabel: _root._unitsString
                numericValuesOnly: true
                onEditingFinished: {
                    visible = false
                    const typed = parseFloat(text)
                    if (!isNaN(typed)) {
                        _root.setCurrentValue(typed, true)
                    }
                }
            }
        }
    }
}
