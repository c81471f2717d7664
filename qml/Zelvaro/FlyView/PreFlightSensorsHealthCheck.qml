import QtQuick

import Zelvaro
import Zelvaro.Controls

import "PreFlightCheckListMath.js" as PreFlightCheckListMath

// "Sensors": the first unhealthy sensor the vehicle reports; without a vehicle the gyro fails.
PreFlightCheckButton {
    id: _root

    readonly property var _vehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
    readonly property int _unhealthyBits: _vehicle ? Number(_vehicle.sensorsUnhealthyBits) : 1
    readonly property string _failureText: PreFlightCheckListMath.sensorsFailureText(_unhealthyBits)

    name: qsTr("Sensors")
    telemetryFailure: _failureText !== ""
    telemetryTextFailure: _failureText
}
