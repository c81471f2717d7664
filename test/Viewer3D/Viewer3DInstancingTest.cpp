#include "Viewer3DGeoCoordinateType.h"
#include "Viewer3DInstancing.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace {

bool sameVector(const QVector3D &a, const QVector3D &b)
{
    return (a - b).length() < 1e-4f;
}

QVector4D recordColor(const QByteArray &table, int index)
{
    QQuick3DInstancing::InstanceTableEntry record;
    memcpy(&record, table.constData() + index * sizeof(record), sizeof(record));
    return record.color;
}

} // namespace

// Mission markers and path pieces in the 3D scene, and the local frame they are placed in.
class Viewer3DInstancingTest : public QObject
{
    Q_OBJECT

private slots:
    void lineSegments();
    void selectionColoursTheTable();
    void pickNearestAlongTheRay();
    void localCoordinates();
};

void Viewer3DInstancingTest::lineSegments()
{
    Viewer3DInstancing instancing;
    QSignalSpy count(&instancing, &Viewer3DInstancing::countChanged);
    instancing.addLineSegment(QVector3D(), QVector3D(), 8, Qt::red);
    QCOMPARE(instancing.count(), 0);
    QCOMPARE(count.count(), 0);

    instancing.addLineSegment(QVector3D(), QVector3D(0, 200, 0), 8, QColor(255, 165, 0));
    QCOMPARE(count.count(), 1);
    const Viewer3DInstancing::Entry up = instancing.entries().at(0);
    QVERIFY(sameVector(up.position, QVector3D(0, 100, 0)));
    QVERIFY(sameVector(up.scale, QVector3D(0.016f, 2, 0.016f)));
    QVERIFY(qFuzzyCompare(up.rotation, QQuaternion()));

    // Turning y onto x is -90 degrees about z.
    instancing.addLineSegment(QVector3D(), QVector3D(100, 0, 0), 5, Qt::red);
    const QQuaternion expected = QQuaternion::fromAxisAndAngle(QVector3D(0, 0, 1), -90);
    QVERIFY(sameVector(instancing.entries().at(1).rotation.rotatedVector(QVector3D(0, 1, 0)), QVector3D(1, 0, 0)));
    QVERIFY(sameVector(instancing.entries().at(1).rotation.toEulerAngles(), expected.toEulerAngles()));

    instancing.clear();
    instancing.clear();
    QCOMPARE(instancing.count(), 0);
    QCOMPARE(count.count(), 4); // told even when already empty
}

void Viewer3DInstancingTest::selectionColoursTheTable()
{
    Viewer3DInstancing instancing;
    for (int i = 0; i < 3; ++i) {
        instancing.addEntry(QVector3D(float(i) * 10, 0, 0), QVector3D(0.1f, 0.1f, 0.1f), QQuaternion::fromEulerAngles(90, 0, 0),
                            Qt::black);
    }
    instancing.setSelectedIndex(1);
    int instances = 0;
    QByteArray table = instancing.getInstanceBuffer(&instances);
    QCOMPARE(instances, 3);
    QCOMPARE(table.size(), 3 * 80);
    QCOMPARE(recordColor(table, 1), QVector4D(1, 1, 0, 1));
    QCOMPARE(recordColor(table, 0), QVector4D(0, 0, 0, 1));

    instancing.setSelectedIndex(-1);
    table = instancing.getInstanceBuffer(nullptr);
    QCOMPARE(recordColor(table, 1), QVector4D(0, 0, 0, 1));
}

void Viewer3DInstancingTest::pickNearestAlongTheRay()
{
    Viewer3DInstancing cones;
    // Cones of 100 units scaled by 0.1: spheres of radius 5.
    cones.addEntry(QVector3D(0, 0, 0), QVector3D(0.1f, 0.1f, 0.1f), QQuaternion(), Qt::black);
    cones.addEntry(QVector3D(0, 0, 50), QVector3D(0.1f, 0.1f, 0.1f), QQuaternion(), Qt::black);
    cones.addEntry(QVector3D(40, 0, 0), QVector3D(0.1f, 0.1f, 0.1f), QQuaternion(), Qt::black);
    // From above, straight down: the higher one is hit first.
    QCOMPARE(cones.pickInstance(QVector3D(0, 0, 500), QVector3D(0, 0, -1)), 1);
    QCOMPARE(cones.pickInstance(QVector3D(42, 3, 500), QVector3D(0, 0, -2)), 2);
    QCOMPARE(cones.pickInstance(QVector3D(20, 0, 500), QVector3D(0, 0, -1)), -1);
    // Behind the eye is not a hit.
    QCOMPARE(cones.pickInstance(QVector3D(40, 0, 500), QVector3D(0, 0, 1)), -1);
    QCOMPARE(cones.pickInstance(QVector3D(), QVector3D()), -1);
}

void Viewer3DInstancingTest::localCoordinates()
{
    Viewer3DGeoCoordinateType point;
    QSignalSpy ref(&point, &Viewer3DGeoCoordinateType::gpsRefChanged);
    point.setGpsRef(QGeoCoordinate(47.3977, 8.5456, 0));
    point.setGpsRef(QGeoCoordinate(47.3977, 8.5456, 0));
    QCOMPARE(ref.count(), 1);

    point.setCoordinate(QGeoCoordinate(47.3977, 8.5456, 12));
    QVERIFY(sameVector(point.localCoordinate(), QVector3D(0, 0, 12)));

    // About 111 m north and 75 m east.
    point.setCoordinate(QGeoCoordinate(47.3987, 8.5466, 30));
    QVERIFY(std::abs(point.localCoordinate().x() - 75.3f) < 0.5f);
    QVERIFY(std::abs(point.localCoordinate().y() - 111.2f) < 0.5f);
    QCOMPARE(point.localCoordinate().z(), 30.0f);
}

QTEST_MAIN(Viewer3DInstancingTest)
#include "Viewer3DInstancingTest.moc"
