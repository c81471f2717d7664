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
}
