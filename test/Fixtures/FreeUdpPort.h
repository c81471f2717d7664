#pragma once

#include <QtNetwork/QHostAddress>
#include <QtNetwork/QUdpSocket>

// A loopback UDP port nobody holds right now: a test's program listens there rather than on
// the well-known port, where a vehicle or program running beside the test would reach it.
inline quint16 freeUdpPort()
{
    QUdpSocket socket;
    return socket.bind(QHostAddress::LocalHost, 0) ? socket.localPort() : 0;
}
