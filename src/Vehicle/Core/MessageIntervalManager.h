#pragma once

#include <QtCore/QHash>
#include <QtCore/QMultiHash>
#include <QtCore/QObject>

#include "VehicleTypes.h"

class Vehicle;
class MavCommandQueue;
class RequestMessageCoordinator;

// The rates at which a vehicle says it streams its messages, per component and
// message, and the way to change them.
class MessageIntervalManager : public QObject, public VehicleTypes
{
    Q_OBJECT

public:
    MessageIntervalManager(Vehicle *vehicle, MavCommandQueue *commandQueue,
                           RequestMessageCoordinator *requestMessageCoordinator);

    void handleMessageInterval(const mavlink_message_t &message);

    // rate: messages per second; 0 asks for the default rate, -1 disables the stream.
    void setMessageRate(uint8_t compId, uint16_t msgId, int32_t rate);

    // Known rate for the pair, or fallback when the vehicle never reported one.
    int32_t messageRate(uint8_t compId, uint16_t msgId, int32_t fallback = 0) const;
    bool isIntervalRequestUnsupported(uint8_t compId, uint16_t msgId) const;

    static int32_t intervalToRate(int32_t intervalUs);
    static float rateToInterval(int32_t rate);

signals:
    void mavlinkMsgIntervalsChanged(uint8_t compid, uint16_t msgId, int32_t rate);

private:
    typedef struct CompMsgId_s {
        uint8_t compId = 0;
        uint16_t msgId = 0;
        bool operator==(const CompMsgId_s &other) const { return compId == other.compId && msgId == other.msgId; }
    } CompMsgId_t;
    friend size_t qHash(const CompMsgId_t &key, size_t seed) noexcept
    {
        return ::qHash((static_cast<uint32_t>(key.compId) << 16) | key.msgId, seed);
    }

    void _requestMessageInterval(uint8_t compId, uint16_t msgId);

    static void _intervalRequestResultHandler(void *resultHandlerData, MAV_RESULT commandResult,
                                              RequestMessageResultHandlerFailureCode_t failureCode,
                                              const mavlink_message_t &message);

    MavCommandQueue *_commandQueue = nullptr;
    RequestMessageCoordinator *_requestMessageCoordinator = nullptr;
    QHash<CompMsgId_t, int32_t> _messageIntervals;
    QMultiHash<uint8_t, uint16_t> _unsupportedIntervalRequests;
};
