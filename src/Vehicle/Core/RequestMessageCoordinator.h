#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>

#include "VehicleTypes.h"

class Vehicle;
class MavCommandQueue;

// Runs a vehicle's MAV_CMD_REQUEST_MESSAGE requests: one active request per
// component, the rest queued in order, exact duplicates refused, one result per request.
class RequestMessageCoordinator : public QObject, public VehicleTypes
{
    Q_OBJECT

public:
    RequestMessageCoordinator(Vehicle *vehicle, MavCommandQueue *commandQueue);
    ~RequestMessageCoordinator() override;

    void requestMessage(RequestMessageResultHandler resultHandler, void *resultHandlerData,
                        int compId, int messageId,
                        float param1 = 0.0f, float param2 = 0.0f, float param3 = 0.0f,
                        float param4 = 0.0f, float param5 = 0.0f);
    // As above, with a function for the handler: called once with the result, the failure
    // code and the message.
    using RequestMessageFunction = std::function<void(MAV_RESULT result, int failureCode, const mavlink_message_t &message)>;
    void requestMessage(int compId, int messageId, const RequestMessageFunction &handler);
    bool isRequestPending(int compId, int msgId) const;
    void handleReceivedMessage(const mavlink_message_t &message);

    // Drops every active and queued request without calling a handler.
    void stop();

    static QString failureCodeToString(RequestMessageResultHandlerFailureCode_t failureCode);

    // How long an accepted request waits for its message.
    static constexpr int kMessageWaitMSecs = 1000;

private:
    typedef struct RequestMessageInfo_s {
        QPointer<QObject> vehicle;
        RequestMessageCoordinator *coordinator = nullptr;
        int compId = 0;
        int msgId = 0;
        float param1 = 0;
        float param2 = 0;
        float param3 = 0;
        float param4 = 0;
        float param5 = 0;
        RequestMessageResultHandler resultHandler = nullptr;
        void *resultHandlerData = nullptr;
        bool commandAckReceived = false;
        bool messageReceived = false;
        QElapsedTimer messageWaitElapsedTimer;
        mavlink_message_t message{};
    } RequestMessageInfo_t;

    void _sendNow(RequestMessageInfo_t *info);
    void _removeInfo(int compId, int msgId);
    bool _freeInfo(int compId, int msgId);
    void _sendNextFromQueue(int compId);
    int _queueDepth(int compId) const;

    static void _cmdResult(RequestMessageInfo_t *info, const mavlink_command_ack_t &ack,
                           MavCmdResultFailureCode_t failureCode);
    static QString _messageName(int msgId);

    Vehicle *_vehicle = nullptr;
    MavCommandQueue *_commandQueue = nullptr;
    QMap<int, QMap<int, RequestMessageInfo_t *>> _activeRequests;
    QMap<int, QList<RequestMessageInfo_t *>> _queuedRequests;
};
