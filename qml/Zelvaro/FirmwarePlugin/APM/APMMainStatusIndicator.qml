import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The expanded part of the main status indicator: ArduPilot's ground station failsafe.
ColumnLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelHeight / 2

    FactPanelController { id: _controller }

    function _fact(name) {
        return _controller.parameterExists(-1, name) ? _controller.getParameterFact(-1, name, false) : null
    }

    readonly property var _gcsEnableFact: _fact("FS_GCS_ENABLE")
    readonly property var _gcsTimeoutFact: _fact("FS_GCS_TIMEOUT")
    readonly property var _optionsFact: _fact("FS_OPTIONS")

    SettingsGroupLayout {
        objectName: "gcsFailsafe"
        Layout.fillWidth: true
        heading: qsTr("Ground Control Comm Loss Failsafe")
        visible: _root._gcsEnableFact !== null || _root._gcsTimeoutFact !== null

        LabelledFactComboBox {
            Layout.fillWidth: true
            label: qsTr("Vehicle Action")
            fact: _root._gcsEnableFact
            indexModel: false
            visible: _root._gcsEnableFact !== null
        }

        FactTextFieldSlider {
            Layout.fillWidth: true
            label: qsTr("Loss Timeout")
            fact: _root._gcsTimeoutFact
            allowUsingMinMax: true
            warnOnUserMinMaxInvalid: false
            sliderStepSize: 5
            visible: _root._gcsTimeoutFact !== null
        }
    }

    SettingsGroupLayout {
        objectName: "failsafeOptions"
        Layout.fillWidth: true
        heading: qsTr("Failsafe Options")
        visible: _root._optionsFact !== null

        Repeater {
            model: _root._optionsFact ? _root._optionsFact.bitmaskStrings : []

            FactBitMaskCheckBoxSlider {
                required property int index
                required property string modelData
                Layout.fillWidth: true
                text: modelData
                fact: _root._optionsFact
                bitMask: _root._optionsFact ? Number(_root._optionsFact.bitmaskValues[index]) : 0
            }
        }
    }
}
