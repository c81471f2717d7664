#include "MessageStatistics.h"

#include <mavlink.h>

MessageStatistics::MessageStatistics(int vehicleId, QObject *parent)
    : QObject(parent)
    , _vehicleId(vehicleId)
{
}

void MessageStatistics::messageReceived(const mavlink_message_t &message)
{
    ++_messagesReceived;
    emit messagesReceivedChanged();
    _trackSequence(message);
}

void MessageStatistics::resetCounters()
{
    _messagesReceived = 0;
    _messagesLost = 0;
    emit messagesReceivedChanged();
    emit messagesLostChanged();
}

void MessageStatistics::_trackSequence(const mavlink_message_t &message)
{
    if (!_sequenceTrackingStarted) {
        if (message.msgid != MAVLINK_MSG_ID_HEARTBEAT) {
            return;
        }
        _sequenceTrackingStarted = true;
        _trackedComponentId = message.compid;
        _expectedSequence = static_cast<uint8_t>(message.seq + 1);
        return;
    }
    if (message.compid != _trackedComponentId) {
        return;
    }
    const uint8_t lost = static_cast<uint8_t>(message.seq - _expectedSequence);
    _expectedSequence = static_cast<uint8_t>(message.seq + 1);
    if (lost != 0) {
        _messagesLost += lost;
        emit messagesLostChanged();
    }
}

void MessageStatistics::mavlinkMessageStatus(int uasId, quint64 totalSent, quint64 totalReceived, quint64 totalLoss,
                                             float lossPercent)
{
    if (uasId != _vehicleId) {
        return;
    }
    _mavlinkSentCount = totalSent;
    _mavlinkReceivedCount = totalReceived;
    _mavlinkLossCount = totalLoss;
    _mavlinkLossPercent = lossPercent;
    emit mavlinkStatusChanged();
}

#include "moc_MessageStatistics.cpp"
