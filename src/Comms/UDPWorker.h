#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QElapsedTimer>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtNetwork/QAbstractSocket>
#include <QtNetwork/QHostAddress>

#include <atomic>
#include <chrono>
#include <functional>

#include <mavlink.h>

#include "UDPConfiguration.h"

class QUdpSocket;

// Owns the UDP socket of one link and does all socket work on the link's worker thread:
// binding, reception in batches, learning reply peers, sending.
class UDPWorker : public QObject
{
    Q_OBJECT

public:
    // Decides whether a frame that parsed may teach a peer (the link checks its signature
    // when signing is on). Runs on the worker thread.
    using PeerFrameCheck = std::function<bool(const mavlink_message_t &message)>;

    static constexpr int kReceiveBatchBytes = 10240;
    static constexpr qint64 kReceiveBatchMs = 51;
    // Every vehicle that talks to the link is answered; the bound only keeps a flood of
    // senders from growing the table without end, far above any fleet.
    static constexpr int kMaxSessionTargets = 4096;
    static constexpr std::chrono::milliseconds kSessionTargetIdleTimeout{30000};
    // A fleet on one port sends in bursts the kernel's default buffer (about 200 KB) cannot
    // hold while this thread waits for the main thread; the system may grant less.
    static constexpr int kReceiveBufferBytes = 4 * 1024 * 1024;

    explicit UDPWorker(const UDPConfiguration *config, QObject *parent = nullptr);
    ~UDPWorker() override;

    // Safe from any thread.
    bool isConnected() const { return _connected.load(); }
    // The port the socket is bound to (the system's pick when the configuration asks for 0); 0 when unbound.
    quint16 boundPort() const { return _boundPort.load(); }

    // Safe from any thread; an empty check lets every valid frame teach a peer.
    void setPeerFrameCheck(PeerFrameCheck check);
    // How many peers are kept and how long a silent one is kept.
    void setSessionTargetLimits(int maxTargets, std::chrono::milliseconds idleTimeout);
    // A copy of the peers learned since the bind; safe from any thread.
    QList<SharedUDPClientPtr> sessionTargets() const;
    // The target system of the one MAVLink frame that `data` holds; 0 for a broadcast, a
    // message without a target, or anything but a single whole frame.
    static int targetSystemOfFrame(const QByteArray &data);
    // Whether nothing on this machine holds the UDP port (any program, this one included);
    // true for 0, where the system picks a free one.
    static bool portAvailable(quint16 port);

public slots:
    void setupSocket();
    void connectLink();
    void disconnectLink();
    void writeData(const QByteArray &data);

signals:
    void connected();
    void disconnected();
    void errorOccurred(const QString &errorString);
    // The bind was refused because something already holds the port; errorOccurred follows.
    void portTaken(quint16 port);
    void dataReceived(const QByteArray &data);
    void dataSent(const QByteArray &data);

private slots:
    void _onSocketConnected();
    void _onSocketDisconnected();
    void _onSocketReadyRead();
    void _onSocketErrorOccurred(QAbstractSocket::SocketError socketError);

private:
    struct SessionTarget
    {
        SharedUDPClientPtr client;
        qint64 lastHeardMs = 0;
        // The MAVLink system of the frame the peer was learned from: a message addressed to
        // that system goes to this peer alone, so that a fleet on one port is not sent every
        // vehicle's traffic once per vehicle.
        int systemId = -1;
    };

    bool _socketBound() const;
    void _reportError(const QString &errorString);
    void _closeSocket();
    // The system id of the first frame in the datagram that passes the peer check; -1: none.
    int _datagramPeerSystem(const QByteArray &datagram);
    static bool _isTarget(const QList<SharedUDPClientPtr> &targets, const QHostAddress &sender, quint16 port);
    void _notePeer(const QHostAddress &sender, quint16 port, const QByteArray &datagram);
    void _dropIdleSessionTargetsLocked();

    const UDPConfiguration *_config = nullptr;
    QUdpSocket *_socket = nullptr;
    // Guards _sessionTargets, _maxSessionTargets and _idleTimeout.
    mutable QMutex _targetsMutex;
    QList<SessionTarget> _sessionTargets;
    int _maxSessionTargets = kMaxSessionTargets;
    std::chrono::milliseconds _idleTimeout = kSessionTargetIdleTimeout;
    QElapsedTimer _clock;
    // Guards _peerFrameCheck, so the link can drop it while a check may be running.
    QMutex _peerCheckMutex;
    PeerFrameCheck _peerFrameCheck;
    std::atomic<bool> _connected{false};
    std::atomic<quint16> _boundPort{0};
    bool _errorReported = false;
    bool _binding = false; // the bind's own outcome reports its error
    bool _peerLimitReported = false; // guarded by _targetsMutex
    QSet<QHostAddress> _localAddresses;
};
