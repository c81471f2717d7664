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
    MAVLinkMessageSender *sender = zvrMachine ? zvrMachine->messageSender() : nullptr;
    // The sender calls the encoder only once it holds a live link: a refusal after that is
    // the send failing, not the link missing.
    bool encoded = false;
    const bool sent = sender && sender->sendMessage([this, &encoded](uint8_t systemId, uint8_t componentId,
                                                                    uint8_t channel, mavlink_message_t *message) {
        encoded = true;
        _encoder(systemId, componentId, channel, message);
    });
    if (sent) {
        emit advance();
    } else if (!encoded) {
        qCWarning(ZVRStateMachineLog) << "No active link available to send MAVLink message" << stateName();
        emit error();
    } else {
        qCWarning(ZVRStateMachineLog) << "Failed to send MAVLink message" << stateName();
        emit error();
    }
}

#include "moc_SendMavlinkMessageState.cpp"
