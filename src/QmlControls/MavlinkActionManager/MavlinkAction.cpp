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
    vehicle->sendCommand(VehicleCommand::commandLong(static_cast<MAV_CMD>(_data.command))
                             .to(_data.componentId)
                             .params(p[0], p[1], p[2], p[3], p[4], p[5], p[6]));
}

#include "moc_MavlinkAction.cpp"
