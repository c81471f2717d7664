#include "ConnectedSimulatedVehicle.h"

#include "AppSettings.h"
#include "TestFirmwarePlugin.h"
#include "VehicleSupports.h"

using namespace ConnectedSimulatedVehicle;

// What QML reads from vehicle.supports, asked of the firmware plugin at every read.
class VehicleSupportsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void capabilities_data();
    void capabilities();
    void readAtEveryRead();
    void terrainFrame_data();
    void terrainFrame();
    void terrainFrameFollowsOfflineFirmware();
};

void VehicleSupportsTest::initTestCase()
{
    TestFirmwarePlugin::instance();
    QVERIFY(initServices());
}

void VehicleSupportsTest::init()
{
    TestFirmwarePlugin::instance()->reset();
}

void VehicleSupportsTest::capabilities_data()
{
    QTest::addColumn<int>("capabilities");
    QTest::addColumn<QStringList>("trueProperties");

    QTest::newRow("none") << 0 << QStringList{QStringLiteral("terrainFrame")};
    QTest::newRow("both take-off flags")
        << int(FirmwarePlugin::TakeoffVehicleCapability | FirmwarePlugin::GuidedTakeoffCapability)
        << QStringList{QStringLiteral("terrainFrame"), QStringLiteral("takeoffMissionCommand"),
                       QStringLiteral("guidedTakeoffWithAltitude")};
    QTest::newRow("take-off without altitude")
        << int(FirmwarePlugin::TakeoffVehicleCapability)
        << QStringList{QStringLiteral("terrainFrame"), QStringLiteral("takeoffMissionCommand"),
                       QStringLiteral("guidedTakeoffWithoutAltitude")};
    QTest::newRow("guided flags")
        << int(FirmwarePlugin::GuidedModeCapability | FirmwarePlugin::PauseVehicleCapability
               | FirmwarePlugin::OrbitModeCapability | FirmwarePlugin::ROIModeCapability
               | FirmwarePlugin::ChangeHeadingCapability)
        << QStringList{QStringLiteral("terrainFrame"), QStringLiteral("guidedMode"), QStringLiteral("pauseVehicle"),
                       QStringLiteral("orbitMode"), QStringLiteral("roiMode"), QStringLiteral("changeHeading")};
}

void VehicleSupportsTest::capabilities()
{
    QFETCH(int, capabilities);
    QFETCH(QStringList, trueProperties);

    TestFirmwarePlugin::instance()->capabilities = capabilities;
    Vehicle vehicle(TestFirmwarePlugin::kAutopilot, MAV_TYPE_QUADROTOR);
    VehicleSupports *supports = vehicle.property("supports").value<VehicleSupports *>();
    QVERIFY(supports);
    QCOMPARE(supports, vehicle.supports());

    // The capability flags, read through the meta-object as QML reads them.
    const QStringList capabilityProperties{
        QStringLiteral("terrainFrame"), QStringLiteral("guidedMode"), QStringLiteral("pauseVehicle"),
        QStringLiteral("orbitMode"), QStringLiteral("roiMode"), QStringLiteral("takeoffMissionCommand"),
        QStringLiteral("guidedTakeoffWithAltitude"), QStringLiteral("guidedTakeoffWithoutAltitude"),
        QStringLiteral("changeHeading")};
    QStringList got;
    for (const QString &name : capabilityProperties) {
        if (supports->property(name.toLatin1().constData()).toBool()) {
            got.append(name);
        }
    }
    QCOMPARE(got, trueProperties);
}

void VehicleSupportsTest::readAtEveryRead()
{
    Vehicle vehicle(TestFirmwarePlugin::kAutopilot, MAV_TYPE_QUADROTOR);
    QVERIFY(!vehicle.supports()->orbitMode());
    TestFirmwarePlugin::instance()->capabilities = FirmwarePlugin::OrbitModeCapability;
    QVERIFY(vehicle.supports()->orbitMode());
    // The feature answers of the base plugin come through as they are.
    FirmwarePlugin *plugin = vehicle.firmwarePlugin();
    QCOMPARE(vehicle.supports()->smartRTL(), plugin->supportsSmartRTL());
    QCOMPARE(vehicle.supports()->radio(), plugin->supportsRadio());
    QCOMPARE(vehicle.supports()->jsButton(), plugin->supportsJSButton());
    QCOMPARE(vehicle.supports()->negativeThrust(), plugin->supportsNegativeThrust(&vehicle));
}

void VehicleSupportsTest::terrainFrame_data()
{
    QTest::addColumn<int>("autopilot");
    QTest::addColumn<bool>("terrainFrame");
    QTest::newRow("PX4") << int(MAV_AUTOPILOT_PX4) << false;
    QTest::newRow("ArduPilot") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << true;
    QTest::newRow("generic") << int(MAV_AUTOPILOT_GENERIC) << true;
}

void VehicleSupportsTest::terrainFrame()
{
    QFETCH(int, autopilot);
    QFETCH(bool, terrainFrame);
    Vehicle vehicle(static_cast<MAV_AUTOPILOT>(autopilot), MAV_TYPE_QUADROTOR);
    QCOMPARE(vehicle.supports()->terrainFrame(), terrainFrame);
}

void VehicleSupportsTest::terrainFrameFollowsOfflineFirmware()
{
    Fact *firmwareClass = SettingsManager::instance()->appSettings()->offlineEditingFirmwareClass();
    firmwareClass->setRawValue(int(MAV_AUTOPILOT_ARDUPILOTMEGA));
    Vehicle vehicle(static_cast<MAV_AUTOPILOT>(Vehicle::kFollowSettingsFirmwareType), MAV_TYPE_QUADROTOR);
    QVERIFY(vehicle.supports()->terrainFrame());

    QSignalSpy changed(vehicle.supports(), &VehicleSupports::terrainFrameChanged);
    firmwareClass->setRawValue(int(MAV_AUTOPILOT_PX4));
    QVERIFY(changed.count() >= 1);
    QVERIFY(!vehicle.supports()->terrainFrame());
    firmwareClass->setRawValue(int(MAV_AUTOPILOT_ARDUPILOTMEGA));
}

ZVR_VEHICLE_TEST_MAIN(VehicleSupportsTest)
#include "VehicleSupportsTest.moc"
