#include "../../Vehicle/ConnectedSimulatedVehicle.h"
#include "PlanTestSupport.h"
#include "TestWait.h"

#include "CameraSection.h"
#include "FixedWingLandingComplexItem.h"
#include "VTOLLandingComplexItem.h"
#include "FlightPathSegment.h"
#include "MissionManager.h"
#include "MissionSettingsItem.h"
#include "PlanManager.h"
#include "SpeedSection.h"
#include "TakeoffMissionItem.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using namespace ConnectedSimulatedVehicle;

namespace {

constexpr int kSyncTestWaitMs = 10000;
// PX4's AUTO main mode with the MISSION sub mode.
constexpr uint32_t kSyncTestPX4MissionMode = (4u << 16) | (4u << 24);

mavlink_mission_item_int_t syncTestItem(uint16_t seq, MAV_CMD command, double lat, double lon, float alt,
                                        MAV_FRAME frame = MAV_FRAME_GLOBAL_RELATIVE_ALT)
{
    mavlink_mission_item_int_t item{};
    item.seq = seq;
    item.command = command;
    item.frame = frame;
    item.autocontinue = 1;
    item.x = int32_t(lat * 1e7);
    item.y = int32_t(lon * 1e7);
    item.z = alt;
    item.mission_type = MAV_MISSION_TYPE_MISSION;
    return item;
}

// n waypoints north of a point, numbered from first.
QList<mavlink_mission_item_int_t> syncTestWaypoints(int n, uint16_t first = 0)
{
    QList<mavlink_mission_item_int_t> items;
    for (int i = 0; i < n; ++i) {
        items.append(syncTestItem(uint16_t(first + i), MAV_CMD_NAV_WAYPOINT, 47.40 + 0.001 * i, 8.55, 50));
    }
    return items;
}

} // namespace

// The mission controller against a simulated PX4 and ArduPilot quadrotor: what goes up is
// what the plan converts to, what comes down is folded back into editable items, and the
// fly view follows the vehicle's progress.
class MissionControllerSyncTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void uploadSendsTheConvertedList_data();
    void uploadSendsTheConvertedList();
    void uploadRefusedWhileBusy();
    void unrequestedDownload_data();
    void unrequestedDownload();
    void arduPilotHomeItem_data();
    void arduPilotHomeItem();
    void downloadedTakeoffBecomesTakeoffItem();
    void downloadFoldsLandingBeforeSections();
    void settingsScanOnlyInPlanView_data();
    void settingsScanOnlyInPlanView();
    void roundTripRecognisesSettings();
    void flyViewFollowsCurrentItem();
    void resumeMissionIndex_data();
    void resumeMissionIndex();
    void resumeMissionPassesVehicleIndex();
    void flyViewReloadsAfterUploadAndRemoveAll();
    void preCheck_data();
    void preCheck();
    void planViewHomeFollowsVehicle_data();
    void planViewHomeFollowsVehicle();

private:
    Connection &_connection(MAV_AUTOPILOT firmware)
    {
        return firmware == MAV_AUTOPILOT_PX4 ? *_px4 : *_apm;
    }
    // A plan for that vehicle, its offline vehicle matching it unless told otherwise.
    std::unique_ptr<PlanMasterController> _plan(MAV_AUTOPILOT firmware, bool flyView,
                                                MAV_TYPE offlineType = MAV_TYPE_QUADROTOR)
    {
        PlanTestSupport::setOfflineVehicle(firmware, offlineType);
        auto plan = std::make_unique<PlanMasterController>();
        PlanTestSupport::dropTerrainPathQueries(plan.get());
        plan->setFlyView(flyView);
        plan->startStaticActiveVehicle(_connection(firmware).vehicle);
        return plan;
    }
    // Loads the vehicle's mission into the controller and waits for it.
    static bool _download(MissionController *controller)
    {
        // Whatever the last case left running ends first, or the request would be refused.
        if (!TestWait::until([controller] { return !controller->syncInProgress(); })) {
            qWarning() << "mission manager stayed busy";
            return false;
        }
        QSignalSpy loaded(controller, &MissionController::newItemsFromVehicle);
        QSignalSpy errors(controller->masterController()->managerVehicle()->missionManager(), &PlanManager::error);
        controller->loadFromVehicle();
        if (!controller->syncInProgress()) {
            qWarning() << "download did not start";
            return false;
        }
        const bool ok = TestWait::forSignals(loaded);
        for (const QList<QVariant> &error : std::as_const(errors)) {
            qWarning() << "download error" << error;
        }
        return ok;
    }
    static bool _waitSent(Vehicle *vehicle, const std::function<void()> &send)
    {
        QSignalSpy sent(vehicle->missionManager(), &PlanManager::sendComplete);
        send();
        return TestWait::forSignals(sent) && !sent.first().first().toBool();
    }

    std::unique_ptr<Connection> _px4;
    std::unique_ptr<Connection> _apm;
};

void MissionControllerSyncTest::initTestCase()
{
    // The simulated vehicle answers every request, so no wait may run out: on a busy machine
    // a stall of the process outlasts short waits and their repeats, failing a download.
    PlanManager::setTimings({std::chrono::seconds(10), std::chrono::seconds(10), 6, std::chrono::seconds(10)});
    _px4 = std::make_unique<Connection>();
    _px4->sim.setSystemId(1);
    _px4->sim.setAutopilot(MAV_AUTOPILOT_PX4);
    _px4->sim.setVehicleType(MAV_TYPE_QUADROTOR);
    QVERIFY(_px4->connect());
    _apm = std::make_unique<Connection>();
    _apm->sim.setSystemId(2);
    _apm->sim.setAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA);
    _apm->sim.setVehicleType(MAV_TYPE_QUADROTOR);
    QVERIFY(_apm->connect());
}

void MissionControllerSyncTest::cleanupTestCase()
{
    _apm.reset();
    _px4.reset();
    PlanManager::setTimings({});
}

void MissionControllerSyncTest::init()
{
    for (Connection *connection : {_px4.get(), _apm.get()}) {
        connection->sim.setMissionItems(MAV_MISSION_TYPE_MISSION, {});
        connection->sim.setMissionAnswerDelay(0);
        connection->sim.setArmed(false);
        connection->sim.setBaseCustomMode(MAV_MODE_FLAG_CUSTOM_MODE_ENABLED, 0);
    }
}

void MissionControllerSyncTest::uploadSendsTheConvertedList_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("waypoints");
    QTest::newRow("PX4 settings only") << int(MAV_AUTOPILOT_PX4) << 0;
    QTest::newRow("PX4 three waypoints") << int(MAV_AUTOPILOT_PX4) << 3;
    QTest::newRow("ArduPilot settings only") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << 0;
    QTest::newRow("ArduPilot three waypoints") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << 3;
}

void MissionControllerSyncTest::uploadSendsTheConvertedList()
{
    QFETCH(int, firmware);
    QFETCH(int, waypoints);
    Connection &connection = _connection(MAV_AUTOPILOT(firmware));
    // Something already on the vehicle, which a settings-only upload must clear.
    connection.sim.setMissionItems(MAV_MISSION_TYPE_MISSION, syncTestWaypoints(2));

    auto plan = _plan(MAV_AUTOPILOT(firmware), false);
    MissionController *controller = plan->missionController();
    for (int i = 0; i < waypoints; ++i) {
        controller->insertSimpleMissionItem(QGeoCoordinate(47.40 + 0.001 * i, 8.55), i + 1);
    }
    QVERIFY(controller->dirty() || waypoints == 0);

    QObject owner;
    QList<MissionItem *> expected;
    MissionController::_convertToMissionItems(controller->visualItems(), expected, &owner);
    if (waypoints == 0) {
        expected.clear();
    } else if (firmware == MAV_AUTOPILOT_PX4) {
        expected.removeFirst(); // PX4 keeps no home item
    }

    QSignalSpy sent(connection.vehicle->missionManager(), &PlanManager::sendComplete);
    controller->sendToVehicle();
    // Clean at once, before the vehicle has answered.
    QVERIFY(!controller->dirty());
    QVERIFY(TestWait::forSignals(sent));
    QCOMPARE(sent.first().first().toBool(), false);

    const auto onVehicle = connection.sim.missionItems(MAV_MISSION_TYPE_MISSION);
    QCOMPARE(onVehicle.count(), expected.count());
    for (int i = 0; i < expected.count(); ++i) {
        QCOMPARE(int(onVehicle[i].command), int(expected[i]->command()));
        QCOMPARE(int(onVehicle[i].frame), int(expected[i]->frame()));
        // Degrees travel as 1e-7 integers.
        QVERIFY(qAbs(onVehicle[i].x - expected[i]->param5() * 1e7) <= 1.0);
        QVERIFY(qAbs(onVehicle[i].y - expected[i]->param6() * 1e7) <= 1.0);
        QCOMPARE(onVehicle[i].z, float(expected[i]->param7()));
    }
}

void MissionControllerSyncTest::uploadRefusedWhileBusy()
{
    Connection &connection = *_px4;
    auto plan = _plan(MAV_AUTOPILOT_PX4, false);
    MissionController *controller = plan->missionController();
    controller->insertSimpleMissionItem(QGeoCoordinate(47.40, 8.55), 1);
    QVERIFY(controller->dirty());

    connection.sim.setMissionAnswerDelay(300);
    connection.vehicle->missionManager()->loadFromVehicle();
    QVERIFY(controller->syncInProgress());
    const int sentBefore = connection.sim.receivedCount(MAVLINK_MSG_ID_MISSION_COUNT);
    QTest::ignoreMessage(QtCriticalMsg, "MissionControllerLog::sendToVehicle called while syncInProgress");
    controller->sendToVehicle();
    QVERIFY(controller->dirty());
    QTRY_VERIFY(!controller->syncInProgress());
    QCOMPARE(connection.sim.receivedCount(MAVLINK_MSG_ID_MISSION_COUNT), sentBefore);
    QVERIFY(controller->dirty());
}

void MissionControllerSyncTest::unrequestedDownload_data()
{
    QTest::addColumn<bool>("flyView");
    QTest::newRow("plan view keeps the edited plan") << false;
    QTest::newRow("fly view follows the vehicle") << true;
}

void MissionControllerSyncTest::unrequestedDownload()
{
    QFETCH(bool, flyView);
    Connection &connection = *_px4;
    connection.sim.setMissionItems(MAV_MISSION_TYPE_MISSION, syncTestWaypoints(4));
    auto plan = _plan(MAV_AUTOPILOT_PX4, flyView);
    MissionController *controller = plan->missionController();

    // A requested download replaces whatever is there, and leaves the request flag clear.
    QVERIFY(_download(controller));
    QCOMPARE(controller->visualItems()->count(), 5);

    controller->insertSimpleMissionItem(QGeoCoordinate(47.5, 8.6), 5);
    QCOMPARE(controller->visualItems()->count(), 6);
    QmlObjectListModel *editedList = controller->visualItems();

    // The vehicle's mission read by someone else, as at connect.
    connection.sim.setMissionItems(MAV_MISSION_TYPE_MISSION, syncTestWaypoints(2));
    QSignalSpy newItems(controller, &MissionController::newItemsFromVehicle);
    QSignalSpy read(connection.vehicle->missionManager(), &PlanManager::newMissionItemsAvailable);
    connection.vehicle->missionManager()->loadFromVehicle();
    QVERIFY(TestWait::forSignals(read));

    if (flyView) {
        QCOMPARE(newItems.count(), 1);
        QCOMPARE(controller->visualItems()->count(), 3);
    } else {
        QCOMPARE(newItems.count(), 0);
        QCOMPARE(controller->visualItems(), editedList);
        QCOMPARE(controller->visualItems()->count(), 6);
    }
}

void MissionControllerSyncTest::arduPilotHomeItem_data()
{
    QTest::addColumn<double>("homeLat");
    QTest::addColumn<int>("waypoints");
    QTest::addColumn<bool>("homeTaken");
    QTest::newRow("home and waypoints") << 47.39 << 2 << true;
    QTest::newRow("home unset at 0,0") << 0.0 << 2 << false;
    QTest::newRow("home only") << 47.39 << 0 << true;
}

void MissionControllerSyncTest::arduPilotHomeItem()
{
    QFETCH(double, homeLat);
    QFETCH(int, waypoints);
    QFETCH(bool, homeTaken);
    Connection &connection = *_apm;
    QList<mavlink_mission_item_int_t> items{
        syncTestItem(0, MAV_CMD_NAV_WAYPOINT, homeLat, homeLat == 0.0 ? 0.0 : 8.54, 400, MAV_FRAME_GLOBAL)};
    items.append(syncTestWaypoints(waypoints, 1));
    connection.sim.setMissionItems(MAV_MISSION_TYPE_MISSION, items);

    auto plan = _plan(MAV_AUTOPILOT_ARDUPILOTMEGA, false);
    MissionController *controller = plan->missionController();
    controller->setGlobalAltitudeFrame(PlanAltitude::AltitudeFrameAbsolute);
    QVERIFY(_download(controller));

    QCOMPARE(controller->visualItems()->count(), 1 + waypoints);
    const QGeoCoordinate home = controller->plannedHomePosition();
    if (homeTaken) {
        QCOMPARE(home.latitude(), 47.39);
    } else {
        QVERIFY(!(home.latitude() == 0.0 && home.longitude() == 0.0));
    }
    QCOMPARE(controller->globalAltitudeFrame(), waypoints == 0 ? PlanAltitude::AltitudeFrameRelative
                                                               : PlanAltitude::AltitudeFrameMixed);
    QCOMPARE(controller->containsItems(), waypoints > 0);
}

void MissionControllerSyncTest::downloadedTakeoffBecomesTakeoffItem()
{
    Connection &connection = *_px4;
    QList<mavlink_mission_item_int_t> items{syncTestItem(0, MAV_CMD_NAV_TAKEOFF, 47.40, 8.55, 30)};
    items.append(syncTestWaypoints(2, 1));
    connection.sim.setMissionItems(MAV_MISSION_TYPE_MISSION, items);

    auto plan = _plan(MAV_AUTOPILOT_PX4, false);
    MissionController *controller = plan->missionController();
    QSignalSpy takeoffChanged(controller, &MissionController::takeoffMissionItemChanged);
    QVERIFY(_download(controller));

    auto *takeoff = controller->visualItems()->value<TakeoffMissionItem>(1);
    QVERIFY(takeoff);
    QCOMPARE(controller->takeoffMissionItem(), takeoff);
    QVERIFY(!takeoffChanged.isEmpty());
    QVERIFY(!takeoff->wizardMode());
    QCOMPARE(controller->visualItems()->count(), 4);
}

void MissionControllerSyncTest::downloadFoldsLandingBeforeSections()
{
    // A fixed-wing landing whose stop-photo commands a camera section would otherwise take.
    Connection &connection = *_px4;
    auto plan = _plan(MAV_AUTOPILOT_PX4, false, MAV_TYPE_FIXED_WING);
    FixedWingLandingComplexItem landing(plan.get(), false);
    landing.setLandingCoordinate(QGeoCoordinate(47.3977, 8.5456));
    landing.stopTakingPhotos()->setRawValue(true);
    landing.setSequenceNumber(2);
    QObject owner;
    // The manager takes the items it writes: each upload gets a list of its own.
    const auto mission = [&] {
        QList<MissionItem *> missionItems{
            new MissionItem(0, MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL, 0, 0, 0, 0, 47.39, 8.54, 400, true, false, &owner),
            new MissionItem(1, MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL_RELATIVE_ALT, 0, 0, 0, qQNaN(), 47.40, 8.55, 100,
                            true, false, &owner)};
        landing.appendMissionItems(missionItems, &owner);
        return missionItems;
    };
    QVERIFY(_waitSent(connection.vehicle, [&] { connection.vehicle->missionManager()->writeMissionItems(mission()); }));

    MissionController *controller = plan->missionController();
    QVERIFY(_download(controller));
    QCOMPARE(controller->visualItems()->count(), 3);
    QVERIFY(controller->visualItems()->value<FixedWingLandingComplexItem>(2));

    // A VTOL's plan that lands both ways gets both patterns back.
    VTOLLandingComplexItem vtolLanding(plan.get(), false);
    vtolLanding.setLandingCoordinate(QGeoCoordinate(47.3990, 8.5470));
    QVERIFY(_waitSent(connection.vehicle, [&] {
        QList<MissionItem *> both = mission();
        vtolLanding.setSequenceNumber(both.count());
        vtolLanding.appendMissionItems(both, &owner);
        connection.vehicle->missionManager()->writeMissionItems(both);
    }));
    QVERIFY(_download(controller));
    QCOMPARE(controller->visualItems()->count(), 4);
    QVERIFY(controller->visualItems()->value<FixedWingLandingComplexItem>(2));
    QVERIFY(controller->visualItems()->value<VTOLLandingComplexItem>(3));
}

void MissionControllerSyncTest::settingsScanOnlyInPlanView_data()
{
    QTest::addColumn<bool>("flyView");
    QTest::addColumn<int>("expectedCount");
    // A speed change ahead of the first waypoint belongs to the plan's settings when editing;
    // the fly view shows it as the vehicle holds it.
    QTest::newRow("plan view") << false << 2;
    QTest::newRow("fly view") << true << 3;
}

void MissionControllerSyncTest::settingsScanOnlyInPlanView()
{
    QFETCH(bool, flyView);
    QFETCH(int, expectedCount);
    Connection &connection = *_px4;
    mavlink_mission_item_int_t speed = syncTestItem(0, MAV_CMD_DO_CHANGE_SPEED, 0, 0, 0, MAV_FRAME_MISSION);
    speed.param1 = 1;
    speed.param2 = 9;
    speed.param3 = -1;
    QList<mavlink_mission_item_int_t> items{speed};
    items.append(syncTestWaypoints(1, 1));
    connection.sim.setMissionItems(MAV_MISSION_TYPE_MISSION, items);

    auto plan = _plan(MAV_AUTOPILOT_PX4, flyView);
    MissionController *controller = plan->missionController();
    QVERIFY(_download(controller));
    QCOMPARE(controller->visualItems()->count(), expectedCount);
    if (!flyView) {
        QVERIFY(controller->settingsItem()->speedSection()->specifyFlightSpeed());
        QCOMPARE(controller->settingsItem()->speedSection()->flightSpeed()->rawValue().toDouble(), 9.0);
    }
}

void MissionControllerSyncTest::roundTripRecognisesSettings()
{
    // Planned offline, uploaded once the vehicle is there, read back item for item.
    Connection &connection = *_px4;
    PlanTestSupport::setOfflineVehicle(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    PlanMasterController plan;
    plan.setFlyView(false);
    plan.startStaticActiveVehicle(nullptr);
    MissionController *controller = plan.missionController();
    QVERIFY(plan.offline());
    for (int i = 0; i < 3; ++i) {
        controller->insertSimpleMissionItem(QGeoCoordinate(47.40 + 0.001 * i, 8.55), i + 1);
    }
    auto *second = controller->visualItems()->value<SimpleMissionItem>(2);
    second->cameraSection()->cameraAction()->setRawValue(int(CameraSection::TakePhoto));
    second->speedSection()->setSpecifyFlightSpeed(true);
    second->speedSection()->flightSpeed()->setRawValue(7.0);
    QTest::ignoreMessage(QtCriticalMsg, "MissionControllerLog::sendToVehicle called while offline");
    controller->sendToVehicle();
    QVERIFY(controller->dirty());

    plan.startStaticActiveVehicle(connection.vehicle);
    QVERIFY(!plan.offline());
    QVERIFY(_waitSent(connection.vehicle, [&] { controller->sendToVehicle(); }));
    QVERIFY(_download(controller));

    QCOMPARE(controller->visualItems()->count(), 4);
    for (int i = 1; i < 4; ++i) {
        auto *item = controller->visualItems()->value<SimpleMissionItem>(i);
        QVERIFY(item);
        QCOMPARE(int(item->command()), int(MAV_CMD_NAV_WAYPOINT));
        QVERIFY(qAbs(item->coordinate().latitude() - (47.40 + 0.001 * (i - 1))) < 1e-6);
    }
    auto *readBack = controller->visualItems()->value<SimpleMissionItem>(2);
    QCOMPARE(readBack->cameraSection()->cameraAction()->rawValue().toInt(), int(CameraSection::TakePhoto));
    QVERIFY(readBack->speedSection()->specifyFlightSpeed());
    QCOMPARE(readBack->speedSection()->flightSpeed()->rawValue().toDouble(), 7.0);
}

void MissionControllerSyncTest::flyViewFollowsCurrentItem()
{
    Connection &connection = *_px4;
    connection.sim.setMissionItems(MAV_MISSION_TYPE_MISSION, syncTestWaypoints(10));
    auto plan = _plan(MAV_AUTOPILOT_PX4, true);
    MissionController *controller = plan->missionController();
    QVERIFY(_download(controller));
    QCOMPARE(controller->visualItems()->count(), 11);

    QSignalSpy current(controller, &MissionController::currentMissionIndexChanged);
    for (int vehicleIndex : {3, 4}) {
        current.clear();
        connection.sim.sendMissionCurrent(uint16_t(vehicleIndex));
        QVERIFY(TestWait::forSignals(current));
        // PX4 keeps no home item: vehicle index k is plan sequence number k + 1.
        QCOMPARE(current.last().first().toInt(), vehicleIndex + 1);
        QCOMPARE(controller->currentMissionIndex(), vehicleIndex + 1);
        for (int i = 0; i < controller->visualItems()->count(); ++i) {
            auto *item = controller->visualItems()->value<VisualMissionItem>(i);
            QCOMPARE(item->isCurrentItem(), item->sequenceNumber() == vehicleIndex + 1);
        }
    }
}

void MissionControllerSyncTest::resumeMissionIndex_data()
{
    QTest::addColumn<int>("lastCurrent");
    QTest::addColumn<int>("expected");
    // Plan sequence numbers 1..10 are PX4 indexes 0..9.
    QTest::newRow("heading to the first item") << 0 << 0;
    QTest::newRow("heading to the second item") << 1 << 1;
    QTest::newRow("last current 3") << 3 << 3;
    QTest::newRow("last current 6") << 6 << 6;
    QTest::newRow("heading to the last item") << 9 << 0;
}

void MissionControllerSyncTest::resumeMissionIndex()
{
    QFETCH(int, lastCurrent);
    QFETCH(int, expected);
    Connection &connection = *_px4;
    connection.sim.setMissionItems(MAV_MISSION_TYPE_MISSION, syncTestWaypoints(10));
    auto plan = _plan(MAV_AUTOPILOT_PX4, true);
    MissionController *controller = plan->missionController();
    QVERIFY(_download(controller));

    QSignalSpy resumeChanged(controller, &MissionController::resumeMissionIndexChanged);
    connection.sim.setBaseCustomMode(MAV_MODE_FLAG_CUSTOM_MODE_ENABLED, kSyncTestPX4MissionMode);
    connection.sim.sendMissionCurrent(uint16_t(lastCurrent));
    QTRY_COMPARE(connection.vehicle->missionManager()->lastCurrentIndex(), lastCurrent);
    QVERIFY(!resumeChanged.isEmpty());
    QCOMPARE(controller->resumeMissionIndex(), expected);

    // The plan view never offers to resume.
    auto planView = _plan(MAV_AUTOPILOT_PX4, false);
    QCOMPARE(planView->missionController()->resumeMissionIndex(), 0);
}

void MissionControllerSyncTest::resumeMissionPassesVehicleIndex()
{
    Connection &connection = *_px4;
    connection.sim.setMissionItems(MAV_MISSION_TYPE_MISSION, syncTestWaypoints(10));
    auto plan = _plan(MAV_AUTOPILOT_PX4, true);
    MissionController *controller = plan->missionController();
    QVERIFY(_download(controller));

    QSignalSpy ready(controller, &MissionController::resumeMissionReady);
    // Plan sequence number 5 is PX4's index 4: the resume mission starts there.
    controller->resumeMission(5);
    QVERIFY(TestWait::forSignals(ready));
    const auto onVehicle = connection.sim.missionItems(MAV_MISSION_TYPE_MISSION);
    QCOMPARE(onVehicle.count(), 6);
    QVERIFY(qAbs(onVehicle.first().x - syncTestWaypoints(10).at(4).x) <= 1);
}

void MissionControllerSyncTest::flyViewReloadsAfterUploadAndRemoveAll()
{
    Connection &connection = *_px4;
    auto plan = _plan(MAV_AUTOPILOT_PX4, true);
    MissionController *controller = plan->missionController();
    // The fly view showed the vehicle's last mission as it attached; start from none.
    controller->removeAll();
    controller->insertSimpleMissionItem(QGeoCoordinate(47.40, 8.55), 1);
    controller->insertSimpleMissionItem(QGeoCoordinate(47.41, 8.55), 2);

    QSignalSpy newItems(controller, &MissionController::newItemsFromVehicle);
    QVERIFY(_waitSent(connection.vehicle, [&] { controller->sendToVehicle(); }));
    // The fly view shows what the vehicle now holds.
    QCOMPARE(newItems.count(), 1);
    QCOMPARE(controller->visualItems()->count(), 3);

    newItems.clear();
    QSignalSpy removed(connection.vehicle->missionManager(), &PlanManager::removeAllComplete);
    controller->removeAllFromVehicle();
    QVERIFY(TestWait::forSignals(removed));
    QCOMPARE(removed.first().first().toBool(), false);
    QCOMPARE(newItems.count(), 1);
    QCOMPARE(controller->visualItems()->count(), 1);
    QVERIFY(connection.sim.missionItems(MAV_MISSION_TYPE_MISSION).isEmpty());
}

void MissionControllerSyncTest::preCheck_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("armedInMission");
    QTest::addColumn<int>("offlineFirmware");
    QTest::addColumn<int>("offlineType");
    QTest::addColumn<int>("expected");
    const int px4 = MAV_AUTOPILOT_PX4;
    const int apm = MAV_AUTOPILOT_ARDUPILOTMEGA;
    const int quad = MAV_TYPE_QUADROTOR;
    QTest::newRow("offline") << false << false << px4 << quad
                             << int(MissionController::SendToVehiclePreCheckStateNoActiveVehicle);
    QTest::newRow("armed in mission mode") << true << true << px4 << quad
                                           << int(MissionController::SendToVehiclePreCheckStateActiveMission);
    QTest::newRow("ArduPilot plan, PX4 vehicle")
        << true << false << apm << quad << int(MissionController::SendToVehiclePreCheckStateFirwmareVehicleMismatch);
    QTest::newRow("fixed-wing plan, PX4 quadrotor") << true << false << px4 << int(MAV_TYPE_FIXED_WING)
                                                    << int(MissionController::SendToVehiclePreCheckStateFirwmareVehicleMismatch);
    QTest::newRow("hexarotor plan, quadrotor: same class")
        << true << false << px4 << int(MAV_TYPE_HEXAROTOR) << int(MissionController::SendToVehiclePreCheckStateOk);
}

void MissionControllerSyncTest::preCheck()
{
    QFETCH(bool, online);
    QFETCH(bool, armedInMission);
    QFETCH(int, offlineFirmware);
    QFETCH(int, offlineType);
    QFETCH(int, expected);
    Connection &connection = *_px4;
    if (armedInMission) {
        connection.sim.setArmed(true);
        connection.sim.setBaseCustomMode(MAV_MODE_FLAG_CUSTOM_MODE_ENABLED | MAV_MODE_FLAG_SAFETY_ARMED,
                                         kSyncTestPX4MissionMode);
        QTRY_VERIFY(connection.vehicle->armed()
                        && connection.vehicle->flightMode() == connection.vehicle->missionFlightMode());
    }
    PlanTestSupport::setOfflineVehicle(MAV_AUTOPILOT(offlineFirmware), MAV_TYPE(offlineType));
    PlanMasterController plan;
    plan.setFlyView(false);
    plan.startStaticActiveVehicle(online ? connection.vehicle : nullptr);
    // Attaching makes the offline vehicle follow the vehicle; the plan's own kind comes back
    // as a plan file loaded for another vehicle would set it.
    PlanTestSupport::setOfflineVehicle(MAV_AUTOPILOT(offlineFirmware), MAV_TYPE(offlineType));
    QCOMPARE(int(plan.missionController()->sendToVehiclePreCheck()), expected);

    if (armedInMission) {
        connection.sim.setArmed(false);
        connection.sim.setBaseCustomMode(MAV_MODE_FLAG_CUSTOM_MODE_ENABLED, 0);
        QTRY_VERIFY(!connection.vehicle->armed());
    }
}

ZVR_VEHICLE_TEST_MAIN(MissionControllerSyncTest)
#include "MissionControllerSyncTest.moc"

void MissionControllerSyncTest::planViewHomeFollowsVehicle_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<bool>("homeItem");
    QTest::addColumn<bool>("userMoved");
    QTest::addColumn<bool>("follows");
    QTest::addColumn<bool>("setBeforePlan");
    // ArduPilot keeps home as the mission's item 0; PX4's plan takes the vehicle's own.
    QTest::newRow("ArduPilot, home item") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << true << false << true << false;
    QTest::newRow("PX4, vehicle home") << int(MAV_AUTOPILOT_PX4) << false << false << true << false;
    QTest::newRow("moved by the user") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << true << true << false << false;
    // Set before the plan view first showed: the mission's home item, read at connection, was
    // the old home, and the plan drew and saved that.
    QTest::newRow("ArduPilot, set before the plan") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << true << false << true << true;
}

// The vehicle's home set anew (the fly view's "Set home here") moves the plan view's planned
// home that came from the vehicle; one the user put elsewhere stays.
void MissionControllerSyncTest::planViewHomeFollowsVehicle()
{
    QFETCH(int, firmware);
    QFETCH(bool, homeItem);
    QFETCH(bool, userMoved);
    QFETCH(bool, follows);
    QFETCH(bool, setBeforePlan);
    Connection &connection = _connection(MAV_AUTOPILOT(firmware));
    QGeoCoordinate home(47.39, 8.54, 400);
    connection.vehicle->_setHomePosition(home);
    QList<mavlink_mission_item_int_t> items;
    if (homeItem) {
        items.append(syncTestItem(0, MAV_CMD_NAV_WAYPOINT, home.latitude(), home.longitude(), 400, MAV_FRAME_GLOBAL));
    }
    items.append(syncTestWaypoints(2, uint16_t(items.size())));
    connection.sim.setMissionItems(MAV_MISSION_TYPE_MISSION, items);
    QGeoCoordinate moved(47.392, 8.543, 410);
    if (setBeforePlan) {
        connection.vehicle->_setHomePosition(moved);
    }

    auto plan = _plan(MAV_AUTOPILOT(firmware), false);
    MissionController *controller = plan->missionController();
    QVERIFY(_download(controller));
    QVERIFY2(controller->plannedHomePosition().distanceTo(setBeforePlan ? moved : home) < 0.1,
             qPrintable(controller->plannedHomePosition().toString()));
    const QGeoCoordinate userHome(47.395, 8.545, 400);
    if (userMoved) {
        controller->setHomePosition(userHome);
    }

    connection.vehicle->_setHomePosition(moved);
    const QGeoCoordinate expected = follows ? moved : (userMoved ? userHome : home);
    QVERIFY2(controller->plannedHomePosition().distanceTo(expected) < 0.1,
             qPrintable(controller->plannedHomePosition().toString()));
    QGeoCoordinate none;
    connection.vehicle->_setHomePosition(none);
}
