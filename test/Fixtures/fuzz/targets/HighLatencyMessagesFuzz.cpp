// HIGH_LATENCY and HIGH_LATENCY2, a satellite link's whole vehicle state in one message, with
// any field values, into PX4 and ArduPilot vehicles: the armed state and the failed sensors
// follow the message, the heading is a compass direction as every other message makes it,
// and the vehicle's and its groups' values stay numbers or unknown.
#include "FuzzEnvironment.h"
#include "MavlinkMessageStream.h"
#include "TerrainQueryCoordinator.h"
#include "VehicleFuzzSupport.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

Vehicle *s_vehicles[2] = {};

// The sensor bits HIGH_LATENCY2's failure flags stand for.
uint32_t failedSensors(uint16_t failureFlags)
{
    uint32_t bits = 0;
    bits |= (failureFlags & HL_FAILURE_FLAG_GPS) ? MAV_SYS_STATUS_SENSOR_GPS : 0;
    bits |= (failureFlags & HL_FAILURE_FLAG_DIFFERENTIAL_PRESSURE) ? MAV_SYS_STATUS_SENSOR_DIFFERENTIAL_PRESSURE : 0;
    bits |= (failureFlags & HL_FAILURE_FLAG_ABSOLUTE_PRESSURE) ? MAV_SYS_STATUS_SENSOR_ABSOLUTE_PRESSURE : 0;
    bits |= (failureFlags & HL_FAILURE_FLAG_3D_ACCEL) ? MAV_SYS_STATUS_SENSOR_3D_ACCEL : 0;
    bits |= (failureFlags & HL_FAILURE_FLAG_3D_GYRO) ? MAV_SYS_STATUS_SENSOR_3D_GYRO : 0;
    bits |= (failureFlags & HL_FAILURE_FLAG_3D_MAG) ? MAV_SYS_STATUS_SENSOR_3D_MAG : 0;
    return bits;
}

bool numberOrUnknown(const FactGroup *group, const char *name)
{
    const Fact *fact = group ? group->getFact(QString::fromLatin1(name)) : nullptr;
    if (!fact) {
        return false;
    }
    const double value = fact->rawValue().toDouble();
    return std::isnan(value) || std::isfinite(value);
}

void check(Vehicle *vehicle, const mavlink_message_t &message)
{
    for (const char *name : {"groundSpeed", "airSpeed", "climbRate", "heading", "altitudeAMSL"}) {
        if (!numberOrUnknown(vehicle, name)) {
            std::abort();
        }
    }
    const double heading = vehicle->getFact(QStringLiteral("heading"))->rawValue().toDouble();
    if (!(heading >= 0.0 && heading < 360.0)) {
        std::abort();
    }
    const FactGroup *gps = vehicle->getFactGroup(QStringLiteral("gps"));
    const FactGroup *wind = vehicle->getFactGroup(QStringLiteral("wind"));
    if (!numberOrUnknown(gps, "hdop") || !numberOrUnknown(gps, "vdop") || !numberOrUnknown(wind, "direction")
        || !numberOrUnknown(wind, "speed")) {
        std::abort();
    }
    if (message.msgid != MAVLINK_MSG_ID_HIGH_LATENCY2) {
        if (!vehicle->armed()) {
            std::abort();
        }
        return;
    }
    mavlink_high_latency2_t state;
    mavlink_msg_high_latency2_decode(&message, &state);
    const bool ardupilot = state.autopilot == MAV_AUTOPILOT_ARDUPILOTMEGA;
    if (vehicle->armed() != (!ardupilot || (state.custom0 & MAV_MODE_FLAG_SAFETY_ARMED))) {
        std::abort();
    }
    const int failed = int(failedSensors(state.failure_flags));
    if (vehicle->sensorsUnhealthyBits() != failed || vehicle->sensorsEnabledBits() != failed) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "HighLatencyMessages");
    VehicleFuzzSupport::initEnvironment();
    s_vehicles[0] = VehicleFuzzSupport::makeRunVehicle(MAV_AUTOPILOT_PX4, MAV_TYPE_FIXED_WING);
    s_vehicles[1] = VehicleFuzzSupport::makeRunVehicle(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    // Each new position asks the terrain service for the height below, whose queries wait for
    // an event loop the fuzz loop never runs: they would pile up, and the service is not this
    // target's.
    for (Vehicle *vehicle : s_vehicles) {
        QObject::disconnect(vehicle, &Vehicle::coordinateChanged, vehicle->terrainQueryCoordinator(), nullptr);
    }
    return 0;
}

// A message's first flag picks the vehicle: PX4 without it, ArduPilot with it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    MavlinkMessageStream stream(data, size, {MAVLINK_MSG_ID_HIGH_LATENCY2, MAVLINK_MSG_ID_HIGH_LATENCY}, 0);
    while (stream.next()) {
        Vehicle *vehicle = s_vehicles[stream.flag(0)];
        VehicleFuzzSupport::deliver(vehicle, stream.message());
        check(vehicle, stream.message());
    }
    return 0;
}
