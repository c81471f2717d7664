#include "WalkthroughSession.h"

#include "APMSensorsComponentController.h"
#include "AppSettings.h"
#include "Fact.h"
#include "JoystickManager.h"
#include "LinkManager.h"
#include "ParameterManager.h"
#include "RadioComponentController.h"
#include "SettingsManager.h"
#include "SimulatedBootloader.h"
#include "VirtualJoystickDevice.h"

// Vehicle configuration of the ArduPilot quad (vehicle 1): its sensors, setup pages and
// calibrations, joysticks, the parameter editor, AutoTune and the radio page, onboard files
// and the firmware page.
class WalkthroughConfigureTest : public WalkthroughSession
{
    Q_OBJECT

public:
    explicit WalkthroughConfigureTest(ZVRApplication *app)
        : WalkthroughSession(app, Start::VehicleConnected)
    {
    }

private slots:
    void arduPilotSensorsSetup();
    void vehicleConfigurationPages();
    void joystickCalibratedAndFlying();
    void arduPilotSetupPages();
    void parameterEditorEditsTheVehicle();
    void joystickRefusedUncalibratedThenMonitored();
    void arduPilotAutoTuneAndRadioBindTrimsReversedThrottle();
    void onboardArchiveBrowsedAndExtracted();
    void firmwarePageSaysWhatToDo();
};

void WalkthroughConfigureTest::arduPilotSensorsSetup()
{
    // Sensor Settings turns the autopilot board and takes a compass out of use; the compass
    // calibration's "Fast Calibration" asks the vehicle, pointing north, with the position
    // typed, and offers the reboot after it. While an onboard compass calibration runs, the
    // page cannot be left until it is cancelled.
    const auto simValue = [this](const QString &name) {
        for (const SimulatedVehicle::Parameter &parameter : _sim.componentParameters(_sim.componentId())) {
            if (parameter.name == name) {
                return parameter.value.toInt();
            }
        }
        return -1;
    };
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QVERIFY(activateVehicle(1));
    // Set up on the ground: the flights before have ended, and an armed vehicle's setup
    // pages are locked.
    _sim.setFlying(false);
    _sim.setArmed(false);
    QTRY_VERIFY(!vehicle()->armed());
    QVERIFY(chooseView(QStringLiteral("toolbar_viewConfigure")));
    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Sensors")));
    QVERIFY(_driver.click(QStringLiteral("sensorSettingsButton")));
    QVERIFY(chooseInCombo(QStringLiteral("boardOrientationCombo"), QStringLiteral("Yaw90")));
    QTRY_COMPARE(simValue(QStringLiteral("AHRS_ORIENTATION")), 2);
    // The new orientation counts after a reboot, which the application offers; later is fine.
    // The offer is made at most once in two minutes, whatever asked for it: this step comes
    // first, so no earlier change (a language, another reboot parameter) has used it up.
    QVERIFY(_driver.waitForItem(QStringLiteral("popupDialog_rejectButton")));
    _driver.screenshot(QStringLiteral("sensors-orientation-reboot"));
    QVERIFY(_driver.click(QStringLiteral("popupDialog_rejectButton")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("popupDialog_rejectButton")));
    QVERIFY(_driver.scrollIntoView(QStringLiteral("compassUse1")));
    QVERIFY(_driver.click(QStringLiteral("compassUse1")));
    QTRY_COMPARE(simValue(QStringLiteral("COMPASS_USE2")), 0);
    _driver.screenshot(QStringLiteral("sensors-settings"));
    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("boardOrientationCombo")));
    // Read back: the dialog opened again shows what the vehicle holds.
    QVERIFY(_driver.click(QStringLiteral("sensorSettingsButton")));
    QTRY_COMPARE(_driver.waitForItem(QStringLiteral("boardOrientationCombo"))->property("currentText").toString(),
                 QStringLiteral("Yaw90"));
    QVERIFY(!_driver.visibleItem(QStringLiteral("compassUse1"))->property("checked").toBool());
    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("boardOrientationCombo")));

    QVERIFY(_driver.click(QStringLiteral("calibrateCompassButton")));
    QVERIFY(_driver.click(QStringLiteral("fastCompassCalCheckBox")));
    _driver.replaceText(_driver.waitForItem(QStringLiteral("fastCalLatitude")), QStringLiteral("50.45"));
    _driver.replaceText(_driver.waitForItem(QStringLiteral("fastCalLongitude")), QStringLiteral("30.52"));
    _driver.screenshot(QStringLiteral("sensors-fast-compass"));
    const int fixedYaw = _sim.commandCount(MAV_CMD_FIXED_MAG_CAL_YAW);
    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_COMPARE(_sim.commandCount(MAV_CMD_FIXED_MAG_CAL_YAW), fixedYaw + 1);
    SimulatedVehicle::ReceivedCommand sent;
    for (const SimulatedVehicle::ReceivedCommand &command : _sim.commands()) {
        if (command.command == MAV_CMD_FIXED_MAG_CAL_YAW) {
            sent = command;
        }
    }
    QCOMPARE(sent.params[2], 50.45f);
    QCOMPARE(sent.params[3], 30.52f);
    QVERIFY(_driver.waitForItem(QStringLiteral("rebootVehicleButton")));
    _driver.screenshot(QStringLiteral("sensors-calibration-complete"));
    QVERIFY(_driver.click(QStringLiteral("popupDialog_rejectButton")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("rebootVehicleButton")));

    // The onboard calibration holds the page until Cancel.
    QVERIFY(_driver.click(QStringLiteral("calibrateCompassButton")));
    QVERIFY(_driver.waitForItem(QStringLiteral("fastCompassCalCheckBox")));
    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("calibrationCancelButton"))->isEnabled());
    // Said when leaving is tried, not before.
    QVERIFY(!_driver.visibleItem(QStringLiteral("validationToastText")));
    QVERIFY(_driver.click(QStringLiteral("configSummaryButton")));
    QTRY_COMPARE(textOf(QStringLiteral("validationToastText")), QStringLiteral("Complete or cancel the current calibration first"));
    QVERIFY(_driver.visibleItem(QStringLiteral("sensorSettingsButton")));
    _driver.screenshot(QStringLiteral("sensors-leaving-refused"));
    QVERIFY(_driver.click(QStringLiteral("calibrationCancelButton")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("sensorSettingsButton"))->isEnabled());
    QVERIFY(_driver.click(QStringLiteral("configSummaryButton")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("sensorSettingsButton")));
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughConfigureTest::vehicleConfigurationPages()
{
    // Configure lists the vehicle's setup pages beside the summary; a search finds the
    // failsafes, whose page writes the throttle failsafe to the vehicle.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewConfigure")));
    QVERIFY(_driver.waitForItem(QStringLiteral("summaryHeader")));
    QVERIFY(_driver.waitForItem(QStringLiteral("configComponentButton_Radio")));
    _driver.screenshot(QStringLiteral("configuration-summary"));
    QQuickItem *search = _driver.waitForItem(QStringLiteral("configSearchField"));
    QVERIFY(search);
    _driver.replaceText(search, QStringLiteral("throttle"));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("configComponentButton_Radio")));
    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Failsafes")));
    QVERIFY(_driver.waitForItem(QStringLiteral("FS_THR_ENABLE Enabled")));
    _driver.screenshot(QStringLiteral("configuration-failsafes"));
    QVERIFY(_driver.click(QStringLiteral("FS_THR_ENABLE Enabled")));
    const auto vehicleValue = [this] {
        for (const SimulatedVehicle::Parameter &parameter : _sim.componentParameters(_sim.componentId())) {
            if (parameter.name == QLatin1String("FS_THR_ENABLE")) {
                return parameter.value.toInt();
            }
        }
        return -1;
    };
    QTRY_COMPARE(vehicleValue(), 0);
    _driver.replaceText(search, QString());

    // Sensors offers ArduPilot's calibrations, with Next and Cancel waiting for one to run.
    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Sensors")));
    QVERIFY(_driver.waitForItem(QStringLiteral("calibrateAccelButton")));
    QVERIFY(_driver.waitForItem(QStringLiteral("calibrationStatusLog")));
    _driver.screenshot(QStringLiteral("configuration-sensors"));

    // The six-side accelerometer calibration can be cancelled before the vehicle asks for a
    // side; the vehicle then reports it failed, which after a cancel ends it as cancelled.
    auto *sensors = _driver.window()->findChild<APMSensorsComponentController *>();
    QVERIFY(sensors);
    // Its own time limits stay out of the way of a busy machine.
    constexpr std::chrono::milliseconds kLong{std::chrono::minutes(10)};
    sensors->setTimings({kLong, kLong, kLong});
    const int calibrationCommands = _sim.commandCount(MAV_CMD_PREFLIGHT_CALIBRATION);
    QVERIFY(_driver.click(QStringLiteral("calibrateAccelButton")));
    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_COMPARE(_sim.commandCount(MAV_CMD_PREFLIGHT_CALIBRATION), calibrationCommands + 1);
    QQuickItem *cancel = _driver.waitForItem(QStringLiteral("calibrationCancelButton"));
    QVERIFY(cancel);
    QTRY_VERIFY(cancel->isEnabled());
    _driver.screenshot(QStringLiteral("configuration-sensors-accelerometer"));
    QVERIFY(_driver.click(QStringLiteral("calibrationCancelButton")));
    QTRY_COMPARE(_sim.commandCount(MAV_CMD_PREFLIGHT_CALIBRATION), calibrationCommands + 2);
    mavlink_command_long_t failed{};
    failed.command = MAV_CMD_ACCELCAL_VEHICLE_POS;
    failed.param1 = float(ACCELCAL_VEHICLE_POS_FAILED);
    failed.target_system = 255;
    _sim.sendPayload(MAVLINK_MSG_ID_COMMAND_LONG, failed);
    QTRY_VERIFY(!sensors->calibrationActive());
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("calibrateAccelButton"))->isEnabled());

    // Onboard Files browses the vehicle's files over MAVLink FTP.
    QVERIFY(_driver.click(QStringLiteral("configOnboardFilesButton")));
    QVERIFY(_driver.waitForItem(QStringLiteral("onboardFilesBrowser")));
    QVERIFY(_driver.waitForItem(QStringLiteral("ftpRow_readme.txt")));
    _driver.screenshot(QStringLiteral("configuration-onboard-files"));

    // Firmware lists the serial ports with the boards behind them; auto-connect waits meanwhile.
    QVERIFY(_driver.click(QStringLiteral("configFirmwareButton")));
    QVERIFY(_driver.waitForItem(QStringLiteral("firmwareStatusLog")));
    QVERIFY(LinkManager::instance()->connectionsSuspended());
    {
        SimulatedBootloader board;
        QQuickItem *ports = _driver.waitForItem(QStringLiteral("firmwarePortCombo"));
        QVERIFY(ports);
        QTRY_VERIFY(ports->property("currentText").toString().contains(board.portName()));
        QVERIFY(_driver.waitForItem(QStringLiteral("firmwareFlashButton")));
        _driver.screenshot(QStringLiteral("configuration-firmware"));
        QVERIFY(_driver.click(QStringLiteral("configSummaryButton")));
    }
    QTRY_VERIFY(!LinkManager::instance()->connectionsSuspended());
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughConfigureTest::joystickCalibratedAndFlying()
{
    // A gamepad plugged in becomes the active joystick; Configure's Joystick page calibrates
    // it by its sticks, offers joystick control for the vehicle, and the vehicle then
    // receives MANUAL_CONTROL following the sticks. Unplugged, the page says so.
    auto pad = std::make_unique<VirtualJoystickDevice>(VirtualJoystickDevice::Gamepad, QStringLiteral("Walkthrough Pad"));
    QVERIFY(pad->isValid());
    QVERIFY(chooseView(QStringLiteral("toolbar_viewConfigure")));
    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Joystick")));
    QQuickItem *device = _driver.waitForItem(QStringLiteral("joystickDeviceCombo"));
    QVERIFY(device);
    QTRY_COMPARE(device->property("currentText").toString(), QStringLiteral("Walkthrough Pad"));
    QVERIFY(_driver.waitForItem(QStringLiteral("calibrationChannelBar_5")));
    _driver.screenshot(QStringLiteral("joystick-page"));

    QVERIFY(_driver.click(QStringLiteral("calibrationNextButton")));
    QTRY_VERIFY(textOf(QStringLiteral("calibrationStatusText")).contains(QStringLiteral("Center all sticks")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("calibrationNextButton"))->isEnabled());
    QVERIFY(_driver.click(QStringLiteral("calibrationNextButton")));
    // Mode 2 on a gamepad: left stick yaw (axis 0) and throttle (1), right stick roll (2) and
    // pitch (3); SDL's vertical axes grow downwards.
    struct Move { int axis; int value; const char *asks; };
    const Move moves[] = {
        {1, -32768, "Throttle stick all the way up"}, {1, 32767, "Throttle stick all the way down"},
        {0, 32767, "Yaw stick all the way to the right"}, {0, -32768, "Yaw stick all the way to the left"},
        {2, 32767, "Roll stick all the way to the right"}, {2, -32768, "Roll stick all the way to the left"},
        {3, -32768, "Pitch stick all the way up"}, {3, 32767, "Pitch stick all the way down"},
    };
    for (const Move &move : moves) {
        QTRY_VERIFY2(textOf(QStringLiteral("calibrationStatusText")).contains(QLatin1String(move.asks)), move.asks);
        if (move.axis == 2 && move.value > 0) {
            _driver.screenshot(QStringLiteral("joystick-calibrating"));
        }
        pad->setAxis(move.axis, move.value);
    }
    QTRY_VERIFY(textOf(QStringLiteral("calibrationStatusText")).startsWith(QStringLiteral("All settings have been captured")));
    QVERIFY(_driver.click(QStringLiteral("calibrationNextButton")));
    QTRY_COMPARE(textOf(QStringLiteral("joystickCalibrationLabel")), QStringLiteral("Calibrated"));
    for (int axis = 0; axis < 4; ++axis) {
        pad->setAxis(axis, 0);
    }

    // Joystick control offered and enabled. Away from the calibration the sticks fly: the
    // right stick to the right rolls right.
    QVERIFY(_driver.waitForItem(QStringLiteral("joystickEnableOffer")));
    _driver.screenshot(QStringLiteral("joystick-calibrated"));
    QVERIFY(_driver.click(QStringLiteral("joystickEnableOfferButton")));
    QTRY_VERIFY(JoystickManager::instance()->activeJoystickEnabledForActiveVehicle());
    QVERIFY(_driver.click(QStringLiteral("joystickTab_Buttons")));
    pad->setAxis(2, 32767);
    mavlink_manual_control_t control{};
    QTRY_VERIFY(lastManualControl(control) && control.y == 1000 && control.x == 0);
    pad->setAxis(2, 0);

    // A button's action is chosen from the catalogue, then taken back.
    QVERIFY(chooseInCombo(QStringLiteral("joystickButtonAction_0"), QStringLiteral("Arm")));
    Joystick *joystick = JoystickManager::instance()->activeJoystick();
    QVERIFY(joystick);
    QCOMPARE(joystick->getButtonAction(0), QStringLiteral("Arm"));
    _driver.screenshot(QStringLiteral("joystick-buttons"));
    QVERIFY(chooseInCombo(QStringLiteral("joystickButtonAction_0"), joystick->buttonActionNone()));

    // Control off; unplugged, the page says no joystick is there.
    QVERIFY(_driver.click(QStringLiteral("joystickEnableCheckBox")));
    QVERIFY(!JoystickManager::instance()->activeJoystickEnabledForActiveVehicle());
    pad.reset();
    QVERIFY(_driver.waitForItem(QStringLiteral("joystickNoneLabel")));
    QVERIFY(_driver.click(QStringLiteral("configSummaryButton")));
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughConfigureTest::arduPilotSetupPages()
{
    // Every page of the ArduPilot quad opens without a QML warning. The frame page shows its
    // class by picture; the motor test spins a motor once the safety switch is on; remote
    // support opens.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewConfigure")));
    QVERIFY(_driver.waitForItem(QStringLiteral("configComponentButton_Frame")));
    {
        const QStringList problems = visitConfigurationPages();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Frame")));
    QQuickItem *heading = _driver.waitForItem(QStringLiteral("airframeHeading"));
    QVERIFY(heading);
    QVERIFY(heading->property("text").toString().startsWith(QStringLiteral("Currently set to frame class 'Quad'")));
    _driver.screenshot(QStringLiteral("configuration-frame"));

    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Motors")));
    QVERIFY(_driver.waitForItem(QStringLiteral("motorSafetySwitch")));
    QVERIFY(_driver.visibleItem(QStringLiteral("motorButton4")));
    QVERIFY(!_driver.visibleItem(QStringLiteral("motorButton5")));
    QVERIFY(_driver.click(QStringLiteral("motorSafetySwitch")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("motorButton1"))->isEnabled());
    const int motorTests = _sim.commandCount(MAV_CMD_DO_MOTOR_TEST);
    QVERIFY(_driver.click(QStringLiteral("motorButton1")));
    QTRY_COMPARE(_sim.commandCount(MAV_CMD_DO_MOTOR_TEST), motorTests + 1);
    _driver.screenshot(QStringLiteral("configuration-motors"));
    QVERIFY(_driver.click(QStringLiteral("motorSafetySwitch")));

    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Remote Support")));
    QVERIFY(_driver.waitForItem(QStringLiteral("supportConnectButton")));
    _driver.screenshot(QStringLiteral("configuration-remote-support"));

    QVERIFY(_driver.click(QStringLiteral("configSummaryButton")));
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughConfigureTest::parameterEditorEditsTheVehicle()
{
    // Configure's Parameters entry lists the vehicle's parameters by category and group.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewConfigure")));
    QVERIFY(_driver.click(QStringLiteral("configParametersButton")));
    // The first category (Standard, from the metadata) is open; SIM is under Advanced.
    QVERIFY(_driver.click(QStringLiteral("parameterCategory_Advanced")));
    QVERIFY(_driver.click(QStringLiteral("parameterGroup_SIM")));
    QVERIFY(_driver.waitForItem(QStringLiteral("parameterRow_SIM_P0000")));

    // A search narrows the list to one row; its dialog writes a new value to the vehicle.
    QQuickItem *search = _driver.waitForItem(QStringLiteral("parameterSearchField"));
    QVERIFY(search);
    _driver.replaceText(search, QStringLiteral("P0010"));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("parameterRow_SIM_P0000")));
    QQuickItem *row = _driver.waitForItem(QStringLiteral("parameterRow_SIM_P0010"));
    QVERIFY(row);
    _driver.screenshot(QStringLiteral("parameter-search"));
    _driver.clickItem(row, QPointF(row->width() * 0.2, row->height() / 2));
    QQuickItem *valueField = _driver.waitForItem(QStringLiteral("valueField"));
    QVERIFY(valueField);
    _driver.replaceText(valueField, QStringLiteral("7.5"));
    if (_driver.visibleItem(QStringLiteral("valueField"))) {
        QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    }
    const auto valueOnVehicle = [this] {
        for (const SimulatedVehicle::Parameter &parameter : _sim.componentParameters(_sim.componentId())) {
            if (parameter.name == QLatin1String("SIM_P0010")) {
                return parameter.value.toDouble();
            }
        }
        return -1.0;
    };
    QTRY_COMPARE(valueOnVehicle(), 7.5);
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("valueField")));

    // A favourite shows under Favorites and is kept in the settings for the next start.
    _driver.clickItem(row, QPointF(5, row->height() / 2));
    QTRY_VERIFY(SettingsManager::instance()->appSettings()->favoriteParameters()->rawValue().toString().contains(
        QStringLiteral("SIM_P0010")));
    QVERIFY(QSettings().value(QStringLiteral("favoriteParameters")).toString().contains(QStringLiteral("SIM_P0010")));
    // A cleared search brings the list back at its first category: SIM is under Advanced.
    _driver.replaceText(search, QString());
    QVERIFY(_driver.click(QStringLiteral("parameterCategory_Advanced")));
    QVERIFY(_driver.click(QStringLiteral("parameterGroup_SIM")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("parameterRow_SIM_P0000")));
    QQuickItem *tabs = _driver.visibleItem(QStringLiteral("parameterFilterTabs"));
    QVERIFY(tabs);
    _driver.clickItem(tabs, QPointF(tabs->width() * 5 / 6, tabs->height() / 2));
    QTRY_COMPARE(tabs->property("currentIndex").toInt(), 2);
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("parameterRow_SIM_P0000")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("parameterRow_SIM_P0010")));
    _driver.screenshot(QStringLiteral("parameter-favorites"));
    // Back on the full list the groups come again, at the first category.
    _driver.clickItem(tabs, QPointF(tabs->width() / 6, tabs->height() / 2));
    QTRY_COMPARE(tabs->property("currentIndex").toInt(), 0);
    QVERIFY(_driver.click(QStringLiteral("parameterCategory_Advanced")));
    QVERIFY(_driver.click(QStringLiteral("parameterGroup_SIM")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("parameterRow_SIM_P0000")));
}

void WalkthroughConfigureTest::joystickRefusedUncalibratedThenMonitored()
{
    // A new gamepad reads at once but sends nothing before a calibration: the page refuses
    // joystick control and says why. Calibrated by its sticks, control can be enabled, and
    // each button lights up in the buttons page's monitor while held. The summary tells the
    // gamepad is a virtual device.
    auto pad = std::make_unique<VirtualJoystickDevice>(VirtualJoystickDevice::Gamepad, QStringLiteral("Monitor Pad"));
    QVERIFY(pad->isValid());
    QVERIFY(chooseView(QStringLiteral("toolbar_viewConfigure")));
    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Joystick")));
    QQuickItem *device = _driver.waitForItem(QStringLiteral("joystickDeviceCombo"));
    QVERIFY(device);
    if (device->property("currentText").toString() != QStringLiteral("Monitor Pad")) {
        QVERIFY(chooseInCombo(QStringLiteral("joystickDeviceCombo"), QStringLiteral("Monitor Pad")));
    }
    QTRY_COMPARE(device->property("currentText").toString(), QStringLiteral("Monitor Pad"));
    QTRY_COMPARE(textOf(QStringLiteral("joystickCalibrationLabel")), QStringLiteral("Requires Calibration"));
    QQuickItem *enable = _driver.waitForItem(QStringLiteral("joystickEnableCheckBox"));
    QVERIFY(enable);
    QVERIFY(!enable->isEnabled());
    QVERIFY(textOf(QStringLiteral("joystickEnableRefusal")).startsWith(QStringLiteral("Calibrate the joystick first")));
    _driver.screenshot(QStringLiteral("joystick-refused-uncalibrated"));
    QVERIFY(!JoystickManager::instance()->activeJoystickEnabledForActiveVehicle());

    // The vehicle lands after its take-off: calibration is offered only on the ground, disarmed.
    _sim.setFlying(false);
    _sim.setArmed(false);
    QTRY_VERIFY(!vehicle()->armed() && !vehicle()->flying());
    QVERIFY(_driver.click(QStringLiteral("joystickTab_Calibration")));
    QVERIFY(_driver.waitForItem(QStringLiteral("calibrationChannelBar_5")));
    _driver.screenshot(QStringLiteral("joystick-before-calibrating"));
    QVERIFY(_driver.click(QStringLiteral("calibrationNextButton")));
    QTRY_VERIFY2(textOf(QStringLiteral("calibrationStatusText")).contains(QStringLiteral("Center all sticks")),
                 qPrintable(QStringLiteral("the page says \"%1\", the button \"%2\"")
                                .arg(textOf(QStringLiteral("calibrationStatusText")), textOf(QStringLiteral("calibrationNextButton")))));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("calibrationNextButton"))->isEnabled());
    QVERIFY(_driver.click(QStringLiteral("calibrationNextButton")));
    // Mode 2 on a gamepad, as the page asks: throttle (axis 1, up is negative), yaw 0, roll 2, pitch 3.
    const std::tuple<int, int, const char *> moves[] = {
        {1, -32768, "Throttle stick all the way up"}, {1, 32767, "Throttle stick all the way down"},
        {0, 32767, "Yaw stick all the way to the right"}, {0, -32768, "Yaw stick all the way to the left"},
        {2, 32767, "Roll stick all the way to the right"}, {2, -32768, "Roll stick all the way to the left"},
        {3, -32768, "Pitch stick all the way up"}, {3, 32767, "Pitch stick all the way down"},
    };
    for (const auto &[axis, value, asks] : moves) {
        QTRY_VERIFY2(textOf(QStringLiteral("calibrationStatusText")).contains(QLatin1String(asks)), asks);
        pad->setAxis(axis, value);
    }
    QTRY_VERIFY(textOf(QStringLiteral("calibrationStatusText")).startsWith(QStringLiteral("All settings have been captured")));
    QVERIFY(_driver.click(QStringLiteral("calibrationNextButton")));
    QTRY_COMPARE(textOf(QStringLiteral("joystickCalibrationLabel")), QStringLiteral("Calibrated"));
    for (int axis = 0; axis < 4; ++axis) {
        pad->setAxis(axis, 0);
    }
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("joystickEnableRefusal")));
    QVERIFY(_driver.click(QStringLiteral("joystickEnableOfferButton")));
    QTRY_VERIFY(JoystickManager::instance()->activeJoystickEnabledForActiveVehicle());

    // The buttons page: button 3 held lights its square, released it goes dark.
    QVERIFY(_driver.click(QStringLiteral("joystickTab_Buttons")));
    QQuickItem *square = _driver.waitForItem(QStringLiteral("joystickMonitorButton_3"));
    QVERIFY(square);
    QVERIFY(!square->property("pressed").toBool());
    pad->setButton(3, true);
    QTRY_VERIFY(square->property("pressed").toBool());
    QVERIFY(!_driver.visibleItem(QStringLiteral("joystickMonitorButton_2"))->property("pressed").toBool());
    _driver.screenshot(QStringLiteral("joystick-button-monitor"));
    pad->setButton(3, false);
    QTRY_VERIFY(!square->property("pressed").toBool());

    // Control off again; the summary's joystick tile.
    QVERIFY(_driver.click(QStringLiteral("joystickEnableCheckBox")));
    QVERIFY(!JoystickManager::instance()->activeJoystickEnabledForActiveVehicle());
    QVERIFY(_driver.click(QStringLiteral("configSummaryButton")));
    QQuickItem *isVirtual = _driver.waitForItem(QStringLiteral("joystickSummaryVirtual"));
    QVERIFY(isVirtual);
    QCOMPARE(isVirtual->property("valueText").toString(), QStringLiteral("Yes"));
    QCOMPARE(_driver.visibleItem(QStringLiteral("joystickSummaryStatus"))->property("valueText").toString(), QStringLiteral("Calibrated"));
    _driver.screenshot(QStringLiteral("joystick-summary"));
    pad.reset();
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("joystickSummaryVirtual")));
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughConfigureTest::arduPilotAutoTuneAndRadioBindTrimsReversedThrottle()
{
    // The ArduPilot quad's AutoTune in the air, then its radio page on the ground: the summary
    // names each stick's channel; Spektrum and CRSF bind and Copy Trims reach the vehicle after
    // their questions; a calibration with the throttle reversed on the transmitter is refused, and
    // the page says why.
    QVERIFY(activateVehicle(1));
    const auto accept = [this] {
        return _driver.click(QStringLiteral("popupDialog_acceptButton"))
               && TestWait::until([this] { return !_driver.visibleItem(QStringLiteral("popupDialog_title")); });
    };

    // In the air, the advanced tuning page starts the vehicle's AutoTune after its warning.
    _sim.setFlying(true);
    QTRY_VERIFY(vehicle()->flying());
    QVERIFY(chooseView(QStringLiteral("toolbar_viewConfigure")));
    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Tuning - Advanced")));
    QVERIFY(_driver.click(QStringLiteral("pidUseAutoTuning")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("startAutotuneButton"))
                && _driver.visibleItem(QStringLiteral("startAutotuneButton"))->isEnabled());
    QVERIFY(_driver.click(QStringLiteral("startAutotuneButton")));
    QTRY_COMPARE(textOf(QStringLiteral("popupDialog_title")), QStringLiteral("Start AutoTune"));
    _driver.screenshot(QStringLiteral("autotune-warning"));
    QVERIFY(accept());
    QTRY_VERIFY(_sim.commandCount(MAV_CMD_DO_AUTOTUNE_ENABLE) >= 1);
    QTRY_VERIFY(textOf(QStringLiteral("autotuneStatus")).startsWith(QStringLiteral("Autotune: ")));
    QVERIFY(!_driver.visibleItem(QStringLiteral("startAutotuneButton"))->isEnabled());
    // The vehicle gives up; the page says so and stops asking.
    _sim.setCommandScript(MAV_CMD_DO_AUTOTUNE_ENABLE, {MAV_RESULT_FAILED});
    QTRY_COMPARE(textOf(QStringLiteral("autotuneStatus")), QStringLiteral("Autotune: Failed"));
    _sim.clearCommandScripts();
    _driver.screenshot(QStringLiteral("autotune-failed"));
    QVERIFY(_driver.click(QStringLiteral("pidUseManualTuning")));

    // The radio page is locked while armed: the quad lands first.
    _sim.setFlying(false);
    _sim.setArmed(false);
    QTRY_VERIFY(!vehicle()->armed());
    QVERIFY(chooseView(QStringLiteral("toolbar_viewConfigure")));
    QVERIFY(_driver.click(QStringLiteral("configSummaryButton")));
    QQuickItem *throttleRow = _driver.waitForItem(QStringLiteral("radioSummary_RCMAP_THROTTLE"));
    QVERIFY(throttleRow);
    QCOMPARE(throttleRow->property("valueText").toString(), QStringLiteral("Channel 3"));
    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Radio")));
    QVERIFY(_driver.waitForItem(QStringLiteral("radioSpektrumBindButton")));
    const auto lastCommand = [this](MAV_CMD id) {
        const QList<SimulatedVehicle::ReceivedCommand> commands = _sim.commands();
        for (auto it = commands.crbegin(); it != commands.crend(); ++it) {
            if (it->command == id) {
                return *it;
            }
        }
        return SimulatedVehicle::ReceivedCommand{};
    };
    const int binds = _sim.commandCount(MAV_CMD_START_RX_PAIR);
    QVERIFY(_driver.click(QStringLiteral("radioSpektrumBindButton")));
    QVERIFY(_driver.click(QStringLiteral("spektrumMode_DSMX7")));
    _driver.screenshot(QStringLiteral("radio-spektrum-bind"));
    QVERIFY(accept());
    QTRY_COMPARE(_sim.commandCount(MAV_CMD_START_RX_PAIR), binds + 1);
    QCOMPARE(lastCommand(MAV_CMD_START_RX_PAIR).params[0], 0.0f); // Spektrum
    QCOMPARE(lastCommand(MAV_CMD_START_RX_PAIR).params[1], float(RadioComponentController::DSMX7));

    QVERIFY(_driver.click(QStringLiteral("radioCrsfBindButton")));
    QVERIFY(accept());
    QTRY_COMPARE(_sim.commandCount(MAV_CMD_START_RX_PAIR), binds + 2);
    QCOMPARE(lastCommand(MAV_CMD_START_RX_PAIR).params[0], 1.0f); // CRSF

    const int calibrations = _sim.commandCount(MAV_CMD_PREFLIGHT_CALIBRATION);
    QVERIFY(_driver.click(QStringLiteral("radioCopyTrimsButton")));
    QVERIFY(accept());
    QTRY_COMPARE(_sim.commandCount(MAV_CMD_PREFLIGHT_CALIBRATION), calibrations + 1);
    QCOMPARE(lastCommand(MAV_CMD_PREFLIGHT_CALIBRATION).params[3], 2.0f); // trims

    // Channels 1 to 4 are roll, pitch, throttle and yaw; this transmitter sends the throttle
    // high when the stick is down.
    QList<int> sticks{1500, 1500, 1900, 1500, 1500, 1500, 1500, 1500};
    _sim.setRcChannels(sticks);
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("calibrationChannelBar_7")));
    QVERIFY(_driver.click(QStringLiteral("calibrationNextButton")));
    QTRY_VERIFY(textOf(QStringLiteral("calibrationStatusText")).contains(QStringLiteral("Lower the Throttle stick")));
    QVERIFY(_driver.click(QStringLiteral("calibrationNextButton")));
    struct Move { int channel; int value; const char *asks; };
    const Move moves[] = {
        {2, 1100, "Throttle stick all the way up"}, {2, 1900, "Throttle stick all the way down"},
        {3, 1900, "Yaw stick all the way to the right"}, {3, 1100, "Yaw stick all the way to the left"},
        {0, 1900, "Roll stick all the way to the right"}, {0, 1100, "Roll stick all the way to the left"},
        {1, 1100, "Pitch stick all the way up"}, {1, 1900, "Pitch stick all the way down"},
    };
    for (const Move &move : moves) {
        QTRY_VERIFY2(textOf(QStringLiteral("calibrationStatusText")).contains(QLatin1String(move.asks)), move.asks);
        sticks[move.channel] = move.value;
        _sim.setRcChannels(sticks);
    }
    QTRY_VERIFY(textOf(QStringLiteral("calibrationStatusText")).contains(QStringLiteral("switches")));
    QVERIFY(_driver.click(QStringLiteral("calibrationNextButton")));
    QTRY_VERIFY(textOf(QStringLiteral("calibrationStatusText")).startsWith(QStringLiteral("All settings have been captured")));
    QVERIFY(_driver.click(QStringLiteral("calibrationNextButton")));
    QTRY_COMPARE(textOf(QStringLiteral("popupDialog_title")), QStringLiteral("Throttle channel reversed"));
    _driver.screenshot(QStringLiteral("radio-throttle-reversed"));
    QVERIFY(accept());
    _sim.setRcChannels({});
    QVERIFY(_driver.click(QStringLiteral("configSummaryButton")));
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughConfigureTest::onboardArchiveBrowsedAndExtracted()
{
    // The vehicle keeps a packed setup backup: Onboard Files downloads it into a folder
    // chosen in the dialog, lists what is inside, and extracts it into another chosen folder.
    QVERIFY(_sim.publishArchiveOverFtp(QStringLiteral("/backup/setup-backup.zip")));
    const QDir saveDir(SettingsManager::instance()->appSettings()->logSavePath());
    const QString downloads = saveDir.filePath(QStringLiteral("vehicle-backup"));
    const QString extracted = QDir(downloads).filePath(QStringLiteral("extracted"));
    QVERIFY(QDir().mkpath(extracted));

    QVERIFY(chooseView(QStringLiteral("toolbar_viewConfigure")));
    QVERIFY(_driver.click(QStringLiteral("configOnboardFilesButton")));
    QVERIFY(_driver.waitForItem(QStringLiteral("onboardFilesBrowser")));
    QVERIFY(_driver.click(QStringLiteral("ftpRefreshButton")));
    // The listing is rebuilt when the vehicle's answer comes: a row taken from the list before
    // it may be gone by the click, and the row of the new list is clicked.
    const auto clickInRow = [this](const QString &row, const QString &part) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            QQuickItem *rowItem = _driver.waitForItem(row);
            const QList<QQuickItem *> parts = rowItem ? WalkthroughDriver::visibleItemsBelow(rowItem, part) : QList<QQuickItem *>();
            if (!parts.isEmpty() && _driver.clickItem(parts.first())) {
                return true;
            }
        }
        return false;
    };
    QVERIFY(clickInRow(QStringLiteral("ftpRow_backup"), QStringLiteral("ftpRowName")));
    QVERIFY(clickInRow(QStringLiteral("ftpRow_setup-backup.zip"), QStringLiteral("ftpDownloadButton")));
    QVERIFY(openListedInDialog(QStringLiteral("vehicle-backup"), true));
    QTRY_VERIFY(textOf(QStringLiteral("ftpSavedToLabel")).endsWith(QLatin1String("/vehicle-backup/setup-backup.zip")));

    QVERIFY(_driver.click(QStringLiteral("ftpBrowseArchiveButton")));
    const QMap<QString, QByteArray> entries = SimulatedVehicle::archiveEntries();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        QVERIFY2(_driver.waitForItem(QStringLiteral("ftpArchiveRow_") + it.key()), qPrintable(it.key()));
    }
    QVERIFY(textOf(QStringLiteral("ftpArchiveSummary")).startsWith(QStringLiteral("setup-backup.zip holds 3 files")));
    _driver.screenshot(QStringLiteral("onboard-files-archive"));

    QVERIFY(_driver.click(QStringLiteral("ftpExtractArchiveButton")));
    QVERIFY(openListedInDialog(QStringLiteral("extracted"), true));
    QTRY_VERIFY(textOf(QStringLiteral("ftpExtractResultLabel")).endsWith(QLatin1String("/vehicle-backup/extracted")));
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        QFile file(QDir(extracted).filePath(it.key()));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(it.key()));
        QCOMPARE(file.readAll(), it.value());
    }
    _driver.screenshot(QStringLiteral("onboard-files-extracted"));
    QVERIFY(QDir(downloads).removeRecursively());
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughConfigureTest::firmwarePageSaysWhatToDo()
{
    // The board chooser is labelled, and the page says what to plug in or what to do next.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewConfigure")));
    QVERIFY(_driver.click(QStringLiteral("configFirmwareButton")));
    QVERIFY(_driver.waitForItem(QStringLiteral("firmwarePortCombo")));
    QCOMPARE(textOf(QStringLiteral("firmwarePortLabel")), QStringLiteral("Board:"));
    const QString hint = textOf(QStringLiteral("firmwarePortHint"));
    QVERIFY2(hint.startsWith(QLatin1String("Plug the autopilot")) || hint.startsWith(QLatin1String("Choose the board")),
             qPrintable(hint));
    _driver.screenshot(QStringLiteral("firmware-board-chooser"));
    QVERIFY(_driver.click(QStringLiteral("configSummaryButton")));
    QTRY_VERIFY(!LinkManager::instance()->connectionsSuspended());
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

ZVR_WALKTHROUGH_TEST_MAIN(WalkthroughConfigureTest)

#include "WalkthroughConfigureTest.moc"
