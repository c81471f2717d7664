#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QLoggingCategory>
#include <QtCore/QObject>
#include <QtCore/QRecursiveMutex>
#include <QtCore/QString>
#include <QtCore/QTimer>

#include <functional>
#include <optional>

#include <mavlink.h>

#include "MAVLinkSigning.h"
#include "SigningChannel.h"
#include "SigningFailure.h"
#include "SigningStatus.h"

Q_DECLARE_LOGGING_CATEGORY(SigningControllerLog)

// MAVLink 2 signing on one MAVLink channel: the confirmed enable and disable handshakes
// with a vehicle, key auto-detection of received traffic and the channel's signing record.
// The controller sends nothing; the vehicle side sends SETUP_SIGNING.
class SigningController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(SigningStatus::State state READ state NOTIFY stateChanged)

public:
    explicit SigningController(mavlink_channel_t channel, QObject *parent = nullptr);
    ~SigningController() override;

    SigningStatus::State state() const;
    bool isEnabled() const;
    SigningStatus status() const;
    QString statusText() const;

    bool clearSigning();
    bool initSigningImmediate(QByteArrayView key, MAVLinkSigning::UnsignedAcceptancePolicy policy,
                              const QString &keyName);

    // The target component is the one SETUP_SIGNING is sent to; only its HEARTBEAT confirms
    // (0 stands for every component of the target system).
    std::optional<SigningFailure> tryBeginEnable(uint8_t targetSystemId, uint8_t targetComponentId,
                                                 const QString &keyName, const MAVLinkSigning::SigningKey &key);
    std::optional<SigningFailure> tryBeginDisable(uint8_t targetSystemId, uint8_t targetComponentId);

    // For every frame the parser accepted (frameOk) or refused for its signature.
    // True only when this frame let the key store identify the key.
    bool processFrame(bool frameOk, const mavlink_message_t &message);

    void cancelPending(const QString &reason);

    // Runs exactly one of the two handlers for the next outcome of a handshake; the other
    // is dropped with it, so it cannot fire for a later handshake.
    void onNextOutcome(QObject *context, std::function<void(const QString &keyName)> confirmed,
                       std::function<void(const SigningFailure &failure)> failed);

    SigningChannel &channel() { return _channel; }
    mavlink_channel_t channelNumber() const { return _channelNumber; }

signals:
    void stateChanged();
    void keyAutoDetected(const QString &keyName);
    void alertRaised(const QString &detail);
    void signingConfirmed(const QString &keyName);
    void signingFailed(const SigningFailure &failure);

private slots:
    void _onTimeout();

private:
    enum class PendingOperation : uint8_t { None = 0, Enable = 1, Disable = 2 };

    void _handleFsmFrameLocked(const mavlink_message_t &message);
    void _confirmLocked();
    void _failLocked(SigningFailure::Reason reason, const QString &detail, bool cancelled);
    void _resetPendingLocked();
    // The quiet part of the reset: no signal, no timer, so the destructor can use it.
    void _clearPendingLocked();
    void _finishDisableLocked();
    bool _removeSigning();
    void _startRefreshTimer(bool start);
    void _stopTimeoutTimer();
    void _emitStateChanged();
    SigningStatus::State _stateLocked() const;

    SigningChannel _channel;
    const mavlink_channel_t _channelNumber;
    mutable QRecursiveMutex _mutex;
    PendingOperation _pending = PendingOperation::None;
    uint8_t _targetSystemId = 0;
    uint8_t _targetComponentId = 0;
    QString _pendingKeyName;
    MAVLinkSigning::SigningKey _pendingKey{};
    bool _enableGuardEngaged = false;
    QTimer _timeoutTimer;
    QTimer _refreshTimer;
    const uint8_t _badSignatureThreshold = 3;
    uint8_t _consecutiveBadSignatures = 0;
    bool _alertRaised = false;
};
