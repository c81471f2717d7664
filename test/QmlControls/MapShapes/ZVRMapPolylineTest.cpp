#include "MapShapesTestSupport.h"
#include "ZVRGeoBoundingCube.h"
#include "ZVRMapPolyline.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using PointList = QList<QPointF>; // (north, east) in metres

class ZVRMapPolylineTest : public QObject
{
    Q_OBJECT

private slots:
    void offsetPolyline_data();
    void offsetPolyline();
    void lengthAndSignals();
    void editing();
    void jsonRoundTripAndFailure();
    void kmlImport();

private:
    static QList<QGeoCoordinate> toCoordinates(const PointList &points);
};

QList<QGeoCoordinate> ZVRMapPolylineTest::toCoordinates(const PointList &points)
{
    QList<QGeoCoordinate> coordinates;
    for (const QPointF &point : points) {
        coordinates.append(nedPoint(point.x(), point.y()));
    }
    return coordinates;
}

void ZVRMapPolylineTest::offsetPolyline_data()
{
    QTest::addColumn<PointList>("vertices");
    QTest::addColumn<double>("distance");
    QTest::addColumn<PointList>("expected");

    QTest::newRow("east, left") << PointList{{0, 0}, {0, 100}} << 10.0 << PointList{{10, 0}, {10, 100}};
    QTest::newRow("east, right") << PointList{{0, 0}, {0, 100}} << -10.0 << PointList{{-10, 0}, {-10, 100}};
    QTest::newRow("right angle") << PointList{{0, 0}, {0, 100}, {100, 100}} << -10.0
                                 << PointList{{-10, 0}, {-10, 110}, {100, 110}};
    // Parallel neighbours: the later segment's end point, so the last two coincide.
    QTest::newRow("collinear") << PointList{{0, 0}, {0, 50}, {0, 100}} << 10.0
                               << PointList{{10, 0}, {10, 100}, {10, 100}};
    QTest::newRow("one vertex") << PointList{{0, 0}} << 10.0 << PointList{};
    // A repeated vertex takes its neighbour's shift: no point falls back onto the centre line.
    QTest::newRow("repeated first vertex") << PointList{{0, 0}, {0, 0}, {0, 100}} << 10.0
                                           << PointList{{10, 0}, {10, 100}, {10, 100}};
    QTest::newRow("repeated last vertex") << PointList{{0, 0}, {0, 100}, {0, 100}} << 10.0
                                          << PointList{{10, 0}, {10, 100}, {10, 100}};
}

void ZVRMapPolylineTest::offsetPolyline()
{
    QFETCH(PointList, vertices);
    QFETCH(double, distance);
    QFETCH(PointList, expected);

    ZVRMapPolyline polyline;
    polyline.appendVertices(toCoordinates(vertices));
    const QList<QGeoCoordinate> result = polyline.offsetPolyline(distance);
    QCOMPARE(result.count(), expected.count());
    for (int i = 0; i < expected.count(); ++i) {
        const QPointF ned = toNed(result[i]);
        QVERIFY2(nearPoint(result[i], expected[i].x(), expected[i].y(), 0.05),
                 qPrintable(QStringLiteral("point %1: %2, %3").arg(i).arg(ned.x()).arg(ned.y())));
    }
    QCOMPARE(polyline.coordinateList(), toCoordinates(vertices)); // the line itself is untouched
}

void ZVRMapPolylineTest::lengthAndSignals()
{
    ZVRMapPolyline polyline;
    QSignalSpy pathSpy(&polyline, &ZVRMapPolyline::pathChanged);
    polyline.appendVertices(QList<QGeoCoordinate>{kShapeOrigin});
    QCOMPARE(pathSpy.count(), 2); // the model reset and the direct signal
    QCOMPARE(polyline.length(), 0.0);
    QVERIFY(!polyline.isValid());

    polyline.setVertexDrag(true);
    pathSpy.clear();
    polyline.appendVertex(kShapeOrigin.atDistanceAndAzimuth(1000, 90));
    QCOMPARE(pathSpy.count(), 1); // at once, also while dragging
    QVERIFY(std::abs(polyline.length() - 1000.0) < 1e-6);
    QVERIFY(polyline.isValid());
}

void ZVRMapPolylineTest::editing()
{
    ZVRMapPolyline polyline;
    polyline.appendVertices(toCoordinates({{0, 0}, {0, 100}}));

    polyline.removeVertex(0);
    QCOMPARE(polyline.count(), 2);
    polyline.splitSegment(1);
    QCOMPARE(polyline.count(), 2);

    QSignalSpy pathSpy(&polyline, &ZVRMapPolyline::pathChanged);
    polyline.selectVertex(1);
    polyline.splitSegment(0);
    QCOMPARE(pathSpy.count(), 1);
    QCOMPARE(polyline.count(), 3);
    QCOMPARE(polyline.pathModel().count(), 3);
    QVERIFY(nearPoint(polyline.vertexCoordinate(1), 0, 50, 0.05));
    QCOMPARE(polyline.selectedVertex(), 1); // the polyline's split leaves the selection

    // Drag moves are coalesced into one signal per event-loop pass.
    polyline.setVertexDrag(true);
    QSignalSpy dragSpy(&polyline, &ZVRMapPolyline::dragPathChanged);
    polyline.adjustVertex(2, nedPoint(10, 100));
    polyline.adjustVertex(2, nedPoint(20, 100));
    QCOMPARE(dragSpy.count(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(dragSpy.count(), 1);
    QCOMPARE(polyline.pathModel().value<ZVRQGeoCoordinate>(2)->coordinate(), nedPoint(20, 100));

    polyline.removeVertex(0);
    QCOMPARE(polyline.count(), 2);
    QCOMPARE(polyline.selectedVertex(), 0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("bad vertexIndex"));
    polyline.removeVertex(5);
    QCOMPARE(polyline.count(), 2);
}

void ZVRMapPolylineTest::jsonRoundTripAndFailure()
{
    ZVRMapPolyline polyline;
    polyline.appendVertices(toCoordinates({{0, 0}, {0, 100}, {100, 100}}));
    QJsonObject json;
    polyline.saveToJson(json);
    QVERIFY(!polyline.dirty());
    QCOMPARE(json[QLatin1String("polyline")].toArray().count(), 3);

    ZVRMapPolyline loaded;
    QString errorString;
    QVERIFY2(loaded.loadFromJson(json, true, errorString), qPrintable(errorString));
    QCOMPARE(loaded.count(), 3);
    QVERIFY(!loaded.dirty());
    QCOMPARE(loaded.vertexCoordinate(2).latitude(), polyline.vertexCoordinate(2).latitude());
    QVERIFY(std::isnan(loaded.vertexCoordinate(2).altitude()));

    // A failure after good entries leaves both forms empty.
    const QJsonObject bad{{"polyline", QJsonArray{QJsonArray{47.0, 8.0}, QJsonArray{47.1, 8.1}, QJsonArray{QJsonValue(), 8.2}}}};
    QVERIFY(!loaded.loadFromJson(bad, true, errorString));
    QCOMPARE(errorString, QStringLiteral("Vertex 2 has no valid latitude and longitude"));
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(loaded.pathModel().count(), 0);

    const QJsonObject withAltitude{{"polyline", QJsonArray{QJsonArray{47.0, 8.0}, QJsonArray{47.1, 8.1, 3.0}}}};
    QVERIFY(!loaded.loadFromJson(withAltitude, true, errorString));
    QCOMPARE(errorString, QStringLiteral("Coordinate array must contain 2 values"));
    QCOMPARE(loaded.count(), 0);
}

void ZVRMapPolylineTest::kmlImport()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("route.kml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"(<kml><Document>
<Placemark><LineString><coordinates>8.0,47.0 8.00001,47.0 8.01,47.0</coordinates></LineString></Placemark>
<Placemark><LineString><coordinates>9.0,46.0 9.01,46.0</coordinates></LineString></Placemark>
</Document></kml>)");
    file.close();

    RecordingMessageReceiver receiver;
    ZVRMapPolyline polyline;
    polyline.appendVertices(toCoordinates({{0, 0}, {5, 5}}));
    QVERIFY(polyline.loadKMLOrSHPFile(path));
    // The second vertex lies about 0.8 m from the first and is filtered out.
    QCOMPARE(polyline.count(), 2);
    QCOMPARE(polyline.vertexCoordinate(1), QGeoCoordinate(47.0, 8.01, 0));

    QVERIFY(!polyline.loadKMLOrSHPFile(dir.filePath(QStringLiteral("route.kmz"))));
    QCOMPARE(receiver.messages.count(), 1);
    QCOMPARE(polyline.count(), 2);

    // A shapefile without ".prj": refused with the file it needs, the polyline stays.
    const QString shp = dir.filePath(QStringLiteral("route.shp"));
    writeShapefile(shp, SHPT_ARC, {{9.0, 46.0}, {9.01, 46.0}, {9.01, 46.01}});
    receiver.messages.clear();
    QVERIFY(!polyline.loadKMLOrSHPFile(shp));
    QCOMPARE(receiver.messages.count(), 1);
    QVERIFY2(receiver.messages.first().contains(QStringLiteral("File not found: ") + dir.filePath(QStringLiteral("route.prj"))),
             qPrintable(receiver.messages.first()));
    QCOMPARE(polyline.count(), 2);
}

QTEST_GUILESS_MAIN(ZVRMapPolylineTest)
#include "ZVRMapPolylineTest.moc"
