#include "../PlanEditing/PlanTestSupport.h"
#include "SurveyTestSupport.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <climits>
#include <cmath>

using namespace PlanTestSupport;
using namespace SurveyTestSupport;

namespace {

using SurveyGridKind = TransectStyleComplexItem::CoordKind;

// The x of the grid lines of a 100 x 200 m rectangle at 20 m, before clipping: the first line
// lies half a line length (1.5 diagonals) west of the centre.
double s_surveyGridLineX(int index)
{
    const double diagonal = std::sqrt(100.0 * 100.0 + 200.0 * 200.0);
    const double firstInside = std::ceil((50.0 - 0.75 * diagonal) / -20.0);
    return 50.0 - 0.75 * diagonal + 20.0 * (firstInside + index);
}

// Which grid line a two-point transect lies on, and whether it is flown northwards.
struct SurveyGridLine
{
    int index = -1;
    bool north = false;
};

SurveyGridLine s_surveyGridLine(const QList<TransectStyleComplexItem::CoordInfo> &transect)
{
    const QPointF a = planar(transect.first().coord);
    const QPointF b = planar(transect.last().coord);
    SurveyGridLine line;
    for (int i = 0; i < 5; ++i) {
        if (std::fabs(a.x() - s_surveyGridLineX(i)) < 0.01 && std::fabs(b.x() - s_surveyGridLineX(i)) < 0.01) {
            line.index = i;
        }
    }
    line.north = b.y() > a.y();
    return line;
}

QList<QPointF> s_surveyGridPoints(const SurveyProbe &survey)
{
    QList<QPointF> points;
    for (const auto &transect : survey.transects()) {
        for (const auto &info : transect) {
            points.append(planar(info.coord));
        }
    }
    return points;
}

} // namespace

// The grid of a survey: lines, clipping, direction, order, entry points, refly, alternate
// transects, spacing floors, hover points and shot counts.
class SurveyGridTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void rectangleGrid();
    void entryLocations_data();
    void entryLocations();
    void normalisedAngles_data();
    void normalisedAngles();
    void reflyStartsNearestEnd();
    void alternateTransects();
    void narrowAndDegeneratePolygons();
    void spacingFloor();
    void hoverPoints_data();
    void hoverPoints();
    void hoverPointsCapped();
    void shotCounts_data();
    void shotCounts();
    void loadedItemsKeepShotCount();

private:
    std::unique_ptr<SurveyProbe> _rectangleSurvey(double width = 100, double height = 200);

    QTemporaryDir _settingsDir;
    std::unique_ptr<PlanMasterController> _plan;
};

void SurveyGridTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
    _plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
}

std::unique_ptr<SurveyProbe> SurveyGridTest::_rectangleSurvey(double width, double height)
{
    auto survey = std::make_unique<SurveyProbe>(_plan.get());
    setPlainCamera(*survey, 20.0, 30.0);
    survey->gridAngle()->setRawValue(0.0);
    survey->flyAlternateTransects()->setRawValue(false);
    survey->surveyAreaPolygon()->setPath(rectangle(width, height));
    return survey;
}

void SurveyGridTest::rectangleGrid()
{
    const auto survey = _rectangleSurvey();
    const auto &transects = survey->transects();
    QCOMPARE(transects.count(), 5);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(transects[i].count(), 2);
        QCOMPARE(transects[i].first().coordType, SurveyGridKind::CoordKindEntry);
        QCOMPARE(transects[i].last().coordType, SurveyGridKind::CoordKindExit);
        const SurveyGridLine line = s_surveyGridLine(transects[i]);
        // West to east, the first clipped segment running south, then lawn-mower.
        QCOMPARE(line.index, i);
        QCOMPARE(line.north, i % 2 == 1);
        const QPointF a = planar(transects[i].first().coord);
        const QPointF b = planar(transects[i].last().coord);
        QVERIFY(std::fabs(std::fabs(b.y() - a.y()) - 200.0) < 0.01);
    }
    QCOMPARE(survey->coordinate(), transects.first().first().coord);
    QCOMPARE(survey->readyForSaveState(), VisualMissionItem::ReadyForSave);
}

void SurveyGridTest::entryLocations_data()
{
    QTest::addColumn<int>("rotations");
    QTest::addColumn<int>("firstLine");
    QTest::addColumn<bool>("firstNorth");

    QTest::newRow("0 as built") << 0 << 0 << false;
    QTest::newRow("1 transects reversed") << 1 << 4 << false;
    QTest::newRow("2 points reversed") << 2 << 0 << true;
    QTest::newRow("3 both") << 3 << 4 << true;
    QTest::newRow("back to 0") << 4 << 0 << false;
}

void SurveyGridTest::entryLocations()
{
    QFETCH(int, rotations);
    QFETCH(int, firstLine);
    QFETCH(bool, firstNorth);

    const auto survey = _rectangleSurvey();
    survey->setDirty(false);
    QSignalSpy dirtySpy(survey.get(), &VisualMissionItem::dirtyChanged);
    for (int i = 0; i < rotations; ++i) {
        survey->rotateEntryPoint();
        QVERIFY(survey->dirty());
    }
    QCOMPARE(dirtySpy.count(), rotations > 0 ? 1 : 0);
    QCOMPARE(survey->entryLocation(), rotations % 4);

    const auto &transects = survey->transects();
    QCOMPARE(transects.count(), 5);
    for (int i = 0; i < 5; ++i) {
        const SurveyGridLine line = s_surveyGridLine(transects[i]);
        QCOMPARE(line.index, firstLine == 0 ? i : 4 - i);
        QCOMPARE(line.north, i % 2 == 0 ? firstNorth : !firstNorth);
    }
}

void SurveyGridTest::normalisedAngles_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("sameAs");

    QTest::newRow("135 is -45") << 135.0 << -45.0;
    QTest::newRow("-135 is 45") << -135.0 << 45.0;
    QTest::newRow("270 is 90") << 270.0 << 90.0;
    QTest::newRow("360 is 180") << 360.0 << 180.0;
}

void SurveyGridTest::normalisedAngles()
{
    QFETCH(double, angle);
    QFETCH(double, sameAs);

    const auto survey = _rectangleSurvey();
    survey->gridAngle()->setRawValue(angle);
    const QList<QPointF> points = s_surveyGridPoints(*survey);
    QVERIFY(!points.isEmpty());

    if (sameAs == 180.0) {
        // A single adjustment leaves 180: the 0 degree grid mirrored, ordered from the east.
        const auto &transects = survey->transects();
        QCOMPARE(transects.count(), 5);
        for (int i = 0; i < 5; ++i) {
            const QPointF a = planar(transects[i].first().coord);
            QVERIFY2(std::fabs(a.x() - (100.0 - s_surveyGridLineX(i))) < 0.01, qPrintable(QString::number(a.x())));
        }
        return;
    }

    const auto reference = _rectangleSurvey();
    reference->gridAngle()->setRawValue(sameAs);
    const QList<QPointF> expected = s_surveyGridPoints(*reference);
    QCOMPARE(points.count(), expected.count());
    for (qsizetype i = 0; i < points.count(); ++i) {
        QVERIFY(QLineF(points[i], expected[i]).length() < 0.01);
    }
    // The grid angle is the bearing of the transects, clockwise from north.
    const auto &first = survey->transects().first();
    const double bearing = std::fmod(first.first().coord.azimuthTo(first.last().coord) + 360.0, 180.0);
    QVERIFY2(std::fabs(bearing - std::fmod(sameAs + 360.0, 180.0)) < 0.1, qPrintable(QString::number(bearing)));
}

void SurveyGridTest::reflyStartsNearestEnd()
{
    const auto single = _rectangleSurvey();
    const int firstPass = int(single->transects().count());

    for (int rotations = 0; rotations < 4; ++rotations) {
        const auto survey = _rectangleSurvey();
        for (int i = 0; i < rotations; ++i) {
            survey->rotateEntryPoint();
        }
        survey->refly90Degrees()->setRawValue(true);
        const auto &transects = survey->transects();
        QVERIFY(transects.count() > firstPass + 1);

        // The crossing pass runs east-west.
        const auto &crossing = transects[firstPass];
        QVERIFY(std::fabs(planar(crossing.first().coord).y() - planar(crossing.last().coord).y()) < 0.01);

        const QGeoCoordinate end = transects[firstPass - 1].last().coord;
        const double start = end.distanceTo(crossing.first().coord);
        const QList<QGeoCoordinate> ends = {crossing.last().coord, transects.last().first().coord,
                                            transects.last().last().coord};
        for (const QGeoCoordinate &other : ends) {
            QVERIFY2(start <= end.distanceTo(other) + 1e-6, qPrintable(QStringLiteral("entry %1").arg(rotations)));
        }
    }
}

void SurveyGridTest::alternateTransects()
{
    const auto survey = _rectangleSurvey();
    survey->flyAlternateTransects()->setRawValue(true);
    const auto &transects = survey->transects();
    QCOMPARE(transects.count(), 5);
    const QList<int> order = {0, 2, 4, 3, 1};
    for (int i = 0; i < 5; ++i) {
        const SurveyGridLine line = s_surveyGridLine(transects[i]);
        QCOMPARE(line.index, order[i]);
        QCOMPARE(line.north, i % 2 == 1);
    }
}

void SurveyGridTest::narrowAndDegeneratePolygons()
{
    // Narrower than the spacing: one transect through the centre of the bounding rectangle.
    const auto narrow = _rectangleSurvey(10, 200);
    QCOMPARE(narrow->transects().count(), 1);
    QVERIFY(std::fabs(planar(narrow->transects().first().first().coord).x() - 5.0) < 0.01);
    QCOMPARE(narrow->readyForSaveState(), VisualMissionItem::ReadyForSave);

    // All vertices on one point: nothing to fly, and not ready.
    auto survey = std::make_unique<SurveyProbe>(_plan.get());
    setPlainCamera(*survey, 20.0, 30.0);
    QTest::ignoreMessage(QtWarningMsg,
                         "Degenerate polygon bounding rect (all vertices coincident or collinear), aborting transect rebuild");
    survey->surveyAreaPolygon()->setPath({geo(10, 10), geo(10, 10), geo(10, 10)});
    QVERIFY(survey->transects().isEmpty());
    QCOMPARE(survey->readyForSaveState(), VisualMissionItem::NotReadyForSaveData);

    // Fewer than three vertices.
    survey->surveyAreaPolygon()->setPath({geo(0, 0), geo(100, 100)});
    QVERIFY(survey->transects().isEmpty());
}

void SurveyGridTest::spacingFloor()
{
    auto survey = std::make_unique<SurveyProbe>(_plan.get());
    setPlainCamera(*survey, 0.01, 0.0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Transect spacing 0.01 raised to 2.828")));
    survey->surveyAreaPolygon()->setPath(rectangle(2000, 2000));
    const auto &transects = survey->transects();
    QVERIFY2(transects.count() >= 700 && transects.count() <= 710, qPrintable(QString::number(transects.count())));
    const double spacing = std::fabs(planar(transects[1].first().coord).x() - planar(transects[0].first().coord).x());
    QVERIFY(std::fabs(spacing - 2000.0 * std::sqrt(2.0) / 1000.0) < 0.01);
}

void SurveyGridTest::hoverPoints_data()
{
    QTest::addColumn<double>("trigger");
    QTest::addColumn<bool>("ofLength");
    QTest::addColumn<QList<double>>("distances");

    // The transect is about 100 m; the exact cases are fractions of its own length.
    QTest::newRow("30 m") << 30.0 << false << QList<double>{30, 60, 90};
    QTest::newRow("a quarter, last on the exit") << 0.25 << true << QList<double>{0.25, 0.5, 0.75, 1.0};
    QTest::newRow("the whole length") << 1.0 << true << QList<double>{};
    QTest::newRow("150 m") << 150.0 << false << QList<double>{};
}

void SurveyGridTest::hoverPoints()
{
    QFETCH(double, trigger);
    QFETCH(bool, ofLength);
    QFETCH(QList<double>, distances);

    // A single transect through the centre of a narrow strip.
    const auto survey = _rectangleSurvey(10, 100);
    QCOMPARE(survey->transects().count(), 1);
    const QGeoCoordinate entry = survey->transects().first().first().coord;
    const double length = entry.distanceTo(survey->transects().first().last().coord);
    QVERIFY(std::fabs(length - 100.0) < 0.5);
    const double scale = ofLength ? length : 1.0;

    survey->hoverAndCapture()->setRawValue(true);
    survey->cameraCalc()->adjustedFootprintFrontal()->setRawValue(trigger * scale);
    const auto &transect = survey->transects().first();
    QCOMPARE(transect.count(), distances.count() + 2);
    for (int i = 0; i < distances.count(); ++i) {
        QCOMPARE(transect[i + 1].coordType, SurveyGridKind::CoordKindHoverTrigger);
        QVERIFY(std::fabs(entry.distanceTo(transect[i + 1].coord) - distances[i] * scale) < 0.01);
    }
    if (ofLength && !distances.isEmpty()) {
        QVERIFY(transect[distances.count()].coord.distanceTo(transect.last().coord) < 0.01);
    }
    QCOMPARE(transect.last().coordType, SurveyGridKind::CoordKindExit);
    // Four seconds for every point flown.
    QCOMPARE(survey->additionalTimeDelay(), 4.0 * transect.count());
}

void SurveyGridTest::hoverPointsCapped()
{
    const auto survey = _rectangleSurvey(10, 100);
    survey->hoverAndCapture()->setRawValue(true);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Hover spacing 0.01 raised to 0.1")));
    survey->cameraCalc()->adjustedFootprintFrontal()->setRawValue(0.01);
    const auto &transect = survey->transects().first();
    QCOMPARE(transect.count(), 1000 + 2);
    QVERIFY(transect[1000].coord.distanceTo(transect.last().coord) < 0.01);
}

void SurveyGridTest::shotCounts_data()
{
    QTest::addColumn<double>("turnaround");
    QTest::addColumn<bool>("hover");
    QTest::addColumn<double>("trigger");
    QTest::addColumn<int>("shots");

    // Five 200 m transects.
    QTest::newRow("no turnarounds") << 0.0 << false << 30.0 << 5 * 7;
    QTest::newRow("turnarounds not counted") << 10.0 << false << 30.0 << 5 * 7;
    QTest::newRow("hover spans the turnarounds") << 10.0 << true << 30.0 << 5 * 8;
    QTest::newRow("no trigger") << 10.0 << false << 0.0 << 0;
    QTest::newRow("tiny trigger clamped") << 0.0 << false << 1e-9 << INT_MAX;
}

void SurveyGridTest::shotCounts()
{
    QFETCH(double, turnaround);
    QFETCH(bool, hover);
    QFETCH(double, trigger);
    QFETCH(int, shots);

    const auto survey = _rectangleSurvey();
    survey->turnAroundDistance()->setRawValue(turnaround);
    survey->hoverAndCapture()->setRawValue(hover);
    survey->cameraTriggerInTurnAround()->setRawValue(false);
    survey->cameraCalc()->adjustedFootprintFrontal()->setRawValue(trigger);
    QCOMPARE(survey->cameraShots(), shots);

    // Triggering in the turnarounds counts along the whole flown distance.
    if (trigger == 30.0) {
        survey->cameraTriggerInTurnAround()->setRawValue(true);
        survey->hoverAndCapture()->setRawValue(false);
        QCOMPARE(survey->cameraShots(), int(std::ceil(survey->complexDistance() / 30.0)));
    }
}

void SurveyGridTest::loadedItemsKeepShotCount()
{
    const auto source = _rectangleSurvey();
    QJsonArray saved;
    source->save(saved);
    QJsonObject object = saved.first().toObject();
    QJsonObject block = object.value(QStringLiteral("TransectStyleComplexItem")).toObject();
    QCOMPARE(block.value(QStringLiteral("CameraShots")).toInt(), 35);
    block[QStringLiteral("CameraShots")] = 99;
    object[QStringLiteral("TransectStyleComplexItem")] = block;

    SurveyProbe loaded(_plan.get());
    QString error;
    QVERIFY2(loaded.load(object, 3, error), qPrintable(error));
    QCOMPARE(loaded.cameraShots(), 99);
    QVERIFY(!loaded.loadedItems().isEmpty());
    QVERIFY(loaded.transects().isEmpty());

    // The first change that rebuilds describes the item by its transects from then on.
    loaded.gridAngle()->setRawValue(10.0);
    QVERIFY(loaded.loadedItems().isEmpty());
    QVERIFY(!loaded.transects().isEmpty());
    QVERIFY(loaded.cameraShots() != 99);
}

QTEST_GUILESS_MAIN(SurveyGridTest)
#include "SurveyGridTest.moc"
