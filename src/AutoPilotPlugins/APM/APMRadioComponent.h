#pragma once

#include <QtCore/QList>
#include <QtCore/QPointer>

#include "VehicleComponent.h"

class Fact;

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
    // Follows MIN, MAX and TRIM of the channels the map parameters name now.
    void _connectSetupTriggers();
    int _intParameter(const QString &name) const;

    const QString _name;
    const QStringList _mapParams;
    QList<QPointer<Fact>> _triggerFacts;
};
