#include "../../Vehicle/VehicleTestSupport.h"

#include "MissionCmdParamInfo.h"
#include "MissionCommandList.h"
#include "MissionCommandTree.h"
#include "MissionCommandUIInfo.h"
#include "PlanViewSettings.h"
#include "Vehicle.h"
#include "ZvrTestMain.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>

using namespace VehicleTestSupport;

namespace {

QStringList s_loadedFiles;
QStringList s_listWarnings;
QtMessageHandler s_previousHandler = nullptr;

void recordListMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && QLatin1String(context.category) == QLatin1String("MissionManager.MissionCommandList")) {
        if (type == QtDebugMsg && message.startsWith(QLatin1String("Loading"))) {
            s_loadedFiles.append(message.section(QLatin1Char('"'), 1, 1));
        } else if (type == QtWarningMsg) {
            s_listWarnings.append(message);
        }
    }
    s_previousHandler(type, context, message);
}

QList<int> ids(const QVariantList &infos)
{
    QList<int> result;
    for (const QVariant &info : infos) {
        result.append(info.value<MissionCommandUIInfo *>()->command());
    }
    return result;
}

} // namespace

// The catalogue on the real MavCmdInfo files and firmware plugins.
class MissionCommandTreeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void namesFromBaseFile();
    void categories_data();
    void categories();
    void waypointParamsShown_data();
    void waypointParamsShown();
    void arduPilotMultiRotorTakeoff();
    void genericFirmwareAdmitsEverything();
    void vtolMode();
    void flyThroughFilter();
    void airshipGetsFirmwareCommonOnly();
    void conditionGateReadEachCall();
    void eachFileReadOnce();
    void brokenFileContributesNothing_data();
    void brokenFileContributesNothing();

private:
    Vehicle *_vehicle(MAV_AUTOPILOT autopilot, MAV_TYPE type) { return new Vehicle(autopilot, type, this); }
    static QList<int> _shownParams(MissionCommandUIInfo *uiInfo);

    QTemporaryDir _settingsDir;
};

void MissionCommandTreeTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
    QLoggingCategory::setFilterRules(QStringLiteral("MissionManager.MissionCommandList.debug=true"));
    s_previousHandler = qInstallMessageHandler(recordListMessages);
    QVERIFY(MissionCommandTree::instance());
}

void MissionCommandTreeTest::cleanupTestCase()
{
    qInstallMessageHandler(s_previousHandler);
}

QList<int> MissionCommandTreeTest::_shownParams(MissionCommandUIInfo *uiInfo)
{
    QList<int> shownParams;
    for (int param = 1; param <= 7; ++param) {
        bool shown = false;
        uiInfo->paramInfoForIndex(param, shown);
        if (shown) {
            shownParams.append(param);
        }
    }
    return shownParams;
}

void MissionCommandTreeTest::namesFromBaseFile()
{
    MissionCommandTree *tree = MissionCommandTree::instance();
    QCOMPARE(tree->friendlyName(MAV_CMD_NAV_WAYPOINT), QStringLiteral("Waypoint"));
    QCOMPARE(tree->rawName(MAV_CMD_NAV_WAYPOINT), QStringLiteral("MAV_CMD_NAV_WAYPOINT"));
    QCOMPARE(tree->friendlyName(12345), QStringLiteral("MAV_CMD(12345)"));
    QCOMPARE(tree->rawName(12345), QStringLiteral("MAV_CMD(12345)"));
    // Commands the vehicle sends but no mission holds.
    for (int command : {34, 224, 401, 519}) {
        QCOMPARE(tree->rawName(command), QStringLiteral("MAV_CMD(%1)").arg(command));
    }
    // The second of the two set-mode objects is the one kept.
    QCOMPARE(tree->friendlyName(MAV_CMD_DO_SET_MODE), QStringLiteral("Set flight mode"));
    QVERIFY(tree->isLandCommand(MAV_CMD_NAV_VTOL_LAND));
    QVERIFY(tree->isTakeoffCommand(MAV_CMD_NAV_TAKEOFF));
    QVERIFY(!tree->isTakeoffCommand(MAV_CMD_NAV_LAND));
    QVERIFY(!tree->isLandCommand(static_cast<MAV_CMD>(12345)));

    const QList<MAV_CMD> all = tree->allCommandIds();
    QCOMPARE(all.count(), 89);
    QVERIFY(std::is_sorted(all.cbegin(), all.cend()));
    QCOMPARE(all.first(), MAV_CMD_NAV_WAYPOINT);
    QCOMPARE(int(all.last()), 30002);
}

void MissionCommandTreeTest::categories_data()
{
    QTest::addColumn<int>("autopilot");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("categories");

    QTest::newRow("PX4 multirotor") << int(MAV_AUTOPILOT_PX4) << int(MAV_TYPE_QUADROTOR)
                                    << QStringList({"Basic", "Loiter", "Advanced", "Conditionals", "Flight control",
                                                    "Camera", "All commands"});
    QTest::newRow("ArduPilot fixed wing") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << int(MAV_TYPE_FIXED_WING)
                                          << QStringList({"Basic", "Loiter", "Flight control", "Advanced",
                                                          "Conditionals", "Camera", "Safety", "All commands"});
    QTest::newRow("ArduPilot VTOL") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << int(MAV_TYPE_VTOL_TILTROTOR)
                                    << QStringList({"Basic", "Loiter", "Flight control", "VTOL", "Advanced",
                                                    "Conditionals", "Camera", "Safety", "All commands"});
    QTest::newRow("generic firmware") << int(MAV_AUTOPILOT_GENERIC) << int(MAV_TYPE_QUADROTOR)
                                      << QStringList({"All commands"});
}

void MissionCommandTreeTest::categories()
{
    QFETCH(int, autopilot);
    QFETCH(int, type);
    QFETCH(QStringList, categories);

    Vehicle *vehicle = _vehicle(static_cast<MAV_AUTOPILOT>(autopilot), static_cast<MAV_TYPE>(type));
    QCOMPARE(MissionCommandTree::instance()->categoriesForVehicle(vehicle), categories);
}

void MissionCommandTreeTest::waypointParamsShown_data()
{
    QTest::addColumn<int>("autopilot");
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("shown");

    QTest::newRow("PX4 multirotor") << int(MAV_AUTOPILOT_PX4) << int(MAV_TYPE_QUADROTOR) << QList<int>({1, 4});
    QTest::newRow("ArduPilot fixed wing") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << int(MAV_TYPE_FIXED_WING) << QList<int>();
    QTest::newRow("ArduPilot multirotor") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << int(MAV_TYPE_HEXAROTOR) << QList<int>({1});
    QTest::newRow("generic rover") << int(MAV_AUTOPILOT_GENERIC) << int(MAV_TYPE_GROUND_ROVER) << QList<int>({1, 2, 3, 4});
}

void MissionCommandTreeTest::waypointParamsShown()
{
    QFETCH(int, autopilot);
    QFETCH(int, type);
    QFETCH(QList<int>, shown);

    Vehicle *vehicle = _vehicle(static_cast<MAV_AUTOPILOT>(autopilot), static_cast<MAV_TYPE>(type));
    MissionCommandUIInfo *waypoint = MissionCommandTree::instance()->getUIInfo(vehicle, 0, MAV_CMD_NAV_WAYPOINT);
    QVERIFY(waypoint);
    QCOMPARE(_shownParams(waypoint), shown);
    QCOMPARE(waypoint->friendlyName(), QStringLiteral("Waypoint"));
}

void MissionCommandTreeTest::arduPilotMultiRotorTakeoff()
{
    Vehicle *vehicle = _vehicle(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    MissionCommandUIInfo *takeoff = MissionCommandTree::instance()->getUIInfo(vehicle, 0, MAV_CMD_NAV_TAKEOFF);
    QVERIFY(takeoff);
    QVERIFY(takeoff->description().contains(QLatin1String("current position")));
    QVERIFY(!takeoff->specifiesCoordinate());
    QVERIFY(takeoff->specifiesAltitudeOnly());
    QVERIFY(takeoff->isTakeoffCommand());
    bool shown = true;
    MissionCmdParamInfo *yaw = takeoff->paramInfoForIndex(4, shown);
    QVERIFY(yaw);
    QCOMPARE(yaw->label(), QStringLiteral("Yaw"));
    QVERIFY(!shown);

    // The base description is not touched by the merge.
    Vehicle *generic = _vehicle(MAV_AUTOPILOT_GENERIC, MAV_TYPE_GENERIC);
    QVERIFY(MissionCommandTree::instance()->getUIInfo(generic, 0, MAV_CMD_NAV_TAKEOFF)->specifiesCoordinate());
}

void MissionCommandTreeTest::genericFirmwareAdmitsEverything()
{
    Vehicle *vehicle = _vehicle(MAV_AUTOPILOT_GENERIC, MAV_TYPE_QUADROTOR);
    const QVariantList camera = MissionCommandTree::instance()->getCommandsForCategory(vehicle, QStringLiteral("Camera"), true);
    QCOMPARE(ids(camera), QList<int>({195, 196, 197, 201, 202, 203, 206, 530, 2000, 2001, 2500, 2501}));
    QCOMPARE(MissionCommandTree::instance()->getCommandsForCategory(vehicle, QStringLiteral("All commands"), true).count(), 89);
    QVERIFY(MissionCommandTree::instance()->getCommandsForCategory(vehicle, QStringLiteral("No such"), true).isEmpty());
}

void MissionCommandTreeTest::vtolMode()
{
    MissionCommandTree *tree = MissionCommandTree::instance();
    Vehicle *vehicle = _vehicle(MAV_AUTOPILOT_PX4, MAV_TYPE_VTOL_TAILSITTER_QUADROTOR);
    // As a multirotor the loiter hides its radius; as a VTOL it does not.
    MissionCommandUIInfo *asMultiRotor = tree->getUIInfo(vehicle, ZVRMAVLink::VehicleClassMultiRotor, MAV_CMD_NAV_LOITER_UNLIM);
    MissionCommandUIInfo *asVtol = tree->getUIInfo(vehicle, 0, MAV_CMD_NAV_LOITER_UNLIM);
    QVERIFY(asMultiRotor && asVtol && asMultiRotor != asVtol);
    QCOMPARE(_shownParams(asMultiRotor), QList<int>({4}));
    QCOMPARE(_shownParams(asVtol), QList<int>({3, 4}));
    QCOMPARE(tree->getUIInfo(vehicle, ZVRMAVLink::VehicleClassMultiRotor, MAV_CMD_NAV_LOITER_UNLIM),
             tree->getUIInfo(_vehicle(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR), 0, MAV_CMD_NAV_LOITER_UNLIM));
    // A non-VTOL vehicle ignores the mode.
    Vehicle *plane = _vehicle(MAV_AUTOPILOT_PX4, MAV_TYPE_FIXED_WING);
    QCOMPARE(tree->getUIInfo(plane, ZVRMAVLink::VehicleClassMultiRotor, MAV_CMD_NAV_WAYPOINT),
             tree->getUIInfo(plane, 0, MAV_CMD_NAV_WAYPOINT));
    QVERIFY(tree->categoriesForVehicle(vehicle).contains(QStringLiteral("VTOL")));
    QVERIFY(!tree->getUIInfo(vehicle, 0, static_cast<MAV_CMD>(12345)));
}

void MissionCommandTreeTest::flyThroughFilter()
{
    MissionCommandTree *tree = MissionCommandTree::instance();
    Vehicle *vehicle = _vehicle(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    const QList<int> all = ids(tree->getCommandsForCategory(vehicle, QStringLiteral("All commands"), true));
    const QList<int> noFlyThrough = ids(tree->getCommandsForCategory(vehicle, QStringLiteral("All commands"), false));
    QVERIFY(std::is_sorted(all.cbegin(), all.cend()));
    for (int flownThrough : {16, 17, 19, 21, 22, 31}) {
        QVERIFY2(all.contains(flownThrough), qPrintable(QString::number(flownThrough)));
        QVERIFY2(!noFlyThrough.contains(flownThrough), qPrintable(QString::number(flownThrough)));
    }
    for (int kept : {20, 178, 179, 189, 195, 2000}) {
        QVERIFY2(noFlyThrough.contains(kept), qPrintable(QString::number(kept)));
    }
    // Supported by PX4 only: nothing outside its list.
    QVERIFY(!all.contains(18));
    QVERIFY(!all.contains(4501));
}

void MissionCommandTreeTest::airshipGetsFirmwareCommonOnly()
{
    Vehicle *vehicle = _vehicle(MAV_AUTOPILOT_PX4, MAV_TYPE_AIRSHIP);
    MissionCommandUIInfo *waypoint = MissionCommandTree::instance()->getUIInfo(vehicle, 0, MAV_CMD_NAV_WAYPOINT);
    QVERIFY(waypoint);
    QCOMPARE(_shownParams(waypoint), QList<int>({1, 4}));
    MissionCommandUIInfo *landStart = MissionCommandTree::instance()->getUIInfo(vehicle, 0, MAV_CMD_DO_LAND_START);
    QVERIFY(!landStart->specifiesCoordinate());
}

void MissionCommandTreeTest::conditionGateReadEachCall()
{
    MissionCommandTree *tree = MissionCommandTree::instance();
    Vehicle *vehicle = _vehicle(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_GROUND_ROVER);
    const QStringList categories = tree->categoriesForVehicle(vehicle);
    Fact *useConditionGate = SettingsManager::instance()->planViewSettings()->useConditionGate();
    useConditionGate->setRawValue(true);
    const QList<int> conditionals = ids(tree->getCommandsForCategory(vehicle, QStringLiteral("Conditionals"), true));
    useConditionGate->setRawValue(false);
    QCOMPARE(conditionals, QList<int>({114, 115, 4501}));
    QCOMPARE(tree->categoriesForVehicle(vehicle), categories); // built once, kept
    QVERIFY(!ids(tree->getCommandsForCategory(vehicle, QStringLiteral("Conditionals"), true)).contains(4501));
}

void MissionCommandTreeTest::eachFileReadOnce()
{
    QStringList expected;
    for (const QString &prefix : {QString(), QStringLiteral("APM-"), QStringLiteral("PX4-")}) {
        for (const char *vehicleClass : {"Common", "FixedWing", "MultiRotor", "Rover", "Sub", "VTOL"}) {
            expected.append(QStringLiteral(":/json/%1MavCmdInfo%2.json").arg(prefix, QLatin1String(vehicleClass)));
        }
    }
    QStringList loaded = s_loadedFiles;
    loaded.sort();
    expected.sort();
    QCOMPARE(loaded, expected);
    QVERIFY2(s_listWarnings.isEmpty(), qPrintable(s_listWarnings.join('\n')));
}

void MissionCommandTreeTest::brokenFileContributesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("firstKept");
    QTest::addColumn<QString>("warning");

    const QByteArray header = R"("fileType": "MavCmdInfo", "version": 1,)";
    QTest::newRow("bad element after a good one")
        << QByteArray("{" + header + R"("mavCmdInfo": [{"id": 16, "rawName": "A"}, {"id": 17}]})") << true
        << QStringLiteral("The following required keys are missing: rawName");
    QTest::newRow("element not an object")
        << QByteArray("{" + header + R"("mavCmdInfo": [{"id": 16, "rawName": "A"}, 5]})") << true
        << QStringLiteral("mavCmdArray should contain objects");
    QTest::newRow("not an array") << QByteArray("{" + header + R"("mavCmdInfo": {}})") << false
                                  << QStringLiteral("mavCmdInfo not array");
    QTest::newRow("wrong file type") << QByteArray(R"({"fileType": "Plan", "version": 1, "mavCmdInfo": []})") << false
                                     << QStringLiteral("Internal Error: ");
    QTest::newRow("not json") << QByteArray("{ nope") << false << QStringLiteral("Internal Error: ");
}

void MissionCommandTreeTest::brokenFileContributesNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, firstKept);
    QFETCH(QString, warning);

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("broken.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    s_listWarnings.clear();
    MissionCommandList list(file.fileName(), true);
    QVERIFY(list.commandIdList().isEmpty());
    QCOMPARE(list.uiInfoForCommand(MAV_CMD_NAV_WAYPOINT) != nullptr, firstKept);
    QCOMPARE(s_listWarnings.count(), 1);
    QVERIFY2(s_listWarnings.first().contains(warning), qPrintable(s_listWarnings.first()));
    s_listWarnings.clear();
}

// The catalogue goes with the application object and a later instance() makes a new one
// (empty: the firmware plugins went with the first application).
static bool recreatedAfterApplication(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QPointer<MissionCommandTree> tree = MissionCommandTree::instance();
    return tree && tree->rawName(MAV_CMD_NAV_LAND) == QLatin1String("MAV_CMD(21)")
           && tree->categoriesForVehicle(nullptr).isEmpty();
}

ZVR_TEST_MAIN_FUNCTION(MissionCommandTreeTest)
{
    int result = 0;
    QPointer<MissionCommandTree> first;
    {
        QCoreApplication app(argc, argv);
        MissionCommandTreeTest test;
        result = QTest::qExec(&test, argc, argv);
        first = MissionCommandTree::instance();
    }
    if (first) {
        qWarning("FAIL: the catalogue outlived the application object");
        return 1;
    }
    if (!recreatedAfterApplication(argc, argv)) {
        qWarning("FAIL: no new catalogue after the application object went");
        return 1;
    }
    return result;
}

#include "MissionCommandTreeTest.moc"
