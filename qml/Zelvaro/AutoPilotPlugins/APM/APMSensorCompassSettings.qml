import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// One installed compass: which it is and where it sits, its device, whether the vehicle uses
// it, its priority and, for an external compass the vehicle does not turn itself, its mounting.
ColumnLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelHeight / 4

    required property var sensorParams
    required property int compassIndex
    required property var decoder

    readonly property int _i: compassIndex
    readonly property Fact _useFact: sensorParams.compassUseFacts[_i]
    readonly property Fact _orientFact: sensorParams.compassOrientFacts[_i]
    readonly property bool _isPrimary: sensorParams.primaryCompass === _i
    readonly property bool _used: sensorParams.compassUsed[_i]
    readonly property bool _autoRotating: sensorParams.autoRotationFact !== null
                                          && Number(sensorParams.autoRotationFact.rawValue) === 2
    readonly property bool _fixedOrientation: !!Zelvaro.corePlugin && !!Zelvaro.corePlugin.options
                                              && Zelvaro.corePlugin.options.sensorsHaveFixedOrientation

    function _title() {
        var text = qsTr("Compass %1 ").arg(_i + 1)
        var open = false
        if (sensorParams.compassPrimaryFact) {
            text += _isPrimary ? qsTr("(primary") : qsTr("(secondary")
            open = true
        }
        if (sensorParams.compassExternalKnown[_i]) {
            text += (open ? ", " : "(") + (sensorParams.compassExternal[_i] ? qsTr("external") : qsTr("internal"))
            open = true
        }
        return open ? text + ")" : text.trim()
    }

    ZVRLabel {
        objectName: "compassTitle" + _root._i
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        font.bold: true
        text: _root._title()
    }
    ZVRLabel {
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        text: {
            var fact = _root.sensorParams.compassDevIdFacts[_root._i]
            return fact ? _root.decoder.decodeDeviceId(fact.name, fact.rawValue) : ""
        }
    }
    ZVRCheckBox {
        objectName: "compassUse" + _root._i
        text: qsTr("Use Compass")
        visible: _root._useFact !== null && !_root._isPrimary
        checked: _root._used
        onClicked: _root._useFact.value = checked ? 1 : 0
    }
    RowLayout {
        visible: _root.sensorParams.prioritiesAvailable && _root._used
        ZVRLabel { text: qsTr("Priority") }
        ZVRComboBox {
            objectName: "compassPriority" + _root._i
            sizeToContents: true
            model: [qsTr("Priority 1"), qsTr("Priority 2"), qsTr("Priority 3"), qsTr("Not Set")]
            function _slotIndex() {
                var slot = _root.sensorParams.prioritySlot(_root._i)
                return slot < 0 ? 3 : slot
            }
            currentIndex: _slotIndex()
            onActivated: (index) => {
                var idFact = _root.sensorParams.compassDevIdFacts[_root._i]
                var slotFact = index < 3 ? _root.sensorParams.compassPrioFacts[index] : null
                if (idFact && slotFact) {
                    slotFact.value = idFact.rawValue
                }
                // The box shows what the slots hold, not what was picked: "Not Set" frees no slot.
                currentIndex = Qt.binding(_slotIndex)
            }
        }
    }
    RowLayout {
        visible: _root._orientFact !== null && _root.sensorParams.compassExternal[_root._i] && !_root._autoRotating
                 && !_root._fixedOrientation
        ZVRLabel { text: qsTr("Orientation:") }
        FactComboBox {
            objectName: "compassOrientation" + _root._i
            sizeToContents: true
            indexModel: false
            fact: _root._orientFact
        }
    }
}
