import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// The power tile: the first battery's cells and voltages.
ColumnLayout {
    width: parent ? parent.width : implicitWidth

    property var vehicleComponent: null

    FactPanelController { id: _controller }

    readonly property Fact _cells: _controller.getParameterFact(-1, "BAT1_N_CELLS", false)
    readonly property Fact _full: _controller.getParameterFact(-1, "BAT1_V_CHARGED", false)
    readonly property Fact _empty: _controller.getParameterFact(-1, "BAT1_V_EMPTY", false)

    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Battery Full")
        valueText: _full ? _full.valueString + " " + _full.units : ""
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Battery Empty")
        valueText: _empty ? _empty.valueString + " " + _empty.units : ""
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Number of Cells")
        valueText: _cells ? _cells.valueString : ""
    }
}
