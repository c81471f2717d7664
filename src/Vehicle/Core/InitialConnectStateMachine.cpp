#include "InitialConnectStateMachine.h"

#include "AsyncFunctionState.h"
#include "AutopilotInfo.h"
#include "BrantelModCorePlugin.h"
#include "ComponentInformationManager.h"
#include "FirmwarePlugin.h"
#include "GeoFenceManager.h"
#include "LinkInterface.h"
#include "MavlinkSettings.h"
#include "MissionManager.h"
#include "ParameterDownloadTurns.h"
#include "ParameterManager.h"
#include "RallyPointManager.h"
#include "RetryState.h"
#include "RetryTransition.h"
#include "RetryableRequestMessageState.h"
#include "SettingsManager.h"
#include "SkippableAsyncState.h"
#include "StandardModes.h"
#include "Vehicle.h"
#include "VehicleLinkManager.h"
#include "ZVRCorePlugin.h"
#include "ZVRFinalState.h"
#include "ZVRLoggingCategory.h"
#include "ZVROptions.h"

#include <QtCore/QPointer>

#include <cstring>

ZVR_LOGGING_CATEGORY(InitialConnectStateMachineLog, "Vehicle.InitialConnectStateMachine")

namespace {

// Text of at most 8 bytes, ending at the first zero byte.
QString fixedText(const uint8_t (&bytes)[8])
{
    const char *text = reinterpret_cast<const char *>(bytes);
    return QString::fromLatin1(text, static_cast<qsizetype>(strnlen(text, sizeof(bytes))));
}

} // namespace

InitialConnectStateMachine::InitialConnectStateMachine(Vehicle *vehicle, QObject *parent, const Timings &timings)
    : ZVRStateMachine(QStringLiteral("InitialConnectStateMachine"), vehicle, parent)
    , _vehicleRef(vehicle)
    , _timings(timings)
{
    // The request state reaches the vehicle's coordinator through the machine.
    setMessageRequester([vehicle](uint8_t componentId, uint32_t messageId, const RequestMessageResultHandler &handler) {
        vehicle->requestMessage(componentId, static_cast<int>(messageId), handler);
    });

    _createStates();
    _wireTransitions();
    _wireProgressTracking();
    _wireTimeoutHandling();
    setInitialState(_stateAutopilotVersion);
}

InitialConnectStateMachine::~InitialConnectStateMachine()
{
    ParameterDownloadTurns::instance().finish(this);
}

void InitialConnectStateMachine::setTimings(const Timings &timings)
{
    _timings = timings;
    _stateAutopilotVersion->setTimeoutMsecs(int(timings.autopilotVersion.count()));
    _stateStandardModes->setTimeoutMsecs(int(timings.standardModes.count()));
    _stateCompInfo->setTimeoutMsecs(int(timings.compInfo.count()));
    _stateParameters->setTimeoutMsecs(int(timings.parameters.count()));
    _stateMission->setTimeoutMsecs(int(timings.mission.count()));
    _stateGeoFence->setTimeoutMsecs(int(timings.geoFence.count()));
    _stateRallyPoints->setTimeoutMsecs(int(timings.rallyPoints.count()));
}

void InitialConnectStateMachine::_createStates()
{
    _stateAutopilotVersion = new RetryableRequestMessageState(
        QStringLiteral("RequestAutopilotVersion"), this, MAVLINK_MSG_ID_AUTOPILOT_VERSION,
        [this](Vehicle *, const mavlink_message_t &message) { _handleAutopilotVersionSuccess(message); },
        MAV_COMP_ID_AUTOPILOT1, 1, int(_timings.autopilotVersion.count()));
    _stateAutopilotVersion->setSkipPredicate([this] { return _shouldSkipAutopilotVersionRequest(); });
    _stateAutopilotVersion->setFailureHandler([this](int, MAV_RESULT) { _handleAutopilotVersionFailure(); });

    _stateStandardModes = new AsyncFunctionState(
        QStringLiteral("RequestStandardModes"), this,
        [this](AsyncFunctionState *state) { _requestStandardModes(state); }, int(_timings.standardModes.count()));

    _stateCompInfo = new AsyncFunctionState(
        QStringLiteral("RequestCompInfo"), this, [this](AsyncFunctionState *state) { _requestCompInfo(state); },
        int(_timings.compInfo.count()));

    // No timeout of its own: the parameters' timeout runs only once the download may start.
    _stateParameterTurn = new AsyncFunctionState(
        QStringLiteral("WaitForParameterTurn"), this, [this](AsyncFunctionState *state) { _waitForParameterTurn(state); });

    _stateParameters = new SkippableAsyncState(
        QStringLiteral("RequestParameters"), this,
        [this] {
            if (_shouldSkipForFlying() && _vehicleRef->firmwareType() != MAV_AUTOPILOT_PX4) {
                _skipReason = QStringLiteral("(vehicle is flying)");
                return true;
            }
            return false;
        },
        [this](SkippableAsyncState *state) { _requestParameters(state); },
        [this] {
            qCDebug(InitialConnectStateMachineLog) << "Skipping parameter download" << _skipReason;
            _vehicleRef->parameterManager()->setParameterDownloadSkipped(true);
        },
        int(_timings.parameters.count()));

    _stateMission = new SkippableAsyncState(
        QStringLiteral("RequestMission"), this, [this] { return _shouldSkipPlanRequest(); },
        [this](SkippableAsyncState *state) { _requestMission(state); },
        [this] { qCDebug(InitialConnectStateMachineLog) << "Skipping mission load" << _skipReason; },
        int(_timings.mission.count()));

    _stateGeoFence = new SkippableAsyncState(
        QStringLiteral("RequestGeoFence"), this,
        [this] {
            if (_shouldSkipPlanRequest()) {
                return true;
            }
            VehicleServiceHost *fenceVehicle = _vehicleRef->geoFenceManager()->vehicle();
            if (!(fenceVehicle->capabilityBits() & MAV_PROTOCOL_CAPABILITY_MISSION_FENCE)) {
                _skipReason = QStringLiteral("(not supported by vehicle)");
                return true;
            }
            return false;
        },
        [this](SkippableAsyncState *state) { _requestGeoFence(state); },
        [this] { qCDebug(InitialConnectStateMachineLog) << "Skipping geofence load" << _skipReason; },
        int(_timings.geoFence.count()));

    _stateRallyPoints = new SkippableAsyncState(
        QStringLiteral("RequestRallyPoints"), this,
        [this] {
            if (_shouldSkipPlanRequest()) {
                return true;
            }
            VehicleServiceHost *rallyVehicle = _vehicleRef->rallyPointManager()->vehicle();
            if (!(rallyVehicle->capabilityBits() & MAV_PROTOCOL_CAPABILITY_MISSION_RALLY)) {
                _skipReason = QStringLiteral("(not supported by vehicle)");
                return true;
            }
            return false;
        },
        [this](SkippableAsyncState *state) { _requestRallyPoints(state); },
        [this] {
            qCDebug(InitialConnectStateMachineLog) << "Skipping rally points load" << _skipReason;
            _vehicleRef->autopilotInfo()->setInitialPlanRequestComplete();
        },
        int(_timings.rallyPoints.count()));

    _stateSignalComplete = new RetryState(QStringLiteral("SignalComplete"), this, [this] { return _signalComplete(); },
                                          0, 0, RetryState::EmitAdvance);

    _stateFinal = new ZVRFinalState(QStringLiteral("Final"), this);
}

void InitialConnectStateMachine::_wireTransitions()
{
    _stateAutopilotVersion->addTransition(_stateAutopilotVersion, &WaitStateBase::completed, _stateStandardModes);
    _stateStandardModes->addTransition(_stateStandardModes, &WaitStateBase::completed, _stateCompInfo);
    _stateCompInfo->addTransition(_stateCompInfo, &WaitStateBase::completed, _stateParameterTurn);
    _stateParameterTurn->addTransition(_stateParameterTurn, &WaitStateBase::completed, _stateParameters);
    // The turn is given back however the download ends: loaded, skipped or timed out. A
    // download that came tells how the link kept up.
    connect(_stateParameters, &QAbstractState::exited, this, [this] {
        const ParameterManager *parameters = _vehicleRef->parameterManager();
        if (parameters->parametersReady()) {
            ParameterDownloadTurns::instance().report(this, parameters->loadAskedAgain());
        }
        ParameterDownloadTurns::instance().finish(this);
    });

    const QList<QPair<SkippableAsyncState *, QAbstractState *>> skippable = {
        {_stateParameters, _stateMission},
        {_stateMission, _stateGeoFence},
        {_stateGeoFence, _stateRallyPoints},
        {_stateRallyPoints, _stateSignalComplete},
    };
    for (const auto &[state, next] : skippable) {
        state->addTransition(state, &WaitStateBase::completed, next);
        state->addTransition(state, &SkippableAsyncState::skipped, next);
    }

    _stateSignalComplete->addTransition(_stateSignalComplete, &ZVRAbstractState::advance, _stateFinal);
}

void InitialConnectStateMachine::_wireProgressTracking()
{
    setProgressWeights({
        {_stateAutopilotVersion, 1},
        {_stateStandardModes, 1},
        {_stateCompInfo, 5},
        {_stateParameters, 5},
        {_stateMission, 2},
        {_stateGeoFence, 1},
        {_stateRallyPoints, 1},
        {_stateSignalComplete, 1},
    });
}

void InitialConnectStateMachine::_wireTimeoutHandling()
{
    auto addRetry = [](WaitStateBase *state, QAbstractState *next, const std::function<void()> &retry) {
        auto *transition = new RetryTransition(state, &WaitStateBase::timedOut, 1, retry);
        transition->setTargetState(next);
        state->addTransition(transition);
    };
    addRetry(_stateStandardModes, _stateCompInfo, [this] { _requestStandardModes(_stateStandardModes); });
    addRetry(_stateCompInfo, _stateParameterTurn, [this] { _requestCompInfo(_stateCompInfo); });
    addRetry(_stateParameters, _stateMission, [this] { _requestParameters(_stateParameters); });
    addRetry(_stateMission, _stateGeoFence, [this] { _requestMission(_stateMission); });
    addRetry(_stateGeoFence, _stateRallyPoints, [this] { _requestGeoFence(_stateGeoFence); });
    addRetry(_stateRallyPoints, _stateSignalComplete, [this] { _requestRallyPoints(_stateRallyPoints); });
}

void InitialConnectStateMachine::_onSubProgressUpdate(double progressValue)
{
    setSubProgress(static_cast<float>(progressValue));
}

bool InitialConnectStateMachine::_primaryLinkIsHighLatencyOrReplay() const
{
    const VehicleLinkFacts link = _vehicleRef->primaryLinkFacts();
    return link.highLatency || link.replay;
}

bool InitialConnectStateMachine::_shouldSkipAutopilotVersionRequest() const
{
    if (!_vehicleRef->primaryLinkFacts().present) {
        qCDebug(InitialConnectStateMachineLog) << "Skipping AUTOPILOT_VERSION: no primary link";
        return true;
    }
    if (_primaryLinkIsHighLatencyOrReplay()) {
        qCDebug(InitialConnectStateMachineLog) << "Skipping AUTOPILOT_VERSION: high latency or log replay";
        return true;
    }
    return false;
}

bool InitialConnectStateMachine::_shouldSkipForFlying() const
{
    return SettingsManager::instance()->mavlinkSettings()->noInitialDownloadWhenFlying()->rawValue().toBool()
           && _vehicleRef->flying();
}

bool InitialConnectStateMachine::_shouldSkipPlanRequest()
{
    if (_shouldSkipForFlying()) {
        _skipReason = QStringLiteral("(vehicle is flying)");
        return true;
    }
    if (!_vehicleRef->primaryLinkFacts().present) {
        _skipReason = QStringLiteral("(no primary link)");
        return true;
    }
    if (_primaryLinkIsHighLatencyOrReplay()) {
        _skipReason = QStringLiteral("(high latency or log replay link)");
        return true;
    }
    return false;
}

void InitialConnectStateMachine::_handleAutopilotVersionSuccess(const mavlink_message_t &message)
{
    qCDebug(InitialConnectStateMachineLog) << "AUTOPILOT_VERSION received";

    // A truncated payload reads as zeros in its missing fields.
    mavlink_autopilot_version_t version;
    std::memset(&version, 0, sizeof(version));
    std::memcpy(&version, _MAV_PAYLOAD(&message),
                qMin(static_cast<size_t>(message.len), static_cast<size_t>(MAVLINK_MSG_ID_AUTOPILOT_VERSION_LEN)));

    Vehicle *vehicle = _vehicleRef;
    AutopilotInfo *info = vehicle->autopilotInfo();
    info->setUid(version.uid);

    if (version.flight_sw_version != 0) {
        info->setFirmwareVersion(static_cast<int>((version.flight_sw_version >> 24) & 0xFF),
                                 static_cast<int>((version.flight_sw_version >> 16) & 0xFF),
                                 static_cast<int>((version.flight_sw_version >> 8) & 0xFF),
                                 static_cast<int>(version.flight_sw_version & 0xFF));
    }

    QString gitHash;
    if (vehicle->firmwareType() == MAV_AUTOPILOT_PX4) {
        info->setFirmwareCustomVersion(version.flight_custom_version[2], version.flight_custom_version[1],
                                       version.flight_custom_version[0]);
        for (int i = 7; i >= 0; --i) {
            gitHash.append(QStringLiteral("%1").arg(version.flight_custom_version[i], 2, 16, QLatin1Char('0')));
        }
    } else {
        gitHash = fixedText(version.flight_custom_version);
    }

    info->setMiddlewareSwVersion(version.middleware_sw_version);
    info->setMiddlewareCustomVersion(fixedText(version.middleware_custom_version));

    ZVRCorePlugin *corePlugin = BrantelModCorePlugin::instance();
    if (corePlugin && corePlugin->options()->checkFirmwareVersion() && !_latestStableCheckStarted) {
        _latestStableCheckStarted = true;
        vehicle->firmwarePlugin()->checkIfIsLatestStable(vehicle);
    }

    info->setGitHash(gitHash);

    vehicle->_setCapabilities(version.capabilities);
}

void InitialConnectStateMachine::_handleAutopilotVersionFailure()
{
    qCDebug(InitialConnectStateMachineLog) << "AUTOPILOT_VERSION request failed, setting assumed capabilities";
    const MAV_AUTOPILOT firmwareType = _vehicleRef->firmwareType();
    const bool knownFirmware = firmwareType == MAV_AUTOPILOT_ARDUPILOTMEGA || firmwareType == MAV_AUTOPILOT_PX4;
    _vehicleRef->_setCapabilities(knownFirmware ? kAssumedCapabilitiesPX4APM : kAssumedCapabilitiesOther, false);
}

void InitialConnectStateMachine::_requestStandardModes(AsyncFunctionState *state)
{
    qCDebug(InitialConnectStateMachineLog) << "_stateRequestStandardModes";
    state->connectToCompletion(_vehicleRef->standardModes(), &StandardModes::requestCompleted);
    _vehicleRef->standardModes()->request();
}

void InitialConnectStateMachine::_requestCompInfo(AsyncFunctionState *state)
{
    qCDebug(InitialConnectStateMachineLog) << "_stateRequestCompInfo";
    ComponentInformationManager *compInfo = _vehicleRef->compInfoManager();
    disconnect(_progressConnection);
    _progressConnection = connect(compInfo, &ComponentInformationManager::progressUpdate, this,
                                  [this](float progress) { _onSubProgressUpdate(progress); });
    state->setOnExit([this] { disconnect(_progressConnection); });
    compInfo->requestAllComponentInformation(_compInfoComplete, this);
}

void InitialConnectStateMachine::_compInfoComplete(void *data)
{
    auto *machine = static_cast<InitialConnectStateMachine *>(data);
    // The retrieval may finish after the sequence moved on; only the waiting state completes.
    if (machine->configuration().contains(machine->_stateCompInfo)) {
        machine->_stateCompInfo->completeWait();
    }
}

void InitialConnectStateMachine::_waitForParameterTurn(AsyncFunctionState *state)
{
    state->connectToCompletion(this, &InitialConnectStateMachine::_parameterTurnGranted);
    // A vehicle that falls silent mid-download, or whose download has given up, lets the next
    // one start rather than hold the fleet up until the state's timeouts.
    const auto handOn = [this] {
        if (ParameterDownloadTurns::instance().holds(this)) {
            ParameterDownloadTurns::instance().finish(this);
        }
    };
    disconnect(_turnLostConnection);
    _turnLostConnection = connect(_vehicleRef->vehicleLinkManager(), &VehicleLinkManager::communicationLostChanged,
                                  this, [handOn](bool lost) {
                                      if (lost) {
                                          handOn();
                                      }
                                  });
    disconnect(_turnFailedConnection);
    _turnFailedConnection = connect(_vehicleRef->parameterManager(), &ParameterManager::parameterLoadFailedChanged,
                                    this, [handOn](bool failed) {
                                        if (failed) {
                                            handOn();
                                        }
                                    });
    // A vehicle that has answered nothing yet, perhaps made of noise, waits for no turn and
    // holds none until it answers.
    VehicleLinkManager *links = _vehicleRef->vehicleLinkManager();
    disconnect(_turnAnsweredConnection);
    _turnAnsweredConnection = connect(links, &VehicleLinkManager::answered, this,
                                      [this] { ParameterDownloadTurns::instance().setAnswered(this); });
    // Queued: a turn granted at once completes the state after its entry has finished.
    ParameterDownloadTurns::instance().request(
        this,
        [this] { QMetaObject::invokeMethod(this, [this] { emit _parameterTurnGranted(); }, Qt::QueuedConnection); },
        links->hasAnswered());
}

void InitialConnectStateMachine::_requestParameters(SkippableAsyncState *state)
{
    qCDebug(InitialConnectStateMachineLog) << "_stateRequestParameters";
    ParameterManager *parameterManager = _vehicleRef->parameterManager();
    const bool flying = _shouldSkipForFlying();

    disconnect(_cacheFailedConnection);
    if (flying) {
        _cacheFailedConnection = connect(parameterManager, &ParameterManager::cacheCheckOnlyFailed, this,
                                         [state, parameterManager] {
                                             qCDebug(InitialConnectStateMachineLog)
                                                 << "Parameter cache check failed while flying, advancing without parameters";
                                             parameterManager->setParameterDownloadSkipped(true);
                                             state->completeWait();
                                         });
    }
    disconnect(_progressConnection);
    _progressConnection = connect(parameterManager, &ParameterManager::loadProgressChanged, this,
                                  [this](float progress) { _onSubProgressUpdate(progress); });
    // Readiness is judged in _onParametersReady, which completes the state through this signal.
    state->connectToCompletion(this, &InitialConnectStateMachine::_parametersReadySignal);
    disconnect(_parametersReadyConnection);
    _parametersReadyConnection = connect(parameterManager, &ParameterManager::parametersReadyChanged, this,
                                         &InitialConnectStateMachine::_onParametersReady);
    state->setOnExit([this] {
        disconnect(_progressConnection);
        disconnect(_cacheFailedConnection);
        disconnect(_parametersReadyConnection);
    });

    if (flying) {
        parameterManager->tryHashCheckCacheLoad();
    } else {
        parameterManager->refreshAllParameters(0);
    }
}

void InitialConnectStateMachine::_onParametersReady(bool ready)
{
    qCDebug(InitialConnectStateMachineLog) << "_onParametersReady" << (ready ? "true" : "false");
    disconnect(_progressConnection);
    if (!ready) {
        return;
    }
    // Sent twice: one copy may be lost while the link is busy with the parameter burst.
    _vehicleRef->_sendZVRTimeToVehicle();
    _vehicleRef->_sendZVRTimeToVehicle();
    // The completion below also fires on a later parameter refresh; set up once only.
    if (!_vehicleRef->_autoDisarmSignallingSetUp()) {
        _vehicleRef->_setupAutoDisarmSignalling();
    }
    emit _parametersReadySignal();
}

void InitialConnectStateMachine::_requestMission(SkippableAsyncState *state)
{
    qCDebug(InitialConnectStateMachineLog) << "_stateRequestMission";
    MissionManager *missionManager = _vehicleRef->missionManager();
    disconnect(_progressConnection);
    _progressConnection = connect(missionManager, &PlanManager::progressPctChanged, this,
                                  &InitialConnectStateMachine::_onSubProgressUpdate);
    state->connectToCompletion(missionManager, &PlanManager::newMissionItemsAvailable);
    state->setOnExit([this] { disconnect(_progressConnection); });
    missionManager->loadFromVehicle();
}

void InitialConnectStateMachine::_requestGeoFence(SkippableAsyncState *state)
{
    qCDebug(InitialConnectStateMachineLog) << "_stateRequestGeoFence";
    GeoFenceManager *geoFenceManager = _vehicleRef->geoFenceManager();
    disconnect(_progressConnection);
    _progressConnection = connect(geoFenceManager, &PlanManager::progressPctChanged, this,
                                  &InitialConnectStateMachine::_onSubProgressUpdate);
    state->connectToCompletion(geoFenceManager, &GeoFenceManager::loadComplete);
    state->setOnExit([this] { disconnect(_progressConnection); });
    geoFenceManager->loadFromVehicle();
}

void InitialConnectStateMachine::_requestRallyPoints(SkippableAsyncState *state)
{
    qCDebug(InitialConnectStateMachineLog) << "_stateRequestRallyPoints";
    RallyPointManager *rallyPointManager = _vehicleRef->rallyPointManager();
    disconnect(_progressConnection);
    _progressConnection = connect(rallyPointManager, &PlanManager::progressPctChanged, this,
                                  &InitialConnectStateMachine::_onSubProgressUpdate);
    state->connectToCompletion(this, &InitialConnectStateMachine::_rallyPointsLoaded);
    disconnect(_rallyLoadConnection);
    _rallyLoadConnection = connect(rallyPointManager, &RallyPointManager::loadComplete, this, [this] {
        _vehicleRef->autopilotInfo()->setInitialPlanRequestComplete();
        emit _rallyPointsLoaded();
    });
    state->setOnExit([this] {
        disconnect(_progressConnection);
        disconnect(_rallyLoadConnection);
    });
    rallyPointManager->loadFromVehicle();
}

bool InitialConnectStateMachine::_signalComplete()
{
    qCDebug(InitialConnectStateMachineLog) << "Signalling initialConnectComplete";
    connect(this, &QStateMachine::finished, _vehicleRef, &Vehicle::initialConnectComplete, Qt::SingleShotConnection);
    return true;
}

#include "moc_InitialConnectStateMachine.cpp"
