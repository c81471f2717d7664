#include "HealthHandler.h"

#include "SysStatusSensorInfo.h"
#include "Vehicle.h"
#include "VehicleMessageRouter.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QDateTime>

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

void HealthHandler::_handleSysStatus(const mavlink_message_t &message)
{
    if (message.compid != _vehicle->defaultComponentId()) {
        return;
    }
    mavlink_sys_status_t sysStatus;
    mavlink_msg_sys_status_decode(&message, &sysStatus);

    _vehicle->sysStatusSensorInfo()->update(sysStatus);

    if (sysStatus.onboard_control_sensors_enabled & MAV_SYS_STATUS_PREARM_CHECK) {
        _vehicle->_setReadyToFlyAvailable(true);
        _vehicle->_setReadyToFly(sysStatus.onboard_control_sensors_health & MAV_SYS_STATUS_PREARM_CHECK);
    }

    const uint32_t unhealthy = sysStatus.onboard_control_sensors_enabled & ~sysStatus.onboard_control_sensors_health;
    _vehicle->_setAllSensorsHealthy(unhealthy == 0);

    _vehicle->_setSensorsPresentBits(sysStatus.onboard_control_sensors_present);
    _vehicle->_setSensorsEnabledBits(sysStatus.onboard_control_sensors_enabled);
    _vehicle->_setSensorsHealthBits(sysStatus.onboard_control_sensors_health);

    // ArduPilot without arming: the motor outputs being enabled is what "armed" means.
    if (_vehicle->apmFirmware() && _vehicle->_arduPilotArmingNotRequired()) {
        _vehicle->_setArmedState(sysStatus.onboard_control_sensors_enabled & MAV_SYS_STATUS_SENSOR_MOTOR_OUTPUTS);
    }

    _vehicle->_setSensorsUnhealthyBits(unhealthy);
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

    const qint64 now = QDateTime::currentMSecsSinceEpoch();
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
