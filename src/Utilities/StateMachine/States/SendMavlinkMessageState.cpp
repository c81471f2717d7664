#include "SendMavlinkMessageState.h"

#include "ZVRStateMachine.h"

SendMavlinkMessageState::SendMavlinkMessageState(QState *parent, const MessageEncoder &encoder, int maxRetries)
    : ZVRState(QStringLiteral("SendMavlinkMessageState"), parent)
    , _encoder(encoder)
    , _maxRetries(maxRetries)
{
    connect(this, &QAbstractState::entered, this, &SendMavlinkMessageState::_sendMessage);
}

void SendMavlinkMessageState::_sendMessage()
{
    const int count = _sendCount++;
    if (count > _maxRetries) {
        qCDebug(ZVRStateMachineLog) << "Exceeded maximum retries" << stateName();
        emit error();
        return;
    }

    if (!_encoder) {
        qCDebug(ZVRStateMachineLog) << "No MAVLink message encoder configured" << stateName();
        emit error();
        return;
    }

    const ZVRStateMachine *zvrMachine = stateMachine();
    const ZVRStateMachine::MessageSender sender = zvrMachine ? zvrMachine->messageSender() : ZVRStateMachine::MessageSender();
    const ZVRStateMachine::SendResult result = sender ? sender(_encoder) : ZVRStateMachine::SendResult::NoLink;

    switch (result) {
    case ZVRStateMachine::SendResult::Sent:
        emit advance();
        break;
    case ZVRStateMachine::SendResult::NoLink:
        qCWarning(ZVRStateMachineLog) << "No active link available to send MAVLink message" << stateName();
        emit error();
        break;
    case ZVRStateMachine::SendResult::SendFailed:
        qCWarning(ZVRStateMachineLog) << "Failed to send MAVLink message" << stateName();
        emit error();
        break;
    }
}

#include "moc_SendMavlinkMessageState.cpp"
