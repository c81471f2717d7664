#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>

#include <mavlink.h>

class Vehicle;

// What goes in and out of the vehicle's radio and actuators: RC_CHANNELS (with the
// receiver's RSSI) and SERVO_OUTPUT_RAW.
class RCChannelsHandler : public QObject
{
    Q_OBJECT

public:
    explicit RCChannelsHandler(Vehicle *vehicle);

signals:
    void rcChannelsRawChanged(QList<int> channelValues);
    void rcChannelsClampedChanged(QList<int> channelValues);

private:
    void _handleRCChannels(const mavlink_message_t &message);
    void _handleServoOutputRaw(const mavlink_message_t &message);

    Vehicle *_vehicle = nullptr;
};
