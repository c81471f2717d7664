// The message page's model: entries per system and instance, field decoding, rates, selection,
// the entry cap, and the vehicle's rates against a simulated vehicle on loopback UDP.
#include "ConnectedSimulatedVehicle.h"

#include "MAVLinkInspectorController.h"
#include "ZVRMAVLinkMessage.h"
#include "ZVRMAVLinkMessageField.h"
#include "ZVRMAVLinkSystem.h"

#include <QtGui/QGuiApplication>

#include <cstring>

using namespace ConnectedSimulatedVehicle;

namespace {

constexpr uint8_t kWatchedSystem = 42;

mavlink_message_t batteryStatus(uint8_t compId, uint8_t batteryId)
{
    mavlink_battery_status_t battery{};
    battery.id = batteryId;
    battery.current_consumed = 100 + batteryId;
    mavlink_message_t message;
    mavlink_msg_battery_status_encode(kWatchedSystem, compId, &message, &battery);
    return message;
}

mavlink_message_t heartbeat(uint8_t systemId, uint8_t compId)
{
    mavlink_heartbeat_t beat{};
    beat.type = MAV_TYPE_QUADROTOR;
    mavlink_message_t message;
    mavlink_msg_heartbeat_encode(systemId, compId, &message, &beat);
    return message;
}

// A message of any kind for the controller: a NAMED_VALUE_INT whose name makes it a new entry.
mavlink_message_t namedValue(const char *name, int32_t value)
{
    mavlink_named_value_int_t named{};
    std::strncpy(named.name, name, sizeof(named.name));
    named.value = value;
    mavlink_message_t message;
    mavlink_msg_named_value_int_encode(kWatchedSystem, 1, &message, &named);
    return message;
}

QStringList entryNames(const ZVRMAVLinkSystem *system)
{
    QStringList names;
    for (int i = 0; i < system->messageCount(); ++i) {
        names.append(system->messageAt(i)->name());
    }
    return names;
}

QString fieldValue(const ZVRMAVLinkMessage *entry, const QString &name)
{
    for (int i = 0; i < entry->fields()->count(); ++i) {
        const auto *field = entry->fields()->value<ZVRMAVLinkMessageField>(i);
        if (field->name() == name) {
            return field->value();
        }
    }
    return QStringLiteral("(no field %1)").arg(name);
}

} // namespace

class MAVLinkInspectorControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void instanceValues_data();
    void instanceValues();
    void instancesMakeEntries();
    void fieldDecoding();
    void rates();
    void systemsAndSelection();
    void entryCap();
    void vehicleRates();
    void vehicleAddedAndRemoved();

private:
    std::unique_ptr<Connection> _connection;
};

void MAVLinkInspectorControllerTest::initTestCase()
{
    QVERIFY(initServices());
}

void MAVLinkInspectorControllerTest::cleanupTestCase()
{
    _connection.reset();
}

void MAVLinkInspectorControllerTest::instanceValues_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("instance");

    const auto bytes = [](const mavlink_message_t &m) { return QByteArray(reinterpret_cast<const char *>(&m), sizeof(m)); };
    mavlink_message_t m;

    QTest::newRow("battery id") << bytes(batteryStatus(1, 3)) << QStringLiteral("3");

    mavlink_named_value_float_t namedFloat{};
    std::memcpy(namedFloat.name, "  spd \0\0\0\0", 10);
    mavlink_msg_named_value_float_encode(1, 1, &m, &namedFloat);
    QTest::newRow("name trimmed") << bytes(m) << QStringLiteral("spd");

    std::memcpy(namedFloat.name, "abcdefghij", 10); // fills the field, no terminator
    mavlink_msg_named_value_float_encode(1, 1, &m, &namedFloat);
    QTest::newRow("full name") << bytes(m) << QStringLiteral("abcdefghij");

    mavlink_debug_t debug{};
    debug.ind = 7;
    mavlink_msg_debug_encode(1, 1, &m, &debug);
    QTest::newRow("debug index") << bytes(m) << QStringLiteral("7");

    QTest::newRow("no instance field") << bytes(heartbeat(1, 1)) << QString();

    mavlink_scaled_pressure_t pressure{};
    mavlink_msg_scaled_pressure_encode(1, 1, &m, &pressure);
    QTest::newRow("not in the table") << bytes(m) << QString();
}

void MAVLinkInspectorControllerTest::instanceValues()
{
    QFETCH(QByteArray, message);
    QFETCH(QString, instance);
    mavlink_message_t m;
    std::memcpy(&m, message.constData(), sizeof(m));
    QCOMPARE(ZVRMAVLinkMessage::extractInstanceValue(m), instance);
}

void MAVLinkInspectorControllerTest::instancesMakeEntries()
{
    MAVLinkInspectorController monitor;
    monitor._receiveMessage(nullptr, batteryStatus(1, 0));
    monitor._receiveMessage(nullptr, batteryStatus(1, 1));
    monitor._receiveMessage(nullptr, batteryStatus(2, 0));
    monitor._receiveMessage(nullptr, batteryStatus(1, 1));
    monitor._receiveMessage(nullptr, heartbeat(kWatchedSystem, 1));

    ZVRMAVLinkSystem *system = monitor.activeSystem();
    QVERIFY(system);
    QCOMPARE(entryNames(system), (QStringList{"BATTERY_STATUS [0]", "BATTERY_STATUS [0]", "BATTERY_STATUS [1]", "HEARTBEAT"}));
    QCOMPARE(system->findMessage(MAVLINK_MSG_ID_BATTERY_STATUS, 1, QStringLiteral("1"))->count(), 2u);
    QCOMPARE(system->findMessage(MAVLINK_MSG_ID_BATTERY_STATUS, 2, QStringLiteral("0"))->count(), 1u);
    QCOMPARE(system->compIDs(), (QList<int>{1, 2}));
    QCOMPARE(system->compIDsStr(), (QStringList{"Comp All", "Comp 1", "Comp 2"}));
}

void MAVLinkInspectorControllerTest::fieldDecoding()
{
    MAVLinkInspectorController monitor;
    mavlink_message_t m;

    // A text that fills every byte is cut by one so that it ends within its field.
    mavlink_statustext_t text{};
    text.severity = MAV_SEVERITY_INFO;
    std::memset(text.text, 'x', sizeof(text.text));
    mavlink_msg_statustext_encode(kWatchedSystem, 1, &m, &text);
    monitor._receiveMessage(nullptr, m);

    ZVRMAVLinkSystem *system = monitor.activeSystem();
    ZVRMAVLinkMessage *status = system->messageAt(0);
    QVERIFY(status->selected());
    QCOMPARE(fieldValue(status, "text"), QString(49, QLatin1Char('x')));
    const auto *textField = status->fields()->value<ZVRMAVLinkMessageField>(1);
    QCOMPARE(textField->name(), QStringLiteral("text"));
    QCOMPARE(textField->type(), QStringLiteral("char"));
    QVERIFY(!textField->selectable());
    QVERIFY(status->fields()->value<ZVRMAVLinkMessageField>(0)->selectable());

    mavlink_system_time_t time{};
    time.time_unix_usec = Q_UINT64_C(1700000000123456); // 2023-11-14 22:13:20 UTC
    time.time_boot_ms = 3723000;                          // 01:02:03
    mavlink_msg_system_time_encode(kWatchedSystem, 1, &m, &time);
    monitor._receiveMessage(nullptr, m);

    mavlink_attitude_t attitude{};
    attitude.roll = 0.1f;
    attitude.yawspeed = -2.5f;
    mavlink_msg_attitude_encode(kWatchedSystem, 1, &m, &attitude);
    monitor._receiveMessage(nullptr, m);

    mavlink_servo_output_raw_t servos{};
    servos.servo3_raw = 1500;
    servos.port = 0;
    mavlink_msg_servo_output_raw_encode(kWatchedSystem, 1, &m, &servos);
    monitor._receiveMessage(nullptr, m);

    mavlink_gps_rtcm_data_t rtcm{};
    rtcm.len = 2;
    rtcm.data[1] = 200;
    mavlink_msg_gps_rtcm_data_encode(kWatchedSystem, 1, &m, &rtcm);
    monitor._receiveMessage(nullptr, m);

    // Entries are decoded only while selected.
    ZVRMAVLinkMessage *systemTime = system->findMessage(MAVLINK_MSG_ID_SYSTEM_TIME, 1, QString());
    QCOMPARE(fieldValue(systemTime, "time_unix_usec"), QString());
    system->setSelected(system->messages()->indexOf(systemTime));
    QVERIFY(systemTime->selected());
    QVERIFY(!status->selected());
    QCOMPARE(fieldValue(systemTime, "time_unix_usec"), QStringLiteral("2023 11 14 22:13:20"));
    QCOMPARE(fieldValue(systemTime, "time_boot_ms"), QStringLiteral("01:02:03"));

    ZVRMAVLinkMessage *att = system->findMessage(MAVLINK_MSG_ID_ATTITUDE, 1, QString());
    system->setSelected(system->messages()->indexOf(att));
    QCOMPARE(fieldValue(att, "roll"), QString::number(double(0.1f), 'g', 10));
    QCOMPARE(fieldValue(att, "yawspeed"), QStringLiteral("-2.5"));
    QCOMPARE(fieldValue(att, "time_boot_ms"), QStringLiteral("0"));

    ZVRMAVLinkMessage *servo = system->findMessage(MAVLINK_MSG_ID_SERVO_OUTPUT_RAW, 1, QStringLiteral("0"));
    QVERIFY(servo);
    QCOMPARE(servo->name(), QStringLiteral("SERVO_OUTPUT_RAW [0]"));
    system->setSelected(system->messages()->indexOf(servo));
    QCOMPARE(fieldValue(servo, "servo3_raw"), QStringLiteral("1500"));
    // Extension fields trimmed from the wire read as zero.
    QCOMPARE(fieldValue(servo, "servo16_raw"), QStringLiteral("0"));

    // Arrays of numbers become one field per element.
    ZVRMAVLinkMessage *data = system->findMessage(MAVLINK_MSG_ID_GPS_RTCM_DATA, 1, QString());
    system->setSelected(system->messages()->indexOf(data));
    QCOMPARE(fieldValue(data, "data[1]"), QStringLiteral("200"));
    QCOMPARE(fieldValue(data, "data[179]"), QStringLiteral("0"));
    QCOMPARE(data->fields()->count(), 2 + 180);
}

void MAVLinkInspectorControllerTest::rates()
{
    MAVLinkInspectorController monitor;
    const mavlink_message_t beat = heartbeat(kWatchedSystem, 1);
    monitor._receiveMessage(nullptr, beat);
    ZVRMAVLinkMessage *entry = monitor.activeSystem()->messageAt(0);

    const auto period = [&](int messages) {
        for (int i = 0; i < messages; ++i) {
            monitor._receiveMessage(nullptr, beat);
        }
        monitor._refreshFrequency();
        return entry->actualRateHz();
    };
    // The first message created the entry and counts in the first period.
    QCOMPARE(period(9), 8.0);
    QCOMPARE(period(10), 9.6);
    QVERIFY(qAbs(period(10) - 9.92) < 1e-9);
    QVERIFY(qAbs(period(0) - 1.984) < 1e-9);
    QCOMPARE(entry->count(), 30u);
}

void MAVLinkInspectorControllerTest::systemsAndSelection()
{
    MAVLinkInspectorController monitor;
    QSignalSpy active(&monitor, &MAVLinkInspectorController::activeSystemChanged);
    monitor._receiveMessage(nullptr, namedValue("m", 1));
    QCOMPARE(active.count(), 1);
    ZVRMAVLinkSystem *system = monitor.activeSystem();
    QCOMPARE(system->id(), kWatchedSystem);

    // A second system does not take over the page.
    monitor._receiveMessage(nullptr, heartbeat(7, 1));
    QCOMPARE(monitor.activeSystem(), system);
    QCOMPARE(monitor.systemNames(), (QStringList{"System 42", "System 7"}));

    mavlink_message_t m;
    mavlink_scaled_pressure_t pressure{};
    mavlink_msg_scaled_pressure_encode(kWatchedSystem, 1, &m, &pressure);
    monitor._receiveMessage(nullptr, m);
    system->setSelected(1); // SCALED_PRESSURE after NAMED_VALUE_INT [m]
    QCOMPARE(system->messageAt(1)->name(), QStringLiteral("SCALED_PRESSURE"));

    // Entries that sort before the selected one keep the selection on it, also while the list
    // grows: the page reads the selection as rows go in, and would show another entry between.
    QStringList selectedAsRowsGoIn;
    connect(system->messages(), &QAbstractItemModel::rowsInserted, this, [system, &selectedAsRowsGoIn] {
        selectedAsRowsGoIn.append(system->messageAt(system->selected())->name());
    });
    monitor._receiveMessage(nullptr, heartbeat(kWatchedSystem, 1));
    mavlink_attitude_t attitude{};
    mavlink_msg_attitude_encode(kWatchedSystem, 1, &m, &attitude);
    monitor._receiveMessage(nullptr, m);
    QCOMPARE(entryNames(system), (QStringList{"ATTITUDE", "HEARTBEAT", "NAMED_VALUE_INT [m]", "SCALED_PRESSURE"}));
    QCOMPARE(system->selected(), 3);
    QVERIFY(system->messageAt(3)->selected());
    QCOMPARE(selectedAsRowsGoIn, (QStringList{"SCALED_PRESSURE", "SCALED_PRESSURE"}));

    QSignalSpy selected(system, &ZVRMAVLinkSystem::selectedChanged);
    system->setSelected(-1);
    system->setSelected(system->messageCount());
    QCOMPARE(selected.count(), 0);
    QCOMPARE(system->selected(), 3);

    monitor.setActiveSystem(7);
    QCOMPARE(monitor.activeSystem()->id(), 7);
    monitor.setActiveSystem(99);
    QCOMPARE(monitor.activeSystem(), nullptr);
}

void MAVLinkInspectorControllerTest::entryCap()
{
    MAVLinkInspectorController monitor;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("sends more than 1024 kinds of message"));
    for (int i = 0; i < MAVLinkInspectorController::kMaxEntriesPerSystem + 10; ++i) {
        monitor._receiveMessage(nullptr, namedValue(QByteArray::number(i).constData(), i));
    }
    ZVRMAVLinkSystem *system = monitor.activeSystem();
    QCOMPARE(system->messageCount(), MAVLinkInspectorController::kMaxEntriesPerSystem);
    // Kinds already listed still count.
    monitor._receiveMessage(nullptr, namedValue("0", 0));
    QCOMPARE(system->findMessage(MAVLINK_MSG_ID_NAMED_VALUE_INT, 1, QStringLiteral("0"))->count(), 2u);
}

void MAVLinkInspectorControllerTest::vehicleRates()
{
    // One controller sees the vehicle added, the other opens once it is there, as the page does.
    MAVLinkInspectorController early;
    _connection = std::make_unique<Connection>();
    _connection->sim.setTelemetryEnabled(false);
    QVERIFY(_connection->connect());
    Vehicle *vehicle = _connection->vehicle;
    MAVLinkInspectorController late;

    ZVRMAVLinkMessage *beats[2] = {};
    MAVLinkInspectorController *monitors[2] = {&early, &late};
    for (int i = 0; i < 2; ++i) {
        MAVLinkInspectorController &monitor = *monitors[i];
        QTRY_VERIFY(monitor.activeSystem() && monitor.activeSystem()->id() == vehicle->id());
        ZVRMAVLinkSystem *system = monitor.activeSystem();
        QTRY_VERIFY(system->findMessage(MAVLINK_MSG_ID_HEARTBEAT, vehicle->defaultComponentId()));
        beats[i] = system->findMessage(MAVLINK_MSG_ID_HEARTBEAT, vehicle->defaultComponentId());
        system->setSelected(system->messages()->indexOf(beats[i]));
    }

    late.setMessageInterval(5);
    QTRY_COMPARE(_connection->sim.messageInterval(MAVLINK_MSG_ID_HEARTBEAT), 200000);
    QTRY_COMPARE(beats[0]->targetRateHz(), 5);
    QTRY_COMPARE(beats[1]->targetRateHz(), 5);

    // Without an active system nothing is asked.
    late.setActiveSystem(0);
    late.setMessageInterval(-1);
    // The marker arrives behind anything the controller might have asked.
    QVERIFY(ConnectedSimulatedVehicle::sendMarker(vehicle, _connection->sim));
    QCOMPARE(_connection->sim.messageInterval(MAVLINK_MSG_ID_HEARTBEAT), 200000);
}

void MAVLinkInspectorControllerTest::vehicleAddedAndRemoved()
{
    // Its own vehicle: this case runs alone as well as after vehicleRates.
    _connection.reset();
    _connection = std::make_unique<Connection>();
    _connection->sim.setTelemetryEnabled(false);
    QVERIFY(_connection->connect());
    MAVLinkInspectorController monitor;
    const int id = _connection->vehicle->id();
    QTRY_VERIFY(monitor.activeSystem() && monitor.activeSystem()->id() == id);

    // The vehicle goes: its system goes, and the page no longer shows it.
    QSignalSpy systems(&monitor, &MAVLinkInspectorController::systemsChanged);
    _connection->disconnect();
    QTRY_VERIFY(!systems.isEmpty());
    QCOMPARE(monitor.activeSystem(), nullptr);
    QVERIFY(monitor.systemNames().isEmpty());

    // A system with entries when its vehicle is added starts over from the next message.
    constexpr uint8_t kStaleComponent = 77;
    monitor._receiveMessage(nullptr, heartbeat(static_cast<uint8_t>(id), kStaleComponent));
    ZVRMAVLinkSystem *system = monitor.activeSystem();
    QCOMPARE(system->messageCount(), 1);
    _connection = std::make_unique<Connection>();
    _connection->sim.setTelemetryEnabled(false);
    QVERIFY(_connection->connect());
    QCOMPARE(monitor.activeSystem(), system);
    QCOMPARE(system->findMessage(MAVLINK_MSG_ID_HEARTBEAT, kStaleComponent), nullptr);
    QTRY_VERIFY(system->messageCount() > 0);
    QVERIFY(system->messageAt(system->selected())->selected());
}

ZVR_TEST_MAIN_FUNCTION(MAVLinkInspectorControllerTest)
{
    QGuiApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZelvaroTest"));
    MAVLinkInspectorControllerTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "MAVLinkInspectorControllerTest.moc"
