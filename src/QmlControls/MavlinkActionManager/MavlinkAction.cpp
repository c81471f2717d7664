#include "MavlinkAction.h"

#include "MavCommandQueue.h"
#include "Vehicle.h"
#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(MavlinkActionLog, "QMLControls.MavlinkAction")

MavlinkAction::MavlinkAction(QObject *parent)
    : QObject(parent)
{
}

MavlinkAction::MavlinkAction(const Data &data, QObject *parent)
    : QObject(parent)
    , _data(data)
{
}

void MavlinkAction::sendTo(Vehicle *vehicle) const
{
    if (!vehicle || !vehicle->mavCommandQueue()) {
        return;
    }
    const auto &p = _data.params;
    vehicle->mavCommandQueue()->sendWorker(false, true, nullptr, _data.componentId, static_cast<MAV_CMD>(_data.command),
                                           static_cast<MAV_FRAME>(0), p[0], p[1], p[2], p[3], double(p[4]), double(p[5]), p[6]);
}

#include "moc_MavlinkAction.cpp"
