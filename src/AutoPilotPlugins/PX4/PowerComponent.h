#pragma once

#include "VehicleComponent.h"

// The battery, ESC calibration and UAVCAN page, built from its page definition.
class PowerComponent : public VehicleComponent
{
    Q_OBJECT

public:
    PowerComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent = nullptr);

    QString name() const override { return _name; }
    QString description() const override;
    QString iconResource() const override;
    bool requiresSetup() const override { return true; }
    bool setupComplete() const override;
    QUrl setupSource() const override;
    QUrl summaryQmlSource() const override;
    QString vehicleConfigJson() const override;
    bool allowSetupWhileArmed() const override { return true; }
    QStringList sections() const override;
    QStringList setupCompleteChangedTriggerList() const override;
    void setupTriggerSignals() override;

private:
    const QString _name;
};
