#include "MultiVehicleManager.h"
#include "ConnectedSimulatedVehicle.h"

#include "APMFirmwarePlugin.h"
#include "AutoPilotPlugin.h"
#include "FirmwarePlugin.h"
#include "FirmwarePluginManager.h"
#include "ZVRCameraManager.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace ConnectedSimulatedVehicle;

// What a vehicle gets from its firmware plugin when it connects, and the plugin's
// FOLLOW_TARGET on the vehicle's link.
class VehicleFirmwarePluginTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void connectedVehicleGetsItsPlugin_data();
    void connectedVehicleGetsItsPlugin();
    void followTargetOnPrimaryLink();

private:
    std::unique_ptr<Connection> _connection;
};

void VehicleFirmwarePluginTest::initTestCase()
{
    MultiVehicleManager::instance()->setVehicleServices({.cameraManager = &ZVRCameraManager::makeForVehicle});
}

void VehicleFirmwarePluginTest::cleanup()
{
    _connection.reset();
}

void VehicleFirmwarePluginTest::connectedVehicleGetsItsPlugin_data()
{
    QTest::addColumn<int>("autopilot");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("pluginClass");
    QTest::addColumn<QString>("setupClass");

    QTest::newRow("ArduPilot quad") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << int(MAV_TYPE_QUADROTOR)
                                    << "ArduCopterFirmwarePlugin" << "APMAutoPilotPlugin";
    QTest::newRow("ArduPilot plane") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << int(MAV_TYPE_FIXED_WING)
                                     << "ArduPlaneFirmwarePlugin" << "APMAutoPilotPlugin";
    QTest::newRow("PX4 quad") << int(MAV_AUTOPILOT_PX4) << int(MAV_TYPE_QUADROTOR)
                              << "PX4FirmwarePlugin" << "PX4AutoPilotPlugin";
    QTest::newRow("generic") << int(MAV_AUTOPILOT_GENERIC) << int(MAV_TYPE_QUADROTOR)
                             << "FirmwarePlugin" << "GenericAutoPilotPlugin";
}

void VehicleFirmwarePluginTest::connectedVehicleGetsItsPlugin()
{
    QFETCH(int, autopilot);
    QFETCH(int, type);
    QFETCH(QString, pluginClass);
    QFETCH(QString, setupClass);

    _connection = std::make_unique<Connection>();
    _connection->sim.setAutopilot(static_cast<MAV_AUTOPILOT>(autopilot));
    _connection->sim.setVehicleType(static_cast<MAV_TYPE>(type));
    QVERIFY(_connection->connect());
    Vehicle *vehicle = _connection->vehicle;

    FirmwarePlugin *plugin = vehicle->firmwarePlugin();
    QCOMPARE(QString::fromLatin1(plugin->metaObject()->className()), pluginClass);
    QCOMPARE(plugin, FirmwarePluginManager::instance()->firmwarePluginForAutopilot(static_cast<MAV_AUTOPILOT>(autopilot),
                                                                                  static_cast<MAV_TYPE>(type)));

    AutoPilotPlugin *setup = vehicle->autopilotPlugin();
    QVERIFY(setup);
    QCOMPARE(QString::fromLatin1(setup->metaObject()->className()), setupClass);
    QCOMPARE(setup->parent(), vehicle);
    QCOMPARE(setup->vehicle(), vehicle);

    ZVRCameraManager *cameras = ZVRCameraManager::of(vehicle);
    QVERIFY(cameras);
    QCOMPARE(cameras->parent(), vehicle);
    QCOMPARE(cameras->vehicle(), vehicle);
    QCOMPARE(cameras->cameraList().count(), 35); // the built-in catalogue of known cameras

    // The plugin's toolbar list is the one every vehicle of its kind shares; ArduPilot adds
    // its support-forwarding indicator to the common ten.
    QCOMPARE(plugin->toolIndicators(vehicle).count(), qobject_cast<APMFirmwarePlugin *>(plugin) ? 11 : 10);
    QCOMPARE(&plugin->toolIndicators(vehicle), &plugin->toolIndicators(nullptr));
}

void VehicleFirmwarePluginTest::followTargetOnPrimaryLink()
{
    _connection = std::make_unique<Connection>();
    QVERIFY(_connection->connect());
    Vehicle *vehicle = _connection->vehicle;

    FollowMe::GCSMotionReport report;
    report.lat_int = 474000000;
    report.lon_int = 85000000;
    report.altMetersAMSL = 500;
    report.vxMetersPerSec = 1;
    report.vyMetersPerSec = 2;
    report.vzMetersPerSec = 3;
    report.pos_std_dev[1] = 4;

    vehicle->firmwarePlugin()->sendGCSMotionReport(vehicle, report, 1);
    QTRY_COMPARE(_connection->sim.receivedCount(MAVLINK_MSG_ID_FOLLOW_TARGET), 1);

    mavlink_message_t message{};
    for (const mavlink_message_t &m : _connection->sim.received()) {
        if (m.msgid == MAVLINK_MSG_ID_FOLLOW_TARGET) {
            message = m;
        }
    }
    QCOMPARE(message.sysid, uint8_t(MAVLinkProtocol::instance()->getSystemId()));
    QCOMPARE(message.compid, uint8_t(MAV_COMP_ID_MISSIONPLANNER));
    mavlink_follow_target_t follow{};
    mavlink_msg_follow_target_decode(&message, &follow);
    QCOMPARE(follow.lat, 474000000);
    QCOMPARE(follow.vel[1], 2.0f);
    QCOMPARE(follow.vel[2], 0.0f);
    QCOMPARE(follow.position_cov[1], 0.0f);
    QCOMPARE(follow.est_capabilities, uint8_t(1));
}

ZVR_VEHICLE_TEST_MAIN(VehicleFirmwarePluginTest)
#include "VehicleFirmwarePluginTest.moc"
