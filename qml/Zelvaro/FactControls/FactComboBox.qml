import QtQuick

import ZVR
import Zelvaro.Controls

ZVRComboBox {
    id: _root

    property Fact fact: Fact { }
    // True when the Fact has no enumeration values: its value is the index itself.
    property bool indexModel: true

    model: fact ? fact.enumStrings : null

    function _bindCurrentIndex() {
        currentIndex = Qt.binding(function() {
            if (!_root.fact) {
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
        if (!fact) {
            return
        }
        fact.value = indexModel ? index : fact.enumValues[index]
    }
}
