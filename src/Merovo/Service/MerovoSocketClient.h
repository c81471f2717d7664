#pragma once

#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonValue>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtNetwork/QAbstractSocket>

class QNetworkAccessManager;
class QWebSocket;

namespace MerovoEngineIo {
struct Packet;
}

// The cloud service's one Socket.IO connection (Engine.IO 4 over a WebSocket, default
// namespace, text frames): heartbeats, reconnects, rooms, subscribed events and
// acknowledged hardware-control requests. Main thread only.
class MerovoSocketClient : public QObject
{
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(ErrorType errorType READ errorType NOTIFY errorChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorChanged)

public:
    enum class State : quint8 { Disconnected, Connecting, Reconnecting, Connected, Error };
    Q_ENUM(State)
    enum class ErrorType : quint8 {
        None,
        InvalidConfiguration,
        MainThreadRequired,
        TransportError,
        ProtocolError,
        PingTimeout,
        ConnectError,
    };
    Q_ENUM(ErrorType)
    enum class AckError : quint8 { None, NotConnected, InvalidEvent, InvalidTimeout, EncodeError, Timeout, ConnectionLost };
    Q_ENUM(AckError)

    // The fixed timings; tests shorten them.
    struct Timings
    {
        int reconnectBaseMs = 250;
        int reconnectMaxMs = 4000;
        int stableConnectionMs = 10000;
        int applicationPingMs = 1000;
        int applicationPingAckMs = 5000;
        // A socket whose server sends no open packet this long after the WebSocket
        // handshake is dropped and reconnected.
        int openDeadlineMs = 20000;
    };

    static constexpr qint64 kMaxPayloadLimit = 50000000;

    MerovoSocketClient(const QUrl &url, const QString &organizationId, QObject *parent = nullptr);
    ~MerovoSocketClient() override;

    void setTimings(const Timings &timings) { _timings = timings; }
    // Whose cookie jar gives the handshake its session cookies; held weakly.
    void setNetworkAccessManager(QNetworkAccessManager *manager);

    State state() const { return _state; }
    ErrorType errorType() const { return _errorType; }
    QString errorMessage() const { return _errorMessage; }
    static QString errorTypeText(ErrorType type);

    void connectToServer();
    void disconnectFromServer();

    bool subscribe(const QString &eventName);
    bool emitEvent(const QString &eventName, const QJsonValue &data = QJsonValue(QJsonValue::Undefined));
    bool sendEvent(const QString &eventName, const QJsonValue &data, qint64 ackId);
    qint64 emitWithAck(const QString &eventName, const QJsonValue &data, int timeoutMs);
    void failPendingAcks(AckError error, const QString &message);

    // What the tests read: the delay of the scheduled reconnect (0 when none) and the
    // payload limit of this connection.
    int reconnectDelayMs() const { return _reconnectTimer.isActive() ? _reconnectTimer.interval() : 0; }
    qint64 maxPayload() const { return _maxPayload; }
    int reconnectAttempts() const { return _reconnectAttempts; }
    int pingDeadlineMs() const { return _pingTimeoutTimer.isActive() ? _pingTimeoutTimer.interval() : 0; }

signals:
    void stateChanged();
    void errorChanged();
    void eventReceived(const QString &eventName, const QJsonArray &arguments);
    void acknowledgementReceived(qint64 requestId, const QString &eventName, const QJsonValue &payload);
    void acknowledgementFailed(qint64 requestId, const QString &eventName, MerovoSocketClient::AckError error,
                               const QString &message);
    void applicationPingAcknowledged();

private:
    struct PendingAck
    {
        QString eventName;
        bool internal = false;
    };

    void _openSocket();
    QWebSocket *_webSocket();
    QAbstractSocket::SocketState _socketState() const;
    void _abortSocket();
    void _resetConnection();
    bool _sendPacket(const MerovoEngineIo::Packet &packet);
    void _onConnected();
    void _onDisconnected();
    void _onTextMessage(const QString &message);
    void _onBinaryMessage(const QByteArray &message);
    void _onError(int code);
    void _handleFrame(const QByteArray &bytes, bool binary);
    void _readySequence();
    qint64 _sendWithAck(const QString &eventName, const QJsonValue &data, bool internal, int timeoutMs);
    void _onAckTimeout(qint64 id);
    void _sendApplicationPing();
    void _onPingTimeout();
    void _scheduleReconnect();
    void _enterError(ErrorType type, const QString &message);
    void _setState(State state);
    void _log(const QString &operation, bool success, int status, const QString &errorType = QString()) const;
    void _stopTimers();

    QUrl _url;
    QString _organizationId;
    QWebSocket *_socket = nullptr;
    QPointer<QNetworkAccessManager> _networkManager;
    QTimer _reconnectTimer;
    QTimer _pingTimeoutTimer;
    QTimer _applicationPingTimer;
    QTimer _stableConnectionTimer;
    QTimer _openDeadlineTimer;
    State _state = State::Disconnected;
    ErrorType _errorType = ErrorType::None;
    QString _errorMessage;
    QSet<QString> _subscribedEvents;
    QSet<QString> _activeEvents;
    QHash<qint64, PendingAck> _pendingAcks;
    qint64 _maxPayload = kMaxPayloadLimit;
    qint64 _pingTimeout = 0;
    qint64 _pingDeadline = 0;
    qint64 _nextRequestId = 0;
    int _reconnectAttempts = 0;
    bool _manualDisconnect = false;
    bool _errorLatched = false;
    bool _engineOpen = false;
    bool _namespaceReady = false;
    Timings _timings;
};
