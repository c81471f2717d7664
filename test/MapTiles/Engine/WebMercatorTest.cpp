#include "ZVRWebMercator.h"

#include <QtTest/QTest>

#include <cmath>

using namespace ZVRWebMercator;

class WebMercatorTest : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void clipping_data();
    void clipping();
    void pathAcrossAntimeridianStaysShort();
    void fit_data();
    void fit();
    void viewportTiles_data();
    void viewportTiles();
};

void WebMercatorTest::roundTrip_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    const QList<QPair<double, double>> places = {
        {0, 0}, {85.0, 179.999}, {-85.0, -179.999}, {47.397, 8.545}, {-33.9, 151.2}, {84.9, -179.5}};
    for (int zoom = 0; zoom <= 23; zoom += (zoom < 2 ? 1 : 3)) {
        for (const auto &place : places) {
            QTest::addRow("z%d %.3f,%.3f", zoom, place.first, place.second) << place.first << place.second;
        }
    }
}

// A coordinate seen by a view centred elsewhere comes back from its screen point, at every zoom.
void WebMercatorTest::roundTrip()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    for (int zoom = 0; zoom <= 23; ++zoom) {
        Viewport view;
        // A centre across the antimeridian from the point makes the nearest world copy matter.
        view.center = QGeoCoordinate(latitude, longitude + (longitude > 0 ? -1e-6 : 1e-6));
        view.zoom = zoom + 0.5;
        view.size = QSizeF(800, 600);
        const QGeoCoordinate c(latitude, longitude);
        const QPointF p = view.fromCoordinate(c, false);
        QVERIFY2(std::abs(p.x() - 400) < 800, qPrintable(QString::number(p.x())));
        const QGeoCoordinate back = view.toCoordinate(p, false);
        QVERIFY2(std::abs(back.latitude() - latitude) < 1e-7, qPrintable(QString::number(back.latitude(), 'g', 12)));
        double dLon = back.longitude() - longitude;
        dLon -= std::round(dLon / 360.0) * 360.0;
        QVERIFY2(std::abs(dLon) < 1e-7, qPrintable(QString::number(back.longitude(), 'g', 12)));
    }
    // Across the seam: a view centred at 179.99 sees -179.99 just right of centre.
    Viewport seam{QGeoCoordinate(latitude, 179.99), 10, QSizeF(800, 600)};
    const QPointF east = seam.fromCoordinate(QGeoCoordinate(latitude, -179.99), false);
    QVERIFY2(east.x() > 400 && east.x() < 400 + 0.03 / 360.0 * worldSize(10), qPrintable(QString::number(east.x())));
}

void WebMercatorTest::clipping_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("inside");
    QTest::newRow("centre") << QPointF(400, 300) << true;
    QTest::newRow("corner") << QPointF(800, 600) << true;
    QTest::newRow("left of view") << QPointF(-1, 300) << false;
    QTest::newRow("below view") << QPointF(400, 601) << false;
}

void WebMercatorTest::clipping()
{
    QFETCH(QPointF, point);
    QFETCH(bool, inside);
    const Viewport view{QGeoCoordinate(47, 8), 12, QSizeF(800, 600)};
    const QGeoCoordinate c = view.toCoordinate(point);
    QCOMPARE(c.isValid(), inside);
    QVERIFY(view.toCoordinate(point, false).isValid());
    if (inside) {
        const QPointF back = view.fromCoordinate(c);
        QVERIFY(std::abs(back.x() - point.x()) < 1e-4 && std::abs(back.y() - point.y()) < 1e-4);
    } else {
        const QPointF away = view.fromCoordinate(view.toCoordinate(point, false));
        QVERIFY(std::isnan(away.x()) && std::isnan(away.y()));
    }
    // Off the world's top and an invalid coordinate are clipped too.
    const Viewport world{QGeoCoordinate(80, 0), 1, QSizeF(800, 600)};
    QVERIFY(!world.toCoordinate(QPointF(400, 0)).isValid());
    QVERIFY(std::isnan(view.fromCoordinate(QGeoCoordinate(), false).x()));
    // Latitudes past the projection's edge sit on it.
    QCOMPARE(view.fromCoordinate(QGeoCoordinate(89.9, 8), false).y(),
             view.fromCoordinate(QGeoCoordinate(kMaxLatitude, 8), false).y());
}

void WebMercatorTest::pathAcrossAntimeridianStaysShort()
{
    const Viewport view{QGeoCoordinate(0, 179.5), 8, QSizeF(800, 600)};
    const QList<QPointF> points
        = view.fromPath({QGeoCoordinate(0, 179.0), QGeoCoordinate(0, -179.0), QGeoCoordinate(1, -178.0)});
    const double degree = worldSize(8) / 360.0;
    QVERIFY(std::abs(points[1].x() - points[0].x() - 2 * degree) < 1e-6);
    QVERIFY(std::abs(points[2].x() - points[1].x() - degree) < 1e-6);
    // Seen from the other side, the path unwraps from its first point the same way.
    const Viewport other{QGeoCoordinate(0, -179.5), 8, QSizeF(800, 600)};
    const QList<QPointF> again
        = other.fromPath({QGeoCoordinate(0, 179.0), QGeoCoordinate(0, -179.0)});
    QVERIFY(std::abs(again[1].x() - again[0].x() - 2 * degree) < 1e-6);
}

void WebMercatorTest::fit_data()
{
    QTest::addColumn<QGeoRectangle>("region");
    QTest::addColumn<double>("centerLongitude");
    QTest::newRow("small area") << QGeoRectangle(QGeoCoordinate(47.5, 8.4), QGeoCoordinate(47.3, 8.7)) << 8.55;
    QTest::newRow("across 180") << QGeoRectangle(QGeoCoordinate(10, 170), QGeoCoordinate(-10, -170)) << 180.0;
    QTest::newRow("tall") << QGeoRectangle(QGeoCoordinate(60, -1), QGeoCoordinate(-60, 1)) << 0.0;
    QTest::newRow("point") << QGeoRectangle(QGeoCoordinate(10, 10), QGeoCoordinate(10, 10)) << 10.0;
}

// The fit is the largest zoom whose view holds the whole region.
void WebMercatorTest::fit()
{
    QFETCH(QGeoRectangle, region);
    QFETCH(double, centerLongitude);
    const QSizeF size(640, 480);
    const Fit result = ZVRWebMercator::fit(region, size, 2, 23);
    double dLon = result.center.longitude() - centerLongitude;
    dLon -= std::round(dLon / 360.0) * 360.0;
    QVERIFY2(std::abs(dLon) < 1e-6, qPrintable(QString::number(result.center.longitude())));
    if (region.topLeft() == region.bottomRight()) {
        QCOMPARE(result.zoom, 23.0);
        return;
    }
    auto holds = [&](double zoom) {
        const Viewport view{result.center, zoom, size};
        const QList<QPointF> corners = view.fromPath({region.topLeft(), region.bottomRight()});
        return corners[0].x() >= -1e-6 && corners[0].y() >= -1e-6 && corners[1].x() <= size.width() + 1e-6
               && corners[1].y() <= size.height() + 1e-6;
    };
    QVERIFY(holds(result.zoom));
    QVERIFY(!holds(result.zoom + 0.01));
}

void WebMercatorTest::viewportTiles_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("ring");
    QTest::addColumn<int>("expected");
    // 512 x 512 centred on a tile corner: 2 x 2 tiles, 4 x 4 with the ring.
    QTest::newRow("exact") << 10.0 << 0 << 4;
    QTest::newRow("ring") << 10.0 << 1 << 16;
    // Half a zoom up, the tiles of zt = 10 are scaled by 1.41: still 2 x 2.
    QTest::newRow("fractional") << 10.5 << 0 << 4;
    // The whole world at zoom 1 is 4 tiles, each once however wide the ring.
    QTest::newRow("world") << 1.0 << 2 << 4;
}

void WebMercatorTest::viewportTiles()
{
    QFETCH(double, zoom);
    QFETCH(int, ring);
    QFETCH(int, expected);
    const int zt = tileZoom(zoom);
    // The corner of tiles 512/511 and 512/512 at zoom 10.
    const QGeoCoordinate corner = unproject(QPointF(512 * 256.0, 512 * 256.0), 10);
    const Viewport view{corner, zoom, QSizeF(512, 512)};
    const QList<Tile> tiles = ZVRWebMercator::viewportTiles(view, zt, ring);
    QCOMPARE(tiles.size(), expected);
    for (const Tile &tile : tiles) {
        QCOMPARE(tile.zoom, zt);
        QVERIFY(tile.x >= 0 && tile.x < (1 << zt) && tile.y >= 0 && tile.y < (1 << zt));
    }
    if (zt == 10 && ring == 0) {
        QVERIFY(tiles.contains(Tile{511, 511, 10}) && tiles.contains(Tile{512, 512, 10}));
    }
    QCOMPARE(tileZoom(25.7), 23);
}

QTEST_APPLESS_MAIN(WebMercatorTest)
#include "WebMercatorTest.moc"
