#pragma once

#include <QtCore/QObject>
#include <QtPositioning/QGeoCoordinate>

#include <mavlink.h>

class Vehicle;

// The vehicle's position and altitudes (GPS_RAW_INT, GLOBAL_POSITION_INT) and its home
// (HOME_POSITION). Holds the position the vehicle shows; home is the vehicle's own.
class PositionHandler : public QObject
{
    Q_OBJECT

public:
    explicit PositionHandler(Vehicle *vehicle);

    QGeoCoordinate coordinate() const { return _coordinate; }
    // alwaysSignal: a high-latency report signals even an unchanged position.
    void setCoordinate(const QGeoCoordinate &coordinate, bool alwaysSignal);

signals:
    void coordinateChanged(QGeoCoordinate coordinate);

private:
    void _handleGpsRawInt(const mavlink_message_t &message);
    void _handleGlobalPositionInt(const mavlink_message_t &message);
    void _handleHomePosition(const mavlink_message_t &message);

    Vehicle *_vehicle = nullptr;
    bool _globalPositionIntMessageAvailable = false;
    QGeoCoordinate _coordinate;
};
