// Open Drone ID messages from a vehicle's components, with any status and error text: the
// Remote ID manager takes an arm status only from a transmitter or the autopilot, shows at most
// the error field's 50 characters, and its good-to-arm, error and missing-basic-id states agree.
#include "FuzzEnvironment.h"
#include "MavlinkMessageStream.h"
#include "RemoteIDManager.h"
#include "VehicleFuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The sender of a message, by its flags: the transmitters and the autopilot, whose arm
// status counts, and others, whose does not.
constexpr uint8_t kComponents[16] = {
    MAV_COMP_ID_ODID_TXRX_1, MAV_COMP_ID_ODID_TXRX_2, MAV_COMP_ID_ODID_TXRX_3, MAV_COMP_ID_AUTOPILOT1,
    MAV_COMP_ID_ODID_TXRX_1, MAV_COMP_ID_ODID_TXRX_2, MAV_COMP_ID_ODID_TXRX_3, MAV_COMP_ID_AUTOPILOT1,
    0, 2, MAV_COMP_ID_CAMERA, MAV_COMP_ID_ONBOARD_COMPUTER, 235, 239, MAV_COMP_ID_MISSIONPLANNER, 255,
};

const QLatin1String kBasicIdMissing("missing basic_id message");

Vehicle *s_vehicle = nullptr;

bool fromTransmitter(uint8_t compId)
{
    return compId == MAV_COMP_ID_ODID_TXRX_1 || compId == MAV_COMP_ID_ODID_TXRX_2 || compId == MAV_COMP_ID_ODID_TXRX_3
        || compId == MAV_COMP_ID_AUTOPILOT1;
}

void check(const RemoteIDManager &manager, const mavlink_message_t &message)
{
    const QString error = manager.armStatusError();
    if (error.size() > 50 || error.contains(QChar(0)) || (error == kBasicIdMissing) != manager.vehicleReportsBasicIDMissing()
        || (manager.armStatusGoodToArm() && !error.isEmpty())) {
        std::abort();
    }
    if (message.msgid != MAVLINK_MSG_ID_OPEN_DRONE_ID_ARM_STATUS || !fromTransmitter(message.compid)) {
        return;
    }
    if (!manager.available() || !manager.ridDeviceCommsGood()) {
        std::abort();
    }
    mavlink_open_drone_id_arm_status_t status;
    mavlink_msg_open_drone_id_arm_status_decode(&message, &status);
    if (status.status == MAV_ODID_ARM_STATUS_GOOD_TO_ARM && !manager.armStatusGoodToArm()) {
        std::abort();
    }
    if (status.status == MAV_ODID_ARM_STATUS_PRE_ARM_FAIL_GENERIC
        && (manager.armStatusGoodToArm()
            || error != QString::fromLatin1(status.error, qsizetype(strnlen(status.error, sizeof(status.error)))))) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "RemoteIDMessages");
    VehicleFuzzSupport::initEnvironment();
    s_vehicle = VehicleFuzzSupport::makeRunVehicle(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    return 0;
}

// A manager of its own for each input, on the one vehicle, so each input starts from a device
// never heard: the vehicle's intake hands it the arm status, and every other message to the
// vehicle's handlers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    RemoteIDManager manager(s_vehicle);
    MavlinkMessageStream stream(data, size,
                                {MAVLINK_MSG_ID_OPEN_DRONE_ID_ARM_STATUS, MAVLINK_MSG_ID_OPEN_DRONE_ID_BASIC_ID,
                                 MAVLINK_MSG_ID_OPEN_DRONE_ID_LOCATION, MAVLINK_MSG_ID_OPEN_DRONE_ID_AUTHENTICATION,
                                 MAVLINK_MSG_ID_OPEN_DRONE_ID_SELF_ID, MAVLINK_MSG_ID_OPEN_DRONE_ID_SYSTEM,
                                 MAVLINK_MSG_ID_OPEN_DRONE_ID_OPERATOR_ID, MAVLINK_MSG_ID_OPEN_DRONE_ID_MESSAGE_PACK,
                                 MAVLINK_MSG_ID_OPEN_DRONE_ID_SYSTEM_UPDATE},
                                uint8_t(s_vehicle->id()));
    while (stream.next()) {
        stream.from(uint8_t(s_vehicle->id()), kComponents[stream.flags()]);
        const mavlink_message_t &message = stream.message();
        if (message.msgid == MAVLINK_MSG_ID_OPEN_DRONE_ID_ARM_STATUS) {
            manager._handleArmStatus(message);
        } else {
            VehicleFuzzSupport::deliver(s_vehicle, message);
        }
        check(manager, message);
    }
    return 0;
}
