#include "RetryState.h"

#include "ZVRStateMachine.h"

RetryState::RetryState(const QString &name, QState *parent, const std::function<bool()> &action, int maxRetries,
                       int retryDelayMsecs, ExhaustedBehavior exhaustedBehavior)
    : ZVRState(name, parent)
    , _action(action)
    , _maxRetries(maxRetries)
    , _retryDelayMsecs(retryDelayMsecs)
    , _exhaustedBehavior(exhaustedBehavior)
{
    _retryTimer.setSingleShot(true);
    connect(&_retryTimer, &QTimer::timeout, this, &RetryState::_executeAction);
}

void RetryState::onEnter()
{
    _currentAttempt = 0;
    _executeAction();
}

void RetryState::onLeave()
{
    // An attempt must not run in a state the machine has left.
    _retryTimer.stop();
}

void RetryState::_executeAction()
{
    ++_currentAttempt;
    qCDebug(ZVRStateMachineLog) << stateName() << "attempt" << _currentAttempt << "of" << _maxRetries + 1;

    if (_action && _action()) {
        qCDebug(ZVRStateMachineLog) << stateName() << "succeeded on attempt" << _currentAttempt;
        emit succeeded();
        emit advance();
        return;
    }

    if (_currentAttempt > _maxRetries) {
        qCDebug(ZVRStateMachineLog) << stateName() << "all retries exhausted";
        emit exhausted();
        if (_exhaustedBehavior == EmitAdvance) {
            emit skipped();
            emit advance();
        } else {
            emit error();
        }
        return;
    }

    qCDebug(ZVRStateMachineLog) << stateName() << "failed, retrying in" << _retryDelayMsecs << "ms";
    emit retrying(_currentAttempt + 1, _maxRetries + 1);
    _retryTimer.start(_retryDelayMsecs);
}

#include "moc_RetryState.cpp"
