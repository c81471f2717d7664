#include "RetryableRequestMessageState.h"

#include "ZVRStateMachine.h"

#include <QtCore/QPointer>

ZVR_LOGGING_CATEGORY(RetryableRequestMessageStateLog, "Utilities.StateMachine.RetryableRequestMessageState")

RetryableRequestMessageState::RetryableRequestMessageState(const QString &name, QState *parent, uint32_t messageId,
                                                           const MessageHandler &messageHandler, int componentId,
                                                           int maxRetries, int timeoutMsecs)
    : WaitStateBase(name, parent, timeoutMsecs)
    , _messageId(messageId)
    , _componentId(componentId)
    , _messageHandler(messageHandler)
    , _maxRetries(maxRetries)
{
}

void RetryableRequestMessageState::onWaitEntered()
{
    _currentAttempt = 0;
    if (_skipPredicate && _skipPredicate()) {
        qCDebug(RetryableRequestMessageStateLog) << stateName() << "Skipping request (skip predicate returned true)";
        completeWait();
        return;
    }
    _sendRequest();
}

void RetryableRequestMessageState::onWaitExited()
{
    _requestPending = false;
}

void RetryableRequestMessageState::_sendRequest()
{
    const ZVRStateMachine *zvrMachine = stateMachine();
    const ZVRStateMachine::MessageRequester requester = zvrMachine ? zvrMachine->messageRequester() : ZVRStateMachine::MessageRequester();
    if (!requester) {
        qCWarning(RetryableRequestMessageStateLog) << stateName() << "No vehicle available";
        failWait();
        return;
    }

    qCDebug(RetryableRequestMessageStateLog) << stateName() << "Requesting message" << _messageId << "attempt"
                                             << _currentAttempt + 1 << "of" << _maxRetries + 1;
    _requestPending = true;
    const quint64 request = ++_requestSerial;
    // The coordinator may answer after this state (and its machine) is gone.
    const QPointer<RetryableRequestMessageState> guard(this);
    requester(static_cast<uint8_t>(_componentId), _messageId,
              [guard, request](MAV_RESULT result, int failureCode, const mavlink_message_t &message) {
                  if (guard) {
                      guard->_handleResult(request, result, failureCode, message);
                  }
              });
}

void RetryableRequestMessageState::_queueRetry()
{
    QMetaObject::invokeMethod(this, [this] {
        if (_requestPending) {
            _sendRequest();
        }
    }, Qt::QueuedConnection);
}

void RetryableRequestMessageState::_exhaust(int failureCode, const char *warning)
{
    qCWarning(RetryableRequestMessageStateLog).noquote() << stateName() << warning;
    if (_failureHandler) {
        _failureHandler(failureCode, _lastResult);
    }
    emit retriesExhausted();
    completeWait();
}

void RetryableRequestMessageState::_handleResult(quint64 request, MAV_RESULT result, int failureCode,
                                                 const mavlink_message_t &message)
{
    if (!_requestPending) {
        return;
    }
    // A late failure of a request already retried must not spend the new attempt.
    if (failureCode != NoFailure && request != _requestSerial) {
        qCDebug(RetryableRequestMessageStateLog) << stateName() << "Ignoring failure of an earlier request";
        return;
    }

    _lastResult = result;
    _lastFailureCode = failureCode == DuplicateRequest ? MessageNotReceived : failureCode;

    if (failureCode == NoFailure) {
        qCDebug(RetryableRequestMessageStateLog) << stateName() << "Message received successfully";
        if (_messageHandler) {
            _messageHandler(vehicle(), message);
        }
        emit messageReceived(message);
        completeWait();
        return;
    }

    qCDebug(RetryableRequestMessageStateLog) << stateName() << "Request failed, failureCode:" << _lastFailureCode;
    if (_currentAttempt < _maxRetries) {
        ++_currentAttempt;
        qCDebug(RetryableRequestMessageStateLog) << stateName() << "Retrying, attempt" << _currentAttempt + 1;
        _queueRetry();
        return;
    }
    _exhaust(_lastFailureCode, "Max retries exhausted");
}

void RetryableRequestMessageState::onWaitTimeout()
{
    qCDebug(RetryableRequestMessageStateLog) << stateName() << "Timeout waiting for message";
    _lastFailureCode = MessageNotReceived;
    ++_requestSerial; // the timed-out request no longer counts
    if (_currentAttempt < _maxRetries) {
        ++_currentAttempt;
        qCDebug(RetryableRequestMessageStateLog) << stateName() << "Retrying after timeout, attempt" << _currentAttempt + 1;
        _queueRetry();
        return;
    }
    _exhaust(MessageNotReceived, "Max retries exhausted after timeout");
}

#include "moc_RetryableRequestMessageState.cpp"
