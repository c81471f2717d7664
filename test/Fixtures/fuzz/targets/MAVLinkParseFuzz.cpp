// MAVLink framing of a plain (unsigned) channel, as every link's bytes reach it: each good
// frame is decoded into its message struct and framed again.
#include <mavlink.h>
#include <mavlink_test_dispatch.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace {

const mavlink_test_dispatch_t *dispatchFor(uint32_t msgid)
{
    static const auto table = [] {
        std::unordered_map<uint32_t, const mavlink_test_dispatch_t *> byId;
        for (unsigned i = 0; i < mavlink_test_dispatch_count; ++i) {
            byId.emplace(mavlink_test_dispatch[i].msgid, &mavlink_test_dispatch[i]);
        }
        return byId;
    }();
    const auto it = table.find(msgid);
    return it == table.end() ? nullptr : it->second;
}

void checkFrame(const mavlink_message_t &message)
{
    // The parser only hands out messages it knows, with a length it accepts.
    const mavlink_msg_entry_t *entry = mavlink_get_msg_entry(message.msgid);
    if (!entry || !mavlink_get_message_info(&message) || message.len > entry->max_msg_len) {
        abort();
    }
    if (const mavlink_test_dispatch_t *dispatch = dispatchFor(message.msgid)) {
        alignas(8) uint8_t fields[MAVLINK_MAX_PAYLOAD_LEN + 8];
        dispatch->decode(&message, fields);
    }
    uint8_t frame[MAVLINK_MAX_PACKET_LEN];
    const uint16_t length = mavlink_msg_to_send_buffer(frame, &message);
    if (length > MAVLINK_MAX_PACKET_LEN || length != mavlink_msg_get_send_buffer_length(&message)) {
        abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    constexpr uint8_t channel = MAVLINK_COMM_0;
    mavlink_reset_channel_status(channel);
    mavlink_get_channel_status(channel)->signing = nullptr;

    mavlink_message_t message;
    mavlink_status_t status;
    for (size_t i = 0; i < size; ++i) {
        if (mavlink_parse_char(channel, data[i], &message, &status) == 1) {
            checkFrame(message);
        }
    }
    // The owner-less parser of the log reader and the forwarding checks.
    mavlink_message_t rxBuffer{};
    mavlink_status_t rxStatus{};
    for (size_t i = 0; i < size; ++i) {
        if (mavlink_frame_char_buffer(&rxBuffer, &rxStatus, data[i], &message, &status) == MAVLINK_FRAMING_OK) {
            checkFrame(message);
        }
    }
    return 0;
}
