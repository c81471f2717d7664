import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// The safety tile: the failsafe actions and the return altitude.
ColumnLayout {
    width: parent ? parent.width : implicitWidth

    property var vehicleComponent: null

    FactPanelController { id: _controller }

    readonly property Fact _lowBattery: _controller.getParameterFact(-1, "COM_LOW_BAT_ACT", false)
    readonly property Fact _rcLoss: _controller.getParameterFact(-1, "NAV_RCL_ACT", false)
    readonly property Fact _dataLinkLoss: _controller.getParameterFact(-1, "NAV_DLL_ACT", false)
    readonly property Fact _fenceAction: _controller.getParameterFact(-1, "GF_ACTION", false)
    readonly property Fact _returnAltitude: _controller.getParameterFact(-1, "RTL_RETURN_ALT", false)

    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Low battery failsafe")
        valueText: _lowBattery ? _lowBattery.enumOrValueString : ""
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("RC loss failsafe")
        valueText: _rcLoss ? _rcLoss.enumOrValueString : ""
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Data link loss failsafe")
        valueText: _dataLinkLoss ? _dataLinkLoss.enumOrValueString : ""
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Geofence action")
        valueText: _fenceAction ? _fenceAction.enumOrValueString : ""
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("RTL climb to")
        valueText: _returnAltitude ? _returnAltitude.valueString + " " + _returnAltitude.units : ""
    }
}
