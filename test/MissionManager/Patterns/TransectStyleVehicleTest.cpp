#include "../../Vehicle/ConnectedSimulatedVehicle.h"
#include "../PlanEditing/PlanTestSupport.h"
#include "TestWait.h"
#include "TransectStyleTestItem.h"

#include "../../Terrain/TerrainTestServer.h"
#include "FlightPathSegment.h"
#include "LoopbackHttpServer.h"
#include "MissionManager.h"
#include "PlanManager.h"
#include "TerrainTestTiles.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using namespace ConnectedSimulatedVehicle;

// A transect pattern sent to the simulated vehicle over the mission protocol: the vehicle
// holds exactly the generated items, and above terrain they keep the distance to the ground.
class TransectStyleVehicleTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void vehicleHoldsGeneratedItems_data();
    void vehicleHoldsGeneratedItems();

private:
    LoopbackHttpServer _elevationServer;
    ZVRManualClock _clock{1000000};
    std::unique_ptr<Connection> _connection;
    std::unique_ptr<PlanMasterController> _plan;
};

void TransectStyleVehicleTest::initTestCase()
{
    _connection = std::make_unique<Connection>();
    QVERIFY(_connection->connect());
    TerrainTestServer::setUp(_elevationServer, _clock);
    TransectStyleComplexItem::setTerrainQueryDelayMs(10);
    // Segment terrain requests stay unanswered: only the pattern's own query matters here.
    _plan = PlanTestSupport::offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    PlanTestSupport::dropTerrainPathQueries(_plan.get());
}

void TransectStyleVehicleTest::cleanupTestCase()
{
    _plan.reset();
    _connection.reset();
    PlanManager::setTimings({});
}

void TransectStyleVehicleTest::vehicleHoldsGeneratedItems_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("relative") << int(PlanAltitude::AltitudeFrameRelative);
    QTest::newRow("absolute") << int(PlanAltitude::AltitudeFrameAbsolute);
    QTest::newRow("above terrain") << int(PlanAltitude::AltitudeFrameCalcAboveTerrain);
    QTest::newRow("terrain") << int(PlanAltitude::AltitudeFrameTerrain);
}

void TransectStyleVehicleTest::vehicleHoldsGeneratedItems()
{
    QFETCH(int, mode);
    const QGeoCoordinate origin(47.3005, 8.5005);
    TerrainTestTiles::holdFlatTile(origin, 400);

    TransectStyleTestItem item(_plan.get());
    item.cameraCalc()->setDistanceMode(PlanAltitude::AltitudeFrame(mode));
    item.cameraCalc()->distanceToSurface()->setRawValue(50.0);
    item.cameraCalc()->adjustedFootprintFrontal()->setRawValue(20.0);
    // Short transects, all inside the held tile.
    TransectStyleTestItem::Transects script;
    for (int t = 0; t < 2; ++t) {
        const QGeoCoordinate start = origin.atDistanceAndAzimuth(60.0 * t, 90);
        script.append({{start, TransectStyleComplexItem::CoordKindEntry},
                       {start.atDistanceAndAzimuth(200, 0), TransectStyleComplexItem::CoordKindExit}});
    }
    item.setScript(script);
    item.setSequenceNumber(1);
    QTRY_COMPARE(int(item.readyForSaveState()), int(VisualMissionItem::ReadyForSave));

    QObject parent;
    const QList<MissionItem *> generated = item.items(&parent);
    QVERIFY(!generated.isEmpty());
    // A planned home first, as a plan is sent; the firmware leaves it off.
    QList<MissionItem *> toSend{new MissionItem(0, MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL, 0, 0, 0, 0,
                                                origin.latitude(), origin.longitude(), 400, true, false)};
    for (const MissionItem *missionItem : generated) {
        toSend.append(new MissionItem(*missionItem));
    }
    MissionManager *missionManager = _connection->vehicle->missionManager();
    QSignalSpy complete(missionManager, &PlanManager::sendComplete);
    missionManager->writeMissionItems(toSend);
    QVERIFY(TestWait::forSignals(complete));
    QCOMPARE(complete.first().first().toBool(), false);

    const auto onVehicle = _connection->sim.missionItems(MAV_MISSION_TYPE_MISSION);
    QCOMPARE(onVehicle.count(), generated.count());
    for (int i = 0; i < generated.count(); ++i) {
        const MissionItem *sent = generated[i];
        QCOMPARE(int(onVehicle[i].command), int(sent->command()));
        QCOMPARE(onVehicle[i].param1, float(sent->param1()));
        if (sent->command() == MAV_CMD_NAV_WAYPOINT) {
            QCOMPARE(onVehicle[i].z, float(sent->param7()));
            // Above terrain the ground is 400 m everywhere: the distance stays 50 m.
            const float expected = mode == int(PlanAltitude::AltitudeFrameCalcAboveTerrain) ? 450.0f : 50.0f;
            QCOMPARE(onVehicle[i].z, expected);
        }
    }
}

ZVR_VEHICLE_TEST_MAIN(TransectStyleVehicleTest)
#include "TransectStyleVehicleTest.moc"
