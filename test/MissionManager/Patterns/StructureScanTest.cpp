#include "../PlanEditing/PlanTestSupport.h"
#include "SurveyTestSupport.h"

#include "FlightPathSegment.h"
#include "StructureScanComplexItem.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>

using namespace PlanTestSupport;
using namespace SurveyTestSupport;

namespace {

const QGeoCoordinate kStructureScanHome(47.0, 8.0, 100.0);

// A manual camera: layer height, shot spacing and distance from the structure as given.
void s_structureScanCamera(StructureScanComplexItem &item, double layerHeight, double shotSpacing, double distance)
{
    item.cameraCalc()->setCameraBrand(CameraCalc::xlatManualCameraName());
    item.cameraCalc()->adjustedFootprintFrontal()->setRawValue(layerHeight);
    item.cameraCalc()->adjustedFootprintSide()->setRawValue(shotSpacing);
    item.cameraCalc()->distanceToSurface()->setRawValue(distance);
}

// A square outline, clockwise as the polygon editor keeps it.
QList<QGeoCoordinate> s_structureScanSquare(double side)
{
    return {geo(0, 0), geo(0, side), geo(side, side), geo(side, 0)};
}

} // namespace

// The structure scan: layers, mission items, figures, the camera, the plan-file entry and
// the flight path segments.
class StructureScanTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void layerAltitudes_data();
    void layerAltitudes();
    void topAndBottomFollowTheirInputs_data();
    void topAndBottomFollowTheirInputs();
    void layerCounts_data();
    void layerCounts();
    void missionItems();
    void oneLayerItemByItem();
    void shotsAndDistance();
    void entryVertexResetsAndRotates();
    void leavingManualCameraLevelsGimbal();
    void unoffsetableOutlineFliesNothing();
    void loadKeepsOrDerivesLayers();
    void loadRefusals_data();
    void loadRefusals();
    void entryVertexRoundTrip();
    void flightPathSegments();

private:
    std::unique_ptr<StructureScanComplexItem> _scan(int vertices = 4, int layers = 2);

    QTemporaryDir _settingsDir;
    std::unique_ptr<PlanMasterController> _plan;
};

void StructureScanTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
    // The segments' terrain answers are not wanted here.
}

void StructureScanTest::init()
{
    _plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    PlanTestSupport::dropTerrainPathQueries(_plan.get());
    _plan->missionController()->start(false);
    _plan->missionController()->setHomePosition(kStructureScanHome);
}

void StructureScanTest::cleanup()
{
    _plan.reset();
}

// An outline of that many vertices (square or pentagon) and a camera giving that many layers
// between 50 and 100 m.
std::unique_ptr<StructureScanComplexItem> StructureScanTest::_scan(int vertices, int layers)
{
    auto scan = std::make_unique<StructureScanComplexItem>(_plan.get(), false, QString());
    s_structureScanCamera(*scan, 50.0 / layers, 20.0, 20.0);
    scan->structureHeight()->setRawValue(100.0);
    scan->scanBottomAlt()->setRawValue(50.0);
    QList<QGeoCoordinate> outline = s_structureScanSquare(100);
    if (vertices == 5) {
        outline = {geo(0, 0), geo(0, 100), geo(50, 150), geo(100, 100), geo(100, 0)};
    }
    scan->structurePolygon()->setPath(outline);
    return scan;
}

void StructureScanTest::layerAltitudes_data()
{
    QTest::addColumn<bool>("fromTop");
    QTest::addColumn<QList<double>>("altitudes");
    QTest::newRow("from the top") << true << QList<double>{92.2875, 76.8625, 61.4375, 46.0125};
    QTest::newRow("from the bottom") << false << QList<double>{57.7125, 73.1375, 88.5625, 103.9875};
}

void StructureScanTest::layerAltitudes()
{
    QFETCH(bool, fromTop);
    QFETCH(QList<double>, altitudes);

    auto scan = _scan();
    scan->cameraCalc()->adjustedFootprintFrontal()->setRawValue(15.425);
    scan->startFromTop()->setRawValue(fromTop);
    scan->entranceAlt()->setRawValue(50.0);
    QCOMPARE(scan->layers()->rawValue().toInt(), 4);
    QVERIFY(qAbs(scan->topFlightAlt() - (fromTop ? altitudes.first() : altitudes.last())) < 1e-9);
    QVERIFY(qAbs(scan->bottomFlightAlt() - (fromTop ? altitudes.last() : altitudes.first())) < 1e-9);
    // The envelope adds the planned home altitude; the entrance at 50 m lies inside it.
    QVERIFY(qAbs(scan->maxAMSLAltitude() - (std::max(altitudes.first(), altitudes.last()) + 100.0)) < 1e-9);

    QList<MissionItem *> items;
    QObject parent;
    scan->appendMissionItems(items, &parent);
    QList<double> flown;
    for (int layer = 0; layer < 4; ++layer) {
        flown.append(items.at(2 + layer * 7)->param7());
    }
    for (int i = 0; i < 4; ++i) {
        QVERIFY2(qAbs(flown.at(i) - altitudes.at(i)) < 1e-9, qPrintable(QString::number(flown.at(i))));
    }
}

// The top and bottom layers shown move with each input, also when the layer count stays.
void StructureScanTest::topAndBottomFollowTheirInputs_data()
{
    QTest::addColumn<bool>("fromTop");
    QTest::addColumn<QString>("input");
    QTest::addColumn<double>("value");
    QTest::newRow("layer height") << false << "layerHeight" << 14.7;
    QTest::newRow("scan bottom") << false << "bottom" << 52.0;
    QTest::newRow("structure height, from the top") << true << "height" << 102.0;
}

void StructureScanTest::topAndBottomFollowTheirInputs()
{
    QFETCH(bool, fromTop);
    QFETCH(QString, input);
    QFETCH(double, value);

    auto scan = _scan();
    scan->cameraCalc()->adjustedFootprintFrontal()->setRawValue(15.425);
    scan->startFromTop()->setRawValue(fromTop);
    QCOMPARE(scan->layers()->rawValue().toInt(), 4);
    const double top = scan->topFlightAlt();
    const double bottom = scan->bottomFlightAlt();
    QSignalSpy topSpy(scan.get(), &StructureScanComplexItem::topFlightAltChanged);
    QSignalSpy bottomSpy(scan.get(), &StructureScanComplexItem::bottomFlightAltChanged);
    QSignalSpy maxSpy(scan.get(), &ComplexMissionItem::maxAMSLAltitudeChanged);
    Fact *fact = input == QLatin1String("layerHeight") ? scan->cameraCalc()->adjustedFootprintFrontal()
                 : input == QLatin1String("bottom")    ? static_cast<Fact *>(scan->scanBottomAlt())
                                                       : static_cast<Fact *>(scan->structureHeight());
    fact->setRawValue(value);
    QCOMPARE(scan->layers()->rawValue().toInt(), 4);
    QVERIFY(scan->topFlightAlt() != top || scan->bottomFlightAlt() != bottom);
    QVERIFY(!topSpy.isEmpty());
    QVERIFY(!bottomSpy.isEmpty());
    QVERIFY(!maxSpy.isEmpty());
}

void StructureScanTest::layerCounts_data()
{
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("layerHeight");
    QTest::addColumn<int>("layers");
    QTest::newRow("4 layers") << 100.0 << 50.0 << 15.425 << 4;
    QTest::newRow("exactly 2") << 100.0 << 50.0 << 25.0 << 2;
    QTest::newRow("bottom above the top") << 100.0 << 120.0 << 10.0 << 1;
    QTest::newRow("layer height 0") << 100.0 << 50.0 << 0.0 << 1;
    QTest::newRow("layer height negative") << 100.0 << 50.0 << -5.0 << 1;
    QTest::newRow("layer height NaN") << 100.0 << 50.0 << qQNaN() << 1;
    QTest::newRow("layer height infinite") << 100.0 << 50.0 << qInf() << 1;
    QTest::newRow("capped") << 100.0 << 50.0 << 0.001 << StructureScanComplexItem::kMaxLayers;
}

void StructureScanTest::layerCounts()
{
    QFETCH(double, height);
    QFETCH(double, bottom);
    QFETCH(double, layerHeight);
    QFETCH(int, layers);

    QCOMPARE(StructureScanComplexItem::layerCount(height, bottom, layerHeight), layers);

    auto scan = _scan();
    if (layers == StructureScanComplexItem::kMaxLayers) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("layer count capped"));
    }
    scan->structureHeight()->setRawValue(height);
    scan->scanBottomAlt()->setRawValue(bottom);
    scan->cameraCalc()->adjustedFootprintFrontal()->setRawValue(layerHeight);
    QCOMPARE(scan->layers()->rawValue().toInt(), layers);
    QList<MissionItem *> items;
    QObject parent;
    scan->appendMissionItems(items, &parent);
    QCOMPARE(items.count(), layers * (4 + 3) + 4);
    if (bottom > height) {
        // No height is added to the ring lengths.
        const double perimeter = scan->complexDistance();
        QVERIFY(perimeter > 4 * 139.0 && perimeter < 4 * 141.0);
    }
}

void StructureScanTest::missionItems()
{
    auto scan = _scan(4, 2);
    scan->setSequenceNumber(10);
    QList<MissionItem *> items;
    QObject parent;
    scan->appendMissionItems(items, &parent);
    QCOMPARE(items.count(), 18);
    QCOMPARE(scan->lastSequenceNumber(), 10 + 17);
    QCOMPARE(items.last()->sequenceNumber(), scan->lastSequenceNumber());
    QList<int> expected;
    for (int i = 0; i < 18; ++i) {
        expected.append(10 + i);
    }
    QCOMPARE(sequenceNumbers(items), expected);
}

void StructureScanTest::oneLayerItemByItem()
{
    auto scan = _scan(4, 1);
    scan->gimbalPitch()->setRawValue(-20.0);
    scan->entranceAlt()->setRawValue(60.0);
    scan->rotateEntryPoint();
    QCOMPARE(scan->entryVertex(), 1);
    QCOMPARE(scan->layers()->rawValue().toInt(), 1);

    QList<MissionItem *> items;
    QObject parent;
    scan->appendMissionItems(items, &parent);
    const QList<int> cmds = {16, 196, 16, 206, 16, 16, 16, 16, 206, 197, 16};
    QCOMPARE(commands(items), cmds);

    const ZVRMapPolygon *ring = scan->flightPolygon();
    const QGeoCoordinate entry = ring->vertexCoordinate(1);
    QCOMPARE(scan->coordinate(), entry);
    const double layerAlt = 100.0 - 25.0; // from the top, one 50 m layer
    for (MissionItem *item : items) {
        QVERIFY(item->autoContinue());
        QVERIFY(!item->isCurrentItem());
        if (item->command() == MAV_CMD_NAV_WAYPOINT) {
            QCOMPARE(int(item->frame()), int(MAV_FRAME_GLOBAL_RELATIVE_ALT));
            QVERIFY(std::isnan(item->param4()));
        } else {
            QCOMPARE(int(item->frame()), int(MAV_FRAME_MISSION));
        }
    }
    QCOMPARE(items[0]->coordinate().latitude(), entry.latitude());
    QCOMPARE(items[0]->param7(), 60.0);
    QCOMPARE(items[1]->param5(), -20.0);
    QCOMPARE(items[1]->param6(), 0.0);
    QCOMPARE(items[1]->param7(), 90.0);
    // The ring starts and ends at the entry vertex, wrapping through vertex 0.
    const int order[] = {1, 2, 3, 0, 1};
    const int waypointIndex[] = {2, 4, 5, 6, 7};
    for (int i = 0; i < 5; ++i) {
        const MissionItem *waypoint = items[waypointIndex[i]];
        QCOMPARE(waypoint->param5(), ring->vertexCoordinate(order[i]).latitude());
        QCOMPARE(waypoint->param6(), ring->vertexCoordinate(order[i]).longitude());
        QCOMPARE(waypoint->param7(), layerAlt);
    }
    QCOMPARE(items[3]->param1(), 20.0);
    QCOMPARE(items[3]->param3(), 1.0);
    QCOMPARE(items[8]->param1(), 0.0);
    QCOMPARE(items[8]->param3(), 0.0);
    QCOMPARE(items[10]->param7(), 60.0);
    QCOMPARE(items[10]->param5(), entry.latitude());
}

void StructureScanTest::shotsAndDistance()
{
    // A 100 m square flown 20 m out: a 140 m square, 560 m around.
    auto scan = _scan(4, 4);
    scan->cameraCalc()->adjustedFootprintSide()->setRawValue(10.0);
    QSignalSpy shots(scan.get(), &StructureScanComplexItem::cameraShotsChanged);
    scan->cameraCalc()->adjustedFootprintSide()->setRawValue(20.5667);
    QCOMPARE(scan->layers()->rawValue().toInt(), 4);
    QCOMPARE(scan->cameraShots(), 108);
    QCOMPARE(shots.count(), 1);
    const QList<QGeoCoordinate> ring = scan->flightPolygon()->coordinateList();
    double perimeter = 0.0;
    for (int i = 0; i < ring.count(); ++i) {
        perimeter += ring[i].distanceTo(ring[(i + 1) % ring.count()]);
    }
    // The ring is offset on a local plane: within a metre of the 560 m.
    QVERIFY(qAbs(perimeter - 560.0) < 1.0);
    QVERIFY2(qAbs(scan->complexDistance() - (4 * perimeter + 50.0)) < 1e-6, qPrintable(QString::number(scan->complexDistance())));

    // A tiny spacing cannot wrap the count.
    scan->cameraCalc()->adjustedFootprintSide()->setRawValue(1e-12);
    QCOMPARE(scan->cameraShots(), INT_MAX);
    scan->cameraCalc()->adjustedFootprintSide()->setRawValue(0.0);
    QCOMPARE(scan->cameraShots(), 0);
}

void StructureScanTest::entryVertexResetsAndRotates()
{
    auto scan = _scan(5, 1);
    QList<int> seen;
    for (int i = 0; i < 6; ++i) {
        seen.append(scan->entryVertex());
        scan->rotateEntryPoint();
    }
    QCOMPARE(seen, (QList<int>{0, 1, 2, 3, 4, 0}));

    while (scan->entryVertex() != 4) {
        scan->rotateEntryPoint();
    }
    scan->structurePolygon()->removeVertex(2);
    QTRY_COMPARE(scan->flightPolygon()->count(), 4);
    QCOMPARE(scan->entryVertex(), 0);
    QCOMPARE(scan->coordinate(), scan->flightPolygon()->vertexCoordinate(0));
}

void StructureScanTest::leavingManualCameraLevelsGimbal()
{
    auto scan = _scan();
    scan->gimbalPitch()->setRawValue(-30.0);
    QCOMPARE(scan->gimbalPitch()->rawValue().toDouble(), -30.0);
    scan->cameraCalc()->setCameraBrand(CameraCalc::xlatCustomCameraName());
    QVERIFY(!scan->cameraCalc()->isManualCamera());
    QCOMPARE(scan->gimbalPitch()->rawValue().toDouble(), 0.0);
}

void StructureScanTest::unoffsetableOutlineFliesNothing()
{
    auto scan = _scan();
    QCOMPARE(scan->readyForSaveState(), VisualMissionItem::ReadyForSave);
    QVERIFY(scan->cameraShots() > 0);

    // A repeated vertex: the two edges around it have no intersection.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Intersection failed"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be offset"));
    scan->structurePolygon()->setPath({geo(0, 0), geo(0, 100), geo(0, 100), geo(100, 100), geo(100, 0)});

    QCOMPARE(scan->flightPolygon()->count(), 0);
    QVERIFY(!scan->coordinate().isValid());
    QCOMPARE(scan->cameraShots(), 0);
    QCOMPARE(scan->complexDistance(), 0.0);
    QCOMPARE(scan->readyForSaveState(), VisualMissionItem::NotReadyForSaveData);
    QList<MissionItem *> items;
    QObject parent;
    scan->appendMissionItems(items, &parent);
    QVERIFY(items.isEmpty());
    QCOMPARE(scan->lastSequenceNumber(), scan->sequenceNumber());
    QCoreApplication::processEvents();
    QCOMPARE(scan->flightPathSegments()->count(), 0);
}

void StructureScanTest::loadKeepsOrDerivesLayers()
{
    auto source = _scan(4, 2);
    QJsonArray saved;
    source->save(saved);
    QJsonObject entry = saved.first().toObject();
    QCOMPARE(entry.value("version").toInt(), 3);
    QCOMPARE(entry.value("complexItemType").toString(), QStringLiteral("StructureScan"));
    entry["Layers"] = 7; // disagrees with the heights and the camera (2)

    QString error;
    // Same structure height before the load: the stored count stays.
    auto same = _scan(4, 2);
    QVERIFY2(same->load(entry, 3, error), qPrintable(error));
    QCOMPARE(same->layers()->rawValue().toInt(), 7);
    QCOMPARE(same->sequenceNumber(), 3);
    QCOMPARE(same->structurePolygon()->coordinateList(), source->structurePolygon()->coordinateList());

    // Another height before: the height's change derives the count again.
    auto other = _scan(4, 2);
    other->structureHeight()->setRawValue(80.0);
    QVERIFY2(other->load(entry, 3, error), qPrintable(error));
    QCOMPARE(other->layers()->rawValue().toInt(), 2);
}

void StructureScanTest::loadRefusals_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("version 2") << "version" << QJsonValue(2) << "StructureScan version 2 not supported";
    QTest::newRow("survey type") << "complexItemType" << QJsonValue("survey")
                                 << "does not support loading this complex mission item type: ComplexItem:survey";
    QTest::newRow("missing layers") << "Layers" << QJsonValue(QJsonValue::Undefined) << "Layers";
    QTest::newRow("polygon not an array") << "polygon" << QJsonValue("here") << "polygon";
}

void StructureScanTest::loadRefusals()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(QString, message);

    auto source = _scan();
    QJsonArray saved;
    source->save(saved);
    QJsonObject entry = saved.first().toObject();
    if (value.isUndefined()) {
        entry.remove(key);
    } else {
        entry[key] = value;
    }
    auto target = std::make_unique<StructureScanComplexItem>(_plan.get(), false, QString());
    QString error;
    QVERIFY(!target->load(entry, 1, error));
    QVERIFY2(error.contains(message), qPrintable(error));
    QCOMPARE(target->structurePolygon()->count(), 0);
}

void StructureScanTest::entryVertexRoundTrip()
{
    auto source = _scan(5, 2);
    source->rotateEntryPoint();
    source->rotateEntryPoint();
    QJsonArray saved;
    source->save(saved);
    QJsonObject entry = saved.first().toObject();
    QCOMPARE(entry.value("EntryVertex").toInt(), 2);

    QString error;
    auto loaded = std::make_unique<StructureScanComplexItem>(_plan.get(), false, QString());
    QVERIFY2(loaded->load(entry, 1, error), qPrintable(error));
    QCOMPARE(loaded->entryVertex(), 2);
    QCOMPARE(loaded->coordinate(), source->coordinate());

    // Older files have none; a vertex past the ring is not taken either.
    for (const QJsonValue &vertex : {QJsonValue(QJsonValue::Undefined), QJsonValue(9), QJsonValue(-1)}) {
        QJsonObject variant = entry;
        if (vertex.isUndefined()) {
            variant.remove("EntryVertex");
        } else {
            variant["EntryVertex"] = vertex;
        }
        auto older = std::make_unique<StructureScanComplexItem>(_plan.get(), false, QString());
        QVERIFY2(older->load(variant, 1, error), qPrintable(error));
        QCOMPARE(older->entryVertex(), 0);
    }
}

void StructureScanTest::flightPathSegments()
{
    auto scan = _scan(4, 2);
    scan->startFromTop()->setRawValue(true);
    scan->entranceAlt()->setRawValue(120.0);
    QTRY_COMPARE(scan->flightPathSegments()->count(), 11);

    const auto segment = [&scan](int i) { return scan->flightPathSegments()->value<FlightPathSegment>(i); };
    const double home = kStructureScanHome.altitude();
    // Down from the entrance to the top layer at 87.5 m, the ring, down to 62.5 m, the ring, back up.
    QCOMPARE(segment(0)->coord1AMSLAlt(), 120.0 + home);
    QCOMPARE(segment(0)->coord2AMSLAlt(), 87.5 + home);
    QCOMPARE(segment(0)->coordinate1(), scan->coordinate());
    for (int i = 1; i <= 4; ++i) {
        QCOMPARE(segment(i)->coord1AMSLAlt(), 87.5 + home);
    }
    QCOMPARE(segment(1)->coordinate1(), scan->flightPolygon()->vertexCoordinate(0));
    QCOMPARE(segment(4)->coordinate2(), scan->flightPolygon()->vertexCoordinate(0));
    QCOMPARE(segment(5)->coord1AMSLAlt(), 87.5 + home);
    QCOMPARE(segment(5)->coord2AMSLAlt(), 62.5 + home);
    QCOMPARE(segment(9)->coord2AMSLAlt(), 62.5 + home);
    QCOMPARE(segment(10)->coord1AMSLAlt(), 62.5 + home);
    QCOMPARE(segment(10)->coord2AMSLAlt(), 120.0 + home);
    QCOMPARE(scan->minAMSLAltitude(), 62.5 + home);
    QCOMPARE(scan->maxAMSLAltitude(), 120.0 + home);
}

QTEST_GUILESS_MAIN(StructureScanTest)

#include "StructureScanTest.moc"
