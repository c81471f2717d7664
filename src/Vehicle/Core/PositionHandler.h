#pragma once

#include <QtCore/QObject>

#include <mavlink.h>

class Vehicle;

// The vehicle's position and altitudes (GPS_RAW_INT, GLOBAL_POSITION_INT) and its home
// (HOME_POSITION).
class PositionHandler : public QObject
{
    Q_OBJECT

public:
    explicit PositionHandler(Vehicle *vehicle);

private:
    void _handleGpsRawInt(const mavlink_message_t &message);
    void _handleGlobalPositionInt(const mavlink_message_t &message);
    void _handleHomePosition(const mavlink_message_t &message);

    Vehicle *_vehicle = nullptr;
    bool _globalPositionIntMessageAvailable = false;
};
