#include <QtPositioning/QGeoCoordinate>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>
#include <memory>

#include "../Vehicle/ConnectedSimulatedVehicle.h"
#include "APMFirmwarePlugin.h"
#include "MissionManager.h"
#include "TestWait.h"

using namespace ConnectedSimulatedVehicle;

using ParameterList = QList<QPair<QString, float>>;
Q_DECLARE_METATYPE(ParameterList)

// The ArduPilot plugin's guided actions and limits against simulated ArduPilot vehicles.
class APMGuidedActionsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void gotoLocation_data();
    void gotoLocation();
    void gotoLoiterRadius_data();
    void gotoLoiterRadius();
    void minimumTakeoffAltitude_data();
    void minimumTakeoffAltitude();
    void guidedTakeoff();
    void takeoffRefused_data();
    void takeoffRefused();
    void changeHeading();
    void changeAltitude();
    void changeSpeeds();
    void startMission_data();
    void startMission();

private:
    // A connected ArduPilot vehicle of the type, with these parameters (reused while they match).
    Vehicle *vehicleOf(MAV_TYPE type, const ParameterList &parameters = {});
    APMFirmwarePlugin *plugin() const { return qobject_cast<APMFirmwarePlugin *>(_connection->vehicle->firmwarePlugin()); }
    QList<SimulatedVehicle::ReceivedCommand> commandsOf(uint16_t command) const;
    // The commands received, the marker's left out.
    QList<SimulatedVehicle::ReceivedCommand> commandsBesideMarker() const;

    std::unique_ptr<Connection> _connection;
    MAV_TYPE _type = MAV_TYPE_GENERIC;
    ParameterList _parameters;
};

void APMGuidedActionsTest::initTestCase()
{
    // Arming is awaited 15 polls: 750 ms at this spacing, room for a loaded machine.
    FirmwarePlugin::setValidateSleepMSecs(50);
    QVERIFY(initServices());
}

void APMGuidedActionsTest::cleanup()
{
    if (_connection) {
        _connection->sim.clearCommandScripts();
        _connection->sim.setStateChangeDelay(0);
        _connection->sim.setFlying(false);
        _connection->sim.setTelemetryEnabled(true);
        // What the case sent has arrived before the record is cleared.
        QVERIFY(sendMarker(_connection->vehicle, _connection->sim));
        _connection->sim.clearReceived();
        app()->messages.clear();
    }
}

Vehicle *APMGuidedActionsTest::vehicleOf(MAV_TYPE type, const ParameterList &parameters)
{
    if (_connection && _type == type && _parameters == parameters) {
        return _connection->vehicle;
    }
    _connection.reset();
    _connection = std::make_unique<Connection>();
    _connection->sim.setAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA);
    _connection->sim.setVehicleType(type);
    _connection->sim.setArduPilotParamFloats(true);
    ParameterList all = parameters;
    all.append({QStringLiteral("SYS_AUTOSTART"), 1.0f});
    _connection->sim.setParameters(all);
    if (!_connection->connect()) {
        _connection.reset();
        return nullptr;
    }
    if (!TestWait::until([this] {
            return _connection->vehicle->coordinate().isValid()
                   && !std::isnan(_connection->vehicle->altitudeRelative()->rawValue().toDouble());
        })) {
        return nullptr;
    }
    _type = type;
    _parameters = parameters;
    return _connection->vehicle;
}

QList<SimulatedVehicle::ReceivedCommand> APMGuidedActionsTest::commandsOf(uint16_t command) const
{
    QList<SimulatedVehicle::ReceivedCommand> found;
    for (const SimulatedVehicle::ReceivedCommand &received : _connection->sim.commands()) {
        if (received.command == command) {
            found.append(received);
        }
    }
    return found;
}

QList<SimulatedVehicle::ReceivedCommand> APMGuidedActionsTest::commandsBesideMarker() const
{
    QList<SimulatedVehicle::ReceivedCommand> found = _connection->sim.commands();
    found.removeIf([](const SimulatedVehicle::ReceivedCommand &received) { return received.command == MAV_CMD_USER_2; });
    return found;
}

void APMGuidedActionsTest::gotoLocation_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("repositions");
    QTest::addColumn<int>("guidedItems");

    // Two go-tos each: the first always tries both ways.
    QTest::newRow("accepted") << int(MAV_RESULT_ACCEPTED) << 2 << 1;
    QTest::newRow("unsupported") << int(MAV_RESULT_UNSUPPORTED) << 1 << 2;
    QTest::newRow("denied") << int(MAV_RESULT_DENIED) << 2 << 2;
}

void APMGuidedActionsTest::gotoLocation()
{
    QFETCH(int, result);
    QFETCH(int, repositions);
    QFETCH(int, guidedItems);

    Vehicle *vehicle = vehicleOf(MAV_TYPE_QUADROTOR);
    QVERIFY(vehicle);
    auto *data = qobject_cast<APMFirmwarePluginInstanceData *>(vehicle->firmwarePluginInstanceData());
    QVERIFY(data && data->initialised);
    data->MAV_CMD_DO_REPOSITION_supported = false;
    data->MAV_CMD_DO_REPOSITION_unsupported = false;
    const int itemsBefore = int(_connection->sim.guidedItems().count());
    SimulatedVehicle::CommandScript script;
    script.result = static_cast<MAV_RESULT>(result);
    _connection->sim.setCommandScript(MAV_CMD_DO_REPOSITION, script);

    const QGeoCoordinate target = vehicle->coordinate().atDistanceAndAzimuth(50, 90);
    QVERIFY(plugin()->guidedModeGotoLocation(vehicle, target, 0));
    QTRY_COMPARE(commandsOf(MAV_CMD_DO_REPOSITION).count(), 1);
    // The marker is answered after the reposition: the plugin has had its answer.
    QVERIFY(sendMarker(vehicle, _connection->sim));
    QVERIFY(plugin()->guidedModeGotoLocation(vehicle, target, 0));
    QTRY_COMPARE(commandsOf(MAV_CMD_DO_REPOSITION).count(), repositions);
    QVERIFY(sendMarker(vehicle, _connection->sim)); // and no further one follows
    QCOMPARE(commandsOf(MAV_CMD_DO_REPOSITION).count(), repositions);
    // The guided item goes out as ArduPilot's MISSION_ITEM with current 2 (go to).
    QTRY_COMPARE(int(_connection->sim.guidedItems().count()) - itemsBefore, guidedItems);
    const mavlink_mission_item_t item = _connection->sim.guidedItems().constLast();
    QCOMPARE(item.x, float(target.latitude()));
    QCOMPARE(item.z, vehicle->altitudeRelative()->rawValue().toFloat());
    QCOMPARE(item.current, uint8_t(2));
    // The reposition's errors are not shown.
    QVERIFY(app()->messages.isEmpty());
    QCOMPARE(vehicle->flightMode(), QStringLiteral("Guided"));
}

void APMGuidedActionsTest::gotoLoiterRadius_data()
{
    QTest::addColumn<double>("radius");
    QTest::addColumn<float>("param3");
    QTest::addColumn<float>("param4");

    QTest::newRow("-80 counter-clockwise") << -80.0 << 80.0f << 1.0f;
    QTest::newRow("80 clockwise") << 80.0 << 80.0f << 0.0f;
    QTest::newRow("0 vehicle default") << 0.0 << 0.0f << std::numeric_limits<float>::quiet_NaN();
}

void APMGuidedActionsTest::gotoLoiterRadius()
{
    QFETCH(double, radius);
    QFETCH(float, param3);
    QFETCH(float, param4);

    Vehicle *vehicle = vehicleOf(MAV_TYPE_QUADROTOR);
    QVERIFY(vehicle);
    const QGeoCoordinate target = vehicle->coordinate().atDistanceAndAzimuth(50, 0);
    QVERIFY(plugin()->guidedModeGotoLocation(vehicle, target, radius));
    QTRY_COMPARE(commandsOf(MAV_CMD_DO_REPOSITION).count(), 1);
    const SimulatedVehicle::ReceivedCommand command = commandsOf(MAV_CMD_DO_REPOSITION).constFirst();
    QVERIFY(command.commandInt);
    QCOMPARE(int(command.frame), int(MAV_FRAME_GLOBAL));
    QCOMPARE(command.params[0], -1.0f);
    QCOMPARE(command.params[1], float(MAV_DO_REPOSITION_FLAGS_CHANGE_MODE));
    QCOMPARE(command.params[2], param3);
    if (std::isnan(param4)) {
        QVERIFY(std::isnan(command.params[3]));
    } else {
        QCOMPARE(command.params[3], param4);
    }
    QVERIFY(std::abs(command.x - int32_t(std::lround(target.latitude() * 1e7))) <= 1);
    QCOMPARE(command.params[6], vehicle->altitudeAMSL()->rawValue().toFloat());
}

void APMGuidedActionsTest::minimumTakeoffAltitude_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<ParameterList>("parameters");
    QTest::addColumn<double>("minimum");

    const auto p = [](const char *name, float value) { return qMakePair(QString::fromLatin1(name), value); };
    QTest::newRow("copter, none") << int(MAV_TYPE_QUADROTOR) << ParameterList{} << 3.048;
    QTest::newRow("copter, TKOFF cm") << int(MAV_TYPE_QUADROTOR) << ParameterList{p("PILOT_TKOFF_ALT", 150)} << 1.5;
    QTest::newRow("copter, metres 0 wins over cm")
        << int(MAV_TYPE_QUADROTOR) << ParameterList{p("PILOT_TKO_ALT_M", 0), p("PILOT_TKOFF_ALT", 150)} << 3.048;
    QTest::newRow("copter, metres") << int(MAV_TYPE_QUADROTOR) << ParameterList{p("PILOT_TKO_ALT_M", 2.5f)} << 2.5;
    QTest::newRow("vtol, Q_RTL_ALT") << 20 << ParameterList{p("Q_RTL_ALT", 15)} << 15.0;
    QTest::newRow("vtol ignores copter names") << 20 << ParameterList{p("PILOT_TKOFF_ALT", 150)} << 3.048;
}

void APMGuidedActionsTest::minimumTakeoffAltitude()
{
    QFETCH(int, type);
    QFETCH(ParameterList, parameters);
    QFETCH(double, minimum);

    Vehicle *vehicle = vehicleOf(static_cast<MAV_TYPE>(type), parameters);
    QVERIFY(vehicle);
    QCOMPARE(vehicle->firmwarePlugin()->minimumTakeoffAltitudeMeters(vehicle), minimum);
}

void APMGuidedActionsTest::guidedTakeoff()
{
    Vehicle *vehicle = vehicleOf(MAV_TYPE_QUADROTOR);
    QVERIFY(vehicle);
    // The vehicle refuses a take-off while the last one is unanswered, so each waits for its answer:
    // the simulator having it is not enough.
    QSignalSpy results(vehicle, &Vehicle::mavCommandResult);
    const auto takeoffAnswers = [&results] {
        return int(std::count_if(results.cbegin(), results.cend(), [](const QList<QVariant> &result) {
            return result.at(2).toInt() == MAV_CMD_NAV_TAKEOFF;
        }));
    };
    // Below the minimum and NaN both take off to the minimum.
    for (const double requested : {1.0, std::nan("")}) {
        _connection->sim.clearReceived();
        _connection->sim.setArmed(false);
        QTRY_VERIFY(!vehicle->armed());
        results.clear();
        plugin()->guidedModeTakeoff(vehicle, requested);
        QVERIFY2(app()->messages.isEmpty(), qPrintable(app()->messages.join(QLatin1Char('|'))));
        QTRY_COMPARE(commandsOf(MAV_CMD_NAV_TAKEOFF).count(), 1);
        QCOMPARE(commandsOf(MAV_CMD_NAV_TAKEOFF).constFirst().params[6], 3.048f);
        QCOMPARE(vehicle->flightMode(), QStringLiteral("Guided"));
        QVERIFY(vehicle->armed());
        QTRY_COMPARE(takeoffAnswers(), 1);
        QVERIFY(app()->messages.isEmpty());
    }
    // Already armed and in Guided: straight to the take-off.
    _connection->sim.clearReceived();
    results.clear();
    plugin()->guidedModeTakeoff(vehicle, 12.0);
    QVERIFY2(app()->messages.isEmpty(), qPrintable(app()->messages.join(QLatin1Char('|'))));
    QTRY_COMPARE(commandsOf(MAV_CMD_NAV_TAKEOFF).count(), 1);
    QCOMPARE(commandsOf(MAV_CMD_NAV_TAKEOFF).constFirst().params[6], 12.0f);
    QTRY_COMPARE(takeoffAnswers(), 1);
    _connection->sim.setArmed(false);

    // A vehicle that never arms is told so and gets no take-off.
    QTRY_VERIFY(!vehicle->armed());
    SimulatedVehicle::CommandScript denied;
    denied.result = MAV_RESULT_DENIED;
    _connection->sim.setCommandScript(MAV_CMD_COMPONENT_ARM_DISARM, denied);
    _connection->sim.clearReceived();
    plugin()->guidedModeTakeoff(vehicle, 12.0);
    QCOMPARE(app()->messages, QStringList{QStringLiteral("Unable to takeoff: Vehicle failed to arm.")});
    QVERIFY(sendMarker(vehicle, _connection->sim)); // a take-off sent before it has arrived
    QCOMPARE(commandsOf(MAV_CMD_NAV_TAKEOFF).count(), 0);
}

void APMGuidedActionsTest::takeoffRefused_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("rover") << int(MAV_TYPE_GROUND_ROVER);
    QTest::newRow("submarine") << int(MAV_TYPE_SUBMARINE);
}

void APMGuidedActionsTest::takeoffRefused()
{
    QFETCH(int, type);
    Vehicle *vehicle = vehicleOf(static_cast<MAV_TYPE>(type));
    QVERIFY(vehicle);
    plugin()->guidedModeTakeoff(vehicle, 10.0);
    QCOMPARE(app()->messages, QStringList{QStringLiteral("Vehicle does not support guided takeoff")});
    QVERIFY(sendMarker(vehicle, _connection->sim)); // a command sent before it has arrived
    QVERIFY(commandsBesideMarker().isEmpty());
}

void APMGuidedActionsTest::changeHeading()
{
    Vehicle *vehicle = vehicleOf(MAV_TYPE_QUADROTOR);
    QVERIFY(vehicle);
    _connection->sim.setTelemetryEnabled(false);
    // Telemetry already on its way is handled before the marker's answer.
    QVERIFY(sendMarker(vehicle, _connection->sim));
    vehicle->heading()->setRawValue(20.0);
    // 350 degrees to the right is 10 degrees to the left.
    const QGeoCoordinate target = vehicle->coordinate().atDistanceAndAzimuth(100, 10.0);
    plugin()->guidedModeChangeHeading(vehicle, target);
    QTRY_COMPARE(commandsOf(MAV_CMD_CONDITION_YAW).count(), 1);
    const SimulatedVehicle::ReceivedCommand yaw = commandsOf(MAV_CMD_CONDITION_YAW).constFirst();
    QVERIFY(std::fabs(yaw.params[0] - 10.0f) < 0.01f);
    QCOMPARE(yaw.params[1], 0.0f); // no ATC_RATE_Y_MAX
    QCOMPARE(yaw.params[2], -1.0f);
    QCOMPARE(yaw.params[3], 1.0f);
}

void APMGuidedActionsTest::changeAltitude()
{
    Vehicle *vehicle = vehicleOf(MAV_TYPE_QUADROTOR);
    QVERIFY(vehicle);
    SimulatedVehicle &sim = _connection->sim;

    // Too small to act on: no mode change and nothing sent.
    plugin()->guidedModeChangeAltitude(vehicle, 0.005, false);
    QVERIFY(sendMarker(vehicle, sim)); // anything sent before it has arrived
    QCOMPARE(sim.receivedCount(MAVLINK_MSG_ID_SET_POSITION_TARGET_LOCAL_NED), 0);
    QVERIFY(commandsBesideMarker().isEmpty());

    plugin()->guidedModeChangeAltitude(vehicle, 5.0, false);
    QTRY_COMPARE(sim.receivedCount(MAVLINK_MSG_ID_SET_POSITION_TARGET_LOCAL_NED), 1);
    QCOMPARE(vehicle->flightMode(), QStringLiteral("Guided"));
    for (const mavlink_message_t &message : sim.received()) {
        if (message.msgid == MAVLINK_MSG_ID_SET_POSITION_TARGET_LOCAL_NED) {
            mavlink_set_position_target_local_ned_t target;
            mavlink_msg_set_position_target_local_ned_decode(&message, &target);
            QCOMPARE(int(target.coordinate_frame), int(MAV_FRAME_LOCAL_OFFSET_NED));
            QCOMPARE(int(target.type_mask), 0xFFF8);
            QCOMPARE(target.z, -5.0f);
            QCOMPARE(int(target.target_system), vehicle->id());
            QCOMPARE(int(message.compid), 190);
        }
    }

    // The copter pauses in Brake first, then climbs in Guided.
    sim.clearReceived();
    plugin()->guidedModeChangeAltitude(vehicle, 5.0, true);
    QTRY_COMPARE(sim.receivedCount(MAVLINK_MSG_ID_SET_POSITION_TARGET_LOCAL_NED), 1);
    QVERIFY(app()->messages.isEmpty());
}

void APMGuidedActionsTest::changeSpeeds()
{
    Vehicle *vehicle = vehicleOf(MAV_TYPE_QUADROTOR);
    QVERIFY(vehicle);
    QSignalSpy results(vehicle, &Vehicle::mavCommandResult);
    plugin()->guidedModeChangeGroundSpeedMetersSecond(vehicle, 7.5);
    QTRY_COMPARE(commandsOf(MAV_CMD_DO_CHANGE_SPEED).count(), 1);
    // The queue refuses a second command of the same id until the first is answered.
    QTRY_VERIFY(std::any_of(results.cbegin(), results.cend(), [](const QList<QVariant> &result) {
        return result.at(2).toInt() == MAV_CMD_DO_CHANGE_SPEED;
    }));
    plugin()->guidedModeChangeEquivalentAirspeedMetersSecond(vehicle, 20.0);
    QTRY_COMPARE(commandsOf(MAV_CMD_DO_CHANGE_SPEED).count(), 2);
    const SimulatedVehicle::ReceivedCommand ground = commandsOf(MAV_CMD_DO_CHANGE_SPEED).at(0);
    QCOMPARE(ground.params[0], 1.0f);
    QCOMPARE(ground.params[1], 7.5f);
    QCOMPARE(ground.params[2], -1.0f);
    QVERIFY(std::isnan(ground.params[4]) && std::isnan(ground.params[6]));
    const SimulatedVehicle::ReceivedCommand air = commandsOf(MAV_CMD_DO_CHANGE_SPEED).at(1);
    QCOMPARE(air.params[0], 0.0f);
    QCOMPARE(air.params[1], 20.0f);
    QCOMPARE(air.params[4], 0.0f);
}

void APMGuidedActionsTest::startMission_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("flying");
    QTest::addColumn<bool>("armed");
    QTest::addColumn<QString>("mode");      // mode afterwards
    QTest::addColumn<bool>("armedAfter");
    QTest::addColumn<int>("missionStarts");

    QTest::newRow("copter landed armed") << int(MAV_TYPE_QUADROTOR) << false << true << "" << true << 1;
    QTest::newRow("copter landed disarmed") << int(MAV_TYPE_QUADROTOR) << false << false << "Guided" << true << 1;
    QTest::newRow("copter flying") << int(MAV_TYPE_QUADROTOR) << true << true << "Auto" << true << 0;
    QTest::newRow("plane landed armed") << int(MAV_TYPE_FIXED_WING) << false << true << "" << true << 0;
    QTest::newRow("plane landed disarmed") << int(MAV_TYPE_FIXED_WING) << false << false << "Auto" << true << 0;
}

void APMGuidedActionsTest::startMission()
{
    QFETCH(int, type);
    QFETCH(bool, flying);
    QFETCH(bool, armed);
    QFETCH(QString, mode);
    QFETCH(bool, armedAfter);
    QFETCH(int, missionStarts);

    Vehicle *vehicle = vehicleOf(static_cast<MAV_TYPE>(type));
    QVERIFY(vehicle);
    SimulatedVehicle &sim = _connection->sim;
    sim.setBaseCustomMode(MAV_MODE_FLAG_CUSTOM_MODE_ENABLED, 0);
    sim.setArmed(armed);
    sim.setFlying(flying);
    sim.sendHeartbeat();
    QTRY_COMPARE(vehicle->armed(), armed);
    QTRY_COMPARE(vehicle->flying(), flying);
    sim.clearReceived();

    plugin()->startMission(vehicle);
    QTRY_COMPARE(commandsOf(MAV_CMD_MISSION_START).count(), missionStarts);
    QTRY_COMPARE(vehicle->armed(), armedAfter);
    if (!mode.isEmpty()) {
        QTRY_COMPARE(vehicle->flightMode(), mode);
    }
    // Nothing more follows: no second start, no mode change where none is due.
    QVERIFY(sendMarker(vehicle, sim));
    QCOMPARE(commandsOf(MAV_CMD_MISSION_START).count(), missionStarts);
    QCOMPARE(vehicle->armed(), armedAfter);
    if (mode.isEmpty()) {
        QCOMPARE(commandsOf(MAV_CMD_DO_SET_MODE).count() + int(sim.setModes().count()), 0);
    } else {
        QCOMPARE(vehicle->flightMode(), mode);
    }
    QVERIFY(app()->messages.isEmpty());
    sim.setArmed(false);
    sim.setFlying(false);
    sim.sendHeartbeat();
    QTRY_VERIFY(!vehicle->armed());
}

ZVR_VEHICLE_TEST_MAIN(APMGuidedActionsTest)
#include "APMGuidedActionsTest.moc"
