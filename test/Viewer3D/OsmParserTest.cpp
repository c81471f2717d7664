#include "Fact.h"
#include "GeneratedCity.h"
#include "LogCapture.h"
#include "OsmParser.h"
#include "OsmParserThread.h"
#include "SettingsManager.h"
#include "TestSourceTree.h"
#include "TestWait.h"
#include "Viewer3DSettings.h"
#include "ZVRGeo.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <array>
#include <cstring>

// OSM files read on the worker (tags, bounds, relations, refusals) and the provider's
// building mesh, with the real libosmium reader on the real worker thread.
class OsmParserTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void levelsAndHeights_data();
    void levelsAndHeights();
    void mapAreaAndReference_data();
    void mapAreaAndReference();
    void multipolygons();
    void refusals_data();
    void refusals();
    void emptyPathMessages();
    void meshHeights_data();
    void meshHeights();
    void holeGetsWallsNoRoof();
    void failedParseAfterGoodOne();
    void latestRequestWins();

private:
    QString _data(const QString &name) const { return zvrSourcePath(QStringLiteral("test/Viewer3D/data/") + name); }

    QTemporaryDir _dir;
};

namespace {

struct Parsed
{
    bool answered = false;
    bool valid = false;
    OsmParseResultPtr result;
    QString error;
};

// One request to a fresh worker; a request without a file is given 300 ms to stay silent. The
// worker answers from its own thread, so on a busy machine the answer may already be in
// before the wait begins.
Parsed parse(const QString &path)
{
    OsmParserThread worker;
    QSignalSpy answers(&worker, &OsmParserThread::fileParsed);
    worker.requestParse(1, path);
    Parsed parsed;
    parsed.answered = path.isEmpty() ? answers.wait(300) : TestWait::forSignals(answers);
    if (parsed.answered) {
        parsed.valid = answers.first().at(1).toBool();
        parsed.result = answers.first().at(2).value<OsmParseResultPtr>();
        parsed.error = answers.first().at(3).toString();
    }
    return parsed;
}

using Vertex = std::array<float, 3>;

QList<Vertex> vertices(const QByteArray &mesh)
{
    QList<Vertex> result(mesh.size() / qsizetype(sizeof(Vertex)));
    std::memcpy(result.data(), mesh.constData(), size_t(result.size()) * sizeof(Vertex));
    return result;
}

QString osmWithOneSquare(const QString &tags)
{
    return QStringLiteral(
               "<osm version=\"0.6\"><bounds minlat=\"47\" minlon=\"8\" maxlat=\"47.0002\" maxlon=\"8.0003\"/>"
               "<node id=\"1\" lat=\"47\" lon=\"8\"/><node id=\"2\" lat=\"47\" lon=\"8.000263\"/>"
               "<node id=\"3\" lat=\"47.00018\" lon=\"8.000263\"/><node id=\"4\" lat=\"47.00018\" lon=\"8\"/>"
               "<way id=\"1\"><nd ref=\"1\"/><nd ref=\"2\"/><nd ref=\"3\"/><nd ref=\"4\"/>%1</way></osm>")
        .arg(tags);
}

bool writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) > 0;
}

bool near(double a, double b)
{
    return std::abs(a - b) < 1e-9;
}

} // namespace

void OsmParserTest::initTestCase()
{
    QVERIFY(_dir.isValid());
    SettingsManager::instance()->init();
}

void OsmParserTest::levelsAndHeights_data()
{
    QTest::addColumn<quint64>("way");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<float>("levels");
    QTest::addColumn<float>("height");
    QTest::addColumn<int>("points");

    QTest::newRow("building=shed") << quint64(1) << true << 1.0f << 0.0f << 3;
    QTest::newRow("building=yes") << quint64(2) << true << 2.0f << 0.0f << 3;
    QTest::newRow("shed, then levels 4") << quint64(3) << true << 4.0f << 0.0f << 3;
    QTest::newRow("levels 3, then shed") << quint64(4) << true << 3.0f << 0.0f << 3;
    QTest::newRow("levels and height 12.5") << quint64(5) << true << 5.0f << 12.5f << 3;
    QTest::newRow("height with a unit") << quint64(6) << true << 0.0f << 0.0f << 3;
    QTest::newRow("leisure=stadium") << quint64(7) << true << 2.0f << 0.0f << 3;
    QTest::newRow("leisure=park") << quint64(8) << true << 0.0f << 0.0f << 3;
    QTest::newRow("nan and overflowing values") << quint64(9) << true << 0.0f << 0.0f << 3;
    QTest::newRow("a missing node, keys are case-sensitive") << quint64(10) << true << 0.0f << 0.0f << 4;
    QTest::newRow("two nodes left") << quint64(11) << false << 0.0f << 0.0f << 0;
}

void OsmParserTest::levelsAndHeights()
{
    QFETCH(quint64, way);
    QFETCH(bool, stored);
    QFETCH(float, levels);
    QFETCH(float, height);
    QFETCH(int, points);

    const Parsed parsed = parse(_data(QStringLiteral("tags.osm")));
    QVERIFY(parsed.valid);
    QCOMPARE(parsed.result->buildings.contains(way), stored);
    if (stored) {
        const OsmBuilding building = parsed.result->buildings.value(way);
        QCOMPARE(building.levels, levels);
        QCOMPARE(building.height, height);
        QCOMPARE(building.coordinates.size(), points);
        QCOMPARE(building.points.size(), points);
    }
}

void OsmParserTest::mapAreaAndReference_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QGeoCoordinate>("southWest");
    QTest::addColumn<QGeoCoordinate>("northEast");
    QTest::addColumn<QGeoCoordinate>("reference");

    // Without bounds: all nodes, node 99 of no building included.
    QTest::newRow("no bounds") << QStringLiteral("tags.osm") << QGeoCoordinate(47.0, 8.0, 0) << QGeoCoordinate(47.01, 8.02, 0)
                               << QGeoCoordinate(47.005, 8.01, 0);
    // The bounds grown by the building to the north-east, not by the untagged way to the south-west.
    QTest::newRow("bounds") << QStringLiteral("bounds.osm") << QGeoCoordinate(46.0, 7.0, 0)
                            << QGeoCoordinate(46.003, 7.003, 0) << QGeoCoordinate(46.001, 7.001, 0);
}

void OsmParserTest::mapAreaAndReference()
{
    QFETCH(QString, file);
    QFETCH(QGeoCoordinate, southWest);
    QFETCH(QGeoCoordinate, northEast);
    QFETCH(QGeoCoordinate, reference);

    const Parsed parsed = parse(_data(file));
    QVERIFY(parsed.valid);
    const OsmParseResult &result = *parsed.result;
    QVERIFY2(near(result.bboxMin.latitude(), southWest.latitude()) && near(result.bboxMin.longitude(), southWest.longitude()),
             qPrintable(result.bboxMin.toString()));
    QVERIFY2(near(result.bboxMax.latitude(), northEast.latitude()) && near(result.bboxMax.longitude(), northEast.longitude()),
             qPrintable(result.bboxMax.toString()));
    QVERIFY(near(result.gpsRef.latitude(), reference.latitude()) && near(result.gpsRef.longitude(), reference.longitude()));
    QCOMPARE(result.gpsRef.altitude(), 0.0);

    // Every footprint around that reference.
    for (const OsmBuilding &building : result.buildings) {
        for (qsizetype i = 0; i < building.coordinates.size(); ++i) {
            const QVector3D enu = ZVRGeo::convertGpsToEnu(building.coordinates[i], reference);
            QVERIFY((building.points[i] - QVector2D(enu.x(), enu.y())).length() < 1e-3f);
        }
    }
}

void OsmParserTest::multipolygons()
{
    const Parsed parsed = parse(_data(QStringLiteral("multipolygon.osm")));
    QVERIFY(parsed.valid);
    const QMap<quint64, OsmBuilding> &buildings = parsed.result->buildings;
    // Relation 10 replaces its ways under its first member found (way 404 is not in the file).
    QCOMPARE(buildings.keys(), (QList<quint64>{21, 22}));
    const OsmBuilding courtyard = buildings.value(21);
    QCOMPARE(courtyard.coordinates.size(), 4);
    QCOMPARE(courtyard.innerCoordinates.size(), 4);
    QCOMPARE(courtyard.innerPoints.size(), 4);
    QCOMPARE(courtyard.innerCoordinates.first(), QGeoCoordinate(47.000045, 8.0000658, 0));
    QCOMPARE(courtyard.levels, 2.0f);
    // The route relation leaves its way alone.
    QCOMPARE(buildings.value(22).levels, 2.0f);
    QVERIFY(buildings.value(22).innerPoints.isEmpty());

    // With its outer way missing the relation has no outline: nothing is merged.
    QFile original(_data(QStringLiteral("multipolygon.osm")));
    QVERIFY(original.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(original.readAll());
    QVERIFY(text.contains(QStringLiteral("ref=\"21\" role=\"outer\"")));
    text.replace(QStringLiteral("ref=\"21\" role=\"outer\""), QStringLiteral("ref=\"42\" role=\"outer\""));
    const QString clipped = _dir.filePath(QStringLiteral("clipped.osm"));
    QVERIFY(writeFile(clipped, text));
    const Parsed withoutOutline = parse(clipped);
    QVERIFY(withoutOutline.valid);
    QCOMPARE(withoutOutline.result->buildings.keys(), (QList<quint64>{20, 21, 22}));
    QVERIFY(withoutOutline.result->buildings.value(20).innerPoints.isEmpty());
    QCOMPARE(withoutOutline.result->buildings.value(20).levels, 0.0f);
}

void OsmParserTest::refusals_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("message");
    // What the user is told, or empty for no answer or a map.
    QTest::addColumn<QString>("error");

    QTest::newRow("missing") << QStringLiteral("/no/such/city.osm") << true << false
                             << QStringLiteral("OSM file does not exist: \"/no/such/city.osm\"")
                             << QStringLiteral("The OSM file /no/such/city.osm does not exist.");
    QTest::newRow("relative path from the root") << QStringLiteral("maps/city.osm") << true << false
                                                 << QStringLiteral("OSM file does not exist: \"/maps/city.osm\"")
                                                 << QStringLiteral("The OSM file /maps/city.osm does not exist.");
    QTest::newRow("directory named .osm") << QStringLiteral("<dir>/x.osm") << true << false
                                          << QStringLiteral("OSM file does not exist:")
                                          << QStringLiteral("does not exist.");
    QTest::newRow("pbf") << _data(QStringLiteral("city.pbf")) << true << false
                         << QStringLiteral("Invalid file extension: \"pbf\"")
                         << QStringLiteral("city.pbf is not an OSM XML file: only .osm and .xml files are read.");
    QTest::newRow("upper-case suffix") << _data(QStringLiteral("square.OSM")) << true << true << QString() << QString();
    QTest::newRow("invalid location") << _data(QStringLiteral("invalid-location.osm")) << true << false
                                      << QStringLiteral("OSM parse error: invalid location")
                                      << QStringLiteral("invalid-location.osm cannot be read: invalid location");
    QTest::newRow("malformed XML") << _data(QStringLiteral("malformed.osm")) << true << false
                                   << QStringLiteral("OSM parse error:")
                                   << QStringLiteral("malformed.osm cannot be read: XML parsing error at line 4");
    QTest::newRow("no bounds, no nodes") << _data(QStringLiteral("no-nodes.osm")) << true << false << QString()
                                         << QStringLiteral("no-nodes.osm holds no map: neither bounds nor nodes.");
    QTest::newRow("empty path") << QString() << false << false << QStringLiteral("No OSM File is selected!")
                                << QString();
}

void OsmParserTest::refusals()
{
    QFETCH(QString, path);
    QFETCH(bool, answered);
    QFETCH(bool, valid);
    QFETCH(QString, message);
    QFETCH(QString, error);

    if (path.startsWith(QLatin1String("<dir>"))) {
        path.replace(QLatin1String("<dir>"), _dir.path());
        QVERIFY(QDir().mkpath(path));
    }
    LogCapture log(QStringLiteral("Viewer3d.*=true"));
    const Parsed parsed = parse(path);
    QCOMPARE(parsed.answered, answered);
    QCOMPARE(parsed.valid, valid);
    QCOMPARE(parsed.result != nullptr, valid);
    QCOMPARE(parsed.error.isEmpty(), error.isEmpty());
    QVERIFY2(parsed.error.contains(error), qPrintable(parsed.error));
    if (message.isEmpty()) {
        QVERIFY2(log.count(QStringLiteral("OSM")) == 0, qPrintable(log.lines().join(QLatin1Char('\n'))));
    } else {
        QVERIFY2(log.count(message) == 1, qPrintable(log.lines().join(QLatin1Char('\n'))));
    }
}

void OsmParserTest::emptyPathMessages()
{
    LogCapture log(QStringLiteral("Viewer3d.*=true"));
    OsmParserThread worker;
    QSignalSpy answers(&worker, &OsmParserThread::fileParsed);
    worker.requestParse(1, _data(QStringLiteral("square.OSM")));
    QVERIFY(TestWait::forSignals(answers));
    worker.requestParse(2, QString());
    QTRY_COMPARE(log.count(QStringLiteral("The 3D View has been cleared!")), 1);
    worker.requestParse(3, QString());
    QTRY_COMPARE(log.count(QStringLiteral("No OSM File is selected!")), 1);
    QCOMPARE(answers.count(), 1);
}

void OsmParserTest::meshHeights_data()
{
    QTest::addColumn<QString>("tags");
    QTest::addColumn<float>("height");
    QTest::addColumn<float>("heightAt4m");

    // The default storey height is 3 m; an explicit height does not follow it.
    QTest::newRow("building=yes") << QStringLiteral("<tag k=\"building\" v=\"yes\"/>") << 6.0f << 8.0f;
    QTest::newRow("5 levels") << QStringLiteral("<tag k=\"building:levels\" v=\"5\"/>") << 15.0f << 20.0f;
    QTest::newRow("height 20") << QStringLiteral("<tag k=\"building:levels\" v=\"5\"/><tag k=\"height\" v=\"20\"/>")
                               << 20.0f << 20.0f;
    QTest::newRow("no height") << QStringLiteral("<tag k=\"leisure\" v=\"park\"/>") << 0.0f << 0.0f;
}

void OsmParserTest::meshHeights()
{
    QFETCH(QString, tags);
    QFETCH(float, height);
    QFETCH(float, heightAt4m);

    const QString path = _dir.filePath(QStringLiteral("square.osm"));
    QVERIFY(writeFile(path, osmWithOneSquare(tags)));
    Fact *levelHeight = SettingsManager::instance()->viewer3DSettings()->buildingLevelHeight();
    levelHeight->setRawValue(3.0);
    OsmParser parser;
    QSignalSpy changed(&parser, &OsmParser::mapChanged);
    parser.parseOsmFile(path);
    QTRY_VERIFY(parser.mapLoaded());
    QCOMPARE(parser.buildingCount(), 1);

    const auto check = [&parser](float expected) {
        const QByteArray mesh = parser.buildingToMesh();
        if (expected == 0) {
            return mesh.isEmpty();
        }
        // 2 roof and 2 floor triangles, 4 walls of 2 triangles with both windings: 60 vertices.
        const QList<Vertex> all = vertices(mesh);
        float top = 0;
        float bottom = 1;
        for (const Vertex &v : all) {
            top = std::max(top, v[2]);
            bottom = std::min(bottom, v[2]);
        }
        return mesh.size() == 720 && top == expected && bottom == 0;
    };
    QVERIFY(check(height));

    QSignalSpy levelHeightChanged(&parser, &OsmParser::buildingLevelHeightChanged);
    levelHeight->setRawValue(4.0);
    QCOMPARE(levelHeightChanged.count(), 1);
    QVERIFY(check(heightAt4m));
    levelHeight->setRawValue(3.0);
}

void OsmParserTest::holeGetsWallsNoRoof()
{
    OsmParser parser;
    parser.parseOsmFile(_data(QStringLiteral("multipolygon.osm")));
    QTRY_VERIFY(parser.mapLoaded());
    const QList<Vertex> all = vertices(parser.buildingToMesh());
    // Courtyard: 8 roof and 8 floor triangles, 16 wall triangles for each open ring of 4
    // points (144 vertices); way 22: 1 roof, 1 floor and 12 wall triangles (42 vertices).
    QCOMPARE(all.size(), 144 + 42);

    // No roof or floor triangle lies over the hole (the inner ring of nodes 5 to 8) ...
    QList<QVector2D> hole;
    for (const QGeoCoordinate &c : {QGeoCoordinate(47.000045, 8.0000658, 0), QGeoCoordinate(47.0001349, 8.0001973, 0)}) {
        const QVector3D enu = ZVRGeo::convertGpsToEnu(c, parser.gpsRef());
        hole.append(QVector2D(enu.x(), enu.y()));
    }
    for (qsizetype i = 0; i < 144; i += 3) {
        const Vertex &a = all[i];
        const Vertex &b = all[i + 1];
        const Vertex &c = all[i + 2];
        if (a[2] == b[2] && b[2] == c[2]) {
            const float x = (a[0] + b[0] + c[0]) / 3;
            const float y = (a[1] + b[1] + c[1]) / 3;
            QVERIFY2(!(x > hole[0].x() && x < hole[1].x() && y > hole[0].y() && y < hole[1].y()), "a roof over the hole");
        }
    }
    // ... and the hole's corners carry walls from the ground to the roof.
    for (const QVector2D &corner : {hole[0], hole[1], QVector2D(hole[0].x(), hole[1].y()), QVector2D(hole[1].x(), hole[0].y())}) {
        for (float z : {0.0f, 6.0f}) {
            const bool found = std::any_of(all.cbegin(), all.cbegin() + 144, [&](const Vertex &v) {
                return std::abs(v[0] - corner.x()) < 1e-3f && std::abs(v[1] - corner.y()) < 1e-3f && v[2] == z;
            });
            QVERIFY(found);
        }
    }
}

void OsmParserTest::failedParseAfterGoodOne()
{
    OsmParser parser;
    parser.parseOsmFile(_data(QStringLiteral("square.OSM")));
    QTRY_VERIFY(parser.mapLoaded());
    QVERIFY(!parser.buildingToMesh().isEmpty());
    QVERIFY(parser.loadError().isEmpty());

    QSignalSpy mapChanged(&parser, &Viewer3DMapProvider::mapChanged);
    QSignalSpy gpsRefChanged(&parser, &Viewer3DMapProvider::gpsRefChanged);
    parser.parseOsmFile(_data(QStringLiteral("malformed.osm")));
    QCOMPARE(mapChanged.count(), 1);
    QVERIFY(!parser.mapLoaded());
    QCOMPARE(gpsRefChanged.count(), 1);
    QCOMPARE(gpsRefChanged.first().at(0).value<QGeoCoordinate>(), QGeoCoordinate(0, 0, 0));
    QCOMPARE(gpsRefChanged.first().at(1).toBool(), false);
    // The failure adds nothing.
    QTRY_COMPARE(parser.answeredRequest(), parser.requestCount());
    QCOMPARE(mapChanged.count(), 1);
    QCOMPARE(gpsRefChanged.count(), 1);
    QVERIFY(parser.buildingToMesh().isEmpty());
    // The 3D view says why the ground stays empty, until the next file is asked for.
    QVERIFY2(parser.loadError().contains(QStringLiteral("malformed.osm cannot be read: ")), qPrintable(parser.loadError()));
    parser.parseOsmFile(_data(QStringLiteral("square.OSM")));
    QVERIFY(parser.loadError().isEmpty());
    QTRY_VERIFY(parser.mapLoaded());
    QVERIFY(parser.loadError().isEmpty());
}

void OsmParserTest::latestRequestWins()
{
    const QString big = _dir.filePath(QStringLiteral("big.osm"));
    QVERIFY(GeneratedCity::write(big, 30000, 10, 0, 10.0, 10.0));

    // A newer request stops the big parse; only the second file's map and reference appear.
    {
        OsmParser parser;
        QSignalSpy gpsRefChanged(&parser, &Viewer3DMapProvider::gpsRefChanged);
        parser.parseOsmFile(big);
        // Lets the worker get into the big file before the newer request.
        QTest::qWait(20);
        parser.parseOsmFile(_data(QStringLiteral("square.OSM")));
        QTRY_VERIFY(parser.mapLoaded());
        // One worker answers in order: whatever the big parse sent came before this answer.
        QCOMPARE(parser.answeredRequest(), parser.requestCount());
        QCOMPARE(parser.buildingCount(), 1);
        QVERIFY(near(parser.gpsRef().latitude(), 47.0001) && near(parser.gpsRef().longitude(), 8.00015));
        QVERIFY(near(parser.mapBoundingBox().second.latitude(), 47.0002));
        int adopted = 0;
        for (const QList<QVariant> &change : std::as_const(gpsRefChanged)) {
            adopted += change.at(1).toBool();
        }
        QCOMPARE(adopted, 1);
        QCOMPARE(parser.buildingToMesh().size(), 720);
    }

    // Destroyed while parsing: the worker stops without reading the rest.
    {
        OsmParser parser;
        parser.parseOsmFile(big);
        QTest::qWait(20);
    }
}

QTEST_GUILESS_MAIN(OsmParserTest)
#include "OsmParserTest.moc"
