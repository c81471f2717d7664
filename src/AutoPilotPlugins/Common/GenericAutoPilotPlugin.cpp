#include "GenericAutoPilotPlugin.h"

#include "FirmwarePlugin.h"
#include "JoystickComponent.h"

GenericAutoPilotPlugin::GenericAutoPilotPlugin(Vehicle *vehicle, QObject *parent)
    : AutoPilotPlugin(vehicle, parent)
{
}

void GenericAutoPilotPlugin::registerAsGeneric()
{
    FirmwarePlugin::setGenericSetupPluginFactory([](Vehicle *vehicle) -> AutoPilotPlugin * {
        return new GenericAutoPilotPlugin(vehicle);
    });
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
