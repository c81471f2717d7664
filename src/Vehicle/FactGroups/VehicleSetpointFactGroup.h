#pragma once

#include "FactGroup.h"

// What the vehicle's controllers aim for; yaw in degrees. The telemetry handling fills it.
class VehicleSetpointFactGroup : public FactGroup
{
    Q_OBJECT
    Q_PROPERTY(Fact *yaw READ yaw CONSTANT)

public:
    explicit VehicleSetpointFactGroup(QObject *parent = nullptr);

    Fact *yaw() { return &_yawFact; }

private:
    Fact _yawFact;
};
