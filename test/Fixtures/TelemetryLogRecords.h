#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QtEndian>

#include <mavlink.h>

// The records of a telemetry log (.tlog): each an 8-byte big-endian time in microseconds
// followed by one MAVLink frame.
namespace TelemetryLogRecords {

struct Record
{
    quint64 usecs = 0;
    mavlink_message_t message{};
};

// False when any record does not parse.
inline bool read(const QByteArray &bytes, QList<Record> &records)
{
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        if (pos + 8 + 2 > bytes.size()) {
            return false;
        }
        Record record;
        record.usecs = qFromBigEndian<quint64>(bytes.constData() + pos);
        pos += 8;
        const auto magic = uint8_t(bytes.at(pos));
        const auto payloadLength = uint8_t(bytes.at(pos + 1));
        qsizetype length = 0;
        if (magic == MAVLINK_STX) {
            const bool isSigned = uint8_t(bytes.at(pos + 2)) & MAVLINK_IFLAG_SIGNED;
            length = 12 + payloadLength + (isSigned ? MAVLINK_SIGNATURE_BLOCK_LEN : 0);
        } else if (magic == MAVLINK_STX_MAVLINK1) {
            length = 8 + payloadLength;
        } else {
            return false;
        }
        if (pos + length > bytes.size()) {
            return false;
        }
        mavlink_message_t buffer{};
        mavlink_status_t status{};
        mavlink_status_t frameStatus{};
        int parsed = 0;
        for (qsizetype i = pos; i < pos + length; ++i) {
            if (mavlink_frame_char_buffer(&buffer, &status, uint8_t(bytes.at(i)), &record.message, &frameStatus)
                == MAVLINK_FRAMING_OK) {
                ++parsed;
            }
        }
        if (parsed != 1) {
            return false;
        }
        records.append(record);
        pos += length;
    }
    return true;
}

} // namespace TelemetryLogRecords
