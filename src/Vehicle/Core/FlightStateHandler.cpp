#include "FlightStateHandler.h"

#include "InitialConnectStateMachine.h"
#include "StandardModes.h"
#include "Vehicle.h"
#include "VehicleMessageRouter.h"

FlightStateHandler::FlightStateHandler(Vehicle *vehicle)
    : QObject(vehicle)
    , _vehicle(vehicle)
{
    VehicleMessageRouter *router = vehicle->messageRouter();
    router->subscribe(MAVLINK_MSG_ID_HEARTBEAT, this,
                      [this](LinkInterface *, const mavlink_message_t &message) { _handleHeartbeat(message); });
    router->subscribe(MAVLINK_MSG_ID_EXTENDED_SYS_STATE, this,
                      [this](LinkInterface *, const mavlink_message_t &message) { _handleExtendedSysState(message); });
    router->subscribe(MAVLINK_MSG_ID_CURRENT_MODE, this,
                      [this](LinkInterface *, const mavlink_message_t &message) { _handleCurrentMode(message); });
    router->subscribe(MAVLINK_MSG_ID_AVAILABLE_MODES_MONITOR, this,
                      [this](LinkInterface *, const mavlink_message_t &message) {
                          _handleAvailableModesMonitor(message);
                      });
}

void FlightStateHandler::_handleHeartbeat(const mavlink_message_t &message)
{
    if (message.compid != _vehicle->defaultComponentId()) {
        return;
    }
    mavlink_heartbeat_t heartbeat;
    mavlink_msg_heartbeat_decode(&message, &heartbeat);

    // ArduPilot without arming reports "armed" through the motor outputs of SYS_STATUS.
    const bool sysStatusDecidesArmed = _vehicle->apmFirmware() && _vehicle->_arduPilotArmingNotRequired()
                                       && (_vehicle->sensorsPresentBits() & MAV_SYS_STATUS_SENSOR_MOTOR_OUTPUTS);
    if (!sysStatusDecidesArmed) {
        _vehicle->_setArmedState(heartbeat.base_mode & MAV_MODE_FLAG_SAFETY_ARMED);
    }

    if (heartbeat.base_mode != _vehicle->baseMode() || heartbeat.custom_mode != _vehicle->customMode()) {
        _vehicle->flightState()->setFlightModePair(heartbeat.base_mode, heartbeat.custom_mode);
    }
}

void FlightStateHandler::_handleExtendedSysState(const mavlink_message_t &message)
{
    if (message.compid != _vehicle->defaultComponentId()) {
        return;
    }
    mavlink_extended_sys_state_t state;
    mavlink_msg_extended_sys_state_decode(&message, &state);
    switch (state.landed_state) {
    case MAV_LANDED_STATE_ON_GROUND:
        _vehicle->flightState()->setFlying(false);
        if (_vehicle->armed() && _vehicle->landing()) {
            _vehicle->flightState()->setLanding(false);
        }
        break;
    case MAV_LANDED_STATE_TAKEOFF:
    case MAV_LANDED_STATE_IN_AIR:
        _vehicle->flightState()->setFlying(true);
        if (_vehicle->armed() && _vehicle->landing()) {
            _vehicle->flightState()->setLanding(false);
        }
        break;
    case MAV_LANDED_STATE_LANDING:
        _vehicle->flightState()->setFlying(true);
        if (_vehicle->armed() && !_vehicle->landing()) {
            _vehicle->flightState()->setLanding(true);
        }
        break;
    default:
        break;
    }

    const MAV_TYPE vehicleType = _vehicle->vehicleType();
    if (vehicleType >= MAV_TYPE_VTOL_TAILSITTER_DUOROTOR && vehicleType <= MAV_TYPE_VTOL_RESERVED5) {
        _vehicle->flightState()->setVtolInFwdFlight(state.vtol_state == MAV_VTOL_STATE_FW);
    }
}

void FlightStateHandler::_handleCurrentMode(const mavlink_message_t &message)
{
    if (message.compid != _vehicle->defaultComponentId()) {
        return;
    }
    mavlink_current_mode_t currentMode;
    mavlink_msg_current_mode_decode(&message, &currentMode);
    // Recorded only; the mode name still comes from the heartbeat.
    if (currentMode.intended_custom_mode != 0) {
        _vehicle->flightState()->setIntendedCustomMode(currentMode.intended_custom_mode);
    }
}

void FlightStateHandler::_handleAvailableModesMonitor(const mavlink_message_t &message)
{
    if (!_vehicle->initialConnectStateMachine()->isRunning()) {
        mavlink_available_modes_monitor_t monitor;
        mavlink_msg_available_modes_monitor_decode(&message, &monitor);
        _vehicle->standardModes()->availableModesMonitorReceived(monitor.seq);
    }
}

#include "moc_FlightStateHandler.cpp"
