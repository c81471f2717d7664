#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <atomic>

#include "LinkInterface.h"
#include "UDPConfiguration.h"

class QThread;
class UDPWorker;

// A UDP link: listens on its local port, answers every MAVLink peer that sent to it
// and also sends to the configured targets. The socket lives in a UDPWorker on a thread
// of its own; this object re-emits what the worker reports on the main thread.
class UDPLink : public LinkInterface
{
    Q_OBJECT

public:
    static constexpr int kThreadWaitMs = 5000;

    explicit UDPLink(const SharedLinkConfigurationPtr &config, QObject *parent = nullptr);
    ~UDPLink() override;

    bool isConnected() const override;
    bool isSecureConnection() const override;

    // The port the socket is bound to, the system's pick when the configuration asks
    // for 0; 0 while unbound.
    quint16 boundPort() const;
    // The port this link holds or is binding: the bound one, else the configured one.
    quint16 listenPort() const;
    // The bind was refused because the port was already held (main thread).
    bool portTaken() const { return _portTaken; }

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

private:
    bool _connect() override;

    UDPConfiguration *_udpConfiguration = nullptr;
    UDPWorker *_worker = nullptr;
    QThread *_workerThread = nullptr;
    std::atomic<bool> _disconnectEmitted{false};
    bool _portTaken = false;
};
