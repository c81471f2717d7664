#pragma once

#include "VehicleComponent.h"

// The basic tuning page; copters only.
class APMTuningComponent : public VehicleComponent
{
    Q_OBJECT

public:
    APMTuningComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent = nullptr);

    QString name() const override { return _name; }
    QString description() const override;
    QString iconResource() const override;
    bool requiresSetup() const override { return false; }
    bool setupComplete() const override { return true; }
    QUrl setupSource() const override;
    QUrl summaryQmlSource() const override;
    QString vehicleConfigJson() const override;
    bool allowSetupWhileArmed() const override { return true; }
    QStringList setupCompleteChangedTriggerList() const override { return {}; }

private:
    const QString _name;
};
