#include "FlightModesComponent.h"

FlightModesComponent::FlightModesComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : VehicleComponent(vehicle, autopilot, AutoPilotPlugin::KnownFlightModesVehicleComponent, parent)
    , _name(tr("Flight Modes"))
{
}

QString FlightModesComponent::description() const
{
    return tr("Configure transmitter switch assignments and flight mode selection.");
}

QString FlightModesComponent::iconResource() const
{
    return QStringLiteral("/qmlimages/FlightModesComponentIcon.png");
}

QUrl FlightModesComponent::setupSource() const
{
    return QUrl::fromUserInput(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/PX4/PX4FlightModes.qml"));
}

QUrl FlightModesComponent::summaryQmlSource() const
{
    return QUrl::fromUserInput(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/PX4/FlightModesComponentSummary.qml"));
}

QStringList FlightModesComponent::sections() const
{
    return {tr("Flight Modes"), tr("Switch Settings")};
}

QStringList FlightModesComponent::setupCompleteChangedTriggerList() const
{
    return {};
}

#include "moc_FlightModesComponent.cpp"
