// Gimbal managers' and devices' messages as a vehicle's components send them, with any ids,
// flags and quaternions (NaN ones too): the gimbal controller lists each complete gimbal once,
// with its own manager and a device id, never more than its cap, keeps the active gimbal among
// them, and its angles stay within their ranges or unknown.
#include "FuzzEnvironment.h"
#include "Gimbal.h"
#include "GimbalController.h"
#include "MavlinkMessageStream.h"
#include "QmlObjectListModel.h"
#include "VehicleFuzzSupport.h"

#include <QtCore/QSet>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

Vehicle *s_vehicle = nullptr;

// The sender of a message, by its flags: the autopilot, cameras and gimbal devices with
// components of their own, and the component ids that stand for devices 1 to 7.
constexpr uint8_t kComponents[16] = {
    MAV_COMP_ID_AUTOPILOT1, MAV_COMP_ID_GIMBAL, MAV_COMP_ID_GIMBAL2, MAV_COMP_ID_CAMERA, MAV_COMP_ID_CAMERA2,
    MAV_COMP_ID_ONBOARD_COMPUTER, 2, 3, 4, 5, 6, 7, 0, 200, 250, 255,
};

bool angleOk(Fact *fact)
{
    const double value = fact->rawValue().toDouble();
    return std::isnan(value) || (value >= -180.0 && value <= 180.0);
}

void check(GimbalController &controller)
{
    QmlObjectListModel *gimbals = controller.gimbals();
    if (gimbals->count() > GimbalController::kMaxGimbals || (gimbals->count() == 0) != !controller.activeGimbal()) {
        std::abort();
    }
    QSet<Gimbal *> listed;
    QSet<uint> pairs;
    for (int i = 0; i < gimbals->count(); ++i) {
        auto *gimbal = gimbals->value<Gimbal>(i);
        const uint device = gimbal->deviceId()->rawValue().toUInt();
        const uint manager = gimbal->managerCompid()->rawValue().toUInt();
        if (!gimbal->complete || !gimbal->informationReceived || !gimbal->statusReceived || !gimbal->attitudeReceived
            || device == 0 || listed.contains(gimbal) || pairs.contains(manager + 256 * device)) {
            std::abort();
        }
        listed.insert(gimbal);
        pairs.insert(manager + 256 * device);
        if (!angleOk(gimbal->absoluteRoll()) || !angleOk(gimbal->absolutePitch()) || !angleOk(gimbal->bodyYaw())
            || !angleOk(gimbal->absoluteYaw())) {
            std::abort();
        }
    }
    if (controller.activeGimbal() && !listed.contains(controller.activeGimbal())) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "GimbalMessages");
    VehicleFuzzSupport::initEnvironment();
    s_vehicle = VehicleFuzzSupport::makeRunVehicle(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    // Gimbals share their fact metadata, built by the first one.
    __lsan_disable();
    delete new Gimbal(nullptr);
    __lsan_enable();
    return 0;
}

// A controller of its own for each input, on the one vehicle: a vehicle is too costly to make
// for each. A gimbal that became one of the vehicle's fact groups stays with the vehicle, as
// the vehicle keeps it by name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    auto *controller = new GimbalController(s_vehicle);
    emit s_vehicle->initialConnectComplete();
    MavlinkMessageStream stream(data, size,
                                {MAVLINK_MSG_ID_HEARTBEAT, MAVLINK_MSG_ID_GIMBAL_MANAGER_INFORMATION,
                                 MAVLINK_MSG_ID_GIMBAL_MANAGER_STATUS, MAVLINK_MSG_ID_GIMBAL_DEVICE_ATTITUDE_STATUS},
                                uint8_t(s_vehicle->id()));
    while (stream.next()) {
        stream.from(uint8_t(s_vehicle->id()), kComponents[stream.flags()]);
        VehicleFuzzSupport::deliver(s_vehicle, stream.message());
        check(*controller);
    }
    QmlObjectListModel *gimbals = controller->gimbals();
    for (int i = 0; i < gimbals->count(); ++i) {
        auto *gimbal = gimbals->value<Gimbal>(i);
        const QString name = QStringLiteral("gimbal%1%2").arg(gimbal->managerCompid()->rawValue().toUInt())
                                 .arg(gimbal->deviceId()->rawValue().toUInt());
        if (s_vehicle->getFactGroup(name) == gimbal) {
            gimbal->setParent(s_vehicle);
        }
    }
    delete controller;
    return 0;
}
