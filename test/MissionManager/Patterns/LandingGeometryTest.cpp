#include "../PlanEditing/PlanTestSupport.h"

#include "Fact.h"
#include "FixedWingLandingComplexItem.h"
#include "FlightPathSegment.h"
#include "MissionSettingsItem.h"
#include "TakeoffMissionItem.h"
#include "VTOLLandingComplexItem.h"
#include "ZVRGeoBoundingCube.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using namespace PlanTestSupport;

namespace {

const QGeoCoordinate kLandingGeometryPoint(47.3977, 8.5456);

// Metres and degrees to a millimetre and a hundredth of a degree.
bool landingGeometryClose(double actual, double expected, double tolerance = 0.01)
{
    return qAbs(actual - expected) <= tolerance;
}

// Degrees on a circle, so 359.99 and 0.01 are close.
bool landingGeometryAzimuthClose(double actual, double expected, double tolerance = 0.01)
{
    const double difference = std::fmod(std::fabs(actual - expected), 360.0);
    return qMin(difference, 360.0 - difference) <= tolerance;
}

bool landingGeometrySamePlace(const QGeoCoordinate &a, const QGeoCoordinate &b)
{
    return a.isValid() && b.isValid() && a.distanceTo(b) < 0.001;
}

} // namespace

// Where the approach, slope start and landing points go as facts change or points are dragged.
class LandingGeometryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void firstPointAppliesDefaults();
    void radiusChangeAndLoiterDirection();
    void loiterOffAndOn();
    void counterClockwiseLoiterSide();
    void radiusAboveLandingDistance();
    void approachDraggedInsideRadius();
    void factsBeforeFirstPointMoveNothing();
    void moveWholeItemKeepsHeadingAndDistance();
    void draggingLandingPointKeepsApproach();
    void amslAltitudesFollowPlannedHome();
    void stopFlagsByFirmware_data();
    void stopFlagsByFirmware();
    void headingFromTakeoff();

private:
    std::unique_ptr<VTOLLandingComplexItem> _placedVtol();

    QTemporaryDir _settingsDir;
    std::unique_ptr<PlanMasterController> _plan;
};

void LandingGeometryTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
    // The segments' terrain questions stay unanswered: no test here needs terrain.
    _plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_VTOL_TILTROTOR);
    PlanTestSupport::dropTerrainPathQueries(_plan.get());
}

void LandingGeometryTest::cleanupTestCase()
{
    _plan.reset();
}

std::unique_ptr<VTOLLandingComplexItem> LandingGeometryTest::_placedVtol()
{
    auto item = std::make_unique<VTOLLandingComplexItem>(_plan.get(), false);
    item->setLandingCoordinate(kLandingGeometryPoint);
    return item;
}

void LandingGeometryTest::firstPointAppliesDefaults()
{
    auto item = std::make_unique<VTOLLandingComplexItem>(_plan.get(), false);
    QVERIFY(!item->landingCoordSet());
    QCOMPARE(item->readyForSaveState(), VisualMissionItem::NotReadyForSaveData);
    QSignalSpy setSpy(item.get(), &LandingComplexItem::landingCoordSetChanged);

    item->setLandingCoordinate(kLandingGeometryPoint);
    QCOMPARE(setSpy.count(), 1);
    QCOMPARE(item->readyForSaveState(), VisualMissionItem::ReadyForSave);

    const QGeoCoordinate landing = item->landingCoordinate();
    const QGeoCoordinate slope = item->slopeStartCoordinate();
    const QGeoCoordinate approach = item->finalApproachCoordinate();
    QVERIFY(landingGeometryClose(landing.distanceTo(slope), 300.0));
    QVERIFY(landingGeometryAzimuthClose(landing.azimuthTo(slope), 90.0));
    QVERIFY(landingGeometryClose(slope.distanceTo(approach), 75.0));
    QVERIFY(landingGeometryAzimuthClose(slope.azimuthTo(approach), 0.0));
    QVERIFY(landingGeometryClose(item->complexDistance(), 375.0));
    QCOMPARE(approach.altitude(), 30.0);
    QVERIFY(landingGeometrySamePlace(item->entryCoordinate(), approach));
    QVERIFY(landingGeometrySamePlace(item->coordinate(), landing));

    // Its extent holds the landing point and the loiter circle, so the map can show it whole.
    const ZVRGeoBoundingCube *cube = item->boundingCube();
    QVERIFY(cube && cube->isValid());
    for (const QGeoCoordinate &point : {landing, approach.atDistanceAndAzimuth(75.0, 0.0),
                                        approach.atDistanceAndAzimuth(75.0, 90.0),
                                        approach.atDistanceAndAzimuth(75.0, 180.0),
                                        approach.atDistanceAndAzimuth(75.0, 270.0)}) {
        QVERIFY(point.latitude() <= cube->pointNW.latitude() + 1e-9 && point.latitude() >= cube->pointSE.latitude() - 1e-9);
        QVERIFY(point.longitude() >= cube->pointNW.longitude() - 1e-9 && point.longitude() <= cube->pointSE.longitude() + 1e-9);
    }
}

void LandingGeometryTest::radiusChangeAndLoiterDirection()
{
    auto item = _placedVtol();
    const QGeoCoordinate slope = item->slopeStartCoordinate();

    // Counter-clockwise and back: the loiter circle changes side, the slope start stays.
    item->loiterClockwise()->setRawValue(false);
    QVERIFY(landingGeometryAzimuthClose(item->landingCoordinate().azimuthTo(item->finalApproachCoordinate()),
                                        90.0 + 14.036));
    item->loiterClockwise()->setRawValue(true);
    const QGeoCoordinate approach = item->finalApproachCoordinate();
    QVERIFY(landingGeometryClose(item->landingCoordinate().distanceTo(approach), 309.23));
    QVERIFY(landingGeometryAzimuthClose(item->landingCoordinate().azimuthTo(approach), 75.96));
    QVERIFY(landingGeometrySamePlace(item->slopeStartCoordinate(), slope));
    QCOMPARE(item->landingHeading()->rawValue().toDouble(), 270.0);
    QCOMPARE(item->landingDistance()->rawValue().toDouble(), 300.0);
}

void LandingGeometryTest::loiterOffAndOn()
{
    auto item = _placedVtol();
    const QGeoCoordinate approach = item->finalApproachCoordinate();

    item->useLoiterToAlt()->setRawValue(false);
    QVERIFY(landingGeometrySamePlace(item->finalApproachCoordinate(), item->slopeStartCoordinate()));
    QVERIFY(landingGeometryClose(item->complexDistance(), 300.0));

    item->useLoiterToAlt()->setRawValue(true);
    QVERIFY(landingGeometrySamePlace(item->finalApproachCoordinate(), approach));
}

void LandingGeometryTest::counterClockwiseLoiterSide()
{
    auto item = std::make_unique<VTOLLandingComplexItem>(_plan.get(), false);
    item->loiterClockwise()->setRawValue(false);
    item->setLandingCoordinate(kLandingGeometryPoint);

    QVERIFY(landingGeometryClose(item->slopeStartCoordinate().distanceTo(item->finalApproachCoordinate()), 75.0));
    QVERIFY(landingGeometryAzimuthClose(item->slopeStartCoordinate().azimuthTo(item->finalApproachCoordinate()), 180.0));
}

void LandingGeometryTest::radiusAboveLandingDistance()
{
    auto item = _placedVtol();
    const QGeoCoordinate approach = item->finalApproachCoordinate();

    item->loiterRadius()->setRawValue(400.0);
    QVERIFY(landingGeometrySamePlace(item->slopeStartCoordinate(), approach));
    QVERIFY(landingGeometryAzimuthClose(item->landingHeading()->rawValue().toDouble(),
                                        approach.azimuthTo(item->landingCoordinate())));
    QCOMPARE(item->landingDistance()->rawValue().toDouble(), 300.0);
}

void LandingGeometryTest::approachDraggedInsideRadius()
{
    auto item = _placedVtol();
    const QGeoCoordinate inside = kLandingGeometryPoint.atDistanceAndAzimuth(50.0, 90.0);

    item->setFinalApproachCoordinate(inside);
    QVERIFY(landingGeometrySamePlace(item->slopeStartCoordinate(), inside));
    QVERIFY(landingGeometryClose(item->landingDistance()->rawValue().toDouble(), 50.0));
    QVERIFY(landingGeometryAzimuthClose(item->landingHeading()->rawValue().toDouble(), 270.0));
}

void LandingGeometryTest::factsBeforeFirstPointMoveNothing()
{
    auto item = std::make_unique<VTOLLandingComplexItem>(_plan.get(), false);
    item->landingDistance()->setRawValue(200.0);
    item->landingHeading()->setRawValue(180.0);
    item->loiterRadius()->setRawValue(50.0);
    QVERIFY(!item->finalApproachCoordinate().isValid());
    QVERIFY(!item->slopeStartCoordinate().isValid());
    QCOMPARE(item->landingHeading()->rawValue().toDouble(), 180.0);
    QCOMPARE(item->landingDistance()->rawValue().toDouble(), 200.0);

    item->setLandingCoordinate(kLandingGeometryPoint);
    QVERIFY(landingGeometryClose(kLandingGeometryPoint.distanceTo(item->slopeStartCoordinate()), 200.0));
    QVERIFY(landingGeometryAzimuthClose(kLandingGeometryPoint.azimuthTo(item->slopeStartCoordinate()), 0.0));
    QVERIFY(landingGeometryClose(item->slopeStartCoordinate().distanceTo(item->finalApproachCoordinate()), 50.0));
}

void LandingGeometryTest::moveWholeItemKeepsHeadingAndDistance()
{
    auto item = _placedVtol();
    item->landingHeading()->setRawValue(200.0);
    const QGeoCoordinate moved = kLandingGeometryPoint.atDistanceAndAzimuth(1000.0, 45.0);

    item->setCoordinate(moved);
    QVERIFY(landingGeometrySamePlace(item->landingCoordinate(), moved));
    QVERIFY(landingGeometryAzimuthClose(item->landingHeading()->rawValue().toDouble(), 200.0));
    QVERIFY(landingGeometryClose(item->landingDistance()->rawValue().toDouble(), 300.0));
    QVERIFY(landingGeometryClose(moved.distanceTo(item->slopeStartCoordinate()), 300.0));
    QVERIFY(landingGeometryAzimuthClose(item->slopeStartCoordinate().azimuthTo(moved), 200.0));
}

void LandingGeometryTest::draggingLandingPointKeepsApproach()
{
    auto item = _placedVtol();
    item->useLoiterToAlt()->setRawValue(false);
    const QGeoCoordinate approach = item->finalApproachCoordinate();
    const QGeoCoordinate dragged = kLandingGeometryPoint.atDistanceAndAzimuth(100.0, 0.0);

    item->setLandingCoordinate(dragged);
    QVERIFY(landingGeometrySamePlace(item->finalApproachCoordinate(), approach));
    QVERIFY(landingGeometryClose(item->landingDistance()->rawValue().toDouble(), approach.distanceTo(dragged)));
    QVERIFY(landingGeometryAzimuthClose(item->landingHeading()->rawValue().toDouble(), approach.azimuthTo(dragged)));
}

void LandingGeometryTest::amslAltitudesFollowPlannedHome()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_FIXED_WING);
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    FixedWingLandingComplexItem item(plan.get(), false);
    // Without a planned home there is nothing to add a relative altitude to.
    QVERIFY(qIsNaN(item.amslEntryAlt()));

    QSignalSpy maxSpy(&item, &ComplexMissionItem::maxAMSLAltitudeChanged);
    plan->missionController()->setPlannedHomePosition(QGeoCoordinate(47.0, 8.0, 500.0));
    QVERIFY(maxSpy.count() >= 1);
    QCOMPARE(item.amslEntryAlt(), 540.0);
    QCOMPARE(item.maxAMSLAltitude(), 540.0);
    QCOMPARE(item.minAMSLAltitude(), 500.0);

    item.setAltitudesAreRelative(false);
    QCOMPARE(item.amslEntryAlt(), 40.0);
    QCOMPARE(item.amslExitAlt(), 0.0);
}

void LandingGeometryTest::stopFlagsByFirmware_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<bool>("stops");
    QTest::newRow("ArduPilot") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << false;
    QTest::newRow("PX4") << int(MAV_AUTOPILOT_PX4) << true;
    QTest::newRow("generic") << int(MAV_AUTOPILOT_GENERIC) << true;
}

void LandingGeometryTest::stopFlagsByFirmware()
{
    QFETCH(int, firmware);
    QFETCH(bool, stops);
    auto plan = offlinePlan(MAV_AUTOPILOT(firmware), MAV_TYPE_FIXED_WING);
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    FixedWingLandingComplexItem item(plan.get(), false);
    QCOMPARE(item.stopTakingPhotos()->rawValue().toBool(), stops);
    QCOMPARE(item.stopTakingVideo()->rawValue().toBool(), stops);
    QVERIFY(!item.dirty());
}

void LandingGeometryTest::headingFromTakeoff()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_FIXED_WING);
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    FixedWingLandingComplexItem item(plan.get(), false);
    item.setLandingCoordinate(kLandingGeometryPoint);

    // No takeoff in the mission: nothing changes.
    item.setLandingHeadingToTakeoffHeading();
    QCOMPARE(item.landingHeading()->rawValue().toDouble(), 270.0);

    MissionSettingsItem settings(plan.get(), false);
    settings.setCoordinate(kLandingGeometryPoint);
    TakeoffMissionItem takeoff(MAV_CMD_NAV_TAKEOFF, plan.get(), false, &settings);
    takeoff.setCoordinate(kLandingGeometryPoint.atDistanceAndAzimuth(500.0, 30.0));
    QmlObjectListModel *visualItems = plan->missionController()->visualItems();
    visualItems->append(&takeoff);
    item.setLandingHeadingToTakeoffHeading();
    visualItems->removeOne(&takeoff);

    QVERIFY(landingGeometryAzimuthClose(item.landingHeading()->rawValue().toDouble(),
                                        takeoff.launchCoordinate().azimuthTo(takeoff.coordinate())));
    QVERIFY(landingGeometryAzimuthClose(item.landingHeading()->rawValue().toDouble(), 30.0, 0.1));
    // The approach turned with the heading.
    QVERIFY(landingGeometryAzimuthClose(item.slopeStartCoordinate().azimuthTo(kLandingGeometryPoint), 30.0, 0.1));
}

QTEST_MAIN(LandingGeometryTest)
#include "LandingGeometryTest.moc"
