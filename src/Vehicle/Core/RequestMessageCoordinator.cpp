#include "RequestMessageCoordinator.h"

#include "MavCommandQueue.h"
#include "Vehicle.h"
#include "VehicleCommandSender.h"
#include "ZVRLoggingCategory.h"
#include "ZVRMAVLink.h"

#include <QtCore/QSet>

#include <memory>

ZVR_LOGGING_CATEGORY(RequestMessageCoordinatorLog, "Vehicle.RequestMessageCoordinator")

namespace {

// Records still owned by some coordinator. A command result can outlive its record when a
// coordinator is stopped while the command queue still holds the command; it then finds nothing.
QSet<const void *> &liveRecords()
{
    static QSet<const void *> records;
    return records;
}

} // namespace

RequestMessageCoordinator::RequestMessageCoordinator(Vehicle *vehicle, MavCommandQueue *commandQueue)
    : QObject(vehicle)
    , _vehicle(vehicle)
    , _commandQueue(commandQueue)
{
}

RequestMessageCoordinator::~RequestMessageCoordinator()
{
    stop();
}

QString RequestMessageCoordinator::failureCodeToString(RequestMessageResultHandlerFailureCode_t failureCode)
{
    switch (failureCode) {
    case RequestMessageNoFailure:
        return QStringLiteral("No Failure");
    case RequestMessageFailureCommandError:
        return QStringLiteral("Command Error");
    case RequestMessageFailureCommandNotAcked:
        return QStringLiteral("Command Not Acked");
    case RequestMessageFailureMessageNotReceived:
        return QStringLiteral("Message Not Received");
    case RequestMessageFailureDuplicate:
        return QStringLiteral("Duplicate Request");
    }
    return QStringLiteral("Unknown (%1)").arg(static_cast<int>(failureCode));
}

QString RequestMessageCoordinator::_messageName(int msgId)
{
    const mavlink_message_info_t *info = msgId >= 0 ? mavlink_get_message_info_by_id(static_cast<uint32_t>(msgId)) : nullptr;
    return info ? QString::fromLatin1(info->name) : QString::number(msgId);
}

int RequestMessageCoordinator::_queueDepth(int compId) const
{
    const auto it = _queuedRequests.constFind(compId);
    return it == _queuedRequests.constEnd() ? 0 : static_cast<int>(it.value().count());
}

void RequestMessageCoordinator::requestMessage(int compId, int messageId, const RequestMessageFunction &handler)
{
    struct HandlerData
    {
        RequestMessageFunction handler;
    };
    const auto result = [](void *resultHandlerData, MAV_RESULT commandResult,
                           RequestMessageResultHandlerFailureCode_t failureCode, const mavlink_message_t &message) {
        std::unique_ptr<HandlerData> data(static_cast<HandlerData *>(resultHandlerData));
        if (data->handler) {
            data->handler(commandResult, static_cast<int>(failureCode), message);
        }
    };
    requestMessage(result, new HandlerData{handler}, compId, messageId);
}

bool RequestMessageCoordinator::isRequestPending(int compId, int msgId) const
{
    const auto active = _activeRequests.constFind(compId);
    if (active != _activeRequests.constEnd() && active.value().contains(msgId)) {
        return true;
    }
    const auto queued = _queuedRequests.constFind(compId);
    if (queued != _queuedRequests.constEnd()) {
        for (const RequestMessageInfo_t *info : queued.value()) {
            if (info->msgId == msgId) {
                return true;
            }
        }
    }
    return false;
}

void RequestMessageCoordinator::requestMessage(RequestMessageResultHandler resultHandler, void *resultHandlerData,
                                               int compId, int messageId,
                                               float param1, float param2, float param3, float param4, float param5)
{
    const int activeCount = static_cast<int>(_activeRequests.value(compId).count());
    qCDebug(RequestMessageCoordinatorLog) << "incoming request compId:msgId" << compId << _messageName(messageId)
                                          << "activeCount" << activeCount << "queueDepth" << _queueDepth(compId);

    if (!resultHandler) {
        qCWarning(RequestMessageCoordinatorLog) << "requestMessage without result handler ignored" << compId
                                                << _messageName(messageId);
        return;
    }

    if (isRequestPending(compId, messageId)) {
        qCDebug(RequestMessageCoordinatorLog) << "duplicate active or queued - compId:msgId" << compId
                                              << _messageName(messageId);
        qCWarning(RequestMessageCoordinatorLog) << "failing exact duplicate compId:msgId" << compId
                                                << _messageName(messageId);
        const mavlink_message_t message{};
        (*resultHandler)(resultHandlerData, MAV_RESULT_FAILED, RequestMessageFailureDuplicate, message);
        return;
    }

    auto *info = new RequestMessageInfo_t;
    info->vehicle = _vehicle;
    info->coordinator = this;
    info->compId = compId;
    info->msgId = messageId;
    info->param1 = param1;
    info->param2 = param2;
    info->param3 = param3;
    info->param4 = param4;
    info->param5 = param5;
    info->resultHandler = resultHandler;
    info->resultHandlerData = resultHandlerData;
    liveRecords().insert(info);

    if (activeCount > 0) {
        _queuedRequests[compId].append(info);
        qCDebug(RequestMessageCoordinatorLog) << "queued request compId:msgId" << compId << _messageName(messageId)
                                              << "newQueueDepth" << _queueDepth(compId);
        return;
    }

    _sendNow(info);
}

void RequestMessageCoordinator::_sendNow(RequestMessageInfo_t *info)
{
    _activeRequests[info->compId][info->msgId] = info;
    qCDebug(RequestMessageCoordinatorLog) << "sending now compId:msgId" << info->compId << _messageName(info->msgId)
                                          << "queueDepth" << _queueDepth(info->compId);

    _commandQueue->commandSender().send(
        VehicleCommand::commandLong(MAV_CMD_REQUEST_MESSAGE)
            .to(info->compId)
            .params(info->msgId, info->param1, info->param2, info->param3, info->param4, info->param5)
            .quiet()
            .onResult([info](const VehicleCommandResult &result) {
                _cmdResult(info, result.ack, result.failureCode);
            }));
}

void RequestMessageCoordinator::_cmdResult(RequestMessageInfo_t *info, const mavlink_command_ack_t &ack,
                                           MavCmdResultFailureCode_t failureCode)
{
    if (!liveRecords().contains(info)) {
        qCDebug(RequestMessageCoordinatorLog) << "command result for a dropped request - skipping";
        return;
    }
    RequestMessageCoordinator *coordinator = info->coordinator;

    if (!info->vehicle) {
        qCDebug(RequestMessageCoordinatorLog) << "Vehicle destroyed before callback - skipping";
        coordinator->_freeInfo(info->compId, info->msgId);
        return;
    }

    info->commandAckReceived = true;
    const int infoCompId = info->compId;
    const int msgId = info->msgId;
    qCDebug(RequestMessageCoordinatorLog) << "ack for requestMessage compId:msgId" << infoCompId << _messageName(msgId)
                                          << "ack" << ZVRMAVLink::mavResultToString(ack.result) << "failureCode"
                                          << MavCommandQueue::failureCodeToString(failureCode);

    // Handler, data and message are copied out: the record is freed before the handler
    // runs, and the handler may start new requests.
    const RequestMessageResultHandler handler = info->resultHandler;
    void *const handlerData = info->resultHandlerData;

    if (ack.result != MAV_RESULT_ACCEPTED) {
        RequestMessageResultHandlerFailureCode_t requestFailureCode = RequestMessageNoFailure;
        switch (failureCode) {
        case MavCmdResultCommandResultOnly:
            requestFailureCode = RequestMessageFailureCommandError;
            break;
        case MavCmdResultFailureNoResponseToCommand:
            requestFailureCode = RequestMessageFailureCommandNotAcked;
            break;
        case MavCmdResultFailureDuplicateCommand:
            requestFailureCode = RequestMessageFailureDuplicate;
            break;
        }
        coordinator->_removeInfo(infoCompId, msgId);
        const mavlink_message_t message{};
        (*handler)(handlerData, static_cast<MAV_RESULT>(ack.result), requestFailureCode, message);
        return;
    }

    if (info->messageReceived) {
        const mavlink_message_t message = info->message;
        coordinator->_removeInfo(infoCompId, msgId);
        (*handler)(handlerData, MAV_RESULT_ACCEPTED, RequestMessageNoFailure, message);
        return;
    }

    info->messageWaitElapsedTimer.start();
}

void RequestMessageCoordinator::handleReceivedMessage(const mavlink_message_t &message)
{
    const auto active = _activeRequests.constFind(message.compid);
    if (active != _activeRequests.constEnd() && active.value().contains(static_cast<int>(message.msgid))) {
        RequestMessageInfo_t *info = active.value().value(static_cast<int>(message.msgid));
        info->messageReceived = true;
        info->message = message;
        const int compId = info->compId;
        const int msgId = info->msgId;
        qCDebug(RequestMessageCoordinatorLog) << "message received - compId:msgId" << compId << _messageName(msgId)
                                              << "activeCount" << active.value().count() << "queueDepth"
                                              << _queueDepth(compId);
        if (info->commandAckReceived) {
            const RequestMessageResultHandler handler = info->resultHandler;
            void *const handlerData = info->resultHandlerData;
            const mavlink_message_t received = info->message;
            _removeInfo(compId, msgId);
            (*handler)(handlerData, MAV_RESULT_ACCEPTED, RequestMessageNoFailure, received);
        }
        return;
    }

    // An accepted request whose message never came is noticed here, one per message.
    for (auto compIt = _activeRequests.constBegin(); compIt != _activeRequests.constEnd(); ++compIt) {
        for (auto msgIt = compIt.value().constBegin(); msgIt != compIt.value().constEnd(); ++msgIt) {
            RequestMessageInfo_t *info = msgIt.value();
            if (info->messageWaitElapsedTimer.isValid() && info->messageWaitElapsedTimer.elapsed() > kMessageWaitMSecs) {
                const int compId = info->compId;
                const int msgId = info->msgId;
                qCDebug(RequestMessageCoordinatorLog) << "request message timed out - compId:msgId" << compId
                                                      << _messageName(msgId) << "queueDepth" << _queueDepth(compId);
                const RequestMessageResultHandler handler = info->resultHandler;
                void *const handlerData = info->resultHandlerData;
                _removeInfo(compId, msgId);
                const mavlink_message_t empty{};
                (*handler)(handlerData, MAV_RESULT_FAILED, RequestMessageFailureMessageNotReceived, empty);
                return;
            }
        }
    }
}

bool RequestMessageCoordinator::_freeInfo(int compId, int msgId)
{
    auto active = _activeRequests.find(compId);
    if (active == _activeRequests.end() || !active.value().contains(msgId)) {
        qCWarning(RequestMessageCoordinatorLog) << "compId:msgId not found" << compId << msgId;
        return false;
    }
    RequestMessageInfo_t *info = active.value().take(msgId);
    liveRecords().remove(info);
    delete info;
    const int remaining = static_cast<int>(active.value().count());
    if (remaining == 0) {
        _activeRequests.erase(active);
    }
    qCDebug(RequestMessageCoordinatorLog) << "removed active request compId:msgId" << compId << _messageName(msgId)
                                          << "remainingActive" << remaining;
    return true;
}

void RequestMessageCoordinator::_removeInfo(int compId, int msgId)
{
    if (_freeInfo(compId, msgId)) {
        _sendNextFromQueue(compId);
    }
}

void RequestMessageCoordinator::_sendNextFromQueue(int compId)
{
    const int activeCount = static_cast<int>(_activeRequests.value(compId).count());
    if (activeCount > 0) {
        qCDebug(RequestMessageCoordinatorLog) << "active request still in progress for compId" << compId
                                              << "activeCount" << activeCount;
        return;
    }

    auto queued = _queuedRequests.find(compId);
    if (queued == _queuedRequests.end() || queued.value().isEmpty()) {
        qCDebug(RequestMessageCoordinatorLog) << "no queued request for compId" << compId;
        if (queued != _queuedRequests.end()) {
            _queuedRequests.erase(queued);
        }
        return;
    }

    RequestMessageInfo_t *info = queued.value().takeFirst();
    const int remaining = static_cast<int>(queued.value().count());
    qCDebug(RequestMessageCoordinatorLog) << "dequeued next request compId:msgId" << compId << _messageName(info->msgId)
                                          << "remainingQueue" << remaining;
    if (remaining == 0) {
        _queuedRequests.erase(queued);
    }
    _sendNow(info);
}

void RequestMessageCoordinator::stop()
{
    for (const QMap<int, RequestMessageInfo_t *> &requests : std::as_const(_activeRequests)) {
        for (RequestMessageInfo_t *info : requests) {
            liveRecords().remove(info);
            delete info;
        }
    }
    _activeRequests.clear();
    for (const QList<RequestMessageInfo_t *> &requests : std::as_const(_queuedRequests)) {
        for (RequestMessageInfo_t *info : requests) {
            liveRecords().remove(info);
            delete info;
        }
    }
    _queuedRequests.clear();
}

#include "moc_RequestMessageCoordinator.cpp"
