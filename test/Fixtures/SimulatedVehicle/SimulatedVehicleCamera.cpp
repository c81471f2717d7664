// The camera component of the simulated vehicle. Test code only.

#include "SimulatedVehicle.h"

#include <QtCore/QDateTime>

#include <cmath>
#include <cstring>

namespace {

template<size_t N>
void copyText(char (&field)[N], const char *text)
{
    std::strncpy(field, text, N);
}

template<size_t N>
void copyText(uint8_t (&field)[N], const char *text)
{
    std::strncpy(reinterpret_cast<char *>(field), text, N);
}

} // namespace

mavlink_camera_information_t SimulatedVehicle::defaultCameraInformation()
{
    mavlink_camera_information_t info{};
    copyText(info.vendor_name, "Zelvaro");
    copyText(info.model_name, "SimCam 100");
    info.firmware_version = 1 | (2 << 8) | (3 << 16);
    info.focal_length = 4.5f;
    info.sensor_size_h = 6.17f;
    info.sensor_size_v = 4.55f;
    info.resolution_h = 1920;
    info.resolution_v = 1080;
    info.flags = CAMERA_CAP_FLAGS_CAPTURE_VIDEO | CAMERA_CAP_FLAGS_CAPTURE_IMAGE | CAMERA_CAP_FLAGS_HAS_MODES
                 | CAMERA_CAP_FLAGS_HAS_BASIC_ZOOM | CAMERA_CAP_FLAGS_HAS_BASIC_FOCUS | CAMERA_CAP_FLAGS_HAS_VIDEO_STREAM
                 | CAMERA_CAP_FLAGS_HAS_TRACKING_POINT | CAMERA_CAP_FLAGS_HAS_TRACKING_RECTANGLE;
    return info;
}

QList<mavlink_video_stream_information_t> SimulatedVehicle::defaultCameraStreams()
{
    QList<mavlink_video_stream_information_t> streams;
    for (uint8_t id : {uint8_t(1), uint8_t(2)}) {
        mavlink_video_stream_information_t stream{};
        stream.stream_id = id;
        stream.count = 2;
        stream.type = VIDEO_STREAM_TYPE_RTSP;
        stream.flags = VIDEO_STREAM_STATUS_FLAGS_RUNNING | (id == 2 ? VIDEO_STREAM_STATUS_FLAGS_THERMAL : 0);
        stream.framerate = 30.0f;
        stream.resolution_h = id == 2 ? 640 : 1920;
        stream.resolution_v = id == 2 ? 512 : 1080;
        stream.bitrate = 4000000;
        stream.hfov = 60;
        stream.encoding = VIDEO_STREAM_ENCODING_H264;
        copyText(stream.name, id == 2 ? "Thermal" : "Visible");
        copyText(stream.uri, id == 2 ? "rtsp://127.0.0.1:8554/thermal" : "rtsp://127.0.0.1:8554/visible");
        streams.append(stream);
    }
    return streams;
}

void SimulatedVehicle::setCameraEnabled(bool enabled, uint8_t componentId)
{
    _cameraEnabled = enabled;
    _cameraComponentId = componentId;
    _cameraSettings.mode_id = CAMERA_MODE_IMAGE;
    _cameraSettings.zoomLevel = 0.0f;
    _cameraSettings.focusLevel = 50.0f;
    _cameraStorage.storage_id = 1;
    _cameraStorage.storage_count = 1;
    _cameraStorage.status = STORAGE_STATUS_READY;
    _cameraStorage.total_capacity = 65536.0f;
    _cameraStorage.available_capacity = 32768.0f;
    _cameraCapture.available_capacity = 32768.0f;
    _cameraFov.hfov = 60.0f;
    _cameraFov.vfov = NAN;
    _cameraBattery.battery_remaining = 57;
    _cameraBattery.id = 0;
}

void SimulatedVehicle::setCameraKnowsMessage(uint32_t messageId, bool knows)
{
    if (knows) {
        _cameraUnknownMessages.remove(messageId);
    } else {
        _cameraUnknownMessages.insert(messageId);
    }
}

int SimulatedVehicle::cameraCommandCount(uint16_t command, int param1) const
{
    int count = 0;
    for (const ReceivedCommand &received : _cameraCommands) {
        if (received.command == command && (param1 < 0 || static_cast<int>(received.params[0]) == param1)) {
            count++;
        }
    }
    return count;
}

void SimulatedVehicle::_cameraHeartbeat()
{
    if (_cameraEnabled && _cameraHeartbeats) {
        sendHeartbeatAs(_systemId, _cameraComponentId, MAV_TYPE_CAMERA, MAV_AUTOPILOT_INVALID);
        _cameraHeartbeatSent.start();
    }
}

void SimulatedVehicle::_sendCameraCommandAck(uint16_t command, MAV_RESULT result)
{
    mavlink_command_ack_t ack{};
    ack.command = command;
    ack.result = static_cast<uint8_t>(result);
    sendPayload(MAVLINK_MSG_ID_COMMAND_ACK, ack, -1, _cameraComponentId);
}

void SimulatedVehicle::sendCameraMessage(uint32_t messageId, uint8_t streamId)
{
    const int comp = _cameraComponentId;
    switch (messageId) {
    case MAVLINK_MSG_ID_CAMERA_INFORMATION:
        sendPayload(messageId, _cameraInfo, -1, comp);
        break;
    case MAVLINK_MSG_ID_CAMERA_SETTINGS:
        sendPayload(messageId, _cameraSettings, -1, comp);
        break;
    case MAVLINK_MSG_ID_STORAGE_INFORMATION:
        sendPayload(messageId, _cameraStorage, -1, comp);
        break;
    case MAVLINK_MSG_ID_CAMERA_CAPTURE_STATUS: {
        mavlink_camera_capture_status_t status = _cameraCapture;
        if (_cameraRecordingStartMs >= 0 && status.recording_time_ms == 0) {
            status.recording_time_ms = static_cast<uint32_t>(QDateTime::currentMSecsSinceEpoch() - _cameraRecordingStartMs);
        }
        sendPayload(messageId, status, -1, comp);
        break;
    }
    case MAVLINK_MSG_ID_CAMERA_FOV_STATUS:
        sendPayload(messageId, _cameraFov, -1, comp);
        break;
    case MAVLINK_MSG_ID_CAMERA_TRACKING_IMAGE_STATUS:
        sendPayload(messageId, _cameraTracking, -1, comp);
        break;
    case MAVLINK_MSG_ID_BATTERY_STATUS:
        sendPayload(messageId, _cameraBattery, -1, comp);
        break;
    case MAVLINK_MSG_ID_VIDEO_STREAM_INFORMATION:
    case MAVLINK_MSG_ID_VIDEO_STREAM_STATUS:
        for (const mavlink_video_stream_information_t &stream : std::as_const(_cameraStreams)) {
            if ((streamId != 0 && stream.stream_id != streamId) || _cameraWithheldStreams.contains(stream.stream_id)) {
                continue;
            }
            if (messageId == MAVLINK_MSG_ID_VIDEO_STREAM_INFORMATION) {
                sendPayload(messageId, stream, -1, comp);
            } else {
                mavlink_video_stream_status_t status{};
                status.stream_id = stream.stream_id;
                status.flags = stream.flags;
                status.framerate = stream.framerate;
                status.resolution_h = stream.resolution_h;
                status.resolution_v = stream.resolution_v;
                status.bitrate = stream.bitrate;
                status.rotation = stream.rotation;
                status.hfov = stream.hfov;
                sendPayload(messageId, status, -1, comp);
            }
        }
        break;
    default:
        break;
    }
}

bool SimulatedVehicle::_handleCameraCommand(const ReceivedCommand &command)
{
    if (!_cameraEnabled || command.targetComponent != _cameraComponentId) {
        return false;
    }
    _cameraCommands.append(command);
    emit commandReceived(command.command);
    if (!_answering) {
        return true;
    }

    MAV_RESULT result = MAV_RESULT_ACCEPTED;
    const auto script = _cameraScripts.constFind(command.command);
    if (script != _cameraScripts.constEnd()) {
        const int receipt = ++_cameraReceipts[command.command];
        if (script->noAnswer || receipt <= script->dropFirst) {
            return true;
        }
        result = script->result;
    }

    // What an accepted request sends: a message id and the stream it is about.
    uint32_t reply = 0;
    uint8_t streamId = 0;
    const float p1 = command.params[0];
    const float p2 = command.params[1];
    switch (command.command) {
    case MAV_CMD_REQUEST_MESSAGE:
        reply = static_cast<uint32_t>(p1);
        streamId = static_cast<uint8_t>(p2);
        if (_cameraUnknownMessages.contains(reply)) {
            result = MAV_RESULT_UNSUPPORTED;
        }
        break;
    case MAV_CMD_REQUEST_CAMERA_INFORMATION:
        reply = MAVLINK_MSG_ID_CAMERA_INFORMATION;
        break;
    case MAV_CMD_REQUEST_CAMERA_SETTINGS:
        reply = MAVLINK_MSG_ID_CAMERA_SETTINGS;
        break;
    case MAV_CMD_REQUEST_STORAGE_INFORMATION:
        reply = MAVLINK_MSG_ID_STORAGE_INFORMATION;
        break;
    case MAV_CMD_REQUEST_CAMERA_CAPTURE_STATUS:
        reply = MAVLINK_MSG_ID_CAMERA_CAPTURE_STATUS;
        break;
    case MAV_CMD_REQUEST_VIDEO_STREAM_INFORMATION:
        reply = MAVLINK_MSG_ID_VIDEO_STREAM_INFORMATION;
        streamId = static_cast<uint8_t>(p1);
        break;
    case MAV_CMD_REQUEST_VIDEO_STREAM_STATUS:
        reply = MAVLINK_MSG_ID_VIDEO_STREAM_STATUS;
        streamId = static_cast<uint8_t>(p1);
        break;
    default:
        break;
    }
    if (reply != 0 && _cameraUnknownMessages.contains(reply)) {
        reply = 0;
    }

    if (result == MAV_RESULT_ACCEPTED) {
        switch (command.command) {
        case MAV_CMD_IMAGE_START_CAPTURE:
            // An interval with a count other than 1 is a time-lapse; a single photo is taken at once.
            if (p2 > 0.0f && static_cast<int>(command.params[2]) != 1) {
                _cameraCapture.image_status = 3;
                _cameraCapture.image_interval = p2;
            } else {
                // The camera says where it took the picture, as MAVLink cameras do.
                mavlink_camera_image_captured_t captured{};
                captured.lat = _latitudeE7;
                captured.lon = _longitudeE7;
                captured.alt = 488000;
                captured.q[0] = 1.0f;
                captured.image_index = _cameraCapture.image_count;
                captured.capture_result = 1;
                sendPayload(MAVLINK_MSG_ID_CAMERA_IMAGE_CAPTURED, captured, -1, _cameraComponentId);
            }
            _cameraCapture.image_count++;
            break;
        case MAV_CMD_IMAGE_STOP_CAPTURE:
            _cameraCapture.image_status = 0;
            break;
        case MAV_CMD_VIDEO_START_CAPTURE:
            _cameraCapture.video_status = 1;
            _cameraRecordingStartMs = QDateTime::currentMSecsSinceEpoch();
            break;
        case MAV_CMD_VIDEO_STOP_CAPTURE:
            _cameraCapture.video_status = 0;
            _cameraCapture.recording_time_ms = 0;
            _cameraRecordingStartMs = -1;
            break;
        case MAV_CMD_SET_CAMERA_MODE:
            _cameraSettings.mode_id = static_cast<uint8_t>(p2);
            break;
        case MAV_CMD_SET_CAMERA_ZOOM:
            if (static_cast<int>(p1) == ZOOM_TYPE_STEP) {
                _cameraSettings.zoomLevel = qBound(0.0f, _cameraSettings.zoomLevel + 10.0f * p2, 100.0f);
            } else if (static_cast<int>(p1) == ZOOM_TYPE_RANGE) {
                _cameraSettings.zoomLevel = p2;
            }
            break;
        default:
            break;
        }
    }

    _sendCameraCommandAck(command.command, result);
    if (result == MAV_RESULT_ACCEPTED && reply != 0) {
        sendCameraMessage(reply, streamId);
    }
    return true;
}

// ---- Extended parameters

void SimulatedVehicle::setCameraDefinition(const QString &uri, uint16_t version)
{
    std::memset(_cameraInfo.cam_definition_uri, 0, sizeof(_cameraInfo.cam_definition_uri));
    const QByteArray bytes = uri.toUtf8().left(int(sizeof(_cameraInfo.cam_definition_uri)));
    std::memcpy(_cameraInfo.cam_definition_uri, bytes.constData(), static_cast<size_t>(bytes.size()));
    _cameraInfo.cam_definition_version = version;
}

void SimulatedVehicle::setCameraParamExt(const QString &name, uint8_t type, const QByteArray &value)
{
    _cameraParamsExt.insert(name, {type, value.left(128)});
}

void SimulatedVehicle::_sendCameraParamExtValue(const QString &name)
{
    const auto entry = _cameraParamsExt.value(name);
    mavlink_param_ext_value_t value{};
    copyText(value.param_id, qPrintable(name));
    std::memcpy(value.param_value, entry.second.constData(), static_cast<size_t>(entry.second.size()));
    value.param_type = entry.first;
    value.param_count = static_cast<uint16_t>(_cameraParamsExt.size());
    value.param_index = static_cast<uint16_t>(std::distance(_cameraParamsExt.constBegin(), _cameraParamsExt.constFind(name)));
    sendPayload(MAVLINK_MSG_ID_PARAM_EXT_VALUE, value, -1, _cameraComponentId);
}

bool SimulatedVehicle::_handleCameraParamExt(const mavlink_message_t &message)
{
    if (!_cameraEnabled) {
        return false;
    }
    const auto idText = [](const char (&id)[16]) { return QString::fromUtf8(id, static_cast<qsizetype>(qstrnlen(id, 16))); };
    switch (message.msgid) {
    case MAVLINK_MSG_ID_PARAM_EXT_REQUEST_LIST: {
        mavlink_param_ext_request_list_t request{};
        mavlink_msg_param_ext_request_list_decode(&message, &request);
        if (request.target_component != _cameraComponentId) {
            return false;
        }
        ++_cameraParamExtRequests[message.msgid];
        for (auto it = _cameraParamsExt.constBegin(); it != _cameraParamsExt.constEnd(); ++it) {
            _sendCameraParamExtValue(it.key());
        }
        return true;
    }
    case MAVLINK_MSG_ID_PARAM_EXT_REQUEST_READ: {
        mavlink_param_ext_request_read_t request{};
        mavlink_msg_param_ext_request_read_decode(&message, &request);
        if (request.target_component != _cameraComponentId) {
            return false;
        }
        ++_cameraParamExtRequests[message.msgid];
        const QString name = idText(request.param_id);
        if (_cameraParamsExt.contains(name)) {
            _sendCameraParamExtValue(name);
        }
        return true;
    }
    case MAVLINK_MSG_ID_PARAM_EXT_SET: {
        mavlink_param_ext_set_t set{};
        mavlink_msg_param_ext_set_decode(&message, &set);
        if (set.target_component != _cameraComponentId) {
            return false;
        }
        ++_cameraParamExtRequests[message.msgid];
        _cameraParamExtSets.append(set);
        const QString name = idText(set.param_id);
        mavlink_param_ext_ack_t ack{};
        std::memcpy(ack.param_id, set.param_id, sizeof(ack.param_id));
        ack.param_type = set.param_type;
        switch (_paramExtAnswer) {
        case ParamExtAnswer::Silent:
            return true;
        case ParamExtAnswer::Accepted:
            setCameraParamExt(name, set.param_type, QByteArray(set.param_value, sizeof(set.param_value)));
            ack.param_result = PARAM_ACK_ACCEPTED;
            break;
        case ParamExtAnswer::InProgress:
            ack.param_result = PARAM_ACK_IN_PROGRESS;
            break;
        case ParamExtAnswer::Failed:
            ack.param_result = PARAM_ACK_FAILED;
            break;
        case ParamExtAnswer::Unsupported:
            ack.param_result = PARAM_ACK_VALUE_UNSUPPORTED;
            break;
        }
        if (ack.param_result != PARAM_ACK_ACCEPTED) {
            const QByteArray kept = _cameraParamsExt.value(name).second;
            std::memcpy(ack.param_value, kept.constData(), static_cast<size_t>(kept.size()));
        } else {
            std::memcpy(ack.param_value, set.param_value, sizeof(ack.param_value));
        }
        sendPayload(MAVLINK_MSG_ID_PARAM_EXT_ACK, ack, -1, _cameraComponentId);
        return true;
    }
    default:
        return false;
    }
}
