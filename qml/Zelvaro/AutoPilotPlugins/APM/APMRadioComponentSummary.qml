import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// Which channel drives each stick, from the vehicle's channel map.
ColumnLayout {
    id: _root
    width: parent ? parent.width : implicitWidth

    property var vehicleComponent: null

    FactPanelController { id: _controller }

    Repeater {
        model: [
            { label: qsTr("Roll"), param: "RCMAP_ROLL" },
            { label: qsTr("Pitch"), param: "RCMAP_PITCH" },
            { label: qsTr("Yaw"), param: "RCMAP_YAW" },
            { label: qsTr("Throttle"), param: "RCMAP_THROTTLE" }
        ]

        VehicleSummaryRow {
            required property var modelData
            readonly property Fact _fact: _controller.getParameterFact(-1, modelData.param, false)
            readonly property int _channel: _fact ? _fact.rawValue : 0

            objectName: "radioSummary_" + modelData.param
            Layout.fillWidth: true
            labelText: modelData.label
            valueText: _channel > 0 ? qsTr("Channel %1").arg(_channel) : qsTr("Setup required")
        }
    }
}
