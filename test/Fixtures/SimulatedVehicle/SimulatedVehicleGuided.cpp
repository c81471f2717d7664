// The simulated vehicle's orbit, pictures and home. Test code only.

#include "SimulatedVehicle.h"

#include <QtCore/QDateTime>

void SimulatedVehicle::_applyGuidedCommand(const ReceivedCommand &command)
{
    switch (command.command) {
    case MAV_CMD_DO_ORBIT: {
        // NaN asks for the vehicle's default radius; the centre, where it is.
        const float radius = std::isnan(command.params[0]) ? 50.0f : command.params[0];
        _orbit = {};
        _orbit.radius = radius;
        _orbit.frame = MAV_FRAME_GLOBAL;
        if (command.commandInt) {
            _orbit.x = command.x == INT32_MAX ? _latitudeE7 : command.x;
            _orbit.y = command.y == INT32_MAX ? _longitudeE7 : command.y;
        } else {
            _orbit.x = std::isnan(command.params[4]) ? _latitudeE7 : int32_t(std::lround(command.params[4] * 1e7));
            _orbit.y = std::isnan(command.params[5]) ? _longitudeE7 : int32_t(std::lround(command.params[5] * 1e7));
        }
        _orbit.z = std::isnan(command.params[6]) ? 20.0f : command.params[6];
        if (_autopilot == MAV_AUTOPILOT_PX4) {
            _customMode = kPx4Orbit;
            _modeSet = true;
        }
        _sendOrbitStatus();
        _orbitTimer.start();
        break;
    }
    case MAV_CMD_DO_REPOSITION:
        // PX4 flies a reposition in Hold, which ends an orbit.
        _orbitTimer.stop();
        if (_autopilot == MAV_AUTOPILOT_PX4) {
            _customMode = kPx4Hold;
            _modeSet = true;
        }
        break;
    case MAV_CMD_DO_DIGICAM_CONTROL:
        if (command.params[4] == 1.0f) {
            _takePicture();
        }
        break;
    case MAV_CMD_IMAGE_START_CAPTURE:
        _takePicture();
        break;
    case MAV_CMD_DO_SET_HOME:
        if (command.params[0] == 1.0f) {
            _home = {_latitudeE7, _longitudeE7, 488000};
        } else if (command.commandInt) {
            _home = {command.x, command.y, int32_t(std::lround(command.params[6] * 1000.0))};
        } else {
            _home = {int32_t(std::lround(double(command.params[4]) * 1e7)),
                     int32_t(std::lround(double(command.params[5]) * 1e7)),
                     int32_t(std::lround(command.params[6] * 1000.0))};
        }
        _sendHomePosition();
        break;
    default:
        break;
    }
}

void SimulatedVehicle::_sendOrbitStatus()
{
    _orbit.time_usec = static_cast<uint64_t>(QDateTime::currentMSecsSinceEpoch()) * 1000;
    sendPayload(MAVLINK_MSG_ID_ORBIT_EXECUTION_STATUS, _orbit);
}

void SimulatedVehicle::_takePicture()
{
    const int32_t relativeAltMm = _flying ? (_fliesWhenArmed ? _climbMm : 20000) : 0;
    const int32_t altitudeMm = 488000 + relativeAltMm;
    if (_autopilot == MAV_AUTOPILOT_ARDUPILOTMEGA) {
        mavlink_camera_feedback_t feedback{};
        feedback.time_usec = static_cast<uint64_t>(QDateTime::currentMSecsSinceEpoch()) * 1000;
        feedback.target_system = _systemId;
        feedback.lat = _latitudeE7;
        feedback.lng = _longitudeE7;
        feedback.alt_msl = altitudeMm / 1000.0f;
        feedback.alt_rel = relativeAltMm / 1000.0f;
        feedback.img_idx = static_cast<uint16_t>(_picturesTaken);
        feedback.flags = CAMERA_FEEDBACK_PHOTO;
        feedback.completed_captures = static_cast<uint16_t>(_picturesTaken + 1);
        sendPayload(MAVLINK_MSG_ID_CAMERA_FEEDBACK, feedback);
    }
    mavlink_camera_image_captured_t captured{};
    captured.time_utc = static_cast<uint64_t>(QDateTime::currentMSecsSinceEpoch()) * 1000;
    captured.lat = _latitudeE7;
    captured.lon = _longitudeE7;
    captured.alt = altitudeMm;
    captured.relative_alt = relativeAltMm;
    captured.q[0] = 1.0f;
    captured.image_index = _picturesTaken;
    captured.capture_result = 1;
    sendPayload(MAVLINK_MSG_ID_CAMERA_IMAGE_CAPTURED, captured);
    ++_picturesTaken;
}

void SimulatedVehicle::_sendHomePosition()
{
    mavlink_home_position_t home{};
    home.latitude = _home.latitudeE7;
    home.longitude = _home.longitudeE7;
    home.altitude = _home.altitudeMm;
    home.q[0] = 1.0f;
    sendPayload(MAVLINK_MSG_ID_HOME_POSITION, home);
}
