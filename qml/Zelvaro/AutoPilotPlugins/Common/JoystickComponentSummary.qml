import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// The joystick tile: the active joystick's status, inputs, battery and features.
ColumnLayout {
    id: _root
    width: parent ? parent.width : implicitWidth

    property var vehicleComponent: null

    readonly property var _joystick: vehicleComponent ? vehicleComponent.activeJoystick : null

    function _inputsText() {
        if (!_joystick) {
            return ""
        }
        var parts = []
        if (_joystick.axisCount > 0) {
            parts.push(qsTr("%1 axes").arg(_joystick.axisCount))
        }
        if (_joystick.buttonCount > 0) {
            parts.push(qsTr("%1 buttons").arg(_joystick.buttonCount))
        }
        return parts.join(", ")
    }

    VehicleSummaryRow {
        objectName: "joystickSummaryStatus"
        Layout.fillWidth: true
        labelText: qsTr("Status")
        valueText: _root.vehicleComponent ? _root.vehicleComponent.joystickStatusText : ""
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Type")
        valueText: _root._joystick && _root._joystick.isGamepad ? qsTr("Gamepad") : qsTr("Joystick")
        visible: _root._joystick !== null
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Inputs")
        valueText: _root._inputsText()
        visible: _root._joystick !== null
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Battery")
        valueText: _root._joystick ? qsTr("%1%").arg(_root._joystick.batteryPercent) : ""
        valueColor: _root._joystick && _root._joystick.batteryPercent < 20 ? "red" : "transparent"
        visible: _root._joystick !== null && _root._joystick.batteryPercent >= 0
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Features")
        valueText: _root.vehicleComponent ? _root.vehicleComponent.joystickFeaturesText : ""
        visible: valueText !== ""
    }
}
