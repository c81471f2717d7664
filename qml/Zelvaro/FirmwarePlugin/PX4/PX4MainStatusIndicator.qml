import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The expanded part of the main status indicator: PX4's ground station comm loss failsafe.
ColumnLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelHeight / 2

    FactPanelController { id: _controller }

    function _fact(name) {
        return _controller.parameterExists(-1, name) ? _controller.getParameterFact(-1, name, false) : null
    }

    SettingsGroupLayout {
        Layout.fillWidth: true
        heading: qsTr("Ground Control Comm Loss Failsafe")

        LabelledFactComboBox {
            Layout.fillWidth: true
            label: qsTr("Vehicle Action")
            fact: _root._fact("NAV_DLL_ACT")
            indexModel: false
            visible: fact !== null
        }

        FactSlider {
            Layout.fillWidth: true
            Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 40
            label: qsTr("Loss Timeout")
            fact: _root._fact("COM_DL_LOSS_T")
            majorTickStepSize: 5
            visible: fact !== null
        }
    }
}
