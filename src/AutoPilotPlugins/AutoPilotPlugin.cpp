#include "AutoPilotPlugin.h"

AutoPilotPlugin::AutoPilotPlugin(Vehicle *vehicle, QObject *parent)
    : QObject(parent)
    , _vehicle(vehicle)
{
}

AutoPilotPlugin::~AutoPilotPlugin() = default;

void AutoPilotPlugin::parametersReadyPreChecks()
{
}

bool AutoPilotPlugin::knownVehicleComponentAvailable(KnownVehicleComponent component) const
{
    Q_UNUSED(component)
    return false;
}

void AutoPilotPlugin::setSetupComplete(bool setupComplete)
{
    if (_setupComplete != setupComplete) {
        _setupComplete = setupComplete;
        emit setupCompleteChanged();
    }
}

#include "moc_AutoPilotPlugin.cpp"
