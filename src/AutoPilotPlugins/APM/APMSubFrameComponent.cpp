#include "APMSubFrameComponent.h"

APMSubFrameComponent::APMSubFrameComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : VehicleComponent(vehicle, autopilot, AutoPilotPlugin::UnknownVehicleComponent, parent)
    , _name(tr("Frame"))
{
}

QString APMSubFrameComponent::description() const
{
    return tr("Configure the submarine motor layout and load default parameters.");
}

QString APMSubFrameComponent::iconResource() const
{
    return QStringLiteral("/qmlimages/SubFrameComponentIcon.png");
}

QUrl APMSubFrameComponent::setupSource() const
{
    return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/APMSubFrameComponent.qml"));
}

QUrl APMSubFrameComponent::summaryQmlSource() const
{
    return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/APMSubFrameComponentSummary.qml"));
}

#include "moc_APMSubFrameComponent.cpp"
