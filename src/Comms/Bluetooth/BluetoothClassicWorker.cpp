#include "BluetoothClassicWorker.h"

#include "BluetoothBackend.h"
#include "BluetoothInterfaces.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QTimer>

ZVR_LOGGING_CATEGORY(BluetoothClassicWorkerLog, "Comms.Bluetooth.BluetoothClassicWorker")
ZVR_LOGGING_CATEGORY(BluetoothClassicWorkerVerboseLog, "Comms.Bluetooth.BluetoothClassicWorker.Verbose")

namespace {

const QBluetoothUuid kSerialPortUuid{QBluetoothUuid::ServiceClassUuid::SerialPort};

} // namespace

BluetoothClassicWorker::BluetoothClassicWorker(const BluetoothConfiguration *config, QObject *parent)
    : BluetoothWorker(config, parent)
{
}

BluetoothClassicWorker::~BluetoothClassicWorker()
{
    _disconnectRequested = true;
    disconnectLink();
    if (_socket) {
        QObject::disconnect(_socket, nullptr, nullptr, nullptr);
        if (_socket->state() == QBluetoothSocket::SocketState::ConnectedState) {
            _socket->disconnectFromService();
        }
        _socket->deleteLater();
    }
}

void BluetoothClassicWorker::onSetupConnection()
{
    _setupClassicSocket();
}

void BluetoothClassicWorker::_setupClassicSocket()
{
    if (_socket) {
        return;
    }
    _socket = BluetoothBackend::instance()->createSocket(this);
    if (!_socket) {
        return;
    }
    (void)connect(_socket, &BluetoothSocketInterface::connected, this, &BluetoothClassicWorker::_onSocketConnected);
    (void)connect(_socket, &BluetoothSocketInterface::disconnected, this, &BluetoothClassicWorker::_onSocketDisconnected);
    (void)connect(_socket, &BluetoothSocketInterface::readyRead, this, &BluetoothClassicWorker::_onSocketReadyRead);
    (void)connect(_socket, &BluetoothSocketInterface::errorOccurred, this, &BluetoothClassicWorker::_onSocketErrorOccurred);
    if (BluetoothClassicWorkerLog().isDebugEnabled()) {
        (void)connect(_socket, &BluetoothSocketInterface::bytesWritten, this, &BluetoothClassicWorker::_onSocketBytesWritten);
        (void)connect(_socket, &BluetoothSocketInterface::stateChanged, this, [](QBluetoothSocket::SocketState state) {
            qCDebug(BluetoothClassicWorkerLog) << "Bluetooth Socket State Changed:" << state;
        });
    }
}

void BluetoothClassicWorker::onConnectLink()
{
    qCDebug(BluetoothClassicWorkerLog) << "Attempting to connect to" << _device.name() << "Mode: Classic";
    _fallbackTried = false;
    if (_socket) {
        QObject::disconnect(_socket, nullptr, nullptr, nullptr);
        _socket->deleteLater();
        _socket = nullptr;
    }
    _setupClassicSocket();
    if (_socket) {
        _socket->connectToService(_device.address(), kSerialPortUuid);
    } else {
        emit errorOccurred(tr("Socket not available"));
    }
}

void BluetoothClassicWorker::onDisconnectLink()
{
    if (_serviceDiscoveryAgent && _serviceDiscoveryAgent->isActive()) {
        _serviceDiscoveryAgent->stop();
    }
    if (_socket) {
        _socket->disconnectFromService();
    }
}

void BluetoothClassicWorker::onWriteData(const QByteArray &data)
{
    if (!_socket || !_socket->isWritable()) {
        emit errorOccurred(tr("Socket is not writable"));
        return;
    }
    qint64 written = 0;
    while (written < data.size()) {
        const qint64 n = _socket->write(data.mid(written));
        if (n == 0) {
            emit errorOccurred(tr("Write returned 0 bytes"));
            return;
        }
        if (n < 0) {
            emit errorOccurred(tr("Write failed: %1").arg(_socket->errorString()));
            return;
        }
        written += n;
    }
    emit dataSent(data.left(written));
}

void BluetoothClassicWorker::onServiceDiscoveryTimeout()
{
    if (_serviceDiscoveryAgent && _serviceDiscoveryAgent->isActive()) {
        _serviceDiscoveryAgent->stop();
    }
}

void BluetoothClassicWorker::_onSocketConnected()
{
    qCDebug(BluetoothClassicWorkerLog) << "=== Classic Bluetooth Connection Established ===" << _device.name();
    qCDebug(BluetoothClassicWorkerLog) << "  Address:" << _device.address().toString();
    qCDebug(BluetoothClassicWorkerLog) << "  Protocol: RFCOMM (SPP)";
    _fallbackHoldsDisconnect = false;
    _connected = true;
    _reconnectAttempts = 0;
    _consecutiveFailures = 0;
    emit connected();
}

void BluetoothClassicWorker::_onSocketDisconnected()
{
    qCDebug(BluetoothClassicWorkerLog) << "Socket disconnected from device:" << _device.name();
    _connected = false;
    emit disconnected();
    if (_socket) {
        _startReconnectTimer();
    }
}

void BluetoothClassicWorker::_onSocketReadyRead()
{
    if (!_socket) {
        return;
    }
    const QByteArray data = _socket->readAll();
    if (!data.isEmpty()) {
        qCDebug(BluetoothClassicWorkerVerboseLog) << _device.name() << "Received" << data.size() << "bytes";
        emit dataReceived(data);
    }
}

void BluetoothClassicWorker::_onSocketBytesWritten(qint64 bytes)
{
    qCDebug(BluetoothClassicWorkerVerboseLog) << _device.name() << "Wrote" << bytes << "bytes";
}

void BluetoothClassicWorker::_onSocketErrorOccurred(QBluetoothSocket::SocketError socketError)
{
    const QString text = _socket ? _socket->errorString() : tr("Socket error: Null Socket");
    qCWarning(BluetoothClassicWorkerLog) << "Socket error:" << socketError << text;
    emit errorOccurred(text);
    ++_consecutiveFailures;

    const bool serviceRelated = socketError == QBluetoothSocket::SocketError::ServiceNotFoundError
                                || socketError == QBluetoothSocket::SocketError::UnsupportedProtocolError;
    const bool fallbackRunning = _serviceDiscoveryAgent && _serviceDiscoveryAgent->isActive();
    if (!_connected && serviceRelated && (fallbackRunning || !_fallbackTried)) {
        // The attempt is not over yet: reported now, the link would be dropped before the
        // fallback could connect.
        qCDebug(BluetoothClassicWorkerLog) << "Service-related error, attempting fallback discovery";
        _fallbackHoldsDisconnect = true;
        _startClassicServiceDiscovery();
        return;
    }
    if (!_connected) {
        qCDebug(BluetoothClassicWorkerLog) << "Connection attempt failed, emitting disconnected signal";
        _fallbackHoldsDisconnect = false;
        emit disconnected();
    }
}

void BluetoothClassicWorker::_startClassicServiceDiscovery()
{
    if (_serviceDiscoveryAgent && _serviceDiscoveryAgent->isActive()) {
        return;
    }
    if (!_serviceDiscoveryAgent) {
        _serviceDiscoveryAgent = BluetoothBackend::instance()->createServiceDiscovery(_device.address(), this);
        (void)connect(_serviceDiscoveryAgent, &BluetoothServiceDiscoveryInterface::serviceDiscovered, this,
                      &BluetoothClassicWorker::_onClassicServiceDiscovered);
        (void)connect(_serviceDiscoveryAgent, &BluetoothServiceDiscoveryInterface::finished, this,
                      &BluetoothClassicWorker::_onClassicServiceDiscoveryFinished);
        (void)connect(_serviceDiscoveryAgent, &BluetoothServiceDiscoveryInterface::canceled, this,
                      &BluetoothClassicWorker::_onClassicServiceDiscoveryCanceled);
        (void)connect(_serviceDiscoveryAgent, &BluetoothServiceDiscoveryInterface::errorOccurred, this,
                      &BluetoothClassicWorker::_onClassicServiceDiscoveryError);
    }
    qCDebug(BluetoothClassicWorkerLog) << "Starting classic service discovery on" << _device.name();
    _fallbackTried = true;
    _discoveredService.reset();
    _serviceDiscoveryAgent->start();
    if (_serviceDiscoveryTimer) {
        _serviceDiscoveryTimer->stop();
        _serviceDiscoveryTimer->start();
    }
}

void BluetoothClassicWorker::_onClassicServiceDiscovered(const QBluetoothServiceInfo &serviceInfo)
{
    qCDebug(BluetoothClassicWorkerLog) << "Classic service discovered: UUIDs=" << serviceInfo.serviceClassUuids()
                                       << "RFCOMM channel=" << serviceInfo.serverChannel()
                                       << "L2CAP PSM=" << serviceInfo.protocolServiceMultiplexer();
    if (serviceInfo.serviceClassUuids().contains(kSerialPortUuid)) {
        _discoveredService = serviceInfo;
    } else if (serviceInfo.serverChannel() >= 1 && !(_discoveredService && _discoveredService->isValid())) {
        _discoveredService = serviceInfo;
    }
}

void BluetoothClassicWorker::_onClassicServiceDiscoveryFinished()
{
    if (_serviceDiscoveryTimer) {
        _serviceDiscoveryTimer->stop();
    }
    if (_discoveredService && _discoveredService->isValid()) {
        if (!_socket) {
            _setupClassicSocket();
        }
        if (_socket) {
            qCDebug(BluetoothClassicWorkerLog) << "Connecting using discovered service";
            _socket->connectToService(*_discoveredService);
            return;
        }
    } else {
        qCWarning(BluetoothClassicWorkerLog) << "No suitable classic service found";
    }
    _endFallbackUnconnected();
}

void BluetoothClassicWorker::_onClassicServiceDiscoveryCanceled()
{
    if (_serviceDiscoveryTimer) {
        _serviceDiscoveryTimer->stop();
    }
    qCDebug(BluetoothClassicWorkerLog) << "Classic service discovery canceled";
    _endFallbackUnconnected();
}

void BluetoothClassicWorker::_onClassicServiceDiscoveryError(QBluetoothServiceDiscoveryAgent::Error error)
{
    if (_serviceDiscoveryTimer) {
        _serviceDiscoveryTimer->stop();
    }
    const QString text = _serviceDiscoveryAgent ? _serviceDiscoveryAgent->errorString()
                                                : tr("Service discovery error: %1").arg(int(error));
    qCWarning(BluetoothClassicWorkerLog) << text;
    emit errorOccurred(text);
    _endFallbackUnconnected();
}

void BluetoothClassicWorker::_endFallbackUnconnected()
{
    if (!_fallbackHoldsDisconnect || _connected) {
        return;
    }
    _fallbackHoldsDisconnect = false;
    qCDebug(BluetoothClassicWorkerLog) << "Connection attempt failed, emitting disconnected signal";
    emit disconnected();
}

#include "moc_BluetoothClassicWorker.cpp"
