#include "TestWait.h"
#include "VehicleMessageTestSupport.h"

#include "FakeJoystick.h"
#include "JoystickManager.h"
#include "JoystickManagerSettings.h"
#include "SettingsManager.h"
#include "LinkInterface.h"

#include <QtCore/QThread>

#include <atomic>
#include <cmath>
#include <limits>

using namespace VehicleMessageTestSupport;

// MANUAL_CONTROL, auxiliary RC overrides and PARAM_MAP_RC, decoded where the simulated
// vehicle received them.
class VehicleManualControlTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void manualControlFields_data();
    void manualControlFields();
    void virtualJoystick_data();
    void virtualJoystick();
    void highLatencyLinkSendsNothing();
    void auxOverrideChannels_data();
    void auxOverrideChannels();
    void releaseSentOnce();
    void concurrentReleasesSendOne();
    void paramMapRC();
    void clearAllParamMapRC();

private:
    QList<mavlink_manual_control_t> manualControls() const
    {
        return ConnectedSimulatedVehicle::receivedManualControls(_connection->sim);
    }
    QList<mavlink_rc_channels_override_t> overrides() const
    {
        return ConnectedSimulatedVehicle::receivedOverrides(_connection->sim);
    }
    QList<mavlink_param_map_rc_t> paramMaps() const
    {
        return ConnectedSimulatedVehicle::receivedPayloads<mavlink_param_map_rc_t>(
            _connection->sim, MAVLINK_MSG_ID_PARAM_MAP_RC, mavlink_msg_param_map_rc_decode);
    }
    static QList<int> channels(const mavlink_rc_channels_override_t &rc)
    {
        return {rc.chan1_raw,  rc.chan2_raw,  rc.chan3_raw,  rc.chan4_raw,  rc.chan5_raw,  rc.chan6_raw,
                rc.chan7_raw,  rc.chan8_raw,  rc.chan9_raw,  rc.chan10_raw, rc.chan11_raw, rc.chan12_raw,
                rc.chan13_raw, rc.chan14_raw, rc.chan15_raw, rc.chan16_raw, rc.chan17_raw, rc.chan18_raw};
    }
    static QList<int> releaseChannels()
    {
        return {65535, 65535, 65535, 65535, 0, 0, 0, 0, 65534, 65534, 0, 0, 0, 0, 0, 0, 0, 0};
    }
    // Waits until the vehicle is (or is not) the active one.
    bool makeActive(Vehicle *vehicle)
    {
        MultiVehicleManager::instance()->setActiveVehicle(vehicle);
        return TestWait::until([vehicle] { return MultiVehicleManager::instance()->activeVehicle() == vehicle; });
    }

    static constexpr int kWaitMs = ConnectedSimulatedVehicle::kWaitMs;
    std::unique_ptr<QuietConnection> _connection;
    Vehicle *_vehicle = nullptr;
    std::unique_ptr<JoystickTestSupport::FakeDiscovery> _discovery;
};

namespace {
constexpr float kNaNAxis = std::numeric_limits<float>::quiet_NaN();

void setEnabledIds(const QString &ids)
{
    SettingsManager::instance()->joystickManagerSettings()->joystickEnabledVehiclesIds()->setRawValue(ids);
}
} // namespace

void VehicleManualControlTest::initTestCase()
{
    _connection = std::make_unique<QuietConnection>();
    QVERIFY(_connection->connectQuiet());
    _vehicle = _connection->vehicle;
}

void VehicleManualControlTest::cleanupTestCase()
{
    _discovery.reset();
    _connection.reset();
}

void VehicleManualControlTest::init()
{
    // The old one hands the manager back no discovery: gone before the new one installs its own.
    _discovery.reset();
    _discovery = std::make_unique<JoystickTestSupport::FakeDiscovery>();
    _discovery->plug({});
    setEnabledIds(QString());
    _connection->sim.clearReceived();
}

void VehicleManualControlTest::manualControlFields_data()
{
    QTest::addColumn<QList<float>>("inputs"); // roll pitch yaw thrust, pitchExt rollExt aux1..aux6
    QTest::addColumn<QList<int>>("fields");   // x y z r, s t aux1..aux6
    QTest::addColumn<int>("extensions");

    const QList<float> noExtensions{kNaNAxis, kNaNAxis, kNaNAxis, kNaNAxis, kNaNAxis, kNaNAxis, kNaNAxis, kNaNAxis};
    QTest::newRow("axes only") << (QList<float>{0.25f, -0.5f, 0.75f, 1.0f} + noExtensions)
                               << QList<int>{-500, 250, 1000, 750, 0, 0, 0, 0, 0, 0, 0, 0} << 0;
    QTest::newRow("truncated toward zero") << (QList<float>{0.0019f, -0.0019f, 0.0f, 0.5f} + noExtensions)
                                           << QList<int>{-1, 1, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0} << 0;
    QTest::newRow("every extension")
        << QList<float>{0, 0, 0, 0, 0.1f, -0.2f, 0.3f, -0.4f, 0.5f, -0.6f, 0.7f, -1.0f}
        << QList<int>{0, 0, 0, 0, 100, -200, 300, -400, 500, -600, 700, -1000} << 0xff;
    QTest::newRow("roll extension and aux 6") << QList<float>{0, 0, 0, 0, kNaNAxis, 0.5f, kNaNAxis, kNaNAxis, kNaNAxis, kNaNAxis, kNaNAxis, 0.0f}
                                              << QList<int>{0, 0, 0, 0, 0, 500, 0, 0, 0, 0, 0, 0}
                                              << ((1 << 1) | (1 << 7));
    // Outside -1..1 the products are clamped to MAVLink's range instead of overflowing int16.
    QTest::newRow("clamped") << QList<float>{40.0f, -40.0f, 1e9f, -std::numeric_limits<float>::infinity(), 33.0f,
                                             -33.0f, 2.0f, kNaNAxis, kNaNAxis, kNaNAxis, kNaNAxis, kNaNAxis}
                             << QList<int>{-1000, 1000, -1000, 1000, 1000, -1000, 1000, 0, 0, 0, 0, 0} << 0x07;
}

void VehicleManualControlTest::manualControlFields()
{
    QFETCH(QList<float>, inputs);
    QFETCH(QList<int>, fields);
    QFETCH(int, extensions);

    _vehicle->sendJoystickDataThreadSafe(inputs[0], inputs[1], inputs[2], inputs[3], 0x1234, 0x8001, inputs[4],
                                         inputs[5], inputs[6], inputs[7], inputs[8], inputs[9], inputs[10],
                                         inputs[11]);
    QTRY_COMPARE(manualControls().count(), 1);
    const mavlink_manual_control_t control = manualControls().first();
    QCOMPARE(control.target, _vehicle->id());
    const QList<int> got{control.x, control.y, control.z, control.r, control.s, control.t,
                         control.aux1, control.aux2, control.aux3, control.aux4, control.aux5, control.aux6};
    QCOMPARE(got, fields);
    QCOMPARE(static_cast<int>(control.enabled_extensions), extensions);
    QCOMPARE(control.buttons, uint16_t(0x1234));
    QCOMPARE(control.buttons2, uint16_t(0x8001));
}

void VehicleManualControlTest::virtualJoystick_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("joystick");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("sent");

    QTest::newRow("active vehicle, physical joystick flies it") << true << true << true << false;
    QTest::newRow("active vehicle, joystick not enabled for it") << true << true << false << true;
    QTest::newRow("active vehicle, no joystick") << true << false << true << true;
    QTest::newRow("another vehicle is active") << false << true << true << true;
}

void VehicleManualControlTest::virtualJoystick()
{
    QFETCH(bool, active);
    QFETCH(bool, joystick);
    QFETCH(bool, enabled);
    QFETCH(bool, sent);

    QVERIFY(makeActive(active ? _vehicle : nullptr));
    if (joystick) {
        _discovery->plug({new FakeJoystick(QStringLiteral("Manual control stick"), 4, 0)});
    }
    // Enabled for this vehicle's id; it counts only while this vehicle is the active one.
    setEnabledIds(enabled ? QString::number(_vehicle->id()) : QString());

    _vehicle->virtualTabletJoystickValue(0.5, -0.25, 0.1, 0.9);
    // A marker behind it: once answered, the frame before it has arrived too.
    QVERIFY(ConnectedSimulatedVehicle::sendMarker(_vehicle, _connection->sim));
    QCOMPARE(manualControls().count(), sent ? 1 : 0);
    if (sent) {
        const mavlink_manual_control_t control = manualControls().first();
        QCOMPARE(control.x, int16_t(-250));
        QCOMPARE(control.y, int16_t(500));
        QCOMPARE(control.z, int16_t(900));
        QCOMPARE(control.r, int16_t(100));
        QCOMPARE(control.buttons, uint16_t(0));
        QCOMPARE(control.buttons2, uint16_t(0));
        QCOMPARE(control.enabled_extensions, uint8_t(0));
        const QList<int> extras{control.s,    control.t,    control.aux1, control.aux2,
                                control.aux3, control.aux4, control.aux5, control.aux6};
        QCOMPARE(extras, QList<int>(8, 0));
    }
    QVERIFY(makeActive(_vehicle));
}

void VehicleManualControlTest::highLatencyLinkSendsNothing()
{
    const std::shared_ptr<LinkInterface> link = _vehicle->primaryLink();
    QVERIFY(link);
    link->linkConfiguration()->setHighLatency(true);
    Vehicle::AuxRcOverrideFlags flags{};
    flags[0] = true;
    _vehicle->sendJoystickDataThreadSafe(0.5f, 0.5f, 0.5f, 0.5f, 0, 0, kNaNAxis, kNaNAxis, kNaNAxis, kNaNAxis, kNaNAxis, kNaNAxis, kNaNAxis,
                                         kNaNAxis);
    _vehicle->sendJoystickAuxRcOverrideThreadSafe({1500, 0, 0, 0, 0, 0}, flags, true);
    link->linkConfiguration()->setHighLatency(false);

    // The override never went out, so there is nothing to release either.
    _vehicle->sendJoystickAuxRcOverrideThreadSafe({}, {}, false);
    QVERIFY(ConnectedSimulatedVehicle::sendMarker(_vehicle, _connection->sim));
    QCOMPARE(manualControls().count(), 0);
    QCOMPARE(overrides().count(), 0);
}

void VehicleManualControlTest::auxOverrideChannels_data()
{
    QTest::addColumn<QList<bool>>("flags");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("only aux 5") << QList<bool>{false, false, false, false, true, false}
                                << QList<int>{65535, 65535, 65535, 65535, 0, 0, 0, 0, 1500, 65534,
                                              0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("aux 1 and 6") << QList<bool>{true, false, false, false, false, true}
                                 << QList<int>{65535, 65535, 65535, 65535, 1100, 0, 0, 0, 65534, 1600,
                                               0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("all") << QList<bool>(6, true)
                         << QList<int>{65535, 65535, 65535, 65535, 1100, 1200, 1300, 1400, 1500, 1600,
                                       0, 0, 0, 0, 0, 0, 0, 0};
}

void VehicleManualControlTest::auxOverrideChannels()
{
    QFETCH(QList<bool>, flags);
    QFETCH(QList<int>, expected);

    Vehicle::AuxRcOverrideFlags channelFlags{};
    std::copy(flags.cbegin(), flags.cend(), channelFlags.begin());
    _vehicle->sendJoystickAuxRcOverrideThreadSafe({1100, 1200, 1300, 1400, 1500, 1600}, channelFlags, true);
    _vehicle->sendJoystickAuxRcOverrideThreadSafe({}, {}, false);
    QTRY_COMPARE(overrides().count(), 2);
    const QList<mavlink_rc_channels_override_t> sent = overrides();
    QCOMPARE(channels(sent[0]), expected);
    QCOMPARE(channels(sent[1]), releaseChannels());
    for (const mavlink_rc_channels_override_t &rc : sent) {
        QCOMPARE(rc.target_system, uint8_t(_vehicle->id()));
        QCOMPARE(rc.target_component, uint8_t(_vehicle->defaultComponentId()));
    }
}

void VehicleManualControlTest::releaseSentOnce()
{
    // A release without overrides before it sends nothing, and so does one with no channel.
    _vehicle->sendJoystickAuxRcOverrideThreadSafe({}, {}, false);
    _vehicle->sendJoystickAuxRcOverrideThreadSafe({1500, 0, 0, 0, 0, 0}, {}, true);

    Vehicle::AuxRcOverrideFlags flags{};
    flags[2] = true;
    _vehicle->sendJoystickAuxRcOverrideThreadSafe({0, 0, 1700, 0, 0, 0}, flags, true);
    _vehicle->sendJoystickAuxRcOverrideThreadSafe({0, 0, 1800, 0, 0, 0}, flags, true);
    _vehicle->sendJoystickAuxRcOverrideThreadSafe({}, flags, false);
    _vehicle->sendJoystickAuxRcOverrideThreadSafe({}, flags, false);
    _vehicle->sendJoystickAuxRcOverrideThreadSafe({}, {}, true);
    QVERIFY(ConnectedSimulatedVehicle::sendMarker(_vehicle, _connection->sim));

    const QList<mavlink_rc_channels_override_t> sent = overrides();
    QCOMPARE(sent.count(), 3);
    QCOMPARE(sent[0].chan7_raw, uint16_t(1700));
    QCOMPARE(sent[1].chan7_raw, uint16_t(1800));
    QCOMPARE(channels(sent[2]), releaseChannels());
}

void VehicleManualControlTest::concurrentReleasesSendOne()
{
    constexpr int kRounds = 100;
    Vehicle::AuxRcOverrideFlags flags{};
    flags[0] = true;
    const quint64 sentBefore = _vehicle->messagesSent();
    for (int round = 0; round < kRounds; ++round) {
        _vehicle->sendJoystickAuxRcOverrideThreadSafe({1500, 0, 0, 0, 0, 0}, flags, true);
        std::atomic<bool> go{false};
        const auto release = [this, &go] {
            while (!go.load()) {
            }
            _vehicle->sendJoystickAuxRcOverrideThreadSafe({}, {}, false);
        };
        QThread *first = QThread::create(release);
        QThread *second = QThread::create(release);
        first->start();
        second->start();
        go.store(true);
        QVERIFY(first->wait(kWaitMs));
        QVERIFY(second->wait(kWaitMs));
        delete first;
        delete second;
    }
    // One override and one release per round, nothing more.
    QCOMPARE(_vehicle->messagesSent() - sentBefore, quint64(2 * kRounds));
    QTRY_COMPARE(overrides().count(), 2 * kRounds);
    int releases = 0;
    for (const mavlink_rc_channels_override_t &rc : overrides()) {
        releases += channels(rc) == releaseChannels() ? 1 : 0;
    }
    QCOMPARE(releases, kRounds);
}

void VehicleManualControlTest::paramMapRC()
{
    _vehicle->sendParamMapRC(QStringLiteral("MPC_XY_VEL_P_ACCTOOLONG"), 0.5, 1.5, 2, -3.0, 4.0);
    _vehicle->sendParamMapRC(QStringLiteral("EXACTLY16CHARSXX"), 1.0, 0.0, 0, 0.0, 1.0);
    QTRY_COMPARE(paramMaps().count(), 2);
    const QList<mavlink_param_map_rc_t> sent = paramMaps();

    const mavlink_param_map_rc_t &map = sent[0];
    QCOMPARE(QByteArray(map.param_id, 16), QByteArray("MPC_XY_VEL_P_ACC"));
    QCOMPARE(map.param_index, int16_t(-1));
    QCOMPARE(map.parameter_rc_channel_index, uint8_t(2));
    QCOMPARE(map.param_value0, 1.5f);
    QCOMPARE(map.scale, 0.5f);
    QCOMPARE(map.param_value_min, -3.0f);
    QCOMPARE(map.param_value_max, 4.0f);
    QCOMPARE(map.target_system, uint8_t(_vehicle->id()));
    QCOMPARE(map.target_component, uint8_t(MAV_COMP_ID_AUTOPILOT1));
    // Sixteen characters fill the field without a terminator.
    QCOMPARE(QByteArray(sent[1].param_id, 16), QByteArray("EXACTLY16CHARSXX"));
}

void VehicleManualControlTest::clearAllParamMapRC()
{
    _vehicle->clearAllParamMapRC();
    QTRY_COMPARE(paramMaps().count(), 3);
    const QList<mavlink_param_map_rc_t> sent = paramMaps();
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(sent[i].parameter_rc_channel_index, uint8_t(i));
        QCOMPARE(sent[i].param_index, int16_t(-2));
        QCOMPARE(QByteArray(sent[i].param_id, 16), QByteArray(16, '\0'));
        QCOMPARE(sent[i].param_value0, 0.0f);
        QCOMPARE(sent[i].scale, 0.0f);
        QCOMPARE(sent[i].target_component, uint8_t(MAV_COMP_ID_AUTOPILOT1));
    }
}

ZVR_VEHICLE_TEST_MAIN(VehicleManualControlTest)
#include "VehicleManualControlTest.moc"
