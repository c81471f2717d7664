#include "MAVLinkSigning.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDebug>

#include <algorithm>
#include <cstring>

#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(MAVLinkSigningLog, "MAVLink.MAVLinkSigning")

namespace MAVLinkSigning {

namespace {

constexpr uint8_t kSigningStreamLimit = MAVLINK_MAX_SIGNING_STREAMS;
constexpr int kNewStreamWindowSeconds = 60;

bool isSignedV2(const mavlink_message_t &message)
{
    return message.magic == MAVLINK_STX && (message.incompat_flags & MAVLINK_IFLAG_SIGNED);
}

void v2Header(const mavlink_message_t &message, uint8_t header[MAVLINK_NUM_HEADER_BYTES])
{
    header[0] = message.magic;
    header[1] = message.len;
    header[2] = message.incompat_flags;
    header[3] = message.compat_flags;
    header[4] = message.seq;
    header[5] = message.sysid;
    header[6] = message.compid;
    header[7] = uint8_t(message.msgid & 0xff);
    header[8] = uint8_t((message.msgid >> 8) & 0xff);
    header[9] = uint8_t((message.msgid >> 16) & 0xff);
}

} // namespace

void secureZero(void *data, size_t size)
{
    // Stores through a volatile pointer are kept even when the memory is freed next.
    volatile uint8_t *p = static_cast<volatile uint8_t *>(data);
    for (size_t i = 0; i < size; ++i) {
        p[i] = 0;
    }
}

const QDateTime &signingEpoch()
{
    static const QDateTime epoch(QDate(2015, 1, 1), QTime(0, 0), Qt::UTC);
    return epoch;
}

uint64_t currentSigningTimestamp()
{
    const qint64 ms = signingEpoch().msecsTo(QDateTime::currentDateTimeUtc());
    return ms > 0 ? uint64_t(ms) * 100u : 0u;
}

bool encodeSetupSigning(mavlink_channel_t channel, uint8_t senderSystemId, uint8_t senderComponentId,
                        const mavlink_system_t &target, QByteArrayView key, mavlink_message_t &message)
{
    mavlink_status_t *status = mavlink_get_channel_status(channel);
    if (status == nullptr) {
        return false;
    }
    uint8_t secret[32] = {};
    uint64_t initialTimestamp = 0;
    if (key.size() >= 32) {
        std::memcpy(secret, key.data(), sizeof(secret));
        const uint64_t recorded = status->signing ? status->signing->timestamp : 0;
        initialTimestamp = std::max(currentSigningTimestamp(), recorded);
    }
    mavlink_msg_setup_signing_pack_chan(senderSystemId, senderComponentId, channel, &message, target.sysid,
                                        target.compid, secret, initialTimestamp);
    secureZero(secret, sizeof(secret));
    return true;
}

bool carriesSigningKey(uint32_t messageId)
{
    return messageId == MAVLINK_MSG_ID_SETUP_SIGNING;
}

uint16_t serializeUnsignedCopy(const mavlink_message_t &message, uint8_t *buffer)
{
    if (carriesSigningKey(message.msgid)) {
        return 0;
    }
    if (message.magic != MAVLINK_STX) {
        return mavlink_msg_to_send_buffer(buffer, &message);
    }
    // Written straight into buffer: this runs for every frame forwarded or logged.
    const uint8_t *payload = reinterpret_cast<const uint8_t *>(_MAV_PAYLOAD(&message));
    uint8_t len = message.len;
    while (len > 1 && payload[len - 1] == 0) {
        --len;
    }
    v2Header(message, buffer);
    buffer[1] = len;
    buffer[2] = uint8_t(message.incompat_flags & ~MAVLINK_IFLAG_SIGNED);
    std::memcpy(&buffer[MAVLINK_NUM_HEADER_BYTES], payload, len);
    const mavlink_msg_entry_t *entry = mavlink_get_msg_entry(message.msgid);
    uint16_t crc = crc_calculate(&buffer[1], uint16_t(MAVLINK_NUM_HEADER_BYTES - 1 + len));
    crc_accumulate(entry ? entry->crc_extra : 0, &crc);
    buffer[MAVLINK_NUM_HEADER_BYTES + len] = uint8_t(crc & 0xff);
    buffer[MAVLINK_NUM_HEADER_BYTES + len + 1] = uint8_t(crc >> 8);
    return uint16_t(MAVLINK_NUM_NON_PAYLOAD_BYTES + len);
}

QByteArray serializeUnsignedCopy(const mavlink_message_t &message)
{
    uint8_t buffer[MAVLINK_MAX_PACKET_LEN];
    const uint16_t length = serializeUnsignedCopy(message, buffer);
    return QByteArray(reinterpret_cast<const char *>(buffer), length);
}

bool verifySignature(QByteArrayView key, const mavlink_message_t &message)
{
    if (key.size() < 32 || !isSignedV2(message)) {
        return false;
    }
    uint8_t header[MAVLINK_NUM_HEADER_BYTES];
    v2Header(message, header);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(key.data(), 32));
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(header), sizeof(header)));
    hash.addData(QByteArrayView(_MAV_PAYLOAD(&message), message.len));
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(message.ck), 2));
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(message.signature), 7));
    const QByteArray digest = hash.result();
    return std::memcmp(digest.constData(), &message.signature[7], 6) == 0;
}

bool verifySignature(const SigningKey &key, const mavlink_message_t &message)
{
    return verifySignature(QByteArrayView(reinterpret_cast<const char *>(key.data()), qsizetype(key.size())),
                           message);
}

bool secureConnectionAcceptUnsignedCallback(const mavlink_status_t *, uint32_t messageId)
{
    return messageId == MAVLINK_MSG_ID_RADIO_STATUS;
}

bool handshakeAcceptUnsignedCallback(const mavlink_status_t *, uint32_t messageId)
{
    return messageId == MAVLINK_MSG_ID_HEARTBEAT || messageId == MAVLINK_MSG_ID_RADIO_STATUS
           || messageId == MAVLINK_MSG_ID_STATUSTEXT;
}

mavlink_accept_unsigned_t acceptUnsignedCallback(UnsignedAcceptancePolicy policy)
{
    return policy == UnsignedAcceptancePolicy::Handshake ? &handshakeAcceptUnsignedCallback
                                                         : &secureConnectionAcceptUnsignedCallback;
}

void logSigningFailure(mavlink_channel_t channel)
{
    // A channel out of range has no signing to report on; asking for its status would log
    // a warning of its own.
    if (int(channel) >= MAVLINK_COMM_NUM_BUFFERS) {
        return;
    }
    const mavlink_status_t *status = mavlink_get_channel_status(channel);
    if (status == nullptr || status->signing == nullptr) {
        return;
    }
    switch (status->signing->last_status) {
    case MAVLINK_SIGNING_STATUS_BAD_SIGNATURE:
        qCWarning(MAVLinkSigningLog) << "Channel" << int(channel) << "signing failure: bad signature (key mismatch)";
        break;
    case MAVLINK_SIGNING_STATUS_NO_STREAMS:
        qCWarning(MAVLinkSigningLog) << "Channel" << int(channel) << "signing failure: no signing streams table";
        break;
    case MAVLINK_SIGNING_STATUS_TOO_MANY_STREAMS:
        qCWarning(MAVLinkSigningLog) << "Channel" << int(channel) << "signing failure: stream table full (>"
                                     << int(kSigningStreamLimit) << "streams)";
        break;
    case MAVLINK_SIGNING_STATUS_OLD_TIMESTAMP:
        qCWarning(MAVLinkSigningLog) << "Channel" << int(channel)
                                     << "signing failure: new stream with stale timestamp (>"
                                     << kNewStreamWindowSeconds << "s old)";
        break;
    case MAVLINK_SIGNING_STATUS_REPLAY:
        qCWarning(MAVLinkSigningLog) << "Channel" << int(channel)
                                     << "signing failure: replay detected (repeated/old timestamp)";
        break;
    default:
        break;
    }
}

} // namespace MAVLinkSigning
