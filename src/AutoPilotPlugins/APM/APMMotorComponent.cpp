#include "APMMotorComponent.h"

#include "Vehicle.h"

APMMotorComponent::APMMotorComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : MotorComponent(vehicle, autopilot, parent)
{
}

QUrl APMMotorComponent::setupSource() const
{
    if (_vehicle && _vehicle->vehicleType() == MAV_TYPE_SUBMARINE) {
        return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/APMSubMotorComponent.qml"));
    }
    return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/APMMotorComponent.qml"));
}

#include "moc_APMMotorComponent.cpp"
