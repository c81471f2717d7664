#include "TCPWorker.h"

#include "TCPConfiguration.h"

#include <QtCore/QTimer>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpSocket>

TCPWorker::TCPWorker(QObject *parent)
    : QObject(parent)
{
}

TCPWorker::~TCPWorker()
{
    disconnectFromHost();
    qCDebug(TCPLinkLog) << this;
}

bool TCPWorker::_socketConnected() const
{
    return _socket && _socket->isOpen() && _socket->state() == QAbstractSocket::ConnectedState;
}

void TCPWorker::setupSocket()
{
    if (!_socket) {
        _socket = new QTcpSocket(this);
    }
    if (!_connectTimer) {
        _connectTimer = new QTimer(this);
        _connectTimer->setSingleShot(true);
        _connectTimer->setInterval(kConnectTimeoutMs);
        (void)connect(_connectTimer, &QTimer::timeout, this, &TCPWorker::_onConnectTimeout);
    }

    _applySocketOptions();

    (void)connect(_socket, &QTcpSocket::connected, this, &TCPWorker::_onSocketConnected);
    (void)connect(_socket, &QTcpSocket::disconnected, this, &TCPWorker::_onSocketDisconnected);
    (void)connect(_socket, &QTcpSocket::readyRead, this, &TCPWorker::_onSocketReadyRead);
    (void)connect(_socket, &QTcpSocket::errorOccurred, this, &TCPWorker::_onSocketErrorOccurred);

    if (TCPLinkLog().isDebugEnabled()) {
        (void)connect(_socket, &QTcpSocket::stateChanged, this, [](QAbstractSocket::SocketState state) {
            qCDebug(TCPLinkLog) << "TCP State Changed:" << state;
        });
        (void)connect(_socket, &QTcpSocket::hostFound, this, [this]() {
            qCDebug(TCPLinkLog) << "TCP Host Found" << _socket->peerName() << _socket->peerAddress()
                                << _socket->peerPort();
        });
    }
}

void TCPWorker::_applySocketOptions()
{
    _socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    _socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    _socket->setSocketOption(QAbstractSocket::TypeOfServiceOption, 32);
}

void TCPWorker::connectToHost(const QString &host, quint16 port)
{
    if (!_socket) {
        setupSocket();
    }
    if (_socketConnected()) {
        qCWarning(TCPLinkLog) << "Already connected to" << _host << ":" << _port;
        return;
    }
    if (_connectTimer->isActive()) {
        qCWarning(TCPLinkLog) << "Connection attempt already in progress to" << _host << ":" << _port;
        return;
    }

    // Each attempt reports its own first error.
    _errorReported = false;
    _host = host.trimmed();
    _port = port;
    if (_host.isEmpty()) {
        _failAttempt(tr("Connection Failed: Host address is empty"));
        return;
    }

    qCDebug(TCPLinkLog) << "Attempting to connect to host:" << _host << "port:" << _port;
    // A socket left in an odd state by an earlier failure must not carry over.
    if (_socket->state() != QAbstractSocket::UnconnectedState) {
        _socket->abort();
    }
    _connectTimer->start();
    _socket->connectToHost(_host, _port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void TCPWorker::_onConnectTimeout()
{
    if (_socketConnected()) {
        return;
    }
    const QString socketError = (_socket->error() == QAbstractSocket::UnknownSocketError)
                                    ? tr("Socket operation timed out")
                                    : _socket->errorString();
    qCWarning(TCPLinkLog) << "Connection to" << _host << ":" << _port << "failed:" << socketError;
    _failAttempt(tr("Connection Failed: %1").arg(socketError));
}

// Ends an attempt that did not connect: one error report, the socket closed, one disconnected().
void TCPWorker::_failAttempt(const QString &errorString)
{
    if (_connectTimer) {
        _connectTimer->stop();
    }
    _reportError(errorString);
    if (_socket && _socket->state() != QAbstractSocket::UnconnectedState) {
        // abort() emits no disconnected() for a socket that never connected.
        _socket->abort();
    }
    _isConnected = false;
    _peerIsLoopback = false;
    emit disconnected();
}

void TCPWorker::_reportError(const QString &errorString)
{
    if (!_errorReported.exchange(true)) {
        emit errorOccurred(errorString);
    }
}

void TCPWorker::disconnectFromHost()
{
    if (_connectTimer) {
        _connectTimer->stop();
    }
    if (!_socket) {
        return;
    }

    const bool hadConnection = _isConnected;
    if (_socketConnected()) {
        qCDebug(TCPLinkLog) << "Attempting to disconnect from host:" << _host << "port:" << _port;
        _socket->disconnectFromHost();
        if (_socket->state() != QAbstractSocket::UnconnectedState && !_socket->waitForDisconnected(kDisconnectTimeoutMs)) {
            _socket->abort();
        }
    } else {
        qCDebug(TCPLinkLog) << "Already disconnected from host:" << _host << "port:" << _port;
        if (_socket->state() != QAbstractSocket::UnconnectedState) {
            // Still looking up or connecting: give the attempt up.
            _socket->abort();
        }
    }

    // The socket signals disconnected() only for a connection it had; a link that is
    // told to disconnect always hears its end (the link drops repeats).
    if (_isConnected) {
        _onSocketDisconnected();
    } else if (!hadConnection) {
        _errorReported = false;
        emit disconnected();
    }
}

void TCPWorker::writeData(const QByteArray &data)
{
    if (data.isEmpty()) {
        emit errorOccurred(tr("Data to Send is Empty"));
        return;
    }
    if (!_socketConnected()) {
        emit errorOccurred(tr("Socket is not connected"));
        return;
    }

    qint64 totalBytesWritten = 0;
    while (totalBytesWritten < data.size()) {
        const qint64 bytesWritten =
            _socket->write(data.constData() + totalBytesWritten, data.size() - totalBytesWritten);
        if (bytesWritten < 0) {
            emit errorOccurred(tr("Could Not Send Data - Write Failed: %1").arg(_socket->errorString()));
            return;
        }
        if (bytesWritten == 0) {
            emit errorOccurred(tr("Could Not Send Data - Write Returned 0 Bytes"));
            return;
        }
        totalBytesWritten += bytesWritten;
    }

    emit dataSent(data);
}

void TCPWorker::_onSocketConnected()
{
    if (_connectTimer) {
        _connectTimer->stop();
    }
    qCDebug(TCPLinkLog) << "Socket connected:" << _host << _port;
    // Options set before the socket had a descriptor are not kept by every Qt version.
    _applySocketOptions();
    _errorReported = false;
    _peerIsLoopback = _socket->peerAddress().isLoopback();
    _isConnected = true;
    emit connected();
}

void TCPWorker::_onSocketDisconnected()
{
    qCDebug(TCPLinkLog) << "Socket disconnected:" << _host << _port;
    _errorReported = false;
    _isConnected = false;
    _peerIsLoopback = false;
    emit disconnected();
}

void TCPWorker::_onSocketReadyRead()
{
    const QByteArray data = _socket->readAll();
    if (!data.isEmpty()) {
        emit dataReceived(data);
    }
}

void TCPWorker::_onSocketErrorOccurred(QAbstractSocket::SocketError socketError)
{
    const QString errorString = _socket->errorString();
    qCWarning(TCPLinkLog) << "Socket error:" << socketError << errorString;

    if (_connectTimer && _connectTimer->isActive()) {
        // The attempt failed (refused, host not found): that ends it now.
        _failAttempt(errorString);
        return;
    }

    _reportError(errorString);
    // Some errors close the socket without a disconnected() of its own.
    if (_isConnected && _socket->state() == QAbstractSocket::UnconnectedState) {
        _onSocketDisconnected();
    }
}

#include "moc_TCPWorker.cpp"
