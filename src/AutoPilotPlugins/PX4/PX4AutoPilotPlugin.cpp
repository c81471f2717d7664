#include "PX4AutoPilotPlugin.h"

#include "ActuatorComponent.h"
#include "Actuators.h"
#include "AirframeComponent.h"
#include "AppMessages.h"
#include "ESP8266Component.h"
#include "FlightModesComponent.h"
#include "JoystickComponent.h"
#include "MotorComponent.h"
#include "PX4AirframeLoader.h"
#include "PX4FlightBehavior.h"
#include "PX4ParameterRead.h"
#include "PX4RadioComponent.h"
#include "PX4TuningComponent.h"
#include "PowerComponent.h"
#include "SafetyComponent.h"
#include "SensorsComponent.h"
#include "SyslinkComponent.h"

#include <algorithm>

ZVR_LOGGING_CATEGORY(PX4AutoPilotPluginLog, "Vehicle.Actuators.PX4AutoPilotPlugin")

namespace {
// The MAVLink UDP bridge's component, which carries the Wi-Fi bridge's parameters.
constexpr int kWifiBridgeComponentId = 240;
} // namespace

PX4AutoPilotPlugin::PX4AutoPilotPlugin(Vehicle *vehicle, QObject *parent)
    : AutoPilotPlugin(vehicle, parent)
{
    if (!vehicle) {
        qWarning() << "Internal error";
        return;
    }
    _airframeLoader = new PX4AirframeLoader();
    PX4AirframeLoader::loadAirframeMetaData();
}

PX4AutoPilotPlugin::~PX4AutoPilotPlugin()
{
    delete _airframeLoader;
}

void PX4AutoPilotPlugin::_append(VehicleComponent *component)
{
    component->setupTriggerSignals();
    _components.append(QVariant::fromValue(component));
}

bool PX4AutoPilotPlugin::_actuatorsPageShown() const
{
    Actuators *actuators = _vehicle->actuators();
    if (!actuators) {
        qCDebug(PX4AutoPilotPluginLog) << "Actuators page will NOT show because:";
        qCDebug(PX4AutoPilotPluginLog) << "  - Vehicle did not provide actuators metadata via component information";
        return false;
    }
    actuators->init();
    if (!actuators->isInitialized()) {
        qCDebug(PX4AutoPilotPluginLog) << "Actuators page will NOT show because:";
        qCDebug(PX4AutoPilotPluginLog) << "  - Actuators initialization failed:" << actuators->loadError();
        return false;
    }
    if (!actuators->showUi().evaluate()) {
        qCDebug(PX4AutoPilotPluginLog) << "Actuators page will NOT show because:";
        qCDebug(PX4AutoPilotPluginLog) << "  - Condition 'show-ui-if' evaluated to false";
        qCDebug(PX4AutoPilotPluginLog) << "    (see 'Evaluating [show-ui-if]' log above for details)";
        return false;
    }
    qCDebug(PX4AutoPilotPluginLog) << "Actuators page WILL show (all conditions passed)";
    return true;
}

const QVariantList &PX4AutoPilotPlugin::vehicleComponents()
{
    if (!_components.isEmpty()) {
        return _components;
    }
    if (!_vehicle) {
        qWarning() << "Internal error";
        return _components;
    }
    ParameterManager *parameters = _vehicle->parameterManager();
    // Nothing is created before the parameters are known, so the full list follows later.
    if (!parameters || !parameters->parametersReady()) {
        qWarning() << "Call to vehicleCompenents prior to parametersReady";
        return _components;
    }

    const int ownComponent = _vehicle->defaultComponentId();
    _append(_airframeComponent = new AirframeComponent(_vehicle, this, this));
    if (!(_vehicle->baseMode() & MAV_MODE_FLAG_HIL_ENABLED)) {
        _append(_sensorsComponent = new SensorsComponent(_vehicle, this, this));
    }
    _append(_radioComponent = new PX4RadioComponent(_vehicle, this, this));
    _append(_flightModesComponent = new FlightModesComponent(_vehicle, this, this));
    _append(_powerComponent = new PowerComponent(_vehicle, this, this));
    if (_actuatorsPageShown()) {
        _append(_actuatorComponent = new ActuatorComponent(_vehicle, this, this));
    } else {
        qCDebug(PX4AutoPilotPluginLog) << "  → Using legacy Motor page instead";
        _append(_motorComponent = new MotorComponent(_vehicle, this, this));
    }
    _append(_safetyComponent = new SafetyComponent(_vehicle, this, this));
    _append(_tuningComponent = new PX4TuningComponent(_vehicle, this, this));
    if (PX4ParameterRead::exists(_vehicle, QStringLiteral("SYS_VEHICLE_RESP"), ownComponent)) {
        _append(_flightBehavior = new PX4FlightBehavior(_vehicle, this, this));
    }
    if (PX4ParameterRead::exists(_vehicle, QStringLiteral("SW_VER"), kWifiBridgeComponentId)) {
        _append(_esp8266Component = new ESP8266Component(_vehicle, this, this));
    } else {
        ESP8266Component::offerWhenKnown(_vehicle, this, [this] {
            _append(_esp8266Component = new ESP8266Component(_vehicle, this, this));
            _sortComponents();
            emit vehicleComponentsChanged();
        });
    }
    _append(_joystickComponent = new JoystickComponent(_vehicle, this, this));
    if (PX4ParameterRead::exists(_vehicle, QStringLiteral("SLNK_RADIO_CHAN"), ownComponent)) {
        _append(_syslinkComponent = new SyslinkComponent(_vehicle, this, this));
    }

    _sortComponents();
    return _components;
}

void PX4AutoPilotPlugin::_sortComponents()
{
    const auto lowerName = [](const QVariant &entry) { return entry.value<VehicleComponent *>()->name().toLower(); };
    std::sort(_components.begin(), _components.end(),
              [&lowerName](const QVariant &a, const QVariant &b) { return lowerName(a) < lowerName(b); });
}

void PX4AutoPilotPlugin::parametersReadyPreChecks()
{
    AutoPilotPlugin::parametersReadyPreChecks();
    const QString hitl = QStringLiteral("SYS_HITL");
    if (PX4ParameterRead::exists(_vehicle, hitl) && PX4ParameterRead::rawValue(_vehicle, hitl).toBool()) {
        (void) AppMessages::showAppMessage(tr("Warning: Hardware In The Loop (HITL) simulation is enabled for this vehicle."));
    }
}

QString PX4AutoPilotPlugin::prerequisiteSetup(VehicleComponent *component) const
{
    const bool airframeIncomplete = _airframeComponent && !_airframeComponent->setupComplete();
    if (qobject_cast<FlightModesComponent *>(component)) {
        if (px4IntParam(_vehicle, QStringLiteral("COM_RC_IN_MODE")) == 1) {
            return QString();
        }
        if (airframeIncomplete) {
            return _airframeComponent->name();
        }
        if (_radioComponent && !_radioComponent->setupComplete()) {
            return _radioComponent->name();
        }
        return QString();
    }
    if (qobject_cast<PX4RadioComponent *>(component)) {
        return QString();
    }
    if (qobject_cast<PX4TuningComponent *>(component) || qobject_cast<PowerComponent *>(component)
        || qobject_cast<SafetyComponent *>(component) || qobject_cast<SensorsComponent *>(component)) {
        return airframeIncomplete ? _airframeComponent->name() : QString();
    }
    return QString();
}

#include "moc_PX4AutoPilotPlugin.cpp"
