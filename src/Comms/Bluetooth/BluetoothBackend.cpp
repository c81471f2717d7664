#include "BluetoothBackend.h"

#include "BluetoothInterfaces.h"

#include <QtBluetooth/QLowEnergyDescriptor>
#include <QtCore/QMetaObject>
#include <QtCore/QPointer>

#include <atomic>

namespace {

class QtBluetoothSocket final : public BluetoothSocketInterface
{
public:
    explicit QtBluetoothSocket(QObject *parent)
        : BluetoothSocketInterface(parent)
        , _socket(new QBluetoothSocket(QBluetoothServiceInfo::RfcommProtocol, this))
    {
        (void)connect(_socket, &QBluetoothSocket::connected, this, &BluetoothSocketInterface::connected);
        (void)connect(_socket, &QBluetoothSocket::disconnected, this, &BluetoothSocketInterface::disconnected);
        (void)connect(_socket, &QBluetoothSocket::readyRead, this, &BluetoothSocketInterface::readyRead);
        (void)connect(_socket, &QBluetoothSocket::bytesWritten, this, &BluetoothSocketInterface::bytesWritten);
        (void)connect(_socket, &QBluetoothSocket::errorOccurred, this, &BluetoothSocketInterface::errorOccurred);
        (void)connect(_socket, &QBluetoothSocket::stateChanged, this, &BluetoothSocketInterface::stateChanged);
    }

    void connectToService(const QBluetoothAddress &address, const QBluetoothUuid &uuid) override
    {
        _socket->connectToService(address, uuid, QIODevice::ReadWrite);
    }
    void connectToService(const QBluetoothServiceInfo &service) override
    {
        _socket->connectToService(service, QIODevice::ReadWrite);
    }
    void disconnectFromService() override { _socket->disconnectFromService(); }
    QBluetoothSocket::SocketState state() const override { return _socket->state(); }
    bool isWritable() const override { return _socket->isWritable(); }
    qint64 write(const QByteArray &data) override { return _socket->write(data); }
    QByteArray readAll() override { return _socket->readAll(); }
    QString errorString() const override { return _socket->errorString(); }

private:
    QBluetoothSocket *_socket;
};

class QtServiceDiscovery final : public BluetoothServiceDiscoveryInterface
{
public:
    QtServiceDiscovery(const QBluetoothAddress &remote, QObject *parent)
        : BluetoothServiceDiscoveryInterface(parent)
        , _agent(new QBluetoothServiceDiscoveryAgent(this))
    {
        (void)_agent->setRemoteAddress(remote);
        (void)connect(_agent, &QBluetoothServiceDiscoveryAgent::serviceDiscovered, this,
                      &BluetoothServiceDiscoveryInterface::serviceDiscovered);
        (void)connect(_agent, &QBluetoothServiceDiscoveryAgent::finished, this, &BluetoothServiceDiscoveryInterface::finished);
        (void)connect(_agent, &QBluetoothServiceDiscoveryAgent::canceled, this, &BluetoothServiceDiscoveryInterface::canceled);
        (void)connect(_agent, &QBluetoothServiceDiscoveryAgent::errorOccurred, this,
                      &BluetoothServiceDiscoveryInterface::errorOccurred);
    }

    void start() override { _agent->start(QBluetoothServiceDiscoveryAgent::FullDiscovery); }
    void stop() override { _agent->stop(); }
    bool isActive() const override { return _agent->isActive(); }
    QString errorString() const override { return _agent->errorString(); }

private:
    QBluetoothServiceDiscoveryAgent *_agent;
};

BleCharacteristic toBleCharacteristic(const QLowEnergyCharacteristic &characteristic)
{
    BleCharacteristic result;
    result.valid = characteristic.isValid();
    result.uuid = characteristic.uuid();
    result.properties = characteristic.properties();
    result.hasCccd = characteristic.descriptor(QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration).isValid();
    return result;
}

class QtBleService final : public BleServiceInterface
{
public:
    QtBleService(QLowEnergyService *service, QObject *parent)
        : BleServiceInterface(parent)
        , _service(service)
    {
        service->setParent(this);
        (void)connect(service, &QLowEnergyService::stateChanged, this, &BleServiceInterface::stateChanged);
        (void)connect(service, &QLowEnergyService::characteristicChanged, this,
                      [this](const QLowEnergyCharacteristic &c, const QByteArray &v) { emit characteristicChanged(c.uuid(), v); });
        (void)connect(service, &QLowEnergyService::characteristicRead, this,
                      [this](const QLowEnergyCharacteristic &c, const QByteArray &v) { emit characteristicRead(c.uuid(), v); });
        (void)connect(service, &QLowEnergyService::characteristicWritten, this,
                      [this](const QLowEnergyCharacteristic &c, const QByteArray &v) { emit characteristicWritten(c.uuid(), v); });
        (void)connect(service, &QLowEnergyService::descriptorRead, this,
                      [this](const QLowEnergyDescriptor &d, const QByteArray &v) { emit descriptorRead(d.uuid(), v); });
        (void)connect(service, &QLowEnergyService::descriptorWritten, this,
                      [this](const QLowEnergyDescriptor &d, const QByteArray &v) { emit descriptorWritten(d.uuid(), v); });
        (void)connect(service, &QLowEnergyService::errorOccurred, this, &BleServiceInterface::errorOccurred);
    }

    QBluetoothUuid serviceUuid() const override { return _service->serviceUuid(); }
    void discoverDetails() override { _service->discoverDetails(QLowEnergyService::FullDiscovery); }
    QList<BleCharacteristic> characteristics() const override
    {
        QList<BleCharacteristic> result;
        const QList<QLowEnergyCharacteristic> list = _service->characteristics();
        for (const QLowEnergyCharacteristic &characteristic : list) {
            result.append(toBleCharacteristic(characteristic));
        }
        return result;
    }
    void writeCharacteristic(const QBluetoothUuid &characteristic, const QByteArray &value,
                             QLowEnergyService::WriteMode mode) override
    {
        _service->writeCharacteristic(_service->characteristic(characteristic), value, mode);
    }
    void writeCccd(const QBluetoothUuid &characteristic, const QByteArray &value) override
    {
        const QLowEnergyDescriptor cccd = _service->characteristic(characteristic)
                                              .descriptor(QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration);
        _service->writeDescriptor(cccd, value);
    }

private:
    QLowEnergyService *_service;
};

class QtBleController final : public BleControllerInterface
{
public:
    QtBleController(QLowEnergyController *controller, QObject *parent)
        : BleControllerInterface(parent)
        , _controller(controller)
    {
        controller->setParent(this);
        (void)connect(controller, &QLowEnergyController::connected, this, &BleControllerInterface::connected);
        (void)connect(controller, &QLowEnergyController::disconnected, this, &BleControllerInterface::disconnected);
        (void)connect(controller, &QLowEnergyController::errorOccurred, this, &BleControllerInterface::errorOccurred);
        (void)connect(controller, &QLowEnergyController::serviceDiscovered, this, &BleControllerInterface::serviceDiscovered);
        (void)connect(controller, &QLowEnergyController::discoveryFinished, this, &BleControllerInterface::discoveryFinished);
        (void)connect(controller, &QLowEnergyController::mtuChanged, this, &BleControllerInterface::mtuChanged);
        (void)connect(controller, &QLowEnergyController::stateChanged, this, &BleControllerInterface::stateChanged);
        (void)connect(controller, &QLowEnergyController::connectionUpdated, this, &BleControllerInterface::connectionUpdated);
    }

    void setRemoteAddressType(QLowEnergyController::RemoteAddressType type) override { _controller->setRemoteAddressType(type); }
    void connectToDevice() override { _controller->connectToDevice(); }
    void disconnectFromDevice() override { _controller->disconnectFromDevice(); }
    void discoverServices() override { _controller->discoverServices(); }
    QList<QBluetoothUuid> services() const override { return _controller->services(); }
    BleServiceInterface *createServiceObject(const QBluetoothUuid &service, QObject *parent) override
    {
        QLowEnergyService *object = _controller->createServiceObject(service);
        return object ? new QtBleService(object, parent) : nullptr;
    }
    QLowEnergyController::ControllerState state() const override { return _controller->state(); }
    QString errorString() const override { return _controller->errorString(); }
    void requestConnectionUpdate(const QLowEnergyConnectionParameters &parameters) override
    {
        _controller->requestConnectionUpdate(parameters);
    }

private:
    QLowEnergyController *_controller;
};

class QtBluetoothAdapter final : public BluetoothAdapterInterface
{
public:
    QtBluetoothAdapter(const QBluetoothAddress &address, QObject *parent)
        : BluetoothAdapterInterface(parent)
        , _device(address.isNull() ? new QBluetoothLocalDevice(this) : new QBluetoothLocalDevice(address, this))
    {
        (void)connect(_device, &QBluetoothLocalDevice::hostModeStateChanged, this, &BluetoothAdapterInterface::hostModeStateChanged);
        (void)connect(_device, &QBluetoothLocalDevice::deviceConnected, this, &BluetoothAdapterInterface::deviceConnected);
        (void)connect(_device, &QBluetoothLocalDevice::deviceDisconnected, this, &BluetoothAdapterInterface::deviceDisconnected);
        (void)connect(_device, &QBluetoothLocalDevice::pairingFinished, this, &BluetoothAdapterInterface::pairingFinished);
        (void)connect(_device, &QBluetoothLocalDevice::errorOccurred, this, &BluetoothAdapterInterface::errorOccurred);
    }

    bool isValid() const override { return _device->isValid(); }
    QString name() const override { return _device->name(); }
    QBluetoothAddress address() const override { return _device->address(); }
    QBluetoothLocalDevice::HostMode hostMode() const override { return _device->hostMode(); }
    void setHostMode(QBluetoothLocalDevice::HostMode mode) override { _device->setHostMode(mode); }
    void powerOn() override { _device->powerOn(); }
    void requestPairing(const QBluetoothAddress &address, QBluetoothLocalDevice::Pairing pairing) override
    {
        _device->requestPairing(address, pairing);
    }
    QBluetoothLocalDevice::Pairing pairingStatus(const QBluetoothAddress &address) const override
    {
        return _device->pairingStatus(address);
    }
    QList<QBluetoothAddress> connectedDevices() const override { return _device->connectedDevices(); }

private:
    QBluetoothLocalDevice *_device;
};

BluetoothBackend &qtBackend()
{
    static BluetoothBackend backend;
    return backend;
}

std::atomic<BluetoothBackend *> installed{nullptr};

} // namespace

BluetoothBackend::~BluetoothBackend() = default;

BluetoothSocketInterface *BluetoothBackend::createSocket(QObject *parent)
{
    return new QtBluetoothSocket(parent);
}

BluetoothServiceDiscoveryInterface *BluetoothBackend::createServiceDiscovery(const QBluetoothAddress &remote, QObject *parent)
{
    return new QtServiceDiscovery(remote, parent);
}

BleControllerInterface *BluetoothBackend::createBleController(const QBluetoothDeviceInfo &device, QObject *parent)
{
    QLowEnergyController *controller = QLowEnergyController::createCentral(device);
    return controller ? new QtBleController(controller, parent) : nullptr;
}

BluetoothAdapterInterface *BluetoothBackend::createAdapter(const QBluetoothAddress &address, QObject *parent)
{
    return new QtBluetoothAdapter(address, parent);
}

QList<QBluetoothHostInfo> BluetoothBackend::allAdapters()
{
    return QBluetoothLocalDevice::allDevices();
}

BluetoothBackend::PermissionStatus BluetoothBackend::permissionStatus()
{
    return PermissionStatus::Granted;
}

void BluetoothBackend::requestPermission(QObject *context, const std::function<void(PermissionStatus)> &answer)
{
    (void)QMetaObject::invokeMethod(context, [answer] { answer(PermissionStatus::Granted); }, Qt::QueuedConnection);
}

BluetoothBackend *BluetoothBackend::instance()
{
    BluetoothBackend *backend = installed.load();
    return backend ? backend : &qtBackend();
}

void BluetoothBackend::setInstance(BluetoothBackend *backend)
{
    installed.store(backend);
}
