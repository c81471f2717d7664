#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <atomic>

#include "LinkInterface.h"
#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(SerialLinkLog)

class QSerialPort;
class QThread;
class SerialConfiguration;
class SerialWorker;

// A link over a serial port. The port lives in a worker on the thread "Serial_<name>";
// this object forwards requests to it and re-emits its signals on the main thread.
class SerialLink : public LinkInterface
{
    Q_OBJECT

public:
    explicit SerialLink(const SharedLinkConfigurationPtr &config, QObject *parent = nullptr);
    ~SerialLink() override;

    bool isConnected() const override;
    bool isSecureConnection() const override;

    // The worker's port, for reading what it describes; null before the thread has started.
    const QSerialPort *port() const;

    // How often an open port is checked for having gone away (1 s); read when a port
    // opens. Tests shorten it.
    static void setPortAvailabilityCheckMSecs(int msecs);
    static int portAvailabilityCheckMSecs();

public slots:
    void disconnect() override;

protected:
    bool _connect() override;

protected:
    bool _writesFromAnyThread() const override { return true; }

private slots:
    void _writeBytes(const QByteArray &bytes) override;

    void _onConnected();
    void _onDisconnected();
    void _onDataReceived(const QByteArray &data);
    void _onDataSent(const QByteArray &data);
    void _onErrorOccurred(const QString &errorString);

private:
    SerialConfiguration *_config = nullptr;
    SerialWorker *_worker = nullptr;
    QThread *_workerThread = nullptr;
    std::atomic<bool> _disconnectEmitted{false};
};
