#include "AppSettings.h"
#include "LoopbackHttpServer.h"
#include "MapProvider.h"
#include "QGeoTileFetcherZVR.h"
#include "QGeoTiledMapReplyZVR.h"
#include "SettingsManager.h"
#include "TerrainTile.h"
#include "UrlFactory.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtNetwork/QNetworkAccessManager>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

namespace {

constexpr int kBingRoad = 6;
constexpr int kReplyEsriStreet = 15;
constexpr int kReplyMapboxStreets = 18;
constexpr int kReplyCopernicus = 40;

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
    void init();
    void cleanup();
    void elevationReplyBecomesTile();
    void failures_data();
    void failures();
    void imageReply();
    void errorTextCarriesNoToken();
    void refusedWithoutRequest();

private:
    // Fetches one tile of the provider from the loopback server; the reply once finished.
    std::unique_ptr<QGeoTiledMapReplyZVR> fetch(int mapId, int x, int y, int zoom);

    LoopbackHttpServer _server;
    QNetworkAccessManager _network;
};

void TiledMapReplyTest::initTestCase()
{
    SettingsManager::instance()->init();
    SettingsManager::instance()->appSettings()->disableAllPersistence()->setRawValue(true);
    QVERIFY(_server.start());
}

void TiledMapReplyTest::init()
{
    for (int mapId : {kBingRoad, kReplyEsriStreet, kReplyMapboxStreets, kReplyCopernicus}) {
        UrlFactory::setHostOverrideForTest(mapId, _server.url(QString()));
    }
}

void TiledMapReplyTest::cleanup()
{
    for (int mapId : {kBingRoad, kReplyEsriStreet, kReplyMapboxStreets, kReplyCopernicus}) {
        UrlFactory::setHostOverrideForTest(mapId, QUrl());
    }
}

std::unique_ptr<QGeoTiledMapReplyZVR> TiledMapReplyTest::fetch(int mapId, int x, int y, int zoom)
{
    const ZVRTileAddress spec{mapId, x, y, zoom, -1};
    auto reply = std::make_unique<QGeoTiledMapReplyZVR>(&_network, QGeoTileFetcherZVR::getNetworkRequest(mapId, x, y, zoom),
                                                        spec);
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
                                << QByteArray() << "Empty Reply";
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
    // A real tile of the Bing kind is not the placeholder and passes.
    _server.setBody(QStringLiteral("/tiles/r213.png"), QByteArray("\x89PNG\r\n\x1a\nnot the placeholder", 27));
    const auto reply = fetch(kBingRoad, 3, 5, 3);
    QCOMPARE(reply->error(), ZVRTiledMapReply::NoError);
    QCOMPARE(reply->mapImageFormat(), QStringLiteral("png"));
    QVERIFY(reply->mapImageData().startsWith("\x89PNG"));

    // A reply for a map id no provider has.
    const ZVRTileAddress spec{77, 3, 5, 3, -1};
    QGeoTiledMapReplyZVR orphan(&_network, QNetworkRequest(_server.url(QStringLiteral("/tiles/r213.png"))), spec);
    QSignalSpy finished(&orphan, &ZVRTiledMapReply::finished);
    QVERIFY(orphan.init());
    QVERIFY(finished.wait(5000));
    QCOMPARE(orphan.errorString(), QStringLiteral("Invalid Map Provider"));
}

void TiledMapReplyTest::errorTextCarriesNoToken()
{
    auto *token = SettingsManager::instance()->appSettings()->mapboxToken();
    token->setRawValue(QStringLiteral("pk.SECRET-TOKEN"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Tile fetch failed:"));
    const auto reply = fetch(kReplyMapboxStreets, 1, 2, 3); // nothing there: 404
    token->setRawValue(QString());

    QCOMPARE(reply->error(), ZVRTiledMapReply::CommunicationError);
    QVERIFY2(!reply->errorString().isEmpty(), "a failed fetch says why");
    QVERIFY2(!reply->errorString().contains(QStringLiteral("SECRET")), qPrintable(reply->errorString()));
    QVERIFY2(!reply->errorString().contains(QStringLiteral("/styles/")), qPrintable(reply->errorString()));
    QVERIFY(_server.requests().last().target.contains("access_token=pk.SECRET-TOKEN"));
}

void TiledMapReplyTest::refusedWithoutRequest()
{
    const ZVRTileAddress spec{36, 1, 2, 3, -1};
    // LINZ without a key has no URL.
    QGeoTiledMapReplyZVR reply(&_network, QGeoTileFetcherZVR::getNetworkRequest(36, 1, 2, 3), spec);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No request for tile"));
    QVERIFY(!reply.init());
    QVERIFY(!reply.isFinished());
}

QTEST_GUILESS_MAIN(TiledMapReplyTest)
#include "TiledMapReplyTest.moc"
