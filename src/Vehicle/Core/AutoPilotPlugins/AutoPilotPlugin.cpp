#include "AutoPilotPlugin.h"

#include "AppMessages.h"
#include "Vehicle.h"
#include "VehicleComponent.h"

#include <utility>

ZVR_LOGGING_CATEGORY(AutoPilotPluginLog, "AutoPilotPlugins.AutoPilotPlugin")

AutoPilotPlugin::AutoPilotPlugin(Vehicle *vehicle, QObject *parent)
    : QObject(parent)
    , _vehicle(vehicle)
    , _firmwarePlugin(vehicle ? vehicle->firmwarePlugin() : nullptr)
{
    qCDebug(AutoPilotPluginLog) << this;
}

AutoPilotPlugin::~AutoPilotPlugin()
{
    qCDebug(AutoPilotPluginLog) << this;
}

void AutoPilotPlugin::_recalcSetupComplete()
{
    bool complete = true;
    for (const QVariant &entry : vehicleComponents()) {
        VehicleComponent *component = qobject_cast<VehicleComponent *>(entry.value<VehicleComponent *>());
        if (!component) {
            qCWarning(AutoPilotPluginLog) << "Incorrectly typed VehicleComponent";
            continue;
        }
        if (!component->setupComplete()) {
            complete = false;
            break;
        }
    }
    if (complete != _setupComplete) {
        _setupComplete = complete;
        emit setupCompleteChanged();
    }
}

void AutoPilotPlugin::parametersReadyPreChecks()
{
    _recalcSetupComplete();
    for (const QVariant &entry : vehicleComponents()) {
        VehicleComponent *component = qobject_cast<VehicleComponent *>(entry.value<VehicleComponent *>());
        if (!component) {
            qCWarning(AutoPilotPluginLog) << "Incorrectly typed VehicleComponent";
            continue;
        }
        // The parameter manager runs this after every full load: one connection, not one per load.
        connect(component, &VehicleComponent::setupCompleteChanged, this, &AutoPilotPlugin::_recalcSetupComplete,
                Qt::UniqueConnection);
    }
    if (!_setupComplete && !std::exchange(_setupNoticeShown, true)) {
        (void) AppMessages::showAppMessage(tr("Configuration tasks remain before this vehicle is ready to fly. See "
                                              "Vehicle Configuration for details."));
    }
    // A view that asked before the parameters came got no pages: the list exists only now.
    if (!std::exchange(_componentsAnnounced, true)) {
        emit vehicleComponentsChanged();
    }
}

VehicleComponent *AutoPilotPlugin::findKnownVehicleComponent(KnownVehicleComponent knownVehicleComponent)
{
    if (knownVehicleComponent == UnknownVehicleComponent) {
        return nullptr;
    }
    for (const QVariant &entry : vehicleComponents()) {
        VehicleComponent *component = qobject_cast<VehicleComponent *>(entry.value<VehicleComponent *>());
        if (component && component->KnownVehicleComponent() == knownVehicleComponent) {
            return component;
        }
    }
    return nullptr;
}

bool AutoPilotPlugin::knownVehicleComponentAvailable(KnownVehicleComponent knownVehicleComponent)
{
    return findKnownVehicleComponent(knownVehicleComponent) != nullptr;
}

#include "moc_AutoPilotPlugin.cpp"
