#include "APMLightsComponent.h"

APMLightsComponent::APMLightsComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : VehicleComponent(vehicle, autopilot, AutoPilotPlugin::UnknownVehicleComponent, parent)
    , _name(tr("Lights"))
{
}

QString APMLightsComponent::description() const
{
    return tr("Configure light output channels.");
}

QString APMLightsComponent::iconResource() const
{
    return QStringLiteral("/qmlimages/LightsComponentIcon.png");
}

QUrl APMLightsComponent::setupSource() const
{
    return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/APMLightsComponent.qml"));
}

QUrl APMLightsComponent::summaryQmlSource() const
{
    return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/APMLightsComponentSummary.qml"));
}

#include "moc_APMLightsComponent.cpp"
