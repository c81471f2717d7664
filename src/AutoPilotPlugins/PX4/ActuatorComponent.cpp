#include "ActuatorComponent.h"

#include "Actuators.h"
#include "GeometryImage.h"
#include "Vehicle.h"

#include <QtCore/QPointer>
#include <QtQml/QQmlEngine>

namespace {
QPointer<QQmlEngine> s_actuatorsProviderEngine;
bool s_actuatorsProviderRegistered = false;
} // namespace

void ActuatorComponent::setImageProviderEngine(QQmlEngine *engine)
{
    s_actuatorsProviderEngine = engine;
}

ActuatorComponent::ActuatorComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : VehicleComponent(vehicle, autopilot, AutoPilotPlugin::UnknownVehicleComponent, parent)
    , _name(tr("Actuators"))
    , _actuators(vehicle ? vehicle->actuators() : nullptr)
{
    // The engine owns the provider from here on.
    if (!s_actuatorsProviderRegistered && s_actuatorsProviderEngine) {
        s_actuatorsProviderEngine->addImageProvider(QStringLiteral("actuators"),
                                                GeometryImage::VehicleGeometryImageProvider::instance());
        s_actuatorsProviderRegistered = true;
    }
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
