#include "APMTuningComponent.h"

#include "Vehicle.h"

APMTuningComponent::APMTuningComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : VehicleComponent(vehicle, autopilot, AutoPilotPlugin::UnknownVehicleComponent, parent)
    , _name(tr("Tuning"))
{
}

QString APMTuningComponent::description() const
{
    return tr("Configure flight performance and controller parameters.");
}

QString APMTuningComponent::iconResource() const
{
    return QStringLiteral("/qmlimages/TuningComponentIcon.png");
}

QUrl APMTuningComponent::setupSource() const
{
    if (!_vehicle) {
        return QUrl();
    }
    return Vehicle::isMultiRotorType(_vehicle->vehicleType()) ? QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/APMTuningCopterComponent.qml")) : QUrl();
}

QUrl APMTuningComponent::summaryQmlSource() const
{
    return QUrl();
}

QString APMTuningComponent::vehicleConfigJson() const
{
    return QStringLiteral(":/qml/Zelvaro/AutoPilotPlugins/APM/VehicleConfig/APMTuningCopter.VehicleConfig.json");
}

#include "moc_APMTuningComponent.cpp"
