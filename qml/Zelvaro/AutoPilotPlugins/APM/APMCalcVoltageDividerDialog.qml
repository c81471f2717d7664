import QtQuick

import ZVR

// The voltage multiplier from an external voltmeter's reading.
APMCalcScaleDialog {
    id: _dialogRoot
    objectName: "calcVoltageDividerDialog"
    title: qsTr("Calculate Voltage Multiplier")

    property alias multiplierFact: _dialogRoot.scaleFact

    telemetryName: "voltage"
    positiveOnly: true
    explanation: qsTr("Measure battery voltage using an external voltmeter and enter the value below. Click Calculate to set the new adjusted voltage multiplier.")
    noTelemetryText: qsTr("Vehicle voltage telemetry is not available. Connect to a vehicle with a powered battery to enable automatic calculation.")
    measuredLabel: qsTr("Measured voltage:")
    vehicleLabel: qsTr("Vehicle voltage:")
    scaleLabel: qsTr("Voltage multiplier:")
}
