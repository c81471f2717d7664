#include "MAVLinkStreamConfig.h"

#include <mavlink.h>

ZVR_LOGGING_CATEGORY(MAVLinkStreamConfigLog, "MAVLink.MAVLinkStreamConfig")

namespace {
constexpr int kHighRateIntervalUs = 10000; // 100 Hz
}

MAVLinkStreamConfig::MAVLinkStreamConfig(const SetMessageIntervalCb &messageIntervalCb)
    : _messageIntervalCb(messageIntervalCb)
    , _self(std::make_shared<MAVLinkStreamConfig *>(this))
{
    Q_ASSERT(_messageIntervalCb);
}

MAVLinkStreamConfig::~MAVLinkStreamConfig() = default;

void MAVLinkStreamConfig::setHighRateRateAndAttitude()
{
    _setHighRate({{MAVLINK_MSG_ID_ATTITUDE_QUATERNION, kHighRateIntervalUs},
                  {MAVLINK_MSG_ID_ATTITUDE_TARGET, kHighRateIntervalUs}});
}

void MAVLinkStreamConfig::setHighRateVelAndPos()
{
    _setHighRate({{MAVLINK_MSG_ID_LOCAL_POSITION_NED, kHighRateIntervalUs},
                  {MAVLINK_MSG_ID_POSITION_TARGET_LOCAL_NED, kHighRateIntervalUs}});
}

void MAVLinkStreamConfig::setHighRateAltAirspeed()
{
    _setHighRate({{MAVLINK_MSG_ID_NAV_CONTROLLER_OUTPUT, kHighRateIntervalUs},
                  {MAVLINK_MSG_ID_VFR_HUD, kHighRateIntervalUs}});
}

void MAVLinkStreamConfig::_setHighRate(const QList<Rate> &rates)
{
    _nextDesiredRates = rates;
    _nextRequest = Request::Apply;
    if (_state == State::Idle) {
        _state = State::RestoringDefaults;
        restoreNextDefault();
    }
}

void MAVLinkStreamConfig::restoreAllDefaults()
{
    _nextRequest = Request::Restore;
    if (_state == State::Idle) {
        _state = State::RestoringDefaults;
        restoreNextDefault();
    }
}

void MAVLinkStreamConfig::_sendInterval(int messageId, int intervalUs)
{
    const quint64 command = ++_outstandingCommand;
    _awaitingResult = true;
    const std::weak_ptr<MAVLinkStreamConfig *> weakSelf = _self;
    _messageIntervalCb(messageId, intervalUs, [weakSelf, command] {
        if (const auto self = weakSelf.lock()) {
            (*self)->_commandFinished(command);
        }
    });
}

void MAVLinkStreamConfig::_commandFinished(quint64 command)
{
    // A late or repeated result of an earlier command changes nothing.
    if (!_awaitingResult || command != _outstandingCommand) {
        return;
    }
    _awaitingResult = false;

    switch (_state) {
    case State::RestoringDefaults:
        restoreNextDefault();
        break;
    case State::Configuring:
        nextDesiredRate();
        break;
    case State::Idle:
        break;
    }
}

void MAVLinkStreamConfig::restoreNextDefault()
{
    if (!_changedIds.isEmpty()) {
        // Bookkeeping before the send: the result may come back synchronously.
        const int messageId = _changedIds.takeLast();
        _sendInterval(messageId, 0);
        return;
    }

    if (_nextRequest == Request::None || _nextRequest == Request::Restore) {
        _nextRequest = Request::None;
        _state = State::Idle;
        return;
    }

    _state = State::Configuring;
    _desiredRates = _nextDesiredRates;
    _nextDesiredRates.clear();
    _nextRequest = Request::None;
    nextDesiredRate();
}

void MAVLinkStreamConfig::nextDesiredRate()
{
    if (_nextRequest != Request::None) {
        _desiredRates.clear();
        _state = State::RestoringDefaults;
        restoreNextDefault();
        return;
    }

    if (_desiredRates.isEmpty()) {
        _state = State::Idle;
        return;
    }

    const Rate rate = _desiredRates.takeLast();
    _changedIds.append(rate.first);
    _sendInterval(rate.first, rate.second);
}
