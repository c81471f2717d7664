#include "../../Vehicle/ConnectedSimulatedVehicle.h"
#include "TestWait.h"

#include "FlightPathSegment.h"
#include "MissionController.h"
#include "MissionItem.h"
#include "MissionManager.h"
#include "PlanManager.h"
#include "PlanMasterController.h"
#include "StructureScanComplexItem.h"
#include "StructureScanPlanCreator.h"

#include <memory>

using namespace ConnectedSimulatedVehicle;

// A plan from the structure-scan template for a simulated multirotor, its outline drawn,
// sent to the vehicle: the scan's items arrive between takeoff and return.
class StructureScanVehicleTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase();
    void templateSentToVehicle();
};

void StructureScanVehicleTest::cleanupTestCase()
{
    PlanManager::setTimings({});
}

void StructureScanVehicleTest::templateSentToVehicle()
{
    auto connection = std::make_unique<Connection>();
    connection->sim.setAutopilot(MAV_AUTOPILOT_PX4);
    connection->sim.setVehicleType(MAV_TYPE_QUADROTOR);
    QVERIFY(connection->connect());
    Vehicle *vehicle = connection->vehicle;

    PlanMasterController plan;
    plan.setTerrainPathRequester([](TerrainPathQuery *, const QGeoCoordinate &, const QGeoCoordinate &) {});
    plan.setFlyView(false);
    plan.startStaticActiveVehicle(vehicle);
    MissionController *mission = plan.missionController();
    StructureScanPlanCreator creator(&plan);
    const QGeoCoordinate center(47.3977, 8.5456);
    creator.createPlan(center);
    auto *scan = mission->visualItems()->value<StructureScanComplexItem>(2);
    QVERIFY(scan);
    QVERIFY(scan->wizardMode());

    scan->cameraCalc()->setCameraBrand(CameraCalc::xlatManualCameraName());
    scan->cameraCalc()->adjustedFootprintFrontal()->setRawValue(25.0);
    scan->cameraCalc()->distanceToSurface()->setRawValue(15.0);
    scan->structureHeight()->setRawValue(100.0);
    scan->scanBottomAlt()->setRawValue(50.0);
    scan->structurePolygon()->setPath({center, center.atDistanceAndAzimuth(60, 0),
                                       center.atDistanceAndAzimuth(85, 45), center.atDistanceAndAzimuth(60, 90)});
    QVERIFY(!scan->wizardMode());
    QCOMPARE(scan->layers()->rawValue().toInt(), 2);
    QCOMPARE(scan->lastSequenceNumber() - scan->sequenceNumber() + 1, 18);

    PlanManager *missionManager = vehicle->missionManager();
    QSignalSpy sent(missionManager, &PlanManager::sendComplete);
    mission->sendToVehicle();
    QVERIFY(TestWait::until([&] { return !sent.isEmpty(); }));
    QCOMPARE(sent.first().first().toBool(), false);

    QSignalSpy read(missionManager, &PlanManager::newMissionItemsAvailable);
    missionManager->loadFromVehicle();
    QVERIFY(TestWait::until([&] { return !read.isEmpty(); }));
    const QList<MissionItem *> items = missionManager->missionItems();
    // Takeoff, the 18 scan items, return; whether home comes back first is the firmware's business.
    const int home = int(items.count()) - 20;
    QVERIFY(home == 0 || home == 1);
    QCOMPARE(int(items.at(home)->command()), int(MAV_CMD_NAV_TAKEOFF));
    QCOMPARE(int(items.at(home + 2)->command()), int(MAV_CMD_DO_SET_ROI_WPNEXT_OFFSET));
    QCOMPARE(int(items.at(home + 17)->command()), int(MAV_CMD_DO_SET_ROI_NONE));
    QCOMPARE(int(items.at(home + 19)->command()), int(MAV_CMD_NAV_RETURN_TO_LAUNCH));
}

ZVR_VEHICLE_TEST_MAIN(StructureScanVehicleTest)
#include "StructureScanVehicleTest.moc"
