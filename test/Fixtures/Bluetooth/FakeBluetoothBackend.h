#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>

#include "BluetoothBackend.h"
#include "BluetoothInterfaces.h"

// Stand-ins for the Qt Bluetooth objects, for machines without a radio. They record what
// the code under test asks of them; a test plays the device's side by emitting their
// signals in the order Qt emits them.

class FakeBluetoothSocket : public BluetoothSocketInterface
{
    Q_OBJECT

public:
    using BluetoothSocketInterface::BluetoothSocketInterface;

    void connectToService(const QBluetoothAddress &address, const QBluetoothUuid &uuid) override;
    void connectToService(const QBluetoothServiceInfo &service) override;
    void disconnectFromService() override;
    QBluetoothSocket::SocketState state() const override { return socketState; }
    bool isWritable() const override { return writable; }
    // Takes the next scripted result (all of the data once the script is used up).
    qint64 write(const QByteArray &data) override;
    QByteArray readAll() override { return std::exchange(incoming, {}); }
    QString errorString() const override { return error; }

    // The device accepts the connection: state, then connected().
    void acceptConnection();

    QList<QBluetoothAddress> addressConnects;
    QList<QBluetoothServiceInfo> serviceConnects;
    int disconnects = 0;
    QList<QByteArray> writes;
    QList<qint64> writeResults;
    QByteArray incoming;
    QString error = QStringLiteral("Service not found");
    bool writable = true;
    QBluetoothSocket::SocketState socketState = QBluetoothSocket::SocketState::UnconnectedState;
};

class FakeServiceDiscovery : public BluetoothServiceDiscoveryInterface
{
    Q_OBJECT

public:
    using BluetoothServiceDiscoveryInterface::BluetoothServiceDiscoveryInterface;

    void start() override;
    // As Qt: an active discovery stops and reports canceled().
    void stop() override;
    bool isActive() const override { return active; }
    QString errorString() const override { return QStringLiteral("Discovery failed"); }

    // Reports the services, then finished().
    void finishWith(const QList<QBluetoothServiceInfo> &services);

    int starts = 0;
    bool active = false;
};

class FakeBleService : public BleServiceInterface
{
    Q_OBJECT

public:
    FakeBleService(const QBluetoothUuid &uuid, const QList<BleCharacteristic> &characteristics, QObject *parent)
        : BleServiceInterface(parent), uuid(uuid), characteristicList(characteristics)
    {
    }

    QBluetoothUuid serviceUuid() const override { return uuid; }
    void discoverDetails() override { ++detailDiscoveries; }
    QList<BleCharacteristic> characteristics() const override { return characteristicList; }
    void writeCharacteristic(const QBluetoothUuid &characteristic, const QByteArray &value,
                             QLowEnergyService::WriteMode mode) override;
    void writeCccd(const QBluetoothUuid &characteristic, const QByteArray &value) override
    {
        cccdWrites.append({characteristic, value});
    }

    // The details are known: RemoteServiceDiscovered.
    void finishDetails() { emit stateChanged(QLowEnergyService::RemoteServiceDiscovered); }

    struct Write
    {
        QBluetoothUuid characteristic;
        QByteArray value;
        QLowEnergyService::WriteMode mode;
    };

    QBluetoothUuid uuid;
    QList<BleCharacteristic> characteristicList;
    int detailDiscoveries = 0;
    QList<Write> writes;
    QList<QPair<QBluetoothUuid, QByteArray>> cccdWrites;
};

class FakeBleController : public BleControllerInterface
{
    Q_OBJECT

public:
    using BleControllerInterface::BleControllerInterface;

    void setRemoteAddressType(QLowEnergyController::RemoteAddressType type) override { addressType = type; }
    void connectToDevice() override;
    // As Qt: a connected controller reports the end with disconnected().
    void disconnectFromDevice() override;
    void discoverServices() override { ++serviceDiscoveries; }
    QList<QBluetoothUuid> services() const override { return serviceUuids; }
    BleServiceInterface *createServiceObject(const QBluetoothUuid &service, QObject *parent) override;
    QLowEnergyController::ControllerState state() const override { return controllerState; }
    QString errorString() const override { return QStringLiteral("Controller failed"); }
    void requestConnectionUpdate(const QLowEnergyConnectionParameters &parameters) override;

    // The device accepts: state, then connected().
    void acceptConnection();
    // Discovery found these services (serviceDiscovered each), then discoveryFinished().
    void finishDiscovery();

    QList<QBluetoothUuid> serviceUuids;
    QHash<QBluetoothUuid, QList<BleCharacteristic>> serviceCharacteristics;
    QPointer<FakeBleService> lastService;
    QLowEnergyController::RemoteAddressType addressType = QLowEnergyController::PublicAddress;
    QLowEnergyController::ControllerState controllerState = QLowEnergyController::UnconnectedState;
    int connects = 0;
    int disconnects = 0;
    int serviceDiscoveries = 0;
    int connectionUpdates = 0;
};

class FakeBluetoothAdapter : public BluetoothAdapterInterface
{
    Q_OBJECT

public:
    using BluetoothAdapterInterface::BluetoothAdapterInterface;

    bool isValid() const override { return valid; }
    QString name() const override { return adapterName; }
    QBluetoothAddress address() const override { return adapterAddress; }
    QBluetoothLocalDevice::HostMode hostMode() const override { return mode; }
    // Records the request; the test reports the new mode when the "platform" gets there.
    void setHostMode(QBluetoothLocalDevice::HostMode requested) override { hostModeRequests.append(requested); }
    void powerOn() override { ++powerOns; }
    void requestPairing(const QBluetoothAddress &address, QBluetoothLocalDevice::Pairing pairing) override
    {
        pairingRequests.append({address, pairing});
    }
    QBluetoothLocalDevice::Pairing pairingStatus(const QBluetoothAddress &address) const override
    {
        return pairings.value(address.toString(), QBluetoothLocalDevice::Unpaired);
    }
    QList<QBluetoothAddress> connectedDevices() const override { return connected; }

    // The adapter reports a host mode.
    void reportHostMode(QBluetoothLocalDevice::HostMode reported)
    {
        mode = reported;
        emit hostModeStateChanged(reported);
    }

    bool valid = true;
    QString adapterName;
    QBluetoothAddress adapterAddress;
    QBluetoothLocalDevice::HostMode mode = QBluetoothLocalDevice::HostConnectable;
    QList<QBluetoothLocalDevice::HostMode> hostModeRequests;
    int powerOns = 0;
    QList<QPair<QBluetoothAddress, QBluetoothLocalDevice::Pairing>> pairingRequests;
    QHash<QString, QBluetoothLocalDevice::Pairing> pairings;
    QList<QBluetoothAddress> connected;
};

// Installs itself as the backend for its lifetime.
class FakeBluetoothBackend : public BluetoothBackend
{
public:
    FakeBluetoothBackend() { BluetoothBackend::setInstance(this); }
    ~FakeBluetoothBackend() override { BluetoothBackend::setInstance(nullptr); }

    BluetoothSocketInterface *createSocket(QObject *parent) override;
    BluetoothServiceDiscoveryInterface *createServiceDiscovery(const QBluetoothAddress &remote, QObject *parent) override;
    BleControllerInterface *createBleController(const QBluetoothDeviceInfo &device, QObject *parent) override;
    // Adapters listed in `hosts` open valid (in host mode `adapterMode`); others open invalid.
    BluetoothAdapterInterface *createAdapter(const QBluetoothAddress &address, QObject *parent) override;
    QList<QBluetoothHostInfo> allAdapters() override { return hosts; }
    PermissionStatus permissionStatus() override { return permission; }
    void requestPermission(QObject *context, const std::function<void(PermissionStatus)> &answer) override;

    static QBluetoothHostInfo host(const QString &name, const QString &address);

    QList<QBluetoothHostInfo> hosts;
    QBluetoothLocalDevice::HostMode adapterMode = QBluetoothLocalDevice::HostConnectable;
    bool defaultAdapterValid = false;
    bool controllersAvailable = true;
    PermissionStatus permission = PermissionStatus::Granted;
    PermissionStatus answer = PermissionStatus::Granted;
    int permissionRequests = 0;
    // Controllers made so far start with these services.
    QList<QBluetoothUuid> controllerServices;
    QHash<QBluetoothUuid, QList<BleCharacteristic>> controllerCharacteristics;

    QList<QPointer<FakeBluetoothSocket>> sockets;
    QList<QPointer<FakeServiceDiscovery>> discoveries;
    QList<QPointer<FakeBleController>> controllers;
    QList<QPointer<FakeBluetoothAdapter>> adapters;
};
