#pragma once

#include <QtBluetooth/QBluetoothServiceDiscoveryAgent>
#include <QtBluetooth/QBluetoothServiceInfo>
#include <QtBluetooth/QBluetoothSocket>
#include <QtCore/QPointer>

#include <optional>

#include "BluetoothWorker.h"

class BluetoothServiceDiscoveryInterface;
class BluetoothSocketInterface;

// The Classic transport: the serial-port profile over RFCOMM to the device's address, with
// a service discovery to fall back on when the device does not offer the profile directly.
class BluetoothClassicWorker : public BluetoothWorker
{
    Q_OBJECT

public:
    explicit BluetoothClassicWorker(const BluetoothConfiguration *config, QObject *parent = nullptr);
    ~BluetoothClassicWorker() override;

protected:
    void onSetupConnection() override;
    void onConnectLink() override;
    void onDisconnectLink() override;
    void onWriteData(const QByteArray &data) override;
    void onServiceDiscoveryTimeout() override;
    void onResetAfterConsecutiveFailures() override {}

private slots:
    void _onSocketConnected();
    void _onSocketDisconnected();
    void _onSocketReadyRead();
    void _onSocketBytesWritten(qint64 bytes);
    void _onSocketErrorOccurred(QBluetoothSocket::SocketError socketError);
    void _onClassicServiceDiscovered(const QBluetoothServiceInfo &serviceInfo);
    void _onClassicServiceDiscoveryFinished();
    void _onClassicServiceDiscoveryCanceled();
    void _onClassicServiceDiscoveryError(QBluetoothServiceDiscoveryAgent::Error error);

private:
    void _setupClassicSocket();
    void _startClassicServiceDiscovery();
    // The fallback ended without a connection: the attempt's disconnected() was held for it.
    void _endFallbackUnconnected();

    QPointer<BluetoothSocketInterface> _socket;
    QPointer<BluetoothServiceDiscoveryInterface> _serviceDiscoveryAgent;
    // Made only when a service is chosen: a service info probes BlueZ when constructed.
    std::optional<QBluetoothServiceInfo> _discoveredService;
    bool _fallbackTried = false; // once per connection attempt, so a bad service cannot loop
    bool _fallbackHoldsDisconnect = false;
};
