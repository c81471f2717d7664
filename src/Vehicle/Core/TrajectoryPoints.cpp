#include "TrajectoryPoints.h"

#include "Vehicle.h"

#include <cmath>
#include <limits>

TrajectoryPoints::TrajectoryPoints(Vehicle *vehicle)
    : QObject(vehicle)
    , _vehicle(vehicle)
    , _lastAzimuth(std::numeric_limits<double>::quiet_NaN())
{
}

void TrajectoryPoints::start()
{
    clear();
    disconnect(_coordinateConnection);
    _coordinateConnection = connect(_vehicle, &Vehicle::coordinateChanged, this, &TrajectoryPoints::_vehicleCoordinateChanged);
    // The coordinate is signalled only when it changes: a vehicle that stood still until now
    // would otherwise begin its track, and its flight distance, wherever it is next reported.
    if (_vehicle->coordinate().isValid()) {
        _appendPoint(_vehicle->coordinate());
    }
}

void TrajectoryPoints::stop()
{
    disconnect(_coordinateConnection);
    _coordinateConnection = {};
}

void TrajectoryPoints::clear()
{
    _points.clear();
    _lastPoint = QGeoCoordinate();
    _lastAzimuth = std::numeric_limits<double>::quiet_NaN();
    emit pointsCleared();
}

void TrajectoryPoints::_appendPoint(const QGeoCoordinate &coordinate)
{
    _lastPoint = coordinate;
    _points.append(QVariant::fromValue(coordinate));
    emit pointAdded(coordinate);
}

void TrajectoryPoints::_vehicleCoordinateChanged(QGeoCoordinate coordinate)
{
    if (!_lastPoint.isValid()) {
        _appendPoint(coordinate);
        return;
    }

    const double distance = _lastPoint.distanceTo(coordinate);
    // The negated comparison also drops NaN.
    if (!(distance > kMinDistanceMeters)) {
        return;
    }
    _vehicle->updateFlightDistance(distance);

    // A plain difference: a course along 0/360 degrees counts as a turn at each crossing.
    const double azimuth = _lastPoint.azimuthTo(coordinate);
    if (std::isnan(_lastAzimuth) || std::fabs(azimuth - _lastAzimuth) > kMaxAzimuthChangeDegrees) {
        _lastAzimuth = azimuth;
        _appendPoint(coordinate);
    } else {
        _lastPoint = coordinate;
        if (_points.isEmpty()) {
            _points.append(QVariant::fromValue(coordinate));
        } else {
            _points.last() = QVariant::fromValue(coordinate);
        }
        emit updateLastPoint(coordinate);
    }
}

#include "moc_TrajectoryPoints.cpp"
