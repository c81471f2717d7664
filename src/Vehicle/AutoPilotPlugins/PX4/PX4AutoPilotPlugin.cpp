#include "PX4AutoPilotPlugin.h"

#include "Actuators.h"
#include "JoystickComponent.h"
#include "Vehicle.h"

PX4AutoPilotPlugin::PX4AutoPilotPlugin(Vehicle *vehicle, QObject *parent)
    : AutoPilotPlugin(vehicle, parent)
{
}

const QVariantList &PX4AutoPilotPlugin::vehicleComponents()
{
    // The actuator model is built once the vehicle's parameters are known; later calls do nothing.
    if (Actuators *actuators = _vehicle->actuators()) {
        actuators->init();
    }
    if (_components.isEmpty()) {
        auto *joystick = new JoystickComponent(_vehicle, this, this);
        joystick->setupTriggerSignals();
        _components.append(QVariant::fromValue(static_cast<VehicleComponent *>(joystick)));
    }
    return _components;
}

QString PX4AutoPilotPlugin::prerequisiteSetup(VehicleComponent *component) const
{
    Q_UNUSED(component);
    return QString();
}

#include "moc_PX4AutoPilotPlugin.cpp"
