#pragma once

#include <QtCore/QTimer>

#include "ZVRState.h"

// Runs an action until it succeeds or the retry budget is spent.
class RetryState : public ZVRState
{
    Q_OBJECT

public:
    enum ExhaustedBehavior { EmitError = 0, EmitAdvance = 1 };
    Q_ENUM(ExhaustedBehavior)

    RetryState(const QString &name, QState *parent, const std::function<bool()> &action, int maxRetries,
               int retryDelayMsecs, ExhaustedBehavior exhaustedBehavior = EmitError);

    int currentAttempt() const { return _currentAttempt; }

signals:
    void retrying(int attempt, int maxAttempts);
    void succeeded();
    void exhausted();
    void skipped();

protected:
    void onEnter() override;
    void onLeave() override;

private slots:
    void _executeAction();

private:
    std::function<bool()> _action;
    int _maxRetries;
    int _retryDelayMsecs;
    ExhaustedBehavior _exhaustedBehavior;
    int _currentAttempt = 0;
    QTimer _retryTimer;
};
