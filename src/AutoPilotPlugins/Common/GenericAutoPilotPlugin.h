#pragma once

#include "AutoPilotPlugin.h"

class JoystickComponent;

// The setup plugin of vehicles whose firmware has no specific one: the joystick page alone.
class GenericAutoPilotPlugin : public AutoPilotPlugin
{
    Q_OBJECT

public:
    GenericAutoPilotPlugin(Vehicle *vehicle, QObject *parent = nullptr);

    // A new one for the vehicle: the setup plugin of vehicles whose firmware plugin has none
    // of its own (VehicleServices::genericSetupPlugin).
    static AutoPilotPlugin *makeForVehicle(Vehicle *vehicle);

    const QVariantList &vehicleComponents() override;
    QString prerequisiteSetup(VehicleComponent *component) const override;

private:
    QVariantList _components;
    JoystickComponent *_joystickComponent = nullptr;
};
