#pragma once

#include "FactGroup.h"

// Temperature and humidity of the last hygrometer heard (HYGROMETER_SENSOR), whichever id.
class VehicleHygrometerFactGroup : public FactGroup
{
    Q_OBJECT
    Q_PROPERTY(Fact *hygroID READ hygroID CONSTANT)
    Q_PROPERTY(Fact *hygroTemp READ hygroTemp CONSTANT)
    Q_PROPERTY(Fact *hygroHumi READ hygroHumi CONSTANT)

public:
    explicit VehicleHygrometerFactGroup(QObject *parent = nullptr);

    void handleMessage(Vehicle *vehicle, const mavlink_message_t &message) override;
    QList<uint32_t> handledMessageIds() const override { return {MAVLINK_MSG_ID_HYGROMETER_SENSOR}; }

    Fact *hygroID() { return &_hygrometeridFact; }
    Fact *hygroTemp() { return &_temperatureFact; }
    Fact *hygroHumi() { return &_humidityFact; }

private:
    Fact _temperatureFact;
    Fact _humidityFact;
    Fact _hygrometeridFact;
};
