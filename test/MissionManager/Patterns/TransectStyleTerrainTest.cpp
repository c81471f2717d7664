#include "../PlanEditing/PlanTestSupport.h"
#include "TransectStyleTestItem.h"

#include "../../Terrain/TerrainTestServer.h"
#include "FlightPathSegment.h"
#include "LoopbackHttpServer.h"
#include "TerrainPathQuery.h"
#include "TerrainTestTiles.h"

#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace PlanTestSupport;

namespace {

using TransectStyleTerrainKind = TransectStyleComplexItem::CoordKind;

// A record of one leg with these heights, evenly spaced.
TerrainPathHeightInfo transectStyleTerrainRecord(const QList<double> &heights)
{
    TerrainPathHeightInfo info;
    info.distanceBetween = 10.0;
    info.finalDistanceBetween = 10.0;
    info.heights = heights;
    return info;
}

// One transect of points 100 m apart heading north, entry first and exit last.
TransectStyleTestItem::Transects transectStyleTerrainLine(const QGeoCoordinate &start, int points)
{
    QList<TransectStyleComplexItem::CoordInfo> transect;
    for (int i = 0; i < points; ++i) {
        const auto kind = i == 0 ? TransectStyleComplexItem::CoordKindEntry
                          : i == points - 1 ? TransectStyleComplexItem::CoordKindExit
                                            : TransectStyleComplexItem::CoordKindInterior;
        transect.append({start.atDistanceAndAzimuth(100.0 * i, 0), kind});
    }
    return {transect};
}

QList<double> transectStyleTerrainAltitudes(const TransectStyleTestItem &item)
{
    QList<double> result;
    for (const auto &info : item.flightPath()) {
        result.append(info.coord.altitude());
    }
    return result;
}

const QGeoCoordinate kTransectStyleTerrainOrigin(46.80, 7.20);

} // namespace

// Terrain following in calculated-above-terrain mode: added points, tolerance, rate limits,
// failed and stale answers, the query burst delay, and the loaded terrain-frame path.
class TransectStyleTerrainTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void addedPointsAlongLegs();
    void tolerance_data();
    void tolerance();
    void climbLimit_data();
    void climbLimit();
    void descentCascade();
    void unusableAnswers_data();
    void unusableAnswers();
    void burstOfEditsSendsOneQuery();
    void staleAnswerAfterEditIsDropped();
    void loadedTerrainFramePath();

private:
    // An item in calculated-above-terrain mode at 50 m over the ground.
    std::unique_ptr<TransectStyleTestItem> _aboveTerrainItem(const TransectStyleTestItem::Transects &script);

    QTemporaryDir _settingsDir;
    LoopbackHttpServer _elevationServer;
    ZVRManualClock _clock{1000000};
    std::unique_ptr<PlanMasterController> _plan;
    QList<QPointer<TerrainPathQuery>> _segmentQueries;
};

void TransectStyleTerrainTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
    TerrainTestServer::setUp(_elevationServer, _clock);
    // A tile that is not held never arrives: the test answers the queries itself.
    LoopbackHttpServer::Response stall;
    stall.stall = true;
    stall.body = QByteArray(4096, 'x');
    _elevationServer.setDefaultResponse(stall);
    _plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    TransectStyleComplexItem::setTerrainQueryDelayMs(10);
}

void TransectStyleTerrainTest::init()
{
    _plan->setTerrainPathRequester(
        [this](TerrainPathQuery *query, const QGeoCoordinate &, const QGeoCoordinate &) { _segmentQueries.append(query); });
}

void TransectStyleTerrainTest::cleanup()
{
    _plan->setTerrainPathRequester({});
    for (const QPointer<TerrainPathQuery> &query : std::as_const(_segmentQueries)) {
        delete query.data();
    }
    _segmentQueries.clear();
}

std::unique_ptr<TransectStyleTestItem>
TransectStyleTerrainTest::_aboveTerrainItem(const TransectStyleTestItem::Transects &script)
{
    auto item = std::make_unique<TransectStyleTestItem>(_plan.get());
    item->cameraCalc()->setDistanceMode(PlanAltitude::AltitudeFrameCalcAboveTerrain);
    item->cameraCalc()->distanceToSurface()->setRawValue(50.0);
    item->terrainAdjustTolerance()->setRawValue(0.0);
    item->terrainAdjustMaxClimbRate()->setRawValue(0.0);
    item->terrainAdjustMaxDescentRate()->setRawValue(0.0);
    item->setScript(script);
    return item;
}

void TransectStyleTerrainTest::addedPointsAlongLegs()
{
    // Two transects of one leg each, and the transition between them.
    TransectStyleTestItem::Transects script = transectStyleTerrainLine(kTransectStyleTerrainOrigin, 2);
    script += transectStyleTerrainLine(kTransectStyleTerrainOrigin.atDistanceAndAzimuth(100, 90), 2);
    auto item = _aboveTerrainItem(script);
    QCOMPARE(item->terrainTimerInterval(), 10);
    item->answerPathQuery(true, {transectStyleTerrainRecord({100, 110, 120, 130, 140}),
                                 transectStyleTerrainRecord({140, 200, 140}),
                                 transectStyleTerrainRecord({300, 300})});

    const auto &path = item->flightPath();
    // entry, 3 added, exit, 1 added in the transition, entry, exit
    QCOMPARE(path.count(), 8);
    QCOMPARE(transectStyleTerrainAltitudes(*item), QList<double>({150, 160, 170, 180, 190, 250, 350, 350}));
    const QGeoCoordinate start = script[0][0].coord;
    for (int j = 1; j <= 3; ++j) {
        QCOMPARE(path[j].coordType, TransectStyleComplexItem::CoordKindTerrainAdded);
        QVERIFY(std::abs(path[j].coord.distanceTo(start) - 25.0 * j) < 0.01);
    }
    QCOMPARE(path[4].coordType, TransectStyleComplexItem::CoordKindExit);
    QCOMPARE(path[5].coordType, TransectStyleComplexItem::CoordKindTerrainAdded);
    QCOMPARE(int(item->readyForSaveState()), int(VisualMissionItem::ReadyForSave));
    QCOMPARE(item->minAMSLAltitude(), 150.0);
    QCOMPARE(item->maxAMSLAltitude(), 350.0);
    QCOMPARE(item->amslEntryAlt(), 150.0);
    QCOMPARE(item->amslExitAlt(), 350.0);

    QObject parent;
    const QList<MissionItem *> items = item->items(&parent);
    QCOMPARE(item->lastSequenceNumber(), items.last()->sequenceNumber());
    QCOMPARE(items.first()->frame(), MAV_FRAME_GLOBAL);
    QCOMPARE(items.first()->param7(), 150.0);
}

void TransectStyleTerrainTest::tolerance_data()
{
    QTest::addColumn<double>("bump");
    QTest::addColumn<int>("points");
    QTest::newRow("8 m within 10 m: dropped") << 8.0 << 2;
    QTest::newRow("12 m beyond 10 m: kept") << 12.0 << 3;
    QTest::newRow("exactly 10 m: dropped") << 10.0 << 2;
}

void TransectStyleTerrainTest::tolerance()
{
    QFETCH(double, bump);
    QFETCH(int, points);
    auto item = _aboveTerrainItem(transectStyleTerrainLine(kTransectStyleTerrainOrigin, 2));
    item->terrainAdjustTolerance()->setRawValue(10.0);
    // The fact change rebuilt the item: answer the new query's place.
    item->answerPathQuery(true, {transectStyleTerrainRecord({100, 100 + bump, 100})});
    QCOMPARE(item->flightPath().count(), points);
    // Entry and exit are never dropped, however flat.
    QCOMPARE(item->flightPath().first().coordType, TransectStyleComplexItem::CoordKindEntry);
    QCOMPARE(item->flightPath().last().coordType, TransectStyleComplexItem::CoordKindExit);
}

void TransectStyleTerrainTest::climbLimit_data()
{
    QTest::addColumn<double>("climb");
    QTest::addColumn<double>("firstAltitude");
    QTest::newRow("50 m over 100 m at 5 m/s: 2.5 m/s, raised") << 50.0 << 50.0 + 50.0 - 40.0;
    QTest::newRow("40.4 m: 2.02 m/s, within the margin") << 40.4 << 50.0;
    QTest::newRow("descending: untouched") << -50.0 << 50.0;
}

void TransectStyleTerrainTest::climbLimit()
{
    QFETCH(double, climb);
    QFETCH(double, firstAltitude);
    auto item = _aboveTerrainItem(transectStyleTerrainLine(kTransectStyleTerrainOrigin, 2));
    item->terrainAdjustMaxClimbRate()->setRawValue(2.0);
    QCOMPARE(item->vehicleSpeed(), 5.0);
    item->answerPathQuery(true, {transectStyleTerrainRecord({0, climb})});
    QCOMPARE(item->flightPath().count(), 2);
    QVERIFY(std::abs(item->flightPath()[0].coord.altitude() - firstAltitude) < 0.05);
    QCOMPARE(item->flightPath()[1].coord.altitude(), 50.0 + climb);
}

void TransectStyleTerrainTest::descentCascade()
{
    auto item = _aboveTerrainItem(transectStyleTerrainLine(kTransectStyleTerrainOrigin, 4));
    item->terrainAdjustMaxDescentRate()->setRawValue(1.0);
    // A cliff of 100 m after the entry, then flat: at 1 m/s over 20 s legs each point may
    // sit at most 20 m below the one before.
    item->answerPathQuery(true, {transectStyleTerrainRecord({100, 0}), transectStyleTerrainRecord({0, 0}),
                                 transectStyleTerrainRecord({0, 0})});
    const QList<double> altitudes = transectStyleTerrainAltitudes(*item);
    const QList<double> expected{150, 130, 110, 90};
    QCOMPARE(altitudes.count(), expected.count());
    for (int i = 0; i < expected.count(); ++i) {
        QVERIFY2(std::abs(altitudes[i] - expected[i]) < 0.05, qPrintable(QString::number(altitudes[i])));
    }
    QCOMPARE(item->minAMSLAltitude() > 89.0, true);
}

void TransectStyleTerrainTest::unusableAnswers_data()
{
    QTest::addColumn<bool>("success");
    QTest::addColumn<int>("records");
    QTest::newRow("failed") << false << 3;
    QTest::newRow("too few records") << true << 2;
    QTest::newRow("too many records") << true << 4;
    QTest::newRow("empty success") << true << 0;
}

void TransectStyleTerrainTest::unusableAnswers()
{
    QFETCH(bool, success);
    QFETCH(int, records);
    auto item = _aboveTerrainItem(transectStyleTerrainLine(kTransectStyleTerrainOrigin, 4));
    // The query is asked for once the delay has run; its answer is what the test gives.
    QTRY_VERIFY(item->pathHeightQuery());
    QList<TerrainPathHeightInfo> answer;
    for (int i = 0; i < records; ++i) {
        answer.append(transectStyleTerrainRecord({100, 100}));
    }
    emit item->pathHeightQuery()->terrainDataReceived(success, answer);

    QCOMPARE(int(item->readyForSaveState()), int(VisualMissionItem::NotReadyForSaveTerrain));
    QVERIFY(item->flightPath().isEmpty());
    QObject parent;
    QVERIFY(item->items(&parent).isEmpty());
    QVERIFY(qIsNaN(item->amslEntryAlt()));
    QVERIFY(!item->pathHeightQuery());
}

void TransectStyleTerrainTest::burstOfEditsSendsOneQuery()
{
    const QGeoCoordinate start(46.8505, 7.2505);
    TerrainTestTiles::holdFlatTile(start, 400);
    auto item = _aboveTerrainItem(transectStyleTerrainLine(start, 3));
    QSignalSpy readySpy(item.get(), &VisualMissionItem::readyForSaveStateChanged);
    for (int i = 0; i < 10; ++i) {
        item->cameraCalc()->distanceToSurface()->setRawValue(40.0 + i);
    }
    QVERIFY(item->terrainTimerActive());
    readySpy.clear();
    QTRY_COMPARE(int(item->readyForSaveState()), int(VisualMissionItem::ReadyForSave));
    // Nothing further is pending that could change it again.
    QVERIFY(!item->terrainTimerActive());
    QVERIFY(!item->pathHeightQuery());
    runQueued();
    // One answer: emptied, then applied.
    QCOMPARE(readySpy.count(), 2);
    QCOMPARE(item->flightPath().first().coord.altitude(), 449.0);
    QCOMPARE(item->flightPath().count(), 3);
}

void TransectStyleTerrainTest::staleAnswerAfterEditIsDropped()
{
    // No tile is held here: the query stays out until the test answers it.
    const QGeoCoordinate start(12.3456, 45.6789);
    auto item = _aboveTerrainItem(transectStyleTerrainLine(start, 3));
    QTRY_VERIFY(item->pathHeightQuery());
    QPointer<TerrainPolyPathQuery> stale = item->pathHeightQuery();

    // One more point: four legs now. The old answer (two legs) must not land.
    item->setScript(transectStyleTerrainLine(start, 5));
    QVERIFY(!item->pathHeightQuery());
    QVERIFY(stale);
    emit stale->terrainDataReceived(true, {transectStyleTerrainRecord({100, 100}), transectStyleTerrainRecord({100, 100})});
    QVERIFY(item->flightPath().isEmpty());
    QCOMPARE(int(item->readyForSaveState()), int(VisualMissionItem::NotReadyForSaveTerrain));

    // Leaving the mode drops the new query too.
    QTRY_VERIFY(item->pathHeightQuery());
    QPointer<TerrainPolyPathQuery> second = item->pathHeightQuery();
    item->cameraCalc()->setDistanceMode(PlanAltitude::AltitudeFrameRelative);
    const QList<double> relativeAltitudes = transectStyleTerrainAltitudes(*item);
    QVERIFY(second);
    emit second->terrainDataReceived(true, QList<TerrainPathHeightInfo>(4, transectStyleTerrainRecord({500, 500})));
    QCOMPARE(transectStyleTerrainAltitudes(*item), relativeAltitudes);
    QCOMPARE(relativeAltitudes.first(), 50.0);
}

void TransectStyleTerrainTest::loadedTerrainFramePath()
{
    const QGeoCoordinate first(46.9005, 7.3005);
    const QGeoCoordinate second(46.9205, 7.3205);
    TerrainTestTiles::holdFlatTile(first, 100);
    TerrainTestTiles::holdFlatTile(second, 120);

    TransectStyleTestItem source(_plan.get());
    source.cameraCalc()->setDistanceMode(PlanAltitude::AltitudeFrameTerrain);
    source.setScript(transectStyleTerrainLine(first, 2));
    QJsonArray saved;
    source.save(saved);
    QJsonObject object = saved.first().toObject();
    QJsonObject block = object.value("TransectStyleComplexItem").toObject();
    QJsonArray items;
    for (const auto &[coord, alt] : {std::pair{first, 50.0}, std::pair{second, 60.0}}) {
        MissionItem item(0, MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL_TERRAIN_ALT, 0, 0, 0, qQNaN(), coord.latitude(),
                         coord.longitude(), alt, true, false);
        QJsonObject itemObject;
        item.save(itemObject);
        items.append(itemObject);
    }
    block["Items"] = items;
    object["TransectStyleComplexItem"] = block;

    TransectStyleTestItem loaded(_plan.get());
    QString errorString;
    QVERIFY2(loaded.load(object, 3, errorString), qPrintable(errorString));
    QCOMPARE(loaded.loadedItems().count(), 2);
    QTRY_COMPARE(loaded.flightPath().count(), 2);
    QCOMPARE(transectStyleTerrainAltitudes(loaded), QList<double>({150, 180}));
    // The entry and exit add the terrain under the loaded items.
    QCOMPARE(loaded.amslEntryAlt(), 150.0);
    QCOMPARE(loaded.amslExitAlt(), 180.0);
    QCOMPARE(loaded.lastSequenceNumber(), 4);
}

QTEST_GUILESS_MAIN(TransectStyleTerrainTest)
#include "TransectStyleTerrainTest.moc"
