#include "MotorComponent.h"

MotorComponent::MotorComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : VehicleComponent(vehicle, autopilot, AutoPilotPlugin::UnknownVehicleComponent, parent)
    , _name(tr("Motors"))
{
}

QString MotorComponent::description() const
{
    return tr("Motors Setup is used to manually test motor control and direction.");
}

QString MotorComponent::iconResource() const
{
    return QStringLiteral("/qmlimages/MotorComponentIcon.svg");
}

QUrl MotorComponent::setupSource() const
{
    return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/Common/MotorComponent.qml"));
}

QUrl MotorComponent::summaryQmlSource() const
{
    return QUrl();
}

#include "moc_MotorComponent.cpp"
