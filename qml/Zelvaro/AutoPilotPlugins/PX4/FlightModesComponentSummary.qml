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
            valueText: _fact ? _fact.enumOrValueString : ""
        }
    }
}
