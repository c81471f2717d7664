#include "PlanTestSupport.h"
#include "PlanTestCorePlugin.h"

#include "../../Terrain/TerrainTestServer.h"
#include "FlightPathSegment.h"
#include "MissionFlightStatusCalculator.h"
#include "MissionSettingsItem.h"
#include "PlanViewSettings.h"
#include "SpeedSection.h"
#include "TakeoffMissionItem.h"
#include "TerrainTestTiles.h"

#include <QtTest/QTest>

using namespace PlanTestSupport;

namespace {

const QGeoCoordinate kFlightStatusHome(47.0, 8.0, 0.0);

// A started plan-view mission whose planned home is kFlightStatusHome, and the calculator
// run over it as the controller runs it.
struct FlightStatusPlan {
    FlightStatusPlan(MAV_AUTOPILOT firmware, MAV_TYPE type)
        : plan(offlinePlan(firmware, type))
        , mission(plan->missionController())
    {
        PlanTestSupport::dropTerrainPathQueries(plan.get());
        mission->start(false);
        mission->setHomePosition(kFlightStatusHome);
    }
    // A waypoint (or other command) north of home, at that altitude above home.
    SimpleMissionItem *append(int command, double northMeters, double altitude = 100.0)
    {
        auto *item = qobject_cast<SimpleMissionItem *>(
            mission->insertSimpleMissionItem(kFlightStatusHome.atDistanceAndAzimuth(northMeters, 0), -1));
        item->setCommand(command);
        if (item->specifiesCoordinate()) {
            item->setCoordinate(kFlightStatusHome.atDistanceAndAzimuth(northMeters, 0));
            item->altitude()->setRawValue(altitude);
        }
        return item;
    }
    TakeoffMissionItem *takeoff(double altitude)
    {
        auto *item = qobject_cast<TakeoffMissionItem *>(mission->insertTakeoffItem(QGeoCoordinate(), -1));
        item->altitude()->setRawValue(altitude);
        return item;
    }
    void recalc(bool vtolTakeoff = false)
    {
        calculator.recalc(mission->visualItems(), mission->settingsItem(), plan->controllerVehicle(),
                          plan->managerVehicle(), SettingsManager::instance()->appSettings(),
                          SettingsManager::instance()->planViewSettings(), vtolTakeoff);
    }
    const MissionFlightStatus_t &status() const { return calculator.status; }

    std::unique_ptr<PlanMasterController> plan;
    MissionController *mission;
    MissionFlightStatusCalculator calculator;
};

} // namespace

// Distances, times, battery estimate and altitude range of a mission, worked out by hand.
class MissionFlightStatusTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void settingsItemAlone();
    void takeoffClimbAndLeg();
    void firstWaypointWithoutTakeoff();
    void returnLegWithDescent();
    void itemsAfterLand();
    void vtolTransitions();
    void roiClearsGimbal();
    void terrainCollision_data();
    void terrainCollision();
    void batteryEstimate_data();
    void batteryEstimate();
    void stoppedSpeedKeepsSpeedInForce();
    void patternTelemetryFromHome();

private:
    QTemporaryDir _settingsDir;
    LoopbackHttpServer _elevationServer;
    ZVRManualClock _clock{1000000};
};

void MissionFlightStatusTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
    TerrainTestServer::setUp(_elevationServer, _clock);
    // Path terrain is not what these tests look at; no query leaves the segments.
    PlanTestPattern::registerWithCorePlugin();
}

void MissionFlightStatusTest::init()
{
    AppSettings *app = SettingsManager::instance()->appSettings();
    app->offlineEditingHoverSpeed()->setRawValue(5.0);
    app->offlineEditingCruiseSpeed()->setRawValue(15.0);
    app->batteryPercentRemainingAnnounce()->setRawValue(30);
    SettingsManager::instance()->planViewSettings()->showGimbalOnlyWhenSet()->setRawValue(false);
}

void MissionFlightStatusTest::settingsItemAlone()
{
    FlightStatusPlan plan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    plan.recalc();
    QCOMPARE(plan.status().totalDistance, 0.0);
    QCOMPARE(plan.status().plannedDistance, 0.0);
    QCOMPARE(plan.status().totalTime, 0.0);
    QVERIFY(qIsNaN(plan.calculator.minAMSLAltitude));
    QVERIFY(qIsNaN(plan.calculator.maxAMSLAltitude));
    QVERIFY(qIsNaN(plan.mission->settingsItem()->altPercent()));
}

void MissionFlightStatusTest::takeoffClimbAndLeg()
{
    FlightStatusPlan plan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    plan.takeoff(30.0);
    SimpleMissionItem *waypoint = plan.append(MAV_CMD_NAV_WAYPOINT, 500.0, 30.0);
    plan.recalc();

    // 30 m of climb at 3 m/s, then 500 m at 5 m/s, all hovering.
    QVERIFY(qAbs(plan.status().hoverTime - 110.0) < 1e-6);
    QVERIFY(qAbs(plan.status().totalTime - 110.0) < 1e-6);
    QCOMPARE(plan.status().cruiseTime, 0.0);
    QVERIFY(qAbs(plan.status().hoverDistance - 500.0) < 0.01);
    QVERIFY(qAbs(plan.status().totalDistance - 500.0) < 0.01);
    QVERIFY(qAbs(plan.status().maxTelemetry - 500.0) < 0.01);
    QVERIFY(qAbs(waypoint->distance() - 500.0) < 0.01);
    QCOMPARE(waypoint->altDifference(), 0.0);
    // The planned home joins the altitude range once the mission leaves from it.
    QCOMPARE(plan.calculator.minAMSLAltitude, 0.0);
    QCOMPARE(plan.calculator.maxAMSLAltitude, 30.0);
    // Every firmware plugin reports no battery data.
    QCOMPARE(plan.status().batteryChangePoint, -1);
    QCOMPARE(plan.status().batteriesRequired, -1);
}

void MissionFlightStatusTest::firstWaypointWithoutTakeoff()
{
    FlightStatusPlan plan(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    SimpleMissionItem *first = plan.append(MAV_CMD_NAV_WAYPOINT, 200.0);
    SimpleMissionItem *second = plan.append(MAV_CMD_NAV_WAYPOINT, 700.0);
    plan.recalc();

    QCOMPARE(first->distance(), 0.0);
    QVERIFY(qAbs(second->distance() - 500.0) < 0.01);
    QVERIFY(qAbs(second->distanceFromStart() - 500.0) < 0.01);
    QVERIFY(qAbs(plan.status().totalTime - 100.0) < 0.01);
    QCOMPARE(plan.calculator.minAMSLAltitude, 100.0);
}

void MissionFlightStatusTest::returnLegWithDescent()
{
    FlightStatusPlan plan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    plan.append(MAV_CMD_NAV_WAYPOINT, 300.0, 100.0);
    plan.append(MAV_CMD_NAV_RETURN_TO_LAUNCH, 0.0);
    SimpleMissionItem *after = plan.append(MAV_CMD_NAV_WAYPOINT, 900.0);
    plan.recalc();

    // 300 m back at 5 m/s and 100 m down at 1 m/s; the return leg is planned, not part of the total.
    QVERIFY(qAbs(plan.status().totalTime - 160.0) < 0.01);
    QVERIFY(qAbs(plan.status().plannedDistance - 300.0) < 0.01);
    QCOMPARE(plan.status().totalDistance, 0.0);
    QCOMPARE(after->distance(), 0.0);
    QCOMPARE(after->azimuth(), 0.0);
}

void MissionFlightStatusTest::itemsAfterLand()
{
    FlightStatusPlan plan(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    plan.append(MAV_CMD_NAV_WAYPOINT, 0.0);
    plan.append(MAV_CMD_NAV_LAND, 100.0, 0.0);
    SimpleMissionItem *afterLand = plan.append(MAV_CMD_NAV_WAYPOINT, 300.0);
    SimpleMissionItem *later = plan.append(MAV_CMD_NAV_WAYPOINT, 700.0);
    plan.recalc();

    // The leg out of a landing counts nowhere; later legs count in the distance but not the time.
    QCOMPARE(afterLand->distance(), 0.0);
    QCOMPARE(afterLand->altDifference(), 100.0);
    QVERIFY(qAbs(afterLand->distanceFromStart() - 100.0) < 0.01);
    QVERIFY(qAbs(later->distance() - 400.0) < 0.01);
    QVERIFY(qAbs(plan.status().totalDistance - 500.0) < 0.01);
    QVERIFY(qAbs(plan.status().plannedDistance - 100.0) < 0.01);
    QVERIFY(qAbs(plan.status().totalTime - 20.0) < 0.01);
}

void MissionFlightStatusTest::vtolTransitions()
{
    FlightStatusPlan plan(MAV_AUTOPILOT_PX4, MAV_TYPE_VTOL_TAILSITTER_QUADROTOR);
    plan.append(MAV_CMD_NAV_WAYPOINT, 0.0);
    plan.append(MAV_CMD_DO_VTOL_TRANSITION, 0.0)->missionItem().setParam1(MAV_VTOL_STATE_MC);
    plan.append(MAV_CMD_NAV_WAYPOINT, 100.0);
    plan.append(MAV_CMD_DO_VTOL_TRANSITION, 0.0)->missionItem().setParam1(MAV_VTOL_STATE_FW);
    SimpleMissionItem *speed = plan.append(MAV_CMD_DO_CHANGE_SPEED, 0.0);
    speed->missionItem().setParam2(20.0);
    plan.append(MAV_CMD_NAV_WAYPOINT, 1100.0);
    // A mode that is not a number changes nothing.
    plan.append(MAV_CMD_DO_VTOL_TRANSITION, 0.0)->missionItem().setParam1(qQNaN());
    plan.append(MAV_CMD_NAV_WAYPOINT, 2100.0);
    plan.recalc();

    QVERIFY(qAbs(plan.status().hoverDistance - 100.0) < 0.01);
    QVERIFY(qAbs(plan.status().hoverTime - 20.0) < 0.01);
    QVERIFY(qAbs(plan.status().cruiseDistance - 2000.0) < 0.01);
    // The change of speed in cruise sets the cruise speed, not the hover speed.
    QVERIFY(qAbs(plan.status().cruiseTime - 100.0) < 0.01);
    QCOMPARE(plan.status().cruiseSpeed, 20.0);
    QCOMPARE(plan.status().hoverSpeed, 5.0);
    QCOMPARE(plan.status().currentSpeed, 20.0);
}

void MissionFlightStatusTest::roiClearsGimbal()
{
    FlightStatusPlan plan(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    SimpleMissionItem *mount = plan.append(MAV_CMD_DO_MOUNT_CONTROL, 0.0);
    mount->missionItem().setParam1(-45.0);
    mount->missionItem().setParam3(30.0);
    mount->missionItem().setParam7(MAV_MOUNT_MODE_MAVLINK_TARGETING);
    SimpleMissionItem *aimed = plan.append(MAV_CMD_NAV_WAYPOINT, 100.0);
    plan.append(MAV_CMD_DO_SET_ROI_LOCATION, 200.0);
    SimpleMissionItem *afterRoi = plan.append(MAV_CMD_NAV_WAYPOINT, 300.0);
    plan.recalc();

    QCOMPARE(aimed->missionGimbalYaw(), 30.0);
    QVERIFY(qIsNaN(afterRoi->missionGimbalYaw()));

    // Shown only when set: an item that sets no yaw clears it.
    SettingsManager::instance()->planViewSettings()->showGimbalOnlyWhenSet()->setRawValue(true);
    SimpleMissionItem *mountAgain = plan.append(MAV_CMD_DO_MOUNT_CONTROL, 0.0);
    mountAgain->missionItem().setParam3(10.0);
    mountAgain->missionItem().setParam7(MAV_MOUNT_MODE_MAVLINK_TARGETING);
    plan.append(MAV_CMD_NAV_WAYPOINT, 400.0);
    SimpleMissionItem *unset = plan.append(MAV_CMD_NAV_WAYPOINT, 500.0);
    plan.recalc();
    QVERIFY(qIsNaN(unset->missionGimbalYaw()));
}

void MissionFlightStatusTest::terrainCollision_data()
{
    QTest::addColumn<double>("altitude");
    QTest::addColumn<bool>("collision");
    QTest::newRow("at terrain height") << 300.0 << false;
    QTest::newRow("1 cm below") << 299.99 << true;
}

void MissionFlightStatusTest::terrainCollision()
{
    QFETCH(double, altitude);
    QFETCH(bool, collision);

    FlightStatusPlan plan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    const QGeoCoordinate over = kFlightStatusHome.atDistanceAndAzimuth(2000, 90);
    // Every height asked is held, so no download fails and no answer waits.
    TerrainTestTiles::holdFlatTile(kFlightStatusHome, 0);
    TerrainTestTiles::holdFlatTile(over, 300);
    TerrainTestTiles::holdFlatTile(over.atDistanceAndAzimuth(100, 90), 300);
    SimpleMissionItem *low = plan.append(MAV_CMD_NAV_WAYPOINT, 0.0);
    low->setAltitudeFrame(PlanAltitude::AltitudeFrameAbsolute);
    low->setCoordinate(over);
    low->altitude()->setRawValue(altitude);
    SimpleMissionItem *high = plan.append(MAV_CMD_NAV_WAYPOINT, 0.0);
    high->setAltitudeFrame(PlanAltitude::AltitudeFrameAbsolute);
    high->setCoordinate(over.atDistanceAndAzimuth(100, 90));
    high->altitude()->setRawValue(400.0);
    QTRY_COMPARE(low->terrainAltitude(), 300.0);
    plan.recalc();

    QCOMPARE(low->terrainCollision(), collision);
    QCOMPARE(low->altPercent(), 0.0);
    QVERIFY(qAbs(low->terrainPercent() - (300.0 - altitude) / (400.0 - altitude)) < 1e-9);
    QCOMPARE(high->altPercent(), 1.0);
}

void MissionFlightStatusTest::batteryEstimate_data()
{
    QTest::addColumn<int>("announce");
    QTest::addColumn<double>("hoverAmps");
    QTest::addColumn<int>("batteries");
    QTest::addColumn<int>("changePoint");
    // 110 s of hover on a 1000 mAh battery: 60 usable amp-minutes with nothing held back.
    QTest::newRow("one battery") << 0 << 30.0 << 1 << 0;
    QTest::newRow("second battery for the waypoint leg") << 0 << 60.0 << 2 << 1;
    QTest::newRow("nothing usable") << 100 << 30.0 << -1 << 0;
}

void MissionFlightStatusTest::batteryEstimate()
{
    QFETCH(int, announce);
    QFETCH(double, hoverAmps);
    QFETCH(int, batteries);
    QFETCH(int, changePoint);

    SettingsManager::instance()->appSettings()->batteryPercentRemainingAnnounce()->setRawValue(announce);
    FlightStatusPlan plan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    plan.calculator.setBatteryDataSource([hoverAmps](Vehicle *, int &mAh, double &hover, double &cruise) {
        mAh = 1000;
        hover = hoverAmps;
        cruise = 0.0;
    });
    plan.takeoff(30.0);
    plan.append(MAV_CMD_NAV_WAYPOINT, 500.0, 30.0);
    plan.recalc();

    QCOMPARE(plan.status().batteriesRequired, batteries);
    QCOMPARE(plan.status().batteryChangePoint, changePoint);
    QVERIFY(qIsFinite(plan.status().hoverAmpMinutes));
}

void MissionFlightStatusTest::stoppedSpeedKeepsSpeedInForce()
{
    FlightStatusPlan plan(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    SpeedSection *speed = plan.mission->settingsItem()->speedSection();
    speed->setSpecifyFlightSpeed(true);
    speed->flightSpeed()->setRawValue(0.0);
    plan.append(MAV_CMD_NAV_WAYPOINT, 0.0);
    plan.append(MAV_CMD_NAV_WAYPOINT, 500.0);
    plan.recalc();

    QCOMPARE(plan.status().hoverSpeed, 5.0);
    QVERIFY(qAbs(plan.status().totalTime - 100.0) < 0.01);
}

void MissionFlightStatusTest::patternTelemetryFromHome()
{
    FlightStatusPlan plan(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    const QGeoCoordinate center = kFlightStatusHome.atDistanceAndAzimuth(1000, 0);
    auto *pattern = qobject_cast<PlanTestPattern *>(
        plan.mission->insertComplexMissionItem(QString::fromLatin1(PlanTestPattern::kName), center, -1));
    QVERIFY(pattern);
    pattern->setPatternDistance(400.0);
    plan.recalc();

    // The far corner of the square seen from home, not from the pattern's own exit.
    const double farCorner = kFlightStatusHome.distanceTo(pattern->exitCoordinate());
    QVERIFY(farCorner > 1000.0);
    QVERIFY(qAbs(plan.status().maxTelemetry - farCorner) < 0.01);
    QVERIFY(qAbs(plan.status().totalDistance - 400.0) < 0.01);
    QVERIFY(qAbs(plan.status().totalTime - 80.0) < 0.01);
}

QTEST_MAIN(MissionFlightStatusTest)
#include "MissionFlightStatusTest.moc"
