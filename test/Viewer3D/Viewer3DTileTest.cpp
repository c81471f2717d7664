#include "BingMapProvider.h"
#include "LoopbackHttpServer.h"
#include "MapProvider.h"
#include "QGeoFileTileCacheZVR.h"
#include "QGeoTiledMapReplyZVR.h"
#include "SettingsManager.h"
#include "TestWait.h"
#include "UrlFactory.h"
#include "Viewer3DTileQuery.h"
#include "Viewer3DTileReply.h"
#include "ZVRMapEngine.h"
#include "ZVRTileRecords.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr int kOsm = 37;
constexpr int kBingRoad = 6;

// A square of the given side in metres around a centre, south-west and north-east corners.
std::pair<QGeoCoordinate, QGeoCoordinate> square(double lat, double lon, double side)
{
    const QGeoCoordinate centre(lat, lon);
    const double half = side / 2.0;
    const QGeoCoordinate south = centre.atDistanceAndAzimuth(half, 180);
    const QGeoCoordinate north = centre.atDistanceAndAzimuth(half, 0);
    const QGeoCoordinate west = centre.atDistanceAndAzimuth(half, 270);
    const QGeoCoordinate east = centre.atDistanceAndAzimuth(half, 90);
    return {QGeoCoordinate(south.latitude(), west.longitude()), QGeoCoordinate(north.latitude(), east.longitude())};
}

QColor pixelAt(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y).toRgb();
}

} // namespace

// The 3D view's ground image: which tiles, from where, and what becomes of bad ones.
class Viewer3DTileTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void zoomChoice_data();
    void zoomChoice();
    void imageFromNetworkThenCache();
    void downloadedBodies_data();
    void downloadedBodies();
    void stalledDownloadRetriedThenGivenUp();
    void emptyTileRestartsOneLevelCoarser();
    void everyTileFailingStillCompletes();

private:
    bool isCached(const QString &mapType, int x, int y, int zoom);

    QTemporaryDir _dir;
    LoopbackHttpServer _server;
    LoopbackHttpServer _bing;
};

void Viewer3DTileTest::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("ZelvaroTest"));
    QCoreApplication::setApplicationName(QStringLiteral("Viewer3DTileTest"));
    QSettings().clear();
    SettingsManager::instance()->init();
    QVERIFY(_dir.isValid());
    ZVRMapEngine::instance()->init(_dir.filePath(QStringLiteral("zvrMapCache.db")));
    _server.serveTiles();
    QVERIFY(_server.start());
    QVERIFY(_bing.start());
    UrlFactory::setHostOverrideForTest(kOsm, _server.url(QString()));
    UrlFactory::setHostOverrideForTest(kBingRoad, _bing.url(QString()));
}

void Viewer3DTileTest::cleanupTestCase()
{
    UrlFactory::setHostOverrideForTest(kOsm, QUrl());
    UrlFactory::setHostOverrideForTest(kBingRoad, QUrl());
    ZVRMapEngine::instance()->shutdown();
}

void Viewer3DTileTest::init()
{
    _server.setTileDelay(0);
}

bool Viewer3DTileTest::isCached(const QString &mapType, int x, int y, int zoom)
{
    // Tasks run in order, so this lookup sees every store queued before it.
    ZVRFetchTileTask *task = QGeoFileTileCacheZVR::createFetchTileTask(mapType, x, y, zoom);
    QSignalSpy fetched(task, &ZVRFetchTileTask::tileFetched);
    QSignalSpy failed(task, &ZVRMapTask::error);
    if (!ZVRMapEngine::instance()->addTask(task)) {
        return false;
    }
    if (!TestWait::until([&] { return fetched.count() + failed.count() > 0; })) {
        return false;
    }
    if (fetched.count()) {
        delete fetched.first().first().value<ZVRCacheTile *>();
        return true;
    }
    return false;
}

void Viewer3DTileTest::zoomChoice_data()
{
    QTest::addColumn<QGeoCoordinate>("a");
    QTest::addColumn<QGeoCoordinate>("b");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QSize>("tiles");

    const auto km = square(47.0, 8.0, 1000);
    QTest::newRow("1 km square at 47 N 8 E") << km.first << km.second << 18 << QSize(11, 10);
    QTest::newRow("corners swapped") << km.second << km.first << 18 << QSize(11, 10);
    // Half a metre around the middle of a zoom-23 tile.
    const auto provider = UrlFactory::getMapProviderFromQtMapId(kOsm);
    const int tileX = provider->long2tileX(8.0001, 23);
    const int tileY = provider->lat2tileY(47.0001, 23);
    const double middleLon = (provider->tileX2long(tileX, 23) + provider->tileX2long(tileX + 1, 23)) / 2;
    const double middleLat = (provider->tileY2lat(tileY, 23) + provider->tileY2lat(tileY + 1, 23)) / 2;
    const auto tiny = square(middleLat, middleLon, 0.5);
    QTest::newRow("inside one tile at 23") << tiny.first << tiny.second << 23 << QSize(1, 1);
    // 150 tiles wide and one high fits the count at zoom 16 but not a texture: two levels coarser.
    QTest::newRow("thin strip") << QGeoCoordinate(47.0001, 8.0) << QGeoCoordinate(47.0002, 8.0 + 150 * 360.0 / 65536)
                                << 14 << QSize(38, 1);
}

void Viewer3DTileTest::zoomChoice()
{
    QFETCH(QGeoCoordinate, a);
    QFETCH(QGeoCoordinate, b);
    QFETCH(int, zoom);
    QFETCH(QSize, tiles);

    _server.setTileDelay(2000); // the grid is reported before any tile arrives
    Viewer3DTileQuery query;
    QSignalSpy geometry(&query, &Viewer3DTileQuery::textureGeometryReady);
    query.adaptiveMapTilesLoader(UrlFactory::getProviderTypeFromQtMapId(kOsm), kOsm, a, b);
    QCOMPARE(geometry.count(), 1);
    const auto statistics = geometry.first().first().value<Viewer3DTileStatistics>();
    QCOMPARE(statistics.zoomLevel, zoom);
    QCOMPARE(statistics.tileCounts, tiles);
    QCOMPARE(query.requestedTileCount(), tiles.width() * tiles.height());
    QCOMPARE(query.imageSize(), tiles * 256);
    QCOMPARE(query.mapImage().format(), QImage::Format_RGBA32FPx4);
    // The tile-aligned rectangle holds the one asked for.
    QVERIFY(statistics.coordinateMin.latitude() <= std::min(a.latitude(), b.latitude()));
    QVERIFY(statistics.coordinateMin.longitude() <= std::min(a.longitude(), b.longitude()));
    QVERIFY(statistics.coordinateMax.latitude() >= std::max(a.latitude(), b.latitude()));
    QVERIFY(statistics.coordinateMax.longitude() >= std::max(a.longitude(), b.longitude()));
    if (zoom == 18) {
        QCOMPARE(query.maxTileCount(19, a, b), 400);
        QCOMPARE(query.maxTileCount(18, a, b), 110);
    }
}

void Viewer3DTileTest::imageFromNetworkThenCache()
{
    QCOMPARE(Viewer3DTileQuery::tileKey(1, 12345, 23456, 15), QStringLiteral("00000000010001234500023456015"));

    // No provider: an invalid grid, nothing asked.
    {
        Viewer3DTileQuery query;
        QSignalSpy geometry(&query, &Viewer3DTileQuery::textureGeometryReady);
        query.adaptiveMapTilesLoader(QStringLiteral("nothing"), 9999, QGeoCoordinate(47, 8), QGeoCoordinate(47.01, 8.01));
        QCOMPARE(geometry.count(), 1);
        QCOMPARE(geometry.first().first().value<Viewer3DTileStatistics>().tileCounts, QSize());
        QCOMPARE(query.currentZoomLevel(), 23);
        QCOMPARE(query.requestedTileCount(), 0);
    }

    const auto area = square(47.3977, 8.5456, 120);
    const QString mapType = UrlFactory::getProviderTypeFromQtMapId(kOsm);
    QImage first;
    int zoom = 0;
    QPoint corner;
    {
        Viewer3DTileQuery query;
        QSignalSpy done(&query, &Viewer3DTileQuery::loadingMapCompleted);
        QSignalSpy geometry(&query, &Viewer3DTileQuery::textureGeometryReady);
        query.adaptiveMapTilesLoader(mapType, kOsm, area.first, area.second);
        QVERIFY(TestWait::forSignals(done));
        QCOMPARE(done.count(), 1);
        QCOMPARE(query.pendingTileCount(), 0);
        first = query.mapImage();
        zoom = geometry.first().first().value<Viewer3DTileStatistics>().zoomLevel;
        const auto provider = UrlFactory::getMapProviderFromQtMapId(kOsm);
        corner = QPoint(provider->long2tileX(area.first.longitude(), zoom), provider->lat2tileY(area.second.latitude(), zoom));
    }
    // Each square holds its own tile, not grey.
    const QImage expected = QImage::fromData(LoopbackHttpServer::tilePng(zoom, corner.x(), corner.y()));
    QCOMPARE(pixelAt(first, 128, 128), expected.pixelColor(128, 128).toRgb());
    QVERIFY(isCached(mapType, corner.x(), corner.y(), zoom));

    // The same area again comes from the cache alone.
    const int requestsBefore = _server.totalRequestCount();
    Viewer3DTileQuery again;
    QSignalSpy done(&again, &Viewer3DTileQuery::loadingMapCompleted);
    again.adaptiveMapTilesLoader(mapType, kOsm, area.first, area.second);
    QVERIFY(TestWait::forSignals(done));
    QCOMPARE(_server.totalRequestCount(), requestsBefore);
    QCOMPARE(again.mapImage(), first);
}

void Viewer3DTileTest::downloadedBodies_data()
{
    QTest::addColumn<int>("mapId");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<bool>("cached");

    const QByteArray png = LoopbackHttpServer::tilePng(15, 1, 1);
    const QByteArray noTile = QGeoTiledMapReplyZVR::bingNoTileBytes();
    QVERIFY(!noTile.isEmpty());
    QTest::newRow("png") << kOsm << png << false << true;
    QTest::newRow("captive portal page") << kOsm << QByteArray("<html><body>Sign in</body></html>") << false << false;
    QTest::newRow("two bytes") << kOsm << QByteArray("ab") << false << false;
    QTest::newRow("nothing") << kOsm << QByteArray() << false << false;
    QTest::newRow("GIF8 and garbage") << kOsm << QByteArray("GIF89a garbage") << false << false;
    QTest::newRow("Bing placeholder from Bing") << kBingRoad << noTile << true << false;
    QTest::newRow("Bing placeholder from another") << kOsm << noTile << false << true;
}

void Viewer3DTileTest::downloadedBodies()
{
    QFETCH(int, mapId);
    QFETCH(QByteArray, body);
    QFETCH(bool, empty);
    QFETCH(bool, cached);

    static int column = 100;
    const int x = ++column;
    const int y = 7;
    const int zoom = 15;
    LoopbackHttpServer::Response response;
    response.body = body;
    if (mapId == kOsm) {
        _server.setTileResponse(zoom, x, y, response);
    } else {
        _bing.setDefaultResponse(response);
    }
    QNetworkAccessManager network;
    const QString mapType = UrlFactory::getProviderTypeFromQtMapId(mapId);
    Viewer3DTileReply reply(zoom, x, y, mapId, mapType, &network);
    QSignalSpy done(&reply, &Viewer3DTileReply::tileDone);
    QSignalSpy emptied(&reply, &Viewer3DTileReply::tileEmpty);
    QSignalSpy gaveUp(&reply, &Viewer3DTileReply::tileGiveUp);
    QVERIFY(TestWait::until([&] { return done.count() + emptied.count() + gaveUp.count() > 0; }));
    // No second outcome follows.
    QTest::qWait(20);
    QCOMPARE(done.count() + emptied.count() + gaveUp.count(), 1);
    QCOMPARE(emptied.count(), empty ? 1 : 0);
    if (!empty) {
        QCOMPARE(done.count(), 1);
        QCOMPARE(done.first().first().value<Viewer3DTileInfo>().data, body);
    } else {
        QVERIFY(emptied.first().first().value<Viewer3DTileInfo>().data.isEmpty());
    }
    QCOMPARE(isCached(mapType, x, y, zoom), cached);
}

void Viewer3DTileTest::stalledDownloadRetriedThenGivenUp()
{
    LoopbackHttpServer::Response stalled;
    stalled.body = LoopbackHttpServer::tilePng(16, 5, 5);
    stalled.stall = true;
    _server.setTileResponse(16, 5, 5, stalled);
    QNetworkAccessManager network;
    Viewer3DTileReply reply(16, 5, 5, kOsm, UrlFactory::getProviderTypeFromQtMapId(kOsm), &network, nullptr,
                            Viewer3DTileTimings{100ms, 5});
    QSignalSpy gaveUp(&reply, &Viewer3DTileReply::tileGiveUp);
    QSignalSpy done(&reply, &Viewer3DTileReply::tileDone);
    QVERIFY(TestWait::forSignals(gaveUp));
    // The first attempt and six more, then nothing.
    QTRY_COMPARE(_server.tileRequestCount(16, 5, 5), 7);
    // Past three more retry periods: no eighth request.
    QTest::qWait(350);
    QCOMPARE(_server.tileRequestCount(16, 5, 5), 7);
    QCOMPARE(gaveUp.count(), 1);
    QCOMPARE(done.count(), 0);
}

void Viewer3DTileTest::emptyTileRestartsOneLevelCoarser()
{
    // Bing has no tiles at 18 and finer: it sends its placeholder there.
    const QByteArray noTile = QGeoTiledMapReplyZVR::bingNoTileBytes();
    _bing.addPatternRoute(QRegularExpression(QStringLiteral("^/tiles/r([0-3]+)\\.")),
                          [noTile](const QRegularExpressionMatch &match) {
                              LoopbackHttpServer::Response response;
                              const QString quadKey = match.captured(1);
                              response.body = quadKey.size() >= 18 ? noTile : LoopbackHttpServer::tilePng(quadKey.size(), 0, 0);
                              return response;
                          });
    const auto km = square(47.0, 8.0, 1000);
    Viewer3DTileQuery query;
    QSignalSpy geometry(&query, &Viewer3DTileQuery::textureGeometryReady);
    QSignalSpy done(&query, &Viewer3DTileQuery::loadingMapCompleted);
    query.adaptiveMapTilesLoader(UrlFactory::getProviderTypeFromQtMapId(kBingRoad), kBingRoad, km.first, km.second);
    QCOMPARE(geometry.first().first().value<Viewer3DTileStatistics>().zoomLevel, 18);
    QVERIFY(TestWait::forSignals(done));
    // One placeholder restarted the image at 17; the other zoom-18 answers painted nothing.
    QCOMPARE(geometry.count(), 2);
    const auto coarser = geometry.last().first().value<Viewer3DTileStatistics>();
    QCOMPARE(coarser.zoomLevel, 17);
    QCOMPARE(query.currentZoomLevel(), 17);
    QCOMPARE(query.imageSize(), coarser.tileCounts * 256);
    QVERIFY(pixelAt(query.mapImage(), 10, 10) != QColor(Qt::gray));
    QCOMPARE(done.count(), 1);
}

void Viewer3DTileTest::everyTileFailingStillCompletes()
{
    LoopbackHttpServer closed;
    QVERIFY(closed.start());
    const QUrl url = closed.url(QString());
    closed.stop(); // a port nobody answers on
    UrlFactory::setHostOverrideForTest(kOsm, url);
    const auto area = square(-33.86, 151.21, 200);
    // Every tile warns once; a screenful of them says nothing more here.
    QLoggingCategory::setFilterRules(QStringLiteral("Viewer3d.Viewer3DTileReply.warning=false"));
    Viewer3DTileQuery query;
    QSignalSpy done(&query, &Viewer3DTileQuery::loadingMapCompleted);
    query.adaptiveMapTilesLoader(UrlFactory::getProviderTypeFromQtMapId(kOsm), kOsm, area.first, area.second);
    QVERIFY(query.requestedTileCount() > 1);
    QVERIFY(TestWait::forSignals(done));
    UrlFactory::setHostOverrideForTest(kOsm, _server.url(QString()));
    QLoggingCategory::setFilterRules(QString());
    const QImage image = query.mapImage();
    for (int y = 0; y < image.height(); y += 97) {
        for (int x = 0; x < image.width(); x += 89) {
            QCOMPARE(pixelAt(image, x, y), QColor(Qt::gray));
        }
    }
}

QTEST_MAIN(Viewer3DTileTest)
#include "Viewer3DTileTest.moc"
