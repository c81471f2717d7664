import QtQuick

import "../QmlControls/fakes"

// The toolbar scene's fakes: a vehicle that records calls, the manager that hands it out and
// the flight-mode settings the mode menu reads.
QtObject {
    id: _fakes

    property FakeVehicle vehicle: FakeVehicle { }

    property QtObject manager: QtObject {
        property var activeVehicle: _fakes.vehicle
        property bool parameterReadyVehicleAvailable: true
    }

    property QtObject hiddenMulti: QtObject { property string name: "px4HiddenFlightModesMultiRotor"; property var rawValue: "" }

    property QtObject settingsManager: QtObject {
        property var flightModeSettings: QtObject {
            property var px4HiddenFlightModesMultiRotor: _fakes.hiddenMulti
            property var requireModeChangeConfirmation: QtObject { property var rawValue: true; property var value: true }
        }
    }
}
