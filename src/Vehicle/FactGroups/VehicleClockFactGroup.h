#pragma once

#include "FactGroup.h"

// The ground station's local time, UTC time and date, refreshed on every tick.
class VehicleClockFactGroup : public FactGroup
{
    Q_OBJECT
    Q_PROPERTY(Fact *currentTime READ currentTime CONSTANT)
    Q_PROPERTY(Fact *currentUTCTime READ currentUTCTime CONSTANT)
    Q_PROPERTY(Fact *currentDate READ currentDate CONSTANT)

public:
    explicit VehicleClockFactGroup(QObject *parent = nullptr);

    Fact *currentTime() { return &_currentTimeFact; }
    Fact *currentUTCTime() { return &_currentUTCTimeFact; }
    Fact *currentDate() { return &_currentDateFact; }

    // The computer's clock goes on while the vehicle is silent.
    void setUpdatesPaused(bool) override {}

protected slots:
    void _updateAllValues() override;

private:
    Fact _currentTimeFact;
    Fact _currentUTCTimeFact;
    Fact _currentDateFact;
};
