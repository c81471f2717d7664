#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>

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
        // Answered this many milliseconds after the request arrived.
        int delayMs = 0;
        // false: a status line without reason phrase, as HTTP/2 has none.
        bool sendReason = true;
    };

    struct Request
    {
        QByteArray method;
        QByteArray target;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body; // as long as its Content-Length said

        QByteArray header(const QByteArray &name) const;
    };

    explicit LoopbackHttpServer(QObject *parent = nullptr);
    ~LoopbackHttpServer() override;

    // Listens on 127.0.0.1 with a port the system picks, or the one given; after a stop
    // it listens on the same port again.
    bool start(quint16 port = 0);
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

    // Paths no fixed response takes: the first handler whose pattern matches answers.
    using PatternHandler = std::function<Response(const QRegularExpressionMatch &match)>;
    void addPatternRoute(const QRegularExpression &pattern, const PatternHandler &handler);
    // A path whose answer depends on the request (its headers or body); a fixed response
    // set for the same path wins.
    using RequestHandler = std::function<Response(const Request &request)>;
    void setRequestHandler(const QString &path, const RequestHandler &handler);

    // Map tiles under "/{z}/{x}/{y}.png": a 256x256 PNG coloured by z, x and y (or what the
    // painter given draws), unless setTileResponse chose another answer for the tile.
    using TilePainter = std::function<QByteArray(int z, int x, int y)>;
    void serveTiles(const TilePainter &painter = {});
    void setTileResponse(int z, int x, int y, const Response &response);
    // Every tile answers after this many milliseconds.
    void setTileDelay(int delayMs) { _tileDelayMs = delayMs; }
    int tileRequestCount(int z, int x, int y) const;
    static QString tilePath(int z, int x, int y);
    static QByteArray tilePng(int z, int x, int y);

    // Requests received and not yet fully answered, now and at most so far.
    int openRequestCount() const { return _open; }
    int peakOpenRequestCount() const { return _peakOpen; }
    void resetPeakOpenRequestCount() { _peakOpen = _open; }

    int requestCount(const QString &path) const;
    int totalRequestCount() const { return _requests.size(); }
    QList<Request> requests() const { return _requests; }

signals:
    void requestServed(const QString &path);

private:
    void _onNewConnection();
    void _onReadyRead(QTcpSocket *socket);
    void _respond(QTcpSocket *socket, const Request &request);
    void _write(QTcpSocket *socket, const QString &path, const Response &response);
    void _closeRequest(QTcpSocket *socket);

    QTcpServer *_server = nullptr;
    quint16 _port = 0;
    QHash<QString, Response> _routes;
    bool _hasDefault = false;
    Response _default;
    QList<Request> _requests;
    QHash<QTcpSocket *, QByteArray> _buffers;
    QList<QPair<QRegularExpression, PatternHandler>> _patterns;
    QHash<QString, RequestHandler> _requestHandlers;
    QHash<QString, Response> _tileResponses;
    TilePainter _tilePainter;
    int _tileDelayMs = 0;
    QSet<QTcpSocket *> _openSockets;
    int _open = 0;
    int _peakOpen = 0;
};
