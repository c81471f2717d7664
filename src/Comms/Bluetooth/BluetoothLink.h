#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

#include <atomic>

#include "BluetoothBackend.h"
#include "BluetoothWorker.h"
#include "LinkInterface.h"

class QThread;
class BluetoothConfiguration;

// A Bluetooth link: the transport worker lives on a thread of its own, started once the
// Bluetooth permission is granted; this object re-emits what it reports on the main thread.
class BluetoothLink : public LinkInterface
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    static constexpr int kThreadWaitMs = 5000;

    // An empty factory gives the configured mode's own transport.
    explicit BluetoothLink(const SharedLinkConfigurationPtr &config, QObject *parent = nullptr,
                           const BluetoothWorker::Factory &makeWorker = {});
    ~BluetoothLink() override;

    void disconnect() override;
    bool isConnected() const override { return _connected; }

    QThread *workerThread() const { return _workerThread; }
    BluetoothWorker *worker() const { return _worker; }

protected:
    bool _connect() override;

private slots:
    void _writeBytes(const QByteArray &bytes) override;
    void _onConnected();
    void _onDisconnected();
    void _onErrorOccurred(const QString &errorString);
    void _onDataReceived(const QByteArray &data);
    void _onDataSent(const QByteArray &data);
    void _onRssiUpdated(short rssi);

private:
    void _handlePermissionStatus(BluetoothBackend::PermissionStatus status);

    BluetoothConfiguration *_bluetoothConfig = nullptr;
    QPointer<BluetoothWorker> _worker;
    QPointer<QThread> _workerThread;
    std::atomic<bool> _connected{false};
    std::atomic<bool> _disconnectedEmitted{false};
    // Why the link cannot run (permission refused, thread not started): reported again by
    // _connect(), since a refusal inside the constructor reaches nobody.
    QString _refusal;
};
