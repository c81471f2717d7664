#include "SafetyComponent.h"

SafetyComponent::SafetyComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : VehicleComponent(vehicle, autopilot, AutoPilotPlugin::KnownSafetyVehicleComponent, parent)
    , _name(tr("Safety"))
{
}

QString SafetyComponent::description() const
{
    return tr("Configure failsafe actions, geofence, return to launch, and land mode settings.");
}

QString SafetyComponent::iconResource() const
{
    return QStringLiteral("/qmlimages/SafetyComponentIcon.png");
}

QUrl SafetyComponent::setupSource() const
{
    return QUrl::fromUserInput(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/PX4/SafetyComponent.qml"));
}

QUrl SafetyComponent::summaryQmlSource() const
{
    return QUrl::fromUserInput(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/PX4/SafetyComponentSummary.qml"));
}

QString SafetyComponent::vehicleConfigJson() const
{
    return QStringLiteral(":/qml/Zelvaro/AutoPilotPlugins/PX4/VehicleConfig/Safety.VehicleConfig.json");
}

QStringList SafetyComponent::setupCompleteChangedTriggerList() const
{
    return {};
}

#include "moc_SafetyComponent.cpp"
