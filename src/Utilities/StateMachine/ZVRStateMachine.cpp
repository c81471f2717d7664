#include "ZVRStateMachine.h"

#include "ErrorRecoveryState.h"
#include "FunctionState.h"
#include "StateHistoryRecorder.h"
#include "StateMachineLogger.h"
#include "StateMachineProfiler.h"
#include "ZVRFinalState.h"

#include <QtCore/QEvent>
#include <QtCore/QtGlobal>

#include <cmath>

ZVR_LOGGING_CATEGORY(ZVRStateMachineLog, "Utilities.ZVRStateMachine")

int ZVRStateMachineEvent::EventType = QEvent::registerEventType();

ZVRStateMachine::ZVRStateMachine(const QString &machineName, Vehicle *vehicle, QObject *parent)
    : QStateMachine(parent)
    , _vehicle(vehicle)
{
    setObjectName(machineName);

    connect(this, &QStateMachine::started, this, [this] {
        qCDebug(ZVRStateMachineLog) << "State machine started:" << objectName();
        emit runningChanged();
    });
    connect(this, &QStateMachine::stopped, this, [this] {
        qCDebug(ZVRStateMachineLog) << "State machine stopped:" << objectName();
        emit runningChanged();
    });
    connect(this, &QStateMachine::finished, this, [this] {
        qCDebug(ZVRStateMachineLog) << "State machine finished:" << objectName();
        if (_totalWeight > 0 && _progress < 1.0f) {
            _progress = 1.0f;
            emit progressUpdate(_progress);
        }
    });

    if (qEnvironmentVariableIsSet("ZVR_STATEMACHINE_HISTORY")) {
        _historyRecorder = new StateHistoryRecorder(this);
        _historyRecorder->setMaxEntries(1000);
        _historyRecorder->setEnabled(true);
    }
    if (qEnvironmentVariableIsSet("ZVR_STATEMACHINE_PROFILE")) {
        _profiler = new StateMachineProfiler(this);
        _profiler->setEnabled(true);
    }
    if (qEnvironmentVariableIsSet("ZVR_STATEMACHINE_LOG")) {
        _logger = new StateMachineLogger(this);
        _logger->setEnabled(true);
    }
}

ZVRStateMachine::~ZVRStateMachine() = default;

void ZVRStateMachine::start()
{
    if (isRunning()) {
        qCCritical(ZVRStateMachineLog) << objectName() << "start() called but already running - check signal connections";
    } else {
        // States added since the diagnostics were switched on are followed from here.
        if (_historyRecorder) {
            _historyRecorder->followNewStates();
        }
        if (_profiler) {
            _profiler->followNewStates();
        }
        if (_logger) {
            _logger->followNewStates();
        }
    }
    QStateMachine::start();
}

QString ZVRStateMachine::currentStateName() const
{
    const QSet<QAbstractState *> states = configuration();
    return states.isEmpty() ? QString() : (*states.constBegin())->objectName();
}

bool ZVRStateMachine::event(QEvent *event)
{
    return QStateMachine::event(event);
}

void ZVRStateMachine::onEntry(QEvent *event)
{
    QStateMachine::onEntry(event);
    onEnter();
}

void ZVRStateMachine::onExit(QEvent *event)
{
    onLeave();
    QStateMachine::onExit(event);
}

ZVRFinalState *ZVRStateMachine::addFinalState(const QString &stateName)
{
    return new ZVRFinalState(stateName.isEmpty() ? QStringLiteral("Final") : stateName, this);
}

FunctionState *ZVRStateMachine::addFunctionState(const QString &stateName, const std::function<void()> &function)
{
    return new FunctionState(stateName, this, function);
}

ErrorRecoveryState *ZVRStateMachine::addErrorRecoveryState(const QString &stateName, const std::function<bool()> &action,
                                                           int maxRetries, int retryDelayMsecs,
                                                           ErrorRecoveryBuilder::ExhaustedBehavior exhaustedBehavior,
                                                           const std::function<bool()> &fallback,
                                                           const std::function<void()> &rollback, int timeoutMsecs)
{
    ErrorRecoveryBuilder builder(this, stateName);
    builder.withAction(action)
        .withFallback(fallback)
        .withRollback(rollback)
        .retry(maxRetries, retryDelayMsecs)
        .onExhausted(exhaustedBehavior);
    if (timeoutMsecs > 0) {
        builder.withTimeout(timeoutMsecs);
    }
    return builder.build();
}

void ZVRStateMachine::setProgressWeights(const QList<QPair<QAbstractState *, int>> &stateWeights)
{
    for (QAbstractState *state : std::as_const(_progressStates)) {
        disconnect(state, &QAbstractState::entered, this, &ZVRStateMachine::_onProgressStateEntered);
    }
    _progressStates.clear();
    _progressWeights.clear();
    _totalWeight = 0;

    for (const auto &[state, weight] : stateWeights) {
        _progressStates.append(state);
        _progressWeights.append(weight);
        _totalWeight += weight;
        connect(state, &QAbstractState::entered, this, &ZVRStateMachine::_onProgressStateEntered);
    }

    qCDebug(ZVRStateMachineLog) << objectName() << "progress tracking enabled for" << _progressStates.size()
                                << "states, total weight:" << _totalWeight;
}

void ZVRStateMachine::_onProgressStateEntered()
{
    auto *state = qobject_cast<QAbstractState *>(sender());
    if (!state) {
        return;
    }

    if (!state->objectName().isEmpty()) {
        _stateHistory.append(state->objectName());
        while (_stateHistory.size() > StateHistoryLimit) {
            _stateHistory.removeFirst();
        }
        emit stateHistoryChanged();
        emit currentStateNameChanged();
    }

    if (_progressStates.isEmpty()) {
        return;
    }
    const int index = _progressStates.indexOf(state);
    if (index == _currentWeightedIndex) {
        return;
    }
    _currentWeightedIndex = index;
    _subProgress = 0.0f;
    _raiseProgress();
}

float ZVRStateMachine::_candidateProgress() const
{
    if (_totalWeight < 1 || _currentWeightedIndex < 0) {
        return 0.0f;
    }
    float before = 0.0f;
    for (int i = 0; i < _currentWeightedIndex && i < _progressWeights.size(); ++i) {
        before += static_cast<float>(_progressWeights[i]);
    }
    const float weight = _currentWeightedIndex < _progressWeights.size()
                             ? static_cast<float>(_progressWeights[_currentWeightedIndex])
                             : 1.0f;
    return (before + weight * _subProgress) / static_cast<float>(_totalWeight);
}

void ZVRStateMachine::_raiseProgress()
{
    const float candidate = _candidateProgress();
    if (candidate > _progress) {
        _progress = candidate;
        emit progressUpdate(_progress);
    }
}

void ZVRStateMachine::setSubProgress(float subProgress)
{
    if (std::isnan(subProgress)) {
        subProgress = 0.0f;
    }
    _subProgress = qBound(0.0f, subProgress, 1.0f);
    _raiseProgress();
}

void ZVRStateMachine::resetProgress()
{
    _currentWeightedIndex = -1;
    _subProgress = 0.0f;
    _progress = 0.0f;
}

void ZVRStateMachine::recordTimeout(const QString &stateName)
{
    const int total = ++_timeoutCounts[stateName];
    qCDebug(ZVRStateMachineLog) << objectName() << "timeout recorded for" << stateName << "total:" << total;
}

void ZVRStateMachine::setStateTimeoutOverride(const QString &stateName, int msecs)
{
    if (msecs < 0) {
        _timeoutOverrides.remove(stateName);
    } else {
        _timeoutOverrides.insert(stateName, msecs);
    }
}

#include "moc_ZVRStateMachine.cpp"
