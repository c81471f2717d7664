#pragma once

#include <QtCore/QObject>

#include <mavlink_types.h>

// The vehicle's message counts: messages received, messages lost by gaps in the sequence of
// the component whose heartbeat came first, and the protocol's totals for its system id.
class MessageStatistics : public QObject
{
    Q_OBJECT

public:
    MessageStatistics(int vehicleId, QObject *parent);

    uint messagesReceived() const { return _messagesReceived; }
    uint messagesLost() const { return _messagesLost; }
    quint64 mavlinkSentCount() const { return _mavlinkSentCount; }
    quint64 mavlinkReceivedCount() const { return _mavlinkReceivedCount; }
    quint64 mavlinkLossCount() const { return _mavlinkLossCount; }
    float mavlinkLossPercent() const { return _mavlinkLossPercent; }

    // Every message of the vehicle, before any filter.
    void messageReceived(const mavlink_message_t &message);
    // Received and lost start again from 0 (the receiver's totals are its own).
    void resetCounters();
    // MAVLinkProtocol's totals; other systems' are ignored.
    void mavlinkMessageStatus(int uasId, quint64 totalSent, quint64 totalReceived, quint64 totalLoss,
                              float lossPercent);

signals:
    void messagesReceivedChanged();
    void messagesLostChanged();
    void mavlinkStatusChanged();

private:
    void _trackSequence(const mavlink_message_t &message);

    const int _vehicleId;
    uint _messagesReceived = 0;
    uint _messagesLost = 0;
    uint8_t _expectedSequence = 0;
    uint8_t _trackedComponentId = 0;
    bool _sequenceTrackingStarted = false;
    quint64 _mavlinkSentCount = 0;
    quint64 _mavlinkReceivedCount = 0;
    quint64 _mavlinkLossCount = 0;
    float _mavlinkLossPercent = 0.0f;
};
