#include "WalkthroughSession.h"

#include "MAVLinkLogFiles.h"
#include "MAVLinkLogManager.h"
#include "ParameterManager.h"
#include "QmlObjectListModel.h"
#include "TestSourceTree.h"

// PX4 vehicles beside vehicle 1: a quadrotor's setup pages, an orbit and its log stream, and a
// second quadrotor's actuators assigned and tested.
class WalkthroughPX4Test : public WalkthroughSession
{
    Q_OBJECT

public:
    explicit WalkthroughPX4Test(ZVRApplication *app)
        : WalkthroughSession(app, Start::VehicleConnected)
    {
    }

private slots:
    void px4SetupPages();
    void orbitDrawsItsCircle();
    void px4LogTransferRecordsTheStream();
    void px4ActuatorsAssignedAndTested();

private:
    SimulatedVehicle _px4Sim;
    SimulatedVehicle _px4ActuatorSim;
};

// A PX4 quadrotor joins as vehicle 3 and becomes the active one: its setup pages open from
// Configure, the power page runs an ESC calibration through its dialog from the vehicle's
// texts, the flight modes page follows the mode switch, the actuators page lists the outputs
// of its actuator metadata; then vehicle 1 is active again.
void WalkthroughPX4Test::px4SetupPages()
{
    _px4Sim.setAutopilot(MAV_AUTOPILOT_PX4);
    _px4Sim.setSystemId(3);
    _px4Sim.setVehicleType(MAV_TYPE_QUADROTOR);
    _px4Sim.setFirmwareVersion(1, 15, 0);
    QString error;
    QVERIFY2(_px4Sim.loadParameterFile(zvrSourcePath(QStringLiteral("test/Vehicle/AutoPilotPlugins/params/px4-quad.params")), &error),
             qPrintable(error));
    QFile actuatorMetadata(zvrSourcePath(QStringLiteral("test/Vehicle/Actuators/fixtures/quad_x.json")));
    QVERIFY(actuatorMetadata.open(QIODevice::ReadOnly));
    _px4Sim.serveActuatorMetadata(actuatorMetadata.readAll());
    QVERIFY(_px4Sim.start(_udpPort));
    QTRY_VERIFY(MultiVehicleManager::instance()->getVehicleById(3)
                    && MultiVehicleManager::instance()->getVehicleById(3)->parameterManager()->parametersReady());
    // Its arrival and whatever its parameters leave to set up are announced; Ok closes each.
    for (int note = 0; note < 4; ++note) {
        if (!_driver.waitForItem(QStringLiteral("popupDialog_title"), 3000)) {
            break;
        }
        QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    }
    QVERIFY(_driver.click(QStringLiteral("toolbar_multiVehicleSelector")));
    QVERIFY(_driver.click(QStringLiteral("vehicleEntry_3")));
    QTRY_COMPARE(vehicle()->id(), 3);

    QVERIFY(chooseView(QStringLiteral("toolbar_viewConfigure")));
    QVERIFY(_driver.waitForItem(QStringLiteral("configComponentButton_Airframe")));
    _driver.screenshot(QStringLiteral("px4-configuration-summary"));
    {
        const QStringList problems = visitConfigurationPages();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Power")));
    QVERIFY(_driver.waitForItem(QStringLiteral("BAT1_N_CELLS Number of cells (in series)")));
    _driver.screenshot(QStringLiteral("px4-power"));
    const int calibrations = _px4Sim.commandCount(MAV_CMD_PREFLIGHT_CALIBRATION);
    QVERIFY(_driver.click(QStringLiteral("ESC calibration button")));
    QVERIFY(_driver.waitForItem(QStringLiteral("escCalibrationStatus")));
    QTRY_COMPARE(_px4Sim.commandCount(MAV_CMD_PREFLIGHT_CALIBRATION), calibrations + 1);
    const auto sendText = [this](const QByteArray &text) {
        mavlink_statustext_t statusText{};
        statusText.severity = MAV_SEVERITY_INFO;
        memcpy(statusText.text, text.constData(), size_t(qMin(text.size(), qsizetype(sizeof(statusText.text)))));
        _px4Sim.sendPayload(MAVLINK_MSG_ID_STATUSTEXT, statusText);
    };
    sendText("[cal] Connect battery now");
    QTRY_COMPARE(textOf(QStringLiteral("escCalibrationStatus")),
                 QStringLiteral(" Connect the battery now and calibration will begin."));
    _driver.screenshot(QStringLiteral("px4-esc-calibration"));
    QVERIFY(!_driver.visibleItem(QStringLiteral("popupDialog_acceptButton"))->isEnabled());
    sendText("[cal] Battery connected");
    sendText("[cal] calibration done: esc");
    QTRY_COMPARE(textOf(QStringLiteral("escCalibrationStatus")),
                 QStringLiteral("Calibration complete. You can disconnect your battery now if you like."));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("popupDialog_acceptButton"))->isEnabled());
    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("escCalibrationStatus")));

    // The mode switch at the top of its travel selects slot 6.
    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Flight Modes")));
    QVERIFY(_driver.waitForItem(QStringLiteral("px4FlightModeLabel6")));
    mavlink_rc_channels_t channels{};
    uint16_t *raw[] = {&channels.chan1_raw, &channels.chan2_raw, &channels.chan3_raw, &channels.chan4_raw,
                       &channels.chan5_raw, &channels.chan6_raw, &channels.chan7_raw, &channels.chan8_raw};
    for (uint16_t *value : raw) {
        *value = 1500;
    }
    channels.chan5_raw = 1950;
    channels.chan9_raw = channels.chan10_raw = channels.chan11_raw = channels.chan12_raw = UINT16_MAX;
    channels.chan13_raw = channels.chan14_raw = channels.chan15_raw = channels.chan16_raw = UINT16_MAX;
    channels.chan17_raw = channels.chan18_raw = UINT16_MAX;
    channels.chancount = 8;
    _px4Sim.sendPayload(MAVLINK_MSG_ID_RC_CHANNELS, channels);
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("px4FlightModeLabel6"))->property("active").toBool());
    _driver.screenshot(QStringLiteral("px4-flight-modes"));

    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Safety")));
    QVERIFY(_driver.waitForItem(QStringLiteral("GF_MAX_HOR_DIST Max radius")));
    _driver.screenshot(QStringLiteral("px4-safety"));
    QVERIFY(_driver.click(QStringLiteral("configComponentButton_PID Tuning")));
    QVERIFY(_driver.waitForItem(QStringLiteral("parameterRow_MC_ROLLRATE_P")));
    _driver.screenshot(QStringLiteral("px4-tuning"));
    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Flight Behavior")));
    QVERIFY(_driver.waitForItem(QStringLiteral("parameterRow_SYS_VEHICLE_RESP")));
    _driver.screenshot(QStringLiteral("px4-flight-behavior"));
    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Radio")));
    QVERIFY(_driver.waitForItem(QStringLiteral("radioCalibration")));
    _driver.screenshot(QStringLiteral("px4-radio"));
    // The vehicle's actuator metadata brings the actuators page: its outputs and their functions.
    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Actuators")));
    QVERIFY(_driver.waitForItem(QStringLiteral("actuatorFunction_MAIN 1")));
    QCOMPARE(textOf(QStringLiteral("actuatorFunction_MAIN 1")), QStringLiteral("101"));
    _driver.screenshot(QStringLiteral("px4-actuators"));

    QVERIFY(_driver.click(QStringLiteral("configSummaryButton")));
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
    QVERIFY(_driver.click(QStringLiteral("toolbar_multiVehicleSelector")));
    QVERIFY(_driver.click(QStringLiteral("vehicleEntry_1")));
    QTRY_COMPARE(vehicle()->id(), 1);
}

void WalkthroughPX4Test::orbitDrawsItsCircle()
{
    // ArduPilot offers no orbit: the PX4 vehicle takes off and flies one.
    _px4Sim.setFliesWhenArmed(true);
    _px4Sim.setHomeStreamed(true);
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
    QVERIFY(activateVehicle(3));
    QVERIFY(_driver.click(QStringLiteral("flyTool_takeoff")));
    QQuickItem *confirm = _driver.waitForItem(QStringLiteral("guidedActionConfirm_button"));
    QVERIFY(confirm);
    _driver.pressAndHold(confirm, confirm->property("delay").toInt() + 300);
    QTRY_VERIFY(_px4Sim.armed());
    QTRY_VERIFY(vehicle()->property("flying").toBool());
    QTRY_VERIFY(vehicle()->homePosition().isValid());

    const QGeoCoordinate target = clickFlyMap(QPointF(0.12, -0.12));
    QVERIFY(target.isValid());
    QVERIFY(_driver.click(QStringLiteral("clickMenu_orbit")));
    confirm = _driver.waitForItem(QStringLiteral("guidedActionConfirm_button"));
    QVERIFY(confirm);
    QCOMPARE(confirm->property("text").toString(), QStringLiteral("Orbit"));
    QVERIFY(_driver.visibleItem(QStringLiteral("flyViewOrbitEditCircle")));
    _driver.screenshot(QStringLiteral("orbit-confirm"));
    const int orbits = _px4Sim.commandCount(MAV_CMD_DO_ORBIT);
    _driver.pressAndHold(confirm, confirm->property("delay").toInt() + 300);
    // Confirmed, the proposed circle gives way to the one the vehicle reports.
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("flyViewOrbitEditCircle")));

    // The vehicle orbits the point; the map draws the circle it reports.
    QTRY_COMPARE(_px4Sim.commandCount(MAV_CMD_DO_ORBIT), orbits + 1);
    QTRY_VERIFY(_px4Sim.orbiting());
    QTRY_VERIFY(vehicle()->property("orbitActive").toBool());
    QQuickItem *circle = nullptr;
    QTRY_VERIFY(circle = _driver.visibleItem(QStringLiteral("flyViewOrbitTelemetryCircle")));
    const auto centre = circle->property("center").value<QGeoCoordinate>();
    QVERIFY2(centre.distanceTo(target) < 2.0, qPrintable(centre.toString()));
    QCOMPARE(qRound(circle->property("radius").toDouble()), 30);
    QVERIFY(circle->width() > 0 && circle->height() > 0);
    _driver.screenshot(QStringLiteral("orbit-circle"));

    // Ended, the circle goes once the reports stop.
    _px4Sim.stopOrbit();
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("flyViewOrbitTelemetryCircle")));
    QVERIFY(activateVehicle(1));
}

// The PX4 vehicle (3) streams its ULog: from Settings, "PX4 Log Transfer" starts and stops
// the recording and lists the file; then vehicle 1 is active again.
void WalkthroughPX4Test::px4LogTransferRecordsTheStream()
{
    QByteArray ulog = QByteArray("ULog\x01\x12\x35\x01", 8) + QByteArray(8, '\0');
    for (int i = 0; i < 400; ++i) {
        ulog += QByteArray("\x04\x00L", 3) + QByteArray(4, char('a' + i % 26));
    }
    _px4Sim.setLoggingStream(ulog);
    // Vehicle 3 is made the active one directly: choosing it by clicks is px4SetupPages'.
    Vehicle *px4 = MultiVehicleManager::instance()->getVehicleById(3);
    QVERIFY(px4);
    MultiVehicleManager::instance()->setActiveVehicle(px4);
    QTRY_COMPARE(vehicle()->id(), 3);

    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_PX4 Log Transfer")));
    QVERIFY(_driver.waitForItem(QStringLiteral("px4LogStart")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("px4LogStart"))->isEnabled());
    QVERIFY(_driver.click(QStringLiteral("px4LogStart")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("px4LogStop"))->isEnabled());
    QTRY_VERIFY(!_px4Sim.loggingStreamRunning() && _px4Sim.loggingPacketsSent() > 0);
    _driver.screenshot(QStringLiteral("px4-log-transfer-recording"));
    QVERIFY(_driver.click(QStringLiteral("px4LogStop")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("px4LogStart"))->isEnabled());
    MAVLinkLogManager *manager = vehicle()->mavlinkLogManager();
    QCOMPARE(manager->logFiles()->count(), 1);
    auto *log = manager->logFiles()->value<MAVLinkLogFiles>(0);
    QCOMPARE(log->size(), uint(ulog.size()));
    QVERIFY(_driver.waitForItem(QStringLiteral("px4LogSelect_") + log->name()));
    _driver.screenshot(QStringLiteral("px4-log-transfer-recorded"));

    MultiVehicleManager::instance()->setActiveVehicle(MultiVehicleManager::instance()->getVehicleById(1));
    QTRY_COMPARE(vehicle()->id(), 1);
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

// A second PX4 quadrotor (vehicle 4) names its output functions in its parameter metadata:
// on its actuators page an output is given another function and back, each written to the
// vehicle; the motor slider drives motor 1 once the propeller switch is on, and leaving the
// page stops it. Then vehicle 1 is active again.
void WalkthroughPX4Test::px4ActuatorsAssignedAndTested()
{
    _px4ActuatorSim.setAutopilot(MAV_AUTOPILOT_PX4);
    _px4ActuatorSim.setSystemId(4);
    _px4ActuatorSim.setVehicleType(MAV_TYPE_QUADROTOR);
    _px4ActuatorSim.setFirmwareVersion(1, 15, 0);
    QString error;
    QVERIFY2(_px4ActuatorSim.loadParameterFile(zvrSourcePath(QStringLiteral("test/Vehicle/AutoPilotPlugins/params/px4-quad.params")), &error),
             qPrintable(error));
    QFile actuatorMetadata(zvrSourcePath(QStringLiteral("test/Vehicle/Actuators/fixtures/quad_x.json")));
    QFile parameterMetadata(zvrSourcePath(QStringLiteral("test/Vehicle/Actuators/fixtures/quad_x.parameters.json")));
    QVERIFY(actuatorMetadata.open(QIODevice::ReadOnly) && parameterMetadata.open(QIODevice::ReadOnly));
    _px4ActuatorSim.serveActuatorMetadata(actuatorMetadata.readAll(), parameterMetadata.readAll());
    QVERIFY(_px4ActuatorSim.start(_udpPort));
    QTRY_VERIFY(MultiVehicleManager::instance()->getVehicleById(4)
                    && MultiVehicleManager::instance()->getVehicleById(4)->parameterManager()->parametersReady());
    for (int note = 0; note < 4; ++note) {
        if (!_driver.waitForItem(QStringLiteral("popupDialog_title"), 3000)) {
            break;
        }
        QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    }
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QVERIFY(activateVehicle(4));
    QVERIFY(chooseView(QStringLiteral("toolbar_viewConfigure")));
    QVERIFY(_driver.click(QStringLiteral("configComponentButton_Actuators")));
    QVERIFY(_driver.waitForItem(QStringLiteral("actuatorFunction_MAIN 4")));
    QTRY_COMPARE(_driver.visibleItem(QStringLiteral("actuatorFunction_MAIN 4"))->property("currentText").toString(),
                 QStringLiteral("Motor 4"));
    const auto simParameter = [this](const QString &name) {
        for (const SimulatedVehicle::Parameter &parameter : _px4ActuatorSim.componentParameters(1)) {
            if (parameter.name == name) {
                return parameter.value.toInt();
            }
        }
        return -1;
    };
    QVERIFY(chooseInCombo(QStringLiteral("actuatorFunction_MAIN 4"), QStringLiteral("Landing Gear")));
    QTRY_COMPARE(simParameter(QStringLiteral("PWM_MAIN_FUNC4")), 400);
    QVERIFY(_driver.waitForItem(QStringLiteral("actuatorsUnsetFunctions")));
    _driver.screenshot(QStringLiteral("px4-actuators-function-assigned"));
    QVERIFY(chooseInCombo(QStringLiteral("actuatorFunction_MAIN 4"), QStringLiteral("Motor 4")));
    QTRY_COMPARE(simParameter(QStringLiteral("PWM_MAIN_FUNC4")), 104);
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("actuatorsUnsetFunctions")));

    const auto motorTests = [this] {
        QList<float> values;
        for (const SimulatedVehicle::ReceivedCommand &command : _px4ActuatorSim.commands()) {
            if (command.command == MAV_CMD_ACTUATOR_TEST && qRound(command.params[4]) == 1101) {
                values.append(command.params[0]);
            }
        }
        return values;
    };
    const auto slideUp = [this] {
        // The value under the slider in sight brings the slider's whole travel into the window.
        QQuickItem *slider = _driver.visibleItem(QStringLiteral("actuatorTestSlider_0"));
        if (!slider || !_driver.scrollIntoView(QStringLiteral("actuatorTestSlider_0_value"))) {
            return false;
        }
        const QPointF bottom = slider->mapToScene(QPointF(slider->width() / 2, slider->height() - 2));
        _driver.drag(bottom, slider->mapToScene(QPointF(slider->width() / 2, slider->height() * 0.3)));
        return true;
    };
    // Dead until the user says the propellers are off.
    QVERIFY(slideUp());
    QVERIFY(!_driver.visibleItem(QStringLiteral("actuatorTestSlider_0"))->isEnabled());
    QCOMPARE(motorTests().size(), 0);
    QVERIFY(_driver.scrollIntoView(QStringLiteral("actuatorTestingSwitch")));
    QVERIFY(_driver.click(QStringLiteral("actuatorTestingSwitch")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("actuatorTestSlider_0"))->isEnabled());
    QVERIFY(slideUp());
    QTRY_VERIFY(motorTests().size() >= 3 && motorTests().last() > 0.3f);
    _driver.screenshot(QStringLiteral("px4-actuators-motor-test"));
    // Leaving the page stops the motor.
    QVERIFY(_driver.click(QStringLiteral("configSummaryButton")));
    QTRY_VERIFY(qIsNaN(motorTests().last()));

    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
    QVERIFY(activateVehicle(1));
}

ZVR_WALKTHROUGH_TEST_MAIN(WalkthroughPX4Test)

#include "WalkthroughPX4Test.moc"
