#include "../PlanEditing/PlanTestSupport.h"
#include "TransectStyleTestItem.h"

#include "AppMessages.h"
#include "FlightPathSegment.h"
#include "KMLPlanDomDocument.h"
#include "TerrainPathQuery.h"
#include "ZVRGeoBoundingCube.h"

#include <QtCore/QMetaMethod>
#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace PlanTestSupport;

namespace {

// Records which signals the item asks the application to coalesce.
class TransectStyleEngineReceiver : public AppMessages::Receiver
{
public:
    void addCompressedSignal(const QMetaMethod &signal) override { compressed.append(signal); }
    QList<QMetaMethod> compressed;
};

using TransectStyleEngineKind = TransectStyleComplexItem::CoordKind;

const QGeoCoordinate kTransectStyleEngineOrigin(47.30, 8.50);

} // namespace

// The transect engine over scripted transects: flight path, visual points, bounding cube,
// readiness, flight status, interlocks, moving, KML and the flight path segments.
class TransectStyleEngineTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void singlePointTransectDrawnNotFlown();
    void boundingCube();
    void readinessPerMode_data();
    void readinessPerMode();
    void speedChangeRebuildsOnlyBeyondFuzz();
    void interlocks();
    void segmentsRebuiltLaterThroughCoalescedSignal();
    void setCoordinateMovesArea();
    void kmlPlacemark();

private:
    // Segment terrain requests stay here: no tile is fetched.
    void _keepSegmentQueries(PlanMasterController *plan);

    QTemporaryDir _settingsDir;
    std::unique_ptr<PlanMasterController> _plan;
    QList<QPointer<TerrainPathQuery>> _segmentQueries;
};

void TransectStyleEngineTest::_keepSegmentQueries(PlanMasterController *plan)
{
    plan->setTerrainPathRequester(
        [this](TerrainPathQuery *query, const QGeoCoordinate &, const QGeoCoordinate &) { _segmentQueries.append(query); });
}

void TransectStyleEngineTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
    _plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    _keepSegmentQueries(_plan.get());
}

void TransectStyleEngineTest::cleanup()
{
    for (const QPointer<TerrainPathQuery> &query : std::as_const(_segmentQueries)) {
        delete query.data();
    }
    _segmentQueries.clear();
}

void TransectStyleEngineTest::singlePointTransectDrawnNotFlown()
{
    TransectStyleTestItem item(_plan.get());
    const QGeoCoordinate lone = kTransectStyleEngineOrigin.atDistanceAndAzimuth(50, 270);
    TransectStyleTestItem::Transects script = TransectStyleTestItem::twoTransects(kTransectStyleEngineOrigin, false);
    script.insert(1, {{lone, TransectStyleComplexItem::CoordKindEntry}});
    item.setScript(script);

    QCOMPARE(item.visualTransectPoints().count(), 5);
    QCOMPARE(item.visualTransectPoints().at(2).value<QGeoCoordinate>(), lone);
    QCOMPARE(item.flightPath().count(), 4);
    for (const auto &info : item.flightPath()) {
        QVERIFY(info.coord != lone);
        QCOMPARE(info.coord.altitude(), item.cameraCalc()->distanceToSurface()->rawValue().toDouble());
    }
    QCOMPARE(item.entryCoordinate(), script.first().first().coord);
    QCOMPARE(item.exitCoordinate(), script.last().last().coord);
    QVERIFY(!item.isIncomplete());
    // The distance runs through the lone point too.
    double expected = 0.0;
    for (int i = 1; i < item.visualTransectPoints().count(); ++i) {
        expected += item.visualTransectPoints()[i - 1].value<QGeoCoordinate>().distanceTo(
            item.visualTransectPoints()[i].value<QGeoCoordinate>());
    }
    QCOMPARE(item.complexDistance(), expected);
    QCOMPARE(item.greatestDistanceTo(script.first().first().coord) > 200.0, true);
}

void TransectStyleEngineTest::boundingCube()
{
    TransectStyleTestItem item(_plan.get());
    QSignalSpy cubeSpy(&item, &VisualMissionItem::boundingCubeChanged);
    item.setScript({{{QGeoCoordinate(47.1, 8.2, 30), TransectStyleComplexItem::CoordKindEntry},
                     {QGeoCoordinate(47.3, 8.1), TransectStyleComplexItem::CoordKindExit}},
                    {{QGeoCoordinate(47.2, 8.4, 70), TransectStyleComplexItem::CoordKindEntry},
                     {QGeoCoordinate(47.0, 8.3, 50), TransectStyleComplexItem::CoordKindExit}}});
    const ZVRGeoBoundingCube *cube = item.boundingCube();
    QCOMPARE(cube->pointNW.latitude(), 47.3);
    QCOMPARE(cube->pointNW.longitude(), 8.1);
    QCOMPARE(cube->pointNW.altitude(), 30.0); // NaN altitudes are skipped
    QCOMPARE(cube->pointSE.latitude(), 47.0);
    QCOMPARE(cube->pointSE.longitude(), 8.4);
    QCOMPARE(cube->pointSE.altitude(), 70.0);
    QVERIFY(cubeSpy.count() >= 1);

    // The same points again change no corner.
    cubeSpy.clear();
    item.rebuild();
    QCOMPARE(cubeSpy.count(), 0);

    item.setScript({});
    QCOMPARE(cube->pointNW, QGeoCoordinate(-90, 180, 100000));
    QCOMPARE(cube->pointSE, QGeoCoordinate(90, -180, 0));
    QVERIFY(!item.entryCoordinate().isValid());
    QCOMPARE(item.complexDistance(), 0.0);
}

void TransectStyleEngineTest::readinessPerMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("area");
    QTest::addColumn<bool>("transects");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("items");

    namespace Z = PlanAltitude;
    QTest::newRow("no area") << int(Z::AltitudeFrameRelative) << false << true
                             << int(VisualMissionItem::NotReadyForSaveData) << true;
    // A valid area that yields no transect flies nothing: not saveable.
    QTest::newRow("area without transects") << int(Z::AltitudeFrameRelative) << true << false
                                            << int(VisualMissionItem::NotReadyForSaveData) << false;
    QTest::newRow("relative") << int(Z::AltitudeFrameRelative) << true << true
                              << int(VisualMissionItem::ReadyForSave) << true;
    QTest::newRow("absolute") << int(Z::AltitudeFrameAbsolute) << true << true
                              << int(VisualMissionItem::ReadyForSave) << true;
    QTest::newRow("terrain frame") << int(Z::AltitudeFrameTerrain) << true << true
                                   << int(VisualMissionItem::ReadyForSave) << true;
    QTest::newRow("above terrain before data") << int(Z::AltitudeFrameCalcAboveTerrain) << true << true
                                               << int(VisualMissionItem::NotReadyForSaveTerrain) << false;
}

void TransectStyleEngineTest::readinessPerMode()
{
    QFETCH(int, mode);
    QFETCH(bool, area);
    QFETCH(bool, transects);
    QFETCH(int, state);
    QFETCH(bool, items);

    TransectStyleTestItem item(_plan.get());
    item.cameraCalc()->setDistanceMode(PlanAltitude::AltitudeFrame(mode));
    item.setScript(TransectStyleTestItem::twoTransects(kTransectStyleEngineOrigin));
    if (!transects) {
        item.setScript({});
    }
    if (!area) {
        item.surveyAreaPolygon()->clear();
    }
    QCOMPARE(int(item.readyForSaveState()), state);
    QObject parent;
    const QList<MissionItem *> built = item.items(&parent);
    QCOMPARE(!built.isEmpty(), items);
    if (built.isEmpty()) {
        QCOMPARE(item.lastSequenceNumber(), item.sequenceNumber() + (transects ? 8 - 1 : 0));
    } else {
        QCOMPARE(item.lastSequenceNumber(), built.last()->sequenceNumber());
    }

    item.setWizardMode(true);
    QCOMPARE(int(item.readyForSaveState()), int(VisualMissionItem::NotReadyForSaveData));
}

void TransectStyleEngineTest::speedChangeRebuildsOnlyBeyondFuzz()
{
    TransectStyleTestItem item(_plan.get());
    item.setScript(TransectStyleTestItem::twoTransects(kTransectStyleEngineOrigin));
    QSignalSpy timeSpy(&item, &TransectStyleComplexItem::timeBetweenShotsChanged);
    const int calls = item.phase1Calls;

    MissionFlightStatus_t status;
    status.currentSpeed = 5.0 * (1.0 + 1e-14);
    item.setMissionFlightStatus(status);
    QCOMPARE(item.phase1Calls, calls);
    QCOMPARE(timeSpy.count(), 0);

    status.currentSpeed = 7.5;
    item.setMissionFlightStatus(status);
    QCOMPARE(item.phase1Calls, calls + 1);
    QCOMPARE(item.vehicleSpeed(), 7.5);
    QVERIFY(timeSpy.count() >= 1);

    status.currentSpeed = qQNaN();
    item.setMissionFlightStatus(status);
    QCOMPARE(item.phase1Calls, calls + 2);
    item.setMissionFlightStatus(status);
    QCOMPARE(item.phase1Calls, calls + 2);
}

void TransectStyleEngineTest::interlocks()
{
    TransectStyleTestItem item(_plan.get());
    QVERIFY(item.hoverAndCaptureAllowed());
    item.cameraTriggerInTurnAround()->setRawValue(true);
    item.hoverAndCapture()->setRawValue(true);
    QCOMPARE(item.cameraTriggerInTurnAround()->rawValue().toBool(), false);

    // Hover is then on, trigger-in-turnaround may go back on by hand.
    item.cameraTriggerInTurnAround()->setRawValue(true);
    item.refly90Degrees()->setRawValue(true);
    item.cameraCalc()->setDistanceMode(PlanAltitude::AltitudeFrameCalcAboveTerrain);
    QCOMPARE(item.refly90Degrees()->rawValue().toBool(), false);
    QCOMPARE(item.hoverAndCapture()->rawValue().toBool(), false);
    QCOMPARE(item.cameraTriggerInTurnAround()->rawValue().toBool(), true);

    auto fixedWingPlan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_FIXED_WING);
    _keepSegmentQueries(fixedWingPlan.get());
    TransectStyleTestItem plane(fixedWingPlan.get());
    QVERIFY(!plane.hoverAndCaptureAllowed());
    QCOMPARE(plane.turnAroundDistance()->rawValue().toDouble(), 30.0);
    QCOMPARE(item.turnAroundDistance()->rawValue().toDouble(), 10.0);
    auto vtolPlan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_VTOL_TAILSITTER_QUADROTOR);
    _keepSegmentQueries(vtolPlan.get());
    TransectStyleTestItem vtol(vtolPlan.get());
    QVERIFY(vtol.hoverAndCaptureAllowed());
    setOfflineVehicle(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
}

void TransectStyleEngineTest::segmentsRebuiltLaterThroughCoalescedSignal()
{
    TransectStyleEngineReceiver receiver;
    TransectStyleTestItem item(_plan.get());
    const QMetaMethod segmentsSignal = QMetaMethod::fromSignal(&TransectStyleComplexItem::_updateFlightPathSegmentsSignal);
    QVERIFY(receiver.compressed.contains(segmentsSignal));

    item.setScript(TransectStyleTestItem::twoTransects(kTransectStyleEngineOrigin));
    // Built later, never inside the edit.
    QCOMPARE(item.flightPathSegments()->count(), 0);
    QSignalSpy resetSpy(item.flightPathSegments(), &QAbstractItemModel::modelReset);
    QSignalSpy profileSpy(_plan->missionController(), &MissionController::recalcTerrainProfile);
    QTRY_COMPARE(item.flightPathSegments()->count(), 7);
    QVERIFY(resetSpy.count() >= 1);
    QVERIFY(profileSpy.count() >= 1);
    const auto *first = item.flightPathSegments()->value<FlightPathSegment>(0);
    QVERIFY(first);
    QCOMPARE(first->coord1AMSLAlt(), item.amslEntryAlt());

    // Terrain frame: one segment per flight path leg, of the terrain-frame type.
    item.cameraCalc()->setDistanceMode(PlanAltitude::AltitudeFrameTerrain);
    QTRY_COMPARE(item.flightPathSegments()->value<FlightPathSegment>(0)->segmentType(),
                 FlightPathSegment::SegmentTypeTerrainFrame);
    QCOMPARE(item.flightPathSegments()->count(), 7);
}

void TransectStyleEngineTest::setCoordinateMovesArea()
{
    TransectStyleTestItem item(_plan.get());
    const QGeoCoordinate target = kTransectStyleEngineOrigin.atDistanceAndAzimuth(1000, 60);
    item.setCoordinate(target); // no area yet: nothing
    QCOMPARE(item.surveyAreaPolygon()->count(), 0);

    item.setScript(TransectStyleTestItem::twoTransects(kTransectStyleEngineOrigin));
    const QVariantList before = item.surveyAreaPolygon()->path();
    QSignalSpy rebuilds(item.surveyAreaPolygon(), &ZVRMapPolygon::pathChanged);
    item.setCoordinate(QGeoCoordinate());
    QCOMPARE(rebuilds.count(), 0);

    const double distance = item.entryCoordinate().distanceTo(target);
    const double azimuth = item.entryCoordinate().azimuthTo(target);
    item.setCoordinate(target);
    QVERIFY(!rebuilds.isEmpty());
    const QVariantList after = item.surveyAreaPolygon()->path();
    QCOMPARE(after.count(), before.count());
    for (int i = 0; i < before.count(); ++i) {
        const QGeoCoordinate moved = before[i].value<QGeoCoordinate>().atDistanceAndAzimuth(distance, azimuth);
        QVERIFY(after[i].value<QGeoCoordinate>().distanceTo(moved) < 0.01);
    }
    QVERIFY(item.dirty());
}

void TransectStyleEngineTest::kmlPlacemark()
{
    TransectStyleTestItem item(_plan.get());
    item.setScript(TransectStyleTestItem::twoTransects(kTransectStyleEngineOrigin));
    KMLPlanDomDocument document;
    item.addKMLVisuals(document);
    const QDomNodeList placemarks = document.elementsByTagName(QStringLiteral("Placemark"));
    QCOMPARE(placemarks.count(), 1);
    const QDomElement placemark = placemarks.at(0).toElement();
    QCOMPARE(placemark.firstChildElement(QStringLiteral("name")).text(), QStringLiteral("Survey Area"));
    QCOMPARE(placemark.firstChildElement(QStringLiteral("styleUrl")).text(), QStringLiteral("#SurveyPolygonStyle"));
    QVERIFY(!placemark.firstChildElement(QStringLiteral("Polygon")).isNull());
    QCOMPARE(placemark.parentNode().nodeName(), QStringLiteral("Document"));
}

QTEST_GUILESS_MAIN(TransectStyleEngineTest)
#include "TransectStyleEngineTest.moc"
