import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// The power tile: monitor and capacity of each enabled battery.
ColumnLayout {
    id: _root
    width: parent ? parent.width : implicitWidth

    property var vehicleComponent: null

    FactPanelController { id: _controller }

    // "BATT_", "BATT2_" to "BATT9_", then "BATTA_" and on, up to 16.
    function _prefix(i) {
        if (i === 0) {
            return "BATT_"
        }
        return "BATT" + (i <= 8 ? String(i + 1) : String.fromCharCode(56 + i)) + "_"
    }
    function _label(i) {
        return i <= 8 ? String(i + 1) : String.fromCharCode(56 + i)
    }

    readonly property int _instanceCount: {
        var count = 0
        while (count < 16 && _controller.parameterExists(-1, _prefix(count) + "MONITOR")) {
            count++
        }
        return count
    }

    Repeater {
        model: _root._instanceCount

        ColumnLayout {
            readonly property Fact _monitor: _controller.getParameterFact(-1, _root._prefix(index) + "MONITOR", false)
            readonly property Fact _capacity: _controller.getParameterFact(-1, _root._prefix(index) + "CAPACITY", false)
            Layout.fillWidth: true
            visible: _monitor !== null && Number(_monitor.rawValue) !== 0

            VehicleSummaryRow {
                Layout.fillWidth: true
                labelText: qsTr("Batt%1 monitor").arg(_root._label(index))
                valueText: parent._monitor ? parent._monitor.enumStringValue : ""
            }
            VehicleSummaryRow {
                Layout.fillWidth: true
                labelText: qsTr("Batt%1 capacity").arg(_root._label(index))
                valueText: parent._capacity ? parent._capacity.valueString + " " + parent._capacity.units : ""
                visible: parent._capacity !== null
            }
        }
    }
}
