#include "APMLoggingComponent.h"

APMLoggingComponent::APMLoggingComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : VehicleComponent(vehicle, autopilot, AutoPilotPlugin::UnknownVehicleComponent, parent)
    , _name(tr("Logging"))
{
}

QString APMLoggingComponent::description() const
{
    return tr("Configure ArduPilot logging parameters.");
}

QString APMLoggingComponent::iconResource() const
{
    return QStringLiteral("/qmlimages/OnboardLogIcon.svg");
}

QUrl APMLoggingComponent::setupSource() const
{
    return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/APMLoggingComponent.qml"));
}

QUrl APMLoggingComponent::summaryQmlSource() const
{
    return QUrl();
}

QString APMLoggingComponent::vehicleConfigJson() const
{
    return QStringLiteral(":/qml/Zelvaro/AutoPilotPlugins/APM/VehicleConfig/APMLogging.VehicleConfig.json");
}

#include "moc_APMLoggingComponent.cpp"
