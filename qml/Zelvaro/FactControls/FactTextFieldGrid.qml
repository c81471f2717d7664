import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls
import Zelvaro.FactControls

// Labels in the first column, a text field per Fact in the second.
GridLayout {
    id: _root
    columns: 2
    rows: factList ? factList.length : 0
    flow: GridLayout.TopToBottom

    property var factList: []
    property var factLabels: []
    property bool useNameForLabels: true

    function _labelFor(fact, index) {
        if (factLabels && index < factLabels.length) {
            return factLabels[index]
        }
        if (!fact) {
            return ""
        }
        return useNameForLabels ? fact.name : fact.shortDescription
    }

    Repeater {
        model: _root.factList

        ZVRLabel {
            text: _root._labelFor(modelData, index)
        }
    }

    Repeater {
        model: _root.factList

        FactTextField {
            Layout.fillWidth: true
            fact: modelData
        }
    }
}
