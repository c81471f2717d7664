#include "APMESCComponent.h"

APMESCComponent::APMESCComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : VehicleComponent(vehicle, autopilot, AutoPilotPlugin::KnownESCVehicleComponent, parent)
    , _name(tr("ESC"))
{
}

QString APMESCComponent::description() const
{
    return tr("Configure and calibrate Electronic Speed Controllers.");
}

QString APMESCComponent::iconResource() const
{
    return QStringLiteral("/qmlimages/EscIndicator.svg");
}

QUrl APMESCComponent::setupSource() const
{
    return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/APMESCComponent.qml"));
}

QUrl APMESCComponent::summaryQmlSource() const
{
    return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/APMESCComponentSummary.qml"));
}

#include "moc_APMESCComponent.cpp"
