#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QDateTime>
#include <QtCore/QLoggingCategory>

#include <array>
#include <cstdint>

#include <mavlink.h>

Q_DECLARE_LOGGING_CATEGORY(MAVLinkSigningLog)

// Stateless building blocks of MAVLink 2 message signing.
namespace MAVLinkSigning {

using SigningKey = std::array<uint8_t, 32>;
inline constexpr qsizetype kSigningKeySize = qsizetype(std::tuple_size_v<SigningKey>);

enum class UnsignedAcceptancePolicy : uint8_t {
    SecureConnection = 0, // only RADIO_STATUS passes unsigned
    Handshake = 1,        // HEARTBEAT, RADIO_STATUS and STATUSTEXT pass unsigned
};

// 1 January 2015 00:00:00 UTC.
const QDateTime &signingEpoch();

// Now, in signing-timestamp units (10 us) since the epoch, with millisecond resolution.
uint64_t currentSigningTimestamp();

// Packs SETUP_SIGNING on the channel. A key view shorter than 32 bytes gives the form
// that turns signing off (zero key, timestamp 0). False when the channel has no status.
bool encodeSetupSigning(mavlink_channel_t channel, uint8_t senderSystemId, uint8_t senderComponentId,
                        const mavlink_system_t &target, QByteArrayView key, mavlink_message_t &message);

// Messages that carry a signing key and so must never be logged, shown or forwarded.
bool carriesSigningKey(uint32_t messageId);

// Wire bytes of an unsigned copy of a received message, for forwarding and the telemetry
// log. Empty for a message that carries a signing key.
QByteArray serializeUnsignedCopy(const mavlink_message_t &message);
// The same into buffer (MAVLINK_MAX_PACKET_LEN bytes); returns the length, 0 for a key.
uint16_t serializeUnsignedCopy(const mavlink_message_t &message, uint8_t *buffer);

bool verifySignature(const SigningKey &key, const mavlink_message_t &message);
bool verifySignature(QByteArrayView key, const mavlink_message_t &message);

bool secureConnectionAcceptUnsignedCallback(const mavlink_status_t *status, uint32_t messageId);
bool handshakeAcceptUnsignedCallback(const mavlink_status_t *status, uint32_t messageId);
mavlink_accept_unsigned_t acceptUnsignedCallback(UnsignedAcceptancePolicy policy);

void logSigningFailure(mavlink_channel_t channel);

// Overwrites memory in a way the compiler may not drop as a dead store.
void secureZero(void *data, size_t size);
inline void secureZero(QByteArray &bytes) { if (!bytes.isEmpty()) secureZero(bytes.data(), size_t(bytes.size())); }
inline void secureZero(SigningKey &key) { secureZero(key.data(), key.size()); }

} // namespace MAVLinkSigning
