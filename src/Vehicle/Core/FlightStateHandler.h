#pragma once

#include <QtCore/QObject>

#include <mavlink.h>

class Vehicle;

// The vehicle's flight state as its autopilot reports it: armed and flight mode (HEARTBEAT),
// landed and VTOL state (EXTENDED_SYS_STATE), the intended mode (CURRENT_MODE) and changes
// of the mode list (AVAILABLE_MODES_MONITOR). Only the default component is heard.
class FlightStateHandler : public QObject
{
    Q_OBJECT

public:
    explicit FlightStateHandler(Vehicle *vehicle);

private:
    void _handleHeartbeat(const mavlink_message_t &message);
    void _handleExtendedSysState(const mavlink_message_t &message);
    void _handleCurrentMode(const mavlink_message_t &message);
    void _handleAvailableModesMonitor(const mavlink_message_t &message);

    Vehicle *_vehicle = nullptr;
};
