#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtSerialPort/QSerialPort>

#include <atomic>

class QTimer;
class SerialConfiguration;

// Does all the port work of one serial link on the link's own thread: opening and
// configuring the port, reading, writing, and noticing that the port has gone away.
class SerialWorker : public QObject
{
    Q_OBJECT

public:
    // The configuration is not owned; it is only read through its thread-safe copy.
    explicit SerialWorker(const SerialConfiguration *config, QObject *parent = nullptr);
    ~SerialWorker() override;

    // Safe to call from any thread.
    bool isConnected() const { return _connected.load(); }
    // The port, created when the thread starts; null before.
    const QSerialPort *port() const { return _port; }

signals:
    void connected();
    void disconnected();
    void dataReceived(const QByteArray &data);
    void dataSent(const QByteArray &data);
    void errorOccurred(const QString &errorString);

public slots:
    void setupPort();
    void connectToPort();
    // Closes an open port; on a closed one it still reports disconnected(), so a request to
    // tear the link down always ends it.
    void disconnectFromPort();
    void writeData(const QByteArray &data);

private slots:
    void _onPortConnected();
    void _onPortDisconnected();
    void _onPortReadyRead();
    void _onPortErrorOccurred(QSerialPort::SerialPortError portError);
    void _checkPortAvailability();

private:
    static QString _systemLocation(const QString &portName);
    static bool _isListed(const QString &systemLocation);

    const SerialConfiguration *_config = nullptr;
    QSerialPort *_port = nullptr;
    QTimer *_portAvailabilityTimer = nullptr;
    bool _errorReported = false;

    std::atomic<bool> _connected{false};
    // While the line settings are applied right after the open: devices without modem
    // lines (pseudo-terminals) refuse the DTR request, which is no reason to alarm the user.
    bool _applyingLineSettings = false;
    // The device path opened, and whether the system listed it then; ports it never lists
    // (pseudo-terminals) are watched by their device node instead.
    QString _openedLocation;
    bool _listedAtOpen = false;
};
