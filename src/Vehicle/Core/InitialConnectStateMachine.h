#pragma once

#include <QtCore/QString>

#include <chrono>

#include <mavlink.h>

#include "ZVRStateMachine.h"

class AsyncFunctionState;
class RetryableRequestMessageState;
class RetryState;
class SkippableAsyncState;
class Vehicle;
class ZVRFinalState;

// How long each state of the connect sequence waits before its one retry, and again
// before moving on. Tests shorten them; users get these.
struct InitialConnectTimings
{
    std::chrono::milliseconds autopilotVersion{5000};
    std::chrono::milliseconds standardModes{5000};
    std::chrono::milliseconds compInfo{30000};
    std::chrono::milliseconds parameters{60000};
    std::chrono::milliseconds mission{30000};
    std::chrono::milliseconds geoFence{15000};
    std::chrono::milliseconds rallyPoints{15000};
};

// Brings a newly connected vehicle up to date in a fixed order: autopilot version,
// flight modes, component metadata, parameters, mission, geofence, rally points.
// Every path ends with the vehicle's initialConnectComplete.
class InitialConnectStateMachine : public ZVRStateMachine
{
    Q_OBJECT

public:
    using Timings = InitialConnectTimings;

    InitialConnectStateMachine(Vehicle *vehicle, QObject *parent = nullptr, const Timings &timings = {});
    ~InitialConnectStateMachine() override;

    // Each state uses its new timeout from its next entry on.
    void setTimings(const Timings &timings);
    Timings timings() const { return _timings; }

    // Capabilities assumed when AUTOPILOT_VERSION never arrives.
    static constexpr uint64_t kAssumedCapabilitiesPX4APM = 0xE00C;
    static constexpr uint64_t kAssumedCapabilitiesOther = 0x2000;

signals:
    // Internal: the parameters are ready, and the rally points have loaded.
    void _parametersReadySignal();
    void _parameterTurnGranted();
    void _rallyPointsLoaded();

private slots:
    void _onSubProgressUpdate(double progressValue);

private:
    void _createStates();
    void _wireTransitions();
    void _wireProgressTracking();
    void _wireTimeoutHandling();

    bool _shouldSkipAutopilotVersionRequest() const;
    void _handleAutopilotVersionSuccess(const mavlink_message_t &message);
    void _handleAutopilotVersionFailure();
    void _requestStandardModes(AsyncFunctionState *state);
    void _requestCompInfo(AsyncFunctionState *state);
    void _waitForParameterTurn(AsyncFunctionState *state);
    void _requestParameters(SkippableAsyncState *state);
    void _onParametersReady(bool ready);
    void _requestMission(SkippableAsyncState *state);
    void _requestGeoFence(SkippableAsyncState *state);
    void _requestRallyPoints(SkippableAsyncState *state);
    bool _signalComplete();
    bool _shouldSkipForFlying() const;
    bool _shouldSkipPlanRequest();
    bool _primaryLinkIsHighLatencyOrReplay() const;

    static void _compInfoComplete(void *data);

    Vehicle *_vehicleRef = nullptr;
    QString _skipReason;
    Timings _timings;
    // The latest-stable-firmware check runs once per vehicle.
    bool _latestStableCheckStarted = false;

    RetryableRequestMessageState *_stateAutopilotVersion = nullptr;
    AsyncFunctionState *_stateStandardModes = nullptr;
    AsyncFunctionState *_stateCompInfo = nullptr;
    AsyncFunctionState *_stateParameterTurn = nullptr;
    SkippableAsyncState *_stateParameters = nullptr;
    SkippableAsyncState *_stateMission = nullptr;
    SkippableAsyncState *_stateGeoFence = nullptr;
    SkippableAsyncState *_stateRallyPoints = nullptr;
    RetryState *_stateSignalComplete = nullptr;
    ZVRFinalState *_stateFinal = nullptr;

    QList<QAbstractState *> _weightedStates;
    QList<int> _weights;
    QMetaObject::Connection _progressConnection;
    QMetaObject::Connection _cacheFailedConnection;
    QMetaObject::Connection _parametersReadyConnection;
    QMetaObject::Connection _rallyLoadConnection;
    QMetaObject::Connection _turnLostConnection;
    QMetaObject::Connection _turnFailedConnection;
    QMetaObject::Connection _turnAnsweredConnection;
};
