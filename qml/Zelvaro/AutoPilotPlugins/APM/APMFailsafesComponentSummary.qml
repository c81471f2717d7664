import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// The failsafes tile of copters, planes and rovers.
ColumnLayout {
    id: _root
    width: parent ? parent.width : implicitWidth

    property var vehicleComponent: null

    FactPanelController { id: _controller }

    readonly property var _vehicle: _controller.vehicle
    readonly property bool _roverFirmware: _controller.parameterExists(-1, "MODE1")
    readonly property Fact _throttleFailsafe: _vehicle && _vehicle.fixedWing ? _controller.getParameterFact(-1, "THR_FAILSAFE", false)
                                                                            : _controller.getParameterFact(-1, "FS_THR_ENABLE", false)
    readonly property Fact _roverAction: _controller.getParameterFact(-1, "FS_ACTION", false)
    readonly property Fact _roverCrashCheck: _controller.getParameterFact(-1, "FS_CRASH_CHECK", false)
    readonly property Fact _batt1Monitor: _controller.getParameterFact(-1, "BATT_MONITOR", false)
    readonly property Fact _batt1LowAction: _controller.getParameterFact(-1, "BATT_FS_LOW_ACT", false)
    readonly property Fact _batt1CriticalAction: _controller.getParameterFact(-1, "BATT_FS_CRT_ACT", false)
    readonly property Fact _batt2Monitor: _controller.getParameterFact(-1, "BATT2_MONITOR", false)
    readonly property Fact _batt2LowAction: _controller.getParameterFact(-1, "BATT2_FS_LOW_ACT", false)
    readonly property Fact _batt2CriticalAction: _controller.getParameterFact(-1, "BATT2_FS_CRT_ACT", false)
    readonly property bool _batt1Enabled: _batt1Monitor !== null && Number(_batt1Monitor.rawValue) !== 0
    readonly property bool _batt2Enabled: _batt2Monitor !== null && Number(_batt2Monitor.rawValue) !== 0

    VehicleSummaryRow {
        objectName: "throttleFailsafeSummary"
        Layout.fillWidth: true
        labelText: qsTr("Throttle failsafe:")
        // The copter's switch has no value names in every metadata set: on or off then.
        valueText: !_root._throttleFailsafe ? ""
                   : _root._throttleFailsafe.enumStringValue !== "" ? _root._throttleFailsafe.enumStringValue
                   : Number(_root._throttleFailsafe.rawValue) !== 0 ? qsTr("Enabled") : qsTr("Disabled")
        visible: _root._throttleFailsafe !== null
    }
    VehicleSummaryRow {
        objectName: "roverFailsafeActionSummary"
        Layout.fillWidth: true
        labelText: qsTr("Failsafe Action:")
        valueText: _root._roverAction ? _root._roverAction.enumStringValue : ""
        visible: _root._roverFirmware && _root._roverAction !== null
    }
    VehicleSummaryRow {
        objectName: "roverCrashCheckSummary"
        Layout.fillWidth: true
        labelText: qsTr("Failsafe Crash Check:")
        valueText: _root._roverCrashCheck ? _root._roverCrashCheck.enumStringValue : ""
        visible: _root._roverFirmware && _root._roverCrashCheck !== null
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Batt1 low failsafe:")
        valueText: _root._batt1LowAction ? _root._batt1LowAction.enumStringValue : ""
        visible: _root._batt1Enabled && _root._batt1LowAction !== null
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Batt1 critical failsafe:")
        valueText: _root._batt1CriticalAction ? _root._batt1CriticalAction.enumStringValue : ""
        visible: _root._batt1CriticalAction !== null
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Batt2 low failsafe:")
        valueText: _root._batt2LowAction ? _root._batt2LowAction.enumStringValue : ""
        visible: _root._batt2Enabled && _root._batt2LowAction !== null
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Batt2 critical failsafe:")
        valueText: _root._batt2CriticalAction ? _root._batt2CriticalAction.enumStringValue : ""
        visible: _root._batt2Enabled && _root._batt2CriticalAction !== null
    }
}
