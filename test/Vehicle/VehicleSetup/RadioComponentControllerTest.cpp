#include "ConnectedSimulatedVehicle.h"
#include "TestWait.h"

#include "Fact.h"
#include "JoystickConfigController.h"
#include "ParameterManager.h"
#include "RadioComponentController.h"

using namespace ConnectedSimulatedVehicle;

namespace {

constexpr uint32_t kCopter450 = (4u << 24) | (5u << 16) | FIRMWARE_VERSION_TYPE_OFFICIAL;

// The calibration's records as the step procedure leaves them, and its save.
class TestRadioController : public RadioComponentController
{
public:
    ChannelInfo &channel(int index) { return _channels[index]; }
    int functionChannel(StickFunction function) const { return _functionChannel[function]; }
    void mapFunction(StickFunction function, int channel)
    {
        _functionChannel[function] = channel;
        if (channel != kChannelNotMapped) {
            _channels[channel].function = function;
        }
    }
    // Saved as after a calibration that saw every channel.
    void save()
    {
        _channelCount = kChannelMax;
        _saveStoredCalibrationValues();
    }
};

float simValue(const SimulatedVehicle &sim, const QString &name)
{
    for (const SimulatedVehicle::Parameter &parameter : sim.componentParameters(1)) {
        if (parameter.name == name) {
            return parameter.value.toFloat();
        }
    }
    return NAN;
}

// Lets the writes of a save arrive.
bool settled(Vehicle *vehicle)
{
    return TestWait::until([vehicle] { return vehicle->parameterManager()->pendingWrites() == false; });
}

} // namespace

// Radio calibration values read from and saved to both firmwares' RC parameters.
class RadioComponentControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void reversalForms_data();
    void reversalForms();
    void fixedWingKeepsReversal();
    void reversedThrottleRefused();
    void mappingAndUnusedChannels();
    void px4SavesPitchAsFound();
    void closingEndsCalibrationOnce();
    void silentVehicleEndsCalibration();
    void joystickConstants();
};

void RadioComponentControllerTest::initTestCase()
{
    FirmwarePlugin::setValidateSleepMSecs(10);
}

void RadioComponentControllerTest::reversalForms_data()
{
    QTest::addColumn<QString>("paramFile");
    QTest::addColumn<QString>("format");
    QTest::addColumn<float>("reversedValue");
    QTest::addColumn<float>("normalValue");

    QTest::newRow("RC%1_REVERSED") << "copter-quad.params" << "RC%1_REVERSED" << 1.0f << 0.0f;
    QTest::newRow("RC%1_REV") << "rc-apm-rev.params" << "RC%1_REV" << -1.0f << 1.0f;
}

void RadioComponentControllerTest::reversalForms()
{
    QFETCH(QString, paramFile);
    QFETCH(QString, format);
    QFETCH(float, reversedValue);
    QFETCH(float, normalValue);

    auto connection = connectArduPilotWithParamSet(MAV_TYPE_QUADROTOR, kCopter450, paramFile);
    QVERIFY(connection);
    TestRadioController controller;
    controller.start();
    // The -1 form reads channel 1 as reversed; the boolean file has none reversed.
    QCOMPARE(controller.channel(0).reversed, format == QLatin1String("RC%1_REV"));
    QCOMPARE(controller.channel(3).reversed, false);

    controller.channel(0).reversed = true;  // roll
    controller.channel(1).reversed = false; // pitch
    controller.channel(3).reversed = false;
    controller.save();
    // ArduPilot's pitch channel is saved inverted.
    QTRY_COMPARE(simValue(connection->sim, format.arg(2)), reversedValue);
    QTRY_COMPARE(simValue(connection->sim, format.arg(1)), reversedValue);
    QTRY_COMPARE(simValue(connection->sim, format.arg(4)), normalValue);
}

void RadioComponentControllerTest::fixedWingKeepsReversal()
{
    auto connection = connectArduPilotWithParamSet(MAV_TYPE_FIXED_WING, kCopter450, QStringLiteral("plane.params"));
    QVERIFY(connection);
    TestRadioController controller;
    controller.start();
    controller.channel(0).rcMin = 1050;
    controller.channel(0).reversed = true;
    controller.save();
    QTRY_COMPARE(simValue(connection->sim, QStringLiteral("RC1_MIN")), 1050.0f);
    QVERIFY(settled(connection->vehicle));
    const QStringList sets = paramSetNames(connection->sim);
    QVERIFY(std::none_of(sets.cbegin(), sets.cend(), [](const QString &name) { return name.endsWith(QLatin1String("REVERSED")); }));
}

void RadioComponentControllerTest::reversedThrottleRefused()
{
    auto connection = connectArduPilotWithParamSet(MAV_TYPE_QUADROTOR, kCopter450, QStringLiteral("copter-quad.params"));
    QVERIFY(connection);
    TestRadioController controller;
    controller.start();
    QSignalSpy refused(&controller, &RadioComponentController::throttleReversedCalFailure);
    controller.channel(2).reversed = true;
    controller.channel(0).rcMin = 1050;
    controller.save();
    QCOMPARE(refused.count(), 1);
    // A write would arrive before the marker's answer.
    QVERIFY(sendMarker(connection->vehicle, connection->sim));
    QVERIFY(paramSetNames(connection->sim).isEmpty());
    // The page shows what the parameters hold again.
    QCOMPARE(controller.channel(0).rcMin, 1100);
    QCOMPARE(controller.channel(2).reversed, false);
    controller.channel(2).reversed = true;
    controller.save();
    QCOMPARE(refused.count(), 2);
}

void RadioComponentControllerTest::mappingAndUnusedChannels()
{
    auto connection = connectArduPilotWithParamSet(MAV_TYPE_QUADROTOR, kCopter450, QStringLiteral("rc-apm-rev.params"));
    QVERIFY(connection);
    Vehicle *vehicle = connection->vehicle;
    vehicle->parameterManager()->getParameter(-1, QStringLiteral("RCMAP_ROLL"))->setRawValue(0);
    QTRY_COMPARE(simValue(connection->sim, QStringLiteral("RCMAP_ROLL")), 0.0f);
    connection->sim.clearReceived();

    TestRadioController controller;
    controller.start();
    // 0 and 19 leave roll and yaw unmapped; channels past the vehicle's eight take defaults.
    QCOMPARE(controller.functionChannel(RemoteControlCalibrationController::StickRoll), RemoteControlCalibrationController::kChannelNotMapped);
    QCOMPARE(controller.functionChannel(RemoteControlCalibrationController::StickYaw), RemoteControlCalibrationController::kChannelNotMapped);
    QCOMPARE(controller.functionChannel(RemoteControlCalibrationController::StickPitch), 1);
    QCOMPARE(controller.channel(8).rcMin, 1100);
    QCOMPARE(controller.channel(8).rcMax, 1900);
    QCOMPARE(controller.channel(8).rcTrim, 1500);

    controller.mapFunction(RemoteControlCalibrationController::StickRoll, 4);
    // A channel without a function is saved with its trim in the middle of its range.
    controller.channel(0) = {RemoteControlCalibrationController::StickFunctionMax, true, 1050, 1970, 1490};
    controller.channel(7).rcMax = 1950;
    controller.save();
    QTRY_COMPARE(simValue(connection->sim, QStringLiteral("RCMAP_ROLL")), 5.0f);
    QTRY_COMPARE(simValue(connection->sim, QStringLiteral("RCMAP_YAW")), 0.0f);
    QVERIFY(settled(vehicle));
    const QStringList sets = paramSetNames(connection->sim);
    QVERIFY2(!sets.contains(QStringLiteral("RCMAP_PITCH")), qPrintable(sets.join(' ')));
    QVERIFY(!sets.contains(QStringLiteral("RC9_MIN")));
    QVERIFY(sets.contains(QStringLiteral("RC8_MAX")));
    QCOMPARE(simValue(connection->sim, QStringLiteral("RC8_MAX")), 1950.0f);
    // Each channel's trim, minimum and maximum, in that order.
    QCOMPARE(sets.mid(sets.indexOf(QStringLiteral("RC1_TRIM")), 3),
             (QStringList{"RC1_TRIM", "RC1_MIN", "RC1_MAX"}));
}

void RadioComponentControllerTest::px4SavesPitchAsFound()
{
    Connection connection;
    QVERIFY(loadParamSet(connection.sim, QStringLiteral("rc-px4.params")));
    QVERIFY(connection.connect());
    TestRadioController controller;
    controller.start();
    QCOMPARE(controller.functionChannel(RemoteControlCalibrationController::StickPitch), 1);
    controller.channel(1).reversed = true;
    controller.save();
    QTRY_COMPARE(simValue(connection.sim, QStringLiteral("RC2_REV")), -1.0f);
    QTRY_COMPARE(simValue(connection.sim, QStringLiteral("RC1_REV")), 1.0f);
}

void RadioComponentControllerTest::closingEndsCalibrationOnce()
{
    auto connection = connectArduPilotWithParamSet(MAV_TYPE_QUADROTOR, kCopter450, QStringLiteral("copter-quad.params"));
    QVERIFY(connection);
    const auto calibrations = [&] {
        QList<SimulatedVehicle::ReceivedCommand> found;
        for (const SimulatedVehicle::ReceivedCommand &command : connection->sim.commands()) {
            if (command.command == MAV_CMD_PREFLIGHT_CALIBRATION) {
                found.append(command);
            }
        }
        return found;
    };
    {
        RadioComponentController controller;
        controller.start();
        controller.start();
        QTRY_COMPARE(calibrations().size(), 1);
        QCOMPARE(calibrations().first().params[3], 1.0f);

        // Started twice, the controller still takes each RC_CHANNELS once.
        QSignalSpy values(&controller, &RemoteControlCalibrationController::channelValuesChanged);
        mavlink_rc_channels_t rc{};
        uint16_t *channels[] = {&rc.chan1_raw,  &rc.chan2_raw,  &rc.chan3_raw,  &rc.chan4_raw,  &rc.chan5_raw,
                                &rc.chan6_raw,  &rc.chan7_raw,  &rc.chan8_raw,  &rc.chan9_raw,  &rc.chan10_raw,
                                &rc.chan11_raw, &rc.chan12_raw, &rc.chan13_raw, &rc.chan14_raw, &rc.chan15_raw,
                                &rc.chan16_raw, &rc.chan17_raw, &rc.chan18_raw};
        for (int i = 0; i < 18; ++i) {
            *channels[i] = i < 8 ? 1500 : UINT16_MAX;
        }
        rc.chancount = 8;
        connection->sim.sendPayload(MAVLINK_MSG_ID_RC_CHANNELS, rc);
        QTRY_COMPARE(values.count(), 1);
        // Once only: the marker's answer follows the frame.
        QVERIFY(sendMarker(connection->vehicle, connection->sim));
        QCOMPARE(values.count(), 1);
        QCOMPARE(controller.channelCount(), 8);
    }
    QTRY_COMPARE(calibrations().size(), 2);
    const SimulatedVehicle::ReceivedCommand end = calibrations().last();
    QVERIFY(std::all_of(std::begin(end.params), std::end(end.params), [](float value) { return value == 0.0f; }));
    // Nothing more: time for a repeat, and a round trip that brings it in.
    QTest::qWait(300);
    QVERIFY(sendMarker(connection->vehicle, connection->sim));
    QCOMPARE(calibrations().size(), 2);
}

// A calibration whose vehicle goes silent ends with a message instead of waiting for sticks.
void RadioComponentControllerTest::silentVehicleEndsCalibration()
{
    auto connection = connectArduPilotWithParamSet(MAV_TYPE_QUADROTOR, kCopter450, QStringLiteral("copter-quad.params"));
    QVERIFY(connection);
    connection->sim.setRcChannels({1500, 1500, 1100, 1500, 1500, 1500, 1500, 1500});
    TestRadioController controller;
    controller.start();
    QTRY_COMPARE(controller.channelCount(), 8);
    app()->messages.clear();
    controller.nextButtonClicked();
    QVERIFY(controller.calibrating());

    // From here on the vehicle sends nothing at all.
    connection->sim.setHeartbeatsEnabled(false);
    constexpr std::chrono::milliseconds kLong{std::chrono::minutes(10)};
    controller.setTimings({std::chrono::milliseconds(200), kLong, kLong});
    QTRY_VERIFY(!controller.calibrating());
    QCOMPARE(app()->messages, QStringList{CalibrationWatch::message(CalibrationWatch::Reason::Silent)});
    connection->sim.setHeartbeatsEnabled(true);
}

void RadioComponentControllerTest::joystickConstants()
{
    JoystickConfigController controller;
    QCOMPARE(controller.channelValueMin(), -32768);
    QCOMPARE(controller.channelValueMax(), 32767);
    QCOMPARE(controller.validMinValue(), -13107);
    QCOMPARE(controller.validMaxValue(), 13106);
    QCOMPARE(controller.settleMsecs(), 300);
    QCOMPARE(controller.joystick(), nullptr);
}

ZVR_VEHICLE_TEST_MAIN(RadioComponentControllerTest)
#include "RadioComponentControllerTest.moc"
