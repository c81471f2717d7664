#include "ConnectedSimulatedVehicle.h"
#include "TestWait.h"

#include "RemoteIDManager.h"
#include "RemoteIDSettings.h"
#include "ZVRPositionManager.h"

#include <QtPositioning/QGeoPositionInfo>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <QtCore/QDeadlineTimer>

#include <cstring>

using namespace ConnectedSimulatedVehicle;

namespace {

// A quarter of the real timings: the device counts as lost after 625 ms of silence, and
// messages go out every 250 ms.
constexpr std::chrono::milliseconds kOdidTimeout(RemoteIDManager::kOdidTimeoutMSecs / 4);
constexpr std::chrono::milliseconds kSendInterval(RemoteIDManager::kSendIntervalMSecs / 4);

template<typename Payload>
QList<Payload> sent(const SimulatedVehicle &sim, uint32_t messageId, void (*decode)(const mavlink_message_t *, Payload *))
{
    QList<Payload> found;
    for (const mavlink_message_t &message : sim.received()) {
        if (message.msgid == messageId) {
            Payload payload;
            decode(&message, &payload);
            found.append(payload);
        }
    }
    return found;
}

QList<mavlink_open_drone_id_system_t> systems(const SimulatedVehicle &sim)
{
    return sent(sim, MAVLINK_MSG_ID_OPEN_DRONE_ID_SYSTEM, mavlink_msg_open_drone_id_system_decode);
}

QList<mavlink_open_drone_id_self_id_t> selfIds(const SimulatedVehicle &sim)
{
    return sent(sim, MAVLINK_MSG_ID_OPEN_DRONE_ID_SELF_ID, mavlink_msg_open_drone_id_self_id_decode);
}

} // namespace

class RemoteIDManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void fieldHelpers();
    void init();
    void cleanup();
    void foreignArmStatusIgnored();
    void heardThenLost();
    void armStatusErrors();
    void fixedPosition_data();
    void fixedPosition();
    void livePosition_data();
    void livePosition();
    void operatorIdByRegion_data();
    void operatorIdByRegion();
    void basicIdCut();
    void emergencyKeepsSelfIdGoing();

private:
    // Sends an arm status and waits until the vehicle has handled it.
    void _armStatus(uint8_t status, const QByteArray &error = {}, int componentId = MAV_COMP_ID_ODID_TXRX_1,
                    int systemId = -1);
    void _waitForSystemMessages(int count);

    std::unique_ptr<Connection> _connection;
    RemoteIDManager *_manager = nullptr;
    RemoteIDSettings *_settings = nullptr;
};

void RemoteIDManagerTest::fieldHelpers()
{
    QCOMPARE(RemoteIDManager::odidTimestamp(QDateTime(QDate(2019, 1, 1), QTime(0, 0, 10), Qt::UTC)), 10u);
    QCOMPARE(RemoteIDManager::fixedField(QStringLiteral("abc"), 5), QByteArray("abc\0\0", 5));
    QCOMPARE(RemoteIDManager::fixedField(QStringLiteral("abcdefgh"), 5), QByteArray("abcde"));
}

void RemoteIDManagerTest::init()
{
    _connection = std::make_unique<Connection>();
    QVERIFY(_connection->connect());
    _manager = _connection->vehicle->remoteIDManager();
    QVERIFY(_manager);
    _manager->setTimings(kOdidTimeout, kSendInterval);
    _settings = SettingsManager::instance()->remoteIDSettings();
    _settings->region()->setRawValue(int(RemoteIDSettings::EU));
    _settings->locationType()->setRawValue(int(RemoteIDSettings::FIXED));
    _settings->latitudeFixed()->setRawValue(47.5);
    _settings->longitudeFixed()->setRawValue(8.5);
    _settings->altitudeFixed()->setRawValue(400.0);
    _settings->sendBasicID()->setRawValue(false);
    _settings->sendSelfID()->setRawValue(false);
    _settings->sendOperatorID()->setRawValue(false);
    _settings->operatorIDEU()->setRawValue(QString());
    _settings->operatorIDFAA()->setRawValue(QString());
}

void RemoteIDManagerTest::cleanup()
{
    _connection.reset();
}

void RemoteIDManagerTest::_armStatus(uint8_t status, const QByteArray &error, int componentId, int systemId)
{
    mavlink_open_drone_id_arm_status_t armStatus{};
    armStatus.status = status;
    std::memcpy(armStatus.error, error.constData(), std::min<size_t>(error.size(), sizeof(armStatus.error)));
    QSignalSpy seen(_connection->vehicle, &Vehicle::mavlinkMessageReceived);
    _connection->sim.sendPayload(MAVLINK_MSG_ID_OPEN_DRONE_ID_ARM_STATUS, armStatus, systemId, componentId);
    // A marker from the vehicle itself: once it is through, the arm status is too.
    mavlink_named_value_int_t marker{};
    _connection->sim.sendPayload(MAVLINK_MSG_ID_NAMED_VALUE_INT, marker);
    QVERIFY(TestWait::until([&] {
        for (const QList<QVariant> &args : seen) {
            if (args.first().value<mavlink_message_t>().msgid == MAVLINK_MSG_ID_NAMED_VALUE_INT) {
                return true;
            }
        }
        return false;
    }));
}

void RemoteIDManagerTest::_waitForSystemMessages(int count)
{
    QDeadlineTimer deadline(kWaitMs);
    while (systems(_connection->sim).count() < count) {
        QVERIFY2(!deadline.hasExpired(), "no OPEN_DRONE_ID_SYSTEM");
        // Keeps the device heard while waiting.
        _armStatus(MAV_ODID_ARM_STATUS_GOOD_TO_ARM);
        QTest::qWait(static_cast<int>(kSendInterval.count()) / 2);
    }
}

void RemoteIDManagerTest::foreignArmStatusIgnored()
{
    _armStatus(MAV_ODID_ARM_STATUS_GOOD_TO_ARM, {}, 2);
    _armStatus(MAV_ODID_ARM_STATUS_GOOD_TO_ARM, {}, MAV_COMP_ID_ODID_TXRX_1, 77);
    QVERIFY(!_manager->available());
    QVERIFY(!_manager->ridDeviceCommsGood());
    // Past three send intervals, and a round trip that brings in what they would have sent.
    QTest::qWait(static_cast<int>(3 * kSendInterval.count()));
    QVERIFY(ConnectedSimulatedVehicle::sendMarker(_connection->vehicle, _connection->sim));
    QVERIFY(systems(_connection->sim).isEmpty());
}

void RemoteIDManagerTest::heardThenLost()
{
    QSignalSpy comms(_manager, &RemoteIDManager::ridDeviceCommsGoodChanged);
    _armStatus(MAV_ODID_ARM_STATUS_GOOD_TO_ARM, {}, MAV_COMP_ID_AUTOPILOT1);
    QVERIFY(_manager->available());
    QVERIFY(_manager->ridDeviceCommsGood());
    QVERIFY(_manager->armStatusGoodToArm());

    // One system message a second while heard, none after the device falls silent.
    QTRY_VERIFY(!_manager->ridDeviceCommsGood());
    QCOMPARE(comms.count(), 2);
    const int count = systems(_connection->sim).count();
    QVERIFY(count >= 1);
    // Past three send intervals, and a round trip that brings in what they would have sent.
    QTest::qWait(static_cast<int>(3 * kSendInterval.count()));
    QVERIFY(ConnectedSimulatedVehicle::sendMarker(_connection->vehicle, _connection->sim));
    QCOMPARE(systems(_connection->sim).count(), count);
    QVERIFY(_manager->available());

    const mavlink_open_drone_id_system_t system = systems(_connection->sim).first();
    QCOMPARE(system.target_system, uint8_t(_connection->vehicle->id()));
    QCOMPARE(system.target_component, uint8_t(0));
    QCOMPARE(system.area_count, uint16_t(1));
    QCOMPARE(system.area_ceiling, -1000.0f);
    const qint64 now = QDateTime::currentSecsSinceEpoch() - 1546300800;
    QVERIFY(std::abs(static_cast<qint64>(system.timestamp) - now) < 60);
}

void RemoteIDManagerTest::armStatusErrors()
{
    _armStatus(MAV_ODID_ARM_STATUS_PRE_ARM_FAIL_GENERIC, "missing basic_id message");
    QVERIFY(_manager->vehicleReportsBasicIDMissing());
    QVERIFY(!_manager->armStatusGoodToArm());
    QCOMPARE(_manager->armStatusError(), QStringLiteral("missing basic_id message"));

    _armStatus(MAV_ODID_ARM_STATUS_GOOD_TO_ARM);
    QVERIFY(!_manager->vehicleReportsBasicIDMissing());
    QVERIFY(_manager->armStatusGoodToArm());
    QVERIFY(_manager->armStatusError().isEmpty());

    // A full field without a terminating zero is taken whole.
    const QByteArray fifty(50, 'x');
    _armStatus(MAV_ODID_ARM_STATUS_PRE_ARM_FAIL_GENERIC, fifty);
    QCOMPARE(_manager->armStatusError(), QString::fromLatin1(fifty));
    QVERIFY(!_manager->vehicleReportsBasicIDMissing());
}

void RemoteIDManagerTest::fixedPosition_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<bool>("usable");

    QTest::newRow("valid") << 47.5 << true;
    QTest::newRow("latitude 91") << 91.0 << false;
}

void RemoteIDManagerTest::fixedPosition()
{
    QFETCH(double, latitude);
    QFETCH(bool, usable);

    _settings->latitudeFixed()->setRawValue(latitude);
    _armStatus(MAV_ODID_ARM_STATUS_GOOD_TO_ARM);
    _waitForSystemMessages(1);
    QCOMPARE(_manager->gcsPositionUsable(), usable);

    const mavlink_open_drone_id_system_t system = systems(_connection->sim).last();
    QCOMPARE(system.operator_location_type, uint8_t(RemoteIDSettings::FIXED));
    if (usable) {
        QCOMPARE(system.operator_latitude, int32_t(475000000));
        QCOMPARE(system.operator_longitude, int32_t(85000000));
        QCOMPARE(system.operator_altitude_geo, 400.0f);
    } else {
        QCOMPARE(system.operator_latitude, 0);
        QCOMPARE(system.operator_longitude, 0);
        QCOMPARE(system.operator_altitude_geo, -1000.0f);
    }
}

void RemoteIDManagerTest::livePosition_data()
{
    QTest::addColumn<int>("region");
    QTest::addColumn<bool>("withAltitude");
    QTest::addColumn<int>("ageSecs");
    QTest::addColumn<bool>("usable");

    QTest::newRow("EU, 2D, fresh") << int(RemoteIDSettings::EU) << false << 0 << true;
    QTest::newRow("FAA, 2D, fresh") << int(RemoteIDSettings::FAA) << false << 0 << false;
    QTest::newRow("FAA, 3D, fresh") << int(RemoteIDSettings::FAA) << true << 0 << true;
    QTest::newRow("EU, 3D, 6 s old") << int(RemoteIDSettings::EU) << true << 6 << false;
}

void RemoteIDManagerTest::livePosition()
{
    QFETCH(int, region);
    QFETCH(bool, withAltitude);
    QFETCH(int, ageSecs);
    QFETCH(bool, usable);

    _settings->region()->setRawValue(region);
    _settings->locationType()->setRawValue(int(RemoteIDSettings::LIVE));
    const QGeoCoordinate position = withAltitude ? QGeoCoordinate(46.25, 7.25, 612.0) : QGeoCoordinate(46.25, 7.25);
    // Accuracies the ground position accepts, for both the fix and its altitude.
    QGeoPositionInfo update(position, QDateTime::currentDateTimeUtc().addSecs(-ageSecs));
    update.setAttribute(QGeoPositionInfo::HorizontalAccuracy, 3.0);
    update.setAttribute(QGeoPositionInfo::VerticalAccuracy, 3.0);
    ZVRPositionManager::instance()->_positionUpdated(update);

    _armStatus(MAV_ODID_ARM_STATUS_GOOD_TO_ARM);
    _waitForSystemMessages(1);
    QCOMPARE(_manager->gcsPositionUsable(), usable);
    const mavlink_open_drone_id_system_t system = systems(_connection->sim).last();
    QCOMPARE(system.operator_latitude, usable ? int32_t(462500000) : 0);
    QCOMPARE(system.operator_longitude, usable ? int32_t(72500000) : 0);
    QCOMPARE(system.operator_altitude_geo, usable && withAltitude ? 612.0f : -1000.0f);
}

void RemoteIDManagerTest::operatorIdByRegion_data()
{
    QTest::addColumn<int>("region");
    QTest::addColumn<bool>("sendOperatorID");
    QTest::addColumn<bool>("expected");

    QTest::newRow("EU, switch off") << int(RemoteIDSettings::EU) << false << true;
    QTest::newRow("FAA, switch off") << int(RemoteIDSettings::FAA) << false << false;
    QTest::newRow("FAA, switch on") << int(RemoteIDSettings::FAA) << true << true;
}

void RemoteIDManagerTest::operatorIdByRegion()
{
    QFETCH(int, region);
    QFETCH(bool, sendOperatorID);
    QFETCH(bool, expected);

    _settings->region()->setRawValue(region);
    _settings->locationType()->setRawValue(int(RemoteIDSettings::FIXED));
    _settings->operatorIDFAA()->setRawValue(QStringLiteral("FA3XYZ123456"));
    _settings->operatorIDEU()->setRawValue(QStringLiteral("FIN87astrdge12k8"));
    _settings->sendOperatorID()->setRawValue(sendOperatorID);
    if (expected) {
        QVERIFY(_settings->operatorIDValidForRegion());
    }

    _armStatus(MAV_ODID_ARM_STATUS_GOOD_TO_ARM);
    _waitForSystemMessages(2);
    const QList<mavlink_open_drone_id_operator_id_t> operatorIds =
        sent(_connection->sim, MAVLINK_MSG_ID_OPEN_DRONE_ID_OPERATOR_ID, mavlink_msg_open_drone_id_operator_id_decode);
    QCOMPARE(!operatorIds.isEmpty(), expected);
    if (expected) {
        const QString id = QString::fromLatin1(operatorIds.last().operator_id,
                                               qstrnlen(operatorIds.last().operator_id, 20));
        QCOMPARE(id, region == RemoteIDSettings::EU ? _settings->operatorIDEU()->rawValue().toString()
                                                    : QStringLiteral("FA3XYZ123456"));
    }
}

void RemoteIDManagerTest::basicIdCut()
{
    _settings->basicID()->setRawValue(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"));
    _settings->sendBasicID()->setRawValue(true);
    QVERIFY(_settings->basicIDValid());

    _armStatus(MAV_ODID_ARM_STATUS_GOOD_TO_ARM);
    // The basic ID follows the system message of its round: once the next round's system
    // message is through, so is it.
    _waitForSystemMessages(2);
    const QList<mavlink_open_drone_id_basic_id_t> basicIds =
        sent(_connection->sim, MAVLINK_MSG_ID_OPEN_DRONE_ID_BASIC_ID, mavlink_msg_open_drone_id_basic_id_decode);
    QVERIFY(!basicIds.isEmpty());
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(basicIds.last().uas_id), 20), QByteArray("ABCDEFGHIJKLMNOPQRST"));
}

void RemoteIDManagerTest::emergencyKeepsSelfIdGoing()
{
    _settings->selfIDType()->setRawValue(0);
    _settings->selfIDFree()->setRawValue(QStringLiteral("survey flight"));
    _settings->selfIDEmergency()->setRawValue(QStringLiteral("MAYDAY"));

    _armStatus(MAV_ODID_ARM_STATUS_GOOD_TO_ARM);
    _waitForSystemMessages(2);
    QVERIFY(selfIds(_connection->sim).isEmpty());

    QSignalSpy declared(_manager, &RemoteIDManager::emergencyDeclaredChanged);
    _manager->setEmergency(true);
    QVERIFY(_manager->emergencyDeclared());
    const int before = systems(_connection->sim).count();
    _waitForSystemMessages(before + 1);
    mavlink_open_drone_id_self_id_t selfId = selfIds(_connection->sim).last();
    QCOMPARE(selfId.description_type, uint8_t(MAV_ODID_DESC_TYPE_EMERGENCY));
    QCOMPARE(QString::fromLatin1(selfId.description, qstrnlen(selfId.description, 23)), QStringLiteral("MAYDAY"));

    _manager->setEmergency(false);
    _manager->setEmergency(false);
    QCOMPARE(declared.count(), 3);
    _connection->sim.clearReceived();
    _waitForSystemMessages(2);
    QVERIFY(selfIds(_connection->sim).count() >= 1);
    selfId = selfIds(_connection->sim).last();
    QCOMPARE(selfId.description_type, uint8_t(0));
    QCOMPARE(QString::fromLatin1(selfId.description, qstrnlen(selfId.description, 23)), QStringLiteral("survey flight"));
}

ZVR_VEHICLE_TEST_MAIN(RemoteIDManagerTest)
#include "RemoteIDManagerTest.moc"
