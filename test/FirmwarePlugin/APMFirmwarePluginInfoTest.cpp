#include <QtCore/QUrl>
#include <QtTest/QTest>

#include <memory>

#include "../Vehicle/ConnectedSimulatedVehicle.h"
#include "APMFirmwarePlugin.h"
#include "APMParameterMetaData.h"
#include "Fact.h"
#include "FollowMe.h"
#include "LoopbackHttpServer.h"
#include "ZVRFileDownload.h"
#include "ParameterManager.h"
#include "PlanViewSettings.h"

using namespace ConnectedSimulatedVehicle;

namespace {

// The ArduPilot plugin with its version file on the loopback server.
class LoopbackVersionPlugin : public APMFirmwarePlugin
{
public:
    QString url;
    QString _getLatestVersionFileUrl(Vehicle *) const override { return url; }
};

APMFirmwarePlugin *apmPlugin(Vehicle *vehicle)
{
    return qobject_cast<APMFirmwarePlugin *>(vehicle->firmwarePlugin());
}

} // namespace

// What the ArduPilot plugin answers about mission commands, metadata files, the Hobbs meter,
// the gripper and the toolbar; the ground position it sends for Follow Me; the
// latest-firmware notice.
class APMFirmwarePluginInfoTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void missionCommands();
    void missionCommandOverrides();
    void metaDataFile_data();
    void metaDataFile();
    void metaDataLoadedForVersion();
    void hobbsMeterAndGripper();
    void indicators();
    void followMeReport();
    void latestStableNotice_data();
    void latestStableNotice();
    void latestStableDownloadFailure();
    void latestStableOncePerFile_data();
    void latestStableOncePerFile();
    void versionCompare_data();
    void versionCompare();

private:
    std::unique_ptr<Vehicle> offlineVehicle(MAV_TYPE type, int major = 4, int minor = 5, int patch = 7,
                                            int versionType = FIRMWARE_VERSION_TYPE_OFFICIAL);
};

void APMFirmwarePluginInfoTest::initTestCase()
{
    QVERIFY(initServices());
}

void APMFirmwarePluginInfoTest::cleanup()
{
    SettingsManager::instance()->planViewSettings()->useConditionGate()->setRawValue(false);
    app()->messages.clear();
}

std::unique_ptr<Vehicle> APMFirmwarePluginInfoTest::offlineVehicle(MAV_TYPE type, int major, int minor, int patch,
                                                                   int versionType)
{
    auto vehicle = std::make_unique<Vehicle>(MAV_AUTOPILOT_ARDUPILOTMEGA, type);
    vehicle->autopilotInfo()->setFirmwareVersion(major, minor, patch, versionType);
    return vehicle;
}

void APMFirmwarePluginInfoTest::missionCommands()
{
    const auto vehicle = offlineVehicle(MAV_TYPE_QUADROTOR);
    APMFirmwarePlugin *plugin = apmPlugin(vehicle.get());
    QVERIFY(plugin);

    const QList<MAV_CMD> sub = plugin->supportedMissionCommands(ZVRMAVLink::VehicleClassSub);
    QCOMPARE(sub.size(), 38);
    QCOMPARE(sub.first(), MAV_CMD_NAV_WAYPOINT);
    QCOMPARE(sub.last(), MAV_CMD_DO_AUTOTUNE_ENABLE);
    QCOMPARE(plugin->supportedMissionCommands(ZVRMAVLink::VehicleClassRoverBoat), sub);

    const QList<MAV_CMD> multiRotor = plugin->supportedMissionCommands(ZVRMAVLink::VehicleClassMultiRotor);
    QCOMPARE(multiRotor.mid(0, 38), sub);
    QCOMPARE(multiRotor.mid(38), (QList<MAV_CMD>{MAV_CMD_NAV_LAND, MAV_CMD_NAV_TAKEOFF}));

    SettingsManager::instance()->planViewSettings()->useConditionGate()->setRawValue(true);
    const QList<MAV_CMD> vtol = plugin->supportedMissionCommands(ZVRMAVLink::VehicleClassVTOL);
    QCOMPARE(vtol.mid(0, 38), sub);
    QCOMPARE(vtol.mid(38), (QList<MAV_CMD>{MAV_CMD_NAV_VTOL_TAKEOFF, MAV_CMD_NAV_VTOL_LAND, MAV_CMD_DO_VTOL_TRANSITION,
                                           MAV_CMD_NAV_LAND, MAV_CMD_NAV_TAKEOFF, MAV_CMD_CONDITION_GATE}));
}

void APMFirmwarePluginInfoTest::missionCommandOverrides()
{
    const auto vehicle = offlineVehicle(MAV_TYPE_QUADROTOR);
    APMFirmwarePlugin *plugin = apmPlugin(vehicle.get());
    QCOMPARE(plugin->missionCommandOverrides(ZVRMAVLink::VehicleClassVTOL), QStringLiteral(":/json/APM-MavCmdInfoVTOL.json"));
    QCOMPARE(plugin->missionCommandOverrides(ZVRMAVLink::VehicleClassRoverBoat),
             QStringLiteral(":/json/APM-MavCmdInfoRover.json"));
    QTest::ignoreMessage(QtWarningMsg, "APMFirmwarePlugin::missionCommandOverrides called with bad VehicleClass_t: 7");
    QVERIFY(plugin->missionCommandOverrides(ZVRMAVLink::VehicleClassAirship).isEmpty());
}

void APMFirmwarePluginInfoTest::metaDataFile_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("file");

    QTest::newRow("rover 4.3 takes 4.2") << int(MAV_TYPE_GROUND_ROVER) << 4 << 3 << "Rover.4.2";
    QTest::newRow("boat 4.8") << int(MAV_TYPE_SURFACE_BOAT) << 4 << 8 << "Rover.4.8";
    QTest::newRow("copter 3.6 takes the lowest 4.x") << int(MAV_TYPE_QUADROTOR) << 3 << 6 << "Copter.4.0";
    QTest::newRow("copter 4.9 takes 4.8") << int(MAV_TYPE_HEXAROTOR) << 4 << 9 << "Copter.4.8";
    QTest::newRow("copter 5.1 walks down to 4.8") << int(MAV_TYPE_QUADROTOR) << 5 << 1 << "Copter.4.8";
    // Minor 0 walks down too, not to the lowest 4.x file.
    QTest::newRow("copter 5.0 walks down to 4.8") << int(MAV_TYPE_QUADROTOR) << 5 << 0 << "Copter.4.8";
    QTest::newRow("unknown version takes the lowest 4.x") << int(MAV_TYPE_QUADROTOR) << -1 << -1 << "Copter.4.0";
    QTest::newRow("copter 4.0") << int(MAV_TYPE_QUADROTOR) << 4 << 0 << "Copter.4.0";
    QTest::newRow("sub 4.3 takes 4.1") << int(MAV_TYPE_SUBMARINE) << 4 << 3 << "Sub.4.1";
    QTest::newRow("vtol is a plane") << 20 << 4 << 6 << "Plane.4.6";
    QTest::newRow("antenna tracker has none") << int(MAV_TYPE_ANTENNA_TRACKER) << 4 << 6 << "";
}

void APMFirmwarePluginInfoTest::metaDataFile()
{
    QFETCH(int, type);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(QString, file);

    const auto vehicle = offlineVehicle(static_cast<MAV_TYPE>(type), major, minor);
    // An antenna tracker gets no ArduPilot plugin of its own: ask the copter's.
    const auto copter = offlineVehicle(MAV_TYPE_QUADROTOR);
    APMFirmwarePlugin *plugin = apmPlugin(copter.get());
    QVERIFY(plugin);
    if (file.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, "APMFirmwarePlugin::_vehicleClassToString called with bad VehicleClass_t: 0");
        QTest::ignoreMessage(QtWarningMsg,
                             "APMFirmwarePlugin::_internalParameterMetaDataFile called with bad VehicleClass_t: 0");
        QVERIFY(plugin->_internalParameterMetaDataFile(vehicle.get()).isEmpty());
        return;
    }
    QCOMPARE(plugin->_internalParameterMetaDataFile(vehicle.get()),
             QStringLiteral(":/FirmwarePlugin/APM/APMParameterFactMetaData.%1.json").arg(file));
}

void APMFirmwarePluginInfoTest::metaDataLoadedForVersion()
{
    const auto vehicle = offlineVehicle(MAV_TYPE_QUADROTOR, 4, 6);
    std::unique_ptr<ParameterMetaData> metaData(apmPlugin(vehicle.get())->loadParameterMetaData(vehicle.get()));
    QVERIFY(qobject_cast<APMParameterMetaData *>(metaData.get()));
    FactMetaData *battery = metaData->getMetaDataForFact(QStringLiteral("BATT_LOW_VOLT"),
                                                         FactMetaData::valueTypeFloat);
    QVERIFY(battery);
    QCOMPARE(battery->shortDescription(), QStringLiteral("Low battery voltage"));
    QCOMPARE(battery->rawMax().toDouble(), 100.0);
    QCOMPARE(battery->group(), QStringLiteral("BATT"));
}

void APMFirmwarePluginInfoTest::hobbsMeterAndGripper()
{
    const auto copter = offlineVehicle(MAV_TYPE_QUADROTOR);
    APMFirmwarePlugin *plugin = apmPlugin(copter.get());
    Fact *flightTime = copter->parameterManager()->getParameter(-1, QStringLiteral("STAT_FLTTIME"));
    const QList<QPair<quint32, QString>> cases = {
        {0, QStringLiteral("0000:00:00")},
        {3725, QStringLiteral("0001:02:05")},
        {12 * 3600 + 3 * 60 + 9, QStringLiteral("0012:03:09")},
        {36000000, QStringLiteral("10000:00:00")},
    };
    for (const auto &[seconds, text] : cases) {
        flightTime->containerSetRawValue(seconds);
        QCOMPARE(plugin->getHobbsMeter(copter.get()), text);
    }

    Fact *gripper = copter->parameterManager()->getParameter(-1, QStringLiteral("GRIP_ENABLE"));
    gripper->containerSetRawValue(1);
    QVERIFY(plugin->hasGripper(copter.get()));
    gripper->containerSetRawValue(0);
    QVERIFY(!plugin->hasGripper(copter.get()));

    // A vehicle without either parameter.
    Vehicle generic(MAV_AUTOPILOT_GENERIC, MAV_TYPE_QUADROTOR);
    QCOMPARE(plugin->getHobbsMeter(&generic), QStringLiteral("0000:00:00"));
    QVERIFY(!plugin->hasGripper(&generic));
}

void APMFirmwarePluginInfoTest::indicators()
{
    const auto copter = offlineVehicle(MAV_TYPE_QUADROTOR);
    const auto plane = offlineVehicle(MAV_TYPE_FIXED_WING);
    APMFirmwarePlugin *plugin = apmPlugin(copter.get());

    const QVariantList &indicators = plugin->toolIndicators(copter.get());
    QCOMPARE(indicators.size(), 11);
    QCOMPARE(indicators.last().toUrl(), QUrl(QStringLiteral("qrc:/qml/Zelvaro/FirmwarePlugin/APM/APMSupportForwardingIndicator.qml")));
    // Built once: the same list object serves later calls.
    QCOMPARE(&plugin->toolIndicators(copter.get()), &indicators);

    const auto source = [](APMFirmwarePlugin *p, Vehicle *v, const char *name) {
        return p->expandedToolbarIndicatorSource(v, QString::fromLatin1(name));
    };
    QCOMPARE(source(plugin, copter.get(), "Battery").toUrl(),
             QUrl(QStringLiteral("qrc:/qml/Zelvaro/FirmwarePlugin/APM/APMBatteryIndicator.qml")));
    QCOMPARE(source(plugin, copter.get(), "FlightMode").toUrl(),
             QUrl(QStringLiteral("qrc:/qml/Zelvaro/FirmwarePlugin/APM/APMFlightModeIndicator.qml")));
    QCOMPARE(source(plugin, copter.get(), "MainStatus").toUrl(),
             QUrl(QStringLiteral("qrc:/qml/Zelvaro/FirmwarePlugin/APM/APMMainStatusIndicator.qml")));
    QVERIFY(!source(apmPlugin(plane.get()), plane.get(), "FlightMode").isValid());
    QVERIFY(!source(plugin, copter.get(), "battery").isValid());
    QVERIFY(!source(plugin, copter.get(), "GPS").isValid());
}

void APMFirmwarePluginInfoTest::followMeReport()
{
    Connection connection;
    connection.sim.setAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA);
    connection.sim.setVehicleType(MAV_TYPE_QUADROTOR);
    connection.sim.setTelemetryEnabled(false);
    QVERIFY(connection.connect());
    Vehicle *vehicle = connection.vehicle;
    APMFirmwarePlugin *plugin = apmPlugin(vehicle);

    FollowMe::GCSMotionReport report;
    report.lat_int = 473977418;
    report.lon_int = 85455939;
    report.altMetersAMSL = 999.0; // not sent: the vehicle's home altitude is
    report.headingDegrees = 359.999;
    report.vxMetersPerSec = 1.239;
    report.vyMetersPerSec = -2.5;
    report.vzMetersPerSec = 0.019;

    // Home unknown: told once per run.
    QVERIFY(!vehicle->homePosition().isValid());
    plugin->sendGCSMotionReport(vehicle, report, 1);
    plugin->sendGCSMotionReport(vehicle, report, 1);
    QCOMPARE(app()->messages, QStringList{QStringLiteral("Follow failed: Home position not set.")});
    app()->messages.clear();

    mavlink_home_position_t home{};
    home.latitude = 473977000;
    home.longitude = 85456000;
    home.altitude = 488123; // mm
    connection.sim.sendPayload(MAVLINK_MSG_ID_HOME_POSITION, home);
    QTRY_VERIFY(vehicle->homePosition().isValid());

    // Velocity alone is not enough: told once per run.
    QTest::ignoreMessage(QtWarningMsg, "estimateCapabilities 2");
    plugin->sendGCSMotionReport(vehicle, report, 2);
    plugin->sendGCSMotionReport(vehicle, report, 2);
    QCOMPARE(app()->messages,
             QStringList{QStringLiteral("Follow failed: Ground station cannot provide required position information.")});

    connection.sim.clearReceived();
    plugin->sendGCSMotionReport(vehicle, report, 1 | 16);
    QTRY_VERIFY(connection.sim.receivedCount(MAVLINK_MSG_ID_GLOBAL_POSITION_INT) == 1);
    mavlink_global_position_int_t sent{};
    for (const mavlink_message_t &message : connection.sim.received()) {
        if (message.msgid == MAVLINK_MSG_ID_GLOBAL_POSITION_INT) {
            mavlink_msg_global_position_int_decode(&message, &sent);
            QCOMPARE(int(message.compid), int(MAV_COMP_ID_MISSIONPLANNER));
        }
    }
    QCOMPARE(sent.lat, report.lat_int);
    QCOMPARE(sent.lon, report.lon_int);
    QCOMPARE(sent.alt, int32_t(vehicle->homePosition().altitude() * 1000.0));
    QCOMPARE(sent.relative_alt, 0);
    QCOMPARE(int(sent.vx), 123);
    QCOMPARE(int(sent.vy), -250);
    QCOMPARE(int(sent.vz), 1);
    QCOMPARE(int(sent.hdg), 35999);
}

void APMFirmwarePluginInfoTest::latestStableNotice_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("versionType");
    QTest::addColumn<QString>("message");

    const int official = FIRMWARE_VERSION_TYPE_OFFICIAL;
    const QString notice = QStringLiteral("Vehicle is not running latest stable firmware! Running 4.5.7, latest stable is %1.");
    QTest::newRow("newer release") << QByteArray("APMVersion: ArduCopter V4.6.0") << official << notice.arg("4.6.0");
    QTest::newRow("newer, final newline") << QByteArray("ArduCopter V4.6.0\n") << official << notice.arg("4.6.0");
    QTest::newRow("same") << QByteArray("ArduCopter V4.5.7") << official << QString();
    QTest::newRow("older") << QByteArray("ArduCopter V4.5.6") << official << QString();
    QTest::newRow("beta is never told") << QByteArray("ArduCopter V4.6.0") << int(FIRMWARE_VERSION_TYPE_BETA) << QString();
    QTest::newRow("two numbers") << QByteArray("ArduCopter V4.6") << official << QString();
    QTest::newRow("empty capture") << QByteArray("ArduCopter V") << official << QString();
    QTest::newRow("text after the version") << QByteArray("ArduCopter V4.6.0\nbuilt today") << official << QString();
}

void APMFirmwarePluginInfoTest::latestStableNotice()
{
    QFETCH(QByteArray, file);
    QFETCH(int, versionType);
    QFETCH(QString, message);

    LoopbackHttpServer server;
    QVERIFY(server.start());
    server.setBody(QStringLiteral("/Copter/stable/Pixhawk1/git-version.txt"), file);
    LoopbackVersionPlugin plugin;
    plugin.url = server.url(QStringLiteral("/Copter/stable/Pixhawk1/git-version.txt")).toString();
    const auto vehicle = offlineVehicle(MAV_TYPE_QUADROTOR, 4, 5, 7, versionType);

    // Quietly everywhere but here.
    FirmwarePlugin::setLatestStableCheckEnabled(true);
    plugin.checkIfIsLatestStable(vehicle.get());
    FirmwarePlugin::setLatestStableCheckEnabled(false);
    QTRY_COMPARE(server.requestCount(QStringLiteral("/Copter/stable/Pixhawk1/git-version.txt")), 1);
    // The download object goes once it has been handled.
    QTRY_VERIFY(plugin.findChildren<ZVRFileDownload *>(Qt::FindDirectChildrenOnly).isEmpty());
    QCOMPARE(app()->messages, message.isEmpty() ? QStringList() : QStringList{message});
}

void APMFirmwarePluginInfoTest::latestStableDownloadFailure()
{
    LoopbackHttpServer server;
    QVERIFY(server.start());
    LoopbackVersionPlugin plugin;
    plugin.url = server.url(QStringLiteral("/missing.txt")).toString(); // 404
    const auto vehicle = offlineVehicle(MAV_TYPE_QUADROTOR, 4, 5, 7);

    FirmwarePlugin::setLatestStableCheckEnabled(true);
    plugin.checkIfIsLatestStable(vehicle.get());
    FirmwarePlugin::setLatestStableCheckEnabled(false);
    QTRY_VERIFY(plugin.findChildren<ZVRFileDownload *>(Qt::FindDirectChildrenOnly).isEmpty());
    QVERIFY(app()->messages.isEmpty());

    // No address (another plugin's answer): nothing starts, nothing stays behind.
    plugin.url.clear();
    FirmwarePlugin::setLatestStableCheckEnabled(true);
    plugin.checkIfIsLatestStable(vehicle.get());
    FirmwarePlugin::setLatestStableCheckEnabled(false);
    QVERIFY(plugin.findChildren<ZVRFileDownload *>(Qt::FindDirectChildrenOnly).isEmpty());
}

// A fleet of one firmware and kind: one download answers the vehicles that ask while it runs
// and those that ask after it, each against its own release; a notice the same for several
// vehicles is shown once. A file that cannot be had is not asked for again either.
void APMFirmwarePluginInfoTest::latestStableOncePerFile_data()
{
    QTest::addColumn<bool>("served");
    QTest::newRow("file served") << true;
    QTest::newRow("file missing") << false;
}

void APMFirmwarePluginInfoTest::latestStableOncePerFile()
{
    QFETCH(bool, served);
    const QString path = QStringLiteral("/Copter/stable/Pixhawk1/git-version.txt");
    LoopbackHttpServer server;
    QVERIFY(server.start());
    if (served) {
        server.setBody(path, QByteArray("ArduCopter V4.6.0"));
    }
    LoopbackVersionPlugin plugin;
    plugin.url = server.url(path).toString();
    const auto first = offlineVehicle(MAV_TYPE_QUADROTOR, 4, 5, 7);
    const auto sameRelease = offlineVehicle(MAV_TYPE_HEXAROTOR, 4, 5, 7);
    const auto newer = offlineVehicle(MAV_TYPE_QUADROTOR, 4, 5, 8);
    const auto later = offlineVehicle(MAV_TYPE_QUADROTOR, 4, 4, 0);

    const auto downloadsRunning = [&] {
        qsizetype running = plugin.findChildren<ZVRFileDownload *>(Qt::FindDirectChildrenOnly).count();
        for (const Vehicle *vehicle : {first.get(), sameRelease.get(), newer.get(), later.get()}) {
            running += vehicle->findChildren<ZVRFileDownload *>(Qt::FindDirectChildrenOnly).count();
        }
        return running;
    };

    FirmwarePlugin::setLatestStableCheckEnabled(true);
    plugin.checkIfIsLatestStable(first.get());
    plugin.checkIfIsLatestStable(sameRelease.get());
    plugin.checkIfIsLatestStable(newer.get());
    QTRY_VERIFY(server.requestCount(path) > 0 && downloadsRunning() == 0);
    plugin.checkIfIsLatestStable(later.get());
    FirmwarePlugin::setLatestStableCheckEnabled(false);
    QTRY_COMPARE(downloadsRunning(), 0);

    QCOMPARE(server.requestCount(path), 1);
    const QString notice = QStringLiteral("Vehicle is not running latest stable firmware! Running %1, latest stable is 4.6.0.");
    QCOMPARE(app()->messages,
             served ? QStringList({notice.arg("4.5.7"), notice.arg("4.5.8"), notice.arg("4.4.0")}) : QStringList());
}

void APMFirmwarePluginInfoTest::versionCompare_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("warns");

    QTest::newRow("two parts") << "4.5" << -1 << true;
    QTest::newRow("four parts") << "4.5.7.1" << -1 << true;
    QTest::newRow("x counts as 0") << "4.5.x" << 1 << false;
    QTest::newRow("equal") << "4.5.7" << 0 << false;
    QTest::newRow("newer patch") << "4.5.8" << -1 << false;
    QTest::newRow("older minor") << "4.4.9" << 1 << false;
    QTest::newRow("newer major") << "5.0.0" << -1 << false;
    QTest::newRow("too large for an int") << "4.5.99999999999" << 1 << false;
}

void APMFirmwarePluginInfoTest::versionCompare()
{
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(bool, warns);

    const auto vehicle = offlineVehicle(MAV_TYPE_QUADROTOR, 4, 5, 7);
    if (warns) {
        QTest::ignoreMessage(QtWarningMsg, "Error parsing version number: wrong format");
    }
    QCOMPARE(vehicle->versionCompare(text), result);
}

ZVR_VEHICLE_TEST_MAIN(APMFirmwarePluginInfoTest)
#include "APMFirmwarePluginInfoTest.moc"
