import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// The ESC tile: output type and, with DShot, its ESC type and rate.
ColumnLayout {
    id: _root
    width: parent ? parent.width : implicitWidth

    property var vehicleComponent: null

    FactPanelController { id: _controller }

    readonly property bool _quadPlane: !_controller.parameterExists(-1, "MOT_PWM_TYPE")
                                       && _controller.parameterExists(-1, "Q_M_PWM_TYPE")
    readonly property Fact _pwmType: _controller.getParameterFact(-1, (_quadPlane ? "Q_M_" : "MOT_") + "PWM_TYPE", false)
    readonly property bool _dshot: _pwmType !== null && Number(_pwmType.rawValue) >= 4
    readonly property Fact _dshotEsc: _controller.getParameterFact(-1, "SERVO_DSHOT_ESC", false)
    readonly property Fact _dshotRate: _controller.getParameterFact(-1, "SERVO_DSHOT_RATE", false)

    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Output type")
        valueText: _root._pwmType ? _root._pwmType.enumStringValue : ""
        visible: _root._pwmType !== null
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("DShot ESC type")
        valueText: _root._dshotEsc ? _root._dshotEsc.enumOrValueString : ""
        visible: _root._dshot && _root._dshotEsc !== null
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("DShot output rate")
        valueText: _root._dshotRate ? _root._dshotRate.enumOrValueString : ""
        visible: _root._dshot && _root._dshotRate !== null
    }
}
