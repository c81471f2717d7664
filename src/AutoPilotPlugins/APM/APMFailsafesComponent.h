#pragma once

#include "VehicleComponent.h"

// What the vehicle does when it loses the ground station, RC, throttle, battery or position.
class APMFailsafesComponent : public VehicleComponent
{
    Q_OBJECT

public:
    APMFailsafesComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent = nullptr);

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
    QStringList setupCompleteChangedTriggerList() const override { return {}; }

private:
    enum class Kind { FixedWing, MultiRotor, Rover, Sub, Unsupported };
    Kind _kind() const;

    const QString _name;
};
