#include "MessageIntervalManager.h"

#include "MavCommandQueue.h"
#include "RequestMessageCoordinator.h"
#include "Vehicle.h"
#include "VehicleCommandSender.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QPointer>

ZVR_LOGGING_CATEGORY(MessageIntervalManagerLog, "Vehicle.MessageIntervalManager")

namespace {

// Handler data of a rate command or an interval request; the manager may be gone by the time it returns.
struct IntervalRecord {
    QPointer<MessageIntervalManager> manager;
    uint8_t compId = 0;
    uint16_t msgId = 0;
};

} // namespace

MessageIntervalManager::MessageIntervalManager(Vehicle *vehicle, MavCommandQueue *commandQueue,
                                               RequestMessageCoordinator *requestMessageCoordinator)
    : QObject(vehicle)
    , _commandQueue(commandQueue)
    , _requestMessageCoordinator(requestMessageCoordinator)
{
}

int32_t MessageIntervalManager::intervalToRate(int32_t intervalUs)
{
    if (intervalUs > 0) {
        return static_cast<int32_t>(1000000.0 / static_cast<double>(intervalUs));
    }
    return intervalUs;
}

float MessageIntervalManager::rateToInterval(int32_t rate)
{
    if (rate > 0) {
        return static_cast<float>(1000000.0 / static_cast<double>(rate));
    }
    return static_cast<float>(rate);
}

int32_t MessageIntervalManager::messageRate(uint8_t compId, uint16_t msgId, int32_t fallback) const
{
    return _messageIntervals.value(CompMsgId_t{compId, msgId}, fallback);
}

bool MessageIntervalManager::isIntervalRequestUnsupported(uint8_t compId, uint16_t msgId) const
{
    return _unsupportedIntervalRequests.contains(compId, msgId);
}

void MessageIntervalManager::handleMessageInterval(const mavlink_message_t &message)
{
    mavlink_message_interval_t interval{};
    mavlink_msg_message_interval_decode(&message, &interval);

    const int32_t rate = intervalToRate(interval.interval_us);
    const CompMsgId_t key{message.compid, interval.message_id};
    const auto it = _messageIntervals.constFind(key);
    if (it != _messageIntervals.constEnd() && it.value() == rate) {
        return;
    }
    _messageIntervals[key] = rate;
    emit mavlinkMsgIntervalsChanged(message.compid, interval.message_id, rate);
}

void MessageIntervalManager::setMessageRate(uint8_t compId, uint16_t msgId, int32_t rate)
{
    _commandQueue->commandSender().send(
        VehicleCommand::commandLong(MAV_CMD_SET_MESSAGE_INTERVAL)
            .to(compId)
            .params(msgId, rateToInterval(rate))
            .quiet()
            .onResult(this, [this, compId, msgId](const VehicleCommandResult &result) {
                if (result.accepted()) {
                    // Read the rate back so the confirmed value arrives like any other MESSAGE_INTERVAL.
                    _requestMessageInterval(compId, msgId);
                }
            }));
}

void MessageIntervalManager::_requestMessageInterval(uint8_t compId, uint16_t msgId)
{
    if (_unsupportedIntervalRequests.contains(compId, msgId)) {
        return;
    }
    auto *record = new IntervalRecord{this, compId, msgId};
    _requestMessageCoordinator->requestMessage(&MessageIntervalManager::_intervalRequestResultHandler, record, compId,
                                               MAVLINK_MSG_ID_MESSAGE_INTERVAL, static_cast<float>(msgId));
}

void MessageIntervalManager::_intervalRequestResultHandler(void *resultHandlerData, MAV_RESULT commandResult,
                                                           RequestMessageResultHandlerFailureCode_t failureCode,
                                                           const mavlink_message_t &message)
{
    Q_UNUSED(message);
    auto *record = static_cast<IntervalRecord *>(resultHandlerData);
    // Only the vehicle's own refusal says the request is unsupported; a lost answer or a
    // request that was already pending says nothing about the vehicle.
    const bool refused = failureCode == RequestMessageFailureCommandError
                         && (commandResult == MAV_RESULT_UNSUPPORTED || commandResult == MAV_RESULT_DENIED);
    if (record->manager && refused && !record->manager->_unsupportedIntervalRequests.contains(record->compId, record->msgId)) {
        record->manager->_unsupportedIntervalRequests.insert(record->compId, record->msgId);
    }
    delete record;
}

#include "moc_MessageIntervalManager.cpp"
