#pragma once

#include "VehicleComponent.h"

// The return, geofence and arming checks page.
class APMFlightSafetyComponent : public VehicleComponent
{
    Q_OBJECT

public:
    APMFlightSafetyComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent = nullptr);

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
    QUrl _pageForVehicleType(const QString &page) const;

    const QString _name;
};
