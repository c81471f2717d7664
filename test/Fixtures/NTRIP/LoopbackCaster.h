#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

class QTcpServer;
class QTcpSocket;

// An NTRIP caster on loopback, over TCP or TLS (a self-signed test certificate), for the
// NTRIP tests and the ntrip-caster runner. Answers as scripted, records every request
// and every GGA line, and streams RTCM frames to accepted clients.
class LoopbackCaster : public QObject
{
    Q_OBJECT

public:
    enum class Answer {
        Stream,      // "HTTP/1.1 200 OK" (or 401/404 by credentials and mountpoints), then frames
        Icy,         // "ICY 200 OK", then frames
        Chunked,     // 200 with Transfer-Encoding: chunked, frames cut into small chunks
        Unauthorized,
        NotFound,    // 404 with an HTML body
        Unavailable, // 503 without reason or body
        SourceTable, // NTRIP 1 "SOURCETABLE 200 OK" with the table
        Silent,      // accepts the connection, never answers
        Close,       // closes the connection on the request
        EndlessHeader, // header lines without end, past the client's header cap
    };

    // The committed test certificates: "test-caster" and "test-caster-other".
    static QString certificatePath(const QString &name);

    explicit LoopbackCaster(QObject *parent = nullptr);
    ~LoopbackCaster() override;

    // tlsCertificate: empty for plain TCP, else a certificate name as above.
    bool listen(quint16 port = 0, const QString &tlsCertificate = {});
    quint16 port() const;
    void close();

    void setAnswer(Answer answer) { _answer = answer; }
    // Mountpoints served; a request for another gets 404 in Stream mode. Empty: any.
    void setMountpoints(const QStringList &mountpoints) { _mountpoints = mountpoints; }
    // Credentials required in Stream mode; empty user and password: none.
    void setCredentials(const QString &user, const QString &password);
    // Frames sent right after the answer, in the same write, and then every interval.
    void setFrames(const QList<QByteArray> &frames) { _frames = frames; }
    void setStreamInterval(int ms);
    void setSourceTable(const QByteArray &table) { _sourceTable = table; }
    static QByteArray defaultSourceTable(const QStringList &mountpoints);

    // Sends bytes to every client whose request was accepted.
    void sendToClients(const QByteArray &bytes);

    QList<QByteArray> requests() const { return _requests; }
    QList<QByteArray> ggaLines() const { return _ggaLines; }
    int connections() const { return _connections; }

signals:
    void requestReceived();
    void ggaReceived();

private:
    void _onNewConnection();
    void _onReadyRead(QTcpSocket *socket);
    void _answerRequest(QTcpSocket *socket, const QByteArray &request);
    void _sendFrames();

    QTcpServer *_server = nullptr;
    Answer _answer = Answer::Stream;
    QStringList _mountpoints;
    QByteArray _authorization;
    QList<QByteArray> _frames;
    QByteArray _sourceTable;
    QTimer _streamTimer;
    QList<QPointer<QTcpSocket>> _streaming;
    QList<QByteArray> _requests;
    QList<QByteArray> _ggaLines;
    int _connections = 0;
};
