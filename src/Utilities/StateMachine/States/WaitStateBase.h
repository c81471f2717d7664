#pragma once

#include <QtCore/QTimer>

#include "ZVRState.h"

// Base of every state that starts something and waits: owns the deadline and
// tells completion from failure and timeout, each at most once per visit.
class WaitStateBase : public ZVRState
{
    Q_OBJECT

public:
    WaitStateBase(const QString &name, QState *parent, int timeoutMsecs);

    int timeoutMsecs() const { return _timeoutMsecs; }
    // Takes effect at the next entry (or restartWait); 0 waits without a deadline.
    void setTimeoutMsecs(int msecs) { _timeoutMsecs = qMax(0, msecs); }

    void restartWait();
    void completeWait();
    void failWait();

signals:
    void completed();
    void timeout();
    void timedOut();

protected:
    virtual void onWaitEntered() {}
    virtual void onWaitExited() {}
    virtual void onWaitTimeout();
    virtual void connectWaitSignal() = 0;
    virtual void disconnectWaitSignal() = 0;

    bool isWaitCompleted() const { return _completed; }

private slots:
    void _onEntered();
    void _onExited();
    void _onTimeout();

private:
    // The machine's override for this state's name wins over the state's own timeout.
    int _effectiveTimeoutMsecs() const;

    int _timeoutMsecs;
    QTimer _timeoutTimer;
    bool _completed = false;
};
