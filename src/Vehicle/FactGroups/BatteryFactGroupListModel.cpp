#include "BatteryFactGroupListModel.h"

#include "BatteryFactGroup.h"

BatteryFactGroupListModel::BatteryFactGroupListModel(QObject *parent)
    : FactGroupListModel(QStringLiteral("battery"), parent)
{
}

bool BatteryFactGroupListModel::_shouldHandleMessage(const mavlink_message_t &message, QList<uint32_t> &ids) const
{
    ids.clear();
    switch (message.msgid) {
    case MAVLINK_MSG_ID_BATTERY_STATUS: {
        mavlink_battery_status_t status;
        mavlink_msg_battery_status_decode(&message, &status);
        ids.append(status.id);
        return true;
    }
    case MAVLINK_MSG_ID_HIGH_LATENCY:
    case MAVLINK_MSG_ID_HIGH_LATENCY2:
        ids.append(0);
        return true;
    default:
        return false;
    }
}

FactGroupWithId *BatteryFactGroupListModel::_createFactGroupWithId(uint32_t id)
{
    return new BatteryFactGroup(id, this);
}

#include "moc_BatteryFactGroupListModel.cpp"
