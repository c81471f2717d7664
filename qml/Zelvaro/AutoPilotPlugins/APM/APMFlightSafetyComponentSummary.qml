import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// The flight safety tile: arming checks, fence and return altitude.
ColumnLayout {
    id: _root
    width: parent ? parent.width : implicitWidth

    property var vehicleComponent: null

    FactPanelController { id: _controller }

    readonly property var _vehicle: _controller.vehicle
    readonly property bool _multiRotor: _vehicle ? _vehicle.multiRotor : false
    readonly property bool _fixedWing: _vehicle ? _vehicle.fixedWing : false
    readonly property Fact _armingCheck: _controller.getParameterFact(-1, "ARMING_CHECK", false)
    readonly property Fact _armingSkip: _controller.getParameterFact(-1, "ARMING_SKIPCHK", false)
    readonly property Fact _fenceEnable: _controller.getParameterFact(-1, "FENCE_ENABLE", false)
    readonly property Fact _fenceType: _controller.getParameterFact(-1, "FENCE_TYPE", false)
    readonly property Fact _fenceAction: _controller.getParameterFact(-1, "FENCE_ACTION", false)
    readonly property Fact _rtlAltM: _controller.getParameterFact(-1, "RTL_ALT_M", false)
    readonly property Fact _rtlAltitude: _controller.getParameterFact(-1, "RTL_ALTITUDE", false)
    readonly property bool _fenceEnabled: _fenceEnable !== null && _fenceType !== null
                                          && Number(_fenceEnable.rawValue) !== 0 && Number(_fenceType.rawValue) !== 0
    readonly property Fact _rtlFact: _multiRotor ? _rtlAltM : (_fixedWing ? _rtlAltitude : null)

    function _armingText() {
        if (_armingCheck) {
            return (Number(_armingCheck.rawValue) & 1) ? qsTr("Enabled") : qsTr("Some disabled")
        }
        return _armingSkip && Number(_armingSkip.rawValue) === 0 ? qsTr("Enabled") : qsTr("Some disabled")
    }

    function _fenceText() {
        if (!_fenceEnabled) {
            return qsTr("Disabled")
        }
        switch (Number(_fenceType.rawValue)) {
        case 1:
            return qsTr("Altitude")
        case 2:
            return qsTr("Circle")
        default:
            return qsTr("Altitude,Circle")
        }
    }

    function _rtlText() {
        if (!_rtlFact) {
            return ""
        }
        var value = Number(_rtlFact.rawValue)
        if ((_multiRotor && value === 0) || (_fixedWing && value < 0)) {
            return qsTr("current")
        }
        return _rtlFact.valueString + " " + _rtlFact.units
    }

    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Arming Checks:")
        valueText: _root._armingText()
        visible: _root._armingCheck !== null || _root._armingSkip !== null
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("GeoFence:")
        valueText: _root._fenceText()
        visible: _root._multiRotor && _root._fenceEnable !== null
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("GeoFence:")
        valueText: !_root._fenceAction ? "" : (Number(_root._fenceAction.rawValue) === 0 ? qsTr("Report only")
                                               : (Number(_root._fenceAction.rawValue) === 1 ? qsTr("RTL or Land") : qsTr("Unknown")))
        visible: _root._multiRotor && _root._fenceEnabled && _root._fenceAction !== null
    }
    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("RTL min alt:")
        valueText: _root._rtlText()
        visible: _root._rtlFact !== null
    }
}
