#pragma once

#include "VehicleComponent.h"

class Actuators;

// The actuator output page, shown when the vehicle describes its outputs in actuator metadata.
// The page draws the motor layout through the "actuators" image provider, which the
// application adds to its engine at start.
class ActuatorComponent : public VehicleComponent
{
    Q_OBJECT

public:
    ActuatorComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent = nullptr);

    QString name() const override { return _name; }
    QString description() const override { return QString(); }
    QString iconResource() const override;
    bool requiresSetup() const override { return true; }
    bool setupComplete() const override;
    QUrl setupSource() const override;
    QUrl summaryQmlSource() const override { return QUrl(); }
    QStringList setupCompleteChangedTriggerList() const override { return {}; }

private:
    const QString _name;
    Actuators *_actuators = nullptr;
};
