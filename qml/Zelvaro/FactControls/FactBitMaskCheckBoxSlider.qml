import QtQuick

import ZVR
import Zelvaro.Controls

// A switch bound to the bits of bitMask in the raw value.
ZVRCheckBoxSlider {
    id: _root

    property Fact fact: Fact { }
    property int bitMask: 0

    checked: fact ? (Number(fact.rawValue) & bitMask) !== 0 : false

    onClicked: {
        if (!fact) {
            return
        }
        var raw = Number(fact.rawValue)
        // Unsigned, so that bit 31 does not turn the value negative.
        fact.rawValue = checked ? ((raw | bitMask) >>> 0) : ((raw & ~bitMask) >>> 0)
    }
}
