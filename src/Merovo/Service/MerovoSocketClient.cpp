#include "MerovoSocketClient.h"

#include "MerovoDiagnostics.h"
#include "MerovoEngineIo.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonObject>
#include <QtCore/QThread>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkCookie>
#include <QtNetwork/QNetworkCookieJar>
#include <QtNetwork/QNetworkRequest>
#include <QtWebSockets/QWebSocket>

#include <limits>

using namespace MerovoEngineIo;

MerovoSocketClient::MerovoSocketClient(const QUrl &url, const QString &organizationId, QObject *parent)
    : QObject(parent)
    , _url(url)
    , _organizationId(organizationId)
{
    _reconnectTimer.setSingleShot(true);
    _pingTimeoutTimer.setSingleShot(true);
    _stableConnectionTimer.setSingleShot(true);
    _openDeadlineTimer.setSingleShot(true);

    connect(&_reconnectTimer, &QTimer::timeout, this, &MerovoSocketClient::_openSocket);
    connect(&_pingTimeoutTimer, &QTimer::timeout, this, &MerovoSocketClient::_onPingTimeout);
    connect(&_applicationPingTimer, &QTimer::timeout, this, &MerovoSocketClient::_sendApplicationPing);
    connect(&_stableConnectionTimer, &QTimer::timeout, this, [this] { _reconnectAttempts = 0; });
    connect(&_openDeadlineTimer, &QTimer::timeout, this, [this] {
        if (_manualDisconnect || _errorLatched || _namespaceReady) {
            return;
        }
        _log(QStringLiteral("socket.openTimeout"), false, 0, QStringLiteral("transport_error"));
        _abortSocket();
        if (_socketState() == QAbstractSocket::UnconnectedState) {
            _scheduleReconnect();
        }
    });
}

MerovoSocketClient::~MerovoSocketClient()
{
    _manualDisconnect = true;
    _stopTimers();
    if (_socket) {
        _socket->disconnect(this);
        _socket->abort();
    }
}

QWebSocket *MerovoSocketClient::_webSocket()
{
    // Made on the first connection: a web socket loads the TLS back end as it is made,
    // which start-up has no need of while nobody is signed in.
    if (!_socket) {
        _socket = new QWebSocket(QString(), QWebSocketProtocol::Version13, this);
        connect(_socket, &QWebSocket::connected, this, &MerovoSocketClient::_onConnected);
        connect(_socket, &QWebSocket::disconnected, this, &MerovoSocketClient::_onDisconnected);
        connect(_socket, &QWebSocket::textMessageReceived, this, &MerovoSocketClient::_onTextMessage);
        connect(_socket, &QWebSocket::binaryMessageReceived, this, &MerovoSocketClient::_onBinaryMessage);
        // Qt 6.4 names the error signal "error".
        connect(_socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this, [this](QAbstractSocket::SocketError code) { _onError(code); });
    }
    return _socket;
}

QAbstractSocket::SocketState MerovoSocketClient::_socketState() const
{
    return _socket ? _socket->state() : QAbstractSocket::UnconnectedState;
}

void MerovoSocketClient::_abortSocket()
{
    if (_socket) {
        _socket->abort();
    }
}

void MerovoSocketClient::setNetworkAccessManager(QNetworkAccessManager *manager)
{
    _networkManager = manager;
}

QString MerovoSocketClient::errorTypeText(ErrorType type)
{
    switch (type) {
    case ErrorType::None:
        return {};
    case ErrorType::InvalidConfiguration:
        return QStringLiteral("invalid_configuration");
    case ErrorType::MainThreadRequired:
        return QStringLiteral("main_thread_required");
    case ErrorType::TransportError:
        return QStringLiteral("transport_error");
    case ErrorType::ProtocolError:
        return QStringLiteral("protocol_error");
    case ErrorType::PingTimeout:
        return QStringLiteral("ping_timeout");
    case ErrorType::ConnectError:
        return QStringLiteral("connect_error");
    }
    return {};
}

void MerovoSocketClient::connectToServer()
{
    if (_state == State::Connecting || _state == State::Reconnecting || _state == State::Connected) {
        return;
    }
    const QString scheme = _url.scheme().toLower();
    if (!_url.isValid() || (scheme != QLatin1String("ws") && scheme != QLatin1String("wss")) || _organizationId.isEmpty()) {
        _enterError(ErrorType::InvalidConfiguration, tr("Invalid websocket URL or organization id"));
        return;
    }
    if (QCoreApplication *app = QCoreApplication::instance()) {
        if (thread() != app->thread() || QThread::currentThread() != app->thread()) {
            _enterError(ErrorType::MainThreadRequired, QStringLiteral("MerovoSocketClient must run on the main thread"));
            return;
        }
    }
    _manualDisconnect = false;
    _errorLatched = false;
    _reconnectAttempts = 0;
    if (_errorType != ErrorType::None || !_errorMessage.isEmpty()) {
        _errorType = ErrorType::None;
        _errorMessage.clear();
        emit errorChanged();
    }
    _resetConnection();
    _setState(State::Connecting);
    _openSocket();
}

void MerovoSocketClient::_stopTimers()
{
    _reconnectTimer.stop();
    _pingTimeoutTimer.stop();
    _applicationPingTimer.stop();
    _stableConnectionTimer.stop();
    _openDeadlineTimer.stop();
}

void MerovoSocketClient::_resetConnection()
{
    _pingTimeoutTimer.stop();
    _applicationPingTimer.stop();
    _stableConnectionTimer.stop();
    _openDeadlineTimer.stop();
    _activeEvents.clear();
    _engineOpen = false;
    _namespaceReady = false;
    _maxPayload = kMaxPayloadLimit;
    _pingTimeout = 0;
    _pingDeadline = 0;
}

void MerovoSocketClient::_openSocket()
{
    if (_manualDisconnect || _errorLatched) {
        return;
    }
    _resetConnection();
    QNetworkRequest request(_url);
    if (_networkManager && _networkManager->cookieJar()) {
        QUrl cookieUrl = _url;
        cookieUrl.setScheme(_url.scheme().compare(QLatin1String("wss"), Qt::CaseInsensitive) == 0 ? QStringLiteral("https")
                                                                                                   : QStringLiteral("http"));
        const QList<QNetworkCookie> cookies = _networkManager->cookieJar()->cookiesForUrl(cookieUrl);
        if (!cookies.isEmpty()) {
            QByteArray header;
            for (const QNetworkCookie &cookie : cookies) {
                if (!header.isEmpty()) {
                    header += "; ";
                }
                header += cookie.toRawForm(QNetworkCookie::NameAndValueOnly);
            }
            request.setRawHeader("Cookie", header);
        }
    }
    _openDeadlineTimer.start(_timings.openDeadlineMs);
    _webSocket()->open(request);
    _log(QStringLiteral("socket.open"), true, 0);
}

bool MerovoSocketClient::_sendPacket(const Packet &packet)
{
    const EncodeResult encoded = encode(packet, _maxPayload);
    if (encoded.error != CodecError::None || _socketState() != QAbstractSocket::ConnectedState) {
        return false;
    }
    return _socket->sendTextMessage(QString::fromUtf8(encoded.bytes)) > 0;
}

void MerovoSocketClient::_onConnected()
{
    _log(QStringLiteral("socket.transportConnected"), true, 0);
}

void MerovoSocketClient::_onDisconnected()
{
    _pingTimeoutTimer.stop();
    _applicationPingTimer.stop();
    _stableConnectionTimer.stop();
    _openDeadlineTimer.stop();
    _activeEvents.clear();
    _engineOpen = false;
    _namespaceReady = false;
    failPendingAcks(AckError::ConnectionLost, tr("Socket connection was lost"));
    _log(QStringLiteral("socket.closed"), _manualDisconnect, _socket->closeCode());
    if (_manualDisconnect) {
        _setState(State::Disconnected);
    } else if (!_errorLatched) {
        _scheduleReconnect();
    }
}

void MerovoSocketClient::_onError(int code)
{
    _log(QStringLiteral("socket.transportError"), false, code, QStringLiteral("transport_error"));
    if (_manualDisconnect || _errorLatched) {
        return;
    }
    if (_socketState() == QAbstractSocket::UnconnectedState) {
        _scheduleReconnect();
    }
}

void MerovoSocketClient::_onTextMessage(const QString &message)
{
    _handleFrame(message.toUtf8(), false);
}

void MerovoSocketClient::_onBinaryMessage(const QByteArray &message)
{
    _handleFrame(message, true);
}

void MerovoSocketClient::_handleFrame(const QByteArray &bytes, bool binary)
{
    const DecodeResult decoded = decode(bytes, binary, _maxPayload);
    if (decoded.error != CodecError::None) {
        _enterError(ErrorType::ProtocolError, decoded.errorMessage);
        return;
    }
    const Packet &packet = decoded.packet;
    switch (packet.type) {
    case PacketType::EngineOpen: {
        if (_engineOpen || packet.pingTimeout < 1 || packet.pingTimeout > std::numeric_limits<int>::max()
            || packet.maxPayload <= 0) {
            _enterError(ErrorType::ProtocolError, QStringLiteral("Invalid Engine.IO open packet"));
            return;
        }
        _engineOpen = true;
        _maxPayload = qMin(packet.maxPayload, kMaxPayloadLimit);
        _pingTimeout = packet.pingTimeout;
        // The server pings every pingInterval and then waits pingTimeout for the pong, so
        // its next ping may come that much later.
        _pingDeadline = qMin<qint64>(packet.pingInterval + packet.pingTimeout, std::numeric_limits<int>::max());
        _pingTimeoutTimer.start(static_cast<int>(_pingDeadline));
        Packet connectPacket;
        connectPacket.type = PacketType::SocketConnect;
        if (!_sendPacket(connectPacket)) {
            _enterError(ErrorType::ProtocolError, tr("Failed to send Socket.IO namespace connect"));
        }
        return;
    }
    case PacketType::EngineClose:
    case PacketType::SocketDisconnect:
        _abortSocket();
        return;
    case PacketType::EnginePing: {
        Packet pong;
        pong.type = PacketType::EnginePong;
        pong.data = packet.data;
        if (!_sendPacket(pong)) {
            _enterError(ErrorType::ProtocolError, tr("Failed to send Engine.IO pong"));
            return;
        }
        if (_pingTimeout > 0) {
            _pingTimeoutTimer.start(static_cast<int>(_pingDeadline));
        }
        return;
    }
    case PacketType::EnginePong:
        return;
    case PacketType::SocketConnect:
        _readySequence();
        return;
    case PacketType::SocketEvent: {
        QJsonArray arguments = packet.data.toArray();
        const QString name = arguments.at(0).toString();
        if (_activeEvents.contains(name)) {
            arguments.removeFirst();
            emit eventReceived(name, arguments);
        }
        return;
    }
    case PacketType::SocketAck: {
        const auto it = _pendingAcks.constFind(*packet.ackId);
        if (it == _pendingAcks.constEnd()) {
            return;
        }
        const PendingAck pending = it.value();
        _pendingAcks.erase(it);
        if (pending.internal) {
            emit applicationPingAcknowledged();
        } else {
            emit acknowledgementReceived(*packet.ackId, pending.eventName, packet.data);
        }
        return;
    }
    case PacketType::SocketConnectError: {
        QString message = packet.data.toObject().value(QStringLiteral("message")).toString();
        if (message.isEmpty()) {
            message = QStringLiteral("Socket.IO namespace connection failed");
        }
        _enterError(ErrorType::ConnectError, message);
        return;
    }
    }
}

void MerovoSocketClient::_readySequence()
{
    if (!_engineOpen || _namespaceReady) {
        _enterError(ErrorType::ProtocolError, QStringLiteral("Unexpected Socket.IO namespace connect"));
        return;
    }
    _namespaceReady = true;
    const QStringList rooms{QStringLiteral("organization_%1").arg(_organizationId), QStringLiteral("towers:auth")};
    for (const QString &room : rooms) {
        if (!sendEvent(QStringLiteral("join"), QJsonObject{{QStringLiteral("room"), room}}, -1)) {
            _enterError(ErrorType::ProtocolError, tr("Failed to join Socket.IO room"));
        }
        if (_errorLatched) {
            return;
        }
    }
    _activeEvents = _subscribedEvents;
    _sendApplicationPing();
    if (_errorLatched) {
        return;
    }
    _openDeadlineTimer.stop();
    _applicationPingTimer.start(_timings.applicationPingMs);
    _stableConnectionTimer.start(_timings.stableConnectionMs);
    _log(QStringLiteral("socket.ready"), true, 0);
    _setState(State::Connected);
}

bool MerovoSocketClient::subscribe(const QString &eventName)
{
    if (eventName.isEmpty()) {
        return false;
    }
    _subscribedEvents.insert(eventName);
    if (_state == State::Connected) {
        _activeEvents.insert(eventName);
    }
    return true;
}

bool MerovoSocketClient::emitEvent(const QString &eventName, const QJsonValue &data)
{
    if (_state != State::Connected || !_namespaceReady || eventName.isEmpty()) {
        return false;
    }
    return sendEvent(eventName, data, -1);
}

bool MerovoSocketClient::sendEvent(const QString &eventName, const QJsonValue &data, qint64 ackId)
{
    QJsonArray arguments{eventName};
    if (!data.isUndefined()) {
        arguments.append(data);
    }
    Packet packet;
    packet.type = PacketType::SocketEvent;
    packet.data = arguments;
    if (ackId >= 0) {
        packet.ackId = ackId;
    }
    return _sendPacket(packet);
}

qint64 MerovoSocketClient::emitWithAck(const QString &eventName, const QJsonValue &data, int timeoutMs)
{
    if (eventName != QLatin1String("towers:hw_control")) {
        const qint64 id = _nextRequestId++;
        emit acknowledgementFailed(id, eventName, AckError::InvalidEvent,
                                   QStringLiteral("Acknowledgements are reserved for hardware control"));
        return id;
    }
    if (timeoutMs < 1) {
        const qint64 id = _nextRequestId++;
        emit acknowledgementFailed(id, eventName, AckError::InvalidTimeout,
                                   QStringLiteral("Acknowledgement timeout must be positive"));
        return id;
    }
    if (_state == State::Connected && _namespaceReady) {
        return _sendWithAck(eventName, data, false, timeoutMs);
    }
    const qint64 id = _nextRequestId++;
    emit acknowledgementFailed(id, eventName, AckError::NotConnected, tr("Socket is not connected"));
    return id;
}

qint64 MerovoSocketClient::_sendWithAck(const QString &eventName, const QJsonValue &data, bool internal, int timeoutMs)
{
    const qint64 id = _nextRequestId++;
    _pendingAcks.insert(id, PendingAck{eventName, internal});
    QTimer::singleShot(timeoutMs, this, [this, id] { _onAckTimeout(id); });
    if (!sendEvent(eventName, data, id)) {
        _pendingAcks.remove(id);
        if (internal) {
            _enterError(ErrorType::ProtocolError, tr("Failed to send internal acknowledged event"));
        } else {
            emit acknowledgementFailed(id, eventName, AckError::EncodeError, tr("Failed to encode or send acknowledged event"));
        }
    }
    return id;
}

void MerovoSocketClient::_onAckTimeout(qint64 id)
{
    const auto it = _pendingAcks.constFind(id);
    if (it == _pendingAcks.constEnd()) {
        return;
    }
    const PendingAck pending = it.value();
    _pendingAcks.erase(it);
    if (pending.internal) {
        _log(QStringLiteral("socket.internalAckTimeout"), false, 0, QStringLiteral("transport_error"));
        _abortSocket();
    } else {
        emit acknowledgementFailed(id, pending.eventName, AckError::Timeout, QStringLiteral("Socket.IO acknowledgement timed out"));
    }
}

void MerovoSocketClient::_sendApplicationPing()
{
    if (!_namespaceReady || _socketState() != QAbstractSocket::ConnectedState) {
        return;
    }
    for (const PendingAck &pending : std::as_const(_pendingAcks)) {
        if (pending.internal) {
            return;
        }
    }
    _sendWithAck(QStringLiteral("ping"), QJsonValue(QJsonValue::Undefined), true, _timings.applicationPingAckMs);
}

void MerovoSocketClient::_onPingTimeout()
{
    if (_manualDisconnect || _errorLatched || _socketState() != QAbstractSocket::ConnectedState) {
        return;
    }
    _log(QStringLiteral("socket.pingTimeout"), false, 0, QStringLiteral("ping_timeout"));
    _abortSocket();
}

void MerovoSocketClient::_scheduleReconnect()
{
    if (_manualDisconnect || _errorLatched || _reconnectTimer.isActive()) {
        return;
    }
    _pingTimeoutTimer.stop();
    _applicationPingTimer.stop();
    _stableConnectionTimer.stop();
    _openDeadlineTimer.stop();
    _activeEvents.clear();
    const int shift = qMin(_reconnectAttempts, 4);
    const int delay = qMin(_timings.reconnectBaseMs << shift, _timings.reconnectMaxMs);
    ++_reconnectAttempts;
    _setState(State::Reconnecting);
    _reconnectTimer.start(delay);
    _log(QStringLiteral("socket.reconnectScheduled"), true, 0);
}

void MerovoSocketClient::disconnectFromServer()
{
    _manualDisconnect = true;
    _errorLatched = false;
    _stopTimers();
    failPendingAcks(AckError::ConnectionLost, tr("Socket disconnected"));
    _resetConnection();
    if (_socketState() != QAbstractSocket::UnconnectedState) {
        _socket->close(QWebSocketProtocol::CloseCodeNormal, QString());
        // A socket still connecting closes without a disconnected signal.
        if (_socketState() == QAbstractSocket::UnconnectedState) {
            _setState(State::Disconnected);
        }
    } else {
        _setState(State::Disconnected);
    }
}

void MerovoSocketClient::failPendingAcks(AckError error, const QString &message)
{
    const QHash<qint64, PendingAck> pending = std::exchange(_pendingAcks, {});
    for (auto it = pending.constBegin(); it != pending.constEnd(); ++it) {
        if (!it.value().internal) {
            emit acknowledgementFailed(it.key(), it.value().eventName, error, message);
        }
    }
}

void MerovoSocketClient::_enterError(ErrorType type, const QString &message)
{
    _errorLatched = true;
    _stopTimers();
    failPendingAcks(AckError::ConnectionLost, tr("Socket entered an error state"));
    _errorType = type;
    _errorMessage = message;
    emit errorChanged();
    _log(QStringLiteral("socket.error"), false, 0, errorTypeText(type));
    _setState(State::Error);
    if (_socketState() != QAbstractSocket::UnconnectedState) {
        _abortSocket();
    }
}

void MerovoSocketClient::_setState(State state)
{
    if (state != _state) {
        _state = state;
        emit stateChanged();
    }
}

void MerovoSocketClient::_log(const QString &operation, bool success, int status, const QString &errorType) const
{
    MerovoDiagnostics::log(operation, success, status, errorType, _reconnectAttempts);
}

#include "moc_MerovoSocketClient.cpp"
