import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// The frame tile: class and, where the firmware has one, type.
ColumnLayout {
    id: _root
    width: parent ? parent.width : implicitWidth

    property var vehicleComponent: null

    FactPanelController { id: _controller }

    readonly property Fact _frameClass: _controller.getParameterFact(-1, "FRAME_CLASS")
    readonly property Fact _frameType: _controller.getParameterFact(-1, "FRAME_TYPE", false)

    VehicleSummaryRow {
        objectName: "frameClassSummary"
        Layout.fillWidth: true
        labelText: qsTr("Frame Class")
        valueText: _root._frameClass ? _root._frameClass.enumStringValue : ""
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Frame Type")
        valueText: _root._frameType ? _root._frameType.enumStringValue : ""
        visible: _root._frameType !== null
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Firmware Version")
        valueText: !_controller.vehicle || _controller.vehicle.firmwareMajorVersion === -1
                   ? qsTr("Unknown")
                   : _controller.vehicle.firmwareMajorVersion + "." + _controller.vehicle.firmwareMinorVersion + "."
                     + _controller.vehicle.firmwarePatchVersion + _controller.vehicle.firmwareVersionTypeString
    }
}
