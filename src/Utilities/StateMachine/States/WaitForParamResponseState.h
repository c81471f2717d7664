#pragma once

#include <mavlink.h>

#include "WaitStateBase.h"

// Waits for the vehicle's answer to a parameter read or write: a matching
// PARAM_VALUE completes the wait, a matching PARAM_ERROR fails it.
class WaitForParamResponseState : public WaitStateBase
{
    Q_OBJECT

public:
    using MessagePredicate = std::function<bool(const mavlink_message_t &message)>;

    WaitForParamResponseState(QState *parent, int timeoutMsecs, const MessagePredicate &valuePredicate = {},
                              const MessagePredicate &errorPredicate = {});

    // Of the last PARAM_ERROR accepted (0 and empty before any); kept after the state is left.
    uint8_t errorCode() const { return _errorCode; }
    QString errorString() const { return _errorString; }

    static QString paramErrorToString(uint8_t error);

protected:
    void connectWaitSignal() override;
    void disconnectWaitSignal() override;

private slots:
    void _messageReceived(const mavlink_message_t &message);

private:
    MessagePredicate _valuePredicate;
    MessagePredicate _errorPredicate;
    QString _errorString;
    uint8_t _errorCode = 0;
    QObject *_subscription = nullptr;
};
