#include "ConnectedSimulatedVehicle.h"

#include "MavCommandQueue.h"
#include "MessageIntervalManager.h"
#include "RequestMessageCoordinator.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using namespace ConnectedSimulatedVehicle;

namespace {

QList<SimulatedVehicle::ReceivedCommand> intervalCommandsOf(const SimulatedVehicle &sim, uint16_t command)
{
    QList<SimulatedVehicle::ReceivedCommand> found;
    for (const SimulatedVehicle::ReceivedCommand &received : sim.commands()) {
        if (received.command == command) {
            found.append(received);
        }
    }
    return found;
}

// MESSAGE_INTERVAL requests for one message id.
int intervalRequests(const SimulatedVehicle &sim, uint16_t msgId)
{
    int count = 0;
    for (const SimulatedVehicle::ReceivedCommand &received : intervalCommandsOf(sim, MAV_CMD_REQUEST_MESSAGE)) {
        if (received.params[0] == MAVLINK_MSG_ID_MESSAGE_INTERVAL && received.params[1] == msgId) {
            count++;
        }
    }
    return count;
}

} // namespace

class MessageIntervalManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void conversions_data();
    void conversions();
    void reportedRatesPerComponent();
    void setRateReadBack_data();
    void setRateReadBack();
    void refusedRateNotReadBack();
    void unsupportedMarking_data();
    void unsupportedMarking();

private:
    void sendInterval(uint16_t msgId, int32_t intervalUs, int compId = -1)
    {
        mavlink_message_interval_t interval{};
        interval.message_id = msgId;
        interval.interval_us = intervalUs;
        _connection->sim.sendPayload(MAVLINK_MSG_ID_MESSAGE_INTERVAL, interval, -1, compId);
    }
    MessageIntervalManager *manager() const { return _connection->vehicle->messageIntervalManager(); }

    std::unique_ptr<Connection> _connection;
};

void MessageIntervalManagerTest::initTestCase()
{
    _connection = std::make_unique<Connection>();
    QVERIFY(_connection->connect());
}

void MessageIntervalManagerTest::init()
{
    _connection->sim.clearCommandScripts();
    _connection->sim.clearReceived();
}

void MessageIntervalManagerTest::cleanupTestCase()
{
    _connection.reset();
}

void MessageIntervalManagerTest::conversions_data()
{
    QTest::addColumn<int>("intervalUs");
    QTest::addColumn<int>("rate");

    QTest::newRow("5 Hz") << 200000 << 5;
    QTest::newRow("truncated") << 300000 << 3;
    QTest::newRow("slower than 1 Hz") << 3000000 << 0;
    QTest::newRow("not available") << 0 << 0;
    QTest::newRow("disabled") << -1 << -1;
}

void MessageIntervalManagerTest::conversions()
{
    QFETCH(int, intervalUs);
    QFETCH(int, rate);
    QCOMPARE(MessageIntervalManager::intervalToRate(intervalUs), rate);
    if (rate > 0) {
        QCOMPARE(MessageIntervalManager::rateToInterval(rate), 1000000.0f / static_cast<float>(rate));
    } else {
        QCOMPARE(MessageIntervalManager::rateToInterval(rate), static_cast<float>(rate));
    }
}

void MessageIntervalManagerTest::reportedRatesPerComponent()
{
    QSignalSpy changed(_connection->vehicle, &Vehicle::mavlinkMsgIntervalsChanged);
    const uint16_t msgId = MAVLINK_MSG_ID_GLOBAL_POSITION_INT;
    sendInterval(msgId, 200000);
    sendInterval(msgId, 200000);
    sendInterval(msgId, 100000);
    sendInterval(msgId, 500000, MAV_COMP_ID_GIMBAL);
    QTRY_COMPARE(changed.count(), 3);

    QCOMPARE(changed[0], (QVariantList{uint8_t(1), msgId, int32_t(5)}));
    QCOMPARE(changed[1], (QVariantList{uint8_t(1), msgId, int32_t(10)}));
    QCOMPARE(changed[2], (QVariantList{uint8_t(MAV_COMP_ID_GIMBAL), msgId, int32_t(2)}));
    QCOMPARE(manager()->messageRate(1, msgId), 10);
    QCOMPARE(manager()->messageRate(MAV_COMP_ID_GIMBAL, msgId), 2);
}

void MessageIntervalManagerTest::setRateReadBack_data()
{
    QTest::addColumn<int>("msgId");
    QTest::addColumn<int>("rate");
    QTest::addColumn<float>("sentInterval");

    QTest::newRow("10 Hz") << int(MAVLINK_MSG_ID_ATTITUDE) << 10 << 100000.0f;
    QTest::newRow("default rate") << int(MAVLINK_MSG_ID_VFR_HUD) << 0 << 0.0f;
    QTest::newRow("disabled") << int(MAVLINK_MSG_ID_GPS_RAW_INT) << -1 << -1.0f;
}

void MessageIntervalManagerTest::setRateReadBack()
{
    QFETCH(int, msgId);
    QFETCH(int, rate);
    QFETCH(float, sentInterval);
    SimulatedVehicle &sim = _connection->sim;
    // A different rate first, so that reading the new one back is a change.
    sendInterval(static_cast<uint16_t>(msgId), 12345);
    QTRY_COMPARE(manager()->messageRate(1, msgId, -99), MessageIntervalManager::intervalToRate(12345));

    QSignalSpy changed(_connection->vehicle, &Vehicle::mavlinkMsgIntervalsChanged);
    _connection->vehicle->setMessageRate(1, static_cast<uint16_t>(msgId), rate);
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(changed[0], (QVariantList{uint8_t(1), uint16_t(msgId), int32_t(rate)}));

    const auto set = intervalCommandsOf(sim, MAV_CMD_SET_MESSAGE_INTERVAL);
    QCOMPARE(set.count(), 1);
    QCOMPARE(set[0].params[0], float(msgId));
    QCOMPARE(set[0].params[1], sentInterval);
    QCOMPARE(intervalRequests(sim, static_cast<uint16_t>(msgId)), 1);
}

void MessageIntervalManagerTest::refusedRateNotReadBack()
{
    SimulatedVehicle &sim = _connection->sim;
    SimulatedVehicle::CommandScript denied;
    denied.result = MAV_RESULT_DENIED;
    sim.setCommandScript(MAV_CMD_SET_MESSAGE_INTERVAL, denied);

    const uint16_t msgId = MAVLINK_MSG_ID_SCALED_PRESSURE;
    _connection->vehicle->setMessageRate(1, msgId, 4);
    QTRY_COMPARE(intervalCommandsOf(sim, MAV_CMD_SET_MESSAGE_INTERVAL).count(), 1);
    QCOMPARE(intervalCommandsOf(sim, MAV_CMD_SET_MESSAGE_INTERVAL)[0].params[1], 250000.0f);

    // A rate change that follows is accepted and read back; the refused one never was.
    sim.clearCommandScripts();
    _connection->vehicle->setMessageRate(1, msgId, 2);
    QTRY_COMPARE(manager()->messageRate(1, msgId), 2);
    QCOMPARE(intervalRequests(sim, msgId), 1);
}

void MessageIntervalManagerTest::unsupportedMarking_data()
{
    QTest::addColumn<int>("msgId");
    QTest::addColumn<int>("requestResult"); // -1: never answered
    QTest::addColumn<bool>("marked");

    QTest::newRow("unsupported") << int(MAVLINK_MSG_ID_RAW_IMU) << int(MAV_RESULT_UNSUPPORTED) << true;
    QTest::newRow("denied") << int(MAVLINK_MSG_ID_SCALED_IMU) << int(MAV_RESULT_DENIED) << true;
    QTest::newRow("lost") << int(MAVLINK_MSG_ID_RC_CHANNELS) << -1 << false;
}

void MessageIntervalManagerTest::unsupportedMarking()
{
    QFETCH(int, msgId);
    QFETCH(int, requestResult);
    QFETCH(bool, marked);
    SimulatedVehicle &sim = _connection->sim;
    SimulatedVehicle::CommandScript script;
    script.noAnswer = requestResult < 0;
    if (requestResult >= 0) {
        script.result = static_cast<MAV_RESULT>(requestResult);
    }
    sim.setCommandScript(MAV_CMD_REQUEST_MESSAGE, script);
    RequestMessageCoordinator *coordinator = _connection->vehicle->requestMessageCoordinator();

    _connection->vehicle->setMessageRate(1, static_cast<uint16_t>(msgId), 5);
    QTRY_VERIFY(intervalRequests(sim, static_cast<uint16_t>(msgId)) > 0);
    QTRY_VERIFY(!coordinator->isRequestPending(1, MAVLINK_MSG_ID_MESSAGE_INTERVAL));
    QCOMPARE(manager()->isIntervalRequestUnsupported(1, static_cast<uint16_t>(msgId)), marked);

    // Once marked, an accepted rate change is not followed by another request.
    const int requestsBefore = intervalRequests(sim, static_cast<uint16_t>(msgId));
    sim.clearCommandScripts();
    _connection->vehicle->setMessageRate(1, static_cast<uint16_t>(msgId), 6);
    QTRY_COMPARE(intervalCommandsOf(sim, MAV_CMD_SET_MESSAGE_INTERVAL).count(), 2);
    if (marked) {
        // The SET_MESSAGE_INTERVAL acknowledgement comes before the first marker's answer, so
        // anything its handler sends goes out before the second marker.
        QVERIFY(sendMarker(_connection->vehicle, sim));
        QVERIFY(sendMarker(_connection->vehicle, sim));
        QCOMPARE(intervalRequests(sim, static_cast<uint16_t>(msgId)), requestsBefore);
    } else {
        QTRY_COMPARE(manager()->messageRate(1, static_cast<uint16_t>(msgId)), 6);
        QCOMPARE(intervalRequests(sim, static_cast<uint16_t>(msgId)), requestsBefore + 1);
    }
}

ZVR_VEHICLE_TEST_MAIN(MessageIntervalManagerTest)
#include "MessageIntervalManagerTest.moc"
