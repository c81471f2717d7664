#include "MissionSettingsItem.h"
#include "PlanTestSupport.h"
#include "TestWait.h"

#include "../../Terrain/TerrainTestServer.h"
#include "TerrainTestTiles.h"
#include "TerrainTileManager.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace PlanTestSupport;

namespace {

QList<double> knownHeights(const QSignalSpy &spy)
{
    QList<double> heights;
    for (const QList<QVariant> &arguments : spy) {
        const double height = arguments.first().toDouble();
        if (!qIsNaN(height)) {
            heights.append(height);
        }
    }
    return heights;
}

} // namespace

// The base of every plan item: terrain height under it and the change-checked setters.
class VisualMissionItemTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void burstOfMovesGivesOneQueryForTheLast();
    void zeroZeroNeitherClearsNorQueries();
    void boatAndSubmarineNeverQuery_data();
    void boatAndSubmarineNeverQuery();
    void flyViewClearsWithoutQuerying();
    void failedQueryFlagClearedByNextMove();
    void altitudeChangeKeepsTheHeight();
    void fuzzySetters_data();
    void fuzzySetters();

private:
    bool markerQueryAnswered();

    QTemporaryDir _settingsDir;
    int _markers = 0;
    LoopbackHttpServer _elevationServer;
    ZVRManualClock _clock{1000000};
};

void VisualMissionItemTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
    // An unheld tile would be asked of this server, never of the real service.
    TerrainTestServer::setUp(_elevationServer, _clock);
}

// Moves an item of a quadrotor plan onto a tile of its own and waits for its height. Every
// query goes through the same debounce and batch, so one any item started before it has
// been answered by then.
bool VisualMissionItemTest::markerQueryAnswered()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    const QGeoCoordinate at(47.6015 + 0.01 * _markers++, 8.6015);
    TerrainTestTiles::holdFlatTile(at, 42);
    SimpleMissionItem marker(plan.get(), false, false);
    marker.setCoordinate(at);
    return TestWait::until([&] { return marker.terrainAltitude() == 42.0; });
}

void VisualMissionItemTest::burstOfMovesGivesOneQueryForTheLast()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    const QList<QGeoCoordinate> moves = {{47.0015, 8.0015}, {47.0215, 8.0215}, {47.0415, 8.0415}};
    TerrainTestTiles::holdFlatTile(moves[0], 100);
    TerrainTestTiles::holdFlatTile(moves[1], 200);
    TerrainTestTiles::holdFlatTile(moves[2], 300);

    SimpleMissionItem item(plan.get(), false, false);
    QSignalSpy terrain(&item, &VisualMissionItem::terrainAltitudeChanged);
    for (const QGeoCoordinate &move : moves) {
        item.setCoordinate(move);
        QTest::qWait(100);
    }
    // Each move clears the height at once; nothing is known before the one query answers.
    QVERIFY(terrain.count() >= 3);
    QVERIFY(knownHeights(terrain).isEmpty());
    QTRY_COMPARE(item.terrainAltitude(), 300.0);
    QVERIFY(markerQueryAnswered());
    QCOMPARE(knownHeights(terrain), QList<double>{300.0});
    QVERIFY(!item.terrainQueryFailed());
}

void VisualMissionItemTest::zeroZeroNeitherClearsNorQueries()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);

    // An item that arrives at 0,0 (as a new or loaded item does) keeps what it knows.
    MissionItem atZero(1, MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL_RELATIVE_ALT, 0, 0, 0, 0, 0, 0, 50, true, false);
    SimpleMissionItem item(plan.get(), false, atZero);
    QSignalSpy terrain(&item, &VisualMissionItem::terrainAltitudeChanged);
    item.missionItem().setParam7(60);
    emit item.coordinateChanged(item.coordinate());
    QCOMPARE(terrain.count(), 0);

    // Moved there from a known place, it passes through (0, old longitude), but asks
    // nothing about 0,0: an unheld tile would fail the query on the loopback server.
    const QGeoCoordinate held(47.1015, 8.1015);
    TerrainTestTiles::holdFlatTile(held, 150);
    item.setCoordinate(held);
    QTRY_COMPARE(item.terrainAltitude(), 150.0);
    terrain.clear();
    item.setCoordinate(QGeoCoordinate(0, 0));
    QVERIFY(markerQueryAnswered());
    QVERIFY(knownHeights(terrain).isEmpty());
    QVERIFY(!item.terrainQueryFailed());
}

void VisualMissionItemTest::boatAndSubmarineNeverQuery_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("boat") << int(MAV_TYPE_SURFACE_BOAT);
    QTest::newRow("submarine") << int(MAV_TYPE_SUBMARINE);
}

void VisualMissionItemTest::boatAndSubmarineNeverQuery()
{
    QFETCH(int, type);
    auto plan = offlinePlan(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE(type));
    const QGeoCoordinate held(47.2015, 8.2015);
    TerrainTestTiles::holdFlatTile(held, 250);

    SimpleMissionItem item(plan.get(), false, false);
    QSignalSpy terrain(&item, &VisualMissionItem::terrainAltitudeChanged);
    item.setCoordinate(held);
    QVERIFY(markerQueryAnswered());
    QCOMPARE(terrain.count(), 0);
    QVERIFY(qIsNaN(item.terrainAltitude()));
}

void VisualMissionItemTest::flyViewClearsWithoutQuerying()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    const QGeoCoordinate held(47.3015, 8.3015);
    TerrainTestTiles::holdFlatTile(held, 350);

    SimpleMissionItem item(plan.get(), true /* flyView */, false);
    QSignalSpy terrain(&item, &VisualMissionItem::terrainAltitudeChanged);
    item.setCoordinate(held);
    const int cleared = terrain.count();
    QVERIFY(cleared >= 1);
    QVERIFY(markerQueryAnswered());
    QCOMPARE(terrain.count(), cleared);
    QVERIFY(knownHeights(terrain).isEmpty());
}

void VisualMissionItemTest::failedQueryFlagClearedByNextMove()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    const QGeoCoordinate broken(47.4015, 8.4015);
    // Bytes that form no tile: the tile counts as failed and its queries answer at once.
    TerrainTileManager::instance()->tileReceived(TerrainTileManager::tileKey(broken), QByteArrayLiteral("broken"));

    SimpleMissionItem item(plan.get(), false, false);
    QSignalSpy failed(&item, &VisualMissionItem::terrainQueryFailedChanged);
    item.setCoordinate(broken);
    QTRY_VERIFY(item.terrainQueryFailed());
    QVERIFY(qIsNaN(item.terrainAltitude()));
    QCOMPARE(failed.count(), 1);

    item.setCoordinate(QGeoCoordinate(47.4115, 8.4115));
    QVERIFY(!item.terrainQueryFailed());
    QCOMPARE(failed.count(), 2);
    QCOMPARE(failed.last().first().toBool(), false);
}

// Only a move over the ground asks for the terrain again: a launch altitude typed over known
// terrain stays as typed, and the height under the item stays known.
void VisualMissionItemTest::altitudeChangeKeepsTheHeight()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    const QGeoCoordinate held(47.5015, 8.5015);
    TerrainTestTiles::holdFlatTile(held, 100);

    MissionSettingsItem home(plan.get(), false);
    home.setCoordinate(held);
    QTRY_COMPARE(home.terrainAltitude(), 100.0);
    QCOMPARE(home.plannedHomePositionAltitude()->rawValue().toDouble(), 100.0);

    QSignalSpy terrain(&home, &VisualMissionItem::terrainAltitudeChanged);
    home.plannedHomePositionAltitude()->setRawValue(120.0);
    QCOMPARE(home.coordinate().altitude(), 120.0);
    QVERIFY(markerQueryAnswered());
    QCOMPARE(home.plannedHomePositionAltitude()->rawValue().toDouble(), 120.0);
    QCOMPARE(home.terrainAltitude(), 100.0);
    QCOMPARE(terrain.count(), 0);

    // Moved over the ground, it follows the terrain again.
    const QGeoCoordinate other(47.5115, 8.5115);
    TerrainTestTiles::holdFlatTile(other, 130);
    home.setCoordinate(QGeoCoordinate(other.latitude(), other.longitude(), 120.0));
    QTRY_COMPARE(home.terrainAltitude(), 130.0);
    QCOMPARE(home.plannedHomePositionAltitude()->rawValue().toDouble(), 130.0);
}

void VisualMissionItemTest::fuzzySetters_data()
{
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::addColumn<int>("expectedSignals");
    const double nan = qQNaN();
    QTest::newRow("100 twice") << 100.0 << 100.0 << 1;
    QTest::newRow("NaN on NaN") << nan << nan << 0;
    QTest::newRow("1 then 1 + 1e-13") << 1.0 << 1.0 + 1e-13 << 1;
    QTest::newRow("1 then 1 + 1e-9") << 1.0 << 1.0 + 1e-9 << 2;
    QTest::newRow("number then NaN") << 5.0 << nan << 2;
}

void VisualMissionItemTest::fuzzySetters()
{
    QFETCH(double, first);
    QFETCH(double, second);
    QFETCH(int, expectedSignals);

    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    SimpleMissionItem item(plan.get(), false, false);
    // Start every value at NaN so the first set of a number always signals.
    item.setAltDifference(qQNaN());
    item.setAltPercent(qQNaN());
    item.setAzimuth(qQNaN());
    item.setDistance(qQNaN());
    item.setDistanceFromStart(qQNaN());
    item.setTerrainPercent(qQNaN());

    using Setter = void (VisualMissionItem::*)(double);
    using Signal = void (VisualMissionItem::*)(double);
    const QList<std::pair<Setter, Signal>> setters = {
        {&VisualMissionItem::setAltDifference, &VisualMissionItem::altDifferenceChanged},
        {&VisualMissionItem::setAltPercent, &VisualMissionItem::altPercentChanged},
        {&VisualMissionItem::setTerrainPercent, &VisualMissionItem::terrainPercentChanged},
        {&VisualMissionItem::setAzimuth, &VisualMissionItem::azimuthChanged},
        {&VisualMissionItem::setDistance, &VisualMissionItem::distanceChanged},
        {&VisualMissionItem::setDistanceFromStart, &VisualMissionItem::distanceFromStartChanged},
    };
    for (const auto &[setter, signal] : setters) {
        QSignalSpy spy(&item, signal);
        (item.*setter)(first);
        (item.*setter)(second);
        QCOMPARE(spy.count(), expectedSignals);
    }
}

QTEST_MAIN(VisualMissionItemTest)
#include "VisualMissionItemTest.moc"
