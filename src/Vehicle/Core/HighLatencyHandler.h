#pragma once

#include <QtCore/QObject>

#include <mavlink.h>

class Vehicle;

// HIGH_LATENCY and HIGH_LATENCY2: a satellite-style link's whole state in one message
// (mode, position, speeds, failed sensors), applied to the vehicle through its setters.
class HighLatencyHandler : public QObject
{
    Q_OBJECT

public:
    explicit HighLatencyHandler(Vehicle *vehicle);

private:
    void _handleHighLatency(const mavlink_message_t &message);
    void _handleHighLatency2(const mavlink_message_t &message);

    Vehicle *_vehicle = nullptr;
};
