import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// The lights tile: the output each light circuit is on.
ColumnLayout {
    id: _root
    width: parent ? parent.width : implicitWidth

    property var vehicleComponent: null

    FactPanelController { id: _controller }

    readonly property var _functionFacts: {
        var facts = []
        for (var n = 5; n <= 14; n++) {
            facts.push(_controller.getParameterFact(-1, "SERVO" + n + "_FUNCTION", false))
        }
        return facts
    }

    function _channelText(lightFunction) {
        for (var i = 0; i < _functionFacts.length; i++) {
            if (_functionFacts[i] && Number(_functionFacts[i].rawValue) === lightFunction) {
                return qsTr("Channel ") + (i + 5)
            }
        }
        return qsTr("Disabled")
    }

    VehicleSummaryRow {
        objectName: "lightsOutput1Summary"
        Layout.fillWidth: true
        labelText: qsTr("Lights Output 1")
        valueText: _root._channelText(59)
    }
    VehicleSummaryRow {
        objectName: "lightsOutput2Summary"
        Layout.fillWidth: true
        labelText: qsTr("Lights Output 2")
        valueText: _root._channelText(60)
    }
}
