import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls
import Zelvaro.FactControls

RowLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelWidth * 2

    property Fact fact: null
    property string label: fact ? fact.label : ""
    property real step: 5

    // Steps stop at the limits rather than passing them.
    function _decrement() {
        if (fact && Number(fact.value) > Number(fact.min)) {
            fact.value = Math.max(Number(fact.min), Math.min(Number(fact.max), Number(fact.value) - step))
        }
    }

    function _increment() {
        if (fact && Number(fact.value) < Number(fact.max)) {
            fact.value = Math.max(Number(fact.min), Math.min(Number(fact.max), Number(fact.value) + step))
        }
    }

    ZVRLabel {
        Layout.fillWidth: true
        Layout.minimumWidth: implicitWidth
        text: _root.label
    }

    ZVRButton {
        Layout.preferredWidth: _valueLabel.height * 1.5
        Layout.preferredHeight: Layout.preferredWidth
        text: "-"
        enabled: _root.fact !== null
        onClicked: _root._decrement()
    }

    ZVRLabel {
        id: _valueLabel
        text: _root.fact ? _root.fact.valueString : ""
    }

    ZVRButton {
        Layout.preferredWidth: _valueLabel.height * 1.5
        Layout.preferredHeight: Layout.preferredWidth
        text: "+"
        enabled: _root.fact !== null
        onClicked: _root._increment()
    }
}
