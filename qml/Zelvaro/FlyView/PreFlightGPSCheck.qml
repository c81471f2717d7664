import QtQuick

import Zelvaro
import Zelvaro.Controls

import "PreFlightCheckListMath.js" as PreFlightCheckListMath

// "GPS": a 3D lock, then (unless failureSatCount is -1) more satellites than failureSatCount.
PreFlightCheckButton {
    id: _root

    property int failureSatCount: -1
    property bool allowOverrideSatCount: false

    readonly property var _vehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
    readonly property var _gps: _vehicle && _vehicle.gps ? _vehicle.gps : null
    readonly property var _lock: _gps && _gps.lock ? _gps.lock.rawValue : 0
    readonly property var _count: _gps && _gps.count ? _gps.count.rawValue : 0
    readonly property var _check: PreFlightCheckListMath.gpsCheck(_lock, _count, failureSatCount, allowOverrideSatCount)

    name: qsTr("GPS")
    telemetryFailure: _check.failed
    telemetryTextFailure: _check.text
    allowTelemetryFailureOverride: _check.overridable
}
