#pragma once

#include "MotorComponent.h"

// The motor test page of ArduPilot vehicles; submarines get their thruster page.
class APMMotorComponent : public MotorComponent
{
    Q_OBJECT

public:
    APMMotorComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent = nullptr);

    QUrl setupSource() const override;
    bool allowSetupWhileArmed() const override { return true; }
};
