#pragma once

#include <QtCore/QRandomGenerator>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QUdpSocket>

// A loopback port nobody holds right now, for a program a test starts to listen on. It lies
// below the kernel's range of ephemeral ports: a port taken there and let go is handed out
// again to the next socket that binds to no port in particular (a sender's own end, another
// test's client), which then holds it when the test's program comes to listen.
inline quint16 freeLoopbackPort(bool tcp)
{
    constexpr quint16 kFirst = 20000;
    constexpr quint16 kEnd = 32768;
    for (int attempt = 0; attempt < 200; ++attempt) {
        const auto port = static_cast<quint16>(QRandomGenerator::global()->bounded(int(kFirst), int(kEnd)));
        if (tcp) {
            QTcpServer server;
            if (server.listen(QHostAddress::LocalHost, port)) {
                return port;
            }
        } else {
            QUdpSocket socket;
            if (socket.bind(QHostAddress::LocalHost, port)) {
                return port;
            }
        }
    }
    if (tcp) {
        QTcpServer server;
        return server.listen(QHostAddress::LocalHost, 0) ? server.serverPort() : 0;
    }
    QUdpSocket socket;
    return socket.bind(QHostAddress::LocalHost, 0) ? socket.localPort() : 0;
}

// A loopback UDP port nobody holds right now: a test's program listens there rather than on
// the well-known port, where a vehicle or program running beside the test would reach it.
inline quint16 freeUdpPort()
{
    return freeLoopbackPort(false);
}
