#include "SimulatedPosition.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QDateTime>
#include <QtCore/QMetaProperty>

ZVR_LOGGING_CATEGORY(SimulatedPositionLog, "PositionManager.SimulatedPosition")

namespace {
constexpr double kSpeedMetersPerSecond = 0.5;
constexpr double kClimbMetersPerSecond = 0.1;
constexpr double kDirectionDegrees = 45.0;
} // namespace

SimulatedPosition::SimulatedPosition(QObject *parent)
    : QGeoPositionInfoSource(parent)
{
    _lastPosition.setTimestamp(QDateTime::currentDateTimeUtc());
    _lastPosition.setCoordinate(QGeoCoordinate(47.397742, 8.5455941, 488.0));
    _lastPosition.setAttribute(QGeoPositionInfo::Direction, kDirectionDegrees);
    _lastPosition.setAttribute(QGeoPositionInfo::GroundSpeed, kSpeedMetersPerSecond);
    _lastPosition.setAttribute(QGeoPositionInfo::VerticalSpeed, kClimbMetersPerSecond);

    _updateTimer.setSingleShot(false);
    connect(&_updateTimer, &QTimer::timeout, this, &SimulatedPosition::_updatePosition);
}

QGeoPositionInfo SimulatedPosition::lastKnownPosition(bool fromSatellitePositioningMethodsOnly) const
{
    Q_UNUSED(fromSatellitePositioningMethodsOnly);
    return _lastPosition;
}

void SimulatedPosition::startUpdates()
{
    _updateTimer.setInterval(qMax(updateInterval(), kMinimumIntervalMs));
    _updateTimer.start();
}

void SimulatedPosition::stopUpdates()
{
    _updateTimer.stop();
}

void SimulatedPosition::requestUpdate(int timeout)
{
    Q_UNUSED(timeout);
    emit errorOccurred(UpdateTimeoutError);
}

void SimulatedPosition::_updatePosition()
{
    const double factor = 1000.0 / double(_updateTimer.interval());
    QGeoCoordinate coordinate = _lastPosition.coordinate()
                                    .atDistanceAndAzimuth(kSpeedMetersPerSecond * factor, kDirectionDegrees,
                                                          kClimbMetersPerSecond * factor);
    _lastPosition.setCoordinate(coordinate);
    emit positionUpdated(_lastPosition);
}

void SimulatedPosition::_vehicleAdded(QObject *vehicle)
{
    if (!vehicle) {
        return;
    }
    const QMetaObject *meta = vehicle->metaObject();
    const int index = meta->indexOfProperty("homePosition");
    if (index < 0) {
        qCWarning(SimulatedPositionLog) << "vehicle without a home position:" << vehicle;
        return;
    }
    const QMetaProperty home = meta->property(index);
    const QGeoCoordinate homePosition = home.read(vehicle).value<QGeoCoordinate>();
    if (homePosition.isValid()) {
        QGeoCoordinate coordinate = homePosition;
        _lastPosition.setCoordinate(coordinate);
        return;
    }
    if (home.hasNotifySignal()) {
        const int slot = metaObject()->indexOfSlot("_vehicleHomePositionChanged(QGeoCoordinate)");
        _homePositionConnection = QObject::connect(vehicle, home.notifySignal(), this, metaObject()->method(slot));
    }
}

void SimulatedPosition::_vehicleHomePositionChanged(const QGeoCoordinate &homePosition)
{
    if (!homePosition.isValid()) {
        return;
    }
    _lastPosition.setCoordinate(homePosition);
    if (_homePositionConnection) {
        QObject::disconnect(_homePositionConnection);
        _homePositionConnection = {};
    }
}

#include "moc_SimulatedPosition.cpp"
