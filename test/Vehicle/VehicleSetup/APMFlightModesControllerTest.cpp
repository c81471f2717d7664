#include "ConnectedSimulatedVehicle.h"
#include "TestWait.h"

#include "APMFlightModesComponentController.h"
#include "Fact.h"
#include "ParameterManager.h"

using namespace ConnectedSimulatedVehicle;

namespace {

constexpr uint32_t kFlightModesFirmware = (4u << 24) | (5u << 16) | FIRMWARE_VERSION_TYPE_OFFICIAL;

using FlightModesController = APMFlightModesComponentController;

// RC_CHANNELS with the given values from channel 1 on; the rest are unused.
void sendChannels(SimulatedVehicle &sim, const QList<int> &values)
{
    mavlink_rc_channels_t channels{};
    uint16_t *raw[] = {&channels.chan1_raw,  &channels.chan2_raw,  &channels.chan3_raw,  &channels.chan4_raw,
                       &channels.chan5_raw,  &channels.chan6_raw,  &channels.chan7_raw,  &channels.chan8_raw,
                       &channels.chan9_raw,  &channels.chan10_raw, &channels.chan11_raw, &channels.chan12_raw,
                       &channels.chan13_raw, &channels.chan14_raw, &channels.chan15_raw, &channels.chan16_raw,
                       &channels.chan17_raw, &channels.chan18_raw};
    for (int i = 0; i < 18; i++) {
        *raw[i] = i < values.size() ? uint16_t(values.at(i)) : UINT16_MAX;
    }
    channels.chancount = uint8_t(values.size());
    sim.sendPayload(MAVLINK_MSG_ID_RC_CHANNELS, channels);
}

QList<int> channelsWithMode(int modePwm, int count = 16, int optionPwm = 1000)
{
    QList<int> values(count, optionPwm);
    for (int i = 0; i < 4 && i < count; i++) {
        values[i] = 1500;
    }
    if (count > 4) {
        values[4] = modePwm;
    }
    return values;
}

} // namespace

// The flight-mode page's controller against a simulated ArduPilot quad over loopback UDP:
// the slot the mode channel selects, the high switches, and the simple-mode parameters.
class APMFlightModesControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void slotFollowsModeChannel_data();
    void slotFollowsModeChannel();
    void optionChannels();
    void modeChannelOutOfRange_data();
    void modeChannelOutOfRange();
    void simpleModeFromParameters_data();
    void simpleModeFromParameters();
    void choosingSimpleModeWritesBoth();
    void slotCheckBoxesSetBits();
    void roverNamingAndMissingSlots();

private:
    bool _set(const QString &name, const QVariant &value);
    QVariant _value(const QString &name) const;

    std::unique_ptr<Connection> _quad;
};

void APMFlightModesControllerTest::initTestCase()
{
    FirmwarePlugin::setValidateSleepMSecs(10);
    _quad = connectArduPilotWithParamSet(MAV_TYPE_QUADROTOR, kFlightModesFirmware, QStringLiteral("copter-quad.params"));
    QVERIFY(_quad);
}

void APMFlightModesControllerTest::init()
{
    QVERIFY(_set(QStringLiteral("FLTMODE_CH"), 5));
    QVERIFY(_set(QStringLiteral("SIMPLE"), 0));
    QVERIFY(_set(QStringLiteral("SUPER_SIMPLE"), 0));
    QVERIFY(_quad->settle());
    app()->missingParameters.clear();
}

void APMFlightModesControllerTest::cleanupTestCase()
{
    _quad.reset();
}

bool APMFlightModesControllerTest::_set(const QString &name, const QVariant &value)
{
    _quad->vehicle->parameterManager()->getParameter(-1, name)->setRawValue(value);
    return TestWait::until([this] { return !_quad->vehicle->parameterManager()->pendingWrites(); });
}

QVariant APMFlightModesControllerTest::_value(const QString &name) const
{
    return simParameter(_quad->sim, 1, name);
}

void APMFlightModesControllerTest::slotFollowsModeChannel_data()
{
    QTest::addColumn<int>("pwm");
    QTest::addColumn<int>("slot");
    const QList<QPair<int, int>> bands{{1230, 1}, {1231, 2}, {1360, 2}, {1361, 3}, {1490, 3},
                                       {1491, 4}, {1620, 4}, {1621, 5}, {1749, 5}, {1750, 6}};
    for (const auto &[pwm, slot] : bands) {
        QTest::addRow("%d", pwm) << pwm << slot;
    }
}

void APMFlightModesControllerTest::slotFollowsModeChannel()
{
    QFETCH(int, pwm);
    QFETCH(int, slot);
    FlightModesController controller;
    QSignalSpy active(&controller, &FlightModesController::activeFlightModeChanged);
    sendChannels(_quad->sim, channelsWithMode(pwm));
    QVERIFY(TestWait::forSignals(active));
    QCOMPARE(active.last().at(0).toInt(), slot);
    QCOMPARE(controller.activeFlightMode(), slot);
}

// Channels 6 to 16 are high above 1800; a vehicle reporting 8 channels leaves 9 to 16 low.
void APMFlightModesControllerTest::optionChannels()
{
    FlightModesController controller;
    QSignalSpy options(&controller, &FlightModesController::channelOptionEnabledChanged);
    QList<int> values = channelsWithMode(1500);
    values[5] = 1800;
    values[6] = 1801;
    values[15] = 2000;
    sendChannels(_quad->sim, values);
    QVERIFY(TestWait::forSignals(options));
    QVariantList expected(11, false);
    expected[1] = true;
    expected[10] = true;
    QCOMPARE(controller.channelOptionEnabled(), expected);

    sendChannels(_quad->sim, channelsWithMode(1100, 8, 1900));
    QVERIFY(TestWait::forSignals(options, 2));
    expected = QVariantList(11, false);
    expected[0] = expected[1] = expected[2] = true;
    QCOMPARE(controller.channelOptionEnabled(), expected);
    QCOMPARE(controller.activeFlightMode(), 1);
}

// Not assigned (0) or a channel the vehicle does not report: nothing changes, nothing is signalled.
void APMFlightModesControllerTest::modeChannelOutOfRange_data()
{
    QTest::addColumn<int>("modeChannel");
    QTest::newRow("not assigned") << 0;
    QTest::newRow("beyond the reported channels") << 9;
}

void APMFlightModesControllerTest::modeChannelOutOfRange()
{
    QFETCH(int, modeChannel);
    QVERIFY(_set(QStringLiteral("FLTMODE_CH"), modeChannel));
    FlightModesController controller;
    QSignalSpy active(&controller, &FlightModesController::activeFlightModeChanged);
    QSignalSpy options(&controller, &FlightModesController::channelOptionEnabledChanged);
    QSignalSpy received(_quad->vehicle, &Vehicle::rcChannelsClampedChanged);
    sendChannels(_quad->sim, channelsWithMode(2000, 8, 2000));
    QVERIFY(TestWait::forSignals(received));
    QCOMPARE(active.count(), 0);
    QCOMPARE(options.count(), 0);
    QCOMPARE(controller.activeFlightMode(), 0);
    QCOMPARE(controller.channelOptionEnabled(), QVariantList(11, false));
}

void APMFlightModesControllerTest::simpleModeFromParameters_data()
{
    QTest::addColumn<int>("simple");
    QTest::addColumn<int>("superSimple");
    QTest::addColumn<int>("mode");
    QTest::newRow("simple") << 63 << 0 << int(FlightModesController::SimpleModeSimple);
    QTest::newRow("super simple") << 0 << 63 << int(FlightModesController::SimpleModeSuperSimple);
    QTest::newRow("both") << 63 << 63 << int(FlightModesController::SimpleModeCustom);
    QTest::newRow("one slot") << 1 << 0 << int(FlightModesController::SimpleModeCustom);
    QTest::newRow("off") << 0 << 0 << int(FlightModesController::SimpleModeStandard);
    QTest::newRow("high bits ignored") << 319 << 0 << int(FlightModesController::SimpleModeSimple);
}

void APMFlightModesControllerTest::simpleModeFromParameters()
{
    QFETCH(int, simple);
    QFETCH(int, superSimple);
    QFETCH(int, mode);
    QVERIFY(_set(QStringLiteral("SIMPLE"), simple));
    QVERIFY(_set(QStringLiteral("SUPER_SIMPLE"), superSimple));
    FlightModesController controller;
    QVERIFY(controller.property("simpleModesSupported").toBool());
    QCOMPARE(controller.simpleMode(), mode);
    QCOMPARE(controller.property("simpleModeNames").toStringList(),
             (QStringList{"Off", "Simple", "Super-Simple", "Custom"}));
    for (int slot = 0; slot < 6; slot++) {
        QCOMPARE(controller.simpleModeEnabled().at(slot).toBool(), bool(simple & (1 << slot)));
        QCOMPARE(controller.superSimpleModeEnabled().at(slot).toBool(), bool(superSimple & (1 << slot)));
    }
}

// Custom starts from nothing ticked; choosing what is already chosen writes nothing.
void APMFlightModesControllerTest::choosingSimpleModeWritesBoth()
{
    QVERIFY(_set(QStringLiteral("SIMPLE"), 63));
    QVERIFY(_set(QStringLiteral("SUPER_SIMPLE"), 4));
    QVERIFY(_quad->settle());
    FlightModesController controller;
    QCOMPARE(controller.simpleMode(), int(FlightModesController::SimpleModeCustom));
    QCOMPARE(controller.simpleModeEnabled(), QVariantList(6, true));

    controller.setSimpleMode(int(FlightModesController::SimpleModeCustom));
    QVERIFY(_quad->settle());
    QCOMPARE(_quad->sim.receivedCount(MAVLINK_MSG_ID_PARAM_SET), 0);

    controller.setSimpleMode(int(FlightModesController::SimpleModeSuperSimple));
    QTRY_COMPARE(_value(QStringLiteral("SUPER_SIMPLE")).toInt(), 63);
    QTRY_COMPARE(_value(QStringLiteral("SIMPLE")).toInt(), 0);
    QCOMPARE(controller.simpleModeEnabled(), QVariantList(6, false));
    QCOMPARE(controller.superSimpleModeEnabled(), QVariantList(6, false));

    controller.setSimpleMode(int(FlightModesController::SimpleModeCustom));
    QTRY_COMPARE(_value(QStringLiteral("SUPER_SIMPLE")).toInt(), 0);
    QCOMPARE(_value(QStringLiteral("SIMPLE")).toInt(), 0);
}

void APMFlightModesControllerTest::slotCheckBoxesSetBits()
{
    QVERIFY(_set(QStringLiteral("SIMPLE"), 1));
    FlightModesController controller;
    controller.setSimpleMode(6, true);
    controller.setSimpleMode(-1, true);
    QCOMPARE(_quad->vehicle->parameterManager()->getParameter(-1, QStringLiteral("SIMPLE"))->rawValue().toInt(), 1);
    controller.setSimpleMode(2, true);
    QTRY_COMPARE(_value(QStringLiteral("SIMPLE")).toInt(), 5);
    controller.setSuperSimpleMode(5, true);
    QTRY_COMPARE(_value(QStringLiteral("SUPER_SIMPLE")).toInt(), 32);
    controller.setSimpleMode(0, false);
    QTRY_COMPARE(_value(QStringLiteral("SIMPLE")).toInt(), 4);
    // The check boxes keep their own state; only the parameter changes.
    QCOMPARE(controller.simpleModeEnabled().at(2).toBool(), false);
}

// MODE1 selects the rover names; missing slots are each reported and the RC values are not followed.
void APMFlightModesControllerTest::roverNamingAndMissingSlots()
{
    _quad.reset();
    std::unique_ptr<Connection> rover =
        connectArduPilotWithParamSet(MAV_TYPE_GROUND_ROVER, kFlightModesFirmware, QStringLiteral("rover.params"));
    QVERIFY(rover);
    app()->missingParameters.clear();
    FlightModesController controller;
    QCOMPARE(controller.modeParamPrefix(), QStringLiteral("MODE"));
    QCOMPARE(controller.modeChannelParam(), QStringLiteral("MODE_CH"));
    QCOMPARE(app()->missingParameters, (QStringList{"1:MODE2", "1:MODE3", "1:MODE4", "1:MODE5", "1:MODE6"}));
    QVERIFY(controller.channelOptionEnabled().isEmpty());
    QVERIFY(!controller.property("simpleModesSupported").toBool());

    QSignalSpy active(&controller, &FlightModesController::activeFlightModeChanged);
    QSignalSpy received(rover->vehicle, &Vehicle::rcChannelsClampedChanged);
    sendChannels(rover->sim, channelsWithMode(1900));
    QVERIFY(TestWait::forSignals(received));
    QCOMPARE(active.count(), 0);
}

ZVR_VEHICLE_TEST_MAIN(APMFlightModesControllerTest)
#include "APMFlightModesControllerTest.moc"
