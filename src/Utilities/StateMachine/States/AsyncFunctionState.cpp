#include "AsyncFunctionState.h"

#include "ZVRStateMachine.h"

AsyncFunctionState::AsyncFunctionState(const QString &name, QState *parent, const SetupFunction &setupFunction, int timeoutMsecs)
    : WaitStateBase(name, parent, timeoutMsecs)
    , _setupFunction(setupFunction)
{
}

void AsyncFunctionState::onWaitEntered()
{
    if (_setupFunction) {
        _setupFunction(this);
    }
    if (!_completionConnection && timeoutMsecs() == 0) {
        qCCritical(ZVRStateMachineLog) << stateName() << "has no completion connection and no timeout - state may hang indefinitely";
    }
}

void AsyncFunctionState::disconnectWaitSignal()
{
    if (_completionConnection) {
        disconnect(_completionConnection);
        _completionConnection = QMetaObject::Connection();
    }
}

#include "moc_AsyncFunctionState.cpp"
