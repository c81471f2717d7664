#include "TerrainOfflineQuery.h"
#include "TerrainTestServer.h"
#include "TerrainTestTiles.h"
#include "TerrainTileManager.h"
#include "ZVRTileFailureLog.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>

using namespace TerrainTestServer;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool sameHeights(const QList<double> &a, const QList<double> &b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (int i = 0; i < a.size(); ++i) {
        if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i])))) {
            return false;
        }
    }
    return true;
}

} // namespace

class TerrainTileManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void heldTileAnswersInsideCall();
    void downloadAnswersWaitingQueriesLastFirst();
    void twoMissingTilesStartOneDownload();
    void failureFailsEveryWaitingQuery();
    void replyForCachedTileKeepsIt();
    void paths();
    void carpet_data();
    void carpet();
    void invalidTileCountsAsFailure();
    void refusedDownloadFailsAtOnce();
    void unknownProviderFailsAtOnce();
    void noElevationServiceFailsAtOnceAndSaysWhy();
    void nonFiniteCoordinateFailsAtOnce();

private:
    TerrainTileManager *manager() { return TerrainTileManager::instance(); }

    LoopbackHttpServer _server;
    ZVRManualClock _clock{1000000};
};

void TerrainTileManagerTest::initTestCase()
{
    setUp(_server, _clock);
}

void TerrainTileManagerTest::init()
{
    setElevationProvider(QStringLiteral("Copernicus"));
    _server.setBody(kCarpetPath, reply(555));
    ZVRTileFailureLog::clear();
    // Whatever a test left running finishes before the next starts.
    _clock.advanceMs(60000);
}

void TerrainTileManagerTest::heldTileAnswersInsideCall()
{
    const QGeoCoordinate a(45.0051, 6.0052);
    TerrainTestTiles::holdFlatTile(a, 123);
    TerrainOfflineQuery query;
    QSignalSpy answered(&query, &TerrainQueryInterface::coordinateHeightsReceived);
    query.requestCoordinateHeights({a, QGeoCoordinate(45.0099, 6.0001)});
    QCOMPARE(answered.count(), 1);
    QCOMPARE(answered.first().at(0).toBool(), true);
    QCOMPARE(answered.first().at(1).value<QList<double>>(), (QList<double>{123.0, 123.0}));

    query.requestCoordinateHeights({});
    manager()->addCoordinateQuery(&query, {});
    QCOMPARE(answered.count(), 1);
    QCOMPARE(query.queryKind(), TerrainQueryInterface::Coordinates);
}

void TerrainTileManagerTest::downloadAnswersWaitingQueriesLastFirst()
{
    const QGeoCoordinate where(47.005, 8.005);
    const int before = _server.requestCount(kCarpetPath);
    TerrainOfflineQuery first;
    TerrainOfflineQuery second;
    QStringList order;
    QList<double> heights;
    connect(&first, &TerrainQueryInterface::coordinateHeightsReceived, this, [&](bool ok, QList<double> h) {
        order << QStringLiteral("first");
        QVERIFY(ok);
        heights = h;
    });
    connect(&second, &TerrainQueryInterface::coordinateHeightsReceived, this,
            [&](bool ok, QList<double>) { order << (ok ? QStringLiteral("second") : QStringLiteral("second failed")); });
    first.requestCoordinateHeights({where});
    second.requestCoordinateHeights({where});
    QVERIFY(order.isEmpty());

    QTRY_COMPARE(order.size(), 2);
    QCOMPARE(order, (QStringList{"second", "first"}));
    QCOMPARE(heights, QList<double>{555.0});
    QCOMPARE(_server.requestCount(kCarpetPath), before + 1);
    QVERIFY(_server.requests().last().target.contains("points=47,8,47.00999999999999,8.009999999999991"));
}

void TerrainTileManagerTest::twoMissingTilesStartOneDownload()
{
    const QGeoCoordinate held(44.0051, 5.0052);
    const QGeoCoordinate missing1(44.0151, 5.0052);
    const QGeoCoordinate missing2(44.0251, 5.0052);
    TerrainTestTiles::holdFlatTile(held, 7);
    const int before = _server.requestCount(kCarpetPath);

    QList<double> heights;
    bool error = true;
    QVERIFY(!manager()->getAltitudesForCoordinates({held, missing1, missing2}, heights, error));
    QCOMPARE(heights, QList<double>{7.0});
    QTRY_COMPARE(_server.requestCount(kCarpetPath), before + 1);

    // Once the first has arrived, the next lookup asks for the second.
    const auto lookup = [this](const QList<QGeoCoordinate> &coordinates, QList<double> &found) {
        found.clear();
        bool lookupError = false;
        return manager()->getAltitudesForCoordinates(coordinates, found, lookupError) && !lookupError;
    };
    QTRY_VERIFY(lookup({missing1}, heights));
    QCOMPARE(_server.requestCount(kCarpetPath), before + 1);
    QVERIFY(!lookup({held, missing1, missing2}, heights));
    QTRY_VERIFY(lookup({held, missing1, missing2}, heights));
    QCOMPARE(heights, (QList<double>{7.0, 555.0, 555.0}));
    QCOMPARE(_server.requestCount(kCarpetPath), before + 2);
}

void TerrainTileManagerTest::failureFailsEveryWaitingQuery()
{
    const QGeoCoordinate a(43.0051, 4.0052);
    const QGeoCoordinate b(43.0151, 4.0052);
    _server.setBody(kCarpetPath, QByteArray("busy"), 500);
    const int before = _server.requestCount(kCarpetPath);

    TerrainOfflineQuery first;
    TerrainOfflineQuery second;
    TerrainOfflineQuery path;
    QSignalSpy firstAnswer(&first, &TerrainQueryInterface::coordinateHeightsReceived);
    QSignalSpy secondAnswer(&second, &TerrainQueryInterface::coordinateHeightsReceived);
    QSignalSpy pathAnswer(&path, &TerrainQueryInterface::pathHeightsReceived);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Tile fetch failed: .*Internal Server Error"));
    first.requestCoordinateHeights({a});
    second.requestCoordinateHeights({b}); // another tile, waiting behind the download
    path.requestPathHeights(b, QGeoCoordinate(43.0152, 4.0053));
    QTRY_COMPARE(firstAnswer.count(), 1);
    QCOMPARE(secondAnswer.count(), 1);
    QCOMPARE(pathAnswer.count(), 1);
    QCOMPARE(firstAnswer.first().at(0).toBool(), false);
    QCOMPARE(secondAnswer.first().at(0).toBool(), false);
    QCOMPARE(pathAnswer.first().at(0).toBool(), false);
    QVERIFY(std::isfinite(pathAnswer.first().at(1).toDouble()));
    QCOMPARE(_server.requestCount(kCarpetPath), before + 1);

    // A second later the tile still counts as failed: answered at once, nothing fetched.
    _server.setBody(kCarpetPath, reply(321));
    _clock.advanceMs(1000);
    first.requestCoordinateHeights({a});
    QCOMPARE(firstAnswer.count(), 2);
    QCOMPARE(firstAnswer.last().at(0).toBool(), false);
    QTest::qWait(50); // proves no download starts behind the answer
    QCOMPARE(_server.requestCount(kCarpetPath), before + 1);

    // Five seconds after the failure it is fetched again.
    _clock.advanceMs(4000);
    first.requestCoordinateHeights({a});
    QCOMPARE(firstAnswer.count(), 2);
    QTRY_COMPARE(firstAnswer.count(), 3);
    QCOMPARE(firstAnswer.last().at(0).toBool(), true);
    QCOMPARE(firstAnswer.last().at(1).value<QList<double>>(), QList<double>{321.0});
    QCOMPARE(_server.requestCount(kCarpetPath), before + 2);
}

void TerrainTileManagerTest::replyForCachedTileKeepsIt()
{
    const QGeoCoordinate where(42.0051, 3.0052);
    TerrainTestTiles::holdFlatTile(where, 100);
    TerrainTestTiles::holdFlatTile(where, 200);
    QList<double> heights;
    bool error = true;
    QVERIFY(manager()->getAltitudesForCoordinates({where}, heights, error));
    QCOMPARE(heights, QList<double>{100.0});
}

void TerrainTileManagerTest::paths()
{
    const QGeoCoordinate from(41.0021, 2.0022);
    TerrainTestTiles::holdFlatTile(from, 50);
    const QGeoCoordinate to = from.atDistanceAndAzimuth(45.0, 0.0);
    TerrainOfflineQuery query;
    QSignalSpy answered(&query, &TerrainQueryInterface::pathHeightsReceived);

    query.requestPathHeights(from, to);
    QCOMPARE(answered.count(), 1);
    QCOMPARE(answered.last().at(0).toBool(), true);
    // Geodesic metres on the ellipsoid, against the sphere of atDistanceAndAzimuth.
    QVERIFY(std::abs(answered.last().at(1).toDouble() - 22.5) < 0.2);
    QVERIFY(std::abs(answered.last().at(2).toDouble() - 22.5) < 0.2);
    QCOMPARE(answered.last().at(3).value<QList<double>>(), (QList<double>{50.0, 50.0, 50.0}));

    query.requestPathHeights(from, from);
    QCOMPARE(answered.count(), 2);
    QCOMPARE(answered.last().at(1).toDouble(), 0.0);
    QCOMPARE(answered.last().at(2).toDouble(), 0.0);
    QCOMPARE(answered.last().at(3).value<QList<double>>(), (QList<double>{50.0, 50.0}));
}

void TerrainTileManagerTest::carpet_data()
{
    QTest::addColumn<QGeoCoordinate>("southWest");
    QTest::addColumn<double>("heightDegrees");
    QTest::addColumn<double>("widthDegrees");
    QTest::addColumn<bool>("minMaxOnly");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");

    const double arcSecond = 1.0 / 3600.0;
    const QGeoCoordinate sw(40.0011, 1.0012);
    QTest::newRow("inverted") << sw << -arcSecond << arcSecond << false
                              << "Invalid carpet bounds: SW must be south-west of NE" << 0 << 0;
    QTest::newRow("equal corners") << sw << 0.0 << 0.0 << false << "Carpet area too small" << 0 << 0;
    QTest::newRow("10001 arc-seconds wide") << sw << arcSecond << 10001 * arcSecond << false << "Carpet area too large"
                                            << 0 << 0;
    QTest::newRow("over a million samples") << sw << 1000 * arcSecond << 1000 * arcSecond << false
                                            << "Carpet area too large" << 0 << 0;
    QTest::newRow("1.5 x 0.5 arc-seconds") << sw << 1.5 * arcSecond << 0.5 * arcSecond << false << "" << 3 << 2;
    QTest::newRow("min and max only") << sw << 1.5 * arcSecond << 0.5 * arcSecond << true << "" << 0 << 0;
}

void TerrainTileManagerTest::carpet()
{
    QFETCH(QGeoCoordinate, southWest);
    QFETCH(double, heightDegrees);
    QFETCH(double, widthDegrees);
    QFETCH(bool, minMaxOnly);
    QFETCH(QString, warning);
    QFETCH(int, rows);
    QFETCH(int, columns);

    // Heights rise northwards, a metre per grid row of the tile.
    TerrainTestTiles::holdTile(southWest, [](int row, int) { return static_cast<int16_t>(row); }, 1000);
    TerrainOfflineQuery query;
    QSignalSpy answered(&query, &TerrainQueryInterface::carpetHeightsReceived);
    if (!warning.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    }
    const QGeoCoordinate northEast(southWest.latitude() + heightDegrees, southWest.longitude() + widthDegrees);
    query.requestCarpetHeights(southWest, northEast, minMaxOnly);
    QCOMPARE(answered.count(), 1);
    const QList<QVariant> answer = answered.first();
    if (!warning.isEmpty()) {
        QCOMPARE(answer.at(0).toBool(), false);
        QVERIFY(std::isnan(answer.at(1).toDouble()) && std::isnan(answer.at(2).toDouble()));
        return;
    }
    QCOMPARE(answer.at(0).toBool(), true);
    const auto grid = answer.at(3).value<QList<QList<double>>>();
    QCOMPARE(grid.size(), rows);
    for (const QList<double> &row : grid) {
        QCOMPARE(row.size(), columns);
    }
    QVERIFY(answer.at(1).toDouble() < answer.at(2).toDouble());
    if (!minMaxOnly) {
        QCOMPARE(answer.at(1).toDouble(), grid.first().first());
        QCOMPARE(answer.at(2).toDouble(), grid.last().last());
    }
}

void TerrainTileManagerTest::invalidTileCountsAsFailure()
{
    const QGeoCoordinate where(39.0051, 0.0052);
    _server.setBody(kCarpetPath, QByteArray(R"({"status":"success","data":{"bounds":{"sw":[0,0],"ne":[0,0]},)"
                                            R"("stats":{"min":0,"max":0,"avg":0},"carpet":[[1]]}})"));
    const int before = _server.requestCount(kCarpetPath);
    TerrainOfflineQuery query;
    QSignalSpy answered(&query, &TerrainQueryInterface::coordinateHeightsReceived);
    query.requestCoordinateHeights({where});
    QTRY_COMPARE(answered.count(), 1);
    QCOMPARE(answered.first().at(0).toBool(), false);

    // Not fetched again and again: the failure window holds.
    query.requestCoordinateHeights({where});
    QCOMPARE(answered.count(), 2);
    QTest::qWait(50); // proves no download starts behind the answer
    QCOMPARE(_server.requestCount(kCarpetPath), before + 1);
}

void TerrainTileManagerTest::refusedDownloadFailsAtOnce()
{
    // Without a key the LINZ provider has no URL, so its reply cannot start.
    setElevationProvider(QStringLiteral("LINZ Basemap"));
    TerrainOfflineQuery query;
    QSignalSpy answered(&query, &TerrainQueryInterface::coordinateHeightsReceived);
    query.requestCoordinateHeights({QGeoCoordinate(38.0051, -1.0052)});
    QCOMPARE(answered.count(), 1);
    QCOMPARE(answered.first().at(0).toBool(), false);
}

void TerrainTileManagerTest::unknownProviderFailsAtOnce()
{
    setElevationProvider(QStringLiteral("Nowhere Elevation"));
    TerrainOfflineQuery query;
    QSignalSpy answered(&query, &TerrainQueryInterface::coordinateHeightsReceived);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unknown elevation provider"));
    query.requestCoordinateHeights({QGeoCoordinate(37.0051, -2.0052)});
    query.requestCoordinateHeights({QGeoCoordinate(37.0051, -2.0052)}); // warned once
    QCOMPARE(answered.count(), 2);
    QCOMPARE(answered.first().at(0).toBool(), false);
}

void TerrainTileManagerTest::noElevationServiceFailsAtOnceAndSaysWhy()
{
    // The test host stands in for an unset service (setUp); here the setting alone decides.
    UrlFactory::setHostOverrideForTest(kCopernicusMapId, QUrl());
    UrlFactory::setDefaultHostOverrideForTest(QUrl());
    Fact *service = SettingsManager::instance()->flightMapSettings()->elevationServiceUrl();
    const auto restore = qScopeGuard([this, service] {
        service->setRawValue(QString());
        UrlFactory::setDefaultHostOverrideForTest(QUrl(qEnvironmentVariable("ZVR_TILE_HOST_OVERRIDE")));
        UrlFactory::setHostOverrideForTest(kCopernicusMapId, _server.url(QString()));
    });
    const QGeoCoordinate where(36.0051, -3.0052);
    const int before = _server.totalRequestCount();
    TerrainOfflineQuery query;
    QSignalSpy answered(&query, &TerrainQueryInterface::coordinateHeightsReceived);

    // A value the page refuses, written around it (a hand-edited file), reaches no server.
    service->setRawValue(QStringLiteral("http://elevation.example"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused.*https"));
    query.requestCoordinateHeights({where});
    QCOMPARE(answered.count(), 1);
    QCOMPARE(answered.at(0).at(0).toBool(), false);

    service->setRawValue(QString());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("need an elevation service"));
    query.requestCoordinateHeights({where});
    query.requestCoordinateHeights({where}); // said once
    QCOMPARE(answered.count(), 3);
    QCOMPARE(answered.at(2).at(0).toBool(), false);
    QVERIFY2(TerrainTileManager::elevationServiceProblem().contains(QStringLiteral("Elevation service address")),
             qPrintable(TerrainTileManager::elevationServiceProblem()));
    QCOMPARE(_server.totalRequestCount(), before);

    // Once set, the next query downloads from it: the failures held no tile back.
    service->setRawValue(_server.url(QString()).toString());
    QCOMPARE(TerrainTileManager::elevationServiceProblem(), QString());
    query.requestCoordinateHeights({where});
    QTRY_COMPARE(answered.count(), 4);
    QCOMPARE(answered.at(3).at(0).toBool(), true);
    QCOMPARE(answered.at(3).at(1).value<QList<double>>(), QList<double>{555});
    QCOMPARE(_server.totalRequestCount(), before + 1);
}

void TerrainTileManagerTest::nonFiniteCoordinateFailsAtOnce()
{
    const int before = _server.totalRequestCount();
    TerrainOfflineQuery query;
    QSignalSpy answered(&query, &TerrainQueryInterface::coordinateHeightsReceived);
    query.requestCoordinateHeights({QGeoCoordinate(qQNaN(), 8.0)});
    QCOMPARE(answered.count(), 1);
    QCOMPARE(answered.first().at(0).toBool(), false);
    QList<double> heights;
    bool error = false;
    QVERIFY(manager()->getAltitudesForCoordinates({QGeoCoordinate(47.0, qInf())}, heights, error));
    QVERIFY(error);
    QVERIFY(sameHeights(heights, QList<double>{kNaN}));
    QCOMPARE(_server.totalRequestCount(), before);
}

QTEST_GUILESS_MAIN(TerrainTileManagerTest)
#include "TerrainTileManagerTest.moc"
