import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// The sensors tile: each compass by its priority and mounting with its device, the
// accelerometers and barometers with theirs.
ColumnLayout {
    id: _root
    width: parent ? parent.width : implicitWidth

    property var vehicleComponent: null

    APMSensorsComponentController { id: _controller }
    APMSensorIdDecoder { id: _decoder }
    APMSensorParams { id: _params; factPanelController: _controller }

    function _compassText(i) {
        if (!_params.compassAvailable[i]) {
            return qsTr("Not installed")
        }
        if (!_params.compassCalibrated[i]) {
            return qsTr("Setup required")
        }
        var slot = _params.prioritySlot(i)
        var text = [qsTr("Primary"), qsTr("Secondary"), qsTr("Tertiary")][slot] ?? qsTr("Unused")
        if (_params.compassExternalKnown[i]) {
            text += _params.compassExternal[i] ? qsTr(", External") : qsTr(", Internal")
        }
        return text
    }

    // The device of the compass in priority slot i (the compass's own id without priorities).
    function _compassDevice(i) {
        var fact = _params.prioritiesAvailable ? _params.compassPrioFacts[i] : _params.compassDevIdFacts[i]
        return fact ? _decoder.decodeDeviceId(fact.name, fact.rawValue) : ""
    }

    function _deviceList(facts) {
        return facts.map(f => _decoder.decodeDeviceId(f.name, f.rawValue)).filter(t => t !== "").join(", ")
    }

    VehicleSummaryRow {
        Layout.fillWidth: true
        labelText: qsTr("Compasses:")
        valueText: ""
    }
    Repeater {
        model: 3
        VehicleSummaryRow {
            objectName: "sensorsSummaryCompass" + index
            Layout.fillWidth: true
            Layout.leftMargin: ScreenTools.defaultFontPixelWidth
            labelText: _root._compassText(index)
            valueText: _params.compassAvailable[index] ? _root._compassDevice(index) : ""
        }
    }
    VehicleSummaryRow {
        objectName: "sensorsSummaryAccel"
        Layout.fillWidth: true
        labelText: qsTr("Accelerometer(s):")
        valueText: _controller.accelSetupNeeded ? qsTr("Setup required") : qsTr("Ready")
    }
    ZVRLabel {
        Layout.fillWidth: true
        Layout.leftMargin: ScreenTools.defaultFontPixelWidth
        wrapMode: Text.WordWrap
        text: _root._deviceList(_params.accelIdFacts)
        visible: text !== ""
    }
    VehicleSummaryRow {
        objectName: "sensorsSummaryBaro"
        Layout.fillWidth: true
        labelText: qsTr("Barometer(s):")
        valueText: ""
    }
    ZVRLabel {
        objectName: "sensorsSummaryBaroDevices"
        Layout.fillWidth: true
        Layout.leftMargin: ScreenTools.defaultFontPixelWidth
        wrapMode: Text.WordWrap
        // Longer than a value column: it wraps here instead.
        text: _params.baroIdsAvailable ? _root._deviceList(_params.baroIdFacts) : qsTr("Not Supported(Over APM 4.1)")
        visible: text !== ""
    }
}
