#include "AppSettings.h"
#include "LoopbackHttpServer.h"
#include "QGeoFileTileCacheZVR.h"
#include "QGeoServiceProviderFactoryZVR.h"
#include "QGeoTiledMappingManagerEngineZVR.h"
#include "SettingsManager.h"
#include "UrlFactory.h"
#include "ZVRMapEngine.h"
#include "ZVRNetworkHelper.h"

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace {
constexpr int kMappingEngineOsm = 37;
}

class MappingEngineTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void mapTypesFollowTheProviderTable();
    void unsupportedServices_data();
    void unsupportedServices();
    void oneEnginePerQmlEngineAndOneWorker();
    void offlineAfterStartStopsPrefetchForNewMaps();
    void twoMapsAskASharedTileOnce();

private:
    QTemporaryDir _dir;
    LoopbackHttpServer _server;
};

void MappingEngineTest::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("ZelvaroTest"));
    QCoreApplication::setApplicationName(QStringLiteral("MappingEngineTest"));
    QSettings().clear();
    QVERIFY(_dir.isValid());
    qputenv("XDG_CACHE_HOME", _dir.path().toUtf8());
    SettingsManager::instance()->init();
    _server.serveTiles();
    QVERIFY(_server.start());
    UrlFactory::setHostOverrideForTest(kMappingEngineOsm, _server.url(QString()));
}

void MappingEngineTest::cleanupTestCase()
{
    UrlFactory::setHostOverrideForTest(kMappingEngineOsm, QUrl());
    ZVRMapEngine::instance()->shutdown();
}

void MappingEngineTest::mapTypesFollowTheProviderTable()
{
    QQmlEngine qml;
    QGeoTiledMappingManagerEngineZVR *engine = QGeoServiceProviderFactoryZVR::instance()->mappingEngine(&qml);
    QVERIFY(engine);
    const QList<ZVRMapType> types = engine->supportedMapTypes();
    const auto &providers = UrlFactory::getProviders();
    QCOMPARE(types.size(), 40);
    QCOMPARE(types.size(), providers.size());
    for (int i = 0; i < types.size(); ++i) {
        QCOMPARE(types[i].name, providers[i]->getMapName());
        QCOMPARE(types[i].description, providers[i]->getMapName());
        QCOMPARE(types[i].mapId, providers[i]->getMapId());
        QCOMPARE(types[i].style, static_cast<int>(providers[i]->getMapStyle()));
        QCOMPARE(types[i].pluginName, QStringLiteral("Zelvaro"));
        QCOMPARE(types[i].cameraCapabilities.maximumZoomLevel, 23.0);
    }
    QCOMPARE(engine->cameraCapabilities().minimumZoomLevel, 2.0);
    QCOMPARE(engine->tileVersion(), 1);
    QScopedPointer<ZVRTiledMap> map(engine->createMap());
    QCOMPARE(int(map->capabilities()), 21);
}

void MappingEngineTest::unsupportedServices_data()
{
    QTest::addColumn<int>("service");
    QTest::addColumn<QString>("text");
    QTest::newRow("geocoding") << 0 << QStringLiteral("Geocoding Not Supported");
    QTest::newRow("routing") << 1 << QStringLiteral("Routing Not Supported");
    QTest::newRow("places") << 2 << QStringLiteral("Place Not Supported");
}

void MappingEngineTest::unsupportedServices()
{
    QFETCH(int, service);
    QFETCH(QString, text);
    const QGeoServiceProviderFactoryZVR *factory = QGeoServiceProviderFactoryZVR::instance();
    ZVRGeoServiceError error = ZVRGeoServiceError::NoError;
    QString errorString;
    QObject *made = service == 0   ? factory->createGeocodingManagerEngine({}, &error, &errorString)
                    : service == 1 ? factory->createRoutingManagerEngine({}, &error, &errorString)
                                   : factory->createPlaceManagerEngine({}, &error, &errorString);
    QVERIFY(!made);
    QCOMPARE(error, ZVRGeoServiceError::NotSupportedError);
    QCOMPARE(errorString, text);
    // No places given: nothing written, nothing crashes.
    QVERIFY(!factory->createRoutingManagerEngine({}, nullptr, nullptr));
}

void MappingEngineTest::oneEnginePerQmlEngineAndOneWorker()
{
    QQmlEngine qml;
    QGeoServiceProviderFactoryZVR *factory = QGeoServiceProviderFactoryZVR::instance();
    QGeoTiledMappingManagerEngineZVR *first = factory->mappingEngine(&qml);
    QVERIFY(ZVRMapEngine::instance()->isInitialized());
    ZVRMapTaskWorker *worker = ZVRMapEngine::instance()->worker();
    const QString database = QGeoFileTileCacheZVR::databaseFilePath();
    QCOMPARE(factory->mappingEngine(&qml), first);
    QCOMPARE(first->networkManager(), qml.networkAccessManager());
    QCOMPARE(first->parent(), &qml);

    // Another QML engine gets its own mapping engine, but the worker and cache place stay.
    QQmlEngine other;
    QGeoTiledMappingManagerEngineZVR *second = factory->mappingEngine(&other);
    QVERIFY(second != first);
    QCOMPARE(ZVRMapEngine::instance()->worker(), worker);
    QCOMPARE(QGeoFileTileCacheZVR::databaseFilePath(), database);
}

void MappingEngineTest::offlineAfterStartStopsPrefetchForNewMaps()
{
    QQmlEngine qml;
    QGeoTiledMappingManagerEngineZVR *engine = QGeoServiceProviderFactoryZVR::instance()->mappingEngine(&qml);
    // Without a backend that says otherwise the host counts as online.
    QCOMPARE(engine->prefetchStyle(), ZVRTiledMappingEngine::PrefetchStyle::PrefetchTwoNeighbourLayers);
    QScopedPointer<ZVRTiledMap> before(engine->createMap());
    engine->setReachability(QNetworkInformation::Reachability::Disconnected);
    QScopedPointer<ZVRTiledMap> after(engine->createMap());
    QCOMPARE(before->prefetchStyle(), ZVRTiledMappingEngine::PrefetchStyle::PrefetchTwoNeighbourLayers);
    QCOMPARE(after->prefetchStyle(), ZVRTiledMappingEngine::PrefetchStyle::NoPrefetching);
    engine->setReachability(QNetworkInformation::Reachability::Unknown);
    QScopedPointer<ZVRTiledMap> unknown(engine->createMap());
    QCOMPARE(unknown->prefetchStyle(), ZVRTiledMappingEngine::PrefetchStyle::PrefetchTwoNeighbourLayers);

    // An engine made while the host is offline starts without prefetching.
    ZVRNetworkHelper::setForcedOfflineForTest(true);
    QQmlEngine offline;
    QGeoTiledMappingManagerEngineZVR *late = QGeoServiceProviderFactoryZVR::instance()->mappingEngine(&offline);
    ZVRNetworkHelper::setForcedOfflineForTest(false);
    QCOMPARE(late->prefetchStyle(), ZVRTiledMappingEngine::PrefetchStyle::NoPrefetching);
}

void MappingEngineTest::twoMapsAskASharedTileOnce()
{
    QQmlEngine qml;
    QGeoTiledMappingManagerEngineZVR *engine = QGeoServiceProviderFactoryZVR::instance()->mappingEngine(&qml);
    QObject mapA;
    QObject mapB;
    const ZVRTileAddress shared{kMappingEngineOsm, 301, 401, 11, 1};
    const ZVRTileAddress onlyB{kMappingEngineOsm, 302, 401, 11, 1};
    const ZVRTileAddress dropped{kMappingEngineOsm, 303, 401, 11, 1};
    _server.setTileDelay(100);
    QSignalSpy ready(engine, &ZVRTiledMappingEngine::tileReady);
    engine->updateTileRequests(&mapA, {shared, dropped}, {});
    engine->updateTileRequests(&mapB, {shared, onlyB}, {});
    QCOMPARE(engine->requestCount(shared), 2);
    // One map letting go of a tile the other still wants keeps it; the last one drops it.
    engine->updateTileRequests(&mapA, {}, {shared});
    QCOMPARE(engine->requestCount(shared), 1);
    engine->releaseTileRequests(&mapA);
    QCOMPARE(engine->requestCount(dropped), 0);
    QTRY_COMPARE(ready.size(), 2);
    _server.setTileDelay(0);
    QCOMPARE(_server.tileRequestCount(11, 301, 401), 1);
    QCOMPARE(_server.tileRequestCount(11, 302, 401), 1);
    QCOMPARE(_server.tileRequestCount(11, 303, 401), 0);
    const QImage image = ready.at(0).at(1).value<QImage>();
    QCOMPARE(image.size(), QSize(256, 256));
    QVERIFY(!engine->cachedTile(shared).isNull());
    QCOMPARE(engine->requestCount(shared), 0);
}

QTEST_GUILESS_MAIN(MappingEngineTest)
#include "MappingEngineTest.moc"
