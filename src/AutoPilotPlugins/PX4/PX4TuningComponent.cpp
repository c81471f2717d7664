#include "PX4TuningComponent.h"

#include "Vehicle.h"

namespace {
// MAV_TYPE_SPACECRAFT_ORBITER, newer than the MAVLink headers here.
constexpr int kSpacecraftOrbiterType = 45;
}

PX4TuningComponent::PX4TuningComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : VehicleComponent(vehicle, autopilot, AutoPilotPlugin::UnknownVehicleComponent, parent)
    , _name(tr("PID Tuning"))
{
}

QString PX4TuningComponent::description() const
{
    return tr("Configure rate, attitude, and velocity controller gains.");
}

QString PX4TuningComponent::iconResource() const
{
    return QStringLiteral("/qmlimages/TuningComponentIcon.png");
}

QUrl PX4TuningComponent::setupSource() const
{
    QString page;
    const MAV_TYPE type = _vehicle ? _vehicle->vehicleType() : MAV_TYPE_GENERIC;
    if (type == MAV_TYPE_FIXED_WING) {
        page = QStringLiteral("Plane");
    } else if (Vehicle::isMultiRotorType(type) || type == MAV_TYPE_HELICOPTER) {
        page = QStringLiteral("Copter");
    } else if (type >= MAV_TYPE_VTOL_TAILSITTER_DUOROTOR && type <= MAV_TYPE_VTOL_RESERVED5) {
        page = QStringLiteral("VTOL");
    } else if (static_cast<int>(type) == kSpacecraftOrbiterType) {
        page = QStringLiteral("Spacecraft");
    } else {
        return QUrl();
    }
    return QUrl::fromUserInput(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/PX4/PX4TuningComponent%1.qml").arg(page));
}

QUrl PX4TuningComponent::summaryQmlSource() const
{
    return QUrl();
}

QStringList PX4TuningComponent::setupCompleteChangedTriggerList() const
{
    return {};
}

#include "moc_PX4TuningComponent.cpp"
