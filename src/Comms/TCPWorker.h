#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtNetwork/QAbstractSocket>

#include <atomic>

class QTcpSocket;
class QTimer;

// Owns the TCP socket of one link and does all its work on the link's worker thread.
class TCPWorker : public QObject
{
    Q_OBJECT

public:
    static constexpr int kConnectTimeoutMs = 3000;
    static constexpr int kDisconnectTimeoutMs = 1000;

    explicit TCPWorker(QObject *parent = nullptr);
    ~TCPWorker() override;

    // Safe from any thread: the link asks it from the main thread.
    bool isConnected() const { return _isConnected.load(); }
    // Safe from any thread: whether the connected peer is on this host.
    bool peerIsLoopback() const { return _peerIsLoopback.load(); }

public slots:
    void setupSocket();
    // Host and port are handed over by the link, so the worker never reads the
    // main thread's configuration.
    void connectToHost(const QString &host, quint16 port);
    void disconnectFromHost();
    void writeData(const QByteArray &data);

signals:
    void connected();
    void disconnected();
    void errorOccurred(const QString &errorString);
    void dataReceived(const QByteArray &data);
    void dataSent(const QByteArray &data);

private slots:
    void _onSocketConnected();
    void _onSocketDisconnected();
    void _onSocketReadyRead();
    void _onSocketErrorOccurred(QAbstractSocket::SocketError socketError);
    void _onConnectTimeout();

private:
    bool _socketConnected() const;
    void _applySocketOptions();
    void _reportError(const QString &errorString);
    void _failAttempt(const QString &errorString);

    QString _host;
    quint16 _port = 0;
    QTcpSocket *_socket = nullptr;
    // Bounds a connection attempt without blocking the thread, so a disconnect
    // request is served at once.
    QTimer *_connectTimer = nullptr;
    std::atomic<bool> _errorReported{false};
    std::atomic<bool> _isConnected{false};
    std::atomic<bool> _peerIsLoopback{false};
};
