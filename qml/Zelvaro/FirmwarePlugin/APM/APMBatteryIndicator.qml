import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The expanded part of the battery indicator: ArduPilot's low and critical battery failsafes.
ColumnLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelHeight / 2

    FactPanelController { id: _controller }

    function _fact(name) {
        return _controller.parameterExists(-1, name) ? _controller.getParameterFact(-1, name, false) : null
    }

    readonly property var _monitor: _fact("BATT_MONITOR")
    readonly property bool _monitorEnabled: _monitor !== null && Number(_monitor.rawValue) !== 0

    Repeater {
        model: _root._monitorEnabled ? [
            { heading: qsTr("Low Voltage Failsafe"), action: "BATT_FS_LOW_ACT", volt: "BATT_LOW_VOLT", mah: "BATT_LOW_MAH" },
            { heading: qsTr("Critical Voltage Failsafe"), action: "BATT_FS_CRT_ACT", volt: "BATT_CRT_VOLT", mah: "BATT_CRT_MAH" }
        ] : []

        SettingsGroupLayout {
            id: _group
            required property var modelData
            objectName: "batteryFailsafe_" + modelData.action
            Layout.fillWidth: true
            heading: modelData.heading

            readonly property var _actionFact: _root._fact(modelData.action)
            readonly property var _voltFact: _root._fact(modelData.volt)
            readonly property var _mahFact: _root._fact(modelData.mah)

            LabelledFactComboBox {
                Layout.fillWidth: true
                label: qsTr("Vehicle Action")
                fact: _group._actionFact
                indexModel: false
                visible: _group._actionFact !== null
            }

            FactTextFieldSlider {
                Layout.fillWidth: true
                label: qsTr("Voltage Trigger") + (_group._voltFact && Number(_group._voltFact.rawValue) === 0 ? qsTr(" - disabled") : "")
                fact: _group._voltFact
                sliderMin: 0
                sliderMax: 100
                sliderStepSize: 5
                visible: _group._voltFact !== null
            }

            FactTextFieldSlider {
                Layout.fillWidth: true
                label: qsTr("mAh Trigger") + (_group._mahFact && Number(_group._mahFact.rawValue) === 0 ? qsTr(" - disabled") : "")
                fact: _group._mahFact
                sliderMin: 0
                sliderMax: 30000
                sliderStepSize: 1000
                visible: _group._mahFact !== null
            }
        }
    }
}
