#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QUrl>

class QTcpServer;
class QTcpSocket;

// A minimal HTTP/1.1 server on 127.0.0.1 for tests: fixed responses per path,
// one response per connection, and a record of what was asked. Runs on the
// thread that made it; tests drive it through their own event loop.
class LoopbackHttpServer : public QObject
{
    Q_OBJECT

public:
    struct Response
    {
        int status = 200;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // false: no Content-Length, the body ends when the connection closes.
        bool sendContentLength = true;
        // true: announce the full length, send only the first half and hold the connection.
        bool stall = false;
    };

    struct Request
    {
        QByteArray method;
        QByteArray target;
        QList<QPair<QByteArray, QByteArray>> headers;

        QByteArray header(const QByteArray &name) const;
    };

    explicit LoopbackHttpServer(QObject *parent = nullptr);
    ~LoopbackHttpServer() override;

    // Listens on 127.0.0.1 with a port the system picks.
    bool start();
    // Stops listening and drops every open connection.
    void stop();

    quint16 port() const { return _port; }
    QUrl url(const QString &path) const;

    void setResponse(const QString &path, const Response &response);
    void setBody(const QString &path, const QByteArray &body, int status = 200);
    void setRedirect(const QString &path, int status, const QByteArray &location);
    // Served for every path without its own response (by default a 404).
    void setDefaultResponse(const Response &response);
    void removeResponse(const QString &path);

    int requestCount(const QString &path) const;
    int totalRequestCount() const { return _requests.size(); }
    QList<Request> requests() const { return _requests; }

signals:
    void requestServed(const QString &path);

private:
    void _onNewConnection();
    void _onReadyRead(QTcpSocket *socket);
    void _respond(QTcpSocket *socket, const Request &request);

    QTcpServer *_server = nullptr;
    quint16 _port = 0;
    QHash<QString, Response> _routes;
    bool _hasDefault = false;
    Response _default;
    QList<Request> _requests;
    QHash<QTcpSocket *, QByteArray> _buffers;
};
