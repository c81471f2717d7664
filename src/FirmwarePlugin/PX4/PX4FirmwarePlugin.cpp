#include "PX4FirmwarePlugin.h"
#include "ZVRNaN.h"

#include "AppMessages.h"
#include "Fact.h"
#include "ParameterManager.h"
#include "PlanViewSettings.h"
#include "PX4AutoPilotPlugin.h"
#include "PX4ParameterMetaData.h"
#include "SettingsManager.h"
#include "Vehicle.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtPositioning/QGeoCoordinate>

#include <cmath>
#include <limits>
#include <memory>

ZVR_LOGGING_CATEGORY(PX4FirmwarePluginLog, "FirmwarePlugin.PX4FirmwarePlugin")

namespace {

using ZVR::kNaNf;
using ZVR::kNaN;

constexpr uint32_t kManual = PX4FirmwarePlugin::customMode(1);
constexpr uint32_t kAltitude = PX4FirmwarePlugin::customMode(2);
constexpr uint32_t kPosition = PX4FirmwarePlugin::customMode(3);
constexpr uint32_t kOrbit = PX4FirmwarePlugin::customMode(3, 1);
constexpr uint32_t kPositionSlow = PX4FirmwarePlugin::customMode(3, 2);
constexpr uint32_t kReady = PX4FirmwarePlugin::customMode(4, 1);
constexpr uint32_t kTakeoff = PX4FirmwarePlugin::customMode(4, 2);
constexpr uint32_t kHold = PX4FirmwarePlugin::customMode(4, 3);
constexpr uint32_t kMission = PX4FirmwarePlugin::customMode(4, 4);
constexpr uint32_t kReturn = PX4FirmwarePlugin::customMode(4, 5);
constexpr uint32_t kLand = PX4FirmwarePlugin::customMode(4, 6);
constexpr uint32_t kFollowMe = PX4FirmwarePlugin::customMode(4, 8);
constexpr uint32_t kPrecisionLand = PX4FirmwarePlugin::customMode(4, 9);
constexpr uint32_t kVtolTakeoff = PX4FirmwarePlugin::customMode(4, 10);
constexpr uint32_t kGuidedCourse = PX4FirmwarePlugin::customMode(4, 11);
constexpr uint32_t kAcro = PX4FirmwarePlugin::customMode(5);
constexpr uint32_t kOffboard = PX4FirmwarePlugin::customMode(6);
constexpr uint32_t kStabilized = PX4FirmwarePlugin::customMode(7);
constexpr uint32_t kRattitude = PX4FirmwarePlugin::customMode(8);
constexpr uint32_t kSimple = PX4FirmwarePlugin::customMode(9);
constexpr uint32_t kTermination = PX4FirmwarePlugin::customMode(10);
constexpr uint32_t kAltitudeCruise = PX4FirmwarePlugin::customMode(11);

bool isMultiRotor(int type)
{
    return Vehicle::isMultiRotorType(static_cast<MAV_TYPE>(type));
}

bool isVtol(int type)
{
    return type >= 19 && type <= 25;
}

bool isFixedWing(int type)
{
    return type == MAV_TYPE_FIXED_WING;
}

// The flags of the known modes, by custom mode: which vehicle kinds each is offered to.
struct KindFlags
{
    uint32_t customMode;
    bool multiRotor;
    bool fixedWing;
};

constexpr KindFlags kKindFlags[] = {
    {kManual, true, true},         {kAltitude, true, true},       {kPosition, true, true},
    {kAcro, true, true},           {kOffboard, true, true},       {kStabilized, true, true},
    {kRattitude, true, true},      {kSimple, true, false},        {kTermination, true, true},
    {kReady, true, true},          {kPositionSlow, true, false},  {kTakeoff, true, true},
    {kHold, true, true},           {kMission, true, true},        {kReturn, true, true},
    {kLand, true, true},           {kFollowMe, true, false},      {kPrecisionLand, true, false},
    {kAltitudeCruise, false, true}, {kOrbit, false, false},       {kVtolTakeoff, false, true},
    {kGuidedCourse, false, true},
};

} // namespace

PX4FirmwarePluginInstanceData::PX4FirmwarePluginInstanceData(QObject *parent)
    : FirmwarePluginInstanceData(parent)
{
}

FirmwarePluginInstanceData::CommandSupport_t PX4FirmwarePluginInstanceData::commandSupport(MAV_CMD command) const
{
    return command == MAV_CMD_DO_SET_MISSION_CURRENT ? CommandSupport_t::Unsupported : CommandSupport_t::Unknown;
}

PX4FirmwarePlugin::PX4FirmwarePlugin(QObject *parent)
    : FirmwarePlugin(parent)
{
    // Built once per process; the kind adjustment below writes into it that once.
    static FlightModeList modes = [] {
        struct Row
        {
            const char *name;
            uint32_t customMode;
            bool canBeSet;
            bool advanced;
        };
        const Row rows[] = {
            {QT_TR_NOOP("Manual"), kManual, true, true},
            {QT_TR_NOOP("Stabilized"), kStabilized, true, true},
            {QT_TR_NOOP("Acro"), kAcro, true, true},
            {QT_TR_NOOP("Rattitude"), kRattitude, true, false},
            {QT_TR_NOOP("Altitude"), kAltitude, true, false},
            {QT_TR_NOOP("Offboard"), kOffboard, true, true},
            {QT_TR_NOOP("Simple"), kSimple, false, false},
            {QT_TR_NOOP("Position"), kPosition, true, false},
            {QT_TR_NOOP("Position Slow"), kPositionSlow, true, true},
            {QT_TR_NOOP("Altitude Cruise"), kAltitudeCruise, true, true},
            {QT_TR_NOOP("Orbit"), kOrbit, false, true},
            {QT_TR_NOOP("Hold"), kHold, true, true},
            {QT_TR_NOOP("Mission"), kMission, true, true},
            {QT_TR_NOOP("Return"), kReturn, true, true},
            {QT_TR_NOOP("Follow Me"), kFollowMe, false, true},
            {QT_TR_NOOP("Land"), kLand, false, true},
            {QT_TR_NOOP("Precision Land"), kPrecisionLand, true, true},
            {QT_TR_NOOP("Ready"), kReady, false, false},
            {QT_TR_NOOP("Takeoff"), kTakeoff, false, false},
            {QT_TR_NOOP("VTOL Takeoff"), kVtolTakeoff, false, true},
            {QT_TR_NOOP("Termination"), kTermination, false, true},
            {QT_TR_NOOP("Guided Course"), kGuidedCourse, false, true},
        };
        FlightModeList list;
        for (const Row &row : rows) {
            FirmwareFlightMode mode;
            mode.modeName = tr(row.name);
            mode.untranslatedName = QString::fromLatin1(row.name);
            mode.standardMode = 0;
            mode.customMode = row.customMode;
            mode.canBeSet = row.canBeSet;
            mode.advanced = row.advanced;
            mode.fixedWing = false;
            mode.multiRotor = true;
            list.append(mode);
        }
        return list;
    }();
    updateAvailableFlightModes(modes);
}

PX4FirmwarePlugin::~PX4FirmwarePlugin() = default;

FirmwarePluginInstanceData *PX4FirmwarePlugin::createInstanceData(QObject *parent) const
{
    return new PX4FirmwarePluginInstanceData(parent);
}

AutoPilotPlugin *PX4FirmwarePlugin::autopilotPlugin(Vehicle *vehicle)
{
    return new PX4AutoPilotPlugin(vehicle, vehicle);
}

void PX4FirmwarePlugin::initializeVehicle(Vehicle *vehicle)
{
    // The vehicle made its PX4 record when it was created (the command queue asks it from
    // the start); there is nothing further to set up.
    Q_UNUSED(vehicle);
}

// ---- Flight modes ----

void PX4FirmwarePlugin::updateAvailableFlightModes(FlightModeList &flightModeList)
{
    for (FirmwareFlightMode &mode : flightModeList) {
        for (const KindFlags &flags : kKindFlags) {
            if (flags.customMode == mode.customMode) {
                mode.multiRotor = flags.multiRotor;
                mode.fixedWing = flags.fixedWing;
                break;
            }
        }
    }
    _updateFlightModeList(flightModeList);
}

QStringList PX4FirmwarePlugin::flightModes(Vehicle *vehicle)
{
    return flightModesForVehicleType(vehicle ? static_cast<int>(vehicle->vehicleType()) : MAV_TYPE_GENERIC);
}

QStringList PX4FirmwarePlugin::flightModesForVehicleType(int type) const
{
    QStringList names;
    for (const FirmwareFlightMode &mode : std::as_const(_flightModeList)) {
        if (!mode.canBeSet) {
            continue;
        }
        if ((isMultiRotor(type) && !mode.multiRotor) || (isFixedWing(type) && !mode.fixedWing)) {
            continue;
        }
        names.append(mode.modeName);
    }
    return names;
}

QString PX4FirmwarePlugin::flightMode(uint8_t base_mode, uint32_t custom_mode) const
{
    if (!(base_mode & MAV_MODE_FLAG_CUSTOM_MODE_ENABLED)) {
        return QStringLiteral("Unknown");
    }
    const auto name = _customModeNames.constFind(custom_mode);
    if (name != _customModeNames.constEnd()) {
        return name.value();
    }
    return tr("Unknown %1:%2").arg(base_mode).arg(custom_mode);
}

bool PX4FirmwarePlugin::setFlightMode(const QString &flightMode, uint8_t *base_mode, uint32_t *custom_mode)
{
    *base_mode = 0;
    *custom_mode = 0;
    for (const FirmwareFlightMode &mode : std::as_const(_flightModeList)) {
        if (flightMode.compare(mode.modeName, Qt::CaseInsensitive) == 0) {
            *base_mode = MAV_MODE_FLAG_CUSTOM_MODE_ENABLED;
            *custom_mode = mode.customMode;
            return true;
        }
    }
    qCWarning(PX4FirmwarePluginLog) << "Unknown flight Mode" << flightMode;
    return false;
}

QString PX4FirmwarePlugin::_modeName(uint32_t customMode) const
{
    return _customModeNames.value(customMode);
}

QString PX4FirmwarePlugin::pauseFlightMode() const { return _modeName(kHold); }
QString PX4FirmwarePlugin::missionFlightMode() const { return _modeName(kMission); }
QString PX4FirmwarePlugin::rtlFlightMode() const { return _modeName(kReturn); }
QString PX4FirmwarePlugin::landFlightMode() const { return _modeName(kLand); }
QString PX4FirmwarePlugin::takeOffFlightMode() const { return _modeName(kTakeoff); }
QString PX4FirmwarePlugin::stabilizedFlightMode() const { return _modeName(kStabilized); }
QString PX4FirmwarePlugin::takeControlFlightMode() const { return _modeName(kManual); }
QString PX4FirmwarePlugin::gotoFlightMode() const { return _modeName(kHold); }
QString PX4FirmwarePlugin::followFlightMode() const { return _modeName(kFollowMe); }

bool PX4FirmwarePlugin::isGuidedMode(const Vehicle *vehicle) const
{
    const QString mode = vehicle->flightMode();
    return mode == pauseFlightMode() || mode == takeOffFlightMode() || mode == landFlightMode();
}

uint32_t PX4FirmwarePlugin::highLatencyCustomModeTo32Bits(uint16_t hlCustomMode) const
{
    // HIGH_LATENCY2 carries the main mode in its low byte and the sub mode in its high byte.
    return uint32_t(hlCustomMode) << 16;
}

// ---- Capabilities ----

int PX4FirmwarePlugin::capabilitiesForVehicleType(int type)
{
    int available = SetFlightModeCapability | PauseVehicleCapability | GuidedModeCapability;
    if (isMultiRotor(type) || isVtol(type)) {
        available |= OrbitModeCapability | TakeoffVehicleCapability | GuidedTakeoffCapability;
    }
    if (isMultiRotor(type)) {
        available |= ROIModeCapability | ChangeHeadingCapability;
    }
    if (isFixedWing(type)) {
        available |= OrbitModeCapability | TakeoffVehicleCapability;
    }
    return available;
}

bool PX4FirmwarePlugin::isCapable(const Vehicle *vehicle, FirmwareCapabilities capabilities)
{
    const int available = capabilitiesForVehicleType(static_cast<int>(vehicle->vehicleType()));
    return (capabilities & available) == capabilities;
}

bool PX4FirmwarePlugin::supportsNegativeThrust(Vehicle *vehicle)
{
    const int type = static_cast<int>(vehicle->vehicleType());
    return type == MAV_TYPE_GROUND_ROVER || type == MAV_TYPE_SUBMARINE;
}

// ---- Guided actions ----

void PX4FirmwarePlugin::setGuidedMode(Vehicle *vehicle, bool guidedMode)
{
    if (guidedMode) {
        (void) _setFlightModeAndValidate(vehicle, gotoFlightMode());
    } else {
        pauseVehicle(vehicle);
    }
}

void PX4FirmwarePlugin::pauseVehicle(Vehicle *vehicle)
{
    vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_DO_REPOSITION)
                             .params(-1.0f, MAV_DO_REPOSITION_FLAGS_CHANGE_MODE, 0.0f, kNaNf, kNaNf, kNaNf, kNaNf));
}

void PX4FirmwarePlugin::guidedModeRTL(Vehicle *vehicle, bool smartRTL)
{
    Q_UNUSED(smartRTL);
    (void) _setFlightModeAndValidate(vehicle, rtlFlightMode());
}

void PX4FirmwarePlugin::guidedModeLand(Vehicle *vehicle)
{
    (void) _setFlightModeAndValidate(vehicle, landFlightMode());
}

void PX4FirmwarePlugin::guidedModeTakeoff(Vehicle *vehicle, double takeoffAltRel)
{
    const double amsl = vehicle->altitudeAMSL()->rawValue().toDouble();
    if (std::isnan(amsl)) {
        AppMessages::showAppMessage(tr("Unable to takeoff, vehicle position not known."));
        return;
    }

    // One connection per vehicle however often a take-off is retried, so the accept arms once.
    connect(vehicle, &Vehicle::mavCommandResult, this, &PX4FirmwarePlugin::_mavCommandResult, Qt::UniqueConnection);
    vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_NAV_TAKEOFF)
                             .params(kNaNf, kNaNf, 0.0f, kNaNf, kNaNf, kNaNf, takeoffAltRel + amsl));
}

void PX4FirmwarePlugin::_mavCommandResult(int vehicleId, int targetComponent, int command, int ackResult,
                                          int failureCode)
{
    Q_UNUSED(vehicleId);
    Q_UNUSED(targetComponent);
    Q_UNUSED(failureCode);
    auto *vehicle = qobject_cast<Vehicle *>(sender());
    if (!vehicle) {
        qCWarning(PX4FirmwarePluginLog) << "Dynamic cast failed!";
        return;
    }
    if (command == MAV_CMD_NAV_TAKEOFF && ackResult == MAV_RESULT_ACCEPTED) {
        disconnect(vehicle, &Vehicle::mavCommandResult, this, &PX4FirmwarePlugin::_mavCommandResult);
        if (!vehicle->armed()) {
            vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_COMPONENT_ARM_DISARM).params(1.0f));
        }
    }
}

void PX4FirmwarePlugin::startTakeoff(Vehicle *vehicle)
{
    // The waits run the event loop, in which the vehicle may go away.
    const QPointer<Vehicle> guard(vehicle);
    const QString mode = takeOffFlightMode();
    if (!_setFlightModeAndValidate(vehicle, mode)) {
        if (guard) {
            AppMessages::showAppMessage(tr("Unable to start takeoff: Vehicle not changing to %1 flight mode.").arg(mode));
        }
        return;
    }
    if (!_armVehicleAndValidate(vehicle) && guard) {
        AppMessages::showAppMessage(tr("Unable to start takeoff: Vehicle rejected arming."));
    }
}

void PX4FirmwarePlugin::startMission(Vehicle *vehicle)
{
    const QPointer<Vehicle> guard(vehicle);
    const QString mode = missionFlightMode();
    if (!_setFlightModeAndValidate(vehicle, mode)) {
        if (guard) {
            AppMessages::showAppMessage(tr("Unable to start mission: Vehicle not changing to %1 flight mode.").arg(mode));
        }
        return;
    }
    if (!_armVehicleAndValidate(vehicle) && guard) {
        AppMessages::showAppMessage(tr("Unable to start mission: Vehicle rejected arming."));
    }
}

bool PX4FirmwarePlugin::guidedModeGotoLocation(Vehicle *vehicle, const QGeoCoordinate &gotoCoord,
                                               double forwardFlightLoiterRadius)
{
    Q_UNUSED(forwardFlightLoiterRadius);
    const double amsl = vehicle->altitudeAMSL()->rawValue().toDouble();
    if (std::isnan(amsl)) {
        AppMessages::showAppMessage(tr("Unable to go to location, vehicle position not known."));
        return false;
    }
    vehicle->sendCommand(VehicleCommand::commandIntWhenSupported(MAV_CMD_DO_REPOSITION, MAV_FRAME_GLOBAL)
                             .params(-1.0f, MAV_DO_REPOSITION_FLAGS_CHANGE_MODE, 0.0f, kNaNf, gotoCoord.latitude(),
                                     gotoCoord.longitude(), amsl));
    return true;
}

void PX4FirmwarePlugin::_pauseVehicleThenChangeAltitudeResult(Vehicle *vehicle, double newAMSLAlt,
                                                              const VehicleCommandResult &result)
{
    if (result.accepted()) {
        vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_DO_REPOSITION)
                                 .params(-1.0f, MAV_DO_REPOSITION_FLAGS_CHANGE_MODE, 0.0f, kNaNf, kNaNf, kNaNf,
                                         newAMSLAlt));
        return;
    }
    switch (result.failureCode) {
    case VehicleTypes::MavCmdResultCommandResultOnly:
        qCDebug(PX4FirmwarePluginLog) << QStringLiteral("MAV_CMD_DO_REPOSITION error(%1)").arg(result.ack.result);
        break;
    case VehicleTypes::MavCmdResultFailureNoResponseToCommand:
        qCDebug(PX4FirmwarePluginLog) << "MAV_CMD_DO_REPOSITION no response from vehicle";
        break;
    case VehicleTypes::MavCmdResultFailureDuplicateCommand:
        qCDebug(PX4FirmwarePluginLog)
            << "Internal Error: MAV_CMD_DO_REPOSITION could not be sent due to duplicate command";
        break;
    }
    AppMessages::showAppMessage(tr("Unable to pause vehicle."));
}

void PX4FirmwarePlugin::guidedModeChangeAltitude(Vehicle *vehicle, double altitudeChange, bool pauseVehicle)
{
    const QGeoCoordinate home = vehicle->homePosition();
    if (!home.isValid()) {
        AppMessages::showAppMessage(tr("Unable to change altitude, home position unknown."));
        return;
    }
    if (std::isnan(home.altitude())) {
        AppMessages::showAppMessage(tr("Unable to change altitude, home position altitude unknown."));
        return;
    }
    const double newAMSLAlt = altitudeChange + vehicle->altitudeRelative()->rawValue().toDouble() + home.altitude();

    if (pauseVehicle) {
        vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_DO_REPOSITION)
                                 .params(-1.0f, MAV_DO_REPOSITION_FLAGS_CHANGE_MODE, 0.0f, kNaNf, kNaNf, kNaNf, kNaNf)
                                 .quiet()
                                 .onResult(vehicle, [vehicle, newAMSLAlt](const VehicleCommandResult &result) {
                                     _pauseVehicleThenChangeAltitudeResult(vehicle, newAMSLAlt, result);
                                 }));
    } else {
        vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_DO_REPOSITION)
                                 .params(-1.0f, MAV_DO_REPOSITION_FLAGS_CHANGE_MODE, 0.0f, kNaNf, kNaNf, kNaNf,
                                         newAMSLAlt));
    }
}

void PX4FirmwarePlugin::guidedModeChangeGroundSpeedMetersSecond(Vehicle *vehicle, double groundspeed)
{
    vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_DO_CHANGE_SPEED)
                             .params(1.0f, groundspeed, -1.0f, 0.0f, kNaNf, kNaNf, kNaNf));
}

void PX4FirmwarePlugin::guidedModeChangeEquivalentAirspeedMetersSecond(Vehicle *vehicle, double airspeed)
{
    vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_DO_CHANGE_SPEED)
                             .params(0.0f, airspeed, -1.0f, 0.0f, kNaNf, kNaNf, kNaNf));
}

void PX4FirmwarePlugin::guidedModeChangeHeading(Vehicle *vehicle, const QGeoCoordinate &headingCoord)
{
    if (!isCapable(vehicle, ChangeHeadingCapability)) {
        AppMessages::showAppMessage(tr("Vehicle does not support guided rotate"));
        return;
    }
    const double yaw = vehicle->coordinate().azimuthTo(headingCoord) * 0.017453292519943295;
    vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_DO_REPOSITION)
                             .params(-1.0f, MAV_DO_REPOSITION_FLAGS_CHANGE_MODE, 0.0f, yaw, kNaNf, kNaNf, kNaNf));
}

// ---- Speed limits, gripper, Hobbs meter ----

namespace {
double parameterOrNaN(Vehicle *vehicle, const QString &name)
{
    ParameterManager *parameters = vehicle->parameterManager();
    if (!parameters->parameterExists(ParameterManager::defaultComponentId, name)) {
        return kNaN;
    }
    return parameters->getParameter(ParameterManager::defaultComponentId, name)->rawValue().toDouble();
}
} // namespace

double PX4FirmwarePlugin::maximumHorizontalSpeedMultirotorMetersSecond(Vehicle *vehicle)
{
    return parameterOrNaN(vehicle, QStringLiteral("MPC_XY_VEL_MAX"));
}

double PX4FirmwarePlugin::maximumEquivalentAirspeed(Vehicle *vehicle)
{
    return parameterOrNaN(vehicle, QStringLiteral("FW_AIRSPD_MAX"));
}

double PX4FirmwarePlugin::minimumEquivalentAirspeed(Vehicle *vehicle)
{
    return parameterOrNaN(vehicle, QStringLiteral("FW_AIRSPD_MIN"));
}

bool PX4FirmwarePlugin::hasGripper(const Vehicle *vehicle) const
{
    ParameterManager *parameters = vehicle->parameterManager();
    const QString name = QStringLiteral("PD_GRIPPER_EN");
    return parameters->parameterExists(ParameterManager::defaultComponentId, name)
           && parameters->getParameter(ParameterManager::defaultComponentId, name)->rawValue().toInt() != 0;
}

bool PX4FirmwarePlugin::mulirotorSpeedLimitsAvailable(Vehicle *vehicle)
{
    return vehicle->parameterManager()->parameterExists(ParameterManager::defaultComponentId,
                                                        QStringLiteral("MPC_XY_VEL_MAX"));
}

bool PX4FirmwarePlugin::fixedWingAirSpeedLimitsAvailable(Vehicle *vehicle)
{
    ParameterManager *parameters = vehicle->parameterManager();
    return parameters->parameterExists(ParameterManager::defaultComponentId, QStringLiteral("FW_AIRSPD_MIN"))
           && parameters->parameterExists(ParameterManager::defaultComponentId, QStringLiteral("FW_AIRSPD_MAX"));
}

QString PX4FirmwarePlugin::getHobbsMeter(Vehicle *vehicle)
{
    ParameterManager *parameters = vehicle->parameterManager();
    const QString hiName = QStringLiteral("LND_FLIGHT_T_HI");
    const QString loName = QStringLiteral("LND_FLIGHT_T_LO");
    quint64 seconds = 0;
    if (parameters->parameterExists(ParameterManager::defaultComponentId, hiName)
        && parameters->parameterExists(ParameterManager::defaultComponentId, loName)) {
        const quint32 hi = parameters->getParameter(ParameterManager::defaultComponentId, hiName)->rawValue().toUInt();
        const quint32 lo = parameters->getParameter(ParameterManager::defaultComponentId, loName)->rawValue().toUInt();
        const quint64 microseconds = (quint64(hi) << 32) + lo;
        seconds = microseconds / 1000000;
        qCDebug(PX4FirmwarePluginLog) << "Hobbs Meter raw PX4:" << "(" << hi << lo << ")";
    }
    const quint64 hours = seconds / 3600;
    const quint64 minutes = (seconds % 3600) / 60;
    const quint64 rest = seconds % 60;
    const QString text = QStringLiteral("%1:%2:%3")
                             .arg(hours, 4, 10, QLatin1Char('0'))
                             .arg(minutes, 2, 10, QLatin1Char('0'))
                             .arg(rest, 2, 10, QLatin1Char('0'));
    qCDebug(PX4FirmwarePluginLog) << "Hobbs Meter string:" << text;
    return text;
}

// ---- Messages ----

bool PX4FirmwarePlugin::adjustIncomingMavlinkMessage(Vehicle *vehicle, mavlink_message_t *message)
{
    if (message->compid != MAV_COMP_ID_UDP_BRIDGE && message->msgid == MAVLINK_MSG_ID_AUTOPILOT_VERSION) {
        _handleAutopilotVersion(vehicle, message);
    }
    return true;
}

void PX4FirmwarePlugin::_handleAutopilotVersion(Vehicle *vehicle, mavlink_message_t *message)
{
    auto *instanceData = qobject_cast<PX4FirmwarePluginInstanceData *>(vehicle->firmwarePluginInstanceData());
    if (!instanceData || instanceData->versionWarningShown) {
        return;
    }
    // Decoding copies no more than the frame carries over a zeroed record.
    mavlink_autopilot_version_t version;
    mavlink_msg_autopilot_version_decode(message, &version);
    const uint32_t sw = version.flight_sw_version;
    const int major = (sw >> 24) & 0xFF;
    const int minor = (sw >> 16) & 0xFF;
    const int patch = (sw >> 8) & 0xFF;
    const bool old = sw == 0 || major == 0 || (major == 1 && minor < 4) || (major == 1 && minor == 4 && patch == 0);
    if (!old) {
        return;
    }
    instanceData->versionWarningShown = true;
    AppMessages::showAppMessage(tr("Zelvaro supports PX4 Pro firmware Version %1.%2.%3 and above. You are using a "
                                   "version prior to that which will lead to unpredictable results. Please upgrade "
                                   "your firmware.")
                                    .arg(1)
                                    .arg(4)
                                    .arg(1));
}

// ---- Missions ----

QList<MAV_CMD> PX4FirmwarePlugin::supportedMissionCommands(ZVRMAVLink::VehicleClass_t vehicleClass)
{
    QList<MAV_CMD> commands;
    for (int command : {16, 17, 19, 20, 177, 203, 206, 183, 187, 178, 179, 189, 195, 196, 197, 204, 205, 530, 2000,
                        2001, 2500, 2501, 93, 115, 31, 211}) {
        commands.append(static_cast<MAV_CMD>(command));
    }
    if (vehicleClass == ZVRMAVLink::VehicleClassGeneric || vehicleClass == ZVRMAVLink::VehicleClassVTOL) {
        commands += QList<MAV_CMD>{MAV_CMD_DO_VTOL_TRANSITION, MAV_CMD_NAV_VTOL_TAKEOFF, MAV_CMD_NAV_VTOL_LAND,
                                   MAV_CMD_NAV_LAND, MAV_CMD_NAV_TAKEOFF};
    } else if (vehicleClass == ZVRMAVLink::VehicleClassFixedWing || vehicleClass == ZVRMAVLink::VehicleClassMultiRotor) {
        commands += QList<MAV_CMD>{MAV_CMD_NAV_LAND, MAV_CMD_NAV_TAKEOFF};
    }
    if (SettingsManager::instance()->planViewSettings()->useConditionGate()->rawValue().toBool()) {
        commands.append(MAV_CMD_CONDITION_GATE);
    }
    return commands;
}

QString PX4FirmwarePlugin::missionCommandOverrides(ZVRMAVLink::VehicleClass_t vehicleClass) const
{
    const QString file = _missionCommandOverridesFile(QStringLiteral("PX4-"), vehicleClass);
    if (file.isEmpty()) {
        qCWarning(PX4FirmwarePluginLog) << "PX4FirmwarePlugin::missionCommandOverrides called with bad VehicleClass_t:" << static_cast<int>(vehicleClass);
    }
    return file;
}

// ---- Resources ----

QString PX4FirmwarePlugin::offlineEditingParamFile(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return QStringLiteral(":/FirmwarePlugin/PX4/PX4.OfflineEditing.params");
}

QVariant PX4FirmwarePlugin::expandedToolbarIndicatorSource(const Vehicle *vehicle, const QString &indicatorName) const
{
    Q_UNUSED(vehicle);
    if (indicatorName == QLatin1String("Battery")) {
        return QUrl(QStringLiteral("qrc:/qml/Zelvaro/FirmwarePlugin/PX4/PX4BatteryIndicator.qml"));
    }
    if (indicatorName == QLatin1String("FlightMode")) {
        return QUrl(QStringLiteral("qrc:/qml/Zelvaro/FirmwarePlugin/PX4/PX4FlightModeIndicator.qml"));
    }
    if (indicatorName == QLatin1String("MainStatus")) {
        return QUrl(QStringLiteral("qrc:/qml/Zelvaro/FirmwarePlugin/PX4/PX4MainStatusIndicator.qml"));
    }
    return QVariant();
}

QString PX4FirmwarePlugin::autoDisarmParameter(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return QStringLiteral("COM_DISARM_LAND");
}

QString PX4FirmwarePlugin::_internalParameterMetaDataFile(const Vehicle *vehicle) const
{
    Q_UNUSED(vehicle);
    return QStringLiteral(":/FirmwarePlugin/PX4/PX4ParameterFactMetaData.json");
}

ParameterMetaData *PX4FirmwarePlugin::_createParameterMetaData()
{
    return new PX4ParameterMetaData(this);
}

QString PX4FirmwarePlugin::_getLatestVersionFileUrl(Vehicle *vehicle) const
{
    Q_UNUSED(vehicle);
    return QStringLiteral("https://api.github.com/repos/PX4/Firmware/releases");
}

QString PX4FirmwarePlugin::_versionRegex() const
{
    return QStringLiteral("v([0-9,\\.]*) Stable");
}

#include "moc_PX4FirmwarePlugin.cpp"
