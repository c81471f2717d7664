import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// The failsafes tile of submarines.
ColumnLayout {
    id: _root
    width: parent ? parent.width : implicitWidth

    property var vehicleComponent: null

    FactPanelController { id: _controller }

    readonly property var _vehicle: _controller.vehicle
    // Battery, EKF and pilot input failsafes arrived with 3.5.0.
    readonly property bool _firmware350: _vehicle !== null && _vehicle.versionCompare("3.5.0") >= 0
    readonly property Fact _batteryAction: _controller.getParameterFact(-1, "BATT_FS_LOW_ACT", false)

    function _factText(name) {
        var fact = _controller.getParameterFact(-1, name, false)
        return fact ? fact.enumOrValueString : ""
    }

    VehicleSummaryRow { Layout.fillWidth: true; labelText: qsTr("GCS failsafe:"); valueText: _root._factText("FS_GCS_ENABLE") }
    VehicleSummaryRow { Layout.fillWidth: true; labelText: qsTr("Leak failsafe:"); valueText: _root._factText("FS_LEAK_ENABLE") }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Battery failsafe:")
        valueText: _root._batteryAction ? _root._batteryAction.enumOrValueString : qsTr("Disabled")
        visible: _root._firmware350
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("EKF failsafe:")
        valueText: _root._factText("FS_EKF_ACTION")
        visible: _root._firmware350
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Pilot Input failsafe:")
        valueText: _root._factText("FS_PILOT_INPUT")
        visible: _root._firmware350
    }
    VehicleSummaryRow { Layout.fillWidth: true; labelText: qsTr("Int. Temperature failsafe:"); valueText: _root._factText("FS_TEMP_ENABLE") }
    VehicleSummaryRow { Layout.fillWidth: true; labelText: qsTr("Int. Pressure failsafe:"); valueText: _root._factText("FS_PRESS_ENABLE") }
}
