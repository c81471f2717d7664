#include "GeoFileLimits.h"
#include "GeoJsonHelper.h"
#include "KMLDomDocument.h"
#include "KMLHelper.h"
#include "SHPFileHelper.h"
#include "ShapeFileHelper.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QPointF>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <shapefil.h>

using Ring = QList<QGeoCoordinate>;

// GeoJSON coordinate arrays, the KML writer and the KML and shapefile readers.
class GeometryFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void coordinateArrays();
    void kmlDocumentFrame();
    void kmlColors_data();
    void kmlColors();
    void kmlElements();
    void kmlLineStringRoundTrip();

    void kmlPolygons_data();
    void kmlPolygons();
    void kmlPolylines_data();
    void kmlPolylines();
    void kmlAltitudeModes_data();
    void kmlAltitudeModes();
    void kmlFailures_data();
    void kmlFailures();
    void kmlNeverReadsExternalEntities();
    void kmlRefusesOversizedInput();

    void shpPolygons();
    void shpPolylinesAndUtm();
    void shpFailures_data();
    void shpFailures();
    void shpProjectionLine_data();
    void shpProjectionLine();
    void shpGeographicSpellings_data();
    void shpGeographicSpellings();
    void shpWithoutPrj_data();
    void shpWithoutPrj();
    void shpRefusesTooManyVertices();
    void shpSkipsOutOfRangeVertices();
    void shpKeepsVerticesOnTheBounds_data();
    void shpKeepsVerticesOnTheBounds();
    void shpHooksOpenReadOnly();

    void shapeFileType_data();
    void shapeFileType();
    void dispatcherImports();

private:
    QString writeKml(const QString &name, const QByteArray &body);
    QString writeShapefile(const QString &stem, int shapeType, const QList<Ring> &records, const QByteArray &prj);

    QTemporaryDir _dir;
};

namespace {

const QByteArray kGeographicPrj = R"(GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,298.257223563]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])";

// Easting and northing pairs for UTM files: the setters keep values beyond latitude and longitude range.
Ring planar(const QList<QPointF> &points)
{
    Ring ring;
    for (const QPointF &p : points) {
        QGeoCoordinate c;
        c.setLongitude(p.x());
        c.setLatitude(p.y());
        ring.append(c);
    }
    return ring;
}

QByteArray kmlPolygon(const QByteArray &coordinates)
{
    return "<Placemark><Polygon><outerBoundaryIs><LinearRing><coordinates>" + coordinates
        + "</coordinates></LinearRing></outerBoundaryIs></Polygon></Placemark>";
}

} // namespace

QString GeometryFilesTest::writeKml(const QString &name, const QByteArray &body)
{
    const QString path = _dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>\n"
                   + body + "\n</Document></kml>\n");
    }
    return path;
}

QString GeometryFilesTest::writeShapefile(const QString &stem, int shapeType, const QList<Ring> &records,
                                          const QByteArray &prj)
{
    const QString path = _dir.filePath(stem + QStringLiteral(".shp"));
    SHPHandle handle = SHPCreate(path.toUtf8().constData(), shapeType);
    for (const Ring &ring : records) {
        QList<double> x;
        QList<double> y;
        QList<double> z;
        for (const QGeoCoordinate &c : ring) {
            x.append(c.longitude());
            y.append(c.latitude());
            z.append(std::isnan(c.altitude()) ? 0.0 : c.altitude());
        }
        SHPObject *object = SHPCreateSimpleObject(shapeType, int(ring.count()), x.data(), y.data(), z.data());
        SHPWriteObject(handle, -1, object);
        SHPDestroyObject(object);
    }
    SHPClose(handle);
    QFile prjFile(_dir.filePath(stem + QStringLiteral(".prj")));
    if (prjFile.open(QIODevice::WriteOnly)) {
        prjFile.write(prj + "\n");
    }
    return path;
}

void GeometryFilesTest::coordinateArrays()
{
    QJsonValue saved;
    GeoJsonHelper::saveGeoCoordinateArray(QList<QGeoCoordinate>{QGeoCoordinate(1, 2, 3), QGeoCoordinate(4, 5, 6)}, false,
                                          saved);
    QCOMPARE(saved.toArray(), (QJsonArray{QJsonArray{1, 2}, QJsonArray{4, 5}}));

    QString errorString;
    QList<QGeoCoordinate> list{QGeoCoordinate(9, 9)};
    QVariantList variants;
    const QJsonArray bad{QJsonArray{1, 2}, QJsonArray{3}, QJsonArray{5, 6}};
    QVERIFY(!GeoJsonHelper::loadGeoCoordinateArray(bad, false, variants, errorString));
    QCOMPARE(errorString, QStringLiteral("Coordinate array must contain 2 values"));
    QCOMPARE(variants.count(), 1); // what came before the faulty entry
    QVERIFY(!GeoJsonHelper::loadGeoCoordinateArray(bad, false, list, errorString));
    QCOMPARE(list, QList<QGeoCoordinate>{QGeoCoordinate(9, 9)}); // untouched

    QVERIFY(!GeoJsonHelper::loadGeoCoordinateArray(QJsonObject(), false, list, errorString));
    QCOMPARE(errorString, QStringLiteral("value for coordinate array is not array"));
    QVERIFY(GeoJsonHelper::loadGeoCoordinateArray(QJsonArray(), false, list, errorString));
    QVERIFY(list.isEmpty());
    QVERIFY(GeoJsonHelper::loadGeoCoordinateArray(QJsonArray{QJsonValue(QJsonArray{1, 2, 3})}, true, list, errorString));
    QCOMPARE(list, QList<QGeoCoordinate>{QGeoCoordinate(1, 2, 3)});

    // A missing altitude survives a save and load through JSON text as null.
    const QList<QGeoCoordinate> plan{QGeoCoordinate(47.3977, 8.5456, 488.5), QGeoCoordinate(-33.5, 151.25)};
    GeoJsonHelper::saveGeoCoordinateArray(plan, true, saved);
    const QJsonDocument text = QJsonDocument::fromJson(QJsonDocument(saved.toArray()).toJson());
    QVERIFY(text.array().at(1).toArray().at(2).isNull());
    QVERIFY(GeoJsonHelper::loadGeoCoordinateArray(text.array(), true, list, errorString));
    QCOMPARE(list.count(), 2);
    QCOMPARE(list[0], plan[0]);
    QCOMPARE(list[0].altitude(), 488.5);
    QCOMPARE(list[1].latitude(), -33.5);
    QCOMPARE(list[1].longitude(), 151.25);
    QVERIFY(std::isnan(list[1].altitude()));
}

void GeometryFilesTest::kmlDocumentFrame()
{
    KMLDomDocument document(QStringLiteral("Test"));
    const QDomElement kml = document.documentElement();
    QCOMPARE(kml.tagName(), QStringLiteral("kml"));
    QCOMPARE(kml.attribute("xmlns"), QStringLiteral("http://www.opengis.net/kml/2.2"));
    const QDomElement documentElement = kml.firstChildElement("Document");
    QCOMPARE(documentElement.firstChildElement().tagName(), QStringLiteral("name"));
    QCOMPARE(documentElement.firstChildElement("name").text(), QStringLiteral("Test"));
    QCOMPARE(documentElement.firstChildElement("open").text(), QStringLiteral("1"));
    QCOMPARE(documentElement.firstChildElement("Style").attribute("id"), QStringLiteral("BalloonStyle"));

    QCOMPARE(KMLDomDocument::kmlCoordString(QGeoCoordinate(47.3977, 8.5456)), QStringLiteral("8.5456000,47.3977000,0.00"));
    QCOMPARE(KMLDomDocument::kmlCoordString(QGeoCoordinate(47.3977, 8.5456, 488.5)),
             QStringLiteral("8.5456000,47.3977000,488.50"));

    const QDomElement placemark = document.addPlacemark(QStringLiteral("Area"), false);
    QCOMPARE(placemark.parentNode().toElement().tagName(), QStringLiteral("Document"));
    QCOMPARE(placemark.firstChildElement("visibility").text(), QStringLiteral("0"));
}

void GeometryFilesTest::kmlColors_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<QString>("expected");

    QTest::newRow("half") << QColor(255, 128, 0) << 0.5 << "7f0080ff";
    QTest::newRow("opaque") << QColor(1, 2, 3) << 1.0 << "ff030201";
    QTest::newRow("fraction dropped") << QColor(255, 128, 0) << 0.999 << "fe0080ff";
    QTest::newRow("own alpha ignored") << QColor(255, 128, 0, 10) << 0.0 << "000080ff";
}

void GeometryFilesTest::kmlColors()
{
    QFETCH(QColor, color);
    QFETCH(double, opacity);
    QFETCH(QString, expected);

    KMLDomDocument document(QStringLiteral("Test"));
    QDomElement style = document.addStyle(QStringLiteral("Area"));
    document.addPolyStyle(style, color, opacity);
    document.addLineStyle(style, color, 3, opacity);
    QCOMPARE(style.attribute("id"), QStringLiteral("Area"));
    QCOMPARE(style.parentNode().lastChild(), style);
    QCOMPARE(style.firstChildElement("PolyStyle").firstChildElement("color").text(), expected);
    QCOMPARE(style.firstChildElement("LineStyle").firstChildElement("color").text(), expected);
    QCOMPARE(style.firstChildElement("LineStyle").firstChildElement("width").text(), QStringLiteral("3"));
}

static QStringList childNames(const QDomElement &element)
{
    QStringList names;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        names.append(child.tagName());
    }
    return names;
}

void GeometryFilesTest::kmlElements()
{
    KMLDomDocument document(QStringLiteral("Test"));
    QDomElement placemark = document.addPlacemark(QStringLiteral("Path"), true);

    const QDomElement point = document.addPoint(placemark, QGeoCoordinate(47.3977, 8.5456, 488.5),
                                                QStringLiteral("absolute"), true);
    QCOMPARE(childNames(point), (QStringList{"altitudeMode", "coordinates", "extrude"}));
    QCOMPARE(point.firstChildElement("coordinates").text(), QStringLiteral("8.5456000,47.3977000,488.50"));
    QCOMPARE(point.firstChildElement("extrude").text(), QStringLiteral("1"));

    const QDomElement lineString = document.addLineString(
        placemark, {QGeoCoordinate(47, 8, 10), QGeoCoordinate(47.5, 8.5)}, QStringLiteral("relativeToGround"), false, true);
    QCOMPARE(lineString.parentNode(), placemark);
    QCOMPARE(childNames(lineString), (QStringList{"extrude", "tessellate", "altitudeMode", "coordinates"}));
    QCOMPARE(lineString.firstChildElement("coordinates").text(),
             QStringLiteral("8.0000000,47.0000000,10.00\n8.5000000,47.5000000,0.00\n"));
    QVERIFY(document.addLineString(placemark, {}, QStringLiteral("absolute"), false, false)
                .firstChildElement("coordinates")
                .text()
                .isEmpty());

    // Markup stays as written; a CDATA terminator in the text is split over two sections.
    document.addDescription(placemark, QStringLiteral("<b>a & b</b> ]]> end"));
    const QByteArray xml = document.toByteArray();
    QVERIFY2(xml.contains("<description><![CDATA[<b>a & b</b> ]]]]><![CDATA[> end]]></description>"), xml.constData());
    QDomDocument parsed;
    QVERIFY(parsed.setContent(xml));
    QCOMPARE(parsed.elementsByTagName("description").item(0).toElement().text(), QStringLiteral("<b>a & b</b> ]]> end"));
}

void GeometryFilesTest::kmlLineStringRoundTrip()
{
    const QList<QGeoCoordinate> path{QGeoCoordinate(47.3977, 8.5456, 488.5), QGeoCoordinate(47.3987, 8.5466, 490),
                                     QGeoCoordinate(-33.8688, 151.2093, 12.25)};
    KMLDomDocument document(QStringLiteral("Round trip"));
    QDomElement placemark = document.addPlacemark(QStringLiteral("Path"), true);
    document.addLineString(placemark, path, QStringLiteral("absolute"), false, true);
    const QString file = _dir.filePath(QStringLiteral("roundtrip.kml"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(document.toByteArray());
    out.close();

    QList<Ring> polylines;
    QString errorString;
    QVERIFY2(KMLHelper::loadPolylinesFromFile(file, polylines, errorString, 0), qPrintable(errorString));
    QCOMPARE(polylines, QList<Ring>{path});
    for (int i = 0; i < path.count(); ++i) {
        QCOMPARE(polylines[0][i].altitude(), path[i].altitude());
    }
}

void GeometryFilesTest::kmlPolygons_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<double>("filterMeters");
    QTest::addColumn<QList<Ring>>("expected");

    QTest::newRow("counter-clockwise is reversed, closing vertex dropped")
        << kmlPolygon("0,0 1,0 1,1 0,1 0,0") << 0.0
        << QList<Ring>{{QGeoCoordinate(1, 0, 0), QGeoCoordinate(1, 1, 0), QGeoCoordinate(0, 1, 0), QGeoCoordinate(0, 0, 0)}};
    QTest::newRow("clockwise kept as written")
        << kmlPolygon("0,0\n\t0,1  1,1 1,0 0,0") << 0.0
        << QList<Ring>{{QGeoCoordinate(0, 0, 0), QGeoCoordinate(1, 0, 0), QGeoCoordinate(1, 1, 0), QGeoCoordinate(0, 1, 0)}};
    QTest::newRow("three tuples keep their last")
        << kmlPolygon("0,0,5 0,1,abc 0,0") << 0.0
        << QList<Ring>{{QGeoCoordinate(0, 0, 5), QGeoCoordinate(1, 0, 0), QGeoCoordinate(0, 0, 0)}};
    QTest::newRow("bad tuples skipped")
        << kmlPolygon("200,10 10,95 10,-90 -180,0 0,0 nope") << 0.0
        << QList<Ring>{{QGeoCoordinate(-90, 10, 0), QGeoCoordinate(0, -180, 0), QGeoCoordinate(0, 0, 0)}};
    // Read as D, C, B, A once made clockwise; B lies within 1 m of C and A within 1 m of B,
    // but removal stops at three vertices.
    QTest::newRow("spacing filter")
        << kmlPolygon("8,47 8.00001,47 8.00001,47.000001 8.001,47.001") << 5.0
        << QList<Ring>{{QGeoCoordinate(47.001, 8.001, 0), QGeoCoordinate(47.000001, 8.00001, 0), QGeoCoordinate(47, 8, 0)}};
    QTest::newRow("closing vertex differing only in altitude dropped")
        << kmlPolygon("0,0,5 0,1 1,1 1,0 0,0,9") << 0.0
        << QList<Ring>{{QGeoCoordinate(0, 0, 5), QGeoCoordinate(1, 0, 0), QGeoCoordinate(1, 1, 0), QGeoCoordinate(0, 1, 0)}};
    // A, B, C, D clockwise with B and C within 1 m of A: A, C, D.
    QTest::newRow("spacing filter stops at three")
        << kmlPolygon("0,0 0.000005,0 0.000008,0.000001 0,-0.001") << 5.0
        << QList<Ring>{{QGeoCoordinate(0, 0, 0), QGeoCoordinate(0.000001, 0.000008, 0), QGeoCoordinate(-0.001, 0, 0)}};
    QTest::newRow("first polygon unusable")
        << "<Polygon><LinearRing/></Polygon>" + kmlPolygon("0,0 0,1 1,1") << 0.0
        << QList<Ring>{{QGeoCoordinate(0, 0, 0), QGeoCoordinate(1, 0, 0), QGeoCoordinate(1, 1, 0)}};
    QTest::newRow("two polygons")
        << kmlPolygon("0,0 0,1 1,1") + kmlPolygon("5,5 5,6 6,6") << 0.0
        << QList<Ring>{{QGeoCoordinate(0, 0, 0), QGeoCoordinate(1, 0, 0), QGeoCoordinate(1, 1, 0)},
                       {QGeoCoordinate(5, 5, 0), QGeoCoordinate(6, 5, 0), QGeoCoordinate(6, 6, 0)}};
}

void GeometryFilesTest::kmlPolygons()
{
    QFETCH(QByteArray, body);
    QFETCH(double, filterMeters);
    QFETCH(QList<Ring>, expected);

    const QString path = writeKml(QStringLiteral("polygons.kml"), body);
    QList<Ring> polygons;
    QString errorString;
    QVERIFY2(KMLHelper::loadPolygonsFromFile(path, polygons, errorString, filterMeters), qPrintable(errorString));
    QVERIFY(errorString.isEmpty());
    QCOMPARE(polygons, expected);
}

void GeometryFilesTest::kmlPolylines_data()
{
    QTest::addColumn<QByteArray>("coordinates");
    QTest::addColumn<double>("filterMeters");
    QTest::addColumn<Ring>("expected");

    QTest::newRow("altitudes") << QByteArray("10,50 10,50,120 10,50,abc 10,50,7,99") << 0.0
                               << Ring{QGeoCoordinate(50, 10, 0), QGeoCoordinate(50, 10, 120), QGeoCoordinate(50, 10, 0),
                                       QGeoCoordinate(50, 10, 7)};
    // "10," has an empty latitude and "50" no second value: both skipped.
    QTest::newRow("blank after comma") << QByteArray("10, 50 1,2 3,4") << 0.0
                                       << Ring{QGeoCoordinate(2, 1, 0), QGeoCoordinate(4, 3, 0)};
    // Number forms as QString::toDouble reads them: a plus sign, an exponent, a bare point;
    // a doubled sign, hex, an Arabic-Indic digit and NaN are refused. Tabs, line feeds and
    // no-break spaces separate tuples.
    QTest::newRow("number forms") << QByteArray("+1.5,2e1,+3\t.5,-4.,1e2\n++1,2 0x1,2 \xd9\xa1,2 nan,2\xc2\xa0" "7,8")
                                  << 0.0
                                  << Ring{QGeoCoordinate(20, 1.5, 3), QGeoCoordinate(-4, 0.5, 100), QGeoCoordinate(8, 7, 0)};
    // B 1 m and C 100 m from A.
    QTest::newRow("A, C") << QByteArray("8,47 8.0000132,47 8.00132,47") << 5.0
                          << Ring{QGeoCoordinate(47, 8, 0), QGeoCoordinate(47, 8.00132, 0)};
    QTest::newRow("two vertices kept") << QByteArray("8,47 8.0000132,47") << 5.0
                                       << Ring{QGeoCoordinate(47, 8, 0), QGeoCoordinate(47, 8.0000132, 0)};
    QTest::newRow("no filter") << QByteArray("8,47 8.0000132,47 8.00132,47") << 0.0
                               << Ring{QGeoCoordinate(47, 8, 0), QGeoCoordinate(47, 8.0000132, 0),
                                       QGeoCoordinate(47, 8.00132, 0)};
}

void GeometryFilesTest::kmlPolylines()
{
    QFETCH(QByteArray, coordinates);
    QFETCH(double, filterMeters);
    QFETCH(Ring, expected);

    const QString path = writeKml(QStringLiteral("polylines.kml"),
                                  "<Placemark><LineString><coordinates>" + coordinates + "</coordinates></LineString></Placemark>");
    QList<Ring> polylines;
    QString errorString;
    QVERIFY2(KMLHelper::loadPolylinesFromFile(path, polylines, errorString, filterMeters), qPrintable(errorString));
    QCOMPARE(polylines, QList<Ring>{expected});
    for (int i = 0; i < expected.count(); ++i) {
        QCOMPARE(polylines[0][i].altitude(), expected[i].altitude());
    }
}

void GeometryFilesTest::kmlAltitudeModes_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QString>("warning");

    QTest::newRow("relativeToGround")
        << QByteArray("relativeToGround")
        << R"(^Polygon 0 \(line 4\) uses altitudeMode: relativeToGround - ZVR will treat coordinates as absolute \(AMSL\)$)";
    QTest::newRow("clampToGround") << QByteArray("clampToGround") << "^Polygon 0 \\(line 4\\) uses altitudeMode: clampToGround ";
    QTest::newRow("absolute") << QByteArray("absolute") << QString();
    QTest::newRow("invalid")
        << QByteArray("onTheGround")
        << R"(^Polygon 0 \(line 4\) has invalid altitudeMode: onTheGround - valid values are: clampToGround, relativeToGround, absolute$)";
}

void GeometryFilesTest::kmlAltitudeModes()
{
    QFETCH(QByteArray, mode);
    QFETCH(QString, warning);

    const QString path = writeKml(QStringLiteral("modes.kml"),
                                  "<Placemark><Polygon>\n<altitudeMode>" + mode
                                      + "</altitudeMode><outerBoundaryIs><LinearRing><coordinates>0,0,12 0,1,12 1,1,12"
                                        "</coordinates></LinearRing></outerBoundaryIs></Polygon></Placemark>");
    if (warning.isEmpty()) {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    } else {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    }
    QList<Ring> polygons;
    QString errorString;
    QVERIFY(KMLHelper::loadPolygonsFromFile(path, polygons, errorString, 0));
    // Altitudes are used as written, whatever the mode.
    QCOMPARE(polygons.value(0).value(0).altitude(), 12.0);
}

void GeometryFilesTest::kmlFailures_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("polylines");
    QTest::addColumn<QString>("message");

    QTest::newRow("no polygon") << QByteArray("<Placemark/>") << false
                                << "KML file load failed. Unable to find Polygon node in KML";
    QTest::newRow("prefixed names") << QByteArray("<kml:Polygon/>") << false
                                    << "KML file load failed. Unable to find Polygon node in KML";
    QTest::newRow("no usable polygon") << kmlPolygon("0,0 1,1") << false
                                       << "KML file load failed. No valid polygons found in KML file";
    QTest::newRow("no line string") << kmlPolygon("0,0 0,1 1,1") << true
                                    << "KML file load failed. Unable to find LineString node in KML";
    QTest::newRow("no usable line string") << QByteArray("<LineString><coordinates> </coordinates></LineString>") << true
                                           << "KML file load failed. No valid polylines found in KML file";
}

void GeometryFilesTest::kmlFailures()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, polylines);
    QFETCH(QString, message);

    const QString path = writeKml(QStringLiteral("failing.kml"), body);
    QList<Ring> result{Ring{QGeoCoordinate(1, 1)}};
    QString errorString;
    const bool loaded = polylines ? KMLHelper::loadPolylinesFromFile(path, result, errorString, 5)
                                  : KMLHelper::loadPolygonsFromFile(path, result, errorString, 5);
    QVERIFY(!loaded);
    QCOMPARE(errorString, message);
    QVERIFY(result.isEmpty());

    const QString missing = _dir.filePath(QStringLiteral("missing.kml"));
    QVERIFY(!KMLHelper::loadPolygonsFromFile(missing, result, errorString, 5));
    QCOMPARE(errorString, QStringLiteral("KML file load failed. File not found: %1").arg(missing));
}

void GeometryFilesTest::kmlNeverReadsExternalEntities()
{
    QFile secret(_dir.filePath(QStringLiteral("secret.txt")));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("5,5 5,6 6,6");
    secret.close();

    const QString path = _dir.filePath(QStringLiteral("entity.kml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?>\n<!DOCTYPE kml [<!ENTITY ext SYSTEM \"file://"
               + secret.fileName().toUtf8()
               + "\">]>\n<kml><Document><Polygon><outerBoundaryIs><LinearRing><coordinates>&ext; 0,0 0,1 1,1"
                 "</coordinates></LinearRing></outerBoundaryIs></Polygon></Document></kml>");
    file.close();

    QList<Ring> polygons;
    QString errorString;
    const bool loaded = KMLHelper::loadPolygonsFromFile(path, polygons, errorString, 0);
    // Whether such a file is refused or read without the entity, the other file never comes in.
    for (const Ring &ring : std::as_const(polygons)) {
        for (const QGeoCoordinate &c : ring) {
            QVERIFY(c.latitude() != 5 && c.latitude() != 6);
        }
    }
    if (loaded) {
        QCOMPARE(polygons.count(), 1);
        QCOMPARE(polygons.first().count(), 3);
    }
}

void GeometryFilesTest::kmlRefusesOversizedInput()
{
    // A sparse file over the size limit: refused before it is read.
    const QString big = _dir.filePath(QStringLiteral("big.kml"));
    QFile file(big);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(GeoFileLimits::kMaxFileBytes + 1));
    file.close();
    QList<Ring> polygons;
    QString errorString;
    QVERIFY(!KMLHelper::loadPolygonsFromFile(big, polygons, errorString, 5));
    QVERIFY2(errorString.startsWith(QStringLiteral("KML file load failed. File is too large")), qPrintable(errorString));

    // A line of more vertices than supported, 10 m apart so the filter keeps them all.
    QByteArray coordinates;
    for (int i = 0; i <= GeoFileLimits::kMaxVertices; ++i) {
        coordinates += QByteArray::number(8.0 + i * 0.0001, 'f', 6) + ",47 ";
    }
    const QString path = writeKml(QStringLiteral("long.kml"), "<LineString><coordinates>" + coordinates
                                                                   + "</coordinates></LineString>");
    QVERIFY(!KMLHelper::loadPolylinesFromFile(path, polygons, errorString, 5));
    QCOMPARE(errorString, QStringLiteral("KML file load failed. LineString 0 has 10001 vertices; at most 10000 are supported."));
    QVERIFY(polygons.isEmpty());
}

void GeometryFilesTest::shpPolygons()
{
    const Ring ring = {QGeoCoordinate(47.0, 8.0), QGeoCoordinate(47.001, 8.0), QGeoCoordinate(47.001, 8.001),
                       QGeoCoordinate(47.0, 8.001), QGeoCoordinate(47.0, 8.0)};
    const QString path = writeShapefile(QStringLiteral("Area"), SHPT_POLYGON, {ring}, kGeographicPrj);

    QList<Ring> polygons;
    QString errorString;
    QVERIFY2(SHPFileHelper::loadPolygonsFromFile(path, polygons, errorString, 5), qPrintable(errorString));
    QCOMPARE(polygons.count(), 1);
    QCOMPARE(polygons.first(), ring.mid(0, 4)); // closing vertex dropped by the filter step
    QVERIFY(std::isnan(polygons.first().first().altitude()));

    QVERIFY(SHPFileHelper::loadPolygonsFromFile(path, polygons, errorString, 0));
    QCOMPARE(polygons.first().count(), 5); // without filtering the ring is taken as read

    Ring withZ;
    for (int i = 0; i < 4; ++i) {
        QGeoCoordinate c = ring[i];
        c.setAltitude(100 + i);
        withZ.append(c);
    }
    const QString zPath = writeShapefile(QStringLiteral("AreaZ"), SHPT_POLYGONZ, {withZ}, kGeographicPrj);
    QVERIFY2(SHPFileHelper::loadPolygonsFromFile(zPath, polygons, errorString, 5), qPrintable(errorString));
    QCOMPARE(polygons.first().count(), 4);
    QCOMPARE(polygons.first().first().altitude(), 100.0);

    // Through the dispatcher, by a case-insensitive extension.
    QFile::rename(path, _dir.filePath(QStringLiteral("Area.SHP")));
    QVERIFY(ShapeFileHelper::loadPolygonsFromFile(_dir.filePath(QStringLiteral("Area.SHP")), polygons, errorString, 5));
    QCOMPARE(polygons.count(), 1);
}

void GeometryFilesTest::shpPolylinesAndUtm()
{
    // Zone 32N: easting 500000 lies on the zone's central meridian, 9°E.
    const QByteArray utmPrj = R"(PROJCS["WGS_1984_UTM_Zone_32N",GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984"]]])";
    const QString path = writeShapefile(QStringLiteral("route"), SHPT_ARC,
                                        {planar({{500000.0, 5200000.0}, {500000.0, 5200001.0}, {500100.0, 5200100.0}})},
                                        utmPrj);

    QList<Ring> polylines;
    QString errorString;
    QVERIFY2(SHPFileHelper::loadPolylinesFromFile(path, polylines, errorString, 5), qPrintable(errorString));
    QCOMPARE(polylines.count(), 1);
    QCOMPARE(polylines.first().count(), 2); // the 1 m step is filtered
    QVERIFY(std::abs(polylines.first().first().longitude() - 9.0) < 1e-9);
    QVERIFY(polylines.first().first().latitude() > 46.5 && polylines.first().first().latitude() < 47.5);

    QVERIFY(!SHPFileHelper::loadPolygonsFromFile(path, polylines, errorString, 5));
    QCOMPARE(errorString, QStringLiteral("SHP file load failed. File contains Arc, expected Polygon."));
}

void GeometryFilesTest::shpFailures_data()
{
    QTest::addColumn<QByteArray>("prj");
    QTest::addColumn<QString>("message");

    QTest::newRow("utm zone 61") << QByteArray(R"(PROJCS["WGS_1984_UTM_Zone_61N",GEOGCS[]])")
                                 << R"(UTM projection is not in supported format. Must be PROJCS["WGS_1984_UTM_Zone_##N/S")";
    QTest::newRow("utm zone letter") << QByteArray(R"(PROJCS["WGS_1984_UTM_Zone_32X",GEOGCS[]])")
                                     << R"(UTM projection is not in supported format. Must be PROJCS["WGS_1984_UTM_Zone_##N/S")";
    QTest::newRow("other datum") << QByteArray(R"(PROJCS["NAD_1983_UTM_Zone_10N",GEOGCS[]])")
                                 << R"(Unsupported projection: NAD_1983_UTM_Zone_10N. Supported projections are: WGS84 (GEOGCS["GCS_WGS_1984"]) and UTM (PROJCS["WGS_1984_UTM_Zone_##N/S"]). Convert your shapefile to WGS84 using QGIS or ogr2ogr.)";
    QTest::newRow("empty prj") << QByteArray()
                               << R"(Unable to parse projection from PRJ file. Supported projections are: WGS84 (GEOGCS["GCS_WGS_1984"]) and UTM (PROJCS["WGS_1984_UTM_Zone_##N/S"]).)";
}

void GeometryFilesTest::shpFailures()
{
    QFETCH(QByteArray, prj);
    QFETCH(QString, message);

    const Ring ring = {QGeoCoordinate(47.0, 8.0), QGeoCoordinate(47.001, 8.0), QGeoCoordinate(47.001, 8.001)};
    const QString path = writeShapefile(QStringLiteral("projection"), SHPT_POLYGON, {ring}, prj);
    QList<Ring> polygons{ring};
    QString errorString;
    QVERIFY(!SHPFileHelper::loadPolygonsFromFile(path, polygons, errorString, 5));
    QCOMPARE(errorString, QStringLiteral("SHP file load failed. %1").arg(message));
    QVERIFY(polygons.isEmpty());

    const QString points = writeShapefile(QStringLiteral("points"), SHPT_POINT, {Ring{QGeoCoordinate(1, 2)}}, kGeographicPrj);
    QVERIFY(!SHPFileHelper::loadPolygonsFromFile(points, polygons, errorString, 5));
    QCOMPARE(errorString, QStringLiteral("SHP file load failed. File contains Point, expected Polygon."));
    const QString measured = writeShapefile(QStringLiteral("measured"), SHPT_POLYGONM, {ring}, kGeographicPrj);
    QVERIFY(!SHPFileHelper::loadPolygonsFromFile(measured, polygons, errorString, 5));
    QCOMPARE(errorString, QStringLiteral("SHP file load failed. File contains PolygonM, expected Polygon."));
}

void GeometryFilesTest::shpProjectionLine_data()
{
    QTest::addColumn<QByteArray>("prj");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("crlf") << kGeographicPrj + "\r" << true;
    QTest::newRow("second line ignored") << kGeographicPrj + "\nPROJCS[\"NAD_1983\"]" << true;
    // Longer than one read step: the line still counts whole.
    QTest::newRow("long line") << kGeographicPrj + QByteArray(6000, ' ') << true;
    QTest::newRow("only on the second line") << "\n" + kGeographicPrj << false;
}

void GeometryFilesTest::shpProjectionLine()
{
    QFETCH(QByteArray, prj);
    QFETCH(bool, accepted);

    const Ring ring = {QGeoCoordinate(47.0, 8.0), QGeoCoordinate(47.001, 8.0), QGeoCoordinate(47.001, 8.001)};
    const QString path = writeShapefile(QStringLiteral("line"), SHPT_POLYGON, {ring}, prj);
    QList<Ring> polygons;
    QString errorString;
    QCOMPARE(SHPFileHelper::loadPolygonsFromFile(path, polygons, errorString, 5), accepted);
    QCOMPARE(errorString.isEmpty(), accepted);
}

void GeometryFilesTest::shpGeographicSpellings_data()
{
    QTest::addColumn<QByteArray>("prj");
    QTest::addColumn<QString>("refusal"); // empty: read as geographic WGS 84

    QTest::newRow("esri names") << QByteArray(R"(GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137,298.257223563]],PRIMEM["Greenwich",0],UNIT["Degree",0.0174532925199433]])")
                                << QString();
    QTest::newRow("epsg names and codes") << QByteArray(R"(GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563,AUTHORITY["EPSG","7030"]],AUTHORITY["EPSG","6326"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AUTHORITY["EPSG","4326"]])")
                                          << QString();
    QTest::newRow("datum known by its code") << QByteArray(R"(GEOGCS["ABC lat/lon",DATUM["unnamed",AUTHORITY["EPSG","6326"]],UNIT["degree",0.017453292519943295]])")
                                             << QString();
    QTest::newRow("name only, round brackets") << QByteArray(R"(GEOGCS("WGS84"))") << QString();
    QTest::newRow("spread over lines, byte order mark")
        << QByteArray("\xef\xbb\xbfGEOGCS[\"WGS 84\",\r\n    DATUM[\"WGS_1984\",\r\n        SPHEROID[\"WGS 84\",6378137,298.257223563]],\r\n    PRIMEM[\"Greenwich\",0],\r\n    UNIT[\"degree\",0.0174532925199433]]")
        << QString();
    QTest::newRow("other datum under a WGS 84 name") << QByteArray(R"(GEOGCS["WGS 84",DATUM["North_American_Datum_1983"],UNIT["degree",0.0174532925199433]])")
                                                     << "WGS 84";
    QTest::newRow("other datum") << QByteArray(R"(GEOGCS["GCS_North_American_1983",DATUM["D_North_American_1983",SPHEROID["GRS_1980",6378137,298.257222101]],PRIMEM["Greenwich",0],UNIT["Degree",0.0174532925199433]])")
                                 << "GCS_North_American_1983";
    QTest::newRow("grads") << QByteArray(R"(GEOGCS["WGS 84",DATUM["WGS_1984"],PRIMEM["Greenwich",0],UNIT["grad",0.015707963267949]])")
                           << "WGS 84";
    QTest::newRow("other prime meridian") << QByteArray(R"(GEOGCS["WGS 84",DATUM["WGS_1984"],PRIMEM["ABC",2.5],UNIT["degree",0.0174532925199433]])")
                                          << "WGS 84";
    QTest::newRow("cut short") << QByteArray(R"(GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",637)") << "WGS 84";
    QTest::newRow("projected over WGS 84") << QByteArray(R"(PROJCS["WGS 84 / ABC grid",GEOGCS["WGS 84",DATUM["WGS_1984"]],PROJECTION["Mercator_1SP"]])")
                                           << "WGS 84 / ABC grid";
}

void GeometryFilesTest::shpGeographicSpellings()
{
    QFETCH(QByteArray, prj);
    QFETCH(QString, refusal);

    SHPFileHelper::Projection projection{7, true};
    QString errorString;
    QCOMPARE(SHPFileHelper::parseProjection(prj, projection, errorString), refusal.isEmpty());
    if (refusal.isEmpty()) {
        QVERIFY(errorString.isEmpty());
        QCOMPARE(projection.utmZone, 0);
        QVERIFY(!projection.southernHemisphere);
    } else {
        QVERIFY2(errorString.startsWith(QStringLiteral("Unsupported projection: %1. ").arg(refusal)), qPrintable(errorString));
    }

    // The whole way, as a file beside a shapefile.
    const Ring ring = {QGeoCoordinate(47.0, 8.0), QGeoCoordinate(47.001, 8.0), QGeoCoordinate(47.001, 8.001)};
    const QString path = writeShapefile(QStringLiteral("spelling"), SHPT_POLYGON, {ring}, prj);
    QList<Ring> polygons;
    QCOMPARE(SHPFileHelper::loadPolygonsFromFile(path, polygons, errorString, 0), refusal.isEmpty());
    QCOMPARE(polygons, refusal.isEmpty() ? QList<Ring>{ring} : QList<Ring>{});
}

void GeometryFilesTest::shpWithoutPrj_data()
{
    QTest::addColumn<int>("shapeType");
    QTest::addColumn<Ring>("ring");
    QTest::addColumn<QString>("prjName"); // the ".prj" left beside it, under this ending, or none

    const Ring degrees = {QGeoCoordinate(-33.9, 151.2), QGeoCoordinate(-33.899, 151.2), QGeoCoordinate(-33.899, 151.201),
                          QGeoCoordinate(-33.9, 151.201), QGeoCoordinate(-33.9, 151.2)};
    const Ring metres = planar({{500000.0, 5200000.0}, {500000.0, 5201000.0}, {501000.0, 5201000.0}});
    // Numbers that would pass for degrees say nothing of the system they are in.
    QTest::newRow("polygon in degrees") << int(SHPT_POLYGON) << degrees << QString();
    QTest::newRow("polyline in degrees") << int(SHPT_ARC) << degrees.mid(0, 2) << QString();
    QTest::newRow("polygon in metres") << int(SHPT_POLYGON) << metres << QString();
    // Some tools write the whole set's names in capitals: that ".prj" is read.
    QTest::newRow("capital PRJ") << int(SHPT_POLYGON) << metres << QStringLiteral("PRJ");
}

void GeometryFilesTest::shpWithoutPrj()
{
    QFETCH(int, shapeType);
    QFETCH(Ring, ring);
    QFETCH(QString, prjName);

    const QString path = writeShapefile(QStringLiteral("bare"), shapeType, {ring},
                                        R"(PROJCS["WGS_1984_UTM_Zone_32N",GEOGCS["GCS_WGS_1984"]])");
    const QString prj = _dir.filePath(QStringLiteral("bare.prj"));
    QVERIFY(prjName.isEmpty() ? QFile::remove(prj) : QFile::rename(prj, _dir.filePath(QStringLiteral("bare.") + prjName)));
    const bool polygon = shapeType != SHPT_ARC;

    QList<Ring> shapes;
    QString errorString;
    const bool loaded = polygon ? ShapeFileHelper::loadPolygonsFromFile(path, shapes, errorString, 0)
                                : ShapeFileHelper::loadPolylinesFromFile(path, shapes, errorString, 0);
    if (prjName.isEmpty()) {
        QVERIFY(!loaded);
        QCOMPARE(errorString, QStringLiteral("SHP file load failed. File not found: %1").arg(prj));
        QVERIFY(shapes.isEmpty());
        return;
    }
    QVERIFY2(loaded, qPrintable(errorString));
    QCOMPARE(shapes.count(), 1);
    QVERIFY(std::abs(shapes.first().first().longitude() - 9.0) < 1e-9); // zone 32's central meridian
}

void GeometryFilesTest::shpRefusesTooManyVertices()
{
    Ring ring;
    for (int i = 0; i <= GeoFileLimits::kMaxVertices; ++i) {
        ring.append(QGeoCoordinate(47.0 + (i % 2) * 0.001, 8.0 + i * 0.0001));
    }
    const QString path = writeShapefile(QStringLiteral("dense"), SHPT_ARC, {ring}, kGeographicPrj);
    QList<Ring> polylines;
    QString errorString;
    QVERIFY(!SHPFileHelper::loadPolylinesFromFile(path, polylines, errorString, 5));
    QCOMPARE(errorString,
             QStringLiteral("SHP file load failed. Shape 0 has 10001 vertices; at most 10000 are supported."));
    QVERIFY(polylines.isEmpty());
}

void GeometryFilesTest::shpSkipsOutOfRangeVertices()
{
    const QGeoCoordinate a(47.0, 8.0);
    const QGeoCoordinate b(47.001, 8.0);
    const QGeoCoordinate c(47.001, 8.001);
    const QGeoCoordinate d(47.0, 8.001);
    QGeoCoordinate badLatitude;
    badLatitude.setLatitude(95.0); // set directly: QGeoCoordinate's constructor would refuse it
    badLatitude.setLongitude(8.0);
    QGeoCoordinate badLongitude;
    badLongitude.setLatitude(47.0);
    badLongitude.setLongitude(200.0);
    const QString path = writeShapefile(QStringLiteral("ranges"), SHPT_POLYGON,
                                        {Ring{a, b, badLatitude, c, d}, Ring{a, badLongitude, badLatitude, b}},
                                        kGeographicPrj);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Coordinate out of range for entity 0 vertex")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Coordinate out of range for entity 1 vertex")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Coordinate out of range for entity 1 vertex")));
    QTest::ignoreMessage(QtWarningMsg, "Skipping polygon entity 1 with less than 3 vertices");
    QList<Ring> polygons;
    QString errorString;
    QVERIFY2(SHPFileHelper::loadPolygonsFromFile(path, polygons, errorString, 0), qPrintable(errorString));
    QCOMPARE(polygons, QList<Ring>{(Ring{a, b, c, d})});

    // In a UTM file a vertex beyond its zone's range is left out the same way.
    const QString utm = writeShapefile(QStringLiteral("utmrange"), SHPT_ARC,
                                       {planar({{500000.0, 5200000.0}, {5000000.0, 5200050.0}, {500100.0, 5200100.0}})},
                                       R"(PROJCS["WGS_1984_UTM_Zone_32N",GEOGCS["GCS_WGS_1984"]])");
    QTest::ignoreMessage(QtWarningMsg, "UTM conversion failed for entity 0 vertex 1");
    QVERIFY2(SHPFileHelper::loadPolylinesFromFile(utm, polygons, errorString, 0), qPrintable(errorString));
    QCOMPARE(polygons.value(0).count(), 2);
}

void GeometryFilesTest::shpKeepsVerticesOnTheBounds_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QGeoCoordinate>("expected");
    QTest::newRow("east, past by rounding") << -16.1 << 180.00000000000006 << QGeoCoordinate(-16.1, 180.0);
    QTest::newRow("west, past by rounding") << -16.1 << -180.00000000000006 << QGeoCoordinate(-16.1, -180.0);
    QTest::newRow("south pole, past by rounding") << -90.00000000000001 << 179.5 << QGeoCoordinate(-90.0, 179.5);
    QTest::newRow("on the meridian") << -16.1 << 180.0 << QGeoCoordinate(-16.1, 180.0);
}

void GeometryFilesTest::shpKeepsVerticesOnTheBounds()
{
    // A closed ring of three corners, one on the antimeridian or a pole as outlines end there:
    // without that corner the ring would read as a two-point sliver.
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(QGeoCoordinate, expected);
    const QGeoCoordinate a(-16.0, 179.0);
    const QGeoCoordinate c(-16.5, 179.0);
    QGeoCoordinate edge;
    edge.setLatitude(latitude);
    edge.setLongitude(longitude);
    const QString path = writeShapefile(QStringLiteral("edge"), SHPT_POLYGON, {Ring{a, edge, c, a}}, kGeographicPrj);

    QList<Ring> polygons;
    QString errorString;
    QVERIFY2(SHPFileHelper::loadPolygonsFromFile(path, polygons, errorString, 5), qPrintable(errorString));
    QCOMPARE(polygons.size(), 1);
    const Ring ring = polygons.first();
    QCOMPARE(ring.size(), 3);
    QVERIFY(ring.contains(expected));
    for (const QGeoCoordinate &vertex : ring) {
        QVERIFY2(vertex.isValid(), qPrintable(vertex.toString()));
    }
}

void GeometryFilesTest::shpHooksOpenReadOnly()
{
    const QString path = writeShapefile(QStringLiteral("hooks"), SHPT_ARC, {Ring{QGeoCoordinate(1, 2), QGeoCoordinate(3, 4)}},
                                        kGeographicPrj);
    const QByteArray name = path.toUtf8();
    const QByteArray before = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    SAHooks hooks = SHPFileHelper::readOnlyHooks();

    SAFile file = hooks.FOpen(name.constData(), "r+b");
    QVERIFY(file);
    char header[4] = {};
    QCOMPARE(hooks.FRead(header, 1, 4, file), SAOffset(4));
    QTest::ignoreMessage(QtWarningMsg, "QFile write not supported - shapefiles are read-only in ZVR");
    QCOMPARE(hooks.FWrite(header, 1, 4, file), SAOffset(0));
    QCOMPARE(hooks.FSeek(file, SAOffset(-8), SEEK_SET), SAOffset(-1)); // a wrapped negative offset
    hooks.FClose(file);

    QTest::ignoreMessage(QtWarningMsg, "QFile hooks only support read mode, requested: wb");
    QVERIFY(!hooks.FOpen(name.constData(), "wb"));
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);
}

void GeometryFilesTest::shapeFileType_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("type");

    QTest::newRow("kml") << "field.kml" << int(ShapeFileHelper::KML);
    QTest::newRow("KML") << "field.KML" << int(ShapeFileHelper::KML);
    QTest::newRow("Shp") << "field.Shp" << int(ShapeFileHelper::SHP);
    QTest::newRow("kml.bak") << "field.kml.bak" << int(ShapeFileHelper::Error);
    QTest::newRow("kmz") << "field.kmz" << int(ShapeFileHelper::Error);
    QTest::newRow("none") << "field" << int(ShapeFileHelper::Error);
}

void GeometryFilesTest::shapeFileType()
{
    QFETCH(QString, file);
    QFETCH(int, type);

    QString errorString = QStringLiteral("left over");
    QCOMPARE(int(ShapeFileHelper::_getShapeFileType(file, errorString)), type);
    if (type == ShapeFileHelper::Error) {
        QCOMPARE(errorString, QStringLiteral("Shape file load failed. Unsupported file type. Only kml and shp are supported."));
    } else {
        QVERIFY(errorString.isEmpty());
    }
}

// What the map shapes import, end to end through the one entry point.
void GeometryFilesTest::dispatcherImports()
{
    QList<Ring> polygons;
    QString errorString;

    // Two fields, one written counter-clockwise: both come back clockwise, closing vertex dropped.
    const QString kml = writeKml(QStringLiteral("fields.kml"),
                                 kmlPolygon("8.5,47.3,400 8.5,47.301,400 8.501,47.301,400 8.501,47.3,400 8.5,47.3,400")
                                     + kmlPolygon("8.6,47.4 8.601,47.4 8.601,47.401 8.6,47.401 8.6,47.4"));
    QVERIFY2(ShapeFileHelper::loadPolygonsFromFile(kml, polygons, errorString, 5), qPrintable(errorString));
    QVERIFY(errorString.isEmpty());
    QCOMPARE(polygons,
             (QList<Ring>{{QGeoCoordinate(47.3, 8.5, 400), QGeoCoordinate(47.301, 8.5, 400),
                           QGeoCoordinate(47.301, 8.501, 400), QGeoCoordinate(47.3, 8.501, 400)},
                          {QGeoCoordinate(47.401, 8.6, 0), QGeoCoordinate(47.401, 8.601, 0), QGeoCoordinate(47.4, 8.601, 0),
                           QGeoCoordinate(47.4, 8.6, 0)}}));
    QCOMPARE(polygons[0][0].altitude(), 400.0);

    // A 1 km square in UTM zone 33S, on the zone's central meridian (15°E), about 36°S.
    const QString utm = writeShapefile(QStringLiteral("south"), SHPT_POLYGON,
                                       {planar({{500000.0, 6000000.0},
                                                {500000.0, 6001000.0},
                                                {501000.0, 6001000.0},
                                                {501000.0, 6000000.0},
                                                {500000.0, 6000000.0}})},
                                       R"(PROJCS["WGS_1984_UTM_Zone_33S",GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984"]]])");
    QVERIFY2(ShapeFileHelper::loadPolygonsFromFile(utm, polygons, errorString, 5), qPrintable(errorString));
    QCOMPARE(polygons.count(), 1);
    const Ring &ring = polygons.first();
    QCOMPARE(ring.count(), 4);
    QVERIFY(std::abs(ring[0].longitude() - 15.0) < 1e-9);
    QVERIFY(ring[0].latitude() < -36.0 && ring[0].latitude() > -36.3);
    QVERIFY(ring[1].latitude() > ring[0].latitude()); // north first, then east: clockwise
    QVERIFY(ring[2].longitude() > ring[1].longitude());
    QVERIFY(std::abs(ring[0].distanceTo(ring[1]) - 1000.0) < 5.0);

    // Files the user cannot import get one message and no shapes.
    QVERIFY(!ShapeFileHelper::loadPolygonsFromFile(_dir.filePath(QStringLiteral("fields.kmz")), polygons, errorString, 5));
    QCOMPARE(errorString, QStringLiteral("Shape file load failed. Unsupported file type. Only kml and shp are supported."));
    QVERIFY(polygons.isEmpty());
    const QString nad = writeShapefile(QStringLiteral("nad83"), SHPT_POLYGON,
                                       {Ring{QGeoCoordinate(47, 8), QGeoCoordinate(47.001, 8), QGeoCoordinate(47.001, 8.001)}},
                                       R"(PROJCS["NAD_1983_UTM_Zone_10N",GEOGCS["GCS_North_American_1983"]])");
    QVERIFY(!ShapeFileHelper::loadPolygonsFromFile(nad, polygons, errorString, 5));
    QVERIFY2(errorString.startsWith(QStringLiteral("SHP file load failed. Unsupported projection: NAD_1983_UTM_Zone_10N.")),
             qPrintable(errorString));
    QVERIFY(polygons.isEmpty());

    QCOMPARE(ShapeFileHelper::fileDialogKMLFilters(), QStringList{QStringLiteral("KML Files (*.kml)")});
    QCOMPARE(ShapeFileHelper::fileDialogKMLOrSHPFilters(), QStringList{QStringLiteral("KML/SHP Files (*.kml *.shp)")});
}

QTEST_GUILESS_MAIN(GeometryFilesTest)
#include "GeometryFilesTest.moc"
