#include "LoopbackCaster.h"

#include "TestSourceTree.h"

#include <QtCore/QFile>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslKey>
#include <QtNetwork/QSslServer>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

namespace {
const char *const kBuffer = "zvr_caster_buffer";
const char *const kAccepted = "zvr_caster_accepted";
} // namespace

QString LoopbackCaster::certificatePath(const QString &name)
{
    return zvrSourcePath(QStringLiteral("test/Fixtures/NTRIP/%1-cert.pem").arg(name));
}

LoopbackCaster::LoopbackCaster(QObject *parent)
    : QObject(parent)
{
    connect(&_streamTimer, &QTimer::timeout, this, &LoopbackCaster::_sendFrames);
}

LoopbackCaster::~LoopbackCaster()
{
    close();
}

bool LoopbackCaster::listen(quint16 port, const QString &tlsCertificate)
{
    close();
    if (tlsCertificate.isEmpty()) {
        _server = new QTcpServer(this);
    } else {
        QFile certFile(certificatePath(tlsCertificate));
        QFile keyFile(zvrSourcePath(QStringLiteral("test/Fixtures/NTRIP/%1-TEST-ONLY-key.pem").arg(tlsCertificate)));
        if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
            return false;
        }
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(QSslCertificate(certFile.readAll(), QSsl::Pem));
        configuration.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa, QSsl::Pem));
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        auto *server = new QSslServer(this);
        server->setSslConfiguration(configuration);
        _server = server;
    }
    connect(_server, &QTcpServer::pendingConnectionAvailable, this, &LoopbackCaster::_onNewConnection);
    return _server->listen(QHostAddress::LocalHost, port);
}

quint16 LoopbackCaster::port() const
{
    return _server ? _server->serverPort() : 0;
}

void LoopbackCaster::close()
{
    _streamTimer.stop();
    for (const QPointer<QTcpSocket> &socket : std::as_const(_streaming)) {
        if (socket) {
            socket->abort();
        }
    }
    _streaming.clear();
    if (_server) {
        const QList<QTcpSocket *> sockets = _server->findChildren<QTcpSocket *>();
        for (QTcpSocket *socket : sockets) {
            socket->abort();
        }
        _server->close();
        _server->deleteLater();
        _server = nullptr;
    }
}

void LoopbackCaster::setCredentials(const QString &user, const QString &password)
{
    _authorization = user.isEmpty() && password.isEmpty()
        ? QByteArray()
        : "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64();
}

void LoopbackCaster::setStreamInterval(int ms)
{
    if (ms > 0) {
        _streamTimer.start(ms);
    } else {
        _streamTimer.stop();
    }
}

QByteArray LoopbackCaster::defaultSourceTable(const QStringList &mountpoints)
{
    QByteArray table = "CAS;caster.local;2101;Loopback;Zelvaro;0;CHE;47.40;8.54;0.0.0.0;0;none\r\n";
    double latitude = 47.40;
    for (const QString &mountpoint : mountpoints) {
        table += "STR;" + mountpoint.toUtf8() + ";" + mountpoint.toUtf8()
            + ";RTCM 3.2;1005(10),1077(1);2;GPS+GLO;LOOP;CHE;" + QByteArray::number(latitude, 'f', 2)
            + ";8.54;1;0;loopback;none;B;N;9600;\r\n";
        latitude += 1.0;
    }
    return table + "ENDSOURCETABLE\r\n";
}

void LoopbackCaster::sendToClients(const QByteArray &bytes)
{
    for (const QPointer<QTcpSocket> &socket : std::as_const(_streaming)) {
        if (socket && socket->state() == QAbstractSocket::ConnectedState) {
            socket->write(bytes);
        }
    }
}

void LoopbackCaster::_sendFrames()
{
    QByteArray bytes;
    for (const QByteArray &frame : std::as_const(_frames)) {
        bytes += frame;
    }
    if (_answer == Answer::Chunked) {
        QByteArray chunked;
        for (qsizetype i = 0; i < bytes.size(); i += 7) {
            const QByteArray piece = bytes.mid(i, 7);
            chunked += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
        }
        bytes = chunked;
    }
    sendToClients(bytes);
}

void LoopbackCaster::_onNewConnection()
{
    while (QTcpSocket *socket = _server->nextPendingConnection()) {
        ++_connections;
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { _onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LoopbackCaster::_onReadyRead(QTcpSocket *socket)
{
    QByteArray buffer = socket->property(kBuffer).toByteArray() + socket->readAll();
    if (!socket->property(kAccepted).toBool()) {
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0) {
            socket->setProperty(kBuffer, buffer);
            return;
        }
        const QByteArray request = buffer.left(end + 4);
        buffer.remove(0, end + 4);
        socket->setProperty(kAccepted, true);
        _requests.append(request);
        emit requestReceived();
        _answerRequest(socket, request);
    }
    // Whatever follows the request is NMEA from the client.
    qsizetype lineEnd;
    while ((lineEnd = buffer.indexOf("\r\n")) >= 0) {
        const QByteArray line = buffer.left(lineEnd + 2);
        buffer.remove(0, lineEnd + 2);
        if (line.startsWith("$")) {
            _ggaLines.append(line);
            emit ggaReceived();
        }
    }
    socket->setProperty(kBuffer, buffer);
}

void LoopbackCaster::_answerRequest(QTcpSocket *socket, const QByteArray &request)
{
    const QList<QByteArray> lines = request.split('\n');
    const QList<QByteArray> first = lines.first().trimmed().split(' ');
    const QByteArray path = first.size() > 1 ? first.at(1) : QByteArray();
    QByteArray authorization;
    for (const QByteArray &line : lines) {
        if (line.toLower().startsWith("authorization:")) {
            authorization = line.mid(14).trimmed();
        }
    }
    QByteArray frames;
    for (const QByteArray &frame : std::as_const(_frames)) {
        frames += frame;
    }
    QByteArray table = _sourceTable.isEmpty() ? defaultSourceTable(_mountpoints) : _sourceTable;

    Answer answer = _answer;
    if (answer == Answer::Stream) {
        if (!_authorization.isEmpty() && authorization != _authorization) {
            answer = Answer::Unauthorized;
        } else if (path == "/") {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: gnss/sourcetable\r\nContent-Length: "
                          + QByteArray::number(table.size()) + "\r\nConnection: close\r\n\r\n" + table);
            socket->disconnectFromHost();
            return;
        } else if (!_mountpoints.isEmpty() && !_mountpoints.contains(QString::fromUtf8(path.mid(1)))) {
            answer = Answer::NotFound;
        }
    }
    switch (answer) {
    case Answer::Stream:
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: gnss/data\r\nCache-Control: no-store\r\n\r\n" + frames);
        _streaming.append(socket);
        break;
    case Answer::Icy:
        socket->write("ICY 200 OK\r\n" + frames);
        _streaming.append(socket);
        break;
    case Answer::Chunked:
        socket->write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
        _streaming.append(socket);
        _sendFrames();
        break;
    case Answer::Unauthorized:
        socket->write("HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"NTRIP\"\r\n\r\n");
        socket->disconnectFromHost();
        break;
    case Answer::NotFound:
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\n\r\n"
                      "<html><body><h1>Not   Found</h1>\n<p>No such mountpoint</p></body></html>");
        socket->disconnectFromHost();
        break;
    case Answer::Unavailable:
        socket->write("HTTP/1.1 503\r\n\r\n");
        socket->disconnectFromHost();
        break;
    case Answer::SourceTable:
        socket->write("SOURCETABLE 200 OK\r\nContent-Type: text/plain\r\n\r\n" + table);
        socket->disconnectFromHost();
        break;
    case Answer::Silent:
        break;
    case Answer::Close:
        socket->disconnectFromHost();
        break;
    case Answer::EndlessHeader:
        socket->write("HTTP/1.1 200 OK\r\n" + QByteArray(40000, 'h'));
        break;
    }
}

#include "moc_LoopbackCaster.cpp"
