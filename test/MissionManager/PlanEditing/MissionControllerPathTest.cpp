#include "PlanTestSupport.h"
#include "PlanTestCorePlugin.h"
#include "TestWait.h"

#include "../../Terrain/TerrainTestServer.h"
#include "FlightPathSegment.h"
#include "MissionSettingsItem.h"

#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace PlanTestSupport;

namespace {

const QGeoCoordinate kPathTestHome(47.0, 8.0, 0.0);

// The path as text: each segment "from-to" by list index (0 the home), with T, L or F for
// takeoff, land and terrain-frame segments and * when drawn specially (inside a region of
// interest).
QString s_pathTestSegments(MissionController *mission, QmlObjectListModel *segments)
{
    QStringList parts;
    QmlObjectListModel *items = mission->visualItems();
    for (int s = 0; s < segments->count(); ++s) {
        auto *segment = segments->value<FlightPathSegment>(s);
        QString text;
        for (int from = 0; from < items->count() && text.isEmpty(); ++from) {
            for (int to = 0; to < items->count(); ++to) {
                if (mission->flightPathSegment(items->value<VisualMissionItem>(from),
                                               items->value<VisualMissionItem>(to))
                    == segment) {
                    text = QStringLiteral("%1-%2").arg(from).arg(to);
                    break;
                }
            }
        }
        switch (segment->segmentType()) {
        case FlightPathSegment::SegmentTypeTakeoff:
            text += QLatin1Char('T');
            break;
        case FlightPathSegment::SegmentTypeLand:
            text += QLatin1Char('L');
            break;
        case FlightPathSegment::SegmentTypeTerrainFrame:
            text += QLatin1Char('F');
            break;
        default:
            break;
        }
        if (segment->specialVisual()) {
            text += QLatin1Char('*');
        }
        parts.append(text);
    }
    return parts.join(QLatin1Char(','));
}

struct PathTestPlan {
    PathTestPlan(MAV_AUTOPILOT firmware, MAV_TYPE type)
        : plan(offlinePlan(firmware, type))
        , mission(plan->missionController())
    {
        PlanTestSupport::dropTerrainPathQueries(plan.get());
        mission->start(false);
        mission->setHomePosition(kPathTestHome);
    }
    void settle() const { runQueued(); }

    std::unique_ptr<PlanMasterController> plan;
    MissionController *mission;
};

} // namespace

// The flight path the mission controller draws, its reuse of segments, and the travel
// bounding cube.
class MissionControllerPathTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void path_data();
    void path();
    void segmentsReusedByFrame();
    void boundingCube();

private:
    QTemporaryDir _settingsDir;
    LoopbackHttpServer _elevationServer;
    ZVRManualClock _clock{1000000};
};

void MissionControllerPathTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
    TerrainTestServer::setUp(_elevationServer, _clock);
    PlanTestPattern::registerWithCorePlugin();
}

void MissionControllerPathTest::path_data()
{
    QTest::addColumn<int>("vehicleType");
    QTest::addColumn<bool>("home");
    QTest::addColumn<QString>("mission");
    QTest::addColumn<QString>("segments");
    QTest::addColumn<QString>("arrows");
    QTest::addColumn<bool>("vtolTakeoff");

    const int quad = MAV_TYPE_QUADROTOR;
    QTest::newRow("home not linked") << quad << true << "WWW" << "1-2,2-3" << "2-3" << false;
    QTest::newRow("takeoff leaves home") << quad << true << "TWW" << "0-1T,1-2,2-3" << "2-3" << false;
    QTest::newRow("rover links home") << int(MAV_TYPE_GROUND_ROVER) << true << "WW" << "0-1,1-2" << "1-2" << false;
    QTest::newRow("boat links home") << int(MAV_TYPE_SURFACE_BOAT) << true << "WW" << "0-1,1-2" << "1-2" << false;
    QTest::newRow("rover without home") << int(MAV_TYPE_GROUND_ROVER) << false << "WW" << "1-2" << "1-2" << false;
    QTest::newRow("every seventh arrow") << quad << true << "WWWWWWWWWW" << "1-2,2-3,3-4,4-5,5-6,6-7,7-8,8-9,9-10"
                                         << "7-8,9-10" << false;
    QTest::newRow("return links home, then nothing") << quad << true << "WWRW" << "1-2,2-0" << "2-0" << false;
    QTest::newRow("return first links nothing") << quad << true << "RWW" << "" << "" << false;
    QTest::newRow("nothing leaves a landing") << quad << true << "WLWW" << "1-2L,3-4" << "3-4" << false;
    QTest::newRow("incomplete pattern leaves a gap") << quad << true << "WWPWW" << "1-2,4-5" << "4-5" << false;
    QTest::newRow("terrain frame leg") << quad << true << "WFWL" << "1-2,2-3F,3-4L" << "3-4L" << false;
    QTest::newRow("region of interest") << quad << true << "WIWWNWW" << "1-3*,3-4*,4-6,6-7" << "6-7" << false;
    QTest::newRow("VTOL takeoff") << int(MAV_TYPE_VTOL_TAILSITTER_QUADROTOR) << true << "TW" << "0-1T,1-2"
                                  << "1-2" << true;
}

void MissionControllerPathTest::path()
{
    QFETCH(int, vehicleType);
    QFETCH(bool, home);
    QFETCH(QString, mission);
    QFETCH(QString, segments);
    QFETCH(QString, arrows);
    QFETCH(bool, vtolTakeoff);

    PathTestPlan plan(vehicleType == MAV_TYPE_GROUND_ROVER || vehicleType == MAV_TYPE_SURFACE_BOAT
                          ? MAV_AUTOPILOT_ARDUPILOTMEGA
                          : MAV_AUTOPILOT_PX4,
                      static_cast<MAV_TYPE>(vehicleType));
    QVERIFY(planTestBuildMission(plan.mission, kPathTestHome, mission));
    if (!home) {
        plan.mission->setHomePosition(QGeoCoordinate());
    }
    plan.settle();

    QCOMPARE(s_pathTestSegments(plan.mission, plan.mission->simpleFlightPathSegments()), segments);
    QCOMPARE(s_pathTestSegments(plan.mission, plan.mission->directionArrows()), arrows);
    QCOMPARE(plan.mission->vtolTakeoff(), vtolTakeoff);
}

void MissionControllerPathTest::segmentsReusedByFrame()
{
    PathTestPlan plan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    QVERIFY(planTestBuildMission(plan.mission, kPathTestHome, QStringLiteral("TWW")));
    plan.settle();
    QmlObjectListModel *items = plan.mission->visualItems();
    auto *takeoff = items->value<VisualMissionItem>(1);
    auto *first = items->value<SimpleMissionItem>(2);
    auto *second = items->value<VisualMissionItem>(3);
    QPointer<FlightPathSegment> climb = plan.mission->flightPathSegment(plan.mission->settingsItem(), takeoff);
    QPointer<FlightPathSegment> leg = plan.mission->flightPathSegment(first, second);
    QVERIFY(climb && leg);
    // A multirotor climbs straight up: the takeoff segment starts at the takeoff altitude.
    QCOMPARE(climb->coord1AMSLAlt(), takeoff->amslEntryAlt());

    // Moving a waypoint keeps every segment; the legs follow it.
    const QGeoCoordinate moved = kPathTestHome.atDistanceAndAzimuth(400, 90);
    first->setCoordinate(moved);
    plan.settle();
    QCOMPARE(plan.mission->flightPathSegment(first, second), leg.data());
    QCOMPARE(leg->coordinate1(), first->coordinate());

    // A leg out of a terrain-frame waypoint is a new kind of segment at the next rebuild; the old one goes.
    first->setAltitudeFrame(PlanAltitude::AltitudeFrameTerrain);
    plan.mission->insertSimpleMissionItem(kPathTestHome.atDistanceAndAzimuth(500, 0), -1);
    plan.settle();
    QVERIFY(leg.isNull());
    FlightPathSegment *terrainLeg = plan.mission->flightPathSegment(first, second);
    QVERIFY(terrainLeg);
    QCOMPARE(terrainLeg->segmentType(), FlightPathSegment::SegmentTypeTerrainFrame);
    QCOMPARE(plan.mission->flightPathSegment(plan.mission->settingsItem(), takeoff), climb.data());
}

void MissionControllerPathTest::boundingCube()
{
    PathTestPlan plan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    plan.mission->setUpdateTimeoutForTest(1);
    QSignalSpy cubeChanged(plan.mission, &MissionController::missionBoundingCubeChanged);
    QVERIFY(planTestBuildMission(plan.mission, kPathTestHome, QStringLiteral("WTW")));
    auto *before = plan.mission->visualItems()->value<SimpleMissionItem>(1);
    auto *takeoff = plan.mission->visualItems()->value<SimpleMissionItem>(2);
    auto *after = plan.mission->visualItems()->value<SimpleMissionItem>(3);
    before->altitude()->setRawValue(200.0);
    takeoff->altitude()->setRawValue(20.0);
    after->altitude()->setRawValue(60.0);
    QVERIFY(TestWait::forSignals(cubeChanged));
    plan.settle();

    // The takeoff resets the altitude range to its own before later items widen it.
    ZVRGeoBoundingCube *cube = plan.mission->travelBoundingCube();
    QCOMPARE(cube->pointNW.altitude(), 20.0);
    QCOMPARE(cube->pointSE.altitude(), 60.0);
    QCOMPARE(plan.mission->takeoffCoordinate().altitude(), 20.0);
    QVERIFY(qAbs(cube->pointNW.latitude() - after->coordinate().latitude()) < 1e-9);

    // A pattern's own cube widens the travel cube to its extent.
    const QGeoCoordinate patternCenter = kPathTestHome.atDistanceAndAzimuth(2000, 90);
    auto *pattern = qobject_cast<PlanTestPattern *>(
        plan.mission->insertComplexMissionItem(QString::fromLatin1(PlanTestPattern::kName), patternCenter, -1));
    QVERIFY(pattern);
    QTRY_VERIFY(qAbs(cube->pointSE.longitude() - pattern->boundingCube()->pointSE.longitude()) < 1e-9);
    QVERIFY(cube->pointNW.longitude() < kPathTestHome.longitude() + 1e-9);

    // With only the home left the cube is the empty one.
    plan.mission->removeAll();
    plan.mission->setUpdateTimeoutForTest(1);
    QTRY_VERIFY(!cube->isValid());
}

QTEST_MAIN(MissionControllerPathTest)
#include "MissionControllerPathTest.moc"
