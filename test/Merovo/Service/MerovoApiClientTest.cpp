#include "LoopbackCloud.h"
#include "MerovoApiClient.h"
#include "TestWait.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

Q_DECLARE_METATYPE(MerovoApiResult::Error)

class MerovoApiClientTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void parse_data();
    void parse();
    void requestCarriesTokenAndEscapedPath();
    void eachKindHasItsOwnRequestInFlight();
    void sessionLossReportsNoResult_data();
    void sessionLossReportsNoResult();
    void mavlinkStatusNotFoundIsClosed();
    void redirectsStayInTheOrigin();

private:
    LoopbackCloud _cloud;
};

namespace {
QUrl apiClientBase(const LoopbackCloud &cloud)
{
    return QUrl(cloud.apiUrl().toString() + QLatin1Char('/'));
}
} // namespace

void MerovoApiClientTest::initTestCase()
{
    QVERIFY(_cloud.start());
}

void MerovoApiClientTest::parse_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<MerovoApiResult::Error>("error");
    QTest::addColumn<QString>("errorType");

    using E = MerovoApiResult::Error;
    QTest::newRow("spaces") << 200 << QByteArray("  \n ") << E::EmptyBody << "empty_body";
    QTest::newRow("not json") << 200 << QByteArray("{") << E::MalformedJson << "malformed_json";
    QTest::newRow("array") << 200 << QByteArray("[]") << E::InvalidEnvelope << "invalid_envelope";
    QTest::newRow("empty object") << 200 << QByteArray("{}") << E::InvalidEnvelope << "invalid_envelope";
    QTest::newRow("success") << 200 << QByteArray(R"({"status":"success","data":1})") << E::None << QString();
    QTest::newRow("ok") << 201 << QByteArray(R"({"status":"ok"})") << E::None << QString();
    QTest::newRow("success flag with data") << 200 << QByteArray(R"({"success":true,"data":{}})") << E::None << QString();
    QTest::newRow("success flag without data") << 200 << QByteArray(R"({"success":true})") << E::InvalidEnvelope
                                               << "invalid_envelope";
    QTest::newRow("media streams") << 200 << QByteArray(R"({"mediaStreams":[1]})") << E::None << QString();
    QTest::newRow("fail") << 200 << QByteArray(R"({"status":"fail","type":"no_tower"})") << E::BusinessError << "no_tower";
    QTest::newRow("odd status") << 200 << QByteArray(R"({"status":"maybe"})") << E::InvalidEnvelope << "invalid_envelope";
    QTest::newRow("401 invalid token") << 401 << QByteArray(R"({"status":"fail","message":"Invalid token"})")
                                       << E::SessionInvalid << "session_invalid";
    QTest::newRow("401 other") << 401 << QByteArray(R"({"status":"fail","message":"Nope"})") << E::HttpError << "http_error";
    QTest::newRow("500 keeps type") << 500 << QByteArray(R"({"status":"error","type":"db_down"})") << E::HttpError << "db_down";
}

void MerovoApiClientTest::parse()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(MerovoApiResult::Error, error);
    QFETCH(QString, errorType);

    const MerovoApiResult result = MerovoApiResult::parse(status, body);
    QCOMPARE(result.error, error);
    QCOMPARE(result.errorType(), errorType);
    QCOMPARE(result.httpStatus, status);
    if (body.contains("mediaStreams")) {
        QCOMPARE(result.data, QJsonValue(QJsonArray{1}));
    }
}

void MerovoApiClientTest::requestCarriesTokenAndEscapedPath()
{
    _cloud.http().setBody(QStringLiteral("/api/v1/media/streams/a%2Fb%20c"), R"({"mediaStreams":[]})");
    MerovoApiClient client(apiClientBase(_cloud));
    client.setSessionToken(QStringLiteral("tok"));
    QSignalSpy fetched(&client, &MerovoApiClient::mediaStreamsFetched);
    client.fetchMediaStreams(MerovoIdentifier<MerovoTowerIdTag>(QStringLiteral("a/b c")));
    QVERIFY(TestWait::forSignals(fetched));
    QVERIFY(fetched.at(0).at(0).value<MerovoApiResult>().success());
    const auto requests = _cloud.requests(QStringLiteral("media/streams/a%2Fb%20c"));
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0).header("app-token"), QByteArray("tok"));

    // The pilot claim's body, and an empty token is still sent as the header.
    client.clearSessionToken();
    _cloud.http().setBody(QStringLiteral("/api/v1/towers/m1"), R"({"status":"success"})");
    QSignalSpy set(&client, &MerovoApiClient::userControlSet);
    client.setUserControl(MerovoIdentifier<MerovoMongoIdTag>(QStringLiteral("m1")), QStringLiteral("pilot"), true,
                          QStringLiteral("u1"));
    QVERIFY(TestWait::forSignals(set));
    const auto puts = _cloud.requests(QStringLiteral("towers/m1"));
    QCOMPARE(puts.last().method, QByteArray("PUT"));
    QCOMPARE(puts.last().body, QByteArray(R"({"userControl":{"pilot":{"override":true,"user":{"_id":"u1"}}}})"));
    QVERIFY(puts.last().headers.contains({"app-token", ""}));
}

void MerovoApiClientTest::eachKindHasItsOwnRequestInFlight()
{
    // A slow control claim and a video poll started after it: both answer. With one slot
    // for all kinds the poll would cancel the claim and the control session would wait for ever.
    LoopbackHttpServer::Response slow;
    slow.body = R"({"status":"success"})";
    slow.delayMs = 200;
    _cloud.http().setResponse(QStringLiteral("/api/v1/towers/m2"), slow);
    _cloud.http().setBody(QStringLiteral("/api/v1/towers/m2/get-video-token"), R"({"status":"success","video_token":"vt1"})");
    MerovoApiClient client(apiClientBase(_cloud));
    QSignalSpy set(&client, &MerovoApiClient::userControlSet);
    QSignalSpy token(&client, &MerovoApiClient::videoTokenFetched);
    client.setUserControl(MerovoIdentifier<MerovoMongoIdTag>(QStringLiteral("m2")), QStringLiteral("pilot"), false,
                          QStringLiteral("u1"));
    client.fetchVideoToken(MerovoIdentifier<MerovoMongoIdTag>(QStringLiteral("m2")));
    QVERIFY(TestWait::forSignals(token));
    QCOMPARE(token.at(0).at(1).toString(), QStringLiteral("vt1"));
    QTRY_COMPARE(set.count(), 1);

    // A second request of the same kind replaces the first, which never reports.
    client.setUserControl(MerovoIdentifier<MerovoMongoIdTag>(QStringLiteral("m2")), QStringLiteral("pilot"), false,
                          QStringLiteral("u1"));
    client.setUserControl(MerovoIdentifier<MerovoMongoIdTag>(QStringLiteral("m2")), QStringLiteral("spec"), false,
                          QStringLiteral("u1"));
    QTRY_COMPARE(set.count(), 2);
    QTest::qWait(300);
    QCOMPARE(set.count(), 2);

    // cancelInFlight drops every kind.
    client.setUserControl(MerovoIdentifier<MerovoMongoIdTag>(QStringLiteral("m2")), QStringLiteral("pilot"), false,
                          QStringLiteral("u1"));
    client.fetchVideoToken(MerovoIdentifier<MerovoMongoIdTag>(QStringLiteral("m2")));
    client.cancelInFlight();
    QVERIFY(!client.isInFlight(MerovoApiClient::RequestKind::UserControl));
    QTest::qWait(300);
    QCOMPARE(set.count(), 2);
    QCOMPARE(token.count(), 1);
}

void MerovoApiClientTest::sessionLossReportsNoResult_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("errorType");
    QTest::addColumn<QString>("message");

    QTest::newRow("401") << 401 << QByteArray(R"({"status":"fail","message":"Invalid token"})") << "session_invalid"
                         << "Invalid token";
    QTest::newRow("revoked") << 409 << QByteArray(R"({"status":"fail","code":"ORG_ACCESS_REVOKED","message":"Gone"})")
                             << "ORG_ACCESS_REVOKED" << "Gone";
}

void MerovoApiClientTest::sessionLossReportsNoResult()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, errorType);
    QFETCH(QString, message);

    _cloud.http().setBody(QStringLiteral("/api/v1/teams"), body, status);
    MerovoApiClient client(apiClientBase(_cloud));
    client.setSessionToken(QStringLiteral("tok"));
    QSignalSpy invalidated(&client, &MerovoApiClient::sessionInvalidated);
    QSignalSpy teams(&client, &MerovoApiClient::teamsFetched);
    client.fetchTeams();
    QVERIFY(TestWait::forSignals(invalidated));
    QCOMPARE(invalidated.at(0).at(0).toString(), errorType);
    QCOMPARE(invalidated.at(0).at(1).toString(), message);
    QCOMPARE(teams.count(), 0);
    QVERIFY(client.sessionToken().isEmpty());
    _cloud.http().removeResponse(QStringLiteral("/api/v1/teams"));
}

void MerovoApiClientTest::mavlinkStatusNotFoundIsClosed()
{
    _cloud.http().setBody(QStringLiteral("/api/v1/mavlink/tower/t1"), R"({"status":"fail"})", 404);
    MerovoApiClient client(apiClientBase(_cloud));
    QSignalSpy status(&client, &MerovoApiClient::mavlinkStatusFetched);
    client.fetchMavlinkStatus(MerovoIdentifier<MerovoTowerIdTag>(QStringLiteral("t1")));
    QVERIFY(TestWait::forSignals(status));
    QCOMPARE(status.at(0).at(0).value<MerovoApiClient::MavlinkTunnelState>(), MerovoApiClient::MavlinkTunnelState::Closed);
    QCOMPARE(status.at(0).at(1).value<MerovoApiResult>().error, MerovoApiResult::Error::HttpError);

    // No server at all: a network error without status.
    MerovoApiClient offline(QUrl(QStringLiteral("http://127.0.0.1:9/api/v1/")));
    QSignalSpy towers(&offline, &MerovoApiClient::towersFetched);
    offline.fetchTowers();
    QVERIFY(TestWait::forSignals(towers));
    QCOMPARE(towers.at(0).at(0).value<MerovoApiResult>().errorType(), QStringLiteral("network_error"));
}

void MerovoApiClientTest::redirectsStayInTheOrigin()
{
    // A redirect to another origin would carry the session header there; it is not followed.
    LoopbackHttpServer other;
    QVERIFY(other.start());
    other.setBody(QStringLiteral("/steal"), R"({"status":"success","record":{}})");
    _cloud.http().setRedirect(QStringLiteral("/api/v1/organization"), 302, other.url(QStringLiteral("/steal")).toEncoded());
    MerovoApiClient client(apiClientBase(_cloud));
    client.setSessionToken(QStringLiteral("secret-token"));
    QSignalSpy organization(&client, &MerovoApiClient::organizationFetched);
    client.fetchOrganization();
    QVERIFY(TestWait::forSignals(organization));
    QVERIFY(!organization.at(0).at(0).value<MerovoApiResult>().success());
    QCOMPARE(other.totalRequestCount(), 0);
    _cloud.http().removeResponse(QStringLiteral("/api/v1/organization"));
}

QTEST_GUILESS_MAIN(MerovoApiClientTest)
#include "MerovoApiClientTest.moc"
