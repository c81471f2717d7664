#include "APMPowerComponent.h"

APMPowerComponent::APMPowerComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : VehicleComponent(vehicle, autopilot, AutoPilotPlugin::KnownPowerVehicleComponent, parent)
    , _name(tr("Power"))
{
}

QString APMPowerComponent::description() const
{
    return tr("Configure battery monitoring and capacity parameters.");
}

QString APMPowerComponent::iconResource() const
{
    return QStringLiteral("/qmlimages/Battery.svg");
}

QUrl APMPowerComponent::setupSource() const
{
    return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/APMPowerComponent.qml"));
}

QUrl APMPowerComponent::summaryQmlSource() const
{
    return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/APMPowerComponentSummary.qml"));
}

QString APMPowerComponent::vehicleConfigJson() const
{
    return QStringLiteral(":/qml/Zelvaro/AutoPilotPlugins/APM/VehicleConfig/APMPower.VehicleConfig.json");
}

#include "moc_APMPowerComponent.cpp"
