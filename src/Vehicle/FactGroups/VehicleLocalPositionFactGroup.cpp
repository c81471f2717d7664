#include "VehicleLocalPositionFactGroup.h"

VehicleLocalPositionFactGroup::VehicleLocalPositionFactGroup(QObject *parent)
    : VehicleLocalNedFactGroup(QStringLiteral(":/json/Vehicle/LocalPositionFact.json"), parent)
{
}

void VehicleLocalPositionFactGroup::handleMessage(Vehicle *vehicle, const mavlink_message_t &message)
{
    Q_UNUSED(vehicle);
    if (message.msgid != MAVLINK_MSG_ID_LOCAL_POSITION_NED) {
        return;
    }
    mavlink_local_position_ned_t position;
    mavlink_msg_local_position_ned_decode(&message, &position);
    _setPositionAndVelocity(position.x, position.y, position.z, position.vx, position.vy, position.vz);
}

#include "moc_VehicleLocalPositionFactGroup.cpp"
