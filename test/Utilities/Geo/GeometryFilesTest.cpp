#include "GeoFileLimits.h"
#include "GeoJsonHelper.h"
#include "KMLDomDocument.h"
#include "KMLHelper.h"
#include "SHPFileHelper.h"
#include "ShapeFileHelper.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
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

    void kmlPolygons_data();
    void kmlPolygons();
    void kmlFailures_data();
    void kmlFailures();
    void kmlNeverReadsExternalEntities();
    void kmlRefusesOversizedInput();

    void shpPolygons();
    void shpPolylinesAndUtm();
    void shpFailures_data();
    void shpFailures();
    void shpRefusesTooManyVertices();

    void shapeFileType_data();
    void shapeFileType();

private:
    QString writeKml(const QString &name, const QByteArray &body);
    QString writeShapefile(const QString &stem, int shapeType, const QList<Ring> &records, const QByteArray &prj);

    QTemporaryDir _dir;
};

namespace {

const QByteArray kGeographicPrj = R"(GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,298.257223563]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])";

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
    const QString path = _dir.filePath(QStringLiteral("route.shp"));
    SHPHandle handle = SHPCreate(path.toUtf8().constData(), SHPT_ARC);
    double x[] = {500000.0, 500000.0, 500100.0};
    double y[] = {5200000.0, 5200001.0, 5200100.0};
    SHPObject *object = SHPCreateSimpleObject(SHPT_ARC, 3, x, y, nullptr);
    SHPWriteObject(handle, -1, object);
    SHPDestroyObject(object);
    SHPClose(handle);
    QFile prj(_dir.filePath(QStringLiteral("route.prj")));
    QVERIFY(prj.open(QIODevice::WriteOnly));
    prj.write(utmPrj);
    prj.close();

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

    QFile::remove(_dir.filePath(QStringLiteral("projection.prj")));
    QVERIFY(!SHPFileHelper::loadPolygonsFromFile(path, polygons, errorString, 5));
    QCOMPARE(errorString, QStringLiteral("SHP file load failed. File not found: %1")
                              .arg(_dir.filePath(QStringLiteral("projection.prj"))));

    const QString points = writeShapefile(QStringLiteral("points"), SHPT_POINT, {Ring{QGeoCoordinate(1, 2)}}, kGeographicPrj);
    QVERIFY(!SHPFileHelper::loadPolygonsFromFile(points, polygons, errorString, 5));
    QCOMPARE(errorString, QStringLiteral("SHP file load failed. File contains Point, expected Polygon."));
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

QTEST_GUILESS_MAIN(GeometryFilesTest)
#include "GeometryFilesTest.moc"
