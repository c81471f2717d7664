#include "PolygonTriangulator.h"

#include <QtCore/QRandomGenerator>
#include <QtGui/QVector2D>
#include <QtTest/QTest>

#include <cmath>
#include <vector>

using Ring = QList<QVector2D>;
using Rings = QList<Ring>;

// Roofs and floors of building footprints: every polygon cut into triangles that cover it,
// wound counter-clockwise, with indices into the input points; no input makes it loop or
// reach outside the points.
class PolygonTriangulatorTest : public QObject
{
    Q_OBJECT

private slots:
    void polygons_data();
    void polygons();
    void seededRings();
};

namespace {

std::vector<uint32_t> triangulate(const Rings &rings)
{
    std::vector<PolygonTriangulator::RingView> views;
    for (const Ring &ring : rings) {
        views.push_back(PolygonTriangulator::view(ring));
    }
    PolygonTriangulator triangulator;
    return triangulator.triangulate(views);
}

Ring flatten(const Rings &rings)
{
    Ring all;
    for (const Ring &ring : rings) {
        all += ring;
    }
    return all;
}

// Twice the signed area of a triangle: positive when counter-clockwise with y up.
double cross(const QVector2D &a, const QVector2D &b, const QVector2D &c)
{
    return double(b.x() - a.x()) * (c.y() - a.y()) - double(b.y() - a.y()) * (c.x() - a.x());
}

double ringArea(const Ring &ring)
{
    double sum = 0;
    for (qsizetype i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        sum += double(ring[j].x()) * ring[i].y() - double(ring[i].x()) * ring[j].y();
    }
    return std::abs(sum) / 2;
}

Ring regularPolygon(int points, double radius, bool clockwise = false)
{
    Ring ring;
    for (int i = 0; i < points; ++i) {
        const double angle = (clockwise ? -2 : 2) * M_PI * i / points;
        ring.append(QVector2D(float(radius * std::cos(angle)), float(radius * std::sin(angle))));
    }
    return ring;
}

Ring square(float x0, float y0, float size, bool clockwise = false)
{
    Ring ring{{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}};
    if (clockwise) {
        std::reverse(ring.begin(), ring.end());
    }
    return ring;
}

} // namespace

void PolygonTriangulatorTest::polygons_data()
{
    QTest::addColumn<Rings>("rings");
    QTest::addColumn<int>("triangles");
    QTest::addColumn<double>("area");
    QTest::addColumn<QList<int>>("usedIndices");
    QTest::addColumn<QList<int>>("unusedIndices");

    QTest::newRow("triangle") << Rings{{{0, 0}, {1, 0}, {0, 1}}} << 1 << 0.5 << QList<int>{0, 1, 2} << QList<int>{};
    QTest::newRow("square") << Rings{square(0, 0, 2)} << 2 << 4.0 << QList<int>{0, 1, 2, 3} << QList<int>{};
    QTest::newRow("clockwise square") << Rings{square(0, 0, 2, true)} << 2 << 4.0 << QList<int>{0, 1, 2, 3}
                                      << QList<int>{};
    QTest::newRow("repeated closing point") << Rings{square(0, 0, 2) << QVector2D(0, 0)} << 2 << 4.0
                                            << QList<int>{0, 1, 2, 3} << QList<int>{4};
    QTest::newRow("two points") << Rings{{{0, 0}, {1, 0}}} << 0 << 0.0 << QList<int>{} << QList<int>{};
    QTest::newRow("collinear") << Rings{{{0, 0}, {1, 0}, {2, 0}}} << 0 << 0.0 << QList<int>{} << QList<int>{};
    // Hole indices follow the outer ring's.
    QTest::newRow("square with square hole") << Rings{square(0, 0, 10), square(3, 3, 4)} << 8 << 84.0
                                             << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << QList<int>{};
    QTest::newRow("hole of one point") << Rings{square(0, 0, 10), Ring{{5, 5}}} << 4 << 100.0
                                       << QList<int>{0, 1, 2, 3, 4} << QList<int>{};
    const Ring circle80 = regularPolygon(80, 10);
    const Ring circle81 = regularPolygon(81, 10, true);
    QTest::newRow("80 points, scanned") << Rings{circle80} << 78 << ringArea(circle80) << QList<int>{} << QList<int>{};
    QTest::newRow("81 points, z-ordered") << Rings{circle81} << 79 << ringArea(circle81) << QList<int>{} << QList<int>{};
    QTest::newRow("empty outer ring") << Rings{Ring{}, square(3, 3, 4)} << 0 << 0.0 << QList<int>{} << QList<int>{};
}

void PolygonTriangulatorTest::polygons()
{
    QFETCH(Rings, rings);
    QFETCH(int, triangles);
    QFETCH(double, area);
    QFETCH(QList<int>, usedIndices);
    QFETCH(QList<int>, unusedIndices);

    const std::vector<uint32_t> indices = triangulate(rings);
    const Ring points = flatten(rings);
    QCOMPARE(int(indices.size()), triangles * 3);
    double covered = 0;
    for (size_t i = 0; i < indices.size(); i += 3) {
        QVERIFY(indices[i] < uint32_t(points.size()) && indices[i + 1] < uint32_t(points.size())
                && indices[i + 2] < uint32_t(points.size()));
        const double twice = cross(points[indices[i]], points[indices[i + 1]], points[indices[i + 2]]);
        QVERIFY2(twice > 0, "every triangle runs counter-clockwise");
        covered += twice / 2;
    }
    QVERIFY2(std::abs(covered - area) < 1e-3 * std::max(1.0, area), qPrintable(QString::number(covered)));

    // Nothing covers the hole: the centroid of no triangle lies inside it.
    if (rings.size() == 2 && rings[1].size() == 4) {
        for (size_t i = 0; i < indices.size(); i += 3) {
            const QVector2D centroid = (points[indices[i]] + points[indices[i + 1]] + points[indices[i + 2]]) / 3;
            QVERIFY(!(centroid.x() > 3 && centroid.x() < 7 && centroid.y() > 3 && centroid.y() < 7));
        }
    }
    for (int index : std::as_const(usedIndices)) {
        QVERIFY2(std::find(indices.begin(), indices.end(), uint32_t(index)) != indices.end(), qPrintable(QString::number(index)));
    }
    for (int index : std::as_const(unusedIndices)) {
        QVERIFY(std::find(indices.begin(), indices.end(), uint32_t(index)) == indices.end());
    }
}

void PolygonTriangulatorTest::seededRings()
{
    QRandomGenerator random(20261216);
    for (int round = 0; round < 400; ++round) {
        const int count = 3 + int(random.bounded(240));
        Rings rings;
        const bool tangled = round % 2 == 1;
        Ring ring;
        for (int i = 0; i < count; ++i) {
            if (tangled) {
                // Points anywhere in the box: the ring crosses itself all over.
                ring.append(QVector2D(float(random.bounded(100)), float(random.bounded(100))));
            } else {
                // A star-shaped ring: simple, with reflex corners.
                const double angle = 2 * M_PI * i / count;
                const double radius = 20 + random.bounded(30.0);
                ring.append(QVector2D(float(50 + radius * std::cos(angle)), float(50 + radius * std::sin(angle))));
            }
        }
        rings.append(ring);
        if (round % 4 == 0) {
            rings.append(square(45, 45, 10, true));
        }

        const std::vector<uint32_t> indices = triangulate(rings);
        const Ring points = flatten(rings);
        QVERIFY(indices.size() % 3 == 0);
        double covered = 0;
        for (size_t i = 0; i < indices.size(); i += 3) {
            QVERIFY(indices[i] < uint32_t(points.size()) && indices[i + 1] < uint32_t(points.size())
                    && indices[i + 2] < uint32_t(points.size()));
            covered += std::abs(cross(points[indices[i]], points[indices[i + 1]], points[indices[i + 2]])) / 2;
        }
        if (!tangled) {
            const double area = ringArea(ring) - (rings.size() > 1 ? 100 : 0);
            QVERIFY2(covered <= area * (1 + 1e-4), qPrintable(QStringLiteral("round %1: %2 > %3").arg(round).arg(covered).arg(area)));
            QVERIFY2(covered >= area * 0.99, qPrintable(QStringLiteral("round %1: %2 < %3").arg(round).arg(covered).arg(area)));
        }
    }
}

QTEST_APPLESS_MAIN(PolygonTriangulatorTest)
#include "PolygonTriangulatorTest.moc"
