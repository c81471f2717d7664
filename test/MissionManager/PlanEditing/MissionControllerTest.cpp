#include "PlanTestSupport.h"
#include "PlanTestCorePlugin.h"

#include "../../Terrain/TerrainTestServer.h"
#include "FlightPathSegment.h"
#include "MissionSettingsItem.h"
#include "PlanViewSettings.h"
#include "TakeoffMissionItem.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace PlanTestSupport;

namespace {

const QGeoCoordinate kControllerTestHome(47.0, 8.0, 0.0);

QGeoCoordinate s_controllerTestNorthOfHome(double meters)
{
    return kControllerTestHome.atDistanceAndAzimuth(meters, 0);
}

// A started mission of one offline vehicle; its home is kControllerTestHome unless told otherwise.
struct ControllerTestPlan {
    ControllerTestPlan(MAV_AUTOPILOT firmware, MAV_TYPE type, bool withHome = true, bool flyView = false)
        : plan(offlinePlan(firmware, type))
        , mission(plan->missionController())
    {
        PlanTestSupport::dropTerrainPathQueries(plan.get());
        mission->start(flyView);
        if (withHome) {
            mission->setHomePosition(kControllerTestHome);
        }
    }
    SimpleMissionItem *simpleAt(int index) const { return mission->visualItems()->value<SimpleMissionItem>(index); }
    int count() const { return mission->visualItems()->count(); }

    std::unique_ptr<PlanMasterController> plan;
    MissionController *mission;
};

void s_controllerTestBuild(ControllerTestPlan &plan, const QString &letters)
{
    QVERIFY(planTestBuildMission(plan.mission, kControllerTestHome, letters));
}

} // namespace

// Editing the mission's item list: inserts, removal, numbering, planned home, whole-mission
// transforms, and the plan view's insert flags.
class MissionControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void startHoldsOnlySettings();
    void insertedCommands_data();
    void insertedCommands();
    void previousAltitude_data();
    void previousAltitude();
    void regionOfInterestTakesPreviousAltitude_data();
    void regionOfInterestTakesPreviousAltitude();
    void complexItemsOfferedByType_data();
    void complexItemsOfferedByType();
    void offeredPatternsFollowTheVehicle();
    void unknownPatternInsertsNothing();
    void patternCountsSeveralSequenceNumbers();
    void badRemoveIndexes();
    void removingMakesNeighbourCurrent();
    void takeoffPointerFollowsList();
    void homeFromFirstCoordinate_data();
    void homeFromFirstCoordinate();
    void repositionMovesEverything();
    void offsetFilters();
    void rotateAboutHome();
    void rotateWithoutHome();
    void removeAllStartsOver();
    void childItemsUnderCoordinateItem();
    void planViewFlags_data();
    void planViewFlags();
    void splitSegmentAfterInsert();
    void sameSequenceWithoutForce();

private:
    QTemporaryDir _settingsDir;
    LoopbackHttpServer _elevationServer;
    ZVRManualClock _clock{1000000};
};

void MissionControllerTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
    TerrainTestServer::setUp(_elevationServer, _clock);
    PlanTestPattern::registerWithCorePlugin();
}

void MissionControllerTest::init()
{
    PlanViewSettings *planView = SettingsManager::instance()->planViewSettings();
    planView->takeoffItemNotRequired()->setRawValue(true);
    planView->allowMultipleLandingPatterns()->setRawValue(true);
}

void MissionControllerTest::startHoldsOnlySettings()
{
    ControllerTestPlan plan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR, false);
    QCOMPARE(plan.count(), 1);
    auto *settings = plan.mission->visualItems()->value<MissionSettingsItem>(0);
    QVERIFY(settings);
    QCOMPARE(plan.mission->settingsItem(), settings);
    QCOMPARE(settings->sequenceNumber(), 0);
    QVERIFY(!plan.mission->containsItems());
    QVERIFY(!plan.mission->homePositionSet());
    QVERIFY(!plan.mission->takeoffMissionItem());
    QVERIFY(!plan.mission->dirty());
}

void MissionControllerTest::insertedCommands_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("vehicleType");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("command");
    QTest::addColumn<double>("param1");

    const int px4 = MAV_AUTOPILOT_PX4;
    const int apm = MAV_AUTOPILOT_ARDUPILOTMEGA;
    QTest::newRow("takeoff, multirotor") << px4 << int(MAV_TYPE_QUADROTOR) << "T" << int(MAV_CMD_NAV_TAKEOFF) << -1.0;
    QTest::newRow("takeoff, fixed wing") << apm << int(MAV_TYPE_FIXED_WING) << "T" << int(MAV_CMD_NAV_TAKEOFF) << -1.0;
    QTest::newRow("takeoff, VTOL") << px4 << int(MAV_TYPE_VTOL_TAILSITTER_QUADROTOR) << "T"
                                   << int(MAV_CMD_NAV_VTOL_TAKEOFF) << -1.0;
    QTest::newRow("land, multirotor returns") << apm << int(MAV_TYPE_QUADROTOR) << "R"
                                              << int(MAV_CMD_NAV_RETURN_TO_LAUNCH) << -1.0;
    QTest::newRow("land, rover returns") << apm << int(MAV_TYPE_GROUND_ROVER) << "R"
                                         << int(MAV_CMD_NAV_RETURN_TO_LAUNCH) << -1.0;
    QTest::newRow("ROI, PX4 location") << px4 << int(MAV_TYPE_QUADROTOR) << "I" << int(MAV_CMD_DO_SET_ROI_LOCATION)
                                       << -1.0;
    QTest::newRow("ROI, ArduPilot falls back") << apm << int(MAV_TYPE_QUADROTOR) << "I" << int(MAV_CMD_DO_SET_ROI)
                                               << double(MAV_ROI_LOCATION);
    QTest::newRow("cancel ROI, PX4") << px4 << int(MAV_TYPE_QUADROTOR) << "N" << int(MAV_CMD_DO_SET_ROI_NONE) << -1.0;
    QTest::newRow("cancel ROI, ArduPilot falls back") << apm << int(MAV_TYPE_QUADROTOR) << "N"
                                                      << int(MAV_CMD_DO_SET_ROI) << double(MAV_ROI_NONE);
}

void MissionControllerTest::insertedCommands()
{
    QFETCH(int, firmware);
    QFETCH(int, vehicleType);
    QFETCH(QString, letter);
    QFETCH(int, command);
    QFETCH(double, param1);

    ControllerTestPlan plan(static_cast<MAV_AUTOPILOT>(firmware), static_cast<MAV_TYPE>(vehicleType));
    s_controllerTestBuild(plan, letter);
    QCOMPARE(plan.count(), 2);
    SimpleMissionItem *item = plan.simpleAt(1);
    QVERIFY(item);
    QCOMPARE(item->command(), command);
    QCOMPARE(item->sequenceNumber(), 1);
    if (param1 >= 0) {
        QCOMPARE(item->missionItem().param1(), param1);
    }
    QVERIFY(plan.mission->containsItems());
    QVERIFY(plan.mission->dirty());
}

void MissionControllerTest::previousAltitude_data()
{
    QTest::addColumn<bool>("takeoff");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("mixed");
    QTest::addColumn<double>("altitude");
    QTest::addColumn<int>("frame");

    const double fresh = SettingsManager::instance()->appSettings()->defaultMissionItemAltitude()->rawDefaultValue().toDouble();
    const int relative = PlanAltitude::AltitudeFrameRelative;
    const int absolute = PlanAltitude::AltitudeFrameAbsolute;
    // Before the list item at index 2: a waypoint at 50 m absolute.
    QTest::newRow("appended finds nothing") << false << -1 << false << fresh << relative;
    QTest::newRow("altitude, not frame") << false << 2 << false << 50.0 << relative;
    QTest::newRow("altitude and frame under Mixed") << false << 2 << true << 50.0 << absolute;
    QTest::newRow("takeoff takes the frame always") << true << 2 << false << 50.0 << absolute;
}

void MissionControllerTest::previousAltitude()
{
    QFETCH(bool, takeoff);
    QFETCH(int, index);
    QFETCH(bool, mixed);
    QFETCH(double, altitude);
    QFETCH(int, frame);

    ControllerTestPlan plan(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    s_controllerTestBuild(plan, QStringLiteral("WW"));
    plan.simpleAt(1)->altitude()->setRawValue(50.0);
    plan.simpleAt(1)->setAltitudeFrame(PlanAltitude::AltitudeFrameAbsolute);
    if (mixed) {
        plan.mission->setGlobalAltitudeFrame(PlanAltitude::AltitudeFrameMixed);
    }
    VisualMissionItem *inserted = takeoff ? plan.mission->insertTakeoffItem(QGeoCoordinate(), index)
                                          : plan.mission->insertSimpleMissionItem(s_controllerTestNorthOfHome(50), index);
    auto *item = qobject_cast<SimpleMissionItem *>(inserted);
    QVERIFY(item);
    QCOMPARE(item->altitude()->rawValue().toDouble(), altitude);
    QCOMPARE(int(item->altitudeFrame()), frame);
    // The list is numbered again around the new item.
    for (int i = 0; i < plan.count(); ++i) {
        QCOMPARE(plan.mission->visualItems()->value<VisualMissionItem>(i)->sequenceNumber(), i);
    }
}

void MissionControllerTest::regionOfInterestTakesPreviousAltitude_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("command");
    QTest::newRow("PX4") << int(MAV_AUTOPILOT_PX4) << int(MAV_CMD_DO_SET_ROI_LOCATION);
    // The older command ArduPilot takes instead must keep what the insert gave it.
    QTest::newRow("ArduPilot falls back") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << int(MAV_CMD_DO_SET_ROI);
}

void MissionControllerTest::regionOfInterestTakesPreviousAltitude()
{
    QFETCH(int, firmware);
    QFETCH(int, command);
    ControllerTestPlan plan(static_cast<MAV_AUTOPILOT>(firmware), MAV_TYPE_QUADROTOR);
    s_controllerTestBuild(plan, QStringLiteral("WW"));
    plan.simpleAt(2)->altitude()->setRawValue(30.0);
    auto *roi = qobject_cast<SimpleMissionItem *>(plan.mission->insertROIMissionItem(s_controllerTestNorthOfHome(80), plan.count()));
    QVERIFY(roi);
    QCOMPARE(roi->command(), command);
    QCOMPARE(roi->altitude()->rawValue().toDouble(), 30.0);
    QCOMPARE(int(roi->altitudeFrame()), int(PlanAltitude::AltitudeFrameRelative));
    QCOMPARE(roi->missionItem().param7(), 30.0);
}

void MissionControllerTest::complexItemsOfferedByType_data()
{
    QTest::addColumn<int>("vehicleType");
    QTest::addColumn<bool>("structureScan");
    QTest::newRow("multirotor") << int(MAV_TYPE_QUADROTOR) << true;
    QTest::newRow("VTOL") << int(MAV_TYPE_VTOL_TAILSITTER_QUADROTOR) << true;
    QTest::newRow("fixed wing") << int(MAV_TYPE_FIXED_WING) << false;
    QTest::newRow("rover") << int(MAV_TYPE_GROUND_ROVER) << false;
}

void MissionControllerTest::complexItemsOfferedByType()
{
    QFETCH(int, vehicleType);
    QFETCH(bool, structureScan);

    ControllerTestPlan plan(MAV_AUTOPILOT_PX4, static_cast<MAV_TYPE>(vehicleType));
    QStringList names;
    for (const QVariant &entry : plan.mission->complexMissionItems()) {
        names.append(entry.toMap().value(QStringLiteral("canonicalName")).toString());
    }
    QCOMPARE(names.contains(QStringLiteral("Structure Scan")), structureScan);
    QVERIFY(names.contains(QStringLiteral("Survey")));
}

// The plan takes the types of another vehicle made active: its pattern menu is read again.
void MissionControllerTest::offeredPatternsFollowTheVehicle()
{
    ControllerTestPlan plan(MAV_AUTOPILOT_PX4, MAV_TYPE_FIXED_WING);
    const auto offersStructureScan = [&] {
        for (const QVariant &entry : plan.mission->complexMissionItems()) {
            if (entry.toMap().value(QStringLiteral("canonicalName")).toString() == QStringLiteral("Structure Scan")) {
                return true;
            }
        }
        return false;
    };
    QVERIFY(!offersStructureScan());
    QSignalSpy changed(plan.mission, &MissionController::complexMissionItemsChanged);
    plan.plan->controllerVehicle()->_offlineVehicleTypeSettingChanged(int(MAV_TYPE_QUADROTOR));
    QVERIFY(!changed.isEmpty());
    QVERIFY(offersStructureScan());
}

void MissionControllerTest::unknownPatternInsertsNothing()
{
    ControllerTestPlan plan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unknown complex item type"));
    QVERIFY(!plan.mission->insertComplexMissionItem(QStringLiteral("No Such Pattern"), kControllerTestHome, -1));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unknown complex item type"));
    QVERIFY(!plan.mission->insertComplexMissionItemFromKMLOrSHP(QStringLiteral("No Such Pattern"),
                                                                 QStringLiteral("/nonexistent.kml"), -1));
    QCOMPARE(plan.count(), 1);
    QVERIFY(!plan.mission->dirty());
}

void MissionControllerTest::patternCountsSeveralSequenceNumbers()
{
    ControllerTestPlan plan(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    s_controllerTestBuild(plan, QStringLiteral("W"));
    auto *pattern = qobject_cast<PlanTestPattern *>(plan.mission->insertComplexMissionItem(
        QString::fromLatin1(PlanTestPattern::kName), s_controllerTestNorthOfHome(500), -1, true));
    QVERIFY(pattern);
    QVERIFY(pattern->wizardMode());
    s_controllerTestBuild(plan, QStringLiteral("W"));
    QCOMPARE(pattern->sequenceNumber(), 2);
    QCOMPARE(plan.simpleAt(3)->sequenceNumber(), 5);
    QCOMPARE(plan.mission->currentPlanViewItem(), pattern);

    // Removing the pattern closes the gap.
    plan.mission->removeVisualItem(2);
    QCOMPARE(plan.simpleAt(2)->sequenceNumber(), 2);
}

void MissionControllerTest::badRemoveIndexes()
{
    ControllerTestPlan plan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    s_controllerTestBuild(plan, QStringLiteral("WW"));
    plan.mission->setDirty(false);
    for (const int index : {0, -1, 3}) {
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("MissionController::removeVisualItem called with bad index - "
                                                       "count:index 3 %1")
                                            .arg(index)));
        plan.mission->removeVisualItem(index);
    }
    QCOMPARE(plan.count(), 3);
    QVERIFY(!plan.mission->dirty());
}

void MissionControllerTest::removingMakesNeighbourCurrent()
{
    ControllerTestPlan plan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    s_controllerTestBuild(plan, QStringLiteral("WWW"));
    SimpleMissionItem *second = plan.simpleAt(2);
    plan.mission->setDirty(false);
    plan.mission->removeVisualItem(3);
    QCOMPARE(plan.mission->currentPlanViewItem(), second);
    QVERIFY(second->isCurrentItem());
    QVERIFY(plan.mission->dirty());
    plan.mission->removeVisualItem(1);
    QCOMPARE(plan.mission->currentPlanViewItem(), second);
    QCOMPARE(second->sequenceNumber(), 1);
}

void MissionControllerTest::takeoffPointerFollowsList()
{
    ControllerTestPlan plan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    QSignalSpy changed(plan.mission, &MissionController::takeoffMissionItemChanged);
    auto *takeoff = qobject_cast<TakeoffMissionItem *>(plan.mission->insertTakeoffItem(QGeoCoordinate(), -1));
    QVERIFY(takeoff);
    QCOMPARE(plan.mission->takeoffMissionItem(), takeoff);
    QVERIFY(changed.count() >= 1);
    s_controllerTestBuild(plan, QStringLiteral("W"));
    plan.mission->removeVisualItem(1);
    QVERIFY(!plan.mission->takeoffMissionItem());
}

void MissionControllerTest::homeFromFirstCoordinate_data()
{
    QTest::addColumn<bool>("flyView");
    QTest::newRow("plan view") << false;
    QTest::newRow("fly view") << true;
}

void MissionControllerTest::homeFromFirstCoordinate()
{
    QFETCH(bool, flyView);
    ControllerTestPlan plan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR, false, flyView);
    const QGeoCoordinate click(47.3, 8.4);
    plan.mission->insertSimpleMissionItem(click, -1);
    if (flyView) {
        QVERIFY(!plan.mission->homePositionSet());
        return;
    }
    const QGeoCoordinate home = plan.mission->plannedHomePosition();
    QVERIFY(plan.mission->homePositionSet());
    QVERIFY(qAbs(click.distanceTo(home) - 30.0) < 0.01);
    QVERIFY(qAbs(click.azimuthTo(home)) < 0.01);
    QCOMPARE(home.altitude(), 0.0);
}

void MissionControllerTest::repositionMovesEverything()
{
    ControllerTestPlan plan(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    s_controllerTestBuild(plan, QStringLiteral("WL"));
    const QGeoCoordinate newHome(46.0, 7.0, 0.0);
    plan.mission->setDirty(false);
    plan.mission->repositionMission(newHome);
    QVERIFY(newHome.distanceTo(plan.mission->plannedHomePosition()) < 0.01);
    QVERIFY(qAbs(newHome.distanceTo(plan.simpleAt(1)->coordinate()) - 100.0) < 0.01);
    QVERIFY(qAbs(newHome.distanceTo(plan.simpleAt(2)->coordinate()) - 200.0) < 0.01);
    QVERIFY(plan.mission->dirty());

    QTest::ignoreMessage(QtWarningMsg, "Cannot reposition mission to an invalid coordinate");
    plan.mission->repositionMission(QGeoCoordinate());
}

void MissionControllerTest::offsetFilters()
{
    ControllerTestPlan plan(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    s_controllerTestBuild(plan, QStringLiteral("WL"));
    const QGeoCoordinate land = plan.simpleAt(2)->coordinate();
    const double waypointAltitude = plan.simpleAt(1)->altitude()->rawValue().toDouble();

    plan.mission->offsetMission(30.0, 40.0, 10.0);
    // The home moves with the waypoint; the landing stays where it is, height and all.
    QVERIFY(qAbs(kControllerTestHome.distanceTo(plan.mission->plannedHomePosition()) - 50.0) < 0.01);
    QVERIFY(qAbs(s_controllerTestNorthOfHome(100).distanceTo(plan.simpleAt(1)->coordinate()) - 50.0) < 0.01);
    QCOMPARE(plan.simpleAt(2)->coordinate(), land);
    QCOMPARE(plan.simpleAt(1)->altitude()->rawValue().toDouble(), waypointAltitude + 10.0);
    QCOMPARE(plan.mission->plannedHomePosition().altitude(), 0.0);

    plan.mission->offsetMission(0.0, 100.0, 0.0, false, true);
    QVERIFY(qAbs(land.distanceTo(plan.simpleAt(2)->coordinate()) - 100.0) < 0.01);
}

void MissionControllerTest::rotateAboutHome()
{
    ControllerTestPlan plan(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    s_controllerTestBuild(plan, QStringLiteral("WL"));
    const QGeoCoordinate land = plan.simpleAt(2)->coordinate();
    plan.mission->rotateMission(90.0);
    const QGeoCoordinate rotated = plan.simpleAt(1)->coordinate();
    QVERIFY(qAbs(kControllerTestHome.distanceTo(rotated) - 100.0) < 0.01);
    QVERIFY(qAbs(kControllerTestHome.azimuthTo(rotated) - 90.0) < 0.01);
    QCOMPARE(plan.simpleAt(2)->coordinate(), land);
    QCOMPARE(plan.mission->plannedHomePosition(), kControllerTestHome);
}

void MissionControllerTest::rotateWithoutHome()
{
    ControllerTestPlan plan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR, false, true);
    QTest::failOnWarning(QRegularExpression(".*"));
    plan.mission->rotateMission(0.0);
    plan.mission->rotateMission(1e-13);
}

void MissionControllerTest::removeAllStartsOver()
{
    ControllerTestPlan plan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    s_controllerTestBuild(plan, QStringLiteral("TWW"));
    MissionSettingsItem *oldSettings = plan.mission->settingsItem();
    QPointer<QObject> oldWaypoint = plan.mission->visualItems()->get(2);
    QSignalSpy reset(plan.mission, &MissionController::visualItemsReset);
    QElapsedTimer sinceRemoval;
    sinceRemoval.start();
    plan.mission->removeAll();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(plan.count(), 1);
    QVERIFY(plan.mission->settingsItem() != oldSettings);
    QCOMPARE(plan.mission->visualItems()->get(0), plan.mission->settingsItem());
    QVERIFY(plan.mission->dirty());
    QVERIFY(!plan.mission->takeoffMissionItem());
    QCOMPARE(plan.mission->missionTotalDistance(), 0.0);

    // Views bound to the old list still find its items for a second (a coarse timer may be 5% early).
    QVERIFY(oldWaypoint);
    QTRY_VERIFY(oldWaypoint.isNull());
    const qint64 kept = sinceRemoval.elapsed();
    QVERIFY2(kept >= 950, qPrintable(QStringLiteral("old items deleted after %1 ms").arg(kept)));
}

void MissionControllerTest::childItemsUnderCoordinateItem()
{
    ControllerTestPlan plan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    s_controllerTestBuild(plan, QStringLiteral("WNNW"));
    SimpleMissionItem *parent = plan.simpleAt(1);
    QCOMPARE(parent->childItems()->count(), 2);
    QCOMPARE(plan.simpleAt(2)->parentItem(), parent);
    QCOMPARE(plan.simpleAt(3)->parentItem(), parent);
    QVERIFY(!plan.simpleAt(4)->parentItem());
    QCOMPARE(plan.mission->settingsItem()->childItems()->count(), 0);

    plan.mission->setCurrentPlanViewSeqNum(3, true);
    QVERIFY(parent->hasCurrentChildItem());
    QVERIFY(!parent->isCurrentItem());
    plan.mission->setCurrentPlanViewSeqNum(4, true);
    QVERIFY(!parent->hasCurrentChildItem());
}

void MissionControllerTest::planViewFlags_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<bool>("home");
    QTest::addColumn<bool>("takeoffRequired");
    QTest::addColumn<QString>("mission");
    QTest::addColumn<int>("current");
    // Flags in order: takeoff, land, ROI, fly-through, ROI active, ROI begins here, has land.
    QTest::addColumn<QString>("flags");

    const int px4 = MAV_AUTOPILOT_PX4;
    const int apm = MAV_AUTOPILOT_ARDUPILOTMEGA;
    QTest::newRow("empty, takeoff required") << px4 << true << true << "" << 0 << "1000000";
    QTest::newRow("empty, takeoff optional") << px4 << true << false << "" << 0 << "1111000";
    QTest::newRow("no home") << apm << false << false << "WW" << 2 << "0000000";
    QTest::newRow("home current, no takeoff") << apm << true << false << "WW" << 0 << "1011000";
    QTest::newRow("waypoint current") << apm << true << false << "WW" << 2 << "0111000";
    QTest::newRow("before the takeoff") << apm << true << false << "WTW" << 1 << "0010000";
    QTest::newRow("before the last waypoint") << apm << true << false << "WWWWW" << 3 << "0011000";
    QTest::newRow("at the last waypoint") << apm << true << false << "WWWWW" << 5 << "0111000";
    QTest::newRow("after a landing, several allowed") << apm << true << false << "WWWWWR" << 6 << "0111001";
    QTest::newRow("after a landing, PX4") << px4 << true << false << "WWWWWR" << 6 << "0010001";
    QTest::newRow("before a landing, PX4") << px4 << true << false << "WWWWWR" << 5 << "0011001";
    QTest::newRow("ROI before") << apm << true << false << "WWIWWNW" << 2 << "0011000";
    QTest::newRow("ROI begins") << apm << true << false << "WWIWWNW" << 3 << "0011110";
    QTest::newRow("ROI active") << apm << true << false << "WWIWWNW" << 5 << "0011100";
    QTest::newRow("ROI cancelled") << apm << true << false << "WWIWWNW" << 6 << "0011000";
}

void MissionControllerTest::planViewFlags()
{
    QFETCH(int, firmware);
    QFETCH(bool, home);
    QFETCH(bool, takeoffRequired);
    QFETCH(QString, mission);
    QFETCH(int, current);
    QFETCH(QString, flags);

    SettingsManager::instance()->planViewSettings()->takeoffItemNotRequired()->setRawValue(!takeoffRequired);
    ControllerTestPlan plan(static_cast<MAV_AUTOPILOT>(firmware), MAV_TYPE_QUADROTOR, home);
    s_controllerTestBuild(plan, mission);
    if (!home) {
        plan.mission->setHomePosition(QGeoCoordinate());
    }
    plan.mission->setCurrentPlanViewSeqNum(current, true);

    MissionController *m = plan.mission;
    const QString actual = QStringLiteral("%1%2%3%4%5%6%7")
                               .arg(int(m->isInsertTakeoffValid()))
                               .arg(int(m->isInsertLandValid()))
                               .arg(int(m->isInsertROIValid()))
                               .arg(int(m->flyThroughCommandsAllowed()))
                               .arg(int(m->isROIActive()))
                               .arg(int(m->isROIBeginCurrentItem()))
                               .arg(int(m->hasLandItem()));
    QCOMPARE(actual, flags);
    QCOMPARE(m->currentPlanViewSeqNum(), current);
    QCOMPARE(m->currentPlanViewVIIndex(), current);
    for (int i = 0; i < plan.count(); ++i) {
        QCOMPARE(m->visualItems()->value<VisualMissionItem>(i)->isCurrentItem(), i == current);
    }
}

void MissionControllerTest::splitSegmentAfterInsert()
{
    ControllerTestPlan plan(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    s_controllerTestBuild(plan, QStringLiteral("WW"));
    QSignalSpy splitChanged(plan.mission, &MissionController::splitSegmentChanged);
    VisualMissionItem *inserted = plan.mission->insertSimpleMissionItem(s_controllerTestNorthOfHome(150), 2, true);
    QVERIFY(!plan.mission->splitSegment());
    splitChanged.clear();

    // The path rebuild that follows hands over the segment leading into the new waypoint.
    QTRY_VERIFY(plan.mission->splitSegment());
    QCOMPARE(plan.mission->splitSegment(), plan.mission->flightPathSegment(plan.simpleAt(1), inserted));
    QVERIFY(splitChanged.count() >= 1);
    QCOMPARE(plan.mission->previousCoordinate(), plan.simpleAt(1)->coordinate());

    // A leg still awaited is forgotten once another item is current: the first item has none.
    ControllerTestPlan withTakeoff(MAV_AUTOPILOT_PX4, MAV_TYPE_VTOL_TAILSITTER_QUADROTOR);
    s_controllerTestBuild(withTakeoff, QStringLiteral("TWW"));
    VisualMissionItem *awaited =
        withTakeoff.mission->insertSimpleMissionItem(s_controllerTestNorthOfHome(250), 3, true);
    withTakeoff.mission->setCurrentPlanViewSeqNum(1, false);
    QTRY_VERIFY(withTakeoff.mission->flightPathSegment(withTakeoff.simpleAt(2), awaited));
    QVERIFY(!withTakeoff.mission->splitSegment());
}

void MissionControllerTest::sameSequenceWithoutForce()
{
    ControllerTestPlan plan(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    s_controllerTestBuild(plan, QStringLiteral("WW"));
    plan.mission->setCurrentPlanViewSeqNum(1, true);
    QSignalSpy state(plan.mission, &MissionController::planViewStateChanged);
    plan.mission->setCurrentPlanViewSeqNum(1, false);
    QCOMPARE(state.count(), 0);
    plan.mission->setCurrentPlanViewSeqNum(2, false);
    QCOMPARE(state.count(), 1);
    QCOMPARE(plan.mission->currentPlanViewItem(), plan.simpleAt(2));
}

QTEST_MAIN(MissionControllerTest)
#include "MissionControllerTest.moc"
