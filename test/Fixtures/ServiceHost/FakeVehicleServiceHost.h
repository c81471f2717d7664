#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>

#include "VehicleServiceHost.h"

// A vehicle as its services see it, with no link, no vehicle object and no other services:
// a test sets who it is, hands it messages as if they had arrived, and reads back what the
// service sent and which commands and message requests it asked for. Nothing is answered
// by itself: a test that wants an acknowledgement or a requested message gives it.
class FakeVehicleServiceHost : public QObject, public VehicleServiceHost
{
    Q_OBJECT

public:
    struct MessageRequest
    {
        RequestMessageResultHandler resultHandler = nullptr;
        void *resultHandlerData = nullptr;
        int compId = 0;
        int messageId = 0;
    };

    explicit FakeVehicleServiceHost(QObject *parent = nullptr) : QObject(parent) {}

    // Who the vehicle is; change before the service is made.
    int vehicleId = 1;
    int componentId = MAV_COMP_ID_AUTOPILOT1;
    MAV_AUTOPILOT autopilot = MAV_AUTOPILOT_PX4;
    MAV_TYPE type = MAV_TYPE_QUADROTOR;
    bool offlineEditing = false;
    int majorVersion = 1;
    int minorVersion = 15;
    int patchVersion = 0;
    uint64_t capabilities = 0;
    bool capabilitiesFromVehicle = false;
    uint8_t ownSystemId = 255;
    uint8_t ownComponentId = MAV_COMP_ID_MISSIONPLANNER;
    uint8_t channel = 0;
    // False: as a vehicle without a live link, sends are refused and nothing is packed.
    bool linkUp = true;
    // What the primary link is configured as.
    bool highLatencyLink = false;
    bool replayLink = false;

    // What the service sent and asked for, in order.
    QList<mavlink_message_t> sent;
    // As handed over, the default component resolved; a test settles one with its handlers.
    QList<VehicleCommand> commands;
    QList<MessageRequest> messageRequests;
    int parametersReadyCalls = 0;

    // Hands the message to the subscribers, as the vehicle does with one that arrived.
    void deliver(const mavlink_message_t &message) { emit messageArrived(message); }

    int commandCount(MAV_CMD command) const
    {
        int count = 0;
        for (const VehicleCommand &entry : commands) {
            count += entry.command == command ? 1 : 0;
        }
        return count;
    }

    QObject *hostObject() override { return this; }
    int id() const override { return vehicleId; }
    int defaultComponentId() const override { return componentId; }
    MAV_AUTOPILOT firmwareType() const override { return autopilot; }
    MAV_TYPE vehicleType() const override { return type; }
    bool isOfflineEditingVehicle() const override { return offlineEditing; }
    int firmwareMajorVersion() const override { return majorVersion; }
    int firmwareMinorVersion() const override { return minorVersion; }
    int firmwarePatchVersion() const override { return patchVersion; }
    uint64_t capabilityBits() const override { return capabilities; }
    bool capabilitiesReported() const override { return capabilitiesFromVehicle; }

    LinkFacts primaryLinkFacts() const override { return {linkUp, linkUp, highLatencyLink, replayLink}; }
    bool sendMessage(const MessageEncoder &encode) override
    {
        if (!linkUp) {
            return false;
        }
        mavlink_message_t message{};
        encode(ownSystemId, ownComponentId, channel, &message);
        // An encoder that could not pack leaves the message empty: nothing goes out.
        if (message.magic == 0) {
            return false;
        }
        sent.append(message);
        emit messageSent(message);
        return true;
    }
    uint8_t ourSystemId() const override { return ownSystemId; }
    uint8_t ourComponentId() const override { return ownComponentId; }

    void subscribeMessage(int messageId, QObject *context, MessageHandler handler) override
    {
        connect(this, &FakeVehicleServiceHost::messageArrived, context,
                [messageId, handler = std::move(handler)](const mavlink_message_t &message) {
                    if (static_cast<int>(message.msgid) == messageId) {
                        handler(message);
                    }
                });
    }

    void sendCommand(const VehicleCommand &command) override
    {
        VehicleCommand sent = command;
        if (sent.targetCompId == VehicleCommand::kDefaultComponent) {
            sent.targetCompId = componentId;
        }
        commands.append(sent);
    }
    void requestMessage(RequestMessageResultHandler resultHandler, void *resultHandlerData, int compId, int messageId,
                        float, float, float, float, float) override
    {
        messageRequests.append({resultHandler, resultHandlerData, compId, messageId});
    }

    QString firmwareVersionTypeString() const override { return {}; }
    QString gitHash() const override { return {}; }
    QString parameterNameForFirmwareVersion(const QString &paramName) const override { return paramName; }
    QString offlineEditingParamFile() override { return {}; }
    void setOfflineEditingDefaultComponentId(int defaultComponentId) override { componentId = defaultComponentId; }
    void parametersAboutToBeReady() override { ++parametersReadyCalls; }
    bool isOneOfSeveralVehicles() const override { return false; }

signals:
    void messageArrived(const mavlink_message_t &message);
    // After each message is added to `sent`: a test's vehicle end may answer it.
    void messageSent(const mavlink_message_t &message);
};
