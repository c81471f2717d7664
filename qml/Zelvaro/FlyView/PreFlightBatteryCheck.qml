import QtQuick

import Zelvaro
import Zelvaro.Controls

import "PreFlightCheckListMath.js" as PreFlightCheckListMath

// "Battery": the first battery's charge must reach failurePercent; no reading counts as empty.
PreFlightCheckButton {
    id: _root

    property int failurePercent: 40
    property bool allowFailurePercentOverride: false

    readonly property var _vehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
    readonly property var _batteries: _vehicle && _vehicle.batteries ? _vehicle.batteries : null
    readonly property var _battery: _batteries && _batteries.count > 0 ? _batteries.get(0) : null
    readonly property var _percent: _battery && _battery.percentRemaining ? _battery.percentRemaining.rawValue : 0
    readonly property var _check: PreFlightCheckListMath.batteryCheck(_percent, failurePercent, allowFailurePercentOverride)

    name: qsTr("Battery")
    manualText: qsTr("Battery connector firmly plugged?")
    telemetryFailure: _check.failed
    telemetryTextFailure: _check.text
    allowTelemetryFailureOverride: _check.overridable
}
