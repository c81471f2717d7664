#include "ConnectedSimulatedVehicle.h"
#include "TestWait.h"

#include "Fact.h"
#include "FactMetaData.h"
#include "ParameterManager.h"
#include "RCChannelMonitorController.h"
#include "RCToParamDialogController.h"
#include "ServoOutputMonitorController.h"

#include <cmath>
#include <cstring>

// The RC channel and servo monitors and the RC-to-parameter binding against a connected vehicle.
class RCControllersTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void channelMonitorCountsThenValues();
    void channelMonitorClampSwitch();
    void servoMonitor();
    void tuningFactStartValues();
    void readyOnVehicleAnswer();
    void validate_data();
    void validate();
    void paramMapReachesVehicle();

private:
    void _sendChannels(const QList<int> &values);
    // Every signal of a channel monitor as text, in the order emitted.
    static QStringList *_record(RCChannelMonitorController &monitor);

    ConnectedSimulatedVehicle::Connection _connection;
};

void RCControllersTest::initTestCase()
{
    QVERIFY(_connection.connect());
    QVERIFY(TestWait::until([this] { return MultiVehicleManager::instance()->activeVehicle() == _connection.vehicle; }));
}

void RCControllersTest::cleanupTestCase()
{
    _connection.disconnect();
}

void RCControllersTest::_sendChannels(const QList<int> &values)
{
    mavlink_rc_channels_t rc{};
    uint16_t *channels[] = {&rc.chan1_raw,  &rc.chan2_raw,  &rc.chan3_raw,  &rc.chan4_raw,  &rc.chan5_raw,  &rc.chan6_raw,
                            &rc.chan7_raw,  &rc.chan8_raw,  &rc.chan9_raw,  &rc.chan10_raw, &rc.chan11_raw, &rc.chan12_raw,
                            &rc.chan13_raw, &rc.chan14_raw, &rc.chan15_raw, &rc.chan16_raw, &rc.chan17_raw, &rc.chan18_raw};
    for (int i = 0; i < 18; ++i) {
        *channels[i] = i < values.size() ? static_cast<uint16_t>(values.at(i)) : UINT16_MAX;
    }
    rc.chancount = static_cast<uint8_t>(values.size());
    _connection.sim.sendPayload(MAVLINK_MSG_ID_RC_CHANNELS, rc);
}

QStringList *RCControllersTest::_record(RCChannelMonitorController &monitor)
{
    auto *log = new QStringList;
    connect(&monitor, &QObject::destroyed, [log] { delete log; });
    connect(&monitor, &RCChannelMonitorController::channelCountChanged, [log](int count) { log->append(QStringLiteral("count %1").arg(count)); });
    connect(&monitor, &RCChannelMonitorController::channelValueChanged,
            [log](int channel, int value) { log->append(QStringLiteral("%1=%2").arg(channel).arg(value)); });
    return log;
}

void RCControllersTest::channelMonitorCountsThenValues()
{
    RCChannelMonitorController monitor;
    QCOMPARE(monitor.vehicle(), _connection.vehicle);
    QStringList *log = _record(monitor);
    const QStringList values = {"0=1000", "1=1100", "2=1200", "3=1300", "4=1400", "5=1500", "6=1600", "7=1700"};

    _sendChannels({1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700});
    QVERIFY(TestWait::until([&] { return log->size() == 9; }));
    QCOMPARE(*log, QStringList{"count 8"} + values);
    QCOMPARE(monitor.channelCount(), 8);

    log->clear();
    _sendChannels({1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700});
    QVERIFY(TestWait::until([&] { return log->size() == 8; }));
    QCOMPARE(*log, values);

    log->clear();
    _sendChannels({});
    QVERIFY(TestWait::until([&] { return !log->isEmpty(); }));
    QCOMPARE(monitor.channelCount(), 0);
    // A later frame on the same link: once it shows, the empty one has been fully handled.
    _sendChannels({1234});
    QVERIFY2(TestWait::until([&] { return log->contains(QStringLiteral("0=1234")); }), qPrintable(log->join(u',')));
    QCOMPARE(*log, (QStringList{"count 0", "count 1", "0=1234"}));
}

void RCControllersTest::channelMonitorClampSwitch()
{
    RCChannelMonitorController monitor;
    QStringList *log = _record(monitor);
    QSignalSpy clampChanged(&monitor, &RCChannelMonitorController::clampValuesChanged);

    _sendChannels({900, 2100});
    QVERIFY(TestWait::until([&] { return log->size() == 3; }));
    QCOMPARE(*log, (QStringList{"count 2", "0=1000", "1=2000"}));

    monitor.setClampValues(false);
    monitor.setClampValues(false);
    QCOMPARE(clampChanged.count(), 1);
    log->clear();
    _sendChannels({900, 2100});
    _sendChannels({950, 2050});
    // A last frame of another count marks the end of what the two above caused.
    _sendChannels({1000});
    QVERIFY2(TestWait::until([&] { return log->contains(QStringLiteral("count 1")); }), qPrintable(log->join(u',')));
    QCOMPARE(*log, (QStringList{"0=900", "1=2100", "0=950", "1=2050", "count 1", "0=1000"}));
}

void RCControllersTest::servoMonitor()
{
    ServoOutputMonitorController monitor;
    QSignalSpy count(&monitor, &ServoOutputMonitorController::servoCountChanged);
    QSignalSpy values(&monitor, &ServoOutputMonitorController::servoValueChanged);
    QCOMPARE(monitor.servoValue(0), -1);
    QCOMPARE(monitor.servoCount(), 0);

    mavlink_servo_output_raw_t servos{};
    servos.servo1_raw = 1100;
    servos.servo2_raw = 1900;
    servos.servo16_raw = 1234;
    _connection.sim.sendPayload(MAVLINK_MSG_ID_SERVO_OUTPUT_RAW, servos);
    QVERIFY(TestWait::until([&] { return values.count() == 16; }));
    QCOMPARE(count.count(), 1);
    QCOMPARE(monitor.servoCount(), 16);
    QCOMPARE(monitor.servoValue(0), 1100);
    QCOMPARE(monitor.servoValue(1), 1900);
    QCOMPARE(monitor.servoValue(15), 1234);
    QCOMPARE(monitor.servoValue(16), -1);
    QCOMPARE(monitor.servoValue(-1), -1);
}

void RCControllersTest::tuningFactStartValues()
{
    FactMetaData metaData(FactMetaData::valueTypeDouble);
    metaData.setRawMin(-10.0);
    metaData.setRawMax(10.0);
    Fact fact(1, QStringLiteral("NOT_ON_VEHICLE"), FactMetaData::valueTypeDouble);
    fact.setMetaData(&metaData);
    fact.setRawValue(2.5);

    RCToParamDialogController controller;
    QCOMPARE(controller.scale()->rawValue().toDouble(), 1.0);
    QCOMPARE(controller.center()->rawValue().toDouble(), 0.0);
    QSignalSpy changed(&controller, &RCToParamDialogController::tuningFactChanged);
    controller.setTuningFact(&fact);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(controller.tuningFact(), &fact);
    QCOMPARE(controller.min()->rawValue().toDouble(), -10.0);
    QCOMPARE(controller.max()->rawValue().toDouble(), 10.0);
    QCOMPARE(controller.center()->rawValue().toDouble(), 2.5);
    QCOMPARE(controller.scale()->rawValue().toDouble(), 1.0);
    QCOMPARE(controller.scale()->shortDescription(), QStringLiteral("Scale the RC range"));
    QCOMPARE(controller.property("ready").toBool(), false);
}

void RCControllersTest::readyOnVehicleAnswer()
{
    Fact *fact = _connection.vehicle->parameterManager()->getParameter(-1, QStringLiteral("SYS_AUTOSTART"));
    QVERIFY(fact);
    QVERIFY(_connection.settle());

    RCToParamDialogController controller;
    QSignalSpy ready(&controller, &RCToParamDialogController::readyChanged);
    controller.setTuningFact(fact);
    QCOMPARE(controller.center()->rawValue().toDouble(), 4001.0);
    QVERIFY(TestWait::forSignals(ready));
    QCOMPARE(ready.first().first().toBool(), true);
    QVERIFY(controller.property("ready").toBool());
    QVERIFY(_connection.sim.receivedCount(MAVLINK_MSG_ID_PARAM_REQUEST_READ) >= 1);
}

void RCControllersTest::validate_data()
{
    QTest::addColumn<QStringList>("texts"); // scale, center, min, max
    QTest::addColumn<bool>("accepted");

    QTest::newRow("start values") << QStringList{"1", "2.5", "-10", "10"} << true;
    QTest::newRow("negative scale, edges") << QStringList{"-1", "-10", "-10", "10"} << true;
    QTest::newRow("NaN") << QStringList{"1", "nan", "-10", "10"} << false;
    QTest::newRow("infinite max") << QStringList{"1", "0", "-10", "inf"} << false;
    QTest::newRow("not a number") << QStringList{"1", "0", "", "10"} << false;
    QTest::newRow("min above max") << QStringList{"1", "0", "5", "-5"} << false;
    QTest::newRow("center outside") << QStringList{"1", "7", "-5", "5"} << false;
    QTest::newRow("scale 1.5") << QStringList{"1.5", "0", "-10", "10"} << false;
    QTest::newRow("beyond the parameter's range") << QStringList{"1", "0", "-11", "10"} << false;
}

void RCControllersTest::validate()
{
    QFETCH(QStringList, texts);
    QFETCH(bool, accepted);

    FactMetaData metaData(FactMetaData::valueTypeDouble);
    metaData.setRawMin(-10.0);
    metaData.setRawMax(10.0);
    Fact fact(1, QStringLiteral("NOT_ON_VEHICLE"), FactMetaData::valueTypeDouble);
    fact.setMetaData(&metaData);
    RCToParamDialogController controller;
    controller.setTuningFact(&fact);

    const QString error = controller.validate(texts.at(0), texts.at(1), texts.at(2), texts.at(3));
    QCOMPARE(error.isEmpty(), accepted);
    if (!accepted) {
        QVERIFY(_connection.settle());
        QVERIFY(!controller.sendMapping(0, texts.at(0), texts.at(1), texts.at(2), texts.at(3)));
        // The marker arrives behind anything the refused mapping might have sent.
        QVERIFY(ConnectedSimulatedVehicle::sendMarker(_connection.vehicle, _connection.sim));
        QCOMPARE(_connection.sim.receivedCount(MAVLINK_MSG_ID_PARAM_MAP_RC), 0);
    }
}

void RCControllersTest::paramMapReachesVehicle()
{
    Fact *fact = _connection.vehicle->parameterManager()->getParameter(-1, QStringLiteral("COM_ARM_WO_GPS"));
    QVERIFY(fact);
    RCToParamDialogController controller;
    controller.setTuningFact(fact);
    QVERIFY(_connection.settle());

    QList<mavlink_param_map_rc_t> maps;
    connect(&_connection.sim, &SimulatedVehicle::messageReceived, &controller, [&maps](const mavlink_message_t &message) {
        if (message.msgid == MAVLINK_MSG_ID_PARAM_MAP_RC) {
            mavlink_param_map_rc_t map;
            mavlink_msg_param_map_rc_decode(&message, &map);
            maps.append(map);
        }
    });
    const QString max = fact->rawMax().toString();
    QVERIFY(controller.sendMapping(1, QStringLiteral("0.5"), QStringLiteral("1"), QStringLiteral("0"), max));
    QVERIFY(TestWait::until([&] { return !maps.isEmpty(); }));
    const mavlink_param_map_rc_t &map = maps.first();
    QCOMPARE(QString::fromLatin1(map.param_id, int(strnlen(map.param_id, sizeof(map.param_id)))), QStringLiteral("COM_ARM_WO_GPS"));
    QCOMPARE(map.param_index, int16_t(-1));
    QCOMPARE(map.parameter_rc_channel_index, uint8_t(1));
    QCOMPARE(map.scale, 0.5f);
    QCOMPARE(map.param_value0, 1.0f);
    QCOMPARE(map.param_value_min, 0.0f);
    QCOMPARE(map.param_value_max, static_cast<float>(max.toDouble()));
}

ZVR_VEHICLE_TEST_MAIN(RCControllersTest)
#include "RCControllersTest.moc"
