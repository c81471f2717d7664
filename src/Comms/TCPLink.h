#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <atomic>

#include "LinkInterface.h"
#include "TCPConfiguration.h"

class QThread;
class TCPWorker;

// A TCP client link: the socket lives in a TCPWorker on a thread of its own, this
// object re-emits what the worker reports on the main thread.
class TCPLink : public LinkInterface
{
    Q_OBJECT

public:
    static constexpr int kThreadWaitMs = 3000;

    explicit TCPLink(const SharedLinkConfigurationPtr &config, QObject *parent = nullptr);
    ~TCPLink() override;

    bool isConnected() const override;
    bool isSecureConnection() const override;

public slots:
    void disconnect() override;

protected:
    bool _writesFromAnyThread() const override { return true; }

private slots:
    void _writeBytes(const QByteArray &bytes) override;
    void _onConnected();
    void _onDisconnected();
    void _onErrorOccurred(const QString &errorString);
    void _onDataReceived(const QByteArray &data);
    void _onDataSent(const QByteArray &data);

protected:
    bool _connect() override;

private:

    TCPConfiguration *_tcpConfiguration = nullptr;
    TCPWorker *_worker = nullptr;
    QThread *_workerThread = nullptr;
    std::atomic<bool> _disconnectEmitted{false};
};
