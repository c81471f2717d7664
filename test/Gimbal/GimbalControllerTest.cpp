#include "MultiVehicleManager.h"
#include "ConnectedSimulatedVehicle.h"
#include "Fact.h"
#include "Gimbal.h"
#include "GimbalController.h"
#include "GimbalControllerSettings.h"

#include <QtCore/QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>

using namespace std::chrono_literals;

namespace {

// The protocol's counts, with its intervals a tenth or less: no case waits out a real one.
GimbalTimings fastGimbalTimings()
{
    GimbalTimings timings;
    timings.rateSendInterval = 50ms;
    timings.stopRepeatInterval = 10ms;
    timings.statusRequestGap = 100ms;
    return timings;
}

// True when the count stays at `expected` for the whole window; says what it saw otherwise.
bool countStaysAt(const std::function<qsizetype()> &count, qsizetype expected, std::chrono::milliseconds window)
{
    if (QTest::qWaitFor([&] { return count() != expected; }, int(window.count()))) {
        qWarning() << "expected" << expected << "to stay, saw" << count();
        return false;
    }
    return true;
}

} // namespace

// The real vehicle's gimbal controller over loopback UDP against the simulated vehicle's
// gimbal manager: discovery, completion and naming, the yaw frames, who holds control,
// angle commands, rates with their re-send and the repeated stop, and on-screen control.
class GimbalControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void vehicleWithoutGimbals();
    void twoDevicesBehindOneManager();
    void deviceComponentOfItsOwn();
    void statusRequestsThrottledThenSlow();
    void yawFrames_data();
    void yawFrames();
    void controlFlags_data();
    void controlFlags();
    void angleCommands_data();
    void angleCommands();
    void ratesRepeatUntilStopped();
    void stopRepeats_data();
    void stopRepeats();
    void dragRates_data();
    void dragRates();
    void clickToPoint();
    void refusedPointing_data();
    void refusedPointing();

private:
    // A vehicle whose gimbal manager serves these devices; null when it did not come up.
    bool _connect(const QList<uint8_t> &devices, int heartbeatMs = 50,
                  const std::function<void(SimulatedVehicle &)> &prepare = {});
    // COMMAND_LONGs of the command since the connection began, connect sequence included.
    QList<mavlink_command_long_t> _allCommands(uint16_t command) const;
    GimbalController *_controller() const { return GimbalController::of(_connection->vehicle); }
    Gimbal *_activeGimbal() const { return _controller()->activeGimbal(); }
    QList<SimulatedVehicle::ReceivedCommand> _commands(uint16_t command) const;
    // The attitude as the gimbal device reports it now.
    void _sendAttitude(float pitchDeg, float yawDeg, uint16_t flags);

    std::unique_ptr<ConnectedSimulatedVehicle::Connection> _connection;
    QList<mavlink_command_long_t> _commandLog;
    // The controller's active gimbal changes since the vehicle was made.
    std::unique_ptr<QSignalSpy> _activeGimbalChanges;
};

void GimbalControllerTest::initTestCase()
{
    MultiVehicleManager::instance()->setVehicleServices({.gimbalController = &GimbalController::makeForVehicle});
    QVERIFY(ConnectedSimulatedVehicle::initServices());
}

void GimbalControllerTest::cleanup()
{
    _activeGimbalChanges.reset();
    _connection.reset();
}

bool GimbalControllerTest::_connect(const QList<uint8_t> &devices, int heartbeatMs,
                                    const std::function<void(SimulatedVehicle &)> &prepare)
{
    _activeGimbalChanges.reset();
    _connection.reset();
    _commandLog.clear();
    _connection = std::make_unique<ConnectedSimulatedVehicle::Connection>();
    _connection->gimbalDiscovery = true;
    _connection->prepareVehicle = [this](Vehicle *vehicle) {
        GimbalController::of(vehicle)->setTimings(fastGimbalTimings());
        _activeGimbalChanges = std::make_unique<QSignalSpy>(GimbalController::of(vehicle), &GimbalController::activeGimbalChanged);
    };
    SimulatedVehicle &sim = _connection->sim;
    connect(&sim, &SimulatedVehicle::messageReceived, this, [this](const mavlink_message_t &message) {
        if (message.msgid == MAVLINK_MSG_ID_COMMAND_LONG) {
            mavlink_command_long_t command{};
            mavlink_msg_command_long_decode(&message, &command);
            _commandLog.append(command);
        }
    });
    // The gimbal manager streams its status with each heartbeat.
    sim.setHeartbeatInterval(heartbeatMs);
    if (prepare) {
        prepare(sim);
    }
    // The tests set the heading themselves.
    sim.setTelemetryEnabled(false);
    if (!devices.isEmpty()) {
        sim.setGimbalEnabled(true, devices);
    }
    return _connection->connect();
}

QList<mavlink_command_long_t> GimbalControllerTest::_allCommands(uint16_t command) const
{
    QList<mavlink_command_long_t> found;
    for (const mavlink_command_long_t &sent : _commandLog) {
        if (sent.command == command) {
            found.append(sent);
        }
    }
    return found;
}

QList<SimulatedVehicle::ReceivedCommand> GimbalControllerTest::_commands(uint16_t command) const
{
    QList<SimulatedVehicle::ReceivedCommand> found;
    for (const SimulatedVehicle::ReceivedCommand &received : _connection->sim.commands()) {
        if (received.command == command) {
            found.append(received);
        }
    }
    return found;
}

void GimbalControllerTest::_sendAttitude(float pitchDeg, float yawDeg, uint16_t flags)
{
    SimulatedVehicle::SimulatedGimbal *gimbal = _connection->sim.gimbal(1);
    gimbal->pitch = pitchDeg;
    gimbal->yaw = yawDeg;
    gimbal->deviceFlags = flags;
    _connection->sim.sendGimbalMessages();
}

void GimbalControllerTest::vehicleWithoutGimbals()
{
    QVERIFY(_connect({}));
    SimulatedVehicle &sim = _connection->sim;
    // Target components of the requests for GIMBAL_MANAGER_INFORMATION.
    const auto requests = [this] {
        QList<uint8_t> targets;
        for (const mavlink_command_long_t &command : _allCommands(MAV_CMD_REQUEST_MESSAGE)) {
            if (static_cast<int>(command.param1) == MAVLINK_MSG_ID_GIMBAL_MANAGER_INFORMATION) {
                targets.append(command.target_component);
            }
        }
        return targets;
    };
    // The vehicle answers the first request MAV_RESULT_UNSUPPORTED: that refusal is final.
    QTRY_COMPARE(requests().count(), 1);
    // Ten more heartbeats ask nothing more; the marker brings in whatever they sent.
    QSignalSpy heartbeats(_connection->vehicle, &Vehicle::mavlinkMessageReceived);
    const auto heartbeatCount = [&heartbeats] {
        return std::count_if(heartbeats.cbegin(), heartbeats.cend(), [](const QList<QVariant> &args) {
            return args.first().value<mavlink_message_t>().msgid == MAVLINK_MSG_ID_HEARTBEAT;
        });
    };
    QTRY_VERIFY(heartbeatCount() >= 10);
    QVERIFY(ConnectedSimulatedVehicle::sendMarker(_connection->vehicle, sim));
    QCOMPARE(requests(), QList<uint8_t>(1, 1));
    QCOMPARE(_controller()->gimbals()->count(), 0);
    QCOMPARE(_activeGimbal(), nullptr);
    QVERIFY(sim.heartbeatInterval() == 50);
}

void GimbalControllerTest::twoDevicesBehindOneManager()
{
    QVERIFY(_connect({1, 2}));
    QSignalSpy &activeChanged = *_activeGimbalChanges;
    QTRY_COMPARE(_controller()->gimbals()->count(), 2);
    QCOMPARE(activeChanged.count(), 1);
    // The first to complete is active and stays so.
    auto *first = _controller()->gimbals()->value<Gimbal>(0);
    QCOMPARE(_activeGimbal(), first);
    const QStringList groups = _connection->vehicle->factGroupNames();
    QVERIFY2(groups.contains(QStringLiteral("gimbal11")) && groups.contains(QStringLiteral("gimbal12")),
             qPrintable(groups.join(u',')));
    auto *second = _controller()->gimbals()->value<Gimbal>(1);
    QCOMPARE(first->managerCompid()->rawValue().toUInt() + second->managerCompid()->rawValue().toUInt(), 2u);
    QCOMPARE(first->deviceId()->rawValue().toUInt() + second->deviceId()->rawValue().toUInt(), 3u);
    QVERIFY(first->supportsRetract() && first->supportsYawLock());

    // QML picks another; null changes nothing.
    _controller()->setActiveGimbal(second);
    _controller()->setActiveGimbal(nullptr);
    QCOMPARE(_activeGimbal(), second);
    QCOMPARE(activeChanged.count(), 2);
}

void GimbalControllerTest::deviceComponentOfItsOwn()
{
    // Device 154 speaks for itself (gimbal_device_id 0) once manager 1 named it.
    QVERIFY(_connect({154}));
    QTRY_COMPARE(_controller()->gimbals()->count(), 1);
    QCOMPARE(_activeGimbal()->deviceId()->rawValue().toUInt(), 154u);
    QCOMPARE(_activeGimbal()->managerCompid()->rawValue().toUInt(), 1u);
    QVERIFY(_connection->vehicle->factGroupNames().contains(QStringLiteral("gimbal1154")));

    // Its attitude reaches the gimbal.
    _connection->sim.gimbal(154)->pitch = -30.0f;
    QTRY_COMPARE(qRound(_activeGimbal()->absolutePitch()->rawValue().toDouble()), -30);
}

void GimbalControllerTest::statusRequestsThrottledThenSlow()
{
    // A manager that never streams its status: the requests are spaced by the shared gap
    // and the last two ask for 0.2 Hz.
    QVERIFY(_connect({1}, 200, [](SimulatedVehicle &sim) {
        SimulatedVehicle::CommandScript refused;
        refused.result = MAV_RESULT_UNSUPPORTED;
        sim.setCommandScript(MAV_CMD_SET_MESSAGE_INTERVAL, refused);
    }));
    const auto statusRequests = [this] {
        QList<float> intervals;
        for (const mavlink_command_long_t &command : _allCommands(MAV_CMD_SET_MESSAGE_INTERVAL)) {
            if (static_cast<int>(command.param1) == MAVLINK_MSG_ID_GIMBAL_MANAGER_STATUS) {
                intervals.append(command.param2);
            }
        }
        return intervals;
    };
    const std::chrono::milliseconds gap = fastGimbalTimings().statusRequestGap;
    QElapsedTimer elapsed;
    elapsed.start();
    // Each message for the gimbal asks again; attitude arrives ten times a gap.
    const auto attitudeUntil = [this, gap](const std::function<bool()> &done, std::chrono::milliseconds limit) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < limit.count()) {
            _connection->sim.sendGimbalAttitude(1);
            QTest::qWait(int(gap.count() / 10));
        }
    };
    attitudeUntil([&] { return statusRequests().count() >= 6; }, 10s);
    QCOMPARE(statusRequests().count(), 6);
    const qint64 sixthAt = elapsed.elapsed();
    // Several gaps more of attitude ask nothing more.
    attitudeUntil([] { return false; }, 5 * gap);
    QVERIFY(ConnectedSimulatedVehicle::sendMarker(_connection->vehicle, _connection->sim));
    const QList<float> intervals = statusRequests();
    QCOMPARE(intervals, (QList<float>{0, 0, 0, 0, 5000000, 5000000}));
    QVERIFY2(sixthAt >= 5 * gap.count(), qPrintable(QStringLiteral("six requests within %1 ms").arg(sixthAt)));
    QCOMPARE(_controller()->gimbals()->count(), 0);
}

void GimbalControllerTest::yawFrames_data()
{
    QTest::addColumn<uint16_t>("flags");
    QTest::addColumn<double>("heading");
    QTest::addColumn<float>("yaw");
    QTest::addColumn<int>("bodyYaw");
    QTest::addColumn<int>("azimuth");
    QTest::addColumn<bool>("yawLock");

    QTest::newRow("vehicle frame") << uint16_t(GIMBAL_DEVICE_FLAGS_YAW_IN_VEHICLE_FRAME) << 350.0 << 170.0f << 170 << 160
                                   << false;
    QTest::newRow("earth frame") << uint16_t(GIMBAL_DEVICE_FLAGS_YAW_IN_EARTH_FRAME) << 90.0 << -170.0f << 100 << -170
                                 << false;
    QTest::newRow("yaw lock without frame is earth") << uint16_t(GIMBAL_DEVICE_FLAGS_YAW_LOCK) << 90.0 << 45.0f << -45
                                                     << 45 << true;
    QTest::newRow("no frame flags is vehicle") << uint16_t(0) << 10.0 << 20.0f << 20 << 30 << false;
}

void GimbalControllerTest::yawFrames()
{
    QFETCH(uint16_t, flags);
    QFETCH(double, heading);
    QFETCH(float, yaw);
    QFETCH(int, bodyYaw);
    QFETCH(int, azimuth);
    QFETCH(bool, yawLock);

    QVERIFY(_connect({1}));
    QTRY_VERIFY(_activeGimbal());
    _connection->vehicle->heading()->setRawValue(heading);
    _sendAttitude(-20.0f, yaw, flags);
    QTRY_COMPARE(qRound(_activeGimbal()->absoluteYaw()->rawValue().toDouble()), azimuth);
    QCOMPARE(qRound(_activeGimbal()->bodyYaw()->rawValue().toDouble()), bodyYaw);
    QCOMPARE(qRound(_activeGimbal()->absolutePitch()->rawValue().toDouble()), -20);
    QCOMPARE(_activeGimbal()->yawLock(), yawLock);
}

void GimbalControllerTest::controlFlags_data()
{
    QTest::addColumn<uint8_t>("systemId");
    QTest::addColumn<uint8_t>("componentId");
    QTest::addColumn<bool>("have");
    QTest::addColumn<bool>("others");

    const auto own = static_cast<uint8_t>(MAVLinkProtocol::instance()->getSystemId());
    QTest::newRow("this station") << own << uint8_t(MAV_COMP_ID_MISSIONPLANNER) << true << false;
    QTest::newRow("nobody") << uint8_t(0) << uint8_t(0) << false << false;
    QTest::newRow("system without component") << uint8_t(1) << uint8_t(0) << false << false;
    QTest::newRow("another station") << uint8_t(200) << uint8_t(MAV_COMP_ID_MISSIONPLANNER) << false << true;
    QTest::newRow("our system, other component") << own << uint8_t(191) << false << true;
}

void GimbalControllerTest::controlFlags()
{
    QFETCH(uint8_t, systemId);
    QFETCH(uint8_t, componentId);
    QFETCH(bool, have);
    QFETCH(bool, others);

    QVERIFY(_connect({1}));
    QTRY_VERIFY(_activeGimbal());
    _connection->sim.setGimbalPrimaryControl(systemId, componentId);
    _connection->sim.sendGimbalMessages();
    QTRY_COMPARE(_activeGimbal()->gimbalHaveControl(), have);
    QTRY_COMPARE(_activeGimbal()->gimbalOthersHaveControl(), others);
}

void GimbalControllerTest::angleCommands_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<float>("pitch");
    QTest::addColumn<float>("yaw");
    QTest::addColumn<int>("flags");

    QTest::newRow("tilt 90") << QStringLiteral("body:-90:0") << -90.0f << 0.0f << 44;
    QTest::newRow("center") << QStringLiteral("center") << 0.0f << 0.0f << 44;
    QTest::newRow("absolute 270") << QStringLiteral("absolute:0:270") << 0.0f << -90.0f << 92;
    QTest::newRow("absolute -200") << QStringLiteral("absolute:0:-200") << 0.0f << 160.0f << 92;
    QTest::newRow("absolute 580") << QStringLiteral("absolute:0:580") << 0.0f << -140.0f << 92;
    QTest::newRow("absolute -180") << QStringLiteral("absolute:0:-180") << 0.0f << 180.0f << 92;
    QTest::newRow("retract") << QStringLiteral("retract") << 0.0f << 0.0f << 1;
    QTest::newRow("yaw lock") << QStringLiteral("yawlock") << 0.0f << 0.0f << 28;
    QTest::newRow("yaw unlock") << QStringLiteral("yawunlock") << 0.0f << 0.0f << 12;
}

void GimbalControllerTest::angleCommands()
{
    QFETCH(QString, operation);
    QFETCH(float, pitch);
    QFETCH(float, yaw);
    QFETCH(int, flags);

    QVERIFY(_connect({1}));
    QTRY_VERIFY(_activeGimbal());
    SimulatedVehicle &sim = _connection->sim;
    GimbalController *controller = _controller();
    const QStringList parts = operation.split(u':');
    if (parts.first() == QLatin1String("body")) {
        controller->sendPitchBodyYaw(parts.at(1).toFloat(), parts.at(2).toFloat());
    } else if (parts.first() == QLatin1String("absolute")) {
        controller->sendPitchAbsoluteYaw(parts.at(1).toFloat(), parts.at(2).toFloat());
    } else if (operation == QLatin1String("center")) {
        controller->centerGimbal();
    } else if (operation == QLatin1String("retract")) {
        controller->setGimbalRetract(true);
    } else {
        controller->setGimbalYawLock(operation == QLatin1String("yawlock"));
    }

    // Nobody held control: it is taken first, and the command goes out without waiting.
    QTRY_COMPARE(_commands(MAV_CMD_DO_GIMBAL_MANAGER_PITCHYAW).count(), 1);
    const SimulatedVehicle::ReceivedCommand command = _commands(MAV_CMD_DO_GIMBAL_MANAGER_PITCHYAW).first();
    QVERIFY(!command.commandInt);
    QCOMPARE(command.targetComponent, uint8_t(1));
    QCOMPARE(command.params[0], pitch);
    QCOMPARE(command.params[1], yaw);
    QVERIFY(std::isnan(command.params[2]) && std::isnan(command.params[3]));
    QCOMPARE(static_cast<int>(command.params[4]), flags);
    QCOMPARE(command.params[6], 1.0f);

    const QList<SimulatedVehicle::ReceivedCommand> configure = _commands(MAV_CMD_DO_GIMBAL_MANAGER_CONFIGURE);
    QCOMPARE(configure.count(), 1);
    QCOMPARE(configure.first().params[0], float(MAVLinkProtocol::instance()->getSystemId()));
    QCOMPARE(configure.first().params[1], float(MAV_COMP_ID_MISSIONPLANNER));
    QTRY_VERIFY(_activeGimbal()->gimbalHaveControl());
    QVERIFY(sim.gimbalSetAttitudes().isEmpty());
}

void GimbalControllerTest::ratesRepeatUntilStopped()
{
    QVERIFY(_connect({1}));
    QTRY_VERIFY(_activeGimbal());
    SimulatedVehicle &sim = _connection->sim;
    GimbalControllerSettings *settings = SettingsManager::instance()->gimbalControllerSettings();
    settings->joystickButtonsSpeed()->setRawValue(20);
    sim.setGimbalPrimaryControl(static_cast<uint8_t>(MAVLinkProtocol::instance()->getSystemId()), MAV_COMP_ID_MISSIONPLANNER);
    sim.sendGimbalMessages();
    QTRY_VERIFY(_activeGimbal()->gimbalHaveControl());

    _controller()->gimbalPitchStart(1);
    _controller()->gimbalYawStart(-1);
    QTRY_VERIFY(sim.gimbalSetAttitudes().count() >= 4);
    const mavlink_gimbal_manager_set_attitude_t last = sim.gimbalSetAttitudes().last();
    QCOMPARE(last.angular_velocity_y, 20 * 0.017453292f);
    QCOMPARE(last.angular_velocity_z, -20 * 0.017453292f);
    QVERIFY(std::isnan(last.angular_velocity_x) && std::isnan(last.q[0]));
    QCOMPARE(last.flags, uint32_t(44));
    QCOMPARE(last.gimbal_device_id, uint8_t(1));
    QCOMPARE(last.target_component, uint8_t(1));
    QVERIFY(_commands(MAV_CMD_DO_GIMBAL_MANAGER_CONFIGURE).isEmpty());

    _controller()->gimbalPitchStop();
    _controller()->gimbalYawStop();
    QTRY_COMPARE_WITH_TIMEOUT(sim.gimbalSetAttitudes().last().angular_velocity_y, 0.0f, 2000);
    QTRY_COMPARE_WITH_TIMEOUT(sim.gimbalSetAttitudes().last().angular_velocity_z, 0.0f, 2000);
    const qsizetype stopped = sim.gimbalSetAttitudes().count();
    // Over several re-send intervals nothing more goes out.
    QVERIFY(countStaysAt([&sim] { return sim.gimbalSetAttitudes().count(); }, stopped, 5 * fastGimbalTimings().rateSendInterval));

    // With the gimbal reporting yaw lock, the rates carry it.
    _sendAttitude(0.0f, 0.0f, GIMBAL_DEVICE_FLAGS_YAW_LOCK);
    QTRY_VERIFY(_activeGimbal()->yawLock());
    _controller()->setRates(10, 0);
    QTRY_COMPARE(sim.gimbalSetAttitudes().count(), stopped + 1);
    QCOMPARE(sim.gimbalSetAttitudes().last().flags, uint32_t(60));
    _controller()->setRates(0, 0);
}

void GimbalControllerTest::stopRepeats_data()
{
    QTest::addColumn<bool>("othersInControl");
    QTest::addColumn<int>("zeroMessages");
    QTest::addColumn<int>("popups");

    QTest::newRow("in control") << false << 21 << 0;
    QTest::newRow("another station in control") << true << 20 << 1;
}

void GimbalControllerTest::stopRepeats()
{
    QFETCH(bool, othersInControl);
    QFETCH(int, zeroMessages);
    QFETCH(int, popups);

    QVERIFY(_connect({1}));
    QTRY_VERIFY(_activeGimbal());
    SimulatedVehicle &sim = _connection->sim;
    sim.setGimbalPrimaryControl(othersInControl ? 200 : static_cast<uint8_t>(MAVLinkProtocol::instance()->getSystemId()),
                                MAV_COMP_ID_MISSIONPLANNER);
    sim.sendGimbalMessages();
    QTRY_COMPARE(_activeGimbal()->gimbalOthersHaveControl(), othersInControl);
    QSignalSpy popup(_controller(), &GimbalController::showAcquireGimbalControlPopup);

    _controller()->gimbalOnScreenControlStop();
    QTRY_COMPARE(sim.gimbalSetAttitudes().count(), zeroMessages);
    QVERIFY(countStaysAt([&sim] { return sim.gimbalSetAttitudes().count(); }, zeroMessages,
                         10 * fastGimbalTimings().stopRepeatInterval));
    for (const mavlink_gimbal_manager_set_attitude_t &set : sim.gimbalSetAttitudes()) {
        QCOMPARE(set.angular_velocity_y, 0.0f);
        QCOMPARE(set.angular_velocity_z, 0.0f);
    }
    QCOMPARE(popup.count(), popups);
}

void GimbalControllerTest::dragRates_data()
{
    QTest::addColumn<float>("offset");
    QTest::addColumn<float>("rate");

    QTest::newRow("inside the deadzone") << 0.05f << 0.0f;
    QTest::newRow("half way") << 0.525f << 15.0f;
    QTest::newRow("full") << 1.0f << 30.0f;
    QTest::newRow("beyond") << 1.5f << 30.0f;
    QTest::newRow("half way back") << -0.525f << -15.0f;
}

void GimbalControllerTest::dragRates()
{
    QFETCH(float, offset);
    QFETCH(float, rate);

    if (!_connection || !_activeGimbal()) {
        QVERIFY(_connect({1}));
        QTRY_VERIFY(_activeGimbal());
    }
    GimbalControllerSettings *settings = SettingsManager::instance()->gimbalControllerSettings();
    settings->cameraSlideSpeed()->setRawValue(30);
    settings->onScreenControlDeadzone()->setRawValue(5);
    _connection->sim.clearGimbalSetAttitudes();

    _controller()->gimbalOnScreenControl(offset, -offset, false, true);
    QCOMPARE(_activeGimbal()->yawRate(), rate);
    QCOMPARE(_activeGimbal()->pitchRate(), -rate);
    QTRY_VERIFY(!_connection->sim.gimbalSetAttitudes().isEmpty());
    QCOMPARE(_connection->sim.gimbalSetAttitudes().last().angular_velocity_z, rate * 0.017453292f);
    _controller()->setRates(0, 0);
}

void GimbalControllerTest::clickToPoint()
{
    QVERIFY(_connect({1}));
    QTRY_VERIFY(_activeGimbal());
    GimbalControllerSettings *settings = SettingsManager::instance()->gimbalControllerSettings();
    settings->cameraHFov()->setRawValue(80);
    settings->cameraVFov()->setRawValue(60);
    _connection->vehicle->heading()->setRawValue(350);
    _sendAttitude(-10.0f, 30.0f, GIMBAL_DEVICE_FLAGS_YAW_IN_VEHICLE_FRAME);
    QTRY_COMPARE(qRound(_activeGimbal()->bodyYaw()->rawValue().toDouble()), 30);

    // Half way right and up: 20 degrees right of the body yaw, 15 up.
    QSignalSpy results(_connection->vehicle, &Vehicle::mavCommandResult);
    _controller()->gimbalOnScreenControl(0.5f, 0.5f, true, false);
    QTRY_COMPARE(_commands(MAV_CMD_DO_GIMBAL_MANAGER_PITCHYAW).count(), 1);
    SimulatedVehicle::ReceivedCommand command = _commands(MAV_CMD_DO_GIMBAL_MANAGER_PITCHYAW).last();
    QCOMPARE(qRound(command.params[0]), 5);
    QCOMPARE(qRound(command.params[1]), 50);
    QCOMPARE(static_cast<int>(command.params[4]), 44);

    // With yaw lock the point is absolute: 30 + 20 + 350 = 400, sent as 40.
    _sendAttitude(-10.0f, 30.0f + 350.0f - 360.0f, GIMBAL_DEVICE_FLAGS_YAW_LOCK | GIMBAL_DEVICE_FLAGS_YAW_IN_EARTH_FRAME);
    QTRY_VERIFY(_activeGimbal()->yawLock());
    QTRY_COMPARE(qRound(_activeGimbal()->bodyYaw()->rawValue().toDouble()), 30);
    // The previous command must be acknowledged before the queue takes another to the manager.
    QTRY_VERIFY(std::any_of(results.cbegin(), results.cend(),
                                         [](const QList<QVariant> &result) {
                                             return result.at(2).toInt() == MAV_CMD_DO_GIMBAL_MANAGER_PITCHYAW;
                                         }));
    _controller()->gimbalOnScreenControl(0.5f, 0.0f, true, false);
    QTRY_COMPARE(_commands(MAV_CMD_DO_GIMBAL_MANAGER_PITCHYAW).count(), 2);
    command = _commands(MAV_CMD_DO_GIMBAL_MANAGER_PITCHYAW).last();
    QCOMPARE(qRound(command.params[1]), 40);
    QCOMPARE(static_cast<int>(command.params[4]), 92);
}

void GimbalControllerTest::refusedPointing_data()
{
    QTest::addColumn<bool>("fromTheVideo");
    QTest::addColumn<bool>("shown");
    // Centre is a button: its refusal is said. A click on the video is one of many: silent.
    QTest::newRow("centre") << false << true;
    QTest::newRow("click on the video") << true << false;
}

void GimbalControllerTest::refusedPointing()
{
    QFETCH(bool, fromTheVideo);
    QFETCH(bool, shown);
    QVERIFY(_connect({1}));
    QTRY_VERIFY(_activeGimbal());
    SimulatedVehicle::CommandScript denied;
    denied.result = MAV_RESULT_DENIED;
    _connection->sim.setCommandScript(MAV_CMD_DO_GIMBAL_MANAGER_PITCHYAW, denied);
    QSignalSpy results(_connection->vehicle, &Vehicle::mavCommandResult);
    ConnectedSimulatedVehicle::app()->messages.clear();
    if (fromTheVideo) {
        _controller()->gimbalOnScreenControl(0.2f, 0.2f, true, false);
    } else {
        _controller()->centerGimbal();
    }
    QTRY_VERIFY(std::any_of(results.cbegin(), results.cend(),
                                         [](const QList<QVariant> &result) {
                                             return result.at(2).toInt() == MAV_CMD_DO_GIMBAL_MANAGER_PITCHYAW
                                                    && result.at(3).toInt() == MAV_RESULT_DENIED;
                                         }));
    // Whatever the refusal shows is shown by the time a later command is answered.
    QVERIFY(ConnectedSimulatedVehicle::sendMarker(_connection->vehicle, _connection->sim));
    const QStringList messages = ConnectedSimulatedVehicle::app()->messages;
    QVERIFY2(messages.filter(QStringLiteral("denied")).isEmpty() != shown, qPrintable(messages.join(QLatin1Char('|'))));
}

ZVR_TEST_MAIN_FUNCTION(GimbalControllerTest)
{
    ConnectedSimulatedVehicle::RecordingApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZelvaroTest"));
    GimbalControllerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "GimbalControllerTest.moc"
