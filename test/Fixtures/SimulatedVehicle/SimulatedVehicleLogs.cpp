// The simulated vehicle's onboard logs: LOG_REQUEST_LIST, LOG_REQUEST_DATA,
// LOG_REQUEST_END and LOG_ERASE, with scripted and random loss.
#include "SimulatedVehicle.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>

bool SimulatedVehicle::publishOnboardLogsOverFtp(const QString &vehicleDir)
{
    const QString dir = _ftpLocalPath(vehicleDir);
    if (dir.isEmpty()) {
        return false;
    }
    _autopilotVersion.capabilities |= MAV_PROTOCOL_CAPABILITY_FTP;
    for (int i = 0; i < _onboardLogs.count(); ++i) {
        const OnboardLog &log = _onboardLogs.at(i);
        const QDateTime time = QDateTime::fromSecsSinceEpoch(log.timeUtc, Qt::UTC);
        const QString path = _autopilot == MAV_AUTOPILOT_ARDUPILOTMEGA
                                 ? QStringLiteral("%1/%2.BIN").arg(dir).arg(logId(i), 8, 10, QLatin1Char('0'))
                                 : QStringLiteral("%1/%2/%3.ulg")
                                       .arg(dir, time.toString(QStringLiteral("yyyy-MM-dd")),
                                            time.toString(QStringLiteral("HH_mm_ss")));
        QFile file(path);
        if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly)
            || file.write(log.data) != log.data.size()) {
            return false;
        }
        file.close();
        if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(time, QFileDevice::FileModificationTime)) {
            return false;
        }
    }
    return true;
}

void SimulatedVehicle::clearLogScripts()
{
    _logLossPercent = 0.0;
    _logDroppedOffsets.clear();
    _logDroppedEntries.clear();
    _logDataRequests.clear();
    _logListRequests.clear();
    _logEraseCount = 0;
}

uint16_t SimulatedVehicle::firstLogId() const
{
    return _autopilot == MAV_AUTOPILOT_ARDUPILOTMEGA ? 1 : 0;
}

uint16_t SimulatedVehicle::logId(int index) const
{
    int id = firstLogId() - 1;
    for (int i = 0; i <= index && i < _onboardLogs.count(); ++i) {
        id = _onboardLogs.at(i).id >= 0 ? _onboardLogs.at(i).id : id + 1;
    }
    return uint16_t(id);
}

int SimulatedVehicle::_logIndex(uint16_t id) const
{
    for (int i = 0; i < _onboardLogs.count(); ++i) {
        if (logId(i) == id) {
            return i;
        }
    }
    return -1;
}

bool SimulatedVehicle::_logLost()
{
    return _logLossPercent > 0.0 && _logRandom.bounded(100.0) < _logLossPercent;
}

void SimulatedVehicle::_sendLogEntry(int index)
{
    mavlink_log_entry_t entry{};
    entry.num_logs = uint16_t(_onboardLogs.count());
    entry.last_log_num = _onboardLogs.isEmpty() ? firstLogId() : logId(int(_onboardLogs.count()) - 1);
    if (index >= 0) {
        entry.id = logId(index);
        entry.time_utc = _onboardLogs.at(index).timeUtc;
        entry.size = uint32_t(_onboardLogs.at(index).data.size());
    }
    sendPayload(MAVLINK_MSG_ID_LOG_ENTRY, entry);
}

void SimulatedVehicle::_handleLogMessage(const mavlink_message_t &message)
{
    switch (message.msgid) {
    case MAVLINK_MSG_ID_LOG_REQUEST_LIST: {
        mavlink_log_request_list_t request;
        mavlink_msg_log_request_list_decode(&message, &request);
        if (request.target_system != _systemId) {
            return;
        }
        _logListRequests.append({request.start, request.end});
        if (_onboardLogs.isEmpty()) {
            _sendLogEntry(-1);
            return;
        }
        for (int i = 0; i < _onboardLogs.count(); ++i) {
            const int id = logId(i);
            if (id < request.start || id > request.end || _logLost()) {
                continue;
            }
            auto dropped = _logDroppedEntries.find(uint16_t(id));
            if (dropped != _logDroppedEntries.end() && dropped.value() > 0) {
                --dropped.value();
                continue;
            }
            _sendLogEntry(i);
        }
        break;
    }
    case MAVLINK_MSG_ID_LOG_REQUEST_DATA: {
        mavlink_log_request_data_t request;
        mavlink_msg_log_request_data_decode(&message, &request);
        if (request.target_system != _systemId) {
            return;
        }
        _logDataRequests.append({request.id, request.ofs, request.count});
        const int index = _logIndex(request.id);
        if (index < 0 || index >= _onboardLogs.count()) {
            return;
        }
        const auto size = uint32_t(_onboardLogs.at(index).data.size());
        _logSendIndex = index;
        _logSendOffset = std::min(request.ofs, size);
        _logSendEnd = uint32_t(std::min<quint64>(quint64(request.ofs) + request.count, size));
        if (!_logDataTimer.isActive()) {
            _logDataTimer.start();
        }
        break;
    }
    case MAVLINK_MSG_ID_LOG_REQUEST_END:
        _logDataTimer.stop();
        _logSendIndex = -1;
        break;
    case MAVLINK_MSG_ID_LOG_ERASE: {
        mavlink_log_erase_t erase;
        mavlink_msg_log_erase_decode(&message, &erase);
        if (erase.target_system == _systemId) {
            ++_logEraseCount;
            _onboardLogs.clear();
        }
        break;
    }
    default:
        break;
    }
}

void SimulatedVehicle::_logDataTick()
{
    for (int sent = 0; sent < _logDataPerTick; ++sent) {
        if (_logSendIndex < 0 || _logSendIndex >= _onboardLogs.count() || _logSendOffset >= _logSendEnd) {
            _logDataTimer.stop();
            _logSendIndex = -1;
            return;
        }
        const QByteArray &data = _onboardLogs.at(_logSendIndex).data;
        mavlink_log_data_t packet{};
        packet.id = logId(_logSendIndex);
        packet.ofs = _logSendOffset;
        packet.count = uint8_t(std::min<uint32_t>(MAVLINK_MSG_LOG_DATA_FIELD_DATA_LEN, _logSendEnd - _logSendOffset));
        std::copy_n(data.constData() + _logSendOffset, packet.count, packet.data);
        _logSendOffset += packet.count;

        auto dropped = _logDroppedOffsets.find(packet.ofs);
        if (dropped != _logDroppedOffsets.end() && dropped.value() > 0) {
            --dropped.value();
            continue;
        }
        if (_logLost()) {
            continue;
        }
        sendPayload(MAVLINK_MSG_ID_LOG_DATA, packet);
    }
}

namespace {
constexpr int kLoggingHeaderBytes = 16;
constexpr int kLoggingPacketBytes = MAVLINK_MSG_LOGGING_DATA_FIELD_DATA_LEN; // 249
} // namespace

void SimulatedVehicle::setLoggingStream(const QByteArray &ulog, uint16_t firstSequence, int packetsPerTick)
{
    _loggingStream = ulog;
    _loggingFirstSequence = firstSequence;
    _loggingPerTick = std::max(1, packetsPerTick);
    _loggingNext = 0;
    _loggingDropped.clear();
    _loggingRepeated.clear();
    _loggingMessageStarts.clear();
    for (qsizetype at = kLoggingHeaderBytes; at + 2 < ulog.size();) {
        _loggingMessageStarts.append(int(at));
        at += 3 + qsizetype(uint8_t(ulog[at])) + (qsizetype(uint8_t(ulog[at + 1])) << 8);
    }
}

int SimulatedVehicle::loggingPacketCount() const
{
    return int((_loggingStream.size() + kLoggingPacketBytes - 1) / kLoggingPacketBytes);
}

void SimulatedVehicle::_loggingTick()
{
    for (int i = 0; i < _loggingPerTick; ++i) {
        if (_loggingNext >= loggingPacketCount()) {
            _loggingTimer.stop();
            return;
        }
        const int k = _loggingNext++;
        if (_loggingDropped.contains(k)) {
            continue;
        }
        _sendLoggingPacket(k);
        if (_loggingRepeated.contains(k)) {
            _sendLoggingPacket(k);
        }
    }
}

void SimulatedVehicle::_sendLoggingPacket(int k)
{
    const int start = k * kLoggingPacketBytes;
    const int end = std::min<int>(start + kLoggingPacketBytes, int(_loggingStream.size()));
    mavlink_logging_data_t packet{};
    packet.target_system = 255;
    packet.target_component = MAV_COMP_ID_MISSIONPLANNER;
    packet.sequence = uint16_t(_loggingFirstSequence + k);
    packet.length = uint8_t(end - start);
    std::copy_n(_loggingStream.constData() + start, packet.length, packet.data);
    packet.first_message_offset = 255;
    const int base = k == 0 ? start + kLoggingHeaderBytes : start;
    for (const int messageStart : _loggingMessageStarts) {
        if (messageStart >= base && messageStart < end) {
            if (messageStart - base < 255) {
                packet.first_message_offset = uint8_t(messageStart - base);
            }
            break;
        }
    }
    sendPayload(MAVLINK_MSG_ID_LOGGING_DATA, packet);
}

void SimulatedVehicle::sendShellOutput(const QByteArray &bytes)
{
    for (qsizetype offset = 0; offset < bytes.size(); offset += MAVLINK_MSG_SERIAL_CONTROL_FIELD_DATA_LEN) {
        mavlink_serial_control_t reply{};
        reply.device = SERIAL_CONTROL_DEV_SHELL;
        reply.flags = SERIAL_CONTROL_FLAG_REPLY;
        reply.count = uint8_t(std::min<qsizetype>(MAVLINK_MSG_SERIAL_CONTROL_FIELD_DATA_LEN, bytes.size() - offset));
        std::copy_n(bytes.constData() + offset, reply.count, reply.data);
        sendPayload(MAVLINK_MSG_ID_SERIAL_CONTROL, reply);
    }
}

// Echoes what is typed; a whole line gets its scripted answer and the prompt.
void SimulatedVehicle::_handleSerialControl(const mavlink_message_t &message)
{
    mavlink_serial_control_t control;
    mavlink_msg_serial_control_decode(&message, &control);
    if (control.target_system != _systemId || control.device != SERIAL_CONTROL_DEV_SHELL) {
        return;
    }
    _shellMessages.append(control);
    const QByteArray data(reinterpret_cast<const char *>(control.data), std::min<int>(control.count, sizeof(control.data)));
    QByteArray output;
    for (const char byte : data) {
        if (byte == '\n') {
            output += "\r\n" + _shellAnswers.value(_shellLine) + "nsh> ";
            _shellLine.clear();
        } else {
            _shellLine.append(byte);
            output.append(byte);
        }
    }
    sendShellOutput(output);
}
