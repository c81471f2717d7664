#pragma once

#include "VehicleComponent.h"

// The RC transmitter calibration page of ArduPilot vehicles.
class APMRadioComponent : public VehicleComponent
{
    Q_OBJECT

public:
    APMRadioComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent = nullptr);

    QString name() const override { return _name; }
    QString description() const override;
    QString iconResource() const override;
    bool requiresSetup() const override { return true; }
    bool setupComplete() const override;
    QUrl setupSource() const override;
    QUrl summaryQmlSource() const override;
    QStringList setupCompleteChangedTriggerList() const override { return {}; }
    void setupTriggerSignals() override;

private slots:
    void _triggerChanged();

private:
    const QString _name;
    const QStringList _mapParams;
};
