#include "APMFlightSafetyComponent.h"

#include "Vehicle.h"

APMFlightSafetyComponent::APMFlightSafetyComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : VehicleComponent(vehicle, autopilot, AutoPilotPlugin::KnownSafetyVehicleComponent, parent)
    , _name(tr("Flight Safety"))
{
}

QString APMFlightSafetyComponent::description() const
{
    return tr("Configure Return to Launch, geofence, and arming checks.");
}

QString APMFlightSafetyComponent::iconResource() const
{
    return QStringLiteral("/qmlimages/SafetyComponentIcon.png");
}

QUrl APMFlightSafetyComponent::setupSource() const
{
    if (!_vehicle) {
        return QUrl();
    }
    switch (_vehicle->vehicleType()) {
    case MAV_TYPE_FIXED_WING:
    case MAV_TYPE_QUADROTOR:
    case MAV_TYPE_COAXIAL:
    case MAV_TYPE_HELICOPTER:
    case MAV_TYPE_GROUND_ROVER:
    case MAV_TYPE_HEXAROTOR:
    case MAV_TYPE_OCTOROTOR:
    case MAV_TYPE_TRICOPTER:
        return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/APMFlightSafetyComponent.qml"));
    case MAV_TYPE_SUBMARINE:
        return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/APMFlightSafetyComponentSub.qml"));
    default:
        return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/APMNotSupported.qml"));
    }
}

QUrl APMFlightSafetyComponent::summaryQmlSource() const
{
    if (!_vehicle) {
        return QUrl();
    }
    switch (_vehicle->vehicleType()) {
    case MAV_TYPE_FIXED_WING:
    case MAV_TYPE_QUADROTOR:
    case MAV_TYPE_COAXIAL:
    case MAV_TYPE_HELICOPTER:
    case MAV_TYPE_GROUND_ROVER:
    case MAV_TYPE_HEXAROTOR:
    case MAV_TYPE_OCTOROTOR:
    case MAV_TYPE_TRICOPTER:
        return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/APMFlightSafetyComponentSummary.qml"));
    case MAV_TYPE_SUBMARINE:
        return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/APMFlightSafetyComponentSummarySub.qml"));
    default:
        return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/APMNotSupported.qml"));
    }
}

QString APMFlightSafetyComponent::vehicleConfigJson() const
{
    return QStringLiteral(":/qml/Zelvaro/AutoPilotPlugins/APM/VehicleConfig/APMFlightSafety.VehicleConfig.json");
}

#include "moc_APMFlightSafetyComponent.cpp"
