#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QSet>

#include <mavlink.h>

class Vehicle;

// The vehicle's health: sensor bits and ready-to-fly from SYS_STATUS, and the spoken
// warnings of BATTERY_STATUS and FENCE_STATUS.
class HealthHandler : public QObject
{
    Q_OBJECT

public:
    explicit HealthHandler(Vehicle *vehicle);

    // On arming: every battery state may be announced again.
    void clearAnnouncedBatteryStates();

private:
    void _handleSysStatus(const mavlink_message_t &message);
    void _handleBatteryStatus(const mavlink_message_t &message);
    void _handleFenceStatus(const mavlink_message_t &message);

    Vehicle *_vehicle = nullptr;
    // Last charge state announced per battery id; emptied on arming.
    QMap<uint8_t, uint8_t> _lowestBatteryChargeStateAnnouncedMap;
    // Battery ids heard, so an announcement names the battery only when there are several.
    QSet<uint8_t> _batteryIds;
    // Kept per vehicle: one vehicle's fence breach must not silence another's.
    qint64 _lastFenceBreachAnnouncementMSecs = 0;

    static constexpr int kFenceBreachAnnounceMSecs = 3000;
};
