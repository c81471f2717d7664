#include "HighLatencyHandler.h"
#include "ZVRIntegerConversion.h"
#include "ZVRNaN.h"

#include "FirmwarePlugin.h"
#include "HealthHandler.h"
#include "PositionHandler.h"
#include "Vehicle.h"
#include "VehicleMessageRouter.h"

#include <cmath>
#include <limits>

namespace {

using ZVR::kNaN;

// The heading fields hold more than a turn (up to 655.35 and 510 degrees); the heading is a
// compass direction in [0, 360), as ATTITUDE makes it.
double compassDegrees(double degrees)
{
    return std::fmod(degrees, 360.0);
}

} // namespace

HighLatencyHandler::HighLatencyHandler(Vehicle *vehicle)
    : QObject(vehicle)
    , _vehicle(vehicle)
{
    VehicleMessageRouter *router = vehicle->messageRouter();
    router->subscribe(MAVLINK_MSG_ID_HIGH_LATENCY, this,
                      [this](LinkInterface *, const mavlink_message_t &message) { _handleHighLatency(message); });
    router->subscribe(MAVLINK_MSG_ID_HIGH_LATENCY2, this,
                      [this](LinkInterface *, const mavlink_message_t &message) { _handleHighLatency2(message); });
}

void HighLatencyHandler::_handleHighLatency(const mavlink_message_t &message)
{
    mavlink_high_latency_t highLatency;
    mavlink_msg_high_latency_decode(&message, &highLatency);

    _vehicle->flightState()->setFlightModePair(MAV_MODE_FLAG_CUSTOM_MODE_ENABLED,
                                               _vehicle->firmwarePlugin()->highLatencyCustomModeTo32Bits(
                                                   static_cast<uint16_t>(highLatency.custom_mode & 0xFFFF)));
    _vehicle->_setArmedDirectly(true);

    QGeoCoordinate coordinate = _vehicle->coordinate();
    coordinate.setLatitude(ZVRIntegerConversion::degE7ToDegrees(highLatency.latitude));
    coordinate.setLongitude(ZVRIntegerConversion::degE7ToDegrees(highLatency.longitude));
    coordinate.setAltitude(highLatency.altitude_amsl);
    _vehicle->positionHandler()->setCoordinate(coordinate, true);

    _vehicle->airSpeed()->setRawValue(static_cast<double>(highLatency.airspeed));
    _vehicle->groundSpeed()->setRawValue(static_cast<double>(highLatency.groundspeed));
    _vehicle->climbRate()->setRawValue(static_cast<double>(highLatency.climb_rate));
    _vehicle->heading()->setRawValue(compassDegrees(highLatency.heading / 100.0));
    _vehicle->altitudeRelative()->setRawValue(kNaN);
    _vehicle->altitudeAMSL()->setRawValue(static_cast<double>(highLatency.altitude_amsl));
}

void HighLatencyHandler::_handleHighLatency2(const mavlink_message_t &message)
{
    mavlink_high_latency2_t highLatency2;
    mavlink_msg_high_latency2_decode(&message, &highLatency2);

    const bool ardupilot = highLatency2.autopilot == MAV_AUTOPILOT_ARDUPILOTMEGA;
    const uint8_t baseMode =
        ardupilot ? static_cast<uint8_t>(highLatency2.custom0) : static_cast<uint8_t>(MAV_MODE_FLAG_CUSTOM_MODE_ENABLED);
    const uint32_t customMode = _vehicle->firmwarePlugin()->highLatencyCustomModeTo32Bits(highLatency2.custom_mode);
    _vehicle->flightState()->setFlightModePair(baseMode, customMode);
    _vehicle->_setArmedDirectly(!(ardupilot && !(highLatency2.custom0 & MAV_MODE_FLAG_SAFETY_ARMED)));

    QGeoCoordinate coordinate = _vehicle->coordinate();
    coordinate.setLatitude(ZVRIntegerConversion::degE7ToDegrees(highLatency2.latitude));
    coordinate.setLongitude(ZVRIntegerConversion::degE7ToDegrees(highLatency2.longitude));
    coordinate.setAltitude(highLatency2.altitude);
    _vehicle->positionHandler()->setCoordinate(coordinate, true);

    _vehicle->airSpeed()->setRawValue(highLatency2.airspeed / 5.0);
    _vehicle->groundSpeed()->setRawValue(highLatency2.groundspeed / 5.0);
    _vehicle->climbRate()->setRawValue(highLatency2.climb_rate / 10.0);
    _vehicle->heading()->setRawValue(compassDegrees(highLatency2.heading * 2.0));
    _vehicle->altitudeRelative()->setRawValue(kNaN);
    _vehicle->altitudeAMSL()->setRawValue(static_cast<int>(highLatency2.altitude));

    struct FailureBit {
        uint16_t failureFlag;
        uint32_t sensorBit;
    };
    static constexpr FailureBit failureBits[] = {
        {HL_FAILURE_FLAG_GPS, MAV_SYS_STATUS_SENSOR_GPS},
        {HL_FAILURE_FLAG_DIFFERENTIAL_PRESSURE, MAV_SYS_STATUS_SENSOR_DIFFERENTIAL_PRESSURE},
        {HL_FAILURE_FLAG_ABSOLUTE_PRESSURE, MAV_SYS_STATUS_SENSOR_ABSOLUTE_PRESSURE},
        {HL_FAILURE_FLAG_3D_ACCEL, MAV_SYS_STATUS_SENSOR_3D_ACCEL},
        {HL_FAILURE_FLAG_3D_GYRO, MAV_SYS_STATUS_SENSOR_3D_GYRO},
        {HL_FAILURE_FLAG_3D_MAG, MAV_SYS_STATUS_SENSOR_3D_MAG},
    };
    uint32_t failedSensors = 0;
    for (const FailureBit &bit : failureBits) {
        if (highLatency2.failure_flags & bit.failureFlag) {
            failedSensors |= bit.sensorBit;
        }
    }
    // A failed sensor is present, enabled and not healthy: it shows as unhealthy, and
    // the views that follow the bits learn of it through their signals.
    if (failedSensors != static_cast<uint32_t>(_vehicle->sensorsUnhealthyBits())
        || failedSensors != static_cast<uint32_t>(_vehicle->sensorsEnabledBits())) {
        _vehicle->healthHandler()->setSensorBits(failedSensors, failedSensors, 0, failedSensors);
    }
}

#include "moc_HighLatencyHandler.cpp"
