#include "APMAirspeedComponent.h"

APMAirspeedComponent::APMAirspeedComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : VehicleComponent(vehicle, autopilot, AutoPilotPlugin::UnknownVehicleComponent, parent)
    , _name(tr("Airspeed"))
{
}

QString APMAirspeedComponent::description() const
{
    return tr("Configure airspeed sensor type and calibration.");
}

QString APMAirspeedComponent::iconResource() const
{
    return QStringLiteral("/qmlimages/SensorsComponentIcon.png");
}

QUrl APMAirspeedComponent::setupSource() const
{
    return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/APMAirspeedComponent.qml"));
}

QUrl APMAirspeedComponent::summaryQmlSource() const
{
    return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/APMAirspeedComponentSummary.qml"));
}

#include "moc_APMAirspeedComponent.cpp"
