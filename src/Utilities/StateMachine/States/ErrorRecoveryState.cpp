#include "ErrorRecoveryState.h"

#include "ZVRStateMachine.h"

ErrorRecoveryState *ErrorRecoveryBuilder::build() const
{
    return new ErrorRecoveryState(*this);
}

ErrorRecoveryState::ErrorRecoveryState(const ErrorRecoveryBuilder &builder)
    : ZVRState(builder._name, builder._parent)
    , _action(builder._action)
    , _fallback(builder._fallback)
    , _rollback(builder._rollback)
    , _maxRetries(builder._maxRetries)
    , _retryDelayMsecs(builder._retryDelayMsecs)
    , _timeoutMsecs(builder._timeoutMsecs)
    , _exhaustedBehavior(builder._exhaustedBehavior)
{
    _retryTimer.setSingleShot(true);
    _timeoutTimer.setSingleShot(true);
    connect(&_retryTimer, &QTimer::timeout, this, &ErrorRecoveryState::_executeAction);
    connect(&_timeoutTimer, &QTimer::timeout, this, &ErrorRecoveryState::_onTimeout);
}

void ErrorRecoveryState::onEnter()
{
    _currentAttempt = 0;
    _fallbackTried = false;
    if (_timeoutMsecs > 0) {
        _timeoutTimer.start(_timeoutMsecs);
    }
    _executeAction();
}

void ErrorRecoveryState::onLeave()
{
    // Nothing of this visit may fire once the machine has moved on.
    _retryTimer.stop();
    _timeoutTimer.stop();
}

void ErrorRecoveryState::_succeed(const char *logText)
{
    _timeoutTimer.stop();
    qCDebug(ZVRStateMachineLog).noquote() << stateName() << logText;
    emit succeeded();
    emit advance();
}

void ErrorRecoveryState::_executeAction()
{
    ++_currentAttempt;
    qCDebug(ZVRStateMachineLog) << stateName() << "attempt" << _currentAttempt << "of" << _maxRetries + 1;

    if (_action && _action()) {
        _succeed("primary action succeeded");
        return;
    }

    if (_currentAttempt <= _maxRetries) {
        qCDebug(ZVRStateMachineLog) << stateName() << "retrying in" << _retryDelayMsecs << "ms";
        emit retrying(_currentAttempt + 1, _maxRetries + 1);
        _retryTimer.start(_retryDelayMsecs);
        return;
    }

    _handleFailure();
}

void ErrorRecoveryState::_handleFailure()
{
    if (_fallback && !_fallbackTried) {
        _fallbackTried = true;
        qCDebug(ZVRStateMachineLog) << stateName() << "trying fallback";
        emit tryingFallback();
        if (_fallback()) {
            _succeed("fallback succeeded");
            return;
        }
    }
    _handleExhausted();
}

void ErrorRecoveryState::_onTimeout()
{
    qCDebug(ZVRStateMachineLog) << stateName() << "operation timed out";
    _retryTimer.stop();
    _handleExhausted();
}

void ErrorRecoveryState::_handleExhausted()
{
    _timeoutTimer.stop();
    if (_rollback) {
        qCDebug(ZVRStateMachineLog) << stateName() << "executing rollback";
        emit rollingBack();
        _rollback();
    }
    emit exhausted();

    switch (_exhaustedBehavior) {
    case ErrorRecoveryBuilder::EmitError:
        qCDebug(ZVRStateMachineLog) << stateName() << "all options exhausted, emitting error";
        emit error();
        break;
    case ErrorRecoveryBuilder::Continue:
        qCDebug(ZVRStateMachineLog) << stateName() << "all options exhausted, continuing anyway";
        emit advance();
        break;
    case ErrorRecoveryBuilder::WarnAndError:
        qCWarning(ZVRStateMachineLog) << stateName() << "all recovery options exhausted";
        emit error();
        break;
    case ErrorRecoveryBuilder::WarnAndContinue:
        qCWarning(ZVRStateMachineLog) << stateName() << "all recovery options exhausted, continuing";
        emit advance();
        break;
    }
}

#include "moc_ErrorRecoveryState.cpp"
