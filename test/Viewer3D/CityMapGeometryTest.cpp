#include "CityMapGeometry.h"
#include "Fact.h"
#include "FakeMapProvider.h"
#include "GeneratedCity.h"
#include "LogCapture.h"
#include "OsmParser.h"
#include "SettingsManager.h"
#include "TestSourceTree.h"
#include "Viewer3DManager.h"
#include "Viewer3DSettings.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>
#include <cstring>

// The buildings of the fixture city reach the 3D geometry through the settings, the
// provider and the manager, built without a window.
class CityMapGeometryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void fixtureCity();
    void storeyHeightRebuildsWithoutParsing();
    void pathChanges();
    void otherProviders();

private:
    Viewer3DSettings *_settings() const { return SettingsManager::instance()->viewer3DSettings(); }

    QString _city;
    QTemporaryDir _dir;
};

namespace {

// Four closed 20 m squares (2 roof, 2 floor and 20 wall triangles each: 72 vertices) and
// a courtyard of two closed squares (8 roof, 8 floor, 2 x 20 wall triangles: 168 vertices).
constexpr int kCityMeshBytes = (4 * 72 + 168) * 12;
const QGeoCoordinate kCityCentre(47.3977, 8.5456, 0);

bool nearCentre(const QGeoCoordinate &c)
{
    return std::abs(c.latitude() - kCityCentre.latitude()) < 1e-9 && std::abs(c.longitude() - kCityCentre.longitude()) < 1e-9
        && c.altitude() == 0;
}

} // namespace

void CityMapGeometryTest::initTestCase()
{
    QVERIFY(_dir.isValid());
    SettingsManager::instance()->init();
    _city = zvrSourcePath(QStringLiteral("test/Viewer3D/data/city.osm"));
}

void CityMapGeometryTest::init()
{
    _settings()->enabled()->setRawValue(true);
    _settings()->osmFilePath()->setRawValue(_city);
    _settings()->buildingLevelHeight()->setRawValue(3.0);
}

void CityMapGeometryTest::fixtureCity()
{
    LogCapture log(QStringLiteral("Viewer3d.*=true"));
    OsmParser parser;
    Viewer3DManager manager(_settings()->enabled(), QString(), &parser, nullptr);
    CityMapGeometry geometry;
    geometry.setMapProvider(manager.mapProvider());

    QTRY_COMPARE(geometry.vertexData().size(), kCityMeshBytes);
    QCOMPARE(geometry.stride(), 12);
    QCOMPARE(geometry.attributeCount(), 1);
    QCOMPARE(geometry.primitiveType(), QQuick3DGeometry::PrimitiveType::Triangles);
    // The box around every vertex, roofs included, for the view's culling.
    QVector3D low(1e9f, 1e9f, 1e9f);
    QVector3D high(-1e9f, -1e9f, -1e9f);
    for (qsizetype offset = 0; offset < kCityMeshBytes; offset += 12) {
        float p[3];
        std::memcpy(p, geometry.vertexData().constData() + offset, sizeof(p));
        low = QVector3D(std::min(low.x(), p[0]), std::min(low.y(), p[1]), std::min(low.z(), p[2]));
        high = QVector3D(std::max(high.x(), p[0]), std::max(high.y(), p[1]), std::max(high.z(), p[2]));
    }
    QCOMPARE(geometry.boundsMin(), low);
    QCOMPARE(geometry.boundsMax(), high);
    QVERIFY(high.z() > 0);
    // Four ways, the merged courtyard and the untagged footway.
    QCOMPARE(log.count(QStringLiteral("6 buildings loaded")), 1);
    QVERIFY2(nearCentre(manager.gpsRef()), qPrintable(manager.gpsRef().toString()));
    QCOMPARE(manager.mapProvider()->mapBoundingBox().first, QGeoCoordinate(47.3967, 8.5441, 0));

    // The provider it already has asks for nothing.
    const quint64 requests = parser.requestCount();
    QSignalSpy providerChanged(&geometry, &CityMapGeometry::mapProviderChanged);
    geometry.setMapProvider(&parser);
    QCOMPARE(parser.requestCount(), requests);
    QCOMPARE(providerChanged.count(), 0);
}

void CityMapGeometryTest::storeyHeightRebuildsWithoutParsing()
{
    OsmParser parser;
    CityMapGeometry geometry;
    geometry.setMapProvider(&parser);
    QTRY_COMPARE(geometry.vertexData().size(), kCityMeshBytes);
    const QByteArray before = geometry.vertexData();
    const quint64 requests = parser.requestCount();

    _settings()->buildingLevelHeight()->setRawValue(4.0);
    QCOMPARE(parser.requestCount(), requests);
    QCOMPARE(geometry.vertexData().size(), kCityMeshBytes);
    QVERIFY(geometry.vertexData() != before);
    _settings()->buildingLevelHeight()->setRawValue(3.0);
    QCOMPARE(geometry.vertexData(), before);
}

void CityMapGeometryTest::pathChanges()
{
    const QString big = _dir.filePath(QStringLiteral("far-city.osm"));
    QVERIFY(GeneratedCity::write(big, 30000, 10, 0, 10.0, 10.0));

    OsmParser parser;
    Viewer3DManager manager(_settings()->enabled(), QString(), &parser, nullptr);
    CityMapGeometry geometry;
    geometry.setMapProvider(&parser);
    QTRY_COMPARE(geometry.vertexData().size(), kCityMeshBytes);

    // A new path empties the geometry at once; two quick switches show the last file, around its own centre.
    _settings()->osmFilePath()->setRawValue(big);
    QVERIFY(geometry.vertexData().isEmpty());
    QCOMPARE(geometry.attributeCount(), 0);
    // The renderer divides by the stride even for an empty geometry.
    QCOMPARE(geometry.stride(), CityMapGeometry::kStride);
    // Lets the worker get into the big file before the switch.
    QTest::qWait(20);
    _settings()->osmFilePath()->setRawValue(_city);
    QTRY_COMPARE(geometry.vertexData().size(), kCityMeshBytes);
    // The latest request answered: nothing asked earlier can come after it.
    QTRY_COMPARE(parser.answeredRequest(), parser.requestCount());
    QCOMPARE(geometry.vertexData().size(), kCityMeshBytes);
    QCOMPARE(parser.buildingCount(), 6);
    QVERIFY2(nearCentre(manager.gpsRef()), qPrintable(manager.gpsRef().toString()));

    // Clearing the path empties it for good.
    _settings()->osmFilePath()->setRawValue(QString());
    QVERIFY(geometry.vertexData().isEmpty());
    // An empty path gets no answer to wait for: nothing comes back later either.
    QTest::qWait(300);
    QVERIFY(geometry.vertexData().isEmpty());
    QVERIFY(!parser.mapLoaded());
    QVERIFY(!manager.gpsRef().isValid());
}

void CityMapGeometryTest::otherProviders()
{
    LogCapture log(QStringLiteral("Viewer3d.*=true"));
    CityMapGeometry geometry;
    QSignalSpy nameChanged(&geometry, &CityMapGeometry::modelNameChanged);
    geometry.setModelName(QStringLiteral("city_map_default_name"));
    QCOMPARE(nameChanged.count(), 0);

    // A provider that is not the OSM one leaves the geometry empty.
    FakeMapProvider fake;
    geometry.setMapProvider(&fake);
    fake.setMap(true, QGeoCoordinate(47, 8), QGeoCoordinate(48, 9));
    QCOMPARE(log.count(QStringLiteral("updateViewer: no OSM parser set")), 1);
    QVERIFY(geometry.vertexData().isEmpty());

    // Not loaded yet: the buffers stay empty.
    OsmParser parser;
    geometry.setMapProvider(&parser);
    emit parser.mapChanged();
    QVERIFY(geometry.vertexData().isEmpty());
    QCOMPARE(geometry.attributeCount(), 0);
}

QTEST_MAIN(CityMapGeometryTest)
#include "CityMapGeometryTest.moc"
