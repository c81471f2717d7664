import QtQuick

import ZVR
import Zelvaro.Controls

ZVRTextField {
    id: _root

    property Fact fact: null

    signal updated()

    // Stored words shown in the person's language ({"Disabled": qsTr("Disabled")}); the word
    // shown is written back as the stored one, so the setting keeps its stored value.
    property var valueTexts: ({})

    function _shown(value) {
        return valueTexts[value] !== undefined ? valueTexts[value] : value
    }

    function _stored(shown) {
        for (const value in valueTexts) {
            if (valueTexts[value] === shown) {
                return value
            }
        }
        return shown
    }

    text: fact ? _shown(fact.valueString) : ""
    unitsLabel: fact ? fact.units : ""
    showUnits: true
    showHelp: false
    numericValuesOnly: fact ? !fact.typeIsString : false
    maximumLength: fact && fact.maxStringLength > 0 ? fact.maxStringLength : 32767

    // Invalid text is never written: the field shows why and keeps the last valid value at hand
    // while the person is still editing. Once they leave the field or press Escape it shows the
    // value held again, not text that was refused.
    function _commitText() {
        if (!fact) {
            return
        }
        // Leaving a field untouched finishes its edit too; its text is the rounded display
        // value, and writing that back would move the stored value.
        if (text === _shown(fact.valueString)) {
            clearValidationError()
            return
        }
        const value = _stored(text)
        var errorString = fact.validate(value, false)
        if (errorString === "") {
            clearValidationError()
            fact.value = value
            updated()
        } else if (activeFocus) {
            showValidationError(errorString, _shown(fact.valueString))
        } else {
            _showStoredValue()
        }
    }

    function _showStoredValue() {
        clearValidationError()
        text = Qt.binding(function() { return fact ? _shown(fact.valueString) : "" })
    }

    // A click on empty space takes no focus, which would leave the refused text standing: while
    // the error shows, a press anywhere else in the window leaves the field (and goes on to
    // whatever lies under it).
    property var _outsidePress: null
    onValidationErrorChanged: {
        if (validationError && !_outsidePress && Window.window) {
            _outsidePress = _outsidePressComponent.createObject(Window.window.contentItem)
        } else if (!validationError && _outsidePress) {
            _outsidePress.destroy()
            _outsidePress = null
        }
    }
    Component.onDestruction: {
        if (_outsidePress) {
            _outsidePress.destroy()
        }
    }

    Component {
        id: _outsidePressComponent
        MouseArea {
            anchors.fill: parent
            z: 1e6
            onPressed: (mouse) => {
                mouse.accepted = false
                const inside = _root.mapFromItem(this, mouse.x, mouse.y)
                if (!_root.contains(inside)) {
                    _root.focus = false
                }
            }
            onWheel: (wheel) => { wheel.accepted = false }
        }
    }

    onEditingFinished: _commitText()
    // Leaving the field after refused text (a validation error, or text the validator holds back
    // so the edit never finishes) shows the value held again, not text that was never written.
    onActiveFocusChanged: {
        if (!activeFocus && fact && (validationError || !acceptableInput)) {
            _showStoredValue()
        }
    }
    // An unchanged field leaves Escape to whatever holds it (a dialog closes).
    Keys.onEscapePressed: (event) => {
        if (fact && (validationError || text !== _shown(fact.valueString))) {
            _showStoredValue()
        } else {
            event.accepted = false
        }
    }
    onHelpClicked: {
        if (fact) {
            _openValueDetails()
        }
    }

    // Made on demand: the editor's own types come with the vehicle side, which a page
    // that never asks for details does not need.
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
}
