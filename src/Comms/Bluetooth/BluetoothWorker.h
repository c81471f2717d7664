#pragma once

#include <QtBluetooth/QBluetoothDeviceInfo>
#include <QtBluetooth/QBluetoothUuid>
#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <atomic>
#include <functional>

#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(BluetoothWorkerLog)

class QTimer;
class BluetoothConfiguration;

// The transport behind one Bluetooth link, living on the link's thread and reached only by
// queued calls of its public slots and by its signals. It keeps a copy of the configured
// device and UUIDs, and the reconnect policy the two transports share.
class BluetoothWorker : public QObject
{
    Q_OBJECT

public:
    static constexpr int kReconnectIntervalMs = 5000;
    static constexpr int kMaxReconnectIntervalMs = 60000;
    static constexpr int kMaxReconnectAttempts = 10;
    static constexpr int kServiceDiscoveryTimeoutMs = 30000;
    static constexpr int kFailuresBeforeReset = 3;

    // Makes the worker of a link in place of the Low Energy or Classic transport.
    using Factory = std::function<BluetoothWorker *(const BluetoothConfiguration *config)>;

    BluetoothWorker(const BluetoothConfiguration *config, QObject *parent = nullptr);
    ~BluetoothWorker() override;

    // Low Energy for ModeLowEnergy, Classic for any other mode.
    static BluetoothWorker *create(const BluetoothConfiguration *config, QObject *parent = nullptr);

    bool isConnected() const { return _connected; }
    int reconnectAttempts() const { return _reconnectAttempts; }
    int consecutiveFailures() const { return _consecutiveFailures; }
    int reconnectInterval() const;

signals:
    void connected();
    void disconnected();
    void errorOccurred(const QString &errorString);
    void dataReceived(const QByteArray &data);
    void dataSent(const QByteArray &data);
    void rssiUpdated(short rssi);

public slots:
    void setupConnection();
    void connectLink();
    void disconnectLink();
    void writeData(const QByteArray &data);

private slots:
    void _reconnectTimeout();
    void _serviceDiscoveryTimeout();

protected:
    virtual void onSetupConnection() = 0;
    virtual void onConnectLink() = 0;
    virtual void onDisconnectLink() = 0;
    virtual void onWriteData(const QByteArray &data) = 0;
    virtual void onServiceDiscoveryTimeout() = 0;
    virtual void onResetAfterConsecutiveFailures() = 0;

    // Starts the reconnect timer after a lost connection, unless a disconnect was asked for.
    void _startReconnectTimer();

    QBluetoothDeviceInfo _device;
    QBluetoothUuid _serviceUuid;
    QBluetoothUuid _readUuid;
    QBluetoothUuid _writeUuid;
    QPointer<QTimer> _reconnectTimer;
    QPointer<QTimer> _serviceDiscoveryTimer;
    std::atomic<bool> _disconnectRequested{false};
    std::atomic<bool> _connected{false};
    std::atomic<int> _reconnectAttempts{0};
    int _consecutiveFailures = 0;
};
