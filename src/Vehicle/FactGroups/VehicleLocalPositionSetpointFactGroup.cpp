#include "VehicleLocalPositionSetpointFactGroup.h"

VehicleLocalPositionSetpointFactGroup::VehicleLocalPositionSetpointFactGroup(QObject *parent)
    : VehicleLocalNedFactGroup(QStringLiteral(":/json/Vehicle/LocalPositionSetpointFact.json"), parent)
{
}

void VehicleLocalPositionSetpointFactGroup::handleMessage(Vehicle *vehicle, const mavlink_message_t &message)
{
    Q_UNUSED(vehicle);
    if (message.msgid != MAVLINK_MSG_ID_POSITION_TARGET_LOCAL_NED) {
        return;
    }
    mavlink_position_target_local_ned_t position;
    mavlink_msg_position_target_local_ned_decode(&message, &position);
    _setPositionAndVelocity(position.x, position.y, position.z, position.vx, position.vy, position.vz);
}

#include "moc_VehicleLocalPositionSetpointFactGroup.cpp"
