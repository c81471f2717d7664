#include "ConnectedSimulatedVehicle.h"

#include "ImageProtocolManager.h"

#include <QtGui/QColor>

using namespace ConnectedSimulatedVehicle;

// What a vehicle declares and is: capabilities, unique id, home, motors, class name,
// the vehicle prefix of announcements and the images it sends.
class VehicleIdentityTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void capabilitiesUidAndOfflineDefault();
    void homePositionSignalsChangesOnly();
    void motorCount_data();
    void motorCount();
    void vehicleClassInternalName_data();
    void vehicleClassInternalName();
    void submarineMotorsFromFrameConfig_data();
    void submarineMotorsFromFrameConfig();
    void vehicleIdPrefixFollowsVehicleCount();
    void imageStoredFlippedUnderVehicleId();
};

void VehicleIdentityTest::cleanup()
{
    QVERIFY(VehicleTestSupport::disconnectAllAndWait());
}

void VehicleIdentityTest::capabilitiesUidAndOfflineDefault()
{
    Connection connection;
    mavlink_autopilot_version_t version{};
    version.uid = 0x0102030405060708ULL;
    version.capabilities = MAV_PROTOCOL_CAPABILITY_MAVLINK2 | MAV_PROTOCOL_CAPABILITY_MISSION_INT;
    connection.sim.setAutopilotVersion(version);
    QVERIFY(connection.connect());
    Vehicle *vehicle = connection.vehicle;

    QCOMPARE(vehicle->vehicleUID(), quint64(0x0102030405060708ULL));
    QCOMPARE(vehicle->vehicleUIDStr(), QStringLiteral("08:07:06:05:04:03:02:01"));
    QCOMPARE(vehicle->property("vehicleUIDStr").toString(), QStringLiteral("08:07:06:05:04:03:02:01"));
    QVERIFY(vehicle->capabilitiesKnown());
    QCOMPARE(vehicle->capabilityBits(), uint64_t(version.capabilities));

    // Every call reports, changed or not.
    QSignalSpy known(vehicle, &Vehicle::capabilitiesKnownChanged);
    QSignalSpy bits(vehicle, &Vehicle::capabilityBitsChanged);
    vehicle->_setCapabilities(0xE00C);
    vehicle->_setCapabilities(0xE00C);
    QCOMPARE(known.count(), 2);
    QCOMPARE(bits.count(), 2);
    QCOMPARE(vehicle->capabilityBits(), uint64_t(0xE00C));

    // Only the offline-editing vehicle takes a default component from outside.
    QTest::ignoreMessage(QtWarningMsg,
                         "Call to Vehicle::setOfflineEditingDefaultComponentId on vehicle which is not offline");
    vehicle->setOfflineEditingDefaultComponentId(42);
    QCOMPARE(vehicle->defaultComponentId(), int(connection.sim.componentId()));
    Vehicle *offline = MultiVehicleManager::instance()->offlineEditingVehicle();
    offline->setOfflineEditingDefaultComponentId(42);
    QCOMPARE(offline->defaultComponentId(), 42);
}

void VehicleIdentityTest::homePositionSignalsChangesOnly()
{
    Vehicle *vehicle = MultiVehicleManager::instance()->offlineEditingVehicle();
    QSignalSpy changed(vehicle, &Vehicle::homePositionChanged);
    QGeoCoordinate home(47.1, 8.2, 400.0);
    vehicle->_setHomePosition(home);
    QGeoCoordinate same(47.1, 8.2, 400.0);
    vehicle->_setHomePosition(same);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(vehicle->homePosition(), home);
}

void VehicleIdentityTest::motorCount_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("frameConfig");
    QTest::addColumn<int>("motors");

    QTest::newRow("quad") << int(MAV_TYPE_QUADROTOR) << 0 << 4;
    QTest::newRow("tailsitter quad") << int(MAV_TYPE_VTOL_TAILSITTER_QUADROTOR) << 0 << 4;
    QTest::newRow("helicopter") << int(MAV_TYPE_HELICOPTER) << 0 << 1;
    QTest::newRow("hexa") << int(MAV_TYPE_HEXAROTOR) << 0 << 6;
    QTest::newRow("octo") << int(MAV_TYPE_OCTOROTOR) << 0 << 8;
    QTest::newRow("type 45") << 45 << 0 << 8;
    QTest::newRow("tri") << int(MAV_TYPE_TRICOPTER) << 0 << 3;
    QTest::newRow("duorotor") << int(MAV_TYPE_VTOL_TAILSITTER_DUOROTOR) << 0 << 2;
    QTest::newRow("fixed wing") << int(MAV_TYPE_FIXED_WING) << 0 << -1;
    QTest::newRow("generic") << int(MAV_TYPE_GENERIC) << 0 << -1;
    const int subMotors[] = {6, 6, 8, 8, 3, 4, 5, 8};
    for (int frame = 0; frame < 8; ++frame) {
        QTest::addRow("sub frame %d", frame) << int(MAV_TYPE_SUBMARINE) << frame << subMotors[frame];
    }
    QTest::newRow("sub frame 9") << int(MAV_TYPE_SUBMARINE) << 9 << -1;
    QTest::newRow("sub frame 255") << int(MAV_TYPE_SUBMARINE) << 255 << -1;
}

void VehicleIdentityTest::motorCount()
{
    QFETCH(int, type);
    QFETCH(int, frameConfig);
    QFETCH(int, motors);
    QCOMPARE(Vehicle::motorCountFor(static_cast<MAV_TYPE>(type), static_cast<uint8_t>(frameConfig)), motors);
}

void VehicleIdentityTest::vehicleClassInternalName_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");

    QTest::newRow("0") << 0 << "Generic";
    QTest::newRow("1") << 1 << "FixedWing";
    for (int type : {2, 3, 4, 13, 14, 15}) {
        QTest::addRow("%d", type) << type << "MultiRotor";
    }
    QTest::newRow("5") << 5 << "Generic";
    QTest::newRow("7") << 7 << "Airship";
    QTest::newRow("10") << 10 << "RoverBoat";
    QTest::newRow("11") << 11 << "RoverBoat";
    QTest::newRow("12") << 12 << "Sub";
    QTest::newRow("18") << 18 << "Generic";
    for (int type = 19; type <= 25; ++type) {
        QTest::addRow("%d", type) << type << "VTOL";
    }
    QTest::newRow("26") << 26 << "Generic";
    QTest::newRow("45") << 45 << "Spacecraft";
}

void VehicleIdentityTest::vehicleClassInternalName()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(Vehicle::vehicleClassInternalNameFor(static_cast<MAV_TYPE>(type)), name);
}

void VehicleIdentityTest::submarineMotorsFromFrameConfig_data()
{
    QTest::addColumn<float>("frameConfig");
    QTest::addColumn<int>("motors");
    QTest::newRow("vectored 6DOF") << 2.0f << 8;
    QTest::newRow("unknown frame") << 9.0f << -1;
}

// The frame is read from the parameters of the component that sent the first heartbeat.
void VehicleIdentityTest::submarineMotorsFromFrameConfig()
{
    QFETCH(float, frameConfig);
    QFETCH(int, motors);
    Connection connection;
    connection.sim.setVehicleType(MAV_TYPE_SUBMARINE);
    connection.sim.setParameters({{QStringLiteral("SYS_AUTOSTART"), 4001.0f},
                                  {QStringLiteral("FRAME_CONFIG"), frameConfig}});
    QVERIFY(connection.connect());
    QCOMPARE(connection.vehicle->vehicleClassInternalName(), QStringLiteral("Sub"));
    QCOMPARE(connection.vehicle->motorCount(), motors);
}

void VehicleIdentityTest::vehicleIdPrefixFollowsVehicleCount()
{
    Connection first;
    QVERIFY(first.connect());
    QCOMPARE(first.vehicle->_vehicleIdSpeech(), QString());

    Connection second;
    second.sim.setSystemId(2);
    QVERIFY(second.connect());
    QCOMPARE(first.vehicle->_vehicleIdSpeech(), QStringLiteral("Vehicle 1 "));
    QCOMPARE(second.vehicle->_vehicleIdSpeech(), QStringLiteral("Vehicle 2 "));
}

void VehicleIdentityTest::imageStoredFlippedUnderVehicleId()
{
    Connection connection;
    connection.sim.setSystemId(7);
    QVERIFY(connection.connect());

    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixelColor(0, 0, Qt::red);
    image.setPixelColor(1, 0, Qt::green);
    image.setPixelColor(0, 1, Qt::blue);
    image.setPixelColor(1, 1, Qt::white);
    emit connection.vehicle->imageProtocolManager()->imageReady(image);

    QVERIFY(app()->vehicleImages.contains(7));
    const QImage stored = app()->vehicleImages.value(7);
    // Top to bottom, not left to right.
    QCOMPARE(stored.pixelColor(0, 0), QColor(Qt::blue));
    QCOMPARE(stored.pixelColor(1, 0), QColor(Qt::white));
    QCOMPARE(stored.pixelColor(0, 1), QColor(Qt::red));
    QCOMPARE(stored.pixelColor(1, 1), QColor(Qt::green));
}

ZVR_VEHICLE_TEST_MAIN(VehicleIdentityTest)
#include "VehicleIdentityTest.moc"
