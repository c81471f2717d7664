#include "SimulatedVehicle.h"

#include <QtNetwork/QHostAddress>
#include <QtNetwork/QNetworkDatagram>
#include <QtNetwork/QUdpSocket>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>

Q_DECLARE_METATYPE(SimulatedVehicle::CommandScript)

// The fixture against a bare socket standing in for the ground station: what other
// tests rely on when they script it.
class SimulatedVehicleTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void heartbeatIdentity();
    void commandScripts_data();
    void commandScripts();
    void requestMessageAndIntervals();
    void parametersAndSilence();

private:
    void _send(uint32_t messageId, const void *payload, size_t size);
    void _sendCommand(uint16_t command, float param1 = 0, float param2 = 0);
    void _read();
    QList<mavlink_message_t> _messages(uint32_t messageId) const;
    QList<mavlink_command_ack_t> _acks(uint16_t command) const;

    QUdpSocket *_gcs = nullptr;
    SimulatedVehicle *_sim = nullptr;
    mavlink_status_t _txStatus{};
    mavlink_message_t _rxBuffer{};
    mavlink_status_t _rxStatus{};
    QList<mavlink_message_t> _received;
};

void SimulatedVehicleTest::init()
{
    _received.clear();
    _txStatus = {};
    _rxBuffer = {};
    _rxStatus = {};
    _gcs = new QUdpSocket(this);
    QVERIFY(_gcs->bind(QHostAddress::LocalHost, 0));
    connect(_gcs, &QUdpSocket::readyRead, this, &SimulatedVehicleTest::_read);
    _sim = new SimulatedVehicle(this);
    _sim->setHeartbeatInterval(100);
}

void SimulatedVehicleTest::cleanup()
{
    delete _sim;
    _sim = nullptr;
    delete _gcs;
    _gcs = nullptr;
}

void SimulatedVehicleTest::_read()
{
    while (_gcs->hasPendingDatagrams()) {
        const QByteArray data = _gcs->receiveDatagram().data();
        for (const char byte : data) {
            mavlink_message_t message;
            mavlink_status_t status;
            if (mavlink_frame_char_buffer(&_rxBuffer, &_rxStatus, static_cast<uint8_t>(byte), &message, &status)
                == MAVLINK_FRAMING_OK) {
                _received.append(message);
            }
        }
    }
}

void SimulatedVehicleTest::_send(uint32_t messageId, const void *payload, size_t size)
{
    const mavlink_msg_entry_t *entry = mavlink_get_msg_entry(messageId);
    QVERIFY(entry);
    uint8_t buffer[MAVLINK_MAX_PAYLOAD_LEN] = {};
    memcpy(buffer, payload, size);
    mavlink_message_t message{};
    _mav_finalize_payload(&message, 255, MAV_COMP_ID_MISSIONPLANNER, &_txStatus, messageId, buffer,
                          entry->min_msg_len, entry->max_msg_len, entry->crc_extra);
    uint8_t frame[MAVLINK_MAX_PACKET_LEN];
    const uint16_t length = mavlink_msg_to_send_buffer(frame, &message);
    _gcs->writeDatagram(reinterpret_cast<const char *>(frame), length, QHostAddress::LocalHost, _sim->localPort());
}

void SimulatedVehicleTest::_sendCommand(uint16_t command, float param1, float param2)
{
    mavlink_command_long_t commandLong{};
    commandLong.command = command;
    commandLong.target_system = _sim->systemId();
    commandLong.target_component = _sim->componentId();
    commandLong.param1 = param1;
    commandLong.param2 = param2;
    _send(MAVLINK_MSG_ID_COMMAND_LONG, &commandLong, sizeof(commandLong));
}

QList<mavlink_message_t> SimulatedVehicleTest::_messages(uint32_t messageId) const
{
    QList<mavlink_message_t> list;
    for (const mavlink_message_t &message : _received) {
        if (message.msgid == messageId) {
            list.append(message);
        }
    }
    return list;
}

QList<mavlink_command_ack_t> SimulatedVehicleTest::_acks(uint16_t command) const
{
    QList<mavlink_command_ack_t> list;
    for (const mavlink_message_t &message : _messages(MAVLINK_MSG_ID_COMMAND_ACK)) {
        mavlink_command_ack_t ack;
        mavlink_msg_command_ack_decode(&message, &ack);
        if (ack.command == command) {
            list.append(ack);
        }
    }
    return list;
}

void SimulatedVehicleTest::heartbeatIdentity()
{
    _sim->setAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA);
    _sim->setVehicleType(MAV_TYPE_FIXED_WING);
    _sim->setSystemId(42);
    _sim->setComponentId(1);
    QVERIFY(_sim->start(_gcs->localPort()));

    QTRY_VERIFY(_messages(MAVLINK_MSG_ID_HEARTBEAT).count() >= 2);
    const mavlink_message_t message = _messages(MAVLINK_MSG_ID_HEARTBEAT).first();
    mavlink_heartbeat_t heartbeat;
    mavlink_msg_heartbeat_decode(&message, &heartbeat);
    QCOMPARE(message.sysid, 42);
    QCOMPARE(message.compid, 1);
    QCOMPARE(heartbeat.autopilot, MAV_AUTOPILOT_ARDUPILOTMEGA);
    QCOMPARE(heartbeat.type, MAV_TYPE_FIXED_WING);
    QVERIFY(!_messages(MAVLINK_MSG_ID_EXTENDED_SYS_STATE).isEmpty());
    // Home only when asked for, unless streamed.
    QVERIFY(_messages(MAVLINK_MSG_ID_HOME_POSITION).isEmpty());
    _sim->setHomeStreamed(true);
    QTRY_VERIFY(_messages(MAVLINK_MSG_ID_HOME_POSITION).count() >= 2);
    mavlink_home_position_t home;
    mavlink_msg_home_position_decode(&_messages(MAVLINK_MSG_ID_HOME_POSITION).first(), &home);
    QVERIFY(home.latitude != 0 && home.longitude != 0);

    // Others' heartbeats come from the same socket with their own ids.
    _sim->sendHeartbeatAs(7, MAV_COMP_ID_GIMBAL, MAV_TYPE_GIMBAL, MAV_AUTOPILOT_INVALID);
    QTRY_VERIFY(std::any_of(_received.cbegin(), _received.cend(),
                            [](const mavlink_message_t &m) { return m.sysid == 7 && m.compid == MAV_COMP_ID_GIMBAL; }));
}

void SimulatedVehicleTest::commandScripts_data()
{
    QTest::addColumn<SimulatedVehicle::CommandScript>("script");
    QTest::addColumn<int>("sends");
    QTest::addColumn<QList<int>>("expectedResults"); // acknowledgement results in order

    QTest::newRow("default accepts") << SimulatedVehicle::CommandScript{} << 1 << QList<int>{MAV_RESULT_ACCEPTED};
    QTest::newRow("deny") << SimulatedVehicle::CommandScript{MAV_RESULT_DENIED} << 1 << QList<int>{MAV_RESULT_DENIED};
    QTest::newRow("unsupported") << SimulatedVehicle::CommandScript{MAV_RESULT_UNSUPPORTED} << 1
                                 << QList<int>{MAV_RESULT_UNSUPPORTED};
    QTest::newRow("in progress then done")
        << SimulatedVehicle::CommandScript{MAV_RESULT_ACCEPTED, false, 0, 50, true} << 1
        << QList<int>{MAV_RESULT_IN_PROGRESS, MAV_RESULT_ACCEPTED};
    QTest::newRow("after a delay") << SimulatedVehicle::CommandScript{MAV_RESULT_FAILED, false, 0, 100} << 1
                                   << QList<int>{MAV_RESULT_FAILED};
    QTest::newRow("drop first two") << SimulatedVehicle::CommandScript{MAV_RESULT_ACCEPTED, false, 2} << 3
                                    << QList<int>{MAV_RESULT_ACCEPTED};
    QTest::newRow("no answer") << SimulatedVehicle::CommandScript{MAV_RESULT_ACCEPTED, true} << 2 << QList<int>{};
}

void SimulatedVehicleTest::commandScripts()
{
    QFETCH(SimulatedVehicle::CommandScript, script);
    QFETCH(int, sends);
    QFETCH(QList<int>, expectedResults);

    _sim->setHeartbeatsEnabled(false);
    QVERIFY(_sim->start(_gcs->localPort()));
    _sim->setCommandScript(MAV_CMD_COMPONENT_ARM_DISARM, script);
    for (int i = 0; i < sends; ++i) {
        _sendCommand(MAV_CMD_COMPONENT_ARM_DISARM, 1.0f);
        QTRY_COMPARE(_sim->commandCount(MAV_CMD_COMPONENT_ARM_DISARM), i + 1);
    }
    QCOMPARE(_sim->commands().last().params[0], 1.0f);

    if (expectedResults.isEmpty()) {
        // A marker command answered after it proves the silence is not just slowness.
        _sendCommand(MAV_CMD_DO_SET_MODE);
        QTRY_COMPARE(_acks(MAV_CMD_DO_SET_MODE).count(), 1);
    } else {
        QTRY_COMPARE(_acks(MAV_CMD_COMPONENT_ARM_DISARM).count(), expectedResults.count());
    }
    QList<int> results;
    for (const mavlink_command_ack_t &ack : _acks(MAV_CMD_COMPONENT_ARM_DISARM)) {
        results.append(ack.result);
    }
    QCOMPARE(results, expectedResults);
}

void SimulatedVehicleTest::requestMessageAndIntervals()
{
    _sim->setHeartbeatsEnabled(false);
    _sim->setAvailableModes({{MAV_STANDARD_MODE_POSITION_HOLD, 3, QStringLiteral("Position")},
                             {MAV_STANDARD_MODE_SAFE_RECOVERY, 5, QStringLiteral("Return")}});
    QVERIFY(_sim->start(_gcs->localPort()));

    _sendCommand(MAV_CMD_REQUEST_MESSAGE, MAVLINK_MSG_ID_AUTOPILOT_VERSION);
    QTRY_COMPARE(_messages(MAVLINK_MSG_ID_AUTOPILOT_VERSION).count(), 1);
    QCOMPARE(_acks(MAV_CMD_REQUEST_MESSAGE).first().result, MAV_RESULT_ACCEPTED);

    _sendCommand(MAV_CMD_REQUEST_MESSAGE, MAVLINK_MSG_ID_AVAILABLE_MODES, 2);
    QTRY_COMPARE(_messages(MAVLINK_MSG_ID_AVAILABLE_MODES).count(), 1);
    mavlink_available_modes_t mode;
    mavlink_msg_available_modes_decode(&_messages(MAVLINK_MSG_ID_AVAILABLE_MODES).first(), &mode);
    QCOMPARE(mode.mode_index, 2);
    QCOMPARE(mode.number_modes, 2);
    QCOMPARE(mode.custom_mode, 5u);

    // A message it cannot produce is refused, not ignored.
    _sendCommand(MAV_CMD_REQUEST_MESSAGE, MAVLINK_MSG_ID_CAMERA_INFORMATION);
    QTRY_COMPARE(_acks(MAV_CMD_REQUEST_MESSAGE).count(), 3);
    QCOMPARE(_acks(MAV_CMD_REQUEST_MESSAGE).last().result, MAV_RESULT_UNSUPPORTED);

    _sendCommand(MAV_CMD_SET_MESSAGE_INTERVAL, MAVLINK_MSG_ID_ATTITUDE, 20000);
    QTRY_COMPARE(_sim->messageInterval(MAVLINK_MSG_ID_ATTITUDE), 20000);
    _sendCommand(MAV_CMD_GET_MESSAGE_INTERVAL, MAVLINK_MSG_ID_ATTITUDE);
    QTRY_COMPARE(_messages(MAVLINK_MSG_ID_MESSAGE_INTERVAL).count(), 1);
    mavlink_message_interval_t interval;
    mavlink_msg_message_interval_decode(&_messages(MAVLINK_MSG_ID_MESSAGE_INTERVAL).first(), &interval);
    QCOMPARE(interval.message_id, MAVLINK_MSG_ID_ATTITUDE);
    QCOMPARE(interval.interval_us, 20000);
}

void SimulatedVehicleTest::parametersAndSilence()
{
    _sim->setHeartbeatsEnabled(false);
    _sim->setParameters({{QStringLiteral("ARMING_REQUIRE"), 0.0f}, {QStringLiteral("SYSID_THISMAV"), 1.0f}});
    QVERIFY(_sim->start(_gcs->localPort()));

    mavlink_param_request_list_t request{};
    request.target_system = _sim->systemId();
    _send(MAVLINK_MSG_ID_PARAM_REQUEST_LIST, &request, sizeof(request));
    QTRY_COMPARE(_messages(MAVLINK_MSG_ID_PARAM_VALUE).count(), 2);

    _sim->setAnswering(false);
    _sendCommand(MAV_CMD_COMPONENT_ARM_DISARM, 1.0f);
    _send(MAVLINK_MSG_ID_PARAM_REQUEST_LIST, &request, sizeof(request));
    QTRY_COMPARE(_sim->receivedCount(MAVLINK_MSG_ID_PARAM_REQUEST_LIST), 2);
    QCOMPARE(_sim->commandCount(MAV_CMD_COMPONENT_ARM_DISARM), 1);

    // Answering again proves the earlier silence was the switch.
    _sim->setAnswering(true);
    _sendCommand(MAV_CMD_DO_SET_MODE);
    QTRY_COMPARE(_acks(MAV_CMD_DO_SET_MODE).count(), 1);
    QCOMPARE(_acks(MAV_CMD_COMPONENT_ARM_DISARM).count(), 0);
    QCOMPARE(_messages(MAVLINK_MSG_ID_PARAM_VALUE).count(), 2);
}


QTEST_GUILESS_MAIN(SimulatedVehicleTest)
#include "SimulatedVehicleTest.moc"
