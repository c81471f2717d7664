import QtQuick

QtObject {
    property var activeVehicle: null
    property var vehicles: null
    property bool parameterReadyVehicleAvailable: true
    property var lookedUpIds: []

    function getVehicleById(vehicleId) {
        lookedUpIds = lookedUpIds.concat([vehicleId])
        for (var i = 0; vehicles && i < vehicles.count; i++) {
            if (vehicles.get(i).id === vehicleId) {
                return vehicles.get(i)
            }
        }
        return null
    }
}
