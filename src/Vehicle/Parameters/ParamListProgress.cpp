#include "ParamListProgress.h"

#include "ParamValueReceiver.h"
#include "VehicleServiceHost.h"
#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(ParameterManagerLog)
ZVR_DECLARE_LOGGING_CATEGORY(ParameterManagerVerbose1Log)
ZVR_DECLARE_LOGGING_CATEGORY(ParameterManagerVerbose2Log)

ParamListProgress::ParamListProgress(VehicleServiceHost *host, Hooks hooks, bool logReplay, QObject *parent)
    : QObject(parent)
    , _host(host)
    , _hooks(std::move(hooks))
    , _noRetries(logReplay)
    , _missingIndices(host->id(), _hooks.requestIndex)
{
    _missingIndices.setMaxRequests(_noRetries ? 0 : _timings.reRequestsPerIndex);
    _paramRequestListTimer.setSingleShot(true);
    _paramRequestListTimer.setInterval(_timings.requestList);
    connect(&_paramRequestListTimer, &QTimer::timeout, this, &ParamListProgress::listTimedOut);
    _waitingParamTimeoutTimer.setSingleShot(true);
    _waitingParamTimeoutTimer.setInterval(_timings.waitingParam);
    // A log brings what it holds; asking for more would go nowhere.
    if (!logReplay) {
        connect(&_waitingParamTimeoutTimer, &QTimer::timeout, this, &ParamListProgress::_waitingParamTimerFired);
    }
}

void ParamListProgress::setTimings(const Timings &timings)
{
    _timings = timings;
    _missingIndices.setMaxRequests(_noRetries ? 0 : timings.reRequestsPerIndex);
    _paramRequestListTimer.setInterval(timings.requestList);
    _waitingParamTimeoutTimer.setInterval(timings.waitingParam);
}

QString ParamListProgress::_prefix(int componentId) const
{
    return QStringLiteral("V:%1 C:%2").arg(_host->id()).arg(componentId);
}

bool ParamListProgress::requestList(uint8_t componentId)
{
    _missingIndices.markAllMissing(componentId);
    return _host->sendMessage([&](uint8_t systemId, uint8_t ourComponentId, uint8_t channel, mavlink_message_t *out) {
        mavlink_msg_param_request_list_pack_chan(systemId, ourComponentId, channel, out,
                                                 static_cast<uint8_t>(_host->id()), componentId);
    });
}

bool ParamListProgress::takeListRetry()
{
    return !_noRetries && _paramListRetryCount++ < _timings.requestListRetries;
}

void ParamListProgress::restart()
{
    _missingIndices.restart();
    _lastWaitingCount = 0;
    _paramListRetryCount = 0;
    _defaultComponentGraceUsed = false;
}

bool ParamListProgress::received(const ParamValue &value, bool initialLoadDone)
{
    const int componentId = value.componentId;
    _paramRequestListTimer.stop();
    if (_missingIndices.noteComponent(componentId, value.count)) {
        qCDebug(ParameterManagerLog) << _prefix(componentId) << "Seeing component for first time - paramcount:"
                                     << value.count;
    }
    if (!_missingIndices.received(componentId, value.index)) {
        qCDebug(ParameterManagerVerbose1Log) << _prefix(componentId) << "Unrequested param update" << value.name;
    }

    const int totalWaitingParamCount = _missingIndices.totalMissing();
    if (totalWaitingParamCount > 0) {
        qCDebug(ParameterManagerVerbose2Log) << _prefix(componentId)
                                             << "Restarting _waitingParamTimeoutTimer: totalWaitingParamCount:"
                                             << totalWaitingParamCount;
        _pushBackWaitingParamTimeout();
    } else if (!_hooks.defaultComponentLoaded()) {
        qCDebug(ParameterManagerVerbose2Log)
            << _prefix(componentId) << "Restarting _waitingParamTimeoutTimer (still waiting for default component params)";
        _pushBackWaitingParamTimeout();
    } else {
        qCDebug(ParameterManagerVerbose2Log) << _prefix(componentId)
                                             << "Not restarting _waitingParamTimeoutTimer (all requests satisfied)";
        stopWaitingForValues();
    }
    // A vehicle sends its list in index order: after the last index nothing more of it is
    // coming, so the lost ones are asked for now rather than after the wait for more.
    const int lostCount = _missingIndices.missingCount(componentId);
    if (!_missingIndices.reRequesting() && !initialLoadDone && value.index == value.count - 1 && lostCount > 0) {
        qCDebug(ParameterManagerLog) << _prefix(componentId) << "List ended with" << lostCount << "indices lost";
        stopWaitingForValues();
        QMetaObject::invokeMethod(this, &ParamListProgress::_waitingParamTimeout, Qt::QueuedConnection);
    }

    updateProgress();

    const bool setCompleted = totalWaitingParamCount == 0 && _lastWaitingCount > 0;
    _lastWaitingCount = totalWaitingParamCount;
    return setCompleted;
}

void ParamListProgress::updateProgress()
{
    const int waitingCount = _missingIndices.totalMissing();
    const int declaredCount = _missingIndices.totalDeclared();
    if (waitingCount > 0 && declaredCount > 0) {
        _progressFromWaiting = true;
        emit progressChanged(static_cast<double>(declaredCount - waitingCount) / declaredCount);
    } else if (waitingCount == 0 && _progressFromWaiting) {
        _progressFromWaiting = false;
        emit progressChanged(0.0);
    }
}

void ParamListProgress::_pushBackWaitingParamTimeout()
{
    _waitingParamPushedBack.start();
    if (!_waitingParamTimeoutTimer.isActive()) {
        _waitingParamTimeoutTimer.start(int(_timings.waitingParam.count()));
    }
}

void ParamListProgress::_restartWaitingParamTimeout()
{
    _waitingParamPushedBack.invalidate();
    _waitingParamTimeoutTimer.start(int(_timings.waitingParam.count()));
}

void ParamListProgress::stopWaitingForValues()
{
    _waitingParamPushedBack.invalidate();
    _waitingParamTimeoutTimer.stop();
}

void ParamListProgress::_waitingParamTimerFired()
{
    if (_waitingParamPushedBack.isValid()) {
        const qint64 left = _timings.waitingParam.count() - _waitingParamPushedBack.elapsed();
        if (left > 0) {
            _waitingParamTimeoutTimer.start(int(left));
            return;
        }
    }
    _waitingParamPushedBack.invalidate();
    _waitingParamTimeout();
}

void ParamListProgress::_waitingParamTimeout()
{
    const QString vehicle = QStringLiteral("V:%1").arg(_host->id());
    qCDebug(ParameterManagerLog) << vehicle << "_waitingParamTimeout";
    _missingIndices.startReRequesting();

    if (_missingIndices.fillBatch(true)) {
        _defaultComponentGraceUsed = false;
        (void) _hooks.checkComplete();
        qCDebug(ParameterManagerLog) << vehicle << "Restarting _waitingParamTimeoutTimer - re-request";
        _restartWaitingParamTimeout();
        return;
    }

    if (!_defaultComponentGraceUsed && !_hooks.defaultComponentLoaded()) {
        qCDebug(ParameterManagerLog) << vehicle
                                     << "Restarting _waitingParamTimeoutTimer - still don't have default component params"
                                     << _host->defaultComponentId();
        _restartWaitingParamTimeout();
        _defaultComponentGraceUsed = true;
        return;
    }

    _defaultComponentGraceUsed = false;
    if (_hooks.checkComplete()) {
        return;
    }
    qCDebug(ParameterManagerLog) << vehicle << "Initial parameter load stalled with no requests outstanding";
    updateProgress();
    emit stalled();
}

#include "moc_ParamListProgress.cpp"
