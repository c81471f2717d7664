#include "AirframeComponent.h"

#include "PX4ParameterRead.h"

AirframeComponent::AirframeComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : VehicleComponent(vehicle, autopilot, AutoPilotPlugin::UnknownVehicleComponent, parent)
    , _name(tr("Airframe"))
{
}

QString AirframeComponent::description() const
{
    return tr("Configure the airframe type and apply default tuning parameters.");
}

QString AirframeComponent::iconResource() const
{
    return QStringLiteral("/qmlimages/AirframeComponentIcon.png");
}

bool AirframeComponent::setupComplete() const
{
    return px4IntParam(_vehicle, QStringLiteral("SYS_AUTOSTART")) != 0;
}

QUrl AirframeComponent::setupSource() const
{
    return QUrl::fromUserInput(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/PX4/AirframeComponent.qml"));
}

QUrl AirframeComponent::summaryQmlSource() const
{
    return QUrl::fromUserInput(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/PX4/AirframeComponentSummary.qml"));
}

QStringList AirframeComponent::setupCompleteChangedTriggerList() const
{
    return {QStringLiteral("SYS_AUTOSTART")};
}

#include "moc_AirframeComponent.cpp"
