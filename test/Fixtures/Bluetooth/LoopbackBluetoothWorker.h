#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QPointer>
#include <QtNetwork/QUdpSocket>

#include <atomic>
#include <memory>

#include "BluetoothWorker.h"

// A Bluetooth worker whose "radio" is loopback UDP: it binds 127.0.0.1 on an ephemeral
// port (published in `boundPort` once the link's thread runs) and talks to whoever sent it
// the last datagram, such as a SimulatedVehicle started on that port. Installed through
// the link manager's Bluetooth worker factory, it lets the real link and link manager carry a vehicle.
class LoopbackBluetoothWorker : public BluetoothWorker
{
    Q_OBJECT

public:
    LoopbackBluetoothWorker(const BluetoothConfiguration *config, std::shared_ptr<std::atomic<quint16>> boundPort);

    // A factory that publishes each worker's port in `boundPort`.
    static Factory factory(const std::shared_ptr<std::atomic<quint16>> &boundPort);

protected:
    void onSetupConnection() override;
    void onConnectLink() override;
    void onDisconnectLink() override;
    void onWriteData(const QByteArray &data) override;
    void onServiceDiscoveryTimeout() override {}
    void onResetAfterConsecutiveFailures() override {}

private:
    void _readDatagrams();

    std::shared_ptr<std::atomic<quint16>> _boundPort;
    QPointer<QUdpSocket> _socket;
    quint16 _peerPort = 0;
};
