#include "WaitStateBase.h"

#include "ZVRStateMachine.h"

WaitStateBase::WaitStateBase(const QString &name, QState *parent, int timeoutMsecs)
    : ZVRState(name, parent)
    , _timeoutMsecs(qMax(0, timeoutMsecs))
{
    _timeoutTimer.setSingleShot(true);
    connect(&_timeoutTimer, &QTimer::timeout, this, &WaitStateBase::_onTimeout);
    connect(this, &QAbstractState::entered, this, &WaitStateBase::_onEntered);
    connect(this, &QAbstractState::exited, this, &WaitStateBase::_onExited);
}

void WaitStateBase::_onEntered()
{
    _completed = false;
    connectWaitSignal();
    onWaitEntered();
    const int timeoutMsecs = _effectiveTimeoutMsecs();
    if (timeoutMsecs > 0) {
        _timeoutTimer.start(timeoutMsecs);
    }
}

int WaitStateBase::_effectiveTimeoutMsecs() const
{
    if (const ZVRStateMachine *zvrMachine = stateMachine()) {
        const int overridden = zvrMachine->stateTimeoutOverride(objectName());
        if (overridden >= 0) {
            return overridden;
        }
    }
    return _timeoutMsecs;
}

void WaitStateBase::_onExited()
{
    _timeoutTimer.stop();
    disconnectWaitSignal();
    onWaitExited();
}

void WaitStateBase::_onTimeout()
{
    if (_completed) {
        return;
    }
    qCDebug(ZVRStateMachineLog) << "Timeout" << stateName();
    if (ZVRStateMachine *zvrMachine = stateMachine()) {
        zvrMachine->recordTimeout(objectName());
    }
    disconnectWaitSignal();
    onWaitTimeout();
}

void WaitStateBase::onWaitTimeout()
{
    emit timeout();
    emit timedOut();
}

void WaitStateBase::restartWait()
{
    if (_completed) {
        return;
    }
    disconnectWaitSignal();
    connectWaitSignal();
    const int timeoutMsecs = _effectiveTimeoutMsecs();
    if (timeoutMsecs > 0) {
        _timeoutTimer.start(timeoutMsecs);
    }
}

void WaitStateBase::completeWait()
{
    if (_completed) {
        return;
    }
    _completed = true;
    _timeoutTimer.stop();
    disconnectWaitSignal();
    emit completed();
    emit advance();
}

void WaitStateBase::failWait()
{
    if (_completed) {
        return;
    }
    _completed = true;
    _timeoutTimer.stop();
    disconnectWaitSignal();
    emit error();
}

#include "moc_WaitStateBase.cpp"
