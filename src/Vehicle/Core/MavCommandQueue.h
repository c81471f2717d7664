#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <chrono>
#include <functional>
#include <memory>

#include "VehicleTypes.h"
#include "ZVRClockTimer.h"

class MAVLinkMessageSender;
class Vehicle;
class VehicleCommandSender;

// The MAV_CMD commands sent to one vehicle: refuses what cannot be sent, resends
// the few commands that are worth resending, matches acknowledgements and reports
// each command's outcome exactly once. Each try is packed as it goes out, through the
// vehicle's one way out, for the primary link of that moment.
class MavCommandQueue : public QObject, public VehicleTypes
{
    Q_OBJECT

public:
    MavCommandQueue(Vehicle *vehicle, MAVLinkMessageSender &sender, QObject *parent);
    ~MavCommandQueue() override;

    // The front callers use: a command as one value, results through a typed callback.
    VehicleCommandSender &commandSender() { return *_commandSender; }

    void sendWorker(bool commandInt, bool showError, const MavCmdAckHandlerInfo_t *ackHandlerInfo,
                    int targetCompId, MAV_CMD command, MAV_FRAME frame,
                    float param1, float param2, float param3, float param4,
                    double param5, double param6, float param7);

    // Sends the command, or calls fallback when the firmware is known or found not to support it.
    void sendCommandWithLambdaFallbackWorker(std::function<void()> fallback, bool commandInt, int compId,
                                             MAV_CMD command, MAV_FRAME frame, bool showError,
                                             float param1, float param2, float param3, float param4,
                                             double param5, double param6, float param7);

    // As sendWorker for a COMMAND_LONG without a result handler, except that the same command
    // to the same component still waiting for its answer is no duplicate: this one goes out
    // once that one is answered or given up. A later one replaces one that still waits.
    void sendAfterPendingWorker(bool showError, int targetCompId, MAV_CMD command, float param1, float param2 = 0.0f,
                                float param3 = 0.0f, float param4 = 0.0f, float param5 = 0.0f, float param6 = 0.0f,
                                float param7 = 0.0f);

    void handleCommandAck(const mavlink_message_t &message, const mavlink_command_ack_t &ack);

    // The command to the component is queued and not yet settled.
    bool isPending(int targetCompId, MAV_CMD command) const { return _findEntryIndex(targetCompId, command) >= 0; }

    // Drops every pending command without reporting it; later sends are ignored.
    void stop();

    static void showCommandAckError(const mavlink_command_ack_t &ack);
    static QString failureCodeToString(MavCmdResultFailureCode_t failureCode);

    // Tries in all for a command (1 for most, 3 for the few that are resent).
    static int maxTriesForCommand(MAV_CMD command);

    static constexpr int kResponseCheckIntervalMSecs = 500;
    static constexpr int kAckTimeoutMSecs = 1200;
    static constexpr int kAckTimeoutHighLatencyMSecs = 120000;

    // How long a command waits for its acknowledgement on an ordinary link (tests shorten
    // it); checked at least as often as it is long. Commands already queued keep theirs.
    void setAckTimeout(std::chrono::milliseconds timeout);
    // The clock that times the answers; set while no command is pending.
    void setClock(ZVRClock clock);

signals:
    void commandResult(int vehicleId, int targetComponent, int command, int ackResult, int failureCode);

private slots:
    void _responseTimeoutCheck();

private:
    typedef struct MavCommandQueueEntry_s {
        int targetCompId = 0;
        bool useCommandInt = false;
        MAV_CMD command = static_cast<MAV_CMD>(0);
        MAV_FRAME frame = MAV_FRAME_GLOBAL;
        float param1 = 0;
        float param2 = 0;
        float param3 = 0;
        float param4 = 0;
        double param5 = 0;
        double param6 = 0;
        float param7 = 0;
        bool showError = true;
        MavCmdAckHandlerInfo_t ackHandlerInfo;
        int maxTries = 1;
        int tryCount = 0;
        int64_t sentMs = 0; // on the queue's clock
        int ackTimeoutMSecs = kAckTimeoutMSecs;
    } MavCommandQueueEntry_t;

    struct WaitingCommand
    {
        int targetCompId = 0;
        MAV_CMD command = static_cast<MAV_CMD>(0);
        bool showError = true;
        float params[7] = {};
    };

    void _sendFromList(int index);
    static void _packCommand(const MavCommandQueueEntry_t &entry, int tryCount, uint8_t targetSystem, uint8_t systemId,
                             uint8_t componentId, uint8_t channel, mavlink_message_t *message);
    void _sendWaiting(int targetCompId, MAV_CMD command);
    void _freeEntries();
    int _findEntryIndex(int targetCompId, MAV_CMD command) const;
    void _reportFailure(const MavCmdAckHandlerInfo_t &ackHandlerInfo, int targetCompId, MAV_CMD command,
                        MavCmdResultFailureCode_t failureCode);
    QString _commandLogLabel(MAV_CMD command, float param1) const;

    static void _fallbackResultHandler(void *resultHandlerData, int compId, const mavlink_command_ack_t &ack,
                                       MavCmdResultFailureCode_t failureCode);

    Vehicle *_vehicle = nullptr;
    MAVLinkMessageSender &_sender;
    QList<MavCommandQueueEntry_t> _commandList;
    QList<WaitingCommand> _waitingList; // at most one per component and command
    ZVRClock _clock;
    ZVRClockTimer _responseCheckTimer;
    bool _stopped = false;
    int _ackTimeoutMSecs = kAckTimeoutMSecs;
    // Last: its records outlive the entries that point at them.
    std::unique_ptr<VehicleCommandSender> _commandSender;
};
