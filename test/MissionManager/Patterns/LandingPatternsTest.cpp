#include "../PlanEditing/PlanTestSupport.h"

#include "Fact.h"
#include "FactMetaData.h"
#include "FixedWingLandingComplexItem.h"
#include "FlightPathSegment.h"
#include "PlanViewSettings.h"
#include "VTOLLandingComplexItem.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using namespace PlanTestSupport;

namespace {

const QGeoCoordinate kLandingPatternsPoint(47.3977, 8.5456);

bool landingPatternsClose(double actual, double expected, double tolerance = 0.01)
{
    return qAbs(actual - expected) <= tolerance;
}

} // namespace

// What the fixed-wing and VTOL patterns add: glide slope, transition distance, names, segments.
class LandingPatternsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void fixedWingStartsFromGlideSlope();
    void glideSlopeSetsDistance();
    void distanceSetsGlideSlope();
    void vtolDistanceFromTransitionSetting();
    void alternateLandingName();
    void flightPathSegments_data();
    void flightPathSegments();
    void constants();

private:
    QTemporaryDir _settingsDir;
};

void LandingPatternsTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
}

void LandingPatternsTest::fixedWingStartsFromGlideSlope()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_FIXED_WING);
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    FixedWingLandingComplexItem item(plan.get(), false);
    QVERIFY(landingPatternsClose(item.landingDistance()->rawValue().toDouble(), 380.57));
    QCOMPARE(item.glideSlope()->rawValue().toDouble(), 6.0);
    QVERIFY(!item.dirty());
    QVERIFY(!item.isIncomplete());
    QVERIFY(!item.presetsSupported());

    item.setLandingCoordinate(kLandingPatternsPoint);
    QVERIFY(landingPatternsClose(kLandingPatternsPoint.distanceTo(item.slopeStartCoordinate()), 380.57));
    QVERIFY(landingPatternsClose(item.glideSlope()->rawValue().toDouble(), 6.0, 1e-9));
}

void LandingPatternsTest::glideSlopeSetsDistance()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_FIXED_WING);
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    FixedWingLandingComplexItem item(plan.get(), false);
    item.setLandingCoordinate(kLandingPatternsPoint);
    const QGeoCoordinate approachBefore = item.finalApproachCoordinate();

    item.glideSlope()->setRawValue(3.0);
    QVERIFY(landingPatternsClose(item.landingDistance()->rawValue().toDouble(), 763.25));
    QVERIFY(landingPatternsClose(kLandingPatternsPoint.distanceTo(item.slopeStartCoordinate()), 763.25));
    QVERIFY(item.finalApproachCoordinate().distanceTo(approachBefore) > 300.0);
    QVERIFY(landingPatternsClose(item.glideSlope()->rawValue().toDouble(), 3.0, 1e-9));
    QVERIFY(item.dirty());
}

void LandingPatternsTest::distanceSetsGlideSlope()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_FIXED_WING);
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    FixedWingLandingComplexItem item(plan.get(), false);
    item.setLandingCoordinate(kLandingPatternsPoint);

    item.landingAltitude()->setRawValue(30.0);
    item.landingDistance()->setRawValue(300.0);
    QVERIFY(landingPatternsClose(item.glideSlope()->rawValue().toDouble(), 1.91));
    QCOMPARE(item.landingDistance()->rawValue().toDouble(), 300.0);

    // Not clamped to the metadata minimum.
    item.landingAltitude()->setRawValue(50.0);
    item.landingHeading()->setRawValue(180.0);
    QVERIFY(item.glideSlope()->rawValue().toDouble() < 0.0);
}

void LandingPatternsTest::vtolDistanceFromTransitionSetting()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_VTOL_TILTROTOR);
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    Fact *transition = SettingsManager::instance()->planViewSettings()->vtolTransitionDistance();
    const QVariant previous = transition->rawValue();
    transition->setRawValue(500.0);

    VTOLLandingComplexItem item(plan.get(), false);
    transition->setRawValue(previous);
    QCOMPARE(item.landingDistance()->rawValue().toDouble(), 500.0);
    QCOMPARE(item.landingDistance()->rawDefaultValue().toDouble(), 500.0);
    QCOMPARE(item.landingDistance()->metaData()->rawMin().toDouble(), 100.0);
    QCOMPARE(item.finalApproachAltitude()->rawValue().toDouble(), 30.0);
    QVERIFY(!item.dirty());

    item.setLandingCoordinate(kLandingPatternsPoint);
    QVERIFY(landingPatternsClose(kLandingPatternsPoint.distanceTo(item.slopeStartCoordinate()), 500.0));
}

void LandingPatternsTest::alternateLandingName()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_FIXED_WING);
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    MissionController *missionController = plan->missionController();
    QmlObjectListModel *visualItems = missionController->visualItems();
    auto *first = new FixedWingLandingComplexItem(plan.get(), false);
    auto *second = new VTOLLandingComplexItem(plan.get(), false);
    visualItems->append(first);
    visualItems->append(second);

    QCOMPARE(first->patternName(), QStringLiteral("Fixed Wing Landing"));
    QCOMPARE(second->patternName(), QStringLiteral("Alternate Landing"));

    QSignalSpy nameSpy(second, &ComplexMissionItem::patternNameChanged);
    visualItems->removeOne(first);
    delete first;
    emit missionController->_recalcFlightPathSegmentsSignal();
    QCOMPARE(nameSpy.count(), 1);
    QCOMPARE(second->patternName(), QStringLiteral("VTOL Landing"));

    // Not in the mission at all.
    visualItems->removeOne(second);
    QCOMPARE(second->patternName(), QStringLiteral("Alternate Landing"));
    delete second;
}

void LandingPatternsTest::flightPathSegments_data()
{
    QTest::addColumn<bool>("vtol");
    QTest::addColumn<bool>("loiter");
    // Per segment: type, and whether it ends at the landing point at the exit altitude.
    QTest::addColumn<QList<int>>("types");
    const int generic = FlightPathSegment::SegmentTypeGeneric;
    const int land = FlightPathSegment::SegmentTypeLand;
    QTest::newRow("fixed wing loiter") << false << true << QList<int>{generic, land};
    QTest::newRow("fixed wing straight") << false << false << QList<int>{land};
    QTest::newRow("VTOL loiter") << true << true << QList<int>{generic, generic, land};
    QTest::newRow("VTOL straight") << true << false << QList<int>{generic, land};
}

void LandingPatternsTest::flightPathSegments()
{
    QFETCH(bool, vtol);
    QFETCH(bool, loiter);
    QFETCH(QList<int>, types);

    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, vtol ? MAV_TYPE_VTOL_TILTROTOR : MAV_TYPE_FIXED_WING);
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    plan->missionController()->setPlannedHomePosition(QGeoCoordinate(47.39, 8.54, 100.0));
    std::unique_ptr<LandingComplexItem> item;
    if (vtol) {
        item = std::make_unique<VTOLLandingComplexItem>(plan.get(), false);
    } else {
        item = std::make_unique<FixedWingLandingComplexItem>(plan.get(), false);
    }
    item->useLoiterToAlt()->setRawValue(loiter);
    item->setLandingCoordinate(kLandingPatternsPoint);
    item->landingAltitude()->setRawValue(2.0);

    QmlObjectListModel *segments = item->flightPathSegments();
    QTRY_COMPARE(segments->count(), types.count());
    const double entry = item->finalApproachAltitude()->rawValue().toDouble() + 100.0;
    const double exit = 102.0;

    QGeoCoordinate expectedStart = item->finalApproachCoordinate();
    for (int i = 0; i < segments->count(); ++i) {
        auto *segment = segments->value<FlightPathSegment>(i);
        QCOMPARE(int(segment->segmentType()), types.at(i));
        QVERIFY(segment->coordinate1().distanceTo(expectedStart) < 0.001);
        QCOMPARE(segment->coord1AMSLAlt(), entry);
        const bool last = i == segments->count() - 1;
        QCOMPARE(segment->coord2AMSLAlt(), last ? exit : entry);
        expectedStart = segment->coordinate2();
    }
    // Every path ends on the landing point; the VTOL's last leg is the vertical descent.
    QVERIFY(expectedStart.distanceTo(kLandingPatternsPoint) < 0.001);
    if (vtol) {
        auto *descent = segments->value<FlightPathSegment>(segments->count() - 1);
        QVERIFY(descent->coordinate1().distanceTo(descent->coordinate2()) < 0.001);
    }

    // A burst of changes is rebuilt later from the event loop, with the latest values.
    QSignalSpy resetSpy(segments, &QAbstractItemModel::modelReset);
    item->landingHeading()->setRawValue(10.0);
    item->landingDistance()->setRawValue(250.0);
    item->finalApproachAltitude()->setRawValue(70.0);
    QTRY_VERIFY(resetSpy.count() >= 1);
    QCOMPARE(segments->value<FlightPathSegment>(0)->coord1AMSLAlt(), 170.0);
}

void LandingPatternsTest::constants()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_VTOL_TILTROTOR);
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    FixedWingLandingComplexItem fixedWing(plan.get(), false);
    VTOLLandingComplexItem vtol(plan.get(), false);
    QCOMPARE(fixedWing.editorQml(), QStringLiteral("qrc:/qml/Zelvaro/PlanView/FWLandingPatternEditor.qml"));
    QCOMPARE(vtol.editorQml(), QStringLiteral("qrc:/qml/Zelvaro/PlanView/VTOLLandingPatternEditor.qml"));
    QCOMPARE(fixedWing.mapVisualQML(), QStringLiteral("FWLandingPatternMapVisual.qml"));
    QCOMPARE(vtol.mapVisualQML(), QStringLiteral("VTOLLandingPatternMapVisual.qml"));
    QCOMPARE(fixedWing.abbreviation(), QStringLiteral("L"));
    QVERIFY(fixedWing.isLandCommand());

    QObject owner;
    QList<MissionItem *> items;
    vtol.setLandingCoordinate(kLandingPatternsPoint);
    vtol.appendMissionItems(items, &owner);
    QCOMPARE(items.last()->command(), MAV_CMD_NAV_VTOL_LAND);
    QVERIFY(qIsNaN(items.last()->param4()));
    QVERIFY(VTOLLandingComplexItem::_isValidLandItem(*items.last()));
    QVERIFY(!FixedWingLandingComplexItem::_isValidLandItem(*items.last()));
}

QTEST_MAIN(LandingPatternsTest)
#include "LandingPatternsTest.moc"
