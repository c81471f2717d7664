#include "PlanTestSupport.h"

#include "GeoFenceController.h"
#include "RallyPointController.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace PlanTestSupport;

// What every plan item reads from its plan: the offline vehicle, the manager vehicle and
// the plan-wide altitude frame.
class PlanContextTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(initEnvironment(_settingsDir)); }

    void controllerVehicleFollowsOfflineSettings_data();
    void controllerVehicleFollowsOfflineSettings();
    void globalAltitudeFrameDefault_data();
    void globalAltitudeFrameDefault();
    void managerVehicleAndOffline();
    void elementControllersKnowTheirPlan();

private:
    QTemporaryDir _settingsDir;
};

void PlanContextTest::controllerVehicleFollowsOfflineSettings_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("type");
    for (int firmware : {int(MAV_AUTOPILOT_PX4), int(MAV_AUTOPILOT_ARDUPILOTMEGA)}) {
        for (int type : {2, 1, 20, 10, 11, 12}) {
            QTest::addRow("%s type %d", firmware == MAV_AUTOPILOT_PX4 ? "PX4" : "ArduPilot", type) << firmware << type;
        }
    }
}

void PlanContextTest::controllerVehicleFollowsOfflineSettings()
{
    QFETCH(int, firmware);
    QFETCH(int, type);

    auto plan = offlinePlan(MAV_AUTOPILOT(firmware), MAV_TYPE(type));
    Vehicle *vehicle = plan->controllerVehicle();
    QVERIFY(vehicle);
    QVERIFY(vehicle->isOfflineEditingVehicle());
    QCOMPARE(int(vehicle->firmwareType()), firmware);
    QCOMPARE(int(vehicle->vehicleType()), type);

    // Later changes of the settings are followed, not only the values at construction.
    const MAV_AUTOPILOT otherFirmware = firmware == MAV_AUTOPILOT_PX4 ? MAV_AUTOPILOT_ARDUPILOTMEGA : MAV_AUTOPILOT_PX4;
    const MAV_TYPE otherType = type == MAV_TYPE_FIXED_WING ? MAV_TYPE_QUADROTOR : MAV_TYPE_FIXED_WING;
    setOfflineVehicle(otherFirmware, otherType);
    QCOMPARE(vehicle->firmwareType(), otherFirmware);
    QCOMPARE(vehicle->vehicleType(), otherType);
    QCOMPARE(plan->controllerVehicle(), vehicle);
}

void PlanContextTest::globalAltitudeFrameDefault_data()
{
    QTest::addColumn<int>("global");
    QTest::addColumn<int>("expectedDefault");
    QTest::newRow("Mixed") << int(PlanAltitude::AltitudeFrameMixed) << int(PlanAltitude::AltitudeFrameRelative);
    QTest::newRow("Relative") << int(PlanAltitude::AltitudeFrameRelative)
                              << int(PlanAltitude::AltitudeFrameRelative);
    QTest::newRow("Absolute") << int(PlanAltitude::AltitudeFrameAbsolute)
                              << int(PlanAltitude::AltitudeFrameAbsolute);
    QTest::newRow("Terrain") << int(PlanAltitude::AltitudeFrameTerrain) << int(PlanAltitude::AltitudeFrameTerrain);
}

void PlanContextTest::globalAltitudeFrameDefault()
{
    QFETCH(int, global);
    QFETCH(int, expectedDefault);

    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    MissionController *mission = plan->missionController();
    QCOMPARE(mission->globalAltitudeFrame(), PlanAltitude::AltitudeFrameRelative);
    QVERIFY(!mission->plannedHomePosition().isValid());

    QSignalSpy changed(mission, &MissionController::globalAltitudeFrameChanged);
    mission->setGlobalAltitudeFrame(PlanAltitude::AltitudeFrame(global));
    QCOMPARE(changed.count(), global == PlanAltitude::AltitudeFrameRelative ? 0 : 1);
    QCOMPARE(int(mission->globalAltitudeFrameDefault()), expectedDefault);
}

void PlanContextTest::managerVehicleAndOffline()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    QCOMPARE(plan->managerVehicle(), plan->controllerVehicle());
    QVERIFY(plan->offline());

    // No vehicle is active here, so starting keeps the plan offline.
    QSignalSpy managerChanged(plan.get(), &PlanMasterController::managerVehicleChanged);
    QSignalSpy offlineChanged(plan.get(), &PlanMasterController::offlineChanged);
    plan->start();
    QVERIFY(plan->offline());
    QCOMPARE(managerChanged.count(), 0);

    Vehicle other(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    plan->startStaticActiveVehicle(&other);
    QCOMPARE(plan->managerVehicle(), &other);
    QVERIFY(!plan->offline());
    QCOMPARE(managerChanged.count(), 1);
    QCOMPARE(offlineChanged.count(), 1);
    QCOMPARE(offlineChanged.first().first().toBool(), false);

    plan->startStaticActiveVehicle(nullptr);
    QCOMPARE(plan->managerVehicle(), plan->controllerVehicle());
    QVERIFY(plan->offline());
    QCOMPARE(offlineChanged.count(), 2);
}

void PlanContextTest::elementControllersKnowTheirPlan()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    const QList<PlanElementController *> elements = {plan->missionController(), plan->geoFenceController(),
                                                     plan->rallyPointController()};
    for (PlanElementController *element : elements) {
        QCOMPARE(element->masterController(), plan.get());
        QVERIFY(!element->flyView());
    }
    plan->setFlyView(true);
    plan->start();
    for (PlanElementController *element : elements) {
        QVERIFY(element->flyView());
    }
}

QTEST_MAIN(PlanContextTest)
#include "PlanContextTest.moc"
