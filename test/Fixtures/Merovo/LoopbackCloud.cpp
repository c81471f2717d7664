#include "LoopbackCloud.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWebSockets/QWebSocket>
#include <QtWebSockets/QWebSocketServer>

namespace {
const QString kApi = QStringLiteral("/api/v1/");
const QByteArray kCookieName = "merovo_session";
const QString kTempToken = QStringLiteral("temp-token-1");

QJsonObject bodyOf(const LoopbackHttpServer::Request &request)
{
    return QJsonDocument::fromJson(request.body).object();
}
} // namespace

LoopbackCloud::LoopbackCloud(QObject *parent)
    : QObject(parent)
    , _ws(new QWebSocketServer(QStringLiteral("loopback-cloud"), QWebSocketServer::NonSecureMode, this))
    , _towers(sampleTowers())
{
    connect(_ws, &QWebSocketServer::newConnection, this, &LoopbackCloud::_onNewSocket);

    _http.setRequestHandler(kApi + QStringLiteral("auth/signin"), [this](const LoopbackHttpServer::Request &request) {
        const QJsonObject body = bodyOf(request);
        if (body.value(QStringLiteral("username")).toString() != _account.username
            || body.value(QStringLiteral("password")).toString() != _account.password) {
            return _json(400, {{QStringLiteral("status"), QStringLiteral("fail")},
                               {QStringLiteral("message"), QStringLiteral("Invalid username or password")}});
        }
        if (_account.conflict && !_conflictMet && !body.value(QStringLiteral("forceLogin")).toBool()) {
            return _json(200, {{QStringLiteral("status"), QStringLiteral("success")},
                               {QStringLiteral("session_conflict"), true},
                               {QStringLiteral("existingSession"),
                                QJsonObject{{QStringLiteral("userAgent"), _account.otherUserAgent},
                                            {QStringLiteral("lastActiveAt"), QStringLiteral("2026-03-01T10:20:30.000Z")}}}});
        }
        _conflictMet = true;
        if (_account.requireTwoFactor) {
            return _json(200, {{QStringLiteral("status"), QStringLiteral("success")},
                               {QStringLiteral("require2fa"), true},
                               {QStringLiteral("tempToken"), kTempToken}});
        }
        return _completion();
    });
    _http.setRequestHandler(kApi + QStringLiteral("auth/2fa/validate"), [this](const LoopbackHttpServer::Request &request) {
        const QJsonObject body = bodyOf(request);
        if (body.value(QStringLiteral("token")).toString() != kTempToken) {
            return _json(400, {{QStringLiteral("status"), QStringLiteral("fail")},
                               {QStringLiteral("message"), QStringLiteral("Invalid session")}});
        }
        if (body.value(QStringLiteral("code")).toString() != _account.twoFactorCode) {
            return _json(400, {{QStringLiteral("status"), QStringLiteral("fail")},
                               {QStringLiteral("message"), QStringLiteral("Invalid two-factor code")}});
        }
        return _completion();
    });
    _http.setRequestHandler(kApi + QStringLiteral("auth/signin-by-token"), [this](const LoopbackHttpServer::Request &request) {
        if (!_authorized(request)) {
            return _json(401, {{QStringLiteral("status"), QStringLiteral("fail")},
                               {QStringLiteral("message"), QStringLiteral("Invalid token")}});
        }
        return _completion();
    });
    _http.setRequestHandler(kApi + QStringLiteral("auth/signout"), [this](const LoopbackHttpServer::Request &) {
        return _json(200, {{QStringLiteral("status"), QStringLiteral("success")}});
    });
    _http.setRequestHandler(kApi + QStringLiteral("organization"), [this](const LoopbackHttpServer::Request &request) {
        if (!_authorized(request)) {
            return _json(401, {{QStringLiteral("status"), QStringLiteral("fail")},
                               {QStringLiteral("message"), QStringLiteral("Invalid token")}});
        }
        return _json(200, {{QStringLiteral("status"), QStringLiteral("success")},
                           {QStringLiteral("record"),
                            QJsonObject{{QStringLiteral("_id"), QStringLiteral("org-1")},
                                        {QStringLiteral("title"), QStringLiteral("Loopback Aero")}}}});
    });
    _http.setRequestHandler(kApi + QStringLiteral("teams"), [this](const LoopbackHttpServer::Request &request) {
        if (!_authorized(request)) {
            return _json(401, {{QStringLiteral("status"), QStringLiteral("fail")},
                               {QStringLiteral("message"), QStringLiteral("Invalid token")}});
        }
        return _json(200, {{QStringLiteral("status"), QStringLiteral("success")},
                           {QStringLiteral("data"), QJsonArray{QJsonObject{{QStringLiteral("_id"), QStringLiteral("team-1")}}}}});
    });
    _http.setRequestHandler(kApi + QStringLiteral("towers/"), [this](const LoopbackHttpServer::Request &request) {
        if (!_authorized(request)) {
            return _json(401, {{QStringLiteral("status"), QStringLiteral("fail")},
                               {QStringLiteral("message"), QStringLiteral("Invalid token")}});
        }
        return _json(200, {{QStringLiteral("status"), QStringLiteral("success")}, {QStringLiteral("data"), _towers}});
    });
    for (const QJsonValue &tower : std::as_const(_towers)) {
        serveUserControl(tower.toObject().value(QStringLiteral("_id")).toString());
    }
    _addVideoRoutes();
    _addMavlinkRoutes();
}

LoopbackCloud::~LoopbackCloud()
{
    closeClients();
    _ws->close();
}

bool LoopbackCloud::start(quint16 httpPort, quint16 socketPort)
{
    return _http.start(httpPort) && _ws->listen(QHostAddress::LocalHost, socketPort);
}

QUrl LoopbackCloud::apiUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(_http.port()));
}

QUrl LoopbackCloud::websocketUrl() const
{
    return QUrl(QStringLiteral("ws://127.0.0.1:%1/socket.io/?EIO=4&transport=websocket").arg(_ws->serverPort()));
}

QJsonArray LoopbackCloud::sampleTowers()
{
    return {
        QJsonObject{{QStringLiteral("_id"), QStringLiteral("mongo-a")},
                    {QStringLiteral("id"), QStringLiteral("tower-a")},
                    {QStringLiteral("name"), QStringLiteral("North Field")},
                    {QStringLiteral("is_online"), true},
                    {QStringLiteral("software_version"), QStringLiteral("1.4.0")},
                    // The camera publisher's settings, which starting and stopping the video send.
                    {QStringLiteral("settings"),
                     QJsonObject{{QStringLiteral("video"),
                                  QJsonObject{{QStringLiteral("video_sources"), QJsonArray{0}},
                                              {QStringLiteral("bitrate"), 1500},
                                              {QStringLiteral("mode"), QStringLiteral("h264")},
                                              {QStringLiteral("port_num"), QStringLiteral("5600")}}}}}},
        QJsonObject{{QStringLiteral("_id"), QStringLiteral("mongo-b")},
                    {QStringLiteral("id"), QStringLiteral("tower-b")},
                    {QStringLiteral("name"), QStringLiteral("South Hangar")},
                    {QStringLiteral("is_online"), false},
                    {QStringLiteral("disconnected_at"), QStringLiteral("2026-03-01T09:00:00.000Z")}},
    };
}

int LoopbackCloud::requestCount(const QString &apiPath) const
{
    return _http.requestCount(kApi + apiPath);
}

QList<LoopbackHttpServer::Request> LoopbackCloud::requests(const QString &apiPath) const
{
    QList<LoopbackHttpServer::Request> matching;
    for (const LoopbackHttpServer::Request &request : _http.requests()) {
        if (QString::fromLatin1(request.target).section(QLatin1Char('?'), 0, 0) == kApi + apiPath) {
            matching.append(request);
        }
    }
    return matching;
}

LoopbackHttpServer::Response LoopbackCloud::_json(int status, const QJsonObject &body, const QByteArray &cookie) const
{
    LoopbackHttpServer::Response response;
    response.status = status;
    response.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    response.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    if (!cookie.isEmpty()) {
        response.headers.append(qMakePair(QByteArray("Set-Cookie"), kCookieName + '=' + cookie + "; Path=/; HttpOnly"));
    }
    return response;
}

LoopbackHttpServer::Response LoopbackCloud::_completion() const
{
    QJsonObject body{{QStringLiteral("status"), QStringLiteral("success")}, {QStringLiteral("user"), _account.user}};
    if (_account.cookieSession) {
        return _json(200, body, _account.token.toUtf8());
    }
    body.insert(QStringLiteral("token"), _account.token);
    return _json(200, body);
}

bool LoopbackCloud::_authorized(const LoopbackHttpServer::Request &request) const
{
    if (!_account.token.isEmpty() && request.header("app-token") == _account.token.toUtf8()) {
        return true;
    }
    return _account.cookieSession && request.header("Cookie").contains(kCookieName + '=' + _account.token.toUtf8());
}

void LoopbackCloud::_onNewSocket()
{
    while (QWebSocket *socket = _ws->nextPendingConnection()) {
        socket->setParent(this);
        ++_connections;
        _handshakes.append(socket->request());
        _sockets.append(socket);
        connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString &text) { _onFrame(socket, text); });
        connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        if (_script.sendOpen) {
            const QJsonObject open{{QStringLiteral("sid"), QStringLiteral("sid-%1").arg(_connections)},
                                   {QStringLiteral("upgrades"), QJsonArray()},
                                   {QStringLiteral("pingInterval"), _script.pingInterval},
                                   {QStringLiteral("pingTimeout"), _script.pingTimeout},
                                   {QStringLiteral("maxPayload"), _script.maxPayload}};
            socket->sendTextMessage(QLatin1Char('0') + QString::fromUtf8(QJsonDocument(open).toJson(QJsonDocument::Compact)));
        }
        emit clientConnected();
    }
}

void LoopbackCloud::_onFrame(QWebSocket *socket, const QString &text)
{
    _received.append(text);
    if (text == QLatin1String("40")) {
        if (!_script.connectError.isEmpty()) {
            socket->sendTextMessage(QStringLiteral("44{\"message\":\"%1\"}").arg(_script.connectError));
        } else if (_script.acceptNamespace) {
            socket->sendTextMessage(QStringLiteral("40{\"sid\":\"ns-%1\"}").arg(_connections));
        }
    } else if (_script.answerApplicationPings && text.startsWith(QLatin1String("42"))) {
        // An acknowledged application ping: 42<id>["ping"] is answered with 43<id>[].
        const qsizetype bracket = text.indexOf(QLatin1Char('['));
        const QString id = text.mid(2, bracket - 2);
        if (!id.isEmpty() && text.mid(bracket) == QLatin1String("[\"ping\"]")) {
            socket->sendTextMessage(QStringLiteral("43") + id + QStringLiteral("[]"));
        }
    }
    _onControlFrame(socket, text);
    if (text.startsWith(QLatin1String("42"))) {
        const qsizetype bracket = text.indexOf(QLatin1Char('['));
        const QJsonArray event = QJsonDocument::fromJson(text.mid(bracket).toUtf8()).array();
        if (bracket >= 2 && !event.isEmpty()) {
            _onVideoFrame(socket, text.mid(2, bracket - 2), event);
        }
    }
    _onMavlinkEvent(text);
    emit frameReceived(text);
}

bool LoopbackCloud::waitForClientMarker(const std::function<bool(const QString &eventName)> &emitEvent, int timeoutMs)
{
    const QString name = QStringLiteral("test:marker-%1").arg(++_markers);
    return emitEvent(name) && waitForFrame(QStringLiteral("42[\"%1\"").arg(name), timeoutMs);
}

bool LoopbackCloud::waitForFrame(const QString &prefix, int timeoutMs)
{
    auto seen = [this, &prefix] {
        for (const QString &frame : std::as_const(_received)) {
            if (frame.startsWith(prefix)) {
                return true;
            }
        }
        return false;
    };
    return QTest::qWaitFor(seen, timeoutMs);
}

void LoopbackCloud::sendText(const QString &text)
{
    for (const QPointer<QWebSocket> &socket : std::as_const(_sockets)) {
        if (socket && socket->state() == QAbstractSocket::ConnectedState) {
            socket->sendTextMessage(text);
        }
    }
}

void LoopbackCloud::sendBinary(const QByteArray &bytes)
{
    for (const QPointer<QWebSocket> &socket : std::as_const(_sockets)) {
        if (socket && socket->state() == QAbstractSocket::ConnectedState) {
            socket->sendBinaryMessage(bytes);
        }
    }
}

void LoopbackCloud::sendEvent(const QString &name, const QJsonValue &payload)
{
    const QJsonArray arguments{name, payload};
    sendText(QStringLiteral("42") + QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact)));
}

void LoopbackCloud::closeClients()
{
    for (const QPointer<QWebSocket> &socket : std::as_const(_sockets)) {
        if (socket) {
            socket->close();
        }
    }
}

int LoopbackCloud::openClientCount() const
{
    int count = 0;
    for (const QPointer<QWebSocket> &socket : std::as_const(_sockets)) {
        count += socket && socket->state() == QAbstractSocket::ConnectedState ? 1 : 0;
    }
    return count;
}

void LoopbackCloud::setTowers(const QJsonArray &towers)
{
    _towers = towers;
    for (const QJsonValue &tower : std::as_const(_towers)) {
        serveUserControl(tower.toObject().value(QStringLiteral("_id")).toString());
    }
}

// ---- remote piloting ----

void LoopbackCloud::serveUserControl(const QString &mongoId)
{
    _http.setRequestHandler(kApi + QStringLiteral("towers/") + mongoId,
                            [this, mongoId](const LoopbackHttpServer::Request &request) {
                                return _userControl(mongoId, request);
                            });
}

LoopbackHttpServer::Response LoopbackCloud::_userControl(const QString &mongoId, const LoopbackHttpServer::Request &request)
{
    if (!_authorized(request)) {
        return _json(401, {{QStringLiteral("status"), QStringLiteral("fail")},
                           {QStringLiteral("message"), QStringLiteral("Invalid token")}});
    }
    if (_control.userControlSilent) {
        LoopbackHttpServer::Response silent = _json(200, {{QStringLiteral("status"), QStringLiteral("success")}});
        silent.delayMs = 60000;
        return silent;
    }
    if (!_control.userControlFailures.isEmpty()) {
        return _json(409, {{QStringLiteral("status"), QStringLiteral("fail")},
                           {QStringLiteral("type"), _control.userControlFailures.takeFirst()},
                           {QStringLiteral("message"), QStringLiteral("User control refused")}});
    }
    const QJsonObject userControl = bodyOf(request).value(QStringLiteral("userControl")).toObject();
    const QString userId = userControl.value(QStringLiteral("pilot"))
                               .toObject()
                               .value(QStringLiteral("user"))
                               .toObject()
                               .value(QStringLiteral("_id"))
                               .toString();
    // "pilot" takes the role (overriding is the caller's to confirm); "spec" gives it back.
    setPilot(mongoId, userId);
    if (_control.announceControlChanges) {
        for (const QJsonValue &tower : std::as_const(_towers)) {
            const QJsonObject record = tower.toObject();
            if (record.value(QStringLiteral("_id")).toString() == mongoId) {
                sendControlsUpdated(record.value(QStringLiteral("id")).toString(),
                                    record.value(QStringLiteral("userControl")).toObject());
            }
        }
    }
    return _json(200, {{QStringLiteral("status"), QStringLiteral("success")}});
}

void LoopbackCloud::setPilot(const QString &mongoId, const QString &userId)
{
    for (qsizetype i = 0; i < _towers.size(); ++i) {
        QJsonObject record = _towers.at(i).toObject();
        if (record.value(QStringLiteral("_id")).toString() != mongoId) {
            continue;
        }
        QJsonObject userControl;
        if (!userId.isEmpty()) {
            userControl.insert(QStringLiteral("pilot"),
                               QJsonObject{{QStringLiteral("user"), QJsonObject{{QStringLiteral("_id"), userId}}}});
        }
        record.insert(QStringLiteral("userControl"), userControl);
        _towers.replace(i, record);
    }
}

void LoopbackCloud::sendControlsUpdated(const QString &towerId, const QJsonObject &userControl)
{
    sendEvent(QStringLiteral("towers:controls_updated"),
              QJsonObject{{QStringLiteral("tower_id"), towerId}, {QStringLiteral("userControl"), userControl}});
}

bool LoopbackCloud::parseEvent(const QString &frame, QString &name, QJsonObject &payload, qint64 &ackId)
{
    if (!frame.startsWith(QLatin1String("42"))) {
        return false;
    }
    const qsizetype bracket = frame.indexOf(QLatin1Char('['));
    if (bracket < 0) {
        return false;
    }
    bool numbered = false;
    const qint64 id = frame.mid(2, bracket - 2).toLongLong(&numbered);
    ackId = numbered ? id : -1;
    const QJsonArray arguments = QJsonDocument::fromJson(frame.mid(bracket).toUtf8()).array();
    if (arguments.isEmpty()) {
        return false;
    }
    name = arguments.at(0).toString();
    payload = arguments.size() > 1 ? arguments.at(1).toObject() : QJsonObject();
    return true;
}

QList<QJsonObject> LoopbackCloud::receivedEvents(const QString &name) const
{
    QList<QJsonObject> payloads;
    for (const QString &frame : _received) {
        QString eventName;
        QJsonObject payload;
        qint64 ackId = -1;
        if (parseEvent(frame, eventName, payload, ackId) && eventName == name) {
            payloads.append(payload);
        }
    }
    return payloads;
}

void LoopbackCloud::_onControlFrame(QWebSocket *socket, const QString &text)
{
    QString name;
    QJsonObject payload;
    qint64 ackId = -1;
    if (!parseEvent(text, name, payload, ackId) || name != QLatin1String("towers:hw_control") || ackId < 0) {
        return;
    }
    // The terminal answers its own commands only; tests of the socket answer the rest by hand.
    const QString command = payload.value(QStringLiteral("cmd")).toString();
    if (command != QLatin1String("init_radio") && command != QLatin1String("stop_radio")) {
        return;
    }
    QJsonObject answer{{QStringLiteral("status"), QStringLiteral("ok")}};
    switch (_control.hardwareAck) {
    case HardwareAck::Silent:
        return;
    case HardwareAck::Rejected:
        answer = {{QStringLiteral("status"), _control.rejectStatus}, {QStringLiteral("message"), _control.rejectMessage}};
        break;
    case HardwareAck::Ok:
        break;
    }
    socket->sendTextMessage(QStringLiteral("43%1").arg(ackId)
                            + QString::fromUtf8(QJsonDocument(QJsonArray{answer}).toJson(QJsonDocument::Compact)));
}

// ---- the simulated terminal's video ----

void LoopbackCloud::_addVideoRoutes()
{
    _http.addPatternRoute(QRegularExpression(QStringLiteral("^/api/v1/media/streams/(.+)$")),
                          [this](const QRegularExpressionMatch &match) {
        const QString tower = QUrl::fromPercentEncoding(match.captured(1).toUtf8());
        if (_mediaData.contains(tower)) {
            return _json(200, {{QStringLiteral("status"), QStringLiteral("success")}, {QStringLiteral("data"), _mediaData.value(tower)}});
        }
        QStringList &run = _statusRuns[tower];
        const QString status = run.isEmpty() ? QStringLiteral("stopped") : run.first();
        if (run.size() > 1) {
            run.removeFirst();
        }
        const QJsonObject stream{{QStringLiteral("stream_id"), tower}, {QStringLiteral("stream_status"), status}};
        return _json(200, {{QStringLiteral("status"), QStringLiteral("success")}, {QStringLiteral("data"), QJsonArray{stream}}});
    });
    _http.addPatternRoute(QRegularExpression(QStringLiteral("^/api/v1/towers/([^/]+)/get-video-token$")),
                          [this](const QRegularExpressionMatch &) {
        QJsonObject body{{QStringLiteral("status"), QStringLiteral("success")}};
        if (!_video.videoToken.isEmpty()) {
            body.insert(QStringLiteral("video_token"), _video.videoToken);
        }
        return _json(200, body);
    });
}

void LoopbackCloud::setStreamStatusRun(const QString &towerId, const QStringList &statuses)
{
    _mediaData.remove(towerId);
    _statusRuns.insert(towerId, statuses);
}

void LoopbackCloud::_onVideoFrame(QWebSocket *socket, const QString &ackId, const QJsonArray &event)
{
    const QString name = event.at(0).toString();
    const QJsonObject payload = event.at(1).toObject();
    const QString tower = payload.value(QStringLiteral("tower_id")).toString();
    const QString stream = payload.value(QStringLiteral("stream_id")).toString();
    const QPointer<QWebSocket> guarded(socket);
    const auto later = [this](const QString &eventName, const QJsonObject &argument) {
        QTimer::singleShot(0, this, [this, eventName, argument] { sendEvent(eventName, argument); });
    };

    if (name == QLatin1String("tower:play_additional_video") || name == QLatin1String("tower:stop_additional_video")) {
        _videoCommands.append(QJsonObject{{QStringLiteral("event"), name}, {QStringLiteral("tower_id"), tower},
                                          {QStringLiteral("stream_id"), stream}});
        if (name.contains(QLatin1String("play"))) {
            later(QStringLiteral("tower:additional_video_is_publishing"),
                  {{QStringLiteral("tower_id"), tower}, {QStringLiteral("stream_id"), stream},
                   {QStringLiteral("stream_video_token"), QStringLiteral("extra-token-") + stream}});
        } else {
            later(QStringLiteral("tower:additional_video_stopped"),
                  {{QStringLiteral("tower_id"), tower}, {QStringLiteral("stream_id"), stream}});
        }
        return;
    }
    const QString command = payload.value(QStringLiteral("cmd")).toString();
    if (name != QLatin1String("towers:hw_control")
        || (command != QLatin1String("init_vtx") && command != QLatin1String("stop_vtx"))) {
        return;
    }
    _videoCommands.append(payload);
    if (_video.ackStatus.isEmpty() || ackId.isEmpty()) {
        return;
    }
    QJsonObject reply{{QStringLiteral("status"), _video.ackStatus}};
    if (!_video.ackMessage.isEmpty()) {
        reply.insert(QStringLiteral("message"), _video.ackMessage);
    }
    const QString ack = QStringLiteral("43") + ackId
                        + QString::fromUtf8(QJsonDocument(QJsonArray{reply}).toJson(QJsonDocument::Compact));
    QTimer::singleShot(0, this, [guarded, ack] {
        if (guarded) {
            guarded->sendTextMessage(ack);
        }
    });
    if (_video.ackStatus != QLatin1String("ok")) {
        return;
    }
    if (command == QLatin1String("stop_vtx")) {
        setStreamStatusRun(tower, {QStringLiteral("stopped")});
        return;
    }
    if (!_video.publish) {
        return;
    }
    QStringList run(_video.startingPolls, QStringLiteral("starting"));
    run.append(QStringLiteral("ready"));
    setStreamStatusRun(tower, run);
    later(QStringLiteral("towers:video_publish_started"), {{QStringLiteral("tower_id"), tower}});
    later(QStringLiteral("towers:state"),
          {{QStringLiteral("tower_id"), tower},
           {QStringLiteral("stream_id"), tower},
           {QStringLiteral("state"), QJsonObject{{QStringLiteral("videoModule"), QJsonObject{{QStringLiteral("isOn"), true}}}}}});
}

// ---- The terminals' MAVLink tunnel

QString LoopbackCloud::mavlinkUrl(const QString &towerId) const
{
    const MavlinkTerminal terminal = _mavlinkTerminals.value(towerId);
    return terminal.url.isEmpty() ? QStringLiteral("127.0.0.1:%1").arg(terminal.relayPort) : terminal.url;
}

void LoopbackCloud::_addMavlinkRoutes()
{
    // The port reservation names the terminal by its record id.
    _http.addPatternRoute(QRegularExpression(QStringLiteral("^/api/v1/towers/([^/]+)/mavlink-port$")),
                          [this](const QRegularExpressionMatch &match) {
                              for (const QJsonValue &tower : std::as_const(_towers)) {
                                  if (tower.toObject().value(QStringLiteral("_id")).toString() == match.captured(1)) {
                                      const QString towerId = tower.toObject().value(QStringLiteral("id")).toString();
                                      const int port = _mavlinkTerminals.value(towerId).reservedPort;
                                      return _json(200, {{QStringLiteral("status"), QStringLiteral("success")},
                                                         {QStringLiteral("data"), QJsonObject{{QStringLiteral("port"), port}}}});
                                  }
                              }
                              return _json(404, {{QStringLiteral("status"), QStringLiteral("fail")},
                                                 {QStringLiteral("message"), QStringLiteral("Tower not found")}});
                          });
    _http.addPatternRoute(QRegularExpression(QStringLiteral("^/api/v1/mavlink/tower/([^/]+)$")),
                          [this](const QRegularExpressionMatch &match) {
                              const QString towerId = match.captured(1);
                              if (!_mavlinkTerminals.value(towerId).open) {
                                  return _json(404, {{QStringLiteral("status"), QStringLiteral("fail")}});
                              }
                              return _json(200, {{QStringLiteral("status"), QStringLiteral("success")},
                                                 {QStringLiteral("data"),
                                                  QJsonObject{{QStringLiteral("mavlink_url"), mavlinkUrl(towerId)}}}});
                          });
}

void LoopbackCloud::_onMavlinkEvent(const QString &text)
{
    if (!text.startsWith(QLatin1String("42["))) {
        return;
    }
    const QJsonArray event = QJsonDocument::fromJson(text.mid(2).toUtf8()).array();
    const QString name = event.at(0).toString();
    const QJsonObject payload = event.at(1).toObject();
    if (name == QLatin1String("tower:get_mavlink_devices")) {
        const QString towerId = payload.value(QStringLiteral("tower_id")).toString();
        const MavlinkTerminal terminal = _mavlinkTerminals.value(towerId);
        if (terminal.answersDevices) {
            sendEvent(QStringLiteral("tower:show_mavlink_devices"),
                      QJsonObject{{QStringLiteral("tower_id"), towerId}, {QStringLiteral("devices"), terminal.devices}});
        }
    } else if (name == QLatin1String("tower:mavlink_on")) {
        const QString towerId = payload.value(QStringLiteral("towerId")).toString();
        MavlinkTerminal &terminal = _mavlinkTerminals[towerId];
        terminal.openedDevices.append(payload.value(QStringLiteral("devicePath")).toString());
        terminal.open = terminal.open || terminal.opensTunnel;
        if (terminal.announcesCreated && terminal.open) {
            sendEvent(QStringLiteral("towers:mavlink_created"),
                      QJsonObject{{QStringLiteral("tower_id"), towerId},
                                  {QStringLiteral("mavlinkConnection"),
                                   QJsonObject{{QStringLiteral("mavlink_url"), mavlinkUrl(towerId)}}}});
        }
    } else if (name == QLatin1String("tower:mavlink_off")) {
        const QString towerId = payload.value(QStringLiteral("towerId")).toString();
        MavlinkTerminal &terminal = _mavlinkTerminals[towerId];
        ++terminal.closeRequests;
        terminal.open = false;
        if (terminal.announcesClosed) {
            sendEvent(QStringLiteral("towers:mavlink_closed"), QJsonObject{{QStringLiteral("tower_id"), towerId}});
        }
    }
}

#include "moc_LoopbackCloud.cpp"
