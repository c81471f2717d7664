#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QVariant>

#include <mavlink.h>

class Vehicle;

// What goes in and out of the vehicle's radio and actuators: RC_CHANNELS (with the
// receiver's RSSI) and SERVO_OUTPUT_RAW. Holds the servo outputs the vehicle shows.
class RCChannelsHandler : public QObject
{
    Q_OBJECT

public:
    explicit RCChannelsHandler(Vehicle *vehicle);

    // The 16 outputs of the last SERVO_OUTPUT_RAW, -1 for an unused one (all -1 before the first).
    QList<int> servoOutputs() const { return _servoOutputs; }
    // The same, as QML reads a list.
    QVariantList servoOutputsVariant() const;

signals:
    void servoOutputsChanged(QList<int> servoOutputs);
    void rcChannelsRawChanged(QList<int> channelValues);
    void rcChannelsClampedChanged(QList<int> channelValues);

private:
    void _handleRCChannels(const mavlink_message_t &message);
    void _handleServoOutputRaw(const mavlink_message_t &message);

    Vehicle *_vehicle = nullptr;
    QList<int> _servoOutputs;
};
