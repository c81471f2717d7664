#include <QtCore/QTemporaryDir>
#include "PlanTestSupport.h"
#include "PlanVehicleTestSupport.h"
#include "TestWait.h"
#include "FileSizeLimit.h"
#include "RecordedAppMessages.h"

#include "ComplexMissionItem.h"
#include "FlightPathSegment.h"
#include "GeoFenceController.h"
#include "GeoFenceManager.h"
#include "MissionManager.h"
#include "PlanCreator.h"
#include "PlanManager.h"
#include "RallyPointController.h"
#include "RallyPointManager.h"
#include "VisualMissionItem.h"
#include "ZVRFencePolygon.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using namespace ConnectedSimulatedVehicle;

namespace {

constexpr int kPlanMasterTestWaitMs = 15000;

mavlink_mission_item_int_t s_planMasterTestWaypoint(uint16_t seq, double lat)
{
    mavlink_mission_item_int_t item{};
    item.seq = seq;
    item.command = MAV_CMD_NAV_WAYPOINT;
    item.frame = MAV_FRAME_GLOBAL_RELATIVE_ALT;
    item.x = int32_t(lat * 1e7);
    item.y = int32_t(8.55 * 1e7);
    item.z = 50;
    item.mission_type = MAV_MISSION_TYPE_MISSION;
    return item;
}

mavlink_mission_item_int_t s_planMasterTestFenceVertex(uint16_t seq, double lat, double lon)
{
    mavlink_mission_item_int_t item{};
    item.seq = seq;
    item.command = MAV_CMD_NAV_FENCE_POLYGON_VERTEX_INCLUSION;
    item.frame = MAV_FRAME_GLOBAL;
    item.param1 = 3;
    item.x = int32_t(lat * 1e7);
    item.y = int32_t(lon * 1e7);
    item.mission_type = MAV_MISSION_TYPE_FENCE;
    return item;
}

QStringList s_planMasterTestCreatorNames(PlanMasterController *plan)
{
    QStringList names;
    for (int i = 0; plan->planCreators() && i < plan->planCreators()->count(); ++i) {
        names.append(plan->planCreators()->value<PlanCreator>(i)->name());
    }
    return names;
}

// The mission types of the MISSION_COUNT messages the vehicle received, in order.
QList<int> s_planMasterTestCountTypes(const SimulatedVehicle &sim)
{
    QList<int> types;
    for (const auto &count : PlanVehicleTestSupport::missionCounts(sim)) {
        types.append(count.first);
    }
    return types;
}

const QGeoCoordinate kPlanMasterTestCenter(47.40, 8.55);

} // namespace

// The plan master controller: which plan it shows as vehicles come and go, the transfer
// chains, the unsaved / not uploaded flags, file names and templates.
class PlanMasterControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void planFileNames_data();
    void planFileNames();
    void removeAllKeepsNamesOnlyConnected();
    void templateState();
    void creatorsFollowVehicleClass();
    void templates();
    void dirtyAggregation();
    void activeVehicleMatrix_data();
    void activeVehicleMatrix();
    void chains_data();
    void chains();
    void rejectedFenceStaysNotUploaded();
    void editAfterUploadNeedsUpload_data();
    void editAfterUploadNeedsUpload();
    void foreignRallyTransfersLeaveFlags();
    void clearedPlanTakesTheVehiclesType_data();
    void clearedPlanTakesTheVehiclesType();
    void shownPlanTakesTheVehiclesType();
    void connectingVehiclePlanShownClean();
    void savedPlanGivesWayToArrivingVehicle();
    void vehiclesPlanForgetsTheFile();
    void saveOnAFullDiskSaysWhy();
    void planeKeepsItsTypeOverOfflineSettings();
    void unansweredVehicleLeavesOfflineSettings();

private:
    std::unique_ptr<PlanMasterController> _plan(Vehicle *vehicle)
    {
        PlanTestSupport::setOfflineVehicle(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
        auto plan = std::make_unique<PlanMasterController>();
        PlanTestSupport::dropTerrainPathQueries(plan.get());
        plan->setFlyView(false);
        plan->startStaticActiveVehicle(vehicle);
        return plan;
    }
    // Gives the vehicle's mission manager the simulated vehicle's home item and three waypoints.
    bool _vehicleHoldsMission()
    {
        _apm->sim.setMissionItems(MAV_MISSION_TYPE_MISSION,
                                  {s_planMasterTestWaypoint(0, 47.39), s_planMasterTestWaypoint(1, 47.40),
                                   s_planMasterTestWaypoint(2, 47.41), s_planMasterTestWaypoint(3, 47.42)});
        QSignalSpy loaded(_apm->vehicle->missionManager(), &PlanManager::newMissionItemsAvailable);
        _apm->vehicle->missionManager()->loadFromVehicle();
        return TestWait::forSignals(loaded);
    }
    // A mission waypoint, a polygon with a return point and two rally points.
    static void _fillPlan(PlanMasterController *plan)
    {
        plan->missionController()->insertSimpleMissionItem(kPlanMasterTestCenter, -1);
        GeoFenceController *fence = plan->geoFenceController();
        fence->addInclusionPolygon(QGeoCoordinate(47.41, 8.54), QGeoCoordinate(47.39, 8.56));
        fence->setBreachReturnPoint(QGeoCoordinate(47.40, 8.55, 30));
        // The edited altitude is what goes up with the point.
        fence->breachReturnAltitude()->setRawValue(30.0);
        QString error;
        QVERIFY(plan->rallyPointController()->load(
            QJsonObject{{"version", 2},
                        {"points", QJsonArray{QJsonArray{47.401, 8.551, 40.0}, QJsonArray{47.402, 8.552, 45.0}}}},
            error));
        plan->rallyPointController()->setDirty(true);
    }
    static bool _waitIdle(PlanMasterController *plan)
    {
        return TestWait::until([plan] { return !plan->syncInProgress(); });
    }

    std::unique_ptr<Connection> _apm;
    uint64_t _apmCapabilities = 0;
};

void PlanMasterControllerTest::initTestCase()
{
    _apm = PlanVehicleTestSupport::connectPlanCopter();
    QVERIFY(_apm);
    _apmCapabilities = _apm->vehicle->capabilityBits();
    QVERIFY(_apmCapabilities & MAV_PROTOCOL_CAPABILITY_MISSION_FENCE);
}

void PlanMasterControllerTest::cleanupTestCase()
{
    PlanVehicleTestSupport::releasePlanCopter(_apm);
}

void PlanMasterControllerTest::init()
{
    if (_apm && _apm->vehicle) {
        _apm->vehicle->_setCapabilities(_apmCapabilities);
        _apm->sim.clearMissionScripts();
        _apm->sim.clearReceived();
    }
}

void PlanMasterControllerTest::planFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    QTest::newRow("blanks and capital extension") << "  Survey North.PLAN  " << "Survey North";
    QTest::newRow("blank before the extension") << "Field A .plan" << "Field A";
    QTest::newRow("removed characters") << "a/b\\c:d*e?f\"g<h>i|j" << "abcdefghij";
    QTest::newRow("only removed characters") << "/\\:*?\"<>|" << "";
    QTest::newRow("extension only once") << "x.plan.plan" << "x.plan";
    QTest::newRow("other extension kept") << "route.kml" << "route.kml";
}

void PlanMasterControllerTest::planFileNames()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);
    auto plan = PlanTestSupport::offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    QSignalSpy changed(plan.get(), &PlanMasterController::currentPlanFileNameChanged);
    plan->setCurrentPlanFileName(name);
    QCOMPARE(plan->currentPlanFileName(), stored);
    QCOMPARE(changed.count(), stored.isEmpty() ? 0 : 1);
    plan->setCurrentPlanFileName(name);
    QCOMPARE(changed.count(), stored.isEmpty() ? 0 : 1);
    QVERIFY(!plan->planFileRenamed());

    if (stored.isEmpty()) {
        QVERIFY(!plan->resolvedPlanFileExists());
    } else {
        const QString missions = SettingsManager::instance()->appSettings()->missionSavePath();
        QCOMPARE(plan->resolvedPlanFilePath(), QStringLiteral("%1/%2.plan").arg(missions, stored));
    }
}

void PlanMasterControllerTest::removeAllKeepsNamesOnlyConnected()
{
    auto plan = PlanTestSupport::offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    plan->startStaticActiveVehicle(nullptr);
    plan->setCurrentPlanFileName(QStringLiteral("kept"));
    Vehicle other(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    plan->startStaticActiveVehicle(&other);
    plan->missionController()->insertSimpleMissionItem(kPlanMasterTestCenter, -1);
    QVERIFY(plan->dirtyForSave());

    plan->removeAll();
    QCOMPARE(plan->currentPlanFileName(), QStringLiteral("kept"));
    QVERIFY(!plan->containsItems());
    QVERIFY(!plan->dirtyForSave());
    QVERIFY(!plan->dirtyForUpload());

    plan->startStaticActiveVehicle(nullptr);
    QSignalSpy nameChanged(plan.get(), &PlanMasterController::currentPlanFileNameChanged);
    plan->removeAll();
    QVERIFY(plan->currentPlanFileName().isEmpty());
    QCOMPARE(nameChanged.count(), 1);
}

void PlanMasterControllerTest::templateState()
{
    auto plan = PlanTestSupport::offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    plan->startStaticActiveVehicle(nullptr);
    QVERIFY(plan->showCreateFromTemplate());

    // Building by hand on an empty plan hides the templates...
    QSignalSpy show(plan.get(), &PlanMasterController::showCreateFromTemplateChanged);
    plan->setUserSelectedManualCreation(true);
    QVERIFY(!plan->showCreateFromTemplate());
    QCOMPARE(show.count(), 1);
    // ...while the plan gets items...
    plan->missionController()->insertSimpleMissionItem(kPlanMasterTestCenter, -1);
    QVERIFY(plan->userSelectedManualCreation());
    QVERIFY(!plan->showCreateFromTemplate());
    QCOMPARE(show.count(), 1);
    // ...until it is emptied again.
    plan->missionController()->removeVisualItem(1);
    QVERIFY(!plan->containsItems());
    QVERIFY(!plan->userSelectedManualCreation());
    QVERIFY(plan->showCreateFromTemplate());
    QCOMPARE(show.count(), 2);

    plan->setUserSelectedManualCreation(true);
    plan->geoFenceController()->addInclusionCircle(QGeoCoordinate(47.01, 8.0), QGeoCoordinate(47.0, 8.01));
    plan->removeAll();
    QVERIFY(!plan->userSelectedManualCreation());
    QVERIFY(plan->showCreateFromTemplate());
}

void PlanMasterControllerTest::creatorsFollowVehicleClass()
{
    auto plan = PlanTestSupport::offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    plan->startStaticActiveVehicle(nullptr);
    QVERIFY(!plan->planCreators());
    QSignalSpy changed(plan.get(), &PlanMasterController::planCreatorsChanged);
    // As start() does, without following the connected test vehicle.
    QVERIFY(QMetaObject::invokeMethod(plan.get(), "_updatePlanCreatorsList"));
    QVERIFY(plan->planCreators());
    const QStringList names = s_planMasterTestCreatorNames(plan.get());
    QCOMPARE(names, QStringList({"Survey", "Corridor Scan", "Structure Scan", "No Template"}));
    QCOMPARE(changed.count(), 1);
    QPointer<QObject> first = plan->planCreators()->get(0);

    // The same class keeps the same creators.
    QVERIFY(QMetaObject::invokeMethod(plan.get(), "_updatePlanCreatorsList"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(plan->planCreators()->get(0), first.data());

    // Another class rebuilds the list.
    PlanTestSupport::setOfflineVehicle(MAV_AUTOPILOT_PX4, MAV_TYPE_FIXED_WING);
    QTRY_COMPARE(changed.count(), 2);
    QCOMPARE(s_planMasterTestCreatorNames(plan.get()), QStringList({"Survey", "Corridor Scan", "No Template"}));
    QTRY_VERIFY(first.isNull());

    // No template serves an airship.
    PlanTestSupport::setOfflineVehicle(MAV_AUTOPILOT_PX4, MAV_TYPE_AIRSHIP);
    QTRY_COMPARE(changed.count(), 3);
    QCOMPARE(plan->planCreators()->count(), 0);
    PlanTestSupport::setOfflineVehicle(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
}

void PlanMasterControllerTest::templates()
{
    auto plan = PlanTestSupport::offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    plan->start();
    plan->startStaticActiveVehicle(nullptr);
    QVERIFY(plan->offline());
    PlanCreator *corridor = nullptr;
    PlanCreator *blank = nullptr;
    for (int i = 0; i < plan->planCreators()->count(); ++i) {
        auto *creator = plan->planCreators()->value<PlanCreator>(i);
        if (creator->name() == QLatin1String("Corridor Scan")) {
            corridor = creator;
        } else if (creator->name() == QLatin1String("No Template")) {
            blank = creator;
        }
    }
    QVERIFY(blank && blank->blankPlan());
    QVERIFY(corridor && blank);
    QCOMPARE(corridor->imageResource(), QStringLiteral("/qmlimages/PlanCreator/CorridorScanPlanCreator.png"));
    QVERIFY(QFile::exists(":" + corridor->imageResource()));
    QVERIFY(QFile::exists(":" + blank->imageResource()));

    plan->setCurrentPlanFileName(QStringLiteral("old"));
    plan->missionController()->insertSimpleMissionItem(kPlanMasterTestCenter, -1);
    corridor->createPlan(kPlanMasterTestCenter);
    QmlObjectListModel *items = plan->missionController()->visualItems();
    QCOMPARE(items->count(), 4);
    auto *takeoff = items->value<VisualMissionItem>(1);
    QVERIFY(takeoff->isTakeoffItem());
    QVERIFY(qobject_cast<ComplexMissionItem *>(items->get(2)));
    // A multirotor returns to launch to land.
    auto *land = qobject_cast<SimpleMissionItem *>(items->get(3));
    QVERIFY(land);
    QCOMPARE(int(land->command()), int(MAV_CMD_NAV_RETURN_TO_LAUNCH));
    QCOMPARE(plan->missionController()->currentPlanViewSeqNum(), takeoff->sequenceNumber());
    QVERIFY(plan->currentPlanFileName().isEmpty());

    blank->createPlan(kPlanMasterTestCenter);
    QCOMPARE(plan->missionController()->visualItems()->count(), 1);
    QVERIFY(!plan->containsItems());
}

void PlanMasterControllerTest::dirtyAggregation()
{
    auto plan = PlanTestSupport::offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    plan->startStaticActiveVehicle(nullptr);
    QSignalSpy save(plan.get(), &PlanMasterController::dirtyForSaveChanged);
    QSignalSpy upload(plan.get(), &PlanMasterController::dirtyForUploadChanged);
    plan->missionController()->insertSimpleMissionItem(kPlanMasterTestCenter, -1);
    QVERIFY(plan->dirtyForSave());
    QVERIFY(plan->dirtyForUpload());
    QCOMPARE(save.count(), 1);
    QCOMPARE(upload.count(), 1);
    // Further edits of any element announce nothing more.
    plan->geoFenceController()->addInclusionCircle(QGeoCoordinate(47.01, 8.0), QGeoCoordinate(47.0, 8.01));
    plan->rallyPointController()->setDirty(true);
    QCOMPARE(save.count(), 1);
    QCOMPARE(upload.count(), 1);

    // Edits while a transfer runs are what the transfer does, not the user.
    auto connected = _plan(_apm->vehicle);
    QVERIFY(_waitIdle(connected.get()));
    connected->removeAll();
    _apm->sim.setMissionAnswerDelay(300);
    connected->geoFenceController()->loadFromVehicle();
    QVERIFY(connected->syncInProgress());
    connected->rallyPointController()->setDirty(true);
    QVERIFY(!connected->dirtyForSave());
    QVERIFY(_waitIdle(connected.get()));
    _apm->sim.setMissionAnswerDelay(0);
}

void PlanMasterControllerTest::activeVehicleMatrix_data()
{
    QTest::addColumn<int>("from"); // 0 none, 1 the connected vehicle, 2 a vehicle still connecting
    QTest::addColumn<int>("state"); // 0 empty, 1 clean, 2 unsaved
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("dirtyForSave");
    QTest::addColumn<bool>("dirtyForUpload");
    QTest::addColumn<int>("prompts");
    QTest::addColumn<int>("visualItems");
    // The connected vehicle holds three waypoints (four visual items with the settings item).
    QTest::newRow("empty, vehicle arrives") << 0 << 0 << 1 << false << false << 0 << 4;
    QTest::newRow("empty, vehicle leaves") << 1 << 0 << 0 << false << false << 0 << 1;
    QTest::newRow("empty, connecting vehicle arrives") << 0 << 0 << 2 << false << false << 0 << 1;
    QTest::newRow("clean, vehicle leaves") << 1 << 1 << 0 << false << false << 0 << 1;
    QTest::newRow("clean, connecting vehicle arrives") << 1 << 1 << 2 << false << true << 0 << 4;
    QTest::newRow("clean, vehicle arrives") << 2 << 1 << 1 << false << false << 0 << 4;
    QTest::newRow("unsaved, vehicle arrives") << 0 << 2 << 1 << true << true << 1 << 2;
    QTest::newRow("unsaved, vehicle leaves") << 1 << 2 << 0 << true << true << 1 << 5;
    QTest::newRow("unsaved, connecting vehicle arrives") << 0 << 2 << 2 << true << true << 1 << 2;
}

void PlanMasterControllerTest::activeVehicleMatrix()
{
    QFETCH(int, from);
    QFETCH(int, state);
    QFETCH(int, to);
    QFETCH(bool, dirtyForSave);
    QFETCH(bool, dirtyForUpload);
    QFETCH(int, prompts);
    QFETCH(int, visualItems);

    QVERIFY(_vehicleHoldsMission());
    Vehicle connecting(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    QVERIFY(!connecting.initialPlanRequestComplete());
    const QList<Vehicle *> vehicles = {nullptr, _apm->vehicle, &connecting};

    auto plan = _plan(vehicles[from]);
    if (state == 0) {
        plan->removeAll();
    } else if (state == 1) {
        // A clean plan: the one the connected vehicle holds, shown as it is.
        if (from != 1) {
            plan->startStaticActiveVehicle(_apm->vehicle);
        }
        plan->showPlanFromManagerVehicle();
        QVERIFY(!plan->dirtyForSave());
        QCOMPARE(plan->missionController()->visualItems()->count(), 4);
        plan->startStaticActiveVehicle(vehicles[from]);
    } else {
        plan->missionController()->insertSimpleMissionItem(kPlanMasterTestCenter, -1);
        QVERIFY(plan->dirtyForSave());
    }

    QSignalSpy prompt(plan.get(), &PlanMasterController::promptForPlanUsageOnVehicleChange);
    QSignalSpy managerChanged(plan.get(), &PlanMasterController::managerVehicleChanged);
    plan->startStaticActiveVehicle(vehicles[to]);
    QCOMPARE(managerChanged.count(), 1);
    QCOMPARE(plan->offline(), to == 0);
    QCOMPARE(plan->dirtyForSave(), dirtyForSave);
    QCOMPARE(plan->dirtyForUpload(), dirtyForUpload);
    QCOMPARE(prompt.count(), prompts);
    QCOMPARE(plan->missionController()->visualItems()->count(), visualItems);

    // The same vehicle again changes nothing.
    plan->startStaticActiveVehicle(vehicles[to]);
    QCOMPARE(managerChanged.count(), 1);
    QCOMPARE(prompt.count(), prompts);
}

void PlanMasterControllerTest::chains_data()
{
    QTest::addColumn<bool>("fence");
    QTest::addColumn<bool>("rally");
    QTest::newRow("fence and rally") << true << true;
    QTest::newRow("fence only") << true << false;
    QTest::newRow("rally only") << false << true;
    QTest::newRow("neither") << false << false;
}

void PlanMasterControllerTest::chains()
{
    QFETCH(bool, fence);
    QFETCH(bool, rally);
    Vehicle *vehicle = _apm->vehicle;
    uint64_t bits = _apmCapabilities;
    if (!fence) {
        bits &= ~uint64_t(MAV_PROTOCOL_CAPABILITY_MISSION_FENCE);
    }
    if (!rally) {
        bits &= ~uint64_t(MAV_PROTOCOL_CAPABILITY_MISSION_RALLY);
    }
    vehicle->_setCapabilities(bits);

    auto plan = _plan(vehicle);
    QVERIFY(_waitIdle(plan.get()));
    plan->removeAll();
    _fillPlan(plan.get());
    QVERIFY(plan->dirtyForUpload());
    QJsonObject fenceJson;
    plan->geoFenceController()->save(fenceJson);

    _apm->sim.clearReceived();
    plan->sendToVehicle();
    QVERIFY(TestWait::until([&] { return !plan->dirtyForUpload(); }));
    QList<int> expected{MAV_MISSION_TYPE_MISSION};
    if (fence) {
        expected.append(MAV_MISSION_TYPE_FENCE);
    }
    if (rally) {
        expected.append(MAV_MISSION_TYPE_RALLY);
    }
    QCOMPARE(s_planMasterTestCountTypes(_apm->sim), expected);
    QVERIFY(plan->dirtyForSave());

    // Back down into a plan with other edits: the vehicle's plan replaces them, and the
    // elements the vehicle lacks end empty.
    QVERIFY(_waitIdle(plan.get()));
    auto down = _plan(vehicle);
    QVERIFY(_waitIdle(down.get()));
    down->missionController()->insertSimpleMissionItem(QGeoCoordinate(47.0, 8.0), -1);
    down->geoFenceController()->addInclusionCircle(QGeoCoordinate(47.01, 8.0), QGeoCoordinate(47.0, 8.01));
    QVERIFY(down->dirtyForSave());
    QSignalSpy saveFlag(down.get(), &PlanMasterController::dirtyForSaveChanged);
    down->loadFromVehicle();
    // The end of the chain clears the flags.
    QVERIFY(TestWait::until([&] { return saveFlag.contains(QVariantList{false}); }));
    QVERIFY(_waitIdle(down.get()));
    QCOMPARE(down->missionController()->visualItems()->count(), plan->missionController()->visualItems()->count());
    QJsonObject downFence;
    down->geoFenceController()->save(downFence);
    QJsonObject downRally;
    down->rallyPointController()->save(downRally);
    if (fence) {
        QCOMPARE(down->geoFenceController()->polygons()->count(), 1);
        QCOMPARE(down->geoFenceController()->breachReturnPoint().altitude(), 30.0);
        QCOMPARE(downFence.value("polygons").toArray().count(), fenceJson.value("polygons").toArray().count());
    } else {
        QVERIFY(!down->geoFenceController()->containsItems());
        QVERIFY(!down->geoFenceController()->breachReturnPoint().isValid());
    }
    if (rally) {
        QCOMPARE(downRally.value("points").toArray().count(), 2);
        QCOMPARE(downRally.value("points").toArray().at(1).toArray().at(2).toDouble(), 45.0);
    } else {
        QVERIFY(!down->rallyPointController()->containsItems());
    }
}

void PlanMasterControllerTest::rejectedFenceStaysNotUploaded()
{
    auto plan = _plan(_apm->vehicle);
    QVERIFY(_waitIdle(plan.get()));
    plan->removeAll();
    plan->geoFenceController()->addInclusionPolygon(QGeoCoordinate(47.41, 8.54), QGeoCoordinate(47.39, 8.56));
    QVERIFY(plan->dirtyForUpload());
    // The mission (home only) goes through; the fence is refused at its third vertex.
    _apm->sim.setMissionAckAtItem(2, MAV_MISSION_ERROR);
    QSignalSpy fenceSent(_apm->vehicle->geoFenceManager(), &GeoFenceManager::sendComplete);
    QSignalSpy rallySent(_apm->vehicle->rallyPointManager(), &RallyPointManager::sendComplete);
    plan->sendToVehicle();
    QVERIFY(TestWait::forSignals(rallySent));
    QCOMPARE(fenceSent.count(), 1);
    QCOMPARE(fenceSent.first().first().toBool(), true);
    QVERIFY(plan->dirtyForUpload());
    _apm->sim.clearMissionScripts();

    // A chain that goes through clears it.
    QVERIFY(_waitIdle(plan.get()));
    plan->sendToVehicle();
    QVERIFY(TestWait::until([&] { return !plan->dirtyForUpload(); }));
}

void PlanMasterControllerTest::editAfterUploadNeedsUpload_data()
{
    QTest::addColumn<QString>("element");
    QTest::newRow("mission") << QStringLiteral("mission");
    QTest::newRow("geofence") << QStringLiteral("geofence");
    QTest::newRow("rally") << QStringLiteral("rally");
}

// A plan never saved, uploaded, then edited: the vehicle no longer holds what the map shows.
void PlanMasterControllerTest::editAfterUploadNeedsUpload()
{
    QFETCH(QString, element);
    auto plan = _plan(_apm->vehicle);
    QVERIFY(_waitIdle(plan.get()));
    plan->removeAll();
    _fillPlan(plan.get());
    plan->sendToVehicle();
    QVERIFY(TestWait::until([&] { return !plan->dirtyForUpload(); }));
    QVERIFY(_waitIdle(plan.get()));
    QVERIFY(plan->dirtyForSave());

    for (int edit = 0; edit < 2; ++edit) {
        if (element == QLatin1String("mission")) {
            plan->missionController()->insertSimpleMissionItem(QGeoCoordinate(47.002 + edit * 0.001, 8.0), -1);
        } else if (element == QLatin1String("geofence")) {
            plan->geoFenceController()->addInclusionCircle(QGeoCoordinate(47.01 + edit * 0.01, 8.0),
                                                           QGeoCoordinate(47.0, 8.01));
        } else {
            plan->rallyPointController()->addPoint(QGeoCoordinate(47.003 + edit * 0.001, 8.002));
        }
        QVERIFY2(plan->dirtyForUpload(), qPrintable(QStringLiteral("edit %1").arg(edit)));
        QVERIFY(plan->dirtyForSave());
        // Uploaded again, the next edit flags it once more.
        plan->sendToVehicle();
        QVERIFY(TestWait::until([&] { return !plan->dirtyForUpload(); }));
        QVERIFY(_waitIdle(plan.get()));
        QVERIFY(plan->dirtyForSave());
    }
}

// A saved plan is shown when a vehicle holding another mission appears: the vehicle's plan
// replaces it once it arrives, and only then does the page say the two agree.
void PlanMasterControllerTest::savedPlanGivesWayToArrivingVehicle()
{
    Connection connection;
    connection.sim.setSystemId(4);
    connection.sim.setAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA);
    connection.sim.setVehicleType(MAV_TYPE_QUADROTOR);
    connection.sim.setMissionItems(MAV_MISSION_TYPE_MISSION,
                                   {s_planMasterTestWaypoint(0, 47.39), s_planMasterTestWaypoint(1, 47.40),
                                    s_planMasterTestWaypoint(2, 47.41), s_planMasterTestWaypoint(3, 47.42),
                                    s_planMasterTestWaypoint(4, 47.43)});

    auto plan = _plan(nullptr);
    plan->missionController()->insertSimpleMissionItem(kPlanMasterTestCenter, -1);
    plan->missionController()->insertSimpleMissionItem(QGeoCoordinate(47.001, 8.0), -1);
    QTemporaryDir dir;
    QVERIFY(plan->saveToFile(dir.filePath(QStringLiteral("saved.plan"))));
    QVERIFY(!plan->dirtyForSave());
    QCOMPARE(plan->missionController()->visualItems()->count(), 3);

    QMetaObject::Connection added = connect(MultiVehicleManager::instance(), &MultiVehicleManager::vehicleAdded,
                                            plan.get(), [&plan](Vehicle *vehicle) {
                                                plan->startStaticActiveVehicle(vehicle);
                                            });
    QVERIFY(connection.connect());
    disconnect(added);
    QVERIFY(TestWait::until([&] { return connection.vehicle->initialPlanRequestComplete(); }));
    QVERIFY(_waitIdle(plan.get()));
    QCOMPARE(plan->managerVehicle(), connection.vehicle);
    // Home and the vehicle's four waypoints (its item 0 is home on this firmware).
    QCOMPARE(plan->missionController()->visualItems()->count(), 5);
    QVERIFY(!plan->dirtyForSave());
    QVERIFY(!plan->dirtyForUpload());
    plan->startStaticActiveVehicle(nullptr);
}

void PlanMasterControllerTest::foreignRallyTransfersLeaveFlags()
{
    auto plan = _plan(nullptr);
    plan->missionController()->insertSimpleMissionItem(kPlanMasterTestCenter, -1);
    QSignalSpy prompt(plan.get(), &PlanMasterController::promptForPlanUsageOnVehicleChange);
    plan->startStaticActiveVehicle(_apm->vehicle);
    QCOMPARE(prompt.count(), 1);
    QVERIFY(plan->dirtyForSave());
    QVERIFY(plan->dirtyForUpload());

    // The operator kept the plan; downloads and uploads of the vehicle's rally points by
    // others leave it unsaved and not uploaded.
    QVERIFY(_waitIdle(plan.get()));
    QSignalSpy loaded(_apm->vehicle->rallyPointManager(), &RallyPointManager::loadComplete);
    _apm->vehicle->rallyPointManager()->loadFromVehicle();
    QVERIFY(TestWait::forSignals(loaded));
    QVERIFY(plan->dirtyForSave());

    auto other = _plan(_apm->vehicle);
    QVERIFY(_waitIdle(other.get()));
    QSignalSpy sent(_apm->vehicle->rallyPointManager(), &RallyPointManager::sendComplete);
    other->rallyPointController()->sendToVehicle();
    QVERIFY(TestWait::forSignals(sent));
    QVERIFY(plan->dirtyForSave());
    QVERIFY(plan->dirtyForUpload());
}

void PlanMasterControllerTest::connectingVehiclePlanShownClean()
{
    Connection connection;
    connection.sim.setSystemId(3);
    connection.sim.setAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA);
    connection.sim.setVehicleType(MAV_TYPE_QUADROTOR);
    mavlink_autopilot_version_t version{};
    version.capabilities = MAV_PROTOCOL_CAPABILITY_MISSION_INT | MAV_PROTOCOL_CAPABILITY_MAVLINK2
                           | MAV_PROTOCOL_CAPABILITY_MISSION_FENCE | MAV_PROTOCOL_CAPABILITY_MISSION_RALLY;
    version.flight_sw_version = (4u << 24) | (5u << 16) | FIRMWARE_VERSION_TYPE_OFFICIAL;
    connection.sim.setAutopilotVersion(version);
    connection.sim.setMissionItems(MAV_MISSION_TYPE_FENCE,
                                   {s_planMasterTestFenceVertex(0, 47.3, 8.5), s_planMasterTestFenceVertex(1, 47.31, 8.5),
                                    s_planMasterTestFenceVertex(2, 47.31, 8.51)});

    // The plan view shows the vehicle from the moment it appears, before its plan arrives.
    auto plan = _plan(nullptr);
    QMetaObject::Connection added = connect(MultiVehicleManager::instance(), &MultiVehicleManager::vehicleAdded,
                                            plan.get(), [&plan](Vehicle *vehicle) {
                                                QVERIFY(!vehicle->initialPlanRequestComplete());
                                                plan->startStaticActiveVehicle(vehicle);
                                            });
    QVERIFY(connection.connect());
    disconnect(added);
    QVERIFY(TestWait::until([&] { return connection.vehicle->initialPlanRequestComplete(); }));
    QCOMPARE(plan->managerVehicle(), connection.vehicle);
    QCOMPARE(plan->geoFenceController()->polygons()->count(), 1);
    QVERIFY(!plan->dirtyForSave());
    QVERIFY(!plan->dirtyForUpload());
    plan->startStaticActiveVehicle(nullptr);
}

void PlanMasterControllerTest::shownPlanTakesTheVehiclesType()
{
    // A clean multirotor plan with items gives way to a plane's plan: from then on it is edited
    // as a plane's, so Land inserts a landing pattern.
    QVERIFY(_vehicleHoldsMission());
    auto plan = _plan(_apm->vehicle);
    QVERIFY(TestWait::until([&] { return plan->missionController()->visualItems()->count() > 1; }));
    // Edited, then downloaded again: clean, and no longer following the offline settings.
    plan->missionController()->insertSimpleMissionItem(kPlanMasterTestCenter, -1);
    plan->loadFromVehicle();
    QVERIFY(TestWait::until([&] { return !plan->syncInProgress() && !plan->dirtyForSave(); }));
    QVERIFY(!plan->controllerVehicle()->fixedWing());

    Connection plane;
    plane.sim.setSystemId(4);
    plane.sim.setAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA);
    plane.sim.setVehicleType(MAV_TYPE_FIXED_WING);
    mavlink_autopilot_version_t version{};
    version.capabilities = MAV_PROTOCOL_CAPABILITY_MISSION_INT | MAV_PROTOCOL_CAPABILITY_MAVLINK2;
    version.flight_sw_version = (4u << 24) | (5u << 16) | FIRMWARE_VERSION_TYPE_OFFICIAL;
    plane.sim.setAutopilotVersion(version);
    QVERIFY(plane.connect());
    QVERIFY(TestWait::until([&] { return plane.vehicle->initialPlanRequestComplete(); }));
    plan->startStaticActiveVehicle(plane.vehicle);
    QVERIFY(_waitIdle(plan.get()));
    QCOMPARE(plan->managerVehicle(), plane.vehicle);
    QVERIFY(plan->controllerVehicle()->fixedWing());
    plan->startStaticActiveVehicle(nullptr);
}

void PlanMasterControllerTest::planeKeepsItsTypeOverOfflineSettings()
{
    // The offline editing settings changed while a plane is connected (the first-run
    // preferences do so) leave its empty plan a plane's.
    auto plan = _plan(nullptr);
    Connection plane;
    plane.sim.setSystemId(5);
    plane.sim.setAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA);
    plane.sim.setVehicleType(MAV_TYPE_FIXED_WING);
    QVERIFY(plane.connect());
    QVERIFY(TestWait::until([&] { return plane.vehicle->initialPlanRequestComplete(); }));
    plan->startStaticActiveVehicle(plane.vehicle);
    QVERIFY(_waitIdle(plan.get()));
    QVERIFY(!plan->containsItems());
    QVERIFY(plan->controllerVehicle()->fixedWing());

    Fact *offlineClass = SettingsManager::instance()->appSettings()->offlineEditingVehicleClass();
    const QVariant before = offlineClass->rawValue();
    offlineClass->setRawValue(int(ZVRMAVLink::VehicleClassMultiRotor));
    QTRY_VERIFY(plan->controllerVehicle()->fixedWing());
    QVERIFY(!plan->controllerVehicle()->multiRotor());
    offlineClass->setRawValue(before);
    plan->startStaticActiveVehicle(nullptr);
}

void PlanMasterControllerTest::unansweredVehicleLeavesOfflineSettings()
{
    // A vehicle that has not answered, as noise framed as heartbeats makes them, leaves the
    // offline editing classes as the user had them; its first parameter makes them its own.
    auto plan = _plan(nullptr);
    AppSettings *settings = SettingsManager::instance()->appSettings();
    QCOMPARE(settings->offlineEditingFirmwareClass()->rawValue().toInt(), int(MAV_AUTOPILOT_ARDUPILOTMEGA));
    QCOMPARE(settings->offlineEditingVehicleClass()->rawValue().toInt(), int(ZVRMAVLink::VehicleClassMultiRotor));
    quint16 port = 0;
    const SharedLinkInterfacePtr link = VehicleTestSupport::connectUdpLink(QStringLiteral("Noise link"), &port);
    QVERIFY(link);
    QSignalSpy added(MultiVehicleManager::instance(), &MultiVehicleManager::vehicleAdded);
    SimulatedVehicle sim;
    sim.setSystemId(78);
    sim.setAutopilot(MAV_AUTOPILOT_GENERIC);
    sim.setVehicleType(MAV_TYPE_GROUND_ROVER);
    sim.setHeartbeatInterval(100);
    sim.setAnswering(false);
    QVERIFY(sim.start(port));
    QVERIFY(TestWait::forSignals(added));
    QPointer<Vehicle> rover = added.first().first().value<Vehicle *>();
    plan->startStaticActiveVehicle(rover);
    QCOMPARE(plan->managerVehicle(), rover.data());
    QVERIFY(TestWait::until([&] { return sim.commandCount(MAV_CMD_REQUEST_MESSAGE) > 0; }));
    QCOMPARE(settings->offlineEditingFirmwareClass()->rawValue().toInt(), int(MAV_AUTOPILOT_ARDUPILOTMEGA));
    QCOMPARE(settings->offlineEditingVehicleClass()->rawValue().toInt(), int(ZVRMAVLink::VehicleClassMultiRotor));

    mavlink_param_value_t parameter{};
    qstrncpy(parameter.param_id, "SYSID_THISMAV", sizeof(parameter.param_id));
    parameter.param_value = 78;
    parameter.param_type = MAV_PARAM_TYPE_REAL32;
    parameter.param_count = 1;
    sim.sendPayload(MAVLINK_MSG_ID_PARAM_VALUE, parameter);
    QVERIFY(TestWait::until([&] {
        return settings->offlineEditingVehicleClass()->rawValue().toInt()
               == int(ZVRMAVLink::vehicleClassFromMavType(MAV_TYPE_GROUND_ROVER));
    }));
    QCOMPARE(settings->offlineEditingFirmwareClass()->rawValue().toInt(), int(ZVRMAVLink::FirmwareClassGeneric));

    plan->startStaticActiveVehicle(nullptr);
    sim.stop();
    link->disconnect();
    QVERIFY(TestWait::until([] { return !MultiVehicleManager::instance()->getVehicleById(78); }));
}

void PlanMasterControllerTest::clearedPlanTakesTheVehiclesType_data()
{
    QTest::addColumn<bool>("fromVehicle");
    QTest::newRow("Clear with the vehicle's plan") << true;
    QTest::newRow("editor only") << false;
}

void PlanMasterControllerTest::clearedPlanTakesTheVehiclesType()
{
    // A PX4 plan opened for the connected ArduPilot vehicle, then cleared: the next plan is
    // the vehicle's, sent without the prompt about another firmware.
    QFETCH(bool, fromVehicle);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("px4.plan"));
    {
        auto px4 = PlanTestSupport::offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
        PlanTestSupport::dropTerrainPathQueries(px4.get());
        px4->startStaticActiveVehicle(nullptr);
        px4->missionController()->insertSimpleMissionItem(kPlanMasterTestCenter, -1);
        QVERIFY(px4->saveToFile(file));
    }
    auto plan = _plan(_apm->vehicle);
    QVERIFY(_waitIdle(plan.get()));
    plan->loadFromFile(file);
    QCOMPARE(plan->controllerVehicle()->firmwareType(), MAV_AUTOPILOT_PX4);
    QCOMPARE(int(plan->missionController()->sendToVehiclePreCheck()),
             int(MissionController::SendToVehiclePreCheckStateFirwmareVehicleMismatch));

    if (fromVehicle) {
        plan->removeAllFromVehicle();
        QVERIFY(_waitIdle(plan.get()));
    } else {
        plan->removeAll();
    }
    QCOMPARE(plan->controllerVehicle()->firmwareType(), MAV_AUTOPILOT_ARDUPILOTMEGA);
    plan->missionController()->insertSimpleMissionItem(kPlanMasterTestCenter, -1);
    QCOMPARE(int(plan->missionController()->sendToVehiclePreCheck()), int(MissionController::SendToVehiclePreCheckStateOk));
    plan->startStaticActiveVehicle(nullptr);
}

void PlanMasterControllerTest::vehiclesPlanForgetsTheFile()
{
    // A saved plan gives way to another vehicle's: Save then asks for a file instead of
    // writing that vehicle's plan over the first one's. An unsaved plan kept for the new
    // vehicle keeps its file.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("first.plan"));
    Vehicle connecting(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    auto plan = _plan(nullptr);
    plan->missionController()->insertSimpleMissionItem(kPlanMasterTestCenter, -1);
    plan->saveToFile(file);
    QCOMPARE(plan->currentPlanFile(), file);
    QVERIFY(!plan->dirtyForSave());
    const QByteArray saved = [&] {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }();
    QVERIFY(!saved.isEmpty());

    plan->startStaticActiveVehicle(&connecting);
    QVERIFY(plan->currentPlanFile().isEmpty());
    QVERIFY(plan->currentPlanFileName().isEmpty());
    QVERIFY(!plan->saveToCurrent());
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QCOMPARE(in.readAll(), saved);
    plan->startStaticActiveVehicle(nullptr);

    plan->missionController()->insertSimpleMissionItem(kPlanMasterTestCenter, -1);
    plan->saveToFile(file);
    plan->missionController()->insertSimpleMissionItem(kPlanMasterTestCenter, -1);
    QVERIFY(plan->dirtyForSave());
    QSignalSpy prompt(plan.get(), &PlanMasterController::promptForPlanUsageOnVehicleChange);
    plan->startStaticActiveVehicle(&connecting);
    QCOMPARE(prompt.count(), 1);
    QCOMPARE(plan->currentPlanFile(), file);
    plan->startStaticActiveVehicle(nullptr);
}

void PlanMasterControllerTest::saveOnAFullDiskSaysWhy()
{
    // A plan larger than the file's buffer: its write comes back short with no error set, and
    // the user must be told the disk's reason, with the old file kept.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("full.plan"));
    auto plan = _plan(nullptr);
    plan->missionController()->insertSimpleMissionItem(kPlanMasterTestCenter, -1);
    QVERIFY(plan->saveToFile(file));
    const QByteArray saved = [&] {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }();
    for (int i = 0; i < 60; ++i) {
        plan->missionController()->insertSimpleMissionItem(kPlanMasterTestCenter, -1);
    }
    RecordedAppMessages shown;
    bool written = true;
    {
        const FileSizeLimit full(saved.size() + 4096);
        QVERIFY(full.active());
        written = plan->saveToFile(file);
    }
    QVERIFY(!written);
    QCOMPARE(shown.messages.size(), 1);
    QVERIFY2(!shown.messages.constFirst().contains(QStringLiteral("Unknown error")), qPrintable(shown.messages.constFirst()));
    QVERIFY2(shown.messages.constFirst().contains(QStringLiteral("File too large")), qPrintable(shown.messages.constFirst()));
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QCOMPARE(in.readAll(), saved);
}

ZVR_VEHICLE_TEST_MAIN(PlanMasterControllerTest)
#include "PlanMasterControllerTest.moc"
