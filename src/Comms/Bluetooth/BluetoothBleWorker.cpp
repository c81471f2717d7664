#include "BluetoothBleWorker.h"

#include "BluetoothBackend.h"
#include "BluetoothConfiguration.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QTimer>

ZVR_LOGGING_CATEGORY(BluetoothBleWorkerLog, "Comms.Bluetooth.BluetoothBleWorker")
ZVR_LOGGING_CATEGORY(BluetoothBleWorkerVerboseLog, "Comms.Bluetooth.BluetoothBleWorker.Verbose")

namespace {

const QByteArray kEnableNotification = QByteArray::fromHex("0100");
const QByteArray kEnableIndication = QByteArray::fromHex("0200");

bool has(const BleCharacteristic &characteristic, QLowEnergyCharacteristic::PropertyType property)
{
    return characteristic.properties.testFlag(property);
}

} // namespace

BluetoothBleWorker::BluetoothBleWorker(const BluetoothConfiguration *config, QObject *parent)
    : BluetoothWorker(config, parent)
    , _rssiTimer(new QTimer(this))
{
    _rssiTimer->setInterval(kRssiIntervalMs);
    _rssiTimer->setSingleShot(false);
    (void)connect(_rssiTimer, &QTimer::timeout, this, &BluetoothBleWorker::_readRssi);
}

BluetoothBleWorker::~BluetoothBleWorker()
{
    _disconnectRequested = true;
    disconnectLink();
    if (_rssiTimer) {
        _rssiTimer->stop();
    }
    if (_service) {
        QObject::disconnect(_service, nullptr, nullptr, nullptr);
        _service->deleteLater();
    }
    if (_controller) {
        QObject::disconnect(_controller, nullptr, nullptr, nullptr);
        if (_controller->state() != QLowEnergyController::UnconnectedState) {
            _controller->disconnectFromDevice();
        }
        _controller->deleteLater();
    }
}

int BluetoothBleWorker::payloadSize(int mtu)
{
    if (mtu <= 3) {
        return 20;
    }
    return qMin(qMax(mtu, kDefaultMtu), 515) - 3;
}

QString BluetoothBleWorker::propertiesText(QLowEnergyCharacteristic::PropertyTypes properties)
{
    static const QList<QPair<QLowEnergyCharacteristic::PropertyType, const char *>> names = {
        {QLowEnergyCharacteristic::Read, "Read"},
        {QLowEnergyCharacteristic::Write, "Write"},
        {QLowEnergyCharacteristic::WriteNoResponse, "WriteNoResponse"},
        {QLowEnergyCharacteristic::Notify, "Notify"},
        {QLowEnergyCharacteristic::Indicate, "Indicate"},
        {QLowEnergyCharacteristic::WriteSigned, "WriteSigned"},
        {QLowEnergyCharacteristic::ExtendedProperty, "Extended"},
    };
    QStringList set;
    for (const auto &[flag, name] : names) {
        if (properties.testFlag(flag)) {
            set.append(QString::fromLatin1(name));
        }
    }
    return set.isEmpty() ? QStringLiteral("None") : set.join(QLatin1Char('|'));
}

// ---- controller

void BluetoothBleWorker::onSetupConnection()
{
    _setupBleController();
}

void BluetoothBleWorker::_setupBleController()
{
    if (_controller) {
        qCWarning(BluetoothBleWorkerLog) << "BLE controller already exists, skipping setup";
        return;
    }
    _controller = BluetoothBackend::instance()->createBleController(_device, this);
    if (!_controller) {
        emit errorOccurred(tr("Failed to create BLE controller"));
        return;
    }
    if (_useRandomAddress) {
        qCDebug(BluetoothBleWorkerLog) << "Using BLE RandomAddress fallback for" << _device.name();
        _controller->setRemoteAddressType(QLowEnergyController::RandomAddress);
    }
    (void)connect(_controller, &BleControllerInterface::connected, this, &BluetoothBleWorker::_onControllerConnected);
    (void)connect(_controller, &BleControllerInterface::disconnected, this, &BluetoothBleWorker::_onControllerDisconnected);
    (void)connect(_controller, &BleControllerInterface::errorOccurred, this, &BluetoothBleWorker::_onControllerErrorOccurred);
    (void)connect(_controller, &BleControllerInterface::serviceDiscovered, this, &BluetoothBleWorker::_onServiceDiscovered);
    (void)connect(_controller, &BleControllerInterface::discoveryFinished, this, &BluetoothBleWorker::_onServiceDiscoveryFinished);
    (void)connect(_controller, &BleControllerInterface::mtuChanged, this, [this](int mtu) {
        _mtu = mtu;
        qCDebug(BluetoothBleWorkerLog) << "MTU changed to:" << mtu;
    });
    if (BluetoothBleWorkerLog().isDebugEnabled()) {
        (void)connect(_controller, &BleControllerInterface::stateChanged, this, [](QLowEnergyController::ControllerState state) {
            qCDebug(BluetoothBleWorkerLog) << "BLE Controller State Changed:" << state;
        });
        (void)connect(_controller, &BleControllerInterface::connectionUpdated, this,
                      [](const QLowEnergyConnectionParameters &parameters) {
                          qCDebug(BluetoothBleWorkerLog) << "BLE connection updated: min(ms)" << parameters.minimumInterval()
                                                         << "max(ms)" << parameters.maximumInterval() << "latency"
                                                         << parameters.latency() << "supervision(ms)"
                                                         << parameters.supervisionTimeout();
                      });
    }
}

void BluetoothBleWorker::_readRssi()
{
    // Qt 6.4 has no readRssi(): nothing to ask the controller. Kept so the poll is in place.
}

void BluetoothBleWorker::onConnectLink()
{
    qCDebug(BluetoothBleWorkerLog) << "Attempting to connect to" << _device.name() << "Mode: BLE";
    if (!_controller) {
        _setupBleController();
    }
    if (_controller) {
        _controller->connectToDevice();
    } else {
        emit errorOccurred(tr("BLE controller not available"));
    }
}

void BluetoothBleWorker::onDisconnectLink()
{
    _clearWriteState();
    _dropService(true);
    if (_controller) {
        _controller->disconnectFromDevice();
    }
}

void BluetoothBleWorker::_clearWriteState()
{
    _writeQueue.clear();
    _pendingWrites.clear();
    _writeInProgress = false;
    _chunkOutstanding = false;
}

void BluetoothBleWorker::_dropService(bool disconnectSignals)
{
    if (_service) {
        if (disconnectSignals) {
            QObject::disconnect(_service, nullptr, nullptr, nullptr);
        }
        _service->deleteLater();
        _service = nullptr;
    }
    _readCharacteristic = BleCharacteristic();
    _writeCharacteristic = BleCharacteristic();
}

void BluetoothBleWorker::_onControllerConnected()
{
    qCDebug(BluetoothBleWorkerLog) << "BLE Controller connected to device:" << _device.name();
    if (!_controller) {
        return;
    }
    if (_serviceDiscoveryTimer) {
        _serviceDiscoveryTimer->start();
    }
    _controller->discoverServices();
    if (_rssiTimer) {
        _rssiTimer->start();
    }
}

void BluetoothBleWorker::_onControllerDisconnected()
{
    qCDebug(BluetoothBleWorkerLog) << "BLE Controller disconnected from device:" << _device.name();
    if (_rssiTimer) {
        _rssiTimer->stop();
        emit rssiUpdated(0);
    }
    _clearWriteState();
    _dropService(false);
    _connected = false;
    emit disconnected();
    if (_controller) {
        _startReconnectTimer();
    }
}

void BluetoothBleWorker::_onControllerErrorOccurred(QLowEnergyController::Error error)
{
    if (_serviceDiscoveryTimer) {
        _serviceDiscoveryTimer->stop();
    }
    const bool addressError = error == QLowEnergyController::UnknownRemoteDeviceError
                              || error == QLowEnergyController::NetworkError
                              || error == QLowEnergyController::ConnectionError;
    if (!_connected && !_disconnectRequested && !_useRandomAddress && addressError) {
        qCDebug(BluetoothBleWorkerLog) << "BLE connect failed; retrying with RandomAddress fallback:" << error;
        _useRandomAddress = true;
        _recreateBleController();
        if (_controller) {
            qCDebug(BluetoothBleWorkerLog) << "Issuing BLE reconnect using RandomAddress fallback";
            _controller->connectToDevice();
            return;
        }
    }
    const QString text = _controller ? _controller->errorString() : tr("Controller error: %1").arg(int(error));
    qCWarning(BluetoothBleWorkerLog) << "BLE Controller error:" << error << text;
    emit errorOccurred(text);
    if (!_connected) {
        qCDebug(BluetoothBleWorkerLog) << "Connection attempt failed, emitting disconnected signal";
        emit disconnected();
    }
}

void BluetoothBleWorker::onServiceDiscoveryTimeout()
{
    if (_controller) {
        _controller->disconnectFromDevice();
    }
}

void BluetoothBleWorker::onResetAfterConsecutiveFailures()
{
    qCDebug(BluetoothBleWorkerLog) << "Recreating BLE controller after" << _consecutiveFailures << "consecutive failures";
    _recreateBleController();
}

void BluetoothBleWorker::_recreateBleController()
{
    qCDebug(BluetoothBleWorkerLog) << "Recreating BLE controller";
    if (_service) {
        QObject::disconnect(_service, nullptr, nullptr, nullptr);
        _service->deleteLater();
        _service = nullptr;
    }
    if (_controller) {
        QObject::disconnect(_controller, nullptr, nullptr, nullptr);
        if (_controller->state() != QLowEnergyController::UnconnectedState) {
            _controller->disconnectFromDevice();
        }
        _controller->deleteLater();
        _controller = nullptr;
    }
    _readCharacteristic = BleCharacteristic();
    _writeCharacteristic = BleCharacteristic();
    _clearWriteState();
    _consecutiveFailures = 0;
    _setupBleController();
}

// ---- service and characteristics

void BluetoothBleWorker::_onServiceDiscovered(const QBluetoothUuid &uuid)
{
    qCDebug(BluetoothBleWorkerLog) << "Service discovered:" << uuid;
    if (!_serviceUuid.isNull() && _serviceUuid == uuid && !_service) {
        if (_serviceDiscoveryTimer) {
            _serviceDiscoveryTimer->stop();
        }
        _setupBleService();
    }
}

void BluetoothBleWorker::_onServiceDiscoveryFinished()
{
    qCDebug(BluetoothBleWorkerLog) << "Service discovery finished";
    if (_serviceDiscoveryTimer) {
        _serviceDiscoveryTimer->stop();
    }
    if (_service || !_controller) {
        return;
    }
    if (_controller->services().isEmpty()) {
        ++_consecutiveFailures;
        emit errorOccurred(tr("No services found on BLE device"));
        return;
    }
    qCDebug(BluetoothBleWorkerLog) << "Using first available service";
    _setupBleService();
}

void BluetoothBleWorker::_setupBleService()
{
    if (!_controller) {
        emit errorOccurred(tr("Controller not available"));
        return;
    }
    QBluetoothUuid uuid = _serviceUuid;
    if (uuid.isNull()) {
        const QList<QBluetoothUuid> services = _controller->services();
        if (services.isEmpty()) {
            emit errorOccurred(tr("No services available"));
            return;
        }
        if (services.contains(BluetoothConfiguration::NORDIC_UART_SERVICE)) {
            uuid = BluetoothConfiguration::NORDIC_UART_SERVICE;
            qCDebug(BluetoothBleWorkerLog) << "Auto-selected Nordic UART service";
        } else if (services.contains(BluetoothConfiguration::TI_SENSORTAG_SERVICE)) {
            uuid = BluetoothConfiguration::TI_SENSORTAG_SERVICE;
            qCDebug(BluetoothBleWorkerLog) << "Auto-selected TI SensorTag service";
        } else {
            uuid = services.first();
            qCDebug(BluetoothBleWorkerLog) << "Auto-selected first available service:" << uuid;
        }
    }
    _service = _controller->createServiceObject(uuid, this);
    if (!_service) {
        emit errorOccurred(tr("Failed to create service object"));
        return;
    }
    (void)connect(_service, &BleServiceInterface::stateChanged, this, &BluetoothBleWorker::_onServiceStateChanged);
    (void)connect(_service, &BleServiceInterface::characteristicChanged, this, &BluetoothBleWorker::_onCharacteristicChanged);
    (void)connect(_service, &BleServiceInterface::characteristicRead, this, &BluetoothBleWorker::_onCharacteristicRead);
    (void)connect(_service, &BleServiceInterface::characteristicWritten, this, &BluetoothBleWorker::_onCharacteristicWritten);
    (void)connect(_service, &BleServiceInterface::descriptorRead, this, &BluetoothBleWorker::_onDescriptorRead);
    (void)connect(_service, &BleServiceInterface::descriptorWritten, this, &BluetoothBleWorker::_onDescriptorWritten);
    (void)connect(_service, &BleServiceInterface::errorOccurred, this, &BluetoothBleWorker::_onServiceError);
    _discoverServiceDetails();
}

void BluetoothBleWorker::_discoverServiceDetails()
{
    if (_service) {
        qCDebug(BluetoothBleWorkerLog) << "Discovering service details";
        _service->discoverDetails();
    }
}

void BluetoothBleWorker::_onServiceStateChanged(QLowEnergyService::ServiceState state)
{
    qCDebug(BluetoothBleWorkerLog) << "Service state changed:" << state;
    if (state != QLowEnergyService::RemoteServiceDiscovered || !_service) {
        return;
    }
    _findCharacteristics();
    if (!_writeCharacteristic.isValid()) {
        emit errorOccurred(tr("Write characteristic not found"));
        return;
    }
    _enableNotifications();
    if (_controller && _controller->state() == QLowEnergyController::ConnectedState) {
        QLowEnergyConnectionParameters parameters;
        parameters.setIntervalRange(6.0, 12.0);
        parameters.setLatency(0);
        parameters.setSupervisionTimeout(500);
        _controller->requestConnectionUpdate(parameters);
    }
    _connected = true;
    _reconnectAttempts = 0;
    _consecutiveFailures = 0;
    qCDebug(BluetoothBleWorkerLog) << "=== BLE Connection Established ===" << _device.name();
    qCDebug(BluetoothBleWorkerLog) << "  Service:" << _service->serviceUuid();
    qCDebug(BluetoothBleWorkerLog) << "  MTU:" << _mtu;
    qCDebug(BluetoothBleWorkerLog) << "  Read:"
                                   << (_readCharacteristic.isValid() ? _readCharacteristic.uuid.toString() : QStringLiteral("N/A"));
    qCDebug(BluetoothBleWorkerLog) << "  Write:" << _writeCharacteristic.uuid.toString();
    emit connected();
}

void BluetoothBleWorker::_findCharacteristics()
{
    if (!_service) {
        return;
    }
    const QList<BleCharacteristic> characteristics = _service->characteristics();
    qCDebug(BluetoothBleWorkerLog) << "Service has" << characteristics.size() << "characteristics";
    for (const BleCharacteristic &characteristic : characteristics) {
        qCDebug(BluetoothBleWorkerLog) << "  Characteristic:" << characteristic.uuid << "Properties:"
                                       << propertiesText(characteristic.properties);
    }

    for (const BleCharacteristic &characteristic : characteristics) {
        if (!_readUuid.isNull() && characteristic.uuid == _readUuid) {
            _readCharacteristic = characteristic;
            qCDebug(BluetoothBleWorkerLog) << "Read characteristic found by UUID:" << characteristic.uuid;
        }
        if (!_writeUuid.isNull() && characteristic.uuid == _writeUuid) {
            _writeCharacteristic = characteristic;
            qCDebug(BluetoothBleWorkerLog) << "Write characteristic found by UUID:" << characteristic.uuid;
        }
    }
    if (!_readCharacteristic.isValid() || !_writeCharacteristic.isValid()) {
        for (const BleCharacteristic &characteristic : characteristics) {
            if (!_readCharacteristic.isValid()
                && (has(characteristic, QLowEnergyCharacteristic::Read) || has(characteristic, QLowEnergyCharacteristic::Notify))) {
                _readCharacteristic = characteristic;
                qCDebug(BluetoothBleWorkerLog) << "Read characteristic auto-detected:" << characteristic.uuid;
            }
            if (!_writeCharacteristic.isValid()
                && (has(characteristic, QLowEnergyCharacteristic::Write)
                    || has(characteristic, QLowEnergyCharacteristic::WriteNoResponse))) {
                _writeCharacteristic = characteristic;
                qCDebug(BluetoothBleWorkerLog) << "Write characteristic auto-detected:" << characteristic.uuid;
            }
        }
    }

    if (_readCharacteristic.isValid()) {
        qCDebug(BluetoothBleWorkerLog) << "Using read characteristic:" << _readCharacteristic.uuid << "Properties:"
                                       << propertiesText(_readCharacteristic.properties);
    } else {
        qCDebug(BluetoothBleWorkerLog) << "No read characteristic found";
    }
    if (_writeCharacteristic.isValid()) {
        qCDebug(BluetoothBleWorkerLog) << "Using write characteristic:" << _writeCharacteristic.uuid << "Properties:"
                                       << propertiesText(_writeCharacteristic.properties);
    } else {
        qCDebug(BluetoothBleWorkerLog) << "No write characteristic found";
    }
    if (_readCharacteristic.isValid() && _writeCharacteristic.isValid()
        && _readCharacteristic.uuid == _writeCharacteristic.uuid) {
        qCWarning(BluetoothBleWorkerLog) << "Read and write characteristics resolved to the same UUID:"
                                         << _readCharacteristic.uuid
                                         << "- bidirectional communication may not work as intended";
    }
}

void BluetoothBleWorker::_enableNotifications()
{
    if (!_readCharacteristic.isValid() || !_service) {
        return;
    }
    if (!_readCharacteristic.hasCccd) {
        qCWarning(BluetoothBleWorkerLog) << "CCCD descriptor missing on read characteristic — notifications will not work";
        return;
    }
    QByteArray value;
    if (has(_readCharacteristic, QLowEnergyCharacteristic::Notify)) {
        value = kEnableNotification;
        qCDebug(BluetoothBleWorkerLog) << "Enabling notifications for read characteristic";
    } else if (has(_readCharacteristic, QLowEnergyCharacteristic::Indicate)) {
        value = kEnableIndication;
        qCDebug(BluetoothBleWorkerLog) << "Enabling indications for read characteristic";
    }
    if (!value.isEmpty()) {
        _service->writeCccd(_readCharacteristic.uuid, value);
    }
}

void BluetoothBleWorker::_onServiceError(QLowEnergyService::ServiceError error)
{
    const QString text = tr("Service error: %1").arg(int(error));
    qCWarning(BluetoothBleWorkerLog) << "BLE Service error:" << error;
    emit errorOccurred(text);
    _clearWriteState();
    _dropService(false);
    if (!_connected.exchange(false)) {
        qCDebug(BluetoothBleWorkerLog) << "Connection attempt failed, emitting disconnected signal";
    }
    emit disconnected();
    _startReconnectTimer();
}

void BluetoothBleWorker::_onDescriptorRead(const QBluetoothUuid &descriptor, const QByteArray &value)
{
    qCDebug(BluetoothBleWorkerVerboseLog) << "Descriptor read:" << descriptor << "Value:" << value.toHex();
}

void BluetoothBleWorker::_onDescriptorWritten(const QBluetoothUuid &descriptor, const QByteArray &value)
{
    qCDebug(BluetoothBleWorkerLog) << "Descriptor written:" << descriptor << "Value:" << value.toHex();
}

// ---- data

void BluetoothBleWorker::onWriteData(const QByteArray &data)
{
    if (!_writeCharacteristic.isValid()) {
        emit errorOccurred(tr("Write characteristic is not valid"));
        return;
    }
    if (!_service) {
        emit errorOccurred(tr("BLE service not available"));
        return;
    }
    const int payload = payloadSize(_mtu);
    const int chunks = int((data.size() + payload - 1) / payload);
    const bool noResponse = has(_writeCharacteristic, QLowEnergyCharacteristic::WriteNoResponse);
    qCDebug(BluetoothBleWorkerLog) << _device.name() << "BLE Write:" << data.size() << "bytes," << chunks
                                   << "chunks (MTU:" << _mtu << ", packet:" << payload << ")"
                                   << (noResponse ? "WriteNoResponse" : "WriteWithResponse");
    if (_writeQueue.size() + chunks > kMaxQueuedChunks) {
        qCWarning(BluetoothBleWorkerLog) << "BLE write queue full:" << _writeQueue.size() << "chunks queued";
        if (!_queueFullReported) {
            _queueFullReported = true;
            emit errorOccurred(tr("Write queue full, dropping data"));
        }
        return;
    }
    _queueFullReported = false;
    _pendingWrites.append({data, chunks});
    for (qsizetype offset = 0; offset < data.size(); offset += payload) {
        _writeQueue.append(data.mid(offset, payload));
    }
    if (!_writeInProgress) {
        _processNextBleWrite();
    }
}

void BluetoothBleWorker::_processNextBleWrite()
{
    if (_chunkOutstanding) {
        // The chunk handed out last is done: a write whose chunks are all done is sent.
        _chunkOutstanding = false;
        if (!_pendingWrites.isEmpty() && --_pendingWrites.first().chunksLeft <= 0) {
            emit dataSent(_pendingWrites.takeFirst().data);
        }
    }
    if (_writeQueue.isEmpty()) {
        _writeInProgress = false;
        return;
    }
    if (!_service || !_writeCharacteristic.isValid()) {
        _clearWriteState();
        return;
    }
    _writeInProgress = true;
    _chunkOutstanding = true;
    const QByteArray chunk = _writeQueue.takeFirst();
    if (has(_writeCharacteristic, QLowEnergyCharacteristic::WriteNoResponse)) {
        _service->writeCharacteristic(_writeCharacteristic.uuid, chunk, QLowEnergyService::WriteWithoutResponse);
        QTimer::singleShot(1, Qt::PreciseTimer, this, [this] {
            // A write state cleared meanwhile has nothing left to pace.
            if (_writeInProgress) {
                _processNextBleWrite();
            }
        });
    } else {
        _service->writeCharacteristic(_writeCharacteristic.uuid, chunk, QLowEnergyService::WriteWithResponse);
    }
}

void BluetoothBleWorker::_onCharacteristicWritten(const QBluetoothUuid &characteristic, const QByteArray &value)
{
    Q_UNUSED(value)
    if (characteristic == _writeCharacteristic.uuid && _writeInProgress) {
        _processNextBleWrite();
    }
}

void BluetoothBleWorker::_onCharacteristicChanged(const QBluetoothUuid &characteristic, const QByteArray &value)
{
    if (characteristic != _readCharacteristic.uuid || !_readCharacteristic.isValid() || value.isEmpty()) {
        return;
    }
    qCDebug(BluetoothBleWorkerLog) << _device.name() << "BLE Received" << value.size() << "bytes";
    emit dataReceived(value);
}

void BluetoothBleWorker::_onCharacteristicRead(const QBluetoothUuid &characteristic, const QByteArray &value)
{
    qCDebug(BluetoothBleWorkerVerboseLog) << "Characteristic read:" << characteristic << "Value length:" << value.size();
}

#include "moc_BluetoothBleWorker.cpp"
