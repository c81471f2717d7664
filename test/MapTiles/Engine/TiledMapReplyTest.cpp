#include "AppSettings.h"
#include "LoopbackHttpServer.h"
#include "MapProvider.h"
#include "QGeoFileTileCacheZVR.h"
#include "QGeoTileFetcherZVR.h"
#include "QGeoTiledMapReplyZVR.h"
#include "SettingsManager.h"
#include "TerrainTile.h"
#include "TestWait.h"
#include "UrlFactory.h"
#include "ZVRCacheWorker.h"
#include "ZVRMapEngine.h"
#include "ZVRMapTask.h"
#include "ZVRNetworkHelper.h"
#include "ZVRTileFailureLog.h"
#include "ZVRTileHostRest.h"
#include "ZVRTileRecords.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtGui/QImage>
#include <QtCore/QRegularExpression>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslKey>
#include <QtNetwork/QSslServer>
#include <QtNetwork/QSslSocket>
#include <QtTest/QSignalSpy>
#include <QtCore/QFutureWatcher>
#include <QtCore/QThread>
#include <QtCore/QThreadPool>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kBingRoad = 6;
constexpr int kReplyEsriStreet = 15;
constexpr int kReplyMapboxStreets = 18;
constexpr int kReplyCopernicus = 40;
constexpr int kReplyOsm = 37;

enum ReplyServe { ReplyServeTile, ReplyServeNotFound, ReplyServeNoReason, ReplyServeEmpty, ReplyServeHuge,
                  ReplyServeWideImage, ReplyServeGarbage, ReplyServeStall };

// A self-signed certificate for 127.0.0.1, made for this test alone.
const char kReplyTestKey[] =
    "-----BEGIN PRIVATE KEY-----\n"
    "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgkdTD33xe8bu3mQ6w\n"
    "er8bq7A3sxapKmJ6WKTGhD2+54uhRANCAASjEj4qdjxk6S7MzQcWAte0/QygA5p7\n"
    "/+UqQw248SSJIwUZaA+4SYltpuJWs2jjOoL01us/OidmropmSyebS0fa\n"
    "-----END PRIVATE KEY-----\n";
const char kReplyTestCertificate[] =
    "-----BEGIN CERTIFICATE-----\n"
    "MIIBfzCCASWgAwIBAgIUMLQWbq8gvTrKrTRSsH9fmZCfv80wCgYIKoZIzj0EAwIw\n"
    "FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIxNDE3MjQxNloYDzIxMjYxMTIw\n"
    "MTcyNDE2WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO\n"
    "PQMBBwNCAASjEj4qdjxk6S7MzQcWAte0/QygA5p7/+UqQw248SSJIwUZaA+4SYlt\n"
    "puJWs2jjOoL01us/OidmropmSyebS0fao1MwUTAdBgNVHQ4EFgQUeofDD+mbaIst\n"
    "cjJysKmCLrScCHkwHwYDVR0jBBgwFoAUeofDD+mbaIstcjJysKmCLrScCHkwDwYD\n"
    "VR0TAQH/BAUwAwEB/zAKBggqhkjOPQQDAgNIADBFAiEAguxmd4VAblj83LmrO70C\n"
    "XXVwo2wo0nfNgqOUSPWkyeMCIGJyhJK3SwGEY+ZUU7tpDMfJ+OSAFe4WteeJsTRe\n"
    "5mSV\n"
    "-----END CERTIFICATE-----\n";

QByteArray replyPng(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The address of a loopback server that has just stopped: nobody listens there. Empty when no
// server could start.
QUrl closedServerUrl()
{
    LoopbackHttpServer closed;
    if (!closed.start()) {
        return QUrl();
    }
    const QUrl url = closed.url(QString());
    closed.stop();
    return url;
}

// A recorded reply of the elevation service for the 0.01 degree cell of 47.005/8.005.
const QByteArray elevationReply = R"({"status":"success","data":{
    "bounds":{"sw":[47.0,8.0],"ne":[47.01,8.01]},
    "stats":{"min":431,"max":455,"avg":442.25},
    "carpet":[[431,433,435],[440,447,449],[450,452,455]]}})";

} // namespace

class TiledMapReplyTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void elevationReplyBecomesTile();
    void failures_data();
    void failures();
    void imageReply();
    void errorTextCarriesNoToken();
    void failuresLoggedOncePerHostUntilATileArrives();
    void unreachableServerRestsWhileTheMapMoves();
    void requestsToAServerArePaced();
    void refusedWithoutRequest();
    void failedReplyDroppedQuietly_data();
    void failedReplyDroppedQuietly();
    void replyDroppedWithItsFailureOnTheWay();
    void outcomes_data();
    void outcomes();
    void missIsStoredThenServedFromCache();
    void persistenceOffShowsButStoresNothing();
    void offlineMissFailsWithoutRequest();
    void newerCacheLeavesTilesToTheNetwork();
    void certificateErrorsFailTheTile();

private:
    // Fetches one tile of the provider from the loopback server; the reply once finished.
    std::unique_ptr<QGeoTiledMapReplyZVR> fetch(int mapId, int x, int y, int zoom, int timeoutMs = 0);
    // The tile as the cache database holds it; null when it holds none.
    std::unique_ptr<ZVRCacheTile> stored(int mapId, int x, int y, int zoom);

    QTemporaryDir _cacheDir;
    LoopbackHttpServer _server;
    QNetworkAccessManager _network;
};

void TiledMapReplyTest::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("ZelvaroTest"));
    QCoreApplication::setApplicationName(QStringLiteral("TiledMapReplyTest"));
    QSettings().clear();
    SettingsManager::instance()->init();
    QVERIFY(_cacheDir.isValid());
    ZVRMapEngine::instance()->init(_cacheDir.filePath(QStringLiteral("zvrMapCache.db")));
    QVERIFY(ZVRMapEngine::instance()->cacheWorker());
    _server.serveTiles();
    QVERIFY(_server.start());
}

void TiledMapReplyTest::cleanupTestCase()
{
    ZVRMapEngine::instance()->shutdown();
}

void TiledMapReplyTest::init()
{
    SettingsManager::instance()->appSettings()->disableAllPersistence()->setRawValue(false);
    ZVRNetworkHelper::setForcedOfflineForTest(false);
    for (int mapId : {kBingRoad, kReplyEsriStreet, kReplyMapboxStreets, kReplyCopernicus, kReplyOsm}) {
        UrlFactory::setHostOverrideForTest(mapId, _server.url(QString()));
    }
    ZVRTileFailureLog::clear();
    ZVRTileHostRest::resetShared();
}

void TiledMapReplyTest::cleanup()
{
    ZVRNetworkHelper::setForcedOfflineForTest(false);
    for (int mapId : {kBingRoad, kReplyEsriStreet, kReplyMapboxStreets, kReplyCopernicus, kReplyOsm}) {
        UrlFactory::setHostOverrideForTest(mapId, QUrl());
    }
}

std::unique_ptr<QGeoTiledMapReplyZVR> TiledMapReplyTest::fetch(int mapId, int x, int y, int zoom, int timeoutMs)
{
    const ZVRTileAddress address{mapId, x, y, zoom, -1};
    QNetworkRequest request = QGeoTileFetcherZVR::getNetworkRequest(mapId, x, y, zoom);
    if (timeoutMs > 0) {
        request.setTransferTimeout(timeoutMs);
    }
    auto reply = std::make_unique<QGeoTiledMapReplyZVR>(&_network, request, address);
    QSignalSpy finished(reply.get(), &ZVRTiledMapReply::finished);
    if (!reply->init()) {
        return reply;
    }
    if (!finished.wait(5000)) {
        qWarning() << "no answer";
    }
    return reply;
}

void TiledMapReplyTest::elevationReplyBecomesTile()
{
    _server.setBody(QStringLiteral("/api/v1/carpet"), elevationReply);
    const auto provider = UrlFactory::getMapProviderFromQtMapId(kReplyCopernicus);
    const QGeoCoordinate where(47.005, 8.005);
    const auto reply = fetch(kReplyCopernicus, provider->long2tileX(where.longitude(), 1),
                             provider->lat2tileY(where.latitude(), 1), 1);
    QVERIFY(reply->isFinished());
    QCOMPARE(reply->error(), ZVRTiledMapReply::NoError);
    QCOMPARE(reply->mapImageFormat(), QStringLiteral("bin"));
    QCOMPARE(reply->tileSpec().mapId, kReplyCopernicus);

    const TerrainTile tile(reply->mapImageData());
    QVERIFY(tile.isValid());
    QCOMPARE(tile.elevation(where), 447.0);

    const QList<LoopbackHttpServer::Request> requests = _server.requests();
    QVERIFY(requests.last().target.contains("points=47,8,47.00999999999999,8.009999999999991"));
}

void TiledMapReplyTest::failures_data()
{
    QTest::addColumn<int>("mapId");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("errorString");

    QFile placeholder(QStringLiteral(":/res/BingNoTileBytes.dat"));
    QVERIFY(placeholder.open(QIODevice::ReadOnly));
    const QByteArray noTile = placeholder.readAll();
    QVERIFY(noTile.startsWith("\x89PNG"));

    QTest::newRow("empty body") << kReplyEsriStreet << "/ArcGIS/rest/services/World_Street_Map/MapServer/tile/3/2/1"
                                << QByteArray() << "Image is Empty";
    QTest::newRow("Bing placeholder") << kBingRoad << "/tiles/r213.png" << noTile << "Bing Tile Above Zoom Level";
    QTest::newRow("unknown format") << kReplyEsriStreet << "/ArcGIS/rest/services/World_Street_Map/MapServer/tile/3/2/1"
                                    << QByteArray("<html>busy</html>") << "Unknown Format";
    QTest::newRow("elevation reply that is no tile") << kReplyCopernicus << "/api/v1/carpet"
                                                     << QByteArray(R"({"status":"error"})")
                                                     << "Failed to Serialize Terrain Tile";
}

void TiledMapReplyTest::failures()
{
    QFETCH(int, mapId);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(QString, errorString);

    _server.setBody(path, body);
    const int x = mapId == kReplyCopernicus ? 18800 : (mapId == kBingRoad ? 3 : 1);
    const int y = mapId == kReplyCopernicus ? 13700 : (mapId == kBingRoad ? 5 : 2);
    const auto reply = fetch(mapId, x, y, 3);
    QVERIFY(reply->isFinished());
    QVERIFY(reply->error() != ZVRTiledMapReply::NoError);
    QCOMPARE(reply->errorString(), errorString);
    QVERIFY(reply->mapImageData().isEmpty());
}

void TiledMapReplyTest::imageReply()
{
    // A Bing tile one byte longer than the placeholder is a real tile: shown and stored.
    QFile placeholder(QStringLiteral(":/res/BingNoTileBytes.dat"));
    QVERIFY(placeholder.open(QIODevice::ReadOnly));
    const QByteArray oneOff = placeholder.readAll() + '\0';
    _server.setBody(QStringLiteral("/tiles/r213.png"), oneOff);
    const auto reply = fetch(kBingRoad, 3, 5, 3);
    QCOMPARE(reply->error(), ZVRTiledMapReply::NoError);
    QCOMPARE(reply->mapImageFormat(), QStringLiteral("png"));
    QCOMPARE(reply->mapImageData(), oneOff);
    QCOMPARE(reply->mapImage().size(), QSize(256, 256));
    QTRY_VERIFY(stored(kBingRoad, 3, 5, 3) != nullptr);
    QCOMPARE(stored(kBingRoad, 3, 5, 3)->image, oneOff);

    // A reply for a map id no provider has.
    const ZVRTileAddress address{77, 3, 5, 3, -1};
    QGeoTiledMapReplyZVR orphan(&_network, QNetworkRequest(_server.url(QStringLiteral("/tiles/r213.png"))), address);
    QSignalSpy finished(&orphan, &ZVRTiledMapReply::finished);
    QVERIFY(orphan.init());
    QVERIFY(TestWait::forSignals(finished));
    QCOMPARE(orphan.errorString(), QStringLiteral("Invalid Map Provider"));
}

void TiledMapReplyTest::errorTextCarriesNoToken()
{
    auto *token = SettingsManager::instance()->appSettings()->mapboxToken();
    token->setRawValue(QStringLiteral("pk.SECRET-TOKEN"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Tile fetch failed:"));
    const auto reply = fetch(kReplyMapboxStreets, 1, 2, 3); // nothing there: 404

    // Nobody listening: Qt's own text, which names the URL.
    const QUrl closedUrl = closedServerUrl();
    QVERIFY(closedUrl.isValid());
    UrlFactory::setHostOverrideForTest(kReplyMapboxStreets, closedUrl);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Tile fetch failed:"));
    const auto refused = fetch(kReplyMapboxStreets, 1, 2, 4);
    token->setRawValue(QString());

    QCOMPARE(reply->error(), ZVRTiledMapReply::CommunicationError);
    QCOMPARE(reply->errorString(), QStringLiteral("Not Found"));
    QVERIFY(_server.requests().last().target.contains("access_token=pk.SECRET-TOKEN"));
    QCOMPARE(refused->error(), ZVRTiledMapReply::CommunicationError);
    QVERIFY2(!refused->errorString().isEmpty(), "a failed fetch says why");
    QVERIFY2(!refused->errorString().contains(QStringLiteral("SECRET")), qPrintable(refused->errorString()));
    QVERIFY2(!refused->errorString().contains(QStringLiteral("/styles/")), qPrintable(refused->errorString()));

    // A token in the path of a provider's URL is masked wherever the text spells it.
    auto *vworld = SettingsManager::instance()->appSettings()->vworldToken();
    vworld->setRawValue(QStringLiteral("VW-KEY-1234"));
    const QString masked = QGeoTiledMapReplyZVR::scrubbedText(
        QStringLiteral("Error at https://other.example/req/wmts/VW-KEY-1234/Base/7/1/2.png"), QUrl(), false);
    vworld->setRawValue(QString());
    QVERIFY2(!masked.contains(QStringLiteral("VW-KEY-1234")), qPrintable(masked));
    QVERIFY(masked.contains(QStringLiteral("/wmts/***/Base/")));
}

void TiledMapReplyTest::failuresLoggedOncePerHostUntilATileArrives()
{
    LoopbackHttpServer::Response missing;
    missing.status = 404;
    for (int x = 0; x < 3; ++x) {
        _server.setTileResponse(5, x, 9, missing);
    }
    const QString host = QStringLiteral("127.0.0.1:%1").arg(_server.url(QString()).port());
    const QString provider = UrlFactory::getMapProviderFromQtMapId(kReplyOsm)->getMapName();

    // Told once; the next failures at the host are only counted.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Tile fetch failed: .*Not Found.*further failures of .* at "
                                                          + QRegularExpression::escape(host)));
    QTest::failOnWarning(QRegularExpression("Tile fetch failed"));
    for (int x = 0; x < 3; ++x) {
        QCOMPARE(fetch(kReplyOsm, x, 9, 5)->error(), ZVRTiledMapReply::CommunicationError);
    }
    QCOMPARE(ZVRTileFailureLog::failures(provider, host), 3);

    // A tile arrives: said once with the count, and the next failure is told again.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("arrive again from " + QRegularExpression::escape(host)
                                                       + " after 3 failed requests"));
    QCOMPARE(fetch(kReplyOsm, 3, 9, 5)->error(), ZVRTiledMapReply::NoError);
    QCOMPARE(ZVRTileFailureLog::failures(provider, host), 0);
    QCOMPARE(ZVRTileFailureLog::failed(provider, host), 1);
}

namespace {

// Counts the web requests started through it.
class CountingNetwork : public QNetworkAccessManager
{
public:
    int started = 0;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override
    {
        ++started;
        return QNetworkAccessManager::createRequest(op, request, data);
    }
};

} // namespace

// A map following a vehicle passes new tiles all the time: a server nobody answers is tried
// once, and the tiles after fail without a request while it rests.
void TiledMapReplyTest::unreachableServerRestsWhileTheMapMoves()
{
    using namespace std::chrono_literals;
    ZVRTileHostRest::resetShared(ZVRTileHostRest::Timings{600s, 600s});
    const QUrl url = closedServerUrl();
    QVERIFY(url.isValid());
    UrlFactory::setHostOverrideForTest(kReplyOsm, url);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Tile fetch failed:"));

    CountingNetwork network;
    QString lastError;
    for (int x = 0; x < 20; ++x) {
        QGeoTiledMapReplyZVR reply(&network, QGeoTileFetcherZVR::getNetworkRequest(kReplyOsm, x, 7, 9),
                                   ZVRTileAddress{kReplyOsm, x, 7, 9, -1});
        QSignalSpy finished(&reply, &ZVRTiledMapReply::finished);
        QVERIFY(reply.init());
        QVERIFY(TestWait::forSignals(finished));
        QCOMPARE(reply.error(), ZVRTiledMapReply::CommunicationError);
        lastError = reply.errorString();
    }
    QCOMPARE(network.started, 1);
    QCOMPARE(lastError, QStringLiteral("Tile Server Not Reachable"));

    // A server that answers is asked as before.
    UrlFactory::setHostOverrideForTest(kReplyOsm, _server.url(QString()));
    QCOMPARE(fetch(kReplyOsm, 3, 7, 9)->error(), ZVRTiledMapReply::NoError);
}

// A map that never rests (a vehicle whose position jumps) asks for new tiles all the time:
// a server that answers gets a burst at once, then its pace; the map may drop a waiting tile.
void TiledMapReplyTest::requestsToAServerArePaced()
{
    using namespace std::chrono_literals;
    ZVRTileHostRest::resetShared(ZVRTileHostRest::Timings{600s, 600s, 4, 600s});
    CountingNetwork network;
    std::vector<std::unique_ptr<QGeoTiledMapReplyZVR>> replies;
    int finished = 0;
    for (int x = 0; x < 10; ++x) {
        auto reply = std::make_unique<QGeoTiledMapReplyZVR>(
            &network, QGeoTileFetcherZVR::getNetworkRequest(kReplyOsm, x, 11, 8), ZVRTileAddress{kReplyOsm, x, 11, 8, -1});
        connect(reply.get(), &ZVRTiledMapReply::finished, this, [&finished] { ++finished; });
        QVERIFY(reply->init());
        replies.push_back(std::move(reply));
    }
    QTRY_COMPARE(finished, 4);
    QCOMPARE(network.started, 4);
    for (const auto &reply : replies) {
        QVERIFY(!reply->isFinished() || reply->error() == ZVRTiledMapReply::NoError);
        reply->abort();
    }
}

void TiledMapReplyTest::refusedWithoutRequest()
{
    const ZVRTileAddress address{36, 1, 2, 3, -1};
    // LINZ without a key has no URL.
    QGeoTiledMapReplyZVR reply(&_network, QGeoTileFetcherZVR::getNetworkRequest(36, 1, 2, 3), address);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No request for tile"));
    QVERIFY(!reply.init());
    QVERIFY(!reply.isFinished());
}

void TiledMapReplyTest::failedReplyDroppedQuietly_data()
{
    QTest::addColumn<QString>("host");
    QTest::newRow("nobody listening") << QString();
    QTest::newRow("unknown host") << QStringLiteral("http://tiles.zvr-test.invalid");
}

// A tile whose fetch failed is dropped (the map moved on) before the network reply has
// finished: that is no second failure for the network layer to complain about.
void TiledMapReplyTest::failedReplyDroppedQuietly()
{
    QFETCH(QString, host);
    QUrl url(host);
    if (host.isEmpty()) {
        url = closedServerUrl();
        QVERIFY(url.isValid());
    }
    UrlFactory::setHostOverrideForTest(kReplyOsm, url);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Tile fetch failed:"));
    QTest::failOnWarning(QRegularExpression("called once"));
    auto reply = fetch(kReplyOsm, 1, 2, 3);
    QCOMPARE(reply->error(), ZVRTiledMapReply::CommunicationError);
    reply.reset();
}

namespace {

// Queues a call the moment the reply asks for its tile, then keeps this thread off its queue
// while the network thread answers: the call comes first, the answer after it.
class StallingNetwork : public QNetworkAccessManager
{
public:
    std::function<void()> onAsked;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override
    {
        QNetworkReply *reply = QNetworkAccessManager::createRequest(op, request, data);
        if (onAsked) {
            QMetaObject::invokeMethod(this, std::exchange(onAsked, nullptr), Qt::QueuedConnection);
            QThread::msleep(1000);
        }
        return reply;
    }
};

} // namespace

// The map drops a tile while the network thread has already sent the failure of its fetch
// on: the reply must not report a failure of its own on top, which Qt refuses with a warning.
void TiledMapReplyTest::replyDroppedWithItsFailureOnTheWay()
{
    const QUrl url = closedServerUrl();
    QVERIFY(url.isValid());
    UrlFactory::setHostOverrideForTest(kReplyOsm, url);
    QTest::failOnWarning(QRegularExpression("called once"));

    StallingNetwork network;
    const ZVRTileAddress address{kReplyOsm, 1, 2, 4, -1};
    auto reply = std::make_unique<QGeoTiledMapReplyZVR>(&network, QGeoTileFetcherZVR::getNetworkRequest(kReplyOsm, 1, 2, 4),
                                                        address);
    bool dropped = false;
    network.onAsked = [&] {
        reply->abort();
        dropped = true;
    };
    QVERIFY(reply->init());
    QTRY_VERIFY(dropped);
    QTest::qWait(200);
}

std::unique_ptr<ZVRCacheTile> TiledMapReplyTest::stored(int mapId, int x, int y, int zoom)
{
    auto *task = QGeoFileTileCacheZVR::createFetchTileTask(UrlFactory::getProviderTypeFromQtMapId(mapId), x, y, zoom);
    std::unique_ptr<ZVRCacheTile> tile;
    bool answered = false;
    connect(task, &ZVRFetchTileTask::tileFetched, this, [&](ZVRCacheTile *t) {
        tile.reset(t);
        answered = true;
    });
    connect(task, &ZVRMapTask::error, this, [&] { answered = true; });
    if (!ZVRMapEngine::instance()->addTask(task)) {
        return nullptr;
    }
    if (!TestWait::until([&] { return answered; })) {
        qWarning() << "the tile cache did not answer";
    }
    return tile;
}

void TiledMapReplyTest::outcomes_data()
{
    QTest::addColumn<int>("serve");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("errorString");

    QTest::newRow("tile") << int(ReplyServeTile) << int(ZVRTiledMapReply::NoError) << QString();
    QTest::newRow("404 says its reason") << int(ReplyServeNotFound) << int(ZVRTiledMapReply::CommunicationError)
                                         << "Not Found";
    QTest::newRow("status without reason") << int(ReplyServeNoReason) << int(ZVRTiledMapReply::CommunicationError)
                                           << "HTTP 503";
    QTest::newRow("empty body") << int(ReplyServeEmpty) << int(ZVRTiledMapReply::ParseError) << "Image is Empty";
    QTest::newRow("body over 4 MiB") << int(ReplyServeHuge) << int(ZVRTiledMapReply::ParseError) << "Tile Too Large";
    QTest::newRow("image over 1024 px") << int(ReplyServeWideImage) << int(ZVRTiledMapReply::ParseError)
                                        << "Tile Too Large";
    QTest::newRow("PNG that does not decode") << int(ReplyServeGarbage) << int(ZVRTiledMapReply::ParseError)
                                              << "Image Cannot Be Decoded";
    QTest::newRow("transfer timeout") << int(ReplyServeStall) << int(ZVRTiledMapReply::CommunicationError)
                                      << "Request Timed Out";
}

void TiledMapReplyTest::outcomes()
{
    QFETCH(int, serve);
    QFETCH(int, error);
    QFETCH(QString, errorString);

    // Each row its own tile, so nothing comes from an earlier row's cache.
    const int x = 100 + serve;
    constexpr int y = 7;
    constexpr int z = 9;
    LoopbackHttpServer::Response response;
    switch (serve) {
    case ReplyServeTile: break;
    case ReplyServeNotFound: response.status = 404; break;
    case ReplyServeNoReason: response.status = 503; response.sendReason = false; break;
    case ReplyServeEmpty: break;
    case ReplyServeHuge: response.body = QByteArray(4 * 1024 * 1024 + 1, 'x'); break;
    case ReplyServeWideImage: response.body = replyPng(2048, 1); break;
    case ReplyServeGarbage: response.body = QByteArray("\x89PNG\r\n\x1a\nnot an image at all", 27); break;
    case ReplyServeStall: response.body = replyPng(256, 256); response.stall = true; break;
    }
    if (serve != ReplyServeTile) {
        _server.setTileResponse(z, x, y, response);
    }
    if (error != ZVRTiledMapReply::NoError) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Tile fetch failed:"));
    }

    const auto reply = fetch(kReplyOsm, x, y, z, serve == ReplyServeStall ? 300 : 0);
    QVERIFY(reply->isFinished());
    QCOMPARE(int(reply->error()), error);
    QCOMPARE(reply->errorString(), errorString);
    QVERIFY(!reply->isCached());
    QCOMPARE(_server.tileRequestCount(z, x, y), 1);
    if (error == ZVRTiledMapReply::NoError) {
        QCOMPARE(reply->mapImageData(), LoopbackHttpServer::tilePng(z, x, y));
        QCOMPARE(reply->mapImage().size(), QSize(256, 256));
    } else {
        QVERIFY(reply->mapImage().isNull());
        // A failed tile is never stored: a save would have landed before this fetch.
        QVERIFY(stored(kReplyOsm, x, y, z) == nullptr);
    }
}

void TiledMapReplyTest::missIsStoredThenServedFromCache()
{
    const auto downloaded = fetch(kReplyOsm, 5, 6, 7);
    QCOMPARE(downloaded->error(), ZVRTiledMapReply::NoError);
    QVERIFY(!downloaded->isCached());
    QTRY_VERIFY(stored(kReplyOsm, 5, 6, 7) != nullptr);
    const std::unique_ptr<ZVRCacheTile> tile = stored(kReplyOsm, 5, 6, 7);
    QCOMPARE(tile->image, LoopbackHttpServer::tilePng(7, 5, 6));
    QCOMPARE(tile->format, QStringLiteral("png"));
    QCOMPARE(tile->tileSet, ZVRNoTileSet);

    // Server gone and the host offline: the cache alone answers, with the stored format.
    _server.stop();
    ZVRNetworkHelper::setForcedOfflineForTest(true);
    const auto cached = fetch(kReplyOsm, 5, 6, 7);
    ZVRNetworkHelper::setForcedOfflineForTest(false);
    QVERIFY(_server.start());
    QCOMPARE(cached->error(), ZVRTiledMapReply::NoError);
    QVERIFY(cached->isCached());
    QCOMPARE(cached->mapImageData(), downloaded->mapImageData());
    QCOMPARE(cached->mapImageFormat(), QStringLiteral("png"));
    QCOMPARE(cached->mapImage().size(), QSize(256, 256));
    QCOMPARE(_server.tileRequestCount(7, 5, 6), 1);

    // A cached tile decodes in the pool: a reply aborted or deleted while its tile decodes
    // takes no image and nothing calls into it afterwards.
    for (const bool deleteIt : {false, true}) {
        const ZVRTileAddress address{kReplyOsm, 5, 6, 7, -1};
        auto reply = std::make_unique<QGeoTiledMapReplyZVR>(&_network, QGeoTileFetcherZVR::getNetworkRequest(kReplyOsm, 5, 6, 7),
                                                            address);
        QVERIFY(reply->init());
        QVERIFY(TestWait::until([&] { return reply->findChild<QFutureWatcherBase *>() || reply->isFinished(); }));
        QVERIFY2(!reply->isFinished(), "the tile decoded before it could be abandoned");
        if (deleteIt) {
            reply.reset();
        } else {
            reply->abort();
        }
        QThreadPool::globalInstance()->waitForDone();
        // The decode's queued result has been delivered (or dropped).
        for (int turn = 0; turn < 3; ++turn) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (reply) {
            QVERIFY(reply->isFinished());
            QVERIFY(reply->mapImage().isNull());
        }
    }
}

void TiledMapReplyTest::persistenceOffShowsButStoresNothing()
{
    SettingsManager::instance()->appSettings()->disableAllPersistence()->setRawValue(true);
    const auto shown = fetch(kReplyOsm, 8, 8, 8);
    SettingsManager::instance()->appSettings()->disableAllPersistence()->setRawValue(false);
    QCOMPARE(shown->error(), ZVRTiledMapReply::NoError);
    QCOMPARE(shown->mapImage().size(), QSize(256, 256));

    // The worker runs tasks in order: once a later tile is stored, the first would be too.
    QCOMPARE(fetch(kReplyOsm, 9, 9, 9)->error(), ZVRTiledMapReply::NoError);
    QTRY_VERIFY(stored(kReplyOsm, 9, 9, 9) != nullptr);
    QVERIFY(stored(kReplyOsm, 8, 8, 8) == nullptr);
}

void TiledMapReplyTest::offlineMissFailsWithoutRequest()
{
    ZVRNetworkHelper::setForcedOfflineForTest(true);
    QVERIFY(!ZVRNetworkHelper::isInternetAvailable());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Tile fetch failed:"));
    const auto reply = fetch(kReplyOsm, 11, 12, 13);
    QCOMPARE(reply->error(), ZVRTiledMapReply::CommunicationError);
    QCOMPARE(reply->errorString(), QStringLiteral("Network Not Available"));
    QCOMPARE(_server.tileRequestCount(13, 11, 12), 0);

    // Without the forcing this host counts as online, backend or not.
    ZVRNetworkHelper::setForcedOfflineForTest(false);
    QCOMPARE(fetch(kReplyOsm, 11, 12, 13)->error(), ZVRTiledMapReply::NoError);
}

void TiledMapReplyTest::newerCacheLeavesTilesToTheNetwork()
{
    // A newer release's cache file: this release keeps it as it is and cannot use it.
    const QString file = _cacheDir.filePath(QStringLiteral("newer.db"));
    const auto schema = [&file]() -> std::pair<int, QStringList> {
        std::pair<int, QStringList> read{-1, {}};
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newerCache"));
            db.setDatabaseName(file);
            if (db.open()) {
                QSqlQuery query(db);
                if (query.exec(QStringLiteral("PRAGMA user_version")) && query.next()) {
                    read.first = query.value(0).toInt();
                }
                query.finish();
                read.second = db.tables();
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("newerCache"));
        return read;
    };
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newerCache"));
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE TileSets (setID INTEGER PRIMARY KEY, name TEXT)")));
        QVERIFY(query.exec(QStringLiteral("INSERT INTO TileSets (name) VALUES ('Lake')")));
        QVERIFY(query.exec(QStringLiteral("PRAGMA user_version = 7")));
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("newerCache"));

    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("newer than 1")));
    QTest::ignoreMessage(QtWarningMsg, "Failed To Init Database");
    ZVRCacheWorker newer;
    newer.setDatabaseFile(file);
    QVERIFY(newer.enqueueTask(new ZVRMapTask(ZVRMapTask::taskInit)));
    ZVRMapEngine::instance()->setWorker(&newer);
    // One tile asked while the cache opens, one once it is known to be unusable.
    const auto whileOpening = fetch(kReplyOsm, 14, 15, 16);
    QVERIFY(newer.wait(10000));
    QVERIFY(!newer.isValid());
    const auto afterwards = fetch(kReplyOsm, 17, 18, 19);
    ZVRMapEngine::instance()->setWorker(nullptr);

    for (const auto *reply : {whileOpening.get(), afterwards.get()}) {
        QVERIFY(reply->isFinished());
        QCOMPARE(reply->error(), ZVRTiledMapReply::NoError);
        QVERIFY(!reply->isCached());
        QCOMPARE(reply->mapImage().size(), QSize(256, 256));
    }
    QCOMPARE(_server.tileRequestCount(16, 14, 15), 1);
    QCOMPARE(_server.tileRequestCount(19, 17, 18), 1);
    const auto [version, tables] = schema();
    QCOMPARE(version, 7);
    QCOMPARE(tables, QStringList{QStringLiteral("TileSets")});
}

void TiledMapReplyTest::certificateErrorsFailTheTile()
{
    if (!QSslSocket::supportsSsl()) {
        QSKIP("no TLS backend");
    }
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(QByteArray(kReplyTestCertificate)));
    tls.setPrivateKey(QSslKey(QByteArray(kReplyTestKey), QSsl::Ec));
    QVERIFY(!tls.localCertificate().isNull() && !tls.privateKey().isNull());
    QSslServer server;
    server.setSslConfiguration(tls);
    QVERIFY(server.listen(QHostAddress::LocalHost));
    UrlFactory::setHostOverrideForTest(kReplyOsm, QUrl(QStringLiteral("https://127.0.0.1:%1").arg(server.serverPort())));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Tile fetch failed:"));
    const auto reply = fetch(kReplyOsm, 21, 22, 10);
    QCOMPARE(reply->error(), ZVRTiledMapReply::CommunicationError);
    QVERIFY2(reply->errorString().contains(QStringLiteral("self-signed"), Qt::CaseInsensitive),
             qPrintable(reply->errorString()));
    QVERIFY(reply->mapImageData().isEmpty());
    QVERIFY(stored(kReplyOsm, 21, 22, 10) == nullptr);
}

QTEST_GUILESS_MAIN(TiledMapReplyTest)
#include "TiledMapReplyTest.moc"
