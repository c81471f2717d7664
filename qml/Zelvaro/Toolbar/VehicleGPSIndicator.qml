import QtQuick

// The GPS indicator of a vehicle with GPS telemetry.
GPSIndicator {
    objectName: "toolbar_gpsIndicator"
    showIndicator: !!_activeVehicle && _activeVehicle.gps !== undefined && _activeVehicle.gps !== null
                   && _activeVehicle.gps.telemetryAvailable === true
}
