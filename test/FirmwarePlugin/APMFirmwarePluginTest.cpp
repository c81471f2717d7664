#include <QtCore/QThread>
#include <QtTest/QTest>

#include <cstring>
#include <memory>

#include "../Vehicle/ConnectedSimulatedVehicle.h"
#include "APMFirmwarePlugin.h"
#include "Fact.h"
#include "ParameterManager.h"
#include "SendMessageMultipleList.h"
#include "TestWait.h"

using namespace ConnectedSimulatedVehicle;

namespace {
float fromBits(uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

uint32_t toBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

template<typename Payload>
Payload decoded(const mavlink_message_t &message, void (*decode)(const mavlink_message_t *, Payload *))
{
    Payload payload{};
    decode(&message, &payload);
    return payload;
}

int statusSeverity(const mavlink_message_t &message)
{
    return decoded(message, mavlink_msg_statustext_decode).severity;
}
}

// The ArduPilot plugin's flight modes and its rewriting of ArduPilot's messages, against a
// simulated ArduPilot copter.
class APMFirmwarePluginTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void paramValueConversion_data();
    void paramValueConversion();
    void paramSetConversion_data();
    void paramSetConversion();

    void incomingParamValueOnlyFromArduPilot();
    void rcSignalStrength_data();
    void rcSignalStrength();
    void statusTexts();
    void heartbeatStandbyIsNotFlying();
    void flightModes();
    void streamWatchdog();
    void parallelParamSets();
    void parametersArriveAsIntegers();

private:
    APMFirmwarePlugin *plugin() const { return qobject_cast<APMFirmwarePlugin *>(_connection->vehicle->firmwarePlugin()); }
    mavlink_message_t paramValue(uint8_t compId, MAV_PARAM_TYPE type, float value) const;

    std::unique_ptr<Connection> _connection;
};

void APMFirmwarePluginTest::initTestCase()
{
    APMFirmwarePlugin::setStreamWatchdogMSecs(11000);
    _connection = std::make_unique<Connection>();
    _connection->sim.setAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA);
    _connection->sim.setVehicleType(MAV_TYPE_QUADROTOR);
    _connection->sim.setArduPilotParamFloats(true);
    _connection->sim.setComponentParameters(1, {
        {QStringLiteral("SYS_INT8"), MAV_PARAM_TYPE_INT8, -1},
        {QStringLiteral("SYS_INT16"), MAV_PARAM_TYPE_INT16, -2},
        {QStringLiteral("SYS_UINT16"), MAV_PARAM_TYPE_UINT16, 65534},
        {QStringLiteral("SYS_INT32"), MAV_PARAM_TYPE_INT32, -100000},
        {QStringLiteral("SYS_REAL"), MAV_PARAM_TYPE_REAL32, 1.5},
    });
    QVERIFY(_connection->connect());
    QVERIFY(plugin());
}

void APMFirmwarePluginTest::cleanupTestCase()
{
    _connection.reset();
}

mavlink_message_t APMFirmwarePluginTest::paramValue(uint8_t compId, MAV_PARAM_TYPE type, float value) const
{
    mavlink_param_value_t payload{};
    payload.param_value = value;
    payload.param_type = type;
    payload.param_count = 1;
    std::strncpy(payload.param_id, "TEST", sizeof(payload.param_id));
    mavlink_message_t message;
    mavlink_msg_param_value_encode(static_cast<uint8_t>(_connection->vehicle->id()), compId, &message, &payload);
    return message;
}

void APMFirmwarePluginTest::paramValueConversion_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<float>("number");
    QTest::addColumn<uint>("bits");

    QTest::newRow("int8 -1") << int(MAV_PARAM_TYPE_INT8) << -1.0f << 0x000000FFu;
    QTest::newRow("uint8 200") << int(MAV_PARAM_TYPE_UINT8) << 200.0f << 200u;
    QTest::newRow("int16 -2") << int(MAV_PARAM_TYPE_INT16) << -2.0f << 0x0000FFFEu;
    QTest::newRow("uint16 65534") << int(MAV_PARAM_TYPE_UINT16) << 65534.0f << 65534u;
    QTest::newRow("int32 -5") << int(MAV_PARAM_TYPE_INT32) << -5.0f << 0xFFFFFFFBu;
    QTest::newRow("uint32 16777216") << int(MAV_PARAM_TYPE_UINT32) << 16777216.0f << 16777216u;
    QTest::newRow("int16 truncates 3.9") << int(MAV_PARAM_TYPE_INT16) << 3.9f << 3u;
    QTest::newRow("real32") << int(MAV_PARAM_TYPE_REAL32) << 1.25f << toBits(1.25f);
    QTest::newRow("unsupported type") << int(MAV_PARAM_TYPE_REAL64) << 1.25f << toBits(1.25f);
}

void APMFirmwarePluginTest::paramValueConversion()
{
    QFETCH(int, type);
    QFETCH(float, number);
    QFETCH(uint, bits);

    mavlink_message_t message = paramValue(1, static_cast<MAV_PARAM_TYPE>(type), number);
    QVERIFY(plugin()->adjustIncomingMavlinkMessage(_connection->vehicle, &message));
    mavlink_param_value_t decoded;
    mavlink_msg_param_value_decode(&message, &decoded);
    QCOMPARE(toBits(decoded.param_value), bits);
    QCOMPARE(QByteArray(decoded.param_id), QByteArray("TEST"));
    QCOMPARE(int(message.sysid), _connection->vehicle->id());
    QCOMPARE(int(message.compid), 1);

    // Back again: the outgoing direction gives the number (types that keep it exactly).
    if (type != MAV_PARAM_TYPE_REAL64 && number == std::trunc(number)) {
        QCOMPARE(APMFirmwarePlugin::arduPilotFromByteWise(decoded.param_value, static_cast<uint8_t>(type)), number);
    }
}

void APMFirmwarePluginTest::paramSetConversion_data()
{
    QTest::addColumn<int>("targetComponent");
    QTest::addColumn<int>("type");
    QTest::addColumn<uint>("bits");
    QTest::addColumn<float>("sent");

    QTest::newRow("int16 0xFFFE") << 1 << int(MAV_PARAM_TYPE_INT16) << 0xFFFEu << -2.0f;
    QTest::newRow("uint16 0xFFFE") << 1 << int(MAV_PARAM_TYPE_UINT16) << 0xFFFEu << 65534.0f;
    QTest::newRow("int8 0xFF") << 1 << int(MAV_PARAM_TYPE_INT8) << 0xFFu << -1.0f;
    QTest::newRow("real32 untouched") << 1 << int(MAV_PARAM_TYPE_REAL32) << toBits(2.5f) << 2.5f;
    // Nothing from this component told us it is ArduPilot.
    QTest::newRow("unknown component") << 77 << int(MAV_PARAM_TYPE_INT16) << 0xFFFEu << fromBits(0xFFFEu);
    QTest::newRow("companion 240") << 240 << int(MAV_PARAM_TYPE_INT16) << 0xFFFEu << fromBits(0xFFFEu);
}

void APMFirmwarePluginTest::paramSetConversion()
{
    QFETCH(int, targetComponent);
    QFETCH(int, type);
    QFETCH(uint, bits);
    QFETCH(float, sent);

    const std::shared_ptr<LinkInterface> link = _connection->vehicle->primaryLink();
    QVERIFY(link);
    mavlink_param_set_t payload{};
    payload.param_value = fromBits(bits);
    payload.param_type = static_cast<uint8_t>(type);
    payload.target_system = static_cast<uint8_t>(_connection->vehicle->id());
    payload.target_component = static_cast<uint8_t>(targetComponent);
    std::strncpy(payload.param_id, "TEST", sizeof(payload.param_id));
    mavlink_message_t message;
    mavlink_msg_param_set_encode_chan(255, 190, link->mavlinkChannel(), &message, &payload);
    plugin()->adjustOutgoingMavlinkMessageThreadSafe(_connection->vehicle, link.get(), &message);
    mavlink_param_set_t decoded;
    mavlink_msg_param_set_decode(&message, &decoded);
    QCOMPARE(toBits(decoded.param_value), toBits(sent));
    QCOMPARE(int(message.sysid), 255);
    QCOMPARE(int(message.compid), 190);
}

void APMFirmwarePluginTest::incomingParamValueOnlyFromArduPilot()
{
    Vehicle *vehicle = _connection->vehicle;
    // A component that named another autopilot, one never heard, and the companion computer.
    _connection->sim.sendHeartbeatAs(static_cast<uint8_t>(vehicle->id()), 50, MAV_TYPE_GIMBAL, MAV_AUTOPILOT_GENERIC);
    _connection->sim.sendHeartbeatAs(static_cast<uint8_t>(vehicle->id()), 240, MAV_TYPE_ONBOARD_CONTROLLER,
                                     MAV_AUTOPILOT_ARDUPILOTMEGA);
    QVERIFY(sendMarker(vehicle, _connection->sim)); // the heartbeats are handled before its answer
    for (const uint8_t compId : {uint8_t(50), uint8_t(99), uint8_t(240)}) {
        mavlink_message_t message = paramValue(compId, MAV_PARAM_TYPE_INT8, -1.0f);
        const mavlink_message_t original = message;
        QVERIFY(plugin()->adjustIncomingMavlinkMessage(vehicle, &message));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(&message), sizeof(message)),
                 QByteArray(reinterpret_cast<const char *>(&original), sizeof(original)));
    }
}

void APMFirmwarePluginTest::rcSignalStrength_data()
{
    QTest::addColumn<bool>("raw");
    QTest::addColumn<int>("rssi");
    QTest::addColumn<int>("expected");

    QTest::newRow("rc 127") << false << 127 << 50;
    QTest::newRow("rc 255 unknown") << false << 255 << 255;
    QTest::newRow("rc 0") << false << 0 << 0;
    QTest::newRow("raw 128") << true << 128 << 50;
    QTest::newRow("raw 255") << true << 255 << 100;
    QTest::newRow("raw 0") << true << 0 << 0;
}

void APMFirmwarePluginTest::rcSignalStrength()
{
    QFETCH(bool, raw);
    QFETCH(int, rssi);
    QFETCH(int, expected);

    Vehicle *vehicle = _connection->vehicle;
    mavlink_message_t message;
    if (raw) {
        mavlink_rc_channels_raw_t payload{};
        payload.rssi = static_cast<uint8_t>(rssi);
        payload.chan1_raw = 1500;
        mavlink_msg_rc_channels_raw_encode(static_cast<uint8_t>(vehicle->id()), 1, &message, &payload);
    } else {
        mavlink_rc_channels_t payload{};
        payload.rssi = static_cast<uint8_t>(rssi);
        payload.chancount = 1;
        payload.chan1_raw = 1500;
        mavlink_msg_rc_channels_encode(static_cast<uint8_t>(vehicle->id()), 1, &message, &payload);
    }
    const std::shared_ptr<LinkInterface> link = vehicle->primaryLink();
    QVERIFY(link);
    const uint8_t linkSequence = mavlink_get_channel_status(link->mavlinkChannel())->current_tx_seq;

    QVERIFY(plugin()->adjustIncomingMavlinkMessage(vehicle, &message));
    const int got = raw ? decoded(message, mavlink_msg_rc_channels_raw_decode).rssi
                         : decoded(message, mavlink_msg_rc_channels_decode).rssi;
    QCOMPARE(got, expected);
    // The sender stays the vehicle and the link's own sequence is not taken.
    QCOMPARE(int(message.sysid), vehicle->id());
    QCOMPARE(int(message.compid), 1);
    QCOMPARE(mavlink_get_channel_status(link->mavlinkChannel())->current_tx_seq, linkSequence);
}

void APMFirmwarePluginTest::statusTexts()
{
    Vehicle *vehicle = _connection->vehicle;
    const auto statusText = [vehicle](const char *text, uint8_t severity) {
        mavlink_statustext_t payload{};
        payload.severity = severity;
        std::strncpy(payload.text, text, sizeof(payload.text));
        mavlink_message_t message;
        mavlink_msg_statustext_encode(static_cast<uint8_t>(vehicle->id()), 1, &message, &payload);
        return message;
    };

    mavlink_message_t message = statusText("Place vehicle level and press any key", MAV_SEVERITY_CRITICAL);
    QVERIFY(plugin()->adjustIncomingMavlinkMessage(vehicle, &message));
    QCOMPARE(statusSeverity(message), int(MAV_SEVERITY_INFO));

    message = statusText("place vehicle level", MAV_SEVERITY_CRITICAL);
    QVERIFY(plugin()->adjustIncomingMavlinkMessage(vehicle, &message));
    QCOMPARE(statusSeverity(message), int(MAV_SEVERITY_CRITICAL));

    const auto frame = [&](const char *text) {
        mavlink_message_t m = statusText(text, MAV_SEVERITY_INFO);
        plugin()->adjustIncomingMavlinkMessage(vehicle, &m);
        return plugin()->coaxialFrame();
    };
    QVERIFY(frame("Frame: Y6"));
    QVERIFY(frame("Frame Y6 is not a frame line")); // no match keeps the flag
    QVERIFY(vehicle->firmwarePlugin()->multiRotorCoaxialMotors(vehicle));
    QVERIFY(!frame("Frame: QUAD"));
    QVERIFY(frame("Frame: OCTA_QUAD"));
    QVERIFY(!frame("Frame: "));
}

void APMFirmwarePluginTest::heartbeatStandbyIsNotFlying()
{
    Vehicle *vehicle = _connection->vehicle;
    const auto heartbeat = [vehicle](uint8_t compId, uint8_t systemStatus, bool armed = true) {
        mavlink_heartbeat_t payload{};
        payload.autopilot = MAV_AUTOPILOT_ARDUPILOTMEGA;
        payload.type = MAV_TYPE_QUADROTOR;
        payload.system_status = systemStatus;
        payload.base_mode = armed ? MAV_MODE_FLAG_SAFETY_ARMED : 0;
        mavlink_message_t message;
        mavlink_msg_heartbeat_encode(static_cast<uint8_t>(vehicle->id()), compId, &message, &payload);
        return message;
    };
    // The heartbeat that first shows armed and active makes the vehicle fly, though the
    // vehicle itself reads the armed bit only after its plugin.
    QVERIFY(!vehicle->armed());
    mavlink_message_t message = heartbeat(1, MAV_STATE_ACTIVE);
    plugin()->adjustIncomingMavlinkMessage(vehicle, &message);
    QVERIFY(vehicle->flying());
    // Other components do not decide.
    message = heartbeat(2, MAV_STATE_STANDBY);
    plugin()->adjustIncomingMavlinkMessage(vehicle, &message);
    QVERIFY(vehicle->flying());
    message = heartbeat(1, MAV_STATE_STANDBY);
    plugin()->adjustIncomingMavlinkMessage(vehicle, &message);
    QVERIFY(!vehicle->flying());
    // Active but disarmed is on the ground.
    message = heartbeat(1, MAV_STATE_ACTIVE, false);
    plugin()->adjustIncomingMavlinkMessage(vehicle, &message);
    QVERIFY(!vehicle->flying());
}

void APMFirmwarePluginTest::flightModes()
{
    APMFirmwarePlugin *apm = plugin();
    uint8_t baseMode = 9;
    uint32_t customMode = 9;
    QVERIFY(apm->setFlightMode(QStringLiteral("guided"), &baseMode, &customMode));
    QCOMPARE(int(baseMode), 1);
    QCOMPARE(customMode, 4u);
    QVERIFY(!apm->setFlightMode(QStringLiteral("Manual"), &baseMode, &customMode)); // not a Copter mode
    QCOMPARE(int(baseMode), 0);
    QCOMPARE(customMode, 0u);

    QCOMPARE(apm->flightMode(0, 4), QStringLiteral("Unknown"));
    QCOMPARE(apm->flightMode(1, 4), QStringLiteral("Guided"));
    QCOMPARE(apm->flightMode(1, 99), QStringLiteral("Unknown"));
    // The Copter table, in its order.
    const QStringList offered = apm->flightModes(_connection->vehicle);
    QCOMPARE(offered.size(), 26);
    QCOMPARE(offered.first(), QStringLiteral("Stabilize"));
    QCOMPARE(offered.last(), QStringLiteral("Turtle"));
}

void APMFirmwarePluginTest::streamWatchdog()
{
    Vehicle *vehicle = _connection->vehicle;
    SimulatedVehicle &sim = _connection->sim;
    // 35 repeated sends (7 streams, 5 each) drain in 1.4 s at this spacing.
    vehicle->setSendMessageMultipleInterval(40);
    APMFirmwarePlugin::setStreamWatchdogMSecs(300);
    plugin()->initializeStreamRates(vehicle);
    QVERIFY(sendMarker(vehicle, sim)); // the first request's commands are not counted
    sim.clearReceived();

    // HOME_POSITION keeps coming, BATTERY_STATUS never does: for 1.5 s, and on a loaded
    // machine until three repeats have come.
    QElapsedTimer elapsed;
    elapsed.start();
    while ((elapsed.elapsed() < 1500 || sim.commandCount(MAV_CMD_SET_MESSAGE_INTERVAL) < 6) && elapsed.elapsed() < 10000) {
        mavlink_home_position_t home{};
        sim.sendPayload(MAVLINK_MSG_ID_HOME_POSITION, home);
        QTest::qWait(50);
    }
    // A repeat at most every 300 ms (about five in 1.5 s), each asking for the two message
    // intervals again.
    const int intervalCommands = sim.commandCount(MAV_CMD_SET_MESSAGE_INTERVAL);
    const qint64 mostRepeats = elapsed.elapsed() / 300 + 1;
    QVERIFY2(intervalCommands >= 6 && intervalCommands <= 2 * mostRepeats,
             qPrintable(QStringLiteral("%1 in %2 ms").arg(intervalCommands).arg(elapsed.elapsed())));
    QVERIFY(sim.receivedCount(MAVLINK_MSG_ID_REQUEST_DATA_STREAM) >= 7);

    // Repeats stop; the repeated-send list holds one entry per stream, so one more request
    // sends 7 streams 5 times. Had every repeat appended its 7 requests, it would send many
    // more. The sends pause while the record is cleared, so none is half on its way.
    APMFirmwarePlugin::setStreamWatchdogMSecs(11000);
    vehicle->setSendMessageMultipleInterval(60000);
    QVERIFY(sendMarker(vehicle, sim));
    sim.clearReceived();
    vehicle->setSendMessageMultipleInterval(40);
    plugin()->initializeStreamRates(vehicle);
    QTRY_COMPARE(sim.receivedCount(MAVLINK_MSG_ID_REQUEST_DATA_STREAM),
                 7 * SendMessageMultipleList::kDefaultSendCount);
    // Nothing follows: some ticks more, then a round trip.
    QTest::qWait(200);
    QVERIFY(sendMarker(vehicle, sim));
    QCOMPARE(sim.receivedCount(MAVLINK_MSG_ID_REQUEST_DATA_STREAM), 7 * SendMessageMultipleList::kDefaultSendCount);
    vehicle->setSendMessageMultipleInterval(500);
}

void APMFirmwarePluginTest::parallelParamSets()
{
    Vehicle *vehicle = _connection->vehicle;
    const std::shared_ptr<LinkInterface> link = vehicle->primaryLink();
    QVERIFY(link);
    const int kThreads = 4;
    const int kPerThread = 200;
    QList<QThread *> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.append(QThread::create([vehicle, &link, t] {
            for (int i = 0; i < kPerThread; ++i) {
                mavlink_param_set_t payload{};
                payload.param_value = fromBits(static_cast<uint32_t>(t * 1000 + i));
                payload.param_type = MAV_PARAM_TYPE_INT32;
                payload.target_system = static_cast<uint8_t>(vehicle->id());
                payload.target_component = 1;
                std::strncpy(payload.param_id, "PAR_TEST", sizeof(payload.param_id));
                mavlink_message_t message;
                mavlink_msg_param_set_encode_chan(255, 190, link->mavlinkChannel(), &message, &payload);
                vehicle->firmwarePlugin()->adjustOutgoingMavlinkMessageThreadSafe(vehicle, link.get(), &message);
                if (decoded(message, mavlink_msg_param_set_decode).param_value != static_cast<float>(t * 1000 + i)) {
                    qFatal("PARAM_SET value lost in a concurrent re-encoding");
                }
            }
        }));
    }
    for (QThread *thread : threads) {
        thread->start();
    }
    // Heartbeats keep writing the component map meanwhile.
    (void)TestWait::until([&threads] { return std::none_of(threads.cbegin(), threads.cend(), [](QThread *t) { return t->isRunning(); }); });
    for (QThread *thread : threads) {
        QVERIFY(thread->wait(10000));
        delete thread;
    }
}

void APMFirmwarePluginTest::parametersArriveAsIntegers()
{
    ParameterManager *parameters = _connection->vehicle->parameterManager();
    QCOMPARE(parameters->getParameter(1, QStringLiteral("SYS_INT8"))->rawValue().toInt(), -1);
    QCOMPARE(parameters->getParameter(1, QStringLiteral("SYS_INT16"))->rawValue().toInt(), -2);
    QCOMPARE(parameters->getParameter(1, QStringLiteral("SYS_UINT16"))->rawValue().toInt(), 65534);
    QCOMPARE(parameters->getParameter(1, QStringLiteral("SYS_INT32"))->rawValue().toInt(), -100000);
    QCOMPARE(parameters->getParameter(1, QStringLiteral("SYS_REAL"))->rawValue().toDouble(), 1.5);

    // A write goes out as the float ArduPilot reads and comes back as the integer.
    Fact *fact = parameters->getParameter(1, QStringLiteral("SYS_INT16"));
    fact->setRawValue(-300);
    QTRY_COMPARE(int16_t(_connection->sim.componentParameters(1).at(1).value.toInt()), int16_t(-300));
    QTRY_COMPARE(fact->rawValue().toInt(), -300);
}

ZVR_VEHICLE_TEST_MAIN(APMFirmwarePluginTest)
#include "APMFirmwarePluginTest.moc"
