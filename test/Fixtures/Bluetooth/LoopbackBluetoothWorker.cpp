#include "LoopbackBluetoothWorker.h"

#include <QtNetwork/QNetworkDatagram>

LoopbackBluetoothWorker::LoopbackBluetoothWorker(const BluetoothConfiguration *config,
                                                 std::shared_ptr<std::atomic<quint16>> boundPort)
    : BluetoothWorker(config)
    , _boundPort(std::move(boundPort))
{
}

BluetoothWorker::Factory LoopbackBluetoothWorker::factory(const std::shared_ptr<std::atomic<quint16>> &boundPort)
{
    return [boundPort](const BluetoothConfiguration *config) { return new LoopbackBluetoothWorker(config, boundPort); };
}

void LoopbackBluetoothWorker::onSetupConnection()
{
    _socket = new QUdpSocket(this);
    if (_socket->bind(QHostAddress::LocalHost, 0)) {
        (void)connect(_socket, &QUdpSocket::readyRead, this, &LoopbackBluetoothWorker::_readDatagrams);
        _boundPort->store(_socket->localPort());
    }
}

void LoopbackBluetoothWorker::onConnectLink()
{
    if (!_socket || _socket->state() != QAbstractSocket::BoundState) {
        emit errorOccurred(QStringLiteral("Loopback socket not bound"));
        emit disconnected();
        return;
    }
    _connected = true;
    emit connected();
}

void LoopbackBluetoothWorker::onDisconnectLink()
{
    if (_connected.exchange(false)) {
        emit disconnected();
    }
}

void LoopbackBluetoothWorker::onWriteData(const QByteArray &data)
{
    if (_socket && _peerPort != 0) {
        (void)_socket->writeDatagram(data, QHostAddress::LocalHost, _peerPort);
    }
    emit dataSent(data);
}

void LoopbackBluetoothWorker::_readDatagrams()
{
    while (_socket && _socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = _socket->receiveDatagram();
        _peerPort = quint16(datagram.senderPort());
        if (_connected && !datagram.data().isEmpty()) {
            emit dataReceived(datagram.data());
        }
    }
}

#include "moc_LoopbackBluetoothWorker.cpp"
