#pragma once

#include "VehicleComponent.h"

class Actuators;
class QQmlEngine;

// The actuator output page, shown when the vehicle describes its outputs in actuator metadata.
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

    // The engine the page is drawn by; the first page built after this registers the
    // "actuators" image provider with it, once per process. The application sets it, as the
    // vehicle cannot reach the application's engine itself.
    static void setImageProviderEngine(QQmlEngine *engine);

private:
    const QString _name;
    Actuators *_actuators = nullptr;
};
