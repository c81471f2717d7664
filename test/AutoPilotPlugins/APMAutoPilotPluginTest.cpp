#include "ConnectedSimulatedVehicle.h"
#include "TestWait.h"

#include "APMAirframeComponent.h"
#include "APMAutoPilotPlugin.h"
#include "APMFlightModesComponent.h"
#include "APMFollowComponentController.h"
#include "APMGimbalComponent.h"
#include "APMRadioComponent.h"
#include "Fact.h"
#include "ParameterManager.h"
#include "VehicleComponent.h"

using namespace ConnectedSimulatedVehicle;

namespace {

constexpr uint32_t version(int major, int minor, int patch)
{
    return (uint32_t(major) << 24) | (uint32_t(minor) << 16) | (uint32_t(patch) << 8) | FIRMWARE_VERSION_TYPE_OFFICIAL;
}

QStringList pageNames(AutoPilotPlugin *plugin)
{
    QStringList names;
    for (const QVariant &entry : plugin->vehicleComponents()) {
        names.append(entry.value<VehicleComponent *>()->name());
    }
    return names;
}

template<typename T>
T *findPage(AutoPilotPlugin *plugin)
{
    for (const QVariant &entry : plugin->vehicleComponents()) {
        if (T *page = qobject_cast<T *>(entry.value<VehicleComponent *>())) {
            return page;
        }
    }
    return nullptr;
}

bool setParameter(Vehicle *vehicle, const QString &name, const QVariant &value)
{
    Fact *fact = vehicle->parameterManager()->getParameter(-1, name);
    fact->setRawValue(value);
    return TestWait::until([vehicle] { return !vehicle->parameterManager()->pendingWrites(); });
}

} // namespace

// The ArduPilot setup plugin against simulated vehicles over loopback UDP: which pages each
// vehicle gets, what must be set up first, and the flight-board bulletin.
class APMAutoPilotPluginTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pageList_data();
    void pageList();
    void prerequisites();
    void builtOnceWithParametersReady();
    void badCubeBlack_data();
    void badCubeBlack();
    void radioCalibrationRule();
    void followOffsets_data();
    void followOffsets();
    void followSettingsAndRover();
    void cleanupTestCase();

private:
    std::unique_ptr<Connection> _quad;
};

void APMAutoPilotPluginTest::initTestCase()
{
    FirmwarePlugin::setValidateSleepMSecs(10);
}

void APMAutoPilotPluginTest::pageList_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<uint>("firmware");
    QTest::addColumn<QString>("paramFile");
    QTest::addColumn<QStringList>("without");
    QTest::addColumn<QStringList>("pages");

    const QStringList copter{"Airspeed", "ESC", "Failsafes", "Flight Modes", "Flight Safety", "Frame", "Gimbal",
                             "Joystick", "Logging", "Motors", "Power", "Radio", "Remote Support", "Scripting",
                             "Sensors", "Servo Outputs", "Tuning", "Tuning - Advanced"};
    QTest::newRow("quad 4.5.0") << int(MAV_TYPE_QUADROTOR) << version(4, 5, 0) << "copter-quad.params" << QStringList()
                                << copter;
    QStringList bare = copter;
    bare.removeAll(QStringLiteral("Airspeed"));
    bare.removeAll(QStringLiteral("Servo Outputs"));
    QTest::newRow("quad without airspeed and servos") << int(MAV_TYPE_QUADROTOR) << version(4, 5, 0) << "copter-quad.params"
                                                      << QStringList{"ARSPD_TYPE", "SERVO1_MIN"} << bare;

    const QStringList heli{"ESC", "Failsafes", "Flight Modes", "Flight Safety", "Frame", "Gimbal", "Joystick", "Logging",
                           "Motors", "Power", "Radio", "Remote Support", "Scripting", "Sensors", "Tuning",
                           "Tuning - Advanced"};
    QTest::newRow("heli 3.9.9") << int(MAV_TYPE_HELICOPTER) << version(3, 9, 9) << "heli.params" << QStringList() << heli;
    QStringList heli4 = heli;
    heli4.insert(heli4.indexOf(QStringLiteral("Joystick")), QStringLiteral("Heli"));
    QTest::newRow("heli 4.0.0") << int(MAV_TYPE_HELICOPTER) << version(4, 0, 0) << "heli.params" << QStringList() << heli4;

    // Radio is the firmware plugin's to offer; submarines have none.
    QTest::newRow("sub 3.4.9") << int(MAV_TYPE_SUBMARINE) << version(3, 4, 9) << "sub.params" << QStringList()
                               << QStringList{"ESC", "Failsafes", "Flight Modes", "Flight Safety", "Frame", "Gimbal",
                                              "Joystick", "Lights", "Logging", "Power", "Remote Support", "Scripting",
                                              "Sensors"};
    const QStringList sub350{"ESC", "Failsafes", "Flight Safety", "Frame", "Frame", "Gimbal", "Joystick", "Lights",
                             "Logging", "Power", "Remote Support", "Scripting", "Sensors"};
    QTest::newRow("sub 3.5.0") << int(MAV_TYPE_SUBMARINE) << version(3, 5, 0) << "sub.params" << QStringList() << sub350;
    QTest::newRow("sub 3.5.2") << int(MAV_TYPE_SUBMARINE) << version(3, 5, 2) << "sub.params" << QStringList() << sub350;
    QStringList sub353 = sub350;
    sub353.insert(sub353.indexOf(QStringLiteral("Power")), QStringLiteral("Motors"));
    QTest::newRow("sub 3.5.3") << int(MAV_TYPE_SUBMARINE) << version(3, 5, 3) << "sub.params" << QStringList() << sub353;

    const QStringList rover{"ESC", "Failsafes", "Flight Modes", "Flight Safety", "Frame", "Gimbal", "Joystick", "Logging",
                            "Motors", "Power", "Radio", "Remote Support", "Scripting", "Sensors", "Tuning"};
    QTest::newRow("rover") << int(MAV_TYPE_GROUND_ROVER) << version(4, 5, 0) << "rover.params" << QStringList() << rover;
    QStringList plane = rover;
    plane.prepend(QStringLiteral("Airspeed"));
    QTest::newRow("plane") << int(MAV_TYPE_FIXED_WING) << version(4, 5, 0) << "plane.params" << QStringList() << plane;
}

void APMAutoPilotPluginTest::pageList()
{
    QFETCH(int, type);
    QFETCH(uint, firmware);
    QFETCH(QString, paramFile);
    QFETCH(QStringList, without);
    QFETCH(QStringList, pages);

    auto connection = connectArduPilotWithParamSet(static_cast<MAV_TYPE>(type), firmware, paramFile, without);
    QVERIFY(connection);
    AutoPilotPlugin *plugin = connection->vehicle->autopilotPlugin();
    QVERIFY(qobject_cast<APMAutoPilotPlugin *>(plugin));
    QCOMPARE(pageNames(plugin), pages);

    if (type == MAV_TYPE_SUBMARINE && pages.count(QStringLiteral("Frame")) == 2) {
        // Stable: the airframe page was created first and stays first.
        const QVariantList list = plugin->vehicleComponents();
        const int first = pages.indexOf(QStringLiteral("Frame"));
        QVERIFY(qobject_cast<APMAirframeComponent *>(list.at(first).value<VehicleComponent *>()));
    }
}

void APMAutoPilotPluginTest::prerequisites()
{
    auto connection = connectArduPilotWithParamSet(MAV_TYPE_QUADROTOR, version(4, 5, 0), QStringLiteral("copter-quad.params"));
    QVERIFY(connection);
    Vehicle *vehicle = connection->vehicle;
    AutoPilotPlugin *plugin = vehicle->autopilotPlugin();
    auto *flightModes = findPage<APMFlightModesComponent>(plugin);
    auto *radio = findPage<APMRadioComponent>(plugin);
    auto *gimbal = findPage<APMGimbalComponent>(plugin);
    QVERIFY(flightModes && radio && gimbal);

    // Frame unset and the yaw channel unmapped: the frame comes first.
    QVERIFY(setParameter(vehicle, QStringLiteral("RCMAP_YAW"), 0));
    QVERIFY(!plugin->setupComplete());
    QCOMPARE(plugin->prerequisiteSetup(flightModes), QStringLiteral("Frame"));
    QCOMPARE(plugin->prerequisiteSetup(radio), QStringLiteral("Frame"));
    QCOMPARE(plugin->prerequisiteSetup(gimbal), QString());

    QSignalSpy setupChanged(plugin, &AutoPilotPlugin::setupCompleteChanged);
    QVERIFY(setParameter(vehicle, QStringLiteral("FRAME_CLASS"), 1));
    QCOMPARE(plugin->prerequisiteSetup(flightModes), QStringLiteral("Radio"));
    QCOMPARE(plugin->prerequisiteSetup(radio), QString());
    QVERIFY(!plugin->setupComplete());

    // The radio was the last incomplete page: the plugin turns complete, once.
    QVERIFY(setParameter(vehicle, QStringLiteral("RCMAP_YAW"), 4));
    QCOMPARE(plugin->prerequisiteSetup(flightModes), QString());
    QTRY_VERIFY(plugin->setupComplete());
    QCOMPARE(setupChanged.count(), 1);
    QCOMPARE(plugin->prerequisiteSetup(gimbal), QString());
}

void APMAutoPilotPluginTest::builtOnceWithParametersReady()
{
    auto connection = connectArduPilotWithParamSet(MAV_TYPE_QUADROTOR, version(4, 5, 0), QStringLiteral("copter-quad.params"));
    QVERIFY(connection);
    Vehicle *vehicle = connection->vehicle;
    AutoPilotPlugin *plugin = vehicle->autopilotPlugin();
    // The frame is unset.
    QVERIFY(!plugin->setupComplete());

    const QVariantList &first = plugin->vehicleComponents();
    const QVariantList &second = plugin->vehicleComponents();
    QCOMPARE(&first, &second);
    QCOMPARE(plugin->findChildren<VehicleComponent *>().size(), first.size());

    // A second full load connects nothing twice: one change, one recalculation signal.
    plugin->parametersReadyPreChecks();
    QSignalSpy setupChanged(plugin, &AutoPilotPlugin::setupCompleteChanged);
    QVERIFY(setParameter(vehicle, QStringLiteral("FRAME_CLASS"), 1));
    QTRY_COMPARE(setupChanged.count(), 1);
    QCOMPARE(plugin->findChildren<VehicleComponent *>().size(), first.size());
}

void APMAutoPilotPluginTest::badCubeBlack_data()
{
    QTest::addColumn<bool>("serial");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("enableMask");
    QTest::addColumn<bool>("warned");

    QTest::newRow("CubeBlack on USB, third IMU enabled") << true << "CubeBlack" << 7 << true;
    QTest::newRow("mask 6") << true << "CubeBlack" << 6 << false;
    QTest::newRow("network link") << false << "CubeBlack" << 7 << false;
    QTest::newRow("pty without a USB description") << true << "" << 7 << false;
    QTest::newRow("another board") << true << "CubeOrange" << 127 << false;
}

void APMAutoPilotPluginTest::badCubeBlack()
{
    QFETCH(bool, serial);
    QFETCH(QString, description);
    QFETCH(int, enableMask);
    QFETCH(bool, warned);

    // One vehicle for the whole table.
    if (!_quad) {
        _quad = connectArduPilotWithParamSet(MAV_TYPE_QUADROTOR, version(4, 5, 0), QStringLiteral("copter-quad.params"));
    }
    QVERIFY(_quad);
    QVERIFY(setParameter(_quad->vehicle, QStringLiteral("INS_ENABLE_MASK"), enableMask));
    QCOMPARE(APMAutoPilotPlugin::badCubeBlackConfiguration(serial, description, _quad->vehicle), warned);
}

// Mapped channels that all still carry 1100/1900/1500 were never calibrated; the change
// triggers move with the mapping.
void APMAutoPilotPluginTest::radioCalibrationRule()
{
    QVERIFY(_quad);
    Vehicle *vehicle = _quad->vehicle;
    auto *radio = findPage<APMRadioComponent>(vehicle->autopilotPlugin());
    QVERIFY(radio);
    QVERIFY(radio->setupComplete()); // RC3_TRIM 1100
    QSignalSpy changed(radio, &VehicleComponent::setupCompleteChanged);
    QVERIFY(setParameter(vehicle, QStringLiteral("RC3_TRIM"), 1500));
    QVERIFY(!radio->setupComplete());
    QVERIFY(setParameter(vehicle, QStringLiteral("RC3_TRIM"), 1510));
    QVERIFY(radio->setupComplete());
    QCOMPARE(changed.count(), 2);
    QVERIFY(setParameter(vehicle, QStringLiteral("RCMAP_YAW"), 0));
    QVERIFY(!radio->setupComplete());
    QVERIFY(setParameter(vehicle, QStringLiteral("RCMAP_YAW"), 4));

    // Throttle from channel 3 to 5: channel 5 is followed, channel 3 no longer.
    QVERIFY(setParameter(vehicle, QStringLiteral("RCMAP_THROTTLE"), 5));
    QVERIFY(!radio->setupComplete());
    changed.clear();
    QVERIFY(setParameter(vehicle, QStringLiteral("RC3_MIN"), 1000));
    QCOMPARE(changed.count(), 0);
    QVERIFY(setParameter(vehicle, QStringLiteral("RC5_MIN"), 1000));
    QCOMPARE(changed.count(), 1);
    QVERIFY(radio->setupComplete());
}

// The follow page's conversion between angle, distance and height and the vehicle's offsets,
// both ways.
void APMAutoPilotPluginTest::followOffsets_data()
{
    QTest::addColumn<QList<double>>("settings"); // angle, distance, height
    QTest::addColumn<QList<double>>("offsets");  // X, Y, Z

    QTest::newRow("angle 90") << QList<double>{90, 10, 5} << QList<double>{0, 10, -5};
    QTest::newRow("angle 0") << QList<double>{0, 10, 5} << QList<double>{10, 0, -5};
    QTest::newRow("angle 180") << QList<double>{180, 10, 0} << QList<double>{-10, 0, 0};
    QTest::newRow("angle 270") << QList<double>{270, 4, 2} << QList<double>{0, -4, -2};
    QTest::newRow("angle 45") << QList<double>{45, 2, 1} << QList<double>{std::sqrt(2.0), std::sqrt(2.0), -1};
}

void APMAutoPilotPluginTest::followOffsets()
{
    QFETCH(QList<double>, settings);
    QFETCH(QList<double>, offsets);
    QVERIFY(_quad);
    APMFollowComponentController controller;
    const QVariantList xyz = controller.offsetsFromSettings(settings[0], settings[1], settings[2]);
    const QVariantList back = controller.settingsFromOffsets(offsets[0], offsets[1], offsets[2]);
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(std::abs(xyz[i].toDouble() - offsets[i]) < 1e-9, qPrintable(QString::number(i)));
        QVERIFY2(std::abs(back[i].toDouble() - settings[i]) < 1e-9, qPrintable(QString::number(i)));
    }
    // No distance: no horizontal offset, whatever the angle; all offsets 0 read back as 0.
    QCOMPARE(controller.offsetsFromSettings(settings[0], 0, 3), (QVariantList{0.0, 0.0, -3.0}));
    QCOMPARE(controller.settingsFromOffsets(0, 0, 0), (QVariantList{0.0, 0.0, 0.0}));
}

// The three settings start at their defaults; a rover is told apart from a copter.
void APMAutoPilotPluginTest::followSettingsAndRover()
{
    QVERIFY(_quad);
    {
        APMFollowComponentController controller;
        QVERIFY(!controller.roverFirmware());
        QCOMPARE((QList<double>{controller.angle()->rawValue().toDouble(), controller.distance()->rawValue().toDouble(),
                                controller.height()->rawValue().toDouble()}),
                 (QList<double>{45, 5, 5}));
        QCOMPARE(controller.angle()->cookedUnits(), QStringLiteral("deg"));
    }
    _quad.reset();
    auto rover = connectArduPilotWithParamSet(MAV_TYPE_GROUND_ROVER, version(4, 5, 0), QStringLiteral("rover.params"));
    QVERIFY(rover);
    APMFollowComponentController controller;
    QVERIFY(controller.roverFirmware());
}

void APMAutoPilotPluginTest::cleanupTestCase()
{
    _quad.reset();
}

ZVR_VEHICLE_TEST_MAIN(APMAutoPilotPluginTest)
#include "APMAutoPilotPluginTest.moc"
