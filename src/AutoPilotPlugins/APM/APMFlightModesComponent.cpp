#include "APMFlightModesComponent.h"

APMFlightModesComponent::APMFlightModesComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : VehicleComponent(vehicle, autopilot, AutoPilotPlugin::KnownFlightModesVehicleComponent, parent)
    , _name(tr("Flight Modes"))
{
}

QString APMFlightModesComponent::description() const
{
    return tr("Configure transmitter switch assignments and flight mode selection.");
}

QString APMFlightModesComponent::iconResource() const
{
    return QStringLiteral("/qmlimages/FlightModesComponentIcon.png");
}

QUrl APMFlightModesComponent::setupSource() const
{
    return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/APMFlightModesComponent.qml"));
}

QUrl APMFlightModesComponent::summaryQmlSource() const
{
    return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/APMFlightModesComponentSummary.qml"));
}

#include "moc_APMFlightModesComponent.cpp"
