#include "../PlanEditing/PlanTestSupport.h"
#include "SurveyTestSupport.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <climits>
#include <cmath>

using namespace PlanTestSupport;
using namespace SurveyTestSupport;

namespace {

using CorridorScanKind = TransectStyleComplexItem::CoordKind;

bool s_corridorScanNear(const QGeoCoordinate &a, const QGeoCoordinate &b)
{
    return a.distanceTo(b) < 0.01;
}

} // namespace

// The corridor scan: its polygon, offset transects, entry points, moving, shots, plan-file
// form and presets.
class CorridorScanTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void offsetsAcrossTheWidth();
    void singlePassRotatesBetweenEnds();
    void entryPointFlipsEntryAndExit();
    void interiorPointsAndTurnarounds();
    void setCoordinateMovesPolyline();
    void shotCounts_data();
    void shotCounts();
    void spacingFloor();
    void jsonRoundTripAndRefusals();
    void presetKeepsPolylineAndSequence();

private:
    std::unique_ptr<CorridorProbe> _corridor(double width, double spacing, const QList<QGeoCoordinate> &path);

    QTemporaryDir _settingsDir;
    std::unique_ptr<PlanMasterController> _plan;
};

void CorridorScanTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
    _plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
}

std::unique_ptr<CorridorProbe> CorridorScanTest::_corridor(double width, double spacing,
                                                           const QList<QGeoCoordinate> &path)
{
    auto corridor = std::make_unique<CorridorProbe>(_plan.get());
    setPlainCamera(*corridor, spacing, 30.0);
    corridor->corridorWidth()->setRawValue(width);
    corridor->corridorPolyline()->setPath(path);
    return corridor;
}

void CorridorScanTest::offsetsAcrossTheWidth()
{
    const auto corridor = _corridor(100, 30, {geo(0, 0), geo(0, 1000)});
    // The area: each side half the width away.
    QCOMPARE(corridor->surveyAreaPolygon()->count(), 4);
    QCOMPARE(corridor->readyForSaveState(), VisualMissionItem::ReadyForSave);

    const auto &transects = corridor->transects();
    QCOMPARE(transects.count(), 4);
    const QList<double> offsets = {35, 5, -25, -55};
    for (int i = 0; i < 4; ++i) {
        QList<QGeoCoordinate> expected = corridor->corridorPolyline()->offsetPolyline(offsets[i]);
        // Lawn-mower: every second transect flown from the far end.
        if (i % 2 == 1) {
            std::reverse(expected.begin(), expected.end());
        }
        QCOMPARE(transects[i].count(), 2);
        QVERIFY2(s_corridorScanNear(transects[i].first().coord, expected.first()), qPrintable(QString::number(i)));
        QVERIFY(s_corridorScanNear(transects[i].last().coord, expected.last()));
        QCOMPARE(transects[i].first().coordType, CorridorScanKind::CoordKindEntry);
        QCOMPARE(transects[i].last().coordType, CorridorScanKind::CoordKindExit);
    }
}

void CorridorScanTest::singlePassRotatesBetweenEnds()
{
    const auto corridor = _corridor(0, 30, {geo(0, 0), geo(0, 500)});
    QCOMPARE(corridor->transects().count(), 1);
    QVERIFY(s_corridorScanNear(corridor->transects().first().first().coord, geo(0, 0)));

    corridor->setDirty(false);
    const QList<int> cycle = {2, 0, 2};
    for (int expected : cycle) {
        corridor->rotateEntryPoint();
        QCOMPARE(corridor->entryPoint(), expected);
        // The rotation is saved: the item must say it changed.
        QVERIFY(corridor->dirty());
        QVERIFY(s_corridorScanNear(corridor->transects().first().first().coord,
                                   expected == 2 ? geo(0, 500) : geo(0, 0)));
    }
}

void CorridorScanTest::entryPointFlipsEntryAndExit()
{
    const auto corridor = _corridor(90, 30, {geo(0, 0), geo(0, 600)});
    corridor->turnAroundDistance()->setRawValue(10.0);
    corridor->rotateEntryPoint();
    corridor->rotateEntryPoint();
    QCOMPARE(corridor->entryPoint(), int(CorridorScanComplexItem::EntryPointStartOppositeEndSameSide));

    const auto &transects = corridor->transects();
    QCOMPARE(transects.count(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto &transect = transects[i];
        QCOMPARE(transect.count(), 4);
        QCOMPARE(transect[0].coordType, CorridorScanKind::CoordKindTurnaround);
        QCOMPARE(transect[1].coordType, CorridorScanKind::CoordKindEntry);
        QCOMPARE(transect[2].coordType, CorridorScanKind::CoordKindExit);
        QCOMPARE(transect[3].coordType, CorridorScanKind::CoordKindTurnaround);
        const bool southwards = planar(transect[2].coord).y() < planar(transect[1].coord).y();
        // First and third from the polyline's last vertex, the second the other way.
        QCOMPARE(southwards, i != 1);
        QVERIFY(qIsNaN(transect[0].coord.altitude()));
    }
}

void CorridorScanTest::interiorPointsAndTurnarounds()
{
    const QList<QGeoCoordinate> path = {geo(0, 0), geo(0, 200), geo(100, 300), geo(100, 500), geo(0, 600)};
    const auto corridor = _corridor(60, 30, path);
    corridor->turnAroundDistance()->setRawValue(20.0);
    const auto &transects = corridor->transects();
    QCOMPARE(transects.count(), 2);
    for (const auto &transect : transects) {
        QCOMPARE(transect.count(), 2 + 5);
        for (int p = 2; p <= 4; ++p) {
            QCOMPARE(transect[p].coordType, CorridorScanKind::CoordKindInterior);
        }
        // The turnaround extends the first leg backwards by its distance.
        QVERIFY(std::fabs(transect[0].coord.distanceTo(transect[1].coord) - 20.0) < 0.01);
    }
}

void CorridorScanTest::setCoordinateMovesPolyline()
{
    const QList<QGeoCoordinate> path = {geo(0, 0), geo(0, 300), geo(200, 400)};
    const auto corridor = _corridor(60, 30, path);
    const QGeoCoordinate from = corridor->coordinate();
    const QGeoCoordinate to = from.atDistanceAndAzimuth(250, 60);
    corridor->setCoordinate(to);

    const QList<QGeoCoordinate> moved = corridor->corridorPolyline()->coordinateList();
    QCOMPARE(moved.count(), path.count());
    for (int i = 0; i < path.count(); ++i) {
        QVERIFY(std::fabs(path[i].distanceTo(moved[i]) - 250.0) < 0.05);
        QVERIFY(std::fabs(path[i].azimuthTo(moved[i]) - 60.0) < 0.05);
    }
    QVERIFY(corridor->coordinate().distanceTo(to) < 0.05);

    // Nothing to move from, or nowhere to go.
    corridor->setCoordinate(QGeoCoordinate());
    QCOMPARE(corridor->corridorPolyline()->coordinateList(), moved);
    const auto empty = _corridor(60, 30, {});
    empty->setCoordinate(to);
    QCOMPARE(empty->corridorPolyline()->count(), 0);
    QVERIFY(empty->transects().isEmpty());
    QCOMPARE(empty->readyForSaveState(), VisualMissionItem::NotReadyForSaveData);
}

void CorridorScanTest::shotCounts_data()
{
    QTest::addColumn<double>("trigger");
    QTest::addColumn<bool>("inTurnarounds");
    QTest::addColumn<int>("shots");

    QTest::newRow("1000 m, 30 m, 4 transects") << 30.0 << false << 34 * 4;
    QTest::newRow("no trigger") << 0.0 << false << 0;
    QTest::newRow("tiny trigger clamped") << 1e-9 << false << INT_MAX;
    QTest::newRow("in turnarounds") << 30.0 << true << -1;
}

void CorridorScanTest::shotCounts()
{
    QFETCH(double, trigger);
    QFETCH(bool, inTurnarounds);
    QFETCH(int, shots);

    const auto corridor = _corridor(100, 30, {geo(0, 0), geo(0, 1000)});
    corridor->turnAroundDistance()->setRawValue(10.0);
    corridor->cameraTriggerInTurnAround()->setRawValue(inTurnarounds);
    corridor->cameraCalc()->adjustedFootprintFrontal()->setRawValue(trigger);
    if (shots < 0) {
        shots = int(std::ceil(corridor->complexDistance() / trigger));
    }
    QCOMPARE(corridor->cameraShots(), shots);
}

void CorridorScanTest::spacingFloor()
{
    auto corridor = std::make_unique<CorridorProbe>(_plan.get());
    setPlainCamera(*corridor, 0.01, 0.0);
    corridor->corridorWidth()->setRawValue(100.0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Transect spacing 0.01 raised to 0.1 ")));
    corridor->corridorPolyline()->setPath({geo(0, 0), geo(0, 100)});
    QCOMPARE(corridor->transects().count(), 1000);
}

void CorridorScanTest::jsonRoundTripAndRefusals()
{
    const auto corridor = _corridor(80, 30, {geo(0, 0), geo(0, 400), geo(100, 500)});
    corridor->rotateEntryPoint();
    QJsonArray saved;
    corridor->save(saved);
    const QJsonObject object = saved.first().toObject();
    QCOMPARE(object.value("version").toInt(), 2);
    QCOMPARE(object.value("complexItemType").toString(), QStringLiteral("CorridorScan"));

    CorridorProbe loaded(_plan.get());
    QString error;
    QVERIFY2(loaded.load(object, 6, error), qPrintable(error));
    QCOMPARE(loaded.sequenceNumber(), 6);
    QCOMPARE(loaded.corridorWidth()->rawValue().toDouble(), 80.0);
    QCOMPARE(loaded.entryPoint(), 1);
    QCOMPARE(loaded.corridorPolyline()->coordinateList(), corridor->corridorPolyline()->coordinateList());
    QCOMPARE(loaded.cameraShots(), corridor->cameraShots());
    QCOMPARE(loaded.readyForSaveState(), VisualMissionItem::ReadyForSave);
    QObject parent;
    QList<MissionItem *> before;
    QList<MissionItem *> after;
    corridor->appendMissionItems(before, &parent);
    loaded.appendMissionItems(after, &parent);
    QCOMPARE(commands(after), commands(before));

    QJsonObject version1 = object;
    version1["version"] = 1;
    QJsonObject wrongType = object;
    wrongType["complexItemType"] = "survey";
    QJsonObject badWidth = object;
    badWidth["CorridorWidth"] = "wide";
    QJsonObject noPolyline = object;
    noPolyline.remove("polyline");
    const QList<std::pair<QJsonObject, QString>> cases = {
        {version1, QStringLiteral("CorridorScan complex item version 1 not supported")},
        {wrongType, QStringLiteral("does not support loading this complex mission item type: ComplexItem:survey")},
        {badWidth, QStringLiteral("CorridorWidth")},
        {noPolyline, QStringLiteral("polyline")},
    };
    for (const auto &[bad, message] : cases) {
        CorridorProbe item(_plan.get());
        QVERIFY(!item.load(bad, 1, error));
        QVERIFY2(error.contains(message), qPrintable(error));
        // The guard is down again: edits rebuild.
        item.corridorPolyline()->setPath({geo(0, 0), geo(0, 100)});
        QVERIFY(!item.transects().isEmpty());
    }
}

void CorridorScanTest::presetKeepsPolylineAndSequence()
{
    const auto source = _corridor(120, 30, {geo(0, 0), geo(0, 400)});
    source->rotateEntryPoint();
    source->savePreset(QStringLiteral("Wide"));

    // The third item of a mission.
    const QList<QGeoCoordinate> path = {geo(1000, 0), geo(1000, 300), geo(1200, 300)};
    const auto target = _corridor(40, 30, path);
    target->setSequenceNumber(3);
    target->loadPreset(QStringLiteral("Wide"));

    QCOMPARE(target->corridorWidth()->rawValue().toDouble(), 120.0);
    QCOMPARE(target->entryPoint(), 1);
    QCOMPARE(target->sequenceNumber(), 3);
    QCOMPARE(target->corridorPolyline()->coordinateList(), path);
    QCOMPARE(target->transects().count(), 4);
}

QTEST_GUILESS_MAIN(CorridorScanTest)
#include "CorridorScanTest.moc"
