#include "OrbitStatusHandler.h"

#include "Vehicle.h"
#include "VehicleMessageRouter.h"
#include "ZVRIntegerConversion.h"

#include <QtCore/QtMath>

#include <cmath>

namespace {

// Two NaN radii count as equal, so an unset radius is not rewritten with every report.
bool sameRadius(double a, double b)
{
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b);
    }
    return std::abs(a - b) <= 1e-12 * std::max(std::abs(a), std::abs(b));
}

} // namespace

OrbitStatusHandler::OrbitStatusHandler(Vehicle *vehicle)
    : QObject(vehicle)
    , _mapCircle(this)
{
    _telemetryTimer.setSingleShot(true);
    connect(&_telemetryTimer, &QTimer::timeout, this, &OrbitStatusHandler::_telemetryTimedOut);
    vehicle->messageRouter()->subscribe(MAVLINK_MSG_ID_ORBIT_EXECUTION_STATUS, this,
                                        [this](LinkInterface *, const mavlink_message_t &message) {
                                            _handleOrbitExecutionStatus(message);
                                        });
}

void OrbitStatusHandler::_handleOrbitExecutionStatus(const mavlink_message_t &message)
{
    mavlink_orbit_execution_status_t status{};
    mavlink_msg_orbit_execution_status_decode(&message, &status);

    const double radius = std::abs(static_cast<double>(status.radius));
    if (!sameRadius(_mapCircle.radius()->rawValue().toDouble(), radius)) {
        _mapCircle.radius()->setRawValue(radius);
    }
    // A positive radius is clockwise.
    _mapCircle.setClockwiseRotation(status.radius > 0);
    const QGeoCoordinate center(ZVRIntegerConversion::degE7ToDegrees(status.x), ZVRIntegerConversion::degE7ToDegrees(status.y));
    if (center != _mapCircle.center()) {
        _mapCircle.setCenter(center);
    }

    if (!_orbitActive) {
        _mapCircle.setShowRotation(true);
        _orbitActive = true;
        emit orbitActiveChanged(true);
    }
    _telemetryTimer.start(_telemetryTimeout);
}

void OrbitStatusHandler::_telemetryTimedOut()
{
    _orbitActive = false;
    emit orbitActiveChanged(false);
}
