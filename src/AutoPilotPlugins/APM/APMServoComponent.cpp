#include "APMServoComponent.h"

APMServoComponent::APMServoComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : VehicleComponent(vehicle, autopilot, AutoPilotPlugin::UnknownVehicleComponent, parent)
    , _name(tr("Servo Outputs"))
{
}

QString APMServoComponent::description() const
{
    return tr("Configure servo PWM limits, trim, direction, and function assignment.");
}

QString APMServoComponent::iconResource() const
{
    return QStringLiteral("/qmlimages/MotorComponentIcon.svg");
}

QUrl APMServoComponent::setupSource() const
{
    return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/APMServoComponent.qml"));
}

QUrl APMServoComponent::summaryQmlSource() const
{
    return QUrl();
}

#include "moc_APMServoComponent.cpp"
