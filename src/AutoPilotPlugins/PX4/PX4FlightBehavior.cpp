#include "PX4FlightBehavior.h"

#include "Vehicle.h"

PX4FlightBehavior::PX4FlightBehavior(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : VehicleComponent(vehicle, autopilot, AutoPilotPlugin::UnknownVehicleComponent, parent)
    , _name(tr("Flight Behavior"))
{
}

QString PX4FlightBehavior::description() const
{
    return tr("Configure mission, position hold, and altitude mode settings.");
}

QString PX4FlightBehavior::iconResource() const
{
    return QStringLiteral("/qmlimages/TuningComponentIcon.png");
}

QUrl PX4FlightBehavior::setupSource() const
{
    const MAV_TYPE type = _vehicle ? _vehicle->vehicleType() : MAV_TYPE_GENERIC;
    if (Vehicle::isMultiRotorType(type) || type == MAV_TYPE_HELICOPTER) {
        return QUrl::fromUserInput(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/PX4/PX4FlightBehaviorCopter.qml"));
    }
    return QUrl();
}

QUrl PX4FlightBehavior::summaryQmlSource() const
{
    return QUrl();
}

QStringList PX4FlightBehavior::setupCompleteChangedTriggerList() const
{
    return {};
}

#include "moc_PX4FlightBehavior.cpp"
