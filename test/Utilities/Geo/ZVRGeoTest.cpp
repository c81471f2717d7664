#include "ZVRGeo.h"

#include <QtTest/QTest>

#include <cmath>

class ZVRGeoTest : public QObject
{
    Q_OBJECT

private slots:
    void nedOfOriginIsZero();
    void nedPointNorthOfOrigin();
    void nedRoundTrip_data();
    void nedRoundTrip();
    void nedOriginWithoutAltitude();
    void enuAxesAndNaN();
    void utmKnownPoints_data();
    void utmKnownPoints();
    void utmRoundTrip_data();
    void utmRoundTrip();
    void utmRejectsBadInput();
    void mgrsRoundTrip_data();
    void mgrsRoundTrip();
    void mgrsRejectsMalformed_data();
    void mgrsRejectsMalformed();
    void geodesicDistanceOfOneDegree();
    void interpolatePathBounds();
    void interpolatePathAltitudes();
};

void ZVRGeoTest::nedOfOriginIsZero()
{
    const QGeoCoordinate origin(47.3977, 8.5456, 488.0);
    double x = 1, y = 1, z = 1;
    ZVRGeo::convertGeoToNed(origin, origin, x, y, z);
    QCOMPARE(x, 0.0);
    QCOMPARE(y, 0.0);
    QCOMPARE(z, 0.0);
}

void ZVRGeoTest::nedPointNorthOfOrigin()
{
    const QGeoCoordinate origin(47.3977, 8.5456, 488.0);
    // 100 m due north along the meridian, at the origin's altitude.
    const QGeoCoordinate north = origin.atDistanceAndAzimuth(100.0, 0.0);
    double x = 0, y = 0, z = 0;
    ZVRGeo::convertGeoToNed(north, origin, x, y, z);
    QVERIFY2(std::abs(x - 100.0) < 0.5, qPrintable(QString::number(x)));
    QVERIFY2(std::abs(y) < 0.01, qPrintable(QString::number(y)));
    // The ellipsoid falls away below the tangent plane: about 0.8 mm at 100 m.
    QVERIFY2(z > 0.0 && z < 0.01, qPrintable(QString::number(z)));
}

void ZVRGeoTest::nedRoundTrip_data()
{
    QTest::addColumn<QGeoCoordinate>("origin");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");

    QTest::newRow("zurich") << QGeoCoordinate(47.3977, 8.5456, 488.0) << 1234.5 << -987.6 << -50.0;
    QTest::newRow("south-west") << QGeoCoordinate(-33.8688, 151.2093, 10.0) << -5000.0 << 3000.0 << 20.0;
    QTest::newRow("date line") << QGeoCoordinate(10.0, 179.999, 0.0) << 10.0 << 500.0 << 0.0;
    QTest::newRow("near pole") << QGeoCoordinate(89.9, 30.0, 100.0) << 200.0 << 200.0 << -10.0;
}

void ZVRGeoTest::nedRoundTrip()
{
    QFETCH(QGeoCoordinate, origin);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);

    QGeoCoordinate point;
    ZVRGeo::convertNedToGeo(x, y, z, origin, point);
    double x2 = 0, y2 = 0, z2 = 0;
    ZVRGeo::convertGeoToNed(point, origin, x2, y2, z2);
    QVERIFY(std::abs(x2 - x) < 1e-3);
    QVERIFY(std::abs(y2 - y) < 1e-3);
    QVERIFY(std::abs(z2 - z) < 1e-3);

    QGeoCoordinate back;
    ZVRGeo::convertNedToGeo(x2, y2, z2, origin, back);
    QVERIFY(point.distanceTo(back) < 1e-3);
    QVERIFY(std::abs(point.altitude() - back.altitude()) < 1e-3);
}

void ZVRGeoTest::nedOriginWithoutAltitude()
{
    const QGeoCoordinate origin2D(47.0, 8.0);
    const QGeoCoordinate origin0(47.0, 8.0, 0.0);
    const QGeoCoordinate point(47.001, 8.002, 30.0);
    double ax = 0, ay = 0, az = 0, bx = 0, by = 0, bz = 0;
    ZVRGeo::convertGeoToNed(point, origin2D, ax, ay, az);
    ZVRGeo::convertGeoToNed(point, origin0, bx, by, bz);
    QCOMPARE(ax, bx);
    QCOMPARE(ay, by);
    QCOMPARE(az, bz);
    QVERIFY(std::abs(az + 30.0) < 1.0);

    QGeoCoordinate out;
    ZVRGeo::convertNedToGeo(0.0, 0.0, -12.0, origin2D, out);
    QVERIFY(std::abs(out.altitude() - 12.0) < 1e-6);
}

void ZVRGeoTest::enuAxesAndNaN()
{
    const QGeoCoordinate ref(47.0, 8.0, 400.0);
    const QVector3D east = ZVRGeo::convertGpsToEnu(ref.atDistanceAndAzimuth(50.0, 90.0), ref);
    QVERIFY2(std::abs(east.x() - 50.0f) < 0.5f, qPrintable(QString::number(east.x())));
    QVERIFY(std::abs(east.y()) < 0.1f);

    const QGeoCoordinate above(47.0, 8.0, 420.0);
    QVERIFY(std::abs(ZVRGeo::convertGpsToEnu(above, ref).z() - 20.0f) < 1e-3f);

    const QVector3D unknown = ZVRGeo::convertGpsToEnu(QGeoCoordinate(47.001, 8.0), ref);
    QVERIFY(std::isnan(unknown.x()) || std::isnan(unknown.z()));
}

void ZVRGeoTest::utmKnownPoints_data()
{
    QTest::addColumn<QGeoCoordinate>("coord");
    QTest::addColumn<int>("zone");
    QTest::addColumn<double>("easting");
    QTest::addColumn<double>("northing");

    // Central meridian of zone 32 on the equator: the false easting exactly.
    QTest::newRow("zone 32 equator") << QGeoCoordinate(0.0, 9.0) << 32 << 500000.0 << 0.0;
    // Southern hemisphere northings carry the 10,000 km false northing.
    QTest::newRow("zone 32 south") << QGeoCoordinate(-0.0000001, 9.0) << 32 << 500000.0 << 10000000.0;
    // Polar stereographic: the pole sits on the 2,000 km false origin.
    QTest::newRow("north pole") << QGeoCoordinate(90.0, 0.0) << 0 << 2000000.0 << 2000000.0;
    QTest::newRow("south pole") << QGeoCoordinate(-90.0, 0.0) << 0 << 2000000.0 << 2000000.0;
}

void ZVRGeoTest::utmKnownPoints()
{
    QFETCH(QGeoCoordinate, coord);
    QFETCH(int, zone);
    QFETCH(double, easting);
    QFETCH(double, northing);

    double e = 0, n = 0;
    QCOMPARE(ZVRGeo::convertGeoToUTM(coord, e, n), zone);
    QVERIFY2(std::abs(e - easting) < 0.05, qPrintable(QString::number(e, 'f', 3)));
    QVERIFY2(std::abs(n - northing) < 0.05, qPrintable(QString::number(n, 'f', 3)));
}

void ZVRGeoTest::utmRoundTrip_data()
{
    QTest::addColumn<QGeoCoordinate>("coord");
    QTest::addColumn<int>("zone");

    QTest::newRow("zone 32") << QGeoCoordinate(47.0, 8.0) << 32;
    QTest::newRow("norway exception") << QGeoCoordinate(60.0, 5.0) << 32;
    QTest::newRow("sydney") << QGeoCoordinate(-33.8688, 151.2093) << 56;
    QTest::newRow("polar north") << QGeoCoordinate(85.0, 20.0) << 0;
    QTest::newRow("polar south") << QGeoCoordinate(-85.0, -120.0) << 0;
}

void ZVRGeoTest::utmRoundTrip()
{
    QFETCH(QGeoCoordinate, coord);
    QFETCH(int, zone);

    double e = 0, n = 0;
    QCOMPARE(ZVRGeo::convertGeoToUTM(coord, e, n), zone);

    QGeoCoordinate back(0.0, 0.0, 77.0);
    QVERIFY(ZVRGeo::convertUTMToGeo(e, n, zone, coord.latitude() < 0, back));
    QVERIFY2(coord.distanceTo(back) < 0.01, qPrintable(QString::number(coord.distanceTo(back))));
    QCOMPARE(back.altitude(), 77.0);
}

void ZVRGeoTest::utmRejectsBadInput()
{
    double e = 123, n = 456;
    QCOMPARE(ZVRGeo::convertGeoToUTM(QGeoCoordinate(), e, n), 0);
    QCOMPARE(e, 123.0);
    QCOMPARE(n, 456.0);

    const QGeoCoordinate untouched(1.0, 2.0, 3.0);
    QGeoCoordinate coord = untouched;
    QVERIFY(!ZVRGeo::convertUTMToGeo(500000.0, 0.0, 61, false, coord));
    QVERIFY(!ZVRGeo::convertUTMToGeo(std::nan(""), 0.0, 32, false, coord));
    QVERIFY(!ZVRGeo::convertUTMToGeo(-5e7, 0.0, 32, false, coord));
    QCOMPARE(coord, untouched);
}

void ZVRGeoTest::mgrsRoundTrip_data()
{
    QTest::addColumn<QGeoCoordinate>("coord");
    QTest::addColumn<QString>("prefix");

    QTest::newRow("zone 32") << QGeoCoordinate(47.0, 8.0) << QStringLiteral("32T");
    QTest::newRow("southern") << QGeoCoordinate(-33.8688, 151.2093) << QStringLiteral("56H");
    QTest::newRow("north polar") << QGeoCoordinate(86.0, 45.0) << QStringLiteral("Z");
    QTest::newRow("south polar") << QGeoCoordinate(-87.0, -100.0) << QStringLiteral("A");
}

void ZVRGeoTest::mgrsRoundTrip()
{
    QFETCH(QGeoCoordinate, coord);
    QFETCH(QString, prefix);

    const QString mgrs = ZVRGeo::convertGeoToMGRS(coord);
    QVERIFY2(mgrs.startsWith(prefix), qPrintable(mgrs));
    QCOMPARE(mgrs.count(QLatin1Char(' ')), 2);
    const QStringList parts = mgrs.split(QLatin1Char(' '));
    QCOMPARE(parts.at(1).size(), 5);
    QCOMPARE(parts.at(2).size(), 5);

    for (const QString &text : {mgrs, QString(mgrs).remove(QLatin1Char(' ')), QStringLiteral("  ") + mgrs + QStringLiteral("\t")}) {
        QGeoCoordinate back(0.0, 0.0, 5.0);
        QVERIFY2(ZVRGeo::convertMGRSToGeo(text, back), qPrintable(text));
        QVERIFY2(coord.distanceTo(back) < 1.0, qPrintable(QString::number(coord.distanceTo(back))));
        QCOMPARE(back.altitude(), 5.0);
    }
}

void ZVRGeoTest::mgrsRejectsMalformed_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << QStringLiteral("   ");
    QTest::newRow("words") << QStringLiteral("hello world");
    QTest::newRow("bad zone") << QStringLiteral("99TMT 12345 12345");
    QTest::newRow("odd digits") << QStringLiteral("32TMT 12345 1234");
}

void ZVRGeoTest::mgrsRejectsMalformed()
{
    QFETCH(QString, text);
    const QGeoCoordinate untouched(1.0, 2.0, 3.0);
    QGeoCoordinate coord = untouched;
    QVERIFY(!ZVRGeo::convertMGRSToGeo(text, coord));
    QCOMPARE(coord, untouched);
    QVERIFY(ZVRGeo::convertGeoToMGRS(QGeoCoordinate()).isEmpty());
}

void ZVRGeoTest::geodesicDistanceOfOneDegree()
{
    // One degree of latitude from the equator on WGS84: 110574.389 m.
    const double d = ZVRGeo::geodesicDistance(QGeoCoordinate(0.0, 0.0, 1000.0), QGeoCoordinate(1.0, 0.0));
    QVERIFY2(std::abs(d - 110574.389) < 0.01, qPrintable(QString::number(d, 'f', 3)));
}

void ZVRGeoTest::interpolatePathBounds()
{
    const QGeoCoordinate a(47.0, 8.0, 100.0);
    const QGeoCoordinate b(47.1, 8.1, 200.0);

    QCOMPARE(ZVRGeo::interpolatePath(a, b, 0).size(), 2);
    QCOMPARE(ZVRGeo::interpolatePath(a, b, 1).size(), 2);

    QTest::ignoreMessage(QtWarningMsg, "interpolatePath: numPoints 20000 exceeds maximum, clamping to 10000");
    QCOMPARE(ZVRGeo::interpolatePath(a, b, 20000).size(), 10000);

    const QList<QGeoCoordinate> same = ZVRGeo::interpolatePath(a, a, 5);
    QCOMPARE(same.size(), 5);
    for (const QGeoCoordinate &c : same) {
        QCOMPARE(c, a);
    }
}

void ZVRGeoTest::interpolatePathAltitudes()
{
    const QGeoCoordinate a(47.0, 8.0, 100.0);
    const QGeoCoordinate b(47.0, 8.2, 200.0);
    const QList<QGeoCoordinate> path = ZVRGeo::interpolatePath(a, b, 3);
    QCOMPARE(path.size(), 3);
    QVERIFY(path.first().distanceTo(a) < 1e-6);
    QVERIFY(path.last().distanceTo(b) < 1e-6);
    QCOMPARE(path.at(0).altitude(), 100.0);
    QCOMPARE(path.at(1).altitude(), 150.0);
    QCOMPARE(path.at(2).altitude(), 200.0);
    // The middle point halves the geodesic.
    const double half = ZVRGeo::geodesicDistance(a, b) / 2.0;
    QVERIFY(std::abs(ZVRGeo::geodesicDistance(a, path.at(1)) - half) < 1e-3);

    const QList<QGeoCoordinate> noAlt = ZVRGeo::interpolatePath(QGeoCoordinate(47.0, 8.0), b, 3);
    for (const QGeoCoordinate &c : noAlt) {
        QVERIFY(std::isnan(c.altitude()));
    }
}

QTEST_GUILESS_MAIN(ZVRGeoTest)
#include "ZVRGeoTest.moc"
