#include "VehicleMessageTestSupport.h"

#include "MavCommandQueue.h"

#include <chrono>

using namespace VehicleMessageTestSupport;

// Asking the vehicle for control, its answers, the request timer and the revert of an
// allowed takeover, against the simulated vehicle's scripted acknowledgements.
class VehicleOperatorControlTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void timeoutChoice_data();
    void timeoutChoice();
    void remainingCountsDown();
    void answers_data();
    void answers();
    void duplicateRequest();
    void revertTakeover_data();
    void revertTakeover();

private:
    QList<SimulatedVehicle::ReceivedCommand> requests() const
    {
        QList<SimulatedVehicle::ReceivedCommand> found;
        for (const SimulatedVehicle::ReceivedCommand &command : _connection->sim.commands()) {
            if (command.command == MAV_CMD_REQUEST_OPERATOR_CONTROL) {
                found.append(command);
            }
        }
        return found;
    }
    bool controlStatus(uint8_t sysIdInControl)
    {
        mavlink_control_status_t status{};
        status.sysid_in_control = sysIdInControl;
        return _connection->send(MAVLINK_MSG_ID_CONTROL_STATUS, status);
    }

    static constexpr int kWaitMs = ConnectedSimulatedVehicle::kWaitMs;
    std::unique_ptr<QuietConnection> _connection;
    Vehicle *_vehicle = nullptr;
};

void VehicleOperatorControlTest::initTestCase()
{
    _connection = std::make_unique<QuietConnection>();
    QVERIFY(_connection->connectQuiet());
    _vehicle = _connection->vehicle;
    QCOMPARE(_vehicle->operatorControlTakeoverTimeoutMsecs(), 10000);
}

void VehicleOperatorControlTest::cleanupTestCase()
{
    _connection.reset();
}

void VehicleOperatorControlTest::init()
{
    QVERIFY(_connection->settle());
    // Each case starts with requests allowed and no timer left running.
    _vehicle->requestOperatorControlTimer()->stop();
    if (!_vehicle->sendControlRequestAllowed()) {
        _vehicle->requestOperatorControlStartTimer(1);
        QTRY_VERIFY(_vehicle->sendControlRequestAllowed());
    }
    _connection->sim.clearReceived();
}

void VehicleOperatorControlTest::timeoutChoice_data()
{
    QTest::addColumn<bool>("allowOverride");
    QTest::addColumn<int>("argument");
    QTest::addColumn<int>("sent");
    QTest::addColumn<int>("blockedMs"); // 0: requests stay allowed

    QTest::newRow("QML overload") << true << 0 << 10 << 0;
    QTest::newRow("above the maximum") << false << 90 << 10 << 90000;
    QTest::newRow("within the range") << false << 30 << 30 << 30000;
    QTest::newRow("below the minimum") << true << 2 << 10 << 2000;
    QTest::newRow("negative") << false << -5 << 10 << 0;
}

void VehicleOperatorControlTest::timeoutChoice()
{
    QFETCH(bool, allowOverride);
    QFETCH(int, argument);
    QFETCH(int, sent);
    QFETCH(int, blockedMs);

    QSignalSpy allowed(_vehicle, &Vehicle::sendControlRequestAllowedChanged);
    if (argument == 0) {
        _vehicle->requestOperatorControl(allowOverride);
    } else {
        _vehicle->requestOperatorControl(allowOverride, argument);
    }
    QTRY_COMPARE(requests().count(), 1);
    const SimulatedVehicle::ReceivedCommand request = requests().first();
    QCOMPARE(request.commandInt, false);
    QCOMPARE(request.targetComponent, uint8_t(_vehicle->defaultComponentId()));
    QCOMPARE(request.params[0], 0.0f);
    QCOMPARE(request.params[1], 1.0f);
    QCOMPARE(request.params[2], allowOverride ? 1.0f : 0.0f);
    QCOMPARE(request.params[3], float(sent));

    if (blockedMs == 0) {
        QVERIFY(_vehicle->sendControlRequestAllowed());
        QCOMPARE(allowed.count(), 0);
        QCOMPARE(_vehicle->requestOperatorControlRemainingMsecs(), -1);
        return;
    }
    QVERIFY(!_vehicle->sendControlRequestAllowed());
    QCOMPARE(allowed.count(), 1);
    QCOMPARE(allowed.first().first().toBool(), false);
    const int remaining = _vehicle->requestOperatorControlRemainingMsecs();
    QVERIFY2(remaining <= blockedMs && remaining > blockedMs - 5000, qPrintable(QString::number(remaining)));
}

void VehicleOperatorControlTest::remainingCountsDown()
{
    _vehicle->requestOperatorControl(false, 30);
    const int first = _vehicle->requestOperatorControlRemainingMsecs();
    QVERIFY2(first <= 30000, qPrintable(QString::number(first)));
    QTRY_VERIFY(_vehicle->requestOperatorControlRemainingMsecs() < first);

    // A new period restarts the count and announces the block again; its end allows requests.
    QSignalSpy allowed(_vehicle, &Vehicle::sendControlRequestAllowedChanged);
    _vehicle->requestOperatorControlStartTimer(100);
    QCOMPARE(allowed.count(), 1);
    QCOMPARE(allowed.at(0).first().toBool(), false);
    QTRY_VERIFY(_vehicle->sendControlRequestAllowed());
    QCOMPARE(allowed.count(), 2);
    QCOMPARE(allowed.at(1).first().toBool(), true);
    QCOMPARE(_vehicle->requestOperatorControlRemainingMsecs(), -1);
}

void VehicleOperatorControlTest::answers_data()
{
    QTest::addColumn<bool>("noAnswer");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("accepted") << false << int(MAV_RESULT_ACCEPTED) << QStringList();
    // A rejection reaches the user through CONTROL_STATUS, not as a message.
    QTest::newRow("rejected") << false << int(MAV_RESULT_DENIED) << QStringList();
    QTest::newRow("no answer") << true << int(MAV_RESULT_ACCEPTED)
                               << QStringList{QStringLiteral("No response to operator control request")};
}

void VehicleOperatorControlTest::answers()
{
    QFETCH(bool, noAnswer);
    QFETCH(int, result);
    QFETCH(QStringList, shown);

    SimulatedVehicle::CommandScript script;
    script.noAnswer = noAnswer;
    script.result = static_cast<MAV_RESULT>(result);
    _connection->sim.setCommandScript(MAV_CMD_REQUEST_OPERATOR_CONTROL, script);
    // Short only while nothing answers: a loaded machine must not time out real answers.
    if (noAnswer) {
        _vehicle->mavCommandQueue()->setAckTimeout(std::chrono::milliseconds(100));
    }

    _vehicle->requestOperatorControl(false, 0);
    QTRY_COMPARE(requests().count(), 1);
    if (noAnswer) {
        QTRY_COMPARE(ConnectedSimulatedVehicle::app()->messages, shown);
        _vehicle->mavCommandQueue()->setAckTimeout(std::chrono::milliseconds(MavCommandQueue::kAckTimeoutMSecs));
    } else {
        // The marker's answer comes after the request's.
        QVERIFY(ConnectedSimulatedVehicle::sendMarker(_vehicle, _connection->sim));
        QCOMPARE(ConnectedSimulatedVehicle::app()->messages, shown);
    }
}

void VehicleOperatorControlTest::duplicateRequest()
{
    SimulatedVehicle::CommandScript script;
    script.delayMs = 300;
    _connection->sim.setCommandScript(MAV_CMD_REQUEST_OPERATOR_CONTROL, script);
    _vehicle->mavCommandQueue()->setAckTimeout(std::chrono::milliseconds(2000));

    int answers = 0;
    QObject counting; // ends the count with the case, also when it fails
    connect(_vehicle, &Vehicle::mavlinkMessageReceived, &counting, [&answers](const mavlink_message_t &message) {
        if (message.msgid == MAVLINK_MSG_ID_COMMAND_ACK) {
            mavlink_command_ack_t ack{};
            mavlink_msg_command_ack_decode(&message, &ack);
            answers += ack.command == MAV_CMD_REQUEST_OPERATOR_CONTROL ? 1 : 0;
        }
    });

    _vehicle->requestOperatorControl(false, 0);
    _vehicle->requestOperatorControl(true, 0);
    QCOMPARE(ConnectedSimulatedVehicle::app()->messages,
             QStringList{QStringLiteral("Waiting for previous operator control request")});
    // The first request is still answered as usual. Its answer comes after the marker's, so
    // it is awaited itself: until then the vehicle refuses the next case's request as well.
    QTRY_COMPARE(requests().count(), 1);
    QTRY_COMPARE(answers, 1);
    QVERIFY(ConnectedSimulatedVehicle::sendMarker(_vehicle, _connection->sim));
    QCOMPARE(requests().count(), 1);

    // Answered, it no longer holds back the next request.
    _connection->sim.clearCommandScripts();
    _vehicle->requestOperatorControl(true, 0);
    QTRY_COMPARE(requests().count(), 2);
    QVERIFY(ConnectedSimulatedVehicle::sendMarker(_vehicle, _connection->sim));
    QCOMPARE(ConnectedSimulatedVehicle::app()->messages.count(), 1);
    _vehicle->mavCommandQueue()->setAckTimeout(std::chrono::milliseconds(MavCommandQueue::kAckTimeoutMSecs));
}

void VehicleOperatorControlTest::revertTakeover_data()
{
    QTest::addColumn<bool>("weAreInControl");
    QTest::newRow("this station in control") << true;
    QTest::newRow("another station took over") << false;
}

void VehicleOperatorControlTest::revertTakeover()
{
    QFETCH(bool, weAreInControl);

    const uint8_t us = static_cast<uint8_t>(MAVLinkProtocol::instance()->getSystemId());
    QVERIFY(controlStatus(weAreInControl ? us : uint8_t(42)));
    QCOMPARE(_vehicle->gcsMain(), weAreInControl ? us : uint8_t(42));

    _vehicle->setRevertAllowTakeoverInterval(200);
    _vehicle->requestOperatorControl(true);
    QTRY_COMPARE(requests().count(), 1);
    // Answered before the revert, which would otherwise be refused as a duplicate.
    QVERIFY(ConnectedSimulatedVehicle::sendMarker(_vehicle, _connection->sim));
    _vehicle->startTimerRevertAllowTakeover();
    // A second call restarts the period instead of adding a second revert.
    _vehicle->startTimerRevertAllowTakeover();
    if (weAreInControl) {
        QTRY_COMPARE(requests().count(), 2);
    }
    // Past the period twice more: no second revert, and a round trip that brings one in.
    QTest::qWait(2 * 200);
    QVERIFY(ConnectedSimulatedVehicle::sendMarker(_vehicle, _connection->sim));
    _vehicle->setRevertAllowTakeoverInterval(_vehicle->operatorControlTakeoverTimeoutMsecs());

    const QList<SimulatedVehicle::ReceivedCommand> sent = requests();
    QCOMPARE(sent.count(), weAreInControl ? 2 : 1);
    QCOMPARE(sent[0].params[2], 1.0f);
    if (weAreInControl) {
        // Taken back: control again, no takeover, the default timeout.
        QCOMPARE(sent[1].params[1], 1.0f);
        QCOMPARE(sent[1].params[2], 0.0f);
        QCOMPARE(sent[1].params[3], 10.0f);
        QVERIFY(_vehicle->sendControlRequestAllowed());
    }
}

ZVR_VEHICLE_TEST_MAIN(VehicleOperatorControlTest)
#include "VehicleOperatorControlTest.moc"
