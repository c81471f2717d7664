// The simulated vehicle's gimbal manager: the gimbal protocol's vehicle side.

#include "SimulatedVehicle.h"

#include <QtCore/QDateTime>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kSimRadPerDeg = 0.017453292f;

} // namespace

void SimulatedVehicle::setGimbalEnabled(bool enabled, const QList<uint8_t> &deviceIds)
{
    _gimbalEnabled = enabled;
    _gimbals.clear();
    for (uint8_t deviceId : deviceIds) {
        SimulatedGimbal gimbal;
        gimbal.deviceId = deviceId;
        _gimbals.append(gimbal);
    }
}

void SimulatedVehicle::setGimbalPrimaryControl(uint8_t systemId, uint8_t componentId)
{
    _gimbalPrimary = {systemId, componentId};
}

SimulatedVehicle::SimulatedGimbal *SimulatedVehicle::gimbal(uint8_t deviceId)
{
    for (SimulatedGimbal &gimbal : _gimbals) {
        if (gimbal.deviceId == deviceId) {
            return &gimbal;
        }
    }
    return nullptr;
}

bool SimulatedVehicle::_sendGimbalInformation(bool send)
{
    if (!_gimbalEnabled) {
        return false;
    }
    for (const SimulatedGimbal &gimbal : std::as_const(_gimbals)) {
        if (send) {
            mavlink_gimbal_manager_information_t information{};
            information.cap_flags = _gimbalCapFlags;
            information.gimbal_device_id = gimbal.deviceId;
            information.pitch_min = -90.0f * kSimRadPerDeg;
            information.pitch_max = 30.0f * kSimRadPerDeg;
            information.yaw_min = -180.0f * kSimRadPerDeg;
            information.yaw_max = 180.0f * kSimRadPerDeg;
            sendPayload(MAVLINK_MSG_ID_GIMBAL_MANAGER_INFORMATION, information);
        }
    }
    return true;
}

void SimulatedVehicle::sendGimbalMessages()
{
    for (SimulatedGimbal &gimbal : _gimbals) {
        mavlink_gimbal_manager_status_t status{};
        status.gimbal_device_id = gimbal.deviceId;
        status.primary_control_sysid = _gimbalPrimary.first;
        status.primary_control_compid = _gimbalPrimary.second;
        sendPayload(MAVLINK_MSG_ID_GIMBAL_MANAGER_STATUS, status);
        _sendGimbalAttitude(gimbal);
    }
}

void SimulatedVehicle::sendGimbalAttitude(uint8_t deviceId)
{
    if (SimulatedGimbal *device = gimbal(deviceId)) {
        _sendGimbalAttitude(*device);
    }
}

void SimulatedVehicle::_advanceGimbal(SimulatedGimbal &gimbal, qint64 nowMs)
{
    if (gimbal.rateSinceMs > 0) {
        const float seconds = std::min(static_cast<float>(nowMs - gimbal.rateSinceMs) / 1000.0f, 1.0f);
        gimbal.pitch = std::clamp(gimbal.pitch + gimbal.pitchRate * seconds, -90.0f, 30.0f);
        gimbal.yaw = std::remainder(gimbal.yaw + gimbal.yawRate * seconds, 360.0f);
        gimbal.rateSinceMs = nowMs;
    }
}

void SimulatedVehicle::_sendGimbalAttitude(SimulatedGimbal &gimbal)
{
    _advanceGimbal(gimbal, QDateTime::currentMSecsSinceEpoch());
    const float halfPitch = gimbal.pitch * kSimRadPerDeg / 2.0f;
    const float halfYaw = gimbal.yaw * kSimRadPerDeg / 2.0f;
    mavlink_gimbal_device_attitude_status_t attitude{};
    attitude.flags = gimbal.deviceFlags;
    attitude.q[0] = std::cos(halfPitch) * std::cos(halfYaw);
    attitude.q[1] = -std::sin(halfPitch) * std::sin(halfYaw);
    attitude.q[2] = std::sin(halfPitch) * std::cos(halfYaw);
    attitude.q[3] = std::cos(halfPitch) * std::sin(halfYaw);
    attitude.angular_velocity_x = NAN;
    attitude.angular_velocity_y = gimbal.pitchRate * kSimRadPerDeg;
    attitude.angular_velocity_z = gimbal.yawRate * kSimRadPerDeg;
    if (gimbal.deviceId >= 7) {
        // A device component of its own speaks for itself.
        attitude.gimbal_device_id = 0;
        sendPayload(MAVLINK_MSG_ID_GIMBAL_DEVICE_ATTITUDE_STATUS, attitude, -1, gimbal.deviceId);
    } else {
        attitude.gimbal_device_id = gimbal.deviceId;
        sendPayload(MAVLINK_MSG_ID_GIMBAL_DEVICE_ATTITUDE_STATUS, attitude);
    }
}

void SimulatedVehicle::_gimbalTick()
{
    if (!_gimbalEnabled || !_answering) {
        return;
    }
    const bool statusAsked = messageInterval(MAVLINK_MSG_ID_GIMBAL_MANAGER_STATUS, -1) >= 0;
    const bool attitudeAsked = messageInterval(MAVLINK_MSG_ID_GIMBAL_DEVICE_ATTITUDE_STATUS, -1) >= 0;
    for (SimulatedGimbal &gimbal : _gimbals) {
        if (statusAsked) {
            mavlink_gimbal_manager_status_t status{};
            status.gimbal_device_id = gimbal.deviceId;
            status.primary_control_sysid = _gimbalPrimary.first;
            status.primary_control_compid = _gimbalPrimary.second;
            sendPayload(MAVLINK_MSG_ID_GIMBAL_MANAGER_STATUS, status);
        }
        if (attitudeAsked || gimbal.deviceId >= 7) {
            _sendGimbalAttitude(gimbal);
        }
    }
}

void SimulatedVehicle::_recordGimbalSetAttitude(const mavlink_message_t &message)
{
    if (!_gimbalEnabled || message.msgid != MAVLINK_MSG_ID_GIMBAL_MANAGER_SET_ATTITUDE) {
        return;
    }
    mavlink_gimbal_manager_set_attitude_t set{};
    mavlink_msg_gimbal_manager_set_attitude_decode(&message, &set);
    _gimbalSetAttitudes.append(set);
    for (SimulatedGimbal &gimbal : _gimbals) {
        if (set.gimbal_device_id == 0 || set.gimbal_device_id == gimbal.deviceId) {
            // What the old rates turned stays turned.
            _advanceGimbal(gimbal, QDateTime::currentMSecsSinceEpoch());
            gimbal.pitchRate = std::isnan(set.angular_velocity_y) ? 0.0f : set.angular_velocity_y / kSimRadPerDeg;
            gimbal.yawRate = std::isnan(set.angular_velocity_z) ? 0.0f : set.angular_velocity_z / kSimRadPerDeg;
            gimbal.rateSinceMs = QDateTime::currentMSecsSinceEpoch();
        }
    }
}

void SimulatedVehicle::_applyGimbalCommand(const ReceivedCommand &command)
{
    if (!_gimbalEnabled) {
        return;
    }
    const auto device = static_cast<uint8_t>(command.params[6]);
    switch (command.command) {
    case MAV_CMD_DO_GIMBAL_MANAGER_CONFIGURE: {
        const int systemId = static_cast<int>(command.params[0]);
        const int componentId = static_cast<int>(command.params[1]);
        if (systemId >= 0 && componentId >= 0) {
            _gimbalPrimary = {static_cast<uint8_t>(systemId), static_cast<uint8_t>(componentId)};
        } else if (systemId == -3) {
            _gimbalPrimary = {0, 0};
        }
        sendGimbalMessages();
        break;
    }
    case MAV_CMD_DO_GIMBAL_MANAGER_PITCHYAW:
        for (SimulatedGimbal &gimbal : _gimbals) {
            if (device != 0 && device != gimbal.deviceId) {
                continue;
            }
            const auto flags = static_cast<uint32_t>(command.params[4]);
            if (!std::isnan(command.params[0])) {
                gimbal.pitch = command.params[0];
            }
            if (!std::isnan(command.params[1])) {
                gimbal.yaw = command.params[1];
            }
            gimbal.pitchRate = 0.0f;
            gimbal.yawRate = 0.0f;
            gimbal.rateSinceMs = 0;
            gimbal.deviceFlags = GIMBAL_DEVICE_FLAGS_ROLL_LOCK | GIMBAL_DEVICE_FLAGS_PITCH_LOCK;
            if (flags & GIMBAL_MANAGER_FLAGS_RETRACT) {
                gimbal.deviceFlags |= GIMBAL_DEVICE_FLAGS_RETRACT;
            }
            if (flags & GIMBAL_MANAGER_FLAGS_YAW_LOCK) {
                gimbal.deviceFlags |= GIMBAL_DEVICE_FLAGS_YAW_LOCK;
            }
            gimbal.deviceFlags |= (flags & GIMBAL_MANAGER_FLAGS_YAW_IN_EARTH_FRAME) ? GIMBAL_DEVICE_FLAGS_YAW_IN_EARTH_FRAME
                                                                                   : GIMBAL_DEVICE_FLAGS_YAW_IN_VEHICLE_FRAME;
            _sendGimbalAttitude(gimbal);
        }
        break;
    default:
        break;
    }
}
