#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <chrono>
#include <functional>

#include "MissingParamIndices.h"

class VehicleServiceHost;
struct ParamValue;

// How far the download of the parameter list is: the indices each component declared and
// those still missing, the waits for the list's first answer and for more values, the
// re-requests of lost indices, the list's retries and the progress this makes.
class ParamListProgress : public QObject
{
    Q_OBJECT

public:
    struct Timings
    {
        std::chrono::milliseconds requestList{5000};
        std::chrono::milliseconds waitingParam{3000};
        // Further PARAM_REQUEST_LISTs when the first brings nothing.
        int requestListRetries = 4;
        // Times one missing index is asked for again.
        int reRequestsPerIndex = 5;
    };

    // What the stage asks of the rest of the service.
    struct Hooks
    {
        // Asks the vehicle for one index of a component.
        MissingParamIndices::IndexRequester requestIndex;
        // Whether the vehicle's default component has parameters yet.
        std::function<bool()> defaultComponentLoaded;
        // Runs the completion check; true once the initial load is done.
        std::function<bool()> checkComplete;
    };

    // A log replay never asks again and never waits for missing values.
    ParamListProgress(VehicleServiceHost *host, Hooks hooks, bool logReplay, QObject *parent);

    void setTimings(const Timings &timings);

    // Every declared index of one component (0: all) missing again, then PARAM_REQUEST_LIST
    // to it; false when nothing could be sent.
    bool requestList(uint8_t componentId);
    // Waits for the first answer to a list request (or to the packed file's download).
    void startListWait() { _paramRequestListTimer.start(); }
    void stopListWait() { _paramRequestListTimer.stop(); }
    bool waitingForList() const { return _paramRequestListTimer.isActive(); }
    // One more list request when the wait for the last ran out, while any are left.
    bool takeListRetry();
    int listRetryCount() const { return _paramListRetryCount; }
    void resetListRetries() { _paramListRetryCount = 0; }
    // The load starts over: nothing given up on, asked again or waited for.
    void restart();
    void stopWaitingForValues();
    void clearDefaultComponentGrace() { _defaultComponentGraceUsed = false; }

    // A value of the list arrived; the caller has not made its Fact yet. True when it was the
    // last index missing of all the components, after some were.
    bool received(const ParamValue &value, bool initialLoadDone);

    // Brings the progress up to date: the share of declared indices arrived, 0.0 once none
    // is missing.
    void updateProgress();

    MissingParamIndices &indices() { return _missingIndices; }
    const MissingParamIndices &indices() const { return _missingIndices; }
    // The running or last load had to ask again: for the list, or for values that did not come.
    bool askedAgain() const { return _paramListRetryCount > 0 || _missingIndices.reRequesting(); }

signals:
    void listTimedOut();
    // Nothing is missing, nothing more is asked for, and the default component never came.
    void stalled();
    void progressChanged(double progress);

private:
    void _pushBackWaitingParamTimeout();
    void _restartWaitingParamTimeout();
    void _waitingParamTimerFired();
    void _waitingParamTimeout();
    QString _prefix(int componentId) const;

    VehicleServiceHost *_host = nullptr;
    Hooks _hooks;
    bool _noRetries = false;
    Timings _timings;
    MissingParamIndices _missingIndices;
    int _paramListRetryCount = 0;
    int _lastWaitingCount = 0;
    bool _progressFromWaiting = false;
    bool _defaultComponentGraceUsed = false;
    QTimer _paramRequestListTimer;
    QTimer _waitingParamTimeoutTimer;
    // When the last parameter came that pushed the wait back; the timer, left running, waits
    // out what remains when it fires. Re-arming it for each of a list's hundreds of values
    // cost most of a fleet's parameter time (every re-arm searches the thread's timers).
    QElapsedTimer _waitingParamPushedBack;
};
