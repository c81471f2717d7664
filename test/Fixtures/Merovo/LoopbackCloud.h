#pragma once

#include "LoopbackHttpServer.h"
#include "../TestWait.h"

#include <functional>

#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkRequest>

class QWebSocket;
class QWebSocketServer;

// The Merovo cloud on 127.0.0.1 for tests: its REST API (sign-in with a two-factor code,
// restore, sign-out, organization, teams, towers) on the loopback HTTP server, and its
// Socket.IO event server on a WebSocket server, with scripted faults.
class LoopbackCloud : public QObject
{
    Q_OBJECT

public:
    struct Account
    {
        QString username = QStringLiteral("pilot");
        QString password = QStringLiteral("secret-password");
        QString twoFactorCode = QStringLiteral("123456");
        QString token = QStringLiteral("session-token-1");
        bool requireTwoFactor = true;
        // The session lives in a cookie; the sign-in answer carries no token.
        bool cookieSession = false;
        // The first sign-in without forceLogin meets another session.
        bool conflict = false;
        // The other session's browser as the conflict names it.
        QString otherUserAgent = QStringLiteral("Other Station/1.0");
        QJsonObject user{{QStringLiteral("_id"), QStringLiteral("user-1")},
                         {QStringLiteral("name"), QStringLiteral("Pilot One")},
                         {QStringLiteral("username"), QStringLiteral("pilot")},
                         {QStringLiteral("organization"), QStringLiteral("org-1")},
                         {QStringLiteral("role"), QStringLiteral("pilot")}};
    };

    struct SocketScript
    {
        bool sendOpen = true;
        qint64 pingInterval = 25000;
        qint64 pingTimeout = 20000;
        qint64 maxPayload = 1000000;
        bool acceptNamespace = true;
        QString connectError; // non-empty: the namespace connect is refused with this message
        bool answerApplicationPings = true;
    };

    // The simulated terminal's video publisher and media server.
    struct VideoScript
    {
        // Status of the acknowledgement of "init_vtx" and "stop_vtx"; empty: never answered.
        QString ackStatus = QStringLiteral("ok");
        QString ackMessage;
        // After "init_vtx": the publisher reports its start and the stream becomes ready after
        // this many "starting" status answers.
        bool publish = true;
        int startingPolls = 1;
        QString videoToken = QStringLiteral("video-token-1");
    };

    explicit LoopbackCloud(QObject *parent = nullptr);
    ~LoopbackCloud() override;

    // Ports 0: the system picks them.
    bool start(quint16 httpPort = 0, quint16 socketPort = 0);

    QUrl apiUrl() const;       // http://127.0.0.1:port/api/v1 (no trailing slash)
    QUrl websocketUrl() const; // ws://127.0.0.1:port/socket.io/?EIO=4&transport=websocket
    LoopbackHttpServer &http() { return _http; }

    Account &account() { return _account; }
    void setTowers(const QJsonArray &towers);
    static QJsonArray sampleTowers();
    int requestCount(const QString &apiPath) const;
    QList<LoopbackHttpServer::Request> requests(const QString &apiPath) const;

    SocketScript &socketScript() { return _script; }
    int socketConnectionCount() const { return _connections; }
    QList<QNetworkRequest> handshakes() const { return _handshakes; }
    QStringList receivedFrames() const { return _received; }
    bool waitForFrame(const QString &prefix, int timeoutMs = TestWait::kHangGuardMs);
    // Has the client send a marker event (emitEvent gets its name) and waits for it: one socket
    // keeps the order, so everything the client sent before the marker has arrived too.
    bool waitForClientMarker(const std::function<bool(const QString &eventName)> &emitEvent, int timeoutMs = TestWait::kHangGuardMs);
    // To every open client socket.
    void sendText(const QString &text);
    void sendBinary(const QByteArray &bytes);
    void sendEvent(const QString &name, const QJsonValue &payload);
    void sendPing() { sendText(QStringLiteral("2")); }
    void closeClients();
    int openClientCount() const;

    // Remote piloting: user-control requests on "towers/<record id>", the terminal's answers
    // to hardware-control commands, and the "towers:controls_updated" broadcasts.
    enum class HardwareAck : quint8 { Ok, Rejected, Silent };
    struct ControlScript
    {
        HardwareAck hardwareAck = HardwareAck::Ok;
        QString rejectStatus = QStringLiteral("error"); // the "status" of a rejected command
        QString rejectMessage;                          // and its "message"
        // The next user-control requests fail with these error types, one each, in order.
        QStringList userControlFailures;
        // User-control requests get no answer.
        bool userControlSilent = false;
        // A granted request is broadcast to every client as the server does.
        bool announceControlChanges = true;
    };
    ControlScript &controlScript() { return _control; }
    // Answers user-control requests for this record id (the sample towers are served).
    void serveUserControl(const QString &mongoId);
    // Records the pilot of a tower, as another station taking control would; empty: none.
    void setPilot(const QString &mongoId, const QString &userId);
    void sendControlsUpdated(const QString &towerId, const QJsonObject &userControl);
    // The payloads of the client's events of that name, in arrival order.
    QList<QJsonObject> receivedEvents(const QString &name) const;
    // "42" frames parsed: event name and first argument, or empty for other frames.
    static bool parseEvent(const QString &frame, QString &name, QJsonObject &payload, qint64 &ackId);
    VideoScript &videoScript() { return _video; }
    // The media server's answers for a tower's main stream, one per status request; the last repeats.
    void setStreamStatusRun(const QString &towerId, const QStringList &statuses);
    // Replaces the media server's whole "data" for a tower.
    void setMediaStreams(const QString &towerId, const QJsonValue &data) { _mediaData.insert(towerId, data); }
    // The payloads of the video commands ("init_vtx", "stop_vtx") and extra-stream commands received.
    QList<QJsonObject> videoCommands() const { return _videoCommands; }
    // A terminal's MAVLink side: its device list, the tunnel it opens to a relay port on
    // 127.0.0.1 (a SimulatedVehicle's), and what the cloud says of that tunnel.
    struct MavlinkTerminal
    {
        QJsonArray devices{QJsonObject{{QStringLiteral("device_path"), QStringLiteral("/dev/ttyACM0")},
                                       {QStringLiteral("name"), QStringLiteral("Flight controller")}}};
        quint16 relayPort = 0;
        QString url;                  // "mavlink_url" when not empty, else "127.0.0.1:<relayPort>"
        int reservedPort = 41000;     // the port reservation's answer
        bool answersDevices = true;   // "tower:show_mavlink_devices" on request
        bool opensTunnel = true;      // "tower:mavlink_on" opens the tunnel
        bool announcesCreated = true; // "towers:mavlink_created" on "tower:mavlink_on"
        bool announcesClosed = true;  // "towers:mavlink_closed" on "tower:mavlink_off"
        bool open = false;            // the status probe's answer; on and off follow the events
        QStringList openedDevices;    // the device path of every "tower:mavlink_on"
        int closeRequests = 0;
    };
    // By tower id; a terminal not set up answers with the defaults.
    MavlinkTerminal &mavlinkTerminal(const QString &towerId) { return _mavlinkTerminals[towerId]; }
    QString mavlinkUrl(const QString &towerId) const;

signals:
    void frameReceived(const QString &text);
    void clientConnected();

private:
    LoopbackHttpServer::Response _json(int status, const QJsonObject &body, const QByteArray &cookie = QByteArray()) const;
    LoopbackHttpServer::Response _completion() const;
    bool _authorized(const LoopbackHttpServer::Request &request) const;
    void _onNewSocket();
    void _onFrame(QWebSocket *socket, const QString &text);
    void _onControlFrame(QWebSocket *socket, const QString &text);
    LoopbackHttpServer::Response _userControl(const QString &mongoId, const LoopbackHttpServer::Request &request);
    void _addVideoRoutes();
    void _onVideoFrame(QWebSocket *socket, const QString &ackId, const QJsonArray &event);
    void _addMavlinkRoutes();
    void _onMavlinkEvent(const QString &text);

    LoopbackHttpServer _http;
    QWebSocketServer *_ws = nullptr;
    QList<QPointer<QWebSocket>> _sockets;
    Account _account;
    QJsonArray _towers;
    SocketScript _script;
    bool _conflictMet = false;
    int _connections = 0;
    QList<QNetworkRequest> _handshakes;
    QStringList _received;
    int _markers = 0;
    ControlScript _control;
    VideoScript _video;
    QHash<QString, QStringList> _statusRuns;
    QHash<QString, QJsonValue> _mediaData;
    QList<QJsonObject> _videoCommands;
    QHash<QString, MavlinkTerminal> _mavlinkTerminals;
};
