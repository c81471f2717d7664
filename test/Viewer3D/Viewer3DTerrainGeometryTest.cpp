#include "Fact.h"
#include "SettingsManager.h"
#include "Viewer3DSettings.h"
#include "Viewer3DTerrainGeometry.h"

#include <QtCore/QSettings>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

struct TerrainVertex
{
    QVector3D position;
    QVector3D normal;
    QVector2D uv;
};

QList<TerrainVertex> vertices(const QQuick3DGeometry &geometry)
{
    const QByteArray data = geometry.vertexData();
    QList<TerrainVertex> result;
    for (qsizetype offset = 0; offset + Viewer3DTerrainGeometry::kStride <= data.size();
         offset += Viewer3DTerrainGeometry::kStride) {
        float f[8];
        std::memcpy(f, data.constData() + offset, sizeof(f));
        result.append({QVector3D(f[0], f[1], f[2]), QVector3D(f[3], f[4], f[5]), QVector2D(f[6], f[7])});
    }
    return result;
}

} // namespace

// The ground sheet under the 3D view: its grid, frame and texture coordinates.
class Viewer3DTerrainGeometryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void gridAroundReference();
    void zeroCountsBuildNothing();
    void newReferenceRebuilds();
    void otherBuildingMapEmptiesTheGround();
    void beyondMercatorLimit();

private:
    void _setGrid(Viewer3DTerrainGeometry &geometry, int sectors, int stacks, const QGeoCoordinate &min,
                  const QGeoCoordinate &max);
};

void Viewer3DTerrainGeometryTest::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("ZelvaroTest"));
    QCoreApplication::setApplicationName(QStringLiteral("Viewer3DTerrainGeometryTest"));
    QSettings().clear();
    SettingsManager::instance()->init();
}

void Viewer3DTerrainGeometryTest::_setGrid(Viewer3DTerrainGeometry &geometry, int sectors, int stacks,
                                          const QGeoCoordinate &min, const QGeoCoordinate &max)
{
    geometry.setSectorCount(sectors);
    geometry.setStackCount(stacks);
    geometry.setRoiMin(min);
    geometry.setRoiMax(max);
}

void Viewer3DTerrainGeometryTest::gridAroundReference()
{
    Viewer3DTerrainGeometry geometry;
    const QGeoCoordinate min(47.0, 8.0, 0);
    const QGeoCoordinate max(47.01, 8.02, 0);
    _setGrid(geometry, 2, 1, min, max);
    geometry.setRefCoordinate(QGeoCoordinate(47.005, 8.01, 0));

    QCOMPARE(geometry.stride(), Viewer3DTerrainGeometry::kStride);
    QCOMPARE(geometry.primitiveType(), QQuick3DGeometry::PrimitiveType::Triangles);
    QCOMPARE(geometry.attributeCount(), 3);
    const QList<TerrainVertex> mesh = vertices(geometry);
    QCOMPARE(mesh.size(), 12);

    float minEast = 1e9f;
    float maxEast = -1e9f;
    float minNorth = 1e9f;
    float maxNorth = -1e9f;
    for (const TerrainVertex &v : mesh) {
        minNorth = std::min(minNorth, v.position.y());
        maxNorth = std::max(maxNorth, v.position.y());
        QCOMPARE(v.position.z(), 0.0f);
        QCOMPARE(v.normal, QVector3D(0, 0, 1));
        minEast = std::min(minEast, v.position.x());
        maxEast = std::max(maxEast, v.position.x());
        // North-west corner at (0, 0), south-east at (1, 1): s eastward, t southward.
        const bool west = v.position.x() < -700;
        const bool north = v.position.y() > 500;
        if (west && north) {
            QVERIFY(qFuzzyIsNull(v.uv.x()) && qFuzzyIsNull(v.uv.y()));
        } else if (!west && v.position.x() > 700 && !north) {
            QVERIFY(qFuzzyCompare(v.uv.x(), 1.0f) && qFuzzyCompare(v.uv.y(), 1.0f));
        }
    }
    // About 1.5 km wide, centred on the reference.
    QVERIFY(maxEast > 700 && maxEast < 800);
    QVERIFY(std::abs(minEast + maxEast) < 0.5f);
    // The view culls by these: without them the ground vanished once the origin left the screen.
    QCOMPARE(geometry.boundsMin(), QVector3D(minEast, minNorth, 0));
    QCOMPARE(geometry.boundsMax(), QVector3D(maxEast, maxNorth, 0));
}

void Viewer3DTerrainGeometryTest::zeroCountsBuildNothing()
{
    Viewer3DTerrainGeometry geometry;
    // Synced as the 3D view first shows, before any ground arrives: a stride of 0 there is a
    // division by zero that ends the program.
    QCOMPARE(geometry.stride(), Viewer3DTerrainGeometry::kStride);
    geometry.setRefCoordinate(QGeoCoordinate(47.005, 8.01, 0));
    _setGrid(geometry, 0, 3, QGeoCoordinate(47, 8, 0), QGeoCoordinate(47.01, 8.02, 0));
    geometry.updateEarthData();
    QVERIFY(geometry.vertexData().isEmpty());
    QCOMPARE(geometry.attributeCount(), 0);
    // The renderer divides by the stride even for an empty geometry.
    QCOMPARE(geometry.stride(), Viewer3DTerrainGeometry::kStride);
}

void Viewer3DTerrainGeometryTest::newReferenceRebuilds()
{
    Viewer3DTerrainGeometry geometry;
    _setGrid(geometry, 3, 2, QGeoCoordinate(47, 8, 0), QGeoCoordinate(47.01, 8.02, 0));
    geometry.setRefCoordinate(QGeoCoordinate(47.005, 8.01, 0));
    const QList<TerrainVertex> before = vertices(geometry);
    QCOMPARE(before.size(), 6 * 3 * 2);

    // 0.001 degrees further north moves the whole sheet about 111 m south.
    geometry.setRefCoordinate(QGeoCoordinate(47.006, 8.01, 0));
    const QList<TerrainVertex> after = vertices(geometry);
    QCOMPARE(after.size(), before.size());
    for (qsizetype i = 0; i < after.size(); ++i) {
        QVERIFY(std::abs(before[i].position.y() - after[i].position.y() - 111.2f) < 1.0f);
        QCOMPARE(after[i].uv, before[i].uv);
    }
}

void Viewer3DTerrainGeometryTest::otherBuildingMapEmptiesTheGround()
{
    Viewer3DTerrainGeometry geometry;
    _setGrid(geometry, 2, 2, QGeoCoordinate(47, 8, 0), QGeoCoordinate(47.01, 8.02, 0));
    geometry.setRefCoordinate(QGeoCoordinate(47.005, 8.01, 0));
    QVERIFY(!geometry.vertexData().isEmpty());

    QSignalSpy sectors(&geometry, &Viewer3DTerrainGeometry::sectorCountChanged);
    QSignalSpy stacks(&geometry, &Viewer3DTerrainGeometry::stackCountChanged);
    Fact *path = SettingsManager::instance()->viewer3DSettings()->osmFilePath();
    path->setRawValue(QStringLiteral("/elsewhere/other.osm"));
    QVERIFY(geometry.vertexData().isEmpty());
    QCOMPARE(geometry.sectorCount(), 0);
    QCOMPARE(geometry.stackCount(), 0);
    QCOMPARE(sectors.count(), 1);
    QCOMPARE(stacks.count(), 1);
    path->setRawValue(QString());
}

void Viewer3DTerrainGeometryTest::beyondMercatorLimit()
{
    Viewer3DTerrainGeometry geometry;
    _setGrid(geometry, 2, 4, QGeoCoordinate(84.0, 10.0, 0), QGeoCoordinate(88.0, 10.2, 0));
    geometry.setRefCoordinate(QGeoCoordinate(86.0, 10.1, 0));
    const QList<TerrainVertex> mesh = vertices(geometry);
    QCOMPARE(mesh.size(), 6 * 2 * 4);
    for (const TerrainVertex &v : mesh) {
        QVERIFY(std::isfinite(v.uv.x()) && std::isfinite(v.uv.y()));
        QVERIFY(v.uv.y() >= 0 && v.uv.y() <= 1.0001f);
    }
}

QTEST_MAIN(Viewer3DTerrainGeometryTest)
#include "Viewer3DTerrainGeometryTest.moc"
