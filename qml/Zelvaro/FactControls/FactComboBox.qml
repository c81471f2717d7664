import QtQuick

import ZVR
import Zelvaro.Controls

ZVRComboBox {
    id: _root

    property Fact fact: Fact { }
    // True when the Fact has no enumeration values: its value is the index itself.
    property bool indexModel: true

    // A Fact without enumeration (metadata that lacks it) shows its value as the one entry
    // rather than a blank box.
    readonly property bool _valueOnly: !!fact && !indexModel && fact.enumStrings.length === 0

    model: fact ? (_valueOnly ? [fact.valueString] : fact.enumStrings) : null

    function _bindCurrentIndex() {
        // Without a Fact the user of the box sets the model and the index itself; binding the
        // index here would show the first entry whatever value stands behind it.
        if (!fact) {
            return
        }
        currentIndex = Qt.binding(function() {
            if (_root._valueOnly) {
                return 0
            }
            return _root.indexModel ? _root.fact.value : _root.fact.enumIndex
        })
    }

    // Deferred: a model change resets the index, and reading enumIndex may itself
    // extend the enumeration (and so the model) while the binding evaluates.
    onModelChanged: Qt.callLater(_bindCurrentIndex)
    onFactChanged: Qt.callLater(_bindCurrentIndex)

    onActivated: (index) => {
        if (!fact || _valueOnly) {
            return
        }
        fact.value = indexModel ? index : fact.enumValues[index]
    }
}
