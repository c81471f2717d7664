#include "APMAdvancedTuningCopterComponent.h"

#include "Vehicle.h"

APMAdvancedTuningCopterComponent::APMAdvancedTuningCopterComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : VehicleComponent(vehicle, autopilot, AutoPilotPlugin::UnknownVehicleComponent, parent)
    , _name(tr("Tuning - Advanced"))
{
}

QString APMAdvancedTuningCopterComponent::description() const
{
    return tr("Advanced rate controller PID tuning with live telemetry charts.");
}

QString APMAdvancedTuningCopterComponent::iconResource() const
{
    return QStringLiteral("/qmlimages/TuningComponentIcon.png");
}

QUrl APMAdvancedTuningCopterComponent::setupSource() const
{
    if (!_vehicle) {
        return QUrl();
    }
    return Vehicle::isMultiRotorType(_vehicle->vehicleType()) ? QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/APMAdvancedTuningCopterComponent.qml")) : QUrl();
}

QUrl APMAdvancedTuningCopterComponent::summaryQmlSource() const
{
    return QUrl();
}

#include "moc_APMAdvancedTuningCopterComponent.cpp"
