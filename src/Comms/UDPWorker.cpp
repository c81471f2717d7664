#include "UDPWorker.h"

#include <QtNetwork/QNetworkDatagram>
#include <QtNetwork/QNetworkInterface>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QUdpSocket>

#include <algorithm>
#include <utility>

namespace {

const QHostAddress kMulticastGroup(QStringLiteral("224.0.0.1"));

} // namespace

UDPWorker::UDPWorker(const UDPConfiguration *config, QObject *parent)
    : QObject(parent)
    , _config(config)
{
    _clock.start();
}

UDPWorker::~UDPWorker()
{
    // Quietly: whoever listened may be gone by now.
    if (_socket) {
        (void) _socket->disconnect(this);
    }
    _closeSocket();
}

void UDPWorker::setPeerFrameCheck(PeerFrameCheck check)
{
    QMutexLocker locker(&_peerCheckMutex);
    _peerFrameCheck = std::move(check);
}

void UDPWorker::setSessionTargetLimits(int maxTargets, std::chrono::milliseconds idleTimeout)
{
    QMutexLocker locker(&_targetsMutex);
    _maxSessionTargets = qMax(1, maxTargets);
    _idleTimeout = idleTimeout;
}

QList<SharedUDPClientPtr> UDPWorker::sessionTargets() const
{
    QMutexLocker locker(&_targetsMutex);
    QList<SharedUDPClientPtr> targets;
    targets.reserve(_sessionTargets.size());
    for (const SessionTarget &target : _sessionTargets) {
        targets.append(target.client);
    }
    return targets;
}

bool UDPWorker::_socketBound() const
{
    return _socket && _socket->isValid() && _connected.load();
}

void UDPWorker::_reportError(const QString &errorString)
{
    // One report per connection attempt: a dead link would otherwise raise one per write.
    if (!_errorReported) {
        _errorReported = true;
        emit errorOccurred(errorString);
    }
}

void UDPWorker::setupSocket()
{
    if (_socket) {
        return;
    }
    _socket = new QUdpSocket(this);

    const QList<QHostAddress> addresses = QNetworkInterface::allAddresses();
    _localAddresses = QSet<QHostAddress>(addresses.cbegin(), addresses.cend());

    _socket->setProxy(QNetworkProxy::NoProxy);

    (void) connect(_socket, &QUdpSocket::connected, this, &UDPWorker::_onSocketConnected);
    (void) connect(_socket, &QUdpSocket::disconnected, this, &UDPWorker::_onSocketDisconnected);
    (void) connect(_socket, &QUdpSocket::readyRead, this, &UDPWorker::_onSocketReadyRead);
    (void) connect(_socket, &QUdpSocket::errorOccurred, this, &UDPWorker::_onSocketErrorOccurred);
    (void) connect(_socket, &QUdpSocket::stateChanged, this, [this](QAbstractSocket::SocketState state) {
        qCDebug(UDPLinkLog) << "UDP State Changed:" << state;
        switch (state) {
        case QAbstractSocket::BoundState:
            _onSocketConnected();
            break;
        case QAbstractSocket::UnconnectedState:
        case QAbstractSocket::ClosingState:
            _onSocketDisconnected();
            break;
        default:
            break;
        }
    });

    if (UDPLinkLog().isDebugEnabled()) {
        (void) connect(_socket, &QUdpSocket::hostFound, this, []() { qCDebug(UDPLinkLog) << "UDP Host Found"; });
    }
}

void UDPWorker::connectLink()
{
    if (!_socket) {
        setupSocket();
    }
    if (_socketBound()) {
        qCWarning(UDPLinkLog) << "Already connected to" << _socket->localPort();
        return;
    }

    _errorReported = false;

    _config->resolveHosts();

    const quint16 port = _config->localPort();
    qCDebug(UDPLinkLog) << "Attempting to bind to port:" << port;
    // Bound without sharing, and never opened to sharing later: a shared unicast port hands
    // its traffic to the last socket bound, so a program that binds it after us (or before)
    // would silently take the vehicles' datagrams.
    _binding = true;
    const bool bound = _socket->bind(QHostAddress::AnyIPv4, port, QAbstractSocket::DontShareAddress);
    _binding = false;
    if (bound) {
        _socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, kReceiveBufferBytes);
        qCDebug(UDPLinkLog) << "Receive buffer:" << _socket->socketOption(QAbstractSocket::ReceiveBufferSizeSocketOption);
        qCDebug(UDPLinkLog) << "Attempting to join multicast group:" << kMulticastGroup.toString();
        if (!_socket->joinMulticastGroup(kMulticastGroup)) {
            qCWarning(UDPLinkLog) << "Failed to join multicast group" << kMulticastGroup.toString();
        }
        return;
    }

    if (_socket->error() == QAbstractSocket::AddressInUseError) {
        // Said once by whoever keeps retrying; the link manager tells the user.
        qCDebug(UDPLinkLog) << "UDP port already in use:" << port;
        emit portTaken(port);
        _reportError(tr("UDP port %1 is already in use by another program.").arg(port));
    } else {
        qCWarning(UDPLinkLog) << "Failed to bind UDP socket to port" << port << _socket->errorString();
        _reportError(_socket->error() == QAbstractSocket::UnknownSocketError ? tr("Failed to bind UDP socket to port")
                                                                              : _socket->errorString());
    }
    // The socket never left the unconnected state, so nothing else ends this attempt:
    // report the end so the link is dropped and its channel released.
    emit disconnected();
}

bool UDPWorker::portAvailable(quint16 port)
{
    if (port == 0) {
        return true;
    }
    // A bind that does not share fails on a port anyone holds, shared or not.
    QUdpSocket probe;
    return probe.bind(QHostAddress::AnyIPv4, port, QAbstractSocket::DontShareAddress);
}

void UDPWorker::disconnectLink()
{
    if (_socketBound()) {
        qCDebug(UDPLinkLog) << "Disconnecting UDP link";
        (void) _socket->leaveMulticastGroup(kMulticastGroup);
        _closeSocket(); // ends in _onSocketDisconnected through the state handler
    } else {
        qCDebug(UDPLinkLog) << "Already disconnected";
        _closeSocket();
        // A disconnect always ends the link, even one that never bound.
        emit disconnected();
    }
}

void UDPWorker::_closeSocket()
{
    if (_socket && _socket->state() != QAbstractSocket::UnconnectedState) {
        _socket->close();
    }
    _connected = false;
    _boundPort = 0;
    QMutexLocker locker(&_targetsMutex);
    _sessionTargets.clear();
    _peerLimitReported = false;
}

void UDPWorker::writeData(const QByteArray &data)
{
    if (!_socketBound()) {
        _reportError(tr("Could Not Send Data - Link is Disconnected!"));
        return;
    }

    QMutexLocker locker(&_targetsMutex);
    _dropIdleSessionTargetsLocked();

    const QList<SharedUDPClientPtr> targets = _config->targetHosts();
    for (const SharedUDPClientPtr &target : targets) {
        if (target->address.isNull()) {
            continue;
        }
        const bool servedAsPeer = std::any_of(_sessionTargets.cbegin(), _sessionTargets.cend(),
                                              [&target](const SessionTarget &peer) {
                                                  return peer.client->address == target->address
                                                         && peer.client->port == target->port;
                                              });
        if (servedAsPeer) {
            continue;
        }
        if (_socket->writeDatagram(data, target->address, target->port) < 0) {
            qCWarning(UDPLinkLog) << "Could Not Send Data - Write Failed!" << _socket->errorString();
        }
    }
    // Addressed to a system a peer was learned from: to that peer only. Otherwise (a
    // broadcast, or a system behind a peer learned from another one) to every peer.
    const int targetSystem = _sessionTargets.size() > 1 ? targetSystemOfFrame(data) : 0;
    const bool routed = targetSystem != 0
                        && std::any_of(_sessionTargets.cbegin(), _sessionTargets.cend(),
                                       [targetSystem](const SessionTarget &peer) { return peer.systemId == targetSystem; });
    for (const SessionTarget &peer : std::as_const(_sessionTargets)) {
        if (routed && peer.systemId != targetSystem) {
            continue;
        }
        if (_socket->writeDatagram(data, peer.client->address, peer.client->port) < 0) {
            qCWarning(UDPLinkLog) << "Could Not Send Data - Write Failed!" << _socket->errorString();
        }
    }
    locker.unlock();

    emit dataSent(data);
}

void UDPWorker::_onSocketConnected()
{
    if (!_socket) {
        return;
    }
    qCDebug(UDPLinkLog) << "UDP connected to" << _socket->localPort();
    _boundPort = _socket->localPort();
    _connected = true;
    _errorReported = false;
    emit connected();
}

void UDPWorker::_onSocketDisconnected()
{
    qCDebug(UDPLinkLog) << "UDP disconnected from" << (_socket ? _socket->localPort() : 0);
    _connected = false;
    _boundPort = 0;
    _errorReported = false;
    emit disconnected();
}

void UDPWorker::_onSocketErrorOccurred(QAbstractSocket::SocketError socketError)
{
    const QString errorString = _socket ? _socket->errorString() : QString();
    if (_binding) {
        qCDebug(UDPLinkLog) << "UDP bind error:" << socketError << errorString;
        return;
    }
    qCWarning(UDPLinkLog) << "UDP Link error:" << socketError << errorString;
    _reportError(errorString);
}

void UDPWorker::_onSocketReadyRead()
{
    if (!_socketBound()) {
        _reportError(tr("Could Not Read Data - Link is Disconnected!"));
        return;
    }
    if (!_socket->hasPendingDatagrams()) {
        // Sockets may signal without a datagram; nothing the user can act on.
        qCDebug(UDPLinkLog) << "Could Not Read Data - No Data Available!";
        return;
    }

    QByteArray buffer;
    buffer.reserve(kReceiveBatchBytes);
    bool emitted = false;
    bool dropped = false;
    QElapsedTimer batchTimer;
    batchTimer.start();

    const bool onlyFromTargets = _config->onlyFromTargets();
    const QList<SharedUDPClientPtr> targets = onlyFromTargets ? _config->targetHosts() : QList<SharedUDPClientPtr>();

    while (_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = _socket->receiveDatagram();
        if (!datagram.isValid()) {
            // Stop rather than spin on a datagram that cannot be read; the socket
            // signals again if one is still pending.
            qCDebug(UDPLinkLog) << "Unreadable datagram:" << _socket->errorString();
            break;
        }
        const QByteArray payload = datagram.data();
        if (payload.isEmpty()) {
            continue;
        }
        if (onlyFromTargets && !_isTarget(targets, datagram.senderAddress(), quint16(datagram.senderPort()))) {
            qCDebug(UDPLinkLog) << "Dropping datagram from a sender that is not a target:" << datagram.senderAddress()
                                << datagram.senderPort();
            dropped = true;
            continue;
        }

        buffer.append(payload);
        if (buffer.size() > kReceiveBatchBytes || batchTimer.elapsed() >= kReceiveBatchMs) {
            emit dataReceived(buffer);
            buffer.clear();
            buffer.reserve(kReceiveBatchBytes);
            batchTimer.restart();
            emitted = true;
        }

        if (!onlyFromTargets) {
            _notePeer(datagram.senderAddress(), quint16(datagram.senderPort()), payload);
        }
    }

    if (!buffer.isEmpty()) {
        emit dataReceived(buffer);
    } else if (!emitted && !dropped) {
        qCWarning(UDPLinkLog) << "No Data Available to Read!";
    }
}

bool UDPWorker::_isTarget(const QList<SharedUDPClientPtr> &targets, const QHostAddress &sender, quint16 port)
{
    return std::any_of(targets.cbegin(), targets.cend(), [&sender, port](const SharedUDPClientPtr &target) {
        return target->port == port && !target->address.isNull()
               && target->address.isEqual(sender, QHostAddress::ConvertV4MappedToIPv4);
    });
}

void UDPWorker::_notePeer(const QHostAddress &sender, quint16 port, const QByteArray &datagram)
{
    const QHostAddress address = (sender.isLoopback() || _localAddresses.contains(sender))
                                     ? QHostAddress(QHostAddress::LocalHost)
                                     : sender;
    const qint64 now = _clock.elapsed();

    {
        QMutexLocker locker(&_targetsMutex);
        for (SessionTarget &target : _sessionTargets) {
            if (target.client->address == address && target.client->port == port) {
                target.lastHeardMs = now;
                return;
            }
        }
    }

    // Only MAVLink traffic teaches a reply address; anything else could make the link
    // send the vehicle's telemetry to whoever sends it a datagram.
    const int systemId = _datagramPeerSystem(datagram);
    if (systemId < 0) {
        qCDebug(UDPLinkLog) << "Not learning peer from non-MAVLink datagram:" << address << port;
        return;
    }

    QMutexLocker locker(&_targetsMutex);
    _dropIdleSessionTargetsLocked();
    if (_sessionTargets.size() >= _maxSessionTargets) {
        // Once per bind: a sender beyond the bound gets nothing, which the user must be able to see.
        if (!std::exchange(_peerLimitReported, true)) {
            qCWarning(UDPLinkLog) << "UDP link answers at most" << _maxSessionTargets
                                  << "peers; a new peer is not answered while it is full:" << address << port;
        } else {
            qCDebug(UDPLinkLog) << "Peer limit reached, not adding target:" << address << port;
        }
        return;
    }
    qCDebug(UDPLinkLog) << "UDP Adding target:" << address << port;
    _sessionTargets.append(SessionTarget{std::make_shared<const UDPClient>(QString(), address, port), now, systemId});
}

void UDPWorker::_dropIdleSessionTargetsLocked()
{
    const qint64 now = _clock.elapsed();
    const qint64 idleMs = _idleTimeout.count();
    _sessionTargets.removeIf([&](const SessionTarget &target) {
        const bool idle = now - target.lastHeardMs >= idleMs;
        if (idle) {
            qCDebug(UDPLinkLog) << "UDP Removing idle target:" << target.client->address << target.client->port;
        }
        return idle;
    });
}

int UDPWorker::targetSystemOfFrame(const QByteArray &data)
{
    const auto *bytes = reinterpret_cast<const uint8_t *>(data.constData());
    const qsizetype size = data.size();
    if (size < 8) {
        return 0;
    }
    uint32_t msgId = 0;
    qsizetype header = 0;
    qsizetype frameLength = 0;
    const uint8_t payloadLength = bytes[1];
    if (bytes[0] == MAVLINK_STX) {
        if (size < MAVLINK_NUM_HEADER_BYTES) {
            return 0;
        }
        msgId = uint32_t(bytes[7]) | uint32_t(bytes[8]) << 8 | uint32_t(bytes[9]) << 16;
        header = MAVLINK_NUM_HEADER_BYTES;
        const bool signedFrame = (bytes[2] & MAVLINK_IFLAG_SIGNED) != 0;
        frameLength = header + payloadLength + MAVLINK_NUM_CHECKSUM_BYTES + (signedFrame ? MAVLINK_SIGNATURE_BLOCK_LEN : 0);
    } else if (bytes[0] == MAVLINK_STX_MAVLINK1) {
        msgId = bytes[5];
        header = 6;
        frameLength = header + payloadLength + MAVLINK_NUM_CHECKSUM_BYTES;
    } else {
        return 0;
    }
    if (frameLength != size) {
        return 0;
    }
    const mavlink_msg_entry_t *entry = mavlink_get_msg_entry(msgId);
    if (!entry || !(entry->flags & MAV_MSG_ENTRY_FLAG_HAVE_TARGET_SYSTEM)) {
        return 0;
    }
    // MAVLink 2 trims trailing zeros: a target past the payload's end is 0.
    return entry->target_system_ofs < payloadLength ? bytes[header + entry->target_system_ofs] : 0;
}

int UDPWorker::_datagramPeerSystem(const QByteArray &datagram)
{
    // A scratch parser state: the link's own channel belongs to the receiver.
    mavlink_message_t rxBuffer{};
    mavlink_status_t rxStatus{};
    mavlink_message_t message{};
    const auto *bytes = reinterpret_cast<const uint8_t *>(datagram.constData());
    size_t left = size_t(datagram.size());
    for (;;) {
        size_t used = 0;
        const uint8_t result = mavlink_parse_buffer_state(&rxBuffer, &rxStatus, bytes, left, &used, &message, nullptr);
        bytes += used;
        left -= used;
        if (result == MAVLINK_FRAMING_INCOMPLETE) {
            return -1;
        }
        if (result != MAVLINK_FRAMING_OK) {
            continue;
        }
        QMutexLocker locker(&_peerCheckMutex);
        if (!_peerFrameCheck || _peerFrameCheck(message)) {
            return message.sysid;
        }
    }
}

#include "moc_UDPWorker.cpp"
