// A vehicle's telemetry messages as they arrive: whatever the payload bytes (trimmed,
// out-of-range ids and indices, reserved markers), the lists and groups stay whole.
#include "BatteryFactGroupListModel.h"
#include "EscStatusFactGroupListModel.h"
#include "FuzzEnvironment.h"
#include "RadioStatusFactGroup.h"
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
#include "VehicleRPMFactGroup.h"
#include "VehicleSetpointFactGroup.h"
#include "VehicleTemperatureFactGroup.h"
#include "VehicleVibrationFactGroup.h"
#include "VehicleWindFactGroup.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The ids the groups handle; the first input byte picks one.
constexpr uint32_t kMessageIds[] = {
    MAVLINK_MSG_ID_BATTERY_STATUS, MAVLINK_MSG_ID_ESC_STATUS, MAVLINK_MSG_ID_ESC_INFO, MAVLINK_MSG_ID_GPS_RAW_INT,
    MAVLINK_MSG_ID_GPS2_RAW, MAVLINK_MSG_ID_GNSS_INTEGRITY, MAVLINK_MSG_ID_HIGH_LATENCY, MAVLINK_MSG_ID_HIGH_LATENCY2,
    MAVLINK_MSG_ID_RADIO_STATUS, MAVLINK_MSG_ID_DISTANCE_SENSOR, MAVLINK_MSG_ID_EFI_STATUS, MAVLINK_MSG_ID_GENERATOR_STATUS,
    MAVLINK_MSG_ID_EKF_STATUS_REPORT, MAVLINK_MSG_ID_ESTIMATOR_STATUS, MAVLINK_MSG_ID_ATTITUDE_TARGET,
    MAVLINK_MSG_ID_LOCAL_POSITION_NED, MAVLINK_MSG_ID_RAW_RPM, MAVLINK_MSG_ID_RPM, MAVLINK_MSG_ID_VIBRATION,
    MAVLINK_MSG_ID_SCALED_PRESSURE, MAVLINK_MSG_ID_WIND, MAVLINK_MSG_ID_WIND_COV, MAVLINK_MSG_ID_HYGROMETER_SENSOR,
};

class Host : public FactGroup
{
public:
    Host()
        : FactGroup(0)
    {
        auto *gps = new VehicleGPSFactGroup(this);
        auto *gps2 = new VehicleGPS2FactGroup(this);
        auto *aggregate = new VehicleGPSAggregateFactGroup(this);
        _groups = {gps, gps2, aggregate, new VehicleWindFactGroup(this), new VehicleVibrationFactGroup(this),
                   new VehicleTemperatureFactGroup(this), new VehicleSetpointFactGroup(this),
                   new VehicleDistanceSensorFactGroup(this), new VehicleLocalPositionFactGroup(this),
                   new VehicleEstimatorStatusFactGroup(this), new VehicleEKFStatusFactGroup(this),
                   new VehicleHygrometerFactGroup(this), new VehicleGeneratorFactGroup(this), new VehicleEFIFactGroup(this),
                   new VehicleRPMFactGroup(this), new RadioStatusFactGroup(this)};
        aggregate->bindToGps(gps, gps2);
    }

    void receive(const mavlink_message_t &message)
    {
        batteries.handleMessageForFactGroupCreation(this, message);
        escs.handleMessageForFactGroupCreation(this, message);
        for (FactGroup *group : std::as_const(_groups)) {
            group->handleMessage(nullptr, message);
        }
        for (FactGroup *group : std::as_const(_nameToFactGroupMap)) {
            group->handleMessage(nullptr, message);
        }
    }

    BatteryFactGroupListModel batteries;
    EscStatusFactGroupListModel escs;

private:
    QList<FactGroup *> _groups;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "TelemetryFactGroups");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    static Host host;
    mavlink_message_t message{};
    message.msgid = kMessageIds[data[0] % (sizeof(kMessageIds) / sizeof(kMessageIds[0]))];
    message.sysid = size > 1 ? data[1] : 1;
    message.compid = 68;
    const size_t length = std::min<size_t>(size - 1, MAVLINK_MAX_PAYLOAD_LEN);
    message.len = static_cast<uint8_t>(length);
    std::memcpy(_MAV_PAYLOAD_NON_CONST(&message), data + 1, length);
    host.receive(message);

    // The lists stay sorted by id, one group per id, and bounded by the 8-bit ids.
    for (FactGroupListModel *list : {static_cast<FactGroupListModel *>(&host.batteries),
                                           static_cast<FactGroupListModel *>(&host.escs)}) {
        if (list->count() > 259) {
            std::abort();
        }
        uint32_t previous = 0;
        for (int row = 0; row < list->count(); ++row) {
            const uint32_t id = list->value<FactGroupWithId>(row)->id()->rawValue().toUInt();
            if (row > 0 && id <= previous) {
                std::abort();
            }
            previous = id;
        }
    }
    return 0;
}
