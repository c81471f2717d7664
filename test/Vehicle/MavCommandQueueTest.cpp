#include "ConnectedSimulatedVehicle.h"
#include "TestWait.h"
#include "ManualClockWait.h"

#include "MavCommandQueue.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace ConnectedSimulatedVehicle;

namespace {

// Collects what the queue reports through the handlers.
struct Recorder {
    struct Result {
        int compId = -1;
        mavlink_command_ack_t ack{};
        int failureCode = -1;
    };
    QList<Result> results;
    QList<mavlink_command_ack_t> progress;

    static void onResult(void *data, int compId, const mavlink_command_ack_t &ack,
                         VehicleTypes::MavCmdResultFailureCode_t failureCode)
    {
        static_cast<Recorder *>(data)->results.append({compId, ack, failureCode});
    }
    static void onProgress(void *data, int compId, const mavlink_command_ack_t &ack)
    {
        Q_UNUSED(compId);
        static_cast<Recorder *>(data)->progress.append(ack);
    }
    VehicleTypes::MavCmdAckHandlerInfo_t info()
    {
        VehicleTypes::MavCmdAckHandlerInfo_t handlers;
        handlers.resultHandler = &Recorder::onResult;
        handlers.resultHandlerData = this;
        handlers.progressHandler = &Recorder::onProgress;
        handlers.progressHandlerData = this;
        return handlers;
    }
};

QList<SimulatedVehicle::ReceivedCommand> commandsOf(const SimulatedVehicle &sim, uint16_t command)
{
    QList<SimulatedVehicle::ReceivedCommand> found;
    for (const SimulatedVehicle::ReceivedCommand &received : sim.commands()) {
        if (received.command == command) {
            found.append(received);
        }
    }
    return found;
}

// The vehicle's reported results for one command.
int resultsFor(const QSignalSpy &results, int command)
{
    return int(std::count_if(results.cbegin(), results.cend(),
                             [command](const QList<QVariant> &result) { return result.at(2).toInt() == command; }));
}

// Commands addressed to any component, read from the raw frames the simulator saw.
int commandLongFramesTo(const SimulatedVehicle &sim, uint16_t command, uint8_t targetComponent)
{
    int count = 0;
    for (const mavlink_message_t &message : sim.received()) {
        if (message.msgid == MAVLINK_MSG_ID_COMMAND_LONG) {
            mavlink_command_long_t cmd;
            mavlink_msg_command_long_decode(&message, &cmd);
            if (cmd.command == command && cmd.target_component == targetComponent) {
                count++;
            }
        }
    }
    return count;
}

} // namespace

class MavCommandQueueTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void retriedUntilAnswered();
    void unanswered_data();
    void unanswered();
    void progressThenResult_data();
    void progressThenResult();
    void px4AutotuneProgressFinishes();
    void deniedReportedOnce();
    void refusedBeforeSending();
    void ackForAnotherGcsIgnored();
    void commandIntCoordinates_data();
    void commandIntCoordinates();
    void stopDropsEverything();
    void sendAfterPending();

private:
    MavCommandQueue *queue() const { return _connection->vehicle->mavCommandQueue(); }
    void send(MAV_CMD command, Recorder *recorder, bool showError = false, int compId = 1, float param1 = 0)
    {
        const VehicleTypes::MavCmdAckHandlerInfo_t handlers = recorder ? recorder->info() : VehicleTypes::MavCmdAckHandlerInfo_t();
        queue()->sendWorker(false, showError, recorder ? &handlers : nullptr, compId, command, MAV_FRAME_GLOBAL,
                            param1, 0, 0, 0, 0, 0, 0);
    }

    // Sends a command the simulator leaves unanswered and waits until the queue gives it up:
    // by then every check tick that could resend or report again a command sent before it has
    // run, and the marker's round trip brings any such resend to the simulator.
    bool waitOutAckTimeout()
    {
        SimulatedVehicle::CommandScript silent;
        silent.noAnswer = true;
        _connection->sim.setCommandScript(MAV_CMD_USER_1, silent);
        Recorder probe;
        send(MAV_CMD_USER_1, &probe);
        if (!TestWait::until([&probe] { return !probe.results.isEmpty(); })) {
            qWarning() << "an unanswered probe command was never given up";
            return false;
        }
        return sendMarker(_connection->vehicle, _connection->sim);
    }

    std::unique_ptr<Connection> _connection;
};

void MavCommandQueueTest::init()
{
    _connection = std::make_unique<Connection>();
    QVERIFY(_connection->connect());
}

void MavCommandQueueTest::cleanup()
{
    _connection.reset();
}

void MavCommandQueueTest::retriedUntilAnswered()
{
    SimulatedVehicle &sim = _connection->sim;
    SimulatedVehicle::CommandScript script;
    script.dropFirst = 2;
    sim.setCommandScript(MAV_CMD_PREFLIGHT_STORAGE, script);

    Recorder recorder;
    send(MAV_CMD_PREFLIGHT_STORAGE, &recorder);
    QTRY_COMPARE(recorder.results.count(), 1);

    QCOMPARE(recorder.results[0].ack.result, uint8_t(MAV_RESULT_ACCEPTED));
    QCOMPARE(recorder.results[0].failureCode, int(VehicleTypes::MavCmdResultCommandResultOnly));
    QCOMPARE(recorder.results[0].compId, 1);
    const auto sent = commandsOf(sim, MAV_CMD_PREFLIGHT_STORAGE);
    QCOMPARE(sent.count(), 3);
    for (int i = 0; i < sent.count(); i++) {
        QCOMPARE(int(sent[i].confirmation), i);
    }

    // A later tick neither resends nor reports again.
    QVERIFY(waitOutAckTimeout());
    QCOMPARE(recorder.results.count(), 1);
    QCOMPARE(commandsOf(sim, MAV_CMD_PREFLIGHT_STORAGE).count(), 3);
}

void MavCommandQueueTest::unanswered_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("expectedSends");

    QTest::newRow("sent once") << int(MAV_CMD_COMPONENT_ARM_DISARM) << 1;
    QTest::newRow("request message three times") << int(MAV_CMD_REQUEST_MESSAGE) << 3;
}

void MavCommandQueueTest::unanswered()
{
    QFETCH(int, command);
    QFETCH(int, expectedSends);
    SimulatedVehicle &sim = _connection->sim;
    SimulatedVehicle::CommandScript script;
    script.noAnswer = true;
    sim.setCommandScript(static_cast<MAV_CMD>(command), script);

    Recorder recorder;
    send(static_cast<MAV_CMD>(command), &recorder, true, 1, MAVLINK_MSG_ID_AUTOPILOT_VERSION);
    QTRY_COMPARE(recorder.results.count(), 1);

    QCOMPARE(recorder.results[0].ack.result, uint8_t(MAV_RESULT_FAILED));
    QCOMPARE(recorder.results[0].ack.command, uint16_t(command));
    QCOMPARE(recorder.results[0].failureCode, int(VehicleTypes::MavCmdResultFailureNoResponseToCommand));
    const auto sent = commandsOf(sim, command);
    QCOMPARE(sent.count(), expectedSends);
    for (int i = 0; i < sent.count(); i++) {
        QCOMPARE(int(sent[i].confirmation), i);
    }
    QTRY_COMPARE(app()->messages.count(), 1);
    QVERIFY(app()->messages[0].startsWith(QStringLiteral("Vehicle did not respond to command: ")));

    // Nothing is left to report: a tick after the failure reports nothing more.
    queue()->setAckTimeout(std::chrono::milliseconds(200));
    QVERIFY(waitOutAckTimeout());
    QCOMPARE(recorder.results.count(), 1);
}

void MavCommandQueueTest::progressThenResult_data()
{
    QTest::addColumn<int>("finalDelayMs");
    QTest::addColumn<int>("expectedResult");
    QTest::addColumn<int>("expectedFailureCode");

    QTest::newRow("final result follows") << 600 << int(MAV_RESULT_ACCEPTED) << int(VehicleTypes::MavCmdResultCommandResultOnly);
    QTest::newRow("silence after progress") << 60000 << int(MAV_RESULT_FAILED)
                                            << int(VehicleTypes::MavCmdResultFailureNoResponseToCommand);
}

void MavCommandQueueTest::progressThenResult()
{
    QFETCH(int, finalDelayMs);
    QFETCH(int, expectedResult);
    QFETCH(int, expectedFailureCode);
    SimulatedVehicle &sim = _connection->sim;
    SimulatedVehicle::CommandScript script;
    script.inProgressFirst = true;
    script.delayMs = finalDelayMs;
    sim.setCommandScript(MAV_CMD_PREFLIGHT_STORAGE, script);

    Recorder recorder;
    send(MAV_CMD_PREFLIGHT_STORAGE, &recorder);
    QTRY_COMPARE(recorder.progress.count(), 1);
    QCOMPARE(recorder.progress[0].result, uint8_t(MAV_RESULT_IN_PROGRESS));
    QVERIFY(recorder.results.isEmpty());

    QTRY_COMPARE(recorder.results.count(), 1);
    QCOMPARE(int(recorder.results[0].ack.result), expectedResult);
    QCOMPARE(recorder.results[0].failureCode, expectedFailureCode);
    // Progress stops the resends of a command that is otherwise tried three times.
    QCOMPARE(commandsOf(sim, MAV_CMD_PREFLIGHT_STORAGE).count(), 1);
    QCOMPARE(recorder.progress.count(), 1);
}

void MavCommandQueueTest::px4AutotuneProgressFinishes()
{
    SimulatedVehicle &sim = _connection->sim;
    QVERIFY(_connection->vehicle->px4Firmware());
    SimulatedVehicle::CommandScript script;
    script.inProgressFirst = true;
    script.delayMs = 60000;
    sim.setCommandScript(MAV_CMD_DO_AUTOTUNE_ENABLE, script);

    Recorder recorder;
    send(MAV_CMD_DO_AUTOTUNE_ENABLE, &recorder);
    QTRY_COMPARE(recorder.progress.count(), 1);

    // Finished by the progress report: the same command is not a duplicate, and no result follows.
    send(MAV_CMD_DO_AUTOTUNE_ENABLE, &recorder);
    QVERIFY(recorder.results.isEmpty());
    QTRY_COMPARE(recorder.progress.count(), 2);
    QVERIFY(waitOutAckTimeout());
    QVERIFY(recorder.results.isEmpty());
}

void MavCommandQueueTest::deniedReportedOnce()
{
    SimulatedVehicle &sim = _connection->sim;
    Vehicle *vehicle = _connection->vehicle;
    SimulatedVehicle::CommandScript script;
    script.result = MAV_RESULT_DENIED;
    sim.setCommandScript(MAV_CMD_COMPONENT_ARM_DISARM, script);

    QSignalSpy results(vehicle, &Vehicle::mavCommandResult);
    send(MAV_CMD_COMPONENT_ARM_DISARM, nullptr, true);
    QTRY_COMPARE(results.count(), 1);

    const QList<QVariant> args = results.first();
    QCOMPARE(args[0].toInt(), vehicle->id());
    QCOMPARE(args[1].toInt(), 1);
    QCOMPARE(args[2].toInt(), int(MAV_CMD_COMPONENT_ARM_DISARM));
    QCOMPARE(args[3].toInt(), int(MAV_RESULT_DENIED));
    QCOMPARE(args[4].toInt(), int(VehicleTypes::MavCmdResultCommandResultOnly));
    QTRY_COMPARE(app()->messages.count(), 1);
    QCOMPARE(app()->messages[0], QStringLiteral("Arm/Disarm (MAV_CMD_COMPONENT_ARM_DISARM) command denied"));

    QVERIFY(waitOutAckTimeout());
    QCOMPARE(resultsFor(results, MAV_CMD_COMPONENT_ARM_DISARM), 1);
    QCOMPARE(commandsOf(sim, MAV_CMD_COMPONENT_ARM_DISARM).count(), 1);
}

void MavCommandQueueTest::refusedBeforeSending()
{
    SimulatedVehicle &sim = _connection->sim;
    SimulatedVehicle::CommandScript silent;
    silent.noAnswer = true;
    sim.setCommandScript(MAV_CMD_COMPONENT_ARM_DISARM, silent);
    sim.setCommandScript(MAV_CMD_DO_MOTOR_TEST, silent);

    // Component 0 is refused at once and never sent.
    Recorder toAll;
    send(MAV_CMD_COMPONENT_ARM_DISARM, &toAll, true, MAV_COMP_ID_ALL);
    QCOMPARE(toAll.results.count(), 1);
    QCOMPARE(toAll.results[0].compId, 0);
    QCOMPARE(toAll.results[0].ack.result, uint8_t(MAV_RESULT_FAILED));
    QCOMPARE(toAll.results[0].failureCode, int(VehicleTypes::MavCmdResultCommandResultOnly));

    // The same command to the same component while the first waits.
    Recorder first;
    Recorder duplicate;
    send(MAV_CMD_COMPONENT_ARM_DISARM, &first, false, 1);
    send(MAV_CMD_COMPONENT_ARM_DISARM, &duplicate, true, 1);
    QCOMPARE(duplicate.results.count(), 1);
    QCOMPARE(duplicate.results[0].failureCode, int(VehicleTypes::MavCmdResultFailureDuplicateCommand));
    QVERIFY(first.results.isEmpty());

    // Another component, and motor tests, may wait side by side.
    Recorder otherComponent;
    Recorder motors;
    send(MAV_CMD_COMPONENT_ARM_DISARM, &otherComponent, false, 2);
    send(MAV_CMD_DO_MOTOR_TEST, &motors, false, 1);
    send(MAV_CMD_DO_MOTOR_TEST, &motors, false, 1);
    QVERIFY(otherComponent.results.isEmpty());
    QVERIFY(motors.results.isEmpty());

    QTRY_COMPARE(commandLongFramesTo(sim, MAV_CMD_DO_MOTOR_TEST, 1), 2);
    QTRY_COMPARE(commandLongFramesTo(sim, MAV_CMD_COMPONENT_ARM_DISARM, 2), 1);
    QCOMPARE(commandLongFramesTo(sim, MAV_CMD_COMPONENT_ARM_DISARM, 1), 1);
    QCOMPARE(commandLongFramesTo(sim, MAV_CMD_COMPONENT_ARM_DISARM, 0), 0);
    QCOMPARE(app()->messages,
             QStringList({QStringLiteral("Unable to send command: Internal error - MAV_COMP_ID_ALL not supported."),
                          QStringLiteral("Unable to send command: Waiting on previous response to same command..")}));
}

void MavCommandQueueTest::ackForAnotherGcsIgnored()
{
    SimulatedVehicle &sim = _connection->sim;
    SimulatedVehicle::CommandScript silent;
    silent.noAnswer = true;
    sim.setCommandScript(MAV_CMD_COMPONENT_ARM_DISARM, silent);

    Recorder recorder;
    send(MAV_CMD_COMPONENT_ARM_DISARM, &recorder);
    QTRY_COMPARE(commandsOf(sim, MAV_CMD_COMPONENT_ARM_DISARM).count(), 1);

    mavlink_command_ack_t stray{};
    stray.command = MAV_CMD_COMPONENT_ARM_DISARM;
    stray.result = MAV_RESULT_ACCEPTED;
    stray.target_system = static_cast<uint8_t>(MAVLinkProtocol::instance()->getSystemId() == 77 ? 78 : 77);
    stray.target_component = MAV_COMP_ID_MISSIONPLANNER;
    sim.sendPayload(MAVLINK_MSG_ID_COMMAND_ACK, stray);

    mavlink_command_ack_t ours = stray;
    ours.result = MAV_RESULT_TEMPORARILY_REJECTED;
    ours.target_system = static_cast<uint8_t>(MAVLinkProtocol::instance()->getSystemId());
    sim.sendPayload(MAVLINK_MSG_ID_COMMAND_ACK, ours);

    QTRY_COMPARE(recorder.results.count(), 1);
    QCOMPARE(recorder.results[0].ack.result, uint8_t(MAV_RESULT_TEMPORARILY_REJECTED));
}

void MavCommandQueueTest::commandIntCoordinates_data()
{
    QTest::addColumn<int>("frame");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<int>("expectedX");
    QTest::addColumn<int>("expectedY");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const int32_t unchanged = std::numeric_limits<int32_t>::max();
    QTest::newRow("global scaled") << int(MAV_FRAME_GLOBAL) << 47.5 << -122.25 << 475000000 << -1222500000;
    QTest::newRow("mission unscaled") << int(MAV_FRAME_MISSION) << 12.9 << -3.7 << 12 << -3;
    QTest::newRow("NaN is unchanged") << int(MAV_FRAME_GLOBAL_RELATIVE_ALT) << nan << nan << unchanged << unchanged;
    QTest::newRow("out of range clamped") << int(MAV_FRAME_GLOBAL) << 1e10 << -1e10 << unchanged
                                          << int(std::numeric_limits<int32_t>::min());
}

void MavCommandQueueTest::commandIntCoordinates()
{
    QFETCH(int, frame);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(int, expectedX);
    QFETCH(int, expectedY);

    Recorder recorder;
    const VehicleTypes::MavCmdAckHandlerInfo_t handlers = recorder.info();
    queue()->sendWorker(true, false, &handlers, 1, MAV_CMD_DO_REPOSITION, static_cast<MAV_FRAME>(frame), -1, 0, 0,
                        NAN, latitude, longitude, 50.0f);
    QTRY_COMPARE(recorder.results.count(), 1);

    const auto sent = commandsOf(_connection->sim, MAV_CMD_DO_REPOSITION);
    QCOMPARE(sent.count(), 1);
    QVERIFY(sent[0].commandInt);
    QCOMPARE(int(sent[0].frame), frame);
    QCOMPARE(sent[0].x, expectedX);
    QCOMPARE(sent[0].y, expectedY);
    QCOMPARE(sent[0].params[6], 50.0f);
}

void MavCommandQueueTest::stopDropsEverything()
{
    SimulatedVehicle &sim = _connection->sim;
    Vehicle *vehicle = _connection->vehicle;
    SimulatedVehicle::CommandScript silent;
    silent.noAnswer = true;
    sim.setCommandScript(MAV_CMD_COMPONENT_ARM_DISARM, silent);
    sim.setCommandScript(MAV_CMD_DO_CHANGE_SPEED, silent);

    Recorder recorder;
    send(MAV_CMD_COMPONENT_ARM_DISARM, &recorder);
    auto token = std::make_shared<int>(0);
    queue()->sendCommandWithLambdaFallbackWorker([token] { ++*token; }, false, 1, MAV_CMD_DO_CHANGE_SPEED,
                                                 MAV_FRAME_GLOBAL, false, 3, 0, 0, 0, 0, 0, 0);
    QTRY_COMPARE(commandsOf(sim, MAV_CMD_DO_CHANGE_SPEED).count(), 1);
    QCOMPARE(token.use_count(), 2L);

    QSignalSpy results(vehicle, &Vehicle::mavCommandResult);
    queue()->stop();
    // The fallback went with its pending command, uncalled.
    QCOMPARE(token.use_count(), 1L);
    QCOMPARE(*token, 0);

    ZVRManualClock time;
    queue()->setClock(time.clock());
    send(MAV_CMD_PREFLIGHT_STORAGE, &recorder);
    send(MAV_CMD_PREFLIGHT_STORAGE, nullptr);
    sim.sendCommandAck(MAV_CMD_COMPONENT_ARM_DISARM, MAV_RESULT_ACCEPTED);
    // A heartbeat behind the acknowledgement: once it is in, so is the acknowledgement.
    QSignalSpy received(vehicle, &Vehicle::mavlinkMessageReceived);
    sim.sendHeartbeat();
    QVERIFY2(TestWait::until([&received] {
                 return std::any_of(received.cbegin(), received.cend(), [](const QList<QVariant> &args) {
                     return args.first().value<mavlink_message_t>().msgid == MAVLINK_MSG_ID_HEARTBEAT;
                 });
             }),
             "no heartbeat followed the acknowledgement");
    // The queue has no timer left to give a command up: past its timeout nothing is reported.
    time.advanceMs(MavCommandQueue::kAckTimeoutMSecs + 2 * MavCommandQueue::kResponseCheckIntervalMSecs);
    QVERIFY(TestWait::forClockTimers(time));
    QVERIFY(recorder.results.isEmpty());
    QVERIFY(results.isEmpty());
    QCOMPARE(commandsOf(sim, MAV_CMD_PREFLIGHT_STORAGE).count(), 0);
}

// A command sent behind a pending one of its kind waits for that one's end, its answer or
// its giving up, instead of being refused; a later one replaces one still waiting, and
// stopping the queue drops it.
void MavCommandQueueTest::sendAfterPending()
{
    SimulatedVehicle &sim = _connection->sim;
    SimulatedVehicle::CommandScript silent;
    silent.noAnswer = true;
    // The first goes unanswered, those after are answered, whenever the first is given up.
    SimulatedVehicle::CommandScript firstUnanswered;
    firstUnanswered.dropFirst = 1;
    sim.setCommandScript(MAV_CMD_PREFLIGHT_UAVCAN, firstUnanswered);
    queue()->setAckTimeout(std::chrono::milliseconds(300));
    const auto sent = [&sim] { return commandsOf(sim, MAV_CMD_PREFLIGHT_UAVCAN); };

    queue()->sendAfterPendingWorker(true, 1, MAV_CMD_PREFLIGHT_UAVCAN, 1.0f);
    queue()->sendAfterPendingWorker(true, 1, MAV_CMD_PREFLIGHT_UAVCAN, 0.0f);
    queue()->sendAfterPendingWorker(true, 1, MAV_CMD_PREFLIGHT_UAVCAN, 2.0f);
    QTRY_VERIFY(!sent().isEmpty());
    QCOMPARE(sent().first().params[0], 1.0f);
    // A marker round trip: the waiting ones would have gone out before it, unless a stall of a
    // busy machine outlasted the first one's wait, whose end (it is reported) lets one go.
    QVERIFY(sendMarker(_connection->vehicle, sim));
    if (app()->messages.isEmpty()) {
        QCOMPARE(sent().count(), 1);
    }
    // The first is given up unanswered; the last wish goes out then and is answered.
    QTRY_COMPARE(sent().count(), 2);
    QCOMPARE(sent().last().params[0], 2.0f);
    QVERIFY(waitOutAckTimeout());
    QCOMPARE(sent().count(), 2);
    QCOMPARE(app()->messages.count(), 1);
    QVERIFY(app()->messages[0].startsWith(QStringLiteral("Vehicle did not respond to command: ")));

    sim.setCommandScript(MAV_CMD_PREFLIGHT_UAVCAN, silent);
    ZVRManualClock time;
    queue()->setClock(time.clock());
    queue()->sendAfterPendingWorker(false, 1, MAV_CMD_PREFLIGHT_UAVCAN, 1.0f);
    queue()->sendAfterPendingWorker(false, 1, MAV_CMD_PREFLIGHT_UAVCAN, 0.0f);
    queue()->stop();
    QTRY_COMPARE(sent().count(), 3);
    // Past the first one's timeout the dropped one still does not go out.
    time.advanceMs(3 * MavCommandQueue::kResponseCheckIntervalMSecs);
    QVERIFY(TestWait::forClockTimers(time));
    QCOMPARE(sent().count(), 3);
}

ZVR_VEHICLE_TEST_MAIN(MavCommandQueueTest)
#include "MavCommandQueueTest.moc"
