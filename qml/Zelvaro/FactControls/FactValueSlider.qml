import QtQuick

import ZVR
import Zelvaro.Controls

// A strip of neighbouring values from the Fact's value slider model; the middle slot
// is the current value, and clicking it opens the value's details.
Rectangle {
    id: _root
    width: _slotWidth * _slotCount
    height: _slotHeight
    color: _palette.textField

    property Fact fact: Fact { }
    property int digitCount: 4
    property int incrementSlots: 1

    readonly property var _model: fact ? fact.valueSliderModel() : null
    readonly property int _slotCount: incrementSlots * 2 + 1
    readonly property real _margin: (ScreenTools.implicitTextFieldHeight - ScreenTools.defaultFontPixelHeight) / 2
    readonly property int _initialValueChars: _model ? String(_model.initialValueAtPrecision).length : 0
    readonly property real _slotWidth: (Math.max(digitCount, _initialValueChars) + 1 + (fact ? fact.units.length : 0)) * ScreenTools.defaultFontPixelWidth + _margin * 2
    readonly property real _slotHeight: ScreenTools.implicitTextFieldHeight
    property int _currentSlotInView: incrementSlots
    property bool _completed: false

    ZVRPalette { id: _palette; colorGroupEnabled: _root.enabled }

    function _reset() {
        // Given here, not bound: a new model must be in the list before it is positioned.
        if (_list.model !== _model) {
            _list.model = _model
        }
        if (!_model) {
            return
        }
        _list.positionViewAtBeginning()
        _list.currentIndex = _model.resetInitialValue()
        _list.positionViewAtIndex(_list.currentIndex, ListView.Center)
        _currentSlotInView = incrementSlots
    }

    function _firstVisibleIndex() {
        return _list.indexAt(_list.contentX + 1, _slotHeight / 2)
    }

    function _selectIndex(index) {
        if (!fact || !_model || index < 0 || index >= _list.count) {
            return
        }
        _list.currentIndex = index
        fact.value = _model.valueAtModelIndex(index)
    }

    Component.onCompleted: {
        _list.maximumFlickVelocity = _list.maximumFlickVelocity / 2
        _reset()
        _completed = true
    }

    // The model fills only when reset: a fact given after the strip is built needs one too.
    on_ModelChanged: {
        if (_completed) {
            _reset()
        }
    }

    // Made on demand, as the fact text field does: the editor's types come with the vehicle side.
    function _openValueDetails() {
        const component = Qt.createComponent("qrc:/qml/Zelvaro/Controls/ParameterEditorDialog.qml")
        if (component.status !== Component.Ready) {
            console.warn("Value Details:", component.errorString())
            return
        }
        const dialog = component.createObject(_root, { fact: fact, title: qsTr("Value Details") })
        if (dialog) {
            dialog.open()
        }
    }

    Connections {
        target: _root.fact
        function onValueChanged() { _root._reset() }
    }

    ZVRListView {
        id: _list
        anchors.fill: parent
        orientation: ListView.Horizontal
        snapMode: ListView.SnapToItem
        clip: true

        delegate: ZVRLabel {
            id: _slot
            required property int index
            required property var value

            width: _root._slotWidth
            height: _root._slotHeight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: value + " " + (_root.fact ? _root.fact.units : "")

            // The view through the attached property: a slot's handler may outlive the
            // file's own ids while the strip is torn down.
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    const view = _slot.ListView.view
                    if (!view) {
                        return
                    }
                    if (_slot.index === view.currentIndex) {
                        _root._openValueDetails()
                    } else {
                        _root._selectIndex(_slot.index)
                        view.positionViewAtIndex(_slot.index, ListView.Center)
                    }
                }
            }
        }

        onMovementEnded: {
            var first = _root._firstVisibleIndex()
            if (first >= 0) {
                _root._selectIndex(first + _root._currentSlotInView)
            }
        }
    }

    // Left and right of the current slot are dimmed; the current one is framed.
    Rectangle {
        width: _root._slotWidth * _root._currentSlotInView
        height: _root._slotHeight
        color: _palette.textField
        opacity: 0.5
    }

    Rectangle {
        x: _root._slotWidth * (_root._currentSlotInView + 1)
        width: _root._slotWidth * (_root._slotCount - _root._currentSlotInView - 1)
        height: _root._slotHeight
        color: _palette.textField
        opacity: 0.5
    }

    Rectangle {
        x: _root._slotWidth * _root._currentSlotInView
        width: _root._slotWidth
        height: _root._slotHeight
        color: "transparent"
        border.width: 3
        border.color: _palette.brandingBlue
    }
}
