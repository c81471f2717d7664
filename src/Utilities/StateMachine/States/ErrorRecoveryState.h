#pragma once

#include <QtCore/QTimer>

#include "ZVRState.h"

class ErrorRecoveryState;

// Collects the options of an ErrorRecoveryState and makes it.
class ErrorRecoveryBuilder
{
public:
    enum ExhaustedBehavior : int { EmitError = 0, Continue = 1, WarnAndError = 2, WarnAndContinue = 3 };

    ErrorRecoveryBuilder(QState *parent, const QString &name)
        : _parent(parent)
        , _name(name)
    {
    }

    ErrorRecoveryBuilder &withAction(const std::function<bool()> &action) { _action = action; return *this; }
    ErrorRecoveryBuilder &withFallback(const std::function<bool()> &fallback) { _fallback = fallback; return *this; }
    ErrorRecoveryBuilder &withRollback(const std::function<void()> &rollback) { _rollback = rollback; return *this; }
    ErrorRecoveryBuilder &retry(int maxRetries, int retryDelayMsecs = 1000)
    {
        _maxRetries = maxRetries;
        _retryDelayMsecs = retryDelayMsecs;
        return *this;
    }
    ErrorRecoveryBuilder &withTimeout(int timeoutMsecs) { _timeoutMsecs = timeoutMsecs; return *this; }
    ErrorRecoveryBuilder &onExhausted(ExhaustedBehavior behavior) { _exhaustedBehavior = behavior; return *this; }

    ErrorRecoveryState *build() const;

private:
    friend class ErrorRecoveryState;

    QState *_parent;
    QString _name;
    std::function<bool()> _action;
    std::function<bool()> _fallback;
    std::function<void()> _rollback;
    int _maxRetries = 0;
    int _retryDelayMsecs = 1000;
    int _timeoutMsecs = 0;
    ExhaustedBehavior _exhaustedBehavior = EmitError;
};

// Runs an action with retries after a delay, then a fallback once, then a
// rollback, and ends with advance() or error() as configured; an optional
// timeout cuts the whole sequence short.
class ErrorRecoveryState : public ZVRState
{
    Q_OBJECT

public:
    explicit ErrorRecoveryState(const ErrorRecoveryBuilder &builder);

signals:
    void retrying(int attempt, int maxAttempts);
    void tryingFallback();
    void rollingBack();
    void succeeded();
    void exhausted();

protected:
    void onEnter() override;
    void onLeave() override;

private slots:
    void _executeAction();
    void _onTimeout();

private:
    void _handleFailure();
    void _handleExhausted();
    void _succeed(const char *logText);

    std::function<bool()> _action;
    std::function<bool()> _fallback;
    std::function<void()> _rollback;
    int _maxRetries;
    int _retryDelayMsecs;
    int _timeoutMsecs;
    ErrorRecoveryBuilder::ExhaustedBehavior _exhaustedBehavior;

    int _currentAttempt = 0;
    bool _fallbackTried = false;
    QTimer _retryTimer;
    QTimer _timeoutTimer;
};
