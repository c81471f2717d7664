#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QLoggingCategory>
#include <QtCore/QReadWriteLock>
#include <QtCore/QString>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <utility>

#include <mavlink.h>

Q_DECLARE_LOGGING_CATEGORY(SigningChannelLog)

// The MAVLink 2 signing record of one MAVLink channel: the library's signing structure and
// stream table, the key name and the state auto-detection needs, behind one lock.
// While active, the channel's parser status points here, so the parser verifies incoming
// frames against this key.
class SigningChannel
{
public:
    struct DetectSnapshot
    {
        QString keyName;
        bool cooldownActive = false;
        bool enablePending = false;
        bool detectionSuppressed = false;
    };

    SigningChannel();
    ~SigningChannel();
    SigningChannel(const SigningChannel &) = delete;
    SigningChannel &operator=(const SigningChannel &) = delete;

    // Installs the key (32 bytes or more; only the first 32 count) or, with an empty key,
    // removes signing and wipes the key.
    bool init(mavlink_channel_t channel, QByteArrayView key, mavlink_accept_unsigned_t callback,
              uint64_t recordedTimestamp, const QString &keyName, bool signOutgoing);

    bool refreshOutgoingTimestamp();

    // Signs a message finalised on this channel, whether or not it was packed signed.
    // Thread-safe: links call it from whatever thread sends.
    bool signOutgoing(mavlink_message_t &message);

    std::pair<uint64_t, QString> currentTimestampAndName() const;

    void clearDetectCooldown();
    void armDetectCooldown(std::chrono::milliseconds duration);
    DetectSnapshot detectSnapshot() const;

    bool consumeStatusTransition(mavlink_channel_t channel);

    // Whether a received frame carries a signature this channel would accept, checked on
    // copies so the channel's own stream table is left alone. True while signing is off.
    // Thread-safe: a link's worker asks it before trusting a sender.
    bool verifiesIncoming(const mavlink_message_t &message) const;

    // Field access for the controller, each under the lock.
    bool isActive() const;
    QString keyName() const;
    int streamCount() const;
    int lastSigningStatus() const; // the parser's verdict on the last signed frame
    bool setSignOutgoing(bool sign);                         // false when not active
    bool setAcceptUnsignedCallback(mavlink_accept_unsigned_t callback); // false when not active
    void setDetectionSuppressed(bool suppressed);
    void setEnablePending(bool pending) { _enablePending.store(pending, std::memory_order_release); }
    std::atomic<bool> &enablePendingFlag() { return _enablePending; }

private:
    mavlink_signing_t _signing{};
    mavlink_signing_streams_t _streams{};
    QString _keyName;
    bool _active = false;
    std::atomic<bool> _enablePending{false};
    QDeadlineTimer _detectCooldown{0, Qt::CoarseTimer};
    // Set after the vehicle confirmed that signing is off: its signed frames still in flight
    // must not switch signing back on until the link reconnects.
    bool _detectionSuppressed = false;
    std::atomic<int> _lastObservedStatus{0};
    mutable QReadWriteLock _lock;
};
