#include "ZvrTestMain.h"

#include "PlanTestSupport.h"
#include "PlanTestCorePlugin.h"

#include "../../Terrain/TerrainTestServer.h"
#include "FlightPathSegment.h"
#include "MissionSettingsItem.h"
#include "TakeoffMissionItem.h"
#include "TerrainTestTiles.h"
#include "ZVRApplication.h"
#include "TestLanguage.h"
#include "ZVRCommandLineParser.h"

#include <QtCore/QPointer>
#include <QtCore/QStandardPaths>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace PlanTestSupport;

namespace {

const QGeoCoordinate kAppTestHome(47.0, 8.0, 0.0);

// Queued recalculations of one pass have run; the next item terrain answers are 500 ms away.
void s_appTestSettle()
{
    runQueued();
}

} // namespace

// Mission editing under the real application object, whose event loop coalesces the
// controller's recalculation signals: an offline multirotor plan of takeoff, three waypoints
// and return to launch.
class MissionControllerAppTest : public QObject
{
    Q_OBJECT

public:
    explicit MissionControllerAppTest(const QTemporaryDir &settingsDir)
        : _settingsDir(settingsDir)
    {
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void statistics();
    void dragRecalculatesOncePerPass();
    void altitudeEditsRecalculateOnce();
    void rotateAboutHome();
    void landOnlyAfterLastWaypoint();

private:
    SimpleMissionItem *_item(int index) const { return _mission->visualItems()->value<SimpleMissionItem>(index); }

    const QTemporaryDir &_settingsDir;
    LoopbackHttpServer _elevationServer;
    ZVRManualClock _clock{1000000};
    std::unique_ptr<PlanMasterController> _plan;
    MissionController *_mission = nullptr;
    QGeoCoordinate _waypoints[3];
};

void MissionControllerAppTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
    TerrainTestServer::setUp(_elevationServer, _clock);
    // The home and the square of waypoints lie on held flat ground at the home's height.
    TerrainTestTiles::holdFlatTile(kAppTestHome, 0);
    _waypoints[0] = kAppTestHome.atDistanceAndAzimuth(500, 0);
    _waypoints[1] = _waypoints[0].atDistanceAndAzimuth(500, 90);
    _waypoints[2] = kAppTestHome.atDistanceAndAzimuth(500, 90);
    for (const QGeoCoordinate &waypoint : _waypoints) {
        TerrainTestTiles::holdFlatTile(waypoint, 0);
    }
}

void MissionControllerAppTest::init()
{
    _plan = offlinePlan(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    PlanTestSupport::dropTerrainPathQueries(_plan.get());
    _mission = _plan->missionController();
    _mission->start(false);
    _mission->setHomePosition(kAppTestHome);
    qobject_cast<SimpleMissionItem *>(_mission->insertTakeoffItem(QGeoCoordinate(), -1))->altitude()->setRawValue(30.0);
    for (const QGeoCoordinate &waypoint : _waypoints) {
        qobject_cast<SimpleMissionItem *>(_mission->insertSimpleMissionItem(waypoint, -1))
            ->altitude()
            ->setRawValue(30.0);
    }
    _mission->insertLandItem(QGeoCoordinate(), -1);
    QTRY_VERIFY(_mission->missionTime() > 0.0);
    s_appTestSettle();
}

void MissionControllerAppTest::cleanup()
{
    _plan.reset();
    _mission = nullptr;
}

void MissionControllerAppTest::statistics()
{
    QCOMPARE(_mission->visualItems()->count(), 6);
    QCOMPARE(_item(5)->command(), int(MAV_CMD_NAV_RETURN_TO_LAUNCH));
    const double legs = kAppTestHome.distanceTo(_waypoints[0]) + _waypoints[0].distanceTo(_waypoints[1])
        + _waypoints[1].distanceTo(_waypoints[2]);
    const double back = _waypoints[2].distanceTo(kAppTestHome);

    // 10 s of climb, 1500 m out and 500 m back at 5 m/s, 30 m down at 1 m/s.
    QVERIFY(qAbs(legs - 1500.0) < 1.0);
    QVERIFY(qAbs(_mission->missionTotalDistance() - legs) < 0.01);
    QVERIFY(qAbs(_mission->missionPlannedDistance() - (legs + back)) < 0.01);
    QVERIFY(qAbs(_mission->missionTime() - (10.0 + (legs + back) / 5.0 + 30.0)) < 0.01);
    QCOMPARE(_mission->missionHoverTime(), _mission->missionTime());
    QCOMPARE(_mission->missionCruiseTime(), 0.0);
    QVERIFY(qAbs(_mission->missionMaxTelemetry() - kAppTestHome.distanceTo(_waypoints[1])) < 0.01);
    QCOMPARE(_mission->batteriesRequired(), -1);
    QCOMPARE(_mission->minAMSLAltitude(), 0.0);
    QCOMPARE(_mission->maxAMSLAltitude(), 30.0);
    // An ArduPilot takeoff has no position of its own: home to the first waypoint, the legs
    // between the waypoints and the way back.
    QCOMPARE(_mission->simpleFlightPathSegments()->count(), 4);
    QVERIFY(_mission->flightPathSegment(_mission->settingsItem(), _item(2)));
}

void MissionControllerAppTest::dragRecalculatesOncePerPass()
{
    QList<QPointer<FlightPathSegment>> segments;
    for (int i = 0; i < _mission->simpleFlightPathSegments()->count(); ++i) {
        segments.append(_mission->simpleFlightPathSegments()->value<FlightPathSegment>(i));
    }
    QSignalSpy recalculated(_mission, &MissionController::missionTimeChanged);
    const double before = _mission->missionTotalDistance();

    SimpleMissionItem *dragged = _item(3);
    QGeoCoordinate position = _waypoints[1];
    for (int step = 0; step < 10; ++step) {
        position = position.atDistanceAndAzimuth(10, 90);
        dragged->setCoordinate(position);
    }
    s_appTestSettle();

    QCOMPARE(recalculated.count(), 1);
    QVERIFY(_mission->missionTotalDistance() > before);
    for (int i = 0; i < segments.count(); ++i) {
        QCOMPARE(_mission->simpleFlightPathSegments()->value<FlightPathSegment>(i), segments.at(i).data());
    }
    QVERIFY(_mission->flightPathSegment(_item(2), dragged)->coordinate2().distanceTo(position) < 1e-6);
    QVERIFY(_mission->flightPathSegment(dragged, _item(4))->coordinate1().distanceTo(position) < 1e-6);
}

void MissionControllerAppTest::altitudeEditsRecalculateOnce()
{
    QSignalSpy recalculated(_mission, &MissionController::missionTimeChanged);
    for (int edit = 0; edit < 10; ++edit) {
        _item(2 + edit % 3)->altitude()->setRawValue(40.0 + edit);
    }
    s_appTestSettle();
    QCOMPARE(recalculated.count(), 1);
    QCOMPARE(_mission->maxAMSLAltitude(), 49.0);
}

void MissionControllerAppTest::rotateAboutHome()
{
    _mission->rotateMission(90.0);
    const double expectedAzimuths[3] = {90.0, 135.0, 180.0};
    for (int i = 0; i < 3; ++i) {
        const QGeoCoordinate rotated = _item(2 + i)->coordinate();
        QVERIFY(qAbs(kAppTestHome.distanceTo(rotated) - kAppTestHome.distanceTo(_waypoints[i])) < 0.01);
        QVERIFY(qAbs(kAppTestHome.azimuthTo(rotated) - expectedAzimuths[i]) < 0.1);
    }
    QCOMPARE(_mission->plannedHomePosition(), kAppTestHome);
    s_appTestSettle();
    QVERIFY(qAbs(_mission->flightPathSegment(_item(4), _mission->settingsItem())->coordinate1().latitude()
                 - _item(4)->coordinate().latitude())
            < 1e-9);
}

void MissionControllerAppTest::landOnlyAfterLastWaypoint()
{
    for (int sequence = 0; sequence <= 5; ++sequence) {
        _mission->setCurrentPlanViewSeqNum(sequence, true);
        QCOMPARE(_mission->isInsertLandValid(), sequence >= 4);
    }
}

ZVR_TEST_MAIN_FUNCTION(MissionControllerAppTest)
{
    // The application writes its settings as it starts: into a folder of the test's own.
    QTemporaryDir settingsDir;
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    ZVRCommandLineParser::CommandLineParseResult args;
    ZVRApplication app(argc, argv, args);
    zvrUseEnglish(&app);
    int result = 0;
    {
        MissionControllerAppTest test(settingsDir);
        result = QTest::qExec(&test, argc, argv);
    }
    app.shutdown();
    return result;
}

#include "MissionControllerAppTest.moc"
