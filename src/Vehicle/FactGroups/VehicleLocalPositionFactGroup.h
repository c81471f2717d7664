#pragma once

#include "VehicleLocalNedFactGroup.h"

// Position and velocity in the local NED frame (LOCAL_POSITION_NED), in metres and
// metres per second.
class VehicleLocalPositionFactGroup : public VehicleLocalNedFactGroup
{
    Q_OBJECT

public:
    explicit VehicleLocalPositionFactGroup(QObject *parent = nullptr);

    void handleMessage(Vehicle *vehicle, const mavlink_message_t &message) override;
    QList<uint32_t> handledMessageIds() const override { return {MAVLINK_MSG_ID_LOCAL_POSITION_NED}; }
};
