#include "MerovoApiClient.h"

#include "MerovoDiagnostics.h"
#include "ZVRNetworkHelper.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

namespace {

QString operationOf(MerovoApiClient::RequestKind kind)
{
    using Kind = MerovoApiClient::RequestKind;
    switch (kind) {
    case Kind::Towers:
        return QStringLiteral("api.towers");
    case Kind::MediaStreams:
        return QStringLiteral("api.mediaStreams");
    case Kind::VideoToken:
        return QStringLiteral("api.videoToken");
    case Kind::MavlinkPortReserve:
        return QStringLiteral("api.mavlinkPort.reserve");
    case Kind::MavlinkPortRelease:
        return QStringLiteral("api.mavlinkPort.release");
    case Kind::MavlinkStatus:
        return QStringLiteral("api.mavlinkStatus");
    case Kind::UserControl:
        return QStringLiteral("api.userControl");
    case Kind::Organization:
        return QStringLiteral("api.organization");
    case Kind::Roles:
        return QStringLiteral("api.roles");
    case Kind::Teams:
        return QStringLiteral("api.teams");
    }
    return QStringLiteral("api.unknown");
}

} // namespace

MerovoApiClient::MerovoApiClient(const QUrl &baseUrl, QObject *parent)
    : QObject(parent)
    , _baseUrl(baseUrl)
    , _networkManager(ZVRNetworkHelper::createNetworkManager(this))
{
}

MerovoApiClient::~MerovoApiClient()
{
    cancelInFlight();
}

void MerovoApiClient::setNetworkAccessManager(QNetworkAccessManager *manager)
{
    if (!manager || manager == _networkManager) {
        return;
    }
    cancelInFlight();
    if (_networkManager && _networkManager->parent() == this) {
        delete _networkManager;
    }
    _networkManager = manager;
}

QNetworkRequest MerovoApiClient::cloudRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    ZVRNetworkHelper::RequestConfig config;
    config.allowCache = false;
    ZVRNetworkHelper::configureRequest(request, config);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("Content-Type", "application/json");
    return request;
}

QString MerovoApiClient::pathSegment(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

void MerovoApiClient::fetchTowers()
{
    startRequest(RequestKind::Towers, HttpMethod::Get, QStringLiteral("towers/"));
}

void MerovoApiClient::fetchMediaStreams(const MerovoIdentifier<MerovoTowerIdTag> &towerId)
{
    startRequest(RequestKind::MediaStreams, HttpMethod::Get, QStringLiteral("media/streams/") + pathSegment(towerId.text()));
}

void MerovoApiClient::fetchVideoToken(const MerovoIdentifier<MerovoMongoIdTag> &mongoId)
{
    startRequest(RequestKind::VideoToken, HttpMethod::Get,
                 QStringLiteral("towers/%1/get-video-token").arg(pathSegment(mongoId.text())));
}

void MerovoApiClient::reserveMavlinkPort(const MerovoIdentifier<MerovoMongoIdTag> &mongoId)
{
    startRequest(RequestKind::MavlinkPortReserve, HttpMethod::Get,
                 QStringLiteral("towers/%1/mavlink-port").arg(pathSegment(mongoId.text())));
}

void MerovoApiClient::fetchMavlinkStatus(const MerovoIdentifier<MerovoTowerIdTag> &towerId)
{
    startRequest(RequestKind::MavlinkStatus, HttpMethod::Get, QStringLiteral("mavlink/tower/") + pathSegment(towerId.text()));
}

void MerovoApiClient::setUserControl(const MerovoIdentifier<MerovoMongoIdTag> &mongoId, const QString &role, bool override,
                                     const QString &userId)
{
    const QJsonObject body{
        {QStringLiteral("userControl"),
         QJsonObject{{role, QJsonObject{{QStringLiteral("override"), override},
                                        {QStringLiteral("user"), QJsonObject{{QStringLiteral("_id"), userId}}}}}}},
    };
    startRequest(RequestKind::UserControl, HttpMethod::Put, QStringLiteral("towers/") + pathSegment(mongoId.text()), body);
}

void MerovoApiClient::fetchOrganization()
{
    startRequest(RequestKind::Organization, HttpMethod::Get, QStringLiteral("organization"));
}

void MerovoApiClient::fetchTeams()
{
    startRequest(RequestKind::Teams, HttpMethod::Get, QStringLiteral("teams"));
}

void MerovoApiClient::startRequest(RequestKind kind, HttpMethod method, const QString &path, const QJsonValue &body)
{
    _cancel(kind);
    QNetworkRequest request = cloudRequest(_baseUrl.resolved(QUrl(path, QUrl::TolerantMode)));
    // Sent on every request, empty too (a null value would remove the header).
    const QByteArray token = _sessionToken.toUtf8();
    request.setRawHeader("app-token", token.isNull() ? QByteArray("") : token);

    QNetworkReply *reply = nullptr;
    switch (method) {
    case HttpMethod::Get:
        reply = _networkManager->get(request);
        break;
    case HttpMethod::Put:
        reply = _networkManager->put(request, QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact));
        break;
    case HttpMethod::Delete:
        reply = _networkManager->deleteResource(request);
        break;
    }
    ZVRNetworkHelper::ignoreSslErrorsIfNeeded(reply);
    _inFlight.insert(int(kind), reply);
    connect(reply, &QNetworkReply::finished, this, [this, reply, kind] { _handleReply(reply, kind); });
}

void MerovoApiClient::_cancel(RequestKind kind)
{
    abandonReply(_inFlight.take(int(kind)), this);
}

void MerovoApiClient::abandonReply(QNetworkReply *reply, QObject *receiver)
{
    if (!reply) {
        return;
    }
    reply->disconnect(receiver);
    ZVRNetworkHelper::abortReply(reply);
    reply->deleteLater();
}

void MerovoApiClient::cancelInFlight()
{
    const QList<int> kinds = _inFlight.keys();
    for (int kind : kinds) {
        _cancel(RequestKind(kind));
    }
}

void MerovoApiClient::_handleReply(QNetworkReply *reply, RequestKind kind)
{
    if (_inFlight.value(int(kind)) != reply) {
        return;
    }
    _inFlight.remove(int(kind));
    reply->deleteLater();

    const QByteArray body = reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    MerovoApiResult result = MerovoApiResult::parse(status, body);
    if (reply->error() != QNetworkReply::NoError && status == 0) {
        result.error = MerovoApiResult::Error::HttpError;
        result.type = QStringLiteral("network_error");
        result.message = reply->errorString();
    }
    const QJsonObject top = QJsonDocument::fromJson(body).object();

    const bool revoked = status == 409 && top.value(QStringLiteral("code")) == QJsonValue(QStringLiteral("ORG_ACCESS_REVOKED"));
    if (status == 401 || revoked) {
        cancelInFlight();
        _sessionToken.clear();
        emit sessionInvalidated(revoked ? QStringLiteral("ORG_ACCESS_REVOKED") : QStringLiteral("session_invalid"),
                                result.message);
        return;
    }

    const bool statusNotFound = kind == RequestKind::MavlinkStatus && status == 404;
    MerovoDiagnostics record;
    record.operation = operationOf(kind);
    record.success = result.success() || statusNotFound;
    record.status = status;
    record.errorType = statusNotFound ? QString() : result.errorType();
    record.log();

    switch (kind) {
    case RequestKind::Towers:
        emit towersFetched(result);
        break;
    case RequestKind::MediaStreams:
        emit mediaStreamsFetched(result);
        break;
    case RequestKind::VideoToken:
        emit videoTokenFetched(result, top.value(QStringLiteral("video_token")).toString());
        break;
    case RequestKind::MavlinkPortReserve:
        emit mavlinkPortReserved(result, result.data.toObject().value(QStringLiteral("port")).toInt());
        break;
    case RequestKind::MavlinkPortRelease:
        emit mavlinkPortReleased(result);
        break;
    case RequestKind::MavlinkStatus:
        emit mavlinkStatusFetched(statusNotFound     ? MavlinkTunnelState::Closed
                                  : result.success() ? MavlinkTunnelState::Open
                                                     : MavlinkTunnelState::Error,
                                  result);
        break;
    case RequestKind::UserControl:
        emit userControlSet(result);
        break;
    case RequestKind::Organization:
        emit organizationFetched(result, top.value(QStringLiteral("record")));
        break;
    case RequestKind::Roles:
        emit rolesFetched(result, top.value(QStringLiteral("records")));
        break;
    case RequestKind::Teams:
        emit teamsFetched(result);
        break;
    }
}

#include "moc_MerovoApiClient.cpp"
