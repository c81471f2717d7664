#include "APMFailsafesComponent.h"

#include "Vehicle.h"

namespace {
const QString kFailsafesPages = QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/");
}

APMFailsafesComponent::APMFailsafesComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : VehicleComponent(vehicle, autopilot, AutoPilotPlugin::UnknownVehicleComponent, parent)
    , _name(tr("Failsafes"))
{
}

APMFailsafesComponent::Kind APMFailsafesComponent::_kind() const
{
    const MAV_TYPE type = _vehicle ? _vehicle->vehicleType() : MAV_TYPE_GENERIC;
    if (type == MAV_TYPE_FIXED_WING) {
        return Kind::FixedWing;
    }
    if (Vehicle::isMultiRotorType(type)) {
        return Kind::MultiRotor;
    }
    if (type == MAV_TYPE_GROUND_ROVER) {
        return Kind::Rover;
    }
    if (type == MAV_TYPE_SUBMARINE) {
        return Kind::Sub;
    }
    return Kind::Unsupported;
}

QString APMFailsafesComponent::description() const
{
    switch (_kind()) {
    case Kind::FixedWing:
        return tr("Configure battery, GCS, and throttle failsafes.");
    case Kind::Rover:
        return tr("Configure battery, GCS, throttle, and EKF failsafes.");
    case Kind::Sub:
        return tr("Configure failsafe actions and leak detection.");
    case Kind::MultiRotor:
    case Kind::Unsupported:
        break;
    }
    return tr("Configure battery, GCS, RC, throttle, EKF, and dead reckoning failsafes.");
}

QString APMFailsafesComponent::iconResource() const
{
    return QStringLiteral("/qmlimages/SafetyComponentIcon.png");
}

QUrl APMFailsafesComponent::setupSource() const
{
    const QString page = _kind() == Kind::Unsupported ? QStringLiteral("APMNotSupported.qml")
                                                      : QStringLiteral("APMFailsafesComponent.qml");
    return QUrl(kFailsafesPages + page);
}

QUrl APMFailsafesComponent::summaryQmlSource() const
{
    switch (_kind()) {
    case Kind::Unsupported:
        return QUrl();
    case Kind::Sub:
        return QUrl(kFailsafesPages + QStringLiteral("APMFailsafesComponentSummarySub.qml"));
    default:
        return QUrl(kFailsafesPages + QStringLiteral("APMFailsafesComponentSummary.qml"));
    }
}

QString APMFailsafesComponent::vehicleConfigJson() const
{
    return QStringLiteral(":/qml/Zelvaro/AutoPilotPlugins/APM/VehicleConfig/APMFailsafes.VehicleConfig.json");
}

#include "moc_APMFailsafesComponent.cpp"
