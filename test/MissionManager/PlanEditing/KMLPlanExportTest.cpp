#include "../../Vehicle/ConnectedSimulatedVehicle.h"
#include "PlanTestSupport.h"

#include "FlightPathSegment.h"
#include "UnitsSettings.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtXml/QDomDocument>

#include <memory>

namespace {

struct KmlPlanExportPlacemark
{
    QString name;
    QString description;
    QString coordinates;
};

struct KmlPlanExportResult
{
    QStringList path;
    QList<KmlPlanExportPlacemark> items;
    QStringList documentChildren;
    QStringList otherPlacemarks;
};

KmlPlanExportResult s_kmlPlanExportRead(const QString &path)
{
    KmlPlanExportResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return result;
    }
    QDomDocument doc;
    if (!doc.setContent(&file)) {
        return result;
    }
    const QDomElement document = doc.documentElement().firstChildElement(QStringLiteral("Document"));
    for (QDomElement child = document.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString name = child.firstChildElement(QStringLiteral("name")).text();
        const QString label = child.hasAttribute(QStringLiteral("id")) ? child.attribute(QStringLiteral("id"))
                              : child.firstChildElement().isNull() ? child.text()
                                                                  : name;
        result.documentChildren.append(child.tagName() + QLatin1Char(':') + label);
        if (child.tagName() == QLatin1String("Folder")) {
            for (QDomElement item = child.firstChildElement(QStringLiteral("Placemark")); !item.isNull();
                 item = item.nextSiblingElement(QStringLiteral("Placemark"))) {
                result.items.append({item.firstChildElement(QStringLiteral("name")).text(),
                                     item.firstChildElement(QStringLiteral("description")).text(),
                                     item.firstChildElement(QStringLiteral("Point"))
                                         .firstChildElement(QStringLiteral("coordinates"))
                                         .text()});
            }
        } else if (child.tagName() == QLatin1String("Placemark") && name == QLatin1String("Flight Path")) {
            result.path = child.firstChildElement(QStringLiteral("LineString"))
                              .firstChildElement(QStringLiteral("coordinates"))
                              .text()
                              .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        } else if (child.tagName() == QLatin1String("Placemark")) {
            result.otherPlacemarks.append(name);
        }
    }
    return result;
}

bool s_kmlPlanExportWrite(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

const QByteArray kKmlPlanExportMission = "ZVR WPL 110\n"
                                         "0\t1\t0\t16\t0\t0\t0\t0\t47.4000000\t8.5500000\t100\t1\n"
                                         "1\t0\t3\t22\t0\t0\t0\t0\t47.4010000\t8.5510000\t20\t1\n"
                                         "2\t0\t3\t16\t0\t0\t0\t0\t47.4020000\t8.5520000\t30\t1\n";

} // namespace

// The mission written as KML: path with its altitudes, one placemark per positioned item.
class KMLPlanExportTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void multirotorAndFixedWing_data();
    void multirotorAndFixedWing();
    void globalFrameAndRegionOfInterest();
    void feet();
    void emptyMission();

private:
    std::unique_ptr<PlanMasterController> _planFrom(const QByteArray &waypoints, MAV_TYPE type = MAV_TYPE_QUADROTOR)
    {
        auto plan = PlanTestSupport::offlinePlan(MAV_AUTOPILOT_PX4, type);
        PlanTestSupport::dropTerrainPathQueries(plan.get());
        plan->startStaticActiveVehicle(nullptr);
        if (!waypoints.isEmpty()) {
            const QString path = _dir->filePath(QStringLiteral("in.waypoints"));
            if (s_kmlPlanExportWrite(path, waypoints)) {
                plan->loadFromFile(path);
            }
        }
        return plan;
    }
    KmlPlanExportResult _export(PlanMasterController *plan)
    {
        plan->saveToKml(_dir->filePath(QStringLiteral("out")));
        return s_kmlPlanExportRead(_dir->filePath(QStringLiteral("out.kml")));
    }

    std::unique_ptr<QTemporaryDir> _dir;
};

void KMLPlanExportTest::initTestCase()
{
    QVERIFY(ConnectedSimulatedVehicle::initServices());
}

void KMLPlanExportTest::init()
{
    _dir = std::make_unique<QTemporaryDir>();
    QVERIFY(_dir->isValid());
    SettingsManager::instance()->unitsSettings()->verticalDistanceUnits()->setRawValue(
        UnitsSettings::VerticalDistanceUnitsMeters);
    ConnectedSimulatedVehicle::app()->messages.clear();
}

void KMLPlanExportTest::multirotorAndFixedWing_data()
{
    QTest::addColumn<int>("vehicleType");
    QTest::addColumn<QStringList>("path");
    QTest::newRow("multirotor climbs over home")
        << int(MAV_TYPE_QUADROTOR)
        << QStringList{"8.5500000,47.4000000,100.00", "8.5500000,47.4000000,120.00", "8.5510000,47.4010000,120.00",
                       "8.5520000,47.4020000,130.00"};
    QTest::newRow("fixed wing does not")
        << int(MAV_TYPE_FIXED_WING)
        << QStringList{"8.5500000,47.4000000,100.00", "8.5510000,47.4010000,120.00", "8.5520000,47.4020000,130.00"};
}

void KMLPlanExportTest::multirotorAndFixedWing()
{
    QFETCH(int, vehicleType);
    QFETCH(QStringList, path);
    auto plan = _planFrom(kKmlPlanExportMission, MAV_TYPE(vehicleType));
    QCOMPARE(ConnectedSimulatedVehicle::app()->messages, QStringList());
    const KmlPlanExportResult kml = _export(plan.get());
    QCOMPARE(kml.path, path);
    QCOMPARE(kml.items.count(), 3);
    QCOMPARE(kml.items[0].name, QStringLiteral("0 "));
    QCOMPARE(kml.items[2].name, QStringLiteral("2 "));
    if (vehicleType == MAV_TYPE_QUADROTOR) {
        QCOMPARE(kml.items[1].name, QStringLiteral("1 Takeoff"));
        QCOMPARE(kml.items[1].description,
                 QStringLiteral("Index: 1\nTakeoff\nAlt AMSL: 120.00 m\nAlt Rel: 20.00 m\nLat: 47.4010000\nLon: 8.5510000\n"));
        QCOMPARE(kml.documentChildren,
                 (QStringList{QStringLiteral("name:%1 Plan KML").arg(QCoreApplication::applicationName()), "open:1",
                              "Style:BalloonStyle", "Style:MissionLineStyle", "Style:SurveyPolygonStyle",
                              "Folder:Items", "Placemark:Flight Path"}));
        QCOMPARE(kml.otherPlacemarks, QStringList());
    }
    // The plan file names stay as the waypoint file set them.
    QCOMPARE(plan->currentPlanFileName(), QStringLiteral("in"));
}

void KMLPlanExportTest::globalFrameAndRegionOfInterest()
{
    auto plan = _planFrom(kKmlPlanExportMission
                          + "3\t0\t0\t16\t0\t0\t0\t0\t47.4030000\t8.5530000\t150\t1\n"
                            "4\t0\t3\t195\t0\t0\t0\t0\t47.5000000\t8.6000000\t0\t1\n");
    const KmlPlanExportResult kml = _export(plan.get());
    QCOMPARE(kml.path.count(), 5);
    QCOMPARE(kml.path.last(), QStringLiteral("8.5530000,47.4030000,150.00"));
    QCOMPARE(kml.items.count(), 5);
    QVERIFY(kml.items[3].description.contains(QStringLiteral("Alt Rel: 50.00 m\n")));
    QCOMPARE(kml.items[4].coordinates, QStringLiteral("8.6000000,47.5000000,100.00"));
}

void KMLPlanExportTest::feet()
{
    SettingsManager::instance()->unitsSettings()->verticalDistanceUnits()->setRawValue(
        UnitsSettings::VerticalDistanceUnitsFeet);
    auto plan = _planFrom(kKmlPlanExportMission);
    const KmlPlanExportResult kml = _export(plan.get());
    QVERIFY2(kml.items[1].description.contains(QStringLiteral("Alt AMSL: 393.70 ft\nAlt Rel: 65.62 ft\n")),
             qPrintable(kml.items[1].description));
    QCOMPARE(kml.path[2], QStringLiteral("8.5510000,47.4010000,120.00"));
}

void KMLPlanExportTest::emptyMission()
{
    auto plan = _planFrom(QByteArray());
    plan->missionController()->setHomePosition(QGeoCoordinate(47.4, 8.55, 100));
    const KmlPlanExportResult kml = _export(plan.get());
    QCOMPARE(kml.path.count(), 1);
    QCOMPARE(kml.items.count(), 1);
    QVERIFY(kml.documentChildren.contains(QStringLiteral("Folder:Items")));
}

ZVR_VEHICLE_TEST_MAIN(KMLPlanExportTest)
#include "KMLPlanExportTest.moc"
