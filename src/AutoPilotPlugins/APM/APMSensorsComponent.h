#pragma once

#include "VehicleComponent.h"

// The compass and accelerometer calibration page of ArduPilot vehicles.
class APMSensorsComponent : public VehicleComponent
{
    Q_OBJECT

public:
    APMSensorsComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent = nullptr);

    QString name() const override { return _name; }
    QString description() const override;
    QString iconResource() const override;
    bool requiresSetup() const override { return true; }
    bool setupComplete() const override;
    QUrl setupSource() const override;
    QUrl summaryQmlSource() const override;
    QStringList setupCompleteChangedTriggerList() const override;

    bool compassSetupNeeded() const;
    bool accelSetupNeeded() const;

    // Per compass 1 to 3: its device id and its use flag.
    static QStringList compassDeviceIdParams();
    static QStringList compassUseParams();

private:
    const QString _name;
};
