import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// The radio tile: the channels of the four sticks, or that the radio is not used.
ColumnLayout {
    id: _root
    width: parent ? parent.width : implicitWidth

    property var vehicleComponent: null

    FactPanelController { id: _controller }

    readonly property Fact _inputMode: _controller.getParameterFact(-1, "COM_RC_IN_MODE", false)
    readonly property bool _joystickOnly: _inputMode !== null && Number(_inputMode.rawValue) === 1

    Repeater {
        model: [{ param: "RC_MAP_ROLL", label: qsTr("Roll") }, { param: "RC_MAP_PITCH", label: qsTr("Pitch") },
                { param: "RC_MAP_YAW", label: qsTr("Yaw") }, { param: "RC_MAP_THROTTLE", label: qsTr("Throttle") }]

        VehicleSummaryRow {
            readonly property Fact _fact: _controller.getParameterFact(-1, modelData.param, false)
            Layout.fillWidth: true
            labelText: modelData.label
            valueText: _root._joystickOnly ? qsTr("Joystick") : (_fact === null || Number(_fact.rawValue) === 0
                                                                 ? qsTr("Setup required") : qsTr("Channel %1").arg(_fact.rawValue))
        }
    }
}
