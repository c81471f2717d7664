#pragma once

#include "AutoPilotPlugin.h"

// The setup plugin of PX4 vehicles; its own pages arrive with PX4 vehicle setup, the shared
// joystick page is here already.
class PX4AutoPilotPlugin : public AutoPilotPlugin
{
    Q_OBJECT

public:
    PX4AutoPilotPlugin(Vehicle *vehicle, QObject *parent = nullptr);

    const QVariantList &vehicleComponents() override;
    QString prerequisiteSetup(VehicleComponent *component) const override;

private:
    QVariantList _components;
};
