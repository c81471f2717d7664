#include "VehicleMessageTestSupport.h"

#include "AudioOutput.h"
#include "HealthHandler.h"
#include "ParameterManager.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QVariantMap>

#include <cmath>

using namespace VehicleMessageTestSupport;


// What the vehicle makes of the single messages it handles, received over a real link.
class VehicleMessageHandlersTest : public QObject
{
    Q_OBJECT

private slots:
    void messageToState_data();
    void messageToState();
    void highLatency2FailuresAreUnhealthySensors();
    void rcChannels_data();
    void rcChannels();
    void batteryAnnouncements();
    void fenceBreachTimeIsPerVehicle();
    void pingAndLoggingReplies();
    void operatorControlRequest();
    void parametersReadyWorkRunsOnce();
};

namespace {

struct Message
{
    uint32_t id = 0;
    QByteArray payload;
    int componentId = -1;
};

template<typename Payload>
Message message(uint32_t id, const Payload &payload, int componentId = -1)
{
    return {id, payloadBytes(payload), componentId};
}

mavlink_heartbeat_t handlerHeartbeat(uint8_t baseMode)
{
    mavlink_heartbeat_t hb{};
    hb.type = MAV_TYPE_QUADROTOR;
    hb.autopilot = MAV_AUTOPILOT_PX4;
    hb.base_mode = baseMode;
    hb.mavlink_version = 3;
    return hb;
}

double handlerFactValue(Vehicle *vehicle, const QString &name)
{
    Fact *fact = vehicle->getFact(name);
    return fact ? fact->rawValue().toDouble() : std::nan("");
}

// Fuzzy comparison of coordinates and doubles; exact for everything else.
bool sameValue(const QVariant &actual, const QVariant &expected)
{
    if (expected.metaType() == QMetaType::fromType<QGeoCoordinate>()) {
        const QGeoCoordinate a = actual.value<QGeoCoordinate>();
        const QGeoCoordinate e = expected.value<QGeoCoordinate>();
        if (!e.isValid()) {
            return !a.isValid();
        }
        return a.isValid() && a.distanceTo(e) < 0.01 && std::fabs(a.altitude() - e.altitude()) < 0.01;
    }
    if (expected.metaType() == QMetaType::fromType<double>()) {
        const double a = actual.toDouble();
        const double e = expected.toDouble();
        return (std::isnan(a) && std::isnan(e)) || std::fabs(a - e) < 1e-6;
    }
    return actual == expected;
}

} // namespace

Q_DECLARE_METATYPE(QList<Message>)

void VehicleMessageHandlersTest::messageToState_data()
{
    QTest::addColumn<int>("autopilot");
    QTest::addColumn<QList<Message>>("messages");
    // Property name, or "fact:<name>" for a fact of the vehicle.
    QTest::addColumn<QVariantMap>("expected");

    const uint8_t armedMode = MAV_MODE_FLAG_SAFETY_ARMED | MAV_MODE_FLAG_CUSTOM_MODE_ENABLED;
    QTest::newRow("heartbeat arms") << int(MAV_AUTOPILOT_PX4)
                                    << QList<Message>{message(MAVLINK_MSG_ID_HEARTBEAT, handlerHeartbeat(armedMode))}
                                    << QVariantMap{{"armed", true}};
    QTest::newRow("heartbeat of another component changes nothing")
        << int(MAV_AUTOPILOT_PX4) << QList<Message>{message(MAVLINK_MSG_ID_HEARTBEAT, handlerHeartbeat(armedMode), 2)}
        << QVariantMap{{"armed", false}};

    mavlink_sys_status_t sysStatus{};
    sysStatus.onboard_control_sensors_present = MAV_SYS_STATUS_SENSOR_GPS | MAV_SYS_STATUS_SENSOR_3D_GYRO;
    sysStatus.onboard_control_sensors_enabled =
        MAV_SYS_STATUS_SENSOR_GPS | MAV_SYS_STATUS_SENSOR_3D_GYRO | MAV_SYS_STATUS_PREARM_CHECK;
    sysStatus.onboard_control_sensors_health = MAV_SYS_STATUS_SENSOR_3D_GYRO | MAV_SYS_STATUS_PREARM_CHECK;
    QTest::newRow("sys status health bits")
        << int(MAV_AUTOPILOT_PX4) << QList<Message>{message(MAVLINK_MSG_ID_SYS_STATUS, sysStatus)}
        << QVariantMap{{"sensorsPresentBits", int(MAV_SYS_STATUS_SENSOR_GPS | MAV_SYS_STATUS_SENSOR_3D_GYRO)},
                       {"sensorsUnhealthyBits", int(MAV_SYS_STATUS_SENSOR_GPS)},
                       {"allSensorsHealthy", false},
                       {"readyToFlyAvailable", true},
                       {"readyToFly", true}};

    mavlink_gps_raw_int_t gps{};
    gps.lat = 473000010;
    gps.lon = 85000020;
    gps.alt = 488000;
    gps.fix_type = GPS_FIX_TYPE_3D_FIX;
    gps.satellites_visible = 12;
    QTest::newRow("gps raw int 3d fix")
        << int(MAV_AUTOPILOT_PX4) << QList<Message>{message(MAVLINK_MSG_ID_GPS_RAW_INT, gps)}
        << QVariantMap{{"coordinate", QVariant::fromValue(QGeoCoordinate(47.300001, 8.500002, 488.0))},
                       {"fact:altitudeAMSL", 488.0},
                       {"fact:gps.count", 12.0}};
    gps.fix_type = GPS_FIX_TYPE_2D_FIX;
    QTest::newRow("gps raw int 2d fix ignored")
        << int(MAV_AUTOPILOT_PX4) << QList<Message>{message(MAVLINK_MSG_ID_GPS_RAW_INT, gps)}
        << QVariantMap{{"coordinate", QVariant::fromValue(QGeoCoordinate())}};

    mavlink_global_position_int_t position{};
    position.alt = 500000;
    position.relative_alt = 12000;
    QTest::newRow("global position at 0,0 sets altitudes only")
        << int(MAV_AUTOPILOT_PX4) << QList<Message>{message(MAVLINK_MSG_ID_GLOBAL_POSITION_INT, position)}
        << QVariantMap{{"coordinate", QVariant::fromValue(QGeoCoordinate())},
                       {"fact:altitudeRelative", 12.0},
                       {"fact:altitudeAMSL", 500.0}};
    position.lat = -353632620;
    position.lon = 1491652370;
    gps.fix_type = GPS_FIX_TYPE_3D_FIX;
    QTest::newRow("global position owns the coordinate")
        << int(MAV_AUTOPILOT_PX4)
        << QList<Message>{message(MAVLINK_MSG_ID_GLOBAL_POSITION_INT, position),
                          message(MAVLINK_MSG_ID_GPS_RAW_INT, gps)}
        << QVariantMap{{"coordinate", QVariant::fromValue(QGeoCoordinate(-35.363262, 149.165237, 500.0))}};

    mavlink_home_position_t home{};
    home.latitude = 473977000;
    home.longitude = 85456000;
    home.altitude = 488500;
    QTest::newRow("home position")
        << int(MAV_AUTOPILOT_PX4) << QList<Message>{message(MAVLINK_MSG_ID_HOME_POSITION, home)}
        << QVariantMap{{"homePosition", QVariant::fromValue(QGeoCoordinate(47.3977, 8.5456, 488.5))}};

    mavlink_extended_sys_state_t extended{};
    extended.landed_state = MAV_LANDED_STATE_IN_AIR;
    QTest::newRow("extended sys state in air")
        << int(MAV_AUTOPILOT_PX4) << QList<Message>{message(MAVLINK_MSG_ID_EXTENDED_SYS_STATE, extended)}
        << QVariantMap{{"flying", true}, {"landing", false}};
    mavlink_extended_sys_state_t landing{};
    landing.landed_state = MAV_LANDED_STATE_LANDING;
    QTest::newRow("extended sys state landing while armed")
        << int(MAV_AUTOPILOT_PX4)
        << QList<Message>{message(MAVLINK_MSG_ID_HEARTBEAT, handlerHeartbeat(armedMode)),
                          message(MAVLINK_MSG_ID_EXTENDED_SYS_STATE, landing)}
        << QVariantMap{{"flying", true}, {"landing", true}};

    mavlink_high_latency2_t hl2{};
    hl2.autopilot = MAV_AUTOPILOT_PX4;
    hl2.latitude = 473977420;
    hl2.longitude = 85455940;
    hl2.altitude = 510;
    hl2.groundspeed = 50;
    hl2.airspeed = 60;
    hl2.climb_rate = 25;
    hl2.heading = 45;
    QTest::newRow("high latency2 from px4 is armed")
        << int(MAV_AUTOPILOT_PX4) << QList<Message>{message(MAVLINK_MSG_ID_HIGH_LATENCY2, hl2)}
        << QVariantMap{{"armed", true},
                       {"coordinate", QVariant::fromValue(QGeoCoordinate(47.397742, 8.545594, 510.0))},
                       {"fact:groundSpeed", 10.0},
                       {"fact:airSpeed", 12.0},
                       {"fact:climbRate", 2.5},
                       {"fact:heading", 90.0},
                       {"fact:altitudeAMSL", 510.0}};
    hl2.autopilot = MAV_AUTOPILOT_ARDUPILOTMEGA;
    hl2.custom0 = MAV_MODE_FLAG_CUSTOM_MODE_ENABLED;
    QTest::newRow("high latency2 from ardupilot follows custom0")
        << int(MAV_AUTOPILOT_ARDUPILOTMEGA)
        << QList<Message>{message(MAVLINK_MSG_ID_HEARTBEAT, handlerHeartbeat(armedMode)),
                          message(MAVLINK_MSG_ID_HIGH_LATENCY2, hl2)}
        << QVariantMap{{"armed", false}};
    // The fields hold more than a turn; the heading is a compass direction as from ATTITUDE.
    hl2.autopilot = MAV_AUTOPILOT_PX4;
    hl2.heading = 200;
    QTest::newRow("high latency2 heading past a turn wraps")
        << int(MAV_AUTOPILOT_PX4) << QList<Message>{message(MAVLINK_MSG_ID_HIGH_LATENCY2, hl2)}
        << QVariantMap{{"fact:heading", 40.0}};
    hl2.heading = 180;
    QTest::newRow("high latency2 heading of a full turn is north")
        << int(MAV_AUTOPILOT_PX4) << QList<Message>{message(MAVLINK_MSG_ID_HIGH_LATENCY2, hl2)}
        << QVariantMap{{"fact:heading", 0.0}};
    mavlink_high_latency_t hl1{};
    hl1.heading = 36550;
    QTest::newRow("high latency heading past a turn wraps")
        << int(MAV_AUTOPILOT_PX4) << QList<Message>{message(MAVLINK_MSG_ID_HIGH_LATENCY, hl1)}
        << QVariantMap{{"fact:heading", 5.5}};

    mavlink_command_ack_t roiAck{};
    roiAck.command = MAV_CMD_DO_SET_ROI_LOCATION;
    roiAck.result = MAV_RESULT_ACCEPTED;
    mavlink_command_ack_t roiNoneDenied{};
    roiNoneDenied.command = MAV_CMD_DO_SET_ROI_NONE;
    roiNoneDenied.result = MAV_RESULT_DENIED;
    QTest::newRow("roi accepted, a denied roi none keeps it")
        << int(MAV_AUTOPILOT_PX4)
        << QList<Message>{message(MAVLINK_MSG_ID_COMMAND_ACK, roiAck), message(MAVLINK_MSG_ID_COMMAND_ACK, roiNoneDenied)}
        << QVariantMap{{"isROIEnabled", true}};
}

void VehicleMessageHandlersTest::messageToState()
{
    QFETCH(int, autopilot);
    QFETCH(QList<Message>, messages);
    QFETCH(QVariantMap, expected);

    QuietConnection connection(1, static_cast<MAV_AUTOPILOT>(autopilot));
    QVERIFY(connection.connectQuiet());
    Vehicle *vehicle = connection.vehicle;
    for (const Message &m : messages) {
        QVERIFY(connection.send(m.id, m.payload, m.componentId));
    }
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        const QVariant actual = it.key().startsWith(QStringLiteral("fact:"))
                                    ? QVariant(handlerFactValue(vehicle, it.key().mid(5)))
                                    : vehicle->property(it.key().toLatin1().constData());
        QVERIFY2(sameValue(actual, it.value()),
                 qPrintable(QStringLiteral("%1: %2 expected %3")
                                .arg(it.key(), actual.toString(), it.value().toString())));
    }
}

void VehicleMessageHandlersTest::highLatency2FailuresAreUnhealthySensors()
{
    QuietConnection connection;
    QVERIFY(connection.connectQuiet());
    Vehicle *vehicle = connection.vehicle;
    QSignalSpy unhealthyChanged(vehicle, &Vehicle::sensorsUnhealthyBitsChanged);

    mavlink_high_latency2_t hl2{};
    hl2.autopilot = MAV_AUTOPILOT_PX4;
    hl2.failure_flags = HL_FAILURE_FLAG_GPS | HL_FAILURE_FLAG_3D_MAG | HL_FAILURE_FLAG_BATTERY;
    QVERIFY(connection.send(MAVLINK_MSG_ID_HIGH_LATENCY2, hl2));
    const int failed = MAV_SYS_STATUS_SENSOR_GPS | MAV_SYS_STATUS_SENSOR_3D_MAG;
    QCOMPARE(vehicle->sensorsUnhealthyBits(), failed);
    QCOMPARE(vehicle->sensorsEnabledBits(), failed);
    QCOMPARE(vehicle->sensorsPresentBits(), failed);
    QCOMPARE(unhealthyChanged.count(), 1);
    QCOMPARE(unhealthyChanged.first().first().toInt(), failed);

    // Unchanged flags signal nothing; cleared flags clear the bits.
    QVERIFY(connection.send(MAVLINK_MSG_ID_HIGH_LATENCY2, hl2));
    QCOMPARE(unhealthyChanged.count(), 1);
    hl2.failure_flags = 0;
    QVERIFY(connection.send(MAVLINK_MSG_ID_HIGH_LATENCY2, hl2));
    QCOMPARE(vehicle->sensorsUnhealthyBits(), 0);
    QCOMPARE(unhealthyChanged.count(), 2);
}

void VehicleMessageHandlersTest::rcChannels_data()
{
    QTest::addColumn<QList<int>>("channels"); // 18 values, 65535 unused
    QTest::addColumn<bool>("published");
    QTest::addColumn<QList<int>>("raw");
    QTest::addColumn<QList<int>>("clamped");

    const int unused = UINT16_MAX;
    QList<int> eight{900, 1100, 1500, 2100, 1000, 2000, 1200, 1300};
    QList<int> channels = eight;
    channels.append(QList<int>(10, unused));
    QTest::newRow("eight used") << channels << true << eight
                                << QList<int>{1000, 1100, 1500, 2000, 1000, 2000, 1200, 1300};
    QTest::newRow("none used") << QList<int>(18, unused) << true << QList<int>{} << QList<int>{};
    QList<int> gap{1500, 1500, 1500, 1500, unused, 1500};
    gap.append(QList<int>(12, unused));
    QTest::newRow("non-contiguous") << gap << false << QList<int>{} << QList<int>{};
}

void VehicleMessageHandlersTest::rcChannels()
{
    QFETCH(QList<int>, channels);
    QFETCH(bool, published);
    QFETCH(QList<int>, raw);
    QFETCH(QList<int>, clamped);

    QuietConnection connection;
    QVERIFY(connection.connectQuiet());
    QSignalSpy rawSpy(connection.vehicle, &Vehicle::rcChannelsRawChanged);
    QSignalSpy clampedSpy(connection.vehicle, &Vehicle::rcChannelsClampedChanged);

    mavlink_rc_channels_t rc{};
    uint16_t *values[] = {&rc.chan1_raw,  &rc.chan2_raw,  &rc.chan3_raw,  &rc.chan4_raw,  &rc.chan5_raw,
                          &rc.chan6_raw,  &rc.chan7_raw,  &rc.chan8_raw,  &rc.chan9_raw,  &rc.chan10_raw,
                          &rc.chan11_raw, &rc.chan12_raw, &rc.chan13_raw, &rc.chan14_raw, &rc.chan15_raw,
                          &rc.chan16_raw, &rc.chan17_raw, &rc.chan18_raw};
    for (int i = 0; i < 18; ++i) {
        *values[i] = static_cast<uint16_t>(channels.at(i));
    }
    rc.rssi = 80;
    if (!published) {
        QTest::ignoreMessage(QtWarningMsg,
                             "Non-contiguous RC channels detected. Not publishing data from RC_CHANNELS.");
    }
    QVERIFY(connection.send(MAVLINK_MSG_ID_RC_CHANNELS, rc));
    QCOMPARE(rawSpy.count(), published ? 1 : 0);
    QCOMPARE(clampedSpy.count(), published ? 1 : 0);
    QCOMPARE(handlerFactValue(connection.vehicle, QStringLiteral("rcRSSI")), published ? 80.0 : 255.0);
    if (published) {
        QCOMPARE(rawSpy.first().first().value<QList<int>>(), raw);
        QCOMPARE(clampedSpy.first().first().value<QList<int>>(), clamped);
    }
}

void VehicleMessageHandlersTest::batteryAnnouncements()
{
    QuietConnection connection;
    QVERIFY(connection.connectQuiet());
    QSignalSpy said(AudioOutput::instance(), &AudioOutput::sayRequested);

    auto sendState = [&connection](uint8_t id, MAV_BATTERY_CHARGE_STATE state) {
        mavlink_battery_status_t battery{};
        battery.id = id;
        battery.charge_state = state;
        return connection.send(MAVLINK_MSG_ID_BATTERY_STATUS, battery);
    };
    // A battery first seen critical is not announced; worse is, a step back is not.
    QVERIFY(sendState(0, MAV_BATTERY_CHARGE_STATE_CRITICAL));
    QCOMPARE(said.count(), 0);
    QVERIFY(sendState(0, MAV_BATTERY_CHARGE_STATE_EMERGENCY));
    QCOMPARE(said.count(), 2);
    QCOMPARE(said.at(0).first().toString(), QStringLiteral("warning"));
    QCOMPARE(said.at(1).first().toString(), QStringLiteral(" battery  level emergency "));
    QVERIFY(sendState(0, MAV_BATTERY_CHARGE_STATE_LOW));
    QCOMPARE(said.count(), 2);

    // After OK, low is news again; with two batteries the id is named.
    QVERIFY(sendState(1, MAV_BATTERY_CHARGE_STATE_OK));
    QVERIFY(sendState(0, MAV_BATTERY_CHARGE_STATE_OK));
    QVERIFY(sendState(0, MAV_BATTERY_CHARGE_STATE_LOW));
    QCOMPARE(said.count(), 4);
    QCOMPARE(said.at(3).first().toString(), QStringLiteral(" battery 0 level low "));
}

void VehicleMessageHandlersTest::fenceBreachTimeIsPerVehicle()
{
    QuietConnection first(1);
    QuietConnection second(2);
    QVERIFY(first.connectQuiet());
    QVERIFY(second.connectQuiet());
    QSignalSpy said(AudioOutput::instance(), &AudioOutput::sayRequested);
    ZVRManualClock clock;
    first.vehicle->healthHandler()->setClock(clock.clock());
    second.vehicle->healthHandler()->setClock(clock.clock());

    mavlink_fence_status_t clear{};
    mavlink_fence_status_t breach{};
    breach.breach_status = 1;
    breach.breach_type = FENCE_BREACH_BOUNDARY;

    // The second vehicle's last clear status lies well back...
    QVERIFY(second.send(MAVLINK_MSG_ID_FENCE_STATUS, clear));
    // Its age is what counts.
    clock.advanceMs(3500);
    // ...so another vehicle's fresh clear status must not hold back its breach.
    QVERIFY(first.send(MAVLINK_MSG_ID_FENCE_STATUS, clear));
    QVERIFY(second.send(MAVLINK_MSG_ID_FENCE_STATUS, breach));
    const QString breached = QStringLiteral("boundary fence breached");
    auto breachAnnouncements = [&said, &breached] {
        int count = 0;
        for (const QList<QVariant> &arguments : std::as_const(said)) {
            count += arguments.first().toString() == breached ? 1 : 0;
        }
        return count;
    };
    QCOMPARE(breachAnnouncements(), 1);
    // Within three seconds of its own announcement, or of its own clear status, each stays quiet.
    QVERIFY(second.send(MAVLINK_MSG_ID_FENCE_STATUS, breach));
    QVERIFY(first.send(MAVLINK_MSG_ID_FENCE_STATUS, breach));
    QCOMPARE(breachAnnouncements(), 1);
}

void VehicleMessageHandlersTest::pingAndLoggingReplies()
{
    QuietConnection connection;
    QVERIFY(connection.connectQuiet());
    SimulatedVehicle &sim = connection.sim;

    mavlink_ping_t request{};
    request.time_usec = 123456789;
    request.seq = 7;
    QVERIFY(connection.send(MAVLINK_MSG_ID_PING, request));
    QTRY_COMPARE(sim.receivedCount(MAVLINK_MSG_ID_PING), 1);
    mavlink_ping_t reply{};
    for (const mavlink_message_t &m : sim.received()) {
        if (m.msgid == MAVLINK_MSG_ID_PING) {
            mavlink_msg_ping_decode(&m, &reply);
        }
    }
    QCOMPARE(reply.time_usec, request.time_usec);
    QCOMPARE(reply.seq, request.seq);
    QCOMPARE(reply.target_system, sim.systemId());
    QCOMPARE(reply.target_component, sim.componentId());

    // A ping with a target is a reply and gets none; the acknowledged log block with an
    // impossible length is acknowledged but not delivered.
    int delivered = 0;
    QObject::connect(connection.vehicle, &Vehicle::mavlinkLogData, connection.vehicle,
                     [&delivered](Vehicle *, uint8_t, uint8_t, uint16_t, uint8_t, QByteArray, bool) { ++delivered; });
    request.target_system = 255;
    request.target_component = 190;
    QVERIFY(connection.send(MAVLINK_MSG_ID_PING, request));
    mavlink_logging_data_acked_t block{};
    block.sequence = 42;
    block.length = 250;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Invalid length for LOGGING_DATA_ACKED, discarding."));
    QVERIFY(connection.send(MAVLINK_MSG_ID_LOGGING_DATA_ACKED, block));
    QTRY_COMPARE(sim.receivedCount(MAVLINK_MSG_ID_LOGGING_ACK), 1);
    QCOMPARE(delivered, 0);
    block.length = 10;
    QVERIFY(connection.send(MAVLINK_MSG_ID_LOGGING_DATA_ACKED, block));
    QCOMPARE(delivered, 1);
    QTRY_COMPARE(sim.receivedCount(MAVLINK_MSG_ID_LOGGING_ACK), 2);
    QCOMPARE(sim.receivedCount(MAVLINK_MSG_ID_PING), 1);
}

void VehicleMessageHandlersTest::operatorControlRequest()
{
    QuietConnection connection;
    QVERIFY(connection.connectQuiet());
    QSignalSpy requested(connection.vehicle, &Vehicle::requestOperatorControlReceived);

    mavlink_command_long_t command{};
    command.command = MAV_CMD_REQUEST_OPERATOR_CONTROL;
    command.target_system = 42; // another ground station
    command.param1 = 5.9f;
    command.param3 = 1.0f;
    command.param4 = 30.0f;
    QVERIFY(connection.send(MAVLINK_MSG_ID_COMMAND_LONG, command));
    QCOMPARE(requested.count(), 0);
    command.target_system = static_cast<uint8_t>(MAVLinkProtocol::instance()->getSystemId());
    QVERIFY(connection.send(MAVLINK_MSG_ID_COMMAND_LONG, command));
    QCOMPARE(requested.count(), 1);
    QCOMPARE(requested.first(), (QList<QVariant>{5, 1, 30}));
}

void VehicleMessageHandlersTest::parametersReadyWorkRunsOnce()
{
    QuietConnection connection;
    QVERIFY(connection.connectQuiet());
    ParameterManager *parameters = connection.vehicle->parameterManager();
    SimulatedVehicle &sim = connection.sim;

    // Each handled "ready" sends the time twice; later reports must not repeat the work.
    emit parameters->parametersReadyChanged(true);
    emit parameters->parametersReadyChanged(true);
    emit parameters->parametersReadyChanged(true);
    // Time for the delayed second sending, and a round trip that brings in what was sent.
    QTest::qWait(500);
    QVERIFY(ConnectedSimulatedVehicle::sendMarker(connection.vehicle, sim));
    QVERIFY2(sim.receivedCount(MAVLINK_MSG_ID_SYSTEM_TIME) <= 2,
             qPrintable(QString::number(sim.receivedCount(MAVLINK_MSG_ID_SYSTEM_TIME))));
}

ZVR_VEHICLE_TEST_MAIN(VehicleMessageHandlersTest)
#include "VehicleMessageHandlersTest.moc"
