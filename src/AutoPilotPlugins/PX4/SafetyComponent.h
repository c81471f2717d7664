#pragma once

#include "VehicleComponent.h"

// The failsafe, geofence, return and land settings page, built from its page definition.
class SafetyComponent : public VehicleComponent
{
    Q_OBJECT

public:
    SafetyComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent = nullptr);

    QString name() const override { return _name; }
    QString description() const override;
    QString iconResource() const override;
    bool requiresSetup() const override { return false; }
    bool setupComplete() const override { return true; }
    QUrl setupSource() const override;
    QUrl summaryQmlSource() const override;
    QString vehicleConfigJson() const override;
    bool allowSetupWhileArmed() const override { return true; }
    bool allowSetupWhileFlying() const override { return true; }
    QStringList setupCompleteChangedTriggerList() const override;

private:
    const QString _name;
};
