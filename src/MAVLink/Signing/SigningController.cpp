#include "SigningController.h"

#include <QtCore/QDebug>
#include <QtCore/QMetaEnum>
#include <QtCore/QMetaObject>

#include <memory>

#include "MAVLinkSigningKeys.h"
#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(SigningControllerLog, "MAVLink.SigningController")

namespace {

constexpr int kHandshakeTimeoutMs = 5000;
constexpr int kRefreshIntervalMs = 1000;

QString reasonName(SigningFailure::Reason reason)
{
    return QString::fromLatin1(QMetaEnum::fromType<SigningFailure::Reason>().valueToKey(int(reason)));
}

uint64_t recordedTimestamp(const QString &keyName)
{
    if (keyName.isEmpty()) {
        return 0;
    }
    MAVLinkSigningKeys *keys = MAVLinkSigningKeys::instance();
    return keys ? keys->timestampByName(keyName) : 0;
}

} // namespace

SigningController::SigningController(mavlink_channel_t channel, QObject *parent)
    : QObject(parent)
    , _channelNumber(channel)
{
    _timeoutTimer.setSingleShot(true);
    _timeoutTimer.setInterval(kHandshakeTimeoutMs);
    connect(&_timeoutTimer, &QTimer::timeout, this, &SigningController::_onTimeout);
    _refreshTimer.setInterval(kRefreshIntervalMs);
    connect(&_refreshTimer, &QTimer::timeout, this, [this]() { _channel.refreshOutgoingTimestamp(); });
    qCDebug(SigningControllerLog) << "SigningController ctor — channel" << int(_channelNumber);
}

SigningController::~SigningController()
{
    qCDebug(SigningControllerLog) << "SigningController dtor — channel" << int(_channelNumber);
    _timeoutTimer.stop();
    _refreshTimer.stop();
    {
        QMutexLocker locker(&_mutex);
        _clearPendingLocked();
    }
    _removeSigning();
}

SigningStatus::State SigningController::_stateLocked() const
{
    switch (_pending) {
    case PendingOperation::Enable:
        return SigningStatus::State::Enabling;
    case PendingOperation::Disable:
        return SigningStatus::State::Disabling;
    case PendingOperation::None:
        break;
    }
    return _channel.isActive() ? SigningStatus::State::On : SigningStatus::State::Off;
}

SigningStatus::State SigningController::state() const
{
    QMutexLocker locker(&_mutex);
    return _stateLocked();
}

bool SigningController::isEnabled() const
{
    const SigningStatus::State current = state();
    return current == SigningStatus::State::On || current == SigningStatus::State::Disabling;
}

SigningStatus SigningController::status() const
{
    QMutexLocker locker(&_mutex);
    SigningStatus result;
    result.state = _stateLocked();
    result.enabled = result.state == SigningStatus::State::On || result.state == SigningStatus::State::Disabling;
    result.keyName = _channel.keyName();
    result.streamCount = _channel.streamCount();
    result.statusText = statusText();
    return result;
}

QString SigningController::statusText() const
{
    QMutexLocker locker(&_mutex);
    switch (_pending) {
    case PendingOperation::Enable:
        return tr("Configuring…");
    case PendingOperation::Disable:
        return tr("Disabling…");
    case PendingOperation::None:
        break;
    }
    if (!_channel.isActive()) {
        return tr("Off");
    }
    switch (_channel.lastSigningStatus()) {
    case MAVLINK_SIGNING_STATUS_OK:
        return QStringLiteral("OK");
    case MAVLINK_SIGNING_STATUS_BAD_SIGNATURE:
        return QStringLiteral("Bad Signature");
    case MAVLINK_SIGNING_STATUS_NO_STREAMS:
        return QStringLiteral("No Streams");
    case MAVLINK_SIGNING_STATUS_TOO_MANY_STREAMS:
        return QStringLiteral("Too Many Streams");
    case MAVLINK_SIGNING_STATUS_OLD_TIMESTAMP:
        return QStringLiteral("Stale Timestamp");
    case MAVLINK_SIGNING_STATUS_REPLAY:
        return QStringLiteral("Replay Detected");
    default:
        return tr("On");
    }
}

bool SigningController::_removeSigning()
{
    return _channel.init(_channelNumber, QByteArrayView(), nullptr, 0, QString(), true);
}

bool SigningController::clearSigning()
{
    if (_channel.isActive()) {
        const auto [timestamp, name] = _channel.currentTimestampAndName();
        if (!name.isEmpty() && timestamp != 0) {
            if (MAVLinkSigningKeys *keys = MAVLinkSigningKeys::instance()) {
                keys->recordTimestamp(name, timestamp);
            }
        }
    }
    const bool removed = _removeSigning();
    _channel.clearDetectCooldown();
    _startRefreshTimer(false);
    return removed;
}

bool SigningController::initSigningImmediate(QByteArrayView key, MAVLinkSigning::UnsignedAcceptancePolicy policy,
                                             const QString &keyName)
{
    const bool installed = _channel.init(_channelNumber, key, MAVLinkSigning::acceptUnsignedCallback(policy),
                                         recordedTimestamp(keyName), keyName, true);
    _startRefreshTimer(_channel.isActive());
    return installed;
}

std::optional<SigningFailure> SigningController::tryBeginEnable(uint8_t targetSystemId, uint8_t targetComponentId,
                                                                const QString &keyName,
                                                                const MAVLinkSigning::SigningKey &key)
{
    {
        QMutexLocker locker(&_mutex);
        if (_pending != PendingOperation::None) {
            qCWarning(SigningControllerLog) << "[ch" << int(_channelNumber)
                                            << "] enable rejected: operation already pending";
            return SigningFailure{SigningFailure::Reason::VehicleUnreachable, tr("Signing operation already pending")};
        }
        const QByteArrayView keyView(reinterpret_cast<const char *>(key.data()), qsizetype(key.size()));
        if (!_channel.init(_channelNumber, keyView, &MAVLinkSigning::handshakeAcceptUnsignedCallback,
                           recordedTimestamp(keyName), keyName, false)) {
            qCWarning(SigningControllerLog) << "[ch" << int(_channelNumber) << "] enable rejected: signing init failed";
            return SigningFailure{SigningFailure::Reason::InitFailed,
                                  tr("Failed to install signing for pending verification")};
        }
        _channel.setEnablePending(true);
        _enableGuardEngaged = true;
        _pending = PendingOperation::Enable;
        _targetSystemId = targetSystemId;
        _targetComponentId = targetComponentId;
        _pendingKeyName = keyName;
        _pendingKey = key;
        _emitStateChanged();
    }
    _timeoutTimer.setInterval(kHandshakeTimeoutMs);
    _timeoutTimer.start();
    _startRefreshTimer(true);
    qCDebug(SigningControllerLog) << "[ch" << int(_channelNumber) << "] enable pending — key" << keyName << "target"
                                  << int(targetSystemId) << "timeout" << kHandshakeTimeoutMs << "ms";
    return std::nullopt;
}

std::optional<SigningFailure> SigningController::tryBeginDisable(uint8_t targetSystemId, uint8_t targetComponentId)
{
    {
        QMutexLocker locker(&_mutex);
        if (_pending != PendingOperation::None) {
            qCWarning(SigningControllerLog) << "[ch" << int(_channelNumber)
                                            << "] disable rejected: operation already pending";
            return SigningFailure{SigningFailure::Reason::VehicleUnreachable, tr("Signing operation already pending")};
        }
        // Outgoing messages stay signed: the vehicle must still accept our SETUP_SIGNING.
        if (!_channel.setAcceptUnsignedCallback(&MAVLinkSigning::handshakeAcceptUnsignedCallback)) {
            qCWarning(SigningControllerLog) << "[ch" << int(_channelNumber) << "] disable rejected: channel not signing";
            return SigningFailure{SigningFailure::Reason::VehicleUnreachable,
                                  tr("Channel not signing — cannot disable")};
        }
        _pending = PendingOperation::Disable;
        _targetSystemId = targetSystemId;
        _targetComponentId = targetComponentId;
        _pendingKeyName.clear();
        MAVLinkSigning::secureZero(_pendingKey);
        _emitStateChanged();
    }
    _timeoutTimer.setInterval(kHandshakeTimeoutMs);
    _timeoutTimer.start();
    qCDebug(SigningControllerLog) << "[ch" << int(_channelNumber) << "] disable pending — target"
                                  << int(targetSystemId) << "timeout" << kHandshakeTimeoutMs << "ms";
    return std::nullopt;
}

bool SigningController::processFrame(bool frameOk, const mavlink_message_t &message)
{
    if (_channel.consumeStatusTransition(_channelNumber)) {
        _emitStateChanged();
    }

    if (!frameOk) {
        QMutexLocker locker(&_mutex);
        // While enabling, the vehicle's frames sent before it took the key arrive unsigned and
        // are refused: that says nothing about the key.
        if (_pending == PendingOperation::Enable && !(message.incompat_flags & MAVLINK_IFLAG_SIGNED)) {
            qCDebug(SigningControllerLog) << "[ch" << int(_channelNumber) << "] unsigned frame"
                                          << message.msgid << "refused while enabling";
            return false;
        }
        MAVLinkSigning::logSigningFailure(_channelNumber);
        if (_consecutiveBadSignatures < UINT8_MAX) {
            ++_consecutiveBadSignatures;
        }
        if (_consecutiveBadSignatures >= _badSignatureThreshold && !_alertRaised) {
            _alertRaised = true;
            const QString detail =
                _pending == PendingOperation::Enable
                    ? tr("MAVLink signing: %1 consecutive bad signatures while enabling — the chosen key likely "
                         "does not match the vehicle's stored key. Verify the key on the vehicle, then retry.")
                          .arg(_consecutiveBadSignatures)
                    : tr("MAVLink signing: %1 consecutive bad signatures on this link — wrong key or vehicle "
                         "clock drift")
                          .arg(_consecutiveBadSignatures);
            QMetaObject::invokeMethod(this, [this, detail]() { emit alertRaised(detail); }, Qt::AutoConnection);
        }
        return false;
    }

    // Most frames need no key detection: one lock then, as this runs for every frame received.
    if (!(message.incompat_flags & MAVLINK_IFLAG_SIGNED) || _channel.isActive()) {
        QMutexLocker locker(&_mutex);
        _consecutiveBadSignatures = 0;
        _alertRaised = false;
        _handleFsmFrameLocked(message);
        return false;
    }
    {
        QMutexLocker locker(&_mutex);
        _consecutiveBadSignatures = 0;
        _alertRaised = false;
    }

    // A signed frame while signing is off: perhaps a key we know.
    bool detected = false;
    if (MAVLinkSigningKeys *keys = MAVLinkSigningKeys::instance()) {
        const QString keyName = keys->tryDetectKey(this, message);
        if (!keyName.isEmpty()) {
            detected = true;
            QMetaObject::invokeMethod(this, [this, keyName]() { emit keyAutoDetected(keyName); }, Qt::AutoConnection);
        }
    }

    {
        QMutexLocker locker(&_mutex);
        _handleFsmFrameLocked(message);
    }
    return detected;
}

void SigningController::_handleFsmFrameLocked(const mavlink_message_t &message)
{
    if (_pending == PendingOperation::None || message.sysid != _targetSystemId) {
        return;
    }

    if (message.msgid == MAVLINK_MSG_ID_STATUSTEXT) {
        mavlink_statustext_t statusText{};
        mavlink_msg_statustext_decode(&message, &statusText);
        const QString text = QString::fromLatin1(statusText.text, qstrnlen(statusText.text, sizeof(statusText.text)));
        if (statusText.severity <= MAV_SEVERITY_ERROR && text.contains(QLatin1String("signing"), Qt::CaseInsensitive)) {
            _failLocked(SigningFailure::Reason::InitFailed, tr("Vehicle rejected signing change: %1").arg(text), false);
        }
        return;
    }

    if (message.msgid != MAVLINK_MSG_ID_HEARTBEAT) {
        return;
    }
    // Only the component that was sent SETUP_SIGNING can confirm it: another component's
    // unsigned heartbeat says nothing about the target's signing.
    if (_targetComponentId != 0 && message.compid != _targetComponentId) {
        return;
    }
    const bool isSigned = message.incompat_flags & MAVLINK_IFLAG_SIGNED;
    if (_pending == PendingOperation::Disable) {
        if (!isSigned) {
            _confirmLocked();
        }
        return;
    }
    if (isSigned) {
        if (MAVLinkSigning::verifySignature(_pendingKey, message)) {
            _confirmLocked();
        } else {
            qCWarning(SigningControllerLog) << "[ch" << int(_channelNumber)
                                            << "] pending-enable HEARTBEAT signature did not verify against committed key";
        }
    }
}

void SigningController::_confirmLocked()
{
    _stopTimeoutTimer();
    if (_pending == PendingOperation::Disable) {
        qCDebug(SigningControllerLog) << "[ch" << int(_channelNumber) << "] disable confirmed";
        _finishDisableLocked();
        return;
    }
    const bool signing = _channel.setSignOutgoing(true);
    const bool secured = _channel.setAcceptUnsignedCallback(&MAVLinkSigning::secureConnectionAcceptUnsignedCallback);
    if (!signing || !secured) {
        qCCritical(SigningControllerLog) << "[ch" << int(_channelNumber) << "]"
                                         << "Signing confirmation received but local activation failed";
        _failLocked(SigningFailure::Reason::InitFailed, tr("Signing confirmation received but local activation failed"),
                    false);
        return;
    }
    qCDebug(SigningControllerLog) << "[ch" << int(_channelNumber) << "] enable confirmed — key" << _pendingKeyName;
    const QString keyName = _pendingKeyName;
    _resetPendingLocked();
    QMetaObject::invokeMethod(this, [this, keyName]() { emit signingConfirmed(keyName); }, Qt::AutoConnection);
}

void SigningController::_finishDisableLocked()
{
    _removeSigning();
    // Signed frames the vehicle sent before it switched off may still be on their way.
    _channel.setDetectionSuppressed(true);
    _resetPendingLocked();
    QMetaObject::invokeMethod(this, [this]() { emit signingConfirmed(QString()); }, Qt::AutoConnection);
}

void SigningController::_failLocked(SigningFailure::Reason reason, const QString &detail, bool cancelled)
{
    Q_UNUSED(cancelled)
    _stopTimeoutTimer();
    SigningFailure failure{reason, detail};
    if (_pending == PendingOperation::Disable) {
        _channel.setAcceptUnsignedCallback(&MAVLinkSigning::secureConnectionAcceptUnsignedCallback);
        failure = {SigningFailure::Reason::VehicleUnreachable,
                   tr("Signing disable not confirmed — vehicle is unreachable or still requires signed messages. "
                      "Local signing remains enabled.")};
    } else if (_pending == PendingOperation::Enable) {
        _removeSigning();
    }
    qCWarning(SigningControllerLog) << "[ch" << int(_channelNumber) << "] signing operation failed:"
                                    << qPrintable(reasonName(failure.reason)) << qPrintable(failure.detail);
    _resetPendingLocked();
    QMetaObject::invokeMethod(this, [this, failure]() { emit signingFailed(failure); }, Qt::AutoConnection);
}

void SigningController::_resetPendingLocked()
{
    _clearPendingLocked();
    _emitStateChanged();
    _startRefreshTimer(_channel.isActive());
}

void SigningController::_clearPendingLocked()
{
    if (_enableGuardEngaged) {
        _channel.setEnablePending(false);
        _enableGuardEngaged = false;
    }
    MAVLinkSigning::secureZero(_pendingKey);
    _pending = PendingOperation::None;
    _targetSystemId = 0;
    _targetComponentId = 0;
    _pendingKeyName.clear();
}

void SigningController::_onTimeout()
{
    QMutexLocker locker(&_mutex);
    if (_pending == PendingOperation::None) {
        return;
    }
    const bool enabling = _pending == PendingOperation::Enable;
    qCDebug(SigningControllerLog) << "[ch" << int(_channelNumber) << "] timeout fired —"
                                  << (enabling ? "enable" : "disable") << "not confirmed";
    _failLocked(SigningFailure::Reason::Timeout,
                enabling ? tr("Signing setup not confirmed by vehicle (timeout)")
                         : tr("Signing disable not confirmed by vehicle (timeout)"),
                false);
}

void SigningController::cancelPending(const QString &reason)
{
    QMutexLocker locker(&_mutex);
    if (_pending == PendingOperation::None) {
        return;
    }
    _failLocked(SigningFailure::Reason::VehicleUnreachable,
                reason.isEmpty()
                    ? tr("Signing operation cancelled — primary link changed before vehicle confirmation")
                    : reason,
                true);
}

void SigningController::onNextOutcome(QObject *context, std::function<void(const QString &)> confirmed,
                                      std::function<void(const SigningFailure &)> failed)
{
    auto connections = std::make_shared<std::pair<QMetaObject::Connection, QMetaObject::Connection>>();
    const auto dropBoth = [connections]() {
        QObject::disconnect(connections->first);
        QObject::disconnect(connections->second);
    };
    connections->first = connect(this, &SigningController::signingConfirmed, context,
                                 [dropBoth, confirmed](const QString &keyName) {
                                     dropBoth();
                                     if (confirmed) {
                                         confirmed(keyName);
                                     }
                                 });
    connections->second = connect(this, &SigningController::signingFailed, context,
                                  [dropBoth, failed](const SigningFailure &failure) {
                                      dropBoth();
                                      if (failed) {
                                          failed(failure);
                                      }
                                  });
}

void SigningController::_startRefreshTimer(bool start)
{
    QMetaObject::invokeMethod(&_refreshTimer, start ? "start" : "stop", Qt::AutoConnection);
}

void SigningController::_stopTimeoutTimer()
{
    QMetaObject::invokeMethod(&_timeoutTimer, "stop", Qt::AutoConnection);
}

void SigningController::_emitStateChanged()
{
    QMetaObject::invokeMethod(this, [this]() { emit stateChanged(); }, Qt::AutoConnection);
}

#include "moc_SigningController.cpp"
