#pragma once

#include "MerovoApiResult.h"

#include <QtCore/QHash>
#include <QtCore/QJsonValue>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkRequest>

class QNetworkAccessManager;
class QNetworkReply;

// The cloud REST API: each operation sends one request and reports one typed signal.
// Main thread only.
class MerovoApiClient : public QObject
{
    Q_OBJECT

public:
    enum class RequestKind : quint8 {
        Towers,
        MediaStreams,
        VideoToken,
        MavlinkPortReserve,
        MavlinkPortRelease,
        MavlinkStatus,
        UserControl,
        Organization,
        Roles,
        Teams,
    };
    Q_ENUM(RequestKind)
    enum class HttpMethod : quint8 { Get, Put, Delete };
    enum class MavlinkTunnelState : quint8 { Open, Closed, Error };
    Q_ENUM(MavlinkTunnelState)

    MerovoApiClient(const QUrl &baseUrl, QObject *parent = nullptr);
    ~MerovoApiClient() override;

    QString sessionToken() const { return _sessionToken; }
    void setSessionToken(const QString &token) { _sessionToken = token; }
    void clearSessionToken() { _sessionToken.clear(); }

    QNetworkAccessManager *networkAccessManager() const { return _networkManager; }
    void setNetworkAccessManager(QNetworkAccessManager *manager);

    void fetchTowers();
    void fetchMediaStreams(const MerovoIdentifier<MerovoTowerIdTag> &towerId);
    void fetchVideoToken(const MerovoIdentifier<MerovoMongoIdTag> &mongoId);
    void reserveMavlinkPort(const MerovoIdentifier<MerovoMongoIdTag> &mongoId);
    void fetchMavlinkStatus(const MerovoIdentifier<MerovoTowerIdTag> &towerId);
    void setUserControl(const MerovoIdentifier<MerovoMongoIdTag> &mongoId, const QString &role, bool override,
                        const QString &userId);
    void fetchOrganization();
    void fetchTeams();

    void startRequest(RequestKind kind, HttpMethod method, const QString &path, const QJsonValue &body = QJsonValue());
    // Cancels every request in flight; none of them reports.
    void cancelInFlight();
    bool isInFlight(RequestKind kind) const { return !_inFlight.value(int(kind)).isNull(); }

    // A request to the cloud: JSON, no HTTP cache, redirects only within the origin so the
    // session header and cookies never reach another host.
    static QNetworkRequest cloudRequest(const QUrl &url);
    static QString pathSegment(const QString &text);
    // Stops a reply without letting it report to receiver: disconnected, aborted, deleted later.
    static void abandonReply(QNetworkReply *reply, QObject *receiver);

signals:
    void sessionInvalidated(const QString &errorType, const QString &message);
    void towersFetched(const MerovoApiResult &result);
    void mediaStreamsFetched(const MerovoApiResult &result);
    void videoTokenFetched(const MerovoApiResult &result, const QString &videoToken);
    void mavlinkPortReserved(const MerovoApiResult &result, int port);
    void mavlinkPortReleased(const MerovoApiResult &result);
    void mavlinkStatusFetched(MerovoApiClient::MavlinkTunnelState state, const MerovoApiResult &result);
    void userControlSet(const MerovoApiResult &result);
    void organizationFetched(const MerovoApiResult &result, const QJsonValue &record);
    void rolesFetched(const MerovoApiResult &result, const QJsonValue &records);
    void teamsFetched(const MerovoApiResult &result);

private:
    void _cancel(RequestKind kind);
    void _handleReply(QNetworkReply *reply, RequestKind kind);

    QUrl _baseUrl;
    QString _sessionToken;
    QNetworkAccessManager *_networkManager = nullptr;
    // One request per kind: a video poll must not cancel a control claim in flight.
    QHash<int, QPointer<QNetworkReply>> _inFlight;
};
