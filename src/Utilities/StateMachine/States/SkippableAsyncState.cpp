#include "SkippableAsyncState.h"

#include "ZVRStateMachine.h"

SkippableAsyncState::SkippableAsyncState(const QString &name, QState *parent, const SkipPredicate &skipPredicate,
                                         const SetupFunction &setupFunction, const SkipAction &skipAction, int timeoutMsecs)
    : WaitStateBase(name, parent, timeoutMsecs)
    , _skipPredicate(skipPredicate)
    , _setupFunction(setupFunction)
    , _skipAction(skipAction)
{
}

void SkippableAsyncState::onWaitEntered()
{
    if (_skipPredicate && _skipPredicate()) {
        qCDebug(ZVRStateMachineLog) << "Skip condition met, skipping" << stateName();
        if (_skipAction) {
            _skipAction();
        }
        // Delivered after the entry has finished, so the machine sees a settled state.
        QMetaObject::invokeMethod(this, [this] { emit skipped(); }, Qt::QueuedConnection);
        return;
    }

    qCDebug(ZVRStateMachineLog) << "Condition not met, executing" << stateName();
    if (_setupFunction) {
        _setupFunction(this);
    }
}

void SkippableAsyncState::disconnectWaitSignal()
{
    if (_completionConnection) {
        disconnect(_completionConnection);
        _completionConnection = QMetaObject::Connection();
    }
}

#include "moc_SkippableAsyncState.cpp"
