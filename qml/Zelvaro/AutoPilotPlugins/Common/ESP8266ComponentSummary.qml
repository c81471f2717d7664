import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// The Wi-Fi bridge tile; the password is never shown.
ColumnLayout {
    id: _root
    width: parent ? parent.width : implicitWidth

    property var vehicleComponent: null

    ESP8266ComponentController { id: _controller }

    readonly property Fact _wifiMode: _controller.getParameterFact(_controller.componentID, "WIFI_MODE", false)
    readonly property Fact _wifiChannel: _controller.getParameterFact(_controller.componentID, "WIFI_CHANNEL", false)
    readonly property Fact _baudRate: _controller.getParameterFact(_controller.componentID, "UART_BAUDRATE", false)
    readonly property bool _stationMode: _wifiMode !== null && Number(_wifiMode.rawValue) === 1

    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Firmware Version")
        valueText: _controller.version
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("WiFi Mode")
        valueText: _root._stationMode ? qsTr("Station Mode") : qsTr("AP Mode")
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("WiFi Channel")
        valueText: _root._wifiChannel ? _root._wifiChannel.valueString : ""
        visible: !_root._stationMode
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("WiFi AP SSID")
        valueText: _controller.wifiSSID
    }
    VehicleSummaryRow {
        objectName: "wifiPasswordSummary"
        Layout.fillWidth: true
        labelText: qsTr("WiFi AP Password")
        valueText: _controller.wifiPassword !== "" ? "\u2022".repeat(8) : ""
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("UART Baud Rate")
        valueText: _root._baudRate ? _root._baudRate.valueString : ""
    }
}
