#include "LoopbackHttpServer.h"

#include <QtCore/QBuffer>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

QString pathOf(const QByteArray &target)
{
    const qsizetype query = target.indexOf('?');
    return QString::fromLatin1(query < 0 ? target : target.left(query));
}

} // namespace

QByteArray LoopbackHttpServer::Request::header(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
            return h.second;
        }
    }
    return QByteArray();
}

LoopbackHttpServer::LoopbackHttpServer(QObject *parent)
    : QObject(parent)
{
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    stop();
}

bool LoopbackHttpServer::start(quint16 port)
{
    if (port != 0) {
        _port = port;
    }
    if (!_server) {
        _server = new QTcpServer(this);
        connect(_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::_onNewConnection);
    }
    if (!_server->listen(QHostAddress::LocalHost, _port)) {
        return false;
    }
    _port = _server->serverPort();
    return true;
}

void LoopbackHttpServer::stop()
{
    if (_server) {
        _server->close();
    }
    const QList<QTcpSocket *> sockets = _buffers.keys();
    _buffers.clear();
    _openSockets.clear();
    _open = 0;
    for (QTcpSocket *socket : sockets) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

QUrl LoopbackHttpServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(_port).arg(path));
}

void LoopbackHttpServer::setResponse(const QString &path, const Response &response)
{
    _routes.insert(path, response);
}

void LoopbackHttpServer::setBody(const QString &path, const QByteArray &body, int status)
{
    Response response;
    response.status = status;
    response.body = body;
    setResponse(path, response);
}

void LoopbackHttpServer::setRedirect(const QString &path, int status, const QByteArray &location)
{
    Response response;
    response.status = status;
    response.headers.append({"Location", location});
    setResponse(path, response);
}

void LoopbackHttpServer::setDefaultResponse(const Response &response)
{
    _default = response;
    _hasDefault = true;
}

void LoopbackHttpServer::removeResponse(const QString &path)
{
    _routes.remove(path);
}

void LoopbackHttpServer::addPatternRoute(const QRegularExpression &pattern, const PatternHandler &handler)
{
    _patterns.append({pattern, handler});
}

QString LoopbackHttpServer::tilePath(int z, int x, int y)
{
    return QStringLiteral("/%1/%2/%3.png").arg(z).arg(x).arg(y);
}

QByteArray LoopbackHttpServer::tilePng(int z, int x, int y)
{
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(QColor((x * 37 + z) & 0xff, (y * 59 + z) & 0xff, (z * 17) & 0xff));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void LoopbackHttpServer::serveTiles(const TilePainter &painter)
{
    _tilePainter = painter;
    static const QRegularExpression tilePattern(QStringLiteral("^/(\\d+)/(\\d+)/(\\d+)\\.png$"));
    addPatternRoute(tilePattern, [this](const QRegularExpressionMatch &match) {
        const int z = match.captured(1).toInt();
        const int x = match.captured(2).toInt();
        const int y = match.captured(3).toInt();
        Response response = _tileResponses.value(tilePath(z, x, y));
        if (!_tileResponses.contains(tilePath(z, x, y))) {
            response.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("image/png")));
            response.body = _tilePainter ? _tilePainter(z, x, y) : tilePng(z, x, y);
        }
        if (response.delayMs == 0) {
            response.delayMs = _tileDelayMs;
        }
        return response;
    });
}

void LoopbackHttpServer::setTileResponse(int z, int x, int y, const Response &response)
{
    _tileResponses.insert(tilePath(z, x, y), response);
}

int LoopbackHttpServer::tileRequestCount(int z, int x, int y) const
{
    return requestCount(tilePath(z, x, y));
}

int LoopbackHttpServer::requestCount(const QString &path) const
{
    int count = 0;
    for (const Request &request : _requests) {
        if (pathOf(request.target) == path) {
            ++count;
        }
    }
    return count;
}

void LoopbackHttpServer::_onNewConnection()
{
    while (QTcpSocket *socket = _server->nextPendingConnection()) {
        _buffers.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { _onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket]() {
            _closeRequest(socket);
            _buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void LoopbackHttpServer::_onReadyRead(QTcpSocket *socket)
{
    if (!_buffers.contains(socket)) {
        return;
    }
    QByteArray &buffer = _buffers[socket];
    buffer += socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        return;
    }

    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    Request request;
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0) {
            request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
    }
    // A request with a body is answered once the whole body is in.
    const qsizetype bodyLength = request.header("Content-Length").toLongLong();
    if (buffer.size() - (headerEnd + 4) < bodyLength) {
        return;
    }
    request.body = buffer.mid(headerEnd + 4, bodyLength);
    buffer.clear();
    _requests.append(request);
    _openSockets.insert(socket);
    _peakOpen = qMax(_peakOpen, ++_open);
    _respond(socket, request);
}

void LoopbackHttpServer::_closeRequest(QTcpSocket *socket)
{
    if (_openSockets.remove(socket)) {
        --_open;
    }
}

void LoopbackHttpServer::setRequestHandler(const QString &path, const RequestHandler &handler)
{
    _requestHandlers.insert(path, handler);
}

void LoopbackHttpServer::_respond(QTcpSocket *socket, const Request &request)
{
    const QString path = pathOf(request.target);
    Response response;
    bool found = false;
    if (_routes.contains(path)) {
        response = _routes.value(path);
        found = true;
    } else if (_requestHandlers.contains(path)) {
        response = _requestHandlers.value(path)(request);
        found = true;
    }
    for (qsizetype i = 0; !found && i < _patterns.size(); ++i) {
        const QRegularExpressionMatch match = _patterns.at(i).first.match(path);
        if (match.hasMatch()) {
            response = _patterns.at(i).second(match);
            found = true;
        }
    }
    if (!found && _hasDefault) {
        response = _default;
    } else if (!found) {
        response.status = 404;
        response.body = "not found";
    }

    if (response.delayMs > 0) {
        QPointer<QTcpSocket> guarded(socket);
        QTimer::singleShot(response.delayMs, this, [this, guarded, path, response]() {
            if (guarded && _buffers.contains(guarded)) {
                _write(guarded, path, response);
            }
        });
        return;
    }
    _write(socket, path, response);
}

void LoopbackHttpServer::_write(QTcpSocket *socket, const QString &path, const Response &response)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' '
                      + (response.sendReason ? reasonPhrase(response.status) : QByteArray()) + "\r\n";
    for (const auto &h : response.headers) {
        head += h.first + ": " + h.second + "\r\n";
    }
    if (response.sendContentLength || response.stall) {
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    }
    head += "Connection: close\r\n\r\n";

    socket->write(head);
    if (response.stall) {
        // Enough for the client to see progress, never enough to finish.
        socket->write(response.body.left(response.body.size() / 2));
        socket->flush();
        emit requestServed(path);
        return;
    }
    socket->write(response.body);
    socket->flush();
    _closeRequest(socket);
    socket->disconnectFromHost();
    emit requestServed(path);
}

#include "moc_LoopbackHttpServer.cpp"
