#include "Vehicle.h"
#include "ZVRNaN.h"

#include "ADSBVehicleManager.h"
#include "AppMessages.h"
#include "AppSettings.h"
#include "AutoPilotPlugin.h"
#include "Autotune.h"
#include "BrantelModCorePlugin.h"
#include "Actuators.h"
#include "ComponentInformationManager.h"
#include "FirmwarePlugin.h"
#include "FirmwarePluginManager.h"
#include "FactMetaData.h"
#include "GeoFenceManager.h"
#include "ImageProtocolManager.h"
#include "InitialConnectStateMachine.h"
#include "LinkConfiguration.h"
#include "LinkInterface.h"
#include "MAVLinkProtocol.h"
#include "MavCommandQueue.h"
#include "MessageIntervalManager.h"
#include "MissionCommandTree.h"
#include "MissionItem.h"
#include "MissionManager.h"
#include "MultiVehicleManager.h"
#include "FTPManager.h"
#include "ParameterManager.h"
#include "QmlObjectListModel.h"
#include "RallyPointManager.h"
#include "RequestMessageCoordinator.h"
#include "SettingsManager.h"
#include "ZVRPressure.h"
#include "StandardModes.h"
#include "StatusTextHandler.h"
#include "HighLatencyHandler.h"
#include "LogDownloadHandler.h"
#include "CsvTelemetryLog.h"
#include "GcsControlHandler.h"
#include "RCChannelsHandler.h"
#include "PositionHandler.h"
#include "HealthHandler.h"
#include "MavlinkLoggingHandler.h"
#include "MAVLinkLogManager.h"
#include "VehicleLinkManager.h"
#include "VehicleMessageRouter.h"
#include "VehicleSigningController.h"
// Manual control, operator control, obstacle distance, supports
#include "JoystickManager.h"
#include "VehicleObjectAvoidance.h"
#include "VehicleSupports.h"
#include "VehicleServiceFactories.h"
#include "EventHandler.h"
#include "MAVLinkEventManager.h"
#include "HealthAndArmingCheckReport.h"
// Position track, terrain, Remote ID
#include "RemoteIDManager.h"
#include "TerrainProtocolHandler.h"
#include "TerrainQueryCoordinator.h"
#include "OrbitStatusHandler.h"
#include "CameraTriggerPointsHandler.h"
#include "TrajectoryPoints.h"
#include "VideoSettings.h"
#include "ZVRIntegerConversion.h"
// Message handlers, derived state, CSV log
#include "AudioOutput.h"
#include "FlyViewSettings.h"
#include "MavlinkSettings.h"
#include "SysStatusSensorInfo.h"
#include "BatteryFactGroupListModel.h"
#include "EscStatusFactGroupListModel.h"
#include "RadioStatusFactGroup.h"
#include "TerrainFactGroup.h"
#include "VehicleClockFactGroup.h"
#include "VehicleDistanceSensorFactGroup.h"
#include "VehicleEFIFactGroup.h"
#include "VehicleEKFStatusFactGroup.h"
#include "VehicleEstimatorStatusFactGroup.h"
#include "VehicleGPS2FactGroup.h"
#include "VehicleGPSAggregateFactGroup.h"
#include "VehicleGPSFactGroup.h"
#include "VehicleGeneratorFactGroup.h"
#include "VehicleHygrometerFactGroup.h"
#include "VehicleLocalPositionFactGroup.h"
#include "VehicleLocalPositionSetpointFactGroup.h"
#include "VehicleRPMFactGroup.h"
#include "VehicleSetpointFactGroup.h"
#include "VehicleTemperatureFactGroup.h"
#include "VehicleVibrationFactGroup.h"
#include "VehicleWindFactGroup.h"
#include "MAVLinkStreamConfig.h"
#include "ZVRPositionManager.h"
#include "ZVRCorePlugin.h"
#include "ZVRLoggingCategory.h"
#include "ZVRMAVLink.h"
#include "ZVROptions.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QMetaMethod>
#include <QtCore/QTextStream>
#include <QtCore/QThread>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

ZVR_LOGGING_CATEGORY(VehicleLog, "Vehicle.Vehicle")

namespace {

constexpr uint64_t kFenceRallyCapabilities = MAV_PROTOCOL_CAPABILITY_MISSION_FENCE | MAV_PROTOCOL_CAPABILITY_MISSION_RALLY;


AppSettings *appSettings()
{
    return SettingsManager::instance()->appSettings();
}

} // namespace

Vehicle::Vehicle(LinkInterface *link, int vehicleId, int defaultComponentId, MAV_AUTOPILOT firmwareType,
                 MAV_TYPE vehicleType, QObject *parent)
    : VehicleFactGroup(parent)
    , _id(vehicleId)
    , _defaultComponentId(defaultComponentId)
    , _offlineEditingVehicle(false)
    , _firmwareType(firmwareType)
    , _vehicleType(vehicleType)
{
    _servoOutputs = QList<int>(kServoOutputCount, -1);
    _defaultCruiseSpeed = appSettings()->offlineEditingCruiseSpeed()->rawValue().toDouble();
    _defaultHoverSpeed = appSettings()->offlineEditingHoverSpeed()->rawValue().toDouble();

    connect(MAVLinkProtocol::instance(), &MAVLinkProtocol::messageReceived, this, &Vehicle::_mavlinkMessageReceived);
    connect(MAVLinkProtocol::instance(), &MAVLinkProtocol::mavlinkMessageStatus, this, &Vehicle::_mavlinkMessageStatus);

    _commonInit(link);

    _applySubmarineVideoDefault();

    _autopilotPlugin = _firmwarePlugin->autopilotPlugin(this);
    if (_autopilotPlugin) {
        _autopilotPlugin->setParent(this);
    }

    _prearmErrorTimer.setSingleShot(true);
    _prearmErrorTimer.setInterval(kPrearmErrorTimeoutMSecs);
    connect(&_prearmErrorTimer, &QTimer::timeout, this, &Vehicle::_prearmErrorTimeout);

    _initialConnectStateMachine->resetProgress();
    _initialConnectStateMachine->start();

    _firmwarePlugin->initializeVehicle(this);
    for (const QString &factName : factNames()) {
        if (Fact *fact = getFact(factName)) {
            _firmwarePlugin->adjustMetaData(_vehicleType, fact->metaData());
        }
    }

    _sendMultipleTimer.setInterval(kSendMessageMultipleIntervalMSecs);
    connect(&_sendMultipleTimer, &QTimer::timeout, this, &Vehicle::_sendMessageMultipleNext);
    _sendMultipleTimer.start();

    _initLinkVehicleHandling();
}

Vehicle::Vehicle(MAV_AUTOPILOT firmwareType, MAV_TYPE vehicleType, QObject *parent)
    : VehicleFactGroup(parent)
    , _id(0)
    , _defaultComponentId(-1)
    , _offlineEditingVehicle(true)
    , _firmwareType(firmwareType)
    , _vehicleType(vehicleType)
{
    _servoOutputs = QList<int>(kServoOutputCount, -1);
    _defaultCruiseSpeed = appSettings()->offlineEditingCruiseSpeed()->rawValue().toDouble();
    _defaultHoverSpeed = appSettings()->offlineEditingHoverSpeed()->rawValue().toDouble();
    _capabilitiesKnown = true;
    _capabilityBits = kFenceRallyCapabilities;

    if (static_cast<int>(firmwareType) == kFollowSettingsFirmwareType) {
        trackFirmwareVehicleTypeChanges();
    }

    _commonInit(nullptr);

    connect(appSettings()->offlineEditingCruiseSpeed(), &Fact::rawValueChanged, this,
            &Vehicle::_offlineCruiseSpeedSettingChanged);
    connect(appSettings()->offlineEditingHoverSpeed(), &Fact::rawValueChanged, this,
            &Vehicle::_offlineHoverSpeedSettingChanged);

    _offlineFirmwareTypeSettingChanged(static_cast<int>(_firmwareType));

    _firmwarePlugin->initializeVehicle(this);
}

Vehicle::~Vehicle()
{
    qCDebug(VehicleLog) << "~Vehicle" << this;
    // Before the link manager it follows.
    delete _signingController;
    _signingController = nullptr;

    if (_mavCommandQueue) {
        _mavCommandQueue->stop();
    }
    _sendMultipleTimer.stop();
    _sendMultipleTimer.disconnect();
    _prearmErrorTimer.stop();
    _prearmErrorTimer.disconnect();

    delete _missionManager;
    _missionManager = nullptr;
    delete _autopilotPlugin;
    _autopilotPlugin = nullptr;
}

void Vehicle::_commonInit(LinkInterface *link)
{
    _messageRouter = new VehicleMessageRouter(this);

    _setFirmwarePlugin();

    _missionManager = new MissionManager(this);
    connect(_missionManager, &PlanManager::error, this, [](int, const QString &errorText) {
        AppMessages::showAppMessage(tr("Mission transfer failed. Error: %1").arg(errorText));
    });
    connect(_missionManager, &PlanManager::currentIndexChanged, this, &Vehicle::_missionCurrentIndexChanged);

    // The flown track; a mission upload or download empties it.
    _trajectoryPoints = new TrajectoryPoints(this);
    connect(_missionManager, &PlanManager::sendComplete, _trajectoryPoints, &TrajectoryPoints::clear);
    connect(_missionManager, &PlanManager::newMissionItemsAvailable, _trajectoryPoints, &TrajectoryPoints::clear);

    _standardModes = new StandardModes(this);
    _standardModes->setParent(this);
    _componentInformationManager = new ComponentInformationManager(this, this);
    _initialConnectStateMachine = new InitialConnectStateMachine(this, this);

    _mavCommandQueue = new MavCommandQueue(this);
    _mavCommandQueue->setParent(this);
    connect(_mavCommandQueue, &MavCommandQueue::commandResult, this, &Vehicle::mavCommandResult);
    _requestMessageCoordinator = new RequestMessageCoordinator(this, _mavCommandQueue);
    _requestMessageCoordinator->setParent(this);
    _messageIntervalManager = new MessageIntervalManager(this, _mavCommandQueue, _requestMessageCoordinator);
    _messageIntervalManager->setParent(this);
    connect(_messageIntervalManager, &MessageIntervalManager::mavlinkMsgIntervalsChanged, this,
            &Vehicle::mavlinkMsgIntervalsChanged);

    // Terrain heights for set home, region of interest and altitude above terrain.
    _terrainQueryCoordinator = new TerrainQueryCoordinator(this);
    connect(this, &Vehicle::coordinateChanged, _terrainQueryCoordinator, &TerrainQueryCoordinator::updateAltAboveTerrain);

    _vehicleLinkManager = new VehicleLinkManager(this);
    connect(_vehicleLinkManager, &VehicleLinkManager::primaryLinkChanged, this, &Vehicle::usingHighLatencyLinkChanged);
    connect(_vehicleLinkManager, &VehicleLinkManager::primaryLinkHighLatencyChanged, this,
            &Vehicle::usingHighLatencyLinkChanged);
    if (link) {
        _vehicleLinkManager->_addLink(link);
    }

    connect(_standardModes, &StandardModes::modesUpdated, this, &Vehicle::flightModesChanged);
    connect(_standardModes, &StandardModes::modesUpdated, this, [this] { emit flightModeChanged(flightMode()); });

    _ftpManager = new FTPManager(this);
    _mavlinkLogManager = new MAVLinkLogManager(this, this);
    emit mavlinkLogManagerChanged();
    _parameterManager = new ParameterManager(this);
    connect(_parameterManager, &ParameterManager::parametersReadyChanged, this, &Vehicle::_parametersReady);
    connect(_parameterManager, &ParameterManager::parametersReadyChanged, this, &Vehicle::hasGripperChanged);
    connect(_initialConnectStateMachine, &ZVRStateMachine::progressUpdate, this, &Vehicle::_gotProgressUpdate);
    connect(_parameterManager, &ParameterManager::loadProgressChanged, this, &Vehicle::_gotProgressUpdate);

    // The plugins sit below the vehicle and create its objects through these factories.
    static const bool factoriesInstalled = [] {
        FirmwarePlugin::DefaultObjectFactories factories;
        factories.autotune = [](Vehicle *vehicle) -> Autotune * { return new Autotune(vehicle); };
        factories.sendOnPrimaryLink = [](Vehicle *vehicle, const FirmwarePlugin::PrimaryLinkEncoder &encode) {
            const std::shared_ptr<LinkInterface> sharedLink = vehicle->primaryLink();
            if (!sharedLink) {
                return false;
            }
            mavlink_message_t message{};
            encode(static_cast<uint8_t>(MAVLinkProtocol::instance()->getSystemId()), sharedLink->mavlinkChannel(), &message);
            return vehicle->sendMessageOnLinkThreadSafe(sharedLink.get(), message);
        };
        FirmwarePlugin::setDefaultObjectFactories(factories);
        return true;
    }();
    Q_UNUSED(factoriesInstalled);
    _autotune = _firmwarePlugin->createAutotune(this);
    // Before the cameras, which may ask for the gimbals.
    _gimbalController = VehicleServiceFactories::createGimbalController(this);
    if (_gimbalController) {
        _gimbalController->setParent(this);
    }
    _cameraManager = _firmwarePlugin->createCameraManager(this);
    if (_cameraManager) {
        _cameraManager->setParent(this);
        emit cameraManagerChanged();
    }

    _geoFenceManager = new GeoFenceManager(this);
    connect(_geoFenceManager, &GeoFenceManager::error, this, [](int, const QString &errorText) {
        AppMessages::showAppMessage(tr("GeoFence transfer failed. Error: %1").arg(errorText));
    });
    _rallyPointManager = new RallyPointManager(this);
    connect(_rallyPointManager, &RallyPointManager::error, this, [](int, const QString &errorText) {
        AppMessages::showAppMessage(tr("Rally Point transfer failed. Error: %1").arg(errorText));
    });

    // Remote ID, and the terrain protocol with its fact group (link vehicles only).
    _remoteIDManager = new RemoteIDManager(this);
    _initTelemetryFactGroups();
    if (!_offlineEditingVehicle) {
        _terrainProtocolHandler = new TerrainProtocolHandler(this, _terrainFactGroup, this);
    }

    if (ZVRCorePlugin *corePlugin = BrantelModCorePlugin::instance()) {
        connect(corePlugin, &ZVRCorePlugin::showAdvancedUIChanged, this, &Vehicle::flightModesChanged);
    }

    _imageProtocolManager = new ImageProtocolManager(this);
    connect(_imageProtocolManager, &ImageProtocolManager::flowImageIndexChanged, this, &Vehicle::flowImageIndexChanged);

    _statusTextHandler = new StatusTextHandler(this);
    connect(_statusTextHandler, &StatusTextHandler::messageTypeChanged, this, &Vehicle::messageTypeChanged);
    connect(_statusTextHandler, &StatusTextHandler::messageCountChanged, this, &Vehicle::messageCountChanged);
    connect(_statusTextHandler, &StatusTextHandler::newFormattedMessage, this, &Vehicle::newFormattedMessage);

    _initMessageHandling();
    _subscribeMessageHandlers();
    // The message handler families subscribe to the router themselves; the vehicle forwards their signals.
    _healthHandler = new HealthHandler(this);
    new HighLatencyHandler(this);
    _gcsControlHandler = new GcsControlHandler(this);
    connect(_gcsControlHandler, &GcsControlHandler::gcsControlStatusChanged, this, &Vehicle::gcsControlStatusChanged);
    connect(_gcsControlHandler, &GcsControlHandler::sendControlRequestAllowedChanged, this,
            &Vehicle::sendControlRequestAllowedChanged);
    connect(_gcsControlHandler, &GcsControlHandler::requestOperatorControlReceived, this,
            &Vehicle::requestOperatorControlReceived);
    new PositionHandler(this);
    auto *rcChannelsHandler = new RCChannelsHandler(this);
    connect(rcChannelsHandler, &RCChannelsHandler::rcChannelsRawChanged, this, &Vehicle::rcChannelsRawChanged);
    connect(rcChannelsHandler, &RCChannelsHandler::rcChannelsClampedChanged, this, &Vehicle::rcChannelsClampedChanged);
    connect(new MavlinkLoggingHandler(this), &MavlinkLoggingHandler::mavlinkLogData, this, &Vehicle::mavlinkLogData);
    auto *logDownloadHandler = new LogDownloadHandler(this);
    connect(logDownloadHandler, &LogDownloadHandler::logEntry, this, &Vehicle::logEntry);
    connect(logDownloadHandler, &LogDownloadHandler::logData, this, &Vehicle::logData);

    if (const QMap<QString, FactGroup *> *pluginGroups = _firmwarePlugin->factGroups()) {
        for (auto it = pluginGroups->constBegin(); it != pluginGroups->constEnd(); ++it) {
            _addFactGroup(it.value(), it.key());
        }
    }

    _flightTimeTimer.setInterval(kFlightTimeUpdateMSecs);
    _cameraTriggerPointsHandler = new CameraTriggerPointsHandler(this);
    // A new plan starts a new set of pictures.
    connect(_missionManager, &PlanManager::newMissionItemsAvailable, this, &Vehicle::_clearCameraTriggerPoints);
    connect(_missionManager, &PlanManager::sendComplete, this, &Vehicle::_clearCameraTriggerPoints);
    _orbitStatusHandler = new OrbitStatusHandler(this);
    connect(_orbitStatusHandler, &OrbitStatusHandler::orbitActiveChanged, this, &Vehicle::orbitActiveChanged);

    _initIdentityStatusTextsAndSigning();

    _applySubmarineVideoDefault();
    _initManualControl();
}

void Vehicle::_setFirmwarePlugin()
{
    if (_firmwarePlugin) {
        disconnect(_firmwarePlugin, &FirmwarePlugin::toolIndicatorsChanged, this, &Vehicle::toolIndicatorsChanged);
    }
    _firmwarePlugin = FirmwarePluginManager::instance()->firmwarePluginForAutopilot(_firmwareType, _vehicleType);
    connect(_firmwarePlugin, &FirmwarePlugin::toolIndicatorsChanged, this, &Vehicle::toolIndicatorsChanged);

    // The per-vehicle record follows the plugin: what one firmware knows says nothing of another.
    delete _firmwarePluginInstanceData;
    _firmwarePluginInstanceData = _firmwarePlugin->createInstanceData(this);
}

void Vehicle::_applySubmarineVideoDefault()
{
    if (_vehicleType != MAV_TYPE_SUBMARINE) {
        return;
    }
    VideoSettings *videoSettings = SettingsManager::instance()->videoSettings();
    if (videoSettings->videoSource()->rawValue().toString() == QStringLiteral("Video Stream Disabled")) {
        videoSettings->videoSource()->setRawValue(videoSettings->udp264VideoSource);
        videoSettings->lowLatencyMode()->setRawValue(true);
    }
}

QString Vehicle::vehicleImageOpaque() const
{
    return _firmwarePlugin ? _firmwarePlugin->vehicleImageOpaque(this) : QStringLiteral("/qmlimages/vehicleArrowOpaque.svg");
}

void Vehicle::setCheckListState(CheckListState state)
{
    if (state != _checkListState) {
        _checkListState = state;
        emit checkListStateChanged();
    }
}

QString Vehicle::firmwareTypeString() const
{
    switch (static_cast<int>(_firmwareType)) {
    case MAV_AUTOPILOT_PX4:
        return QCoreApplication::translate("Firmware Class", "PX4 Pro");
    case MAV_AUTOPILOT_ARDUPILOTMEGA:
        return QCoreApplication::translate("Firmware Class", "ArduPilot");
    case MAV_AUTOPILOT_GENERIC:
        return QCoreApplication::translate("Firmware Class", "Generic");
    default:
        return QCoreApplication::translate("Firmware Class", "Unknown");
    }
}

QString Vehicle::vehicleTypeString() const
{
    return ZVRMAVLink::mavTypeToString(_vehicleType);
}

void Vehicle::setOfflineEditingDefaultComponentId(int defaultComponentId)
{
    if (_offlineEditingVehicle) {
        _defaultComponentId = defaultComponentId;
    } else {
        qCWarning(VehicleLog) << "Call to Vehicle::setOfflineEditingDefaultComponentId on vehicle which is not offline";
    }
}

void Vehicle::trackFirmwareVehicleTypeChanges()
{
    connect(appSettings()->offlineEditingFirmwareClass(), &Fact::rawValueChanged, this,
            &Vehicle::_offlineFirmwareTypeSettingChanged, Qt::UniqueConnection);
    connect(appSettings()->offlineEditingVehicleClass(), &Fact::rawValueChanged, this,
            &Vehicle::_offlineVehicleTypeSettingChanged, Qt::UniqueConnection);

    _vehicleType = static_cast<MAV_TYPE>(appSettings()->offlineEditingVehicleClass()->rawValue().toInt());
    _offlineFirmwareTypeSettingChanged(appSettings()->offlineEditingFirmwareClass()->rawValue());
    emit vehicleTypeChanged();
}

static Vehicle::SendPlanHook &s_vehicleSendPlanHook()
{
    static Vehicle::SendPlanHook hook;
    return hook;
}

void Vehicle::setSendPlanHook(SendPlanHook hook)
{
    s_vehicleSendPlanHook() = std::move(hook);
}

static std::function<void()> &s_vehicleStopVideoHook()
{
    static std::function<void()> hook;
    return hook;
}

void Vehicle::setStopVideoHook(std::function<void()> hook)
{
    s_vehicleStopVideoHook() = std::move(hook);
}

void Vehicle::sendPlan(QString planFile)
{
    if (const SendPlanHook &hook = s_vehicleSendPlanHook()) {
        hook(this, planFile);
    } else {
        qCWarning(VehicleLog) << "sendPlan: no plan loader registered";
    }
}

void Vehicle::_offlineFirmwareTypeSettingChanged(QVariant varFirmwareType)
{
    _firmwareType = static_cast<MAV_AUTOPILOT>(varFirmwareType.toInt());
    // Before the common initialisation the plugin is chosen there.
    if (_vehicleLinkManager) {
        _setFirmwarePlugin();
    }
    _updateTerrainCapability();
    emit firmwareTypeChanged();
    emit capabilityBitsChanged(_capabilityBits);
}

void Vehicle::_updateTerrainCapability()
{
    if (_firmwareType == MAV_AUTOPILOT_ARDUPILOTMEGA) {
        _capabilityBits |= MAV_PROTOCOL_CAPABILITY_TERRAIN;
    } else {
        _capabilityBits &= ~static_cast<uint64_t>(MAV_PROTOCOL_CAPABILITY_TERRAIN);
    }
}

void Vehicle::_offlineVehicleTypeSettingChanged(QVariant varVehicleType)
{
    _vehicleType = static_cast<MAV_TYPE>(varVehicleType.toInt());
    // ArduPilot has one plugin per vehicle kind.
    if (_vehicleLinkManager) {
        _setFirmwarePlugin();
    }
    emit vehicleTypeChanged();
}

void Vehicle::_offlineCruiseSpeedSettingChanged(QVariant value)
{
    _defaultCruiseSpeed = value.toDouble();
    emit defaultCruiseSpeedChanged(_defaultCruiseSpeed);
}

void Vehicle::_offlineHoverSpeedSettingChanged(QVariant value)
{
    _defaultHoverSpeed = value.toDouble();
    emit defaultHoverSpeedChanged(_defaultHoverSpeed);
}

std::shared_ptr<LinkInterface> Vehicle::primaryLink() const
{
    return _vehicleLinkManager ? _vehicleLinkManager->primaryLink() : std::shared_ptr<LinkInterface>();
}

bool Vehicle::sendMessageOnLinkThreadSafe(LinkInterface *link, mavlink_message_t message)
{
    if (!link || !link->isConnected()) {
        qCDebug(VehicleLog) << "sendMessageOnLinkThreadSafe" << link << "not connected!";
        return false;
    }
    _firmwarePlugin->adjustOutgoingMavlinkMessageThreadSafe(this, link, &message);
    link->sendMessageThreadSafe(message);
    ++_messagesSent;
    if (QThread::currentThread() == thread()) {
        emit messagesSentChanged();
        return true;
    }
    // From another thread (the joystick's, at its send rate) the signal is queued: only for a
    // listener and one at a time, so the vehicle's thread is not woken for every message.
    static const QMetaMethod changed = QMetaMethod::fromSignal(&Vehicle::messagesSentChanged);
    if (isSignalConnected(changed) && !_messagesSentChangePending.exchange(true)) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                _messagesSentChangePending.store(false);
                emit messagesSentChanged();
            },
            Qt::QueuedConnection);
    }
    return true;
}

void Vehicle::_mavlinkMessageReceived(LinkInterface *link, mavlink_message_t message)
{
    // Only this system's messages, broadcasts on a link that already serves it, and
    // the own radio's RADIO_STATUS.
    const bool ownLink = _vehicleLinkManager->containsLink(link);
    if (message.sysid != _id) {
        const bool broadcast = message.sysid == 0;
        const bool radioStatus = message.msgid == MAVLINK_MSG_ID_RADIO_STATUS;
        // A system id 0 message on a link this vehicle is not heard on belongs to someone else.
        if (!ownLink || !(broadcast || radioStatus)) {
            return;
        }
    }

    // Activity, counters and sequence tracking come before any filter of the plugins.
    _vehicleLinkManager->mavlinkMessageReceived(link, message);
    ++_messagesReceived;
    emit messagesReceivedChanged();
    _trackSequence(message);

    // Plugins may change or drop the message.
    if (!_firmwarePlugin->adjustIncomingMavlinkMessage(this, &message)) {
        return;
    }
    ZVRCorePlugin *corePlugin = BrantelModCorePlugin::instance();
    if (corePlugin && !corePlugin->filterMavlinkMessage(this, link, message)) {
        return;
    }

    // The terrain protocol; these two end here.
    if (message.msgid == MAVLINK_MSG_ID_TERRAIN_REPORT || message.msgid == MAVLINK_MSG_ID_TERRAIN_REQUEST) {
        if (_terrainProtocolHandler) {
            if (message.msgid == MAVLINK_MSG_ID_TERRAIN_REPORT) {
                _terrainProtocolHandler->_handleTerrainReport(message);
            } else {
                _terrainProtocolHandler->_handleTerrainRequest(message);
            }
        }
        return;
    }

    _parameterManager->mavlinkMessageReceived(message);
    _imageProtocolManager->mavlinkMessageReceived(message);
    // Remote ID
    if (message.msgid == MAVLINK_MSG_ID_OPEN_DRONE_ID_ARM_STATUS && _remoteIDManager) {
        _remoteIDManager->_handleArmStatus(message);
    }
    _requestMessageCoordinator->handleReceivedMessage(message);

    // Telemetry groups (the lists first create the groups a message names), then the vehicle's own facts.
    _batteryFactGroupListModel->handleMessageForFactGroupCreation(this, message);
    _escStatusFactGroupListModel->handleMessageForFactGroupCreation(this, message);
    for (FactGroup *group : std::as_const(_nameToFactGroupMap)) {
        group->handleMessage(this, message);
    }
    handleMessage(this, message);

    // The handlers, in subscription order per message id.
    _messageRouter->dispatch(link, message);

    // Last, for everyone else listening.
    emit mavlinkMessageReceived(message);
}

// The vehicle's own handlers. New families of messages subscribe to the router from
// their own classes rather than adding here.
void Vehicle::_subscribeMessageHandlers()
{
    const auto on = [this](uint32_t messageId, void (Vehicle::*handler)(const mavlink_message_t &)) {
        _messageRouter->subscribe(messageId, this,
                                  [this, handler](LinkInterface *, const mavlink_message_t &message) {
                                      (this->*handler)(message);
                                  });
    };
    on(MAVLINK_MSG_ID_HEARTBEAT, &Vehicle::_handleHeartbeat);
    on(MAVLINK_MSG_ID_EXTENDED_SYS_STATE, &Vehicle::_handleExtendedSysState);
    on(MAVLINK_MSG_ID_COMMAND_ACK, &Vehicle::_handleCommandAck);
    on(MAVLINK_MSG_ID_CURRENT_MODE, &Vehicle::_handleCurrentMode);
    on(MAVLINK_MSG_ID_SERIAL_CONTROL, &Vehicle::_handleSerialControl);
    _messageRouter->subscribe(MAVLINK_MSG_ID_MESSAGE_INTERVAL, this,
                              [this](LinkInterface *, const mavlink_message_t &message) {
                                  _messageIntervalManager->handleMessageInterval(message);
                              });
    _messageRouter->subscribe(MAVLINK_MSG_ID_STATUSTEXT, this,
                              [this](LinkInterface *, const mavlink_message_t &message) {
                                  _statusTextHandler->_handleStatusText(message);
                              });
    on(MAVLINK_MSG_ID_AVAILABLE_MODES_MONITOR, &Vehicle::_handleAvailableModesMonitor);

    // ADS-B traffic this vehicle reports joins the one traffic list.
    _messageRouter->subscribe(MAVLINK_MSG_ID_ADSB_VEHICLE, this, [](LinkInterface *, const mavlink_message_t &message) {
        if (ADSBVehicleManager *adsbVehicleManager = ADSBVehicleManager::instance()) {
            adsbVehicleManager->_handleADSBVehicle(message);
        }
    });
}

void Vehicle::_handleAvailableModesMonitor(const mavlink_message_t &message)
{
    if (!_initialConnectStateMachine->isRunning()) {
        mavlink_available_modes_monitor_t monitor;
        mavlink_msg_available_modes_monitor_decode(&message, &monitor);
        _standardModes->availableModesMonitorReceived(monitor.seq);
    }
}

void Vehicle::_trackSequence(const mavlink_message_t &message)
{
    if (!_sequenceTrackingStarted) {
        if (message.msgid != MAVLINK_MSG_ID_HEARTBEAT) {
            return;
        }
        _sequenceTrackingStarted = true;
        _trackedComponentId = message.compid;
        _expectedSequence = static_cast<uint8_t>(message.seq + 1);
        return;
    }
    if (message.compid != _trackedComponentId) {
        return;
    }
    const uint8_t lost = static_cast<uint8_t>(message.seq - _expectedSequence);
    _expectedSequence = static_cast<uint8_t>(message.seq + 1);
    if (lost != 0) {
        _messagesLost += lost;
        emit messagesLostChanged();
    }
}

void Vehicle::_handleHeartbeat(const mavlink_message_t &message)
{
    if (message.compid != _defaultComponentId) {
        return;
    }
    mavlink_heartbeat_t heartbeat;
    mavlink_msg_heartbeat_decode(&message, &heartbeat);

    // ArduPilot without arming reports "armed" through the motor outputs of SYS_STATUS.
    const bool sysStatusDecidesArmed = apmFirmware() && _arduPilotArmingNotRequired()
                                       && (_onboardControlSensorsPresent & MAV_SYS_STATUS_SENSOR_MOTOR_OUTPUTS);
    if (!sysStatusDecidesArmed) {
        _setArmedState(heartbeat.base_mode & MAV_MODE_FLAG_SAFETY_ARMED);
    }

    if (heartbeat.base_mode != _baseMode || heartbeat.custom_mode != _customMode) {
        _setFlightModePair(heartbeat.base_mode, heartbeat.custom_mode);
    }
}

void Vehicle::_handleExtendedSysState(const mavlink_message_t &message)
{
    if (message.compid != _defaultComponentId) {
        return;
    }
    mavlink_extended_sys_state_t state;
    mavlink_msg_extended_sys_state_decode(&message, &state);
    switch (state.landed_state) {
    case MAV_LANDED_STATE_ON_GROUND:
        _setFlying(false);
        if (_armed && _landing) {
            _setLanding(false);
        }
        break;
    case MAV_LANDED_STATE_TAKEOFF:
    case MAV_LANDED_STATE_IN_AIR:
        _setFlying(true);
        if (_armed && _landing) {
            _setLanding(false);
        }
        break;
    case MAV_LANDED_STATE_LANDING:
        _setFlying(true);
        if (_armed && !_landing) {
            _setLanding(true);
        }
        break;
    default:
        break;
    }

    if (_vehicleType >= MAV_TYPE_VTOL_TAILSITTER_DUOROTOR && _vehicleType <= MAV_TYPE_VTOL_RESERVED5) {
        const bool fwdFlight = state.vtol_state == MAV_VTOL_STATE_FW;
        if (fwdFlight != _vtolInFwdFlight) {
            _vtolInFwdFlight = fwdFlight;
            emit vtolInFwdFlightChanged(_vtolInFwdFlight);
        }
    }
}

void Vehicle::_handleCommandAck(const mavlink_message_t &message)
{
    mavlink_command_ack_t ack;
    mavlink_msg_command_ack_decode(&message, &ack);

    if (VehicleLog().isDebugEnabled()) {
        qCDebug(VehicleLog).noquote() << QStringLiteral("_handleCommandAck command(%1) result(%2)")
                                             .arg(MissionCommandTree::instance()->rawName(ack.command),
                                                  ZVRMAVLink::mavResultToString(ack.result));
    }

    if (ack.result == MAV_RESULT_ACCEPTED) {
        if (ack.command == MAV_CMD_DO_SET_ROI_LOCATION) {
            _isROIEnabled = true;
            emit isROIEnabledChanged();
        } else if (ack.command == MAV_CMD_DO_SET_ROI_NONE) {
            _isROIEnabled = false;
            emit isROIEnabledChanged();
        }
    }
    if (ack.command == MAV_CMD_PREFLIGHT_STORAGE) {
        emit sensorsParametersResetAck(ack.result == MAV_RESULT_ACCEPTED);
    }
    if (ack.command == MAV_CMD_FLASH_BOOTLOADER && ack.result == MAV_RESULT_ACCEPTED) {
        AppMessages::showAppMessage(tr("Bootloader flash succeeded"));
    }

    _mavCommandQueue->handleCommandAck(message, ack);
}

void Vehicle::_handleSerialControl(const mavlink_message_t &message)
{
    mavlink_serial_control_t ser;
    mavlink_msg_serial_control_decode(&message, &ser);
    if (ser.count <= sizeof(ser.data)) {
        emit mavlinkSerialControl(ser.device, ser.flags, ser.timeout, ser.baudrate,
                                  QByteArray(reinterpret_cast<const char *>(ser.data), ser.count));
    } else {
        qCWarning(VehicleLog) << "Invalid count for SERIAL_CONTROL, discarding." << ser.count;
    }
}

void Vehicle::_mavlinkMessageStatus(int uasId, quint64 totalSent, quint64 totalReceived, quint64 totalLoss,
                                    float lossPercent)
{
    if (uasId != _id) {
        return;
    }
    _mavlinkSentCount = totalSent;
    _mavlinkReceivedCount = totalReceived;
    _mavlinkLossCount = totalLoss;
    _mavlinkLossPercent = lossPercent;
    emit mavlinkStatusChanged();
}

void Vehicle::_setServoOutputs(const QList<int> &servoOutputs)
{
    _servoOutputs = servoOutputs;
    emit servoOutputsChanged(_servoOutputs);
}

QVariantList Vehicle::servoOutputsVariant() const
{
    QVariantList list;
    for (int value : _servoOutputs) {
        list.append(value);
    }
    return list;
}

bool Vehicle::usingHighLatencyLink() const
{
    const std::shared_ptr<LinkInterface> link = _vehicleLinkManager ? _vehicleLinkManager->primaryLink() : nullptr;
    return link && link->linkConfiguration() && link->linkConfiguration()->isHighLatency();
}

bool Vehicle::isInitialConnectComplete() const
{
    return !_initialConnectStateMachine || !_initialConnectStateMachine->isRunning();
}

QString Vehicle::flightMode() const
{
    return _firmwarePlugin ? _firmwarePlugin->flightMode(_baseMode, _customMode) : QString();
}

void Vehicle::_setCapabilities(uint64_t capabilityBits, bool reportedByVehicle)
{
    _capabilityBits = capabilityBits;
    _capabilitiesKnown = true;
    _capabilitiesReported = reportedByVehicle;
    emit capabilitiesKnownChanged(true);
    emit capabilityBitsChanged(_capabilityBits);

    const auto supports = [capabilityBits](uint64_t bit) {
        return (capabilityBits & bit) ? QStringLiteral("supports") : QStringLiteral("does not support");
    };
    qCDebug(VehicleLog) << QStringLiteral("Vehicle %1 Mavlink 2.0").arg(supports(MAV_PROTOCOL_CAPABILITY_MAVLINK2));
    qCDebug(VehicleLog) << QStringLiteral("Vehicle %1 MISSION_ITEM_INT").arg(supports(MAV_PROTOCOL_CAPABILITY_MISSION_INT));
    qCDebug(VehicleLog) << QStringLiteral("Vehicle %1 MISSION_COMMAND_INT").arg(supports(MAV_PROTOCOL_CAPABILITY_COMMAND_INT));
    qCDebug(VehicleLog) << QStringLiteral("Vehicle %1 GeoFence").arg(supports(MAV_PROTOCOL_CAPABILITY_MISSION_FENCE));
    qCDebug(VehicleLog) << QStringLiteral("Vehicle %1 RallyPoints").arg(supports(MAV_PROTOCOL_CAPABILITY_MISSION_RALLY));
    qCDebug(VehicleLog) << QStringLiteral("Vehicle %1 Terrain").arg(supports(MAV_PROTOCOL_CAPABILITY_TERRAIN));
}

void Vehicle::_setHomePosition(QGeoCoordinate &homeCoord)
{
    if (homeCoord != _homePosition) {
        _homePosition = homeCoord;
        qCDebug(VehicleLog) << "new home location set at coordinate: " << homeCoord;
        emit homePositionChanged(_homePosition);
    }
}

void Vehicle::_setArmedState(bool armed)
{
    if (armed == _armed) {
        return;
    }
    _armed = armed;
    emit armedChanged(_armed);
    _armedStateApplied(_armed);
    if (_armed) {
        _armedPosition = _coordinate;
        // Position track
        _trajectoryPoints->start();
        _flightTimeTimer.start();
        // A new flight: its camera shots and battery warnings start afresh.
        _clearCameraTriggerPoints();
    } else {
        // Position track
        _trajectoryPoints->stop();
        _flightTimeTimer.stop();
        VideoSettings *videoSettings = SettingsManager::instance()->videoSettings();
        if (videoSettings->disableWhenDisarmed()->rawValue().toBool()) {
            videoSettings->streamEnabled()->setRawValue(false);
            if (const std::function<void()> &stopVideo = s_vehicleStopVideoHook()) {
                stopVideo();
            }
        }
    }
}

void Vehicle::_setFlying(bool flying)
{
    if (flying != _flying) {
        _flying = flying;
        if (flying) {
            if (const ZVRSensors::ZVRPressure *pressure = ZVRSensors::ZVRPressure::instance()) {
                _gcsPressureAtTakeoff = pressure->pressure();
                _gcsTemperatureAtTakeoff = pressure->temperature();
            }
        }
        emit flyingChanged(_flying);
    }
}

void Vehicle::setPrearmError(const QString &prearmError)
{
    _prearmError = prearmError;
    emit prearmErrorChanged(_prearmError);
    if (!_prearmError.isEmpty()) {
        _prearmErrorTimer.start();
    }
}

void Vehicle::_prearmErrorTimeout()
{
    setPrearmError(QString());
}

bool Vehicle::_arduPilotArmingNotRequired() const
{
    const QString name = QStringLiteral("ARMING_REQUIRE");
    return _parameterManager->parameterExists(_defaultComponentId, name)
           && _parameterManager->getParameter(_defaultComponentId, name)->rawValue().toInt() == 0;
}

void Vehicle::_parametersReady(bool parametersReady)
{
    qCDebug(VehicleLog) << "_parametersReady" << parametersReady;

    // While the connect sequence runs it sends the time and sets up auto-disarm itself;
    // doing it here as well would do the once-only work twice.
    const bool connectSequenceRunning = _initialConnectStateMachine && _initialConnectStateMachine->isRunning();
    if (!connectSequenceRunning) {
        _sendZVRTimeToVehicle();
        _sendZVRTimeToVehicle();
    }
    if (parametersReady) {
        // Later "ready" reports (a parameter refresh) must not repeat the work.
        disconnect(_parameterManager, &ParameterManager::parametersReadyChanged, this, &Vehicle::_parametersReady);
        if (!connectSequenceRunning && !_autoDisarmSignallingSetUp) {
            _setupAutoDisarmSignalling();
        }
    }
    _haveMRSpeedLimits = _firmwarePlugin->mulirotorSpeedLimitsAvailable(this);
    _haveFWSpeedLimits = _firmwarePlugin->fixedWingAirSpeedLimitsAvailable(this);
    emit haveMRSpeedLimChanged();
    emit haveFWSpeedLimChanged();
}

void Vehicle::_gotProgressUpdate(float progressValue)
{
    // While the connect sequence runs, its overall progress wins over the parameter download's.
    if (sender() != _initialConnectStateMachine && _initialConnectStateMachine->isRunning()) {
        return;
    }
    // A late report of the finished sequence must not leave the bar half full.
    if (sender() == _initialConnectStateMachine && !_initialConnectStateMachine->isRunning()) {
        progressValue = 0.0f;
    }
    _loadProgress = progressValue;
    emit loadProgressChanged(progressValue);
}

void Vehicle::_sendZVRTimeToVehicle()
{
    const std::shared_ptr<LinkInterface> sharedLink = primaryLink();
    if (!sharedLink) {
        qCDebug(VehicleLog) << "_sendZVRTimeToVehicle: primary link gone!";
        return;
    }
    mavlink_system_time_t systemTime{};
    systemTime.time_unix_usec = static_cast<uint64_t>(QDateTime::currentMSecsSinceEpoch()) * 1000;
    systemTime.time_boot_ms = 0;
    mavlink_message_t message;
    mavlink_msg_system_time_encode_chan(static_cast<uint8_t>(MAVLinkProtocol::instance()->getSystemId()),
                                        static_cast<uint8_t>(MAVLinkProtocol::getComponentId()),
                                        sharedLink->mavlinkChannel(), &message, &systemTime);
    sendMessageOnLinkThreadSafe(sharedLink.get(), message);
}

void Vehicle::_setupAutoDisarmSignalling()
{
    _autoDisarmSignallingSetUp = true;
    const QString name = _firmwarePlugin->autoDisarmParameter(this);
    if (!name.isEmpty() && _parameterManager->parameterExists(_defaultComponentId, name)) {
        connect(_parameterManager->getParameter(_defaultComponentId, name), &Fact::rawValueChanged, this, &Vehicle::autoDisarmChanged);
        emit autoDisarmChanged();
    }
}

void Vehicle::requestDataStream(MAV_DATA_STREAM stream, uint16_t rate, bool sendMultiple)
{
    const std::shared_ptr<LinkInterface> sharedLink = primaryLink();
    if (!sharedLink) {
        qCDebug(VehicleLog) << "requestDataStream: primary link gone!";
        return;
    }
    mavlink_request_data_stream_t dataStream{};
    dataStream.req_stream_id = static_cast<uint8_t>(stream);
    dataStream.req_message_rate = rate;
    dataStream.start_stop = 1;
    dataStream.target_system = static_cast<uint8_t>(_id);
    dataStream.target_component = static_cast<uint8_t>(_defaultComponentId);
    mavlink_message_t message;
    mavlink_msg_request_data_stream_encode_chan(static_cast<uint8_t>(MAVLinkProtocol::instance()->getSystemId()),
                                                static_cast<uint8_t>(MAVLinkProtocol::getComponentId()),
                                                sharedLink->mavlinkChannel(), &message, &dataStream);
    if (sendMultiple) {
        // A repeated request for the same stream replaces the queued one instead of piling up.
        _sendMessageMultipleList.replaceOrAppend(message);
    } else {
        sendMessageOnLinkThreadSafe(sharedLink.get(), message);
    }
}

void Vehicle::_sendMessageMultipleNext()
{
    _sendMessageMultipleList.sendNext(this);
}

void Vehicle::_stopCommandProcessing()
{
    qCDebug(VehicleLog) << "_stopCommandProcessing - stopping timers and clearing pending commands";
    if (_mavCommandQueue) {
        _mavCommandQueue->stop();
    }
    if (_requestMessageCoordinator) {
        _requestMessageCoordinator->stop();
    }
    _sendMultipleTimer.stop();
    _sendMultipleTimer.disconnect();
    _sendMessageMultipleList.clear();
}

QString Vehicle::_vehicleIdSpeech() const
{
    if (MultiVehicleManager::instance()->vehicles()->count() > 1) {
        return tr("Vehicle %1 ").arg(_id);
    }
    return QString();
}

void Vehicle::closeVehicle()
{
    _vehicleLinkManager->closeVehicle();
}

void Vehicle::disconnectVehicle()
{
    _vehicleLinkManager->disconnectVehicle();
}

void Vehicle::sendMavCommand(int compId, MAV_CMD command, bool showError, float param1, float param2, float param3,
                             float param4, float param5, float param6, float param7)
{
    _mavCommandQueue->sendWorker(false, showError, nullptr, compId, command, MAV_FRAME_GLOBAL, param1, param2, param3,
                                 param4, param5, param6, param7);
}

void Vehicle::sendMavCommandInt(int compId, MAV_CMD command, MAV_FRAME frame, bool showError, float param1,
                                float param2, float param3, float param4, double param5, double param6, float param7)
{
    _mavCommandQueue->sendWorker(true, showError, nullptr, compId, command, frame, param1, param2, param3, param4,
                                 param5, param6, param7);
}

void Vehicle::sendMavCommandWithHandler(const MavCmdAckHandlerInfo_t *ackHandlerInfo, int compId, MAV_CMD command,
                                        float param1, float param2, float param3, float param4, float param5,
                                        float param6, float param7)
{
    _mavCommandQueue->sendWorker(false, false, ackHandlerInfo, compId, command, MAV_FRAME_GLOBAL, param1, param2,
                                 param3, param4, param5, param6, param7);
}

void Vehicle::sendMavCommandIntWithHandler(const MavCmdAckHandlerInfo_t *ackHandlerInfo, int compId, MAV_CMD command,
                                           MAV_FRAME frame, float param1, float param2, float param3, float param4,
                                           double param5, double param6, float param7)
{
    _mavCommandQueue->sendWorker(true, false, ackHandlerInfo, compId, command, frame, param1, param2, param3, param4,
                                 param5, param6, param7);
}

void Vehicle::sendCommandWithLambdaFallback(std::function<void()> fallback, bool commandInt, int compId,
                                            MAV_CMD command, MAV_FRAME frame, bool showError, float param1,
                                            float param2, float param3, float param4, double param5, double param6,
                                            float param7)
{
    _mavCommandQueue->sendCommandWithLambdaFallbackWorker(std::move(fallback), commandInt, compId, command, frame,
                                                          showError, param1, param2, param3, param4, param5, param6,
                                                          param7);
}

void Vehicle::requestMessage(RequestMessageResultHandler resultHandler, void *resultHandlerData, int compId,
                             int messageId, float param1, float param2, float param3, float param4, float param5)
{
    _requestMessageCoordinator->requestMessage(resultHandler, resultHandlerData, compId, messageId, param1, param2,
                                               param3, param4, param5);
}

void Vehicle::requestMessage(int compId, int messageId, const RequestMessageFunction &handler)
{
    struct HandlerData
    {
        RequestMessageFunction handler;
    };
    const auto result = [](void *resultHandlerData, MAV_RESULT commandResult,
                           RequestMessageResultHandlerFailureCode_t failureCode, const mavlink_message_t &message) {
        std::unique_ptr<HandlerData> data(static_cast<HandlerData *>(resultHandlerData));
        if (data->handler) {
            data->handler(commandResult, static_cast<int>(failureCode), message);
        }
    };
    _requestMessageCoordinator->requestMessage(result, new HandlerData{handler}, compId, messageId);
}

void Vehicle::setMessageRate(uint8_t compId, uint16_t msgId, int32_t rate)
{
    _messageIntervalManager->setMessageRate(compId, msgId, rate);
}

// Position track, terrain, Remote ID

FactGroup *Vehicle::terrainFactGroup() const
{
    return _terrainFactGroup;
}

void Vehicle::updateFlightDistance(double distance)
{
    if (Fact *fact = getFact(QStringLiteral("flightDistance"))) {
        fact->setRawValue(fact->rawValue().toDouble() + distance);
    }
}

// ---- Message handlers, derived state and the CSV telemetry log ----

namespace {

using ZVR::kNaN;

} // namespace

FactGroup *Vehicle::gpsFactGroup() const
{
    return _gpsFactGroup;
}

FactGroup *Vehicle::gps2FactGroup() const
{
    return _gps2FactGroup;
}

FactGroup *Vehicle::windFactGroup() const
{
    return _windFactGroup;
}

bool Vehicle::sendControlRequestAllowed() const
{
    return _gcsControlHandler->sendControlRequestAllowed();
}

uint8_t Vehicle::gcsMain() const
{
    return _gcsControlHandler->gcsMain();
}

bool Vehicle::gcsControlStatusFlags_SystemManager() const
{
    return _gcsControlHandler->gcsControlStatusFlags_SystemManager();
}

bool Vehicle::gcsControlStatusFlags_TakeoverAllowed() const
{
    return _gcsControlHandler->gcsControlStatusFlags_TakeoverAllowed();
}

bool Vehicle::firstControlStatusReceived() const
{
    return _gcsControlHandler->firstControlStatusReceived();
}

QTimer *Vehicle::requestOperatorControlTimer()
{
    return _gcsControlHandler->requestOperatorControlTimer();
}

QString Vehicle::csvLogFileName() const
{
    return _csvTelemetryLog ? _csvTelemetryLog->fileName() : QString();
}

// Called by the common initialisation of both kinds of vehicle.
void Vehicle::_initMessageHandling()
{
    _sysStatusSensorInfo = new SysStatusSensorInfo(this);

    _initPIDTuningTelemetry();

    connect(this, &Vehicle::coordinateChanged, this, &Vehicle::_updateDistanceHeadingHome);
    connect(this, &Vehicle::coordinateChanged, this, &Vehicle::_updateDistanceHeadingGCS);
    connect(this, &Vehicle::homePositionChanged, this, &Vehicle::_updateDistanceHeadingHome);
    connect(this, &Vehicle::hobbsMeterChanged, this, &Vehicle::_updateHobbsMeter);
    connect(this, &Vehicle::vehicleTypeChanged, this, &Vehicle::inFwdFlightChanged);
    connect(this, &Vehicle::vtolInFwdFlightChanged, this, &Vehicle::inFwdFlightChanged);
    if (ZVRPositionManager *positionManager = ZVRPositionManager::instance()) {
        connect(positionManager, &ZVRPositionManager::gcsPositionChanged, this, &Vehicle::_updateDistanceHeadingGCS);
        connect(positionManager, &ZVRPositionManager::gcsPositionChanged, this, &Vehicle::_updateHomepoint);
    }

    connect(_missionManager, &PlanManager::newMissionItemsAvailable, this, &Vehicle::_firstMissionLoadComplete);
    connect(_geoFenceManager, &GeoFenceManager::loadComplete, this, &Vehicle::_firstGeoFenceLoadComplete);
    connect(_rallyPointManager, &RallyPointManager::loadComplete, this, &Vehicle::_firstRallyPointLoadComplete);

    connect(&_flightTimeTimer, &QTimer::timeout, this, &Vehicle::_updateFlightTime);
}

// Called by the link vehicle's constructor only: the offline-editing vehicle announces
// nothing and writes no CSV log.
void Vehicle::_initLinkVehicleHandling()
{
    connect(this, &Vehicle::flightModeChanged, this, &Vehicle::_handleFlightModeChanged);
    connect(this, &Vehicle::armedChanged, this, &Vehicle::_announceArmedChanged);
    connect(MultiVehicleManager::instance(), &MultiVehicleManager::parameterReadyVehicleAvailableChanged, this,
            &Vehicle::_vehicleParamLoaded);

    _csvTelemetryLog = new CsvTelemetryLog(this);
}

// Arming-time bookkeeping of the handlers and derived state.
void Vehicle::_armedStateApplied(bool armed)
{
    if (armed) {
        _flightElapsedTimer.start();
        flightDistance()->setRawValue(0);
        flightTime()->setRawValue(0);
        _healthHandler->clearAnnouncedBatteryStates();
    } else {
        _flightElapsedTimer.invalidate();
    }
}

void Vehicle::_say(const QString &text) const
{
    if (AudioOutput *audio = AudioOutput::instance()) {
        audio->say(text.toLower());
    }
}

void Vehicle::_setCoordinate(const QGeoCoordinate &coordinate, bool alwaysSignal)
{
    if (coordinate != _coordinate) {
        _coordinate = coordinate;
        emit coordinateChanged(_coordinate);
    } else if (alwaysSignal) {
        emit coordinateChanged(_coordinate);
    }
}

void Vehicle::_setFlightModePair(uint8_t baseMode, uint32_t customMode)
{
    const QString previousName = (_baseMode == 0 && _customMode == 0) ? QString() : flightMode();
    _baseMode = baseMode;
    _customMode = customMode;
    const QString newName = flightMode();
    if (newName != previousName) {
        emit flightModeChanged(newName);
    }
}

void Vehicle::_setArmedDirectly(bool armed)
{
    if (armed != _armed) {
        _armed = armed;
        emit armedChanged(_armed);
    }
}

void Vehicle::_setReadyToFlyAvailable(bool readyToFlyAvailable)
{
    if (readyToFlyAvailable != _readyToFlyAvailable) {
        _readyToFlyAvailable = readyToFlyAvailable;
        emit readyToFlyAvailableChanged(_readyToFlyAvailable);
    }
}

void Vehicle::_setReadyToFly(bool readyToFly)
{
    if (readyToFly != _readyToFly) {
        _readyToFly = readyToFly;
        emit readyToFlyChanged(_readyToFly);
    }
}

void Vehicle::_setAllSensorsHealthy(bool allSensorsHealthy)
{
    if (allSensorsHealthy != _allSensorsHealthy) {
        _allSensorsHealthy = allSensorsHealthy;
        emit allSensorsHealthyChanged(_allSensorsHealthy);
    }
}

void Vehicle::_setSensorsPresentBits(uint32_t present)
{
    if (present != _onboardControlSensorsPresent) {
        _onboardControlSensorsPresent = present;
        emit sensorsPresentBitsChanged(sensorsPresentBits());
        emit requiresGpsFixChanged();
    }
}

void Vehicle::_setSensorsEnabledBits(uint32_t enabled)
{
    if (enabled != _onboardControlSensorsEnabled) {
        _onboardControlSensorsEnabled = enabled;
        emit sensorsEnabledBitsChanged(sensorsEnabledBits());
    }
}

void Vehicle::_setSensorsHealthBits(uint32_t health)
{
    if (health != _onboardControlSensorsHealth) {
        _onboardControlSensorsHealth = health;
        emit sensorsHealthBitsChanged(sensorsHealthBits());
    }
}

void Vehicle::_setSensorsUnhealthyBits(uint32_t unhealthy)
{
    if (unhealthy != _onboardControlSensorsUnhealthy) {
        _onboardControlSensorsUnhealthy = unhealthy;
        emit sensorsUnhealthyBitsChanged(sensorsUnhealthyBits());
    }
}

// Sets the four sensor masks together, then signals each that changed.
void Vehicle::_setSensorBits(uint32_t present, uint32_t enabled, uint32_t health, uint32_t unhealthy)
{
    const bool presentChanged = present != _onboardControlSensorsPresent;
    const bool enabledChanged = enabled != _onboardControlSensorsEnabled;
    const bool healthChanged = health != _onboardControlSensorsHealth;
    const bool unhealthyChanged = unhealthy != _onboardControlSensorsUnhealthy;
    _onboardControlSensorsPresent = present;
    _onboardControlSensorsEnabled = enabled;
    _onboardControlSensorsHealth = health;
    _onboardControlSensorsUnhealthy = unhealthy;
    if (presentChanged) {
        emit sensorsPresentBitsChanged(sensorsPresentBits());
        emit requiresGpsFixChanged();
    }
    if (enabledChanged) {
        emit sensorsEnabledBitsChanged(sensorsEnabledBits());
    }
    if (healthChanged) {
        emit sensorsHealthBitsChanged(sensorsHealthBits());
    }
    if (unhealthyChanged) {
        emit sensorsUnhealthyBitsChanged(sensorsUnhealthyBits());
    }
}

void Vehicle::_setLanding(bool landing)
{
    if (landing != _landing) {
        _landing = landing;
        emit landingChanged(_landing);
    }
}

void Vehicle::_handleCurrentMode(const mavlink_message_t &message)
{
    if (message.compid != _defaultComponentId) {
        return;
    }
    mavlink_current_mode_t currentMode;
    mavlink_msg_current_mode_decode(&message, &currentMode);
    // Recorded only; the mode name still comes from the heartbeat.
    if (currentMode.intended_custom_mode != 0) {
        _reportsCurrentMode = true;
        _intendedCustomMode = currentMode.intended_custom_mode;
    }
}

// ---- Derived state ----

void Vehicle::_updateDistanceHeadingHome()
{
    if (_coordinate.isValid() && _homePosition.isValid()) {
        distanceToHome()->setRawValue(_coordinate.distanceTo(_homePosition));
        if (distanceToHome()->rawValue().toDouble() > 1.0) {
            headingToHome()->setRawValue(_coordinate.azimuthTo(_homePosition));
            headingFromHome()->setRawValue(_homePosition.azimuthTo(_coordinate));
        } else {
            headingToHome()->setRawValue(kNaN);
            headingFromHome()->setRawValue(kNaN);
        }
    } else {
        distanceToHome()->setRawValue(kNaN);
        headingToHome()->setRawValue(kNaN);
        headingFromHome()->setRawValue(kNaN);
    }
}

void Vehicle::_updateDistanceHeadingGCS()
{
    const QGeoCoordinate gcsPosition =
        ZVRPositionManager::instance() ? ZVRPositionManager::instance()->gcsPosition() : QGeoCoordinate();
    if (_coordinate.isValid() && gcsPosition.isValid()) {
        distanceToGCS()->setRawValue(_coordinate.distanceTo(gcsPosition));
        headingFromGCS()->setRawValue(gcsPosition.azimuthTo(_coordinate));
    } else {
        distanceToGCS()->setRawValue(kNaN);
        headingFromGCS()->setRawValue(kNaN);
    }
}

void Vehicle::_updateHomepoint()
{
    const QList<MAV_CMD> supported =
        _firmwarePlugin->supportedMissionCommands(ZVRMAVLink::vehicleClassFromMavType(_vehicleType));
    if (!supported.contains(MAV_CMD_DO_SET_HOME)
        || !SettingsManager::instance()->flyViewSettings()->updateHomePosition()->rawValue().toBool()) {
        return;
    }
    const QGeoCoordinate gcsPosition = ZVRPositionManager::instance()->gcsPosition();
    if (!gcsPosition.isValid() || !_coordinate.isValid()) {
        return;
    }
    sendMavCommand(_defaultComponentId, MAV_CMD_DO_SET_HOME, false /* showError */, 0.0f, 0.0f, 0.0f, 0.0f,
                   static_cast<float>(gcsPosition.latitude()), static_cast<float>(gcsPosition.longitude()),
                   static_cast<float>(gcsPosition.altitude()));
}

void Vehicle::_updateFlightTime()
{
    if (_flightElapsedTimer.isValid()) {
        flightTime()->setRawValue(_flightElapsedTimer.elapsed() / 1000.0);
    }
}

void Vehicle::_updateHobbsMeter()
{
    hobbs()->setRawValue(_firmwarePlugin->getHobbsMeter(this));
}

void Vehicle::_vehicleParamLoaded(bool ready)
{
    if (ready) {
        emit hobbsMeterChanged();
    }
}

void Vehicle::_handleFlightModeChanged(const QString &flightMode)
{
    if (flightMode != _lastAnnouncedFlightMode) {
        _lastAnnouncedFlightMode = flightMode;
        _say(tr("%1 %2 flight mode").arg(_vehicleIdSpeech(), flightMode));
    }
    emit guidedModeChanged(_firmwarePlugin->isGuidedMode(this));
}

void Vehicle::_announceArmedChanged(bool armed)
{
    _say(QStringLiteral("%1 %2").arg(_vehicleIdSpeech(), armed ? tr("armed") : tr("disarmed")));
    if (armed) {
        _armedPosition = _coordinate;
        emit armedPositionChanged();
    }
}

void Vehicle::_firstMissionLoadComplete()
{
    disconnect(_missionManager, &PlanManager::newMissionItemsAvailable, this, &Vehicle::_firstMissionLoadComplete);
}

void Vehicle::_missionCurrentIndexChanged(int currentIndex)
{
    // Firmware that keeps no home item numbers its items one lower than the plan does.
    const bool homeIsItemZero = _firmwarePlugin && _firmwarePlugin->sendHomePositionToVehicle();
    missionItemIndex()->setRawValue(qMax(0, homeIsItemZero ? currentIndex : currentIndex + 1));

    const QList<MissionItem *> &items = _missionManager->missionItems();
    double heading = qQNaN();
    if (currentIndex >= 0 && currentIndex < items.count() && _coordinate.isValid()) {
        const QGeoCoordinate target = items[currentIndex]->coordinate();
        if (target.isValid() && (target.latitude() != 0.0 || target.longitude() != 0.0)) {
            heading = _coordinate.azimuthTo(target);
        }
    }
    headingToNextWP()->setRawValue(heading);
}

void Vehicle::_firstGeoFenceLoadComplete()
{
    disconnect(_geoFenceManager, &GeoFenceManager::loadComplete, this, &Vehicle::_firstGeoFenceLoadComplete);
}

void Vehicle::_firstRallyPointLoadComplete()
{
    disconnect(_rallyPointManager, &RallyPointManager::loadComplete, this, &Vehicle::_firstRallyPointLoadComplete);
    _initialPlanRequestComplete = true;
    emit initialPlanRequestCompleteChanged(true);
}

void Vehicle::_initPIDTuningTelemetry()
{
    _mavlinkStreamConfig = std::make_unique<MAVLinkStreamConfig>(
        [this](int messageId, int intervalUs, MAVLinkStreamConfig::ResultHandler onResult) {
            // The command queue calls back through plain data; the handler frees its copy.
            auto *handler = new MAVLinkStreamConfig::ResultHandler(std::move(onResult));
            MavCmdAckHandlerInfo_t handlerInfo{};
            handlerInfo.resultHandler = [](void *data, int, const mavlink_command_ack_t &, MavCmdResultFailureCode_t) {
                std::unique_ptr<MAVLinkStreamConfig::ResultHandler> done(
                    static_cast<MAVLinkStreamConfig::ResultHandler *>(data));
                if (*done) {
                    (*done)();
                }
            };
            handlerInfo.resultHandlerData = handler;
            sendMavCommandWithHandler(&handlerInfo, _defaultComponentId, MAV_CMD_SET_MESSAGE_INTERVAL,
                                      static_cast<float>(messageId), static_cast<float>(intervalUs));
        });
}

FactGroup *Vehicle::setpointFactGroup() const
{
    return _setpointFactGroup;
}

FactGroup *Vehicle::localPositionFactGroup() const
{
    return _localPositionFactGroup;
}

FactGroup *Vehicle::localPositionSetpointFactGroup() const
{
    return _localPositionSetpointFactGroup;
}

// ---- Telemetry fact groups ----

void Vehicle::_initTelemetryFactGroups()
{
    auto *gps = new VehicleGPSFactGroup(this);
    auto *gps2 = new VehicleGPS2FactGroup(this);
    auto *gpsAggregate = new VehicleGPSAggregateFactGroup(this);
    _gpsFactGroup = gps;
    _gps2FactGroup = gps2;
    _gpsAggregateFactGroup = gpsAggregate;
    _windFactGroup = new VehicleWindFactGroup(this);
    _vibrationFactGroup = new VehicleVibrationFactGroup(this);
    _temperatureFactGroup = new VehicleTemperatureFactGroup(this);
    _clockFactGroup = new VehicleClockFactGroup(this);
    _setpointFactGroup = new VehicleSetpointFactGroup(this);
    _distanceSensorFactGroup = new VehicleDistanceSensorFactGroup(this);
    _localPositionFactGroup = new VehicleLocalPositionFactGroup(this);
    _localPositionSetpointFactGroup = new VehicleLocalPositionSetpointFactGroup(this);
    _estimatorStatusFactGroup = new VehicleEstimatorStatusFactGroup(this);
    _ekfStatusFactGroup = new VehicleEKFStatusFactGroup(this);
    _hygrometerFactGroup = new VehicleHygrometerFactGroup(this);
    _generatorFactGroup = new VehicleGeneratorFactGroup(this);
    _efiFactGroup = new VehicleEFIFactGroup(this);
    _rpmFactGroup = new VehicleRPMFactGroup(this);
    _terrainFactGroup = new TerrainFactGroup(this);
    _radioStatusFactGroup = new RadioStatusFactGroup(this);
    _batteryFactGroupListModel = new BatteryFactGroupListModel(this);
    _escStatusFactGroupListModel = new EscStatusFactGroupListModel(this);

    _addFactGroup(_gpsFactGroup, QStringLiteral("gps"));
    _addFactGroup(_gps2FactGroup, QStringLiteral("gps2"));
    _addFactGroup(_gpsAggregateFactGroup, QStringLiteral("gpsAggregate"));
    _addFactGroup(_windFactGroup, QStringLiteral("wind"));
    _addFactGroup(_vibrationFactGroup, QStringLiteral("vibration"));
    _addFactGroup(_temperatureFactGroup, QStringLiteral("temperature"));
    _addFactGroup(_clockFactGroup, QStringLiteral("clock"));
    _addFactGroup(_setpointFactGroup, QStringLiteral("setpoint"));
    _addFactGroup(_distanceSensorFactGroup, QStringLiteral("distanceSensor"));
    _addFactGroup(_localPositionFactGroup, QStringLiteral("localPosition"));
    _addFactGroup(_localPositionSetpointFactGroup, QStringLiteral("localPositionSetpoint"));
    _addFactGroup(_estimatorStatusFactGroup, QStringLiteral("estimatorStatus"));
    _addFactGroup(_ekfStatusFactGroup, QStringLiteral("ekfStatus"));
    _addFactGroup(_hygrometerFactGroup, QStringLiteral("hygrometer"));
    _addFactGroup(_generatorFactGroup, QStringLiteral("generator"));
    _addFactGroup(_efiFactGroup, QStringLiteral("efi"));
    _addFactGroup(_rpmFactGroup, QStringLiteral("rpm"));
    _addFactGroup(_terrainFactGroup, QStringLiteral("terrain"));
    _addFactGroup(_radioStatusFactGroup, QStringLiteral("radioStatus"));

    gpsAggregate->bindToGps(gps, gps2);
}

FactGroup *Vehicle::gpsAggregateFactGroup() const { return _gpsAggregateFactGroup; }
FactGroup *Vehicle::vibrationFactGroup() const { return _vibrationFactGroup; }
FactGroup *Vehicle::temperatureFactGroup() const { return _temperatureFactGroup; }
FactGroup *Vehicle::clockFactGroup() const { return _clockFactGroup; }
FactGroup *Vehicle::distanceSensorFactGroup() const { return _distanceSensorFactGroup; }
FactGroup *Vehicle::estimatorStatusFactGroup() const { return _estimatorStatusFactGroup; }
FactGroup *Vehicle::ekfStatusFactGroup() const { return _ekfStatusFactGroup; }
FactGroup *Vehicle::hygrometerFactGroup() const { return _hygrometerFactGroup; }
FactGroup *Vehicle::generatorFactGroup() const { return _generatorFactGroup; }
FactGroup *Vehicle::efiFactGroup() const { return _efiFactGroup; }
FactGroup *Vehicle::radioStatusFactGroup() const { return _radioStatusFactGroup; }
QmlObjectListModel *Vehicle::batteries() const { return _batteryFactGroupListModel; }
QmlObjectListModel *Vehicle::escs() const { return _escStatusFactGroupListModel; }

void Vehicle::setPIDTuningTelemetryMode(PIDTuningTelemetryMode mode)
{
    const bool liveUpdates = mode != ModeDisabled;
    setLiveUpdates(liveUpdates);
    _setpointFactGroup->setLiveUpdates(liveUpdates);
    _localPositionFactGroup->setLiveUpdates(liveUpdates);
    _localPositionSetpointFactGroup->setLiveUpdates(liveUpdates);

    switch (mode) {
    case ModeDisabled:
        _mavlinkStreamConfig->restoreAllDefaults();
        break;
    case ModeRateAndAttitude:
        _mavlinkStreamConfig->setHighRateRateAndAttitude();
        break;
    case ModeVelocityAndPosition:
        _mavlinkStreamConfig->setHighRateVelAndPos();
        break;
    case ModeAltitudeAndAirspeed:
        _mavlinkStreamConfig->setHighRateAltAirspeed();
        // Re-centre the altitude plot on where the vehicle is now.
        if (!std::isnan(_altitudeTuningBase)) {
            _altitudeTuningBase += altitudeTuning()->rawValue().toFloat();
            altitudeTuningSetpoint()->setRawValue(0.0f);
            altitudeTuning()->setRawValue(0.0f);
        }
        break;
    }
}

// ---- Identity, status texts and signing ----

void Vehicle::_initIdentityStatusTextsAndSigning()
{
    if (!_offlineEditingVehicle) {
        // The link vehicle is made from its first heartbeat, whose component is the default one.
        _firstHeartbeatComponentId = static_cast<uint8_t>(_defaultComponentId);
    }

    _initEvents();
    connect(_statusTextHandler, &StatusTextHandler::textMessageReceived, this, &Vehicle::_textMessageReceived);
    connect(_statusTextHandler, &StatusTextHandler::newErrorMessage, this, &Vehicle::_errorMessageReceived);
    connect(_eventManager, &MAVLinkEventManager::statusTextMessageFromEvent, this, &Vehicle::_onStatusTextFromEvent);

    connect(_imageProtocolManager, &ImageProtocolManager::imageReady, this, &Vehicle::_imageReady);

    _signingController = new VehicleSigningController(this);
}

QString Vehicle::vehicleUIDStr() const
{
    QStringList bytes;
    for (int i = 0; i < 8; ++i) {
        bytes.append(QStringLiteral("%1").arg((_uid >> (8 * i)) & 0xFF, 2, 16, QLatin1Char('0')).toUpper());
    }
    return bytes.join(QLatin1Char(':'));
}

int Vehicle::motorCountFor(MAV_TYPE vehicleType, uint8_t submarineFrameConfig)
{
    switch (static_cast<int>(vehicleType)) {
    case MAV_TYPE_QUADROTOR:
    case MAV_TYPE_VTOL_TAILSITTER_QUADROTOR:
        return 4;
    case MAV_TYPE_HELICOPTER:
        return 1;
    case MAV_TYPE_HEXAROTOR:
        return 6;
    case MAV_TYPE_OCTOROTOR:
    case 45:
        return 8;
    case MAV_TYPE_TRICOPTER:
        return 3;
    case MAV_TYPE_VTOL_TAILSITTER_DUOROTOR:
        return 2;
    case MAV_TYPE_SUBMARINE: {
        static constexpr int kSubMotors[] = {6, 6, 8, 8, 3, 4, 5, 8};
        return submarineFrameConfig < std::size(kSubMotors) ? kSubMotors[submarineFrameConfig] : -1;
    }
    default:
        return -1;
    }
}

int Vehicle::motorCount() const
{
    uint8_t frameConfig = 0xFF;
    if (_vehicleType == MAV_TYPE_SUBMARINE) {
        const QString name = QStringLiteral("FRAME_CONFIG");
        if (_parameterManager->parameterExists(_firstHeartbeatComponentId, name)) {
            frameConfig = static_cast<uint8_t>(
                _parameterManager->getParameter(_firstHeartbeatComponentId, name)->rawValue().toUInt());
        }
    }
    return motorCountFor(_vehicleType, frameConfig);
}

bool Vehicle::isMultiRotorType(MAV_TYPE vehicleType)
{
    switch (vehicleType) {
    case MAV_TYPE_QUADROTOR:
    case MAV_TYPE_COAXIAL:
    case MAV_TYPE_HELICOPTER:
    case MAV_TYPE_HEXAROTOR:
    case MAV_TYPE_OCTOROTOR:
    case MAV_TYPE_TRICOPTER:
        return true;
    default:
        return false;
    }
}

QString Vehicle::vehicleClassInternalNameFor(MAV_TYPE vehicleType)
{
    if (isMultiRotorType(vehicleType)) {
        return QStringLiteral("MultiRotor");
    }
    const int type = static_cast<int>(vehicleType);
    switch (type) {
    case MAV_TYPE_FIXED_WING:
        return QStringLiteral("FixedWing");
    case MAV_TYPE_AIRSHIP:
        return QStringLiteral("Airship");
    case MAV_TYPE_GROUND_ROVER:
    case MAV_TYPE_SURFACE_BOAT:
        return QStringLiteral("RoverBoat");
    case MAV_TYPE_SUBMARINE:
        return QStringLiteral("Sub");
    case 45:
        return QStringLiteral("Spacecraft");
    default:
        break;
    }
    if (type >= MAV_TYPE_VTOL_TAILSITTER_DUOROTOR && type <= 25) {
        return QStringLiteral("VTOL");
    }
    return QStringLiteral("Generic");
}

QString Vehicle::vehicleClassInternalName() const
{
    return vehicleClassInternalNameFor(_vehicleType);
}

// An official release has no word: a version line then ends in its separating blank.
QString Vehicle::firmwareVersionTypeString() const
{
    switch (_firmwareVersionType) {
    case FIRMWARE_VERSION_TYPE_DEV:
        return QStringLiteral("dev");
    case FIRMWARE_VERSION_TYPE_ALPHA:
        return QStringLiteral("alpha");
    case FIRMWARE_VERSION_TYPE_BETA:
        return QStringLiteral("beta");
    case FIRMWARE_VERSION_TYPE_RC:
        return QStringLiteral("rc");
    default:
        return QString();
    }
}

int Vehicle::versionCompare(const QString &compare) const
{
    return _firmwarePlugin ? _firmwarePlugin->versionCompare(this, compare) : -1;
}

const QVariantList &Vehicle::toolIndicators() const
{
    static const QVariantList empty;
    return _firmwarePlugin ? _firmwarePlugin->toolIndicators(this) : empty;
}

void Vehicle::_imageReady(const QImage &image)
{
    // The image protocol sends rows bottom first.
    AppMessages::storeVehicleImage(static_cast<quint8>(_id), image.mirrored(false, true));
}

uint Vehicle::messageCount() const
{
    return _statusTextHandler->messageCount();
}

bool Vehicle::messageTypeNone() const
{
    return _statusTextHandler->messageType() == StatusTextHandler::MessageNone;
}

bool Vehicle::messageTypeNormal() const
{
    return _statusTextHandler->messageType() == StatusTextHandler::MessageNormal;
}

bool Vehicle::messageTypeWarning() const
{
    return _statusTextHandler->messageType() == StatusTextHandler::MessageWarning;
}

bool Vehicle::messageTypeError() const
{
    return _statusTextHandler->messageType() == StatusTextHandler::MessageError;
}

QString Vehicle::formattedMessages() const
{
    return _statusTextHandler->formattedMessages();
}

void Vehicle::resetAllMessages()
{
    _statusTextHandler->resetAllMessages();
}

void Vehicle::resetErrorLevelMessages()
{
    _statusTextHandler->resetErrorLevelMessages();
}

void Vehicle::_textMessageReceived(MAV_COMPONENT componentId, MAV_SEVERITY severity, QString text,
                                   QString description)
{
    // PX4 marks with a trailing tab the texts it also sends as events.
    if (px4Firmware() && text.endsWith(QLatin1Char('\t'))) {
        qCDebug(VehicleLog) << "Dropping message (expected as event):" << text;
        return;
    }

    bool skipSpeech = false;
    const bool prearmText = text.startsWith(QLatin1String("PreArm"))
                            || (text.startsWith(QLatin1String("preflight"), Qt::CaseInsensitive)
                                && static_cast<int>(severity) >= MAV_SEVERITY_CRITICAL);
    if (prearmText) {
        const EventHandler *handler = _eventManager->existingEventHandler(static_cast<uint8_t>(componentId));
        if (handler && handler->healthAndArmingChecksSupported()) {
            qCDebug(VehicleLog) << "Dropping preflight message (expected as event):" << text;
            return;
        }
        if (_prearmTextFilter.accept(text)) {
            setPrearmError(text);
        } else {
            skipSpeech = true;
        }
    }

    bool speak = static_cast<int>(severity) <= MAV_SEVERITY_NOTICE;
    if (text.startsWith(QLatin1Char('#'))) {
        text.remove(0, 1);
        speak = true;
    }
    if (speak && !skipSpeech) {
        const QString spoken = _firmwarePlugin ? _firmwarePlugin->spokenStatusText(text) : text;
        if (AudioOutput *audio = AudioOutput::instance()) {
            audio->say(spoken.toLower());
        }
    }

    emit textMessageReceived(_id, componentId, severity, text, description);
    // Vehicle text is never markup; only the events' own texts come as HTML.
    _statusTextHandler->handleHTMLEscapedTextMessage(componentId, severity, text.toHtmlEscaped(),
                                                     description.toHtmlEscaped());
}

void Vehicle::_errorMessageReceived(QString message)
{
    // The handler's texts are HTML-escaped for its list; the application escapes what it
    // shows itself, so it gets plain text (escaped twice, "&" would show as "&amp;").
    message.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    if (MultiVehicleManager::instance()->vehicles()->count() > 1) {
        message = tr("Vehicle %1: ").arg(_id) + message;
    }
    AppMessages::showCriticalVehicleMessage(message);
}

void Vehicle::_onStatusTextFromEvent(uint8_t componentId, int severity, const QString &text,
                                     const QString &description)
{
    _statusTextHandler->handleHTMLEscapedTextMessage(static_cast<MAV_COMPONENT>(componentId),
                                                     static_cast<MAV_SEVERITY>(severity), text, description);
}

// ---- Vehicle commands, armed state and guided actions ----

void Vehicle::setArmed(bool armed, bool showError)
{
    sendMavCommand(_defaultComponentId, MAV_CMD_COMPONENT_ARM_DISARM, showError, armed ? 1.0f : 0.0f);
}

void Vehicle::forceArm()
{
    // 2989 tells the autopilot to arm past its pre-arm checks.
    sendMavCommand(_defaultComponentId, MAV_CMD_COMPONENT_ARM_DISARM, true, 1.0f, 2989.0f);
}

void Vehicle::emergencyStop()
{
    // 21196 forces the disarm, in flight as well.
    sendMavCommand(_defaultComponentId, MAV_CMD_COMPONENT_ARM_DISARM, true, 0.0f, 21196.0f);
}

void Vehicle::abortLanding(double climbOutAltitude)
{
    sendMavCommand(_defaultComponentId, MAV_CMD_DO_GO_AROUND, true, static_cast<float>(climbOutAltitude));
}

void Vehicle::landingGearDeploy()
{
    sendMavCommand(_defaultComponentId, MAV_CMD_AIRFRAME_CONFIGURATION, true, -1.0f, 0.0f);
}

void Vehicle::landingGearRetract()
{
    sendMavCommand(_defaultComponentId, MAV_CMD_AIRFRAME_CONFIGURATION, true, -1.0f, 1.0f);
}

void Vehicle::motorTest(int motor, int percent, int timeoutSecs, bool showError)
{
    sendMavCommand(_defaultComponentId, MAV_CMD_DO_MOTOR_TEST, showError, static_cast<float>(motor),
                   static_cast<float>(MOTOR_TEST_THROTTLE_PERCENT), static_cast<float>(percent),
                   static_cast<float>(timeoutSecs), 0.0f, static_cast<float>(MOTOR_TEST_ORDER_BOARD));
}

void Vehicle::triggerSimpleCamera()
{
    sendMavCommand(_defaultComponentId, MAV_CMD_DO_DIGICAM_CONTROL, true, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
}

bool Vehicle::hasGripper() const
{
    return _firmwarePlugin && _firmwarePlugin->hasGripper(this);
}

void Vehicle::sendGripperAction(GRIPPER_ACTIONS gripperAction)
{
    sendMavCommand(_defaultComponentId, MAV_CMD_DO_GRIPPER, true, 0.0f, static_cast<float>(gripperAction));
}

void Vehicle::setVtolInFwdFlight(bool vtolInFwdFlight)
{
    // The flag itself follows the vehicle's EXTENDED_SYS_STATE, not this request.
    if (vtolInFwdFlight == _vtolInFwdFlight) {
        return;
    }
    sendMavCommand(_defaultComponentId, MAV_CMD_DO_VTOL_TRANSITION, true,
                   static_cast<float>(vtolInFwdFlight ? MAV_VTOL_STATE_FW : MAV_VTOL_STATE_MC));
}

void Vehicle::flashBootloader()
{
    if (!apmFirmware()) {
        return;
    }
    // 290876 is the magic that guards the bootloader flash against stray commands.
    sendMavCommand(_defaultComponentId, MAV_CMD_FLASH_BOOTLOADER, true, 0.0f, 0.0f, 0.0f, 0.0f, 290876.0f);
}

void Vehicle::motorInterlock(bool enable)
{
    if (!apmFirmware()) {
        return;
    }
    constexpr float kMotorInterlockAuxFunction = 32.0f;
    sendMavCommand(_defaultComponentId, MAV_CMD_DO_AUX_FUNCTION, true, kMotorInterlockAuxFunction,
                   enable ? 2.0f : 0.0f);
}

void Vehicle::sendCommand(int compId, int command, bool showError, double param1, double param2, double param3,
                          double param4, double param5, double param6, double param7)
{
    sendMavCommand(compId, static_cast<MAV_CMD>(command), showError, static_cast<float>(param1),
                   static_cast<float>(param2), static_cast<float>(param3), static_cast<float>(param4),
                   static_cast<float>(param5), static_cast<float>(param6), static_cast<float>(param7));
}

void Vehicle::setFlightMode(const QString &flightMode)
{
    uint8_t baseMode = 0;
    uint32_t customMode = 0;
    if (!_firmwarePlugin->setFlightMode(flightMode, &baseMode, &customMode)) {
        qCWarning(VehicleLog) << "FirmwarePlugin::setFlightMode failed, flightMode:" << flightMode;
        return;
    }
    const std::shared_ptr<LinkInterface> sharedLink = primaryLink();
    if (!sharedLink) {
        qCDebug(VehicleLog) << "setFlightMode: primary link gone!";
        return;
    }
    const uint8_t newBaseMode =
        static_cast<uint8_t>((_baseMode & ~MAV_MODE_FLAG_DECODE_POSITION_CUSTOM_MODE) | baseMode);
    if (_firmwarePlugin->supportsDoSetModeCommand()) {
        sendMavCommand(_defaultComponentId, MAV_CMD_DO_SET_MODE, true,
                       static_cast<float>(MAV_MODE_FLAG_CUSTOM_MODE_ENABLED), static_cast<float>(customMode));
        return;
    }
    mavlink_message_t message;
    mavlink_msg_set_mode_pack_chan(static_cast<uint8_t>(MAVLinkProtocol::instance()->getSystemId()),
                                   static_cast<uint8_t>(MAVLinkProtocol::getComponentId()),
                                   sharedLink->mavlinkChannel(), &message, static_cast<uint8_t>(_id), newBaseMode,
                                   customMode);
    sendMessageOnLinkThreadSafe(sharedLink.get(), message);
}

void Vehicle::rebootVehicle()
{
    MavCmdAckHandlerInfo_t handlerInfo{};
    handlerInfo.resultHandler = &Vehicle::_rebootCommandResultHandler;
    handlerInfo.resultHandlerData = this;
    sendMavCommandWithHandler(&handlerInfo, _defaultComponentId, MAV_CMD_PREFLIGHT_REBOOT_SHUTDOWN, 1.0f);
}

void Vehicle::_rebootCommandResultHandler(void *resultHandlerData, int compId, const mavlink_command_ack_t &commandAck,
                                          MavCmdResultFailureCode_t failureCode)
{
    Q_UNUSED(compId);
    auto *vehicle = static_cast<Vehicle *>(resultHandlerData);
    if (commandAck.result == MAV_RESULT_ACCEPTED) {
        // The rebooted autopilot's next heartbeat makes a new vehicle.
        vehicle->closeVehicle();
        return;
    }
    switch (failureCode) {
    case MavCmdResultCommandResultOnly:
        qCDebug(VehicleLog) << QStringLiteral("MAV_CMD_PREFLIGHT_REBOOT_SHUTDOWN error(%1)").arg(commandAck.result);
        break;
    case MavCmdResultFailureNoResponseToCommand:
        qCDebug(VehicleLog) << "MAV_CMD_PREFLIGHT_REBOOT_SHUTDOWN failed: no response from vehicle";
        break;
    case MavCmdResultFailureDuplicateCommand:
        qCDebug(VehicleLog) << "MAV_CMD_PREFLIGHT_REBOOT_SHUTDOWN failed: duplicate command";
        break;
    }
    AppMessages::showAppMessage(tr("Vehicle reboot failed."));
}

void Vehicle::startCalibration(ZVRMAVLink::CalibrationType calType)
{
    const std::shared_ptr<LinkInterface> sharedLink = primaryLink();
    if (!sharedLink) {
        qCDebug(VehicleLog) << "startCalibration: primary link gone!";
        return;
    }
    float params[7] = {};
    switch (calType) {
    case ZVRMAVLink::CalibrationRadio:
        params[3] = 1.0f;
        break;
    case ZVRMAVLink::CalibrationGyro:
        params[0] = 1.0f;
        break;
    case ZVRMAVLink::CalibrationMag:
        params[1] = 1.0f;
        break;
    case ZVRMAVLink::CalibrationAccel:
        params[4] = 1.0f;
        break;
    case ZVRMAVLink::CalibrationLevel:
        params[4] = 2.0f;
        break;
    case ZVRMAVLink::CalibrationEsc:
        params[6] = 1.0f;
        break;
    case ZVRMAVLink::CalibrationCopyTrims:
        params[3] = 2.0f;
        break;
    case ZVRMAVLink::CalibrationAPMCompassMot:
        params[5] = 1.0f;
        break;
    case ZVRMAVLink::CalibrationAPMPressureAirspeed:
    case ZVRMAVLink::CalibrationPX4Pressure:
        params[2] = 1.0f;
        break;
    case ZVRMAVLink::CalibrationAPMPreFlight: {
        params[2] = 1.0f;
        // Vehicles that stand still on the ground calibrate their gyros as well.
        const ZVRMAVLink::VehicleClass_t vehicleClass = ZVRMAVLink::vehicleClassFromMavType(_vehicleType);
        if (vehicleClass == ZVRMAVLink::VehicleClassMultiRotor || vehicleClass == ZVRMAVLink::VehicleClassRoverBoat) {
            params[0] = 1.0f;
        }
        break;
    }
    case ZVRMAVLink::CalibrationPX4Airspeed:
        params[5] = 1.0f;
        break;
    case ZVRMAVLink::CalibrationAPMAccelSimple:
        params[4] = 4.0f;
        break;
    case ZVRMAVLink::CalibrationNone:
    default:
        // All zero: cancels a running calibration.
        break;
    }
    mavlink_message_t message;
    mavlink_msg_command_long_pack_chan(static_cast<uint8_t>(MAVLinkProtocol::instance()->getSystemId()),
                                       static_cast<uint8_t>(MAVLinkProtocol::getComponentId()),
                                       sharedLink->mavlinkChannel(), &message, static_cast<uint8_t>(_id),
                                       static_cast<uint8_t>(_defaultComponentId), MAV_CMD_PREFLIGHT_CALIBRATION,
                                       0 /* confirmation */, params[0], params[1], params[2], params[3], params[4],
                                       params[5], params[6]);
    sendMessageOnLinkThreadSafe(sharedLink.get(), message);
}

void Vehicle::setSoloFirmware(bool soloFirmware)
{
    if (soloFirmware != _soloFirmware) {
        _soloFirmware = soloFirmware;
        emit soloFirmwareChanged(_soloFirmware);
    }
}

bool Vehicle::autoDisarm()
{
    const QString name = _firmwarePlugin->autoDisarmParameter(this);
    if (name.isEmpty() || !_parameterManager->parameterExists(_defaultComponentId, name)) {
        return false;
    }
    return _parameterManager->getParameter(_defaultComponentId, name)->rawValue().toDouble() > 0.0;
}

void Vehicle::_refuseAction(const QString &text)
{
    AppMessages::showAppMessage(text, QString());
}

void Vehicle::guidedModeRTL(bool smartRTL)
{
    if (!_firmwarePlugin->isCapable(this, FirmwarePlugin::GuidedModeCapability)) {
        _refuseAction(FirmwarePlugin::guidedModeNotSupportedText());
        return;
    }
    _firmwarePlugin->guidedModeRTL(this, smartRTL);
}

void Vehicle::guidedModeLand()
{
    if (!_firmwarePlugin->isCapable(this, FirmwarePlugin::GuidedModeCapability)) {
        _refuseAction(FirmwarePlugin::guidedModeNotSupportedText());
        return;
    }
    _firmwarePlugin->guidedModeLand(this);
}

void Vehicle::guidedModeTakeoff(double altitudeRelative)
{
    if (!_firmwarePlugin->isCapable(this, FirmwarePlugin::GuidedModeCapability)) {
        _refuseAction(FirmwarePlugin::guidedModeNotSupportedText());
        return;
    }
    _firmwarePlugin->guidedModeTakeoff(this, altitudeRelative);
}

bool Vehicle::guidedModeGotoLocation(const QGeoCoordinate &gotoCoord)
{
    return guidedModeGotoLocation(gotoCoord, 0.0);
}

bool Vehicle::guidedModeGotoLocation(const QGeoCoordinate &gotoCoord, double forwardFlightLoiterRadius)
{
    if (!_firmwarePlugin->isCapable(this, FirmwarePlugin::GuidedModeCapability)) {
        _refuseAction(FirmwarePlugin::guidedModeNotSupportedText());
        return false;
    }
    if (!_coordinate.isValid() || !gotoCoord.isValid()) {
        return false;
    }
    const double maxDistance =
        SettingsManager::instance()->flyViewSettings()->maxGoToLocationDistance()->rawValue().toDouble();
    if (_coordinate.distanceTo(gotoCoord) > maxDistance) {
        const double maxInUserUnits =
            FactMetaData::metersToAppSettingsHorizontalDistanceUnits(maxDistance).toDouble();
        _refuseAction(QStringLiteral("New location is too far. Must be less than %1 %2.")
                          .arg(static_cast<qlonglong>(std::round(maxInUserUnits)))
                          .arg(FactMetaData::appSettingsHorizontalDistanceUnitsString()));
        return false;
    }
    return _firmwarePlugin->guidedModeGotoLocation(this, gotoCoord, forwardFlightLoiterRadius);
}

void Vehicle::guidedModeChangeAltitude(double altitudeChange, bool pauseVehicle)
{
    if (!_firmwarePlugin->isCapable(this, FirmwarePlugin::GuidedModeCapability)) {
        _refuseAction(FirmwarePlugin::guidedModeNotSupportedText());
        return;
    }
    _firmwarePlugin->guidedModeChangeAltitude(this, altitudeChange, pauseVehicle);
}

void Vehicle::guidedModeChangeGroundSpeedMetersSecond(double groundspeed)
{
    if (!_firmwarePlugin->isCapable(this, FirmwarePlugin::GuidedModeCapability)) {
        _refuseAction(FirmwarePlugin::guidedModeNotSupportedText());
        return;
    }
    _firmwarePlugin->guidedModeChangeGroundSpeedMetersSecond(this, groundspeed);
}

void Vehicle::guidedModeChangeEquivalentAirspeedMetersSecond(double airspeed)
{
    if (!_firmwarePlugin->isCapable(this, FirmwarePlugin::GuidedModeCapability)) {
        _refuseAction(FirmwarePlugin::guidedModeNotSupportedText());
        return;
    }
    _firmwarePlugin->guidedModeChangeEquivalentAirspeedMetersSecond(this, airspeed);
}

void Vehicle::guidedModeChangeHeading(const QGeoCoordinate &headingCoord)
{
    if (!_firmwarePlugin->isCapable(this, FirmwarePlugin::ChangeHeadingCapability)) {
        _refuseAction(tr("Change Heading not supported by Vehicle."));
        return;
    }
    _firmwarePlugin->guidedModeChangeHeading(this, headingCoord);
}

void Vehicle::pauseVehicle()
{
    if (!_firmwarePlugin->isCapable(this, FirmwarePlugin::PauseVehicleCapability)) {
        _refuseAction(QStringLiteral("Pause not supported by vehicle."));
        return;
    }
    _firmwarePlugin->pauseVehicle(this);
}

void Vehicle::guidedModeOrbit(const QGeoCoordinate &centerCoord, double radius, double amslAltitude)
{
    if (!_firmwarePlugin->isCapable(this, FirmwarePlugin::OrbitModeCapability)) {
        _refuseAction(QStringLiteral("Orbit mode not supported by Vehicle."));
        return;
    }
    constexpr float kNaNf = std::numeric_limits<float>::quiet_NaN();
    constexpr float kOrbitYawUnchanged = 5.0f; // ORBIT_YAW_BEHAVIOUR_UNCHANGED
    if (_capabilityBits & MAV_PROTOCOL_CAPABILITY_COMMAND_INT) {
        sendMavCommandInt(_defaultComponentId, MAV_CMD_DO_ORBIT, MAV_FRAME_GLOBAL, true, static_cast<float>(radius),
                          kNaNf, kOrbitYawUnchanged, kNaNf, centerCoord.latitude(), centerCoord.longitude(),
                          static_cast<float>(amslAltitude));
    } else {
        sendMavCommand(_defaultComponentId, MAV_CMD_DO_ORBIT, true, static_cast<float>(radius), kNaNf,
                       kOrbitYawUnchanged, kNaNf, static_cast<float>(centerCoord.latitude()),
                       static_cast<float>(centerCoord.longitude()), static_cast<float>(amslAltitude));
    }
}

void Vehicle::guidedModeROI(const QGeoCoordinate &centerCoord)
{
    if (!centerCoord.isValid()) {
        return;
    }
    if (!_firmwarePlugin->isCapable(this, FirmwarePlugin::ROIModeCapability)) {
        _refuseAction(QStringLiteral("ROI mode not supported by Vehicle."));
        return;
    }
    if (px4Firmware()) {
        // The terrain height there is looked up first; the coordinator sends when it has it.
        _terrainQueryCoordinator->roiWithTerrain(centerCoord);
        emit roiCoordChanged(centerCoord);
        return;
    }
    // Beyond any altitude a region of interest can have; NaN is passed on as "unknown".
    const double altitude = centerCoord.altitude();
    if (altitude >= 83000.0 || altitude <= -83000.0) {
        return;
    }
    _terrainQueryCoordinator->sendROICommand(centerCoord, MAV_FRAME_GLOBAL_RELATIVE_ALT, static_cast<float>(altitude));
    emit roiCoordChanged(centerCoord);
}

void Vehicle::stopGuidedModeROI()
{
    if (!_firmwarePlugin->isCapable(this, FirmwarePlugin::ROIModeCapability)) {
        _refuseAction(QStringLiteral("ROI mode not supported by Vehicle."));
        return;
    }
    constexpr float kNaNf = std::numeric_limits<float>::quiet_NaN();
    if (_capabilityBits & MAV_PROTOCOL_CAPABILITY_COMMAND_INT) {
        sendMavCommandInt(_defaultComponentId, MAV_CMD_DO_SET_ROI_NONE, MAV_FRAME_GLOBAL, true, kNaNf, kNaNf, kNaNf,
                          kNaNf, kNaN, kNaN, kNaNf);
    } else {
        sendMavCommand(_defaultComponentId, MAV_CMD_DO_SET_ROI_NONE, true, kNaNf, kNaNf, kNaNf, kNaNf, kNaNf, kNaNf,
                       kNaNf);
    }
}

void Vehicle::setCurrentMissionSequence(int seq)
{
    // Firmware whose missions lack the home item counts one lower.
    if (!_firmwarePlugin->sendHomePositionToVehicle()) {
        seq--;
    }
    const uint16_t sequence = static_cast<uint16_t>(seq);
    // The queue may run the fallback after this vehicle is gone.
    const QPointer<Vehicle> guard(this);
    sendCommandWithLambdaFallback(
        [guard, sequence] {
            if (!guard) {
                return;
            }
            const std::shared_ptr<LinkInterface> sharedLink = guard->primaryLink();
            if (!sharedLink) {
                qCDebug(VehicleLog) << "setCurrentMissionSequence: primary link gone!";
                return;
            }
            // The vehicle was made from its first heartbeat, whose component is the default one.
            mavlink_message_t message;
            mavlink_msg_mission_set_current_pack_chan(static_cast<uint8_t>(MAVLinkProtocol::instance()->getSystemId()),
                                                      static_cast<uint8_t>(MAVLinkProtocol::getComponentId()),
                                                      sharedLink->mavlinkChannel(), &message,
                                                      static_cast<uint8_t>(guard->id()),
                                                      static_cast<uint8_t>(guard->defaultComponentId()), sequence);
            guard->sendMessageOnLinkThreadSafe(sharedLink.get(), message);
        },
        false /* commandInt */, _defaultComponentId, MAV_CMD_DO_SET_MISSION_CURRENT, MAV_FRAME_GLOBAL, true,
        static_cast<float>(sequence));
}

void Vehicle::setEstimatorOrigin(const QGeoCoordinate &centerCoord)
{
    const QPointer<Vehicle> guard(this);
    sendCommandWithLambdaFallback(
        [guard, centerCoord] {
            if (!guard) {
                return;
            }
            const std::shared_ptr<LinkInterface> sharedLink = guard->primaryLink();
            if (!sharedLink) {
                qCDebug(VehicleLog) << "setEstimatorOrigin: primary link gone!";
                return;
            }
            mavlink_message_t message;
            mavlink_msg_set_gps_global_origin_pack_chan(
                static_cast<uint8_t>(MAVLinkProtocol::instance()->getSystemId()),
                static_cast<uint8_t>(MAVLinkProtocol::getComponentId()), sharedLink->mavlinkChannel(), &message,
                static_cast<uint8_t>(guard->id()), ZVRIntegerConversion::truncatedInt32(centerCoord.latitude() * 1e7),
                ZVRIntegerConversion::truncatedInt32(centerCoord.longitude() * 1e7), ZVRIntegerConversion::truncatedInt32(centerCoord.altitude() * 1000.0),
                0 /* time_usec */);
            guard->sendMessageOnLinkThreadSafe(sharedLink.get(), message);
        },
        true /* commandInt */, _defaultComponentId, MAV_CMD_DO_SET_GLOBAL_ORIGIN, MAV_FRAME_GLOBAL, false, 0.0f, 0.0f,
        0.0f, 0.0f, centerCoord.latitude(), centerCoord.longitude(), static_cast<float>(centerCoord.altitude()));
}

// ---- MAVLink FTP client replacement

void Vehicle::setActuators(Actuators *actuators)
{
    // The first actuator object stays for the vehicle's life; QML and the setup pages hold it.
    if (_actuators || !actuators) {
        return;
    }
    _actuators = actuators;
    emit actuatorsChanged();
}

void Vehicle::setFtpManager(FTPManager *ftpManager)
{
    if (!ftpManager || ftpManager == _ftpManager) {
        return;
    }
    ftpManager->setParent(this);
    delete _ftpManager;
    _ftpManager = ftpManager;
}

// ---- Firmware version from the firmware plugin ----

void Vehicle::setFirmwareVersion(int majorVersion, int minorVersion, int patchVersion, int versionType)
{
    _firmwareMajorVersion = majorVersion;
    _firmwareMinorVersion = minorVersion;
    _firmwarePatchVersion = patchVersion;
    _firmwareVersionType = versionType;
    emit firmwareVersionChanged();
}

// ---- MAVLink events and the health and arming check report ----

void Vehicle::_initEvents()
{
    MAVLinkEventManager::VehicleHooks hooks;
    hooks.vehicleSystemId = [this]() { return static_cast<uint8_t>(_id); };
    hooks.ourSystemId = []() { return static_cast<uint8_t>(MAVLinkProtocol::instance()->getSystemId()); };
    hooks.currentCustomMode = [this]() { return _reportsCurrentMode ? _intendedCustomMode : _customMode; };
    hooks.px4Firmware = [this]() { return px4Firmware(); };
    hooks.takeoffFlightMode = [this]() { return _firmwarePlugin ? _firmwarePlugin->takeOffFlightMode() : QString(); };
    hooks.missionFlightMode = [this]() { return _firmwarePlugin ? _firmwarePlugin->missionFlightMode() : QString(); };
    hooks.customModeForFlightMode = [this](const QString &flightMode, uint32_t *customMode) {
        uint8_t baseMode = 0;
        return _firmwarePlugin && _firmwarePlugin->setFlightMode(flightMode, &baseMode, customMode);
    };
    hooks.sendRequestEvent = [this](const mavlink_request_event_t &request) {
        const std::shared_ptr<LinkInterface> link = primaryLink();
        if (!link) {
            return; // the handler asks again in 100 ms
        }
        mavlink_message_t message;
        mavlink_msg_request_event_encode_chan(static_cast<uint8_t>(MAVLinkProtocol::instance()->getSystemId()),
                                              MAVLinkEventManager::OurComponentId, link->mavlinkChannel(), &message,
                                              &request);
        sendMessageOnLinkThreadSafe(link.get(), message);
    };
    _eventManager = new MAVLinkEventManager(this, std::move(hooks));
    connect(this, &Vehicle::flightModeChanged, _eventManager, &MAVLinkEventManager::onFlightModeChanged);

    for (const uint32_t messageId : {MAVLINK_MSG_ID_EVENT, MAVLINK_MSG_ID_CURRENT_EVENT_SEQUENCE,
                                     MAVLINK_MSG_ID_RESPONSE_EVENT_ERROR}) {
        _messageRouter->subscribe(messageId, this, [this](LinkInterface *, const mavlink_message_t &message) {
            _eventManager->handleEventMessage(message);
        });
    }
}

HealthAndArmingCheckReport *Vehicle::healthAndArmingCheckReport() const
{
    return _eventManager->healthAndArmingCheckReport();
}

// ---- Manual control, RC overrides, operator control, obstacle distance, supports ----

namespace {

// A stick product in MANUAL_CONTROL units. Clamped to the field's defined range before the
// cast: a float outside int16's range would make the conversion undefined.
int16_t manualControlField(float value)
{
    const float scaled = value * 1000.0f;
    if (std::isnan(scaled)) {
        return 0;
    }
    return static_cast<int16_t>(std::clamp(scaled, -1000.0f, 1000.0f));
}

constexpr uint16_t kRcLeaveAlone = UINT16_MAX;
constexpr uint16_t kRcReleaseLow = 0;               // chan5..chan8 back to the radio
constexpr uint16_t kRcReleaseHigh = UINT16_MAX - 1; // chan9 and up back to the radio
constexpr int kRcFirstAuxChannel = 4;               // index of chan5
constexpr int kRcFirstHighAuxChannel = 8;           // index of chan9

std::array<uint16_t, 18> releasedRcChannels()
{
    std::array<uint16_t, 18> channels{};
    for (int i = 0; i < kRcFirstAuxChannel; ++i) {
        channels[i] = kRcLeaveAlone;
    }
    for (int i = kRcFirstAuxChannel; i < kRcFirstHighAuxChannel; ++i) {
        channels[i] = kRcReleaseLow;
    }
    channels[8] = kRcReleaseHigh;
    channels[9] = kRcReleaseHigh;
    return channels;
}

} // namespace

void Vehicle::_initManualControl()
{
    _revertAllowTakeoverTimer.setSingleShot(true);
    _objectAvoidance = new VehicleObjectAvoidance(this, this);
    _messageRouter->subscribe(MAVLINK_MSG_ID_OBSTACLE_DISTANCE, this,
                              [this](LinkInterface *, const mavlink_message_t &message) {
                                  mavlink_obstacle_distance_t obstacles{};
                                  mavlink_msg_obstacle_distance_decode(&message, &obstacles);
                                  _objectAvoidance->update(&obstacles);
                              });
    _supports = new VehicleSupports(this);
}

void Vehicle::virtualTabletJoystickValue(double roll, double pitch, double yaw, double thrust)
{
    JoystickManager *joystickManager = JoystickManager::instance();
    Vehicle *activeVehicle = MultiVehicleManager::instance()->activeVehicle();
    if (activeVehicle == this && joystickManager->hasActiveJoystick()
        && joystickManager->_joystickEnabledForVehicleId(_id)) {
        return;
    }
    const float unused = std::numeric_limits<float>::quiet_NaN();
    sendJoystickDataThreadSafe(static_cast<float>(roll), static_cast<float>(pitch), static_cast<float>(yaw),
                               static_cast<float>(thrust), 0, 0, unused, unused, unused, unused, unused, unused,
                               unused, unused);
}

void Vehicle::sendJoystickDataThreadSafe(float roll, float pitch, float yaw, float thrust, uint16_t buttons,
                                         uint16_t buttons2, float pitchExtension, float rollExtension, float aux1,
                                         float aux2, float aux3, float aux4, float aux5, float aux6)
{
    const std::shared_ptr<LinkInterface> sharedLink = primaryLink();
    if (!sharedLink) {
        qCDebug(VehicleLog) << "sendJoystickDataThreadSafe: primary link gone!";
        return;
    }
    if (sharedLink->linkConfiguration() && sharedLink->linkConfiguration()->isHighLatency()) {
        return;
    }

    mavlink_manual_control_t control{};
    control.target = static_cast<uint8_t>(_id);
    control.x = manualControlField(pitch);
    control.y = manualControlField(roll);
    control.z = manualControlField(thrust);
    control.r = manualControlField(yaw);
    control.buttons = buttons;
    control.buttons2 = buttons2;

    const float extensions[] = {pitchExtension, rollExtension, aux1, aux2, aux3, aux4, aux5, aux6};
    int16_t *const fields[] = {&control.s, &control.t, &control.aux1, &control.aux2,
                               &control.aux3, &control.aux4, &control.aux5, &control.aux6};
    for (int i = 0; i < 8; ++i) {
        if (!std::isnan(extensions[i])) {
            control.enabled_extensions |= static_cast<uint8_t>(1u << i);
            *fields[i] = manualControlField(extensions[i]);
        }
    }

    mavlink_message_t message;
    mavlink_msg_manual_control_encode_chan(static_cast<uint8_t>(MAVLinkProtocol::instance()->getSystemId()),
                                           static_cast<uint8_t>(MAVLinkProtocol::getComponentId()),
                                           sharedLink->mavlinkChannel(), &message, &control);
    sendMessageOnLinkThreadSafe(sharedLink.get(), message);
}

void Vehicle::sendJoystickAuxRcOverrideThreadSafe(const AuxRcOverrideValues &values,
                                                  const AuxRcOverrideFlags &channelFlags, bool enabled)
{
    const bool anyChannel = std::any_of(channelFlags.cbegin(), channelFlags.cend(), [](bool flag) { return flag; });
    // The joystick calls this every cycle: with nothing to override and nothing to release, done.
    if (!(enabled && anyChannel) && !_auxRcOverrideActive.load()) {
        return;
    }
    const std::shared_ptr<LinkInterface> sharedLink = primaryLink();
    if (!sharedLink) {
        qCDebug(VehicleLog) << "sendJoystickAuxRcOverrideThreadSafe: primary link gone!";
        return;
    }
    if (sharedLink->linkConfiguration() && sharedLink->linkConfiguration()->isHighLatency()) {
        return;
    }

    if (enabled && anyChannel) {
        std::array<uint16_t, 18> channels = releasedRcChannels();
        for (int i = 0; i < kAuxRcOverrideChannelCount; ++i) {
            if (channelFlags[i]) {
                channels[kRcFirstAuxChannel + i] = values[i];
            }
        }
        _sendAuxRcOverride(sharedLink.get(), channels);
        _auxRcOverrideActive.store(true);
        return;
    }

    // Only the caller that turns the flag off sends the release.
    bool expected = true;
    if (_auxRcOverrideActive.compare_exchange_strong(expected, false)) {
        _sendAuxRcOverride(sharedLink.get(), releasedRcChannels());
    }
}

void Vehicle::_sendAuxRcOverride(LinkInterface *link, const std::array<uint16_t, 18> &channels)
{
    mavlink_rc_channels_override_t rc{};
    rc.target_system = static_cast<uint8_t>(_id);
    rc.target_component = static_cast<uint8_t>(_defaultComponentId);
    uint16_t *const fields[18] = {&rc.chan1_raw,  &rc.chan2_raw,  &rc.chan3_raw,  &rc.chan4_raw,  &rc.chan5_raw,
                                  &rc.chan6_raw,  &rc.chan7_raw,  &rc.chan8_raw,  &rc.chan9_raw,  &rc.chan10_raw,
                                  &rc.chan11_raw, &rc.chan12_raw, &rc.chan13_raw, &rc.chan14_raw, &rc.chan15_raw,
                                  &rc.chan16_raw, &rc.chan17_raw, &rc.chan18_raw};
    for (int i = 0; i < 18; ++i) {
        *fields[i] = channels[i];
    }
    mavlink_message_t message;
    mavlink_msg_rc_channels_override_encode_chan(static_cast<uint8_t>(MAVLinkProtocol::instance()->getSystemId()),
                                                 static_cast<uint8_t>(MAVLinkProtocol::getComponentId()),
                                                 link->mavlinkChannel(), &message, &rc);
    sendMessageOnLinkThreadSafe(link, message);
}

void Vehicle::sendParamMapRC(const QString &paramName, double scale, double centerValue, int tuningID,
                             double minValue, double maxValue)
{
    const std::shared_ptr<LinkInterface> sharedLink = primaryLink();
    if (!sharedLink) {
        qCDebug(VehicleLog) << "sendParamMapRC: primary link gone!";
        return;
    }
    char paramId[MAVLINK_MSG_PARAM_MAP_RC_FIELD_PARAM_ID_LEN] = {};
    const QByteArray name = paramName.toLatin1().left(MAVLINK_MSG_PARAM_MAP_RC_FIELD_PARAM_ID_LEN);
    std::copy(name.cbegin(), name.cend(), paramId);
    // Index -1: the vehicle finds the parameter by its name.
    _sendParamMapRC(sharedLink.get(), paramId, -1, tuningID, static_cast<float>(centerValue),
                    static_cast<float>(scale), static_cast<float>(minValue), static_cast<float>(maxValue));
}

void Vehicle::clearAllParamMapRC()
{
    const std::shared_ptr<LinkInterface> sharedLink = primaryLink();
    if (!sharedLink) {
        qCDebug(VehicleLog) << "clearAllParamMapRC: primary link gone!";
        return;
    }
    const char paramId[MAVLINK_MSG_PARAM_MAP_RC_FIELD_PARAM_ID_LEN] = {};
    for (int tuningID = 0; tuningID < 3; ++tuningID) {
        // Index -2 clears the binding of that tuning channel.
        _sendParamMapRC(sharedLink.get(), paramId, -2, tuningID, 0.0f, 0.0f, 0.0f, 0.0f);
    }
}

void Vehicle::_sendParamMapRC(LinkInterface *link, const char *paramId, int16_t paramIndex, int tuningID,
                              float centerValue, float scale, float minValue, float maxValue)
{
    mavlink_param_map_rc_t map{};
    map.target_system = static_cast<uint8_t>(_id);
    // The autopilot itself, whatever the default component.
    map.target_component = MAV_COMP_ID_AUTOPILOT1;
    std::copy(paramId, paramId + MAVLINK_MSG_PARAM_MAP_RC_FIELD_PARAM_ID_LEN, map.param_id);
    map.param_index = paramIndex;
    map.parameter_rc_channel_index = static_cast<uint8_t>(tuningID);
    map.param_value0 = centerValue;
    map.scale = scale;
    map.param_value_min = minValue;
    map.param_value_max = maxValue;
    mavlink_message_t message;
    mavlink_msg_param_map_rc_encode_chan(static_cast<uint8_t>(MAVLinkProtocol::instance()->getSystemId()),
                                         static_cast<uint8_t>(MAVLinkProtocol::getComponentId()),
                                         link->mavlinkChannel(), &message, &map);
    sendMessageOnLinkThreadSafe(link, message);
}

void Vehicle::requestOperatorControl(bool allowOverride, int requestTimeoutSecs)
{
    Fact *timeoutSetting = SettingsManager::instance()->flyViewSettings()->requestControlTimeout();
    const int minimum = timeoutSetting->cookedMin().toInt();
    const int maximum = timeoutSetting->cookedMax().toInt();
    const int fallback = timeoutSetting->cookedDefaultValue().toInt();
    const int timeoutToSend =
        (requestTimeoutSecs >= minimum && requestTimeoutSecs <= maximum) ? requestTimeoutSecs : fallback;

    const MavCmdAckHandlerInfo_t handlerInfo{&Vehicle::_requestOperatorControlAckHandler, this, nullptr, nullptr};
    sendMavCommandWithHandler(&handlerInfo, _defaultComponentId, MAV_CMD_REQUEST_OPERATOR_CONTROL,
                              0.0f,                          // this station asks
                              1.0f,                          // take control
                              allowOverride ? 1.0f : 0.0f,   // others may take it over
                              static_cast<float>(timeoutToSend));

    if (requestTimeoutSecs >= 1) {
        requestOperatorControlStartTimer(requestTimeoutSecs * 1000);
    }
}

void Vehicle::_requestOperatorControlAckHandler(void *resultHandlerData, int compId,
                                                const mavlink_command_ack_t &commandAck,
                                                MavCmdResultFailureCode_t failureCode)
{
    Q_UNUSED(resultHandlerData);
    Q_UNUSED(compId);
    switch (failureCode) {
    case MavCmdResultFailureNoResponseToCommand:
        AppMessages::showAppMessage(tr("No response to operator control request"));
        break;
    case MavCmdResultFailureDuplicateCommand:
        AppMessages::showAppMessage(tr("Waiting for previous operator control request"));
        break;
    case MavCmdResultCommandResultOnly:
        // The user learns the outcome from CONTROL_STATUS.
        if (commandAck.result == MAV_RESULT_ACCEPTED) {
            qCDebug(VehicleLog) << "Operator control request accepted";
        } else {
            qCDebug(VehicleLog) << "Operator control request rejected";
        }
        break;
    }
}

void Vehicle::requestOperatorControlStartTimer(int requestTimeoutMsecs)
{
    _gcsControlHandler->setSendControlRequestAllowed(false);
    QTimer *timer = _gcsControlHandler->requestOperatorControlTimer();
    timer->stop();
    // Precise, so the remaining time QML shows never exceeds the period asked for.
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(true);
    timer->setInterval(requestTimeoutMsecs);
    disconnect(timer, &QTimer::timeout, nullptr, nullptr);
    connect(timer, &QTimer::timeout, this, [this] { _gcsControlHandler->setSendControlRequestAllowed(true); });
    timer->start();
}

int Vehicle::requestOperatorControlRemainingMsecs()
{
    return _gcsControlHandler->requestOperatorControlTimer()->remainingTime();
}

void Vehicle::startTimerRevertAllowTakeover()
{
    _revertAllowTakeoverTimer.stop();
    _revertAllowTakeoverTimer.setSingleShot(true);
    _revertAllowTakeoverTimer.setInterval(_revertAllowTakeoverIntervalMsecs);
    disconnect(&_revertAllowTakeoverTimer, &QTimer::timeout, nullptr, nullptr);
    connect(&_revertAllowTakeoverTimer, &QTimer::timeout, this, [this] {
        // Only while this station is still the one in control.
        if (MAVLinkProtocol::instance()->getSystemId() == gcsMain()) {
            requestOperatorControl(false, 0);
        }
    });
    _revertAllowTakeoverTimer.start();
}

// ---- Members the fly view's toolbar and guided actions use from QML

QStringList Vehicle::flightModes() const
{
    return _firmwarePlugin ? _firmwarePlugin->flightModes(const_cast<Vehicle *>(this)) : QStringList();
}

bool Vehicle::fixedWing() const
{
    return vehicleClassInternalName() == QLatin1String("FixedWing");
}

bool Vehicle::multiRotor() const
{
    return vehicleClassInternalName() == QLatin1String("MultiRotor");
}

bool Vehicle::vtol() const
{
    return vehicleClassInternalName() == QLatin1String("VTOL");
}

bool Vehicle::rover() const
{
    return vehicleClassInternalName() == QLatin1String("RoverBoat");
}

bool Vehicle::sub() const
{
    return vehicleClassInternalName() == QLatin1String("Sub");
}

uint Vehicle::flowImageIndex() const
{
    return _imageProtocolManager ? _imageProtocolManager->flowImageIndex() : 0;
}

QString Vehicle::pauseFlightMode() const
{
    return _firmwarePlugin ? _firmwarePlugin->pauseFlightMode() : QString();
}

QString Vehicle::rtlFlightMode() const
{
    return _firmwarePlugin ? _firmwarePlugin->rtlFlightMode() : QString();
}

QString Vehicle::smartRTLFlightMode() const
{
    return _firmwarePlugin ? _firmwarePlugin->smartRTLFlightMode() : QString();
}

QString Vehicle::landFlightMode() const
{
    return _firmwarePlugin ? _firmwarePlugin->landFlightMode() : QString();
}

QString Vehicle::motorDetectionFlightMode() const
{
    return _firmwarePlugin ? _firmwarePlugin->motorDetectionFlightMode() : QString();
}

QString Vehicle::missionFlightMode() const
{
    return _firmwarePlugin ? _firmwarePlugin->missionFlightMode() : QString();
}

QString Vehicle::stabilizedFlightMode() const
{
    return _firmwarePlugin ? _firmwarePlugin->stabilizedFlightMode() : QString();
}

QString Vehicle::takeControlFlightMode() const
{
    return _firmwarePlugin ? _firmwarePlugin->takeControlFlightMode() : QString();
}

QString Vehicle::gotoFlightMode() const
{
    return _firmwarePlugin ? _firmwarePlugin->gotoFlightMode() : QString();
}

QString Vehicle::followFlightMode() const
{
    return _firmwarePlugin ? _firmwarePlugin->followFlightMode() : QString();
}

bool Vehicle::flightModeSetAvailable() const
{
    return _firmwarePlugin && _firmwarePlugin->isCapable(this, FirmwarePlugin::SetFlightModeCapability);
}

bool Vehicle::guidedMode() const
{
    return _firmwarePlugin && _firmwarePlugin->isGuidedMode(this);
}

void Vehicle::setGuidedMode(bool guidedMode)
{
    if (_firmwarePlugin) {
        _firmwarePlugin->setGuidedMode(this, guidedMode);
    }
}

bool Vehicle::coaxialMotors()
{
    return _firmwarePlugin && _firmwarePlugin->multiRotorCoaxialMotors(this);
}

bool Vehicle::xConfigMotors()
{
    return _firmwarePlugin && _firmwarePlugin->multiRotorXConfig(this);
}

bool Vehicle::orbitActive() const
{
    return _orbitStatusHandler->orbitActive();
}

ZVRMapCircle *Vehicle::orbitMapCircle() const
{
    return _orbitStatusHandler->mapCircle();
}

void Vehicle::setOrbitTelemetryTimeout(int msecs)
{
    _orbitStatusHandler->setTelemetryTimeout(std::chrono::milliseconds(msecs));
}

void Vehicle::doSetHome(const QGeoCoordinate &coordinate)
{
    _terrainQueryCoordinator->doSetHomeWithTerrain(coordinate);
}

QmlObjectListModel *Vehicle::cameraTriggerPoints() const
{
    return _cameraTriggerPointsHandler->points();
}

void Vehicle::_clearCameraTriggerPoints()
{
    _cameraTriggerPointsHandler->clear();
}

void Vehicle::startMission()
{
    if (_firmwarePlugin) {
        _firmwarePlugin->startMission(this);
    }
}

void Vehicle::startTakeoff()
{
    if (_firmwarePlugin) {
        _firmwarePlugin->startTakeoff(this);
    }
}

double Vehicle::minimumTakeoffAltitudeMeters()
{
    return _firmwarePlugin ? _firmwarePlugin->minimumTakeoffAltitudeMeters(this) : 0.0;
}

double Vehicle::maximumHorizontalSpeedMultirotorMetersSecond()
{
    return _firmwarePlugin ? _firmwarePlugin->maximumHorizontalSpeedMultirotorMetersSecond(this) : 0.0;
}

double Vehicle::maximumEquivalentAirspeed()
{
    return _firmwarePlugin ? _firmwarePlugin->maximumEquivalentAirspeed(this) : 0.0;
}

double Vehicle::minimumEquivalentAirspeed()
{
    return _firmwarePlugin ? _firmwarePlugin->minimumEquivalentAirspeed(this) : 0.0;
}

QVariant Vehicle::expandedToolbarIndicatorSource(const QString &indicatorName) const
{
    return _firmwarePlugin ? _firmwarePlugin->expandedToolbarIndicatorSource(this, indicatorName) : QVariant();
}

void Vehicle::clearMessages()
{
    _statusTextHandler->clearMessages();
}

#include "moc_Vehicle.cpp"
