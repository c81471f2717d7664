#include "FlightMapTestPlugins.h"
#include "QmlTestSupport.h"

#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QTest>

#include <memory>

#include "FlightMapTestPlugins.h"

// The flight map's decisions (scale, map type name, mission lines, arrows, radar, marker
// index) as tables of JavaScript calls.
class FlightMapMathTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void decisions_data();
    void decisions();

private:
    std::unique_ptr<QQmlEngine> _engine;
};

void FlightMapMathTest::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    _engine = std::make_unique<QQmlEngine>();
    QmlTestSupport::setUpEngine(*_engine);
}

void FlightMapMathTest::decisions_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QVariant>("expected");

    // Scale: label and centre-line width for a measured length over 100 px.
    QTest::newRow("60 m shows 50 m") << "M.scaleFor(60, false).label" << QVariant("50 m");
    QTest::newRow("60 m line") << "M.scaleFor(60, false).barWidth.toFixed(2)" << QVariant("79.33");
    QTest::newRow("75 m is not below the midpoint") << "M.scaleFor(75, false).label" << QVariant("100 m");
    QTest::newRow("1600 km shows 2000 km") << "M.scaleFor(1600000, false).label" << QVariant("2000 km");
    QTest::newRow("1600 km line") << "M.scaleFor(1600000, false).barWidth.toFixed(2)" << QVariant("121.00");
    QTest::newRow("beyond the last candidate") << "M.scaleFor(9e7, false).label" << QVariant("2000 km");
    QTest::newRow("km without .0") << "M.scaleFor(2400, false).label" << QVariant("2 km");
    QTest::newRow("km tenth") << "M.scaleLengthLabel(1500, false)" << QVariant("1.5 km");
    QTest::newRow("1000 m stays metres") << "M.scaleLengthLabel(1000, false)" << QVariant("1000 m");
    QTest::newRow("1609 m is one mile") << "M.scaleFor(1609, true).label" << QVariant("1 mile");
    QTest::newRow("3000 m is two miles") << "M.scaleFor(3000, true).label" << QVariant("2 miles");
    QTest::newRow("feet below a mile") << "M.scaleFor(100, true).label" << QVariant("250 ft");
    QTest::newRow("zero metres") << "M.scaleFor(0, false).label + '|' + M.scaleFor(0, false).barWidth" << QVariant("0 m|0");
    QTest::newRow("zero feet") << "M.scaleFor(0, true).label" << QVariant("0 ft");
    QTest::newRow("nonsense measured") << "M.scaleFor(NaN, false).label" << QVariant("0 m");

    // Map type names: the mend for providers named like their only type.
    QTest::newRow("provider and type") << "M.joinMapTypeName('Google', 'Hybrid', ['Google Hybrid', 'OpenAIP'])"
                                       << QVariant("Google Hybrid");
    QTest::newRow("OpenAIP stands alone") << "M.joinMapTypeName('OpenAIP', 'OpenAIP', ['Google Hybrid', 'OpenAIP'])"
                                          << QVariant("OpenAIP");
    QTest::newRow("OpenAIP with another stored type") << "M.joinMapTypeName('OpenAIP', 'Hybrid', ['OpenAIP'])"
                                                      << QVariant("OpenAIP");
    QTest::newRow("unknown join") << "M.joinMapTypeName('Foo', 'Bar', ['OpenAIP'])" << QVariant("Foo Bar");
    QTest::newRow("no names given") << "M.joinMapTypeName('Bing', 'Hybrid')" << QVariant("Bing Hybrid");
    QTest::newRow("no match leaves the type") << "M.mapTypeIndex([{name: 'A'}], 'Foo Bar')" << QVariant(-1);
    QTest::newRow("Esri World Satellite") << "M.isSatelliteMapName('Esri World Satellite')" << QVariant(true);
    QTest::newRow("Mapbox Hybrid") << "M.isSatelliteMapName('Mapbox Hybrid')" << QVariant(true);
    QTest::newRow("Bing Hybrid") << "M.isSatelliteMapName('Bing Hybrid')" << QVariant(true);
    QTest::newRow("LINZ Basemap") << "M.isSatelliteMapName('LINZ Basemap')" << QVariant(false);
    QTest::newRow("MapQuest Sat") << "M.isSatelliteMapName('MapQuest Sat')" << QVariant(false);
    QTest::newRow("no name") << "M.isSatelliteMapName(undefined)" << QVariant(false);

    // Mission lines: 50 km pieces on the great circle.
    const QString from = QStringLiteral("QtPositioning.coordinate(47, 8)");
    QTest::newRow("120 km has 4 points")
        << QStringLiteral("M.segmentPath(%1, %1.atDistanceAndAzimuth(120000, 60)).length").arg(from) << QVariant(4);
    QTest::newRow("120 km pieces are equal")
        << QStringLiteral("(function(){ const p = M.segmentPath(%1, %1.atDistanceAndAzimuth(120000, 60));"
                          " return Math.round(p[1].distanceTo(p[2])) })()").arg(from)
        << QVariant(40000);
    QTest::newRow("50 km is a pair")
        << QStringLiteral("M.segmentPath(%1, %1.atDistanceAndAzimuth(49000, 60)).length").arg(from) << QVariant(2);
    QTest::newRow("invalid end has no path")
        << QStringLiteral("M.segmentPath(%1, QtPositioning.coordinate()).length").arg(from) << QVariant(0);

    // Arrows: quarters along, pointing at the end.
    for (int position = 1; position <= 3; ++position) {
        QTest::addRow("arrow at %d quarters", position)
            << QStringLiteral("(function(){ const a = %1; const b = a.atDistanceAndAzimuth(4000, 90);"
                              " const p = M.arrowPlacement(a, b, %2);"
                              " return Math.round(a.distanceTo(p.coordinate)) + '|' + Math.round(p.heading) })()")
                   .arg(from)
                   .arg(position)
            << QVariant(QStringLiteral("%1|90").arg(position * 1000));
    }
    QTest::newRow("arrow without ends") << QStringLiteral("M.arrowPlacement(%1, QtPositioning.coordinate(), 2).heading").arg(from)
                                        << QVariant(0);

    // Radar scale and clamps.
    QTest::newRow("radar 50 m per 100 px") << "M.radarPixelsPerMeter(50)" << QVariant(2);
    QTest::newRow("radar zero distance") << "M.radarPixelsPerMeter(0)" << QVariant(0);
    QTest::newRow("radar infinite distance") << "M.radarPixelsPerMeter(Infinity)" << QVariant(0);
    QTest::newRow("radar NaN distance") << "M.radarPixelsPerMeter(NaN)" << QVariant(0);
    QTest::newRow("clamp inside") << "M.radarClamp(100, 800, 600)" << QVariant(100);
    QTest::newRow("clamp huge") << "M.radarClamp(1e12, 800, 600)" << QVariant(3200);
    QTest::newRow("clamp negative") << "M.radarClamp(-5, 800, 600)" << QVariant(0);
    QTest::newRow("clamp NaN") << "M.radarClamp(NaN, 800, 600)" << QVariant(0);
    QTest::newRow("sector 0 starts left of the nose") << "M.radarSectorStartAngle(0)" << QVariant(-112.5);
    QTest::newRow("sector 2") << "M.radarSectorStartAngle(2)" << QVariant(-22.5);

    // Marker index: letters stand alone, numbers and "A" itself show the sequence number.
    QTest::newRow("Takeoff") << "M.missionIndicatorIndex('Takeoff', 1)" << QVariant(-1);
    QTest::newRow("ROI") << "M.missionIndicatorIndex('ROI', 4)" << QVariant(-1);
    QTest::newRow("A is not strictly inside") << "M.missionIndicatorIndex('A', 4)" << QVariant(4);
    QTest::newRow("z is not strictly inside") << "M.missionIndicatorIndex('z', 4)" << QVariant(4);
    QTest::newRow("digits") << "M.missionIndicatorIndex('12', 7)" << QVariant(7);
    QTest::newRow("empty") << "M.missionIndicatorIndex('', 3)" << QVariant(3);
}

void FlightMapMathTest::decisions()
{
    QFETCH(QString, call);
    QFETCH(QVariant, expected);
    const QString imports = QStringLiteral("import \"qrc:/qml/Zelvaro/FlightMap/FlightMapMath.js\" as M");
    bool created = false;
    const QVariant result = QmlTestSupport::evaluateOver(*_engine, imports, call, false, &created);
    QVERIFY(created);
    QmlTestSupport::compareAsExpected(result, expected, __FILE__, __LINE__);
}

QTEST_MAIN(FlightMapMathTest)
#include "FlightMapMathTest.moc"
