#include "ConnectedSimulatedVehicle.h"

#include "FakeJoystick.h"
#include "Joystick.h"
#include "JoystickConfigController.h"
#include "JoystickSettings.h"
#include "RemoteControlCalibrationController.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QRegularExpression>

using namespace ConnectedSimulatedVehicle;

namespace {

// The engine in joystick units with a short settle time, storing into memory.
class MemoryCalibration : public RemoteControlCalibrationController
{
public:
    MemoryCalibration()
    {
        _setConstants({-13107, 13106, 0, -32768, 32767, 16384, 1000, 40});
        setJoystickMode(true);
    }
    ChannelInfo &channel(int index) { return _channels[index]; }
    int functionChannel(int function) const { return _functionChannel[function]; }
    void validate() { _validateAndAdjustCalibrationValues(); }
    void feed(const QList<int> &values) { _processChannelValues(values); }
    // Feeds the same values every 5 ms for `ms` milliseconds.
    void hold(const QList<int> &values, int ms)
    {
        QElapsedTimer timer;
        timer.start();
        do {
            feed(values);
            QTest::qWait(5);
        } while (timer.elapsed() < ms);
    }
    QList<ChannelInfo> stored;
    QList<int> storedMap;
    QSet<int> enabledExtras;
    int saves = 0;

protected:
    bool _stickFunctionEnabled(StickFunction function) const override
    {
        return function <= StickThrottle || enabledExtras.contains(function);
    }
    void _saveStoredCalibrationValues() override
    {
        _validateAndAdjustCalibrationValues();
        stored = QList<ChannelInfo>(std::begin(_channels), std::end(_channels));
        storedMap = QList<int>(std::begin(_functionChannel), std::end(_functionChannel));
        ++saves;
    }
    void _readStoredCalibrationValues() override
    {
        for (int i = 0; i < stored.size(); ++i) {
            _channels[i] = stored.at(i);
        }
        for (int f = 0; f < storedMap.size(); ++f) {
            _functionChannel[f] = storedMap.at(f);
        }
    }
};

class LabelItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool enabled MEMBER enabled)

public:
    QString text;
    bool enabled = false;
};

constexpr int kFull = 32767;
constexpr int kLow = -32768;

} // namespace

// The calibration steps on made-up channel values, and the joystick variant on a fake joystick.
class RemoteControlCalibrationControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fewerThanFourChannels();
    void channelCountOutsideCalibration();
    void adjustedValues_data();
    void adjustedValues();
    void moveDelta_data();
    void moveDelta();
    void joystickRunSkipsDisabledStepsAndSwitches();
    void wobbleRestartsSettle();
    void oneSidedTrigger();
    void validation_data();
    void validation();
    void cancelRestoresStored();
    void joystickController_data();
    void joystickController();
    void joystickControllerSetOnce();

private:
    // Steps 0 to 8 of a mode-2 calibration in joystick mode on four axes: yaw 0, throttle 1
    // (up is negative), roll 2, pitch 3 (up is negative).
    void runSticks(MemoryCalibration &engine, QList<int> rest);
};

void RemoteControlCalibrationControllerTest::initTestCase()
{
    QVERIFY(initServices());
    QVERIFY(JoystickTestSupport::initSettings());
}

void RemoteControlCalibrationControllerTest::fewerThanFourChannels()
{
    MemoryCalibration engine;
    engine.feed({0, 0, 0});
    engine.nextButtonClicked();
    QCOMPARE(engine.currentStep(), -1);
    QVERIFY(app()->messages.contains(QStringLiteral("Detected 3 channels. To operate vehicle, you need at least 4 channels.")));
    engine.feed({0, 0, 0, 0});
    // No page items handed over: the writes are skipped with a warning, the run goes on.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Internal error: no page item for text")));
    engine.nextButtonClicked();
    QCOMPARE(engine.currentStep(), 0);
    QVERIFY(engine.calibrating());
}

void RemoteControlCalibrationControllerTest::channelCountOutsideCalibration()
{
    MemoryCalibration engine;
    QList<int> twenty(20, 0);
    engine.feed(twenty);
    QCOMPARE(engine.channelCount(), 18);
    engine.feed({0, 0, 0, 0});
    engine.nextButtonClicked();
    engine.feed({0, 0, 0, 0, 0, 0});
    QCOMPARE(engine.channelCount(), 4);
}

void RemoteControlCalibrationControllerTest::adjustedValues_data()
{
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<int>("raw");
    QTest::addColumn<int>("adjusted");
    QTest::newRow("reversed inside") << true << 1100 << 1900;
    QTest::newRow("reversed below") << true << 900 << 2000;
    QTest::newRow("reversed above") << true << 2100 << 1000;
    QTest::newRow("straight below") << false << 900 << 900;
    QTest::newRow("straight above") << false << 2100 << 2100;
}

void RemoteControlCalibrationControllerTest::adjustedValues()
{
    QFETCH(bool, reversed);
    QFETCH(int, raw);
    QFETCH(int, adjusted);
    MemoryCalibration engine;
    engine.channel(0) = {RemoteControlCalibrationController::StickRoll, reversed, 1000, 2000, 1500, 0};
    engine.stored = {engine.channel(0)};
    engine.storedMap = {0};
    engine.start();
    engine.feed({raw});
    QCOMPARE(engine.adjustedChannelValue(RemoteControlCalibrationController::StickRoll), adjusted);
    QCOMPARE(engine.adjustedChannelValue(RemoteControlCalibrationController::StickYaw), 0);
    QCOMPARE(engine.channelDeadband(RemoteControlCalibrationController::StickYaw), 0);
}

void RemoteControlCalibrationControllerTest::moveDelta_data()
{
    QTest::addColumn<int>("moved");
    QTest::addColumn<bool>("detected");
    QTest::newRow("exactly the move delta") << -16384 << false;
    QTest::newRow("one more") << -16385 << true;
}

void RemoteControlCalibrationControllerTest::moveDelta()
{
    QFETCH(int, moved);
    QFETCH(bool, detected);
    MemoryCalibration engine;
    engine.feed({0, 0, 0, 0});
    engine.nextButtonClicked();
    engine.nextButtonClicked(); // trims taken: throttle's high step
    QCOMPARE(engine.currentStep(), 1);
    engine.hold({0, moved, 0, 0}, 150);
    QCOMPARE(engine.currentStep() == 2, detected);
    QCOMPARE(engine.functionChannel(RemoteControlCalibrationController::StickThrottle) == 1, detected);
}

void RemoteControlCalibrationControllerTest::runSticks(MemoryCalibration &engine, QList<int> rest)
{
    engine.feed(rest);
    engine.nextButtonClicked();
    engine.hold(rest, 20);
    engine.nextButtonClicked();
    const auto with = [&rest](int channel, int value) {
        QList<int> values = rest;
        values[channel] = value;
        return values;
    };
    engine.hold(with(1, kLow), 120);  // throttle up
    engine.hold(with(1, kFull), 120); // throttle down
    engine.hold(with(0, kFull), 120); // yaw right
    engine.hold(with(0, kLow), 120);  // yaw left
    engine.hold(with(2, kFull), 120); // roll right
    engine.hold(with(2, kLow), 120);  // roll left
    engine.hold(with(3, kLow), 120);  // pitch up
    engine.hold(with(3, kFull), 120); // pitch down
}

void RemoteControlCalibrationControllerTest::joystickRunSkipsDisabledStepsAndSwitches()
{
    MemoryCalibration engine;
    LabelItem status;
    LabelItem next;
    LabelItem cancel;
    engine.setStatusText(&status);
    engine.setNextButton(&next);
    engine.setCancelButton(&cancel);
    QSignalSpy completed(&engine, &RemoteControlCalibrationController::calibrationCompleted);
    runSticks(engine, {300, -200, 0, 0});
    // From pitch straight to the last step: no extension is enabled, and a joystick has no switches.
    QCOMPARE(engine.currentStep(), 26);
    QVERIFY(next.enabled);
    engine.nextButtonClicked();
    QCOMPARE(completed.count(), 1);
    QCOMPARE(engine.currentStep(), -1);
    QCOMPARE(next.text, QStringLiteral("Calibrate"));

    using R = RemoteControlCalibrationController;
    QCOMPARE(engine.storedMap.mid(0, 4), (QList<int>{2, 3, 0, 1}));
    const R::ChannelInfo throttle = engine.stored.at(1);
    QVERIFY(throttle.reversed);
    QCOMPARE(throttle.rcMin, kLow);
    QCOMPARE(throttle.rcMax, kFull);
    QCOMPARE(throttle.rcTrim, -200);
    // The deadband is what the centred stick showed, with a margin.
    QCOMPARE(engine.stored.at(0).deadband, 330);
    QCOMPARE(engine.stored.at(0).reversed, false);
    // Channels beyond the four get the defaults.
    QCOMPARE(engine.stored.at(5).rcTrim, -1);
}

void RemoteControlCalibrationControllerTest::wobbleRestartsSettle()
{
    MemoryCalibration engine;
    engine.feed({0, 0, 0, 0});
    engine.nextButtonClicked();
    engine.nextButtonClicked();
    // Wobbling by more than the settle delta every 20 ms never settles within the 40 ms.
    for (int i = 0; i < 10; ++i) {
        engine.feed({0, (i % 2) ? -20000 : -22000, 0, 0});
        QTest::qWait(20);
    }
    QCOMPARE(engine.currentStep(), 1);
    // Within the delta it does.
    engine.hold({0, -22500, 0, 0}, 120);
    QCOMPARE(engine.currentStep(), 2);
}

void RemoteControlCalibrationControllerTest::oneSidedTrigger()
{
    MemoryCalibration engine;
    engine.enabledExtras = {RemoteControlCalibrationController::StickAdditionalAxis1};
    runSticks(engine, {0, 0, 0, 0, 0});
    // The trigger rests at 0 and reaches the top; its low step cannot be reached.
    QCOMPARE(engine.currentStep(), 13);
    engine.hold({0, 0, 0, 0, kFull}, 120);
    QCOMPARE(engine.currentStep(), 14);
    QVERIFY(engine.oneSidedButtonVisible());
    engine.hold({0, 0, 0, 0, 0}, 60);
    QCOMPARE(engine.currentStep(), 14);
    engine.oneSidedButtonClicked();
    QCOMPARE(engine.currentStep(), 26);
    engine.nextButtonClicked();
    const RemoteControlCalibrationController::ChannelInfo trigger = engine.stored.at(4);
    QCOMPARE(trigger.rcMin, 0);
    QCOMPARE(trigger.rcMax, kFull);
    QCOMPARE(trigger.rcTrim, 0);
}

void RemoteControlCalibrationControllerTest::validation_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<QList<int>>("before"); // min, max, trim
    QTest::addColumn<QList<int>>("after");
    using R = RemoteControlCalibrationController;
    QTest::newRow("no function, valid: trim to the middle") << int(R::StickFunctionMax) << QList<int>{-30000, 30000, 500}
                                                            << QList<int>{-30000, 30000, 0};
    QTest::newRow("roll: trim limited to the range") << int(R::StickRoll) << QList<int>{-30000, 30000, 31000}
                                                     << QList<int>{-30000, 30000, 30000};
    QTest::newRow("too short a range") << int(R::StickRoll) << QList<int>{-10000, 30000, 0}
                                       << QList<int>{kLow, kFull, -1};
    QTest::newRow("one-sided extension kept") << int(R::StickAdditionalAxis2) << QList<int>{0, 30000, 0}
                                              << QList<int>{0, 30000, 0};
    QTest::newRow("one-sided extension too short") << int(R::StickAdditionalAxis2) << QList<int>{0, 10000, 0}
                                                   << QList<int>{kLow, kFull, -1};
}

void RemoteControlCalibrationControllerTest::validation()
{
    QFETCH(int, function);
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, after);
    MemoryCalibration engine;
    engine.feed({0, 0, 0, 0});
    engine.channel(0) = {function, false, before.at(0), before.at(1), before.at(2), 0};
    engine.validate();
    const RemoteControlCalibrationController::ChannelInfo c = engine.channel(0);
    QCOMPARE((QList<int>{c.rcMin, c.rcMax, c.rcTrim}), after);
    // A channel beyond the channel count is reset whole.
    QCOMPARE(engine.channel(4).rcTrim, -1);
    QCOMPARE(engine.channel(4).function, int(RemoteControlCalibrationController::StickFunctionMax));
}

void RemoteControlCalibrationControllerTest::cancelRestoresStored()
{
    MemoryCalibration engine;
    engine.stored = {{RemoteControlCalibrationController::StickRoll, false, -30000, 30000, 10, 5}};
    engine.storedMap = {0};
    LabelItem status;
    LabelItem next;
    engine.setStatusText(&status);
    engine.setNextButton(&next);
    engine.start();
    engine.feed({0, 0, 0, 0});
    engine.nextButtonClicked();
    QVERIFY(!status.text.isEmpty());
    QCOMPARE(engine.channel(0).rcTrim, 0);
    engine.cancelButtonClicked();
    QVERIFY(!engine.calibrating());
    QCOMPARE(status.text, QString());
    QCOMPARE(next.text, QStringLiteral("Calibrate"));
    QCOMPARE(engine.channel(0).rcTrim, 10);
    QCOMPARE(engine.functionChannel(RemoteControlCalibrationController::StickRoll), 0);
}

void RemoteControlCalibrationControllerTest::joystickController_data()
{
    QTest::addColumn<int>("axes");
    QTest::newRow("6 axes") << 6;
    QTest::newRow("20 axes") << 20;
}

void RemoteControlCalibrationControllerTest::joystickController()
{
    QFETCH(int, axes);
    FakeJoystick joystick(QStringLiteral("Config %1").arg(axes), axes, 4);
    joystick.settings()->axisFrequencyHz()->setRawValue(200);
    joystick.setAxisCalibration(axes - 1, {-100, 100, 7, 0, true});
    JoystickConfigController controller;
    controller.setJoystickMode(true);
    controller.setJoystick(&joystick);
    QSignalSpy enabled(&controller, &RemoteControlCalibrationController::stickFunctionEnabledChanged);
    joystick.settings()->enableAdditionalAxis2()->setRawValue(true);
    QCOMPARE(enabled.count(), 1);
    QCOMPARE(enabled.first().at(1).toBool(), true);
    joystick.settings()->enableAdditionalAxis2()->setRawValue(false);

    controller.start();
    QVERIFY(joystick.pollingFlags() & Joystick::PollingForConfiguration);
    QTRY_COMPARE(controller.channelCount(), std::min(axes, 18));
    controller.nextButtonClicked();
    controller.nextButtonClicked();
    // The sticks as the polling thread reads them; the engine sees them through the queued signal.
    const auto hold = [&joystick](int axis, int value) {
        joystick.setAxis(axis, value);
        QTest::qWait(450);
        joystick.setAxis(axis, 0);
    };
    hold(1, kLow);
    hold(1, kFull);
    hold(0, kFull);
    hold(0, kLow);
    hold(2, kFull);
    hold(2, kLow);
    hold(3, kLow);
    hold(3, kFull);
    QTRY_COMPARE(controller.currentStep(), 26);
    controller.nextButtonClicked();

    QVERIFY(joystick.settings()->calibrated()->rawValue().toBool());
    QCOMPARE(joystick._getJoystickAxisForAxisFunction(Joystick::throttleAxisFunction), 1);
    QCOMPARE(joystick._getJoystickAxisForAxisFunction(Joystick::pitchAxisFunction), 3);
    QVERIFY(joystick.axisCalibration(1).reversed);
    if (axes == 6) {
        // An axis without a function keeps its full range, its trim in the middle of it.
        QCOMPARE(joystick.axisCalibration(5), (Joystick::AxisCalibration_t{kLow, kFull, -1, 0, false}));
    } else {
        // Beyond the engine's 18 channels the joystick's axes are left as they were.
        QCOMPARE(joystick.axisCalibration(19), (Joystick::AxisCalibration_t{-100, 100, 7, 0, true}));
    }
}

void RemoteControlCalibrationControllerTest::joystickControllerSetOnce()
{
    FakeJoystick first(QStringLiteral("First"), 4, 0);
    FakeJoystick second(QStringLiteral("Second"), 4, 0);
    JoystickConfigController controller;
    controller.start();
    QVERIFY(!first.isRunning());
    controller.setJoystick(&first);
    controller.setJoystick(&second);
    QCOMPARE(controller.joystick(), &first);
}

ZVR_VEHICLE_TEST_MAIN(RemoteControlCalibrationControllerTest)
#include "RemoteControlCalibrationControllerTest.moc"
