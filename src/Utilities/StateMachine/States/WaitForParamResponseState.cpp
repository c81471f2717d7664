#include "WaitForParamResponseState.h"

#include "ZVRStateMachine.h"

#include <cstring>

WaitForParamResponseState::WaitForParamResponseState(QState *parent, int timeoutMsecs, const MessagePredicate &valuePredicate,
                                                     const MessagePredicate &errorPredicate)
    : WaitStateBase(QStringLiteral("WaitForParamResponseState"), parent, timeoutMsecs)
    , _valuePredicate(valuePredicate)
    , _errorPredicate(errorPredicate)
{
}

QString WaitForParamResponseState::paramErrorToString(uint8_t error)
{
    switch (error) {
    case 0: return QStringLiteral("No error");
    case 1: return QStringLiteral("Parameter does not exist");
    case 2: return QStringLiteral("Value out of range");
    case 3: return QStringLiteral("Permission denied");
    case 4: return QStringLiteral("Component not found");
    case 5: return QStringLiteral("Parameter is read-only");
    case 6: return QStringLiteral("Parameter type unsupported");
    case 7: return QStringLiteral("Parameter type mismatch");
    case 8: return QStringLiteral("Parameter read failed");
    default: return QStringLiteral("Unknown error (%1)").arg(error);
    }
}

void WaitForParamResponseState::connectWaitSignal()
{
    ZVRStateMachine *zvrMachine = stateMachine();
    if (_subscription || !zvrMachine || !zvrMachine->messageSubscriber()) {
        return;
    }
    // One context per entry: leaving the state drops exactly these subscriptions.
    _subscription = new QObject(this);
    for (const int messageId : {MAVLINK_MSG_ID_PARAM_VALUE, MAVLINK_MSG_ID_PARAM_ERROR}) {
        zvrMachine->messageSubscriber()(messageId, _subscription,
                                        [this](const mavlink_message_t &message) { _messageReceived(message); });
    }
}

void WaitForParamResponseState::disconnectWaitSignal()
{
    delete _subscription;
    _subscription = nullptr;
}

void WaitForParamResponseState::_messageReceived(const mavlink_message_t &message)
{
    switch (message.msgid) {
    case MAVLINK_MSG_ID_PARAM_ERROR: {
        if (_errorPredicate && !_errorPredicate(message)) {
            return;
        }
        mavlink_param_error_t paramError;
        mavlink_msg_param_error_decode(&message, &paramError);
        _errorCode = paramError.error;
        _errorString = paramErrorToString(paramError.error);
        const char *id = paramError.param_id;
        const void *nul = std::memchr(id, '\0', sizeof(paramError.param_id));
        const qsizetype idLength = nul ? static_cast<const char *>(nul) - id : qsizetype(sizeof(paramError.param_id));
        qCDebug(ZVRStateMachineLog) << "Received PARAM_ERROR for" << QString::fromLatin1(id, idLength) << "error:"
                                    << _errorString << stateName();
        failWait();
        break;
    }
    case MAVLINK_MSG_ID_PARAM_VALUE:
        if (_valuePredicate && !_valuePredicate(message)) {
            return;
        }
        qCDebug(ZVRStateMachineLog) << "Received PARAM_VALUE" << stateName();
        completeWait();
        break;
    default:
        break;
    }
}

#include "moc_WaitForParamResponseState.cpp"
