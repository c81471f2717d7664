#include "Vehicle.h"

#include "AppMessages.h"
#include "Autotune.h"
#include "BrantelModCorePlugin.h"
#include "ComponentInformationManager.h"
#include "DataStreamRequester.h"
#include "GeoFenceManager.h"
#include "ImageProtocolManager.h"
#include "InitialConnectStateMachine.h"
#include "MavCommandQueue.h"
#include "MessageIntervalManager.h"
#include "MessageStatistics.h"
#include "MissionManager.h"
#include "FTPManager.h"
#include "ParameterDerivedState.h"
#include "ParameterManager.h"
#include "RallyPointManager.h"
#include "RequestMessageCoordinator.h"
#include "StandardModes.h"
#include "StatusTextHandler.h"
#include "HighLatencyHandler.h"
#include "LogDownloadHandler.h"
#include "GcsControlHandler.h"
#include "GuidedActions.h"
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
#include "RemoteIDManager.h"
#include "TerrainProtocolHandler.h"
#include "TerrainQueryCoordinator.h"
#include "OrbitStatusHandler.h"
#include "CameraTriggerPointsHandler.h"
#include "TrajectoryPoints.h"
#include "ZVRCorePlugin.h"

// The parts a vehicle is made of, each made once by _commonInit in its order.

// The sender, the message router, the forwarded state and the message statistics.
void Vehicle::_makeCoreParts()
{
    _sender = std::make_unique<VehicleSender>(*this, [this] { _messageSent(); });
    _messageRouter = new VehicleMessageRouter(this);
    connect(&_flightState, &FlightState::flyingChanged, this, &Vehicle::flyingChanged);
    connect(&_flightState, &FlightState::landingChanged, this, &Vehicle::landingChanged);
    connect(&_flightState, &FlightState::flightModeChanged, this, &Vehicle::flightModeChanged);
    connect(&_flightState, &FlightState::vtolInFwdFlightChanged, this, &Vehicle::vtolInFwdFlightChanged);
    connect(&_autopilotInfo, &AutopilotInfo::uidChanged, this, &Vehicle::vehicleUIDChanged);
    connect(&_autopilotInfo, &AutopilotInfo::firmwareVersionChanged, this, &Vehicle::firmwareVersionChanged);
    connect(&_autopilotInfo, &AutopilotInfo::firmwareCustomVersionChanged, this, &Vehicle::firmwareCustomVersionChanged);
    connect(&_autopilotInfo, &AutopilotInfo::gitHashChanged, this, &Vehicle::gitHashChanged);
    connect(&_autopilotInfo, &AutopilotInfo::middlewareSwVersionChanged, this, &Vehicle::middlewareSwVersionChanged);
    connect(&_autopilotInfo, &AutopilotInfo::middlewareCustomVersionChanged, this,
            &Vehicle::middlewareCustomVersionChanged);
    connect(&_autopilotInfo, &AutopilotInfo::initialPlanRequestCompleteChanged, this,
            &Vehicle::initialPlanRequestCompleteChanged);
    _messageStatistics = new MessageStatistics(_id, this);
    connect(_messageStatistics, &MessageStatistics::messagesReceivedChanged, this, &Vehicle::messagesReceivedChanged);
    connect(_messageStatistics, &MessageStatistics::messagesLostChanged, this, &Vehicle::messagesLostChanged);
    connect(_messageStatistics, &MessageStatistics::mavlinkStatusChanged, this, &Vehicle::mavlinkStatusChanged);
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
    connect(_mavCommandQueue, &MavCommandQueue::commandResult, this, &Vehicle::mavCommandResult);
    connect(_commands, &VehicleCommands::roiEnabledChanged, this, &Vehicle::isROIEnabledChanged);
    connect(_commands, &VehicleCommands::sensorsParametersResetAck, this, &Vehicle::sensorsParametersResetAck);
    _requestMessageCoordinator = new RequestMessageCoordinator(this, _mavCommandQueue);
    _requestMessageCoordinator->setParent(this);
    _messageIntervalManager = new MessageIntervalManager(this, _mavCommandQueue, _requestMessageCoordinator);
    _messageIntervalManager->setParent(this);
    connect(_messageIntervalManager, &MessageIntervalManager::mavlinkMsgIntervalsChanged, this,
            &Vehicle::mavlinkMsgIntervalsChanged);
}

// Terrain queries and the links, with the first one the vehicle was heard on.
void Vehicle::_makeLinkParts(LinkInterface *link)
{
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
}

// The onboard log stream, the parameters and what follows from them, and the load progress.
void Vehicle::_makeParameterParts()
{
    connect(_standardModes, &StandardModes::modesUpdated, this, &Vehicle::flightModesChanged);
    connect(_standardModes, &StandardModes::modesUpdated, this, [this] { emit flightModeChanged(flightMode()); });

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
    connect(_parameterDerivedState, &ParameterDerivedState::autoDisarmChanged, this, &Vehicle::autoDisarmChanged);
    connect(_parameterDerivedState, &ParameterDerivedState::haveMRSpeedLimChanged, this,
            &Vehicle::haveMRSpeedLimChanged);
    connect(_parameterDerivedState, &ParameterDerivedState::haveFWSpeedLimChanged, this,
            &Vehicle::haveFWSpeedLimChanged);
    connect(_parameterManager, &ParameterManager::parametersReadyChanged, this, &Vehicle::hasGripperChanged);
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
    _terrainFactGroup = _telemetryFactGroups->terrain();
    _gpsFactGroup = _telemetryFactGroups->gps();
    _gps2FactGroup = _telemetryFactGroups->gps2();
    _windFactGroup = _telemetryFactGroups->wind();
    _setpointFactGroup = _telemetryFactGroups->setpoint();
    _localPositionFactGroup = _telemetryFactGroups->localPosition();
    _localPositionSetpointFactGroup = _telemetryFactGroups->localPositionSetpoint();
    _gpsAggregateFactGroup = _telemetryFactGroups->gpsAggregate();
    _vibrationFactGroup = _telemetryFactGroups->vibration();
    _temperatureFactGroup = _telemetryFactGroups->temperature();
    _clockFactGroup = _telemetryFactGroups->clock();
    _distanceSensorFactGroup = _telemetryFactGroups->distanceSensor();
    _estimatorStatusFactGroup = _telemetryFactGroups->estimatorStatus();
    _ekfStatusFactGroup = _telemetryFactGroups->ekfStatus();
    _hygrometerFactGroup = _telemetryFactGroups->hygrometer();
    _generatorFactGroup = _telemetryFactGroups->generator();
    _efiFactGroup = _telemetryFactGroups->efi();
    _radioStatusFactGroup = _telemetryFactGroups->radioStatus();
    _batteriesList = _telemetryFactGroups->batteries();
    _escsList = _telemetryFactGroups->escs();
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
    connect(_imageProtocolManager, &ImageProtocolManager::flowImageIndexChanged, this, &Vehicle::flowImageIndexChanged);

    _statusTextHandler = new StatusTextHandler(this);
    connect(_statusTextHandler, &StatusTextHandler::messageTypeChanged, this, &Vehicle::messageTypeChanged);
    connect(_statusTextHandler, &StatusTextHandler::messageCountChanged, this, &Vehicle::messageCountChanged);
    connect(_statusTextHandler, &StatusTextHandler::newFormattedMessage, this, &Vehicle::newFormattedMessage);

    _initMessageHandling();
    _subscribeMessageHandlers();
    // The message handler families subscribe to the router themselves; the vehicle forwards their signals.
    _healthHandler = new HealthHandler(this);
    connect(_healthHandler, &HealthHandler::sensorsPresentBitsChanged, this, &Vehicle::sensorsPresentBitsChanged);
    connect(_healthHandler, &HealthHandler::requiresGpsFixChanged, this, &Vehicle::requiresGpsFixChanged);
    connect(_healthHandler, &HealthHandler::sensorsEnabledBitsChanged, this, &Vehicle::sensorsEnabledBitsChanged);
    connect(_healthHandler, &HealthHandler::sensorsHealthBitsChanged, this, &Vehicle::sensorsHealthBitsChanged);
    connect(_healthHandler, &HealthHandler::sensorsUnhealthyBitsChanged, this, &Vehicle::sensorsUnhealthyBitsChanged);
    connect(_healthHandler, &HealthHandler::readyToFlyAvailableChanged, this, &Vehicle::readyToFlyAvailableChanged);
    connect(_healthHandler, &HealthHandler::readyToFlyChanged, this, &Vehicle::readyToFlyChanged);
    connect(_healthHandler, &HealthHandler::allSensorsHealthyChanged, this, &Vehicle::allSensorsHealthyChanged);
    new HighLatencyHandler(this);
    _gcsControlHandler = new GcsControlHandler(this);
    connect(_gcsControlHandler, &GcsControlHandler::gcsControlStatusChanged, this, &Vehicle::gcsControlStatusChanged);
    connect(_gcsControlHandler, &GcsControlHandler::sendControlRequestAllowedChanged, this,
            &Vehicle::sendControlRequestAllowedChanged);
    connect(_gcsControlHandler, &GcsControlHandler::requestOperatorControlReceived, this,
            &Vehicle::requestOperatorControlReceived);
    _positionHandler = new PositionHandler(this);
    connect(_positionHandler, &PositionHandler::coordinateChanged, this, &Vehicle::coordinateChanged);
    _rcChannelsHandler = new RCChannelsHandler(this);
    connect(_rcChannelsHandler, &RCChannelsHandler::rcChannelsRawChanged, this, &Vehicle::rcChannelsRawChanged);
    connect(_rcChannelsHandler, &RCChannelsHandler::rcChannelsClampedChanged, this, &Vehicle::rcChannelsClampedChanged);
    connect(_rcChannelsHandler, &RCChannelsHandler::servoOutputsChanged, this, &Vehicle::servoOutputsChanged);
    connect(new MavlinkLoggingHandler(this), &MavlinkLoggingHandler::mavlinkLogData, this,
            [this](uint8_t targetSystem, uint8_t targetComponent, uint16_t sequence, uint8_t firstMessage,
                   const QByteArray &data, bool acked) {
                emit mavlinkLogData(this, targetSystem, targetComponent, sequence, firstMessage, data, acked);
            });
    auto *logDownloadHandler = new LogDownloadHandler(this);
    connect(logDownloadHandler, &LogDownloadHandler::logEntry, this, &Vehicle::logEntry);
    connect(logDownloadHandler, &LogDownloadHandler::logData, this, &Vehicle::logData);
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
    connect(_missionManager, &PlanManager::newMissionItemsAvailable, this, &Vehicle::_clearCameraTriggerPoints);
    connect(_missionManager, &PlanManager::sendComplete, this, &Vehicle::_clearCameraTriggerPoints);
    _orbitStatusHandler = new OrbitStatusHandler(this);
    connect(_orbitStatusHandler, &OrbitStatusHandler::orbitActiveChanged, this, &Vehicle::orbitActiveChanged);
    _guidedActions = new GuidedActions(this);
    connect(_guidedActions, &GuidedActions::roiCoordChanged, this, &Vehicle::roiCoordChanged);
}
