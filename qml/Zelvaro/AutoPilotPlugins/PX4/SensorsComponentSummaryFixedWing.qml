import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// The sensors tile: which calibrations are still needed, with the airspeed sensor of planes and VTOLs.
ColumnLayout {
    id: _root
    width: parent ? parent.width : implicitWidth

    property var vehicleComponent: null

    FactPanelController { id: _controller }

    function _setup(name) {
        var fact = _controller.getParameterFact(-1, name, false)
        return fact !== null && Number(fact.rawValue) !== 0 ? qsTr("Ready") : qsTr("Setup required")
    }

    readonly property var _hasMag: _controller.getParameterFact(-1, "SYS_HAS_MAG", false)

    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Compass 0:")
        valueText: _root._hasMag !== null && Number(_root._hasMag.rawValue) === 0 ? qsTr("Disabled") : _root._setup("CAL_MAG0_ID")
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Gyro:")
        valueText: _root._setup("CAL_GYRO0_ID")
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Accelerometer:")
        valueText: _root._setup("CAL_ACC0_ID")
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        visible: _root.vehicleComponent ? _root.vehicleComponent.airspeedCalSupported === true : false
        labelText: qsTr("Airspeed:")
        valueText: _root.vehicleComponent && _root.vehicleComponent.airspeedCalRequired ? qsTr("Setup required") : qsTr("Ready")
    }
}
