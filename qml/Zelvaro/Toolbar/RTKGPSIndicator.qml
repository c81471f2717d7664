import QtQuick

// The GPS indicator of the RTK base while no vehicle is active.
GPSIndicator {
    showIndicator: !_activeVehicle && _rtkConnected
}
