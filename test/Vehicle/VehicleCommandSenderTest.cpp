#include "ConnectedSimulatedVehicle.h"
#include "TestWait.h"

#include "MavCommandQueue.h"
#include "VehicleCommandSender.h"

#include <QtTest/QTest>

#include <cmath>
#include <memory>

using namespace ConnectedSimulatedVehicle;

// A command handed to the vehicle as one value: what goes out on the wire, what reaches the
// typed callbacks, and that the sender lets go of what it holds once the queue is done.
class VehicleCommandSenderTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void resultReachesCallback_data();
    void resultReachesCallback();
    void form_data();
    void form();
    void progressThenResult();
    void px4AutotuneProgressSettles();
    void contextGoneDropsCallback();
    void stopLetsCallbacksGo();
    void fallbackWhenUnsupported();

private:
    Vehicle *vehicle() const { return _connection->vehicle; }
    SimulatedVehicle &sim() const { return _connection->sim; }
    VehicleCommandSender &sender() const { return vehicle()->mavCommandQueue()->commandSender(); }
    QList<SimulatedVehicle::ReceivedCommand> received(MAV_CMD command) const
    {
        QList<SimulatedVehicle::ReceivedCommand> found;
        for (const SimulatedVehicle::ReceivedCommand &entry : sim().commands()) {
            if (entry.command == command) {
                found.append(entry);
            }
        }
        return found;
    }

    std::unique_ptr<Connection> _connection;
};

void VehicleCommandSenderTest::init()
{
    _connection = std::make_unique<Connection>();
    QVERIFY(_connection->connect());
}

void VehicleCommandSenderTest::cleanup()
{
    _connection.reset();
}

void VehicleCommandSenderTest::resultReachesCallback_data()
{
    QTest::addColumn<int>("answer"); // -1: none
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("secondWhilePending");
    QTest::addColumn<int>("expectedResult");
    QTest::addColumn<int>("expectedFailure");

    QTest::newRow("accepted") << int(MAV_RESULT_ACCEPTED) << 1 << false << int(MAV_RESULT_ACCEPTED)
                              << int(VehicleTypes::MavCmdResultCommandResultOnly);
    QTest::newRow("denied") << int(MAV_RESULT_DENIED) << 1 << false << int(MAV_RESULT_DENIED)
                            << int(VehicleTypes::MavCmdResultCommandResultOnly);
    QTest::newRow("no answer") << -1 << 1 << false << int(MAV_RESULT_FAILED)
                               << int(VehicleTypes::MavCmdResultFailureNoResponseToCommand);
    QTest::newRow("duplicate") << -1 << 1 << true << int(MAV_RESULT_FAILED)
                               << int(VehicleTypes::MavCmdResultFailureDuplicateCommand);
    QTest::newRow("component 0") << int(MAV_RESULT_ACCEPTED) << 0 << false << int(MAV_RESULT_FAILED)
                                 << int(VehicleTypes::MavCmdResultCommandResultOnly);
}

// Each way a command ends reaches its callback once, typed; the records go with it.
void VehicleCommandSenderTest::resultReachesCallback()
{
    QFETCH(int, answer);
    QFETCH(int, target);
    QFETCH(bool, secondWhilePending);
    QFETCH(int, expectedResult);
    QFETCH(int, expectedFailure);

    vehicle()->mavCommandQueue()->setAckTimeout(std::chrono::milliseconds(200));
    SimulatedVehicle::CommandScript script;
    script.noAnswer = answer < 0;
    script.result = answer < 0 ? MAV_RESULT_ACCEPTED : static_cast<MAV_RESULT>(answer);
    sim().setCommandScript(MAV_CMD_DO_SET_SERVO, script);

    QList<VehicleCommandResult> results;
    const auto record = [&results](const VehicleCommandResult &result) { results.append(result); };
    vehicle()->sendCommand(
        VehicleCommand::commandLong(MAV_CMD_DO_SET_SERVO).to(target).params(5, 1500).quiet().onResult(record));
    QList<VehicleCommandResult> second;
    if (secondWhilePending) {
        vehicle()->sendCommand(VehicleCommand::commandLong(MAV_CMD_DO_SET_SERVO)
                                   .to(target)
                                   .quiet()
                                   .onResult([&second](const VehicleCommandResult &result) { second.append(result); }));
        QCOMPARE(second.count(), 1);
        results = second;
    } else {
        QVERIFY(TestWait::until([&results] { return !results.isEmpty(); }));
    }

    QCOMPARE(results.count(), 1);
    QCOMPARE(results[0].compId, target);
    QCOMPARE(int(results[0].ack.command), int(MAV_CMD_DO_SET_SERVO));
    QCOMPARE(int(results[0].result()), expectedResult);
    QCOMPARE(int(results[0].failureCode), expectedFailure);
    QCOMPARE(results[0].accepted(), expectedResult == MAV_RESULT_ACCEPTED);
    if (!secondWhilePending) {
        QCOMPARE(sender().pendingCallbacks(), 0);
    }
}

void VehicleCommandSenderTest::form_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("vehicleTakesInt");
    QTest::addColumn<int>("frame");
    QTest::addColumn<bool>("expectedInt");
    QTest::addColumn<int>("expectedFrame");
    QTest::addColumn<int>("expectedX");

    const int lng = int(VehicleCommand::Form::Long);
    const int in = int(VehicleCommand::Form::Int);
    const int when = int(VehicleCommand::Form::IntWhenSupported);
    const int global = MAV_FRAME_GLOBAL;
    const int relative = MAV_FRAME_GLOBAL_RELATIVE_ALT;
    QTest::newRow("long") << lng << true << relative << false << 0 << 0;
    QTest::newRow("int, global") << in << false << global << true << global << 475123456;
    QTest::newRow("int, relative") << in << false << relative << true << relative << 475123456;
    QTest::newRow("int, mission frame unscaled") << in << false << int(MAV_FRAME_MISSION) << true
                                                 << int(MAV_FRAME_MISSION) << 47;
    QTest::newRow("int when supported, supported") << when << true << relative << true << relative << 475123456;
    QTest::newRow("int when supported, not supported") << when << false << relative << false << 0 << 0;
}

// The form, the frame and the coordinates as they reach the vehicle; the default component
// is the vehicle's.
void VehicleCommandSenderTest::form()
{
    QFETCH(int, form);
    QFETCH(bool, vehicleTakesInt);
    QFETCH(int, frame);
    QFETCH(bool, expectedInt);
    QFETCH(int, expectedFrame);
    QFETCH(int, expectedX);

    vehicle()->_setCapabilities(vehicleTakesInt ? MAV_PROTOCOL_CAPABILITY_COMMAND_INT : 0);
    VehicleCommand command = VehicleCommand::commandInt(MAV_CMD_DO_REPOSITION, static_cast<MAV_FRAME>(frame));
    command.form = static_cast<VehicleCommand::Form>(form);
    command.params(-1, MAV_DO_REPOSITION_FLAGS_CHANGE_MODE, 0, NAN, 47.5123456, 8.25, 120.5);
    bool settled = false;
    vehicle()->sendCommand(command.quiet().onResult([&settled](const VehicleCommandResult &) { settled = true; }));
    QVERIFY(TestWait::until([&settled] { return settled; }));

    const auto sent = received(MAV_CMD_DO_REPOSITION);
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent[0].commandInt, expectedInt);
    QCOMPARE(int(sent[0].targetComponent), vehicle()->defaultComponentId());
    QCOMPARE(sent[0].params[0], -1.0f);
    QCOMPARE(sent[0].params[1], float(MAV_DO_REPOSITION_FLAGS_CHANGE_MODE));
    QVERIFY(std::isnan(sent[0].params[3]));
    QCOMPARE(sent[0].params[6], 120.5f);
    if (expectedInt) {
        QCOMPARE(int(sent[0].frame), expectedFrame);
        QCOMPARE(sent[0].x, expectedX);
    } else {
        QCOMPARE(sent[0].params[4], 47.5123456f);
        QCOMPARE(sent[0].params[5], 8.25f);
        QCOMPARE(int(sent[0].confirmation), 0);
    }
}

void VehicleCommandSenderTest::progressThenResult()
{
    SimulatedVehicle::CommandScript script;
    script.inProgressFirst = true;
    script.delayMs = 50;
    sim().setCommandScript(MAV_CMD_DO_SET_SERVO, script);

    QList<VehicleCommandResult> progress;
    QList<VehicleCommandResult> results;
    vehicle()->sendCommand(
        VehicleCommand::commandLong(MAV_CMD_DO_SET_SERVO)
            .onProgress(this, [&progress](const VehicleCommandResult &update) { progress.append(update); })
            .onResult(this, [&results](const VehicleCommandResult &result) { results.append(result); }));
    QVERIFY(TestWait::until([&results] { return !results.isEmpty(); }));

    QCOMPARE(progress.count(), 1);
    QCOMPARE(int(progress[0].result()), int(MAV_RESULT_IN_PROGRESS));
    QCOMPARE(int(progress[0].ack.progress), 50);
    QCOMPARE(results.count(), 1);
    QVERIFY(results[0].accepted());
    QCOMPARE(sender().pendingCallbacks(), 0);
}

// PX4 answers an autotune poll with "in progress" and nothing after: that answer settles it.
void VehicleCommandSenderTest::px4AutotuneProgressSettles()
{
    QVERIFY(vehicle()->px4Firmware());
    SimulatedVehicle::CommandScript script;
    script.inProgressFirst = true;
    script.delayMs = 60000;
    sim().setCommandScript(MAV_CMD_DO_AUTOTUNE_ENABLE, script);

    auto token = std::make_shared<int>(0);
    vehicle()->sendCommand(VehicleCommand::commandLong(MAV_CMD_DO_AUTOTUNE_ENABLE)
                               .params(1)
                               .quiet()
                               .onProgress(this, [token](const VehicleCommandResult &) { ++*token; })
                               .onResult(this, [token](const VehicleCommandResult &) { *token += 100; }));
    QVERIFY(TestWait::until([&token] { return *token > 0; }));
    QCOMPARE(*token, 1);
    QCOMPARE(sender().pendingCallbacks(), 0);
    QCOMPARE(token.use_count(), 1L);
}

// A callback given with a context is not called once the context is gone.
void VehicleCommandSenderTest::contextGoneDropsCallback()
{
    SimulatedVehicle::CommandScript script;
    script.delayMs = 100;
    sim().setCommandScript(MAV_CMD_DO_SET_SERVO, script);

    int calls = 0;
    auto context = std::make_unique<QObject>();
    vehicle()->sendCommand(VehicleCommand::commandLong(MAV_CMD_DO_SET_SERVO)
                               .onResult(context.get(), [&calls](const VehicleCommandResult &) { ++calls; }));
    context.reset();
    QCOMPARE(sender().pendingCallbacks(), 1);
    QVERIFY(TestWait::until([this] { return sender().pendingCallbacks() == 0; }));
    QCOMPARE(calls, 0);
}

// Commands the queue drops when it stops report nothing, and their callbacks are let go.
void VehicleCommandSenderTest::stopLetsCallbacksGo()
{
    SimulatedVehicle::CommandScript silent;
    silent.noAnswer = true;
    sim().setCommandScript(MAV_CMD_DO_SET_SERVO, silent);

    auto token = std::make_shared<int>(0);
    vehicle()->sendCommand(VehicleCommand::commandLong(MAV_CMD_DO_SET_SERVO)
                               .quiet()
                               .onResult([token](const VehicleCommandResult &) { ++*token; }));
    QCOMPARE(sender().pendingCallbacks(), 1);
    QCOMPARE(token.use_count(), 2L);
    vehicle()->mavCommandQueue()->stop();
    QCOMPARE(sender().pendingCallbacks(), 0);
    QCOMPARE(token.use_count(), 1L);
    QCOMPARE(*token, 0);
}

// With a fallback the vehicle is asked first; "unsupported" runs the fallback and is
// remembered, so the next one runs it without asking.
void VehicleCommandSenderTest::fallbackWhenUnsupported()
{
    SimulatedVehicle::CommandScript unsupported;
    unsupported.result = MAV_RESULT_UNSUPPORTED;
    sim().setCommandScript(MAV_CMD_USER_2, unsupported);
    int fallbacks = 0;
    const auto send = [this, &fallbacks] {
        vehicle()->sendCommand(
            VehicleCommand::commandLong(MAV_CMD_USER_2).params(3).orIfUnsupported([&fallbacks] {
                ++fallbacks;
            }));
    };
    send();
    QVERIFY(TestWait::until([&fallbacks] { return fallbacks == 1; }));
    send();
    QCOMPARE(fallbacks, 2);
    QCOMPARE(received(MAV_CMD_USER_2).count(), 1);
    QCOMPARE(received(MAV_CMD_USER_2).first().params[0], 3.0f);
}

ZVR_VEHICLE_TEST_MAIN(VehicleCommandSenderTest)
#include "VehicleCommandSenderTest.moc"
