#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

#include "FlightPathRegistration.h"
#include "FlightPathSegment.h"
#include "TerrainPathQuery.h"

// Terrain answers come from the test: each request is recorded and answered by hand.
class FlightPathSegmentTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void collision_data();
    void collision();
    void burstOfMovesSendsOneQuery();
    void supersededAnswerIsIgnored();
    void failedAnswerClearsCollision();
    void altitudeChangeRewalksWithoutQuery();
    void withoutQueryFlagNeverQueries();
    void invalidCoordinatesGiveZeroDistance();
    void segmentTypesReachQml();

private:
    struct Request {
        QPointer<TerrainPathQuery> query;
        QGeoCoordinate from;
        QGeoCoordinate to;
    };

    static TerrainPathHeightInfo heights(double between, double finalBetween, const QList<double> &values);
    static void answer(const Request &request, bool success, const TerrainPathHeightInfo &info);

    QList<Request> _requests;
    // Each segment sends its queries here: no tile is fetched.
    FlightPathSegment::PathRequestHandler _requestPath;
};

namespace {
const QGeoCoordinate kStart(47.0, 8.0);
}

TerrainPathHeightInfo FlightPathSegmentTest::heights(double between, double finalBetween, const QList<double> &values)
{
    TerrainPathHeightInfo info;
    info.distanceBetween = between;
    info.finalDistanceBetween = finalBetween;
    info.heights = values;
    return info;
}

void FlightPathSegmentTest::answer(const Request &request, bool success, const TerrainPathHeightInfo &info)
{
    QVERIFY(request.query);
    emit request.query->terrainDataReceived(success, info);
}

void FlightPathSegmentTest::init()
{
    _requests.clear();
    _requestPath = [this](TerrainPathQuery *query, const QGeoCoordinate &from, const QGeoCoordinate &to) {
        _requests.append({query, from, to});
    };
}

void FlightPathSegmentTest::cleanup()
{
    // Queries the test never answered would otherwise outlive it.
    for (const Request &request : std::as_const(_requests)) {
        delete request.query.data();
    }
    _requests.clear();
}

void FlightPathSegmentTest::collision_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("alt1");
    QTest::addColumn<double>("alt2");
    QTest::addColumn<double>("between");
    QTest::addColumn<double>("finalBetween");
    QTest::addColumn<QList<double>>("samples");
    QTest::addColumn<bool>("collision");

    // A 100 m leg climbing from 100 to 200 m: the line is at 100 + d.
    const int generic = FlightPathSegment::SegmentTypeGeneric;
    QTest::newRow("exactly on the line") << generic << 100.0 << 200.0 << 50.0 << 50.0
                                         << QList<double>{100.0, 150.0, 200.0} << false;
    QTest::newRow("a millimetre above") << generic << 100.0 << 200.0 << 50.0 << 50.0
                                        << QList<double>{100.0, 150.001, 200.0} << true;
    QTest::newRow("last sample after the short interval")
        << generic << 100.0 << 200.0 << 60.0 << 40.0 << QList<double>{0.0, 0.0, 200.5} << true;
    QTest::newRow("two samples: 0 and the final interval")
        << generic << 100.0 << 200.0 << 999.0 << 100.0 << QList<double>{0.0, 199.0} << false;
    // Samples spaced on the ellipsoid add up to a little more than the leg's length on the sphere.
    QTest::newRow("descending to the ground at the last sample")
        << generic << 200.0 << 100.0 << 50.3 << 50.3 << QList<double>{100.0, 100.0, 100.0} << false;
    QTest::newRow("not a number never collides")
        << generic << 100.0 << 200.0 << 50.0 << 50.0 << QList<double>{qQNaN(), qQNaN(), qQNaN()} << false;

    // Takeoff: the first 10 m are not tested.
    const int takeoff = FlightPathSegment::SegmentTypeTakeoff;
    QTest::newRow("takeoff ignores 9.99 m") << takeoff << 100.0 << 100.0 << 9.99 << 90.01
                                            << QList<double>{0.0, 500.0, 0.0} << false;
    QTest::newRow("takeoff tests 10 m") << takeoff << 100.0 << 100.0 << 10.0 << 90.0
                                        << QList<double>{0.0, 500.0, 0.0} << true;

    // Land on a 100 m leg: samples beyond 90 m are not tested.
    const int land = FlightPathSegment::SegmentTypeLand;
    QTest::newRow("land tests 90 m") << land << 100.0 << 100.0 << 90.0 << 10.0
                                     << QList<double>{0.0, 500.0, 0.0} << true;
    QTest::newRow("land ignores 90.01 m") << land << 100.0 << 100.0 << 90.01 << 9.99
                                          << QList<double>{0.0, 500.0, 0.0} << false;

    QTest::newRow("terrain frame never collides")
        << int(FlightPathSegment::SegmentTypeTerrainFrame) << 10.0 << 10.0 << 50.0 << 50.0
        << QList<double>{500.0, 500.0, 500.0} << false;
}

void FlightPathSegmentTest::collision()
{
    QFETCH(int, type);
    QFETCH(double, alt1);
    QFETCH(double, alt2);
    QFETCH(double, between);
    QFETCH(double, finalBetween);
    QFETCH(QList<double>, samples);
    QFETCH(bool, collision);

    // Due north, so the leg is as long as the sample spacing says.
    const QGeoCoordinate end = kStart.atDistanceAndAzimuth(100.0, 0.0);
    FlightPathSegment segment(FlightPathSegment::SegmentType(type), kStart, alt1, end, alt2, true, nullptr,
                              _requestPath);
    QCOMPARE(_requests.count(), 1);
    QCOMPARE(_requests[0].from, kStart);
    QCOMPARE(_requests[0].to, end);
    QVERIFY(qAbs(segment.totalDistance() - 100.0) < 1e-6);

    if (type == FlightPathSegment::SegmentTypeLand) {
        // Measured from the end of the leg, whose geodesic length is 100 m only within rounding.
        between = segment.totalDistance() - (100.0 - between);
    }

    QSignalSpy heightsChanged(&segment, &FlightPathSegment::amslTerrainHeightsChanged);
    answer(_requests[0], true, heights(between, finalBetween, samples));
    QCOMPARE(heightsChanged.count(), 1);
    QCOMPARE(segment.amslTerrainHeights().count(), samples.count());
    QCOMPARE(segment.distanceBetween(), between);
    QCOMPARE(segment.finalDistanceBetween(), finalBetween);
    QCOMPARE(segment.terrainCollision(), collision);
}

void FlightPathSegmentTest::burstOfMovesSendsOneQuery()
{
    FlightPathSegment segment(FlightPathSegment::SegmentTypeGeneric, kStart, 100, kStart.atDistanceAndAzimuth(100, 0),
                              100, true, nullptr,
                              _requestPath);
    QCOMPARE(_requests.count(), 1);
    answer(_requests[0], true, heights(50, 50, {0, 0, 0}));

    QSignalSpy totalDistance(&segment, &FlightPathSegment::totalDistanceChanged);
    const QGeoCoordinate last = kStart.atDistanceAndAzimuth(300, 90);
    segment.setCoordinate2(kStart.atDistanceAndAzimuth(200, 90));
    QTest::qWait(50); // the drag goes on a little later
    QElapsedTimer sinceLastMove;
    sinceLastMove.start();
    segment.setCoordinate2(last);
    QCOMPARE(totalDistance.count(), 2);
    QCOMPARE(_requests.count(), 1);
    // The new query waits 200 ms after the last move; a delay started by the first move and not
    // restarted would send it 150 ms after the last. Load only makes it later.
    QTRY_COMPARE(_requests.count(), 2);
    const qint64 waited = sinceLastMove.elapsed();
    QVERIFY2(waited >= 180, qPrintable(QStringLiteral("query sent %1 ms after the last move").arg(waited)));
    QCOMPARE(_requests[1].to, last);
    // Sending clears the old heights at once.
    QVERIFY(segment.amslTerrainHeights().isEmpty());
    QCOMPARE(segment.distanceBetween(), 0.0);
    // Longer than the delay: the burst sent no second query.
    QTest::qWait(300);
    QCOMPARE(_requests.count(), 2);

    // The same coordinate again changes nothing.
    segment.setCoordinate2(last);
    QTest::qWait(300);
    QCOMPARE(_requests.count(), 2);
}

void FlightPathSegmentTest::supersededAnswerIsIgnored()
{
    FlightPathSegment segment(FlightPathSegment::SegmentTypeGeneric, kStart, 100, kStart.atDistanceAndAzimuth(100, 0),
                              100, true, nullptr,
                              _requestPath);
    segment.setCoordinate1(kStart.atDistanceAndAzimuth(1, 180));
    QTRY_COMPARE(_requests.count(), 2);

    // The first query answers late with a hill: it no longer counts.
    answer(_requests[0], true, heights(50, 50, {500, 500, 500}));
    QVERIFY(segment.amslTerrainHeights().isEmpty());
    QVERIFY(!segment.terrainCollision());

    answer(_requests[1], true, heights(50, 51, {0, 0, 0}));
    QCOMPARE(segment.amslTerrainHeights().count(), 3);
    QCOMPARE(segment.finalDistanceBetween(), 51.0);
    QVERIFY(!segment.terrainCollision());
}

void FlightPathSegmentTest::failedAnswerClearsCollision()
{
    FlightPathSegment segment(FlightPathSegment::SegmentTypeGeneric, kStart, 100, kStart.atDistanceAndAzimuth(100, 0),
                              100, true, nullptr,
                              _requestPath);
    answer(_requests[0], true, heights(50, 50, {0, 500, 0}));
    QVERIFY(segment.terrainCollision());

    QSignalSpy collision(&segment, &FlightPathSegment::terrainCollisionChanged);
    segment.setCoordinate2(kStart.atDistanceAndAzimuth(120, 0));
    QTRY_COMPARE(_requests.count(), 2);
    answer(_requests[1], false, {});
    QVERIFY(segment.amslTerrainHeights().isEmpty());
    QCOMPARE(segment.distanceBetween(), 0.0);
    QCOMPARE(collision.count(), 1);
    QVERIFY(!segment.terrainCollision());
}

void FlightPathSegmentTest::altitudeChangeRewalksWithoutQuery()
{
    FlightPathSegment segment(FlightPathSegment::SegmentTypeGeneric, kStart, 100, kStart.atDistanceAndAzimuth(100, 0),
                              100, true, nullptr,
                              _requestPath);
    answer(_requests[0], true, heights(50, 50, {0, 150, 0}));
    QVERIFY(segment.terrainCollision());

    QSignalSpy collision(&segment, &FlightPathSegment::terrainCollisionChanged);
    QSignalSpy alt1(&segment, &FlightPathSegment::coord1AMSLAltChanged);
    segment.setCoord1AMSLAlt(200);
    segment.setCoord2AMSLAlt(200);
    QVERIFY(!segment.terrainCollision());
    segment.setCoord1AMSLAlt(200 + 1e-11); // within the tolerance: no change
    QCOMPARE(alt1.count(), 1);
    segment.setCoord2AMSLAlt(0);
    QVERIFY(segment.terrainCollision());
    QCOMPARE(collision.count(), 2);
    // Longer than the query delay: an altitude change sends no query.
    QTest::qWait(300);
    QCOMPARE(_requests.count(), 1);
}

void FlightPathSegmentTest::withoutQueryFlagNeverQueries()
{
    FlightPathSegment segment(FlightPathSegment::SegmentTypeGeneric, kStart, 0, kStart.atDistanceAndAzimuth(100, 0),
                              0, false, nullptr, _requestPath);
    segment.setCoordinate2(kStart.atDistanceAndAzimuth(50, 0));
    segment.setCoord2AMSLAlt(-10);
    // Longer than the query delay: nothing is asked.
    QTest::qWait(300);
    QVERIFY(_requests.isEmpty());
    QVERIFY(segment.amslTerrainHeights().isEmpty());
    QVERIFY(!segment.terrainCollision());
    QVERIFY(qAbs(segment.totalDistance() - 50.0) < 1e-6);
}

void FlightPathSegmentTest::invalidCoordinatesGiveZeroDistance()
{
    FlightPathSegment segment(FlightPathSegment::SegmentTypeGeneric, QGeoCoordinate(), 0, kStart, 0, true, nullptr,
                              _requestPath);
    QVERIFY(_requests.isEmpty());
    QCOMPARE(segment.totalDistance(), 0.0);

    QSignalSpy total(&segment, &FlightPathSegment::totalDistanceChanged);
    segment.setCoordinate1(kStart.atDistanceAndAzimuth(10, 0));
    QCOMPARE(total.count(), 1);
    QTRY_COMPARE(_requests.count(), 1);

    QSignalSpy visual(&segment, &FlightPathSegment::specialVisualChanged);
    segment.setSpecialVisual(true);
    segment.setSpecialVisual(true);
    QCOMPARE(visual.count(), 1);
    QVERIFY(segment.property("specialVisual").toBool());
}

void FlightPathSegmentTest::segmentTypesReachQml()
{
    FlightPath::registerQmlTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport ZVR 1.0\nQtObject { property int land: FlightPathSegment.SegmentTypeLand }",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("land").toInt(), int(FlightPathSegment::SegmentTypeLand));
}

QTEST_GUILESS_MAIN(FlightPathSegmentTest)
#include "FlightPathSegmentTest.moc"
