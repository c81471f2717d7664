#pragma once

#include <QtBluetooth/QLowEnergyConnectionParameters>
#include <QtBluetooth/QLowEnergyController>
#include <QtBluetooth/QLowEnergyService>
#include <QtCore/QList>
#include <QtCore/QPointer>

#include "BluetoothInterfaces.h"
#include "BluetoothWorker.h"

// The Low Energy transport: a central-role controller, a GATT service with one
// characteristic to read (notified) and one to write, and the byte stream over them in
// chunks of one ATT payload.
class BluetoothBleWorker : public BluetoothWorker
{
    Q_OBJECT

public:
    static constexpr int kDefaultMtu = 23;
    static constexpr int kMaxQueuedChunks = 100;
    static constexpr int kRssiIntervalMs = 10000;

    explicit BluetoothBleWorker(const BluetoothConfiguration *config, QObject *parent = nullptr);
    ~BluetoothBleWorker() override;

    // The payload of one chunk at this ATT MTU.
    static int payloadSize(int mtu);
    // "Read|Write|…" or "None".
    static QString propertiesText(QLowEnergyCharacteristic::PropertyTypes properties);

    int mtu() const { return _mtu; }
    int queuedChunks() const { return _writeQueue.size(); }
    bool usesRandomAddress() const { return _useRandomAddress; }
    BleCharacteristic readCharacteristic() const { return _readCharacteristic; }
    BleCharacteristic writeCharacteristic() const { return _writeCharacteristic; }

protected:
    void onSetupConnection() override;
    void onConnectLink() override;
    void onDisconnectLink() override;
    void onWriteData(const QByteArray &data) override;
    void onServiceDiscoveryTimeout() override;
    void onResetAfterConsecutiveFailures() override;

private slots:
    void _onControllerConnected();
    void _onControllerDisconnected();
    void _onControllerErrorOccurred(QLowEnergyController::Error error);
    void _onServiceDiscovered(const QBluetoothUuid &uuid);
    void _onServiceDiscoveryFinished();
    void _onServiceStateChanged(QLowEnergyService::ServiceState state);
    void _onCharacteristicChanged(const QBluetoothUuid &characteristic, const QByteArray &value);
    void _onCharacteristicRead(const QBluetoothUuid &characteristic, const QByteArray &value);
    void _onCharacteristicWritten(const QBluetoothUuid &characteristic, const QByteArray &value);
    void _onDescriptorRead(const QBluetoothUuid &descriptor, const QByteArray &value);
    void _onDescriptorWritten(const QBluetoothUuid &descriptor, const QByteArray &value);
    void _onServiceError(QLowEnergyService::ServiceError error);

private:
    struct PendingWrite
    {
        QByteArray data;
        int chunksLeft = 0;
    };

    void _setupBleController();
    void _recreateBleController();
    void _setupBleService();
    void _discoverServiceDetails();
    void _findCharacteristics();
    void _enableNotifications();
    void _processNextBleWrite();
    void _clearWriteState();
    void _dropService(bool disconnectSignals);
    // Qt 6.4 cannot read the RSSI of a connection; RSSI comes from discovery instead.
    void _readRssi();

    QPointer<BleControllerInterface> _controller;
    QPointer<BleServiceInterface> _service;
    BleCharacteristic _readCharacteristic;
    BleCharacteristic _writeCharacteristic;
    int _mtu = kDefaultMtu;
    QPointer<QTimer> _rssiTimer;
    QList<QByteArray> _writeQueue;
    // Every accepted write, oldest first, with its chunks not yet written: each is reported
    // sent once, so the telemetry log keeps every frame.
    QList<PendingWrite> _pendingWrites;
    bool _writeInProgress = false;
    bool _chunkOutstanding = false;
    bool _queueFullReported = false; // the user hears of an overflow once, until a write gets through
    bool _useRandomAddress = false;
};
