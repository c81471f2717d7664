#include "UdpForwarder.h"

#include "ZVRLoggingCategory.h"

#include <QtNetwork/QUdpSocket>

ZVR_LOGGING_CATEGORY(UdpForwarderLog, "GPS.UdpForwarder")

UdpForwarder::UdpForwarder(QObject *parent)
    : QObject(parent)
{
}

UdpForwarder::~UdpForwarder()
{
    stop();
}

bool UdpForwarder::configure(const QString &host, quint16 port)
{
    stop();
    const QHostAddress address(host);
    if (host.isEmpty() || port == 0 || address.isNull()) {
        qCWarning(UdpForwarderLog) << "Invalid UDP forward config:" << host << port;
        return false;
    }
    _target = address;
    _port = port;
    _socket = new QUdpSocket(this);
    _enabled = true;
    qCDebug(UdpForwarderLog).nospace() << "UDP forwarding configured: " << host << ":" << port;
    return true;
}

void UdpForwarder::forward(const QByteArray &data)
{
    if (!_enabled || !_socket || _port == 0) {
        return;
    }
    if (_socket->writeDatagram(data, _target, _port) < 0) {
        qCWarning(UdpForwarderLog) << "UDP forward failed:" << _socket->errorString();
    }
}

void UdpForwarder::stop()
{
    if (_socket) {
        _socket->close();
        _socket->deleteLater();
        _socket = nullptr;
    }
    _enabled = false;
    _port = 0;
    _target.clear();
}

#include "moc_UdpForwarder.cpp"
