#include "KMLDomDocument.h"
#include "MapShapesTestSupport.h"
#include "ZVRGeoBoundingCube.h"
#include "ZVRMapPolygon.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

class ZVRMapPolygonTest : public QObject
{
    Q_OBJECT

private slots:
    void appendBurstGivesOnePathSignal_data();
    void appendBurstGivesOnePathSignal();
    void removeAndSplitKeepSelection_data();
    void removeAndSplitKeepSelection();
    void removeKeepsThreeVertices();
    void center_data();
    void center();
    void setCenterMovesEveryVertex();
    void jsonRoundTrip();
    void jsonLoadFailures_data();
    void jsonLoadFailures();

    void offset_data();
    void offset();
    void offsetOfRepeatedVertexFails();
    void areaAndContainment();
    void windingIsMadeClockwise();
    void windingAcrossAntimeridian();
    void kmlImport();
    void unsupportedFileChangesNothing();
    void fileTextsShownAsWritten();
    void shapefileWithoutPrj();
    void kmlPolygonElement();

private:
    static void makeSquare(ZVRMapPolygon &polygon, double side, bool clockwise);
    static QString writeFile(QTemporaryDir &dir, const QString &name, const QByteArray &content);
};

void ZVRMapPolygonTest::makeSquare(ZVRMapPolygon &polygon, double side, bool clockwise)
{
    // Clockwise on a north-up map: north-west, north-east, south-east, south-west.
    QList<QGeoCoordinate> ring = {nedPoint(side, 0), nedPoint(side, side), nedPoint(0, side), nedPoint(0, 0)};
    if (!clockwise) {
        std::reverse(ring.begin(), ring.end());
    }
    polygon.appendVertices(ring);
}

QString ZVRMapPolygonTest::writeFile(QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(content);
    }
    return path;
}

void ZVRMapPolygonTest::appendBurstGivesOnePathSignal_data()
{
    QTest::addColumn<bool>("vertexDrag");
    QTest::newRow("plain") << false;
    QTest::newRow("while dragging") << true;
}

void ZVRMapPolygonTest::appendBurstGivesOnePathSignal()
{
    QFETCH(bool, vertexDrag);
    ZVRMapPolygon polygon;
    polygon.setVertexDrag(vertexDrag);
    QSignalSpy countSpy(&polygon, &ZVRMapPolygon::countChanged);
    QSignalSpy pathSpy(&polygon, &ZVRMapPolygon::pathChanged);
    QSignalSpy dragSpy(&polygon, &ZVRMapPolygon::dragPathChanged);

    polygon.appendVertex(nedPoint(0, 0));
    polygon.appendVertex(nedPoint(0, 100));
    polygon.appendVertex(nedPoint(100, 0));
    QCOMPARE(countSpy.count(), 3);
    QCOMPARE(pathSpy.count() + dragSpy.count(), 0);
    QCOMPARE(polygon.pathModel().count(), 3);

    QCoreApplication::processEvents();
    QCOMPARE(pathSpy.count(), vertexDrag ? 0 : 1);
    QCOMPARE(dragSpy.count(), vertexDrag ? 1 : 0);
    QVERIFY(polygon.dirty());
    QVERIFY(polygon.isValid());
}

void ZVRMapPolygonTest::removeAndSplitKeepSelection_data()
{
    QTest::addColumn<bool>("split");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("selectedBefore");
    QTest::addColumn<int>("selectedAfter");
    QTest::addColumn<int>("countAfter");

    QTest::newRow("remove selected") << false << 1 << 1 << -1 << 3;
    QTest::newRow("remove below selection") << false << 0 << 2 << 1 << 3;
    QTest::newRow("remove above selection") << false << 3 << 1 << 1 << 3;
    QTest::newRow("remove bad index") << false << -1 << 2 << 2 << 4;
    QTest::newRow("remove past end") << false << 4 << 2 << 2 << 4;
    QTest::newRow("split below selection") << true << 0 << 2 << 3 << 5;
    QTest::newRow("split at selection") << true << 2 << 2 << 2 << 5;
    QTest::newRow("split closing edge") << true << 3 << 1 << 1 << 5;
}

void ZVRMapPolygonTest::removeAndSplitKeepSelection()
{
    QFETCH(bool, split);
    QFETCH(int, index);
    QFETCH(int, selectedBefore);
    QFETCH(int, selectedAfter);
    QFETCH(int, countAfter);

    ZVRMapPolygon polygon;
    makeSquare(polygon, 100, true);
    polygon.selectVertex(selectedBefore);
    const QList<QGeoCoordinate> before = polygon.coordinateList();

    if (split) {
        polygon.splitPolygonSegment(index);
        QCoreApplication::processEvents();
    } else {
        polygon.removeVertex(index);
    }
    QCOMPARE(polygon.selectedVertex(), selectedAfter);
    QCOMPARE(polygon.count(), countAfter);
    QCOMPARE(polygon.pathModel().count(), countAfter);
    for (int i = 0; i < polygon.count(); ++i) {
        QCOMPARE(polygon.pathModel().value<ZVRQGeoCoordinate>(i)->coordinate(), polygon.vertexCoordinate(i));
    }
    if (split) {
        const int next = (index + 1) % before.count();
        const int inserted = index + 1;
        const QGeoCoordinate midpoint = polygon.vertexCoordinate(inserted);
        QVERIFY(std::abs(midpoint.distanceTo(before[index]) - midpoint.distanceTo(before[next])) < 0.01);
        QVERIFY(std::abs(midpoint.distanceTo(before[index]) - before[index].distanceTo(before[next]) / 2) < 0.01);
    }
}

void ZVRMapPolygonTest::removeKeepsThreeVertices()
{
    ZVRMapPolygon polygon;
    polygon.appendVertices(QList<QGeoCoordinate>{nedPoint(0, 0), nedPoint(0, 100), nedPoint(100, 0)});
    QSignalSpy pathSpy(&polygon, &ZVRMapPolygon::pathChanged);
    polygon.removeVertex(1);
    QCOMPARE(polygon.count(), 3);
    QCOMPARE(pathSpy.count(), 0);

    QSignalSpy selectedSpy(&polygon, &ZVRMapPolygon::selectedVertexChanged);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("out of bounds"));
    polygon.selectVertex(3);
    QCOMPARE(selectedSpy.count(), 1);
    QCOMPARE(selectedSpy.first().first().toInt(), -1);
}

void ZVRMapPolygonTest::center_data()
{
    QTest::addColumn<QList<QGeoCoordinate>>("vertices");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("north");
    QTest::addColumn<double>("east");

    QTest::newRow("square") << QList<QGeoCoordinate>{nedPoint(0, 0), nedPoint(100, 0), nedPoint(100, 100),
                                                     nedPoint(0, 100)}
                            << true << 50.0 << 50.0;
    QTest::newRow("collinear: mean") << QList<QGeoCoordinate>{nedPoint(0, 0), nedPoint(0, 30), nedPoint(0, 90)}
                                     << true << 0.0 << 40.0;
    QTest::newRow("two vertices") << QList<QGeoCoordinate>{nedPoint(0, 0), nedPoint(0, 30)} << false << 0.0 << 0.0;
}

void ZVRMapPolygonTest::center()
{
    QFETCH(QList<QGeoCoordinate>, vertices);
    QFETCH(bool, valid);
    QFETCH(double, north);
    QFETCH(double, east);

    ZVRMapPolygon polygon;
    polygon.appendVertices(vertices);
    QCOMPARE(polygon.center().isValid(), valid);
    if (valid) {
        QVERIFY(nearPoint(polygon.center(), north, east, 0.1));
    }
}

void ZVRMapPolygonTest::setCenterMovesEveryVertex()
{
    ZVRMapPolygon polygon;
    makeSquare(polygon, 100, true);
    QCoreApplication::processEvents();
    QVERIFY(nearPoint(polygon.center(), 50, 50, 0.1));

    // Plain move: one deferred pathChanged, and the centre comes from the moved vertices.
    QSignalSpy pathSpy(&polygon, &ZVRMapPolygon::pathChanged);
    QSignalSpy dragPathSpy(&polygon, &ZVRMapPolygon::dragPathChanged);
    polygon.setCenter(nedPoint(250, 50));
    QCOMPARE(pathSpy.count(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(pathSpy.count(), 1);
    QCOMPARE(dragPathSpy.count(), 0);
    QVERIFY(nearPoint(polygon.vertexCoordinate(3), 200, 0, 0.5));
    QVERIFY(nearPoint(polygon.center(), 250, 50, 0.5));

    // Same centre again: nothing.
    polygon.setCenter(polygon.center());
    QCoreApplication::processEvents();
    QCOMPARE(pathSpy.count(), 1);

    // Dragged: drag signals only, and the centre stays where it was put until the drag ends.
    polygon.setCenterDrag(true);
    polygon.setVertexDrag(true);
    QSignalSpy dragCenterSpy(&polygon, &ZVRMapPolygon::dragCenterChanged);
    const QGeoCoordinate dragTo = nedPoint(250, 150);
    polygon.setCenter(dragTo);
    QCoreApplication::processEvents();
    QCOMPARE(dragPathSpy.count(), 1);
    QCOMPARE(dragCenterSpy.count(), 1);
    QCOMPARE(polygon.center(), dragTo);
    QCOMPARE(pathSpy.count(), 1);
    polygon.setVertexDrag(false);
    QCOMPARE(pathSpy.count(), 2);
    QSignalSpy centerSpy(&polygon, &ZVRMapPolygon::centerChanged);
    polygon.setCenterDrag(false);
    QCOMPARE(pathSpy.count(), 3);
    QVERIFY(centerSpy.count() >= 1);
}

void ZVRMapPolygonTest::jsonRoundTrip()
{
    ZVRMapPolygon polygon;
    makeSquare(polygon, 100, true);
    QVERIFY(polygon.dirty());
    QJsonObject json;
    polygon.saveToJson(json);
    QVERIFY(!polygon.dirty());
    QCOMPARE(json[QLatin1String("polygon")].toArray().count(), 4);
    QCOMPARE(json[QLatin1String("polygon")].toArray().first().toArray().count(), 2);

    ZVRMapPolygon loaded;
    QString errorString;
    QVERIFY2(loaded.loadFromJson(json, true, errorString), qPrintable(errorString));
    QVERIFY(!loaded.dirty());
    QCOMPARE(loaded.count(), 4);
    QCOMPARE(loaded.pathModel().count(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(loaded.vertexCoordinate(i).latitude(), polygon.vertexCoordinate(i).latitude());
        QCOMPARE(loaded.vertexCoordinate(i).longitude(), polygon.vertexCoordinate(i).longitude());
        QVERIFY(std::isnan(loaded.vertexCoordinate(i).altitude()));
    }

    // Not required and absent: success, but the old vertices are gone.
    QVERIFY(loaded.loadFromJson(QJsonObject(), false, errorString));
    QCOMPARE(loaded.count(), 0);
    QVERIFY(loaded.dirty());
}

void ZVRMapPolygonTest::jsonLoadFailures_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<QString>("message");

    QTest::newRow("missing key") << QJsonObject() << "The following required keys are missing: polygon";
    QTest::newRow("altitude") << QJsonObject{{"polygon", QJsonArray{QJsonArray{47.0, 8.0}, QJsonArray{47.1, 8.0, 10.0}}}}
                              << "Coordinate array must contain 2 values";
    QTest::newRow("null latitude") << QJsonObject{{"polygon", QJsonArray{QJsonArray{47.0, 8.0}, QJsonArray{QJsonValue(), 8.0},
                                                                         QJsonArray{47.1, 8.1}}}}
                                   << "Vertex 1 has no valid latitude and longitude";
    QTest::newRow("not an array") << QJsonObject{{"polygon", 3}} << "value for coordinate array is not array";
}

void ZVRMapPolygonTest::jsonLoadFailures()
{
    QFETCH(QJsonObject, json);
    QFETCH(QString, message);

    ZVRMapPolygon polygon;
    makeSquare(polygon, 100, true);
    QString errorString;
    QVERIFY(!polygon.loadFromJson(json, true, errorString));
    QCOMPARE(errorString, message);
    // Both forms empty: path never disagrees with the model.
    QCOMPARE(polygon.count(), 0);
    QCOMPARE(polygon.pathModel().count(), 0);
    QVERIFY(polygon.dirty());
}

void ZVRMapPolygonTest::offset_data()
{
    QTest::addColumn<bool>("clockwise");
    QTest::addColumn<double>("distance");

    for (const bool clockwise : {true, false}) {
        const char *winding = clockwise ? "clockwise" : "counter-clockwise";
        for (const double distance : {0.0, 10.0, -10.0}) {
            QTest::addRow("%s %+g", winding, distance) << clockwise << distance;
        }
    }
}

void ZVRMapPolygonTest::offset()
{
    QFETCH(bool, clockwise);
    QFETCH(double, distance);

    const double side = 100.0;
    ZVRMapPolygon polygon;
    makeSquare(polygon, side, clockwise);
    polygon.setDirty(false);
    QVERIFY(polygon.tryOffset(distance));
    QVERIFY(polygon.dirty());
    QCOMPARE(polygon.count(), 4);

    // A positive distance grows the square whichever way it runs: side s + 2d around the same
    // centre, measured in the tangent plane.
    const double expectedSide = side + 2 * distance;
    for (int i = 0; i < 4; ++i) {
        const QPointF a = toNed(polygon.vertexCoordinate(i));
        const QPointF b = toNed(polygon.vertexCoordinate((i + 1) % 4));
        const double length = std::hypot(a.x() - b.x(), a.y() - b.y());
        QVERIFY2(std::abs(length - expectedSide) < 0.05, qPrintable(QString::number(length)));
    }
    QVERIFY(nearPoint(polygon.center(), side / 2, side / 2, 0.1));
}

void ZVRMapPolygonTest::offsetOfRepeatedVertexFails()
{
    ZVRMapPolygon polygon;
    polygon.appendVertices(
        QList<QGeoCoordinate>{nedPoint(100, 0), nedPoint(100, 100), nedPoint(100, 100), nedPoint(0, 100), nedPoint(0, 0)});
    const QList<QGeoCoordinate> before = polygon.coordinateList();
    QTest::ignoreMessage(QtWarningMsg, "Intersection failed");
    QVERIFY(!polygon.tryOffset(10));
    QCOMPARE(polygon.coordinateList(), before);

    // Three collinear vertices in a row: no corner to offset either.
    ZVRMapPolygon collinear;
    collinear.appendVertices(
        QList<QGeoCoordinate>{nedPoint(100, 0), nedPoint(100, 50), nedPoint(100, 100), nedPoint(0, 100), nedPoint(0, 0)});
    QTest::ignoreMessage(QtWarningMsg, "Intersection failed");
    QVERIFY(!collinear.tryOffset(10));
    QCOMPARE(collinear.count(), 5);

    // Below three vertices an offset empties the polygon.
    ZVRMapPolygon line;
    line.appendVertices(QList<QGeoCoordinate>{nedPoint(0, 0), nedPoint(0, 100)});
    line.offset(10);
    QCOMPARE(line.count(), 0);
}

void ZVRMapPolygonTest::areaAndContainment()
{
    ZVRMapPolygon polygon;
    QCOMPARE(polygon.area(), 0.0);
    QVERIFY(!polygon.containsCoordinate(kShapeOrigin));
    makeSquare(polygon, 100, false);
    QVERIFY(std::abs(polygon.area() - 10000.0) < 1.0);
    QVERIFY(polygon.containsCoordinate(nedPoint(50, 50)));
    QVERIFY(!polygon.containsCoordinate(nedPoint(150, 50)));
    QVERIFY(!polygon.containsCoordinate(nedPoint(50, -1)));
}

void ZVRMapPolygonTest::windingIsMadeClockwise()
{
    const QGeoCoordinate a = nedPoint(0, 0);
    const QGeoCoordinate b = nedPoint(0, 100);
    const QGeoCoordinate c = nedPoint(100, 0);
    ZVRMapPolygon polygon;
    polygon.appendVertices(QList<QGeoCoordinate>{a, b, c}); // counter-clockwise
    polygon.verifyClockwiseWinding();
    QCOMPARE(polygon.coordinateList(), (QList<QGeoCoordinate>{c, b, a}));
    QCOMPARE(polygon.pathModel().count(), 3);

    QSignalSpy pathSpy(&polygon, &ZVRMapPolygon::pathChanged);
    polygon.verifyClockwiseWinding();
    QCOMPARE(pathSpy.count(), 0);
    QCOMPARE(polygon.coordinateList(), (QList<QGeoCoordinate>{c, b, a}));
}

void ZVRMapPolygonTest::windingAcrossAntimeridian()
{
    // A 100 m square across ±180°, clockwise on the map. Summing raw degrees judges it wrongly.
    const QGeoCoordinate origin(10.0, 179.9995);
    const QList<QGeoCoordinate> clockwise = {nedPoint(100, 0, origin), nedPoint(100, 100, origin),
                                             nedPoint(0, 100, origin), nedPoint(0, 0, origin)};
    QVERIFY(clockwise[1].longitude() < 0);

    ZVRMapPolygon polygon;
    polygon.appendVertices(clockwise);
    polygon.verifyClockwiseWinding();
    QCOMPARE(polygon.coordinateList(), clockwise);
    QVERIFY(polygon.tryOffset(10));
    QVERIFY(polygon.area() > 14000.0);

    QList<QGeoCoordinate> counterClockwise = clockwise;
    std::reverse(counterClockwise.begin(), counterClockwise.end());
    ZVRMapPolygon reversed;
    reversed.appendVertices(counterClockwise);
    reversed.verifyClockwiseWinding();
    QCOMPARE(reversed.coordinateList(), clockwise);
}

void ZVRMapPolygonTest::kmlImport()
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("two.KML"), R"(<?xml version="1.0" encoding="UTF-8"?>
<kml xmlns="http://www.opengis.net/kml/2.2"><Document>
<Placemark><Polygon><outerBoundaryIs><LinearRing><coordinates>
8.0,47.0,0 8.0,47.001,0 8.001,47.001,0 8.001,47.0,0 8.0,47.0,0
</coordinates></LinearRing></outerBoundaryIs></Polygon></Placemark>
<Placemark><Polygon><outerBoundaryIs><LinearRing><coordinates>
9.0,46.0 9.0,46.001 9.001,46.001
</coordinates></LinearRing></outerBoundaryIs></Polygon></Placemark>
</Document></kml>)");

    RecordingMessageReceiver receiver;
    ZVRMapPolygon polygon;
    QSignalSpy countSpy(&polygon, &ZVRMapPolygon::countChanged);
    QVERIFY(polygon.loadKMLOrSHPFile(path));
    QVERIFY(receiver.messages.isEmpty());
    QCOMPARE(polygon.count(), 4);
    QCOMPARE(polygon.pathModel().count(), 4);
    QCOMPARE(countSpy.count(), 1);
    QCOMPARE(polygon.vertexCoordinate(0), QGeoCoordinate(47.0, 8.0, 0));
    QCOMPARE(polygon.vertexCoordinate(2), QGeoCoordinate(47.001, 8.001, 0));
}

void ZVRMapPolygonTest::unsupportedFileChangesNothing()
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("field.txt"), "8,47 8,48 9,48");
    RecordingMessageReceiver receiver;
    ZVRMapPolygon polygon;
    makeSquare(polygon, 100, true);
    const QList<QGeoCoordinate> before = polygon.coordinateList();
    QVERIFY(!polygon.loadKMLOrSHPFile(path));
    QCOMPARE(receiver.messages,
             QStringList{R"(<p style="white-space:pre-wrap">Shape file load failed. Unsupported file type. Only kml and shp are supported.</p>)"});
    QCOMPARE(polygon.coordinateList(), before);
    QCOMPARE(polygon.pathModel().count(), 4);
}

void ZVRMapPolygonTest::fileTextsShownAsWritten()
{
    // A projection's name comes from the file: the message box gets it as text, not markup.
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("field.shp"), QByteArray());
    writeFile(dir, QStringLiteral("field.prj"), R"(PROJCS["<b>Bold</b><img src=x>",GEOGCS[]])");
    RecordingMessageReceiver receiver;
    ZVRMapPolygon polygon;
    QVERIFY(!polygon.loadKMLOrSHPFile(path));
    QCOMPARE(receiver.messages.count(), 1);
    const QString shown = receiver.messages.first();
    QVERIFY2(shown.contains(QStringLiteral("Unsupported projection: &lt;b&gt;Bold&lt;/b&gt;&lt;img src=x&gt;.")), qPrintable(shown));
    QVERIFY(!shown.contains(QStringLiteral("<b>")) && !shown.contains(QStringLiteral("<img")));
}

// The coordinates of a shapefile without ".prj" could be in any system: refused, naming the file
// it needs, and the polygon stays; with that file beside it, it reads.
void ZVRMapPolygonTest::shapefileWithoutPrj()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("field.shp"));
    writeShapefile(path, SHPT_POLYGON,
                   {{8.0, 47.0}, {8.0, 47.001}, {8.001, 47.001}, {8.001, 47.0}, {8.0, 47.0}});
    RecordingMessageReceiver receiver;
    ZVRMapPolygon polygon;
    makeSquare(polygon, 100, true);
    const QList<QGeoCoordinate> before = polygon.coordinateList();
    QVERIFY(!polygon.loadKMLOrSHPFile(path));
    QCOMPARE(receiver.messages.count(), 1);
    QVERIFY2(receiver.messages.first().contains(QStringLiteral("File not found: ") + dir.filePath(QStringLiteral("field.prj"))),
             qPrintable(receiver.messages.first()));
    QCOMPARE(polygon.coordinateList(), before);

    writeFile(dir, QStringLiteral("field.prj"), R"(GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,298.257223563]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])");
    receiver.messages.clear();
    QVERIFY(polygon.loadKMLOrSHPFile(path));
    QVERIFY(receiver.messages.isEmpty());
    QCOMPARE(polygon.count(), 4);
    QCOMPARE(polygon.vertexCoordinate(2), QGeoCoordinate(47.001, 8.001));
}

void ZVRMapPolygonTest::kmlPolygonElement()
{
    ZVRMapPolygon polygon;
    polygon.appendVertices(QList<QGeoCoordinate>{QGeoCoordinate(47.0, 8.0), QGeoCoordinate(47.001, 8.0),
                                                 QGeoCoordinate(47.001, 8.001)});
    KMLDomDocument document(QStringLiteral("Plan"));
    const QDomElement element = polygon.kmlPolygonElement(document);
    QCOMPARE(element.tagName(), QStringLiteral("Polygon"));
    QCOMPARE(element.firstChildElement("altitudeMode").text(), QStringLiteral("clampToGround"));
    const QString text =
        element.firstChildElement("outerBoundaryIs").firstChildElement("LinearRing").firstChildElement("coordinates").text();
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.count(), 4);
    QCOMPARE(lines.first(), QStringLiteral("8.0000000,47.0000000,0.00"));
    QCOMPARE(lines.last(), lines.first());
    QVERIFY(text.endsWith(QLatin1Char('\n')));
}

QTEST_GUILESS_MAIN(ZVRMapPolygonTest)
#include "ZVRMapPolygonTest.moc"
