// The whole-buffer parser must agree with the byte-wise one on any input: the input,
// cut in two, goes through mavlink_parse_buffer on one channel and byte by byte through
// mavlink_frame_char on another; the frames accepted, the counters and the signing state
// must match. Likewise mavlink_parse_buffer_state against mavlink_frame_char_buffer on
// caller-owned states. The first byte picks the cut (bits 1-7, as a fraction of the rest)
// and whether the receiving channels check signatures (bit 0).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <mavlink.h>

namespace {

constexpr uint8_t kByteWise = 0;
constexpr uint8_t kBuffer = 1;

struct Received
{
    std::vector<uint8_t> bytes; // each accepted frame: wire bytes, full payload, checksum
    unsigned frames = 0;
};

mavlink_signing_t g_signing[2];
mavlink_signing_streams_t g_streams[2];

bool takeHeartbeats(const mavlink_status_t *, uint32_t msgid)
{
    return msgid == MAVLINK_MSG_ID_HEARTBEAT;
}

void record(Received &received, const mavlink_message_t &msg)
{
    uint8_t wire[MAVLINK_MAX_PACKET_LEN];
    const uint16_t len = mavlink_msg_to_send_buffer(wire, &msg);
    received.bytes.insert(received.bytes.end(), wire, wire + len);
    const mavlink_msg_entry_t *entry = mavlink_get_msg_entry(msg.msgid);
    const size_t full = entry != nullptr && entry->max_msg_len > msg.len ? entry->max_msg_len : msg.len;
    const auto *payload = reinterpret_cast<const uint8_t *>(_MAV_PAYLOAD(&msg));
    received.bytes.insert(received.bytes.end(), payload, payload + full);
    received.bytes.push_back(uint8_t(msg.checksum));
    received.bytes.push_back(uint8_t(msg.checksum >> 8));
    received.frames++;
}

void reset(uint8_t chan, bool signing)
{
    mavlink_status_t *status = mavlink_get_channel_status(chan);
    *status = mavlink_status_t{};
    mavlink_reset_channel_status(chan);
    if (signing) {
        g_signing[chan] = mavlink_signing_t{};
        g_streams[chan] = mavlink_signing_streams_t{};
        for (int i = 0; i < 32; i++) {
            g_signing[chan].secret_key[i] = uint8_t(31 + i * 7);
        }
        g_signing[chan].accept_unsigned_callback = takeHeartbeats;
        status->signing = &g_signing[chan];
        status->signing_streams = &g_streams[chan];
    }
}

void byteWise(Received &received, const uint8_t *data, size_t size)
{
    mavlink_message_t msg;
    for (size_t i = 0; i < size; i++) {
        if (mavlink_frame_char(kByteWise, data[i], &msg, nullptr) == MAVLINK_FRAMING_OK) {
            record(received, msg);
        }
    }
}

void buffer(Received &received, const uint8_t *data, size_t size)
{
    mavlink_message_t msg;
    for (;;) {
        size_t used = 0;
        const uint8_t result = mavlink_parse_buffer(kBuffer, data, size, &used, &msg, nullptr);
        if (used > size) {
            std::fprintf(stderr, "mavlink_parse_buffer took %zu of %zu bytes\n", used, size);
            std::abort();
        }
        data += used;
        size -= used;
        if (result == MAVLINK_FRAMING_INCOMPLETE) {
            if (size != 0) {
                std::fprintf(stderr, "mavlink_parse_buffer stopped with %zu bytes left\n", size);
                std::abort();
            }
            return;
        }
        if (result == MAVLINK_FRAMING_OK) {
            record(received, msg);
        }
    }
}

// Caller-owned parser states: no channel, no re-scanning.
struct OwnState
{
    mavlink_message_t rx{};
    mavlink_status_t status{};
    Received received;

    void byteWise(const uint8_t *data, size_t size)
    {
        mavlink_message_t msg;
        for (size_t i = 0; i < size; i++) {
            if (mavlink_frame_char_buffer(&rx, &status, data[i], &msg, nullptr) == MAVLINK_FRAMING_OK) {
                record(received, msg);
            }
        }
    }

    void buffer(const uint8_t *data, size_t size)
    {
        mavlink_message_t msg;
        for (;;) {
            size_t used = 0;
            const uint8_t result = mavlink_parse_buffer_state(&rx, &status, data, size, &used, &msg, nullptr);
            if (used > size) {
                std::abort();
            }
            data += used;
            size -= used;
            if (result == MAVLINK_FRAMING_INCOMPLETE) {
                if (size != 0) {
                    std::abort();
                }
                return;
            }
            if (result == MAVLINK_FRAMING_OK) {
                record(received, msg);
            }
        }
    }
};

void check(bool same, const char *what)
{
    if (!same) {
        std::fprintf(stderr, "buffer and byte-wise parsers disagree: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    const bool signing = data[0] & 1;
    const uint8_t *stream = data + 1;
    const size_t length = size - 1;
    const size_t cut = length * (data[0] >> 1) / 127;
    // An idle line after the input lets the byte-wise parser hand out what it still queues.
    static const uint8_t idle[2 * MAVLINK_MAX_PACKET_LEN] = {};

    reset(kByteWise, signing);
    reset(kBuffer, signing);
    Received expected;
    Received actual;
    byteWise(expected, stream, length);
    byteWise(expected, idle, sizeof(idle));
    buffer(actual, stream, cut);
    buffer(actual, stream + cut, length - cut);
    buffer(actual, idle, sizeof(idle));

    const mavlink_status_t *a = mavlink_get_channel_status(kByteWise);
    const mavlink_status_t *b = mavlink_get_channel_status(kBuffer);
    check(expected.frames == actual.frames, "number of frames");
    check(expected.bytes == actual.bytes, "frames");
    check(a->parse_error == b->parse_error, "parse_error");
    check(a->packet_rx_success_count == b->packet_rx_success_count, "packet_rx_success_count");
    check(a->packet_rx_drop_count == b->packet_rx_drop_count, "packet_rx_drop_count");
    check(a->current_rx_seq == b->current_rx_seq, "current_rx_seq");
    check(a->flags == b->flags, "flags");
    check(a->parse_state == b->parse_state, "parse_state");
    if (signing) {
        check(g_signing[kByteWise].last_status == g_signing[kBuffer].last_status, "signing status");
        check(g_signing[kByteWise].timestamp == g_signing[kBuffer].timestamp, "signing timestamp");
        check(std::memcmp(&g_streams[kByteWise], &g_streams[kBuffer], sizeof(mavlink_signing_streams_t)) == 0,
              "signing streams");
    }

    OwnState ownByteWise;
    OwnState ownBuffer;
    ownByteWise.byteWise(stream, length);
    ownBuffer.buffer(stream, cut);
    ownBuffer.buffer(stream + cut, length - cut);
    check(ownByteWise.received.frames == ownBuffer.received.frames, "number of frames, caller-owned state");
    check(ownByteWise.received.bytes == ownBuffer.received.bytes, "frames, caller-owned state");
    check(ownByteWise.status.parse_error == ownBuffer.status.parse_error, "parse_error, caller-owned state");
    check(ownByteWise.status.packet_rx_success_count == ownBuffer.status.packet_rx_success_count,
          "packet_rx_success_count, caller-owned state");
    check(ownByteWise.status.packet_rx_drop_count == ownBuffer.status.packet_rx_drop_count,
          "packet_rx_drop_count, caller-owned state");
    check(ownByteWise.status.flags == ownBuffer.status.flags, "flags, caller-owned state");
    check(ownByteWise.status.parse_state == ownBuffer.status.parse_state, "parse_state, caller-owned state");
    return 0;
}
