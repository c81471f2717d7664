import QtQuick

import ZVR

// The amps per volt from an external current meter's reading.
APMCalcScaleDialog {
    id: _dialogRoot
    objectName: "calcAmpsPerVoltDialog"
    title: qsTr("Calculate Amps per Volt")

    property alias ampsPerVoltFact: _dialogRoot.scaleFact

    telemetryName: "current"
    positiveOnly: false
    explanation: qsTr("Measure current draw using an external current meter and enter the value below. Click Calculate to set the new amps per volt value.")
    noTelemetryText: qsTr("Vehicle current telemetry is not available. Connect to a vehicle with a powered battery to enable automatic calculation.")
    measuredLabel: qsTr("Measured current:")
    vehicleLabel: qsTr("Vehicle current:")
    scaleLabel: qsTr("Amps per volt:")
}
