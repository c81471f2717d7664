#pragma once

#include "VehicleComponent.h"

// The lights page of submarines.
class APMLightsComponent : public VehicleComponent
{
    Q_OBJECT

public:
    APMLightsComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent = nullptr);

    QString name() const override { return _name; }
    QString description() const override;
    QString iconResource() const override;
    bool requiresSetup() const override { return false; }
    bool setupComplete() const override { return true; }
    QUrl setupSource() const override;
    QUrl summaryQmlSource() const override;
    QStringList setupCompleteChangedTriggerList() const override { return {}; }

private:
    const QString _name;
};
