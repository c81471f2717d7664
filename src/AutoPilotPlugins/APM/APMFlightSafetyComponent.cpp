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

// The page named `page`, its submarine form, or "not supported" for other vehicle types.
QUrl APMFlightSafetyComponent::_pageForVehicleType(const QString &page) const
{
    const QString folder = QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/");
    switch (_vehicle ? _vehicle->vehicleType() : MAV_TYPE_GENERIC) {
    case MAV_TYPE_FIXED_WING:
    case MAV_TYPE_QUADROTOR:
    case MAV_TYPE_COAXIAL:
    case MAV_TYPE_HELICOPTER:
    case MAV_TYPE_GROUND_ROVER:
    case MAV_TYPE_HEXAROTOR:
    case MAV_TYPE_OCTOROTOR:
    case MAV_TYPE_TRICOPTER:
        return QUrl(folder + page + QStringLiteral(".qml"));
    case MAV_TYPE_SUBMARINE:
        return QUrl(folder + page + QStringLiteral("Sub.qml"));
    default:
        return QUrl(folder + QStringLiteral("APMNotSupported.qml"));
    }
}

QUrl APMFlightSafetyComponent::setupSource() const
{
    return _pageForVehicleType(QStringLiteral("APMFlightSafetyComponent"));
}

QUrl APMFlightSafetyComponent::summaryQmlSource() const
{
    return _pageForVehicleType(QStringLiteral("APMFlightSafetyComponentSummary"));
}

QString APMFlightSafetyComponent::vehicleConfigJson() const
{
    return QStringLiteral(":/qml/Zelvaro/AutoPilotPlugins/APM/VehicleConfig/APMFlightSafety.VehicleConfig.json");
}

#include "moc_APMFlightSafetyComponent.cpp"
