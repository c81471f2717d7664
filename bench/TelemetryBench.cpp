// The vehicle's telemetry fan-out: the router hands each accepted message to the battery and
// ESC lists and the groups that handle its id, on the main thread. Prints messages per second
// for a typical telemetry mix, the same with no groups, and the cost of a message id that no
// group handles.
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

#include <cstdio>
#include <vector>

#include "BatteryFactGroupListModel.h"
#include "EscStatusFactGroupListModel.h"
#include "FactGroup.h"
#include "RadioStatusFactGroup.h"
#include "TerrainFactGroup.h"
#include "VehicleClockFactGroup.h"
#include "VehicleDistanceSensorFactGroup.h"
#include "VehicleEFIFactGroup.h"
#include "VehicleEKFStatusFactGroup.h"
#include "VehicleEstimatorStatusFactGroup.h"
#include "VehicleGPS2FactGroup.h"
#include "VehicleGPSAggregateFactGroup.h"
#include "VehicleGPSFactGroup.h"
#include "VehicleGeneratorFactGroup.h"
#include "VehicleHygrometerFactGroup.h"
#include "VehicleLocalPositionFactGroup.h"
#include "VehicleLocalPositionSetpointFactGroup.h"
#include "VehicleRPMFactGroup.h"
#include "VehicleSetpointFactGroup.h"
#include "VehicleTemperatureFactGroup.h"
#include "VehicleVibrationFactGroup.h"
#include "VehicleWindFactGroup.h"

// Built against an earlier revision too (side by side): there the groups are looped over.
#if __has_include("FactGroupRouting.h")
#include "FactGroupRouting.h"
#include "VehicleMessageRouter.h"
#define TELEMETRY_BENCH_ROUTER 1
#endif

namespace {

// Stands in for the vehicle: registers the groups the way the vehicle does and runs its fan-out.
class Host : public FactGroup
{
public:
    explicit Host(bool withGroups)
        : FactGroup(0)
    {
        if (!withGroups) {
            return;
        }
        auto *gps = new VehicleGPSFactGroup(this);
        auto *gps2 = new VehicleGPS2FactGroup(this);
        auto *aggregate = new VehicleGPSAggregateFactGroup(this);
        _addFactGroup(gps, QStringLiteral("gps"));
        _addFactGroup(gps2, QStringLiteral("gps2"));
        _addFactGroup(aggregate, QStringLiteral("gpsAggregate"));
        _addFactGroup(new VehicleWindFactGroup(this), QStringLiteral("wind"));
        _addFactGroup(new VehicleVibrationFactGroup(this), QStringLiteral("vibration"));
        _addFactGroup(new VehicleTemperatureFactGroup(this), QStringLiteral("temperature"));
        _addFactGroup(new VehicleClockFactGroup(this), QStringLiteral("clock"));
        _addFactGroup(new VehicleSetpointFactGroup(this), QStringLiteral("setpoint"));
        _addFactGroup(new VehicleDistanceSensorFactGroup(this), QStringLiteral("distanceSensor"));
        _addFactGroup(new VehicleLocalPositionFactGroup(this), QStringLiteral("localPosition"));
        _addFactGroup(new VehicleLocalPositionSetpointFactGroup(this), QStringLiteral("localPositionSetpoint"));
        _addFactGroup(new VehicleEstimatorStatusFactGroup(this), QStringLiteral("estimatorStatus"));
        _addFactGroup(new VehicleEKFStatusFactGroup(this), QStringLiteral("ekfStatus"));
        _addFactGroup(new VehicleHygrometerFactGroup(this), QStringLiteral("hygrometer"));
        _addFactGroup(new VehicleGeneratorFactGroup(this), QStringLiteral("generator"));
        _addFactGroup(new VehicleEFIFactGroup(this), QStringLiteral("efi"));
        _addFactGroup(new VehicleRPMFactGroup(this), QStringLiteral("rpm"));
        _addFactGroup(new TerrainFactGroup(this), QStringLiteral("terrain"));
        _addFactGroup(new RadioStatusFactGroup(this), QStringLiteral("radioStatus"));
        aggregate->bindToGps(gps, gps2);
        _batteries = new BatteryFactGroupListModel(this);
        _escs = new EscStatusFactGroupListModel(this);
#ifdef TELEMETRY_BENCH_ROUTER
        new FactGroupRouting(&_router, this, nullptr, {_batteries, _escs});
#endif
    }

#ifdef TELEMETRY_BENCH_ROUTER
    void receive(const mavlink_message_t &message) { _router.dispatch(nullptr, message); }
#else
    void receive(const mavlink_message_t &message)
    {
        if (_batteries) {
            _batteries->handleMessageForFactGroupCreation(this, message);
            _escs->handleMessageForFactGroupCreation(this, message);
        }
        for (FactGroup *group : std::as_const(_nameToFactGroupMap)) {
            group->handleMessage(nullptr, message);
        }
    }
#endif

private:
    FactGroupListModel *_batteries = nullptr;
    FactGroupListModel *_escs = nullptr;
#ifdef TELEMETRY_BENCH_ROUTER
    VehicleMessageRouter _router;
#endif
};

std::vector<mavlink_message_t> telemetryMix()
{
    std::vector<mavlink_message_t> mix;
    mavlink_message_t message{};

    mavlink_heartbeat_t heartbeat{};
    heartbeat.type = MAV_TYPE_QUADROTOR;
    mavlink_msg_heartbeat_encode(1, 1, &message, &heartbeat);
    mix.push_back(message);
    mavlink_attitude_t attitude{};
    attitude.roll = 0.1f;
    mavlink_msg_attitude_encode(1, 1, &message, &attitude);
    mix.push_back(message);
    mavlink_battery_status_t battery{};
    std::fill(std::begin(battery.voltages), std::end(battery.voltages), UINT16_MAX);
    battery.voltages[0] = 3900;
    battery.voltages[1] = 3910;
    battery.current_battery = 1200;
    mavlink_msg_battery_status_encode(1, 1, &message, &battery);
    mix.push_back(message);
    mavlink_esc_status_t esc{};
    esc.rpm[0] = 5000;
    mavlink_msg_esc_status_encode(1, 1, &message, &esc);
    mix.push_back(message);
    mavlink_ekf_status_report_t ekf{};
    ekf.flags = 0x1ff;
    mavlink_msg_ekf_status_report_encode(1, 1, &message, &ekf);
    mix.push_back(message);
    mavlink_vibration_t vibration{};
    vibration.vibration_x = 5.0f;
    mavlink_msg_vibration_encode(1, 1, &message, &vibration);
    mix.push_back(message);
    mavlink_wind_cov_t wind{};
    wind.wind_x = 2.0f;
    mavlink_msg_wind_cov_encode(1, 1, &message, &wind);
    mix.push_back(message);
    mavlink_radio_status_t radio{};
    radio.rssi = 180;
    mavlink_msg_radio_status_encode(51, 68, &message, &radio);
    mix.push_back(message);
    return mix;
}

// Messages per second through the host, GPS_RAW_INT (with its MGRS text) every tenth message.
double run(Host &host, const std::vector<mavlink_message_t> &mix, const mavlink_message_t &gps, int count)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        host.receive(i % 10 == 9 ? gps : mix[static_cast<size_t>(i) % mix.size()]);
    }
    return count / (timer.nsecsElapsed() / 1e9);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const std::vector<mavlink_message_t> mix = telemetryMix();
    mavlink_message_t gps{};
    mavlink_gps_raw_int_t gpsRaw{};
    gpsRaw.lat = 473977420;
    gpsRaw.lon = 85455940;
    gpsRaw.fix_type = 3;
    mavlink_msg_gps_raw_int_encode(1, 1, &gps, &gpsRaw);

    constexpr int kMessages = 500000;
    Host withGroups(true);
    Host withoutGroups(false);
    (void)run(withGroups, mix, gps, 10000); // warm-up
    const double with = run(withGroups, mix, gps, kMessages);
    const double without = run(withoutGroups, mix, gps, kMessages);

    mavlink_message_t unhandled{};
    mavlink_system_time_t systemTime{};
    systemTime.time_unix_usec = 1;
    mavlink_msg_system_time_encode(1, 1, &unhandled, &systemTime);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kMessages; ++i) {
        withGroups.receive(unhandled);
    }
    const double unhandledNs = static_cast<double>(timer.nsecsElapsed()) / kMessages;

    std::printf("telemetry mix with the groups:    %.0f messages/s\n", with);
    std::printf("telemetry mix without the groups: %.0f messages/s\n", without);
    std::printf("message id no group handles:      %.1f ns in the fan-out\n", unhandledNs);
    return 0;
}
