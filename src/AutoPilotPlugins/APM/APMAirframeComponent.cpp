#include "APMAirframeComponent.h"

#include "Fact.h"
#include "ParameterManager.h"
#include "Vehicle.h"

namespace {
const QString kFrameClassParam = QStringLiteral("FRAME_CLASS");
}

APMAirframeComponent::APMAirframeComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : VehicleComponent(vehicle, autopilot, AutoPilotPlugin::UnknownVehicleComponent, parent)
    , _name(tr("Frame"))
{
    ParameterManager *parameters = vehicle ? vehicle->parameterManager() : nullptr;
    if (parameters && parameters->parameterExists(-1, kFrameClassParam)) {
        _frameClassFact = parameters->getParameter(-1, kFrameClassParam);
        // A helicopter's frame class is fixed by its firmware.
        _requiresFrameSetup = vehicle->vehicleType() != MAV_TYPE_HELICOPTER;
    }
}

QString APMAirframeComponent::description() const
{
    return tr("Configure the airframe type that matches your vehicle.");
}

QString APMAirframeComponent::iconResource() const
{
    return QStringLiteral("/qmlimages/AirframeComponentIcon.png");
}

bool APMAirframeComponent::setupComplete() const
{
    if (!_requiresFrameSetup) {
        return true;
    }
    return _frameClassFact->rawValue().toInt() != 0;
}

QUrl APMAirframeComponent::setupSource() const
{
    return _requiresFrameSetup ? QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/APMAirframeComponent.qml"))
                               : QUrl();
}

QUrl APMAirframeComponent::summaryQmlSource() const
{
    return _requiresFrameSetup
               ? QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/APMAirframeComponentSummary.qml"))
               : QUrl();
}

QStringList APMAirframeComponent::setupCompleteChangedTriggerList() const
{
    return _requiresFrameSetup ? QStringList{kFrameClassParam} : QStringList();
}

#include "moc_APMAirframeComponent.cpp"
