#include "ConnectedSimulatedVehicle.h"
#include "Fact.h"
#include "FlyViewSettings.h"
#include "MavCommandQueue.h"
#include "ParameterManager.h"
#include "TestFirmwarePlugin.h"
#include "TestWait.h"
#include "TrajectoryPoints.h"
#include "VideoSettings.h"
#include "ZVRMAVLink.h"

#include <QtQml/QJSEngine>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>

using namespace ConnectedSimulatedVehicle;

// The vehicle's commands and its armed state, seen from the simulated vehicle's side.
class VehicleCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void queuedCommands_data();
    void queuedCommands();
    void commandsNotSent_data();
    void commandsNotSent();
    void calibration_data();
    void calibration();
    void armedTwiceResetsOnce();
    void trackStartsWhereArmed();
    void disarmStopsVideo_data();
    void disarmStopsVideo();
    void arduPilotArmedSource_data();
    void arduPilotArmedSource();
    void armRefusalShownOnlyWhenAsked();
    void rebootAcceptedClosesVehicle();
    void rebootFailureShownOnce_data();
    void rebootFailureShownOnce();
    void setFlightMode_data();
    void setFlightMode();
    void autoDisarmFollowsParameter();
    void gripperFromQml();

private:
    // A connected vehicle of this kind, reused while the kind stays the same.
    Vehicle *vehicleOf(MAV_AUTOPILOT autopilot, MAV_TYPE type = MAV_TYPE_QUADROTOR,
                       const QList<QPair<QString, float>> &extraParameters = {});
    void dropVehicle() { _connection.reset(); }

    std::unique_ptr<Connection> _connection;
    MAV_AUTOPILOT _autopilot = MAV_AUTOPILOT_GENERIC;
    MAV_TYPE _type = MAV_TYPE_GENERIC;
    QList<QPair<QString, float>> _extraParameters;
};

namespace {

// Until the vehicle has heard `count` more heartbeats from the simulated vehicle.
bool waitForHeartbeats(Vehicle *vehicle, const SimulatedVehicle &sim, int count)
{
    QSignalSpy received(vehicle, &Vehicle::mavlinkMessageReceived);
    const auto heartbeats = [&] {
        return std::count_if(received.cbegin(), received.cend(), [&sim](const QList<QVariant> &args) {
            const auto message = args.first().value<mavlink_message_t>();
            return message.msgid == MAVLINK_MSG_ID_HEARTBEAT && message.sysid == sim.systemId()
                   && message.compid == sim.componentId();
        });
    };
    if (!TestWait::until([&] { return heartbeats() >= count; })) {
        qWarning() << "heard" << heartbeats() << "heartbeats, not" << count;
        return false;
    }
    return true;
}

} // namespace

Vehicle *VehicleCommandsTest::vehicleOf(MAV_AUTOPILOT autopilot, MAV_TYPE type,
                                       const QList<QPair<QString, float>> &extraParameters)
{
    if (_connection && _autopilot == autopilot && _type == type && _extraParameters == extraParameters) {
        return _connection->settle() ? _connection->vehicle : nullptr;
    }
    _connection.reset();
    _connection = std::make_unique<Connection>();
    _connection->sim.setAutopilot(autopilot);
    _connection->sim.setVehicleType(type);
    QList<QPair<QString, float>> parameters = {{QStringLiteral("SYS_AUTOSTART"), 4001.0f}};
    parameters.append(extraParameters);
    _connection->sim.setParameters(parameters);
    if (!_connection->connect()) {
        _connection.reset();
        return nullptr;
    }
    _autopilot = autopilot;
    _type = type;
    _extraParameters = extraParameters;
    return _connection->vehicle;
}

void VehicleCommandsTest::initTestCase()
{
    TestFirmwarePlugin::instance();
    QVERIFY(initServices());
}

void VehicleCommandsTest::cleanupTestCase()
{
    _connection.reset();
}

void VehicleCommandsTest::init()
{
    TestFirmwarePlugin::instance()->reset();
    VideoSettings *video = SettingsManager::instance()->videoSettings();
    video->disableWhenDisarmed()->setRawValue(false);
}

void VehicleCommandsTest::queuedCommands_data()
{
    QTest::addColumn<int>("autopilot");
    QTest::addColumn<VehicleOperation>("operation");
    QTest::addColumn<int>("command");
    QTest::addColumn<QList<float>>("params");
    QTest::addColumn<bool>("errorShown");

    const int test = TestFirmwarePlugin::kAutopilot;
    const int apm = MAV_AUTOPILOT_ARDUPILOTMEGA;
    QTest::newRow("arm, quiet") << test << VehicleOperation([](Vehicle *v) { v->setArmed(true, false); })
                                << 400 << QList<float>{1} << false;
    QTest::newRow("disarm") << test << VehicleOperation([](Vehicle *v) { v->setArmed(false, true); }) << 400
                            << QList<float>{0} << true;
    QTest::newRow("force arm") << test << VehicleOperation([](Vehicle *v) { v->forceArm(); }) << 400
                               << QList<float>{1, 2989} << true;
    QTest::newRow("emergency stop") << test << VehicleOperation([](Vehicle *v) { v->emergencyStop(); }) << 400
                                    << QList<float>{0, 21196} << true;
    QTest::newRow("abort landing") << test << VehicleOperation([](Vehicle *v) { v->abortLanding(12.3); }) << 191
                                   << QList<float>{12.3f} << true;
    QTest::newRow("gear down") << test << VehicleOperation([](Vehicle *v) { v->landingGearDeploy(); }) << 2520
                               << QList<float>{-1, 0} << true;
    QTest::newRow("gear up") << test << VehicleOperation([](Vehicle *v) { v->landingGearRetract(); }) << 2520
                             << QList<float>{-1, 1} << true;
    QTest::newRow("motor test") << test << VehicleOperation([](Vehicle *v) { v->motorTest(3, 30, 5, false); })
                                << 209 << QList<float>{3, 0, 30, 5, 0, 2} << false;
    QTest::newRow("camera") << test << VehicleOperation([](Vehicle *v) { v->triggerSimpleCamera(); }) << 203
                            << QList<float>{0, 0, 0, 0, 1} << true;
    QTest::newRow("gripper") << test
                             << VehicleOperation([](Vehicle *v) { v->sendGripperAction(GRIPPER_ACTION_GRAB); }) << 211
                             << QList<float>{0, float(GRIPPER_ACTION_GRAB)} << true;
    QTest::newRow("to forward flight") << test << VehicleOperation([](Vehicle *v) { v->setVtolInFwdFlight(true); })
                                       << 3000 << QList<float>{4} << true;
    QTest::newRow("any command, single precision")
        << test << VehicleOperation([](Vehicle *v) {
               v->sendCommand(v->defaultComponentId(), MAV_CMD_USER_1, false, 0.1, 1e-9, 3, 4, 5, 6, 123456789.0);
           })
        << int(MAV_CMD_USER_1) << QList<float>{0.1f, 1e-9f, 3, 4, 5, 6, 123456789.0f} << false;
    QTest::newRow("bootloader") << apm << VehicleOperation([](Vehicle *v) { v->flashBootloader(); }) << 42650
                                << QList<float>{0, 0, 0, 0, 290876} << true;
    QTest::newRow("interlock on") << apm << VehicleOperation([](Vehicle *v) { v->motorInterlock(true); }) << 218
                                  << QList<float>{32, 2} << true;
    QTest::newRow("interlock off") << apm << VehicleOperation([](Vehicle *v) { v->motorInterlock(false); }) << 218
                                   << QList<float>{32, 0} << true;
}

// Each operation's command as the vehicle receives it; the vehicle refuses it so the
// queue's error report shows whether errors are shown.
void VehicleCommandsTest::queuedCommands()
{
    QFETCH(int, autopilot);
    QFETCH(VehicleOperation, operation);
    QFETCH(int, command);
    QFETCH(QList<float>, params);
    QFETCH(bool, errorShown);

    Vehicle *vehicle = vehicleOf(static_cast<MAV_AUTOPILOT>(autopilot));
    QVERIFY(vehicle);
    SimulatedVehicle &sim = _connection->sim;
    SimulatedVehicle::CommandScript denied;
    denied.result = MAV_RESULT_DENIED;
    sim.setCommandScript(static_cast<MAV_CMD>(command), denied);
    QSignalSpy results(vehicle, &Vehicle::mavCommandResult);

    operation(vehicle);

    QTRY_COMPARE(sim.commandCount(static_cast<uint16_t>(command)), 1);
    QTRY_COMPARE(results.count(), 1);
    const SimulatedVehicle::ReceivedCommand received = sim.commands().constLast();
    QVERIFY(!received.commandInt);
    QCOMPARE(received.targetSystem, uint8_t(vehicle->id()));
    QCOMPARE(received.targetComponent, uint8_t(vehicle->defaultComponentId()));
    while (params.count() < 7) {
        params.append(0.0f);
    }
    for (int i = 0; i < 7; i++) {
        QCOMPARE(received.params[i], params[i]);
    }
    QCOMPARE(app()->messages.count(), errorShown ? 1 : 0);
}

void VehicleCommandsTest::commandsNotSent_data()
{
    QTest::addColumn<VehicleOperation>("operation");

    QTest::newRow("bootloader off ArduPilot") << VehicleOperation([](Vehicle *v) { v->flashBootloader(); });
    QTest::newRow("interlock off ArduPilot") << VehicleOperation([](Vehicle *v) { v->motorInterlock(true); });
    QTest::newRow("already hovering") << VehicleOperation([](Vehicle *v) { v->setVtolInFwdFlight(false); });
    QTest::newRow("mode the plugin refuses") << VehicleOperation([](Vehicle *v) { v->setFlightMode("Nowhere"); });
}

void VehicleCommandsTest::commandsNotSent()
{
    QFETCH(VehicleOperation, operation);

    Vehicle *vehicle = vehicleOf(TestFirmwarePlugin::kAutopilot);
    QVERIFY(vehicle);
    operation(vehicle);
    QVERIFY(sendMarker(vehicle, _connection->sim));
    QCOMPARE(_connection->sim.commands().count(), 1);
    QVERIFY(_connection->sim.setModes().isEmpty());
    QVERIFY(app()->messages.isEmpty());
}

void VehicleCommandsTest::calibration_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("calibration");
    QTest::addColumn<QList<float>>("params");

    const int quad = MAV_TYPE_QUADROTOR;
    QTest::newRow("none cancels") << quad << int(ZVRMAVLink::CalibrationNone) << QList<float>{};
    QTest::newRow("radio") << quad << int(ZVRMAVLink::CalibrationRadio) << QList<float>{0, 0, 0, 1};
    QTest::newRow("gyro") << quad << int(ZVRMAVLink::CalibrationGyro) << QList<float>{1};
    QTest::newRow("mag") << quad << int(ZVRMAVLink::CalibrationMag) << QList<float>{0, 1};
    QTest::newRow("accel") << quad << int(ZVRMAVLink::CalibrationAccel) << QList<float>{0, 0, 0, 0, 1};
    QTest::newRow("level") << quad << int(ZVRMAVLink::CalibrationLevel) << QList<float>{0, 0, 0, 0, 2};
    QTest::newRow("esc") << quad << int(ZVRMAVLink::CalibrationEsc) << QList<float>{0, 0, 0, 0, 0, 0, 1};
    QTest::newRow("copy trims") << quad << int(ZVRMAVLink::CalibrationCopyTrims) << QList<float>{0, 0, 0, 2};
    QTest::newRow("compass mot") << quad << int(ZVRMAVLink::CalibrationAPMCompassMot) << QList<float>{0, 0, 0, 0, 0, 1};
    QTest::newRow("apm airspeed") << quad << int(ZVRMAVLink::CalibrationAPMPressureAirspeed) << QList<float>{0, 0, 1};
    QTest::newRow("px4 airspeed") << quad << int(ZVRMAVLink::CalibrationPX4Airspeed) << QList<float>{0, 0, 0, 0, 0, 1};
    QTest::newRow("px4 pressure") << quad << int(ZVRMAVLink::CalibrationPX4Pressure) << QList<float>{0, 0, 1};
    QTest::newRow("accel simple") << quad << int(ZVRMAVLink::CalibrationAPMAccelSimple) << QList<float>{0, 0, 0, 0, 4};
    QTest::newRow("preflight, plane") << int(MAV_TYPE_FIXED_WING) << int(ZVRMAVLink::CalibrationAPMPreFlight)
                                      << QList<float>{0, 0, 1};
    QTest::newRow("preflight, hexarotor") << int(MAV_TYPE_HEXAROTOR) << int(ZVRMAVLink::CalibrationAPMPreFlight)
                                          << QList<float>{1, 0, 1};
    QTest::newRow("preflight, rover") << int(MAV_TYPE_GROUND_ROVER) << int(ZVRMAVLink::CalibrationAPMPreFlight)
                                      << QList<float>{1, 0, 1};
    QTest::newRow("unknown value cancels") << quad << 99 << QList<float>{};
}

void VehicleCommandsTest::calibration()
{
    QFETCH(int, type);
    QFETCH(int, calibration);
    QFETCH(QList<float>, params);

    Vehicle *vehicle = vehicleOf(MAV_AUTOPILOT_ARDUPILOTMEGA, static_cast<MAV_TYPE>(type));
    QVERIFY(vehicle);
    SimulatedVehicle &sim = _connection->sim;

    vehicle->startCalibration(static_cast<ZVRMAVLink::CalibrationType>(calibration));

    QTRY_COMPARE(sim.commandCount(MAV_CMD_PREFLIGHT_CALIBRATION), 1);
    const SimulatedVehicle::ReceivedCommand received = sim.commands().constFirst();
    QVERIFY(!received.commandInt);
    QCOMPARE(received.targetSystem, uint8_t(vehicle->id()));
    QCOMPARE(received.targetComponent, uint8_t(vehicle->defaultComponentId()));
    QCOMPARE(received.confirmation, uint8_t(0));
    while (params.count() < 7) {
        params.append(0.0f);
    }
    for (int i = 0; i < 7; i++) {
        QCOMPARE(received.params[i], params[i]);
    }
}

void VehicleCommandsTest::armedTwiceResetsOnce()
{
    Vehicle *vehicle = vehicleOf(TestFirmwarePlugin::kAutopilot);
    QVERIFY(vehicle);
    SimulatedVehicle &sim = _connection->sim;
    sim.setArmed(false);
    QTRY_VERIFY(!vehicle->armed());

    QSignalSpy armedChanged(vehicle, &Vehicle::armedChanged);
    vehicle->flightDistance()->setRawValue(7.0);
    vehicle->flightTime()->setRawValue(9.0);
    vehicle->cameraTriggerPoints()->append(new QObject);

    sim.setArmed(true);
    QTRY_VERIFY(vehicle->armed());
    QCOMPARE(vehicle->flightDistance()->rawValue().toDouble(), 0.0);
    QCOMPARE(vehicle->flightTime()->rawValue().toDouble(), 0.0);
    QCOMPARE(vehicle->cameraTriggerPoints()->count(), 0);

    // Further armed heartbeats change nothing.
    vehicle->flightDistance()->setRawValue(7.0);
    QVERIFY(waitForHeartbeats(vehicle, sim, 3));
    QCOMPARE(armedChanged.count(), 1);
    QCOMPARE(vehicle->flightDistance()->rawValue().toDouble(), 7.0);

    sim.setArmed(false);
    QTRY_VERIFY(!vehicle->armed());
    QCOMPARE(armedChanged.count(), 2);
}

// A vehicle that stands still until it is armed is signalled no position before it moves.
void VehicleCommandsTest::trackStartsWhereArmed()
{
    Vehicle *vehicle = vehicleOf(TestFirmwarePlugin::kAutopilot);
    QVERIFY(vehicle);
    SimulatedVehicle &sim = _connection->sim;
    sim.setArmed(false);
    sim.setPosition(47.0, 8.0);
    QTRY_VERIFY(!vehicle->armed() && qAbs(vehicle->coordinate().latitude() - 47.0) < 1e-9);
    const QGeoCoordinate armedAt = vehicle->coordinate();

    sim.setArmed(true);
    QTRY_VERIFY(vehicle->armed());
    sim.setPosition(47.001, 8.0);
    QTRY_VERIFY(qAbs(vehicle->coordinate().latitude() - 47.001) < 1e-9);

    const QVariantList track = vehicle->trajectoryPoints()->list();
    QCOMPARE(track.count(), 2);
    QCOMPARE(track.first().value<QGeoCoordinate>(), armedAt);
    QVERIFY(qAbs(vehicle->flightDistance()->rawValue().toDouble() - armedAt.distanceTo(vehicle->coordinate())) < 0.01);
    sim.setArmed(false);
    QTRY_VERIFY(!vehicle->armed());
}

void VehicleCommandsTest::disarmStopsVideo_data()
{
    QTest::addColumn<bool>("disableWhenDisarmed");
    QTest::newRow("video off when disarmed") << true;
    QTest::newRow("video kept") << false;
}

void VehicleCommandsTest::disarmStopsVideo()
{
    QFETCH(bool, disableWhenDisarmed);

    Vehicle *vehicle = vehicleOf(TestFirmwarePlugin::kAutopilot);
    QVERIFY(vehicle);
    SimulatedVehicle &sim = _connection->sim;
    VideoSettings *video = SettingsManager::instance()->videoSettings();
    video->disableWhenDisarmed()->setRawValue(disableWhenDisarmed);
    video->streamEnabled()->setRawValue(true);

    sim.setArmed(true);
    QTRY_VERIFY(vehicle->armed());
    QCOMPARE(video->streamEnabled()->rawValue().toBool(), true);
    sim.setArmed(false);
    QTRY_VERIFY(!vehicle->armed());
    QCOMPARE(video->streamEnabled()->rawValue().toBool(), !disableWhenDisarmed);
}

void VehicleCommandsTest::arduPilotArmedSource_data()
{
    QTest::addColumn<float>("armingRequire");
    QTest::addColumn<bool>("heartbeatArmed");
    QTest::addColumn<bool>("motorsEnabled");
    QTest::addColumn<bool>("armed");

    QTest::newRow("not required: motors on") << 0.0f << false << true << true;
    QTest::newRow("not required: motors off") << 0.0f << true << false << false;
    QTest::newRow("required: heartbeat disarmed") << 1.0f << false << true << false;
    QTest::newRow("required: heartbeat armed") << 1.0f << true << false << true;
}

// Without arming, ArduPilot's motor outputs tell whether it is armed; with it, the heartbeat.
void VehicleCommandsTest::arduPilotArmedSource()
{
    QFETCH(float, armingRequire);
    QFETCH(bool, heartbeatArmed);
    QFETCH(bool, motorsEnabled);
    QFETCH(bool, armed);

    Vehicle *vehicle = vehicleOf(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR,
                                 {{QStringLiteral("ARMING_REQUIRE"), armingRequire}});
    QVERIFY(vehicle);
    QVERIFY(vehicle->_arduPilotArmingNotRequired() == (armingRequire == 0.0f));
    SimulatedVehicle &sim = _connection->sim;
    sim.setSensorBits(MAV_SYS_STATUS_SENSOR_MOTOR_OUTPUTS, motorsEnabled ? uint32_t(MAV_SYS_STATUS_SENSOR_MOTOR_OUTPUTS) : 0u);
    sim.setArmed(heartbeatArmed);

    QTRY_COMPARE(vehicle->armed(), armed);
    // Later heartbeats keep it so.
    QVERIFY(waitForHeartbeats(vehicle, sim, 3));
    QCOMPARE(vehicle->armed(), armed);

    sim.setArmed(false);
    sim.setSensorBits(MAV_SYS_STATUS_SENSOR_MOTOR_OUTPUTS, 0);
    QTRY_VERIFY(!vehicle->armed());
}

void VehicleCommandsTest::armRefusalShownOnlyWhenAsked()
{
    Vehicle *vehicle = vehicleOf(TestFirmwarePlugin::kAutopilot);
    QVERIFY(vehicle);
    SimulatedVehicle &sim = _connection->sim;
    SimulatedVehicle::CommandScript denied;
    denied.result = MAV_RESULT_DENIED;
    sim.setCommandScript(MAV_CMD_COMPONENT_ARM_DISARM, denied);
    QSignalSpy results(vehicle, &Vehicle::mavCommandResult);

    vehicle->setArmed(true, false);
    QTRY_COMPARE(results.count(), 1);
    QVERIFY(app()->messages.isEmpty());

    QVERIFY(vehicle->setProperty("armed", true));
    QTRY_COMPARE(results.count(), 2);
    QCOMPARE(app()->messages.count(), 1);
    QCOMPARE(sim.commandCount(MAV_CMD_COMPONENT_ARM_DISARM), 2);
    QVERIFY(!vehicle->armed());
}

void VehicleCommandsTest::rebootAcceptedClosesVehicle()
{
    Vehicle *vehicle = vehicleOf(TestFirmwarePlugin::kAutopilot);
    QVERIFY(vehicle);
    QSignalSpy removed(MultiVehicleManager::instance(), &MultiVehicleManager::vehicleRemoved);
    QPointer<Vehicle> guard(vehicle);

    vehicle->rebootVehicle();

    // A heartbeat already on its way while the link closes may bring a short-lived
    // vehicle that goes with the link: the first removal is the rebooted one.
    QTRY_VERIFY(!removed.isEmpty());
    QCOMPARE(removed.first().first().value<Vehicle *>(), vehicle);
    QCOMPARE(_connection->sim.commandCount(MAV_CMD_PREFLIGHT_REBOOT_SHUTDOWN), 1);
    QCOMPARE(_connection->sim.commands().constFirst().params[0], 1.0f);
    QVERIFY(app()->messages.isEmpty());
    QTRY_VERIFY(!guard);
    dropVehicle();
}

void VehicleCommandsTest::rebootFailureShownOnce_data()
{
    QTest::addColumn<bool>("duplicate");
    QTest::addColumn<bool>("silent");
    QTest::newRow("denied") << false << false;
    QTest::newRow("sent again while the first waits") << true << false;
    QTest::newRow("no answer") << false << true;
}

void VehicleCommandsTest::rebootFailureShownOnce()
{
    QFETCH(bool, duplicate);
    QFETCH(bool, silent);

    Vehicle *vehicle = vehicleOf(TestFirmwarePlugin::kAutopilot);
    QVERIFY(vehicle);
    SimulatedVehicle &sim = _connection->sim;
    SimulatedVehicle::CommandScript script;
    script.result = MAV_RESULT_DENIED;
    script.noAnswer = duplicate || silent;
    sim.setCommandScript(MAV_CMD_PREFLIGHT_REBOOT_SHUTDOWN, script);
    if (silent) {
        vehicle->mavCommandQueue()->setAckTimeout(std::chrono::milliseconds(150));
    }

    vehicle->rebootVehicle();
    if (duplicate) {
        QTRY_COMPARE(sim.commandCount(MAV_CMD_PREFLIGHT_REBOOT_SHUTDOWN), 1);
        vehicle->rebootVehicle();
    }

    QTRY_COMPARE(app()->messages, QStringList{QStringLiteral("Vehicle reboot failed.")});
    // Past the shortened timeout: no second report.
    QTest::qWait(200);
    QCOMPARE(app()->messages.count(), 1);
    QCOMPARE(MultiVehicleManager::instance()->vehicles()->count(), 1);
    if (duplicate || silent) {
        // A request still waits for its answer, or the queue waits less than usual: a fresh
        // vehicle for the next test.
        dropVehicle();
    }
}

void VehicleCommandsTest::setFlightMode_data()
{
    QTest::addColumn<bool>("doSetMode");
    QTest::addColumn<int>("vehicleBaseMode");
    QTest::addColumn<int>("pluginBaseMode");
    QTest::addColumn<int>("sentBaseMode");

    const int stabilizeAuto = MAV_MODE_FLAG_STABILIZE_ENABLED | MAV_MODE_FLAG_AUTO_ENABLED;
    QTest::newRow("DO_SET_MODE") << true << stabilizeAuto << int(MAV_MODE_FLAG_CUSTOM_MODE_ENABLED) << -1;
    QTest::newRow("SET_MODE adds the plugin's bits") << false << stabilizeAuto
                                                     << int(MAV_MODE_FLAG_CUSTOM_MODE_ENABLED)
                                                     << (stabilizeAuto | MAV_MODE_FLAG_CUSTOM_MODE_ENABLED);
    QTest::newRow("SET_MODE clears the custom bit") << false << (stabilizeAuto | MAV_MODE_FLAG_CUSTOM_MODE_ENABLED)
                                                    << 0 << stabilizeAuto;
}

void VehicleCommandsTest::setFlightMode()
{
    QFETCH(bool, doSetMode);
    QFETCH(int, vehicleBaseMode);
    QFETCH(int, pluginBaseMode);
    QFETCH(int, sentBaseMode);

    Vehicle *vehicle = vehicleOf(TestFirmwarePlugin::kAutopilot);
    QVERIFY(vehicle);
    SimulatedVehicle &sim = _connection->sim;
    sim.setStateChangeDelay(-1);
    sim.setBaseCustomMode(static_cast<uint8_t>(vehicleBaseMode), 3);
    QTRY_COMPARE(int(vehicle->baseMode()), vehicleBaseMode);
    TestFirmwarePlugin *plugin = TestFirmwarePlugin::instance();
    plugin->doSetMode = doSetMode;
    plugin->settableModes.insert(QStringLiteral("Loiter"), {static_cast<uint8_t>(pluginBaseMode), 5});

    QVERIFY(vehicle->setProperty("flightMode", QStringLiteral("Loiter")));

    if (doSetMode) {
        QTRY_COMPARE(sim.commandCount(MAV_CMD_DO_SET_MODE), 1);
        QCOMPARE(sim.commands().constFirst().params[0], float(MAV_MODE_FLAG_CUSTOM_MODE_ENABLED));
        QCOMPARE(sim.commands().constFirst().params[1], 5.0f);
        QVERIFY(sim.setModes().isEmpty());
    } else {
        QTRY_COMPARE(sim.setModes().count(), 1);
        const mavlink_set_mode_t setMode = sim.setModes().constFirst();
        QCOMPARE(int(setMode.base_mode), sentBaseMode);
        QCOMPARE(setMode.custom_mode, 5u);
        QCOMPARE(int(setMode.target_system), vehicle->id());
        QCOMPARE(sim.commandCount(MAV_CMD_DO_SET_MODE), 0);
    }
    sim.setStateChangeDelay(0);
    sim.setBaseCustomMode(MAV_MODE_FLAG_CUSTOM_MODE_ENABLED, 0);
}

// PX4 names COM_DISARM_LAND; a change the vehicle reports is signalled.
void VehicleCommandsTest::autoDisarmFollowsParameter()
{
    Vehicle *vehicle = vehicleOf(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR, {{QStringLiteral("COM_DISARM_LAND"), 2.0f}});
    QVERIFY(vehicle);
    QVERIFY(vehicle->autoDisarm());
    QSignalSpy changed(vehicle, &Vehicle::autoDisarmChanged);

    _connection->sim.setParameters({{QStringLiteral("SYS_AUTOSTART"), 4001.0f}, {QStringLiteral("COM_DISARM_LAND"), 0.0f}});
    vehicle->parameterManager()->refreshParameter(vehicle->defaultComponentId(), QStringLiteral("COM_DISARM_LAND"));

    QTRY_VERIFY(!changed.isEmpty());
    QVERIFY(!vehicle->autoDisarm());

    // Without the parameter there is nothing to disarm by.
    Vehicle *generic = vehicleOf(TestFirmwarePlugin::kAutopilot);
    QVERIFY(generic);
    QVERIFY(!generic->autoDisarm());
}

// The fly view's gripper panel reads hasGripper and sends its action as a plain number.
void VehicleCommandsTest::gripperFromQml()
{
    Vehicle *vehicle = vehicleOf(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR, {{QStringLiteral("PD_GRIPPER_EN"), 1.0f}});
    QVERIFY(vehicle);
    QJSEngine engine;
    QJSEngine::setObjectOwnership(vehicle, QJSEngine::CppOwnership);
    engine.globalObject().setProperty(QStringLiteral("vehicle"), engine.newQObject(vehicle));
    QCOMPARE(engine.evaluate(QStringLiteral("vehicle.hasGripper")).toBool(), true);

    const QJSValue result = engine.evaluate(QStringLiteral("vehicle.sendGripperAction(2)"));
    QVERIFY2(!result.isError(), qPrintable(result.toString()));
    SimulatedVehicle &sim = _connection->sim;
    QTRY_COMPARE(sim.commandCount(MAV_CMD_DO_GRIPPER), 1);
    QCOMPARE(sim.commands().constLast().params[1], float(GRIPPER_ACTION_HOLD));

    // Without the parameter the tool strip offers no gripper.
    Vehicle *plain = vehicleOf(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    QVERIFY(plain);
    QVERIFY(!plain->property("hasGripper").toBool());
}

ZVR_VEHICLE_TEST_MAIN(VehicleCommandsTest)
#include "VehicleCommandsTest.moc"
