#pragma once

#include <QtBluetooth/QBluetoothAddress>
#include <QtBluetooth/QBluetoothLocalDevice>
#include <QtBluetooth/QBluetoothServiceDiscoveryAgent>
#include <QtBluetooth/QBluetoothServiceInfo>
#include <QtBluetooth/QBluetoothSocket>
#include <QtBluetooth/QBluetoothUuid>
#include <QtBluetooth/QLowEnergyCharacteristic>
#include <QtBluetooth/QLowEnergyConnectionParameters>
#include <QtBluetooth/QLowEnergyController>
#include <QtBluetooth/QLowEnergyService>
#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QObject>

// Thin seams over the Qt Bluetooth objects the links use, so that the workers and the
// configuration run against fakes where there is no radio. The product uses the Qt-backed
// ones that BluetoothBackend makes; each mirrors the Qt calls and signals it needs, no more.

// An RFCOMM socket.
class BluetoothSocketInterface : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void connectToService(const QBluetoothAddress &address, const QBluetoothUuid &uuid) = 0;
    virtual void connectToService(const QBluetoothServiceInfo &service) = 0;
    virtual void disconnectFromService() = 0;
    virtual QBluetoothSocket::SocketState state() const = 0;
    virtual bool isWritable() const = 0;
    virtual qint64 write(const QByteArray &data) = 0;
    virtual QByteArray readAll() = 0;
    virtual QString errorString() const = 0;

signals:
    void connected();
    void disconnected();
    void readyRead();
    void bytesWritten(qint64 bytes);
    void errorOccurred(QBluetoothSocket::SocketError error);
    void stateChanged(QBluetoothSocket::SocketState state);
};

// A service discovery on one remote device.
class BluetoothServiceDiscoveryInterface : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void start() = 0; // full discovery
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual QString errorString() const = 0;

signals:
    void serviceDiscovered(const QBluetoothServiceInfo &info);
    void finished();
    void canceled();
    void errorOccurred(QBluetoothServiceDiscoveryAgent::Error error);
};

// A characteristic as the Low Energy worker needs it. QLowEnergyCharacteristic cannot be
// made outside Qt, so the service hands out these values and is addressed by UUID.
struct BleCharacteristic
{
    QBluetoothUuid uuid;
    QLowEnergyCharacteristic::PropertyTypes properties;
    bool hasCccd = false; // carries the Client Characteristic Configuration descriptor
    bool valid = false;

    bool isValid() const { return valid; }
};

// A GATT service of the connected device.
class BleServiceInterface : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual QBluetoothUuid serviceUuid() const = 0;
    virtual void discoverDetails() = 0; // full discovery
    virtual QList<BleCharacteristic> characteristics() const = 0;
    virtual void writeCharacteristic(const QBluetoothUuid &characteristic, const QByteArray &value,
                                     QLowEnergyService::WriteMode mode) = 0;
    // Writes the Client Characteristic Configuration descriptor of the characteristic.
    virtual void writeCccd(const QBluetoothUuid &characteristic, const QByteArray &value) = 0;

signals:
    void stateChanged(QLowEnergyService::ServiceState state);
    void characteristicChanged(const QBluetoothUuid &characteristic, const QByteArray &value);
    void characteristicRead(const QBluetoothUuid &characteristic, const QByteArray &value);
    void characteristicWritten(const QBluetoothUuid &characteristic, const QByteArray &value);
    void descriptorRead(const QBluetoothUuid &descriptor, const QByteArray &value);
    void descriptorWritten(const QBluetoothUuid &descriptor, const QByteArray &value);
    void errorOccurred(QLowEnergyService::ServiceError error);
};

// A Low Energy controller in the central role.
class BleControllerInterface : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void setRemoteAddressType(QLowEnergyController::RemoteAddressType type) = 0;
    virtual void connectToDevice() = 0;
    virtual void disconnectFromDevice() = 0;
    virtual void discoverServices() = 0;
    virtual QList<QBluetoothUuid> services() const = 0;
    // Null when the device has no such service.
    virtual BleServiceInterface *createServiceObject(const QBluetoothUuid &service, QObject *parent) = 0;
    virtual QLowEnergyController::ControllerState state() const = 0;
    virtual QString errorString() const = 0;
    virtual void requestConnectionUpdate(const QLowEnergyConnectionParameters &parameters) = 0;

signals:
    void connected();
    void disconnected();
    void errorOccurred(QLowEnergyController::Error error);
    void serviceDiscovered(const QBluetoothUuid &uuid);
    void discoveryFinished();
    void mtuChanged(int mtu);
    void stateChanged(QLowEnergyController::ControllerState state);
    void connectionUpdated(const QLowEnergyConnectionParameters &parameters);
};

// One local adapter of the host.
class BluetoothAdapterInterface : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool isValid() const = 0;
    virtual QString name() const = 0;
    virtual QBluetoothAddress address() const = 0;
    virtual QBluetoothLocalDevice::HostMode hostMode() const = 0;
    virtual void setHostMode(QBluetoothLocalDevice::HostMode mode) = 0;
    virtual void powerOn() = 0;
    virtual void requestPairing(const QBluetoothAddress &address, QBluetoothLocalDevice::Pairing pairing) = 0;
    virtual QBluetoothLocalDevice::Pairing pairingStatus(const QBluetoothAddress &address) const = 0;
    virtual QList<QBluetoothAddress> connectedDevices() const = 0;

signals:
    void hostModeStateChanged(QBluetoothLocalDevice::HostMode state);
    void deviceConnected(const QBluetoothAddress &address);
    void deviceDisconnected(const QBluetoothAddress &address);
    void pairingFinished(const QBluetoothAddress &address, QBluetoothLocalDevice::Pairing pairing);
    void errorOccurred(QBluetoothLocalDevice::Error error);
};
