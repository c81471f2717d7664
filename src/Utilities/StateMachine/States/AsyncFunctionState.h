#pragma once

#include "WaitStateBase.h"

// Runs a set-up function on entry and waits until the work it started completes.
class AsyncFunctionState : public WaitStateBase
{
    Q_OBJECT

public:
    using SetupFunction = std::function<void(AsyncFunctionState *state)>;

    AsyncFunctionState(const QString &name, QState *parent, const SetupFunction &setupFunction, int timeoutMsecs = 0);

    // The sender's signal completes the wait; replaces any earlier completion source.
    template<typename Sender, typename Signal>
    void connectToCompletion(const Sender *sender, Signal signal)
    {
        disconnectWaitSignal();
        _completionConnection = connect(sender, signal, this, &WaitStateBase::completeWait);
    }

protected:
    void onWaitEntered() override;
    void connectWaitSignal() override {}
    void disconnectWaitSignal() override;

private:
    SetupFunction _setupFunction;
    QMetaObject::Connection _completionConnection;
};
