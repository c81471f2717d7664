#pragma once

#include "FactGroup.h"

// One battery of the vehicle, from BATTERY_STATUS of its id; the high-latency messages
// carry one charge level, which every battery takes.
class BatteryFactGroup : public FactGroupWithId
{
    Q_OBJECT
    Q_PROPERTY(Fact *function READ function CONSTANT)
    Q_PROPERTY(Fact *type READ type CONSTANT)
    Q_PROPERTY(Fact *temperature READ temperature CONSTANT)
    Q_PROPERTY(Fact *voltage READ voltage CONSTANT)
    Q_PROPERTY(Fact *current READ current CONSTANT)
    Q_PROPERTY(Fact *mahConsumed READ mahConsumed CONSTANT)
    Q_PROPERTY(Fact *percentRemaining READ percentRemaining CONSTANT)
    Q_PROPERTY(Fact *timeRemaining READ timeRemaining CONSTANT)
    Q_PROPERTY(Fact *timeRemainingStr READ timeRemainingStr CONSTANT)
    Q_PROPERTY(Fact *chargeState READ chargeState CONSTANT)
    Q_PROPERTY(Fact *instantPower READ instantPower CONSTANT)

public:
    explicit BatteryFactGroup(uint32_t batteryId, QObject *parent = nullptr);

    void handleMessage(Vehicle *vehicle, const mavlink_message_t &message) override;
    QList<uint32_t> handledMessageIds() const override
    {
        return {MAVLINK_MSG_ID_BATTERY_STATUS, MAVLINK_MSG_ID_HIGH_LATENCY, MAVLINK_MSG_ID_HIGH_LATENCY2};
    }

    Fact *function() { return &_batteryFunctionFact; }
    Fact *type() { return &_batteryTypeFact; }
    Fact *temperature() { return &_temperatureFact; }
    Fact *voltage() { return &_voltageFact; }
    Fact *current() { return &_currentFact; }
    Fact *mahConsumed() { return &_mahConsumedFact; }
    Fact *percentRemaining() { return &_percentRemainingFact; }
    Fact *timeRemaining() { return &_timeRemainingFact; }
    Fact *timeRemainingStr() { return &_timeRemainingStrFact; }
    Fact *chargeState() { return &_chargeStateFact; }
    Fact *instantPower() { return &_instantPowerFact; }

public slots:
    void _timeRemainingChanged(const QVariant &value);

private:
    void _handleBatteryStatus(const mavlink_message_t &message);

    Fact _batteryFunctionFact;
    Fact _batteryTypeFact;
    Fact _voltageFact;
    Fact _currentFact;
    Fact _mahConsumedFact;
    Fact _temperatureFact;
    Fact _percentRemainingFact;
    Fact _timeRemainingFact;
    Fact _timeRemainingStrFact;
    Fact _chargeStateFact;
    Fact _instantPowerFact;
};
