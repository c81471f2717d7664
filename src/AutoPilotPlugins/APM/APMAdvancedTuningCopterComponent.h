#pragma once

#include "VehicleComponent.h"

// The rate controller tuning page of copters.
class APMAdvancedTuningCopterComponent : public VehicleComponent
{
    Q_OBJECT

public:
    APMAdvancedTuningCopterComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent = nullptr);

    QString name() const override { return _name; }
    QString description() const override;
    QString iconResource() const override;
    bool requiresSetup() const override { return false; }
    bool setupComplete() const override { return true; }
    QUrl setupSource() const override;
    QUrl summaryQmlSource() const override;
    bool allowSetupWhileArmed() const override { return true; }
    // Its live rate charts and AutoTune are for the vehicle in the air.
    bool allowSetupWhileFlying() const override { return true; }
    QStringList setupCompleteChangedTriggerList() const override { return {}; }

private:
    const QString _name;
};
