// Throughput of the ArduPilot plugin's incoming adjustment on one thread: messages it only
// looks at (ATTITUDE) and PARAM_VALUEs it converts and encodes again, on an offline
// ArduPilot copter that has heard its autopilot's heartbeat.

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <mavlink.h>

#include "APMFirmwarePlugin.h"
#include "AppSettings.h"
#include "MAVLinkProtocol.h"
#include "Vehicle.h"
#include "VehicleTestSupport.h"

namespace {

constexpr int kMessages = 2000000;
constexpr int kRounds = 5;

// Messages per second, median of the rounds.
double run(Vehicle *vehicle, const mavlink_message_t &prototype)
{
    FirmwarePlugin *plugin = vehicle->firmwarePlugin();
    QList<double> rates;
    for (int round = 0; round < kRounds; ++round) {
        mavlink_message_t message = prototype;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kMessages; ++i) {
            // A fresh copy each time, as the vehicle hands over each received message.
            message = prototype;
            if (!plugin->adjustIncomingMavlinkMessage(vehicle, &message)) {
                return -1.0;
            }
        }
        rates.append(kMessages / (static_cast<double>(timer.nsecsElapsed()) / 1e9));
    }
    std::sort(rates.begin(), rates.end());
    return rates.at(rates.count() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("APMAdjustBench"));
    QTemporaryDir settingsDir;
    if (!VehicleTestSupport::initEnvironment(settingsDir)) {
        return 1;
    }
    SettingsManager::instance()->appSettings()->disableAllPersistence()->setRawValue(true);

    Vehicle vehicle(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    if (!qobject_cast<APMFirmwarePlugin *>(vehicle.firmwarePlugin())) {
        std::printf("APMAdjustBench: the offline vehicle has no ArduPilot plugin\n");
        return 1;
    }
    const auto systemId = static_cast<uint8_t>(vehicle.id());
    mavlink_message_t heartbeat;
    mavlink_msg_heartbeat_pack(systemId, MAV_COMP_ID_AUTOPILOT1, &heartbeat, MAV_TYPE_QUADROTOR,
                               MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_MODE_FLAG_CUSTOM_MODE_ENABLED, 0, MAV_STATE_STANDBY);
    vehicle.firmwarePlugin()->adjustIncomingMavlinkMessage(&vehicle, &heartbeat);

    mavlink_attitude_t attitude{};
    attitude.roll = 0.1f;
    mavlink_message_t passThrough;
    mavlink_msg_attitude_encode(systemId, MAV_COMP_ID_AUTOPILOT1, &passThrough, &attitude);

    mavlink_param_value_t value{};
    value.param_value = -1234.0f;
    value.param_type = MAV_PARAM_TYPE_INT32;
    value.param_count = 1000;
    std::strncpy(value.param_id, "BENCH_PARAM", sizeof(value.param_id));
    mavlink_message_t paramValue;
    mavlink_msg_param_value_encode(systemId, MAV_COMP_ID_AUTOPILOT1, &paramValue, &value);

    // The figure first, so that the comparison script keys the line by its name alone.
    std::printf("passed through: %.0f messages/s (median of %d rounds of %d)\n", run(&vehicle, passThrough), kRounds,
                kMessages);
    std::fflush(stdout);
    std::printf("PARAM_VALUE rewritten: %.0f messages/s (median of %d rounds of %d)\n", run(&vehicle, paramValue),
                kRounds, kMessages);
    std::fflush(stdout);
    return 0;
}
