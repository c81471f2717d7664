#include "ZVRGeoBoundingCube.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>

class ZVRGeoBoundingCubeTest : public QObject
{
    Q_OBJECT

private slots:
    void emptyCube();
    void validCube();
    void clippedOutline();
    void coordinateDirty();
};

void ZVRGeoBoundingCubeTest::emptyCube()
{
    ZVRGeoBoundingCube cube;
    cube.pointNW = QGeoCoordinate(10, 20, 0);
    cube.reset();
    QVERIFY(!cube.isValid());
    QVERIFY(!cube.center().isValid());
    QCOMPARE(cube.width(), 0.0);
    QCOMPARE(cube.height(), 0.0);
    QCOMPARE(cube.area(), 0.0);
    QCOMPARE(cube.radius(), 0.0);
    QVERIFY(cube.polygon2D().isEmpty());
}

void ZVRGeoBoundingCubeTest::validCube()
{
    ZVRGeoBoundingCube cube;
    cube.pointNW = QGeoCoordinate(10, 20, 0);
    cube.pointSE = QGeoCoordinate(9, 21, 100);
    QVERIFY(cube.isValid());
    QCOMPARE(cube.center(), QGeoCoordinate(9.5, 20.5, 50));
    QVERIFY(std::abs(cube.height() - 111000) < 1000);
    QVERIFY(cube.width() > 109000 && cube.width() < 110000);
    QVERIFY(std::abs(cube.area() - cube.width() * cube.height() / 1e6) < 1e-6);

    const QList<QGeoCoordinate> ring = cube.polygon2D();
    QCOMPARE(ring.size(), 5);
    QCOMPARE(ring.first(), ring.last());
    QCOMPARE(ring[1], QGeoCoordinate(10, 21, 100));
    QCOMPARE(cube.polygon2D(cube.area()), ring);

    cube.pointNW.setAltitude(qQNaN());
    QVERIFY(!cube.isValid());
}

void ZVRGeoBoundingCubeTest::clippedOutline()
{
    ZVRGeoBoundingCube cube;
    cube.pointNW = QGeoCoordinate(10, 20, 0);
    cube.pointSE = QGeoCoordinate(9, 21, 100);
    // A 4 km² square about the centre: 2 km a side.
    const QList<QGeoCoordinate> ring = cube.polygon2D(4.0);
    QCOMPARE(ring.size(), 5);
    QCOMPARE(ring.first(), ring.last());
    QVERIFY(std::abs(ring[0].distanceTo(ring[1]) - 2000) < 5);
    QVERIFY(std::abs(ring[1].distanceTo(ring[2]) - 2000) < 5);
    QVERIFY(ring[0].latitude() > ring[2].latitude());
}

void ZVRGeoBoundingCubeTest::coordinateDirty()
{
    ZVRQGeoCoordinate vertex(QGeoCoordinate(1, 2));
    QSignalSpy moved(&vertex, &ZVRQGeoCoordinate::coordinateChanged);
    QSignalSpy dirty(&vertex, &ZVRQGeoCoordinate::dirtyChanged);
    vertex.setCoordinate(QGeoCoordinate(1, 2));
    vertex.setCoordinate(QGeoCoordinate(1, 3));
    vertex.setCoordinate(QGeoCoordinate(1, 4));
    QCOMPARE(moved.size(), 2);
    QCOMPARE(dirty.size(), 1);
    vertex.setDirty(false);
    vertex.setCoordinate(QGeoCoordinate(1, 5));
    QCOMPARE(dirty.size(), 3);
    QCOMPARE(dirty.last().first().toBool(), true);
}

QTEST_GUILESS_MAIN(ZVRGeoBoundingCubeTest)
#include "ZVRGeoBoundingCubeTest.moc"
