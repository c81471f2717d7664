#pragma once

#include "VehicleComponent.h"

// The controller gain tuning page; its page depends on the vehicle type.
class PX4TuningComponent : public VehicleComponent
{
    Q_OBJECT

public:
    PX4TuningComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent = nullptr);

    QString name() const override { return _name; }
    QString description() const override;
    QString iconResource() const override;
    bool requiresSetup() const override { return false; }
    bool setupComplete() const override { return true; }
    QUrl setupSource() const override;
    QUrl summaryQmlSource() const override;
    bool allowSetupWhileArmed() const override { return true; }
    bool allowSetupWhileFlying() const override { return true; }
    QStringList setupCompleteChangedTriggerList() const override;

private:
    const QString _name;
};
