#include "VehicleObjectAvoidance.h"

#include "Fact.h"
#include "FactGroup.h"
#include "ParameterManager.h"
#include "Vehicle.h"

#include <cmath>

namespace {
const QString kDistanceParameter = QStringLiteral("CP_DIST");
constexpr double kDegreesToRadians = 0.017453292519943295;
} // namespace

VehicleObjectAvoidance::VehicleObjectAvoidance(Vehicle *vehicle, QObject *parent)
    : QObject(parent)
    , _vehicle(vehicle)
{
}

void VehicleObjectAvoidance::update(const mavlink_obstacle_distance_t *message)
{
    if (!message) {
        return;
    }
    const float incrementF = message->increment_f;
    _increment = (std::isfinite(incrementF) && incrementF > 0.0f) ? static_cast<double>(incrementF)
                                                                   : static_cast<double>(message->increment);
    _minDistance = message->min_distance;
    _maxDistance = message->max_distance;
    _angleOffset = static_cast<double>(message->angle_offset);

    if (_distances.isEmpty()) {
        _distances.reserve(kReadingCount);
        for (int k = 0; k < kReadingCount; ++k) {
            _distances.append(message->distances[k]);
        }
    } else {
        for (int k = 0; k < kReadingCount; ++k) {
            _distances[k] = message->distances[k];
        }
    }

    _gridPoints.clear();
    _gridDistances.clear();
    const double yaw = _setpointYaw();
    for (int k = 0; k < kReadingCount; ++k) {
        if (_distances[k] >= _maxDistance || message->distances[k] == kNoReading) {
            continue;
        }
        const double d = static_cast<double>(_distances[k]) / _maxDistance;
        double a = k * _increment - (yaw + _angleOffset);
        if (a < 0.0) {
            a += 360.0;
        }
        a *= kDegreesToRadians;
        _gridPoints.append(QPointF(d * std::cos(a), d * std::sin(a)));
        _gridDistances.append(d);
    }

    emit objectAvoidanceChanged();
}

bool VehicleObjectAvoidance::enabled() const
{
    const Fact *parameter = _distanceParameter();
    return parameter && parameter->rawValue().toInt() >= 0;
}

void VehicleObjectAvoidance::start(int minDistance)
{
    if (Fact *parameter = _distanceParameter()) {
        parameter->setRawValue(minDistance);
        emit objectAvoidanceChanged();
    }
}

void VehicleObjectAvoidance::stop()
{
    // -1 switches collision prevention off on the vehicle.
    start(-1);
}

QPointF VehicleObjectAvoidance::grid(int i) const
{
    return (i >= 0 && i < _gridPoints.size()) ? _gridPoints.at(i) : QPointF(0.0, 0.0);
}

double VehicleObjectAvoidance::distance(int i) const
{
    return (i >= 0 && i < _gridDistances.size()) ? _gridDistances.at(i) : 0.0;
}

Fact *VehicleObjectAvoidance::_distanceParameter() const
{
    ParameterManager *parameters = _vehicle->parameterManager();
    const int componentId = _vehicle->firstHeartbeatComponentId();
    if (!parameters || !parameters->parameterExists(componentId, kDistanceParameter)) {
        return nullptr;
    }
    return parameters->getParameter(componentId, kDistanceParameter);
}

double VehicleObjectAvoidance::_setpointYaw() const
{
    // Looked up by name: the setpoint group is registered by the vehicle's telemetry.
    const FactGroup *setpoint = _vehicle->getFactGroup(QStringLiteral("setpoint"));
    const Fact *yaw = setpoint ? setpoint->getFact(QStringLiteral("yaw")) : nullptr;
    if (!yaw) {
        return 0.0;
    }
    const double value = yaw->rawValue().toDouble();
    // Before any setpoint arrives the yaw may be NaN; the plot then stays north-up.
    return std::isfinite(value) ? value : 0.0;
}

#include "moc_VehicleObjectAvoidance.cpp"
