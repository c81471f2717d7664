import QtQuick
import QtQuick.Controls
import QtQuick.Shapes

import ZVR
import Zelvaro.Controls

// A tape of ticks that slides under a fixed centre pointer.
Control {
    id: control

    property real value: 0
    property real from: 0
    property real to: 100
    property string unitsString: ""
    property string label: ""
    required property int decimalPlaces
    required property real majorTickStepSize

    readonly property real _c: width / 2
    readonly property real _s: ScreenTools.defaultFontPixelWidth * 6
    readonly property real _step: majorTickStepSize > 0 ? majorTickStepSize : 1
    readonly property real _v: _step / _s
    readonly property real _p: ScreenTools.defaultFontPixelWidth
    readonly property real _m: ScreenTools.defaultFontPixelWidth / 2
    readonly property real _majorTickHeight: _p + _m
    readonly property int _tickDecimals: {
        var text = String(_step)
        var dot = text.indexOf(".")
        return dot < 0 ? 0 : text.length - dot - 1
    }
    readonly property int _n: Math.ceil(_c / _s)
    readonly property real _lowTick: Math.floor((from - _n * _step) / _step) * _step
    readonly property real _highTick: Math.floor((to + _n * _step) / _step) * _step
    readonly property int _majorTickCount: Math.max(0, Math.round((_highTick - _lowTick) / _step) + 1)
    readonly property real _firstTickX: _c - (from - _lowTick) / _v
    readonly property real _tapeStartValue: _lowTick - _firstTickX * _v
    readonly property real _labelOffset: label !== "" ? _labelText.height / 2 : 0
    property bool _completed: false
    property bool _typing: false

    function _limited(v) {
        return Math.max(from, Math.min(to, v))
    }
    function _tapeXForValue(v) {
        return -((v - _tapeStartValue) / _v) + _c
    }
    function _valueForTapeX(x) {
        return _tapeStartValue + (_c - x) * _v
    }
    function setValue(newValue) {
        value = Number(_limited(newValue).toFixed(decimalPlaces))
        _reposition(false)
    }
    function _reposition(animate) {
        var target = _tapeXForValue(_limited(value))
        if (animate) {
            _tapeAnimation.from = _tape.x
            _tapeAnimation.to = target
            _tapeAnimation.restart()
        } else {
            _tapeAnimation.stop()
            _tape.x = target
        }
    }

    onWidthChanged: {
        if (_completed) {
            _reposition(true)
        }
    }
    // A value set from elsewhere (a fact changed by the vehicle) puts the tape under the
    // pointer at once; otherwise the next drag would start from the old place and jump.
    // A typed value moves there with the animation.
    onValueChanged: {
        _editField.visible = false
        if (_completed && !_tapeDrag.active) {
            _reposition(_typing)
        }
    }
    Component.onCompleted: {
        _completed = true
        _reposition(false)
    }

    ZVRPalette { id: _palette; colorGroupEnabled: control.enabled }

    TapHandler {
        acceptedButtons: Qt.AllButtons
        grabPermissions: PointerHandler.CanTakeOverFromAnything
        onTapped: control.forceActiveFocus()
    }

    background: Item {
        implicitHeight: control._majorTickHeight + ScreenTools.defaultFontPixelHeight / 3 + ScreenTools.defaultFontPixelHeight + control._labelOffset
        clip: true

        Item {
            id: _tape
            y: control._labelOffset
            width: (control.to - control._tapeStartValue) / control._v + (parent.width - control._c)
            height: parent.height - control._labelOffset

            DragHandler {
                id: _tapeDrag
                yAxis.enabled: false
                xAxis.minimum: control._tapeXForValue(control.to)
                xAxis.maximum: control._tapeXForValue(control.from)
                onActiveTranslationChanged: {
                    if (active) {
                        control.value = Number(control._limited(control._valueForTapeX(_tape.x)).toFixed(control.decimalPlaces))
                    }
                }
            }

            Repeater {
                model: control._majorTickCount
                Item {
                    readonly property real _tickValue: control._lowTick + control._step * index
                    x: control._s * index + control._firstTickX
                    opacity: (_tickValue < control.from || _tickValue > control.to) ? 0.5 : 1

                    Rectangle {
                        width: 1
                        height: control._majorTickHeight
                        color: _palette.text
                    }
                    Text {
                        x: -width / 2
                        y: _tape.height - height - ScreenTools.defaultFontPixelWidth / 2
                        readonly property real _centre: _tape.x + parent.x
                        // A number shows whole or not at all: none cut at the tape's ends, none
                        // under or against the value box, whose edge keeps a margin clear.
                        visible: _centre - width / 2 >= 0 && _centre + width / 2 <= _tape.parent.width
                                 && Math.abs(_centre - control._c) >= width / 2 + _pointerBox._w / 2 + control._m
                        text: parent._tickValue.toFixed(control._tickDecimals)
                        color: _palette.text
                        font.family: ScreenTools.normalFontFamily
                        font.pointSize: ScreenTools.defaultFontPointSize
                    }
                }
            }

            Repeater {
                model: control._majorTickCount * 2
                Rectangle {
                    readonly property real _tickValue: control._lowTick + (control._step / 2) * index
                    x: (control._s / 2) * index + control._firstTickX
                    width: 1
                    height: control._majorTickHeight / 2
                    color: _palette.text
                    visible: index % 2 === 1
                    opacity: (_tickValue < control.from || _tickValue > control.to) ? 0.5 : 1
                }
            }
        }

        NumberAnimation {
            id: _tapeAnimation
            target: _tape
            property: "x"
            duration: 500
            easing.type: Easing.OutCubic
        }

        Rectangle {
            width: _labelText.width
            height: _labelText.height
            color: _palette.window
            opacity: 0.8
            visible: control.label !== ""
        }
        Text {
            id: _labelText
            text: control.label
            color: _palette.text
            font.family: ScreenTools.normalFontFamily
            font.pointSize: ScreenTools.defaultFontPointSize
            visible: control.label !== ""
        }
    }

    // The control lays its content item over its whole width; the pointer box is centred
    // inside it, over the tape's centre. The tick labels it would cover step aside.
    contentItem: Item {
        implicitWidth: _pointerBox._w
        implicitHeight: _pointerBox._h

        Item {
            id: _pointerBox
            objectName: "valueSliderPointer"
            readonly property real _w: Math.max(_valueText.width + 2 * control._m, 2 * control._p + 2)
            readonly property real _h: _valueText.height + 2 * control._m + control._p
            x: (parent.width - _w) / 2
            y: parent.height - _h
            width: _w
            height: _h

            Shape {
                anchors.fill: parent
                ShapePath {
                    strokeWidth: 1
                    strokeColor: _palette.text
                    fillColor: _palette.window
                    startX: _pointerBox._w / 2; startY: 0
                    PathLine { x: _pointerBox._w / 2 + control._p; y: control._p }
                    PathLine { x: _pointerBox._w - 1; y: control._p }
                    PathLine { x: _pointerBox._w - 1; y: _pointerBox._h - 1 }
                    PathLine { x: 1; y: _pointerBox._h - 1 }
                    PathLine { x: 1; y: control._p }
                    PathLine { x: _pointerBox._w / 2 - control._p; y: control._p }
                    PathLine { x: _pointerBox._w / 2; y: 0 }
                }
            }

            Text {
                id: _valueText
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: control._m
                text: control._limited(control.value).toFixed(control.decimalPlaces) + (control.unitsString !== "" ? " " + control.unitsString : "")
                color: _palette.text
                font.family: ScreenTools.normalFontFamily
                font.pointSize: ScreenTools.defaultFontPointSize
            }

            MouseArea {
                anchors.fill: parent
                onClicked: {
                    _editField.text = control._limited(control.value).toFixed(control.decimalPlaces)
                    _editField.visible = true
                    _editField.forceActiveFocus()
                }
            }

            ZVRTextField {
                id: _editField
                anchors.top: parent.top
                anchors.topMargin: control._p
                anchors.horizontalCenter: parent.horizontalCenter
                visible: false
                numericValuesOnly: true
                showUnits: true
                unitsLabel: control.unitsString
                onEditingFinished: {
                    visible = false
                    focus = false
                    var typed = parseFloat(text)
                    if (!isNaN(typed)) {
                        control._typing = true
                        control.value = Number(control._limited(typed).toFixed(control.decimalPlaces))
                        control._typing = false
                    }
                    control._reposition(true)
                }
            }
        }
    }
}
