#include "RetryTransition.h"

#include "WaitStateBase.h"
#include "ZVRState.h"

ZVR_LOGGING_CATEGORY(RetryTransitionLog, "Utilities.StateMachine.RetryTransition")

void RetryTransition::_watchSourceEntry()
{
    // Every visit of the source gets the full retry budget, also one that
    // follows a visit which completed after a retry.
    if (!_sourceEntered && sourceState()) {
        _sourceEntered = connect(sourceState(), &QAbstractState::entered, this, [this] { _retryCount = 0; });
    }
}

bool RetryTransition::eventTest(QEvent *event)
{
    if (!QSignalTransition::eventTest(event)) {
        return false;
    }
    _watchSourceEntry();

    auto *zvrState = qobject_cast<ZVRState *>(sourceState());
    const QString name = zvrState ? zvrState->stateName() : QStringLiteral("unknown");

    if (_retryCount >= _maxRetries) {
        qCWarning(RetryTransitionLog) << name << "timeout after" << _maxRetries << "retries, advancing";
        return true;
    }

    ++_retryCount;
    qCDebug(RetryTransitionLog) << name << "timeout, retry" << _retryCount << "of" << _maxRetries;
    if (auto *waitState = qobject_cast<WaitStateBase *>(sourceState())) {
        waitState->restartWait();
    }
    if (_retryCallback) {
        _retryCallback();
    }
    return false;
}

void RetryTransition::onTransition(QEvent *event)
{
    Q_UNUSED(event)
    _retryCount = 0;
}

#include "moc_RetryTransition.cpp"
