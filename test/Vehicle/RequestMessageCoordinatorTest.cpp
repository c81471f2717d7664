#include "ConnectedSimulatedVehicle.h"
#include "TestWait.h"

#include "MavCommandQueue.h"
#include "RequestMessageCoordinator.h"

#include <QtTest/QTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace ConnectedSimulatedVehicle;

namespace {

struct RequestRecorder {
    struct Result {
        int commandResult = -1;
        int failureCode = -1;
        mavlink_message_t message{};
    };
    QList<Result> results;
    // Called from inside the handler, as callers that chain requests do.
    std::function<void()> onFirstResult;

    static void onResult(void *data, MAV_RESULT commandResult,
                         VehicleTypes::RequestMessageResultHandlerFailureCode_t failureCode,
                         const mavlink_message_t &message)
    {
        auto *recorder = static_cast<RequestRecorder *>(data);
        recorder->results.append({commandResult, failureCode, message});
        if (recorder->results.count() == 1 && recorder->onFirstResult) {
            recorder->onFirstResult();
        }
    }
};

// Message ids asked for with MAV_CMD_REQUEST_MESSAGE, in the order the simulator saw them.
QList<int> requestedIds(const SimulatedVehicle &sim, uint8_t targetComponent = 1)
{
    QList<int> ids;
    for (const mavlink_message_t &message : sim.received()) {
        if (message.msgid == MAVLINK_MSG_ID_COMMAND_LONG) {
            mavlink_command_long_t cmd;
            mavlink_msg_command_long_decode(&message, &cmd);
            if (cmd.command == MAV_CMD_REQUEST_MESSAGE && cmd.target_component == targetComponent) {
                ids.append(static_cast<int>(cmd.param1));
            }
        }
    }
    return ids;
}

bool allZero(const mavlink_message_t &message)
{
    const auto *bytes = reinterpret_cast<const char *>(&message);
    return std::all_of(bytes, bytes + sizeof(message), [](char byte) { return byte == 0; });
}

} // namespace

class RequestMessageCoordinatorTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void failureCodeTexts();
    void answered();
    void failures_data();
    void failures();
    void oneActivePerComponent();
    void handlerMayRequestAgain();
    void stopDropsRequests();

private:
    RequestMessageCoordinator *coordinator() const { return _connection->vehicle->requestMessageCoordinator(); }
    void request(RequestRecorder *recorder, int msgId, int compId = 1)
    {
        coordinator()->requestMessage(&RequestRecorder::onResult, recorder, compId, msgId);
    }

    std::unique_ptr<Connection> _connection;
};

void RequestMessageCoordinatorTest::init()
{
    if (QString::fromLatin1(QTest::currentTestFunction()) == QLatin1String("failureCodeTexts")) {
        return;
    }
    _connection = std::make_unique<Connection>();
    QVERIFY(_connection->connect());
}

void RequestMessageCoordinatorTest::cleanup()
{
    _connection.reset();
}

void RequestMessageCoordinatorTest::failureCodeTexts()
{
    QCOMPARE(RequestMessageCoordinator::failureCodeToString(VehicleTypes::RequestMessageFailureMessageNotReceived),
             QStringLiteral("Message Not Received"));
    QCOMPARE(RequestMessageCoordinator::failureCodeToString(
                 static_cast<VehicleTypes::RequestMessageResultHandlerFailureCode_t>(9)),
             QStringLiteral("Unknown (9)"));
}

void RequestMessageCoordinatorTest::answered()
{
    mavlink_autopilot_version_t version{};
    version.flight_sw_version = 0x01020304;
    _connection->sim.setAutopilotVersion(version);

    RequestRecorder recorder;
    request(&recorder, MAVLINK_MSG_ID_AUTOPILOT_VERSION);
    QVERIFY(coordinator()->isRequestPending(1, MAVLINK_MSG_ID_AUTOPILOT_VERSION));
    QTRY_COMPARE(recorder.results.count(), 1);

    QCOMPARE(recorder.results[0].commandResult, int(MAV_RESULT_ACCEPTED));
    QCOMPARE(recorder.results[0].failureCode, int(VehicleTypes::RequestMessageNoFailure));
    QCOMPARE(recorder.results[0].message.msgid, uint32_t(MAVLINK_MSG_ID_AUTOPILOT_VERSION));
    mavlink_autopilot_version_t received;
    mavlink_msg_autopilot_version_decode(&recorder.results[0].message, &received);
    QCOMPARE(received.flight_sw_version, version.flight_sw_version);
    QVERIFY(!coordinator()->isRequestPending(1, MAVLINK_MSG_ID_AUTOPILOT_VERSION));
}

void RequestMessageCoordinatorTest::failures_data()
{
    QTest::addColumn<int>("msgId");
    QTest::addColumn<int>("scriptResult"); // -1: not scripted, -2: no answer
    QTest::addColumn<int>("expectedResult");
    QTest::addColumn<int>("expectedFailureCode");
    QTest::addColumn<int>("expectedSends");

    // The simulator does not know VIBRATION and answers unsupported.
    QTest::newRow("unsupported") << int(MAVLINK_MSG_ID_VIBRATION) << -1 << int(MAV_RESULT_UNSUPPORTED)
                                 << int(VehicleTypes::RequestMessageFailureCommandError) << 1;
    QTest::newRow("no acknowledgement") << int(MAVLINK_MSG_ID_AUTOPILOT_VERSION) << -2 << int(MAV_RESULT_FAILED)
                                        << int(VehicleTypes::RequestMessageFailureCommandNotAcked) << 3;
    // Accepted, but the simulator cannot send a VIBRATION.
    QTest::newRow("message never arrives") << int(MAVLINK_MSG_ID_VIBRATION) << int(MAV_RESULT_ACCEPTED)
                                           << int(MAV_RESULT_FAILED)
                                           << int(VehicleTypes::RequestMessageFailureMessageNotReceived) << 1;
}

void RequestMessageCoordinatorTest::failures()
{
    QFETCH(int, msgId);
    QFETCH(int, scriptResult);
    QFETCH(int, expectedResult);
    QFETCH(int, expectedFailureCode);
    QFETCH(int, expectedSends);
    SimulatedVehicle &sim = _connection->sim;
    if (scriptResult != -1) {
        SimulatedVehicle::CommandScript script;
        script.noAnswer = scriptResult == -2;
        if (scriptResult >= 0) {
            script.result = static_cast<MAV_RESULT>(scriptResult);
        }
        sim.setCommandScript(MAV_CMD_REQUEST_MESSAGE, script);
    }

    RequestRecorder recorder;
    request(&recorder, msgId);
    QTRY_COMPARE(recorder.results.count(), 1);

    QCOMPARE(recorder.results[0].commandResult, expectedResult);
    QCOMPARE(recorder.results[0].failureCode, expectedFailureCode);
    QVERIFY(allZero(recorder.results[0].message));
    QCOMPARE(requestedIds(sim), QList<int>(expectedSends, msgId));
    QVERIFY(!coordinator()->isRequestPending(1, msgId));
}

void RequestMessageCoordinatorTest::oneActivePerComponent()
{
    SimulatedVehicle &sim = _connection->sim;
    SimulatedVehicle::CommandScript slow;
    slow.delayMs = 300;
    sim.setCommandScript(MAV_CMD_REQUEST_MESSAGE, slow);

    RequestRecorder version;
    RequestRecorder duplicate;
    RequestRecorder protocol;
    RequestRecorder gimbal;
    request(&version, MAVLINK_MSG_ID_AUTOPILOT_VERSION);
    request(&duplicate, MAVLINK_MSG_ID_AUTOPILOT_VERSION);
    request(&protocol, MAVLINK_MSG_ID_PROTOCOL_VERSION);
    request(&gimbal, MAVLINK_MSG_ID_AUTOPILOT_VERSION, MAV_COMP_ID_GIMBAL);

    // The exact duplicate fails at once; the other component does not wait for component 1.
    QCOMPARE(duplicate.results.count(), 1);
    QCOMPARE(duplicate.results[0].commandResult, int(MAV_RESULT_FAILED));
    QCOMPARE(duplicate.results[0].failureCode, int(VehicleTypes::RequestMessageFailureDuplicate));
    QVERIFY(coordinator()->isRequestPending(1, MAVLINK_MSG_ID_PROTOCOL_VERSION));
    QTRY_COMPARE(requestedIds(sim, MAV_COMP_ID_GIMBAL).count(), 1);
    QCOMPARE(requestedIds(sim), QList<int>({MAVLINK_MSG_ID_AUTOPILOT_VERSION}));

    QTRY_COMPARE(version.results.count(), 1);
    QTRY_COMPARE(protocol.results.count(), 1);
    QCOMPARE(protocol.results[0].failureCode, int(VehicleTypes::RequestMessageNoFailure));
    QCOMPARE(protocol.results[0].message.msgid, uint32_t(MAVLINK_MSG_ID_PROTOCOL_VERSION));
    QCOMPARE(requestedIds(sim), QList<int>({MAVLINK_MSG_ID_AUTOPILOT_VERSION, MAVLINK_MSG_ID_PROTOCOL_VERSION}));
}

void RequestMessageCoordinatorTest::handlerMayRequestAgain()
{
    // The handler starts a new request for the same message while its own is being finished.
    RequestRecorder recorder;
    recorder.onFirstResult = [this, &recorder] { request(&recorder, MAVLINK_MSG_ID_AUTOPILOT_VERSION); };
    request(&recorder, MAVLINK_MSG_ID_AUTOPILOT_VERSION);
    QTRY_COMPARE(recorder.results.count(), 2);
    for (const RequestRecorder::Result &result : recorder.results) {
        QCOMPARE(result.failureCode, int(VehicleTypes::RequestMessageNoFailure));
        QCOMPARE(result.message.msgid, uint32_t(MAVLINK_MSG_ID_AUTOPILOT_VERSION));
    }
}

void RequestMessageCoordinatorTest::stopDropsRequests()
{
    SimulatedVehicle &sim = _connection->sim;
    SimulatedVehicle::CommandScript slow;
    slow.delayMs = 400;
    sim.setCommandScript(MAV_CMD_REQUEST_MESSAGE, slow);

    RequestRecorder active;
    RequestRecorder queued;
    request(&active, MAVLINK_MSG_ID_AUTOPILOT_VERSION);
    request(&queued, MAVLINK_MSG_ID_PROTOCOL_VERSION);
    QTRY_COMPARE(requestedIds(sim).count(), 1);

    // Only the coordinator stops: the command queue still waits on the request and its
    // acknowledgement and message arrive later, finding nothing.
    QSignalSpy received(_connection->vehicle, &Vehicle::mavlinkMessageReceived);
    coordinator()->stop();
    QVERIFY(!coordinator()->isRequestPending(1, MAVLINK_MSG_ID_AUTOPILOT_VERSION));
    QVERIFY(!coordinator()->isRequestPending(1, MAVLINK_MSG_ID_PROTOCOL_VERSION));
    QVERIFY2(TestWait::until([&received] {
                 return std::any_of(received.cbegin(), received.cend(), [](const QList<QVariant> &args) {
                     return args.first().value<mavlink_message_t>().msgid == MAVLINK_MSG_ID_AUTOPILOT_VERSION;
                 });
             }),
             "the late AUTOPILOT_VERSION never arrived");
    // A round trip behind it brings in a request for the dropped one, had it gone out.
    QVERIFY(sendMarker(_connection->vehicle, sim));
    QVERIFY(active.results.isEmpty());
    QVERIFY(queued.results.isEmpty());
    QCOMPARE(requestedIds(sim), QList<int>({MAVLINK_MSG_ID_AUTOPILOT_VERSION}));

    // The coordinator is usable again afterwards.
    request(&queued, MAVLINK_MSG_ID_PROTOCOL_VERSION);
    QTRY_COMPARE(queued.results.count(), 1);
    QCOMPARE(queued.results[0].failureCode, int(VehicleTypes::RequestMessageNoFailure));
}

ZVR_VEHICLE_TEST_MAIN(RequestMessageCoordinatorTest)
#include "RequestMessageCoordinatorTest.moc"
