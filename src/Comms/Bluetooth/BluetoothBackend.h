#pragma once

#include <QtBluetooth/QBluetoothAddress>
#include <QtBluetooth/QBluetoothDeviceInfo>
#include <QtBluetooth/QBluetoothHostInfo>
#include <QtCore/QList>

#include <functional>

class QObject;
class BluetoothAdapterInterface;
class BluetoothServiceDiscoveryInterface;
class BluetoothSocketInterface;
class BleControllerInterface;

// Makes the Bluetooth objects the links and their configuration use, and answers the
// Bluetooth permission. The default one is backed by Qt Bluetooth (BlueZ on Linux); tests
// install their own. Qt 6.4 has no QPermission: on Linux the permission is always granted.
class BluetoothBackend
{
public:
    enum class PermissionStatus { Undetermined, Granted, Denied };

    virtual ~BluetoothBackend();

    // An RFCOMM socket.
    virtual BluetoothSocketInterface *createSocket(QObject *parent);
    // A service discovery aimed at the remote device.
    virtual BluetoothServiceDiscoveryInterface *createServiceDiscovery(const QBluetoothAddress &remote, QObject *parent);
    // Null when Qt gives no controller.
    virtual BleControllerInterface *createBleController(const QBluetoothDeviceInfo &device, QObject *parent);
    // The adapter of the address; a null address opens the host's default adapter.
    virtual BluetoothAdapterInterface *createAdapter(const QBluetoothAddress &address, QObject *parent);
    // May run on any thread.
    virtual QList<QBluetoothHostInfo> allAdapters();

    virtual PermissionStatus permissionStatus();
    // Asks the user; the answer arrives on the context's thread, never after it is gone.
    virtual void requestPermission(QObject *context, const std::function<void(PermissionStatus)> &answer);

    static BluetoothBackend *instance();
    // Not owned; null puts the Qt-backed one back.
    static void setInstance(BluetoothBackend *backend);
};
