import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// The flight-modes tile: the mode channel and the six slots.
ColumnLayout {
    id: _root
    width: parent ? parent.width : implicitWidth

    property var vehicleComponent: null

    FactPanelController { id: _controller }

    readonly property Fact _modeChannel: _controller.getParameterFact(-1, "RC_MAP_FLTMODE", false)
    readonly property var _modeNames: ({ "-1": qsTr("Unassigned"), "0": qsTr("Manual"), "1": qsTr("Altitude"), "2": qsTr("Position"),
        "3": qsTr("Mission"), "4": qsTr("Hold"), "5": qsTr("Return"), "6": qsTr("Acro"), "7": qsTr("Offboard"),
        "8": qsTr("Stabilized"), "10": qsTr("Takeoff"), "11": qsTr("Land"), "12": qsTr("Follow Me"), "13": qsTr("Precision Land") })

    function _modeName(value) {
        return _modeNames[String(value)] !== undefined ? _modeNames[String(value)] : String(value)
    }

    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Mode switch")
        valueText: _modeChannel === null || Number(_modeChannel.rawValue) === 0 ? qsTr("Setup required")
                                                                                : qsTr("Channel %1").arg(_modeChannel.rawValue)
    }
    Repeater {
        model: 6

        VehicleSummaryRow {
            readonly property Fact _fact: _controller.getParameterFact(-1, "COM_FLTMODE" + (index + 1), false)
            Layout.fillWidth: true
            labelText: qsTr("Flight Mode %1").arg(index + 1)
            valueText: _fact ? _root._modeName(Number(_fact.rawValue)) : ""
        }
    }
}
