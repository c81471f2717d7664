#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QtEndian>

#include <mavlink.h>

// Writes telemetry logs for the replay tests: records of an 8-byte time in
// microseconds and one SYSTEM_TIME frame whose time_boot_ms carries the record's index.
namespace ReplayLogFile {

constexpr quint64 kStartUSecs = 1700000000ULL * 1000 * 1000;

inline QByteArray frame(uint32_t index)
{
    mavlink_system_time_t systemTime{};
    systemTime.time_boot_ms = index;
    // Channel 0 is never given to a link; a fixed sequence makes the frame the same every time.
    mavlink_get_channel_status(MAVLINK_COMM_0)->current_tx_seq = static_cast<uint8_t>(index);
    mavlink_message_t message;
    (void)mavlink_msg_system_time_encode(1, 1, &message, &systemTime);
    uint8_t buffer[MAVLINK_MAX_PACKET_LEN];
    const uint16_t length = mavlink_msg_to_send_buffer(buffer, &message);
    return QByteArray(reinterpret_cast<const char *>(buffer), length);
}

inline QByteArray timeBytes(quint64 timeUSecs, bool littleEndian = false)
{
    QByteArray bytes(8, '\0');
    if (littleEndian) {
        qToLittleEndian<quint64>(timeUSecs, bytes.data());
    } else {
        qToBigEndian<quint64>(timeUSecs, bytes.data());
    }
    return bytes;
}

inline QByteArray record(uint32_t index, quint64 timeUSecs, bool littleEndian = false)
{
    return timeBytes(timeUSecs, littleEndian) + frame(index);
}

// count records, stepMSecs apart, starting at startUSecs.
inline QByteArray log(int count, int stepMSecs, bool littleEndian = false, quint64 startUSecs = kStartUSecs)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        bytes += record(static_cast<uint32_t>(i), startUSecs + quint64(i) * quint64(stepMSecs) * 1000, littleEndian);
    }
    return bytes;
}

inline bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Whether the block is exactly one whole, good frame; fills message when it is.
inline bool isOneFrame(const QByteArray &block, mavlink_message_t *message)
{
    mavlink_message_t rxBuffer{};
    mavlink_status_t status{};
    status.parse_state = MAVLINK_PARSE_STATE_IDLE;
    for (int i = 0; i < block.size(); ++i) {
        const uint8_t result =
            mavlink_frame_char_buffer(&rxBuffer, &status, static_cast<uint8_t>(block.at(i)), message, nullptr);
        if (result != MAVLINK_FRAMING_INCOMPLETE) {
            return result == MAVLINK_FRAMING_OK && i == block.size() - 1;
        }
    }
    return false;
}

// The SYSTEM_TIME index a block carries; -1 when it is not one whole SYSTEM_TIME frame.
inline qint64 indexOf(const QByteArray &block)
{
    mavlink_message_t message;
    if (!isOneFrame(block, &message) || message.msgid != MAVLINK_MSG_ID_SYSTEM_TIME) {
        return -1;
    }
    mavlink_system_time_t systemTime;
    mavlink_msg_system_time_decode(&message, &systemTime);
    return systemTime.time_boot_ms;
}

} // namespace ReplayLogFile
