#include "AppSettings.h"
#include "FakeMapProvider.h"
#include "FlightMapSettings.h"
#include "LoopbackHttpServer.h"
#include "SettingsManager.h"
#include "UrlFactory.h"
#include "Viewer3DTerrainTexture.h"
#include "ZVRMapEngine.h"

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

// The 3D view's ground texture: which region it asks for, when it reloads, and what it
// hands to the scene, with tiles from a loopback tile server.
class Viewer3DTerrainTextureTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void squareAroundFallbackCentre();
    void mapTypeChangeReloads();
    void loadedMapTakesPrecedence();
    void invalidCentreCancelsTheLoad();

private:
    static void _setMapType(const QString &provider, const QString &type);

    QTemporaryDir _dir;
    LoopbackHttpServer _server;
    int _customId = -1;
};

void Viewer3DTerrainTextureTest::_setMapType(const QString &provider, const QString &type)
{
    FlightMapSettings *flightMap = SettingsManager::instance()->flightMapSettings();
    flightMap->mapProvider()->setRawValue(provider);
    flightMap->mapType()->setRawValue(type);
}

void Viewer3DTerrainTextureTest::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("ZelvaroTest"));
    QCoreApplication::setApplicationName(QStringLiteral("Viewer3DTerrainTextureTest"));
    QSettings().clear();
    SettingsManager::instance()->init();
    QVERIFY(_dir.isValid());
    ZVRMapEngine::instance()->init(_dir.filePath(QStringLiteral("zvrMapCache.db")));
    _server.serveTiles();
    QVERIFY(_server.start());
    _customId = UrlFactory::getQtMapIdFromProviderType(u"CustomURL Custom");
    QVERIFY(_customId > 0);
    UrlFactory::setHostOverrideForTest(_customId, _server.url(QString()));
    SettingsManager::instance()->appSettings()->customURL()->setRawValue(
        _server.url(QStringLiteral("/{z}/{x}/{y}.png")).toString());
}

void Viewer3DTerrainTextureTest::cleanupTestCase()
{
    UrlFactory::setHostOverrideForTest(_customId, QUrl());
    ZVRMapEngine::instance()->shutdown();
}

void Viewer3DTerrainTextureTest::init()
{
    _server.setTileDelay(0);
    _setMapType(QStringLiteral("CustomURL"), QStringLiteral("Custom"));
}

void Viewer3DTerrainTextureTest::squareAroundFallbackCentre()
{
    Viewer3DTerrainTexture texture;
    QCOMPARE(texture.mapType(), QStringLiteral("CustomURL Custom"));
    QCOMPARE(texture.mapId(), _customId);
    QVERIFY(!texture.tileQuery());

    QSignalSpy loaded(&texture, &Viewer3DTerrainTexture::textureLoadedChanged);
    QSignalSpy done(&texture, &Viewer3DTerrainTexture::textureGeometryDoneChanged);
    const QGeoCoordinate home(47.0, 8.0, 430);
    texture.setFallbackCenter(home);
    // The grid is known before any tile arrives: the kilometre square at zoom 18.
    QCOMPARE(texture.tileCount(), QSize(11, 10));
    const QGeoCoordinate south = home.atDistanceAndAzimuth(500, 180);
    const QGeoCoordinate north = home.atDistanceAndAzimuth(500, 0);
    const QGeoCoordinate west = home.atDistanceAndAzimuth(500, 270);
    const QGeoCoordinate east = home.atDistanceAndAzimuth(500, 90);
    // Tile edges enclose the square and lie within a tile (about 100 m here) of it.
    QVERIFY(texture.roiMinCoordinate().latitude() < south.latitude());
    QVERIFY(texture.roiMinCoordinate().latitude() > south.latitude() - 0.001);
    QVERIFY(texture.roiMinCoordinate().longitude() < west.longitude());
    QVERIFY(texture.roiMaxCoordinate().latitude() > north.latitude());
    QVERIFY(texture.roiMaxCoordinate().longitude() > east.longitude());
    QVERIFY(texture.roiMaxCoordinate().longitude() < east.longitude() + 0.0015);
    QVERIFY(!texture.textureLoaded());

    QTRY_VERIFY(texture.textureGeometryDone());
    QVERIFY(texture.textureLoaded());
    QCOMPARE(texture.size(), QSize(11 * 256, 10 * 256));
    QCOMPARE(texture.format(), QQuick3DTextureData::RGBA32F);
    QVERIFY(!texture.hasTransparency());
    QCOMPARE(texture.textureData().size(), qsizetype(11 * 256) * 10 * 256 * 16);
    QVERIFY(!texture.tileQuery());
    // Start and end of the load; geometry done only once.
    QCOMPARE(loaded.count(), 2);
    QCOMPARE(done.count(), 1);

    // Every load announces itself, even while the flag is already false.
    loaded.clear();
    texture.loadTexture();
    texture.loadTexture();
    QCOMPARE(loaded.count(), 2);
    QVERIFY(!texture.textureLoaded() && !texture.textureGeometryDone());
    QTRY_VERIFY(texture.textureGeometryDone());
}

void Viewer3DTerrainTextureTest::mapTypeChangeReloads()
{
    Viewer3DTerrainTexture texture;
    texture.setFallbackCenter(QGeoCoordinate(47.0, 8.0, 0));
    QTRY_VERIFY(texture.textureGeometryDone());

    QSignalSpy loaded(&texture, &Viewer3DTerrainTexture::textureLoadedChanged);
    // The provider alone decides nothing: the type follows it.
    SettingsManager::instance()->flightMapSettings()->mapProvider()->setRawValue(QStringLiteral("Bing"));
    QCOMPARE(loaded.count(), 0);
    SettingsManager::instance()->flightMapSettings()->mapType()->setRawValue(QStringLiteral("Road"));
    QCOMPARE(texture.mapType(), QStringLiteral("Bing Road"));
    QCOMPARE(loaded.count(), 1);
    QVERIFY(texture.tileQuery());
    QVERIFY(!texture.textureGeometryDone());

    // Re-selecting the same type reloads nothing, nor does a provider change alone.
    loaded.clear();
    SettingsManager::instance()->flightMapSettings()->mapType()->setRawValue(QStringLiteral("Road"));
    SettingsManager::instance()->flightMapSettings()->mapProvider()->setRawValue(QStringLiteral("CustomURL"));
    QCOMPARE(loaded.count(), 0);
    SettingsManager::instance()->flightMapSettings()->mapType()->setRawValue(QStringLiteral("Custom"));
    QCOMPARE(texture.mapId(), _customId);
    QCOMPARE(loaded.count(), 1);
    QTRY_VERIFY(texture.textureGeometryDone());
}

void Viewer3DTerrainTextureTest::loadedMapTakesPrecedence()
{
    Viewer3DTerrainTexture texture;
    FakeMapProvider provider;
    texture.setFallbackCenter(QGeoCoordinate(47.0, 8.0, 0));
    texture.setMapProvider(&provider);
    QCOMPARE(texture.tileCount(), QSize(11, 10));

    // A 300 m map fits a finer grid than the kilometre square.
    const QGeoCoordinate southWest(47.3963, 8.5436, 0);
    const QGeoCoordinate northEast(47.3990, 8.5476, 0);
    provider.setMap(true, southWest, northEast);
    QVERIFY(texture.roiMinCoordinate().latitude() <= southWest.latitude());
    QVERIFY(texture.roiMaxCoordinate().longitude() >= northEast.longitude());
    QVERIFY(texture.roiMaxCoordinate().latitude() < 47.41);
    QTRY_VERIFY(texture.textureGeometryDone());

    QSignalSpy loaded(&texture, &Viewer3DTerrainTexture::textureLoadedChanged);
    texture.setFallbackCenter(QGeoCoordinate(46.0, 7.0, 0));
    texture.setFallbackCenter(QGeoCoordinate());
    QCOMPARE(loaded.count(), 0);
    QVERIFY(texture.textureGeometryDone());

    // Unloading the map falls back to the centre; with none there is nothing to load.
    provider.setMap(false);
    QCOMPARE(loaded.count(), 1);
    QVERIFY(!texture.textureLoaded() && !texture.textureGeometryDone());
    QVERIFY(!texture.tileQuery());
}

void Viewer3DTerrainTextureTest::invalidCentreCancelsTheLoad()
{
    _server.setTileDelay(400);
    Viewer3DTerrainTexture texture;
    texture.setFallbackCenter(QGeoCoordinate(47.0, 8.0, 0));
    QVERIFY(texture.tileQuery());

    QSignalSpy loaded(&texture, &Viewer3DTerrainTexture::textureLoadedChanged);
    QSignalSpy done(&texture, &Viewer3DTerrainTexture::textureGeometryDoneChanged);
    texture.setFallbackCenter(QGeoCoordinate());
    QVERIFY(!texture.tileQuery());
    QVERIFY(!texture.textureLoaded() && !texture.textureGeometryDone());
    QCOMPARE(loaded.count(), 1);
    // Well past the delayed tiles: none of them finishes the cancelled load.
    QTest::qWait(1500);
    QCOMPARE(done.count(), 0);
    QVERIFY(!texture.textureGeometryDone());
}

QTEST_MAIN(Viewer3DTerrainTextureTest)
#include "Viewer3DTerrainTextureTest.moc"
