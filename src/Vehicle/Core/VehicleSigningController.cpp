#include "VehicleSigningController.h"

#include "AppMessages.h"
#include "LinkInterface.h"
#include "MAVLinkProtocol.h"
#include "MAVLinkSigningKeys.h"
#include "SigningController.h"
#include "Vehicle.h"
#include "VehicleLinkManager.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QMetaEnum>

ZVR_LOGGING_CATEGORY(VehicleSigningControllerLog, "Vehicle.SigningController")

VehicleSigningController::VehicleSigningController(Vehicle *vehicle)
    : QObject(vehicle)
    , _vehicle(vehicle)
    , _vehicleId(vehicle->id())
    , _sender(vehicle)
{
    qCDebug(VehicleSigningControllerLog) << "vehicle" << _vehicleId << "signing controller created";

    _retryTimer.setInterval(Timings{}.retryInterval);
    connect(&_retryTimer, &QTimer::timeout, this, &VehicleSigningController::_onRetryTimer);

    connect(_vehicle->vehicleLinkManager(), &VehicleLinkManager::primaryLinkChanged, this,
            &VehicleSigningController::_onPrimaryLinkChanged);
    if (const std::shared_ptr<LinkInterface> link = _vehicle->primaryLink()) {
        _connect(link->signingController());
    }

    // The key page asks which keys are in use.
    if (MAVLinkSigningKeys *keys = MAVLinkSigningKeys::instance()) {
        keys->trackSigningStatusSource(this);
    }
}

VehicleSigningController::~VehicleSigningController()
{
    qCDebug(VehicleSigningControllerLog) << "vehicle" << _vehicleId << "signing controller destroyed";
    _retryTimer.stop();
    MAVLinkSigning::secureZero(_retryKey);
    if (MAVLinkSigningKeys *keys = MAVLinkSigningKeys::instance()) {
        keys->untrackSigningStatusSource(this);
    }
}

void VehicleSigningController::setTimings(const Timings &timings)
{
    _retryTimer.setInterval(timings.retryInterval);
}

void VehicleSigningController::_onPrimaryLinkChanged()
{
    _disconnect(_signingController);
    if (const std::shared_ptr<LinkInterface> link = _vehicle->primaryLink()) {
        _connect(link->signingController());
    }
}

void VehicleSigningController::_connect(SigningController *controller)
{
    if (!controller || controller == _signingController) {
        return;
    }
    _signingController = controller;
    connect(controller, &SigningController::stateChanged, this, &VehicleSigningController::_onSigningStateChanged);
    connect(controller, &SigningController::keyAutoDetected, this, &VehicleSigningController::_onSigningStateChanged);
    connect(controller, &SigningController::alertRaised, this, &VehicleSigningController::_onSigningAlertRaised);
    _refreshStatus();
}

void VehicleSigningController::_disconnect(SigningController *controller)
{
    if (!controller) {
        return;
    }
    const SigningStatus::State state = controller->state();
    if (state == SigningStatus::State::Enabling || state == SigningStatus::State::Disabling) {
        // Reported through _onSigningFailed while the result handlers are still connected.
        controller->cancelPending(QString());
    }
    disconnect(controller, nullptr, this, nullptr);
    if (controller == _signingController) {
        _signingController = nullptr;
    }
    _refreshStatus();
}

void VehicleSigningController::_refreshStatus()
{
    _signingStatus.setValue(_signingController ? _signingController->status() : SigningStatus());
}

void VehicleSigningController::_onSigningStateChanged()
{
    _refreshStatus();
}

std::shared_ptr<LinkInterface> VehicleSigningController::_activeLink(const char *operation)
{
    if (!_signingController) {
        qCWarning(VehicleSigningControllerLog) << "vehicle" << _vehicleId << operation << ": no signing controller";
        return {};
    }
    std::shared_ptr<LinkInterface> link = _vehicle->primaryLink();
    if (!link) {
        qCWarning(VehicleSigningControllerLog) << "vehicle" << _vehicleId << operation << ": no primary link";
    }
    return link;
}

void VehicleSigningController::_connectResultHandlers()
{
    // Exactly one of the two runs, once: a handler left over from an earlier handshake
    // would report a later one twice.
    _signingController->onNextOutcome(
        this, [this](const QString &keyName) { _onSigningConfirmed(keyName); },
        [this](const SigningFailure &failure) { _onSigningFailed(failure); });
}

bool VehicleSigningController::canSendKey() const
{
    const std::shared_ptr<LinkInterface> link = _vehicle->primaryLink();
    return link && link->isSecureConnection();
}

bool VehicleSigningController::_sendSetupSigning(const std::shared_ptr<LinkInterface> &link, QByteArrayView key)
{
    // A UDP link may have learned a peer elsewhere since the last send.
    if (!key.isEmpty() && !link->isSecureConnection()) {
        qCWarning(VehicleSigningControllerLog) << "vehicle" << _vehicleId << "SETUP_SIGNING withheld: the link is no longer secure";
        return false;
    }
    const mavlink_system_t target{static_cast<uint8_t>(_vehicle->id()),
                                  static_cast<uint8_t>(_vehicle->defaultComponentId())};
    bool packing = false;
    const MAVLinkMessageEncoder encode = [&](uint8_t systemId, uint8_t componentId, uint8_t channel,
                                             mavlink_message_t *message) {
        packing = true;
        // On a channel without state nothing is packed, and the vehicle's send refuses it.
        (void) MAVLinkSigning::encodeSetupSigning(static_cast<mavlink_channel_t>(channel), systemId, componentId,
                                                  target, key, *message);
    };
    // Twice: the retransmission covers what is lost beyond that. A link gone meanwhile packs
    // nothing; the retry covers it as a lost message.
    if (!_sender->sendMessage(encode) && packing) {
        qCWarning(VehicleSigningControllerLog) << "vehicle" << _vehicleId
                                               << "SETUP_SIGNING could not be encoded on channel"
                                               << int(link->mavlinkChannel());
        return false;
    }
    (void) _sender->sendMessage(encode);
    return true;
}

bool VehicleSigningController::_transmitSetupSigning(const std::shared_ptr<LinkInterface> &link, QByteArrayView key)
{
    if (_sendSetupSigning(link, key)) {
        _retryTimer.start();
        return true;
    }
    if (_signingController) {
        _signingController->cancelPending(tr("Failed to transmit SETUP_SIGNING to vehicle"));
    }
    return false;
}

void VehicleSigningController::enable(const QString &keyName)
{
    const std::shared_ptr<LinkInterface> link = _activeLink("enable");
    if (!link) {
        return;
    }

    // The key crosses the link in the clear: only a link nobody else can listen on may carry it.
    if (!link->isSecureConnection()) {
        const SigningFailure failure{SigningFailure::Reason::InitFailed,
                                     tr("Signing keys are only sent over a USB or local connection.")};
        qCWarning(VehicleSigningControllerLog) << "vehicle" << _vehicleId << "enable refused on an insecure link";
        _reportFailure(failure);
        return;
    }

    MAVLinkSigningKeys *keys = MAVLinkSigningKeys::instance();
    std::optional<MAVLinkSigning::SigningKey> key = keys ? keys->keyByName(keyName) : std::nullopt;
    if (!key) {
        qCCritical(VehicleSigningControllerLog) << "vehicle" << _vehicleId << "no signing key named" << keyName;
        return;
    }

    if (const std::optional<SigningFailure> failure = _signingController->tryBeginEnable(
            static_cast<uint8_t>(_vehicle->id()), static_cast<uint8_t>(_vehicle->defaultComponentId()), keyName, *key)) {
        MAVLinkSigning::secureZero(*key);
        _reportFailure(*failure);
        return;
    }

    _retryKey = *key;
    MAVLinkSigning::secureZero(*key);
    _retryEnabling = true;
    _connectResultHandlers();
    const QByteArrayView keyView(reinterpret_cast<const char *>(_retryKey.data()), qsizetype(_retryKey.size()));
    if (_transmitSetupSigning(link, keyView)) {
        qCDebug(VehicleSigningControllerLog) << "vehicle" << _vehicleId << "enabling with key" << keyName
                                             << "- expecting a signed HEARTBEAT";
    } else {
        _clearRetryData();
    }
}

void VehicleSigningController::disable()
{
    const std::shared_ptr<LinkInterface> link = _activeLink("disable");
    if (!link) {
        return;
    }
    if (const std::optional<SigningFailure> failure = _signingController->tryBeginDisable(
            static_cast<uint8_t>(_vehicle->id()), static_cast<uint8_t>(_vehicle->defaultComponentId()))) {
        _reportFailure(*failure);
        return;
    }
    _clearRetryData();
    _connectResultHandlers();
    if (_transmitSetupSigning(link, QByteArrayView())) {
        qCDebug(VehicleSigningControllerLog) << "vehicle" << _vehicleId << "disabling - expecting an unsigned HEARTBEAT";
    }
}

void VehicleSigningController::_onRetryTimer()
{
    const bool waiting = _signingController
                         && (_signingController->state() == SigningStatus::State::Enabling
                             || _signingController->state() == SigningStatus::State::Disabling);
    if (!waiting) {
        _retryTimer.stop();
        _clearRetryData();
        return;
    }
    if (const std::shared_ptr<LinkInterface> link = _vehicle->primaryLink()) {
        const QByteArrayView key = _retryEnabling ? QByteArrayView(reinterpret_cast<const char *>(_retryKey.data()),
                                                                   qsizetype(_retryKey.size()))
                                                  : QByteArrayView();
        if (!_sendSetupSigning(link, key) && !key.isEmpty() && !link->isSecureConnection()) {
            _retryTimer.stop();
            _clearRetryData();
            _signingController->cancelPending(tr("Signing keys are only sent over a USB or local connection."));
            return;
        }
        qCDebug(VehicleSigningControllerLog) << "vehicle" << _vehicleId << "SETUP_SIGNING sent again:"
                                             << (_retryEnabling ? "enable" : "disable");
    }
}

void VehicleSigningController::_onSigningConfirmed(const QString &confirmedKey)
{
    _retryTimer.stop();
    _clearRetryData();
    if (const std::shared_ptr<LinkInterface> link = _vehicle->primaryLink()) {
        // Signing changes the sender's stream: its loss accounting starts afresh.
        MAVLinkProtocol::instance()->resetSequenceTracking(link.get());
    }
    qCDebug(VehicleSigningControllerLog) << "vehicle" << _vehicleId << "signing confirmed:"
                                         << (confirmedKey.isEmpty() ? QStringLiteral("off") : confirmedKey);
}

void VehicleSigningController::_onSigningFailed(const SigningFailure &failure)
{
    _retryTimer.stop();
    _clearRetryData();
    qCWarning(VehicleSigningControllerLog)
        << "vehicle" << _vehicleId << "signing failed:"
        << QMetaEnum::fromType<SigningFailure::Reason>().valueToKey(int(failure.reason)) << failure.detail;
    _reportFailure(failure);
}

void VehicleSigningController::_onSigningAlertRaised(const QString &detail)
{
    qCWarning(VehicleSigningControllerLog) << "vehicle" << _vehicleId << "signing alert:" << detail;
    AppMessages::showAppMessage(tr("Vehicle %1: %2").arg(_vehicleId).arg(detail));
}

void VehicleSigningController::_reportFailure(const SigningFailure &failure)
{
    emit signingFailed(failure);
    AppMessages::showAppMessage(failure.detail);
}

void VehicleSigningController::_clearRetryData()
{
    MAVLinkSigning::secureZero(_retryKey);
    _retryEnabling = false;
}

#include "moc_VehicleSigningController.cpp"
