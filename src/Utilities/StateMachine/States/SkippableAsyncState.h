#pragma once

#include "WaitStateBase.h"

// Like AsyncFunctionState, unless a skip condition holds on entry: then it
// runs the skip action and reports skipped() once entry has finished.
class SkippableAsyncState : public WaitStateBase
{
    Q_OBJECT

public:
    using SkipPredicate = std::function<bool()>;
    using SetupFunction = std::function<void(SkippableAsyncState *state)>;
    using SkipAction = std::function<void()>;

    SkippableAsyncState(const QString &name, QState *parent, const SkipPredicate &skipPredicate,
                        const SetupFunction &setupFunction, const SkipAction &skipAction = {}, int timeoutMsecs = 0);

    template<typename Sender, typename Signal>
    void connectToCompletion(const Sender *sender, Signal signal)
    {
        disconnectWaitSignal();
        _completionConnection = connect(sender, signal, this, &WaitStateBase::completeWait);
    }

signals:
    void skipped();

protected:
    void onWaitEntered() override;
    void connectWaitSignal() override {}
    void disconnectWaitSignal() override;

private:
    SkipPredicate _skipPredicate;
    SetupFunction _setupFunction;
    SkipAction _skipAction;
    QMetaObject::Connection _completionConnection;
};
