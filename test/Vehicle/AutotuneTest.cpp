#include "ConnectedSimulatedVehicle.h"
#include "TestWait.h"

#include "Autotune.h"
#include "ManualClockWait.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace ConnectedSimulatedVehicle;

// Autotune against a simulated PX4 vehicle whose acknowledgements the test sends by hand.
class AutotuneTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void progress_data();
    void progress();
    void landAndDisarmShownOncePerRun();
    void successEndsRun();
    void refusedEndsRun();
    void noAnswerFails();
    void noPollWhilePending();
    void duplicateRefusalKeepsRunning();

private:
    // Starts a run and waits for the vehicle to see the first command.
    bool _startRun();
    void _ack(MAV_RESULT result, uint8_t progress);

    std::unique_ptr<Connection> _connection;
    Autotune *_autotune = nullptr;
    int _answered = 0; // autotune commands the test has acknowledged
};

void AutotuneTest::init()
{
    _connection = std::make_unique<Connection>();
    QVERIFY(_connection->connect());
    _autotune = _connection->vehicle->autotune();
    QVERIFY(_autotune);
    QCOMPARE(_autotune->autotuneStatus(), QStringLiteral("Autotune: Not performed"));
    // The test answers by hand.
    SimulatedVehicle::CommandScript silent;
    silent.noAnswer = true;
    _connection->sim.setCommandScript(MAV_CMD_DO_AUTOTUNE_ENABLE, silent);
}

void AutotuneTest::cleanup()
{
    _connection.reset();
}

bool AutotuneTest::_startRun()
{
    const int before = _connection->sim.commandCount(MAV_CMD_DO_AUTOTUNE_ENABLE);
    _answered = before;
    _autotune->autotuneRequest();
    if (!_autotune->autotuneInProgress() || _autotune->autotuneStatus() != QStringLiteral("Autotune: In progress")) {
        return false;
    }
    return TestWait::until([&] { return _connection->sim.commandCount(MAV_CMD_DO_AUTOTUNE_ENABLE) > before; });
}

// Answers the outstanding poll; polls first when the last one was answered already.
void AutotuneTest::_ack(MAV_RESULT result, uint8_t progress)
{
    _autotune->sendMavlinkRequest();
    QVERIFY(TestWait::until([&] { return _connection->sim.commandCount(MAV_CMD_DO_AUTOTUNE_ENABLE) > _answered; }));
    QSignalSpy changed(_autotune, &Autotune::autotuneChanged);
    _connection->sim.sendCommandAck(MAV_CMD_DO_AUTOTUNE_ENABLE, result, progress);
    _answered++;
    QVERIFY(TestWait::forSignals(changed));
}

void AutotuneTest::progress_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("progress");
    QTest::addColumn<QString>("status");

    QTest::newRow("0") << int(MAV_RESULT_IN_PROGRESS) << 0 << "Autotune: initializing";
    QTest::newRow("19") << int(MAV_RESULT_IN_PROGRESS) << 19 << "Autotune: initializing";
    QTest::newRow("20") << int(MAV_RESULT_IN_PROGRESS) << 20 << "Autotune: roll";
    QTest::newRow("accepted 50") << int(MAV_RESULT_ACCEPTED) << 50 << "Autotune: pitch";
    QTest::newRow("79") << int(MAV_RESULT_IN_PROGRESS) << 79 << "Autotune: yaw";
    QTest::newRow("80") << int(MAV_RESULT_IN_PROGRESS) << 80 << "Autotune: in progress";
    QTest::newRow("99") << int(MAV_RESULT_IN_PROGRESS) << 99 << "Autotune: in progress";
}

void AutotuneTest::progress()
{
    QFETCH(int, result);
    QFETCH(int, progress);
    QFETCH(QString, status);

    QVERIFY(_startRun());
    _ack(static_cast<MAV_RESULT>(result), static_cast<uint8_t>(progress));
    QCOMPARE(_autotune->autotuneStatus(), status);
    QCOMPARE(_autotune->autotuneProgress(), progress / 100.0f);
    QVERIFY(_autotune->autotuneInProgress());
    QVERIFY(app()->messages.isEmpty());
}

void AutotuneTest::landAndDisarmShownOncePerRun()
{
    const QString landMessage = QStringLiteral("Land and disarm the vehicle in order to apply the parameters.");
    QVERIFY(_startRun());
    _ack(MAV_RESULT_IN_PROGRESS, 95);
    QCOMPARE(_autotune->autotuneStatus(), QStringLiteral("Wait for disarm"));
    _ack(MAV_RESULT_IN_PROGRESS, 95);
    _ack(MAV_RESULT_IN_PROGRESS, 96);
    QCOMPARE(_autotune->autotuneStatus(), QStringLiteral("Autotune: in progress"));
    QCOMPARE(app()->messages, QStringList{landMessage});

    // A failed run resets it: the next run shows it again.
    _ack(MAV_RESULT_FAILED, 0);
    QCOMPARE(_autotune->autotuneStatus(), QStringLiteral("Autotune: Failed"));
    QVERIFY(_startRun());
    _ack(MAV_RESULT_IN_PROGRESS, 95);
    QCOMPARE(app()->messages.count(landMessage), 2);
}

void AutotuneTest::successEndsRun()
{
    QVERIFY(_startRun());
    _ack(MAV_RESULT_IN_PROGRESS, 100);
    QCOMPARE(_autotune->autotuneStatus(), QStringLiteral("Autotune: Success"));
    QVERIFY(!_autotune->autotuneInProgress());
    QCOMPARE(app()->messages, QStringList{QStringLiteral("Autotune successful.")});

    // No more polls, and a late acknowledgement changes nothing.
    ZVRManualClock time;
    _autotune->setClock(time.clock());
    const int sent = _connection->sim.commandCount(MAV_CMD_DO_AUTOTUNE_ENABLE);
    QSignalSpy changed(_autotune, &Autotune::autotuneChanged);
    _connection->sim.sendCommandAck(MAV_CMD_DO_AUTOTUNE_ENABLE, MAV_RESULT_IN_PROGRESS, 30);
    // Past two poll intervals, and a round trip behind the late acknowledgement and any poll.
    for (int poll = 0; poll < 2; ++poll) {
        time.advanceMs(Autotune::kPollIntervalMSecs);
        QVERIFY(TestWait::forClockTimers(time));
    }
    QVERIFY(sendMarker(_connection->vehicle, _connection->sim));
    QCOMPARE(_connection->sim.commandCount(MAV_CMD_DO_AUTOTUNE_ENABLE), sent);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(_autotune->autotuneStatus(), QStringLiteral("Autotune: Success"));
}

void AutotuneTest::refusedEndsRun()
{
    QVERIFY(_startRun());
    _ack(MAV_RESULT_DENIED, 0);
    QCOMPARE(_autotune->autotuneStatus(), QStringLiteral("Autotune: Ack error 2"));
    QVERIFY(!_autotune->autotuneInProgress());
}

void AutotuneTest::noAnswerFails()
{
    QVERIFY(_startRun());
    QTRY_COMPARE(_autotune->autotuneStatus(), QStringLiteral("Autotune: Failed"));
    QVERIFY(!_autotune->autotuneInProgress());
}

void AutotuneTest::noPollWhilePending()
{
    QVERIFY(_startRun());
    // The poll timer's next tick, while the first command is unanswered.
    _autotune->sendMavlinkRequest();
    _ack(MAV_RESULT_IN_PROGRESS, 30);
    QCOMPARE(_autotune->autotuneStatus(), QStringLiteral("Autotune: roll"));
    QCOMPARE(_connection->sim.commandCount(MAV_CMD_DO_AUTOTUNE_ENABLE), 1);

    // Answered: the next poll goes out.
    _autotune->sendMavlinkRequest();
    QTRY_COMPARE(_connection->sim.commandCount(MAV_CMD_DO_AUTOTUNE_ENABLE), 2);
    QVERIFY(_autotune->autotuneInProgress());
}

void AutotuneTest::duplicateRefusalKeepsRunning()
{
    // Someone else's autotune command still waits for its answer.
    _connection->vehicle->sendCommand(
        VehicleCommand::commandLong(MAV_CMD_DO_AUTOTUNE_ENABLE).to(MAV_COMP_ID_AUTOPILOT1).params(1).quiet());
    QTRY_COMPARE(_connection->sim.commandCount(MAV_CMD_DO_AUTOTUNE_ENABLE), 1);

    QSignalSpy changed(_autotune, &Autotune::autotuneChanged);
    _autotune->autotuneRequest();
    QCoreApplication::processEvents();
    QVERIFY(_autotune->autotuneInProgress());
    QCOMPARE(_autotune->autotuneStatus(), QStringLiteral("Autotune: In progress"));

    // The other command is answered; the next poll carries the tune on.
    QSignalSpy results(_connection->vehicle, &Vehicle::mavCommandResult);
    _connection->sim.sendCommandAck(MAV_CMD_DO_AUTOTUNE_ENABLE, MAV_RESULT_ACCEPTED, 0);
    QVERIFY(TestWait::forSignals(results));
    _answered = 1;
    _ack(MAV_RESULT_IN_PROGRESS, 45);
    QCOMPARE(_autotune->autotuneStatus(), QStringLiteral("Autotune: pitch"));
    QVERIFY(_autotune->autotuneInProgress());
}

ZVR_VEHICLE_TEST_MAIN(AutotuneTest)
#include "AutotuneTest.moc"
