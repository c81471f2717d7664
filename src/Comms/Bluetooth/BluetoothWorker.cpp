#include "BluetoothWorker.h"

#include "BluetoothBleWorker.h"
#include "BluetoothClassicWorker.h"
#include "BluetoothConfiguration.h"

#include <QtCore/QTimer>

ZVR_LOGGING_CATEGORY(BluetoothWorkerLog, "Comms.Bluetooth.BluetoothWorker")

BluetoothWorker::BluetoothWorker(const BluetoothConfiguration *config, QObject *parent)
    : QObject(parent)
    , _device(config->device())
    , _serviceUuid(config->serviceUuid())
    , _readUuid(config->readUuid())
    , _writeUuid(config->writeUuid())
    , _reconnectTimer(new QTimer(this))
    , _serviceDiscoveryTimer(new QTimer(this))
{
    _reconnectTimer->setInterval(kReconnectIntervalMs);
    _reconnectTimer->setSingleShot(true);
    (void)connect(_reconnectTimer, &QTimer::timeout, this, &BluetoothWorker::_reconnectTimeout);
    _serviceDiscoveryTimer->setInterval(kServiceDiscoveryTimeoutMs);
    _serviceDiscoveryTimer->setSingleShot(true);
    (void)connect(_serviceDiscoveryTimer, &QTimer::timeout, this, &BluetoothWorker::_serviceDiscoveryTimeout);
    qCDebug(BluetoothWorkerLog) << this;
}

BluetoothWorker::~BluetoothWorker()
{
    _disconnectRequested = true;
    QObject::disconnect(this, nullptr, nullptr, nullptr);
    if (_reconnectTimer) {
        _reconnectTimer->stop();
    }
    if (_serviceDiscoveryTimer) {
        _serviceDiscoveryTimer->stop();
    }
    qCDebug(BluetoothWorkerLog) << this;
}

BluetoothWorker *BluetoothWorker::create(const BluetoothConfiguration *config, QObject *parent)
{
    if (config->isLowEnergy()) {
        return new BluetoothBleWorker(config, parent);
    }
    return new BluetoothClassicWorker(config, parent);
}

int BluetoothWorker::reconnectInterval() const
{
    return _reconnectTimer ? _reconnectTimer->interval() : 0;
}

void BluetoothWorker::setupConnection()
{
    onSetupConnection();
}

void BluetoothWorker::connectLink()
{
    _disconnectRequested = false;
    if (_connected) {
        qCWarning(BluetoothWorkerLog) << "Already connected to" << _device.name();
        return;
    }
    onConnectLink();
}

void BluetoothWorker::disconnectLink()
{
    _disconnectRequested = true;
    if (_reconnectTimer) {
        _reconnectTimer->stop();
        _reconnectTimer->setInterval(kReconnectIntervalMs);
    }
    if (_serviceDiscoveryTimer) {
        _serviceDiscoveryTimer->stop();
    }
    _reconnectAttempts = 0;
    onDisconnectLink();
}

void BluetoothWorker::writeData(const QByteArray &data)
{
    if (data.isEmpty()) {
        qCWarning(BluetoothWorkerLog) << "Write called with empty data";
        return;
    }
    if (!_connected) {
        emit errorOccurred(tr("Device is not connected"));
        return;
    }
    onWriteData(data);
}

void BluetoothWorker::_startReconnectTimer()
{
    if (!_disconnectRequested && _reconnectTimer) {
        qCDebug(BluetoothWorkerLog) << "Starting reconnect timer";
        _reconnectTimer->start();
    }
}

void BluetoothWorker::_reconnectTimeout()
{
    if (_disconnectRequested) {
        return;
    }
    if (_reconnectAttempts < kMaxReconnectAttempts) {
        const int attempt = ++_reconnectAttempts;
        qCDebug(BluetoothWorkerLog) << "Attempting to reconnect (attempt" << attempt << "of" << kMaxReconnectAttempts << ")";
        if (_reconnectTimer) {
            const qint64 interval = qint64(kReconnectIntervalMs) << (attempt - 1);
            _reconnectTimer->setInterval(int(qMin<qint64>(interval, kMaxReconnectIntervalMs)));
        }
        if (_consecutiveFailures >= kFailuresBeforeReset) {
            onResetAfterConsecutiveFailures();
            _consecutiveFailures = 0;
        }
        connectLink();
        return;
    }
    qCWarning(BluetoothWorkerLog) << "Max reconnection attempts (" << kMaxReconnectAttempts << ") reached. Giving up.";
    emit errorOccurred(tr("Max reconnection attempts reached"));
}

void BluetoothWorker::_serviceDiscoveryTimeout()
{
    qCWarning(BluetoothWorkerLog) << "Service discovery timed out after" << kServiceDiscoveryTimeoutMs << "ms";
    ++_consecutiveFailures;
    onServiceDiscoveryTimeout();
    emit errorOccurred(tr("Service discovery timed out"));
}

#include "moc_BluetoothWorker.cpp"
