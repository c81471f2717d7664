#pragma once

#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <mavlink.h>

#include "SendMessageMultipleList.h"

class MAVLinkMessageSender;
class Vehicle;

// REQUEST_DATA_STREAM, for autopilots that set their rates by stream: sent once, or a few
// times over a lossy link with one queued message going out per tick, each packed for the
// primary link of its tick.
class DataStreamRequester : public QObject
{
    Q_OBJECT

public:
    DataStreamRequester(Vehicle *vehicle, MAVLinkMessageSender &sender);

    // Link vehicles only: starts the ticks that send the queued requests.
    void start();
    // Stops the ticks for good and drops what is queued.
    void stop();
    // Spacing of the repeated sends (500 ms); tests shorten it.
    void setInterval(int msecs) { _sendMultipleTimer.setInterval(msecs); }
    void requestDataStream(MAV_DATA_STREAM stream, uint16_t rate, bool sendMultiple);

private:
    Vehicle *_vehicle = nullptr;
    MAVLinkMessageSender &_sender;
    QTimer _sendMultipleTimer;
    SendMessageMultipleList _sendMessageMultipleList;
    bool _started = false;

    static constexpr int kSendMessageMultipleIntervalMSecs = 500;
};
