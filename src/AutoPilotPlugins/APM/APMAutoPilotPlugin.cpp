#include "APMAutoPilotPlugin.h"

#include "APMAdvancedTuningCopterComponent.h"
#include "APMAirframeComponent.h"
#include "APMAirspeedComponent.h"
#include "APMESCComponent.h"
#include "APMFailsafesComponent.h"
#include "APMFlightModesComponent.h"
#include "APMFlightSafetyComponent.h"
#include "APMGimbalComponent.h"
#include "APMHeliComponent.h"
#include "APMLightsComponent.h"
#include "APMLoggingComponent.h"
#include "APMMotorComponent.h"
#include "APMPowerComponent.h"
#include "APMRadioComponent.h"
#include "APMRemoteSupportComponent.h"
#include "APMSensorsComponent.h"
#include "APMServoComponent.h"
#include "APMSubFrameComponent.h"
#include "APMTuningComponent.h"
#include "AppMessages.h"
#include "ESP8266Component.h"
#include "Fact.h"
#include "JoystickComponent.h"
#include "LinkConfiguration.h"
#include "LinkInterface.h"
#include "ParameterManager.h"
#include "ScriptingComponent.h"
#include "SerialLink.h"
#include "Vehicle.h"
#include "VehicleLinkManager.h"
#include "VehicleSupports.h"
#include "ZVRSerialPortInfo.h"

#include <algorithm>
#include <array>

ZVR_LOGGING_CATEGORY(APMAutoPilotPluginLog, "AutoPilotPlugins.APM.apmautopilotplugin")

namespace {

constexpr int kWifiBridgeComponentId = 240;

bool firmwareAtLeast(const Vehicle *vehicle, int major, int minor, int patch)
{
    const std::array<int, 3> have{vehicle->firmwareMajorVersion(), vehicle->firmwareMinorVersion(),
                                  vehicle->firmwarePatchVersion()};
    return have >= std::array<int, 3>{major, minor, patch};
}

} // namespace

APMAutoPilotPlugin::APMAutoPilotPlugin(Vehicle *vehicle, QObject *parent)
    : AutoPilotPlugin(vehicle, parent)
{
    if (vehicle && vehicle->parameterManager()) {
        connect(vehicle->parameterManager(), &ParameterManager::parametersReadyChanged, this,
                &APMAutoPilotPlugin::_checkForBadCubeBlack);
    }
}

APMAutoPilotPlugin::~APMAutoPilotPlugin() = default;

const QVariantList &APMAutoPilotPlugin::vehicleComponents()
{
    if (!_components.isEmpty() || !_vehicle) {
        return _components;
    }
    ParameterManager *parameters = _vehicle->parameterManager();
    if (!parameters || !parameters->parametersReady()) {
        qCWarning(APMAutoPilotPluginLog) << "Call to vehicleComponents prior to parametersReady";
        return _components;
    }

    const bool sub = _vehicle->vehicleType() == MAV_TYPE_SUBMARINE;
    const auto add = [this](VehicleComponent *component) {
        component->setupTriggerSignals();
        _components.append(QVariant::fromValue(component));
    };

    add(_airframeComponent = new APMAirframeComponent(_vehicle, this, this));
    if (_vehicle->supports()->radio()) {
        add(_radioComponent = new APMRadioComponent(_vehicle, this, this));
    }
    if (!sub || !firmwareAtLeast(_vehicle, 3, 5, 0)) {
        add(new APMFlightModesComponent(_vehicle, this, this));
    }
    add(new APMSensorsComponent(_vehicle, this, this));
    if (parameters->parameterExists(-1, QStringLiteral("ARSPD_TYPE"))) {
        add(new APMAirspeedComponent(_vehicle, this, this));
    }
    add(new APMPowerComponent(_vehicle, this, this));
    add(new APMESCComponent(_vehicle, this, this));
    if (!sub || firmwareAtLeast(_vehicle, 3, 5, 3)) {
        add(new APMMotorComponent(_vehicle, this, this));
    }
    if (parameters->parameterExists(-1, QStringLiteral("SERVO1_MIN"))) {
        add(new APMServoComponent(_vehicle, this, this));
    }
    add(new APMFlightSafetyComponent(_vehicle, this, this));
    add(new APMFailsafesComponent(_vehicle, this, this));
    if (_vehicle->vehicleType() == MAV_TYPE_HELICOPTER && firmwareAtLeast(_vehicle, 4, 0, 0)) {
        add(new APMHeliComponent(_vehicle, this, this));
    }
    if (!sub) {
        add(new APMTuningComponent(_vehicle, this, this));
        if (Vehicle::isMultiRotorType(_vehicle->vehicleType())) {
            add(new APMAdvancedTuningCopterComponent(_vehicle, this, this));
        }
    }
    add(new APMGimbalComponent(_vehicle, this, this));
    if (sub) {
        add(new APMLightsComponent(_vehicle, this, this));
        if (firmwareAtLeast(_vehicle, 3, 5, 0)) {
            add(new APMSubFrameComponent(_vehicle, this, this));
        }
    }
    if (parameters->parameterExists(kWifiBridgeComponentId, QStringLiteral("SW_VER"))) {
        add(new ESP8266Component(_vehicle, this, this));
    } else {
        ESP8266Component::offerWhenKnown(_vehicle, this, [this, add] {
            add(new ESP8266Component(_vehicle, this, this));
            _sortComponents();
            emit vehicleComponentsChanged();
        });
    }
    add(new APMLoggingComponent(_vehicle, this, this));
    add(new APMRemoteSupportComponent(_vehicle, this, this));
    add(new JoystickComponent(_vehicle, this, this));
    add(new ScriptingComponent(_vehicle, this, this));

    _sortComponents();
    return _components;
}

void APMAutoPilotPlugin::_sortComponents()
{
    // Stable, so pages of the same name (a submarine's two "Frame" pages) keep creation order.
    const auto lowerName = [](const QVariant &entry) { return entry.value<VehicleComponent *>()->name().toLower(); };
    std::stable_sort(_components.begin(), _components.end(),
                     [&lowerName](const QVariant &a, const QVariant &b) { return lowerName(a) < lowerName(b); });
}

QString APMAutoPilotPlugin::prerequisiteSetup(VehicleComponent *component) const
{
    const bool airframeIncomplete = _airframeComponent && !_airframeComponent->setupComplete();
    if (qobject_cast<APMFlightModesComponent *>(component)) {
        if (airframeIncomplete) {
            return _airframeComponent->name();
        }
        if (_radioComponent && !_radioComponent->setupComplete()) {
            return _radioComponent->name();
        }
        return QString();
    }
    const bool needsFrame = qobject_cast<APMRadioComponent *>(component) || qobject_cast<APMPowerComponent *>(component)
                            || qobject_cast<APMESCComponent *>(component)
                            || qobject_cast<APMFlightSafetyComponent *>(component)
                            || qobject_cast<APMTuningComponent *>(component)
                            || qobject_cast<APMSensorsComponent *>(component)
                            || qobject_cast<APMAirspeedComponent *>(component);
    if (needsFrame && airframeIncomplete) {
        return _airframeComponent->name();
    }
    return QString();
}

bool APMAutoPilotPlugin::badCubeBlackConfiguration(bool serialLink, const QString &portDescription, Vehicle *vehicle)
{
    if (!serialLink || !portDescription.contains(QLatin1String("CubeBlack")) || !vehicle) {
        return false;
    }
    ParameterManager *parameters = vehicle->parameterManager();
    const auto intParam = [parameters](const QString &name, int *value) {
        if (!parameters || !parameters->parameterExists(-1, name)) {
            return false;
        }
        *value = parameters->getParameter(-1, name)->rawValue().toInt();
        return true;
    };
    int accel3 = 0;
    int gyro3 = 0;
    int enableMask = 0;
    return intParam(QStringLiteral("INS_ACC3_ID"), &accel3) && accel3 == 0
           && intParam(QStringLiteral("INS_GYR3_ID"), &gyro3) && gyro3 == 0
           && intParam(QStringLiteral("INS_ENABLE_MASK"), &enableMask) && enableMask > 6;
}

void APMAutoPilotPlugin::_checkForBadCubeBlack(bool parametersReady)
{
    if (!parametersReady || !_vehicle) {
        return;
    }
    const SharedLinkInterfacePtr link = _vehicle->vehicleLinkManager()->primaryLink();
    if (!link) {
        return;
    }
    const auto *serialLink = qobject_cast<const SerialLink *>(link.get());
    const bool serial = serialLink && link->linkConfiguration()
                        && link->linkConfiguration()->type() == LinkConfiguration::TypeSerial;
    if (!serial || !serialLink->port()) {
        return;
    }
    if (badCubeBlackConfiguration(true, ZVRSerialPortInfo(*serialLink->port()).description(), _vehicle)) {
        (void) AppMessages::showAppMessage(
            tr("WARNING: The flight board you are using has a critical service bulletin against it which advises "
               "against flying. For details see: https://discuss.cubepilot.org/t/sb-0000002-critical-service-bulletin-for-cubes-purchased-between-january-2019-to-present-do-not-fly/406"));
    }
}

#include "moc_APMAutoPilotPlugin.cpp"
