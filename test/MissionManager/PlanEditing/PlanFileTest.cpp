#include "../../Vehicle/ConnectedSimulatedVehicle.h"
#include "PlanTestSupport.h"

#include "ComplexMissionItem.h"
#include "FlightPathSegment.h"
#include "GeoFenceController.h"
#include "MissionSettingsItem.h"
#include "RallyPointController.h"
#include "ShapeFileHelper.h"
#include "SimpleMissionItem.h"
#include "TransectStyleComplexItem.h"
#include "ZVRMapPolygon.h"
#include "TakeoffMissionItem.h"
#include "TestSourceTree.h"
#include "VisualMissionItem.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>
#include <array>
#include <memory>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

const QGeoCoordinate kPlanFileTestHome(47.40, 8.55, 480.0);

QJsonObject s_planFileTestSimpleItem(int command, int doJumpId, double param1, double lat, double lon, double alt)
{
    return QJsonObject{{"type", "SimpleItem"},
                       {"frame", int(MAV_FRAME_GLOBAL_RELATIVE_ALT)},
                       {"command", command},
                       {"autoContinue", true},
                       {"doJumpId", doJumpId},
                       {"params", QJsonArray{param1, 0, 0, 0, lat, lon, alt}}};
}

QJsonObject s_planFileTestPlan(const QJsonObject &mission, const QJsonObject &geoFence = QJsonObject{{"version", 2},
                                                                         {"circles", QJsonArray{}},
                                                                         {"polygons", QJsonArray{}}},
                               const QJsonObject &rally = QJsonObject{{"version", 2}, {"points", QJsonArray{}}})
{
    return QJsonObject{{"fileType", "Plan"},   {"version", 1},         {"groundStation", "Zelvaro"},
                       {"mission", mission}, {"geoFence", geoFence}, {"rallyPoints", rally}};
}

QJsonObject s_planFileTestMission(const QJsonArray &items)
{
    return QJsonObject{{"version", 2},
                       {"firmwareType", int(MAV_AUTOPILOT_PX4)},
                       {"vehicleType", int(MAV_TYPE_QUADROTOR)},
                       {"plannedHomePosition", QJsonArray{47.40, 8.55, 480.0}},
                       {"items", items}};
}

bool s_planFileTestWrite(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray s_planFileTestRead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sets or clears the immutable flag of a folder; false where the file system or user cannot.
bool s_planFileTestSetImmutable(const QString &folder, bool immutable)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        return false;
    }
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

QStringList &s_planFileTestMessages()
{
    return ConnectedSimulatedVehicle::app()->messages;
}

} // namespace

// Plan files: saving and opening plans and waypoint files, and what a refused file leaves.
class PlanFileTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void roundTripGivesEqualBytes();
    void writtenFilesOpenAgain_data();
    void writtenFilesOpenAgain();
    void saveNames_data();
    void saveNames();
    void optionalKeysAbsent();
    void headerErrors_data();
    void headerErrors();
    void missionSectionVersionIgnored_data();
    void missionSectionVersionIgnored();
    void doJumpTargets();
    void capitalTxtIsJson();
    void waypointFiles_data();
    void waypointFiles();
    void otherToolsWaypointFiles_data();
    void otherToolsWaypointFiles();
    void waypointFileShapes_data();
    void waypointFileShapes();
    void hugeFileFailsEarly_data();
    void hugeFileFailsEarly();
    void waypointHeaderRefused_data();
    void waypointHeaderRefused();
    void failedWriteKeepsOldFile();
    void failedCommitSaysWhy();
    void nonAsciiPath();
    void badFenceSectionLeavesPlan();

private:
    std::unique_ptr<PlanMasterController> _newPlan()
    {
        auto plan = PlanTestSupport::offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
        PlanTestSupport::dropTerrainPathQueries(plan.get());
        plan->startStaticActiveVehicle(nullptr);
        return plan;
    }
    static void _fillPlan(PlanMasterController *plan)
    {
        MissionController *mission = plan->missionController();
        mission->setHomePosition(kPlanFileTestHome);
        mission->insertTakeoffItem(QGeoCoordinate(47.401, 8.551), -1);
        mission->insertSimpleMissionItem(QGeoCoordinate(47.402, 8.552), -1);
        mission->insertComplexMissionItem(QStringLiteral("Survey"), QGeoCoordinate(47.403, 8.553), -1);
        mission->insertSimpleMissionItem(QGeoCoordinate(47.404, 8.554), -1);
        plan->geoFenceController()->addInclusionPolygon(QGeoCoordinate(47.41, 8.54), QGeoCoordinate(47.39, 8.56));
        QString error;
        QVERIFY(plan->rallyPointController()->load(
            QJsonObject{{"version", 2}, {"points", QJsonArray{QJsonValue(QJsonArray{47.401, 8.551, 40.0})}}}, error));
    }
    QString _path(const QString &name) const { return _dir->filePath(name); }

    QTemporaryDir _settingsDir;
    std::unique_ptr<QTemporaryDir> _dir;
};

void PlanFileTest::initTestCase()
{
    QVERIFY(ConnectedSimulatedVehicle::initServices());
}

void PlanFileTest::init()
{
    _dir = std::make_unique<QTemporaryDir>();
    QVERIFY(_dir->isValid());
    s_planFileTestMessages().clear();
}

void PlanFileTest::roundTripGivesEqualBytes()
{
    auto plan = _newPlan();
    _fillPlan(plan.get());
    QCOMPARE(plan->missionController()->visualItems()->count(), 5);
    QVERIFY(plan->saveToFile(_path("first")));
    QVERIFY(QFile::exists(_path("first.plan")));
    QVERIFY(!plan->dirtyForSave());

    auto reopened = _newPlan();
    reopened->loadFromFile(_path("first.plan"));
    QCOMPARE(s_planFileTestMessages(), QStringList());
    QCOMPARE(reopened->missionController()->visualItems()->count(), 5);
    QVERIFY(reopened->missionController()->takeoffMissionItem());
    QCOMPARE(reopened->geoFenceController()->polygons()->count(), 1);
    QCOMPARE(reopened->rallyPointController()->points()->count(), 1);
    QCOMPARE(reopened->currentPlanFileName(), QStringLiteral("first"));
    QVERIFY(!reopened->dirtyForSave());
    QVERIFY(reopened->dirtyForUpload());

    QVERIFY(reopened->saveToFile(_path("second.plan")));
    const QByteArray first = s_planFileTestRead(_path("first.plan"));
    QVERIFY(!first.isEmpty());
    QCOMPARE(s_planFileTestRead(_path("second.plan")), first);
}

// Each file the plan view writes, opened again the way the program opens that kind: a plan
// through the view's Open, a KML through the shape import of the survey and corridor editors.
void PlanFileTest::writtenFilesOpenAgain_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<QString>("writtenName");
    QTest::newRow("plan") << "plan" << "kept.plan" << "kept.plan";
    QTest::newRow("plan, name typed without extension") << "plan" << "kept" << "kept.plan";
    QTest::newRow("kml") << "kml" << "kept.kml" << "kept.kml";
    QTest::newRow("kml, name typed without extension") << "kml" << "kept" << "kept.kml";
}

void PlanFileTest::writtenFilesOpenAgain()
{
    QFETCH(QString, format);
    QFETCH(QString, typedName);
    QFETCH(QString, writtenName);
    auto plan = _newPlan();
    _fillPlan(plan.get());
    QmlObjectListModel *items = plan->missionController()->visualItems();
    // The page gives a new survey the visible map's corners; here they are set by hand.
    for (int i = 1; i < items->count(); ++i) {
        if (auto *survey = qobject_cast<TransectStyleComplexItem *>(items->get(i))) {
            survey->surveyAreaPolygon()->setPath({QGeoCoordinate(47.403, 8.553), QGeoCoordinate(47.403, 8.556),
                                                  QGeoCoordinate(47.405, 8.556), QGeoCoordinate(47.405, 8.553)});
        }
    }
    QList<QGeoCoordinate> waypoints;
    QList<QGeoCoordinate> surveyArea;
    for (int i = 1; i < items->count(); ++i) {
        if (auto *simple = qobject_cast<SimpleMissionItem *>(items->get(i));
            simple && simple->command() == MAV_CMD_NAV_WAYPOINT) {
            waypoints.append(simple->coordinate());
        } else if (auto *survey = qobject_cast<TransectStyleComplexItem *>(items->get(i))) {
            surveyArea = survey->surveyAreaPolygon()->coordinateList();
        }
    }
    QCOMPARE(waypoints.count(), 2);
    QVERIFY(surveyArea.count() >= 3);
    const QString written = _path(writtenName);

    if (format == QLatin1String("plan")) {
        QVERIFY(plan->saveToFile(_path(typedName)));
        const QByteArray bytes = s_planFileTestRead(written);
        QVERIFY(!bytes.isEmpty());
        auto reopened = _newPlan();
        reopened->openFile(written);
        QCOMPARE(s_planFileTestMessages(), QStringList());
        QCOMPARE(reopened->missionController()->visualItems()->count(), items->count());
        QCOMPARE(reopened->currentPlanFile(), written);
        QVERIFY(reopened->saveToCurrent());
        QCOMPARE(s_planFileTestRead(written), bytes);
        return;
    }

    plan->saveToKml(_path(typedName));
    QCOMPARE(s_planFileTestMessages(), QStringList());
    QString error;
    QList<QList<QGeoCoordinate>> polygons;
    QVERIFY2(ShapeFileHelper::loadPolygonsFromFile(written, polygons, error, 0), qPrintable(error));
    QCOMPARE(polygons.count(), 1);
    QCOMPARE(polygons.first().count(), surveyArea.count());
    // The reader may start the ring elsewhere or turn it round; KML keeps seven decimals.
    for (const QGeoCoordinate &corner : surveyArea) {
        const bool kept = std::any_of(polygons.first().cbegin(), polygons.first().cend(),
                                      [&](const QGeoCoordinate &vertex) { return vertex.distanceTo(corner) < 0.05; });
        QVERIFY2(kept, qPrintable(corner.toString()));
    }
    QList<QList<QGeoCoordinate>> paths;
    QVERIFY2(ShapeFileHelper::loadPolylinesFromFile(written, paths, error, 0), qPrintable(error));
    QCOMPARE(paths.count(), 1);
    for (const QGeoCoordinate &waypoint : waypoints) {
        const bool onPath = std::any_of(paths.first().cbegin(), paths.first().cend(),
                                        [&](const QGeoCoordinate &vertex) { return vertex.distanceTo(waypoint) < 0.05; });
        QVERIFY2(onPath, qPrintable(waypoint.toString()));
    }
}

void PlanFileTest::saveNames_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("written");
    QTest::newRow("no dot gets the extension") << "mission" << "mission.plan";
    QTest::newRow("extension kept") << "mission.plan" << "mission.plan";
    // The Open dialog lists only ".plan": every other name gets it too.
    QTest::newRow("other extension") << "mission.json" << "mission.json.plan";
    QTest::newRow("dot in the middle") << "v1.2" << "v1.2.plan";
    QTest::newRow("extension in capitals") << "Track.PLAN" << "Track.PLAN.plan";
}

void PlanFileTest::saveNames()
{
    QFETCH(QString, given);
    QFETCH(QString, written);
    auto plan = _newPlan();
    QVERIFY(!plan->saveToFile(QString()));
    QVERIFY(plan->saveToFile(_path(given)));
    QVERIFY(QFile::exists(_path(written)));
    QCOMPARE(plan->currentPlanFile(), _path(written));
    QCOMPARE(plan->currentPlanFileName(), QFileInfo(_path(written)).completeBaseName());
}

void PlanFileTest::optionalKeysAbsent()
{
    auto plan = _newPlan();
    // An empty plan's vehicle follows the setting.
    PlanTestSupport::setOfflineVehicle(MAV_AUTOPILOT_PX4, MAV_TYPE_FIXED_WING);
    plan->missionController()->setGlobalAltitudeFrame(PlanAltitude::AltitudeFrameAbsolute);
    QJsonObject mission = s_planFileTestMission(QJsonArray{s_planFileTestSimpleItem(16, 1, 0, 47.41, 8.56, 50)});
    mission.remove("vehicleType");
    QVERIFY(s_planFileTestWrite(_path("optional.plan"), QJsonDocument(s_planFileTestPlan(mission)).toJson()));
    plan->loadFromFile(_path("optional.plan"));
    QCOMPARE(s_planFileTestMessages(), QStringList());
    QCOMPARE(plan->missionController()->globalAltitudeFrame(), PlanAltitude::AltitudeFrameMixed);
    QCOMPARE(int(plan->controllerVehicle()->vehicleType()), int(MAV_TYPE_FIXED_WING));
    QCOMPARE(plan->missionController()->visualItems()->count(), 2);
}

void PlanFileTest::headerErrors_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("newer") << "version" << QJsonValue(2) << "File version 2 is newer than current supported version 1";
    QTest::newRow("older") << "version" << QJsonValue(0) << "File version 0 is no longer supported";
    QTest::newRow("other file type") << "fileType" << QJsonValue("Mission")
                                     << "Incorrect file type key expected:Plan actual:Mission";
    QTest::newRow("mission not an object") << "mission" << QJsonValue(3) << "mission";
}

void PlanFileTest::headerErrors()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(QString, message);
    auto plan = _newPlan();
    _fillPlan(plan.get());
    QVERIFY(plan->saveToFile(_path("kept.plan")));
    QJsonObject json = s_planFileTestPlan(s_planFileTestMission(QJsonArray{}));
    json[key] = value;
    QVERIFY(s_planFileTestWrite(_path("bad.plan"), QJsonDocument(json).toJson()));
    plan->loadFromFile(_path("bad.plan"));
    QCOMPARE(s_planFileTestMessages().count(), 1);
    QVERIFY2(s_planFileTestMessages().first().contains(message), qPrintable(s_planFileTestMessages().first()));
    QVERIFY(s_planFileTestMessages().first().startsWith(QStringLiteral("Error loading Plan file (")));
    QCOMPARE(plan->missionController()->visualItems()->count(), 5);
    QCOMPARE(plan->currentPlanFileName(), QStringLiteral("kept"));
}

void PlanFileTest::missionSectionVersionIgnored_data()
{
    QTest::addColumn<QJsonValue>("version");
    QTest::newRow("1") << QJsonValue(1);
    QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined);
}

void PlanFileTest::missionSectionVersionIgnored()
{
    QFETCH(QJsonValue, version);
    QJsonObject mission = s_planFileTestMission(QJsonArray{s_planFileTestSimpleItem(16, 1, 0, 47.41, 8.56, 50)});
    if (version.isUndefined()) {
        mission.remove("version");
    } else {
        mission["version"] = version;
    }
    QVERIFY(s_planFileTestWrite(_path("v.plan"), QJsonDocument(s_planFileTestPlan(mission)).toJson()));
    auto plan = _newPlan();
    plan->loadFromFile(_path("v.plan"));
    QCOMPARE(s_planFileTestMessages(), QStringList());
    QCOMPARE(plan->missionController()->visualItems()->count(), 2);
}

void PlanFileTest::doJumpTargets()
{
    auto plan = _newPlan();
    // Jump ids differ from the numbers the items get on loading.
    const QJsonArray items{s_planFileTestSimpleItem(16, 11, 0, 47.41, 8.56, 50),
                           s_planFileTestSimpleItem(16, 12, 0, 47.42, 8.56, 50),
                           s_planFileTestSimpleItem(177, 13, 12, 0, 0, 0)};
    QVERIFY(s_planFileTestWrite(_path("jump.plan"),
                                QJsonDocument(s_planFileTestPlan(s_planFileTestMission(items))).toJson()));
    plan->loadFromFile(_path("jump.plan"));
    QCOMPARE(s_planFileTestMessages(), QStringList());
    QmlObjectListModel *visualItems = plan->missionController()->visualItems();
    QCOMPARE(visualItems->count(), 4);
    QCOMPARE(visualItems->value<SimpleMissionItem>(3)->missionItem().param1(), 2.0);

    QJsonArray missingTarget = items;
    missingTarget[2] = s_planFileTestSimpleItem(177, 13, 7, 0, 0, 0);
    QVERIFY(s_planFileTestWrite(_path("missing.plan"),
                                QJsonDocument(s_planFileTestPlan(s_planFileTestMission(missingTarget))).toJson()));
    plan->loadFromFile(_path("missing.plan"));
    QCOMPARE(s_planFileTestMessages().count(), 1);
    QVERIFY(s_planFileTestMessages().first().endsWith(QStringLiteral("Mission: Could not find doJumpId: 7")));
    QCOMPARE(plan->missionController()->visualItems(), visualItems);
    QCOMPARE(visualItems->count(), 4);

    // A target beyond any int names no item; the plan on screen stays.
    QJsonArray farTarget = items;
    farTarget[2] = s_planFileTestSimpleItem(177, 13, 3.3e33, 0, 0, 0);
    QVERIFY(s_planFileTestWrite(_path("far.plan"),
                                QJsonDocument(s_planFileTestPlan(s_planFileTestMission(farTarget))).toJson()));
    plan->loadFromFile(_path("far.plan"));
    QVERIFY(s_planFileTestMessages().last().endsWith(QStringLiteral("Mission: Could not find doJumpId: -1")));
    QCOMPARE(plan->missionController()->visualItems(), visualItems);
    QCOMPARE(visualItems->count(), 4);
}

void PlanFileTest::capitalTxtIsJson()
{
    const QJsonArray items{s_planFileTestSimpleItem(16, 1, 0, 47.41, 8.56, 50)};
    QVERIFY(s_planFileTestWrite(_path("upper.TXT"),
                                QJsonDocument(s_planFileTestPlan(s_planFileTestMission(items))).toJson()));
    auto plan = _newPlan();
    plan->loadFromFile(_path("upper.TXT"));
    QCOMPARE(s_planFileTestMessages(), QStringList());
    QCOMPARE(plan->missionController()->visualItems()->count(), 2);
    QCOMPARE(plan->currentPlanFile(), _path("upper.plan"));
}

void PlanFileTest::waypointFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("homeLatitude");
    QTest::addColumn<double>("jumpTarget");
    const QByteArray home = "0\t1\t0\t16\t0\t0\t0\t0\t47.1\t8.1\t400\t1\n";
    const QByteArray takeoff = "1\t0\t3\t22\t0\t0\t0\t0\t47.2\t8.2\t30\t1\n";
    const QByteArray waypoint = "2\t0\t3\t16\t0\t0\t0\t0\t47.3\t8.3\t40\t1\n";
    const QByteArray jump = "3\t0\t3\t177\t3\t2\t0\t0\t0\t0\t0\t1\n";
    QTest::newRow("110 home line") << "m.waypoints" << QByteArray("ZVR WPL 110\n" + home + takeoff + waypoint + jump)
                                   << 4 << 47.1 << 3.0;
    QTest::newRow("120 all items, jump plus one")
        << "m.txt" << QByteArray("ZVR WPL 120\n" + home + takeoff + waypoint + jump) << 5 << qQNaN() << 4.0;
    QTest::newRow("110 header only") << "m.txt" << QByteArray("ZVR WPL 110\n") << 1 << qQNaN() << qQNaN();
}

void PlanFileTest::waypointFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, text);
    QFETCH(int, count);
    QFETCH(double, homeLatitude);
    QFETCH(double, jumpTarget);
    QVERIFY(s_planFileTestWrite(_path(name), text));
    auto plan = _newPlan();
    // Opened over another plan, the file replaces all of it: its fence and rally point too.
    _fillPlan(plan.get());
    QCOMPARE(plan->geoFenceController()->polygons()->count(), 1);
    QCOMPARE(plan->rallyPointController()->points()->count(), 1);
    QSignalSpy fileChanged(plan.get(), &PlanMasterController::currentPlanFileChanged);
    plan->loadFromFile(_path(name));
    QCOMPARE(s_planFileTestMessages(), QStringList());
    QCOMPARE(plan->geoFenceController()->polygons()->count(), 0);
    QCOMPARE(plan->rallyPointController()->points()->count(), 0);
    QmlObjectListModel *items = plan->missionController()->visualItems();
    QCOMPARE(items->count(), count);
    if (!qIsNaN(homeLatitude)) {
        QCOMPARE(items->value<MissionSettingsItem>(0)->coordinate().latitude(), homeLatitude);
    }
    if (count > 1) {
        QVERIFY(qobject_cast<TakeoffMissionItem *>(items->get(count == 5 ? 2 : 1)));
    }
    if (!qIsNaN(jumpTarget)) {
        QCOMPARE(items->value<SimpleMissionItem>(count - 1)->missionItem().param1(), jumpTarget);
    }
    QCOMPARE(plan->currentPlanFile(), _path(QStringLiteral("m.plan")));
    QCOMPARE(plan->currentPlanFileName(), QStringLiteral("m"));
    QCOMPARE(fileChanged.count(), 1);
    QVERIFY(!plan->dirtyForSave());
    QVERIFY(plan->dirtyForUpload());
}

void PlanFileTest::otherToolsWaypointFiles_data()
{
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::newRow("three-letter tag") << QByteArray("ABC") << QByteArray("\n");
    QTest::newRow("windows line ends") << QByteArray("ABC") << QByteArray("\r\n");
    QTest::newRow("longer tag") << QByteArray("ABCDEF") << QByteArray("\n");
}

void PlanFileTest::otherToolsWaypointFiles()
{
    QFETCH(QByteArray, tag);
    QFETCH(QByteArray, lineEnd);
    // As other tools write them: fixed decimals, the home line current, take-off without a position.
    const QList<QByteArray> lines{
        tag + " WPL 110",
        "0\t1\t0\t16\t0.00000000\t0.00000000\t0.00000000\t0.00000000\t47.39774160\t8.54559330\t488.000000\t1",
        "1\t0\t3\t22\t15.00000000\t0.00000000\t0.00000000\t0.00000000\t0.00000000\t0.00000000\t30.000000\t1",
        "2\t0\t3\t16\t0.00000000\t0.00000000\t0.00000000\t0.00000000\t47.39870000\t8.54610000\t40.000000\t1",
        "3\t0\t0\t16\t2.00000000\t1.50000000\t0.00000000\t0.00000000\t47.39910000\t8.54700000\t530.000000\t1",
        "4\t0\t3\t19\t30.00000000\t0.00000000\t50.00000000\t1.00000000\t47.39920000\t8.54480000\t45.000000\t1",
        "5\t0\t3\t20\t0.00000000\t0.00000000\t0.00000000\t0.00000000\t0.00000000\t0.00000000\t0.000000\t1"};
    QVERIFY(s_planFileTestWrite(_path("field.waypoints"), lines.join(lineEnd) + lineEnd));

    struct Expected {
        int command;
        int frame;
        std::array<double, 7> params;
    };
    const QList<Expected> expected{
        {MAV_CMD_NAV_TAKEOFF, MAV_FRAME_GLOBAL_RELATIVE_ALT, {15, 0, 0, 0, 0, 0, 30}},
        {MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL_RELATIVE_ALT, {0, 0, 0, 0, 47.3987, 8.5461, 40}},
        {MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL, {2, 1.5, 0, 0, 47.3991, 8.547, 530}},
        {MAV_CMD_NAV_LOITER_TIME, MAV_FRAME_GLOBAL_RELATIVE_ALT, {30, 0, 50, 1, 47.3992, 8.5448, 45}},
        {MAV_CMD_NAV_RETURN_TO_LAUNCH, MAV_FRAME_GLOBAL_RELATIVE_ALT, {0, 0, 0, 0, 0, 0, 0}}};

    auto plan = _newPlan();
    plan->loadFromFile(_path("field.waypoints"));
    QCOMPARE(s_planFileTestMessages(), QStringList());
    QmlObjectListModel *items = plan->missionController()->visualItems();
    QCOMPARE(items->count(), 1 + expected.count());
    QCOMPARE(items->value<MissionSettingsItem>(0)->coordinate(), QGeoCoordinate(47.3977416, 8.5455933, 488));
    QVERIFY(qobject_cast<TakeoffMissionItem *>(items->get(1)));
    for (int i = 0; i < expected.count(); ++i) {
        auto *item = items->value<SimpleMissionItem>(i + 1);
        QVERIFY2(item, qPrintable(QStringLiteral("item %1").arg(i + 1)));
        const MissionItem &read = item->missionItem();
        QCOMPARE(int(read.command()), expected[i].command);
        QCOMPARE(int(read.frame()), expected[i].frame);
        const std::array<double, 7> params{read.param1(), read.param2(), read.param3(), read.param4(),
                                           read.param5(), read.param6(), read.param7()};
        for (int p = 0; p < 7; ++p) {
            QVERIFY2(qFuzzyCompare(1.0 + params[p], 1.0 + expected[i].params[p]),
                     qPrintable(QStringLiteral("item %1 param%2: %3").arg(i + 1).arg(p + 1).arg(params[p])));
        }
        QVERIFY(read.autoContinue());
    }
    QCOMPARE(plan->currentPlanFile(), _path(QStringLiteral("field.plan")));
}

namespace {

// One item line of a waypoint file as the format defines it, read apart from the program.
struct WaypointLine
{
    int command = 0;
    int frame = 0;
    std::array<double, 7> params{};
    bool autoContinue = false;
};

// The item lines of a waypoint file: blank and "#" lines skipped, fields split at any run of
// blanks and tabs; the first is the home line.
QList<WaypointLine> s_planFileTestReadWaypoints(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    QList<WaypointLine> lines;
    const QStringList text = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (int i = 1; i < text.size(); ++i) {
        const QString line = text[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const QStringList fields = line.split(QRegularExpression(QStringLiteral("\\s+")));
        if (fields.size() != 12) {
            return {};
        }
        WaypointLine read;
        read.frame = fields[2].toInt();
        read.command = fields[3].toInt();
        for (int p = 0; p < 7; ++p) {
            read.params[p] = fields[4 + p].toDouble();
        }
        read.autoContinue = fields[11].toInt() == 1;
        lines.append(read);
    }
    return lines;
}

// What the plan sends: its flat mission item list, compared with the file's lines value for
// value (positions to 1e-9 degree, the rest as the mission protocol's floats; the frame where
// the command has a position). Empty when equal.
QString s_planFileTestCompareMission(PlanMasterController *plan, const QList<WaypointLine> &file)
{
    QObject owner;
    QList<MissionItem *> sent;
    MissionController::_convertToMissionItems(plan->missionController()->visualItems(), sent, &owner);
    if (sent.size() != file.size()) {
        return QStringLiteral("%1 items, the file has %2").arg(sent.size()).arg(file.size());
    }
    const auto same = [](double a, double b, bool position) {
        return position ? std::abs(a - b) < 1e-9 : float(a) == float(b);
    };
    for (int i = 0; i < file.size(); ++i) {
        const MissionItem &item = *sent[i];
        const std::array<double, 7> params{item.param1(), item.param2(), item.param3(), item.param4(),
                                           item.param5(), item.param6(), item.param7()};
        if (i == 0) {
            // The planned home: only its position is the file's.
            for (int p = 4; p < 7; ++p) {
                if (!same(params[p], file[0].params[p], p < 6)) {
                    return QStringLiteral("home param%1 %2, the file has %3").arg(p + 1).arg(params[p]).arg(file[0].params[p]);
                }
            }
            continue;
        }
        // The frame of a command without a position is read by no firmware: a section may
        // write its own.
        const bool framed = file[i].command <= MAV_CMD_NAV_LAST;
        if (item.command() != file[i].command || (framed && item.frame() != file[i].frame)
            || item.autoContinue() != file[i].autoContinue) {
            return QStringLiteral("item %1: command %2 frame %3, the file has %4 %5")
                .arg(i).arg(item.command()).arg(item.frame()).arg(file[i].command).arg(file[i].frame);
        }
        for (int p = 0; p < 7; ++p) {
            if (!same(params[p], file[i].params[p], p == 4 || p == 5)) {
                return QStringLiteral("item %1 param%2 %3, the file has %4").arg(i).arg(p + 1).arg(params[p]).arg(file[i].params[p]);
            }
        }
    }
    return QString();
}

} // namespace

void PlanFileTest::waypointFileShapes_data()
{
    // Files of the shapes other tools write, in test/MissionManager/PlanEditing/waypoint-files.
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("vehicleType");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("patterns");
    const int px4 = MAV_AUTOPILOT_PX4;
    const int ardupilot = MAV_AUTOPILOT_ARDUPILOTMEGA;
    QTest::newRow("comments and blank lines") << "comments-and-blank-lines.waypoints" << ardupilot << int(MAV_TYPE_QUADROTOR) << QString() << 0;
    QTest::newRow("blank-separated fields") << "blank-separated-fields.waypoints" << px4 << int(MAV_TYPE_QUADROTOR) << QString() << 0;
    QTest::newRow("takeoff position, home 0,0") << "takeoff-position-home-unknown.waypoints" << ardupilot << int(MAV_TYPE_QUADROTOR) << QString() << 0;
    QTest::newRow("plane landing, its own values") << "plane-landing-own-values.waypoints" << ardupilot << int(MAV_TYPE_FIXED_WING) << QString() << 0;
    QTest::newRow("plane landing pattern") << "plane-landing-pattern.waypoints" << ardupilot << int(MAV_TYPE_FIXED_WING) << QString() << 1;
    QTest::newRow("fence") << "fence.waypoints" << ardupilot << int(MAV_TYPE_QUADROTOR)
                           << QStringLiteral("This file holds a geofence, not a mission.") << 0;
    QTest::newRow("rally points") << "rally-points.waypoints" << ardupilot << int(MAV_TYPE_QUADROTOR)
                                  << QStringLiteral("This file holds rally points, not a mission.") << 0;
}

void PlanFileTest::waypointFileShapes()
{
    QFETCH(QString, file);
    QFETCH(int, firmware);
    QFETCH(int, vehicleType);
    QFETCH(QString, error);
    QFETCH(int, patterns);
    const QString path = zvrSourcePath(QStringLiteral("test/MissionManager/PlanEditing/waypoint-files/") + file);
    auto plan = PlanTestSupport::offlinePlan(MAV_AUTOPILOT(firmware), MAV_TYPE(vehicleType));
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    plan->startStaticActiveVehicle(nullptr);
    plan->loadFromFile(path);
    if (!error.isEmpty()) {
        QCOMPARE(s_planFileTestMessages().count(), 1);
        QVERIFY2(s_planFileTestMessages().first().endsWith(QStringLiteral("Mission: ") + error),
                 qPrintable(s_planFileTestMessages().first()));
        QCOMPARE(plan->missionController()->visualItems()->count(), 1);
        return;
    }
    QCOMPARE(s_planFileTestMessages(), QStringList());
    const QList<WaypointLine> lines = s_planFileTestReadWaypoints(path);
    QVERIFY(lines.size() > 2);
    QString difference = s_planFileTestCompareMission(plan.get(), lines);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // A landing pattern stands in for its items only where it gives them back unchanged.
    QmlObjectListModel *items = plan->missionController()->visualItems();
    int complexItems = 0;
    for (int i = 1; i < items->count(); ++i) { // after the mission settings
        complexItems += qobject_cast<ComplexMissionItem *>(items->get(i)) ? 1 : 0;
    }
    QCOMPARE(complexItems, patterns);

    // Saved as a plan and opened again, every value stays.
    QVERIFY(plan->saveToFile(_path(QStringLiteral("again.plan"))));
    auto again = PlanTestSupport::offlinePlan(MAV_AUTOPILOT(firmware), MAV_TYPE(vehicleType));
    PlanTestSupport::dropTerrainPathQueries(again.get());
    again->startStaticActiveVehicle(nullptr);
    again->loadFromFile(_path(QStringLiteral("again.plan")));
    QCOMPARE(s_planFileTestMessages(), QStringList());
    difference = s_planFileTestCompareMission(again.get(), lines);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void PlanFileTest::hugeFileFailsEarly_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("waypoint file") << "huge.waypoints";
    QTest::newRow("plan file") << "huge.plan";
}

void PlanFileTest::hugeFileFailsEarly()
{
    QFETCH(QString, name);
    // 2 GB without a line break (sparse: nothing is written) is refused before it is read.
    QFile file(_path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(qint64(2) * 1024 * 1024 * 1024));
    file.close();
    auto plan = _newPlan();
    _fillPlan(plan.get());
    plan->loadFromFile(file.fileName());
    QCOMPARE(s_planFileTestMessages().count(), 1);
    QVERIFY2(s_planFileTestMessages().first().contains(QStringLiteral("larger than")),
             qPrintable(s_planFileTestMessages().first()));
    QCOMPARE(plan->missionController()->visualItems()->count(), 5);
}

void PlanFileTest::waypointHeaderRefused_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::newRow("other version") << QByteArray("ZVR WPL 100");
    QTest::newRow("two fields") << QByteArray("ZVR WPL");
    QTest::newRow("empty field") << QByteArray("ZVR  WPL 110");
    QTest::newRow("no tag") << QByteArray(" WPL 110");
    QTest::newRow("other word") << QByteArray("ABC WAY 110");
    // Only this program's files number jump targets the "120" way.
    QTest::newRow("other tag, 120") << QByteArray("ABC WPL 120");
}

void PlanFileTest::waypointHeaderRefused()
{
    QFETCH(QByteArray, header);
    QVERIFY(s_planFileTestWrite(_path("bad.waypoints"), header + "\n1\t0\t3\t16\t0\t0\t0\t0\t47.3\t8.3\t40\t1\n"));
    auto plan = _newPlan();
    _fillPlan(plan.get());
    plan->missionController()->setGlobalAltitudeFrame(PlanAltitude::AltitudeFrameAbsolute);
    plan->loadFromFile(_path("bad.waypoints"));
    QCOMPARE(s_planFileTestMessages().count(), 1);
    QVERIFY(s_planFileTestMessages().first().endsWith(
        QStringLiteral("Mission: The mission file is not compatible with this version of %1.")
            .arg(QCoreApplication::applicationName())));
    QCOMPARE(plan->missionController()->visualItems()->count(), 5);
    QCOMPARE(plan->missionController()->globalAltitudeFrame(), PlanAltitude::AltitudeFrameAbsolute);
    QCOMPARE(plan->geoFenceController()->polygons()->count(), 1);
    QCOMPARE(plan->rallyPointController()->points()->count(), 1);
}

void PlanFileTest::failedWriteKeepsOldFile()
{
    auto plan = _newPlan();
    QVERIFY(plan->saveToFile(_path("old.plan")));
    const QByteArray old = s_planFileTestRead(_path("old.plan"));
    _fillPlan(plan.get());
    QVERIFY(plan->dirtyForSave());

    // A folder that takes no new entry, while the old file itself stays writable in place:
    // a save that rewrote the old file directly would succeed and lose it on a later fault.
    if (!s_planFileTestSetImmutable(_dir->path(), true)) {
        QSKIP("this file system or user cannot mark a folder immutable");
    }
    const bool saved = plan->saveToFile(_path("old.plan"));
    QVERIFY(s_planFileTestSetImmutable(_dir->path(), false));

    QVERIFY(!saved);
    QCOMPARE(s_planFileTestMessages().count(), 1);
    QVERIFY(s_planFileTestMessages().first().startsWith(QStringLiteral("Plan save error ")));
    QCOMPARE(s_planFileTestRead(_path("old.plan")), old);
    QVERIFY(plan->dirtyForSave());
    QCOMPARE(QDir(_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("old.plan")});
}

void PlanFileTest::failedCommitSaysWhy()
{
    // A small plan is buffered and fails only when committed, as on a full disk; a file-size
    // limit makes the kernel refuse it the same way (root ignores permissions).
    auto plan = _newPlan();
    QVERIFY(plan->saveToFile(_path("old.plan")));
    const QByteArray old = s_planFileTestRead(_path("old.plan"));
    plan->missionController()->insertSimpleMissionItem(QGeoCoordinate(47.402, 8.552), -1);
    struct rlimit saved {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto *previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    limited.rlim_cur = 200;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool written = plan->saveToFile(_path("old.plan"));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!written);
    QCOMPARE(s_planFileTestMessages().count(), 1);
    const QString message = s_planFileTestMessages().first();
    QVERIFY2(!message.endsWith(QStringLiteral("Unknown error")), qPrintable(message));
    QVERIFY2(message.endsWith(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(message));
    QCOMPARE(s_planFileTestRead(_path("old.plan")), old);
}

void PlanFileTest::nonAsciiPath()
{
    const QString path = _path(QStringLiteral("Миссия.waypoints"));
    QVERIFY(s_planFileTestWrite(path, "ZVR WPL 110\n"));
    auto plan = _newPlan();
    plan->loadFromFile(path);
    QCOMPARE(s_planFileTestMessages(), QStringList());
    QCOMPARE(plan->currentPlanFile(), _path(QStringLiteral("Миссия.plan")));
    QCOMPARE(plan->currentPlanFileName(), QStringLiteral("Миссия"));
    QVERIFY(plan->saveToCurrent());
    QVERIFY(QFile::exists(_path(QStringLiteral("Миссия.plan"))));
}

void PlanFileTest::badFenceSectionLeavesPlan()
{
    PlanTestSupport::setOfflineVehicle(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    auto plan = _newPlan();
    _fillPlan(plan.get());
    plan->missionController()->setGlobalAltitudeFrame(PlanAltitude::AltitudeFrameRelative);
    QVERIFY(plan->saveToFile(_path("kept.plan")));
    AppSettings *settings = SettingsManager::instance()->appSettings();
    const QVariant cruise = settings->offlineEditingCruiseSpeed()->rawValue();
    const QVariant hover = settings->offlineEditingHoverSpeed()->rawValue();

    QJsonObject mission = s_planFileTestMission(QJsonArray{s_planFileTestSimpleItem(16, 1, 0, 47.41, 8.56, 50)});
    mission["firmwareType"] = int(MAV_AUTOPILOT_ARDUPILOTMEGA);
    mission["vehicleType"] = int(MAV_TYPE_FIXED_WING);
    mission["cruiseSpeed"] = 31.0;
    mission["hoverSpeed"] = -2.0;
    mission["globalPlanAltitudeMode"] = int(PlanAltitude::AltitudeFrameAbsolute);
    const QJsonObject badFence{{"version", 2}, {"polygons", "not an array"}};
    QVERIFY(s_planFileTestWrite(_path("badfence.plan"), QJsonDocument(s_planFileTestPlan(mission, badFence)).toJson()));
    plan->loadFromFile(_path("badfence.plan"));

    QCOMPARE(s_planFileTestMessages().count(), 1);
    QCOMPARE(plan->missionController()->visualItems()->count(), 5);
    QVERIFY(plan->missionController()->takeoffMissionItem());
    QCOMPARE(plan->geoFenceController()->polygons()->count(), 1);
    QCOMPARE(plan->missionController()->globalAltitudeFrame(), PlanAltitude::AltitudeFrameRelative);
    QCOMPARE(int(plan->controllerVehicle()->firmwareType()), int(MAV_AUTOPILOT_PX4));
    QCOMPARE(int(plan->controllerVehicle()->vehicleType()), int(MAV_TYPE_QUADROTOR));
    QCOMPARE(settings->offlineEditingFirmwareClass()->rawValue().toInt(), int(MAV_AUTOPILOT_PX4));
    QCOMPARE(settings->offlineEditingVehicleClass()->rawValue().toInt(), int(MAV_TYPE_QUADROTOR));
    QCOMPARE(settings->offlineEditingCruiseSpeed()->rawValue(), cruise);
    QCOMPARE(settings->offlineEditingHoverSpeed()->rawValue(), hover);
    QCOMPARE(plan->currentPlanFileName(), QStringLiteral("kept"));
    QVERIFY(!plan->dirtyForSave());

    // A good file afterwards: a speed of zero or less is not written to the settings.
    QVERIFY(s_planFileTestWrite(_path("speeds.plan"), QJsonDocument(s_planFileTestPlan(mission)).toJson()));
    plan->loadFromFile(_path("speeds.plan"));
    QCOMPARE(s_planFileTestMessages().count(), 1);
    QCOMPARE(settings->offlineEditingCruiseSpeed()->rawValue().toDouble(), 31.0);
    QCOMPARE(settings->offlineEditingHoverSpeed()->rawValue(), hover);
    QCOMPARE(int(plan->controllerVehicle()->vehicleType()), int(MAV_TYPE_FIXED_WING));
}

ZVR_VEHICLE_TEST_MAIN(PlanFileTest)
#include "PlanFileTest.moc"
