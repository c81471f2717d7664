#pragma once

#include "MerovoApiResult.h"
#include "MerovoSocketClient.h"

#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QUrl>

class MerovoApiClient;

// The relayed main video of one connected terminal: switches the terminal's publisher on
// and off, follows it until the media server has the stream, fetches a video token and
// publishes the playable URL. The token lives in memory only. Main thread only.
class MerovoVideoProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString streamError READ streamError NOTIFY streamErrorChanged)
    Q_PROPERTY(bool streamStalled READ streamStalled NOTIFY streamStalledChanged)

public:
    enum class State : quint8 { Idle = 0, Ready = 1, Starting = 2, Stopping = 3, Error = 4 };
    Q_ENUM(State)
    enum class Transport : quint8 { Rtsp = 0, Whep = 1 };
    Q_ENUM(Transport)

    MerovoVideoProvider(MerovoApiClient *apiClient, MerovoSocketClient *socketClient, QUrl rtspBaseUrl, QUrl whepBaseUrl,
                        MerovoIdentifier<MerovoMongoIdTag> terminalId, MerovoIdentifier<MerovoTowerIdTag> towerId,
                        QObject *parent = nullptr, int stepTimeoutMs = 10000, int readyTimeoutMs = 60000);
    ~MerovoVideoProvider() override;

    State state() const { return _state; }
    QString streamError() const { return _streamError; }
    bool streamStalled() const { return _streamStalled; }
    QUrl streamUrl() const { return _streamUrl; }
    Transport transport() const { return _transport; }
    int pollIntervalMs() const { return _pollIntervalMs; }

    void setStreamStalled(bool stalled);
    void setTransport(Transport transport);
    void setAccess(bool canView, bool canOperate);

    Q_INVOKABLE void refreshStatus();
    Q_INVOKABLE void enableVideo(const QJsonValue &videoConfig = QJsonValue());
    Q_INVOKABLE void disableVideo();

    // A relayed stream's address: the base's scheme, authority and query, the stream name
    // as one escaped path segment, pathSuffix, and exactly one "vt" item with the token.
    static QUrl buildRelayUrl(const QUrl &base, const QString &streamName, const QString &pathSuffix,
                              const QString &token);
    // Whether a "stream_id" names one of the terminal's extra camera streams.
    static bool isAdditionalStreamId(const QString &streamId);

signals:
    void stateChanged();
    void streamUrlChanged();
    void streamErrorChanged();
    void streamStalledChanged();

private:
    enum class WaitStep : quint8 {
        None,
        StreamStatus,
        VideoConfig,
        PublishStarted,
        TowerVideoState,
        StreamReady,
        StopConfirmation,
        TokenRequest,
    };
    enum class StatusRequest : quint8 { None, Refresh, Enable, AwaitReady, AwaitStopped };
    enum class AckAction : quint8 { None, Start, Stop };
    enum class Phase : quint8 { None, Starting, Stopping };

    bool _startWait(WaitStep step, const QString &label);
    void _clearWait();
    void _stopTimers();
    void _onWaitTimeout();
    void _onPollTimeout();
    void _pollMediaStatus(StatusRequest request);
    void _requestMediaStatus(StatusRequest request);
    void _onMediaStreams(const MerovoApiResult &result);
    void _completeStop();
    void _resolveVideoConfigThen(AckAction action);
    void _onTowersFetched(const MerovoApiResult &result);
    void _sendHardwareControl(AckAction action);
    bool _ownsAck(qint64 requestId, const QString &eventName) const;
    void _onAckReceived(qint64 requestId, const QString &eventName, const QJsonValue &payload);
    void _onAckFailed(qint64 requestId, const QString &eventName, MerovoSocketClient::AckError error,
                      const QString &message);
    bool _isMainStream(const QJsonObject &object) const;
    void _scanStreamErrors(const QJsonValue &value);
    void _requestToken();
    void _onVideoToken(const MerovoApiResult &result, const QString &token);
    QUrl _buildStreamUrl(const QString &token) const;
    void _onEvent(const QString &eventName, const QJsonArray &arguments);
    void _onTowerState(const QJsonObject &object);
    bool _subscribeEvents();
    void _fail(const QString &message, const QString &errorType = QString());
    void _enterState(State state);
    void _setStreamUrl(const QUrl &url);
    void _setStreamError(const QString &text);
    void _logRecord(const QString &operation, const QString &errorType) const;

    QPointer<MerovoApiClient> _apiClient;
    QPointer<MerovoSocketClient> _socketClient;
    QUrl _rtspBaseUrl;
    QUrl _whepBaseUrl;
    MerovoIdentifier<MerovoMongoIdTag> _terminalId;
    MerovoIdentifier<MerovoTowerIdTag> _towerId;
    QJsonObject _videoConfig;
    QMetaObject::Connection _configConnection;
    QTimer _waitTimer;
    QTimer _pollTimer;
    int _stepTimeoutMs;
    int _readyTimeoutMs;
    int _pollIntervalMs;
    State _state = State::Idle;
    Transport _transport = Transport::Rtsp;
    Phase _phase = Phase::None;
    StatusRequest _pendingStatusRequest = StatusRequest::None;
    WaitStep _waitStep = WaitStep::None;
    AckAction _pendingAckAction = AckAction::None;
    AckAction _configAction = AckAction::None;
    qint64 _pendingAckId = -1;
    bool _emittingAck = false;
    bool _tokenRequestPending = false;
    bool _isStartingSeen = false;
    bool _isReceivingSeen = false;
    bool _streamStalled = false;
    bool _canView = false;
    bool _canOperate = false;
    QUrl _streamUrl;
    QString _videoToken;
    QString _streamError;
    QString _waitLabel;
};
