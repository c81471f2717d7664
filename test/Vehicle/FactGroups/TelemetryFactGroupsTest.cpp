#include "TestCatalogue.h"
#include "TestWait.h"
#include "VehicleMessageTestSupport.h"

#include "BatteryFactGroup.h"
#include "RadioStatusFactGroup.h"
#include "TelemetryFactGroups.h"
#include "VehicleClockFactGroup.h"
#include "VehicleGPSAggregateFactGroup.h"
#include "VehicleGPSFactGroup.h"
#include "VehicleGeneratorFactGroup.h"
#include "VehicleVibrationFactGroup.h"

#include <QtCore/QRegularExpression>

#include <cmath>
#include <memory>

using namespace VehicleMessageTestSupport;

// What the vehicle's telemetry groups make of the messages it receives over a real link.
// One vehicle serves the whole class, so the cases run in the order declared.
class TelemetryFactGroupsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void groupsAreRegistered();
    void integersMissingUntilReported_data();
    void integersMissingUntilReported();
    void batteryListCreatesInIdOrder();
    void batteryValues_data();
    void batteryValues();
    void escListCreatesBlocksOfFour();
    void gpsReceivers();
    void gpsAggregateMerge_data();
    void gpsAggregateMerge();
    void gpsAggregateGoesStale();
    void radioStatus_data();
    void radioStatus();
    void distanceSensorEfiAndGenerator();
    void ekfAndEstimatorFlags();
    void attitudeSetpoint_data();
    void attitudeSetpoint();
    void environment();
    void clockTicks();

private:
    double value(const QString &name) const;
    bool sendAs(uint32_t messageId, const QByteArray &payload, int systemId, int componentId);

    std::unique_ptr<QuietConnection> _connection;
    Vehicle *_vehicle = nullptr;
};

namespace {

bool same(double actual, double expected)
{
    return (std::isnan(actual) && std::isnan(expected)) || std::fabs(actual - expected) < 1e-4;
}

QList<uint32_t> rowIds(QmlObjectListModel *list)
{
    QList<uint32_t> ids;
    for (int row = 0; row < list->count(); ++row) {
        ids.append(list->value<FactGroupWithId>(row)->id()->rawValue().toUInt());
    }
    return ids;
}

mavlink_battery_status_t batteryStatus(uint8_t id, std::initializer_list<uint16_t> cells)
{
    mavlink_battery_status_t status{};
    status.id = id;
    std::fill(std::begin(status.voltages), std::end(status.voltages), UINT16_MAX);
    int i = 0;
    for (const uint16_t cell : cells) {
        status.voltages[i++] = cell;
    }
    return status;
}

mavlink_gnss_integrity_t integrity(uint8_t id, uint8_t spoofing, uint8_t jamming, uint8_t authentication)
{
    mavlink_gnss_integrity_t message{};
    message.id = id;
    message.spoofing_state = spoofing;
    message.jamming_state = jamming;
    message.authentication_state = authentication;
    return message;
}

constexpr double kTelemetryNaN = std::numeric_limits<double>::quiet_NaN();

const QString kMissing(QChar(0x2013));

std::unique_ptr<FactGroup> freshGroup(const QString &name)
{
    if (name == QLatin1String("gps")) {
        return std::make_unique<VehicleGPSFactGroup>();
    }
    if (name == QLatin1String("radioStatus")) {
        return std::make_unique<RadioStatusFactGroup>();
    }
    if (name == QLatin1String("vibration")) {
        return std::make_unique<VehicleVibrationFactGroup>();
    }
    return std::make_unique<VehicleFactGroup>();
}

mavlink_message_t gpsRawInt(uint8_t satellites, uint8_t fixType)
{
    mavlink_gps_raw_int_t gps{};
    gps.eph = UINT16_MAX;
    gps.epv = UINT16_MAX;
    gps.cog = UINT16_MAX;
    gps.satellites_visible = satellites;
    gps.fix_type = fixType;
    mavlink_message_t message;
    (void)mavlink_msg_gps_raw_int_encode(1, 1, &message, &gps);
    return message;
}

} // namespace

void TelemetryFactGroupsTest::initTestCase()
{
    _connection = std::make_unique<QuietConnection>();
    QVERIFY(_connection->connectQuiet());
    _vehicle = _connection->vehicle;
}

void TelemetryFactGroupsTest::cleanupTestCase()
{
    _connection.reset();
}

double TelemetryFactGroupsTest::value(const QString &name) const
{
    Fact *fact = _vehicle->getFact(name);
    return fact ? fact->rawValue().toDouble() : -999999.0;
}

bool TelemetryFactGroupsTest::sendAs(uint32_t messageId, const QByteArray &payload, int systemId, int componentId)
{
    int seen = 0;
    const QMetaObject::Connection connection = connect(_vehicle, &Vehicle::mavlinkMessageReceived, this,
                                                       [&seen, messageId](const mavlink_message_t &message) {
                                                           seen += message.msgid == messageId ? 1 : 0;
                                                       });
    _connection->sim.sendPayloadBytes(messageId, payload, systemId, componentId);
    const bool ok = TestWait::until([&seen] { return seen > 0; });
    disconnect(connection);
    return ok;
}

void TelemetryFactGroupsTest::groupsAreRegistered()
{
    const QStringList names = {"gps", "gps2", "gpsAggregate", "wind", "vibration", "temperature", "clock", "setpoint",
                               "distanceSensor", "localPosition", "localPositionSetpoint", "estimatorStatus", "ekfStatus",
                               "hygrometer", "generator", "efi", "rpm", "terrain", "radioStatus"};
    for (const QString &name : names) {
        QVERIFY2(_vehicle->factGroupNames().contains(name), qPrintable(name));
    }
    // QML reaches the distance group by its own property name and the RPM group only by name.
    QCOMPARE(_vehicle->property("distanceSensors").value<FactGroup *>(), _vehicle->getFactGroup("distanceSensor"));
    QVERIFY(!_vehicle->property("rpm").isValid());
    QCOMPARE(_vehicle->property("radioStatus").value<FactGroup *>(), _vehicle->getFactGroup("radioStatus"));
    QVERIFY(_vehicle->property("batteries").value<QmlObjectListModel *>());
    QVERIFY(_vehicle->property("escs").value<QmlObjectListModel *>());

    // Nothing heard yet: missing values, and the integrity marker.
    QVERIFY(std::isnan(value("ekfStatus.velocityVariance")));
    QVERIFY(std::isnan(value("estimatorStatus.velRatio")));
    QCOMPARE(value("ekfStatus.attitude"), 0.0);
    QCOMPARE(value("radioStatus.lrssi"), 0.0);
    QCOMPARE(_vehicle->getFact("radioStatus.lrssi")->enumOrValueString(), kMissing);
    QCOMPARE(_vehicle->getFact("gps.count")->enumOrValueString(), kMissing);
    QCOMPARE(value("gpsAggregate.spoofingState"), 255.0);
    QCOMPARE(value("gpsAggregate.isStale"), 1.0);
}

void TelemetryFactGroupsTest::integersMissingUntilReported_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("fact");
    QTest::addColumn<mavlink_message_t>("message");
    QTest::addColumn<QString>("shown");

    QTest::newRow("no satellites") << "gps" << "count" << gpsRawInt(0, GPS_FIX_TYPE_NO_FIX) << "0";
    QTest::newRow("satellites") << "gps" << "count" << gpsRawInt(14, GPS_FIX_TYPE_3D_FIX) << "14";
    QTest::newRow("satellites unknown") << "gps" << "count" << gpsRawInt(UINT8_MAX, GPS_FIX_TYPE_3D_FIX) << kMissing;
    QTest::newRow("lock") << "gps" << "lock" << gpsRawInt(14, GPS_FIX_TYPE_3D_FIX) << "3D Lock";

    mavlink_message_t message;
    mavlink_radio_status_t radio{};
    radio.rxerrors = 3;
    (void)mavlink_msg_radio_status_encode(1, 1, &message, &radio);
    QTest::newRow("local RSSI of 0 dBm") << "radioStatus" << "lrssi" << message << "0";
    QTest::newRow("rx errors") << "radioStatus" << "rxErrors" << message << "3";

    mavlink_vfr_hud_t hud{};
    (void)mavlink_msg_vfr_hud_encode(1, 1, &message, &hud);
    QTest::newRow("throttle at 0") << "vehicle" << "throttlePct" << message << "0";

    mavlink_vibration_t vibration{};
    vibration.clipping_0 = 2;
    (void)mavlink_msg_vibration_encode(1, 1, &message, &vibration);
    QTest::newRow("clipping") << "vibration" << "clipCount1" << message << "2";
    QTest::newRow("no clipping") << "vibration" << "clipCount2" << message << "0";
}

// What the fly view's values and the toolbar show of an integer before and after its message.
void TelemetryFactGroupsTest::integersMissingUntilReported()
{
    QFETCH(QString, group);
    QFETCH(QString, fact);
    QFETCH(mavlink_message_t, message);
    QFETCH(QString, shown);

    std::unique_ptr<FactGroup> factGroup = freshGroup(group);
    Fact *integer = factGroup->getFact(fact);
    QVERIFY(integer);
    QCOMPARE(integer->enumOrValueString(), kMissing);
    QVERIFY(!integer->cookedValue().isValid()); // undefined to QML, not 0
    factGroup->handleMessage(nullptr, message);
    QCOMPARE(integer->enumOrValueString(), shown);
}

void TelemetryFactGroupsTest::batteryListCreatesInIdOrder()
{
    QmlObjectListModel *batteries = _vehicle->telemetryFactGroups()->batteries();
    QCOMPARE(batteries->count(), 0);

    mavlink_high_latency2_t highLatency2{};
    highLatency2.battery = 42;
    QVERIFY(_connection->send(MAVLINK_MSG_ID_HIGH_LATENCY2, highLatency2));
    QCOMPARE(rowIds(batteries), (QList<uint32_t>{0}));
    QCOMPARE(value("battery0.percentRemaining"), 42.0);
    QVERIFY(std::isnan(value("battery0.voltage")));

    QVERIFY(_connection->send(MAVLINK_MSG_ID_BATTERY_STATUS, batteryStatus(1, {4000})));
    QVERIFY(_connection->send(MAVLINK_MSG_ID_BATTERY_STATUS, batteryStatus(5, {4100})));
    QVERIFY(_connection->send(MAVLINK_MSG_ID_BATTERY_STATUS, batteryStatus(3, {3700, 3700})));
    QCOMPARE(rowIds(batteries), (QList<uint32_t>{0, 1, 3, 5}));
    // The creating message reaches the new group, and only that battery's group.
    QVERIFY(same(value("battery3.voltage"), 7.4));
    QVERIFY(same(value("battery1.voltage"), 4.0));
    QVERIFY(_vehicle->getFactGroup("battery3")->telemetryAvailable());

    QVERIFY(_connection->send(MAVLINK_MSG_ID_BATTERY_STATUS, batteryStatus(3, {3600})));
    QCOMPARE(batteries->count(), 4);
    QVERIFY(same(value("battery3.voltage"), 3.6));

    // The high-latency charge level belongs to every battery.
    highLatency2.battery = 50;
    QVERIFY(_connection->send(MAVLINK_MSG_ID_HIGH_LATENCY2, highLatency2));
    for (const char *name : {"battery0", "battery1", "battery3", "battery5"}) {
        QCOMPARE(value(QStringLiteral("%1.percentRemaining").arg(QLatin1String(name))), 50.0);
    }
    mavlink_high_latency_t highLatency{};
    highLatency.battery_remaining = UINT8_MAX;
    QVERIFY(_connection->send(MAVLINK_MSG_ID_HIGH_LATENCY, highLatency));
    QVERIFY(std::isnan(value("battery5.percentRemaining")));
    QCOMPARE(batteries->count(), 4);
}

void TelemetryFactGroupsTest::batteryValues_data()
{
    QTest::addColumn<QList<int>>("cells");
    QTest::addColumn<QList<int>>("extensionCells");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("marker"); // 1: every other field carries its "not known" value
    QTest::addColumn<int>("timeRemaining");
    QTest::addColumn<double>("voltage");
    QTest::addColumn<double>("power");
    QTest::addColumn<QString>("catalogue"); // the interface's language; empty: English
    QTest::addColumn<QString>("timeText");

    QTest::newRow("cells stop at the first unused") << QList<int>{3700, 3700, 65535, 3700} << QList<int>{} << 150 << 0 << 59
                                                    << 7.4 << 11.1 << QString() << "00H:00M:59S";
    QTest::newRow("ten cells and an extension cell")
        << QList<int>{3600, 3600, 3600, 3600, 3600, 3600, 3600, 3600, 3600, 3600} << QList<int>{3600, 0, 4000} << 100 << 0
        << 7384 << 39.6 << 39.6 << QString() << "02H:03M:04S";
    QTest::newRow("first cell unused") << QList<int>{65535, 3700} << QList<int>{3600} << 100 << 0 << 360000 << kTelemetryNaN << kTelemetryNaN
                                       << QString() << "100H:00M:00S";
    QTest::newRow("markers") << QList<int>{4000} << QList<int>{} << -1 << 1 << 0 << 4.0 << kTelemetryNaN << QString()
                             << QStringLiteral("\u2013\u2013:\u2013\u2013:\u2013\u2013");
    QTest::newRow("time in Ukrainian") << QList<int>{3700, 3700} << QList<int>{} << 150 << 0 << 1260 << 7.4 << 11.1
                                       << "zvr_source_uk_UA.qm" << QStringLiteral("00 год 21 хв 00 с");
}

void TelemetryFactGroupsTest::batteryValues()
{
    QFETCH(QList<int>, cells);
    QFETCH(QList<int>, extensionCells);
    QFETCH(int, current);
    QFETCH(int, marker);
    QFETCH(int, timeRemaining);
    QFETCH(double, voltage);
    QFETCH(double, power);
    QFETCH(QString, catalogue);
    QFETCH(QString, timeText);

    const TestCatalogue language(catalogue);
    QVERIFY(language.ok(catalogue));

    mavlink_battery_status_t status = batteryStatus(7, {});
    for (int i = 0; i < cells.count(); ++i) {
        status.voltages[i] = static_cast<uint16_t>(cells[i]);
    }
    for (int i = 0; i < extensionCells.count(); ++i) {
        status.voltages_ext[i] = static_cast<uint16_t>(extensionCells[i]);
    }
    status.current_battery = static_cast<int16_t>(current);
    status.temperature = marker ? INT16_MAX : 2550;
    status.current_consumed = marker ? -1 : 1200;
    status.battery_remaining = static_cast<int8_t>(marker ? -1 : 80);
    status.time_remaining = timeRemaining;
    status.charge_state = MAV_BATTERY_CHARGE_STATE_LOW;
    QVERIFY(_connection->send(MAVLINK_MSG_ID_BATTERY_STATUS, status));

    QVERIFY2(same(value("battery7.voltage"), voltage), qPrintable(QString::number(value("battery7.voltage"))));
    QVERIFY2(same(value("battery7.instantPower"), power), qPrintable(QString::number(value("battery7.instantPower"))));
    QCOMPARE(_vehicle->getFact("battery7.timeRemainingStr")->rawValue().toString(), timeText);
    QCOMPARE(value("battery7.chargeState"), double(MAV_BATTERY_CHARGE_STATE_LOW));
    QVERIFY(same(value("battery7.temperature"), marker ? kTelemetryNaN : 25.5));
    QVERIFY(same(value("battery7.mahConsumed"), marker ? kTelemetryNaN : 1200.0));
    QVERIFY(same(value("battery7.percentRemaining"), marker ? kTelemetryNaN : 80.0));
    QVERIFY(same(value("battery7.current"), current == -1 ? kTelemetryNaN : current / 100.0));
}

void TelemetryFactGroupsTest::escListCreatesBlocksOfFour()
{
    QmlObjectListModel *escs = _vehicle->telemetryFactGroups()->escs();
    QCOMPARE(escs->count(), 0);

    mavlink_esc_status_t status{};
    status.index = 4;
    for (int i = 0; i < 4; ++i) {
        status.rpm[i] = 1000 * (i + 1);
        status.current[i] = 1.5f * (i + 1);
        status.voltage[i] = 12.0f + i;
    }
    QVERIFY(_connection->send(MAVLINK_MSG_ID_ESC_STATUS, status));
    QCOMPARE(rowIds(escs), (QList<uint32_t>{4, 5, 6, 7}));
    QVERIFY(_vehicle->factGroupNames().contains(QStringLiteral("escStatus7")));
    QCOMPARE(value("escStatus6.rpm"), 3000.0);
    QVERIFY(same(value("escStatus6.current"), 4.5));
    QVERIFY(same(value("escStatus6.voltage"), 14.0));

    mavlink_esc_info_t info{};
    info.index = 4;
    info.count = 8;
    info.connection_type = ESC_CONNECTION_TYPE_DSHOT;
    info.info = 0x0F;
    info.failure_flags[2] = ESC_FAILURE_OVER_TEMPERATURE;
    info.error_count[2] = 17;
    info.temperature[2] = 2512;
    QVERIFY(_connection->send(MAVLINK_MSG_ID_ESC_INFO, info));
    QCOMPARE(value("escStatus6.failureFlags"), double(ESC_FAILURE_OVER_TEMPERATURE));
    QCOMPARE(value("escStatus6.errorCount"), 17.0);
    QCOMPARE(value("escStatus6.temperature"), 2512.0);
    QVERIFY(same(_vehicle->getFact("escStatus6.temperature")->cookedValue().toDouble(), 25.12));
    QCOMPARE(value("escStatus5.errorCount"), 0.0);

    // Index 0 is the last payload byte, so this frame arrives trimmed.
    status.index = 0;
    status.rpm[2] = 1;
    QVERIFY(_connection->send(MAVLINK_MSG_ID_ESC_STATUS, status));
    QCOMPARE(rowIds(escs), (QList<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    QCOMPARE(value("escStatus2.rpm"), 1.0);
    QCOMPARE(value("escStatus6.rpm"), 3000.0);
}

void TelemetryFactGroupsTest::gpsReceivers()
{
    mavlink_gps_raw_int_t gps{};
    gps.lat = 473977420;
    gps.lon = 85455940;
    gps.eph = UINT16_MAX;
    gps.epv = 150;
    gps.cog = 9000;
    gps.satellites_visible = UINT8_MAX;
    gps.fix_type = GPS_FIX_TYPE_RTK_FIXED;
    // yaw 0 and the other extension fields zero: the frame arrives trimmed.
    QVERIFY(_connection->send(MAVLINK_MSG_ID_GPS_RAW_INT, gps));
    QVERIFY(same(value("gps.lat"), 47.397742));
    QCOMPARE(value("gps.count"), 0.0);
    QVERIFY(std::isnan(value("gps.hdop")));
    QVERIFY(same(value("gps.vdop"), 1.5));
    QVERIFY(same(value("gps.courseOverGround"), 90.0));
    QCOMPARE(value("gps.yaw"), 0.0);
    QCOMPARE(value("gps.lock"), 6.0);
    QVERIFY(_vehicle->getFact("gps.mgrs")->rawValue().toString().startsWith(QLatin1String("32T")));
    QVERIFY(std::isnan(value("gps2.lat")));

    mavlink_gps2_raw_t gps2{};
    gps2.lat = -338688000;
    gps2.lon = 1512093000;
    gps2.eph = 80;
    gps2.yaw = UINT16_MAX;
    gps2.satellites_visible = 9;
    gps2.fix_type = GPS_FIX_TYPE_3D_FIX;
    QVERIFY(_connection->send(MAVLINK_MSG_ID_GPS2_RAW, gps2));
    QVERIFY(same(value("gps2.lat"), -33.8688));
    QVERIFY(std::isnan(value("gps2.yaw")));
    QCOMPARE(value("gps2.count"), 9.0);
    QVERIFY(same(value("gps.lat"), 47.397742));

    // The high-latency messages carry position but no fix type.
    mavlink_high_latency2_t highLatency2{};
    highLatency2.latitude = 100000000;
    highLatency2.eph = 12;
    highLatency2.epv = UINT8_MAX;
    QVERIFY(_connection->send(MAVLINK_MSG_ID_HIGH_LATENCY2, highLatency2));
    QVERIFY(same(value("gps.lat"), 10.0));
    QVERIFY(same(value("gps.hdop"), 1.2));
    QVERIFY(std::isnan(value("gps.vdop")));
    QCOMPARE(value("gps.lock"), 6.0);
    QVERIFY(same(value("gps2.lat"), -33.8688));
    mavlink_high_latency_t highLatency{};
    highLatency.latitude = 200000000;
    QVERIFY(_connection->send(MAVLINK_MSG_ID_HIGH_LATENCY, highLatency));
    QVERIFY(same(value("gps.lat"), 20.0));
    QCOMPARE(value("gps.lock"), 6.0);

    // GNSS_INTEGRITY goes to the receiver of its id only.
    auto *second = qobject_cast<VehicleGPSFactGroup *>(_vehicle->getFactGroup("gps2"));
    QVERIFY(second);
    QSignalSpy received(second, &VehicleGPSFactGroup::gnssIntegrityReceived);
    mavlink_gnss_integrity_t message = integrity(1, 3, 2, 4);
    message.system_errors = 5;
    message.system_status_summary = 7;
    QVERIFY(_connection->send(MAVLINK_MSG_ID_GNSS_INTEGRITY, message));
    QCOMPARE(received.count(), 1);
    QCOMPARE(value("gps2.spoofingState"), 3.0);
    QCOMPARE(value("gps2.systemErrors"), 5.0);
    QCOMPARE(value("gps2.systemQuality"), 7.0);
    QCOMPARE(value("gps.spoofingState"), 255.0);
    QCOMPARE(value("gpsAggregate.spoofingState"), 3.0);
    QCOMPARE(value("gpsAggregate.isStale"), 0.0);
}

void TelemetryFactGroupsTest::gpsAggregateMerge_data()
{
    QTest::addColumn<QList<int>>("first");  // spoofing, jamming, authentication
    QTest::addColumn<QList<int>>("second"); // empty: no second receiver
    QTest::addColumn<QList<int>>("merged");

    QTest::newRow("worst spoofing and jamming") << QList<int>{3, 1, 255} << QList<int>{255, 2, 255} << QList<int>{3, 2, 255};
    QTest::newRow("error beats ok") << QList<int>{0, 0, 3} << QList<int>{0, 0, 2} << QList<int>{0, 0, 2};
    QTest::newRow("initializing beats disabled") << QList<int>{0, 0, 1} << QList<int>{0, 0, 4} << QList<int>{0, 0, 1};
    QTest::newRow("disabled beats unknown") << QList<int>{0, 0, 0} << QList<int>{0, 0, 4} << QList<int>{0, 0, 4};
    QTest::newRow("unknown beats nothing") << QList<int>{255, 255, 255} << QList<int>{1, 1, 0} << QList<int>{1, 1, 0};
    QTest::newRow("nothing on both") << QList<int>{255, 255, 255} << QList<int>{255, 255, 255} << QList<int>{255, 255, 255};
    QTest::newRow("no second receiver") << QList<int>{2, 1, 4} << QList<int>{} << QList<int>{2, 1, 4};
}

void TelemetryFactGroupsTest::gpsAggregateMerge()
{
    QFETCH(QList<int>, first);
    QFETCH(QList<int>, second);
    QFETCH(QList<int>, merged);

    // Receivers of their own, fed the frames the generated library packs.
    auto feed = [](VehicleGPSFactGroup &gps, uint8_t id, const QList<int> &states) {
        mavlink_gnss_integrity_t payload = integrity(id, static_cast<uint8_t>(states[0]), static_cast<uint8_t>(states[1]),
                                                     static_cast<uint8_t>(states[2]));
        mavlink_message_t message{};
        mavlink_msg_gnss_integrity_encode(1, 1, &message, &payload);
        gps.handleMessage(nullptr, message);
    };
    VehicleGPSFactGroup gps1;
    VehicleGPSFactGroup gps2;
    feed(gps1, 0, first);
    VehicleGPSAggregateFactGroup aggregate;
    if (second.isEmpty()) {
        aggregate.bindToGps(&gps1, nullptr);
    } else {
        feed(gps2, 0, second);
        aggregate.bindToGps(&gps1, &gps2);
    }
    QCOMPARE((QList<int>{aggregate.spoofingState()->rawValue().toInt(), aggregate.jammingState()->rawValue().toInt(),
                         aggregate.authenticationState()->rawValue().toInt()}),
             merged);
}

void TelemetryFactGroupsTest::gpsAggregateGoesStale()
{
    auto *aggregate = qobject_cast<VehicleGPSAggregateFactGroup *>(_vehicle->getFactGroup("gpsAggregate"));
    QVERIFY(aggregate);
    aggregate->setStaleTimeout(200);

    QVERIFY(_connection->send(MAVLINK_MSG_ID_GNSS_INTEGRITY, integrity(0, 2, 3, 3)));
    QCOMPARE(value("gpsAggregate.isStale"), 0.0);
    QCOMPARE(value("gpsAggregate.jammingState"), 3.0);
    QVERIFY(TestWait::until([this] { return value("gpsAggregate.isStale") == 1.0; }));
    QCOMPARE(value("gpsAggregate.spoofingState"), 255.0);
    QCOMPARE(value("gpsAggregate.jammingState"), 255.0);
    QCOMPARE(value("gpsAggregate.authenticationState"), 255.0);
    QCOMPARE(value("gps.jammingState"), 3.0);

    // A receiver id of neither receiver changes nothing.
    QVERIFY(_connection->send(MAVLINK_MSG_ID_GNSS_INTEGRITY, integrity(2, 1, 1, 1)));
    QCOMPARE(value("gpsAggregate.isStale"), 1.0);
    QCOMPARE(value("gps.jammingState"), 3.0);
    aggregate->setStaleTimeout(VehicleGPSAggregateFactGroup::kStaleTimeoutMsecs);
}

void TelemetryFactGroupsTest::radioStatus_data()
{
    QTest::addColumn<int>("systemId");
    QTest::addColumn<int>("componentId");
    QTest::addColumn<int>("rssi");
    QTest::addColumn<int>("lrssi");

    QTest::newRow("SiK 200") << 51 << 68 << 200 << -22;
    QTest::newRow("SiK 0 clamped") << 51 << 68 << 0 << -120;
    QTest::newRow("SiK 255 clamped") << 51 << 68 << 255 << 0;
    QTest::newRow("vehicle's own radio, signed dBm") << 1 << 1 << 200 << -56;
}

void TelemetryFactGroupsTest::radioStatus()
{
    QFETCH(int, systemId);
    QFETCH(int, componentId);
    QFETCH(int, rssi);
    QFETCH(int, lrssi);

    mavlink_radio_status_t status{};
    status.rssi = static_cast<uint8_t>(rssi);
    status.remrssi = static_cast<uint8_t>(rssi);
    status.noise = 200;
    status.remnoise = 10;
    status.rxerrors = 3;
    status.txbuf = 90;
    QVERIFY(sendAs(MAVLINK_MSG_ID_RADIO_STATUS, payloadBytes(status), systemId, componentId));
    QCOMPARE(value("radioStatus.lrssi"), double(lrssi));
    QCOMPARE(value("radioStatus.rrssi"), double(lrssi));
    QCOMPARE(value("radioStatus.lNoise"), -56.0);
    QCOMPARE(value("radioStatus.rNoise"), 10.0);
    QCOMPARE(value("radioStatus.rxErrors"), 3.0);
    QCOMPARE(value("radioStatus.txBuffer"), 90.0);
}

void TelemetryFactGroupsTest::distanceSensorEfiAndGenerator()
{
    mavlink_distance_sensor_t sensor{};
    sensor.orientation = MAV_SENSOR_ROTATION_PITCH_270;
    sensor.current_distance = 150;
    sensor.min_distance = 20;
    sensor.max_distance = 4000;
    QVERIFY(_connection->send(MAVLINK_MSG_ID_DISTANCE_SENSOR, sensor));
    QVERIFY(same(value("distanceSensor.rotationPitch270"), 1.5));
    QVERIFY(same(value("distanceSensor.maxDistance"), 40.0));
    sensor.orientation = MAV_SENSOR_ROTATION_ROLL_180;
    sensor.current_distance = 999;
    sensor.max_distance = 1000;
    QVERIFY(_connection->send(MAVLINK_MSG_ID_DISTANCE_SENSOR, sensor));
    QVERIFY(same(value("distanceSensor.rotationPitch270"), 1.5));
    QVERIFY(std::isnan(value("distanceSensor.rotationNone")));
    QVERIFY(same(value("distanceSensor.maxDistance"), 10.0));

    mavlink_efi_status_t efi{};
    efi.health = 127;
    efi.rpm = 5200.0f;
    efi.ignition_voltage = 12.5f;
    efi.fuel_pressure = 300.0f;
    QVERIFY(_connection->send(MAVLINK_MSG_ID_EFI_STATUS, efi));
    // The unknown health leaves the int8 fact without a value: shown missing, 0 to a number reader.
    QCOMPARE(value("efi.health"), 0.0);
    QCOMPARE(_vehicle->getFact("efi.health")->enumOrValueString(), kMissing);
    QVERIFY(same(value("efi.ignVoltage"), 12.5));
    // An older sender's frame ends before the extension fields.
    efi.health = 1;
    QVERIFY(_connection->send(MAVLINK_MSG_ID_EFI_STATUS, payloadBytes(efi).left(65)));
    QCOMPARE(value("efi.health"), 1.0);
    QVERIFY(same(value("efi.rpm"), 5200.0));
    QCOMPARE(value("efi.ignVoltage"), 0.0);
    QCOMPARE(value("efi.fuelPressure"), 0.0);

    auto *generatorGroup = qobject_cast<VehicleGeneratorFactGroup *>(_vehicle->getFactGroup("generator"));
    QVERIFY(generatorGroup);
    QSignalSpy flagsChanged(generatorGroup, &VehicleGeneratorFactGroup::flagsListGeneratorChanged);
    mavlink_generator_status_t generator{};
    generator.status = 5;
    generator.generator_speed = UINT16_MAX;
    generator.runtime = UINT32_MAX;
    generator.rectifier_temperature = INT16_MAX;
    generator.generator_temperature = 61;
    generator.bus_voltage = 48.5f;
    QVERIFY(_connection->send(MAVLINK_MSG_ID_GENERATOR_STATUS, generator));
    // Integer facts: a field's reserved "not known" value leaves them without a value.
    QCOMPARE(value("generator.genSpeed"), 0.0);
    QCOMPARE(value("generator.runtime"), 0.0);
    QCOMPARE(value("generator.rectifierTemp"), 0.0);
    QCOMPARE(_vehicle->getFact("generator.rectifierTemp")->enumOrValueString(), kMissing);
    QCOMPARE(_vehicle->getFact("generator.genTemp")->enumOrValueString(), QStringLiteral("61"));
    QCOMPARE(value("generator.genTemp"), 61.0);
    QVERIFY(same(value("generator.busVoltage"), 48.5));
    QCOMPARE(flagsChanged.count(), 1);
    QVariantList expected{1, 0, 1};
    while (expected.count() < 23) {
        expected.append(0);
    }
    QCOMPARE(generatorGroup->flagsListGenerator(), expected);
    QVERIFY(_connection->send(MAVLINK_MSG_ID_GENERATOR_STATUS, generator));
    QCOMPARE(flagsChanged.count(), 1);
}

void TelemetryFactGroupsTest::ekfAndEstimatorFlags()
{
    const QStringList ekfFlags = {"attitude", "velocityHoriz", "velocityVert", "posHorizRel", "posHorizAbs", "posVertAbs",
                                  "posVertAgl", "constPosMode", "predPosHorizRel", "predPosHorizAbs", "gpsGlitching",
                                  "uninitialized"};
    auto checkFlags = [this](const QString &group, const QStringList &names, const QStringList &set) {
        for (const QString &name : names) {
            const bool expected = set.contains(name);
            if (value(group + QLatin1Char('.') + name) != (expected ? 1.0 : 0.0)) {
                return name;
            }
        }
        return QString();
    };

    mavlink_ekf_status_report_t report{};
    report.flags = 0x8001;
    report.velocity_variance = 0.25f;
    QVERIFY(_connection->send(MAVLINK_MSG_ID_EKF_STATUS_REPORT, report));
    QCOMPARE(checkFlags(QStringLiteral("ekfStatus"), ekfFlags, {"attitude", "gpsGlitching"}), QString());
    QVERIFY(same(value("ekfStatus.velocityVariance"), 0.25));
    report.flags = 0x0400;
    QVERIFY(_connection->send(MAVLINK_MSG_ID_EKF_STATUS_REPORT, report));
    QCOMPARE(checkFlags(QStringLiteral("ekfStatus"), ekfFlags, {"uninitialized"}), QString());

    const QStringList estimatorFlags = {"goodAttitudeEsimate", "goodHorizVelEstimate", "goodVertVelEstimate",
                                        "goodHorizPosRelEstimate", "goodHorizPosAbsEstimate", "goodVertPosAbsEstimate",
                                        "goodVertPosAGLEstimate", "goodConstPosModeEstimate", "goodPredHorizPosRelEstimate",
                                        "goodPredHorizPosAbsEstimate", "gpsGlitch", "accelError"};
    mavlink_estimator_status_t status{};
    status.flags = 0x0001;
    status.mag_ratio = 0.5f;
    QVERIFY(_connection->send(MAVLINK_MSG_ID_ESTIMATOR_STATUS, status));
    QCOMPARE(checkFlags(QStringLiteral("estimatorStatus"), estimatorFlags, {"goodAttitudeEsimate"}), QString());
    QVERIFY(same(value("estimatorStatus.magRatio"), 0.5));
    status.flags = 0x0C00;
    QVERIFY(_connection->send(MAVLINK_MSG_ID_ESTIMATOR_STATUS, status));
    QCOMPARE(checkFlags(QStringLiteral("estimatorStatus"), estimatorFlags, {"gpsGlitch", "accelError"}), QString());

    // QML spells the first flag correctly; the fact keeps its historical name.
    FactGroup *estimator = _vehicle->getFactGroup("estimatorStatus");
    QCOMPARE(estimator->property("goodAttitudeEstimate").value<Fact *>(), estimator->getFact("goodAttitudeEsimate"));
}

void TelemetryFactGroupsTest::attitudeSetpoint_data()
{
    QTest::addColumn<double>("roll");
    QTest::addColumn<double>("pitch");
    QTest::addColumn<double>("yaw");
    QTest::addColumn<double>("expectedRoll");
    QTest::addColumn<double>("expectedYaw");

    QTest::newRow("identity") << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("yaw -90 reads 270") << 0.0 << 0.0 << -90.0 << 0.0 << 270.0;
    QTest::newRow("banked and turned") << 20.0 << 10.0 << 135.0 << 20.0 << 135.0;
    // Straight up, roll and yaw turn about one axis: the roll is folded into the yaw.
    QTest::newRow("pitch 90, rounding past asin's range") << 30.0 << 90.0 << 0.0 << 0.0 << 330.0;
    QTest::newRow("pitch -90 keeps the heading") << 0.0 << -90.0 << 40.0 << 0.0 << 40.0;
}

void TelemetryFactGroupsTest::attitudeSetpoint()
{
    QFETCH(double, roll);
    QFETCH(double, pitch);
    QFETCH(double, yaw);
    QFETCH(double, expectedRoll);
    QFETCH(double, expectedYaw);

    const double r = qDegreesToRadians(roll) / 2;
    const double p = qDegreesToRadians(pitch) / 2;
    const double y = qDegreesToRadians(yaw) / 2;
    mavlink_attitude_target_t target{};
    target.q[0] = static_cast<float>(std::cos(r) * std::cos(p) * std::cos(y) + std::sin(r) * std::sin(p) * std::sin(y));
    target.q[1] = static_cast<float>(std::sin(r) * std::cos(p) * std::cos(y) - std::cos(r) * std::sin(p) * std::sin(y));
    target.q[2] = static_cast<float>(std::cos(r) * std::sin(p) * std::cos(y) + std::sin(r) * std::cos(p) * std::sin(y));
    target.q[3] = static_cast<float>(std::cos(r) * std::cos(p) * std::sin(y) - std::sin(r) * std::sin(p) * std::cos(y));
    target.body_yaw_rate = 1.0f;
    QVERIFY(_connection->send(MAVLINK_MSG_ID_ATTITUDE_TARGET, target));

    const auto near = [](double actual, double expected, double tolerance) {
        return std::fabs(actual - expected) < tolerance;
    };
    QVERIFY2(near(value("setpoint.roll"), expectedRoll, 0.05), qPrintable(QString::number(value("setpoint.roll"))));
    QVERIFY2(near(value("setpoint.pitch"), pitch, 0.05), qPrintable(QString::number(value("setpoint.pitch"))));
    const double actualYaw = value("setpoint.yaw");
    QVERIFY2(near(actualYaw, expectedYaw, 0.5) || near(actualYaw + 360.0, expectedYaw, 0.5),
             qPrintable(QString::number(actualYaw)));
    QVERIFY(actualYaw >= 0.0 && actualYaw < 360.0);
    if (std::fabs(pitch) == 90.0) {
        QCOMPARE(value("setpoint.roll"), 0.0);
    }
    QVERIFY(same(value("setpoint.yawRate"), 57.29578));
}

void TelemetryFactGroupsTest::environment()
{
    mavlink_wind_t wind{};
    wind.direction = -90.0f;
    wind.speed = 4.0f;
    wind.speed_z = -0.5f;
    QVERIFY(_connection->send(MAVLINK_MSG_ID_WIND, wind));
    QVERIFY(same(value("wind.direction"), 270.0));
    QVERIFY(same(value("wind.verticalSpeed"), -0.5));

    // Air moving towards the west (negative east component) comes from the east.
    mavlink_wind_cov_t windCov{};
    windCov.wind_x = 0.0f;
    windCov.wind_y = -3.0f;
    QVERIFY(_connection->send(MAVLINK_MSG_ID_WIND_COV, windCov));
    QVERIFY2(same(value("wind.direction"), 90.0), qPrintable(QString::number(value("wind.direction"))));
    QVERIFY(same(value("wind.speed"), 3.0));
    QCOMPARE(value("wind.verticalSpeed"), 0.0);

    mavlink_high_latency2_t highLatency2{};
    highLatency2.wind_heading = 45;
    highLatency2.windspeed = 25;
    QVERIFY(_connection->send(MAVLINK_MSG_ID_HIGH_LATENCY2, highLatency2));
    QVERIFY(same(value("wind.direction"), 90.0));
    QVERIFY(same(value("wind.speed"), 5.0));
    // HIGH_LATENCY has no wind to report.
    mavlink_high_latency_t highLatency{};
    highLatency.airspeed = 40;
    highLatency.temperature_air = -7;
    QVERIFY(_connection->send(MAVLINK_MSG_ID_HIGH_LATENCY, highLatency));
    QVERIFY(same(value("wind.speed"), 5.0));
    QCOMPARE(value("temperature.temperature1"), -7.0);

    mavlink_scaled_pressure2_t pressure{};
    pressure.temperature = -1234;
    QVERIFY(_connection->send(MAVLINK_MSG_ID_SCALED_PRESSURE2, pressure));
    QVERIFY(same(value("temperature.temperature2"), -12.34));
    QCOMPARE(value("temperature.temperature1"), -7.0);

    mavlink_hygrometer_sensor_t hygrometer{};
    hygrometer.temperature = 2150;
    hygrometer.humidity = 4525;
    hygrometer.id = 2;
    QVERIFY(_connection->send(MAVLINK_MSG_ID_HYGROMETER_SENSOR, hygrometer));
    QVERIFY(same(value("hygrometer.temperature"), 21.5));
    QVERIFY(same(value("hygrometer.humidity"), 45.25));
    QCOMPARE(value("hygrometer.hygrometerid"), 2.0);
    QCOMPARE(_vehicle->getFactGroup("hygrometer")->property("hygroHumi").value<Fact *>(),
             _vehicle->getFact("hygrometer.humidity"));

    mavlink_vibration_t vibration{};
    vibration.vibration_x = 12.5f;
    vibration.clipping_2 = 4000000000u;
    QVERIFY(_connection->send(MAVLINK_MSG_ID_VIBRATION, vibration));
    QVERIFY(same(value("vibration.xAxis"), 12.5));
    QCOMPARE(value("vibration.clipCount3"), 4000000000.0);

    FactGroup *rpm = _vehicle->getFactGroup("rpm");
    mavlink_raw_rpm_t rawRpm{};
    rawRpm.index = 5;
    rawRpm.frequency = 900.0f;
    QVERIFY(_connection->send(MAVLINK_MSG_ID_RAW_RPM, rawRpm));
    QVERIFY(rpm->telemetryAvailable());
    for (const char *name : {"rpm.rpm1", "rpm.rpm2", "rpm.rpm3", "rpm.rpm4"}) {
        QVERIFY(std::isnan(value(QLatin1String(name))));
    }
    rawRpm.index = 2;
    QVERIFY(_connection->send(MAVLINK_MSG_ID_RAW_RPM, rawRpm));
    QCOMPARE(value("rpm.rpm3"), 900.0);
    mavlink_rpm_t sensorRpm{};
    sensorRpm.rpm1 = 1500.0f;
    sensorRpm.rpm2 = 1600.0f;
    QVERIFY(_connection->send(MAVLINK_MSG_ID_RPM, sensorRpm));
    QCOMPARE(value("rpm.rpmSensor2"), 1600.0);
    QCOMPARE(value("rpm.rpm3"), 900.0);

    mavlink_local_position_ned_t position{};
    position.x = 1.5f;
    position.vz = -2.0f;
    QVERIFY(_connection->send(MAVLINK_MSG_ID_LOCAL_POSITION_NED, position));
    QVERIFY(same(value("localPosition.x"), 1.5));
    QVERIFY(same(value("localPosition.vz"), -2.0));
    QVERIFY(std::isnan(value("localPositionSetpoint.x")));
}

void TelemetryFactGroupsTest::clockTicks()
{
    VehicleClockFactGroup clock;
    QCOMPARE(clock.getFact("currentTime")->rawValue().toString(), QString());
    QVERIFY(!clock.telemetryAvailable());
    QSignalSpy available(&clock, &FactGroup::telemetryAvailableChanged);
    QVERIFY(TestWait::forSignals(available));
    static const QRegularExpression time(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    QVERIFY(time.match(clock.getFact("currentTime")->rawValue().toString()).hasMatch());
    QVERIFY(time.match(clock.getFact("currentUTCTime")->rawValue().toString()).hasMatch());
    QVERIFY(!clock.getFact("currentDate")->rawValue().toString().isEmpty());
}

ZVR_VEHICLE_TEST_MAIN(TelemetryFactGroupsTest)
#include "TelemetryFactGroupsTest.moc"
