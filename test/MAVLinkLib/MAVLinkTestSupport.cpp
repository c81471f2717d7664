#include "MAVLinkTestSupport.h"

#include <cstring>

namespace MAVLinkTestSupport {

void resetChannels()
{
    for (uint8_t chan = 0; chan < MAVLINK_COMM_NUM_BUFFERS; chan++) {
        *mavlink_get_channel_status(chan) = mavlink_status_t{};
        mavlink_reset_channel_status(chan);
    }
}

QByteArray frameBytes(const mavlink_message_t &msg)
{
    uint8_t buf[MAVLINK_MAX_PACKET_LEN];
    const uint16_t len = mavlink_msg_to_send_buffer(buf, &msg);
    return QByteArray(reinterpret_cast<const char *>(buf), len);
}

QList<mavlink_message_t> parse(uint8_t chan, const QByteArray &bytes)
{
    QList<mavlink_message_t> out;
    mavlink_message_t msg;
    for (const char c : bytes) {
        if (mavlink_parse_char(chan, static_cast<uint8_t>(c), &msg, nullptr)) {
            out.append(msg);
        }
    }
    return out;
}

int typeSize(mavlink_message_type_t type)
{
    switch (type) {
    case MAVLINK_TYPE_CHAR:
    case MAVLINK_TYPE_UINT8_T:
    case MAVLINK_TYPE_INT8_T:
        return 1;
    case MAVLINK_TYPE_UINT16_T:
    case MAVLINK_TYPE_INT16_T:
        return 2;
    case MAVLINK_TYPE_UINT32_T:
    case MAVLINK_TYPE_INT32_T:
    case MAVLINK_TYPE_FLOAT:
        return 4;
    case MAVLINK_TYPE_UINT64_T:
    case MAVLINK_TYPE_INT64_T:
    case MAVLINK_TYPE_DOUBLE:
        return 8;
    }
    return 0;
}

QByteArray randomPayload(const mavlink_message_info_t *info, int size, QRandomGenerator &rng, unsigned zeroFrom)
{
    QByteArray bytes(size, '\0');
    for (unsigned i = 0; i < info->num_fields && i < zeroFrom; i++) {
        const mavlink_field_info_t &f = info->fields[i];
        char *at = bytes.data() + f.wire_offset;
        const unsigned count = f.array_length ? f.array_length : 1;
        if (f.type == MAVLINK_TYPE_CHAR) {
            const unsigned len = rng.bounded(count + 1);
            for (unsigned k = 0; k < len; k++) {
                at[k] = static_cast<char>(32 + rng.bounded(95));
            }
            continue;
        }
        for (unsigned k = 0; k < count; k++) {
            char *element = at + k * typeSize(f.type);
            if (f.type == MAVLINK_TYPE_FLOAT) {
                quint32 bits;
                do {
                    bits = rng.generate();
                } while (((bits >> 23) & 0xff) == 0xff);
                std::memcpy(element, &bits, 4);
            } else if (f.type == MAVLINK_TYPE_DOUBLE) {
                quint64 bits;
                do {
                    bits = rng.generate64();
                } while (((bits >> 52) & 0x7ff) == 0x7ff);
                std::memcpy(element, &bits, 8);
            } else {
                const quint64 bits = rng.generate64();
                std::memcpy(element, &bits, typeSize(f.type));
            }
        }
    }
    return bytes;
}

Signing::Signing(uint8_t keySeed)
{
    for (int i = 0; i < 32; i++) {
        signing.secret_key[i] = static_cast<uint8_t>(keySeed * 31 + i * 7);
    }
}

void Signing::attach(uint8_t chan, bool signOutgoing)
{
    signing.link_id = chan;
    signing.flags = signOutgoing ? MAVLINK_SIGNING_FLAG_SIGN_OUTGOING : 0;
    mavlink_status_t *status = mavlink_get_channel_status(chan);
    status->signing = &signing;
    status->signing_streams = &streams;
}

} // namespace MAVLinkTestSupport
