#pragma once

#include <mavlink.h>

#include "WaitStateBase.h"
#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(RetryableRequestMessageStateLog)

class Vehicle;

// Asks the vehicle for one message with MAV_CMD_REQUEST_MESSAGE, retries on
// failure or timeout within a budget, and always lets the machine move on.
class RetryableRequestMessageState : public WaitStateBase
{
    Q_OBJECT

public:
    // Failure codes of the vehicle's request coordinator.
    enum FailureCode { NoFailure = 0, CommandError = 1, CommandNotAcked = 2, MessageNotReceived = 3, DuplicateRequest = 4 };

    using MessageHandler = std::function<void(Vehicle *vehicle, const mavlink_message_t &message)>;
    using FailureHandler = std::function<void(int failureCode, MAV_RESULT result)>;
    using SkipPredicate = std::function<bool()>;

    RetryableRequestMessageState(const QString &name, QState *parent, uint32_t messageId, const MessageHandler &messageHandler,
                                 int componentId, int maxRetries, int timeoutMsecs);

    void setFailureHandler(const FailureHandler &handler) { _failureHandler = handler; }
    void setSkipPredicate(const SkipPredicate &predicate) { _skipPredicate = predicate; }

    int lastFailureCode() const { return _lastFailureCode; }
    MAV_RESULT lastResult() const { return _lastResult; }

signals:
    void messageReceived(const mavlink_message_t &message);
    void retriesExhausted();

protected:
    void onWaitEntered() override;
    void onWaitExited() override;
    void onWaitTimeout() override;
    void connectWaitSignal() override {}
    void disconnectWaitSignal() override {}

private:
    void _sendRequest();
    void _queueRetry();
    void _exhaust(int failureCode, const char *warning);
    void _handleResult(quint64 request, MAV_RESULT result, int failureCode, const mavlink_message_t &message);

    uint32_t _messageId;
    int _componentId;
    MessageHandler _messageHandler;
    FailureHandler _failureHandler;
    SkipPredicate _skipPredicate;
    int _maxRetries;
    int _currentAttempt = 0;
    bool _requestPending = false;
    quint64 _requestSerial = 0; // the request whose failure may move the state on
    int _lastFailureCode = 0;
    MAV_RESULT _lastResult = MAV_RESULT_ACCEPTED;
};
