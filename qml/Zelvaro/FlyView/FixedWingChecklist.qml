import QtQuick

import Zelvaro.Controls

// The pre-flight checklist of a fixed wing; a VTOL's and that of a vehicle of no listed kind
// are these checks under their own first group's name.
PreFlightCheckModel {
    property string initialChecksName: qsTr("Fixed Wing Initial Checks")
    property string windName: qsTr("Wind & weather")

    PreFlightCheckGroup {
        name: initialChecksName
        PreFlightCheckButton {
            name: qsTr("Hardware")
            manualText: qsTr("Props mounted? Wings secured? Tail secured?")
        }
        PreFlightBatteryCheck {
            failurePercent: 40
            allowFailurePercentOverride: false
        }
        PreFlightSensorsHealthCheck { }
        PreFlightGPSCheck {
            failureSatCount: 9
            allowOverrideSatCount: true
        }
        PreFlightRCCheck { }
    }

    PreFlightCheckGroup {
        name: qsTr("Please arm the vehicle here")
        PreFlightCheckButton {
            name: qsTr("Actuators")
            manualText: qsTr("Move all control surfaces. Did they work properly?")
        }
        PreFlightCheckButton {
            name: qsTr("Motors")
            manualText: qsTr("Propellers free? Then throttle up gently. Working properly?")
        }
        PreFlightCheckButton {
            name: qsTr("Mission")
            manualText: qsTr("Please confirm mission is valid (waypoints valid, no terrain collision).")
        }
        PreFlightSoundCheck { }
    }

    PreFlightCheckGroup {
        name: qsTr("Last preparations before launch")
        PreFlightCheckButton {
            name: qsTr("Payload")
            manualText: qsTr("Configured and started? Payload lid closed?")
        }
        PreFlightCheckButton {
            name: windName
            manualText: qsTr("OK for your platform? Lauching into the wind?")
        }
        PreFlightCheckButton {
            name: qsTr("Flight area")
            manualText: qsTr("Launch area and path free of obstacles/people?")
        }
    }
}
