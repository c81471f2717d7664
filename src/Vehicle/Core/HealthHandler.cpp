#include "HealthHandler.h"

#include "SysStatusSensorInfo.h"
#include "Vehicle.h"
#include "VehicleMessageRouter.h"
#include "ZVRLoggingCategory.h"


ZVR_DECLARE_LOGGING_CATEGORY(VehicleLog)

HealthHandler::HealthHandler(Vehicle *vehicle)
    : QObject(vehicle)
    , _vehicle(vehicle)
{
    VehicleMessageRouter *router = vehicle->messageRouter();
    router->subscribe(MAVLINK_MSG_ID_SYS_STATUS, this,
                      [this](LinkInterface *, const mavlink_message_t &message) { _handleSysStatus(message); });
    router->subscribe(MAVLINK_MSG_ID_BATTERY_STATUS, this,
                      [this](LinkInterface *, const mavlink_message_t &message) { _handleBatteryStatus(message); });
    router->subscribe(MAVLINK_MSG_ID_FENCE_STATUS, this,
                      [this](LinkInterface *, const mavlink_message_t &message) { _handleFenceStatus(message); });
}

void HealthHandler::clearAnnouncedBatteryStates()
{
    _lowestBatteryChargeStateAnnouncedMap.clear();
}

void HealthHandler::_setReadyToFlyAvailable(bool readyToFlyAvailable)
{
    if (readyToFlyAvailable != _readyToFlyAvailable) {
        _readyToFlyAvailable = readyToFlyAvailable;
        emit readyToFlyAvailableChanged(_readyToFlyAvailable);
    }
}

void HealthHandler::_setReadyToFly(bool readyToFly)
{
    if (readyToFly != _readyToFly) {
        _readyToFly = readyToFly;
        emit readyToFlyChanged(_readyToFly);
    }
}

void HealthHandler::_setAllSensorsHealthy(bool allSensorsHealthy)
{
    if (allSensorsHealthy != _allSensorsHealthy) {
        _allSensorsHealthy = allSensorsHealthy;
        emit allSensorsHealthyChanged(_allSensorsHealthy);
    }
}

void HealthHandler::_setSensorsPresentBits(uint32_t present)
{
    if (present != _onboardControlSensorsPresent) {
        _onboardControlSensorsPresent = present;
        emit sensorsPresentBitsChanged(static_cast<int>(_onboardControlSensorsPresent));
        emit requiresGpsFixChanged();
    }
}

void HealthHandler::_setSensorsEnabledBits(uint32_t enabled)
{
    if (enabled != _onboardControlSensorsEnabled) {
        _onboardControlSensorsEnabled = enabled;
        emit sensorsEnabledBitsChanged(static_cast<int>(_onboardControlSensorsEnabled));
    }
}

void HealthHandler::_setSensorsHealthBits(uint32_t health)
{
    if (health != _onboardControlSensorsHealth) {
        _onboardControlSensorsHealth = health;
        emit sensorsHealthBitsChanged(static_cast<int>(_onboardControlSensorsHealth));
    }
}

void HealthHandler::_setSensorsUnhealthyBits(uint32_t unhealthy)
{
    if (unhealthy != _onboardControlSensorsUnhealthy) {
        _onboardControlSensorsUnhealthy = unhealthy;
        emit sensorsUnhealthyBitsChanged(static_cast<int>(_onboardControlSensorsUnhealthy));
    }
}

void HealthHandler::setSensorBits(uint32_t present, uint32_t enabled, uint32_t health, uint32_t unhealthy)
{
    const bool presentChanged = present != _onboardControlSensorsPresent;
    const bool enabledChanged = enabled != _onboardControlSensorsEnabled;
    const bool healthChanged = health != _onboardControlSensorsHealth;
    const bool unhealthyChanged = unhealthy != _onboardControlSensorsUnhealthy;
    _onboardControlSensorsPresent = present;
    _onboardControlSensorsEnabled = enabled;
    _onboardControlSensorsHealth = health;
    _onboardControlSensorsUnhealthy = unhealthy;
    if (presentChanged) {
        emit sensorsPresentBitsChanged(static_cast<int>(_onboardControlSensorsPresent));
        emit requiresGpsFixChanged();
    }
    if (enabledChanged) {
        emit sensorsEnabledBitsChanged(static_cast<int>(_onboardControlSensorsEnabled));
    }
    if (healthChanged) {
        emit sensorsHealthBitsChanged(static_cast<int>(_onboardControlSensorsHealth));
    }
    if (unhealthyChanged) {
        emit sensorsUnhealthyBitsChanged(static_cast<int>(_onboardControlSensorsUnhealthy));
    }
}

void HealthHandler::_handleSysStatus(const mavlink_message_t &message)
{
    if (message.compid != _vehicle->defaultComponentId()) {
        return;
    }
    mavlink_sys_status_t sysStatus;
    mavlink_msg_sys_status_decode(&message, &sysStatus);

    _vehicle->sysStatusSensorInfo()->update(sysStatus);

    if (sysStatus.onboard_control_sensors_enabled & MAV_SYS_STATUS_PREARM_CHECK) {
        _setReadyToFlyAvailable(true);
        _setReadyToFly(sysStatus.onboard_control_sensors_health & MAV_SYS_STATUS_PREARM_CHECK);
    }

    const uint32_t unhealthy = sysStatus.onboard_control_sensors_enabled & ~sysStatus.onboard_control_sensors_health;
    _setAllSensorsHealthy(unhealthy == 0);

    _setSensorsPresentBits(sysStatus.onboard_control_sensors_present);
    _setSensorsEnabledBits(sysStatus.onboard_control_sensors_enabled);
    _setSensorsHealthBits(sysStatus.onboard_control_sensors_health);

    // ArduPilot without arming: the motor outputs being enabled is what "armed" means.
    if (_vehicle->apmFirmware() && _vehicle->_arduPilotArmingNotRequired()) {
        _vehicle->_setArmedState(sysStatus.onboard_control_sensors_enabled & MAV_SYS_STATUS_SENSOR_MOTOR_OUTPUTS);
    }

    _setSensorsUnhealthyBits(unhealthy);
}

void HealthHandler::_handleBatteryStatus(const mavlink_message_t &message)
{
    mavlink_battery_status_t battery;
    mavlink_msg_battery_status_decode(&message, &battery);
    _batteryIds.insert(battery.id);

    // The first state seen for a battery is never announced.
    if (!_lowestBatteryChargeStateAnnouncedMap.contains(battery.id)) {
        _lowestBatteryChargeStateAnnouncedMap[battery.id] = battery.charge_state;
    }

    QString text;
    switch (battery.charge_state) {
    case MAV_BATTERY_CHARGE_STATE_OK:
        _lowestBatteryChargeStateAnnouncedMap[battery.id] = battery.charge_state;
        return;
    case MAV_BATTERY_CHARGE_STATE_LOW:
        text = tr("battery %1 level low");
        break;
    case MAV_BATTERY_CHARGE_STATE_CRITICAL:
        text = tr("battery %1 level is critical");
        break;
    case MAV_BATTERY_CHARGE_STATE_EMERGENCY:
        text = tr("battery %1 level emergency");
        break;
    case MAV_BATTERY_CHARGE_STATE_FAILED:
        text = tr("battery %1 failed");
        break;
    case MAV_BATTERY_CHARGE_STATE_UNHEALTHY:
        text = tr("battery %1 unhealthy");
        break;
    default:
        return;
    }
    if (_lowestBatteryChargeStateAnnouncedMap[battery.id] >= battery.charge_state) {
        return;
    }
    _lowestBatteryChargeStateAnnouncedMap[battery.id] = battery.charge_state;
    const QString batteryName = _batteryIds.count() > 1 ? QString::number(battery.id) : QString();
    _vehicle->_say(tr("warning"));
    _vehicle->_say(QStringLiteral("%1 %2 ").arg(_vehicle->_vehicleIdSpeech(), text.arg(batteryName)));
}

void HealthHandler::_handleFenceStatus(const mavlink_message_t &message)
{
    mavlink_fence_status_t fence;
    mavlink_msg_fence_status_decode(&message, &fence);
    qCDebug(VehicleLog) << "_handleFenceStatus breach_status" << fence.breach_status;

    const qint64 now = _clock.nowMs();
    if (fence.breach_status != 1) {
        _lastFenceBreachAnnouncementMSecs = now;
        return;
    }
    if (now - _lastFenceBreachAnnouncementMSecs <= kFenceBreachAnnounceMSecs) {
        return;
    }
    _lastFenceBreachAnnouncementMSecs = now;
    QString breachText;
    switch (fence.breach_type) {
    case FENCE_BREACH_NONE:
        return;
    case FENCE_BREACH_MINALT:
        breachText = tr("minimum altitude");
        break;
    case FENCE_BREACH_MAXALT:
        breachText = tr("maximum altitude");
        break;
    case FENCE_BREACH_BOUNDARY:
        breachText = tr("boundary");
        break;
    default:
        break;
    }
    _vehicle->_say(breachText + QLatin1Char(' ') + tr("fence breached"));
}

#include "moc_HealthHandler.cpp"
