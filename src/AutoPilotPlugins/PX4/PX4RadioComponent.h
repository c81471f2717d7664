#pragma once

#include "VehicleComponent.h"

// The transmitter calibration page; not needed when the vehicle takes no RC input.
class PX4RadioComponent : public VehicleComponent
{
    Q_OBJECT

public:
    PX4RadioComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent = nullptr);

    QString name() const override { return _name; }
    QString description() const override;
    QString iconResource() const override;
    bool requiresSetup() const override;
    bool setupComplete() const override;
    QUrl setupSource() const override;
    QUrl summaryQmlSource() const override;
    QStringList setupCompleteChangedTriggerList() const override;

private:
    const QString _name;
};
