import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// The follow-me tile: whether following is on and the offsets the vehicle keeps.
ColumnLayout {
    width: parent ? parent.width : implicitWidth

    property var vehicleComponent: null

    APMFollowComponentController { id: _controller }

    readonly property Fact _enable: _controller.getParameterFact(-1, "FOLL_ENABLE", false)

    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Follow Me")
        valueText: _enable !== null && Number(_enable.rawValue) === 1 ? qsTr("Enabled") : qsTr("Disabled")
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Distance")
        valueText: _controller.distance ? _controller.distance.valueString + " " + _controller.distance.units : ""
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Height")
        valueText: _controller.height ? _controller.height.valueString + " " + _controller.height.units : ""
    }
}
