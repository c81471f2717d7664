#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QSet>

#include <mavlink.h>

#include "ZVRClock.h"

class Vehicle;

// The vehicle's health: sensor bits and ready-to-fly from SYS_STATUS, and the spoken
// warnings of BATTERY_STATUS and FENCE_STATUS. Holds the sensor state the vehicle shows.
class HealthHandler : public QObject
{
    Q_OBJECT

public:
    explicit HealthHandler(Vehicle *vehicle);

    // On arming: every battery state may be announced again.
    void clearAnnouncedBatteryStates();
    // The time of the fence-breach announcement rule; tests move their own.
    void setClock(ZVRClock clock) { _clock = std::move(clock); }

    uint32_t sensorsPresentBits() const { return _onboardControlSensorsPresent; }
    uint32_t sensorsEnabledBits() const { return _onboardControlSensorsEnabled; }
    uint32_t sensorsHealthBits() const { return _onboardControlSensorsHealth; }
    uint32_t sensorsUnhealthyBits() const { return _onboardControlSensorsUnhealthy; }
    bool readyToFlyAvailable() const { return _readyToFlyAvailable; }
    bool readyToFly() const { return _readyToFly; }
    bool allSensorsHealthy() const { return _allSensorsHealthy; }
    // True while SYS_STATUS lists a GPS among the vehicle's sensors.
    bool requiresGpsFix() const { return _onboardControlSensorsPresent & MAV_SYS_STATUS_SENSOR_GPS; }
    // Sets the four sensor masks together, then signals each that changed.
    void setSensorBits(uint32_t present, uint32_t enabled, uint32_t health, uint32_t unhealthy);

signals:
    void sensorsPresentBitsChanged(int sensorsPresentBits);
    void sensorsEnabledBitsChanged(int sensorsEnabledBits);
    void sensorsHealthBitsChanged(int sensorsHealthBits);
    void sensorsUnhealthyBitsChanged(int sensorsUnhealthyBits);
    void readyToFlyAvailableChanged(bool readyToFlyAvailable);
    void readyToFlyChanged(bool readyToFly);
    void allSensorsHealthyChanged(bool allSensorsHealthy);
    void requiresGpsFixChanged();

private:
    void _setReadyToFlyAvailable(bool readyToFlyAvailable);
    void _setReadyToFly(bool readyToFly);
    void _setAllSensorsHealthy(bool allSensorsHealthy);
    void _setSensorsPresentBits(uint32_t present);
    void _setSensorsEnabledBits(uint32_t enabled);
    void _setSensorsHealthBits(uint32_t health);
    void _setSensorsUnhealthyBits(uint32_t unhealthy);
    void _handleSysStatus(const mavlink_message_t &message);
    void _handleBatteryStatus(const mavlink_message_t &message);
    void _handleFenceStatus(const mavlink_message_t &message);

    Vehicle *_vehicle = nullptr;
    uint32_t _onboardControlSensorsPresent = 0;
    uint32_t _onboardControlSensorsEnabled = 0;
    uint32_t _onboardControlSensorsHealth = 0;
    uint32_t _onboardControlSensorsUnhealthy = 0;
    bool _readyToFlyAvailable = false;
    bool _readyToFly = false;
    bool _allSensorsHealthy = true;
    // Last charge state announced per battery id; emptied on arming.
    QMap<uint8_t, uint8_t> _lowestBatteryChargeStateAnnouncedMap;
    // Battery ids heard, so an announcement names the battery only when there are several.
    QSet<uint8_t> _batteryIds;
    // Kept per vehicle: one vehicle's fence breach must not silence another's.
    qint64 _lastFenceBreachAnnouncementMSecs = 0;
    ZVRClock _clock;

    static constexpr int kFenceBreachAnnounceMSecs = 3000;
};
