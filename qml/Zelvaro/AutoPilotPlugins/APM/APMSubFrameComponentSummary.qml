import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// The submarine frame tile: frame, firmware version and build.
ColumnLayout {
    id: _root
    width: parent ? parent.width : implicitWidth

    property var vehicleComponent: null

    FactPanelController { id: _controller }

    readonly property var _vehicle: _controller.vehicle
    readonly property Fact _frameConfig: _controller.getParameterFact(-1, "FRAME_CONFIG", false)
    readonly property var _frameNames: [qsTr("BlueROV1"), qsTr("Vectored/BlueROV2"), qsTr("Vectored 6DOF"), qsTr("Vectored 6DOF 90Degree"),
                                        qsTr("SimpleROV-3"), qsTr("SimpleROV-4"), qsTr("SimpleROV-5"), qsTr("Custom")]

    VehicleSummaryRow {
        objectName: "subFrameTypeSummary"
        Layout.fillWidth: true
        labelText: qsTr("Frame Type")
        valueText: {
            var value = _root._frameConfig ? Number(_root._frameConfig.rawValue) : -1
            return value >= 0 && value < _root._frameNames.length ? _root._frameNames[value] : qsTr("Unknown")
        }
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Firmware Version")
        valueText: !_root._vehicle || _root._vehicle.firmwareMajorVersion === -1
                   ? qsTr("Unknown")
                   : _root._vehicle.firmwareMajorVersion + "." + _root._vehicle.firmwareMinorVersion + "."
                     + _root._vehicle.firmwarePatchVersion + " " + _root._vehicle.firmwareVersionTypeString
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Git Revision")
        valueText: _root._vehicle && _root._vehicle.gitHash !== "" ? _root._vehicle.gitHash : qsTr("Unknown")
    }
}
