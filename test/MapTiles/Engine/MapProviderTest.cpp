#include "AppSettings.h"
#include "ElevationMapProvider.h"
#include "FlightMapSettings.h"
#include "MapProvider.h"
#include "QGeoTileFetcherZVR.h"
#include "SettingsManager.h"
#include "UrlFactory.h"
#include "ZVRTileRecords.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtTest/QTest>

#include <cmath>

namespace {

void setAppSetting(const QString &key, const QString &value)
{
    auto *fact = qobject_cast<Fact *>(SettingsManager::instance()->appSettings()->property(key.toLatin1()).value<QObject *>());
    if (!fact) {
        fact = qobject_cast<Fact *>(SettingsManager::instance()->flightMapSettings()->property(key.toLatin1()).value<QObject *>());
    }
    QVERIFY2(fact, qPrintable(key));
    fact->setRawValue(value);
}

const QStringList tokenKeys = {
    QStringLiteral("tiandituToken"), QStringLiteral("mapboxToken"), QStringLiteral("mapboxAccount"),
    QStringLiteral("mapboxStyle"), QStringLiteral("esriToken"), QStringLiteral("customURL"),
    QStringLiteral("vworldToken"), QStringLiteral("openaipToken"), QStringLiteral("linzToken"),
    QStringLiteral("elevationServiceUrl"),
};

QString provider(int mapId, int x, int y, int z)
{
    return UrlFactory::getMapProviderFromQtMapId(mapId)->_getURL(x, y, z);
}

} // namespace

class MapProviderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void urls_data();
    void urls();
    void idsAndLookups_data();
    void idsAndLookups();
    void notFound();
    void mercator();
    void tileCount();
    void imageFormat_data();
    void imageFormat();
    void networkRequest();
    void hostOverrides();

private:
    QUrl _startUrl;
};

void MapProviderTest::initTestCase()
{
    // This test checks the real addresses; nothing is fetched. The program's start sent every
    // provider to the host CTest names (test/Fixtures/TestTileHost.cpp).
    _startUrl = UrlFactory::tileUrl(37, 1, 2, 3);
    UrlFactory::setDefaultHostOverrideForTest(QUrl());
    QCoreApplication::setApplicationName(QStringLiteral("Zelvaro"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3"));
    SettingsManager::instance()->init();
    SettingsManager::instance()->appSettings()->disableAllPersistence()->setRawValue(true);
}

void MapProviderTest::init()
{
    for (const QString &key : tokenKeys) {
        setAppSetting(key, QString());
    }
}

void MapProviderTest::urls_data()
{
    QTest::addColumn<int>("mapId");
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("z");
    QTest::addColumn<QString>("url"); // "%L" stands for the provider's language

    const QVariantMap none;
    QTest::newRow("Google &s= and Galil") << 1 << none << 1 << 20002 << 17
        << "http://mt1.google.com/vt/lyrs=m&hl=%L&x=1&s=&y=20002&z=17&s=Galil&scale=1";
    QTest::newRow("Google Galileo") << 3 << none << 2 << 20001 << 17
        << "http://mt0.google.com/vt/v=t,r&hl=%L&x=2&s=&y=20001&z=17&s=Galileo&scale=1";
    QTest::newRow("Google short row, empty s") << 2 << none << 1 << 5 << 4
        << "http://mt3.google.com/vt/lyrs=s&hl=%L&x=1&y=5&z=4&s=&scale=1";
    QTest::newRow("Bing quadkey 213") << 6 << none << 3 << 5 << 3
        << "http://ecn.t1.tiles.virtualearth.net/tiles/r213.png?g=2981&mkt=%L";
    QTest::newRow("Bing zoom 0") << 7 << none << 0 << 0 << 0
        << "http://ecn.t0.tiles.virtualearth.net/tiles/a.jpg?g=2981&mkt=%L";
    QTest::newRow("Eniro zoom 0") << 14 << none << 0 << 0 << 0
        << "http://map.eniro.com/geowebcache/service/tms1.0.0/map/0/0/0.png";
    QTest::newRow("Eniro row 2 at zoom 3") << 14 << none << 1 << 2 << 3
        << "http://map.eniro.com/geowebcache/service/tms1.0.0/map/3/1/5.png";
    QTest::newRow("Statkart") << 12 << none << 1 << 2 << 3
        << "https://cache.kartverket.no/v1/wmts/1.0.0/topo/default/webmercator/3/2/1.png";
    QTest::newRow("Esri over HTTPS") << 16 << QVariantMap{{"esriToken", "esri-secret"}} << 1 << 2 << 3
        << "https://server.arcgisonline.com/ArcGIS/rest/services/World_Imagery/MapServer/tile/3/2/1";
    const QVariantMap vworld{{"vworldToken", "vw"}};
    QTest::newRow("VWorld zoom 4") << 29 << vworld << 26 << 11 << 4 << "";
    QTest::newRow("VWorld zoom 20") << 29 << vworld << 53 * 16384 << 22 * 16384 << 20 << "";
    QTest::newRow("VWorld inside") << 30 << vworld << 108 << 50 << 7
        << "https://api.vworld.kr/req/wmts/1.0.0/vw/VWorld Satellite Map/7/50/108.jpeg";
    QTest::newRow("VWorld west of area") << 29 << vworld << 105 << 50 << 7 << "";
    QTest::newRow("VWorld past the area's growth") << 29 << vworld << 112 << 50 << 7 << "";
    QTest::newRow("Mapbox without token") << 18 << none << 1 << 2 << 3 << "";
    QTest::newRow("Mapbox") << 18 << QVariantMap{{"mapboxToken", "pk.tok"}} << 1 << 2 << 3
        << "https://api.mapbox.com/styles/v1/mapbox/streets-v10/tiles/3/1/2?access_token=pk.tok";
    QTest::newRow("Mapbox custom style")
        << 26 << QVariantMap{{"mapboxToken", "pk.tok"}, {"mapboxAccount", "acc"}, {"mapboxStyle", "sty"}} << 1 << 2 << 3
        << "https://api.mapbox.com/styles/v1/acc/sty/tiles/256/3/1/2?access_token=pk.tok";
    QTest::newRow("Mapbox account with a placeholder")
        << 26 << QVariantMap{{"mapboxToken", "pk.tok"}, {"mapboxAccount", "%3"}, {"mapboxStyle", "sty"}} << 1 << 2 << 3
        << "https://api.mapbox.com/styles/v1/%3/sty/tiles/256/3/1/2?access_token=pk.tok";
    QTest::newRow("TianDiTu without token") << 9 << none << 1 << 2 << 3 << "";
    QTest::newRow("TianDiTu") << 10 << QVariantMap{{"tiandituToken", "td"}} << 1 << 2 << 3
        << "https://t5.tianditu.gov.cn/DataServer?tk=td&T=img_w&x=1&y=2&l=3";
    QTest::newRow("LINZ without token") << 36 << none << 1 << 2 << 3 << "";
    QTest::newRow("LINZ") << 36 << QVariantMap{{"linzToken", "linzkey"}} << 1 << 2 << 3
        << "https://basemaps.linz.govt.nz/v1/tiles/aerial/EPSG:3857/3/1/2.png?api=linzkey";
    QTest::newRow("OpenAIP without token") << 38 << none << 1 << 2 << 3
        << "https://api.tiles.openaip.net/api/data/openaip/3/1/2.png";
    QTest::newRow("OpenAIP") << 38 << QVariantMap{{"openaipToken", "aip"}} << 1 << 2 << 3
        << "https://api.tiles.openaip.net/api/data/openaip/3/1/2.png?apiKey=aip";
    QTest::newRow("CustomURL") << 39 << QVariantMap{{"customURL", "https://t.example/{z}/{x}/{y}/{zoom}/{Z}.png"}} << 1
        << 2 << 3 << "https://t.example/3/1/2/3/{Z}.png";
    QTest::newRow("Japan-GSI") << 32 << none << 1 << 2 << 3
        << "https://cyberjapandata.gsi.go.jp/xyz/Japan-GSI Seamless/3/1/2.jpg";
    // Shortest round-trip numbers: 13701 * 0.01 - 90 is not exactly 47.01.
    const QString points = QStringLiteral("/api/v1/carpet?points=47,8,47.00999999999999,8.009999999999991");
    QTest::newRow("Copernicus") << 40 << QVariantMap{{"elevationServiceUrl", "https://elevation.example"}} << 18800
                                << 13700 << 1 << "https://elevation.example" + points;
    QTest::newRow("Copernicus under a path")
        << 40 << QVariantMap{{"elevationServiceUrl", "https://elevation.example:8443/terrain/"}} << 18800 << 13700 << 1
        << "https://elevation.example:8443/terrain" + points;
    QTest::newRow("Copernicus on the local tile server")
        << 40 << QVariantMap{{"elevationServiceUrl", "http://127.0.0.1:8088"}} << 18800 << 13700 << 1
        << "http://127.0.0.1:8088" + points;
    // Only the path: UrlFactory refuses it unless a test host stands in (hostOverrides).
    QTest::newRow("Copernicus without a service") << 40 << none << 18800 << 13700 << 1 << points;
    QTest::newRow("Copernicus with a refused address")
        << 40 << QVariantMap{{"elevationServiceUrl", "http://elevation.example"}} << 18800 << 13700 << 1 << points;
}

void MapProviderTest::urls()
{
    QFETCH(int, mapId);
    QFETCH(QVariantMap, settings);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, z);
    QFETCH(QString, url);

    for (auto it = settings.constBegin(); it != settings.constEnd(); ++it) {
        setAppSetting(it.key(), it.value().toString());
    }
    url.replace(QStringLiteral("%L"), UrlFactory::getMapProviderFromQtMapId(mapId)->language());
    QCOMPARE(provider(mapId, x, y, z), url);
}

void MapProviderTest::idsAndLookups_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("averageSize");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("elevation");
    QTest::addColumn<bool>("bing");

    struct Row { const char *name; const char *format; int size; int style; };
    static const Row table[] = {
        {"Google Street Map", "png", 4913, 1}, {"Google Satellite", "jpg", 56887, 2},
        {"Google Terrain", "png", 19391, 4}, {"Google Hybrid", "png", 56887, 5},
        {"Google Labels", "png", 13652, 100}, {"Bing Road", "png", 1297, 1},
        {"Bing Satellite", "jpg", 19597, 2}, {"Bing Hybrid", "jpg", 19597, 5},
        {"TianDiTu Road", "png", 1297, 1}, {"TianDiTu Satellite", "jpg", 19597, 2},
        {"Statkart Topo", "png", 13652, 1}, {"Statkart Basemap", "png", 13652, 1},
        {"Svalbard Topo", "png", 13652, 1}, {"Eniro Topo", "png", 13652, 1},
        {"Esri World Street", "", 13652, 1}, {"Esri World Satellite", "", 13652, 2},
        {"Esri Terrain", "", 13652, 4}, {"Mapbox Streets", "jpg", 5648, 1},
        {"Mapbox Light", "jpg", 13652, 100}, {"Mapbox Dark", "jpg", 13652, 100},
        {"Mapbox Satellite", "jpg", 15739, 2}, {"Mapbox Hybrid", "jpg", 15739, 5},
        {"Mapbox StreetsBasic", "jpg", 13652, 1}, {"Mapbox Outdoors", "jpg", 13652, 100},
        {"Mapbox Bright", "jpg", 13652, 100}, {"Mapbox Custom", "jpg", 13652, 100},
        {"MapQuest Map", "jpg", 13652, 1}, {"MapQuest Sat", "jpg", 13652, 2},
        {"VWorld Street Map", "png", 13652, 1}, {"VWorld Satellite Map", "jpeg", 13652, 2},
        {"Japan-GSI Contour", "png", 13652, 1}, {"Japan-GSI Seamless", "jpg", 13652, 1},
        {"Japan-GSI Anaglyph", "png", 13652, 1}, {"Japan-GSI Slope", "png", 13652, 1},
        {"Japan-GSI Relief", "png", 13652, 1}, {"LINZ Basemap", "png", 13652, 2},
        {"Street Map", "png", 13652, 1}, {"OpenAIP", "png", 13652, 100},
        {"CustomURL Custom", "", 13652, 100}, {"Copernicus", "bin", 2786, 4},
    };
    int row = 1;
    for (const Row &r : table) {
        QTest::newRow(r.name) << row << QString::fromLatin1(r.name) << QString::fromLatin1(r.format) << r.size
                              << r.style << (row == 40) << (row >= 6 && row <= 8);
        ++row;
    }
}

void MapProviderTest::idsAndLookups()
{
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(QString, format);
    QFETCH(int, averageSize);
    QFETCH(int, style);
    QFETCH(bool, elevation);
    QFETCH(bool, bing);

    // Stored ids: the row number is the map id and the type hash.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    QCOMPARE(UrlFactory::getProviders().size(), 40);
    QCOMPARE(UrlFactory::getProviderTypes().at(row - 1), name);
    QCOMPARE(UrlFactory::getQtMapIdFromProviderType(name), row);
    QCOMPARE(UrlFactory::hashFromProviderType(name), row);
    QCOMPARE(UrlFactory::getProviderTypeFromQtMapId(row), name);
    QCOMPARE(UrlFactory::providerTypeFromHash(row), name);
    const auto provider = UrlFactory::getMapProviderFromProviderType(name);
    QVERIFY(provider);
    QCOMPARE(provider, UrlFactory::getMapProviderFromQtMapId(row));
    QCOMPARE(provider->getImageFormat(), format);
    QCOMPARE(int(provider->getAverageSize()), averageSize);
    QCOMPARE(int(provider->getMapStyle()), style);
    QCOMPARE(provider->servesElevation(), elevation);
    QCOMPARE(provider->hasNoTileImage(), bing);
    // Nothing built a provider after the table.
    QCOMPARE(MapProvider::nextMapId(), 41);
}

void MapProviderTest::notFound()
{
    // Each miss names the value; -1 and the empty name are shortcuts only where marked.
    QTest::ignoreMessage(QtWarningMsg, "provider not found from id: 41");
    QVERIFY(!UrlFactory::getMapProviderFromQtMapId(41));
    QTest::ignoreMessage(QtWarningMsg, "type not found: \"Nowhere Map\"");
    QVERIFY(!UrlFactory::getMapProviderFromProviderType(u"Nowhere Map"));
    QTest::ignoreMessage(QtWarningMsg, "map id not found: 41");
    QCOMPARE(UrlFactory::getProviderTypeFromQtMapId(41), QString());
    QTest::ignoreMessage(QtWarningMsg, "type not found: \"Bing road\"");
    QCOMPARE(UrlFactory::getQtMapIdFromProviderType(u"Bing road"), -1);
    QTest::ignoreMessage(QtWarningMsg, "provider not found from hash: -1");
    QCOMPARE(UrlFactory::providerTypeFromHash(-1), QString());
    QTest::ignoreMessage(QtWarningMsg, "provider not found for type: \"\"");
    QCOMPARE(UrlFactory::hashFromProviderType(u""), -1);
    QTest::ignoreMessage(QtWarningMsg, "provider not found for type: \"Street Map \"");
    QCOMPARE(UrlFactory::hashFromProviderType(u"Street Map "), -1);

    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    QVERIFY(!UrlFactory::getMapProviderFromQtMapId(-1));
    QCOMPARE(UrlFactory::getProviderTypeFromQtMapId(-1), QString());
    QVERIFY(!UrlFactory::getMapProviderFromProviderType(u""));
    QCOMPARE(UrlFactory::getQtMapIdFromProviderType(u""), -1);
    // Both Statkart types share one tile address.
    QCOMPARE(provider(11, 1, 2, 3), provider(12, 1, 2, 3));

    // The tile cache key: fixed widths, the sign of an unknown type counting towards its field.
    QCOMPARE(zvrTileHash(7, 0, 0, 0), QStringLiteral("0000000007") + QString(19, u'0'));
    QCOMPARE(zvrTileHash(-1, 0, 0, 0), QStringLiteral("-000000001") + QString(19, u'0'));
    QCOMPARE(UrlFactory::tileHash(u"Google Street Map", 12, 345, 9), QStringLiteral("0000000001" "00000012" "00000345" "009"));
    QCOMPARE(ZVRTile().tileSet, ZVRNoTileSet);
    QCOMPARE(TileSetRecord().minZoom, 3);
    QCOMPARE(TileSetRecord().type, -1);
}

void MapProviderTest::mercator()
{
    const auto google = UrlFactory::getMapProviderFromQtMapId(1);
    for (int z : {0, 1, 10, 20}) {
        QCOMPARE(google->long2tileX(180.0, z), 1 << z);
        QCOMPARE(google->long2tileX(-180.0, z), 0);
        QCOMPARE(google->tileX2long(0, z), -180.0);
        QVERIFY(std::abs(google->tileY2lat(0, z) - 85.0511) < 1e-4);
    }
    QCOMPARE(google->lat2tileY(0.0, 1), 1);
    QCOMPARE(google->lat2tileY(47.0, 10), 360);
    QCOMPARE(google->long2tileX(8.0, 10), 534);
}

void MapProviderTest::tileCount()
{
    const auto google = UrlFactory::getMapProviderFromQtMapId(1);
    ZVRTileSet one = google->getTileCount(12, 8.0, 47.0, 8.0, 47.0);
    QCOMPARE(one.tileCount, 1);
    QCOMPARE(one.tileSize, 4913);
    const ZVRTileSet area = google->getTileCount(10, 7.9, 47.1, 8.4, 46.7);
    QCOMPARE(area.tileCount, qint64(area.tileX1 - area.tileX0 + 1) * (area.tileY1 - area.tileY0 + 1));
    QVERIFY(area.tileX1 > area.tileX0 && area.tileY1 > area.tileY0);

    // The elevation grid counts rows northwards: the first row comes from the southern edge.
    const auto copernicus = UrlFactory::getMapProviderFromQtMapId(40);
    const ZVRTileSet elevation = copernicus->getTileCount(1, 8.0, 47.025, 8.015, 47.005);
    QCOMPARE(elevation.tileX0, 18800);
    QCOMPARE(elevation.tileX1, 18801);
    QCOMPARE(elevation.tileY0, 13700);
    QCOMPARE(elevation.tileY1, 13702);
    QCOMPARE(elevation.tileCount, 6);
    QCOMPARE(elevation.tileSize, 6 * 2786);
    // Whatever the zoom.
    QCOMPARE(copernicus->long2tileX(8.005, 18), 18800);
    QCOMPARE(copernicus->lat2tileY(47.005, 3), 13700);
}

void MapProviderTest::imageFormat_data()
{
    QTest::addColumn<int>("mapId");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("format");

    QTest::newRow("3-byte JPEG") << 1 << QByteArray("\xFF\xD8\xFF", 3) << "jpg";
    QTest::newRow("2 bytes") << 1 << QByteArray("\xFF\xD8", 2) << "";
    QTest::newRow("PNG") << 2 << QByteArray("\x89PNG\r\n\x1a\n....", 12) << "png";
    QTest::newRow("PNG signature cut short") << 2 << QByteArray("\x89PNG\r\n", 6) << "jpg";
    QTest::newRow("GIF") << 1 << QByteArray("GIF89a") << "gif";
    QTest::newRow("other, provider default") << 2 << QByteArray("<html>") << "jpg";
    QTest::newRow("other, Esri has none") << 15 << QByteArray("<html>") << "";
}

void MapProviderTest::imageFormat()
{
    QFETCH(int, mapId);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, format);
    QCOMPARE(UrlFactory::getMapProviderFromQtMapId(mapId)->getImageFormat(bytes), format);
}

void MapProviderTest::networkRequest()
{
    setAppSetting(QStringLiteral("esriToken"), QStringLiteral("esri-secret"));
    QNetworkRequest esri = QGeoTileFetcherZVR::getNetworkRequest(15, 1, 2, 3);
    QCOMPARE(esri.url().scheme(), QStringLiteral("https"));
    QCOMPARE(esri.rawHeader("User-Token"), QByteArray("esri-secret"));
    QCOMPARE(esri.rawHeader("Accept"), QByteArray("*/*"));
    QCOMPARE(esri.header(QNetworkRequest::UserAgentHeader).toString(), QStringLiteral("Zelvaro/1.2.3"));
    QCOMPARE(esri.transferTimeout(), 10000);
    QCOMPARE(esri.attribute(QNetworkRequest::RedirectPolicyAttribute).toInt(),
             int(QNetworkRequest::SameOriginRedirectPolicy));

    const QNetworkRequest osm = QGeoTileFetcherZVR::getNetworkRequest(37, 1, 2, 3);
    QCOMPARE(osm.url(), QUrl(QStringLiteral("http://tile.openstreetmap.org/3/1/2.png")));
    QCOMPARE(osm.rawHeader("Referer"), QByteArray("https://www.openstreetmap.org/"));
    QVERIFY(!osm.hasRawHeader("User-Token"));

    QTest::ignoreMessage(QtWarningMsg, "provider not found from id: 99");
    QVERIFY(QGeoTileFetcherZVR::getNetworkRequest(99, 1, 2, 3).url().isEmpty());
    // No token, no URL: nothing to ask for.
    QVERIFY(QGeoTileFetcherZVR::getNetworkRequest(36, 1, 2, 3).url().isEmpty());
    // The test override replaces scheme, host and port only.
    UrlFactory::setHostOverrideForTest(37, QUrl(QStringLiteral("http://127.0.0.1:4242")));
    QCOMPARE(QGeoTileFetcherZVR::getNetworkRequest(37, 1, 2, 3).url(), QUrl(QStringLiteral("http://127.0.0.1:4242/3/1/2.png")));
    UrlFactory::setHostOverrideForTest(37, QUrl());
    QCOMPARE(QGeoTileFetcherZVR::getNetworkRequest(37, 1, 2, 3).url().host(), QStringLiteral("tile.openstreetmap.org"));
}

void MapProviderTest::hostOverrides()
{
    // Under CTest the program started with every provider on the address it names.
    const QUrl variable(qEnvironmentVariable("ZVR_TILE_HOST_OVERRIDE"));
    if (!variable.isEmpty()) {
        QCOMPARE(_startUrl, QUrl(QStringLiteral("%1/3/1/2.png").arg(variable.toString(QUrl::StripTrailingSlash))));
    }
    const QByteArray previous = qgetenv("ZVR_TILE_HOST_OVERRIDE");
    const auto restore = qScopeGuard([previous] {
        qputenv("ZVR_TILE_HOST_OVERRIDE", previous);
        UrlFactory::setDefaultHostOverrideForTest(QUrl());
        UrlFactory::setHostOverrideForTest(38, QUrl());
    });
    const QUrl osm(QStringLiteral("http://tile.openstreetmap.org/3/1/2.png"));
    const QUrl openAip(QStringLiteral("https://api.tiles.openaip.net/api/data/openaip/3/1/2.png"));

    // The application sets no override, so its environment redirects nothing.
    qputenv("ZVR_TILE_HOST_OVERRIDE", "http://127.0.0.1:4242");
    QCOMPARE(UrlFactory::tileUrl(37, 1, 2, 3), osm);
    QCOMPARE(UrlFactory::tileUrl(38, 1, 2, 3), openAip);

    // Test code's default takes every provider without an override of its own.
    UrlFactory::setDefaultHostOverrideForTest(QUrl(QStringLiteral("http://127.0.0.1:4343")));
    UrlFactory::setHostOverrideForTest(38, QUrl(QStringLiteral("http://127.0.0.1:4444")));
    QCOMPARE(UrlFactory::tileUrl(37, 1, 2, 3), QUrl(QStringLiteral("http://127.0.0.1:4343/3/1/2.png")));
    QCOMPARE(UrlFactory::tileUrl(38, 1, 2, 3), QUrl(QStringLiteral("http://127.0.0.1:4444/api/data/openaip/3/1/2.png")));

    // An unset elevation service asks nothing, unless a test host stands in for it: the
    // test programs reach their elevation server with the setting left empty.
    const QString points = QStringLiteral("/api/v1/carpet?points=47,8,47.00999999999999,8.009999999999991");
    QCOMPARE(UrlFactory::tileUrl(40, 18800, 13700, 1), QUrl(QStringLiteral("http://127.0.0.1:4343") + points));
    setAppSetting(QStringLiteral("elevationServiceUrl"), QStringLiteral("https://elevation.example"));
    QCOMPARE(UrlFactory::tileUrl(40, 18800, 13700, 1), QUrl(QStringLiteral("http://127.0.0.1:4343") + points));

    UrlFactory::setDefaultHostOverrideForTest(QUrl());
    QCOMPARE(UrlFactory::tileUrl(37, 1, 2, 3), osm);
    QCOMPARE(UrlFactory::tileUrl(40, 18800, 13700, 1), QUrl(QStringLiteral("https://elevation.example") + points));
    setAppSetting(QStringLiteral("elevationServiceUrl"), QString());
    QCOMPARE(UrlFactory::tileUrl(40, 18800, 13700, 1), QUrl());
    QVERIFY(QGeoTileFetcherZVR::getNetworkRequest(40, 18800, 13700, 1).url().isEmpty());
}

QTEST_GUILESS_MAIN(MapProviderTest)
#include "MapProviderTest.moc"
