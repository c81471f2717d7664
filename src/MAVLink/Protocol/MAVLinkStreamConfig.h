#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>

#include <functional>
#include <memory>

#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(MAVLinkStreamConfigLog)

// Switches a few messages of one vehicle to a high rate and restores their
// defaults later, one MAV_CMD_SET_MESSAGE_INTERVAL at a time.
class MAVLinkStreamConfig
{
public:
    // Called once with the outcome of the command it was handed with: an
    // acknowledgement of any result, or the command queue giving up on it.
    using ResultHandler = std::function<void()>;
    // Sends SET_MESSAGE_INTERVAL (interval 0 = default rate) and arranges for
    // the handler to run when that command ends.
    using SetMessageIntervalCb = std::function<void(int messageId, int intervalUs, ResultHandler onResult)>;

    explicit MAVLinkStreamConfig(const SetMessageIntervalCb &messageIntervalCb);
    ~MAVLinkStreamConfig();

    void setHighRateRateAndAttitude();
    void setHighRateVelAndPos();
    void setHighRateAltAirspeed();
    void restoreAllDefaults();

    bool isIdle() const { return _state == State::Idle; }
    QList<int> changedIds() const { return _changedIds; }

private:
    enum class State { Idle = 0, RestoringDefaults, Configuring };
    enum class Request { None = 0, Restore, Apply };
    using Rate = QPair<int, int>; // message id, interval in microseconds

    void _setHighRate(const QList<Rate> &rates);
    void _commandFinished(quint64 command);
    void _sendInterval(int messageId, int intervalUs);
    void restoreNextDefault();
    void nextDesiredRate();

    State _state = State::Idle;
    QList<Rate> _desiredRates;
    QList<int> _changedIds;
    Request _nextRequest = Request::None;
    QList<Rate> _nextDesiredRates;
    SetMessageIntervalCb _messageIntervalCb;

    // Only the result of the command last sent moves the sequence on.
    quint64 _outstandingCommand = 0;
    bool _awaitingResult = false;
    // Result handlers may outlive this object inside the command queue.
    std::shared_ptr<MAVLinkStreamConfig *> _self;
};
