#pragma once

#include "FactGroup.h"

// Wind estimate of the vehicle: the direction it blows from, and how fast.
class VehicleWindFactGroup : public FactGroup
{
    Q_OBJECT
    Q_PROPERTY(Fact *direction READ direction CONSTANT)
    Q_PROPERTY(Fact *speed READ speed CONSTANT)
    Q_PROPERTY(Fact *verticalSpeed READ verticalSpeed CONSTANT)

public:
    explicit VehicleWindFactGroup(QObject *parent = nullptr);

    void handleMessage(Vehicle *vehicle, const mavlink_message_t &message) override;
    QList<uint32_t> handledMessageIds() const override
    {
        return {MAVLINK_MSG_ID_WIND, MAVLINK_MSG_ID_WIND_COV, MAVLINK_MSG_ID_HIGH_LATENCY2};
    }

    Fact *direction() { return &_directionFact; }
    Fact *speed() { return &_speedFact; }
    Fact *verticalSpeed() { return &_verticalSpeedFact; }

private:
    Fact _directionFact;
    Fact _speedFact;
    Fact _verticalSpeedFact;
};
