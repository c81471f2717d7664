import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// The RC channel (7 to 12) whose switch starts AutoTune.
RowLayout {
    id: _root

    property var controller: null

    readonly property int _autoTuneOption: 17
    readonly property var _optionFacts: {
        var facts = []
        for (var channel = 7; channel <= 12; channel++) {
            facts.push(controller ? controller.getParameterFact(-1, "RC" + channel + "_OPTION", false) : null)
        }
        return facts
    }
    // Follows every change of the six options.
    readonly property int _selectedIndex: {
        for (var i = 0; i < _optionFacts.length; i++) {
            if (_optionFacts[i] && Number(_optionFacts[i].rawValue) === _autoTuneOption) {
                return i + 1
            }
        }
        return 0
    }

    ZVRLabel {
        Layout.fillWidth: true
        text: qsTr("Channel for AutoTune switch:")
    }

    ZVRComboBox {
        objectName: "autoTuneChannelCombo"
        sizeToContents: true
        model: [qsTr("None"), qsTr("Channel 7"), qsTr("Channel 8"), qsTr("Channel 9"), qsTr("Channel 10"), qsTr("Channel 11"),
                qsTr("Channel 12")]
        currentIndex: _root._selectedIndex
        onActivated: (index) => {
            for (var i = 0; i < _root._optionFacts.length; i++) {
                var fact = _root._optionFacts[i]
                if (fact && Number(fact.rawValue) === _root._autoTuneOption) {
                    fact.rawValue = 0
                }
            }
            if (index > 0 && _root._optionFacts[index - 1]) {
                _root._optionFacts[index - 1].rawValue = _root._autoTuneOption
            }
        }
    }
}
