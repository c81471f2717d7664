import QtQuick

import Zelvaro.Controls

// "Radio Control": the operator confirms the link after a range test.
PreFlightCheckButton {
    name: qsTr("Radio Control")
    manualText: qsTr("Receiving signal. Perform range test & confirm.")
    telemetryTextFailure: qsTr("No signal or invalid autopilot-RC config. Check RC and console.")
    telemetryFailure: false
}
