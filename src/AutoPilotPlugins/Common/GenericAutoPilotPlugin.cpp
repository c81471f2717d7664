#include "GenericAutoPilotPlugin.h"

#include "JoystickComponent.h"

GenericAutoPilotPlugin::GenericAutoPilotPlugin(Vehicle *vehicle, QObject *parent)
    : AutoPilotPlugin(vehicle, parent)
{
}

AutoPilotPlugin *GenericAutoPilotPlugin::makeForVehicle(Vehicle *vehicle)
{
    return new GenericAutoPilotPlugin(vehicle);
}

const QVariantList &GenericAutoPilotPlugin::vehicleComponents()
{
    if (_components.isEmpty()) {
        _joystickComponent = new JoystickComponent(_vehicle, this, this);
        _joystickComponent->setupTriggerSignals();
        _components.append(QVariant::fromValue(static_cast<VehicleComponent *>(_joystickComponent)));
    }
    return _components;
}

QString GenericAutoPilotPlugin::prerequisiteSetup(VehicleComponent *component) const
{
    Q_UNUSED(component);
    return QString();
}

#include "moc_GenericAutoPilotPlugin.cpp"
