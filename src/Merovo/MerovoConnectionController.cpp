#include "MerovoConnectionController.h"

#include "Fact.h"
#include "MerovoApiClient.h"
#include "MerovoAuthClient.h"
#include "MerovoDiagnostics.h"
#include "MerovoService.h"
#include "MerovoSettings.h"
#include "MerovoTerminalModel.h"
#include "SettingsManager.h"

namespace {

MerovoSettings *merovoSettings()
{
    SettingsManager *settings = SettingsManager::instance();
    return settings ? settings->merovoSettings() : nullptr;
}

bool settingFlag(SettingsFact *(MerovoSettings::*fact)(), bool fallback)
{
    MerovoSettings *settings = merovoSettings();
    return settings ? (settings->*fact)()->rawValue().toBool() : fallback;
}

} // namespace

MerovoConnectionController::MerovoConnectionController(MerovoService *service, QObject *parent,
                                                       MerovoConnectionTimings timings)
    : QObject(parent)
    , _service(service)
    , _timings(timings)
{
    _spectatorClaimTimer.setSingleShot(true);
    _spectatorClaimTimer.setInterval(_timings.spectatorClaim);
    connect(&_spectatorClaimTimer, &QTimer::timeout, this, &MerovoConnectionController::_handleClaimTimeout);

    if (MerovoTerminalModel *model = service ? service->terminalModel() : nullptr) {
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                    if (roles.isEmpty() || roles.contains(MerovoTerminalModel::OnlineRole)) {
                        _refreshActiveTerminalAvailability();
                    }
                });
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                    _refreshStreams(topLeft.row(), bottomRight.row());
                });
        connect(model, &QAbstractItemModel::rowsRemoved, this, &MerovoConnectionController::_refreshActiveTerminalAvailability);
        connect(model, &QAbstractItemModel::modelReset, this, &MerovoConnectionController::_refreshActiveTerminalAvailability);
    }
    if (service) {
        connect(service, &MerovoService::permissionsChanged, this, &MerovoConnectionController::_handlePermissionsChanged);
    }
}

void MerovoConnectionController::setSelectedStreamId(const QString &streamId)
{
    if (streamId == _selectedStreamId) {
        return;
    }
    // Only a stream the terminal lists can be shown.
    if (!streamId.isEmpty()) {
        return;
    }
    _selectedStreamId = streamId;
    emit selectedStreamIdChanged();
    updateVideoOverride();
}

void MerovoConnectionController::_setWarning(const QString &text)
{
    if (text != _warningMessage) {
        _warningMessage = text;
        emit warningMessageChanged();
    }
}

void MerovoConnectionController::_setActionsBlocked(bool blocked)
{
    if (blocked != _actionsBlocked) {
        _actionsBlocked = blocked;
        emit actionsBlockedChanged();
    }
}

void MerovoConnectionController::connectToTerminal(const QString &towerId)
{
    if (!_activeTowerId.isEmpty()) {
        if (_activeTowerId == towerId) {
            return;
        }
        teardownConnection(false);
    }
    if (!_service || _service->state() != MerovoService::Ready || !_service->canView()) {
        return;
    }
    _setWarning(QString());
    _setActionsBlocked(false);

    const std::optional<MerovoTerminalModel::TerminalEntry> terminal = _service->terminalModel()->findTerminal(towerId);
    if (!terminal || !terminal->online) {
        _setWarning(tr("Terminal is offline"));
        return;
    }
    if (!_service->setState(MerovoService::AcquiringControl)) {
        return;
    }

    const bool canOperate = _service->canOperate();
    const bool claimWanted = canOperate && settingFlag(&MerovoSettings::spectatorClaimOnConnect, true);
    const bool autostartVideo = settingFlag(&MerovoSettings::autostartVideo, true);
    _mavlinkAutoConnect = canOperate && settingFlag(&MerovoSettings::autoConnectMavlink, true);

    MerovoApiClient *api = _service->apiClient();
    if (claimWanted) {
        _spectatorClaimPending = true;
        disconnect(_spectatorClaimConnection);
        _spectatorClaimConnection = connect(api, &MerovoApiClient::userControlSet, this, &MerovoConnectionController::_handleClaimResult);
        _spectatorClaimTimer.start();
        api->setUserControl(MerovoIdentifier<MerovoMongoIdTag>(terminal->mongoId), QStringLiteral("spec"), false,
                            _service->authClient()->userId());
    }

    if (!_service->setState(MerovoService::Provisioning)) {
        _spectatorClaimPending = false;
        _spectatorClaimTimer.stop();
        disconnect(_spectatorClaimConnection);
        return;
    }

    _pushPermissions();
    _activeTowerId = towerId;

    if (!_service->setState(MerovoService::Connected)) {
        _resetConnectionState();
        _activeTowerId.clear();
        return;
    }
    MerovoDiagnostics record;
    record.operation = QStringLiteral("connection.connected");
    record.towerId = towerId;
    record.success = true;
    record.log();
    emit activeTowerIdChanged();
    if (!claimWanted) {
        _runAutoStartSteps();
    } else if (!autostartVideo && !_mavlinkAutoConnect) {
        _autoStartDone = true;
    }
}

void MerovoConnectionController::disconnectFromTerminal()
{
    teardownConnection(false);
}

void MerovoConnectionController::_handleClaimResult(const MerovoApiResult &result)
{
    if (!_spectatorClaimPending) {
        return;
    }
    _spectatorClaimPending = false;
    _spectatorClaimTimer.stop();
    disconnect(_spectatorClaimConnection);
    if (!result.success()) {
        _setWarning(tr("Spectator claim failed"));
    }
    _runAutoStartSteps();
}

void MerovoConnectionController::_handleClaimTimeout()
{
    if (!_spectatorClaimPending) {
        return;
    }
    _spectatorClaimPending = false;
    disconnect(_spectatorClaimConnection);
    _setWarning(tr("Spectator claim timed out"));
    _runAutoStartSteps();
}

void MerovoConnectionController::_runAutoStartSteps()
{
    if (_autoStartDone || _activeTowerId.isEmpty()) {
        return;
    }
    _autoStartDone = true;
    _startTunnelIfWanted();
}

void MerovoConnectionController::_startTunnelIfWanted()
{
}

void MerovoConnectionController::_refreshActiveTerminalAvailability()
{
    if (_activeTowerId.isEmpty() || !_service) {
        return;
    }
    const std::optional<MerovoTerminalModel::TerminalEntry> terminal = _service->terminalModel()->findTerminal(_activeTowerId);
    const bool online = terminal && terminal->online;
    if (online != _actionsBlocked) {
        return;
    }
    if (online) {
        _setActionsBlocked(false);
        _setWarning(QString());
    } else {
        _setActionsBlocked(true);
        _setWarning(tr("Terminal went offline"));
    }
}

void MerovoConnectionController::_refreshStreams(int topRow, int bottomRow)
{
    Q_UNUSED(topRow)
    Q_UNUSED(bottomRow)
}

void MerovoConnectionController::_handlePermissionsChanged()
{
    if (!_service) {
        return;
    }
    if (!_service->canView() && !_activeTowerId.isEmpty()) {
        teardownConnection(false);
        return;
    }
    _pushPermissions();
}

void MerovoConnectionController::_pushPermissions()
{
}

void MerovoConnectionController::updateVideoOverride()
{
}

void MerovoConnectionController::teardownConnection(bool explicitDisconnect)
{
    Q_UNUSED(explicitDisconnect)
    _spectatorClaimPending = false;
    _spectatorClaimTimer.stop();
    disconnect(_spectatorClaimConnection);

    // Only a connection in progress goes back through Releasing: an Error stays visible
    // rather than being covered by "Signed in" over a dead session.
    if (_service && _service->state() == MerovoService::Connected) {
        _service->setState(MerovoService::Releasing);
        _service->setState(MerovoService::Ready);
    }
    _resetConnectionState();

    if (!_activeTowerId.isEmpty()) {
        _activeTowerId.clear();
        emit activeTowerIdChanged();
    }
    _setActionsBlocked(false);
    _setWarning(QString());
}

void MerovoConnectionController::_resetConnectionState()
{
    _autoStartDone = false;
    _waitForVideoBeforeMavlink = false;
    _mavlinkAutoConnect = false;
    _videoSeenStreaming = false;
    _overrideUrl.clear();
    _overrideDescription.clear();
    if (!_selectedStreamId.isEmpty()) {
        _selectedStreamId.clear();
        emit selectedStreamIdChanged();
    }
    disconnect(_mediaStreamsConnection);
    disconnect(_streamingConnection);
}

#include "moc_MerovoConnectionController.cpp"
