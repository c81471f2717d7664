#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>

#include <mavlink.h>

// Helpers shared by the signing tests.
namespace SigningTestSupport {

// Clears the parser and signing pointers of a channel.
inline void resetChannel(uint8_t chan)
{
    mavlink_status_t *status = mavlink_get_channel_status(chan);
    *status = mavlink_status_t{};
    mavlink_reset_channel_status(chan);
}

inline QByteArray frameBytes(const mavlink_message_t &msg)
{
    QByteArray bytes(MAVLINK_MAX_PACKET_LEN, Qt::Uninitialized);
    bytes.resize(mavlink_msg_to_send_buffer(reinterpret_cast<uint8_t *>(bytes.data()), &msg));
    return bytes;
}

// Feeds bytes to a channel's parser and returns the frames it accepted.
inline QList<mavlink_message_t> parse(uint8_t chan, const QByteArray &bytes)
{
    QList<mavlink_message_t> accepted;
    mavlink_message_t msg;
    for (const char c : bytes) {
        if (mavlink_frame_char(chan, uint8_t(c), &msg, nullptr) == MAVLINK_FRAMING_OK) {
            accepted.append(msg);
        }
    }
    return accepted;
}

inline mavlink_message_t heartbeat(uint8_t chan, uint8_t sysid = 1, uint8_t compid = 1)
{
    mavlink_message_t msg;
    mavlink_msg_heartbeat_pack_chan(sysid, compid, chan, &msg, MAV_TYPE_QUADROTOR, MAV_AUTOPILOT_ARDUPILOTMEGA, 81, 4,
                                    MAV_STATE_ACTIVE);
    return msg;
}

inline mavlink_message_t statusText(uint8_t chan, uint8_t severity, const char *text, uint8_t sysid = 1)
{
    mavlink_message_t msg;
    mavlink_msg_statustext_pack_chan(sysid, 1, chan, &msg, severity, text, 0, 0);
    return msg;
}

inline QByteArray keyBytes(char seed)
{
    QByteArray key(32, Qt::Uninitialized);
    for (int i = 0; i < 32; ++i) {
        key[i] = char(seed + i * 7);
    }
    return key;
}

} // namespace SigningTestSupport
