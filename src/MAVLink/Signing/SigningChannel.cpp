#include "SigningChannel.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDebug>

#include <algorithm>
#include <cstring>

#include "MAVLinkSigning.h"
#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(SigningChannelLog, "MAVLink.SigningChannel")

namespace {

constexpr uint64_t kRestartMargin = 6000000; // 60 s in signing-timestamp units

} // namespace

SigningChannel::SigningChannel() = default;

SigningChannel::~SigningChannel()
{
    MAVLinkSigning::secureZero(_signing.secret_key, sizeof(_signing.secret_key));
}

bool SigningChannel::init(mavlink_channel_t channel, QByteArrayView key, mavlink_accept_unsigned_t callback,
                          uint64_t recordedTimestamp, const QString &keyName, bool signOutgoing)
{
    if (!key.isEmpty() && callback == nullptr) {
        qCWarning(SigningChannelLog) << "[ch" << int(channel) << "] callback must be specified when enabling";
        return false;
    }
    mavlink_status_t *status = mavlink_get_channel_status(channel);
    if (status == nullptr) {
        qCWarning(SigningChannelLog) << "[ch" << int(channel) << "] invalid channel (no MAVLink status)";
        return false;
    }

    QWriteLocker locker(&_lock);
    if (key.isEmpty()) {
        status->signing = nullptr;
        status->signing_streams = nullptr;
        MAVLinkSigning::secureZero(_signing.secret_key, sizeof(_signing.secret_key));
        _signing.accept_unsigned_callback = nullptr;
        std::memset(&_streams, 0, sizeof(_streams));
        _keyName.clear();
        _active = false;
        return true;
    }
    if (key.size() < MAVLinkSigning::kSigningKeySize) {
        qCWarning(SigningChannelLog) << "[ch" << int(channel) << "] key too short:" << key.size() << "bytes (need"
                                     << MAVLinkSigning::kSigningKeySize << ")";
        return false;
    }
    std::memset(&_streams, 0, sizeof(_streams));
    _signing.link_id = uint8_t(channel);
    _signing.flags = signOutgoing ? MAVLINK_SIGNING_FLAG_SIGN_OUTGOING : 0;
    _signing.accept_unsigned_callback = callback;
    std::memcpy(_signing.secret_key, key.data(), MAVLinkSigning::kSigningKeySize);
    // Saturating: a recorded value near the top must not wrap round to a small one.
    const uint64_t restart = recordedTimestamp > UINT64_MAX - kRestartMargin ? UINT64_MAX
                                                                             : recordedTimestamp + kRestartMargin;
    _signing.timestamp = std::max(MAVLinkSigning::currentSigningTimestamp(), restart);
    _keyName = keyName;
    status->signing = &_signing;
    status->signing_streams = &_streams;
    _active = true;
    return true;
}

bool SigningChannel::refreshOutgoingTimestamp()
{
    QWriteLocker locker(&_lock);
    const uint64_t now = MAVLinkSigning::currentSigningTimestamp();
    if (!_active || now <= _signing.timestamp) {
        return false;
    }
    _signing.timestamp = now;
    return true;
}

bool SigningChannel::signOutgoing(mavlink_message_t &message)
{
    QWriteLocker locker(&_lock);
    if (!_active || !(_signing.flags & MAVLINK_SIGNING_FLAG_SIGN_OUTGOING) || message.magic != MAVLINK_STX) {
        return false;
    }
    const mavlink_msg_entry_t *entry = mavlink_get_msg_entry(message.msgid);
    if (entry == nullptr) {
        return false;
    }

    // The signed flag is part of the header that the checksum and the signature cover:
    // set it first, so a frame packed before signing was switched on still goes out valid.
    message.incompat_flags |= MAVLINK_IFLAG_SIGNED;
    uint8_t header[MAVLINK_NUM_HEADER_BYTES] = {message.magic,
                                                message.len,
                                                message.incompat_flags,
                                                message.compat_flags,
                                                message.seq,
                                                message.sysid,
                                                message.compid,
                                                uint8_t(message.msgid & 0xff),
                                                uint8_t((message.msgid >> 8) & 0xff),
                                                uint8_t((message.msgid >> 16) & 0xff)};
    uint16_t crc = crc_calculate(&header[1], MAVLINK_NUM_HEADER_BYTES - 1);
    crc_accumulate_buffer(&crc, _MAV_PAYLOAD(&message), message.len);
    crc_accumulate(entry->crc_extra, &crc);
    message.checksum = crc;
    message.ck[0] = uint8_t(crc & 0xff);
    message.ck[1] = uint8_t(crc >> 8);

    const uint64_t timestamp = std::max(_signing.timestamp, MAVLinkSigning::currentSigningTimestamp());
    message.signature[0] = _signing.link_id;
    for (int i = 0; i < 6; ++i) {
        message.signature[1 + i] = uint8_t(timestamp >> (8 * i));
    }

    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(_signing.secret_key), MAVLinkSigning::kSigningKeySize));
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(header), sizeof(header)));
    hash.addData(QByteArrayView(_MAV_PAYLOAD(&message), message.len));
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(message.ck), 2));
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(message.signature), 7));
    const QByteArray digest = hash.result();
    std::memcpy(&message.signature[7], digest.constData(), 6);

    _signing.timestamp = timestamp + 1;
    return true;
}

std::pair<uint64_t, QString> SigningChannel::currentTimestampAndName() const
{
    QReadLocker locker(&_lock);
    if (!_active) {
        return {0, QString()};
    }
    return {_signing.timestamp, _keyName};
}

void SigningChannel::clearDetectCooldown()
{
    QWriteLocker locker(&_lock);
    _detectCooldown = QDeadlineTimer(0, Qt::CoarseTimer);
}

void SigningChannel::armDetectCooldown(std::chrono::milliseconds duration)
{
    QWriteLocker locker(&_lock);
    _detectCooldown = QDeadlineTimer(duration, Qt::CoarseTimer);
}

SigningChannel::DetectSnapshot SigningChannel::detectSnapshot() const
{
    DetectSnapshot snapshot;
    snapshot.enablePending = _enablePending.load(std::memory_order_acquire);
    QReadLocker locker(&_lock);
    snapshot.keyName = _keyName;
    snapshot.cooldownActive = !_detectCooldown.hasExpired();
    snapshot.detectionSuppressed = _detectionSuppressed;
    return snapshot;
}

bool SigningChannel::consumeStatusTransition(mavlink_channel_t channel)
{
    // Asked for every frame received, on the parser's thread, the only one that writes the
    // verdict and this record of it: no lock unless it changed.
    const mavlink_status_t *status = mavlink_get_channel_status(channel);
    if (((status && status->signing) ? int(status->signing->last_status) : 0)
        == _lastObservedStatus.load(std::memory_order_relaxed)) {
        return false;
    }
    QWriteLocker locker(&_lock);
    const int current = (status && status->signing) ? int(status->signing->last_status) : 0;
    const bool changed = current != _lastObservedStatus.load(std::memory_order_relaxed);
    _lastObservedStatus.store(current, std::memory_order_relaxed);
    return changed;
}

bool SigningChannel::isActive() const
{
    QReadLocker locker(&_lock);
    return _active;
}

QString SigningChannel::keyName() const
{
    QReadLocker locker(&_lock);
    return _keyName;
}

int SigningChannel::lastSigningStatus() const
{
    QReadLocker locker(&_lock);
    return int(_signing.last_status);
}

int SigningChannel::streamCount() const
{
    QReadLocker locker(&_lock);
    return _active ? int(_streams.num_signing_streams) : 0;
}

bool SigningChannel::setSignOutgoing(bool sign)
{
    QWriteLocker locker(&_lock);
    if (!_active) {
        return false;
    }
    if (sign) {
        _signing.flags |= MAVLINK_SIGNING_FLAG_SIGN_OUTGOING;
    } else {
        _signing.flags &= uint8_t(~MAVLINK_SIGNING_FLAG_SIGN_OUTGOING);
    }
    return true;
}

bool SigningChannel::setAcceptUnsignedCallback(mavlink_accept_unsigned_t callback)
{
    QWriteLocker locker(&_lock);
    if (!_active) {
        return false;
    }
    _signing.accept_unsigned_callback = callback;
    return true;
}

void SigningChannel::setDetectionSuppressed(bool suppressed)
{
    QWriteLocker locker(&_lock);
    _detectionSuppressed = suppressed;
}

bool SigningChannel::verifiesIncoming(const mavlink_message_t &message) const
{
    mavlink_signing_t signing;
    mavlink_signing_streams_t streams;
    {
        QReadLocker locker(&_lock);
        if (!_active) {
            return true;
        }
        signing = _signing;
        streams = _streams;
    }
    const bool ok = (message.incompat_flags & MAVLINK_IFLAG_SIGNED) && mavlink_signature_check(&signing, &streams, &message);
    MAVLinkSigning::secureZero(signing.secret_key, sizeof(signing.secret_key));
    return ok;
}
