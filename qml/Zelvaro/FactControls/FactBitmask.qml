import QtQuick

import ZVR
import Zelvaro.Controls

// One check box per bitmask entry.
Flow {
    id: _root
    spacing: ScreenTools.defaultFontPixelWidth

    property Fact fact: Fact { }
    property bool firstEntryIsAll: false

    property bool _otherEntriesEnabled: true

    function _isBitSet(bitValue) {
        return fact ? (Number(fact.value) & Number(bitValue)) !== 0 : false
    }

    function _entryClicked(index, checked) {
        if (!fact) {
            return
        }
        var bitValues = fact.bitmaskValues
        var value = Number(fact.value)
        if (firstEntryIsAll && index === 0) {
            if (checked) {
                // "All" replaces the individual entries.
                for (var i = 1; i < bitValues.length; i++) {
                    value = (value & ~Number(bitValues[i])) >>> 0
                }
            }
            _otherEntriesEnabled = !checked
        }
        var bit = Number(bitValues[index])
        fact.value = checked ? ((value | bit) >>> 0) : ((value & ~bit) >>> 0)
    }

    Component.onCompleted: {
        if (firstEntryIsAll && fact && fact.bitmaskValues.length > 0 && _isBitSet(fact.bitmaskValues[0])) {
            _otherEntriesEnabled = false
        }
    }

    Repeater {
        model: _root.fact ? _root.fact.bitmaskStrings : []

        ZVRCheckBox {
            text: modelData
            checked: _root.fact ? _root._isBitSet(_root.fact.bitmaskValues[index]) : false
            enabled: !_root.firstEntryIsAll || index === 0 || _root._otherEntriesEnabled
            onClicked: _root._entryClicked(index, checked)
        }
    }
}
