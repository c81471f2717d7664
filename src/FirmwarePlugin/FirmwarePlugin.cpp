#include "FirmwarePlugin.h"

#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(FirmwarePluginLog, "FirmwarePlugin.FirmwarePlugin")

namespace {
// Installed once by the vehicle's layer on the main thread, before any plugin asks.
FirmwarePlugin::DefaultObjectFactories s_defaultObjectFactories;
}

FirmwarePluginInstanceData::FirmwarePluginInstanceData(QObject *parent)
    : QObject(parent)
{
}

FirmwarePluginInstanceData::CommandSupport_t FirmwarePluginInstanceData::commandSupport(MAV_CMD command) const
{
    Q_UNUSED(command);
    return CommandSupport_t::Unknown;
}

FirmwarePlugin::FirmwarePlugin(QObject *parent)
    : QObject(parent)
{
}

FirmwarePlugin::~FirmwarePlugin() = default;

FirmwarePluginInstanceData *FirmwarePlugin::createInstanceData(QObject *parent) const
{
    return new FirmwarePluginInstanceData(parent);
}

AutoPilotPlugin *FirmwarePlugin::autopilotPlugin(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return nullptr;
}

void FirmwarePlugin::initializeVehicle(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
}

void FirmwarePlugin::adjustMetaData(MAV_TYPE vehicleType, FactMetaData *metaData)
{
    Q_UNUSED(vehicleType);
    Q_UNUSED(metaData);
}

bool FirmwarePlugin::adjustIncomingMavlinkMessage(Vehicle *vehicle, mavlink_message_t *message)
{
    Q_UNUSED(vehicle);
    Q_UNUSED(message);
    return true;
}

void FirmwarePlugin::adjustOutgoingMavlinkMessageThreadSafe(Vehicle *vehicle, mavlink_message_t *message)
{
    Q_UNUSED(vehicle);
    Q_UNUSED(message);
}

bool FirmwarePlugin::isGuidedMode(const Vehicle *vehicle) const
{
    Q_UNUSED(vehicle);
    return false;
}

bool FirmwarePlugin::mulirotorSpeedLimitsAvailable(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return false;
}

bool FirmwarePlugin::fixedWingAirSpeedLimitsAvailable(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return false;
}

void FirmwarePlugin::sendHomePositionToVehicle()
{
}

QList<MAV_CMD> FirmwarePlugin::supportedMissionCommands(int vehicleClass)
{
    Q_UNUSED(vehicleClass);
    return {};
}

QString FirmwarePlugin::getHobbsMeter(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return QStringLiteral("00:00:00");
}

ZVRCameraManager *FirmwarePlugin::createCameraManager(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return nullptr;
}

const QMap<QString, FactGroup *> &FirmwarePlugin::factGroups()
{
    return _noFactGroups;
}

QString FirmwarePlugin::flightMode(uint8_t base_mode, uint32_t custom_mode) const
{
    if (base_mode & MAV_MODE_FLAG_CUSTOM_MODE_ENABLED) {
        const auto it = _customModeNames.constFind(custom_mode);
        if (it != _customModeNames.constEnd()) {
            return it.value();
        }
        return tr("Custom %1").arg(custom_mode);
    }
    if (base_mode & MAV_MODE_FLAG_AUTO_ENABLED) {
        return tr("Auto");
    }
    if (base_mode & MAV_MODE_FLAG_GUIDED_ENABLED) {
        return tr("Guided");
    }
    if (base_mode & MAV_MODE_FLAG_STABILIZE_ENABLED) {
        return tr("Stabilize");
    }
    if (base_mode & MAV_MODE_FLAG_MANUAL_INPUT_ENABLED) {
        return tr("Manual");
    }
    return tr("Unknown");
}

uint32_t FirmwarePlugin::highLatencyCustomModeTo32Bits(uint16_t hlCustomMode) const
{
    return hlCustomMode;
}

void FirmwarePlugin::checkIfIsLatestStable(Vehicle *vehicle) const
{
    Q_UNUSED(vehicle);
}

Autotune *FirmwarePlugin::createAutotune(Vehicle *vehicle) const
{
    return s_defaultObjectFactories.autotune ? s_defaultObjectFactories.autotune(vehicle) : nullptr;
}

void FirmwarePlugin::setDefaultObjectFactories(const DefaultObjectFactories &factories)
{
    s_defaultObjectFactories = factories;
}

void FirmwarePlugin::_setModeEnumToModeStringMapping(FirmwareFlightMode &mode) const
{
    Q_UNUSED(mode);
}

void FirmwarePlugin::updateAvailableFlightModes(FlightModeList &flightModeList)
{
    for (FirmwareFlightMode &mode : flightModeList) {
        _setModeEnumToModeStringMapping(mode);
    }
    _flightModeList.clear();
    _customModeNames.clear();
    for (const FirmwareFlightMode &mode : std::as_const(flightModeList)) {
        if (_customModeNames.contains(mode.custom_mode)) {
            qCDebug(FirmwarePluginLog) << "Custom mode" << mode.custom_mode << mode.modeName
                                       << "already exists, not adding again.";
            continue;
        }
        _customModeNames.insert(mode.custom_mode, mode.modeName);
        _flightModeList.append(mode);
    }
}
