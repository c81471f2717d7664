#include "MerovoVideoProvider.h"

#include "MerovoApiClient.h"
#include "MerovoDiagnostics.h"

#include <QtCore/QJsonArray>

namespace {
const QString kHwControl = QStringLiteral("towers:hw_control");
const QString kPublishStarted = QStringLiteral("towers:video_publish_started");
const QString kTowerState = QStringLiteral("towers:state");
const QString kSuffixSeparator = QStringLiteral("_-_-_");
const QString kApiUnavailable = QStringLiteral("Merovo API client is unavailable");

QString textOf(const QJsonObject &object, const QString &key)
{
    return object.value(key).toString();
}

QString commandName(int action)
{
    return action == 1 ? QStringLiteral("init_vtx") : QStringLiteral("stop_vtx");
}

QString resultText(const MerovoApiResult &result, const QString &fallback)
{
    if (!result.message.isEmpty()) {
        return result.message;
    }
    return result.type.isEmpty() ? fallback : result.type;
}
} // namespace

MerovoVideoProvider::MerovoVideoProvider(MerovoApiClient *apiClient, MerovoSocketClient *socketClient,
                                         QUrl rtspBaseUrl, QUrl whepBaseUrl,
                                         MerovoIdentifier<MerovoMongoIdTag> terminalId,
                                         MerovoIdentifier<MerovoTowerIdTag> towerId, QObject *parent,
                                         int stepTimeoutMs, int readyTimeoutMs)
    : QObject(parent)
    , _apiClient(apiClient)
    , _socketClient(socketClient)
    , _rtspBaseUrl(std::move(rtspBaseUrl))
    , _whepBaseUrl(std::move(whepBaseUrl))
    , _terminalId(std::move(terminalId))
    , _towerId(std::move(towerId))
    , _stepTimeoutMs(stepTimeoutMs)
    , _readyTimeoutMs(readyTimeoutMs)
    , _pollIntervalMs(stepTimeoutMs < 500 ? 50 : qMin(stepTimeoutMs / 10, 1000))
{
    _waitTimer.setSingleShot(true);
    _pollTimer.setSingleShot(true);
    connect(&_waitTimer, &QTimer::timeout, this, &MerovoVideoProvider::_onWaitTimeout);
    connect(&_pollTimer, &QTimer::timeout, this, &MerovoVideoProvider::_onPollTimeout);
    if (apiClient) {
        connect(apiClient, &MerovoApiClient::mediaStreamsFetched, this, &MerovoVideoProvider::_onMediaStreams);
        connect(apiClient, &MerovoApiClient::videoTokenFetched, this, &MerovoVideoProvider::_onVideoToken);
    }
    if (socketClient) {
        _subscribeEvents();
        connect(socketClient, &MerovoSocketClient::eventReceived, this, &MerovoVideoProvider::_onEvent);
        connect(socketClient, &MerovoSocketClient::acknowledgementReceived, this, &MerovoVideoProvider::_onAckReceived);
        connect(socketClient, &MerovoSocketClient::acknowledgementFailed, this, &MerovoVideoProvider::_onAckFailed);
    }
}

MerovoVideoProvider::~MerovoVideoProvider()
{
    QObject::disconnect(_configConnection);
}

// ---- properties ----

void MerovoVideoProvider::setStreamStalled(bool stalled)
{
    if (stalled != _streamStalled) {
        _streamStalled = stalled;
        emit streamStalledChanged();
    }
}

void MerovoVideoProvider::setTransport(Transport transport)
{
    if (transport == _transport) {
        return;
    }
    _transport = transport;
    if (_state == State::Ready && !_videoToken.isEmpty()) {
        _setStreamUrl(_buildStreamUrl(_videoToken));
    }
}

void MerovoVideoProvider::setAccess(bool canView, bool canOperate)
{
    _canView = canView;
    _canOperate = canOperate;
    if (!canView || (!canOperate && _phase != Phase::None)) {
        _fail(tr("Video access was revoked"), QStringLiteral("access_revoked"));
    }
}

void MerovoVideoProvider::_enterState(State state)
{
    _state = state;
    if (state != State::Ready && _streamStalled) {
        _streamStalled = false;
        emit streamStalledChanged();
    }
    emit stateChanged();
}

void MerovoVideoProvider::_setStreamUrl(const QUrl &url)
{
    if (url != _streamUrl) {
        _streamUrl = url;
        emit streamUrlChanged();
    }
}

void MerovoVideoProvider::_setStreamError(const QString &text)
{
    if (text != _streamError) {
        _streamError = text;
        emit streamErrorChanged();
    }
}

// ---- waits ----

bool MerovoVideoProvider::_startWait(WaitStep step, const QString &label)
{
    const int deadline = step == WaitStep::StreamReady ? _readyTimeoutMs : _stepTimeoutMs;
    if (deadline <= 0) {
        _waitStep = step;
        _waitLabel = label;
        _onWaitTimeout();
        return false;
    }
    _waitStep = step;
    _waitLabel = label;
    _waitTimer.start(deadline);
    return true;
}

void MerovoVideoProvider::_clearWait()
{
    _stopTimers();
    _waitStep = WaitStep::None;
    _waitLabel.clear();
}

void MerovoVideoProvider::_stopTimers()
{
    _waitTimer.stop();
    _pollTimer.stop();
}

void MerovoVideoProvider::_onWaitTimeout()
{
    const QString label = _waitLabel;
    _pendingStatusRequest = StatusRequest::None;
    _waitStep = WaitStep::None;
    _tokenRequestPending = false;
    _fail(QStringLiteral("%1 timed out").arg(label),
          QStringLiteral("timeout_%1").arg(QString(label).replace(QLatin1Char(' '), QLatin1Char('_'))));
}

void MerovoVideoProvider::_onPollTimeout()
{
    if (_phase == Phase::Starting && _waitStep == WaitStep::StreamReady) {
        _pollMediaStatus(StatusRequest::AwaitReady);
    } else if (_phase == Phase::Stopping && _waitStep == WaitStep::StopConfirmation) {
        _pollMediaStatus(StatusRequest::AwaitStopped);
    }
}

// ---- media status ----

void MerovoVideoProvider::_pollMediaStatus(StatusRequest request)
{
    if (!_apiClient) {
        _fail(kApiUnavailable);
        return;
    }
    _pendingStatusRequest = request;
    _apiClient->fetchMediaStreams(_towerId);
}

void MerovoVideoProvider::_requestMediaStatus(StatusRequest request)
{
    bool opened = false;
    switch (request) {
    case StatusRequest::None:
        return;
    case StatusRequest::Refresh:
    case StatusRequest::Enable:
        opened = _startWait(WaitStep::StreamStatus, QStringLiteral("stream status"));
        break;
    case StatusRequest::AwaitReady:
        opened = _startWait(WaitStep::StreamReady, QStringLiteral("stream ready"));
        break;
    case StatusRequest::AwaitStopped:
        opened = _startWait(WaitStep::StopConfirmation, QStringLiteral("video stop confirmation"));
        break;
    }
    // A wait that failed at once has already ended the operation.
    if (opened) {
        _pollMediaStatus(request);
    }
}

void MerovoVideoProvider::enableVideo(const QJsonValue &videoConfig)
{
    if (!_canOperate || _state == State::Starting) {
        return;
    }
    _clearWait();
    _pendingStatusRequest = StatusRequest::None;
    _tokenRequestPending = false;
    _pendingAckAction = AckAction::None;
    _pendingAckId = -1;
    _videoConfig = videoConfig.toObject();
    _phase = Phase::Starting;
    _isStartingSeen = false;
    _isReceivingSeen = false;
    _videoToken.clear();
    _setStreamError(QString());
    _setStreamUrl(QUrl());
    _enterState(State::Starting);
    _requestMediaStatus(StatusRequest::Enable);
}

void MerovoVideoProvider::refreshStatus()
{
    if (!_canView || _pendingStatusRequest != StatusRequest::None || _tokenRequestPending
        || _waitStep == WaitStep::VideoConfig) {
        return;
    }
    if (_waitStep == WaitStep::StreamReady && _phase == Phase::Starting) {
        if (_startWait(WaitStep::StreamReady, QStringLiteral("stream ready"))) {
            _pollMediaStatus(StatusRequest::AwaitReady);
        }
    } else if (_waitStep == WaitStep::StopConfirmation && _phase == Phase::Stopping) {
        _requestMediaStatus(StatusRequest::AwaitStopped);
    } else {
        _requestMediaStatus(StatusRequest::Refresh);
    }
}

void MerovoVideoProvider::_onMediaStreams(const MerovoApiResult &result)
{
    if (_pendingStatusRequest == StatusRequest::None) {
        return;
    }
    const StatusRequest request = std::exchange(_pendingStatusRequest, StatusRequest::None);
    _scanStreamErrors(result.data);
    if (!result.success()) {
        _fail(resultText(result, tr("Failed to fetch video stream status")));
        return;
    }

    QJsonObject stream;
    if (result.data.isObject()) {
        stream = result.data.toObject();
    } else if (result.data.isArray()) {
        QJsonObject firstUnsuffixed;
        bool found = false;
        for (const QJsonValue &value : result.data.toArray()) {
            const QJsonObject object = value.toObject();
            if (!value.isObject() || isAdditionalStreamId(textOf(object, QStringLiteral("stream_id")))) {
                continue;
            }
            if (textOf(object, QStringLiteral("stream_id")) == _towerId.text()) {
                stream = object;
                found = true;
                break;
            }
            if (firstUnsuffixed.isEmpty()) {
                firstUnsuffixed = object;
            }
        }
        if (!found) {
            stream = firstUnsuffixed;
        }
    }
    const QString status = textOf(stream, QStringLiteral("stream_status"));

    if (request == StatusRequest::AwaitStopped || _phase == Phase::Stopping) {
        if (status == QLatin1String("stopped")) {
            _completeStop();
        } else if (_waitStep == WaitStep::StopConfirmation) {
            _pollTimer.start(_pollIntervalMs);
        }
        return;
    }
    if (status == QLatin1String("ready")) {
        _clearWait();
        _requestToken();
        return;
    }
    switch (request) {
    case StatusRequest::Refresh:
        _clearWait();
        if (status == QLatin1String("stopped")) {
            _setStreamUrl(QUrl());
        }
        if (_phase == Phase::None) {
            _enterState(State::Idle);
        }
        break;
    case StatusRequest::AwaitReady:
        if (_waitStep == WaitStep::StreamReady) {
            _pollTimer.start(_pollIntervalMs);
        }
        break;
    case StatusRequest::Enable:
        _clearWait();
        _resolveVideoConfigThen(AckAction::Start);
        break;
    default:
        break;
    }
}

void MerovoVideoProvider::disableVideo()
{
    if (!_canOperate || _state == State::Stopping) {
        return;
    }
    _clearWait();
    _tokenRequestPending = false;
    _pendingAckAction = AckAction::None;
    _pendingAckId = -1;
    _phase = Phase::Stopping;
    _pendingStatusRequest = StatusRequest::None;
    _setStreamError(QString());
    _enterState(State::Stopping);
    _resolveVideoConfigThen(AckAction::Stop);
}

void MerovoVideoProvider::_completeStop()
{
    _clearWait();
    _phase = Phase::None;
    _pendingStatusRequest = StatusRequest::None;
    _videoToken.clear();
    _setStreamUrl(QUrl());
    _enterState(State::Idle);
}

// ---- publisher configuration and the hardware command ----

void MerovoVideoProvider::_resolveVideoConfigThen(AckAction action)
{
    if (!_videoConfig.isEmpty()) {
        _sendHardwareControl(action);
        return;
    }
    if (!_apiClient) {
        _fail(kApiUnavailable);
        return;
    }
    _configAction = action;
    if (!_startWait(WaitStep::VideoConfig, QStringLiteral("video configuration"))) {
        return;
    }
    QObject::disconnect(_configConnection);
    _configConnection = connect(_apiClient, &MerovoApiClient::towersFetched, this, &MerovoVideoProvider::_onTowersFetched);
    _apiClient->fetchTowers();
}

void MerovoVideoProvider::_onTowersFetched(const MerovoApiResult &result)
{
    QObject::disconnect(_configConnection);
    if (_waitStep != WaitStep::VideoConfig) {
        return;
    }
    const AckAction action = std::exchange(_configAction, AckAction::None);
    if (result.success() && result.data.isArray()) {
        for (const QJsonValue &value : result.data.toArray()) {
            const QJsonObject terminal = value.toObject();
            if (!value.isObject()
                || (textOf(terminal, QStringLiteral("_id")) != _terminalId.text()
                    && textOf(terminal, QStringLiteral("id")) != _towerId.text())) {
                continue;
            }
            const QJsonObject source =
                terminal.value(QStringLiteral("settings")).toObject().value(QStringLiteral("video")).toObject();
            const QJsonValue sources = source.value(QStringLiteral("video_sources"));
            const QJsonValue bitrate = source.value(QStringLiteral("bitrate"));
            const QJsonValue mode = source.value(QStringLiteral("mode"));
            const QJsonValue port = source.value(QStringLiteral("port_num"));
            if (!sources.isArray() || sources.toArray().isEmpty() || !bitrate.isDouble() || !mode.isString()
                || !port.isString()) {
                _videoConfig = QJsonObject();
            } else {
                _videoConfig = QJsonObject{
                    {QStringLiteral("video_sources"), sources},
                    {QStringLiteral("bitrate"), bitrate},
                    {QStringLiteral("mode"), mode},
                    {QStringLiteral("p2p_enabled"), false},
                    {QStringLiteral("p2p_only"), false},
                    {QStringLiteral("port_num"), port},
                    {QStringLiteral("smart_compression"), source.contains(QStringLiteral("smart_compression"))
                                                              ? source.value(QStringLiteral("smart_compression"))
                                                              : QJsonValue(QJsonValue::Null)},
                };
            }
            break;
        }
    }
    if (_videoConfig.isEmpty()) {
        _fail(tr("Video configuration is unavailable for this terminal"), QStringLiteral("video_config_unavailable"));
        return;
    }
    _clearWait();
    _sendHardwareControl(action);
}

void MerovoVideoProvider::_sendHardwareControl(AckAction action)
{
    if (!_canOperate) {
        return;
    }
    if (!_socketClient) {
        _fail(tr("Merovo socket client is unavailable"));
        return;
    }
    const QJsonObject payload{
        {QStringLiteral("tower_id"), _towerId.text()},
        {QStringLiteral("cmd"), commandName(int(action))},
        {QStringLiteral("config"), _videoConfig},
    };
    _pendingAckAction = action;
    _pendingAckId = -1;
    _emittingAck = true;
    const qint64 id = _socketClient->emitWithAck(kHwControl, payload, _stepTimeoutMs);
    _emittingAck = false;
    if (_pendingAckAction != AckAction::None) {
        _pendingAckId = id;
    }
}

bool MerovoVideoProvider::_ownsAck(qint64 requestId, const QString &eventName) const
{
    // The control session sends the same event: only our own request id counts.
    return eventName == kHwControl && _pendingAckAction != AckAction::None
           && (_emittingAck || requestId == _pendingAckId);
}

void MerovoVideoProvider::_onAckReceived(qint64 requestId, const QString &eventName, const QJsonValue &payload)
{
    if (!_ownsAck(requestId, eventName)) {
        return;
    }
    const AckAction action = std::exchange(_pendingAckAction, AckAction::None);
    _pendingAckId = -1;
    QJsonObject reply;
    if (payload.isObject()) {
        reply = payload.toObject();
    } else if (payload.isArray() && !payload.toArray().isEmpty()) {
        reply = payload.toArray().first().toObject();
    }
    if (textOf(reply, QStringLiteral("status")) != QLatin1String("ok")) {
        const QString message = textOf(reply, QStringLiteral("message"));
        _fail(message.isEmpty() ? tr("Video publisher command was rejected") : message);
        return;
    }
    if (action == AckAction::Stop) {
        _setStreamUrl(QUrl());
        _requestMediaStatus(StatusRequest::AwaitStopped);
        return;
    }
    if (!_subscribeEvents()) {
        _fail(tr("Failed to subscribe to video publisher events"));
        return;
    }
    _startWait(WaitStep::PublishStarted, QStringLiteral("video publish started"));
}

void MerovoVideoProvider::_onAckFailed(qint64 requestId, const QString &eventName, MerovoSocketClient::AckError error,
                                       const QString &message)
{
    if (!_ownsAck(requestId, eventName)) {
        return;
    }
    const AckAction action = std::exchange(_pendingAckAction, AckAction::None);
    _pendingAckId = -1;
    const QString command = commandName(int(action));
    if (error == MerovoSocketClient::AckError::Timeout) {
        _fail(QStringLiteral("%1 acknowledgement timed out").arg(command));
    } else {
        _fail(message.isEmpty() ? QStringLiteral("%1 acknowledgement failed").arg(command) : message);
    }
}

bool MerovoVideoProvider::_subscribeEvents()
{
    if (!_socketClient) {
        return false;
    }
    const bool published = _socketClient->subscribe(kPublishStarted);
    const bool state = _socketClient->subscribe(kTowerState);
    return published && state;
}

// ---- stream ownership and errors ----

bool MerovoVideoProvider::isAdditionalStreamId(const QString &streamId)
{
    const qsizetype at = streamId.lastIndexOf(kSuffixSeparator);
    return at >= 0 && at + kSuffixSeparator.size() < streamId.size();
}

bool MerovoVideoProvider::_isMainStream(const QJsonObject &object) const
{
    const QString streamId = textOf(object, QStringLiteral("stream_id"));
    QString owner = textOf(object, QStringLiteral("tower_id"));
    if (owner.isEmpty()) {
        owner = streamId;
    }
    return !isAdditionalStreamId(streamId) && owner == _towerId.text();
}

void MerovoVideoProvider::_scanStreamErrors(const QJsonValue &value)
{
    if (value.isArray()) {
        for (const QJsonValue &element : value.toArray()) {
            _scanStreamErrors(element);
        }
        return;
    }
    if (!value.isObject()) {
        return;
    }
    const QJsonObject object = value.toObject();
    const QString error = textOf(object, QStringLiteral("stream_error"));
    const bool ownerless =
        textOf(object, QStringLiteral("tower_id")).isEmpty() && textOf(object, QStringLiteral("stream_id")).isEmpty();
    if (!error.isEmpty() && (ownerless || _isMainStream(object))) {
        _setStreamError(error);
    }
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (it.key() != QLatin1String("stream_error")) {
            _scanStreamErrors(it.value());
        }
    }
}

// ---- token and URL ----

void MerovoVideoProvider::_requestToken()
{
    if (!_canView) {
        return;
    }
    if (!_apiClient) {
        _fail(kApiUnavailable);
        return;
    }
    _pendingStatusRequest = StatusRequest::None;
    _tokenRequestPending = true;
    if (_startWait(WaitStep::TokenRequest, QStringLiteral("video token"))) {
        _apiClient->fetchVideoToken(_terminalId);
    }
}

void MerovoVideoProvider::_onVideoToken(const MerovoApiResult &result, const QString &token)
{
    if (!std::exchange(_tokenRequestPending, false)) {
        return;
    }
    if (!result.success()) {
        _fail(resultText(result, tr("Failed to fetch video token")));
        return;
    }
    if (token.isEmpty()) {
        _fail(tr("Video token response was empty"));
        return;
    }
    _clearWait();
    _phase = Phase::None;
    _videoToken = token;
    _setStreamUrl(_buildStreamUrl(token));
    _enterState(State::Ready);
}

QUrl MerovoVideoProvider::_buildStreamUrl(const QString &token) const
{
    return _transport == Transport::Whep ? buildRelayUrl(_whepBaseUrl, _towerId.text(), QStringLiteral("/whep"), token)
                                         : buildRelayUrl(_rtspBaseUrl, _towerId.text(), QString(), token);
}

QUrl MerovoVideoProvider::buildRelayUrl(const QUrl &base, const QString &streamName, const QString &pathSuffix,
                                        const QString &token)
{
    QUrl url = base;
    QString path = base.path(QUrl::FullyEncoded);
    if (!path.endsWith(QLatin1Char('/'))) {
        path += QLatin1Char('/');
    }
    path += QString::fromLatin1(QUrl::toPercentEncoding(streamName)) + pathSuffix;
    url.setPath(path, QUrl::TolerantMode);

    QStringList items;
    const QString query = base.query(QUrl::FullyEncoded);
    for (const QString &item : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const QString key = QUrl::fromPercentEncoding(item.section(QLatin1Char('='), 0, 0).toLatin1());
        if (key != QLatin1String("vt")) {
            items.append(item);
        }
    }
    items.append(QStringLiteral("vt=") + QString::fromLatin1(QUrl::toPercentEncoding(token)));
    url.setQuery(items.join(QLatin1Char('&')), QUrl::TolerantMode);
    return url;
}

// ---- socket events ----

void MerovoVideoProvider::_onEvent(const QString &eventName, const QJsonArray &arguments)
{
    _scanStreamErrors(arguments);
    if (eventName == kPublishStarted) {
        if (_phase == Phase::Starting && _waitStep == WaitStep::PublishStarted) {
            _startWait(WaitStep::TowerVideoState, QStringLiteral("tower video state"));
        } else {
            _logRecord(QStringLiteral("video.publishStarted.ignored"), QStringLiteral("unexpected_step"));
        }
    } else if (eventName == kTowerState) {
        for (const QJsonValue &argument : arguments) {
            if (argument.isObject()) {
                _onTowerState(argument.toObject());
            }
        }
    }
}

void MerovoVideoProvider::_onTowerState(const QJsonObject &object)
{
    if (!_isMainStream(object)) {
        QString owner = textOf(object, QStringLiteral("tower_id"));
        if (owner.isEmpty()) {
            owner = textOf(object, QStringLiteral("stream_id"));
        }
        _logRecord(QStringLiteral("video.state.ignored"), QStringLiteral("tower_mismatch_") + owner);
        return;
    }
    const QString status = textOf(object, QStringLiteral("stream_status"));
    if (status == QLatin1String("stopped") && _phase == Phase::Stopping) {
        _completeStop();
    } else if (status == QLatin1String("ready") && _phase == Phase::Starting) {
        _clearWait();
        _requestToken();
    }

    const QJsonObject module =
        object.value(QStringLiteral("state")).toObject().value(QStringLiteral("videoModule")).toObject();
    if (module.isEmpty()) {
        return;
    }
    if (_phase == Phase::Stopping) {
        if (module.contains(QStringLiteral("isOn")) && !module.value(QStringLiteral("isOn")).toBool()) {
            _completeStop();
        }
    } else if (_phase == Phase::Starting && _waitStep == WaitStep::TowerVideoState) {
        if (module.value(QStringLiteral("isOn")).toBool()) {
            _requestMediaStatus(StatusRequest::AwaitReady);
            return;
        }
        bool progress = false;
        if (module.value(QStringLiteral("isStarting")).toBool() && !_isStartingSeen) {
            _isStartingSeen = true;
            progress = true;
        }
        if (module.value(QStringLiteral("isReceiving")).toBool() && !_isReceivingSeen) {
            _isReceivingSeen = true;
            progress = true;
        }
        if (progress) {
            _startWait(WaitStep::TowerVideoState, QStringLiteral("tower video state"));
        }
    }
}

// ---- failure ----

void MerovoVideoProvider::_fail(const QString &message, const QString &errorType)
{
    _clearWait();
    _tokenRequestPending = false;
    _pendingAckAction = AckAction::None;
    _pendingAckId = -1;
    _phase = Phase::None;
    _pendingStatusRequest = StatusRequest::None;
    _videoToken.clear();
    _setStreamError(message);
    if (!_canView) {
        _setStreamUrl(QUrl());
    }
    _enterState(State::Error);
    _logRecord(QStringLiteral("video_flow"), errorType.isEmpty() ? QStringLiteral("flow_error") : errorType);
}

void MerovoVideoProvider::_logRecord(const QString &operation, const QString &errorType) const
{
    MerovoDiagnostics record;
    record.operation = operation;
    record.towerId = _towerId.text();
    record.errorType = errorType;
    record.log();
}

#include "moc_MerovoVideoProvider.cpp"
