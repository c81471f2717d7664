#include "APMRemoteSupportComponent.h"

APMRemoteSupportComponent::APMRemoteSupportComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : VehicleComponent(vehicle, autopilot, AutoPilotPlugin::UnknownVehicleComponent, parent)
    , _name(tr("Remote Support"))
{
}

QString APMRemoteSupportComponent::description() const
{
    return tr("Configure forwarding of MAVLink telemetry to a support engineer.");
}

QString APMRemoteSupportComponent::iconResource() const
{
    return QStringLiteral("/qmlimages/ForwardingSupportIcon.svg");
}

QUrl APMRemoteSupportComponent::setupSource() const
{
    return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/APMRemoteSupportComponent.qml"));
}

QUrl APMRemoteSupportComponent::summaryQmlSource() const
{
    return QUrl();
}

#include "moc_APMRemoteSupportComponent.cpp"
