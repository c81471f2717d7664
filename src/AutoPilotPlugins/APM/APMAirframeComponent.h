#pragma once

#include "VehicleComponent.h"

class Fact;

// The frame class page; only vehicles with FRAME_CLASS (helicopters aside) need it.
class APMAirframeComponent : public VehicleComponent
{
    Q_OBJECT

public:
    APMAirframeComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent = nullptr);

    QString name() const override { return _name; }
    QString description() const override;
    QString iconResource() const override;
    bool requiresSetup() const override { return _requiresFrameSetup; }
    bool setupComplete() const override;
    QUrl setupSource() const override;
    QUrl summaryQmlSource() const override;
    QStringList setupCompleteChangedTriggerList() const override;

private:
    const QString _name;
    bool _requiresFrameSetup = false;
    Fact *_frameClassFact = nullptr;
};
