import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// The airframe tile: the vehicle's airframe type and name, or that one must be chosen.
ColumnLayout {
    width: parent ? parent.width : implicitWidth

    property var vehicleComponent: null

    AirframeComponentController { id: _controller }

    readonly property Fact _autostart: _controller.getParameterFact(-1, "SYS_AUTOSTART", false)
    readonly property bool _set: _autostart !== null && Number(_autostart.rawValue) !== 0

    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("System ID")
        valueText: _controller.vehicle ? _controller.vehicle.id : ""
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Airframe type")
        valueText: _set ? _controller.currentAirframeType : qsTr("Setup required")
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Vehicle")
        valueText: _set ? _controller.currentVehicleName : qsTr("Setup required")
    }
}
