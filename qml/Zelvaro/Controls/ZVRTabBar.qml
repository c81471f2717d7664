import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Zelvaro.Controls

// Keeps exactly one visible tab button checked.
RowLayout {
    id: _root
    spacing: 0

    property int currentIndex: 0

    property var _buttons: []
    property bool _selecting: false

    ButtonGroup {
        id: _group
        onCheckedButtonChanged: {
            if (!_root._selecting && checkedButton) {
                var index = _root._buttons.indexOf(checkedButton)
                if (index >= 0) {
                    _root.currentIndex = index
                }
            }
            _root._updateSeparators()
        }
    }

    function _rebuild() {
        var buttons = []
        for (var i = 0; i < children.length; i++) {
            var child = children[i]
            if (child && child.checkable !== undefined) {
                buttons.push(child)
            }
        }
        for (var j = 0; j < _buttons.length; j++) {
            if (buttons.indexOf(_buttons[j]) < 0) {
                _group.removeButton(_buttons[j])
                _buttons[j].visibleChanged.disconnect(_selectCurrent)
            }
        }
        for (var k = 0; k < buttons.length; k++) {
            if (_buttons.indexOf(buttons[k]) < 0) {
                _group.addButton(buttons[k])
                buttons[k].visibleChanged.connect(_selectCurrent)
            }
        }
        _buttons = buttons
        _selectCurrent()
    }

    function _selectCurrent() {
        // A button of a bar being torn down can still report its visibility.
        if (!_buttons || _buttons.length === 0) {
            return
        }
        _selecting = true
        var index = currentIndex
        if (index === -1) {
            for (var i = 0; i < _buttons.length; i++) {
                _buttons[i].checked = false
            }
        } else {
            index = Math.max(0, Math.min(index, _buttons.length - 1))
            if (!_buttons[index].visible) {
                index = -1
                for (var j = 0; j < _buttons.length; j++) {
                    if (_buttons[j].visible) {
                        index = j
                        break
                    }
                }
            }
            if (index >= 0) {
                _buttons[index].checked = true
            } else {
                for (var k = 0; k < _buttons.length; k++) {
                    _buttons[k].checked = false
                }
            }
            if (currentIndex !== index) {
                currentIndex = index
            }
        }
        _selecting = false
        _updateSeparators()
    }

    function _updateSeparators() {
        for (var i = 0; i < _buttons.length; i++) {
            var button = _buttons[i]
            var next = null
            for (var j = i + 1; j < _buttons.length; j++) {
                if (_buttons[j].visible) {
                    next = _buttons[j]
                    break
                }
            }
            if (button._showSeparator !== undefined) {
                button._showSeparator = button.visible && !button.checked && next !== null && !next.checked
            }
        }
    }

    onCurrentIndexChanged: {
        if (!_selecting) {
            _selectCurrent()
        }
    }
    onChildrenChanged: {
        if (_completed) {
            _rebuild()
        }
    }
    onVisibleChanged: {
        if (visible) {
            currentIndex = 0
            _selectCurrent()
        }
    }

    property bool _completed: false
    Component.onCompleted: {
        _completed = true
        _rebuild()
    }
    // The buttons can outlive the bar while a page is torn down; their visibility must not
    // call into a bar that is gone.
    Component.onDestruction: {
        for (var i = 0; i < _buttons.length; i++) {
            _buttons[i].visibleChanged.disconnect(_selectCurrent)
        }
        _buttons = []
    }
}
