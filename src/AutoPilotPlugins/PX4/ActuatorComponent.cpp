#include "ActuatorComponent.h"

#include "Actuators.h"
#include "Vehicle.h"

ActuatorComponent::ActuatorComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : VehicleComponent(vehicle, autopilot, AutoPilotPlugin::UnknownVehicleComponent, parent)
    , _name(tr("Actuators"))
    , _actuators(vehicle ? vehicle->actuators() : nullptr)
{
    if (_actuators) {
        connect(_actuators, &Actuators::hasUnsetRequiredFunctionsChanged, this, &VehicleComponent::setupCompleteChanged);
    }
}

QString ActuatorComponent::iconResource() const
{
    return QStringLiteral("/qmlimages/MotorComponentIcon.svg");
}

bool ActuatorComponent::setupComplete() const
{
    return !_actuators || !_actuators->hasUnsetRequiredFunctions();
}

QUrl ActuatorComponent::setupSource() const
{
    return QUrl::fromUserInput(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/PX4/ActuatorComponent.qml"));
}

#include "moc_ActuatorComponent.cpp"
