#include "Vehicle.h"

#include "ADSBVehicleManager.h"
#include "AppMessages.h"
#include "AppSettings.h"
#include "AutoPilotPlugin.h"
#include "Autotune.h"
#include "BrantelModCorePlugin.h"
#include "Actuators.h"
#include "ComponentInformationManager.h"
#include "DataStreamRequester.h"
#include "FirmwarePlugin.h"
#include "FirmwarePluginManager.h"
#include "GeoFenceManager.h"
#include "ImageProtocolManager.h"
#include "InitialConnectStateMachine.h"
#include "LinkConfiguration.h"
#include "LinkInterface.h"
#include "MAVLinkProtocol.h"
#include "MAVLinkSigning.h"
#include "MavCommandQueue.h"
#include "MessageIntervalManager.h"
#include "MessageStatistics.h"
#include "MissionManager.h"
#include "MultiVehicleManager.h"
#include "FTPManager.h"
#include "ParameterDerivedState.h"
#include "ParameterManager.h"
#include "QmlObjectListModel.h"
#include "RallyPointManager.h"
#include "RequestMessageCoordinator.h"
#include "SettingsManager.h"
#include "ZVRPressure.h"
#include "StandardModes.h"
#include "StatusTextHandler.h"
#include "StatusTextListModel.h"
#include "HighLatencyHandler.h"
#include "LogDownloadHandler.h"
#include "CsvTelemetryLog.h"
#include "GcsControlHandler.h"
#include "DerivedFactsUpdater.h"
#include "FlightStateHandler.h"
#include "GuidedActions.h"
#include "ManualControlSender.h"
#include "StatusTextAndEventHandler.h"
#include "TerrainFactGroup.h"
#include "FactGroupRouting.h"
#include "TelemetryFactGroups.h"
#include "VehicleCommands.h"
#include "RCChannelsHandler.h"
#include "PositionHandler.h"
#include "HealthHandler.h"
#include "MavlinkLoggingHandler.h"
#include "MAVLinkLogManager.h"
#include "VehicleLinkManager.h"
#include "VehicleMessageRouter.h"
#include "VehicleSender.h"
#include "VehicleSigningController.h"
// Obstacle distance, supports
#include "VehicleObjectAvoidance.h"
#include "VehicleSupports.h"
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
// Message handlers, derived state, CSV log
#include "AudioOutput.h"
#include "SysStatusSensorInfo.h"
#include "ZVRCorePlugin.h"
#include "ZVRLoggingCategory.h"
#include "ZVRMAVLink.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QMetaMethod>
#include <QtCore/QThread>

#include <cmath>

ZVR_LOGGING_CATEGORY(VehicleLog, "Vehicle.Vehicle")

namespace {

constexpr uint64_t kFenceRallyCapabilities = MAV_PROTOCOL_CAPABILITY_MISSION_FENCE | MAV_PROTOCOL_CAPABILITY_MISSION_RALLY;


AppSettings *appSettings()
{
    return SettingsManager::instance()->appSettings();
}

} // namespace

Vehicle::Vehicle(LinkInterface *link, int vehicleId, int defaultComponentId, MAV_AUTOPILOT firmwareType,
                 MAV_TYPE vehicleType, QObject *parent, VehicleServices services)
    : VehicleFactGroup(this, parent)
    , _id(vehicleId)
    , _defaultComponentId(defaultComponentId)
    , _offlineEditingVehicle(false)
    , _firmwareType(firmwareType)
    , _vehicleType(vehicleType)
    , _services(std::move(services))
{
    _defaultCruiseSpeed = appSettings()->offlineEditingCruiseSpeed()->rawValue().toDouble();
    _defaultHoverSpeed = appSettings()->offlineEditingHoverSpeed()->rawValue().toDouble();

    // Only its own system's messages (and those any system may take) reach it: a fleet's
    // vehicles each looking at every frame cost the main thread the fleet's size over again.
    MAVLinkProtocol::instance()->addSystemReceiver(_id, this, [this](LinkInterface *link, const mavlink_message_t &message) {
        _mavlinkMessageReceived(link, message);
    });
    _commonInit(link);
    connect(MAVLinkProtocol::instance(), &MAVLinkProtocol::mavlinkMessageStatus, _messageStatistics,
            &MessageStatistics::mavlinkMessageStatus);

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

    _dataStreamRequester->start();

    _initLinkVehicleHandling();
}

Vehicle::Vehicle(MAV_AUTOPILOT firmwareType, MAV_TYPE vehicleType, QObject *parent, VehicleServices services)
    : VehicleFactGroup(this, parent)
    , _id(0)
    , _defaultComponentId(-1)
    , _offlineEditingVehicle(true)
    , _firmwareType(firmwareType)
    , _vehicleType(vehicleType)
    , _services(std::move(services))
{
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
    _dataStreamRequester->stop();
    _prearmErrorTimer.stop();
    _prearmErrorTimer.disconnect();

    delete _missionManager;
    _missionManager = nullptr;
    delete _autopilotPlugin;
    _autopilotPlugin = nullptr;
}

void Vehicle::_commonInit(LinkInterface *link)
{
    // What a vehicle is made of, in the order each part needs the ones before it.
    _makeCoreParts();
    _setFirmwarePlugin();
    _makeMissionParts();
    _makeProtocolParts();
    _makeLinkParts(link);
    _makeParameterParts();
    _makePayloadParts();
    _makeFenceAndRallyParts();
    _makeTelemetryParts();
    _makeMessageParts();
    _makeFlightParts();
    _initIdentityStatusTextsAndSigning();
    _applySubmarineVideoDefault();
    _initManualControl();
    _connectRelays();
}

// The signals the vehicle passes on from its parts, as VehicleRelays.h lists them.
void Vehicle::_connectRelays()
{
    ZVR_VEHICLE_RELAYS(ZVR_RELAY_CONNECT_)
    // The mode's name depends on the modes the vehicle lists.
    connect(_standardModes, &StandardModes::modesUpdated, this, [this] { emit flightModeChanged(flightMode()); });
}

#define ZVR_RELAY_CLASS Vehicle
#undef ZVR_DEFAULT
#define ZVR_DEFAULT(...)
ZVR_VEHICLE_RELAYS(ZVR_RELAY_DEFINE_)
#undef ZVR_DEFAULT
#define ZVR_DEFAULT(...) = __VA_ARGS__
#undef ZVR_RELAY_CLASS

// The sender, the message router and the message statistics.
void Vehicle::_makeCoreParts()
{
    _sender = std::make_unique<VehicleSender>(*this, [this] { _messageSent(); });
    _messageRouter = new VehicleMessageRouter(this);
    _messageStatistics = new MessageStatistics(_id, this);
    _dataStreamRequester = new DataStreamRequester(this, *_sender);
}

// The mission transfer and the track it clears.
void Vehicle::_makeMissionParts()
{
    _missionManager = new MissionManager(this);
    connect(_missionManager, &PlanManager::error, this, [](int, const QString &errorText) {
        AppMessages::showAppMessage(tr("Mission transfer failed. Error: %1").arg(errorText));
    });

    // The flown track; a mission upload or download empties it.
    _trajectoryPoints = new TrajectoryPoints(this);
    connect(_missionManager, &PlanManager::sendComplete, _trajectoryPoints, &TrajectoryPoints::clear);
    connect(_missionManager, &PlanManager::newMissionItemsAvailable, _trajectoryPoints, &TrajectoryPoints::clear);
}

// Modes, FTP, component information, the connect sequence and the commands with their queue.
void Vehicle::_makeProtocolParts()
{
    _standardModes = new StandardModes(this);
    _standardModes->setParent(this);
    _ftpManager = new FTPManager(this);
    _componentInformationManager = new ComponentInformationManager(this, _ftpManager, this);
    _initialConnectStateMachine = new InitialConnectStateMachine(this, this);

    // The controls' commands, with the command queue, and what their acknowledgements mean.
    _commands = new VehicleCommands(this, *_sender);
    _mavCommandQueue = _commands->queue();
    _requestMessageCoordinator = new RequestMessageCoordinator(this, _mavCommandQueue);
    _requestMessageCoordinator->setParent(this);
    _messageIntervalManager = new MessageIntervalManager(this, _mavCommandQueue, _requestMessageCoordinator);
    _messageIntervalManager->setParent(this);
}

// Terrain queries and the links, with the first one the vehicle was heard on.
void Vehicle::_makeLinkParts(LinkInterface *link)
{
    // Terrain heights for set home, region of interest and altitude above terrain.
    _terrainQueryCoordinator = new TerrainQueryCoordinator(this);
    connect(this, &Vehicle::coordinateChanged, _terrainQueryCoordinator, &TerrainQueryCoordinator::updateAltAboveTerrain);

    _vehicleLinkManager = new VehicleLinkManager(this);
    if (link) {
        _vehicleLinkManager->_addLink(link);
    }
}

// The onboard log stream, the parameters and what follows from them, and the load progress.
void Vehicle::_makeParameterParts()
{

    _mavlinkLogManager = new MAVLinkLogManager(this, this);
    if (_mavlinkLogManager->streamsLogs()) {
        connect(this, &Vehicle::armedChanged, _mavlinkLogManager, &MAVLinkLogManager::vehicleArmedChanged);
        connect(this, &Vehicle::mavlinkLogData, _mavlinkLogManager,
                [manager = _mavlinkLogManager](Vehicle *, uint8_t targetSystem, uint8_t targetComponent,
                                               uint16_t sequence, uint8_t firstMessage, const QByteArray &data,
                                               bool acked) {
                    manager->mavlinkLogData(targetSystem, targetComponent, sequence, firstMessage, data, acked);
                });
        connect(this, &Vehicle::mavCommandResult, _mavlinkLogManager, &MAVLinkLogManager::mavCommandResult);
    }
    emit mavlinkLogManagerChanged();
    _parameterManager = new ParameterManager(this, _componentInformationManager, [this] { return _ftpManager; });
    _parameterDerivedState = new ParameterDerivedState(this);
    // Told apart by the connection, not by sender(): a fleet's parameters report progress by the
    // tens of thousands, and each sender() look-up locks and searches.
    connect(_initialConnectStateMachine, &ZVRStateMachine::progressUpdate, this,
            [this](float progress) { _gotProgressUpdate(progress, ProgressSource::ConnectSequence); });
    connect(_parameterManager, &ParameterManager::loadProgressChanged, this,
            [this](float progress) { _gotProgressUpdate(progress, ProgressSource::Parameters); });
}

// Autotune, gimbals and cameras.
void Vehicle::_makePayloadParts()
{
    _autotune = _firmwarePlugin->createAutotune(this);
    // Before the cameras, which may ask for the gimbals.
    _gimbalController = _services.gimbalController ? _services.gimbalController(this) : nullptr;
    if (_gimbalController) {
        _gimbalController->setParent(this);
    }
    _cameraManager = _firmwarePlugin->createCameraManager(this);
    if (_cameraManager) {
        _cameraManager->setParent(this);
        emit cameraManagerChanged();
    }
}

// The geofence and rally point transfers.
void Vehicle::_makeFenceAndRallyParts()
{
    _geoFenceManager = new GeoFenceManager(this);
    connect(_geoFenceManager, &GeoFenceManager::error, this, [](int, const QString &errorText) {
        AppMessages::showAppMessage(tr("GeoFence transfer failed. Error: %1").arg(errorText));
    });
    _rallyPointManager = new RallyPointManager(this);
    connect(_rallyPointManager, &RallyPointManager::error, this, [](int, const QString &errorText) {
        AppMessages::showAppMessage(tr("Rally Point transfer failed. Error: %1").arg(errorText));
    });
}

// Remote ID, the telemetry fact groups and the terrain protocol.
void Vehicle::_makeTelemetryParts()
{
    // Remote ID, and the terrain protocol with its fact group (link vehicles only).
    _remoteIDManager = new RemoteIDManager(this);
    _telemetryFactGroups = new TelemetryFactGroups(this);
    if (!_offlineEditingVehicle) {
        _terrainProtocolHandler = new TerrainProtocolHandler(this, _telemetryFactGroups->terrain(), this);
    }
}

// Image transfer, status texts and the message handler families.
void Vehicle::_makeMessageParts()
{
    if (ZVRCorePlugin *corePlugin = BrantelModCorePlugin::instance()) {
        connect(corePlugin, &ZVRCorePlugin::showAdvancedUIChanged, this, &Vehicle::flightModesChanged);
    }

    _imageProtocolManager = new ImageProtocolManager(this);

    _statusTextHandler = new StatusTextHandler(this);

    _initMessageHandling();
    _subscribeMessageHandlers();
    // The message handler families subscribe to the router themselves.
    _healthHandler = new HealthHandler(this);
    new HighLatencyHandler(this);
    _gcsControlHandler = new GcsControlHandler(this);
    _positionHandler = new PositionHandler(this);
    _rcChannelsHandler = new RCChannelsHandler(this);
    connect(new MavlinkLoggingHandler(this), &MavlinkLoggingHandler::mavlinkLogData, this,
            [this](uint8_t targetSystem, uint8_t targetComponent, uint16_t sequence, uint8_t firstMessage,
                   const QByteArray &data, bool acked) {
                emit mavlinkLogData(this, targetSystem, targetComponent, sequence, firstMessage, data, acked);
            });
    _logDownloadHandler = new LogDownloadHandler(this);
}

// The firmware's fact groups, camera trigger points, orbit status and the guided actions.
void Vehicle::_makeFlightParts()
{
    if (const QMap<QString, FactGroup *> *pluginGroups = _firmwarePlugin->factGroups()) {
        for (auto it = pluginGroups->constBegin(); it != pluginGroups->constEnd(); ++it) {
            _addFactGroup(it.value(), it.key());
        }
    }

    _cameraTriggerPointsHandler = new CameraTriggerPointsHandler(this);
    // A new plan starts a new set of pictures.
    connect(_missionManager, &PlanManager::newMissionItemsAvailable, _cameraTriggerPointsHandler,
            &CameraTriggerPointsHandler::clear);
    connect(_missionManager, &PlanManager::sendComplete, _cameraTriggerPointsHandler, &CameraTriggerPointsHandler::clear);
    _orbitStatusHandler = new OrbitStatusHandler(this);
    _guidedActions = new GuidedActions(this);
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

QString Vehicle::firmwareTypeString() const { return VehicleIdentity::firmwareTypeString(_firmwareType); }
QString Vehicle::vehicleTypeString() const { return ZVRMAVLink::mavTypeToString(_vehicleType); }

void Vehicle::setOfflineEditingDefaultComponentId(int defaultComponentId)
{
    if (_offlineEditingVehicle) {
        _defaultComponentId = defaultComponentId;
    } else {
        qCWarning(VehicleLog) << "Call to Vehicle::setOfflineEditingDefaultComponentId on vehicle which is not offline";
    }
}

QString Vehicle::parameterNameForFirmwareVersion(const QString &name) const
{
    return _firmwarePlugin ? _firmwarePlugin->remapParamNameToVersion(name, firmwareMajorVersion(), firmwareMinorVersion())
                           : name;
}

QString Vehicle::offlineEditingParamFile()
{
    return _firmwarePlugin->offlineEditingParamFile(this);
}

void Vehicle::parametersAboutToBeReady()
{
    if (_autopilotPlugin) {
        _autopilotPlugin->parametersReadyPreChecks();
    }
}

bool Vehicle::isOneOfSeveralVehicles() const
{
    return MultiVehicleManager::instance()->vehicles()->count() > 1;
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

void Vehicle::sendPlan(QString planFile)
{
    if (_services.sendPlan) {
        _services.sendPlan(this, planFile);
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

void Vehicle::resetCounters()
{
    _messageStatistics->resetCounters();
    _sender->resetSentCount();
    emit messagesSentChanged();
}


std::shared_ptr<LinkInterface> Vehicle::primaryLink() const
{
    return _vehicleLinkManager ? _vehicleLinkManager->primaryLink() : std::shared_ptr<LinkInterface>();
}

VehicleLinkFacts Vehicle::primaryLinkFacts() const
{
    return _vehicleLinkManager ? _vehicleLinkManager->primaryLinkFacts() : VehicleLinkFacts();
}

void Vehicle::subscribeMessage(int messageId, QObject *context, MessageHandler handler)
{
    _messageRouter->subscribe(static_cast<uint32_t>(messageId), context,
                              [handler = std::move(handler)](LinkInterface *, const mavlink_message_t &message) {
                                  handler(message);
                              },
                              VehicleMessageRouter::Stage::Services);
}

ParameterMetaData *Vehicle::loadFirmwareParameterMetaData()
{
    return _firmwarePlugin ? _firmwarePlugin->loadParameterMetaData(this) : nullptr;
}

void Vehicle::loadActuatorMetadata(const QString &fileName, const QJsonDocument &document)
{
    // The first actuator object stays for the vehicle's life; QML and the setup pages hold it.
    if (!_actuators) {
        _actuators = new Actuators(this, this, _parameterManager);
        emit actuatorsChanged();
    }
    _actuators->load(fileName, document);
}

bool Vehicle::homeIsMissionItemZero() const
{
    return _firmwarePlugin && _firmwarePlugin->sendHomePositionToVehicle();
}

void Vehicle::setHomePositionFromMission(const QGeoCoordinate &home)
{
    QGeoCoordinate homeCoord = home;
    _setHomePosition(homeCoord);
}

bool Vehicle::flyingMission() const
{
    return _firmwarePlugin && _firmwarePlugin->flightMode(baseMode(), customMode()) == _firmwarePlugin->missionFlightMode();
}

QList<MAV_CMD> Vehicle::supportedMissionCommands(int vehicleClass) const
{
    return _firmwarePlugin ? _firmwarePlugin->supportedMissionCommands(vehicleClass) : QList<MAV_CMD>();
}

uint8_t Vehicle::ourSystemId() const
{
    return static_cast<uint8_t>(MAVLinkProtocol::instance()->getSystemId());
}

uint8_t Vehicle::ourComponentId() const { return static_cast<uint8_t>(MAVLinkProtocol::getComponentId()); }


void Vehicle::_messageSent()
{
    if (QThread::currentThread() == thread()) {
        emit messagesSentChanged();
        return;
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
    _messageStatistics->messageReceived(message);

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

    // Every message: the requested ones of any id, and a missed answer noticed on the next arrival.
    _requestMessageCoordinator->handleReceivedMessage(message);

    // The handlers by message id, stage by stage (the router's Stage says in which order).
    _messageRouter->dispatch(link, message);

    // Last, for everyone else listening.
    emit mavlinkMessageReceived(message);
}

// The vehicle's own handlers. New families of messages subscribe to the router from
// their own classes rather than adding here.
void Vehicle::_subscribeMessageHandlers()
{
    // The managers of the intake see their messages before anyone else.
    using Stage = VehicleMessageRouter::Stage;
    for (const uint32_t messageId : ImageProtocolManager::messageIds) {
        _messageRouter->subscribe(messageId, _imageProtocolManager,
                                  [this](LinkInterface *, const mavlink_message_t &message) {
                                      _imageProtocolManager->mavlinkMessageReceived(message);
                                  },
                                  Stage::Intake);
    }
    _messageRouter->subscribe(MAVLINK_MSG_ID_OPEN_DRONE_ID_ARM_STATUS, _remoteIDManager,
                              [this](LinkInterface *, const mavlink_message_t &message) {
                                  _remoteIDManager->_handleArmStatus(message);
                              },
                              Stage::Intake);

    // Telemetry: the groups by the ids they handle, then the vehicle's own facts.
    new FactGroupRouting(_messageRouter, this, this, _telemetryFactGroups->groupLists());

    // Heartbeat, landed state, current mode and the mode list.
    new FlightStateHandler(this);
    _messageRouter->subscribe(MAVLINK_MSG_ID_SERIAL_CONTROL, this,
                              [this](LinkInterface *, const mavlink_message_t &message) {
                                  _handleSerialControl(message);
                              });
    _messageRouter->subscribe(MAVLINK_MSG_ID_MESSAGE_INTERVAL, this,
                              [this](LinkInterface *, const mavlink_message_t &message) {
                                  _messageIntervalManager->handleMessageInterval(message);
                              });
    _messageRouter->subscribe(MAVLINK_MSG_ID_STATUSTEXT, this,
                              [this](LinkInterface *, const mavlink_message_t &message) {
                                  _statusTextHandler->_handleStatusText(message);
                              });

    // ADS-B traffic this vehicle reports joins the one traffic list.
    _messageRouter->subscribe(MAVLINK_MSG_ID_ADSB_VEHICLE, this, [](LinkInterface *, const mavlink_message_t &message) {
        if (ADSBVehicleManager *adsbVehicleManager = ADSBVehicleManager::instance()) {
            adsbVehicleManager->_handleADSBVehicle(message);
        }
    });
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

bool Vehicle::usingHighLatencyLink() const
{
    return primaryLinkFacts().highLatency;
}

bool Vehicle::isInitialConnectComplete() const
{
    return !_initialConnectStateMachine || !_initialConnectStateMachine->isRunning();
}

QString Vehicle::flightMode() const
{
    return _firmwarePlugin ? _firmwarePlugin->flightMode(baseMode(), customMode()) : QString();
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
        _armedPosition = coordinate();
        // Position track
        _trajectoryPoints->start();
        // A new flight: its camera shots and battery warnings start afresh.
        _cameraTriggerPointsHandler->clear();
    } else {
        // Position track
        _trajectoryPoints->stop();
        VideoSettings *videoSettings = SettingsManager::instance()->videoSettings();
        if (videoSettings->disableWhenDisarmed()->rawValue().toBool()) {
            videoSettings->streamEnabled()->setRawValue(false);
            if (_services.stopVideo) {
                _services.stopVideo();
            }
        }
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

void Vehicle::_prearmErrorTimeout() { setPrearmError(QString()); }

void Vehicle::_gotProgressUpdate(float progressValue, ProgressSource source)
{
    const bool fromSequence = source == ProgressSource::ConnectSequence;
    // While the connect sequence runs, its overall progress wins over the parameter download's.
    if (!fromSequence && _initialConnectStateMachine->isRunning()) {
        return;
    }
    // A late report of the finished sequence must not leave the bar half full.
    if (fromSequence && !_initialConnectStateMachine->isRunning()) {
        progressValue = 0.0f;
    }
    _loadProgress = progressValue;
    emit loadProgressChanged(progressValue);
}

void Vehicle::_sendZVRTimeToVehicle()
{
    mavlink_system_time_t systemTime{};
    systemTime.time_unix_usec = static_cast<uint64_t>(QDateTime::currentMSecsSinceEpoch()) * 1000;
    systemTime.time_boot_ms = 0;
    sendMessage([&systemTime](uint8_t systemId, uint8_t componentId, uint8_t channel, mavlink_message_t *message) {
        mavlink_msg_system_time_encode_chan(systemId, componentId, channel, message, &systemTime);
    });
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
    _dataStreamRequester->stop();
}

QString Vehicle::_vehicleIdSpeech() const
{
    if (MultiVehicleManager::instance()->vehicles()->count() > 1) {
        return tr("Vehicle %1 ").arg(_id);
    }
    return QString();
}

// Position track, terrain, Remote ID

// ---- Message handlers, derived state and the CSV telemetry log ----



// Called by the common initialisation of both kinds of vehicle.
void Vehicle::_initMessageHandling()
{
    _sysStatusSensorInfo = new SysStatusSensorInfo(this);

    _derivedFactsUpdater = new DerivedFactsUpdater(this);
    connect(this, &Vehicle::vehicleTypeChanged, this, &Vehicle::inFwdFlightChanged);
    connect(this, &Vehicle::vtolInFwdFlightChanged, this, &Vehicle::inFwdFlightChanged);

    connect(_missionManager, &PlanManager::newMissionItemsAvailable, this, &Vehicle::_firstMissionLoadComplete);
    connect(_geoFenceManager, &GeoFenceManager::loadComplete, this, &Vehicle::_firstGeoFenceLoadComplete);
    connect(_rallyPointManager, &RallyPointManager::loadComplete, this, &Vehicle::_firstRallyPointLoadComplete);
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
    connect(_vehicleLinkManager, &VehicleLinkManager::communicationLostChanged, this,
            &Vehicle::_communicationLostChanged);
}

void Vehicle::_communicationLostChanged(bool lost)
{
    qCDebug(VehicleLog) << "telemetry" << (lost ? "paused" : "resumed") << "for vehicle" << _id;
    setUpdatesPaused(lost);
    for (const QString &name : factGroupNames()) {
        if (FactGroup *group = getFactGroup(name)) {
            group->setUpdatesPaused(lost);
        }
    }
    _csvTelemetryLog->setPaused(lost);
}

// Arming-time bookkeeping of the handlers and derived state.
void Vehicle::_armedStateApplied(bool armed)
{
    _derivedFactsUpdater->applyArmed(armed);
    if (armed) {
        _healthHandler->clearAnnouncedBatteryStates();
    }
}

void Vehicle::_say(const QString &text) const
{
    if (AudioOutput *audio = AudioOutput::instance()) {
        audio->say(text.toLower());
    }
}

void Vehicle::_setArmedDirectly(bool armed)
{
    if (armed != _armed) {
        _armed = armed;
        emit armedChanged(_armed);
    }
}


// ---- Derived state ----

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
        _armedPosition = coordinate();
        emit armedPositionChanged();
    }
}

void Vehicle::_firstMissionLoadComplete()
{
    disconnect(_missionManager, &PlanManager::newMissionItemsAvailable, this, &Vehicle::_firstMissionLoadComplete);
}

void Vehicle::_firstGeoFenceLoadComplete()
{
    disconnect(_geoFenceManager, &GeoFenceManager::loadComplete, this, &Vehicle::_firstGeoFenceLoadComplete);
}

void Vehicle::_firstRallyPointLoadComplete()
{
    disconnect(_rallyPointManager, &RallyPointManager::loadComplete, this, &Vehicle::_firstRallyPointLoadComplete);
    _autopilotInfo.setInitialPlanRequestComplete();
}


// ---- Telemetry fact groups ----


void Vehicle::setPIDTuningTelemetryMode(PIDTuningTelemetryMode mode)
{
    setLiveUpdates(mode != ModeDisabled);
    _telemetryFactGroups->setPIDTuningTelemetryMode(mode);
    // Re-centre the altitude plot on where the vehicle is now.
    if (mode == ModeAltitudeAndAirspeed && !std::isnan(_altitudeTuningBase)) {
        _altitudeTuningBase += altitudeTuning()->rawValue().toFloat();
        altitudeTuningSetpoint()->setRawValue(0.0f);
        altitudeTuning()->setRawValue(0.0f);
    }
}

// ---- Identity, status texts and signing ----

void Vehicle::_initIdentityStatusTextsAndSigning()
{
    if (!_offlineEditingVehicle) {
        // The link vehicle is made from its first heartbeat, whose component is the default one.
        _firstHeartbeatComponentId = static_cast<uint8_t>(_defaultComponentId);
    }

    _statusTextAndEventHandler = new StatusTextAndEventHandler(this);
    _eventManager = _statusTextAndEventHandler->eventManager();

    connect(_imageProtocolManager, &ImageProtocolManager::imageReady, this, &Vehicle::_imageReady);

    _signingController = new VehicleSigningController(this);
}

QString Vehicle::vehicleUIDStr() const { return VehicleIdentity::uidString(vehicleUID()); }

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

QString Vehicle::vehicleClassInternalName() const { return vehicleClassInternalNameFor(_vehicleType); }

QString Vehicle::firmwareVersionTypeString() const
{
    return VehicleIdentity::firmwareVersionTypeString(firmwareVersionType());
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


// ---- Vehicle commands, armed state and guided actions ----

bool Vehicle::hasGripper() const { return _firmwarePlugin && _firmwarePlugin->hasGripper(this); }

void Vehicle::setSoloFirmware(bool soloFirmware)
{
    if (soloFirmware != _soloFirmware) {
        _soloFirmware = soloFirmware;
        emit soloFirmwareChanged(_soloFirmware);
    }
}

// ---- MAVLink FTP client replacement

void Vehicle::setFtpManager(FTPManager *ftpManager)
{
    if (!ftpManager || ftpManager == _ftpManager) {
        return;
    }
    ftpManager->setParent(this);
    _componentInformationManager->setFtpManager(ftpManager);
    delete _ftpManager;
    _ftpManager = ftpManager;
}

// ---- Firmware version from the firmware plugin ----

// ---- MAVLink events and the health and arming check report ----

// ---- Manual control, RC overrides, operator control, obstacle distance, supports ----

void Vehicle::_initManualControl()
{
    _manualControlSender = new ManualControlSender(this);
    _objectAvoidance = new VehicleObjectAvoidance(this, this);
    _messageRouter->subscribe(MAVLINK_MSG_ID_OBSTACLE_DISTANCE, this,
                              [this](LinkInterface *, const mavlink_message_t &message) {
                                  mavlink_obstacle_distance_t obstacles{};
                                  mavlink_msg_obstacle_distance_decode(&message, &obstacles);
                                  _objectAvoidance->update(&obstacles);
                              });
    _supports = new VehicleSupports(this);
}

// ---- Members the fly view's toolbar and guided actions use from QML

QStringList Vehicle::flightModes() const
{
    return _firmwarePlugin ? _firmwarePlugin->flightModes(const_cast<Vehicle *>(this)) : QStringList();
}

QString Vehicle::untranslatedFlightModeName(const QString &flightMode) const
{
    return _firmwarePlugin ? _firmwarePlugin->untranslatedFlightModeName(flightMode) : flightMode;
}

bool Vehicle::fixedWing() const { return vehicleClassInternalName() == QLatin1String("FixedWing"); }
bool Vehicle::multiRotor() const { return vehicleClassInternalName() == QLatin1String("MultiRotor"); }
bool Vehicle::vtol() const { return vehicleClassInternalName() == QLatin1String("VTOL"); }
bool Vehicle::rover() const { return vehicleClassInternalName() == QLatin1String("RoverBoat"); }
bool Vehicle::sub() const { return vehicleClassInternalName() == QLatin1String("Sub"); }
QString Vehicle::pauseFlightMode() const { return _firmwarePlugin ? _firmwarePlugin->pauseFlightMode() : QString(); }
QString Vehicle::rtlFlightMode() const { return _firmwarePlugin ? _firmwarePlugin->rtlFlightMode() : QString(); }

QString Vehicle::smartRTLFlightMode() const
{
    return _firmwarePlugin ? _firmwarePlugin->smartRTLFlightMode() : QString();
}

QString Vehicle::landFlightMode() const { return _firmwarePlugin ? _firmwarePlugin->landFlightMode() : QString(); }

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

QString Vehicle::gotoFlightMode() const { return _firmwarePlugin ? _firmwarePlugin->gotoFlightMode() : QString(); }
QString Vehicle::followFlightMode() const { return _firmwarePlugin ? _firmwarePlugin->followFlightMode() : QString(); }

bool Vehicle::flightModeSetAvailable() const
{
    return _firmwarePlugin && _firmwarePlugin->isCapable(this, FirmwarePlugin::SetFlightModeCapability);
}

bool Vehicle::guidedMode() const { return _firmwarePlugin && _firmwarePlugin->isGuidedMode(this); }

void Vehicle::setGuidedMode(bool guidedMode)
{
    if (_firmwarePlugin) {
        _firmwarePlugin->setGuidedMode(this, guidedMode);
    }
}

bool Vehicle::coaxialMotors() { return _firmwarePlugin && _firmwarePlugin->multiRotorCoaxialMotors(this); }
bool Vehicle::xConfigMotors() { return _firmwarePlugin && _firmwarePlugin->multiRotorXConfig(this); }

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

#include "moc_Vehicle.cpp"
