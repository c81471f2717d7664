import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// The airspeed tile: the sensors' types, whether the first is used and the cruise speed.
ColumnLayout {
    id: _root
    width: parent ? parent.width : implicitWidth

    property var vehicleComponent: null

    FactPanelController { id: _controller }

    readonly property Fact _type: _controller.getParameterFact(-1, "ARSPD_TYPE", false)
    readonly property Fact _use: _controller.getParameterFact(-1, "ARSPD_USE", false)
    readonly property Fact _type2: _controller.getParameterFact(-1, "ARSPD2_TYPE", false)
    readonly property Fact _cruise: _controller.getParameterFact(-1, "AIRSPEED_CRUISE", false)
    readonly property bool _enabled: _type !== null && Number(_type.rawValue) !== 0

    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Sensor type")
        valueText: _root._type ? _root._type.enumOrValueString : qsTr("N/A")
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Use airspeed")
        valueText: _root._use ? _root._use.enumOrValueString : ""
        visible: _root._enabled && _root._use !== null
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Sensor 2 type")
        valueText: _root._type2 ? _root._type2.enumOrValueString : ""
        visible: _root._type2 !== null
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Cruise airspeed")
        valueText: _root._cruise ? _root._cruise.valueString + " " + _root._cruise.units : ""
        visible: _root._enabled && _root._cruise !== null
    }
}
