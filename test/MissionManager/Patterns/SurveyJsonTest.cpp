#include "../PlanEditing/PlanTestSupport.h"
#include "SurveyTestSupport.h"

#include "BrantelModCorePlugin.h"
#include "ZVRMapPolygon.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtTest/QTest>

#include <functional>

using namespace PlanTestSupport;
using namespace SurveyTestSupport;

namespace {

using SurveyJsonEdit = std::function<void(QJsonObject &)>;

QJsonArray s_surveyJsonPolygon(double width, double height)
{
    ZVRMapPolygon polygon;
    polygon.setPath(rectangle(width, height));
    QJsonObject holder;
    polygon.saveToJson(holder);
    return holder.value(QLatin1String(ZVRMapPolygon::jsonPolygonKey)).toArray();
}

// A version 3 survey as older releases wrote it, manual grid.
QJsonObject s_surveyJsonV3()
{
    return QJsonObject{
        {"type", "ComplexItem"},
        {"complexItemType", "survey"},
        {"version", 3},
        {"polygon", s_surveyJsonPolygon(100, 200)},
        {"grid", QJsonObject{{"altitude", 60.0}, {"relativeAltitude", true}, {"angle", 0.0}, {"spacing", 20.0},
                             {"turnAroundDistance", 0.0}}},
        {"cameraTriggerDistance", 30.0},
        {"manualGrid", true},
        {"fixedValueIsAltitude", true},
    };
}

QJsonObject s_surveyJsonV3Camera()
{
    return QJsonObject{{"groundResolution", 3.0},   {"imageFrontalOverlap", 70},  {"imageSideOverlap", 60},
                       {"sensorWidth", 13.2},       {"sensorHeight", 8.8},        {"resolutionWidth", 5472},
                       {"resolutionHeight", 3648},  {"focalLength", 8.8},         {"name", "Some camera"},
                       {"orientationLandscape", true}};
}

} // namespace

Q_DECLARE_METATYPE(SurveyJsonEdit)

// A survey in plan files and presets: the current version, the older ones, refusals and
// the files an item is made from.
class SurveyJsonTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void roundTrip();
    void refused_data();
    void refused();
    void optionalKeysOfNewerVersions();
    void version3_data();
    void version3();
    void version2Survey();
    void entryLocationWrapped_data();
    void entryLocationWrapped();
    void presetKeepsAreaAndSequence();
    void factoriesImportFiles();

private:
    QJsonObject _savedSurvey();

    QTemporaryDir _settingsDir;
    std::unique_ptr<PlanMasterController> _plan;
};

void SurveyJsonTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
    _plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
}

QJsonObject SurveyJsonTest::_savedSurvey()
{
    SurveyProbe survey(_plan.get());
    setPlainCamera(survey, 20.0, 30.0);
    survey.gridAngle()->setRawValue(30.0);
    survey.surveyAreaPolygon()->setPath(rectangle(100, 200));
    survey.rotateEntryPoint();
    QJsonArray saved;
    survey.save(saved);
    return saved.first().toObject();
}

void SurveyJsonTest::roundTrip()
{
    SurveyProbe survey(_plan.get());
    setPlainCamera(survey, 20.0, 30.0);
    survey.gridAngle()->setRawValue(30.0);
    survey.flyAlternateTransects()->setRawValue(true);
    survey.surveyAreaPolygon()->setPath(rectangle(100, 200));
    survey.rotateEntryPoint();
    survey.rotateEntryPoint();
    QJsonArray saved;
    survey.save(saved);
    const QJsonObject object = saved.first().toObject();
    QCOMPARE(object.value("version").toInt(), 5);
    QCOMPARE(object.value("complexItemType").toString(), QStringLiteral("survey"));
    QCOMPARE(object.value("entryLocation").toInt(), 2);
    QVERIFY(!survey.surveyAreaPolygon()->dirty());

    SurveyProbe loaded(_plan.get());
    QString error;
    QVERIFY2(loaded.load(object, 4, error), qPrintable(error));
    QCOMPARE(loaded.sequenceNumber(), 4);
    QCOMPARE(loaded.gridAngle()->rawValue().toDouble(), 30.0);
    QCOMPARE(loaded.flyAlternateTransects()->rawValue().toBool(), true);
    QCOMPARE(loaded.entryLocation(), 2);
    const QList<QGeoCoordinate> area = loaded.surveyAreaPolygon()->coordinateList();
    QCOMPARE(area.count(), 4);
    for (int i = 0; i < 4; ++i) {
        QVERIFY(area[i].distanceTo(survey.surveyAreaPolygon()->coordinateList()[i]) < 1e-6);
    }
    QCOMPARE(loaded.cameraShots(), survey.cameraShots());

    // The same items fly as before saving.
    QObject parent;
    QList<MissionItem *> before;
    QList<MissionItem *> after;
    survey.appendMissionItems(before, &parent);
    loaded.appendMissionItems(after, &parent);
    QCOMPARE(commands(after), commands(before));
    QCOMPARE(after.count(), before.count());
    for (qsizetype i = 0; i < before.count(); ++i) {
        QCOMPARE(after[i]->coordinate(), before[i]->coordinate());
    }
}

void SurveyJsonTest::refused_data()
{
    QTest::addColumn<SurveyJsonEdit>("edit");
    QTest::addColumn<QString>("error");

    QTest::newRow("version 1") << SurveyJsonEdit([](QJsonObject &o) { o["version"] = 1; })
                               << "Survey items do not support version 1";
    QTest::newRow("version 6") << SurveyJsonEdit([](QJsonObject &o) { o["version"] = 6; })
                               << "Survey items do not support version 6";
    QTest::newRow("version missing") << SurveyJsonEdit([](QJsonObject &o) { o.remove("version"); }) << "version";
    QTest::newRow("version 5 without splitConcavePolygons")
        << SurveyJsonEdit([](QJsonObject &o) { o.remove("splitConcavePolygons"); }) << "splitConcavePolygons";
    QTest::newRow("simple item type") << SurveyJsonEdit([](QJsonObject &o) { o["type"] = "SimpleItem"; })
                                      << "does not support loading this complex mission item type: SimpleItem:survey";
    QTest::newRow("angle of the wrong type") << SurveyJsonEdit([](QJsonObject &o) { o["angle"] = "north"; })
                                             << "angle";
    QTest::newRow("polygon missing") << SurveyJsonEdit([](QJsonObject &o) { o.remove("polygon"); }) << "polygon";
    QTest::newRow("version 3 camera missing")
        << SurveyJsonEdit([](QJsonObject &o) {
               o = s_surveyJsonV3();
               o["manualGrid"] = false;
           })
        << "manualGrid = false but camera object is missing";
    QTest::newRow("version 3 grid incomplete")
        << SurveyJsonEdit([](QJsonObject &o) {
               o = s_surveyJsonV3();
               o["grid"] = QJsonObject{{"angle", 10.0}};
           })
        << "altitude";
}

void SurveyJsonTest::refused()
{
    QFETCH(SurveyJsonEdit, edit);
    QFETCH(QString, error);

    QJsonObject object = _savedSurvey();
    edit(object);
    SurveyProbe survey(_plan.get());
    QString errorString;
    QVERIFY(!survey.load(object, 1, errorString));
    QVERIFY2(errorString.contains(error), qPrintable(errorString));

    // A failed read leaves the item working: edits rebuild again.
    survey.surveyAreaPolygon()->setPath(rectangle(100, 200));
    QVERIFY(!survey.transects().isEmpty());
}

void SurveyJsonTest::optionalKeysOfNewerVersions()
{
    // Version 4 knows no concave flag: the persisted value stays.
    QJsonObject v4 = _savedSurvey();
    v4["version"] = 4;
    v4.remove("splitConcavePolygons");
    SurveyProbe survey4(_plan.get());
    survey4.splitConcavePolygons()->setRawValue(true);
    QString error;
    QVERIFY2(survey4.load(v4, 1, error), qPrintable(error));
    QCOMPARE(survey4.splitConcavePolygons()->rawValue().toBool(), true);
    QCOMPARE(survey4.gridAngle()->rawValue().toDouble(), 30.0);

    // Alternate transects absent: off.
    QJsonObject v5 = _savedSurvey();
    v5.remove("flyAlternateTransects");
    SurveyProbe survey5(_plan.get());
    survey5.flyAlternateTransects()->setRawValue(true);
    QVERIFY2(survey5.load(v5, 1, error), qPrintable(error));
    QCOMPARE(survey5.flyAlternateTransects()->rawValue().toBool(), false);
}

void SurveyJsonTest::version3_data()
{
    QTest::addColumn<SurveyJsonEdit>("edit");
    QTest::addColumn<int>("entryLocation");
    QTest::addColumn<int>("distanceMode");
    QTest::addColumn<int>("sideOverlap");

    const int relative = PlanAltitude::AltitudeFrameRelative;
    QTest::newRow("no grid entry location") << SurveyJsonEdit([](QJsonObject &) {}) << 1 << relative << -1;
    QTest::newRow("entry location given") << SurveyJsonEdit([](QJsonObject &o) {
        QJsonObject grid = o["grid"].toObject();
        grid["entryLocation"] = 2;
        o["grid"] = grid;
    }) << 2 << relative << -1;
    QTest::newRow("absolute altitude") << SurveyJsonEdit([](QJsonObject &o) {
        QJsonObject grid = o["grid"].toObject();
        grid["relativeAltitude"] = false;
        o["grid"] = grid;
    }) << 1 << int(PlanAltitude::AltitudeFrameAbsolute) << -1;
    QTest::newRow("misspelt side overlap") << SurveyJsonEdit([](QJsonObject &o) {
        QJsonObject camera = s_surveyJsonV3Camera();
        camera.remove("imageSideOverlap");
        camera["imageSizeOverlap"] = 55;
        o["camera"] = camera;
        o["manualGrid"] = false;
    }) << 1 << relative << 55;
}

void SurveyJsonTest::version3()
{
    QFETCH(SurveyJsonEdit, edit);
    QFETCH(int, entryLocation);
    QFETCH(int, distanceMode);
    QFETCH(int, sideOverlap);

    QJsonObject object = s_surveyJsonV3();
    edit(object);
    SurveyProbe survey(_plan.get());
    QString error;
    QVERIFY2(survey.load(object, 2, error), qPrintable(error));
    QCOMPARE(survey.entryLocation(), entryLocation);
    QCOMPARE(int(survey.cameraCalc()->distanceMode()), distanceMode);
    QCOMPARE(survey.cameraCalc()->distanceToSurface()->rawValue().toDouble(), 60.0);
    if (sideOverlap >= 0) {
        QCOMPARE(survey.cameraCalc()->sideOverlap()->rawValue().toInt(), sideOverlap);
        QCOMPARE(survey.cameraCalc()->fixedOrientation()->rawValue().toBool(), false);
    } else {
        QVERIFY(survey.cameraCalc()->isManualCamera());
    }
    // Older versions carry no items: the grid is built on loading.
    QVERIFY(!survey.transects().isEmpty());

    // And it is written back in the current version.
    QJsonArray saved;
    survey.save(saved);
    QCOMPARE(saved.first().toObject().value("version").toInt(), 5);
    QCOMPARE(saved.first().toObject().value("entryLocation").toInt(), entryLocation);
}

void SurveyJsonTest::version2Survey()
{
    for (const QString &type : {QStringLiteral("survey"), QStringLiteral("ComplexItem")}) {
        QJsonObject object = s_surveyJsonV3();
        object["version"] = 2;
        object["type"] = type;
        if (type == QStringLiteral("survey")) {
            object.remove("complexItemType");
        }
        SurveyProbe survey(_plan.get());
        QString error;
        QVERIFY2(survey.load(object, 1, error), qPrintable(error));
        QCOMPARE(survey.surveyAreaPolygon()->count(), 4);
        QVERIFY(!survey.transects().isEmpty());
    }
}

void SurveyJsonTest::entryLocationWrapped_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("entryLocation");

    QTest::newRow("7") << 7 << 3;
    QTest::newRow("-1") << -1 << 3;
    QTest::newRow("4") << 4 << 0;
}

void SurveyJsonTest::entryLocationWrapped()
{
    QFETCH(int, stored);
    QFETCH(int, entryLocation);

    QJsonObject object = _savedSurvey();
    object["entryLocation"] = stored;
    SurveyProbe survey(_plan.get());
    QString error;
    QVERIFY2(survey.load(object, 1, error), qPrintable(error));
    QCOMPARE(survey.entryLocation(), entryLocation);
    // Rotation stays within the four entry points.
    survey.rotateEntryPoint();
    QCOMPARE(survey.entryLocation(), (entryLocation + 1) % 4);
}

void SurveyJsonTest::presetKeepsAreaAndSequence()
{
    SurveyProbe source(_plan.get());
    setPlainCamera(source, 25.0, 30.0);
    source.gridAngle()->setRawValue(45.0);
    source.surveyAreaPolygon()->setPath(rectangle(100, 200));
    source.savePreset(QStringLiteral("Steep"));
    QVERIFY(source.presetNames().contains(QStringLiteral("Steep")));

    SurveyProbe target(_plan.get());
    setPlainCamera(target, 20.0, 30.0);
    const QList<QGeoCoordinate> area = {geo(500, 500), geo(500, 700), geo(650, 700), geo(650, 500)};
    target.surveyAreaPolygon()->setPath(area);
    target.setSequenceNumber(9);
    target.loadPreset(QStringLiteral("Steep"));

    QCOMPARE(target.gridAngle()->rawValue().toDouble(), 45.0);
    QCOMPARE(target.sequenceNumber(), 9);
    QCOMPARE(target.surveyAreaPolygon()->coordinateList(), area);
    QVERIFY(!target.transects().isEmpty());
    for (const auto &transect : target.transects()) {
        QVERIFY(planar(transect.first().coord).x() > 450);
    }
}

void SurveyJsonTest::factoriesImportFiles()
{
    QTemporaryDir dir;
    const QString kml = dir.filePath(QStringLiteral("area.kml"));
    QFile file(kml);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QString coordinates;
    const QList<QGeoCoordinate> ring = rectangle(100, 200) << geo(0, 0);
    for (const QGeoCoordinate &c : ring) {
        coordinates += QStringLiteral("%1,%2,0 ").arg(c.longitude(), 0, 'f', 9).arg(c.latitude(), 0, 'f', 9);
    }
    file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                              "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document><Placemark><Polygon>"
                              "<outerBoundaryIs><LinearRing><coordinates>%1</coordinates></LinearRing>"
                              "</outerBoundaryIs></Polygon></Placemark></Document></kml>")
                   .arg(coordinates)
                   .toUtf8());
    file.close();

    ZVRCorePlugin *plugin = BrantelModCorePlugin::instance();
    QVERIFY(plugin);
    std::unique_ptr<ComplexMissionItem> survey(plugin->createComplexMissionItem(QStringLiteral("Survey"), _plan.get(), false, kml));
    QVERIFY(qobject_cast<SurveyComplexItem *>(survey.get()));
    auto *area = qobject_cast<SurveyComplexItem *>(survey.get())->surveyAreaPolygon();
    QVERIFY(area->count() >= 4);
    QVERIFY(!survey->dirty());

    std::unique_ptr<ComplexMissionItem> byType(plugin->createComplexMissionItem(QStringLiteral("survey"), _plan.get(), false, QString()));
    QVERIFY(qobject_cast<SurveyComplexItem *>(byType.get()));
    std::unique_ptr<ComplexMissionItem> corridor(
        plugin->createComplexMissionItem(QStringLiteral("Corridor Scan"), _plan.get(), false, QString()));
    QVERIFY(qobject_cast<CorridorScanComplexItem *>(corridor.get()));
    std::unique_ptr<ComplexMissionItem> corridorByType(
        plugin->createComplexMissionItem(QStringLiteral("CorridorScan"), _plan.get(), false, QString()));
    QVERIFY(qobject_cast<CorridorScanComplexItem *>(corridorByType.get()));
}

QTEST_GUILESS_MAIN(SurveyJsonTest)
#include "SurveyJsonTest.moc"
