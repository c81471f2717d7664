import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// The joystick tile: the active joystick's status, kind, connection, inputs, battery, features
// and identity.
ColumnLayout {
    id: _root
    width: parent ? parent.width : implicitWidth

    property var vehicleComponent: null

    readonly property var _joystick: vehicleComponent ? vehicleComponent.activeJoystick : null

    function _hex4(value) {
        var text = Number(value).toString(16).toUpperCase()
        while (text.length < 4) {
            text = "0" + text
        }
        return text
    }

    function _typeText() {
        if (!_joystick) {
            return ""
        }
        if (_joystick.isGamepad) {
            return _joystick.gamepadType !== "" ? _joystick.gamepadType : qsTr("Gamepad")
        }
        return qsTr("Joystick")
    }

    function _connectionText() {
        if (!_joystick) {
            return ""
        }
        var connection = _joystick.connectionType
        return connection === "Unknown" || connection === "Invalid" ? "" : connection
    }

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
        if (_joystick.ballCount > 0) {
            parts.push(qsTr("%1 balls").arg(_joystick.ballCount))
        }
        var touchpads = _joystick.touchpadCount()
        if (touchpads > 0) {
            parts.push(qsTr("%1 touchpads").arg(touchpads))
        }
        return parts.join(", ")
    }

    function _batteryText() {
        if (!_joystick) {
            return ""
        }
        var text = qsTr("%1%").arg(_joystick.batteryPercent)
        return _joystick.powerState !== "" ? text + " (" + _joystick.powerState + ")" : text
    }

    function _featuresShown() {
        return _joystick !== null && (_joystick.hasRumble || _joystick.hasLED || _joystick.hasGyroscope() || _joystick.hasAccelerometer())
    }

    VehicleSummaryRow {
        objectName: "joystickSummaryStatus"
        Layout.fillWidth: true
        labelText: qsTr("Status")
        valueText: _root.vehicleComponent ? _root.vehicleComponent.joystickStatusText : ""
    }
    VehicleSummaryRow {
        objectName: "joystickSummaryType"
        Layout.fillWidth: true
        labelText: qsTr("Type")
        valueText: _root._typeText()
        visible: _root._joystick !== null
    }
    VehicleSummaryRow {
        objectName: "joystickSummaryConnection"
        Layout.fillWidth: true
        labelText: qsTr("Connection")
        valueText: _root._connectionText()
        visible: valueText !== ""
    }
    VehicleSummaryRow {
        objectName: "joystickSummaryInputs"
        Layout.fillWidth: true
        labelText: qsTr("Inputs")
        valueText: _root._inputsText()
        visible: _root._joystick !== null
    }
    VehicleSummaryRow {
        objectName: "joystickSummaryBattery"
        Layout.fillWidth: true
        labelText: qsTr("Battery")
        valueText: _root._batteryText()
        valueColor: _root._joystick && _root._joystick.batteryPercent < 20 ? "red" : "transparent"
        visible: _root._joystick !== null && _root._joystick.batteryPercent >= 0
    }
    VehicleSummaryRow {
        objectName: "joystickSummaryFeatures"
        Layout.fillWidth: true
        labelText: qsTr("Features")
        valueText: _root.vehicleComponent ? _root.vehicleComponent.joystickFeaturesText : ""
        visible: _root._featuresShown() && valueText !== ""
    }
    VehicleSummaryRow {
        objectName: "joystickSummaryDeviceId"
        Layout.fillWidth: true
        labelText: qsTr("Device ID")
        valueText: _root._joystick ? "0x%1:0x%2".arg(_root._hex4(_root._joystick.vendorId)).arg(_root._hex4(_root._joystick.productId)) : ""
        visible: _root._joystick !== null && _root._joystick.vendorId > 0
    }
    VehicleSummaryRow {
        objectName: "joystickSummaryPlayer"
        Layout.fillWidth: true
        labelText: qsTr("Player")
        valueText: _root._joystick ? String(_root._joystick.playerIndex + 1) : ""
        visible: _root._joystick !== null && _root._joystick.playerIndex >= 0
    }
    VehicleSummaryRow {
        objectName: "joystickSummaryVirtual"
        Layout.fillWidth: true
        labelText: qsTr("Virtual")
        valueText: qsTr("Yes")
        visible: _root._joystick !== null && _root._joystick.isVirtual
    }
}
