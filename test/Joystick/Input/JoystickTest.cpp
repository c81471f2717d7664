#include "AvailableButtonAction.h"
#include "FakeJoystick.h"
#include "JoystickManager.h"
#include "JoystickManagerSettings.h"
#include "JoystickSettings.h"
#include "QmlObjectListModel.h"
#include "RecordingJoystickVehicle.h"
#include "SettingsManager.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QSettings>
#include <QtCore/QScopeGuard>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>
#include <limits>

using namespace JoystickTestSupport;

// One joystick with a fake device and a recording vehicle: the polling thread, button events,
// axis output, stored calibration and the action catalogue.
class JoystickTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void buttonIndexSpace();
    void scaleAxisValue_data();
    void scaleAxisValue();
    void axisValueToPwm_data();
    void axisValueToPwm();
    void vehicleOutput_data();
    void vehicleOutput();
    void throttleAccumulatorRestartsPerVehiclePolling();
    void pollingWakesForSends();
    void settingsChangedInFlight();
    void overrideChannelsAndRelease();
    void storedCalibration();
    void unusableStoredMappingResets();
    void storedButtons();
    void bothFlagsGiveRawButtonsOnly();
    void multiButtonAndRepeat();
    void deviceLossRescansAndRestarts();
    void catalogueOrderAndPrecedence();
    void setButtonActionRules();
    void flightModeAssignmentsOutliveTheLanguage_data();
    void flightModeAssignmentsOutliveTheLanguage();

private:
    // A calibrated four-axis device with `buttons` buttons, polled at 200 Hz, flying `vehicle`.
    FakeJoystick *flying(const QString &name, RecordingJoystickVehicle &vehicle, int buttons = 4);
    void land(FakeJoystick *joystick);

    std::unique_ptr<FakeDiscovery> _discovery;
};

void JoystickTest::initTestCase()
{
    QVERIFY(initSettings());
    _discovery = std::make_unique<FakeDiscovery>();
}

void JoystickTest::cleanup()
{
    JoystickManager::instance()->_activeVehicleChanged(nullptr);
    _discovery->plug({});
    SettingsManager::instance()->joystickManagerSettings()->joystickEnabledVehiclesIds()->setRawValue(QString());
    SettingsManager::instance()->joystickManagerSettings()->activeJoystickName()->setRawValue(QString());
}

FakeJoystick *JoystickTest::flying(const QString &name, RecordingJoystickVehicle &vehicle, int buttons)
{
    auto *joystick = new FakeJoystick(name, 4, buttons);
    calibrateFourAxes(joystick);
    joystick->settings()->axisFrequencyHz()->setRawValue(200);
    joystick->settings()->buttonFrequencyHz()->setRawValue(50);
    _discovery->plug({joystick});
    SettingsManager::instance()->joystickManagerSettings()->joystickEnabledVehiclesIds()->setRawValue(
        QString::number(vehicle.id()));
    JoystickManager::instance()->_activeVehicleChanged(&vehicle);
    return joystick;
}

void JoystickTest::land(FakeJoystick *joystick)
{
    Q_UNUSED(joystick);
    JoystickManager::instance()->_activeVehicleChanged(nullptr);
}

void JoystickTest::buttonIndexSpace()
{
    FakeJoystick joystick(QStringLiteral("Hats"), 0, 10, 2);
    QCOMPARE(joystick.buttonCount(), 18);
    QCOMPARE(joystick.buttonActions().size(), 18);
    QCOMPARE(joystick.getButtonAction(-1), QStringLiteral("No Action"));
    QCOMPARE(joystick.requiresCalibration(), true);
    QCOMPARE(joystick.batteryPercent(), -1);

    // Hat 1 pointing right is index 10 + 4 + 3, seen as a raw button on the calibration page.
    joystick.settings()->buttonFrequencyHz()->setRawValue(50);
    QSignalSpy raw(&joystick, &Joystick::rawButtonPressedChanged);
    joystick._startPollingForConfiguration();
    joystick.setHat(1, 1 << 3);
    QTRY_VERIFY(!raw.isEmpty());
    QCOMPARE(raw.first().at(0).toInt(), 17);
    QCOMPARE(raw.first().at(1).toBool(), true);
    joystick._stopPollingForConfiguration();
    QVERIFY(!joystick.isRunning());
}

void JoystickTest::scaleAxisValue_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("center");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("deadband");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<bool>("withDeadband");
    QTest::addColumn<double>("expected");

    QTest::newRow("half up") << 16384 << -32768 << 0 << 32767 << 0 << false << false << 16384.0 / 32767.0;
    QTest::newRow("half down") << -16384 << -32768 << 0 << 32767 << 0 << false << false << -0.5;
    QTest::newRow("full") << 32767 << -32768 << 0 << 32767 << 0 << false << false << 1.0;
    QTest::newRow("centre") << 0 << -32768 << 0 << 32767 << 0 << false << false << 0.0;
    QTest::newRow("inside deadband") << 500 << -32768 << 0 << 32767 << 1000 << false << true << 0.0;
    QTest::newRow("past deadband") << 16384 << -32768 << 0 << 32767 << 1000 << false << true << 15384.0 / 31767.0;
    QTest::newRow("deadband ignored") << 500 << -32768 << 0 << 32767 << 1000 << false << false << 500.0 / 32767.0;
    QTest::newRow("reversed") << 32767 << -32768 << 0 << 32767 << 0 << true << false << -1.0;
    QTest::newRow("beyond the end") << 32767 << -1000 << 0 << 1000 << 0 << false << false << 1.0;
    QTest::newRow("lever from its minimum") << 0 << -32768 << -32768 << 32767 << 0 << false << false << 32768.0 / 65535.0;
    QTest::newRow("lever below its minimum") << -32768 << -32768 << -32768 << 32767 << 0 << false << false << 0.0;
    QTest::newRow("centre at the maximum") << 0 << -32768 << 32767 << 32767 << 0 << false << false << -32767.0 / 65535.0;
    QTest::newRow("nothing above a centre at the end") << 2000 << -1000 << 1000 << 1000 << 0 << false << false << 0.0;
    QTest::newRow("no range at all") << 5 << 0 << 0 << 0 << 0 << false << false << 0.0;
    QTest::newRow("deadband as wide as the range") << 32767 << -100 << 0 << 100 << 100 << false << true << 0.0;
}

void JoystickTest::scaleAxisValue()
{
    QFETCH(int, value);
    QFETCH(int, min);
    QFETCH(int, center);
    QFETCH(int, max);
    QFETCH(int, deadband);
    QFETCH(bool, reversed);
    QFETCH(bool, withDeadband);
    QFETCH(double, expected);
    const Joystick::AxisCalibration_t calibration{min, max, center, deadband, reversed};
    const float scaled = Joystick::scaleAxisValue(value, calibration, withDeadband);
    QVERIFY2(std::abs(scaled - expected) < 1e-5, qPrintable(QString::number(scaled)));
}

void JoystickTest::axisValueToPwm_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("center");
    QTest::addColumn<int>("max");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<int>("pwm");

    QTest::newRow("centred") << 0 << -32768 << 0 << 32767 << false << 1500;
    QTest::newRow("full up") << 32767 << -32768 << 0 << 32767 << false << 2000;
    QTest::newRow("full down") << -32768 << -32768 << 0 << 32767 << false << 1000;
    QTest::newRow("half way rounds away from zero") << 1 << -2 << 0 << 2 << false << 1750;
    QTest::newRow("lever at its minimum") << -32768 << -32768 << -32768 << 32767 << false << 1000;
    QTest::newRow("lever at its maximum") << 32767 << -32768 << -32768 << 32767 << false << 2000;
    QTest::newRow("one-sided, negative side") << 0 << -32768 << 32767 << 32767 << false << 1000;
    QTest::newRow("one-sided reversed") << 32767 << -32768 << -32768 << 32767 << true << 1000;
}

void JoystickTest::axisValueToPwm()
{
    QFETCH(int, value);
    QFETCH(int, min);
    QFETCH(int, center);
    QFETCH(int, max);
    QFETCH(bool, reversed);
    QFETCH(int, pwm);
    QCOMPARE(int(Joystick::axisValueToPwm(value, {min, max, center, 0, reversed}, false)), pwm);
}

void JoystickTest::vehicleOutput_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QList<int>>("axes"); // roll, pitch, yaw, throttle raw values
    QTest::addColumn<bool>("vehicleSupports");
    QTest::addColumn<QList<double>>("expected"); // roll, pitch, yaw, thrust

    const int half = 16384;
    const double h = 16384.0 / 32767.0;
    QTest::newRow("default: throttle 0 to 1") << QString() << QList<int>{half, -32768, 0, -32768} << false
                                              << QList<double>{h, -1.0, 0.0, 0.0};
    QTest::newRow("default: throttle centre is half") << QString() << QList<int>{0, 0, 0, 0} << false
                                                      << QList<double>{0.0, 0.0, 0.0, 0.5};
    QTest::newRow("circle correction") << QStringLiteral("circleCorrection") << QList<int>{half, 32767, 0, 32767}
                                       << false << QList<double>{std::tan(std::asin(h)), 1.0, 0.0, 1.0};
    QTest::newRow("exponential 50 %") << QStringLiteral("exponentialPct") << QList<int>{half, 32767, 0, 0} << false
                                      << QList<double>{0.5 * h * h * h + 0.5 * h, 1.0, 0.0, 0.5};
    QTest::newRow("centre-zero throttle, lever back") << QStringLiteral("throttleModeCenterZero")
                                                      << QList<int>{0, 0, 0, -32768} << true
                                                      << QList<double>{0.0, 0.0, 0.0, 0.0};
    QTest::newRow("centre-zero unsupported falls back") << QStringLiteral("throttleModeCenterZero")
                                                        << QList<int>{0, 0, 0, -32768} << false
                                                        << QList<double>{0.0, 0.0, 0.0, 0.0};
    QTest::newRow("negative thrust") << QStringLiteral("negativeThrust") << QList<int>{0, 0, 0, -32768} << true
                                     << QList<double>{0.0, 0.0, 0.0, -1.0};
}

void JoystickTest::vehicleOutput()
{
    QFETCH(QString, option);
    QFETCH(QList<int>, axes);
    QFETCH(bool, vehicleSupports);
    QFETCH(QList<double>, expected);

    RecordingJoystickVehicle vehicle;
    vehicle.centerZeroSupported = vehicleSupports;
    vehicle.negativeThrustSupported = vehicleSupports;
    auto *joystick = new FakeJoystick(QStringLiteral("Output %1").arg(QTest::currentDataTag()), 4, 4);
    for (int i = 0; i < 4; ++i) {
        joystick->setAxis(i, axes.at(i));
    }
    JoystickSettings *settings = joystick->settings();
    settings->circleCorrection()->setRawValue(option == QLatin1String("circleCorrection"));
    settings->exponentialPct()->setRawValue(option == QLatin1String("exponentialPct") ? 50 : 0);
    settings->throttleModeCenterZero()->setRawValue(option.startsWith(QLatin1String("throttleModeCenterZero"))
                                                    || option == QLatin1String("negativeThrust"));
    settings->negativeThrust()->setRawValue(option == QLatin1String("negativeThrust"));
    calibrateFourAxes(joystick);
    settings->axisFrequencyHz()->setRawValue(200);
    _discovery->plug({joystick});
    SettingsManager::instance()->joystickManagerSettings()->joystickEnabledVehiclesIds()->setRawValue(QStringLiteral("1"));
    JoystickManager::instance()->_activeVehicleChanged(&vehicle);

    QTRY_VERIFY(!vehicle.controls().isEmpty());
    const RecordingJoystickVehicle::ManualControl control = vehicle.controls().constLast();
    const float got[4] = {control.roll, control.pitch, control.yaw, control.thrust};
    for (int i = 0; i < 4; ++i) {
        QVERIFY2(std::abs(got[i] - expected.at(i)) < 1e-4,
                 qPrintable(QStringLiteral("value %1: %2 instead of %3").arg(i).arg(got[i]).arg(expected.at(i))));
    }
    QVERIFY(std::isnan(control.pitchExtension) && std::isnan(control.aux[0]));
    // Every pass also tells the vehicle that no override is wanted.
    QVERIFY(!vehicle.overrides().isEmpty());
    QCOMPARE(vehicle.overrides().constLast().enabled, false);
}

void JoystickTest::throttleAccumulatorRestartsPerVehiclePolling()
{
    RecordingJoystickVehicle vehicle;
    auto *joystick = new FakeJoystick(QStringLiteral("Accumulator"), 4, 0);
    joystick->settings()->throttleSmoothing()->setRawValue(true);
    calibrateFourAxes(joystick);
    joystick->settings()->axisFrequencyHz()->setRawValue(200);
    joystick->setAxis(3, 32767);
    _discovery->plug({joystick});
    SettingsManager::instance()->joystickManagerSettings()->joystickEnabledVehiclesIds()->setRawValue(QStringLiteral("1"));
    JoystickManager::instance()->_activeVehicleChanged(&vehicle);
    // Full throttle held: the accumulator climbs 0.04 per pass to its end.
    QTRY_VERIFY(joystick->throttleAccumulator() > 0.5f);
    const float first = vehicle.controls().constFirst().thrust;
    QVERIFY2(std::abs(first - (0.04f + 1.0f) / 2.0f) < 1e-4, qPrintable(QString::number(first)));

    JoystickManager::instance()->_activeVehicleChanged(nullptr);
    vehicle.clear();
    JoystickManager::instance()->_activeVehicleChanged(&vehicle);
    QTRY_VERIFY(!vehicle.controls().isEmpty());
    // A new run of vehicle polling starts from zero, not where the last one stopped.
    const float restarted = vehicle.controls().constFirst().thrust;
    QVERIFY2(std::abs(restarted - (0.04f + 1.0f) / 2.0f) < 1e-4, qPrintable(QString::number(restarted)));
}

void JoystickTest::pollingWakesForSends()
{
    // The loop wakes when a send is due (or to sample the buttons), not several times per send:
    // each wake costs a thread switch, the larger part of the polling's cost.
    RecordingJoystickVehicle vehicle;
    FakeJoystick *joystick = flying(QStringLiteral("Paced"), vehicle);
    joystick->settings()->axisFrequencyHz()->setRawValue(100);
    joystick->settings()->buttonFrequencyHz()->setRawValue(5);
    QTRY_VERIFY(!vehicle.controls().isEmpty());
    const int updates = joystick->updateCount();
    const qsizetype sends = vehicle.controls().size();
    QTRY_VERIFY(vehicle.controls().size() >= sends + 30);
    const int woken = joystick->updateCount() - updates;
    const qsizetype sent = vehicle.controls().size() - sends;
    QVERIFY2(woken <= sent * 3 / 2 + 5, qPrintable(QStringLiteral("%1 wakes for %2 sends").arg(woken).arg(sent)));
    land(joystick);
}

void JoystickTest::settingsChangedInFlight()
{
    // The polling thread works from its own copy of the settings: a change made while it flies
    // must reach the sends that follow.
    RecordingJoystickVehicle vehicle;
    FakeJoystick *joystick = flying(QStringLiteral("Changed in flight"), vehicle);
    const float h = 16384.0f / 32767.0f;
    joystick->setAxis(0, 16384);
    const auto lastRoll = [&vehicle] {
        const QList<RecordingJoystickVehicle::ManualControl> controls = vehicle.controls();
        return controls.isEmpty() ? std::numeric_limits<float>::quiet_NaN() : controls.constLast().roll;
    };
    QTRY_VERIFY(std::abs(lastRoll() - h) < 1e-4);
    joystick->settings()->exponentialPct()->setRawValue(50);
    QTRY_VERIFY(std::abs(lastRoll() - (0.5f * h * h * h + 0.5f * h)) < 1e-4);
    joystick->settings()->exponentialPct()->setRawValue(0);
    joystick->settings()->circleCorrection()->setRawValue(true);
    QTRY_VERIFY(std::abs(lastRoll() - std::tan(std::asin(h))) < 1e-4);
    land(joystick);
}

void JoystickTest::overrideChannelsAndRelease()
{
    RecordingJoystickVehicle vehicle;
    auto *joystick = new FakeJoystick(QStringLiteral("Override"), 5, 0);
    JoystickSettings *settings = joystick->settings();
    settings->enableAdditionalAxis2()->setRawValue(true);
    settings->additionalAxesFunction()->setRawValue(1);
    joystick->_setJoystickAxisForAxisFunction(Joystick::aux2AxisFunction, 4);
    calibrateFourAxes(joystick);
    settings->axisFrequencyHz()->setRawValue(200);
    _discovery->plug({joystick});
    SettingsManager::instance()->joystickManagerSettings()->joystickEnabledVehiclesIds()->setRawValue(QStringLiteral("1"));
    JoystickManager::instance()->_activeVehicleChanged(&vehicle);

    QTRY_VERIFY(!vehicle.overrides().isEmpty());
    const RecordingJoystickVehicle::Override sent = vehicle.overrides().constLast();
    QVERIFY(sent.enabled);
    QCOMPARE(sent.values[1], uint16_t(1500));
    QCOMPARE(sent.flags, (JoystickVehicle::AuxRcOverrideFlags{false, true, false, false, false, false}));
    // In override mode the additional axis travels there, not in MANUAL_CONTROL.
    QVERIFY(std::isnan(vehicle.controls().constLast().aux[1]));

    // Ending vehicle polling asks once more with nothing enabled, which releases the override.
    JoystickManager::instance()->_activeVehicleChanged(nullptr);
    QCOMPARE(vehicle.overrides().constLast().enabled, false);
    QCOMPARE(vehicle.overrides().constLast().flags, JoystickVehicle::AuxRcOverrideFlags{});
}

void JoystickTest::storedCalibration()
{
    const QString name = QStringLiteral("Mode one");
    {
        FakeJoystick joystick(name, 4, 0);
        // Seen for the first time: nothing stored, nothing assigned.
        QCOMPARE(joystick._getJoystickAxisForAxisFunction(Joystick::rollAxisFunction), -1);
        joystick.settings()->transmitterMode()->setRawValue(1);
        joystick._setJoystickAxisForAxisFunction(Joystick::rollAxisFunction, 0);
        joystick._setJoystickAxisForAxisFunction(Joystick::pitchAxisFunction, 1);
        joystick._setJoystickAxisForAxisFunction(Joystick::yawAxisFunction, 2);
        joystick._setJoystickAxisForAxisFunction(Joystick::throttleAxisFunction, 3);
        joystick.setAxisCalibration(1, {-30000, 31000, 500, 200, true});
        joystick.settings()->calibrated()->setRawValue(true);
        joystick._saveFromCalibrationDataIntoSettings();
        // The save converts to mode 2 and back: memory is unchanged.
        QCOMPARE(joystick._getJoystickAxisForAxisFunction(Joystick::pitchAxisFunction), 1);
    }
    QSettings settings;
    const QString axes = QStringLiteral("JoystickSettingsV2/%1/JoystickAxisSettingsArray/").arg(name);
    // Stored in mode-2 terms: mode 1's pitch stick is mode 2's throttle stick.
    QCOMPARE(settings.value(axes + QStringLiteral("1/function")).toInt(), int(Joystick::throttleAxisFunction));
    QCOMPARE(settings.value(axes + QStringLiteral("3/function")).toInt(), int(Joystick::pitchAxisFunction));
    QCOMPARE(settings.value(axes + QStringLiteral("0/function")).toInt(), int(Joystick::rollAxisFunction));

    FakeJoystick reloaded(name, 4, 0);
    QCOMPARE(reloaded._getJoystickAxisForAxisFunction(Joystick::pitchAxisFunction), 1);
    QCOMPARE(reloaded._getJoystickAxisForAxisFunction(Joystick::throttleAxisFunction), 3);
    QCOMPARE(reloaded.axisCalibration(1), (Joystick::AxisCalibration_t{-30000, 31000, 500, 200, true}));

    // A mode outside 1 to 4 counts as mode 2: the stored mode-2 map is taken as it is.
    reloaded.settings()->transmitterMode()->setRawValue(7);
    reloaded._loadFromSettingsIntoCalibrationData();
    QCOMPARE(reloaded._getJoystickAxisForAxisFunction(Joystick::throttleAxisFunction), 1);
    QCOMPARE(reloaded._getJoystickAxisForAxisFunction(Joystick::pitchAxisFunction), 3);
}

void JoystickTest::unusableStoredMappingResets()
{
    RecordingJoystickVehicle vehicle(7);
    JoystickManager::instance()->_activeVehicleChanged(&vehicle);
    SettingsManager::instance()->joystickManagerSettings()->joystickEnabledVehiclesIds()->setRawValue(QStringLiteral("3,7"));

    const QString name = QStringLiteral("Missing aux");
    {
        FakeJoystick joystick(name, 4, 0);
        calibrateFourAxes(&joystick);
        // Enabling an additional axis asks for a new calibration at once.
        joystick.settings()->enableAdditionalAxis3()->setRawValue(true);
        QCOMPARE(joystick.settings()->calibrated()->rawValue().toBool(), false);
        // Calibrated again without an axis for it: the next load finds the mapping unusable.
        joystick.settings()->calibrated()->setRawValue(true);
        joystick._saveFromCalibrationDataIntoSettings();
    }
    FakeJoystick reloaded(name, 4, 0);
    QCOMPARE(reloaded.settings()->calibrated()->rawValue().toBool(), false);
    QCOMPARE(reloaded._getJoystickAxisForAxisFunction(Joystick::rollAxisFunction), -1);
    QVERIFY(!QSettings().contains(QStringLiteral("JoystickSettingsV2/%1/JoystickAxisSettingsArray/0/function").arg(name)));
    QCOMPARE(SettingsManager::instance()->joystickManagerSettings()->joystickEnabledVehiclesIds()->rawValue().toString(),
             QStringLiteral("3"));
}

void JoystickTest::storedButtons()
{
    const QString name = QStringLiteral("Buttons");
    const QString group = QStringLiteral("JoystickSettingsV2/%1/JoystickButtonActionSettingsArray/").arg(name);
    QSettings settings;
    settings.setValue(group + QStringLiteral("0/actionName"), QStringLiteral("No Action"));
    settings.setValue(group + QStringLiteral("1/actionName"), QStringLiteral("Arm"));
    settings.setValue(group + QStringLiteral("1/repeat"), true);
    settings.setValue(group + QStringLiteral("2/actionName"), QStringLiteral("Loiter"));
    settings.setValue(group + QStringLiteral("3/actionName"), QString());
    settings.setValue(group + QStringLiteral("9/actionName"), QStringLiteral("Beyond the buttons"));
    settings.sync();

    FakeJoystick joystick(name, 0, 4);
    QCOMPARE(joystick.buttonActions(),
             (QStringList{QStringLiteral("No Action"), QStringLiteral("Arm"), QStringLiteral("Loiter"), QStringLiteral("No Action")}));
    QCOMPARE(joystick.getButtonRepeat(1), true);
    // A flight mode the current vehicle lacks is kept, with a placeholder in the catalogue.
    QCOMPARE(joystick.assignableActionTitles().constLast(), QStringLiteral("Loiter"));
    QSettings after;
    QVERIFY(!after.contains(group + QStringLiteral("0/actionName")));
    QVERIFY(!after.contains(group + QStringLiteral("3/actionName")));
    QVERIFY(after.contains(group + QStringLiteral("9/actionName")));

    // Buttons only: the next save drops what lies beyond the buttons.
    joystick._saveFromCalibrationDataIntoSettings();
    QSettings saved;
    QVERIFY(!saved.contains(group + QStringLiteral("9/actionName")));
    QCOMPARE(saved.value(group + QStringLiteral("2/actionName")).toString(), QStringLiteral("Loiter"));
}

void JoystickTest::bothFlagsGiveRawButtonsOnly()
{
    RecordingJoystickVehicle vehicle;
    FakeJoystick *joystick = flying(QStringLiteral("Both flags"), vehicle);
    joystick->setButtonAction(0, QStringLiteral("Arm"));
    QTRY_VERIFY(!vehicle.controls().isEmpty());

    QSignalSpy raw(joystick, &Joystick::rawButtonPressedChanged);
    QSignalSpy channels(joystick, &Joystick::rawChannelValuesChanged);
    joystick->_startPollingForConfiguration();
    QVERIFY(joystick->waitCycles(3));
    vehicle.clear();
    joystick->setButton(0, true);
    QVERIFY(joystick->waitCycles(5));
    joystick->setButton(0, false);
    QVERIFY(joystick->waitCycles(5));
    QCoreApplication::processEvents();
    QTRY_COMPARE(raw.count(), 2);
    QVERIFY(!channels.isEmpty());
    QVERIFY(vehicle.armRequests.isEmpty());
    QVERIFY(vehicle.controls().isEmpty());

    // Closing the page leaves vehicle polling running, on the same thread.
    joystick->_stopPollingForConfiguration();
    QVERIFY(joystick->isRunning());
    QTRY_VERIFY(!vehicle.controls().isEmpty());
}

void JoystickTest::multiButtonAndRepeat()
{
    RecordingJoystickVehicle vehicle;
    FakeJoystick *joystick = flying(QStringLiteral("Multi"), vehicle);
    joystick->setButtonAction(0, QStringLiteral("Arm"));
    joystick->setButtonAction(1, QStringLiteral("Arm"));
    joystick->setButtonAction(2, QStringLiteral("Step Zoom In"));
    joystick->setButtonRepeat(2, true);
    QSignalSpy zoom(joystick, &Joystick::stepZoom);

    // One of two buttons of the same action does nothing; the second while the first is held fires once.
    joystick->setButton(0, true);
    QVERIFY(joystick->waitCycles(5));
    QCoreApplication::processEvents();
    QVERIFY(vehicle.armRequests.isEmpty());
    joystick->setButton(1, true);
    QVERIFY(joystick->waitCycles(5));
    QTRY_COMPARE(vehicle.armRequests, QList<bool>{true});
    joystick->setButton(0, false);
    joystick->setButton(1, false);

    // Both going down in the same cycle fire once too.
    QVERIFY(joystick->waitCycles(5));
    vehicle.armRequests.clear();
    joystick->setButton(0, true);
    joystick->setButton(1, true);
    QVERIFY(joystick->waitCycles(5));
    QTRY_COMPARE(vehicle.armRequests, QList<bool>{true});
    joystick->setButton(0, false);
    joystick->setButton(1, false);

    // Held with repeat on: repeats at the button rate (20 ms at 50 Hz), not once per cycle.
    QElapsedTimer held;
    held.start();
    joystick->setButton(2, true);
    QTest::qWait(300); // the hold is the input under test
    joystick->setButton(2, false);
    const qint64 heldMs = held.elapsed();
    QVERIFY(joystick->waitCycles(5));
    QCoreApplication::processEvents();
    // At most one repeat per 20 ms of the hold however long the machine stretched it.
    QVERIFY2(zoom.count() >= 5 && zoom.count() <= heldMs / 20 + 2,
             qPrintable(QStringLiteral("%1 repeats in %2 ms").arg(zoom.count()).arg(heldMs)));
    // Button 2 also shows in MANUAL_CONTROL's mask while it was held.
    bool seen = false;
    for (const auto &control : vehicle.controls()) {
        seen = seen || (control.buttons & 0x4);
    }
    QVERIFY(seen);
}

void JoystickTest::deviceLossRescansAndRestarts()
{
    RecordingJoystickVehicle vehicle;
    FakeJoystick *joystick = flying(QStringLiteral("Lost"), vehicle);
    QTRY_VERIFY(!vehicle.controls().isEmpty());
    QSignalSpy failed(joystick, &Joystick::pollingFailed);

    // Unplugged while the discovery still lists it: the loop ends and asks for a rescan, and
    // since the device is still there the next pump tick starts it again.
    joystick->setGone(true);
    QTRY_VERIFY(!failed.isEmpty());
    joystick->setGone(false);
    vehicle.clear();
    const int opened = joystick->openCount();
    QTRY_VERIFY_WITH_TIMEOUT(joystick->openCount() > opened, 3000);
    QTRY_VERIFY(!vehicle.controls().isEmpty());
    // A stop afterwards ends the thread as usual.
    land(joystick);
    QVERIFY(!joystick->isRunning());
}

void JoystickTest::catalogueOrderAndPrecedence()
{
    RecordingJoystickVehicle vehicle;
    vehicle.modes = QStringList{QStringLiteral("Manual"), QStringLiteral("Arm")};
    JoystickManager *manager = JoystickManager::instance();
    manager->setActionSources({}, [] { return QStringList{QStringLiteral("Manual"), QStringLiteral("Fire")}; });
    const auto noActions = qScopeGuard([manager] { manager->setActionSources({}, {}); });
    FakeJoystick *joystick = flying(QStringLiteral("Catalogue"), vehicle);

    const QStringList titles = joystick->assignableActionTitles();
    QCOMPARE(titles.at(0), QStringLiteral("No Action"));
    QCOMPARE(titles.at(4), QStringLiteral("Manual"));
    QCOMPARE(titles.at(5), QStringLiteral("Arm"));
    QCOMPARE(titles.at(6), QStringLiteral("VTOL: Fixed Wing"));
    QCOMPARE(titles.at(38), QStringLiteral("Motor Interlock disable"));
    QCOMPARE(titles.mid(39), (QStringList{QStringLiteral("Manual"), QStringLiteral("Fire")}));
    int repeatable = 0;
    for (int i = 0; i < joystick->assignableActions()->count(); ++i) {
        repeatable += qobject_cast<const AvailableButtonAction *>(
                          const_cast<QmlObjectListModel *>(joystick->assignableActions())->get(i))->canRepeat();
    }
    QCOMPARE(repeatable, 4);

    QSignalSpy unknown(joystick, &Joystick::unknownAction);
    // A built-in beats a flight mode of the same name, a flight mode beats a MAVLink action.
    joystick->_executeButtonAction(QStringLiteral("Arm"), Joystick::ButtonEventDownTransition);
    QCOMPARE(vehicle.armRequests, QList<bool>{true});
    QVERIFY(vehicle.modeRequests.isEmpty());
    joystick->_executeButtonAction(QStringLiteral("Manual"), Joystick::ButtonEventDownTransition);
    QCOMPARE(vehicle.modeRequests, QStringList{QStringLiteral("Manual")});
    QVERIFY(vehicle.sentActions.isEmpty());
    joystick->_executeButtonAction(QStringLiteral("Fire"), Joystick::ButtonEventDownTransition);
    QCOMPARE(vehicle.sentActions, QStringList{QStringLiteral("Fire")});
    QCOMPARE(unknown.count(), 1);
    // Releases and repeats of things without such a callable do nothing.
    joystick->_executeButtonAction(QStringLiteral("Fire"), Joystick::ButtonEventUpTransition);
    joystick->_executeButtonAction(QStringLiteral("Manual"), Joystick::ButtonEventRepeat);
    QCOMPARE(unknown.count(), 1);
    QCOMPARE(vehicle.modeRequests.size(), 1);
    // Toggle Arm reads the polled vehicle's state.
    vehicle.isArmed = true;
    joystick->_executeButtonAction(QStringLiteral("Toggle Arm"), Joystick::ButtonEventDownTransition);
    QCOMPARE(vehicle.armRequests.constLast(), false);

    // Control disabled for the active vehicle: nothing happens.
    SettingsManager::instance()->joystickManagerSettings()->joystickEnabledVehiclesIds()->setRawValue(QString());
    joystick->_executeButtonAction(QStringLiteral("Disarm"), Joystick::ButtonEventDownTransition);
    QCOMPARE(vehicle.armRequests.size(), 2);
}

void JoystickTest::setButtonActionRules()
{
    FakeJoystick joystick(QStringLiteral("Assign"), 0, 12, 1);
    QCOMPARE(joystick.buttonActions().size(), 16);
    QSignalSpy changed(&joystick, &Joystick::buttonActionsChanged);
    joystick.setButtonAction(0, QStringLiteral("Step Zoom In"));
    QCOMPARE(joystick.getButtonRepeat(0), false);
    joystick.setButtonRepeat(0, true);
    joystick.setButtonAction(0, QStringLiteral("Step Focus In"));
    QCOMPARE(joystick.getButtonRepeat(0), true);
    joystick.setButtonAction(0, QStringLiteral("Not in the catalogue"));
    QCOMPARE(joystick.getButtonRepeat(0), true);
    joystick.setButtonAction(0, QStringLiteral("Arm"));
    QCOMPARE(joystick.getButtonRepeat(0), false);
    joystick.setButtonAction(0, QString());
    QCOMPARE(joystick.getButtonAction(0), QStringLiteral("No Action"));
    QCOMPARE(QSettings().value(QStringLiteral("JoystickSettingsV2/Assign/JoystickButtonActionSettingsArray/0/actionName")).toString(),
             QStringLiteral("No Action"));
    joystick.setButtonAction(99, QStringLiteral("Arm"));
    QCOMPARE(changed.count(), 5);
}

void JoystickTest::flightModeAssignmentsOutliveTheLanguage_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("stored under the firmware's name") << QStringLiteral("Position");
    QTest::newRow("stored translated by an older build") << QStringLiteral("Положення");
}

// A flight mode is stored under the firmware's name and shown, offered and switched to under
// the name of the current language; an older translated assignment keeps working in its language.
void JoystickTest::flightModeAssignmentsOutliveTheLanguage()
{
    QFETCH(QString, stored);
    const QString name = QStringLiteral("Languages %1").arg(QTest::currentDataTag());
    const QString group = QStringLiteral("JoystickSettingsV2/%1/JoystickButtonActionSettingsArray/").arg(name);
    QSettings settings;
    settings.setValue(group + QStringLiteral("0/actionName"), stored);
    settings.sync();
    const QString position = QStringLiteral("Положення");
    RecordingJoystickVehicle vehicle;
    vehicle.modes = QStringList{QStringLiteral("Ручний"), position};
    vehicle.untranslatedModes = {{QStringLiteral("Ручний"), QStringLiteral("Manual")}, {position, QStringLiteral("Position")}};
    FakeJoystick *joystick = flying(name, vehicle);

    QCOMPARE(joystick->getButtonAction(0), position);
    QCOMPARE(joystick->assignableActionTitles().count(position), 1);
    QVERIFY(!joystick->assignableActionTitles().contains(QStringLiteral("Position")));
    joystick->_executeButtonAction(joystick->getButtonAction(0), Joystick::ButtonEventDownTransition);
    joystick->_executeButtonAction(stored, Joystick::ButtonEventDownTransition);
    QCOMPARE(vehicle.modeRequests, (QStringList{position, position}));

    // Assigned from the page under the shown name: stored under the firmware's, both ways of saving.
    joystick->setButtonAction(1, QStringLiteral("Ручний"));
    QCOMPARE(QSettings().value(group + QStringLiteral("1/actionName")).toString(), QStringLiteral("Manual"));
    joystick->_saveFromCalibrationDataIntoSettings();
    QCOMPARE(QSettings().value(group + QStringLiteral("0/actionName")).toString(), QStringLiteral("Position"));
    QCOMPARE(joystick->getButtonAction(1), QStringLiteral("Ручний"));
}

QTEST_GUILESS_MAIN(JoystickTest)
#include "JoystickTest.moc"
