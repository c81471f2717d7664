import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// The six flight-mode slots by name.
ColumnLayout {
    id: _root
    width: parent ? parent.width : implicitWidth

    property var vehicleComponent: null

    FactPanelController { id: _controller }

    readonly property string _prefix: _controller.parameterExists(-1, "MODE1") ? "MODE" : "FLTMODE"

    Repeater {
        model: 6

        VehicleSummaryRow {
            readonly property Fact _fact: _controller.getParameterFact(-1, _root._prefix + (index + 1), false)
            Layout.fillWidth: true
            labelText: qsTr("Flight Mode %1").arg(index + 1)
            valueText: _fact ? _fact.enumStringValue : ""
        }
    }
}
