#include "APMHeliComponent.h"

APMHeliComponent::APMHeliComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : VehicleComponent(vehicle, autopilot, AutoPilotPlugin::UnknownVehicleComponent, parent)
    , _name(tr("Heli"))
{
}

QString APMHeliComponent::description() const
{
    return tr("Configure swashplate, governor, and rotor parameters.");
}

QString APMHeliComponent::iconResource() const
{
    return QStringLiteral("/res/helicoptericon.svg");
}

QUrl APMHeliComponent::setupSource() const
{
    return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/APMHeliComponent.qml"));
}

QUrl APMHeliComponent::summaryQmlSource() const
{
    return QUrl();
}

#include "moc_APMHeliComponent.cpp"
