#include "TerrainTile.h"
#include "TerrainTileManager.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>

namespace {

TerrainTile::TileInfo_t info(double swLat, double swLon, double neLat, double neLon, int rows, int columns)
{
    TerrainTile::TileInfo_t tileInfo;
    tileInfo.swLat = swLat;
    tileInfo.swLon = swLon;
    tileInfo.neLat = neLat;
    tileInfo.neLon = neLon;
    tileInfo.minElevation = 0;
    tileInfo.maxElevation = 1000;
    tileInfo.gridSizeLat = static_cast<int16_t>(rows);
    tileInfo.gridSizeLon = static_cast<int16_t>(columns);
    return tileInfo;
}

// 2 rows x 3 columns over 47.00..47.01, 8.00..8.01; heights tell the cells apart.
QByteArray smallTile()
{
    return TerrainTile::serialize(info(47.0, 8.0, 47.01, 8.01, 2, 3), {{10, 11, 12}, {20, 21, 22}});
}

} // namespace

class TerrainTileTest : public QObject
{
    Q_OBJECT

private slots:
    void rejectsBadData_data();
    void rejectsBadData();
    void lookup_data();
    void lookup();
    void managerAnswersFromHeldTiles();
};

void TerrainTileTest::rejectsBadData_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("valid");

    QTest::newRow("47 bytes") << QByteArray(47, '\0') << false;
    QTest::newRow("no rows") << TerrainTile::serialize(info(47, 8, 47.01, 8.01, 0, 3), {}) << false;
    QByteArray tooWide = TerrainTile::serialize(info(47, 8, 47.01, 8.01, 1, 1), {{1}});
    tooWide[46] = char(0x11); // gridSizeLon 10001
    tooWide[47] = char(0x27);
    QTest::newRow("10001 columns") << tooWide << false;
    QTest::newRow("exact size") << smallTile() << true;
    QTest::newRow("one byte short") << smallTile().chopped(1) << false;
    QTest::newRow("trailing bytes") << smallTile() + QByteArray(7, 'x') << true;
    QTest::newRow("east before west")
        << TerrainTile::serialize(info(47, 8.01, 47.01, 8.0, 2, 3), {{1, 1, 1}, {1, 1, 1}}) << false;
    QTest::newRow("north below south")
        << TerrainTile::serialize(info(47.01, 8, 47.0, 8.01, 2, 3), {{1, 1, 1}, {1, 1, 1}}) << false;
    QTest::newRow("zero latitude extent")
        << TerrainTile::serialize(info(47, 8, 47, 8.01, 2, 3), {{1, 1, 1}, {1, 1, 1}}) << false;
    QTest::newRow("zero longitude extent")
        << TerrainTile::serialize(info(47, 8, 47.01, 8, 2, 3), {{1, 1, 1}, {1, 1, 1}}) << false;
    QTest::newRow("NaN corner")
        << TerrainTile::serialize(info(qQNaN(), 8, 47.01, 8.01, 2, 3), {{1, 1, 1}, {1, 1, 1}}) << false;
    QTest::newRow("infinite corner")
        << TerrainTile::serialize(info(47, 8, 47.01, qInf(), 2, 3), {{1, 1, 1}, {1, 1, 1}}) << false;
    QTest::newRow("10000 rows") << TerrainTile::serialize(info(47, 8, 47.01, 8.01, 10000, 1),
                                                          QList<QList<int16_t>>(10000, QList<int16_t>{1}))
                                << true;
}

void TerrainTileTest::rejectsBadData()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, valid);

    const TerrainTile tile(data);
    QCOMPARE(tile.isValid(), valid);
    if (!valid) {
        QVERIFY(std::isnan(tile.elevation(QGeoCoordinate(47.005, 8.005))));
    }
}

void TerrainTileTest::lookup_data()
{
    QTest::addColumn<QGeoCoordinate>("coordinate");
    QTest::addColumn<double>("height");

    QTest::newRow("south-west corner") << QGeoCoordinate(47.0, 8.0) << 10.0;
    QTest::newRow("row 0, column 1") << QGeoCoordinate(47.004, 8.004) << 11.0;
    QTest::newRow("row 1, column 2") << QGeoCoordinate(47.00999, 8.00999) << 22.0;
    // The elevation grid puts its own north and east edges into this tile: they read the
    // last row and column; past them the answer is NaN.
    QTest::newRow("north edge") << QGeoCoordinate(47.01, 8.005) << 21.0;
    QTest::newRow("east edge") << QGeoCoordinate(47.004, 8.01) << 12.0;
    QTest::newRow("north-east corner") << QGeoCoordinate(47.01, 8.01) << 22.0;
    QTest::newRow("just past the north edge") << QGeoCoordinate(47.0100001, 8.005) << qQNaN();
    QTest::newRow("just past the east edge") << QGeoCoordinate(47.005, 8.0100001) << qQNaN();
    QTest::newRow("NaN coordinate") << QGeoCoordinate(qQNaN(), 8.005) << qQNaN();
    QTest::newRow("south of tile") << QGeoCoordinate(46.99, 8.005) << qQNaN();
}

void TerrainTileTest::lookup()
{
    QFETCH(QGeoCoordinate, coordinate);
    QFETCH(double, height);

    const TerrainTile tile(smallTile());
    QVERIFY(tile.isValid());
    const double found = tile.elevation(coordinate);
    if (std::isnan(height)) {
        QVERIFY(std::isnan(found));
    } else {
        QCOMPARE(found, height);
    }
}

void TerrainTileTest::managerAnswersFromHeldTiles()
{
    TerrainTileManager *manager = TerrainTileManager::instance();
    const QGeoCoordinate inside(45.0051, 6.0052);
    QList<double> heights;
    bool error = true;
    QVERIFY(!manager->getAltitudesForCoordinates({inside}, heights, error));

    // The elevation grid cell that holds the coordinate: 45.00..45.01, 6.00..6.01.
    manager->tileReceived(TerrainTileManager::tileKey(inside),
                          TerrainTile::serialize(info(45.0, 6.0, 45.01, 6.01, 2, 2), {{100, 200}, {300, 400}}));
    heights.clear();
    QVERIFY(manager->getAltitudesForCoordinates({inside, QGeoCoordinate(45.001, 6.001)}, heights, error));
    QVERIFY(!error);
    QCOMPARE(heights, (QList<double>{400.0, 100.0}));

    // A tile that does not cover its key's cell gives NaN and the error flag, not a crash.
    const QGeoCoordinate other(45.0151, 6.0152);
    manager->tileReceived(TerrainTileManager::tileKey(other),
                          TerrainTile::serialize(info(10.0, 10.0, 10.01, 10.01, 1, 1), {{5}}));
    heights.clear();
    QVERIFY(manager->getAltitudesForCoordinates({other}, heights, error));
    QVERIFY(error);
    QVERIFY(std::isnan(heights.first()));

    // Bytes that are no tile are dropped, and the tile counts as failed for a while.
    const QGeoCoordinate garbage(44.0051, 5.0052);
    manager->tileReceived(TerrainTileManager::tileKey(garbage), QByteArray("not a tile"));
    heights.clear();
    QVERIFY(manager->getAltitudesForCoordinates({garbage}, heights, error));
    QVERIFY(error);
    QVERIFY(std::isnan(heights.first()));
}

QTEST_GUILESS_MAIN(TerrainTileTest)
#include "TerrainTileTest.moc"
