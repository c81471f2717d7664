import QtQuick

import ZVR
import Zelvaro.Controls

ZVRTextField {
    id: _root

    property Fact fact: null

    signal updated()

    text: fact ? fact.valueString : ""
    unitsLabel: fact ? fact.units : ""
    showUnits: true
    showHelp: false
    numericValuesOnly: fact ? !fact.typeIsString : false
    maximumLength: fact && fact.maxStringLength > 0 ? fact.maxStringLength : 32767

    // Invalid text is never written: the field shows why and keeps the last valid value at hand.
    function _commitText() {
        if (!fact) {
            return
        }
        var errorString = fact.validate(text, false)
        if (errorString === "") {
            clearValidationError()
            fact.value = text
            updated()
        } else {
            showValidationError(errorString, fact.valueString)
        }
    }

    onEditingFinished: _commitText()
    // A validator holds back the finished edit of text it refuses: leaving the field then shows
    // the fact's value again instead of text that was never written.
    onActiveFocusChanged: {
        if (!activeFocus && fact && !acceptableInput) {
            text = Qt.binding(function() { return fact ? fact.valueString : "" })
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
