#include "MerovoControlSession.h"

#include "MerovoApiClient.h"
#include "MerovoChannelMap.h"
#include "MerovoCrsfTx.h"
#include "MerovoDiagnostics.h"

#include <QtCore/QJsonArray>

namespace {

const QString kHwControlEvent = QStringLiteral("towers:hw_control");
const QString kControlsUpdatedEvent = QStringLiteral("towers:controls_updated");
const QString kPilot = QStringLiteral("pilot");
const QString kSpectator = QStringLiteral("spec");

QString commandText(MerovoControlSession::AckAction action)
{
    return action == MerovoControlSession::AckAction::InitRadio ? QStringLiteral("init_radio")
                                                                 : QStringLiteral("stop_radio");
}

// An acknowledgement is an object, or an array whose first element is one.
QJsonObject ackObject(const QJsonValue &payload)
{
    if (payload.isArray()) {
        const QJsonArray arguments = payload.toArray();
        return arguments.isEmpty() ? QJsonObject() : arguments.at(0).toObject();
    }
    return payload.toObject();
}

} // namespace

MerovoControlSession::MerovoControlSession(MerovoApiClient *apiClient, MerovoSocketClient *socketClient,
                                           MerovoChannelMap *channelMap,
                                           const MerovoIdentifier<MerovoMongoIdTag> &towerMongoId,
                                           const MerovoIdentifier<MerovoTowerIdTag> &towerId, const QString &userId,
                                           bool terminalOnline, double crsfTxRateHz, QObject *parent, int timeoutMs)
    : QObject(parent)
    , _apiClient(apiClient)
    , _socketClient(socketClient)
    , _channelMap(channelMap)
    , _towerMongoId(towerMongoId)
    , _towerId(towerId)
    , _userId(userId)
    , _crsfTxRateHz(crsfTxRateHz)
    , _timeoutMs(timeoutMs)
    , _terminalOnline(terminalOnline)
{
    _releaseVerificationTimer.setSingleShot(true);
    _releaseVerificationTimer.setInterval(_timeoutMs);
    connect(&_releaseVerificationTimer, &QTimer::timeout, this, &MerovoControlSession::_onReleaseVerificationTimeout);

    if (socketClient) {
        socketClient->subscribe(kControlsUpdatedEvent);
        connect(socketClient, &MerovoSocketClient::eventReceived, this, &MerovoControlSession::_onEventReceived);
        connect(socketClient, &MerovoSocketClient::stateChanged, this, &MerovoControlSession::_onSocketStateChanged);
        connect(socketClient, &QObject::destroyed, this, &MerovoControlSession::_onSocketStateChanged);
        connect(socketClient, &MerovoSocketClient::acknowledgementReceived, this, &MerovoControlSession::_onAckReceived);
        connect(socketClient, &MerovoSocketClient::acknowledgementFailed, this, &MerovoControlSession::_onAckFailed);
    }
    if (channelMap) {
        connect(channelMap, &MerovoChannelMap::channelVectorChanged, this, &MerovoControlSession::_updateBlockReason);
        connect(channelMap, &MerovoChannelMap::channelConfigChanged, this, &MerovoControlSession::_updateBlockReason);
        connect(channelMap, &MerovoChannelMap::inputSourceChanged, this, &MerovoControlSession::_onInputSourceChanged);
    }
    _blockReason = blockReason();
}

MerovoControlSession::~MerovoControlSession()
{
    _stopCrsfTransmission();
}

MerovoControlSession::BlockReason MerovoControlSession::blockReason() const
{
    if (!_apiClient || !_socketClient) {
        return SessionUnavailable;
    }
    if (_towerMongoId.isEmpty() || _towerId.isEmpty() || _userId.isEmpty()) {
        return SessionIncomplete;
    }
    if (!_terminalOnline) {
        return TerminalOffline;
    }
    if (!_canOperate) {
        return NoDroneControlPermission;
    }
    if (!_hasTxPermission) {
        return NoTxPermission;
    }
    if (!_channelMap || !_channelMap->hasActiveJoystick()) {
        return NoJoystick;
    }
    if (!_channelMap->hasAnyMappedChannel()) {
        return NoMappedChannel;
    }
    return None;
}

QString MerovoControlSession::blockedReason() const
{
    return blockReasonText(blockReason());
}

QString MerovoControlSession::blockReasonText(BlockReason reason)
{
    switch (reason) {
    case None:
        return QString();
    case SessionUnavailable:
        return tr("Merovo session is unavailable");
    case SessionIncomplete:
        return tr("Merovo session is incomplete");
    case TerminalOffline:
        return tr("Terminal is offline");
    case NoDroneControlPermission:
        return tr("Account lacks terminal:operate capability");
    case NoTxPermission:
        return tr("Account has no transmitter permission");
    case NoJoystick:
        return tr("No joystick is connected");
    case NoMappedChannel:
        return tr("No channel is mapped");
    }
    return QString();
}

// ---- taking control ----

void MerovoControlSession::takeControl()
{
    if (_state != Spectator || blockReason() != None) {
        return;
    }
    _overrideRequested = false;
    _setState(RequestingControl);
    _sendUserControl(kPilot, false);
}

void MerovoControlSession::confirmTakeover()
{
    if (_state != AwaitingTakeoverConfirmation) {
        return;
    }
    _overrideRequested = true;
    _setState(RequestingControl);
    _sendUserControl(kPilot, true);
}

void MerovoControlSession::cancelTakeoverRequest()
{
    if (_state != AwaitingTakeoverConfirmation) {
        return;
    }
    _overrideRequested = false;
    _setState(Spectator);
}

void MerovoControlSession::_sendUserControl(const QString &role, bool override)
{
    QObject::disconnect(_userControlConnection);
    if (!_apiClient) {
        _failControl(role == kPilot ? tr("Taking control failed") : tr("Releasing control failed"));
        return;
    }
    _userControlConnection =
        connect(_apiClient, &MerovoApiClient::userControlSet, this, &MerovoControlSession::_onUserControlSet);
    _apiClient->setUserControl(_towerMongoId, role, override, _userId);
}

void MerovoControlSession::_broadcastControlsUpdated(const QString &role, bool override)
{
    if (!_socketClient) {
        return;
    }
    const QJsonObject payload{
        {QStringLiteral("tower_id"), _towerId.text()},
        {QStringLiteral("userControl"),
         QJsonObject{{role, QJsonObject{{QStringLiteral("override"), override},
                                        {QStringLiteral("user"), QJsonObject{{QStringLiteral("_id"), _userId}}}}}}},
    };
    // Skipped silently while the socket is not ready.
    _socketClient->emitEvent(kControlsUpdatedEvent, payload);
}

void MerovoControlSession::_onUserControlSet(const MerovoApiResult &result)
{
    if (_state == RequestingControl) {
        QObject::disconnect(_userControlConnection);
        if (result.success()) {
            _broadcastControlsUpdated(kPilot, _overrideRequested);
            _setState(StartingRadio);
            QObject::disconnect(_towersConnection);
            if (!_apiClient) {
                _failControl(tr("Taking control failed"));
                return;
            }
            _towersConnection =
                connect(_apiClient, &MerovoApiClient::towersFetched, this, &MerovoControlSession::_onStartTowersFetched);
            _apiClient->fetchTowers();
        } else if (result.type == QLatin1String("tower_under_control") && !_overrideRequested) {
            _setState(AwaitingTakeoverConfirmation);
            emit takeoverConfirmationRequired();
        } else {
            _failControl(tr("Taking control failed"));
        }
    } else if (_state == ReleasingControl) {
        QObject::disconnect(_userControlConnection);
        if (result.success()) {
            _broadcastControlsUpdated(kSpectator, false);
            _setState(AwaitingReleaseVerification);
            _releaseVerificationPending = true;
            _releaseVerificationTimer.start();
        } else {
            _failControl(tr("Releasing control failed"));
        }
    }
}

void MerovoControlSession::_onStartTowersFetched(const MerovoApiResult &result)
{
    QObject::disconnect(_towersConnection);
    if (_state != StartingRadio) {
        return;
    }
    _radioConfig = radioConfigFrom(result);
    sendHardwareControl(AckAction::InitRadio);
}

QJsonObject MerovoControlSession::fallbackRadioConfig()
{
    return QJsonObject{
        {QStringLiteral("device"), QStringLiteral("/dev/ttyAMA0")},
        {QStringLiteral("baudrate"), 420000},
        {QStringLiteral("failsafe_mode"), true},
        {QStringLiteral("failsafe_delay"), 1000},
        {QStringLiteral("direct_fc_mode"), true},
        {QStringLiteral("hw_protocol"), QStringLiteral("crsf")},
    };
}

QJsonObject MerovoControlSession::radioConfigFrom(const MerovoApiResult &result) const
{
    QJsonObject record;
    if (result.success() && _findRecord(result.data, record)) {
        const QJsonObject radio =
            record.value(QStringLiteral("settings")).toObject().value(QStringLiteral("radio")).toObject();
        const QJsonValue device = radio.value(QStringLiteral("device"));
        const QJsonValue baudrate = radio.value(QStringLiteral("baudrate"));
        const QJsonValue failsafeMode = radio.value(QStringLiteral("failsafeMode"));
        const QJsonValue failsafeDelay = radio.value(QStringLiteral("failsafeDelay"));
        const QJsonValue directFcMode = radio.value(QStringLiteral("directFCMode"));
        const QJsonValue hwProtocol = radio.value(QStringLiteral("hwProtocol"));
        if (device.isString() && baudrate.isDouble() && failsafeMode.isBool() && failsafeDelay.isDouble()
            && directFcMode.isBool() && hwProtocol.isString()) {
            return QJsonObject{
                {QStringLiteral("device"), device},
                {QStringLiteral("baudrate"), baudrate},
                {QStringLiteral("failsafe_mode"), failsafeMode},
                {QStringLiteral("failsafe_delay"), failsafeDelay},
                {QStringLiteral("direct_fc_mode"), directFcMode},
                {QStringLiteral("hw_protocol"), hwProtocol},
            };
        }
    }
    _logDiagnostics(QStringLiteral("controlSession.radioConfigFallback"), false, QStringLiteral("radio_config_unavailable"));
    return fallbackRadioConfig();
}

// ---- hardware commands ----

void MerovoControlSession::sendHardwareControl(AckAction action)
{
    if (action == AckAction::None) {
        return;
    }
    if (!_socketClient) {
        const QString message = tr("Merovo socket client is unavailable");
        if (action == AckAction::InitRadio) {
            _failControl(message);
        } else {
            _setErrorMessage(message);
            _continueRelease();
        }
        return;
    }
    const QJsonObject payload{
        {QStringLiteral("tower_id"), _towerId.text()},
        {QStringLiteral("cmd"), commandText(action)},
        {QStringLiteral("config"), _radioConfig},
    };
    _pendingAckAction = action;
    _pendingAckId = -1;
    // The socket client may fail the request before emitWithAck returns its id.
    _emittingAck = true;
    const qint64 id = _socketClient->emitWithAck(kHwControlEvent, payload, _timeoutMs);
    _emittingAck = false;
    if (_pendingAckAction != AckAction::None) {
        _pendingAckId = id;
    }
}

bool MerovoControlSession::_takePendingAck(qint64 requestId, const QString &eventName, AckAction &action)
{
    if (eventName != kHwControlEvent || _pendingAckAction == AckAction::None
        || (!_emittingAck && requestId != _pendingAckId)) {
        return false;
    }
    action = std::exchange(_pendingAckAction, AckAction::None);
    _pendingAckId = -1;
    return true;
}

void MerovoControlSession::_onAckReceived(qint64 requestId, const QString &eventName, const QJsonValue &payload)
{
    AckAction action = AckAction::None;
    if (!_takePendingAck(requestId, eventName, action)) {
        return;
    }
    const QJsonObject ack = ackObject(payload);
    const bool ok = ack.value(QStringLiteral("status")).toString() == QLatin1String("ok");
    const QString message = ack.value(QStringLiteral("message")).toString();
    if (action == AckAction::InitRadio) {
        if (ok) {
            _startCrsfTransmission();
            _setErrorMessage(QString());
            _setState(Piloting);
        } else {
            _failControl(message.isEmpty() ? tr("Radio initialization was rejected") : message);
        }
    } else {
        _setErrorMessage(ok ? QString() : (message.isEmpty() ? tr("Stopping the radio was rejected") : message));
        _continueRelease();
    }
}

void MerovoControlSession::_onAckFailed(qint64 requestId, const QString &eventName, MerovoSocketClient::AckError error,
                                        const QString &message)
{
    AckAction action = AckAction::None;
    if (!_takePendingAck(requestId, eventName, action)) {
        return;
    }
    QString text;
    if (error == MerovoSocketClient::AckError::Timeout) {
        text = tr("%1 acknowledgement timed out").arg(commandText(action));
    } else if (!message.isEmpty()) {
        text = message;
    } else {
        text = tr("%1 acknowledgement failed").arg(commandText(action));
    }
    if (action == AckAction::InitRadio) {
        _failControl(text);
    } else {
        _setErrorMessage(text);
        _continueRelease();
    }
}

// ---- transmission ----

void MerovoControlSession::_startCrsfTransmission()
{
    _stopCrsfTransmission();
    const QPointer<MerovoChannelMap> map = _channelMap;
    auto source = [map]() { return map ? map->channelVector() : QList<int>(); };
    _crsfTx = new MerovoCrsfTx(_socketClient, source, _towerId, _crsfTxRateHz, this);
    _crsfTx->start();
}

void MerovoControlSession::_stopCrsfTransmission()
{
    if (_crsfTx) {
        _crsfTx->stop();
        delete std::exchange(_crsfTx, nullptr);
    }
}

// ---- releasing ----

void MerovoControlSession::releaseControl()
{
    if (_state != Piloting) {
        return;
    }
    _stopCrsfTransmission();
    _setState(StoppingRadio);
    sendHardwareControl(AckAction::StopRadio);
}

void MerovoControlSession::_continueRelease()
{
    _setState(ReleasingControl);
    _sendUserControl(kSpectator, false);
}

void MerovoControlSession::_onReleaseVerificationTimeout()
{
    if (!_apiClient) {
        _releaseVerificationPending = false;
        _failReleaseVerification(tr("Release could not be verified"));
        return;
    }
    QObject::disconnect(_towersConnection);
    _towersConnection =
        connect(_apiClient, &MerovoApiClient::towersFetched, this, &MerovoControlSession::_onVerificationTowersFetched);
    _apiClient->fetchTowers();
}

void MerovoControlSession::_onVerificationTowersFetched(const MerovoApiResult &result)
{
    QObject::disconnect(_towersConnection);
    if (!_releaseVerificationPending) {
        return;
    }
    _releaseVerificationPending = false;
    QJsonObject record;
    const bool found = result.success() && _findRecord(result.data, record);
    _judgeRelease(found, record.value(QStringLiteral("userControl")).toObject());
}

void MerovoControlSession::_judgeRelease(bool recordFound, const QJsonObject &userControl)
{
    if (!recordFound) {
        _failReleaseVerification(tr("Release could not be verified"));
    } else if (_pilotSlot(userControl) != PilotSlot::Empty) {
        _failReleaseVerification(tr("The terminal still reports a pilot"));
    } else {
        _logDiagnostics(QStringLiteral("controlSession.released"), true);
        _setState(Spectator);
    }
}

void MerovoControlSession::_failReleaseVerification(const QString &reason)
{
    _logDiagnostics(QStringLiteral("controlSession.releaseVerification"), false, QStringLiteral("release_unverified"));
    _setErrorMessage(reason);
    emit releaseVerificationFailed(reason);
}

void MerovoControlSession::retryReleaseVerification()
{
    if (_state != AwaitingReleaseVerification || _releaseVerificationPending) {
        return;
    }
    _releaseVerificationPending = true;
    _releaseVerificationTimer.start();
}

// ---- failures and losses ----

void MerovoControlSession::_failControl(const QString &message)
{
    _stopCrsfTransmission();
    cancelPendingRequests();
    _setErrorMessage(message);
    _setState(Error);
    _logDiagnostics(QStringLiteral("controlSession.error"), false, QStringLiteral("control_failed"));
}

void MerovoControlSession::cancelPendingRequests()
{
    QObject::disconnect(_userControlConnection);
    QObject::disconnect(_towersConnection);
    QObject::disconnect(_resumeConnection);
    _pendingAckAction = AckAction::None;
    _pendingAckId = -1;
    _releaseVerificationPending = false;
    _releaseVerificationTimer.stop();
}

void MerovoControlSession::resetToSpectator()
{
    _stopCrsfTransmission();
    cancelPendingRequests();
    _overrideRequested = false;
    _resumePending = false;
    _setState(Spectator);
}

void MerovoControlSession::stopRadioForTeardown()
{
    if (_state != Piloting) {
        return;
    }
    _stopCrsfTransmission();
    _setState(StoppingRadio);
    sendHardwareControl(AckAction::StopRadio);
}

void MerovoControlSession::_stopForControlLoss(const QString &message, const QString &operation, bool resume)
{
    if (_state != StartingRadio && _state != Piloting) {
        return;
    }
    _stopCrsfTransmission();
    cancelPendingRequests();
    _overrideRequested = false;
    _setState(Spectator);
    _resumePending = resume;
    _setErrorMessage(message);
    _logDiagnostics(operation, false, QStringLiteral("control_lost"));
}

void MerovoControlSession::_onSocketStateChanged()
{
    if (!_socketClient || _socketClient->state() != MerovoSocketClient::State::Connected) {
        _stopForControlLoss(tr("Connection to Merovo was lost"), QStringLiteral("controlSession.connectionLost"), true);
    } else {
        attemptControlResume();
    }
}

void MerovoControlSession::handleTerminalOffline()
{
    _stopForControlLoss(tr("Terminal went offline"), QStringLiteral("controlSession.terminalOffline"), true);
}

void MerovoControlSession::_onInputSourceChanged()
{
    _updateBlockReason();
    if (_channelMap && _channelMap->hasActiveJoystick()) {
        return;
    }
    if (_state == RequestingControl || _state == AwaitingTakeoverConfirmation) {
        // The request stays at the server; its answer is no longer listened to.
        resetToSpectator();
        _setErrorMessage(tr("Controller input was lost"));
        return;
    }
    _stopForControlLoss(tr("Controller input was lost"), QStringLiteral("controlSession.inputLost"), false);
}

void MerovoControlSession::setPermissions(bool canOperate, bool hasTxPermission)
{
    if (canOperate == _canOperate && hasTxPermission == _hasTxPermission) {
        return;
    }
    _canOperate = canOperate;
    _hasTxPermission = hasTxPermission;
    if (!canOperate || !hasTxPermission) {
        resetToSpectator();
    }
    _updateBlockReason();
}

void MerovoControlSession::setTerminalOnline(bool online)
{
    if (online == _terminalOnline) {
        return;
    }
    _terminalOnline = online;
    _updateBlockReason();
    if (online) {
        attemptControlResume();
    }
}

// ---- resuming ----

void MerovoControlSession::attemptControlResume()
{
    if (!_resumePending || _state != Spectator || !_apiClient || !_socketClient
        || _socketClient->state() != MerovoSocketClient::State::Connected || blockReason() != None) {
        return;
    }
    _setState(StartingRadio);
    QObject::disconnect(_resumeConnection);
    _resumeConnection =
        connect(_apiClient, &MerovoApiClient::towersFetched, this, &MerovoControlSession::_onResumeTowersFetched);
    _apiClient->fetchTowers();
}

void MerovoControlSession::_onResumeTowersFetched(const MerovoApiResult &result)
{
    QObject::disconnect(_resumeConnection);
    if (_state != StartingRadio || !_resumePending) {
        return;
    }
    if (!result.success() || !result.data.isArray()) {
        _abandonResume(tr("Control could not be restored"), QStringLiteral("tower_read_failed"));
        return;
    }
    QJsonObject record;
    if (!_findRecord(result.data, record)) {
        _abandonResume(tr("Control could not be restored"), QStringLiteral("tower_not_found"));
        return;
    }
    switch (_pilotSlot(record.value(QStringLiteral("userControl")).toObject())) {
    case PilotSlot::Empty:
        _abandonResume(tr("Control was not restored: the pilot role is no longer held"),
                       QStringLiteral("pilot_role_cleared"));
        return;
    case PilotSlot::Foreign:
        _abandonResume(tr("Control was not restored: another user is the pilot"), QStringLiteral("pilot_role_foreign"));
        return;
    case PilotSlot::Own:
        break;
    }
    _resumePending = false;
    _radioConfig = radioConfigFrom(result);
    _logDiagnostics(QStringLiteral("controlSession.resumeInitRadio"), true);
    sendHardwareControl(AckAction::InitRadio);
}

void MerovoControlSession::_abandonResume(const QString &message, const QString &reason)
{
    _resumePending = false;
    _setState(Spectator);
    _setErrorMessage(message);
    _logDiagnostics(QStringLiteral("controlSession.resumeAbandoned"), false, reason);
}

// ---- events ----

void MerovoControlSession::_onEventReceived(const QString &eventName, const QJsonArray &arguments)
{
    if (eventName != kControlsUpdatedEvent) {
        return;
    }
    for (const QJsonValue &argument : arguments) {
        const QJsonObject terminal = argument.toObject();
        if (!argument.isObject() || terminal.value(QStringLiteral("tower_id")).toString() != _towerId.text()) {
            continue;
        }
        const QJsonObject userControl = terminal.value(QStringLiteral("userControl")).toObject();
        const PilotSlot slot = _pilotSlot(userControl);
        if (_releaseVerificationPending) {
            _releaseVerificationPending = false;
            _releaseVerificationTimer.stop();
            _judgeRelease(true, userControl);
        } else if (_resumePending && slot != PilotSlot::Own) {
            _abandonResume(tr("Control was not restored: the pilot role changed"), QStringLiteral("pilot_role_changed"));
        } else if (slot == PilotSlot::Foreign) {
            _stopForControlLoss(tr("Control was taken over by another user"),
                                QStringLiteral("controlSession.externalTakeover"), false);
        }
        return;
    }
}

MerovoControlSession::PilotSlot MerovoControlSession::_pilotSlot(const QJsonObject &userControl) const
{
    const QJsonValue pilot = userControl.value(kPilot);
    if (pilot.isUndefined() || pilot.isNull() || (pilot.isObject() && pilot.toObject().isEmpty())) {
        return PilotSlot::Empty;
    }
    const QString pilotId =
        pilot.toObject().value(QStringLiteral("user")).toObject().value(QStringLiteral("_id")).toString();
    return pilotId == _userId ? PilotSlot::Own : PilotSlot::Foreign;
}

bool MerovoControlSession::_isOwnRecord(const QJsonObject &record) const
{
    const QJsonValue mongoId = record.value(QStringLiteral("_id"));
    const QJsonValue towerId = record.value(QStringLiteral("id"));
    return (mongoId.isString() && mongoId.toString() == _towerMongoId.text())
           || (towerId.isString() && towerId.toString() == _towerId.text());
}

bool MerovoControlSession::_findRecord(const QJsonValue &data, QJsonObject &record) const
{
    if (!data.isArray()) {
        return false;
    }
    for (const QJsonValue &value : data.toArray()) {
        if (value.isObject() && _isOwnRecord(value.toObject())) {
            record = value.toObject();
            return true;
        }
    }
    return false;
}

// ---- state ----

void MerovoControlSession::_setState(State state)
{
    if (state != _state) {
        _state = state;
        emit stateChanged();
    }
}

void MerovoControlSession::_setErrorMessage(const QString &message)
{
    if (message != _errorMessage) {
        _errorMessage = message;
        emit errorChanged();
    }
}

void MerovoControlSession::_updateBlockReason()
{
    const BlockReason reason = blockReason();
    if (reason != _blockReason) {
        _blockReason = reason;
        emit blockReasonChanged();
    }
}

void MerovoControlSession::_logDiagnostics(const QString &operation, bool success, const QString &errorType) const
{
    MerovoDiagnostics::log(operation, success, 0, errorType);
}

#include "moc_MerovoControlSession.cpp"
