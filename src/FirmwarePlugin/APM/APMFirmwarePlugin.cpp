#include "APMFirmwarePlugin.h"

#include "APMAutoPilotPlugin.h"
#include "APMParameterMetaData.h"
#include "ArduCopterFirmwarePlugin.h"
#include "ArduPlaneFirmwarePlugin.h"
#include "ArduRoverFirmwarePlugin.h"
#include "ArduSubFirmwarePlugin.h"
#include "APMStatusTextSpeech.h"
#include "AppMessages.h"
#include "Fact.h"
#include "LinkInterface.h"
#include "LinkManager.h"
#include "MissionManager.h"
#include "PlanViewSettings.h"
#include "ParameterManager.h"
#include "SettingsManager.h"
#include "Vehicle.h"
#include "ZVRIntegerConversion.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QFile>
#include <QtCore/QMutexLocker>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTextStream>
#include <QtCore/QVersionNumber>
#include <QtNetwork/QTcpSocket>
#include <QtPositioning/QGeoCoordinate>

#include <cmath>
#include <cstring>
#include <limits>

ZVR_LOGGING_CATEGORY(APMFirmwarePluginLog, "FirmwarePlugin.APMFirmwarePlugin")

namespace {
constexpr int kCompanionComponentId = 240;
int s_streamWatchdogMSecs = 11000;

// Taken once per process and never given back.
uint8_t s_privateChannel = 255;
QMutex s_privateChannelAllocMutex;
// Serialises every re-encoding on the private channel (and on the fallback status).
QMutex s_privateChannelMutex;
// Sequence numbers of rewrites made while no channel could be had.
mavlink_status_t s_fallbackStatus{};

// The Solo controller on its own Wi-Fi network.
const char kSoloControllerAddress[] = "10.1.1.1";
constexpr quint16 kSoloControllerPort = 5502;
const char kSoloVideoSource[] = "3DR Solo (requires restart)";

int32_t floatBits(float value)
{
    int32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

float bitsFloat(uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// C++ leaves out-of-range float to integer conversions undefined; ArduPilot never sends them
// for a valid parameter, but a bad frame must not be undefined behaviour.
int32_t truncToInt32(float value)
{
    if (!std::isfinite(value)) {
        return 0;
    }
    const double v = std::trunc(static_cast<double>(value));
    if (v >= 2147483647.0) {
        return std::numeric_limits<int32_t>::max();
    }
    if (v <= -2147483648.0) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(v);
}

uint32_t truncToUInt32(float value)
{
    if (!std::isfinite(value) || value <= 0.0f) {
        return 0;
    }
    const double v = std::trunc(static_cast<double>(value));
    return v >= 4294967295.0 ? std::numeric_limits<uint32_t>::max() : static_cast<uint32_t>(v);
}

const QString &unsupportedTypeText()
{
    static const QString text = QStringLiteral("Invalid/Unsupported data type used in parameter:");
    return text;
}

// Finalises a message on the channel's status, or on the given status when there is no channel.
void finalizePayload(mavlink_message_t *message, uint8_t systemId, uint8_t componentId, uint8_t channel,
                     mavlink_status_t *fallback, const void *payload)
{
    const mavlink_msg_entry_t *entry = mavlink_get_msg_entry(message->msgid);
    if (!entry) {
        return;
    }
    mavlink_status_t *status = channel < MAVLINK_COMM_NUM_BUFFERS ? mavlink_get_channel_status(channel) : fallback;
    _mav_finalize_payload(message, systemId, componentId, status, message->msgid, payload, entry->min_msg_len,
                          entry->max_msg_len, entry->crc_extra);
}
}

APMFirmwarePluginInstanceData::APMFirmwarePluginInstanceData(QObject *parent)
    : FirmwarePluginInstanceData(parent)
{
}

FirmwarePluginInstanceData::CommandSupport_t APMFirmwarePluginInstanceData::commandSupport(MAV_CMD command) const
{
    return command == MAV_CMD_DO_SET_MISSION_CURRENT ? CommandSupport_t::Supported : CommandSupport_t::Unknown;
}

APMFirmwarePlugin::APMFirmwarePlugin(QObject *parent)
    : FirmwarePlugin(parent)
    , _guidedFlightMode(tr("Guided"))
    , _rtlFlightMode(tr("RTL"))
    , _smartRtlFlightMode(tr("Smart RTL"))
    , _missionFlightMode(tr("Auto"))
{
    _customModeNames = {
        {4, _guidedFlightMode},
        {6, _rtlFlightMode},
        {21, _smartRtlFlightMode},
        {3, _missionFlightMode},
    };

    static const FlightModeList commonModes = _flightModeTable(
        staticMetaObject,
        {{4, QT_TR_NOOP("Guided")}, {6, QT_TR_NOOP("RTL")}, {21, QT_TR_NOOP("Smart RTL")}, {3, QT_TR_NOOP("Auto")}});
    FlightModeList modes = commonModes;
    updateAvailableFlightModes(modes);
}

APMFirmwarePlugin::~APMFirmwarePlugin() = default;

FirmwarePluginInstanceData *APMFirmwarePlugin::createInstanceData(QObject *parent) const
{
    return new APMFirmwarePluginInstanceData(parent);
}

AutoPilotPlugin *APMFirmwarePlugin::autopilotPlugin(Vehicle *vehicle)
{
    return new APMAutoPilotPlugin(vehicle, vehicle);
}

QString APMFirmwarePlugin::spokenStatusText(const QString &statusText) const
{
    return APMStatusTextSpeech::localize(statusText);
}

void APMFirmwarePlugin::setStreamWatchdogMSecs(int msecs)
{
    s_streamWatchdogMSecs = msecs;
}

// ---- Flight modes ----

FlightModeList APMFirmwarePlugin::_flightModeTable(const QMetaObject &context, const QList<FlightModeRow> &table)
{
    FlightModeList list;
    for (const FlightModeRow &row : table) {
        FirmwareFlightMode mode;
        mode.modeName = context.tr(row.name, nullptr);
        mode.untranslatedName = QString::fromLatin1(row.name);
        mode.standardMode = 0;
        mode.customMode = row.customMode;
        mode.canBeSet = row.canBeSet;
        mode.advanced = true;
        mode.fixedWing = false;
        mode.multiRotor = true;
        list.append(mode);
    }
    return list;
}

void APMFirmwarePlugin::_updateFlightModeKinds(FlightModeList &flightModeList, bool fixedWing)
{
    for (FirmwareFlightMode &mode : flightModeList) {
        mode.fixedWing = fixedWing;
        mode.multiRotor = true;
    }
    _updateFlightModeList(flightModeList);
}

QStringList APMFirmwarePlugin::flightModes(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    QStringList names;
    for (const FirmwareFlightMode &mode : std::as_const(_flightModeList)) {
        if (mode.canBeSet) {
            names.append(mode.modeName);
        }
    }
    return names;
}

QString APMFirmwarePlugin::flightMode(uint8_t base_mode, uint32_t custom_mode) const
{
    if (!(base_mode & MAV_MODE_FLAG_CUSTOM_MODE_ENABLED)) {
        return QStringLiteral("Unknown");
    }
    return _customModeNames.value(custom_mode, QStringLiteral("Unknown"));
}

bool APMFirmwarePlugin::setFlightMode(const QString &flightMode, uint8_t *base_mode, uint32_t *custom_mode)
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
    qCWarning(APMFirmwarePluginLog) << "Unknown flight Mode" << flightMode;
    return false;
}

bool APMFirmwarePlugin::isGuidedMode(const Vehicle *vehicle) const
{
    return vehicle->firmwarePlugin()->flightMode(vehicle->baseMode(), vehicle->customMode()) == guidedFlightMode();
}

// ---- Message adjustment ----

uint8_t APMFirmwarePlugin::privateChannel()
{
    QMutexLocker locker(&s_privateChannelAllocMutex);
    if (s_privateChannel >= MAVLINK_COMM_NUM_BUFFERS) {
        s_privateChannel = LinkManager::instance()->allocateMavlinkChannel();
    }
    return s_privateChannel;
}

void APMFirmwarePlugin::_reencodeOnPrivateChannel(mavlink_message_t *message, uint8_t systemId, uint8_t componentId,
                                                  const void *payload)
{
    const uint8_t channel = privateChannel();
    QMutexLocker locker(&s_privateChannelMutex);
    finalizePayload(message, systemId, componentId, channel, &s_fallbackStatus, payload);
}

bool APMFirmwarePlugin::_isArduPilotComponent(int systemId, int componentId) const
{
    QReadLocker locker(&_ardupilotComponentMapLock);
    const auto system = _ardupilotComponentMap.constFind(systemId);
    return system != _ardupilotComponentMap.constEnd() && system->value(componentId, false);
}

bool APMFirmwarePlugin::adjustIncomingMavlinkMessage(Vehicle *vehicle, mavlink_message_t *message)
{
    auto *instanceData = qobject_cast<APMFirmwarePluginInstanceData *>(vehicle->firmwarePluginInstanceData());
    if (instanceData && !instanceData->initialised) {
        instanceData = nullptr;
    }

    switch (message->msgid) {
    case MAVLINK_MSG_ID_HEARTBEAT:
        _handleIncomingHeartbeat(vehicle, message);
        break;
    case MAVLINK_MSG_ID_BATTERY_STATUS:
        if (instanceData) {
            instanceData->lastBatteryStatusTime.start();
        }
        break;
    case MAVLINK_MSG_ID_HOME_POSITION:
        if (instanceData) {
            instanceData->lastHomePositionTime.start();
        }
        break;
    default:
        if (_isArduPilotComponent(vehicle->id(), message->compid)) {
            switch (message->msgid) {
            case MAVLINK_MSG_ID_PARAM_VALUE:
                _handleIncomingParamValue(vehicle, message);
                break;
            case MAVLINK_MSG_ID_RC_CHANNELS_RAW:
                _handleRCChannelsRaw(vehicle, message);
                break;
            case MAVLINK_MSG_ID_RC_CHANNELS:
                _handleRCChannels(vehicle, message);
                break;
            case MAVLINK_MSG_ID_STATUSTEXT:
                _handleIncomingStatusText(vehicle, message);
                return true;
            default:
                break;
            }
        }
        break;
    }

    if (instanceData) {
        // Whole seconds over ten, as the streams were requested.
        if (instanceData->lastBatteryStatusTime.elapsed() >= s_streamWatchdogMSecs
            || instanceData->lastHomePositionTime.elapsed() >= s_streamWatchdogMSecs) {
            initializeStreamRates(vehicle);
        }
    }
    return true;
}

void APMFirmwarePlugin::_handleIncomingHeartbeat(Vehicle *vehicle, mavlink_message_t *message)
{
    mavlink_heartbeat_t heartbeat;
    mavlink_msg_heartbeat_decode(message, &heartbeat);

    if (message->compid == MAV_COMP_ID_AUTOPILOT1) {
        const bool active = heartbeat.system_status == MAV_STATE_ACTIVE || heartbeat.system_status == MAV_STATE_CRITICAL
                            || heartbeat.system_status == MAV_STATE_EMERGENCY;
        // The armed bit of this heartbeat, not vehicle->armed(): the vehicle reads it only
        // after its plugin, so flying would otherwise lag one heartbeat behind.
        const bool armed = heartbeat.base_mode & MAV_MODE_FLAG_SAFETY_ARMED;
        vehicle->flightState()->setFlying(active && armed);
    }

    QWriteLocker locker(&_ardupilotComponentMapLock);
    _ardupilotComponentMap[message->sysid][message->compid] = heartbeat.autopilot == MAV_AUTOPILOT_ARDUPILOTMEGA;
    // A companion computer may claim ArduPilot; its messages are standard already.
    _ardupilotComponentMap[message->sysid][kCompanionComponentId] = false;
}

float APMFirmwarePlugin::byteWiseFromArduPilot(float value, uint8_t paramType, bool *supported)
{
    if (supported) {
        *supported = true;
    }
    uint32_t bits = 0;
    switch (paramType) {
    case MAV_PARAM_TYPE_UINT8:
    case MAV_PARAM_TYPE_UINT16:
    case MAV_PARAM_TYPE_INT32:
        bits = static_cast<uint32_t>(truncToInt32(value));
        break;
    case MAV_PARAM_TYPE_INT8:
        bits = static_cast<uint32_t>(truncToInt32(value)) & 0xFFu;
        break;
    case MAV_PARAM_TYPE_INT16:
        bits = static_cast<uint32_t>(truncToInt32(value)) & 0xFFFFu;
        break;
    case MAV_PARAM_TYPE_UINT32:
        bits = truncToUInt32(value);
        break;
    case MAV_PARAM_TYPE_REAL32:
        return value;
    default:
        if (supported) {
            *supported = false;
        }
        return value;
    }
    return bitsFloat(bits);
}

float APMFirmwarePlugin::arduPilotFromByteWise(float value, uint8_t paramType, bool *supported)
{
    if (supported) {
        *supported = true;
    }
    const uint32_t bits = static_cast<uint32_t>(floatBits(value));
    switch (paramType) {
    case MAV_PARAM_TYPE_UINT8:
        return static_cast<float>(static_cast<uint8_t>(bits & 0xFFu));
    case MAV_PARAM_TYPE_INT8:
        return static_cast<float>(static_cast<int8_t>(bits & 0xFFu));
    case MAV_PARAM_TYPE_UINT16:
        return static_cast<float>(static_cast<uint16_t>(bits & 0xFFFFu));
    case MAV_PARAM_TYPE_INT16:
        return static_cast<float>(static_cast<int16_t>(bits & 0xFFFFu));
    case MAV_PARAM_TYPE_UINT32:
        return static_cast<float>(bits);
    case MAV_PARAM_TYPE_INT32:
        return static_cast<float>(static_cast<int32_t>(bits));
    case MAV_PARAM_TYPE_REAL32:
        return value;
    default:
        if (supported) {
            *supported = false;
        }
        return value;
    }
}

void APMFirmwarePlugin::_handleIncomingParamValue(Vehicle *vehicle, mavlink_message_t *message)
{
    Q_UNUSED(vehicle);
    mavlink_param_value_t paramValue;
    mavlink_msg_param_value_decode(message, &paramValue);
    bool supported = true;
    paramValue.param_value = byteWiseFromArduPilot(paramValue.param_value, paramValue.param_type, &supported);
    if (!supported) {
        qCCritical(APMFirmwarePluginLog) << unsupportedTypeText() << paramValue.param_type;
    }
    _reencodeOnPrivateChannel(message, message->sysid, message->compid, &paramValue);
}

void APMFirmwarePlugin::_handleIncomingStatusText(Vehicle *vehicle, mavlink_message_t *message)
{
    Q_UNUSED(vehicle);
    mavlink_statustext_t statusText;
    mavlink_msg_statustext_decode(message, &statusText);
    const QString text = QString::fromUtf8(statusText.text, static_cast<int>(qstrnlen(statusText.text, sizeof(statusText.text))));

    if (text.contains(QLatin1String("Place vehicle")) || text.contains(QLatin1String("Calibration successful"))) {
        statusText.severity = MAV_SEVERITY_INFO;
        _reencodeOnPrivateChannel(message, message->sysid, message->compid, &statusText);
        return;
    }

    static const QRegularExpression frameExpression(QStringLiteral("^Frame: (\\S*)"));
    const QRegularExpressionMatch match = frameExpression.match(text);
    if (match.hasMatch()) {
        static const QStringList coaxialFrames = {
            QStringLiteral("Y6"), QStringLiteral("OCTA_QUAD"), QStringLiteral("COAX"), QStringLiteral("QUAD/PLUS")};
        _coaxialMotors = coaxialFrames.contains(match.captured(1));
    }
}

void APMFirmwarePlugin::_handleRCChannels(Vehicle *vehicle, mavlink_message_t *message)
{
    if (!vehicle->primaryLinkFacts().present) {
        return;
    }
    mavlink_rc_channels_t channels;
    mavlink_msg_rc_channels_decode(message, &channels);
    if (channels.rssi != 0 && channels.rssi != 255) {
        channels.rssi = static_cast<uint8_t>(static_cast<double>(channels.rssi) / 254.0 * 100.0);
    }
    // The sender stays the vehicle; the primary link's channel belongs to the ground station's sends.
    _reencodeOnPrivateChannel(message, message->sysid, message->compid, &channels);
}

void APMFirmwarePlugin::_handleRCChannelsRaw(Vehicle *vehicle, mavlink_message_t *message)
{
    if (!vehicle->primaryLinkFacts().present) {
        return;
    }
    mavlink_rc_channels_raw_t channels;
    mavlink_msg_rc_channels_raw_decode(message, &channels);
    if (channels.rssi != 0) {
        channels.rssi = static_cast<uint8_t>(static_cast<double>(channels.rssi) / 255.0 * 100.0);
    }
    _reencodeOnPrivateChannel(message, message->sysid, message->compid, &channels);
}

void APMFirmwarePlugin::adjustOutgoingMavlinkMessageThreadSafe(Vehicle *vehicle, LinkInterface *outgoingLink,
                                                               mavlink_message_t *message)
{
    if (message->msgid == MAVLINK_MSG_ID_PARAM_SET) {
        _handleOutgoingParamSetThreadSafe(vehicle, outgoingLink, message);
    }
}

void APMFirmwarePlugin::_handleOutgoingParamSetThreadSafe(Vehicle *vehicle, LinkInterface *outgoingLink,
                                                          mavlink_message_t *message)
{
    Q_UNUSED(vehicle);
    mavlink_param_set_t paramSet;
    mavlink_msg_param_set_decode(message, &paramSet);
    if (!_isArduPilotComponent(paramSet.target_system, paramSet.target_component)) {
        return;
    }
    bool supported = true;
    paramSet.param_value = arduPilotFromByteWise(paramSet.param_value, paramSet.param_type, &supported);
    if (!supported) {
        qCCritical(APMFirmwarePluginLog) << unsupportedTypeText() << paramSet.param_type;
    }
    QMutexLocker locker(&_outgoingMutex);
    mavlink_msg_param_set_encode_chan(message->sysid, message->compid, outgoingLink->mavlinkChannel(), message, &paramSet);
}

// ---- Vehicle initialisation, stream rates and capabilities ----

bool APMFirmwarePlugin::offlineEditingVersion(const QString &fileName, QVersionNumber *version)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return false;
    }
    static const QRegularExpression stackExpression(QStringLiteral("^#\\s*Stack:\\s*(.+)\\s*$"));
    static const QRegularExpression vehicleExpression(QStringLiteral("^#\\s*Vehicle:\\s*(.+)\\s*$"));
    static const QRegularExpression versionExpression(
        QStringLiteral("^#\\s*Version:\\s*([0-9]+(?:\\.[0-9]+){0,2})(?:\\s+([A-Za-z0-9]+))?\\s*$"));
    ZVRMAVLink::VehicleClass_t vehicleClass = ZVRMAVLink::VehicleClassGeneric;
    QVersionNumber read;
    QTextStream stream(&file);
    // The header is the run of comment lines at the top.
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        if (!line.startsWith(QLatin1Char('#'))) {
            break;
        }
        if (stackExpression.match(line).hasMatch()) {
            continue;
        }
        QRegularExpressionMatch match = vehicleExpression.match(line);
        if (match.hasMatch()) {
            vehicleClass = ZVRMAVLink::vehicleTypeFromString(match.captured(1).trimmed());
            continue;
        }
        match = versionExpression.match(line);
        if (match.hasMatch()) {
            read = QVersionNumber::fromString(match.captured(1).trimmed());
        }
    }
    if (vehicleClass == ZVRMAVLink::VehicleClassGeneric) {
        return false;
    }
    *version = QVersionNumber(read.majorVersion(), read.minorVersion(), read.microVersion());
    return true;
}

void APMFirmwarePlugin::initializeVehicle(Vehicle *vehicle)
{
    if (vehicle->isOfflineEditingVehicle()) {
        QVersionNumber version;
        if (offlineEditingVersion(offlineEditingParamFile(vehicle), &version)) {
            vehicle->autopilotInfo()->setFirmwareVersion(version.majorVersion(), version.minorVersion(),
                                                         version.microVersion(), FIRMWARE_VERSION_TYPE_OFFICIAL);
        }
    } else {
        initializeStreamRates(vehicle);
    }

    if (SettingsManager::instance()->videoSettings()->videoSource()->rawValue().toString()
        == QLatin1String(kSoloVideoSource)) {
        auto *socket = new QTcpSocket(this);
        connect(socket, &QAbstractSocket::errorOccurred, this, &APMFirmwarePlugin::_artooSocketError);
        socket->connectToHost(QString::fromLatin1(kSoloControllerAddress), kSoloControllerPort, QIODevice::ReadWrite,
                              QAbstractSocket::AnyIPProtocol);
    }
}

void APMFirmwarePlugin::_artooSocketError(QAbstractSocket::SocketError socketError)
{
    AppMessages::showAppMessage(tr("Error during Solo video link setup: %1").arg(static_cast<int>(socketError)));
}

void APMFirmwarePlugin::initializeStreamRates(Vehicle *vehicle)
{
    auto *instanceData = qobject_cast<APMFirmwarePluginInstanceData *>(vehicle->firmwarePluginInstanceData());
    if (!instanceData) {
        return;
    }
    instanceData->initialised = true;

    if (SettingsManager::instance()->mavlinkSettings()->apmStartMavlinkStreams()->rawValue().toBool()) {
        APMMavlinkStreamRateSettings *rates = SettingsManager::instance()->apmMavlinkStreamRateSettings();
        const QList<QPair<MAV_DATA_STREAM, Fact *>> streams = {
            {MAV_DATA_STREAM_RAW_SENSORS, rates->streamRateRawSensors()},
            {MAV_DATA_STREAM_EXTENDED_STATUS, rates->streamRateExtendedStatus()},
            {MAV_DATA_STREAM_RC_CHANNELS, rates->streamRateRCChannels()},
            {MAV_DATA_STREAM_POSITION, rates->streamRatePosition()},
            {MAV_DATA_STREAM_EXTRA1, rates->streamRateExtra1()},
            {MAV_DATA_STREAM_EXTRA2, rates->streamRateExtra2()},
            {MAV_DATA_STREAM_EXTRA3, rates->streamRateExtra3()},
        };
        for (const auto &stream : streams) {
            const int rate = stream.second->rawValue().toInt();
            if (rate >= 0) {
                vehicle->requestDataStream(stream.first, static_cast<uint16_t>(rate), true);
            }
        }
    }

    vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_SET_MESSAGE_INTERVAL)
                             .to(MAV_COMP_ID_AUTOPILOT1)
                             .params(MAVLINK_MSG_ID_HOME_POSITION, 1000000)
                             .quiet());
    vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_SET_MESSAGE_INTERVAL)
                             .to(MAV_COMP_ID_AUTOPILOT1)
                             .params(MAVLINK_MSG_ID_EXTENDED_SYS_STATE, 1000000)
                             .quiet());

    instanceData->lastBatteryStatusTime.start();
    instanceData->lastHomePositionTime.start();
}

bool APMFirmwarePlugin::isCapable(const Vehicle *vehicle, FirmwareCapabilities capabilities)
{
    if (isCopterType(vehicle->vehicleType())) {
        return (static_cast<int>(capabilities) & ~0xF7) == 0;
    }
    int allowed;
    switch (static_cast<int>(vehicle->vehicleType())) {
    case MAV_TYPE_FIXED_WING:
        allowed = 0x37;
        break;
    case 19: // the VTOL types, 19 to 25
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
        allowed = 0xB7;
        break;
    case MAV_TYPE_SUBMARINE:
        allowed = 0x67;
        break;
    default:
        allowed = 0x27;
        break;
    }
    return (static_cast<int>(capabilities) & ~allowed) == 0;
}

// ---- Guided actions and limits ----

namespace {
bool isVtol(const Vehicle *vehicle)
{
    const int type = static_cast<int>(vehicle->vehicleType());
    return type >= 19 && type <= 25;
}

bool takesOffInGuided(const Vehicle *vehicle)
{
    return APMFirmwarePlugin::isCopterType(vehicle->vehicleType()) || isVtol(vehicle);
}

bool hasParameter(Vehicle *vehicle, const QString &name)
{
    return vehicle->parameterManager()->parameterExists(-1, name);
}

double parameterValue(Vehicle *vehicle, const QString &name)
{
    return vehicle->parameterManager()->getParameter(-1, name)->rawValue().toDouble();
}

constexpr double kDefaultMinimumTakeoffAltitude = 3.048; // 10 ft
}

void APMFirmwarePlugin::setGuidedMode(Vehicle *vehicle, bool guidedMode)
{
    if (guidedMode) {
        _setFlightModeAndValidate(vehicle, guidedFlightMode());
    } else {
        pauseVehicle(vehicle);
    }
}

void APMFirmwarePlugin::pauseVehicle(Vehicle *vehicle)
{
    _setFlightModeAndValidate(vehicle, pauseFlightMode());
}

void APMFirmwarePlugin::guidedModeRTL(Vehicle *vehicle, bool smartRTL)
{
    _setFlightModeAndValidate(vehicle, smartRTL ? smartRTLFlightMode() : rtlFlightMode());
}

bool APMFirmwarePlugin::guidedModeGotoLocation(Vehicle *vehicle, const QGeoCoordinate &gotoCoord,
                                               double forwardFlightLoiterRadius)
{
    if (std::isnan(vehicle->altitudeRelative()->rawValue().toDouble())) {
        AppMessages::showAppMessage(QStringLiteral("Unable to go to location, vehicle position not known."));
        return false;
    }

    auto *instanceData = qobject_cast<APMFirmwarePluginInstanceData *>(vehicle->firmwarePluginInstanceData());
    if (instanceData && !instanceData->initialised) {
        instanceData = nullptr;
    }
    if (instanceData
        && (instanceData->MAV_CMD_DO_REPOSITION_supported || !instanceData->MAV_CMD_DO_REPOSITION_unsupported)) {
        const float direction = forwardFlightLoiterRadius > 0 ? 0.0f
                                : forwardFlightLoiterRadius < 0 ? 1.0f
                                                                : std::numeric_limits<float>::quiet_NaN();
        vehicle->sendCommand(VehicleCommand::commandInt(MAV_CMD_DO_REPOSITION, MAV_FRAME_GLOBAL)
                                 .params(-1.0f, MAV_DO_REPOSITION_FLAGS_CHANGE_MODE,
                                         std::fabs(forwardFlightLoiterRadius), direction, gotoCoord.latitude(),
                                         gotoCoord.longitude(),
                                         vehicle->altitudeAMSL()->rawValue().toFloat())
                                 .quiet()
                                 .onResult(vehicle, [vehicle](const VehicleCommandResult &result) {
                                     _repositionResult(vehicle, result);
                                 }));
        if (instanceData->MAV_CMD_DO_REPOSITION_supported) {
            return true;
        }
    }

    const QPointer<Vehicle> guard(vehicle);
    setGuidedMode(vehicle, true);
    if (!guard) {
        return true;
    }
    QGeoCoordinate target = gotoCoord;
    target.setAltitude(vehicle->altitudeRelative()->rawValue().toDouble());
    vehicle->missionManager()->writeArduPilotGuidedMissionItem(target, false);
    return true;
}

void APMFirmwarePlugin::_repositionResult(Vehicle *vehicle, const VehicleCommandResult &result)
{
    const mavlink_command_ack_t &ack = result.ack;
    auto *instanceData = qobject_cast<APMFirmwarePluginInstanceData *>(vehicle->firmwarePluginInstanceData());
    if (!instanceData || instanceData->MAV_CMD_DO_REPOSITION_supported || instanceData->MAV_CMD_DO_REPOSITION_unsupported) {
        return;
    }
    instanceData->MAV_CMD_DO_REPOSITION_supported = ack.result == MAV_RESULT_ACCEPTED;
    instanceData->MAV_CMD_DO_REPOSITION_unsupported = ack.result == MAV_RESULT_UNSUPPORTED;
}

void APMFirmwarePlugin::guidedModeChangeAltitude(Vehicle *vehicle, double altitudeChange, bool pauseVehicle)
{
    if (std::isnan(vehicle->altitudeRelative()->rawValue().toDouble())) {
        AppMessages::showAppMessage(tr("Unable to change altitude, vehicle altitude not known."));
        return;
    }
    const QPointer<Vehicle> guard(vehicle);
    if (pauseVehicle && !_setFlightModeAndValidate(vehicle, pauseFlightMode())) {
        if (guard) {
            AppMessages::showAppMessage(tr("Unable to pause vehicle."));
        }
        return;
    }
    if (!guard || std::fabs(altitudeChange) < 0.01) {
        return;
    }
    setGuidedMode(vehicle, true);
    if (!guard) {
        return;
    }
    if (!vehicle->primaryLinkFacts().present) {
        return;
    }
    mavlink_set_position_target_local_ned_t target{};
    target.target_system = static_cast<uint8_t>(vehicle->id());
    target.target_component = static_cast<uint8_t>(vehicle->defaultComponentId());
    target.coordinate_frame = MAV_FRAME_LOCAL_OFFSET_NED;
    target.type_mask = 0xFFF8;
    target.z = static_cast<float>(-altitudeChange);
    vehicle->sendMessage([&](uint8_t systemId, uint8_t ourComponentId, uint8_t channel, mavlink_message_t *out) {
        mavlink_msg_set_position_target_local_ned_encode_chan(systemId, ourComponentId, channel, out, &target);
    });
}

void APMFirmwarePlugin::guidedModeTakeoff(Vehicle *vehicle, double altitudeRel)
{
    if (!takesOffInGuided(vehicle)) {
        AppMessages::showAppMessage(tr("Vehicle does not support guided takeoff"));
        return;
    }
    if (std::isnan(vehicle->altitudeAMSL()->rawValue().toDouble())) {
        AppMessages::showAppMessage(tr("Unable to takeoff, vehicle position not known."));
        return;
    }
    const double minimum = minimumTakeoffAltitudeMeters(vehicle);
    const double altitude = (!std::isnan(altitudeRel) && altitudeRel > minimum) ? altitudeRel : minimum;

    const QPointer<Vehicle> guard(vehicle);
    if (!_setFlightModeAndValidate(vehicle, guidedFlightMode())) {
        if (guard) {
            AppMessages::showAppMessage(tr("Unable to takeoff: Vehicle failed to change to Guided mode."));
        }
        return;
    }
    if (!_armVehicleAndValidate(vehicle)) {
        if (guard) {
            AppMessages::showAppMessage(tr("Unable to takeoff: Vehicle failed to arm."));
        }
        return;
    }
    vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_NAV_TAKEOFF).params(0, 0, 0, 0, 0, 0, altitude));
}

void APMFirmwarePlugin::guidedModeChangeHeading(Vehicle *vehicle, const QGeoCoordinate &headingCoord)
{
    if (!isCapable(vehicle, ChangeHeadingCapability)) {
        AppMessages::showAppMessage(tr("Vehicle does not support guided rotate"));
        return;
    }
    const float bearing = static_cast<float>(vehicle->coordinate().azimuthTo(headingCoord));
    float turn = bearing - vehicle->heading()->rawValue().toFloat();
    if (turn < -180.0f) {
        turn += 360.0f;
    } else if (turn > 180.0f) {
        turn -= 360.0f;
    }
    const QString rateName = QStringLiteral("ATC_RATE_Y_MAX");
    const float rate = hasParameter(vehicle, rateName) ? static_cast<float>(parameterValue(vehicle, rateName)) : 0.0f;
    vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_CONDITION_YAW)
                             .params(std::fabs(turn), rate, turn > 0 ? 1.0f : -1.0f, 1.0f));
}

void APMFirmwarePlugin::guidedModeChangeGroundSpeedMetersSecond(Vehicle *vehicle, double groundspeed)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_DO_CHANGE_SPEED)
                             .params(1.0f, groundspeed, -1.0f, 0.0f, nan, nan, nan));
}

void APMFirmwarePlugin::guidedModeChangeEquivalentAirspeedMetersSecond(Vehicle *vehicle, double airspeed)
{
    vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_DO_CHANGE_SPEED).params(0.0f, airspeed, -1.0f));
}

double APMFirmwarePlugin::minimumTakeoffAltitudeMeters(Vehicle *vehicle)
{
    const QString prefix = isVtol(vehicle) ? QStringLiteral("noremap.Q_") : QStringLiteral("noremap.");
    double value = 0.0;
    if (hasParameter(vehicle, prefix + QStringLiteral("PILOT_TKO_ALT_M"))) {
        value = parameterValue(vehicle, prefix + QStringLiteral("PILOT_TKO_ALT_M"));
    } else if (hasParameter(vehicle, prefix + QStringLiteral("PILOT_TKOFF_ALT"))) {
        value = parameterValue(vehicle, prefix + QStringLiteral("PILOT_TKOFF_ALT")) / 100.0;
    } else if (isVtol(vehicle) && hasParameter(vehicle, QStringLiteral("Q_RTL_ALT"))) {
        value = parameterValue(vehicle, QStringLiteral("Q_RTL_ALT"));
    }
    return value != 0.0 ? value : kDefaultMinimumTakeoffAltitude;
}

bool APMFirmwarePlugin::mulirotorSpeedLimitsAvailable(Vehicle *vehicle)
{
    return hasParameter(vehicle, QStringLiteral("noremap.WP_SPD")) || hasParameter(vehicle, QStringLiteral("noremap.WPNAV_SPEED"));
}

double APMFirmwarePlugin::maximumHorizontalSpeedMultirotorMetersSecond(Vehicle *vehicle)
{
    if (hasParameter(vehicle, QStringLiteral("noremap.WP_SPD"))) {
        return parameterValue(vehicle, QStringLiteral("noremap.WP_SPD"));
    }
    if (hasParameter(vehicle, QStringLiteral("noremap.WPNAV_SPEED"))) {
        return parameterValue(vehicle, QStringLiteral("noremap.WPNAV_SPEED")) * 0.01;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

bool APMFirmwarePlugin::fixedWingAirSpeedLimitsAvailable(Vehicle *vehicle)
{
    return hasParameter(vehicle, QStringLiteral("AIRSPEED_MIN")) && hasParameter(vehicle, QStringLiteral("AIRSPEED_MAX"));
}

double APMFirmwarePlugin::maximumEquivalentAirspeed(Vehicle *vehicle)
{
    return hasParameter(vehicle, QStringLiteral("AIRSPEED_MAX")) ? parameterValue(vehicle, QStringLiteral("AIRSPEED_MAX"))
                                                                  : std::numeric_limits<double>::quiet_NaN();
}

double APMFirmwarePlugin::minimumEquivalentAirspeed(Vehicle *vehicle)
{
    return hasParameter(vehicle, QStringLiteral("AIRSPEED_MIN")) ? parameterValue(vehicle, QStringLiteral("AIRSPEED_MIN"))
                                                                  : std::numeric_limits<double>::quiet_NaN();
}

void APMFirmwarePlugin::startTakeoff(Vehicle *vehicle)
{
    if (vehicle->flying()) {
        AppMessages::showAppMessage(tr("Unable to start takeoff: Vehicle is already in the air."));
        return;
    }
    if (vehicle->armed()) {
        return;
    }
    const QPointer<Vehicle> guard(vehicle);
    if (!_setFlightModeAndValidate(vehicle, takeOffFlightMode())) {
        if (guard) {
            AppMessages::showAppMessage(tr("Unable to start takeoff: Vehicle failed to change to Takeoff mode."));
        }
        return;
    }
    if (!_armVehicleAndValidate(vehicle) && guard) {
        AppMessages::showAppMessage(tr("Unable to start takeoff: Vehicle failed to arm."));
    }
}

void APMFirmwarePlugin::startMission(Vehicle *vehicle)
{
    const QPointer<Vehicle> guard(vehicle);
    // A wait that ends because the vehicle went away says nothing and sends nothing more.
    const auto step = [&guard](bool ok, const QString &failure) {
        if (!ok && guard) {
            AppMessages::showAppMessage(failure);
        }
        return ok && guard;
    };
    const bool fixedWing = vehicle->vehicleType() == MAV_TYPE_FIXED_WING;

    if (vehicle->flying()) {
        step(_setFlightModeAndValidate(vehicle, missionFlightMode()),
             tr("Unable to start mission: Vehicle failed to change to Auto mode."));
        return;
    }
    if (vehicle->armed()) {
        if (!fixedWing) {
            vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_MISSION_START));
        }
        return;
    }
    if (fixedWing) {
        if (step(_setFlightModeAndValidate(vehicle, missionFlightMode()),
                 tr("Unable to start mission: Vehicle failed to change to Auto mode."))) {
            step(_armVehicleAndValidate(vehicle), tr("Unable to start mission: Vehicle failed to arm."));
        }
        return;
    }
    if (!step(_setFlightModeAndValidate(vehicle, guidedFlightMode()),
              tr("Unable to start mission: Vehicle failed to change to Guided mode."))) {
        return;
    }
    if (!step(_armVehicleAndValidate(vehicle), tr("Unable to start mission: Vehicle failed to arm."))) {
        return;
    }
    vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_MISSION_START));
}

// ---- Mission commands, metadata file, Hobbs meter, indicators, version file, Follow Me ----

namespace {

// ArduPilot's firmware download server; the latest-version files sit under it.
constexpr const char *kFirmwareServerUrl = "https://firmware.ardupilot.org";

const QString kMetaDataFileTemplate = QStringLiteral(":/FirmwarePlugin/APM/APMParameterFactMetaData.%1.%2.%3.json");

// Each Follow Me refusal is shown once per run, whichever vehicle causes it.
bool s_followHomeUnknownShown = false;
bool s_followCapabilitiesShown = false;

} // namespace

bool APMFirmwarePlugin::isCopterType(MAV_TYPE type)
{
    return Vehicle::isMultiRotorType(type);
}

QList<MAV_CMD> APMFirmwarePlugin::supportedMissionCommands(ZVRMAVLink::VehicleClass_t vehicleClass)
{
    QList<MAV_CMD> commands = {
        MAV_CMD_NAV_WAYPOINT, MAV_CMD_NAV_LOITER_UNLIM, MAV_CMD_NAV_LOITER_TURNS, MAV_CMD_NAV_LOITER_TIME,
        MAV_CMD_NAV_RETURN_TO_LAUNCH, MAV_CMD_NAV_CONTINUE_AND_CHANGE_ALT, MAV_CMD_NAV_LOITER_TO_ALT,
        MAV_CMD_NAV_SPLINE_WAYPOINT, MAV_CMD_NAV_GUIDED_ENABLE, MAV_CMD_NAV_DELAY, MAV_CMD_CONDITION_DELAY,
        MAV_CMD_CONDITION_DISTANCE, MAV_CMD_CONDITION_YAW, MAV_CMD_DO_SET_MODE, MAV_CMD_DO_JUMP,
        MAV_CMD_DO_CHANGE_SPEED, MAV_CMD_DO_SET_HOME, MAV_CMD_DO_SET_RELAY, MAV_CMD_DO_REPEAT_RELAY,
        MAV_CMD_DO_SET_SERVO, MAV_CMD_DO_REPEAT_SERVO, MAV_CMD_DO_LAND_START, MAV_CMD_DO_SET_ROI,
        MAV_CMD_DO_DIGICAM_CONFIGURE, MAV_CMD_DO_DIGICAM_CONTROL, MAV_CMD_DO_MOUNT_CONTROL,
        MAV_CMD_DO_GIMBAL_MANAGER_PITCHYAW, MAV_CMD_DO_SET_CAM_TRIGG_DIST, MAV_CMD_IMAGE_START_CAPTURE,
        MAV_CMD_IMAGE_STOP_CAPTURE, MAV_CMD_VIDEO_START_CAPTURE, MAV_CMD_VIDEO_STOP_CAPTURE,
        MAV_CMD_DO_FENCE_ENABLE, MAV_CMD_DO_PARACHUTE, MAV_CMD_DO_INVERTED_FLIGHT, MAV_CMD_DO_GRIPPER,
        MAV_CMD_DO_GUIDED_LIMITS, MAV_CMD_DO_AUTOTUNE_ENABLE,
    };

    switch (vehicleClass) {
    case ZVRMAVLink::VehicleClassGeneric:
    case ZVRMAVLink::VehicleClassVTOL:
        commands << MAV_CMD_NAV_VTOL_TAKEOFF << MAV_CMD_NAV_VTOL_LAND << MAV_CMD_DO_VTOL_TRANSITION
                 << MAV_CMD_NAV_LAND << MAV_CMD_NAV_TAKEOFF;
        break;
    case ZVRMAVLink::VehicleClassFixedWing:
    case ZVRMAVLink::VehicleClassMultiRotor:
        commands << MAV_CMD_NAV_LAND << MAV_CMD_NAV_TAKEOFF;
        break;
    default:
        break;
    }

    if (SettingsManager::instance()->planViewSettings()->useConditionGate()->rawValue().toBool()) {
        commands << MAV_CMD_CONDITION_GATE;
    }
    return commands;
}

QString APMFirmwarePlugin::missionCommandOverrides(ZVRMAVLink::VehicleClass_t vehicleClass) const
{
    const QString file = _missionCommandOverridesFile(QStringLiteral("APM-"), vehicleClass);
    if (file.isEmpty()) {
        qCWarning(APMFirmwarePluginLog) << "APMFirmwarePlugin::missionCommandOverrides called with bad VehicleClass_t:" << vehicleClass;
    }
    return file;
}

QString APMFirmwarePlugin::_vehicleClassToString(MAV_TYPE vehicleType)
{
    const int type = static_cast<int>(vehicleType);
    if (type == MAV_TYPE_FIXED_WING || (type >= 19 && type <= 25)) {
        return QStringLiteral("Plane");
    }
    if (isCopterType(vehicleType)) {
        return QStringLiteral("Copter");
    }
    if (type == MAV_TYPE_GROUND_ROVER || type == MAV_TYPE_SURFACE_BOAT) {
        return QStringLiteral("Rover");
    }
    if (type == MAV_TYPE_SUBMARINE) {
        return QStringLiteral("Sub");
    }
    qCWarning(APMFirmwarePluginLog) << "APMFirmwarePlugin::_vehicleClassToString called with bad VehicleClass_t:"
                                    << badVehicleClassValue(vehicleType);
    return {};
}

int APMFirmwarePlugin::badVehicleClassValue(MAV_TYPE vehicleType)
{
    // The class value names the few classes that are not found by MAV_TYPE; anything else is 0.
    const int type = static_cast<int>(vehicleType);
    return (type == ZVRMAVLink::VehicleClassAirship || type == ZVRMAVLink::VehicleClassSpacecraft) ? type : 0;
}

QString APMFirmwarePlugin::_internalParameterMetaDataFile(const Vehicle *vehicle) const
{
    const QString kind = _vehicleClassToString(vehicle->vehicleType());
    if (kind.isEmpty()) {
        qCWarning(APMFirmwarePluginLog) << "APMFirmwarePlugin::_internalParameterMetaDataFile called with bad VehicleClass_t:"
                                        << badVehicleClassValue(vehicle->vehicleType());
        return {};
    }

    const auto candidate = [&kind](int major, int minor) { return kMetaDataFileTemplate.arg(kind).arg(major).arg(minor); };

    // Downward from the vehicle's version, a major's first minor continuing at the previous
    // major's highest. A minor of 0 is searched as well: the nearest older file describes a
    // new major better than the oldest 4.x one.
    int major = vehicle->firmwareMajorVersion();
    int minor = vehicle->firmwareMinorVersion();
    while (major >= 4 && minor >= 0) {
        const QString file = candidate(major, minor);
        if (QFile::exists(file)) {
            return file;
        }
        if (minor <= 1) {
            --major;
            minor = 10;
        } else {
            --minor;
        }
    }

    for (int fallbackMinor = 0; fallbackMinor <= 9; ++fallbackMinor) {
        const QString file = candidate(4, fallbackMinor);
        if (QFile::exists(file)) {
            return file;
        }
    }

    qCWarning(APMFirmwarePluginLog) << "APMFirmwarePlugin::_internalParameterMetaDataFile" << "Meta Data File Not Found";
    return {};
}

ParameterMetaData *APMFirmwarePlugin::_createParameterMetaData()
{
    auto *metaData = new APMParameterMetaData(this);
    metaData->setFlightModes(availableFlightModes());
    return metaData;
}

QString APMFirmwarePlugin::getHobbsMeter(Vehicle *vehicle)
{
    static const QString kFlightTimeParam = QStringLiteral("STAT_FLTTIME");
    uint64_t seconds = 0;
    ParameterManager *parameters = vehicle->parameterManager();
    if (parameters->parameterExists(ParameterManager::defaultComponentId, kFlightTimeParam)) {
        seconds = parameters->getParameter(ParameterManager::defaultComponentId, kFlightTimeParam)->rawValue().toULongLong();
    }
    qCDebug(APMFirmwarePluginLog) << "Hobbs Meter raw Ardupilot(s):" << "(" << seconds << ")";

    const uint64_t hours = seconds / 3600;
    const uint64_t minutes = (seconds % 3600) / 60;
    const QString hobbs = QStringLiteral("%1:%2:%3")
                              .arg(hours, 4, 10, QLatin1Char('0'))
                              .arg(minutes, 2, 10, QLatin1Char('0'))
                              .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    qCDebug(APMFirmwarePluginLog) << "Hobbs Meter string:" << hobbs;
    return hobbs;
}

bool APMFirmwarePlugin::hasGripper(const Vehicle *vehicle) const
{
    static const QString kGripperParam = QStringLiteral("GRIP_ENABLE");
    ParameterManager *parameters = vehicle->parameterManager();
    return parameters->parameterExists(ParameterManager::defaultComponentId, kGripperParam)
           && parameters->getParameter(ParameterManager::defaultComponentId, kGripperParam)->rawValue().toInt() == 1;
}

const QVariantList &APMFirmwarePlugin::toolIndicators(const Vehicle *vehicle)
{
    if (_toolIndicatorList.isEmpty()) {
        _toolIndicatorList = FirmwarePlugin::toolIndicators(vehicle);
        _toolIndicatorList.append(
            QVariant::fromValue(QUrl::fromUserInput(QStringLiteral("qrc:/qml/Zelvaro/FirmwarePlugin/APM/APMSupportForwardingIndicator.qml"))));
    }
    return _toolIndicatorList;
}

QVariant APMFirmwarePlugin::expandedToolbarIndicatorSource(const Vehicle *vehicle, const QString &indicatorName) const
{
    if (indicatorName == QLatin1String("Battery")) {
        return QVariant::fromValue(QUrl(QStringLiteral("qrc:/qml/Zelvaro/FirmwarePlugin/APM/APMBatteryIndicator.qml")));
    }
    if (indicatorName == QLatin1String("FlightMode") && isCopterType(vehicle->vehicleType())) {
        return QVariant::fromValue(QUrl(QStringLiteral("qrc:/qml/Zelvaro/FirmwarePlugin/APM/APMFlightModeIndicator.qml")));
    }
    if (indicatorName == QLatin1String("MainStatus")) {
        return QVariant::fromValue(QUrl(QStringLiteral("qrc:/qml/Zelvaro/FirmwarePlugin/APM/APMMainStatusIndicator.qml")));
    }
    return {};
}

QString APMFirmwarePlugin::_getLatestVersionFileUrl(Vehicle *vehicle) const
{
    FirmwarePlugin *plugin = vehicle->firmwarePlugin();
    QString kind;
    if (qobject_cast<ArduPlaneFirmwarePlugin *>(plugin)) {
        kind = QStringLiteral("Plane");
    } else if (qobject_cast<ArduRoverFirmwarePlugin *>(plugin)) {
        kind = QStringLiteral("Rover");
    } else if (qobject_cast<ArduSubFirmwarePlugin *>(plugin)) {
        kind = QStringLiteral("Sub");
    } else if (qobject_cast<ArduCopterFirmwarePlugin *>(plugin)) {
        kind = QStringLiteral("Copter");
    } else {
        qCWarning(APMFirmwarePluginLog) << "APMFirmwarePlugin::_getLatestVersionFileUrl Unknown vehicle firmware type"
                                        << vehicle->vehicleType();
        return {};
    }
    return QStringLiteral("%1/%2/stable/Pixhawk1/git-version.txt").arg(QLatin1String(kFirmwareServerUrl), kind);
}

void APMFirmwarePlugin::sendGCSMotionReport(Vehicle *vehicle, const FollowMe::GCSMotionReport &motionReport,
                                            uint8_t estimationCapabilities)
{
    if (!vehicle->homePosition().isValid()) {
        if (!s_followHomeUnknownShown) {
            s_followHomeUnknownShown = true;
            AppMessages::showAppMessage(QStringLiteral("Follow failed: Home position not set."));
        }
        return;
    }
    if (!(estimationCapabilities & (1 << 0)) && !(estimationCapabilities & (1 << 2))) {
        if (!s_followCapabilitiesShown) {
            s_followCapabilitiesShown = true;
            qCWarning(APMFirmwarePluginLog) << "estimateCapabilities" << estimationCapabilities;
            AppMessages::showAppMessage(
                QStringLiteral("Follow failed: Ground station cannot provide required position information."));
        }
        return;
    }

    if (!vehicle->primaryLinkFacts().present) {
        return;
    }

    mavlink_global_position_int_t position{};
    position.time_boot_ms = static_cast<uint32_t>(_msecsSinceStart());
    position.lat = motionReport.lat_int;
    position.lon = motionReport.lon_int;
    position.alt = ZVRIntegerConversion::truncatedInt32(vehicle->homePosition().altitude() * 1000.0);
    position.relative_alt = 0;
    position.vx = ZVRIntegerConversion::truncatedLow16(motionReport.vxMetersPerSec * 100.0);
    position.vy = ZVRIntegerConversion::truncatedLow16(motionReport.vyMetersPerSec * 100.0);
    position.vz = ZVRIntegerConversion::truncatedLow16(motionReport.vzMetersPerSec * 100.0);
    position.hdg = static_cast<uint16_t>(ZVRIntegerConversion::truncatedLow16(motionReport.headingDegrees * 100.0));

    vehicle->sendMessage([&](uint8_t systemId, uint8_t ourComponentId, uint8_t channel, mavlink_message_t *out) {
        mavlink_msg_global_position_int_encode_chan(systemId, ourComponentId, channel, out, &position);
    });
}

#include "moc_APMFirmwarePlugin.cpp"
