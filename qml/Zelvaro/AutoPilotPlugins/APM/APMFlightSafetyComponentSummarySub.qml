import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// A submarine's flight safety tile: whether all arming checks are made.
ColumnLayout {
    id: _root
    width: parent ? parent.width : implicitWidth

    property var vehicleComponent: null

    FactPanelController { id: _controller }

    readonly property Fact _armingCheck: _controller.getParameterFact(-1, "ARMING_CHECK", false)
    readonly property Fact _armingSkip: _controller.getParameterFact(-1, "ARMING_SKIPCHK", false)
    readonly property bool _allChecks: _armingCheck !== null ? (Number(_armingCheck.rawValue) & 1) !== 0
                                                             : (_armingSkip !== null && Number(_armingSkip.rawValue) === 0)

    VehicleSummaryRow {
        Layout.fillWidth: true
        objectName: "subArmingChecksSummary"
        labelText: qsTr("Arming Checks:")
        valueText: _root._allChecks ? qsTr("Enabled") : qsTr("Some disabled")
        visible: _root._armingCheck !== null || _root._armingSkip !== null
    }
}
