#include "PlanTestSupport.h"
#include "TestWait.h"

#include "ComplexMissionItem.h"
#include "FlightPathSegment.h"
#include "TerrainProfile.h"
#include "TerrainTestTiles.h"
#include "TestLanguage.h"
#include "ZVRApplication.h"
#include "ZVRCommandLineParser.h"
#include "ZvrTestMain.h"

#include <QtCharts/QLineSeries>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool samePoints(const QList<QPointF> &actual, const QList<QPointF> &expected)
{
    if (actual.size() != expected.size()) {
        return false;
    }
    const auto same = [](double a, double b) { return (std::isnan(a) && std::isnan(b)) || qFuzzyCompare(a + 1.0, b + 1.0); };
    for (qsizetype i = 0; i < actual.size(); i++) {
        if (!same(actual[i].x(), expected[i].x()) || !same(actual[i].y(), expected[i].y())) {
            return false;
        }
    }
    return true;
}

QString describe(const QList<QPointF> &points)
{
    QStringList texts;
    for (const QPointF &point : points) {
        texts.append(QStringLiteral("(%1,%2)").arg(point.x()).arg(point.y()));
    }
    return texts.join(QLatin1Char(' '));
}

} // namespace

#define COMPARE_POINTS(actual, expected)                                                                               \
    QVERIFY2(samePoints(actual, expected), qPrintable(describe(actual) + QStringLiteral(" != ") + describe(expected)))

// The side-view chart data: its vertical range, its four series and what triggers a recomputation.
class TerrainProfileTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void range_data();
    void range();
    void terrainSamplesAtTheirDistances();
    void missingStretchesAreSeparated();
    void terrainFrameFollowsTheTerrain();
    void collisionAndScales();
    void missionControllerDrivesTheProfile();
    void burstOfChangesRecomputesOnce();
    void legMovedAcrossAHill();

private:
    // A leg that never asks the terrain service, its terrain given by hand.
    std::unique_ptr<FlightPathSegment> segment(double totalDistance, double alt1, double alt2,
                                               const QList<double> &heights = {}, double between = 0,
                                               double finalBetween = 0,
                                               FlightPathSegment::SegmentType type = FlightPathSegment::SegmentTypeGeneric);

    QTemporaryDir _settingsDir;
};

void TerrainProfileTest::initTestCase()
{
    QVERIFY(PlanTestSupport::initEnvironment(_settingsDir));
}

std::unique_ptr<FlightPathSegment> TerrainProfileTest::segment(double totalDistance, double alt1, double alt2,
                                                               const QList<double> &heights, double between,
                                                               double finalBetween, FlightPathSegment::SegmentType type)
{
    auto leg = std::make_unique<FlightPathSegment>(type, QGeoCoordinate(), alt1, QGeoCoordinate(), alt2, false);
    QVariantList values;
    for (double height : heights) {
        values.append(height);
    }
    leg->setProperty("totalDistance", totalDistance);
    leg->setProperty("distanceBetween", between);
    leg->setProperty("finalDistanceBetween", finalBetween);
    leg->setProperty("amslTerrainHeights", values);
    return leg;
}

void TerrainProfileTest::range_data()
{
    QTest::addColumn<double>("missionMin");
    QTest::addColumn<double>("missionMax");
    QTest::addColumn<double>("terrainMin");
    QTest::addColumn<double>("terrainMax");
    QTest::addColumn<double>("expectedMin");
    QTest::addColumn<double>("expectedMax");

    QTest::newRow("terrain widens the range") << 100.0 << 200.0 << 50.0 << 150.0 << 35.0 << 215.0;
    QTest::newRow("no terrain") << 100.0 << 200.0 << kNaN << kNaN << 90.0 << 210.0;
    QTest::newRow("negative minimum stays") << -5.0 << 200.0 << kNaN << kNaN << -5.0 << 220.5;
    QTest::newRow("never below 0") << 10.0 << 310.0 << kNaN << kNaN << 0.0 << 340.0;
    QTest::newRow("terrain only") << kNaN << kNaN << 100.0 << 200.0 << 90.0 << 210.0;
}

void TerrainProfileTest::range()
{
    QFETCH(double, missionMin);
    QFETCH(double, missionMax);
    QFETCH(double, terrainMin);
    QFETCH(double, terrainMax);
    QFETCH(double, expectedMin);
    QFETCH(double, expectedMax);

    double min = 0;
    double max = 0;
    TerrainProfile::amslRange(missionMin, missionMax, terrainMin, terrainMax, min, max);
    QCOMPARE(min, expectedMin);
    QCOMPARE(max, expectedMax);
}

void TerrainProfileTest::terrainSamplesAtTheirDistances()
{
    // A pattern item without legs only moves the chart on.
    const auto leg = segment(42, 150, 160, {100, 110, 105}, 30, 12);
    const auto points = TerrainProfile::seriesPoints({{nullptr, 100.0}, {leg.get(), 0.0}}, 0, 1, 1);

    COMPARE_POINTS(points.terrain, (QList<QPointF>{{100, 100}, {130, 110}, {142, 105}}));
    COMPARE_POINTS(points.flight, (QList<QPointF>{{100, 150}, {142, 160}}));
    QVERIFY(points.missing.isEmpty());
    QVERIFY(points.collision.isEmpty());
}

void TerrainProfileTest::missingStretchesAreSeparated()
{
    const auto first = segment(50, 100, 110);
    const auto second = segment(70, 110, 120);
    const auto withTerrain = segment(20, 120, 120, {10, 12}, 0, 20);
    const auto third = segment(30, 120, 130);
    const auto points = TerrainProfile::seriesPoints(
        {{first.get(), 0}, {second.get(), 0}, {withTerrain.get(), 0}, {third.get(), 0}}, 5, 1, 1);

    COMPARE_POINTS(points.missing, (QList<QPointF>{{0, 5}, {50, 5}, {50, kNaN}, {50, 5}, {120, 5}, {140, kNaN}, {140, 5}, {170, 5}}));
    // The terrain series starts at the first leg with terrain and breaks after it.
    COMPARE_POINTS(points.terrain, (QList<QPointF>{{120, 10}, {140, 12}, {kNaN, kNaN}}));
    COMPARE_POINTS(points.flight, (QList<QPointF>{{0, 100}, {50, 110}, {50, 110}, {120, 120}, {120, 120}, {140, 120},
                                                  {140, 120}, {170, 130}}));

    // Qt Charts joins across a NaN point, so a chart draws the stretches as separate lines.
    const QList<QList<QPointF>> missing = TerrainProfile::stretches(points.missing);
    QCOMPARE(missing.size(), 3);
    COMPARE_POINTS(missing[0], (QList<QPointF>{{0, 5}, {50, 5}}));
    COMPARE_POINTS(missing[1], (QList<QPointF>{{50, 5}, {120, 5}}));
    COMPARE_POINTS(missing[2], (QList<QPointF>{{140, 5}, {170, 5}}));
    QCOMPARE(TerrainProfile::stretches(points.terrain).size(), 1);
    QVERIFY(TerrainProfile::stretches({{kNaN, kNaN}}).isEmpty());
}

void TerrainProfileTest::terrainFrameFollowsTheTerrain()
{
    const auto leg = segment(60, 150, 170, {100, 110, 120}, 30, 30, FlightPathSegment::SegmentTypeTerrainFrame);
    const auto noAltitude = segment(10, kNaN, 100);
    const auto noTerrain = segment(10, 150, 150, {}, 0, 0, FlightPathSegment::SegmentTypeTerrainFrame);
    const auto points =
        TerrainProfile::seriesPoints({{leg.get(), 0}, {noAltitude.get(), 0}, {noTerrain.get(), 0}}, 0, 1, 1);

    COMPARE_POINTS(points.flight, (QList<QPointF>{{0, 150}, {30, 160}, {60, 170}, {60, kNaN}, {70, kNaN}}));
}

void TerrainProfileTest::collisionAndScales()
{
    const auto clear = segment(100, 50, 50, {10, 20}, 0, 100);
    const auto hit = segment(100, 50, 60, {70, 80}, 0, 100);
    hit->setProperty("terrainCollision", true);
    const auto hitAgain = segment(100, 60, 60, {70, 70}, 0, 100);
    hitAgain->setProperty("terrainCollision", true);

    // Feet on both axes: every coordinate is scaled, the gap's NaN stays NaN.
    const double feet = 3.28084;
    const auto points =
        TerrainProfile::seriesPoints({{clear.get(), 0}, {hit.get(), 0}, {hitAgain.get(), 0}}, 0, feet, feet);
    COMPARE_POINTS(points.collision, (QList<QPointF>{{100 * feet, 50 * feet}, {200 * feet, 60 * feet}, {200 * feet, kNaN},
                                                     {200 * feet, 60 * feet}, {300 * feet, 60 * feet}}));
    COMPARE_POINTS(points.terrain.mid(0, 2), (QList<QPointF>{{0, 10 * feet}, {100 * feet, 20 * feet}}));
}

void TerrainProfileTest::missionControllerDrivesTheProfile()
{
    auto plan = PlanTestSupport::offlinePlan(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    MissionController *controller = plan->missionController();
    QmlObjectListModel *items = controller->visualItems();
    auto *home = new SimpleMissionItem(plan.get(), false, false);
    auto *waypoint = new SimpleMissionItem(plan.get(), false, false);
    items->append(home);
    items->append(waypoint);
    auto homeLeg = segment(100, 120, 180, {100, 240}, 0, 100);
    home->setFlightPathSegment(homeLeg.get());
    controller->setAMSLAltitudeRange(120, 180);

    TerrainProfile profile;
    profile.setProperty("visibleWidth", 500.0);
    QSignalSpy changed(&profile, &TerrainProfile::profileChanged);
    profile.setMissionController(controller);
    QVERIFY(TestWait::forSignals(changed));

    // The terrain's 240 m hill raises the top; no distance yet gives no scale.
    QCOMPARE(profile.property("minAMSLAlt").toDouble(), 86.0);
    QCOMPARE(profile.property("maxAMSLAlt").toDouble(), 254.0);
    QCOMPARE(profile.property("pixelsPerMeter").toDouble(), 0.0);
    QCOMPARE(profile.width(), 500.0);

    controller->setMissionTotalDistance(250);
    emit controller->recalcTerrainProfile();
    QVERIFY(TestWait::forSignals(changed, 2));
    QCOMPARE(profile.property("pixelsPerMeter").toDouble(), 2.0);

    QLineSeries terrain;
    QLineSeries flight;
    QLineSeries missing;
    QLineSeries collision;
    missing.append(1, 1); // a previous fill is replaced, not extended
    profile.updateSeries(&terrain, &flight, &missing, &collision);
    COMPARE_POINTS(terrain.points(), (QList<QPointF>{{0, 100}, {100, 240}}));
    COMPARE_POINTS(flight.points(), (QList<QPointF>{{0, 120}, {100, 180}}));
    QCOMPARE(missing.count(), 0);
    QCOMPARE(collision.count(), 0);

    // A replaced item list is taken afresh.
    auto otherLeg = segment(40, 10, 20);
    waypoint->setFlightPathSegment(otherLeg.get());
    home->setFlightPathSegment(nullptr);
    emit controller->visualItemsReset();
    QVERIFY(TestWait::forSignals(changed, 3));
    profile.updateSeries(&terrain, &flight, &missing, &collision);
    QCOMPARE(terrain.count(), 0);
    COMPARE_POINTS(missing.points(), (QList<QPointF>{{0, profile.property("minAMSLAlt").toDouble()},
                                                     {40, profile.property("minAMSLAlt").toDouble()}}));
    const QVariantList stretches = profile.seriesStretches();
    QCOMPARE(stretches.size(), 4);
    QCOMPARE(stretches[0].toList().size(), 0);
    QCOMPARE(stretches[2].toList().size(), 1);
    QCOMPARE(stretches[2].toList()[0].toList()[1].toPointF(), QPointF(40, profile.property("minAMSLAlt").toDouble()));
    waypoint->setFlightPathSegment(nullptr);
}

void TerrainProfileTest::burstOfChangesRecomputesOnce()
{
    auto plan = PlanTestSupport::offlinePlan(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    MissionController *controller = plan->missionController();

    TerrainProfile profile;
    profile.setMissionController(controller);
    QSignalSpy changed(&profile, &TerrainProfile::profileChanged);
    QTRY_COMPARE(changed.count(), 1);
    changed.clear();

    // Many legs receiving their terrain in one turn of the event loop.
    for (int i = 0; i < 50; i++) {
        emit controller->recalcTerrainProfile();
    }
    // The controller's calls relay to the profile's own request, which the second pass delivers.
    QCoreApplication::sendPostedEvents(&profile, QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(&profile, QEvent::MetaCall);
    QCOMPARE(changed.count(), 1);
    QCoreApplication::sendPostedEvents(&profile, QEvent::MetaCall);
    QCOMPARE(changed.count(), 1);

    // The item's own height recomputes at once.
    profile.setHeight(100);
    QCOMPARE(changed.count(), 2);
}

void TerrainProfileTest::legMovedAcrossAHill()
{
    // A ridge 300 m high across a 50 m plain; the leg flies at 100 m.
    const QGeoCoordinate start(47.0012, 8.0012);
    TerrainTestTiles::holdTile(start, [](int row, int column) -> int16_t {
        return (row >= 40 && row <= 60) || (column >= 40 && column <= 60) ? 300 : 50;
    });

    auto plan = PlanTestSupport::offlinePlan(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    MissionController *controller = plan->missionController();
    auto *item = new SimpleMissionItem(plan.get(), false, false);
    controller->visualItems()->append(item);

    FlightPathSegment leg(FlightPathSegment::SegmentTypeGeneric, start, 100, QGeoCoordinate(47.0012, 8.0030), 100, true);
    item->setFlightPathSegment(&leg);
    QSignalSpy collision(&leg, &FlightPathSegment::terrainCollisionChanged);
    QSignalSpy heights(&leg, &FlightPathSegment::amslTerrainHeightsChanged);
    QTRY_VERIFY(!leg.amslTerrainHeights().isEmpty());
    QVERIFY(!leg.terrainCollision());

    // Dragged across the ridge: one query after the last move, one collision report.
    heights.clear();
    leg.setCoordinate2(QGeoCoordinate(47.0012, 8.0060));
    QTest::qWait(50); // well inside the query delay
    leg.setCoordinate2(QGeoCoordinate(47.0012, 8.0088));
    QTRY_COMPARE(collision.count(), 1);
    QVERIFY(leg.terrainCollision());
    // Longer than the query delay: no second query, so no second report.
    QTest::qWait(300);
    QCOMPARE(collision.count(), 1);
    // Cleared and then filled by the single query.
    QCOMPARE(heights.count(), 2);

    controller->setMissionTotalDistance(leg.totalDistance());
    controller->setAMSLAltitudeRange(100, 100);
    TerrainProfile profile;
    QSignalSpy changed(&profile, &TerrainProfile::profileChanged);
    profile.setMissionController(controller);
    QVERIFY(TestWait::forSignals(changed));
    QCOMPARE(profile.property("maxAMSLAlt").toDouble(), 325.0);

    QLineSeries terrain;
    QLineSeries flight;
    QLineSeries missing;
    QLineSeries collisionSeries;
    profile.updateSeries(&terrain, &flight, &missing, &collisionSeries);
    double highest = 0;
    for (const QPointF &point : terrain.points()) {
        highest = std::max(highest, point.y());
    }
    QCOMPARE(terrain.count(), leg.amslTerrainHeights().count());
    QCOMPARE(highest, 300.0);
    COMPARE_POINTS(flight.points(), (QList<QPointF>{{0, 100}, {leg.totalDistance(), 100}}));
    QCOMPARE(missing.count(), 0);
    COMPARE_POINTS(collisionSeries.points(), (QList<QPointF>{{0, 100}, {leg.totalDistance(), 100}}));

    item->setFlightPathSegment(nullptr);
}

ZVR_TEST_MAIN_FUNCTION(TerrainProfileTest)
{
    // The application compresses the profile's queued recomputations; its settings go to a
    // folder of the test's own.
    QTemporaryDir appSettings;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, appSettings.path());
    ZVRCommandLineParser::CommandLineParseResult args;
    ZVRApplication app(argc, argv, args);
    zvrUseEnglish(&app);

    int result = 0;
    {
        TerrainProfileTest test;
        result = QTest::qExec(&test, argc, argv);
    }
    app.shutdown();
    return result;
}

#include "TerrainProfileTest.moc"
