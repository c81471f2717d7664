#pragma once

#include <mavlink.h>

#include "ZVRState.h"
#include "ZVRStateMachine.h"

// Encodes one message and sends it to the machine's vehicle over its primary link.
class SendMavlinkMessageState : public ZVRState
{
    Q_OBJECT

public:
    using MessageEncoder = ZVRStateMachine::MessageEncoder;

    SendMavlinkMessageState(QState *parent, const MessageEncoder &encoder, int maxRetries);

private slots:
    void _sendMessage();

private:
    MessageEncoder _encoder;
    int _maxRetries;
    int _sendCount = 0; // over the state's whole life: the machine is built per exchange
};
