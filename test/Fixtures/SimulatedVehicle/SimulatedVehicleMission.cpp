// The vehicle side of the MAVLink mission protocol.
#include "SimulatedVehicle.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

template<typename Payload>
QByteArray bytesOf(const Payload &payload)
{
    return QByteArray(reinterpret_cast<const char *>(&payload), int(sizeof(Payload)));
}

} // namespace

QList<mavlink_mission_item_int_t> SimulatedVehicle::circleMission(int count, bool withHome) const
{
    QList<mavlink_mission_item_int_t> items;
    const double latitude = _latitudeE7 / 1e7;
    const double longitude = _longitudeE7 / 1e7;
    const auto item = [&items](double lat, double lon, float altitude) {
        mavlink_mission_item_int_t waypoint{};
        waypoint.seq = static_cast<uint16_t>(items.size());
        waypoint.frame = MAV_FRAME_GLOBAL_RELATIVE_ALT_INT;
        waypoint.command = MAV_CMD_NAV_WAYPOINT;
        waypoint.autocontinue = 1;
        waypoint.x = static_cast<int32_t>(std::lround(lat * 1e7));
        waypoint.y = static_cast<int32_t>(std::lround(lon * 1e7));
        waypoint.z = altitude;
        waypoint.mission_type = MAV_MISSION_TYPE_MISSION;
        items.append(waypoint);
    };
    if (withHome) {
        item(latitude, longitude, 0.0f);
    }
    constexpr double kRadiusM = 300.0;
    constexpr double kMetresPerDegree = 111320.0;
    for (int i = 0; i < count; ++i) {
        const double angle = 2.0 * M_PI * i / qMax(count, 1);
        item(latitude + kRadiusM * std::cos(angle) / kMetresPerDegree,
             longitude + kRadiusM * std::sin(angle) / (kMetresPerDegree * std::cos(latitude * M_PI / 180.0)), 30.0f);
    }
    return items;
}

void SimulatedVehicle::addMissionFault(MissionFault fault, uint32_t messageId, int index)
{
    _missionFaults.append({fault, messageId, index});
}

void SimulatedVehicle::clearMissionScripts()
{
    _missionFaults.clear();
    _missionSentCounts.clear();
    _missionReceivedCounts.clear();
    _missionAnswerDelayMs = 0;
    _missionRequestOutOfRange = -1;
    _missionAckAtItem = -1;
    _missionStrayInvalidSequence = false;
    _missionAnswering = true;
    _missionUsesRequest = false;
    _missionUploading = false;
    _missionUploadAcked = false;
    _missionRetryTimer.stop();
}

void SimulatedVehicle::_setupMissionTimer()
{
    if (_missionTimerReady) {
        return;
    }
    _missionTimerReady = true;
    if (_missionRetryTimer.interval() <= 0) {
        _missionRetryTimer.setInterval(100);
    }
    _missionRetryTimer.setSingleShot(true);
    connect(&_missionRetryTimer, &QTimer::timeout, this, &SimulatedVehicle::_missionRetry);
}

bool SimulatedVehicle::_missionLinkLoses()
{
    if (_missionLinkLossPercent > 0.0 && _missionLinkRandom.bounded(100.0) < _missionLinkLossPercent) {
        ++_missionMessagesLost;
        return true;
    }
    return false;
}

void SimulatedVehicle::_sendMission(uint32_t messageId, const QByteArray &payload)
{
    const int index = _missionSentCounts.value(messageId);
    _missionSentCounts[messageId] = index + 1;
    int copies = _missionLinkLoses() ? 0 : 1;
    for (const auto &[fault, id, faultIndex] : std::as_const(_missionFaults)) {
        if (id != messageId || faultIndex != index) {
            continue;
        }
        if (fault == MissionFault::DropSent) {
            copies = 0;
        } else if (fault == MissionFault::RepeatSent) {
            copies = 2;
        }
    }
    for (int i = 0; i < copies; i++) {
        if (_missionAnswerDelayMs > 0) {
            QTimer::singleShot(_missionAnswerDelayMs, this, [this, messageId, payload] {
                sendPayloadBytes(messageId, payload);
                emit missionMessageSent(messageId, payload);
            });
        } else {
            sendPayloadBytes(messageId, payload);
            emit missionMessageSent(messageId, payload);
        }
    }
}

void SimulatedVehicle::_sendMissionRequest(int seq)
{
    if (_missionUsesRequest) {
        mavlink_mission_request_t request{};
        request.seq = uint16_t(seq);
        request.target_system = _missionGcsSystem;
        request.target_component = _missionGcsComponent;
        request.mission_type = uint8_t(_missionUploadType);
        _sendMission(MAVLINK_MSG_ID_MISSION_REQUEST, bytesOf(request));
    } else {
        mavlink_mission_request_int_t request{};
        request.seq = uint16_t(seq);
        request.target_system = _missionGcsSystem;
        request.target_component = _missionGcsComponent;
        request.mission_type = uint8_t(_missionUploadType);
        _sendMission(MAVLINK_MSG_ID_MISSION_REQUEST_INT, bytesOf(request));
    }
    _missionRetryTimer.start();
}

void SimulatedVehicle::_missionRetry()
{
    if (_missionUploading && _missionAnswering && _answering) {
        _sendMissionRequest(int(_missionUploadItems.count()));
    }
}

void SimulatedVehicle::_handleMissionMessage(const mavlink_message_t &message)
{
    _setupMissionTimer();
    const int received = _missionReceivedCounts.value(message.msgid);
    _missionReceivedCounts[message.msgid] = received + 1;
    for (const auto &[fault, id, faultIndex] : std::as_const(_missionFaults)) {
        if (fault == MissionFault::DropReceived && id == message.msgid && faultIndex == received) {
            return;
        }
    }
    if (_missionLinkLoses()) {
        return;
    }
    if (!_answering || !_missionAnswering) {
        return;
    }

    const auto sendAck = [this, &message](int type, MAV_MISSION_RESULT result) {
        mavlink_mission_ack_t ack{};
        ack.target_system = message.sysid;
        ack.target_component = message.compid;
        ack.type = uint8_t(result);
        ack.mission_type = uint8_t(type);
        _sendMission(MAVLINK_MSG_ID_MISSION_ACK, bytesOf(ack));
    };

    switch (message.msgid) {
    case MAVLINK_MSG_ID_MISSION_REQUEST_LIST: {
        mavlink_mission_request_list_t request;
        mavlink_msg_mission_request_list_decode(&message, &request);
        if (request.target_system != _systemId) {
            break;
        }
        mavlink_mission_count_t count{};
        count.count = uint16_t(_missionItems.value(request.mission_type).count());
        count.target_system = message.sysid;
        count.target_component = message.compid;
        count.mission_type = request.mission_type;
        _sendMission(MAVLINK_MSG_ID_MISSION_COUNT, bytesOf(count));
        break;
    }
    case MAVLINK_MSG_ID_MISSION_REQUEST:
    case MAVLINK_MSG_ID_MISSION_REQUEST_INT: {
        // A download: the ground station asks for one item.
        mavlink_mission_request_int_t request;
        mavlink_msg_mission_request_int_decode(&message, &request);
        if (request.target_system != _systemId) {
            break;
        }
        const QList<mavlink_mission_item_int_t> items = _missionItems.value(request.mission_type);
        if (request.seq >= items.count()) {
            sendAck(request.mission_type, MAV_MISSION_INVALID_SEQUENCE);
            break;
        }
        mavlink_mission_item_int_t item = items[request.seq];
        item.seq = request.seq;
        item.target_system = message.sysid;
        item.target_component = message.compid;
        item.mission_type = request.mission_type;
        _sendMission(MAVLINK_MSG_ID_MISSION_ITEM_INT, bytesOf(item));
        break;
    }
    case MAVLINK_MSG_ID_MISSION_COUNT: {
        mavlink_mission_count_t count;
        mavlink_msg_mission_count_decode(&message, &count);
        if (count.target_system != _systemId) {
            break;
        }
        _missionGcsSystem = message.sysid;
        _missionGcsComponent = message.compid;
        _missionUploadType = count.mission_type;
        _missionUploadCount = count.count;
        _missionUploadItems.clear();
        _missionUploadAcked = false;
        if (count.count == 0) {
            _missionUploading = false;
            _missionItems[count.mission_type].clear();
            sendAck(count.mission_type, MAV_MISSION_ACCEPTED);
            break;
        }
        _missionUploading = true;
        int first = 0;
        if (_missionRequestOutOfRange >= 0) {
            first = _missionRequestOutOfRange;
        }
        _sendMissionRequest(first);
        if (_missionStrayInvalidSequence) {
            sendAck(count.mission_type, MAV_MISSION_INVALID_SEQUENCE);
        }
        break;
    }
    case MAVLINK_MSG_ID_MISSION_ITEM_INT: {
        mavlink_mission_item_int_t item;
        mavlink_msg_mission_item_int_decode(&message, &item);
        if (item.target_system == _systemId && !_missionUploading && _missionUploadAcked
            && item.mission_type == _missionUploadType && item.seq == _missionLastUploadItem.seq) {
            // Our acknowledgement was lost: the ground station asks again with the last item.
            sendAck(item.mission_type, MAV_MISSION_ACCEPTED);
            break;
        }
        if (item.target_system != _systemId || !_missionUploading || item.mission_type != _missionUploadType) {
            break;
        }
        if (item.seq != _missionUploadItems.count()) {
            break; // a repeat or out of turn; the retry timer asks again
        }
        if (!_missionKeepsNaN) {
            for (float *param : {&item.param1, &item.param2, &item.param3, &item.param4, &item.z}) {
                *param = std::isnan(*param) ? 0.0f : *param;
            }
            for (int32_t *position : {&item.x, &item.y}) {
                *position = *position == std::numeric_limits<int32_t>::max() ? 0 : *position;
            }
        }
        _missionUploadItems.append(item);
        if (int(item.seq) == _missionAckAtItem) {
            _missionUploading = false;
            _missionRetryTimer.stop();
            sendAck(item.mission_type, _missionAckAtItemResult);
            break;
        }
        if (_missionUploadItems.count() == _missionUploadCount) {
            _missionUploading = false;
            _missionRetryTimer.stop();
            _missionItems[item.mission_type] = _missionUploadItems;
            _missionUploadAcked = true;
            _missionLastUploadItem = item;
            sendAck(item.mission_type, MAV_MISSION_ACCEPTED);
        } else {
            _sendMissionRequest(int(_missionUploadItems.count()));
        }
        break;
    }
    case MAVLINK_MSG_ID_MISSION_CLEAR_ALL: {
        mavlink_mission_clear_all_t clear;
        mavlink_msg_mission_clear_all_decode(&message, &clear);
        if (clear.target_system != _systemId) {
            break;
        }
        _missionItems[clear.mission_type].clear();
        sendAck(clear.mission_type, MAV_MISSION_ACCEPTED);
        break;
    }
    case MAVLINK_MSG_ID_MISSION_ACK:
        // The end of a download; nothing to do.
        break;
    default:
        break;
    }
}
