import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The expanded part of the battery indicator: PX4's low battery failsafe.
ColumnLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelHeight / 2

    FactPanelController { id: _controller }

    function _fact(name) {
        return _controller.parameterExists(-1, name) ? _controller.getParameterFact(-1, name, false) : null
    }

    SettingsGroupLayout {
        Layout.fillWidth: true
        heading: qsTr("Low Battery Failsafe")

        LabelledFactComboBox {
            Layout.fillWidth: true
            label: qsTr("Vehicle Action")
            fact: _root._fact("COM_LOW_BAT_ACT")
            indexModel: false
            visible: fact !== null
        }

        Repeater {
            model: [
                { label: qsTr("Warning Level"), name: "BAT_LOW_THR" },
                { label: qsTr("Critical Level"), name: "BAT_CRIT_THR" },
                { label: qsTr("Emergency Level"), name: "BAT_EMERGEN_THR" }
            ]

            FactSlider {
                required property var modelData
                Layout.fillWidth: true
                label: modelData.label
                fact: _root._fact(modelData.name)
                majorTickStepSize: 5
                visible: fact !== null
            }
        }
    }
}
