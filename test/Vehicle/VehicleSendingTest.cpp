#include "ConnectedSimulatedVehicle.h"

#include "FakeVehicleServiceHost.h"
#include "TestLink.h"

#include <QtCore/QDateTime>
#include <QtCore/QScopeGuard>
#include <QtCore/QThread>
#include <QtTest/QTest>

#include <memory>

using namespace ConnectedSimulatedVehicle;

// The vehicle's one sending door, its repeated stream requests, the ground-station
// time and the PID-tuning rates, seen at a simulated vehicle over loopback UDP.
class VehicleSendingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void disconnectedLinkRefused();
    void ownMessageRefused_data();
    void ownMessageRefused();
    void fakeHostSendsAsVehicle_data();
    void fakeHostSendsAsVehicle();
    void concurrentSendsCounted();
    void streamRequestsAlternate();
    void repeatedStreamRequestsReplace();
    void systemTime();
    void pidTuningRates();

private:
    // Stream ids and rates of the REQUEST_DATA_STREAM frames the simulator received, in order.
    QList<QPair<int, int>> receivedStreams() const
    {
        QList<QPair<int, int>> streams;
        for (const mavlink_message_t &message : _connection->sim.received()) {
            if (message.msgid == MAVLINK_MSG_ID_REQUEST_DATA_STREAM) {
                mavlink_request_data_stream_t request;
                mavlink_msg_request_data_stream_decode(&message, &request);
                streams.append({request.req_stream_id, request.req_message_rate});
            }
        }
        return streams;
    }
    // (message id, interval) of each SET_MESSAGE_INTERVAL the simulator received, in order.
    QList<QPair<int, int>> intervalCommands() const
    {
        QList<QPair<int, int>> intervals;
        for (const SimulatedVehicle::ReceivedCommand &command : _connection->sim.commands()) {
            if (command.command == MAV_CMD_SET_MESSAGE_INTERVAL && command.confirmation == 0) {
                intervals.append({static_cast<int>(command.params[0]), static_cast<int>(command.params[1])});
            }
        }
        return intervals;
    }

    static constexpr int kTickMs = 20;
    std::unique_ptr<Connection> _connection;
    Vehicle *_vehicle = nullptr;
};

void VehicleSendingTest::initTestCase()
{
    _connection = std::make_unique<Connection>();
    _connection->sim.setTelemetryEnabled(false);
    QVERIFY(_connection->connect());
    _vehicle = _connection->vehicle;
    _vehicle->setSendMessageMultipleInterval(kTickMs);
}

void VehicleSendingTest::cleanupTestCase()
{
    _connection.reset();
}

void VehicleSendingTest::init()
{
    _connection->sim.clearReceived();
}

void VehicleSendingTest::disconnectedLinkRefused()
{
    const auto link = TestLink::create(QStringLiteral("never connected"));
    const quint64 before = _vehicle->messagesSent();
    mavlink_message_t message;
    mavlink_msg_heartbeat_pack_chan(255, MAV_COMP_ID_MISSIONPLANNER, 0, &message, MAV_TYPE_GCS, MAV_AUTOPILOT_INVALID,
                                    0, 0, 0);
    QVERIFY(!_vehicle->sendMessageOnLinkThreadSafe(link.get(), message));
    QCOMPARE(_vehicle->messagesSent(), before);
    QVERIFY(link->written.isEmpty());
}

void VehicleSendingTest::ownMessageRefused_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("packs");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("encoderCalled");
    QTest::newRow("packed") << true << true << true << true;
    // Nothing packed for nothing: no sequence number of the channel is spent.
    QTest::newRow("link not connected") << false << true << false << false;
    // An encoder that cannot pack (SETUP_SIGNING on a channel without state): no empty frame.
    QTest::newRow("encoder packs nothing") << true << false << false << true;
}

void VehicleSendingTest::ownMessageRefused()
{
    QFETCH(bool, connected);
    QFETCH(bool, packs);
    QFETCH(bool, sent);
    QFETCH(bool, encoderCalled);

    const std::shared_ptr<TestLink> link = TestLink::create(QStringLiteral("own messages"));
    QVERIFY(link->_allocateMavlinkChannel());
    const auto release = qScopeGuard([&link] { link->_freeMavlinkChannel(); });
    if (connected) {
        QVERIFY(link->_connect());
    }
    const quint64 before = _vehicle->messagesSent();
    bool called = false;
    const bool result = _vehicle->sendMessageOnLink(
        link.get(), [&](uint8_t systemId, uint8_t componentId, uint8_t channel, mavlink_message_t *message) {
            called = true;
            if (packs) {
                mavlink_msg_heartbeat_pack_chan(systemId, componentId, channel, message, MAV_TYPE_GCS,
                                                MAV_AUTOPILOT_INVALID, 0, 0, 0);
            }
        });
    QCOMPARE(result, sent);
    QCOMPARE(called, encoderCalled);
    QCOMPARE(_vehicle->messagesSent(), before + (sent ? 1 : 0));
}

// The services' tests read what the fake host sent: each way out must send, refuse and
// report there as it does at the vehicle.
void VehicleSendingTest::fakeHostSendsAsVehicle_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("packs");
    for (const char *way : {"primary link", "given link", "packed frame"}) {
        QTest::addRow("%s", way) << QString::fromLatin1(way) << true;
    }
    QTest::newRow("primary link, encoder packs nothing") << QStringLiteral("primary link") << false;
    QTest::newRow("given link, encoder packs nothing") << QStringLiteral("given link") << false;
}

void VehicleSendingTest::fakeHostSendsAsVehicle()
{
    QFETCH(QString, way);
    QFETCH(bool, packs);

    const std::shared_ptr<TestLink> link = TestLink::create(QStringLiteral("either host"));
    QVERIFY(link->_allocateMavlinkChannel());
    const auto release = qScopeGuard([&link] { link->_freeMavlinkChannel(); });
    QVERIFY(link->_connect());
    const VehicleServiceHost::MessageEncoder encode = [packs](uint8_t systemId, uint8_t componentId, uint8_t channel,
                                                              mavlink_message_t *message) {
        if (packs) {
            mavlink_msg_heartbeat_pack_chan(systemId, componentId, channel, message, MAV_TYPE_GCS,
                                            MAV_AUTOPILOT_INVALID, 0, 0, 0);
        }
    };
    const auto send = [&](VehicleServiceHost &host) {
        if (way == QLatin1String("primary link")) {
            return host.sendMessage(encode);
        }
        if (way == QLatin1String("given link")) {
            return host.sendMessageOnLink(link.get(), encode);
        }
        mavlink_message_t message{};
        encode(255, MAV_COMP_ID_MISSIONPLANNER, link->mavlinkChannel(), &message);
        return host.sendMessageOnLinkThreadSafe(link.get(), message);
    };

    const quint64 before = _vehicle->messagesSent();
    const bool vehicleResult = send(*_vehicle);
    const int vehicleSent = static_cast<int>(_vehicle->messagesSent() - before);

    FakeVehicleServiceHost fake;
    QSignalSpy announced(&fake, &FakeVehicleServiceHost::messageSent);
    QCOMPARE(send(fake), vehicleResult);
    QCOMPARE(fake.sent.count(), vehicleSent);
    QCOMPARE(announced.count(), vehicleSent);
}

void VehicleSendingTest::concurrentSendsCounted()
{
    // A link without I/O: a thousand frames must not flood the simulator's socket.
    const std::shared_ptr<TestLink> link = TestLink::create(QStringLiteral("burst"));
    QVERIFY(link->_connect());
    const quint64 before = _vehicle->messagesSent();
    constexpr int kThreads = 4;
    constexpr int kEach = 250;
    // Packed once here: packing on a channel from several threads would race on its sequence.
    mavlink_message_t message;
    mavlink_msg_heartbeat_pack_chan(255, MAV_COMP_ID_MISSIONPLANNER, MAVLINK_COMM_0, &message, MAV_TYPE_GCS,
                                    MAV_AUTOPILOT_INVALID, 0, 0, 0);
    // What a listener on the vehicle's thread reads at each change signal.
    QList<quint64> seen;
    const QMetaObject::Connection listener = connect(_vehicle, &Vehicle::messagesSentChanged, this,
                                                     [this, &seen] { seen.append(_vehicle->messagesSent()); });
    QList<QThread *> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.append(QThread::create([this, link, message] {
            for (int i = 0; i < kEach; ++i) {
                (void) _vehicle->sendMessageOnLinkThreadSafe(link.get(), message);
            }
        }));
    }
    for (QThread *thread : threads) {
        thread->start();
    }
    for (QThread *thread : threads) {
        QVERIFY(thread->wait(kWaitMs));
        delete thread;
    }
    QCOMPARE(_vehicle->messagesSent(), before + kThreads * kEach);
    // Every frame reaches the link's writer, on the link's own thread.
    QTRY_COMPARE(link->written.count(), kThreads * kEach);
    // The listener learns the final count, without a queued signal per frame: this thread was
    // busy waiting, so the sends found one already queued.
    QTRY_VERIFY(!seen.isEmpty() && seen.constLast() == before + kThreads * kEach);
    QVERIFY2(seen.size() <= kThreads, qPrintable(QStringLiteral("%1 change signals").arg(seen.size())));
    disconnect(listener);
}

void VehicleSendingTest::streamRequestsAlternate()
{
    _vehicle->requestDataStream(MAV_DATA_STREAM_POSITION, 2, true);
    _vehicle->requestDataStream(MAV_DATA_STREAM_EXTRA1, 2, true);
    QList<QPair<int, int>> expected;
    for (int i = 0; i < 5; ++i) {
        expected.append({MAV_DATA_STREAM_POSITION, 2});
        expected.append({MAV_DATA_STREAM_EXTRA1, 2});
    }
    QTRY_COMPARE(receivedStreams().count(), expected.count());
    // Then nothing more, however many ticks pass: a round trip after them brings in what they sent.
    QTest::qWait(10 * kTickMs);
    QVERIFY(sendMarker(_vehicle, _connection->sim));
    QCOMPARE(receivedStreams(), expected);
}

void VehicleSendingTest::repeatedStreamRequestsReplace()
{
    // A watchdog repeating its requests must not pile them up: the queue keeps one entry
    // per stream, with the last rate and a fresh count.
    for (int i = 0; i < 20; ++i) {
        _vehicle->requestDataStream(MAV_DATA_STREAM_POSITION, 3, true);
        _vehicle->requestDataStream(MAV_DATA_STREAM_EXTRA2, 4, true);
    }
    _vehicle->requestDataStream(MAV_DATA_STREAM_POSITION, 7, true);
    QTRY_COMPARE(receivedStreams().count(), 10);
    // Then nothing more, however many ticks pass: a round trip after them brings in what they sent.
    QTest::qWait(10 * kTickMs);
    QVERIFY(sendMarker(_vehicle, _connection->sim));
    const QList<QPair<int, int>> streams = receivedStreams();
    QCOMPARE(streams.count(), 10);
    QCOMPARE(streams.count({MAV_DATA_STREAM_POSITION, 7}), 5);
    QCOMPARE(streams.count({MAV_DATA_STREAM_EXTRA2, 4}), 5);
}

void VehicleSendingTest::systemTime()
{
    const quint64 before = static_cast<quint64>(QDateTime::currentMSecsSinceEpoch()) * 1000;
    _vehicle->_sendZVRTimeToVehicle();
    QTRY_VERIFY(_connection->sim.receivedCount(MAVLINK_MSG_ID_SYSTEM_TIME) > 0);
    for (const mavlink_message_t &message : _connection->sim.received()) {
        if (message.msgid == MAVLINK_MSG_ID_SYSTEM_TIME) {
            mavlink_system_time_t time;
            mavlink_msg_system_time_decode(&message, &time);
            QCOMPARE(time.time_unix_usec % 1000, 0u);
            QVERIFY(time.time_unix_usec >= before);
            QVERIFY(time.time_unix_usec < before + 60000000u);
            QCOMPARE(time.time_boot_ms, 0u);
        }
    }
}

void VehicleSendingTest::pidTuningRates()
{
    FactGroup *setpoint = _vehicle->getFactGroup(QStringLiteral("setpoint"));
    QVERIFY(setpoint);
    QVERIFY(!_vehicle->roll()->sendValueChangedSignals());

    _vehicle->setPIDTuningTelemetryMode(Vehicle::ModeRateAndAttitude);
    QVERIFY(_vehicle->roll()->sendValueChangedSignals());
    QVERIFY(setpoint->getFact(QStringLiteral("yaw"))->sendValueChangedSignals());
    QTRY_COMPARE(_connection->sim.messageInterval(MAVLINK_MSG_ID_ATTITUDE_QUATERNION), 10000);
    QTRY_COMPARE(_connection->sim.messageInterval(MAVLINK_MSG_ID_ATTITUDE_TARGET), 10000);

    // Straight to another page: live updates stay on, the raised set is replaced.
    _vehicle->setPIDTuningTelemetryMode(Vehicle::ModeAltitudeAndAirspeed);
    QVERIFY(_vehicle->roll()->sendValueChangedSignals());
    QTRY_COMPARE(_connection->sim.messageInterval(MAVLINK_MSG_ID_VFR_HUD), 10000);
    QTRY_COMPARE(_connection->sim.messageInterval(MAVLINK_MSG_ID_NAV_CONTROLLER_OUTPUT), 10000);
    QCOMPARE(_connection->sim.messageInterval(MAVLINK_MSG_ID_ATTITUDE_QUATERNION, -2), 0);
    QCOMPARE(_connection->sim.messageInterval(MAVLINK_MSG_ID_ATTITUDE_TARGET, -2), 0);

    _vehicle->setPIDTuningTelemetryMode(Vehicle::ModeDisabled);
    QVERIFY(!_vehicle->roll()->sendValueChangedSignals());
    QVERIFY(!setpoint->getFact(QStringLiteral("yaw"))->sendValueChangedSignals());
    QTRY_COMPARE(_connection->sim.messageInterval(MAVLINK_MSG_ID_VFR_HUD, -2), 0);
    QTRY_COMPARE(_connection->sim.messageInterval(MAVLINK_MSG_ID_NAV_CONTROLLER_OUTPUT, -2), 0);
    QCOMPARE(intervalCommands().count(), 8);
}

ZVR_VEHICLE_TEST_MAIN(VehicleSendingTest)
#include "VehicleSendingTest.moc"
