// MAVLink framing of a channel that checks signatures, with the policy that lets a few
// messages in unsigned. A fuzzer cannot forge SHA-256, so besides raw bytes an input can
// describe frames that the target signs itself (with the channel's key or another, at
// timestamps around the channel's), to reach the stream table and the replay checks.
#include "FuzzEnvironment.h"
#include "MAVLinkSigning.h"
#include "SigningChannel.h"

#include <mavlink.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

constexpr mavlink_channel_t kChannel = MAVLINK_COMM_1;

QByteArray key(char fill)
{
    return QByteArray(32, fill);
}

class Reader
{
public:
    Reader(const uint8_t *data, size_t size) : _data(data), _size(size) {}
    bool atEnd() const { return _pos >= _size; }
    uint8_t byte() { return _pos < _size ? _data[_pos++] : 0; }
    const uint8_t *take(size_t &n)
    {
        n = std::min(n, _size - _pos);
        const uint8_t *p = _data + _pos;
        _pos += n;
        return p;
    }

private:
    const uint8_t *_data;
    size_t _size;
    size_t _pos = 0;
};

// A frame of a known message with the given header fields and payload, signed with key
// at timestamp; corrupt flips a byte of the signature.
QByteArray signedFrame(Reader &in, uint64_t channelTimestamp, uint8_t control)
{
    unsigned count = 0;
    const mavlink_message_info_t *infos = mavlink_get_message_info_table(&count);
    const uint8_t sysid = in.byte();
    const uint8_t compid = in.byte();
    const uint8_t linkId = in.byte();
    const auto offset = int16_t(uint16_t(in.byte()) | uint16_t(in.byte()) << 8);
    const uint32_t msgid = count ? infos[in.byte() % count].msgid : 0;
    const mavlink_msg_entry_t *entry = mavlink_get_msg_entry(msgid);
    if (!entry) {
        return {};
    }

    mavlink_message_t message{};
    message.msgid = msgid;
    size_t length = in.byte() % (size_t(entry->max_msg_len) + 1);
    const uint8_t *payload = in.take(length);
    std::memcpy(_MAV_PAYLOAD_NON_CONST(&message), payload, length);

    mavlink_signing_t signing{};
    signing.flags = MAVLINK_SIGNING_FLAG_SIGN_OUTGOING;
    signing.link_id = linkId;
    // Offsets in steps of 10 ms, so an input reaches the 60 s window on both sides.
    signing.timestamp = channelTimestamp + int64_t(offset) * 1000;
    const QByteArray signingKey = key((control & 4) ? 'x' : 'k');
    std::memcpy(signing.secret_key, signingKey.constData(), 32);
    mavlink_status_t txStatus{};
    txStatus.signing = &signing;
    (void)mavlink_finalize_message_buffer(&message, sysid, compid, &txStatus, entry->min_msg_len,
                                          entry->max_msg_len, entry->crc_extra);
    if (control & 2) {
        message.signature[7] ^= 0x5a;
    }
    uint8_t frame[MAVLINK_MAX_PACKET_LEN];
    const uint16_t frameLength = mavlink_msg_to_send_buffer(frame, &message);
    return QByteArray(reinterpret_cast<const char *>(frame), frameLength);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "MAVLinkSigning");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SigningChannel channel;
    Reader in(data, size);
    const auto policy = (in.byte() & 1) ? MAVLinkSigning::UnsignedAcceptancePolicy::Handshake
                                        : MAVLinkSigning::UnsignedAcceptancePolicy::SecureConnection;
    mavlink_reset_channel_status(kChannel);
    // A fresh stream table each input, as when a link connects.
    if (!channel.init(kChannel, key('k'), MAVLinkSigning::acceptUnsignedCallback(policy), 0,
                      QStringLiteral("fuzz"), false)) {
        abort();
    }
    const uint64_t channelTimestamp = channel.currentTimestampAndName().first;

    mavlink_message_t message;
    mavlink_status_t status;
    const auto feed = [&](const uint8_t *bytes, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            if (mavlink_parse_char(kChannel, bytes[i], &message, &status) == 1) {
                (void)channel.verifiesIncoming(message);
                (void)MAVLinkSigning::serializeUnsignedCopy(message);
            }
            (void)channel.consumeStatusTransition(kChannel);
        }
    };

    while (!in.atEnd()) {
        const uint8_t control = in.byte();
        if (control & 1) {
            size_t n = in.byte();
            const uint8_t *raw = in.take(n);
            feed(raw, n);
        } else {
            const QByteArray frame = signedFrame(in, channelTimestamp, control);
            feed(reinterpret_cast<const uint8_t *>(frame.constData()), size_t(frame.size()));
        }
    }
    return 0;
}
