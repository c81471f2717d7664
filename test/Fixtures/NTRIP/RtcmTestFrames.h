#pragma once

#include "RTCMParser.h"

#include <QtCore/QByteArray>

// RTCM 3 frames for the correction tests: a message number and a payload of given length.
namespace RtcmTestFrames {

inline QByteArray frame(int messageId, int payloadLength, char fill = 'x')
{
    QByteArray payload(qMax(payloadLength, 0), fill);
    if (payloadLength >= 2) {
        payload[0] = static_cast<char>((messageId >> 4) & 0xFF);
        payload[1] = static_cast<char>(((messageId & 0x0F) << 4) | (payload[1] & 0x0F));
    }
    QByteArray result;
    result.append(static_cast<char>(0xD3));
    result.append(static_cast<char>((payload.size() >> 8) & 0x03));
    result.append(static_cast<char>(payload.size() & 0xFF));
    result.append(payload);
    const uint32_t crc = RTCMParser::crc24q(reinterpret_cast<const uint8_t *>(result.constData()),
                                            static_cast<size_t>(result.size()));
    result.append(static_cast<char>((crc >> 16) & 0xFF));
    result.append(static_cast<char>((crc >> 8) & 0xFF));
    result.append(static_cast<char>(crc & 0xFF));
    return result;
}

// The same frame with one payload byte changed: its CRC no longer matches.
inline QByteArray corrupted(const QByteArray &good)
{
    QByteArray bad = good;
    bad[4] = static_cast<char>(bad[4] ^ 0x01);
    return bad;
}

} // namespace RtcmTestFrames
