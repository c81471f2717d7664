#include "APMGimbalComponent.h"

APMGimbalComponent::APMGimbalComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : VehicleComponent(vehicle, autopilot, AutoPilotPlugin::UnknownVehicleComponent, parent)
    , _name(tr("Gimbal"))
{
}

QString APMGimbalComponent::description() const
{
    return tr("Configure camera mount type and stabilization settings.");
}

QString APMGimbalComponent::iconResource() const
{
    return QStringLiteral("/res/CameraGimbal.png");
}

QUrl APMGimbalComponent::setupSource() const
{
    return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/APMGimbalComponent.qml"));
}

QUrl APMGimbalComponent::summaryQmlSource() const
{
    return QUrl();
}

#include "moc_APMGimbalComponent.cpp"
