#include "MerovoConnectionController.h"

#include "Fact.h"
#include "MerovoApiClient.h"
#include "MerovoAuthClient.h"
#include "MerovoDiagnostics.h"
#include "MerovoService.h"
#include "MerovoSocketClient.h"
#include "MerovoSettings.h"
#include "MerovoTerminalModel.h"
#include "SettingsManager.h"
#include "VideoManager.h"
#include "VideoSettings.h"

#include <QtCore/QJsonObject>

#include <gst/gst.h>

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
        bool listed = false;
        for (int row = 0; _additionalVideoStreams && row < _additionalVideoStreams->rowCount() && !listed; ++row) {
            listed = _additionalVideoStreams->data(_additionalVideoStreams->index(row), MerovoAdditionalVideoStreams::StreamIdRole)
                         .toString()
                     == streamId;
        }
        if (!listed) {
            return;
        }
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

    const MerovoIdentifier<MerovoMongoIdTag> mongoId(terminal->mongoId);
    const MerovoIdentifier<MerovoTowerIdTag> tower(towerId);
    MerovoSocketClient *socket = _service->socketClient();
    _videoProvider = new MerovoVideoProvider(api, socket, _service->rtspBaseUrl(), _service->whepBaseUrl(), mongoId, tower,
                                             this, _timings.videoStepMs, _timings.videoReadyMs);
    _additionalVideoStreams = new MerovoAdditionalVideoStreams(socket, _service->rtspBaseUrl(), tower, this);
    _additionalVideoStreams->setTerminalStreams(terminal->additionalVideoStreams);
    connect(_additionalVideoStreams, &QAbstractItemModel::dataChanged, this,
            &MerovoConnectionController::_handleStreamsDataChanged);
    _applyVideoTransport();
    if (MerovoSettings *settings = merovoSettings()) {
        connect(settings->videoTransport(), &Fact::rawValueChanged, _videoProvider, [this] { _applyVideoTransport(); });
    }
    connect(_videoProvider, &MerovoVideoProvider::streamUrlChanged, this, &MerovoConnectionController::_handleStreamUrlChanged);
    connect(_videoProvider, &MerovoVideoProvider::stateChanged, this, &MerovoConnectionController::_handleVideoStateChanged);
    disconnect(_streamingConnection);
    _streamingConnection = connect(VideoManager::instance(), &VideoManager::streamingChanged, this,
                                   &MerovoConnectionController::_handleStreamingChanged);
    _mavlinkLink = new MerovoMavlinkLink(api, socket, mongoId, tower, this, _timings.tunnelStepMs);
    MerovoSettings *settings = merovoSettings();
    const double rate = settings ? settings->crsfTxRateHz()->rawValue().toDouble() : 10.0;
    _controlSession = new MerovoControlSession(api, socket, _service->channelMap(), mongoId, tower,
                                               _service->authClient()->userId(), terminal->online, rate, this,
                                               _timings.controlStepMs);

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
    if (settingFlag(&MerovoSettings::autostartVideo, true)) {
        disconnect(_mediaStreamsConnection);
        _waitForVideoBeforeMavlink = _mavlinkAutoConnect;
        if (_waitForVideoBeforeMavlink) {
            _mediaStreamsConnection = connect(_service->apiClient(), &MerovoApiClient::mediaStreamsFetched, this,
                                              &MerovoConnectionController::_handleMediaStreams);
        }
        _videoProvider->refreshStatus();
    } else {
        _startTunnelIfWanted();
    }
}

void MerovoConnectionController::_startTunnelIfWanted()
{
    if (_service && _service->canOperate() && _mavlinkAutoConnect && _mavlinkLink
        && _mavlinkLink->state() == MerovoMavlinkLink::State::Idle) {
        _mavlinkLink->startProvisioning();
    }
}

bool MerovoConnectionController::whepTransportAvailable()
{
    SettingsManager *settings = SettingsManager::instance();
    if (!settings || !settings->videoSettings() || !settings->videoSettings()->webrtcAvailable()) {
        return false;
    }
    // GStreamer is the video layer's to set up (its plugin paths come first); before that
    // nothing can play. Once up, its registry does not change, so it is asked once.
    if (!gst_is_initialized()) {
        return false;
    }
    static const bool client = [] {
        GstElementFactory *factory = gst_element_factory_find("whepclientsrc");
        if (!factory) {
            return false;
        }
        gst_object_unref(factory);
        return true;
    }();
    return client;
}

void MerovoConnectionController::_applyVideoTransport()
{
    if (!_videoProvider) {
        return;
    }
    MerovoSettings *merovo = merovoSettings();
    const uint transport = merovo ? merovo->videoTransport()->rawValue().toUInt() : 0;
    const bool whep = transport == 1 && whepTransportAvailable();
    _videoProvider->setTransport(whep ? MerovoVideoProvider::Transport::Whep : MerovoVideoProvider::Transport::Rtsp);
}

void MerovoConnectionController::_handleStreamUrlChanged()
{
    if (!_videoProvider || _videoProvider->streamUrl().isEmpty()) {
        return;
    }
    updateVideoOverride();
    _waitForVideoBeforeMavlink = false;
    disconnect(_mediaStreamsConnection);
    _startTunnelIfWanted();
}

void MerovoConnectionController::_handleVideoStateChanged()
{
    if (!_videoProvider) {
        return;
    }
    const MerovoVideoProvider::State state = _videoProvider->state();
    if (state == MerovoVideoProvider::State::Ready) {
        return;
    }
    _videoSeenStreaming = false;
    if (state == MerovoVideoProvider::State::Idle) {
        updateVideoOverride();
    } else if (state == MerovoVideoProvider::State::Error && _waitForVideoBeforeMavlink) {
        _waitForVideoBeforeMavlink = false;
        disconnect(_mediaStreamsConnection);
        _startTunnelIfWanted();
    }
}

void MerovoConnectionController::_handleMediaStreams(const MerovoApiResult &result)
{
    if (!_waitForVideoBeforeMavlink) {
        return;
    }
    if (result.success() && result.data.isArray()) {
        const QJsonArray streams = result.data.toArray();
        QJsonObject stream;
        for (const QJsonValue &entry : streams) {
            if (entry.toObject().value(QStringLiteral("stream_id")).toString() == _activeTowerId) {
                stream = entry.toObject();
                break;
            }
        }
        // A server that lists one stream under another id still means this terminal's.
        if (stream.isEmpty() && streams.size() == 1) {
            stream = streams.at(0).toObject();
        }
        if (!stream.isEmpty() && stream.value(QStringLiteral("stream_status")).toString() == QLatin1String("ready")) {
            return;
        }
    }
    _waitForVideoBeforeMavlink = false;
    disconnect(_mediaStreamsConnection);
    _startTunnelIfWanted();
}

void MerovoConnectionController::_handleStreamingChanged()
{
    if (!_videoProvider) {
        return;
    }
    if (VideoManager::instance()->streaming()) {
        _videoSeenStreaming = true;
        _videoProvider->setStreamStalled(false);
    } else if (_videoSeenStreaming) {
        _videoProvider->setStreamStalled(_videoProvider->state() == MerovoVideoProvider::State::Ready);
    }
}

int MerovoConnectionController::_selectedStreamRow() const
{
    for (int row = 0; _additionalVideoStreams && row < _additionalVideoStreams->rowCount(); ++row) {
        if (_additionalVideoStreams->data(_additionalVideoStreams->index(row), MerovoAdditionalVideoStreams::StreamIdRole).toString()
            == _selectedStreamId) {
            return row;
        }
    }
    return -1;
}

void MerovoConnectionController::_handleStreamsDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                                           const QList<int> &roles)
{
    if (_selectedStreamId.isEmpty() || (!roles.isEmpty() && !roles.contains(MerovoAdditionalVideoStreams::MediaUrlRole))) {
        return;
    }
    const int row = _selectedStreamRow();
    if (row >= topLeft.row() && row <= bottomRight.row()) {
        updateVideoOverride();
    }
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
        if (_controlSession) {
            _controlSession->setTerminalOnline(true);
        }
    } else {
        _setActionsBlocked(true);
        _setWarning(tr("Terminal went offline"));
        if (_controlSession) {
            _controlSession->setTerminalOnline(false);
            _controlSession->handleTerminalOffline();
        }
    }
}

void MerovoConnectionController::_refreshStreams(int topRow, int bottomRow)
{
    if (_activeTowerId.isEmpty() || !_additionalVideoStreams || !_service) {
        return;
    }
    MerovoTerminalModel *model = _service->terminalModel();
    for (int row = topRow; row <= bottomRow; ++row) {
        if (model->data(model->index(row), MerovoTerminalModel::TowerIdRole).toString() == _activeTowerId) {
            const std::optional<MerovoTerminalModel::TerminalEntry> terminal = model->findTerminal(_activeTowerId);
            _additionalVideoStreams->setTerminalStreams(terminal ? terminal->additionalVideoStreams : QJsonArray());
            updateVideoOverride();
            return;
        }
    }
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
    if (!_service) {
        return;
    }
    const bool canOperate = _service->canOperate();
    if (_controlSession) {
        _controlSession->setPermissions(canOperate, canOperate);
    }
    if (_videoProvider) {
        _videoProvider->setAccess(_service->canView(), canOperate);
    }
    if (_additionalVideoStreams) {
        _additionalVideoStreams->setCanOperate(canOperate);
    }
    if (_mavlinkLink) {
        _mavlinkLink->setCanOperate(canOperate);
    }
}

void MerovoConnectionController::updateVideoOverride()
{
    QUrl url;
    if (!_selectedStreamId.isEmpty()) {
        // The chosen extra stream or nothing: never the main stream in its place.
        const int row = _selectedStreamRow();
        if (row >= 0) {
            url = _additionalVideoStreams->data(_additionalVideoStreams->index(row), MerovoAdditionalVideoStreams::MediaUrlRole).toUrl();
        }
    } else if (_videoProvider) {
        url = _videoProvider->streamUrl();
    }
    if (url.isEmpty()) {
        _overrideUrl.clear();
        _overrideDescription.clear();
        VideoManager::instance()->deactivateMerovoVideoOverride();
        return;
    }
    QString description;
    if (_service) {
        if (const std::optional<MerovoTerminalModel::TerminalEntry> terminal = _service->terminalModel()->findTerminal(_activeTowerId)) {
            description = terminal->displayName;
        }
    }
    if (url != _overrideUrl || description != _overrideDescription) {
        _overrideUrl = url;
        _overrideDescription = description;
        VideoManager::instance()->activateMerovoVideoOverride(url, description);
    }
}

void MerovoConnectionController::teardownConnection(bool explicitDisconnect)
{
    _spectatorClaimPending = false;
    _spectatorClaimTimer.stop();
    disconnect(_spectatorClaimConnection);
    if (explicitDisconnect && _controlSession && _controlSession->piloting()) {
        _controlSession->stopRadioForTeardown();
    }
    VideoManager::instance()->deactivateMerovoVideoOverride();
    if (_mavlinkLink) {
        // The reset deletes the tunnel right after, which removes its local link at once.
        if (explicitDisconnect && _mavlinkLink->state() != MerovoMavlinkLink::State::Idle) {
            _mavlinkLink->disconnectExplicit();
        } else {
            _mavlinkLink->resetLocally();
        }
    }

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
    if (_controlSession) {
        _controlSession->resetToSpectator();
    }
    delete std::exchange(_controlSession, nullptr);
    delete std::exchange(_videoProvider, nullptr);
    delete std::exchange(_additionalVideoStreams, nullptr);
    delete std::exchange(_mavlinkLink, nullptr);
}

#include "moc_MerovoConnectionController.cpp"
