#pragma once

#include "VehicleLocalNedFactGroup.h"

// The local NED position and velocity the vehicle aims for (POSITION_TARGET_LOCAL_NED);
// components the type mask ignores are shown as sent.
class VehicleLocalPositionSetpointFactGroup : public VehicleLocalNedFactGroup
{
    Q_OBJECT

public:
    explicit VehicleLocalPositionSetpointFactGroup(QObject *parent = nullptr);

    void handleMessage(Vehicle *vehicle, const mavlink_message_t &message) override;
    QList<uint32_t> handledMessageIds() const override { return {MAVLINK_MSG_ID_POSITION_TARGET_LOCAL_NED}; }
};
