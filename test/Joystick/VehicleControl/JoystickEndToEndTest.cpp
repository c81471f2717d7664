#include "MultiVehicleManager.h"
#include "ConnectedSimulatedVehicle.h"

#include "FakeJoystick.h"
#include "FlyViewSettings.h"
#include "Gimbal.h"
#include "GimbalController.h"
#include "GimbalControllerSettings.h"
#include "JoystickManager.h"
#include "JoystickSettings.h"
#include "JoystickActiveVehicle.h"
#include "VirtualJoystickDevice.h"
#include "ZVRCameraManager.h"

using namespace ConnectedSimulatedVehicle;

namespace {

// Mode 2 on a gamepad: left stick yaw and throttle, right stick roll and pitch.
void mapSticksMode2(Joystick *joystick)
{
    joystick->_setJoystickAxisForAxisFunction(Joystick::yawAxisFunction, 0);
    joystick->_setJoystickAxisForAxisFunction(Joystick::throttleAxisFunction, 1);
    joystick->_setJoystickAxisForAxisFunction(Joystick::rollAxisFunction, 2);
    joystick->_setJoystickAxisForAxisFunction(Joystick::pitchAxisFunction, 3);
}

} // namespace

// A virtual gamepad flies the simulated vehicle over loopback UDP, as a person would: it is
// found and made active, calibrated, enabled for the vehicle, its sticks arrive as
// MANUAL_CONTROL, a button arms, and unplugging it ends output with one override release.
// Its gimbal buttons turn the vehicle's gimbal and its camera button triggers the autopilot's
// camera.
class JoystickEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void flyArmAndUnplug();
    void gimbalAndCameraButtons();

private:
    QList<mavlink_manual_control_t> manualControls() const { return receivedManualControls(_connection.sim); }
    QList<mavlink_rc_channels_override_t> overrides() const { return receivedOverrides(_connection.sim); }

    Connection _connection;
    std::unique_ptr<JoystickActiveVehicle> _joystickVehicle;
};

void JoystickEndToEndTest::initTestCase()
{
    MultiVehicleManager::instance()->setVehicleServices(
        {.gimbalController = &GimbalController::makeForVehicle, .cameraManager = &ZVRCameraManager::makeForVehicle});
    // The autopilot is also a gimbal manager with one gimbal.
    _connection.gimbalDiscovery = true;
    _connection.sim.setGimbalEnabled(true, {1});
    QVERIFY(_connection.connect());
    _joystickVehicle = std::make_unique<JoystickActiveVehicle>(JoystickManager::instance(), MultiVehicleManager::instance());
    JoystickManager::instance()->init();
}

void JoystickEndToEndTest::cleanupTestCase()
{
    _connection.disconnect();
}

void JoystickEndToEndTest::flyArmAndUnplug()
{
    JoystickManager *manager = JoystickManager::instance();
    auto pad = std::make_unique<VirtualJoystickDevice>(VirtualJoystickDevice::Gamepad, QStringLiteral("Flying Pad"));
    QVERIFY(pad->isValid());
    QTRY_VERIFY(manager->activeJoystick());
    Joystick *joystick = manager->activeJoystick();
    QCOMPARE(joystick->name(), QStringLiteral("Flying Pad"));

    // Calibrated in mode 2: left stick yaw and throttle, right stick roll and pitch (SDL's
    // y axes grow downwards), the left trigger as additional axis 1 sent as an RC override.
    JoystickSettings *settings = joystick->settings();
    settings->enableAdditionalAxis1()->setRawValue(true);
    settings->additionalAxesFunction()->setRawValue(1);
    settings->axisFrequencyHz()->setRawValue(50);
    settings->transmitterMode()->setRawValue(2);
    mapSticksMode2(joystick);
    joystick->_setJoystickAxisForAxisFunction(Joystick::aux1AxisFunction, 4);
    joystick->setAxisCalibration(1, {-32768, 32767, 0, 0, true});
    joystick->setAxisCalibration(3, {-32768, 32767, 0, 0, true});
    // SDL reads a gamepad's triggers from 0 to 32767, resting at 0.
    joystick->setAxisCalibration(4, {0, 32767, 0, 0, false});
    settings->calibrated()->setRawValue(true);
    joystick->_saveFromCalibrationDataIntoSettings();

    MultiVehicleManager::instance()->setActiveVehicle(_connection.vehicle);
    QTRY_COMPARE(MultiVehicleManager::instance()->activeVehicle(), _connection.vehicle);
    QTRY_VERIFY(manager->activeVehicle());
    _connection.sim.clearReceived();
    manager->setActiveJoystickEnabledForActiveVehicle(true);
    QVERIFY(manager->activeJoystickEnabledForActiveVehicle());

    // Right stick full right, throttle stick full up, trigger half pulled (raw 0 is its middle).
    pad->setAxis(2, 32767);
    pad->setAxis(1, -32768);
    pad->setAxis(4, 0);
    const auto following = [this] {
        const QList<mavlink_manual_control_t> controls = manualControls();
        return !controls.isEmpty() && controls.constLast().y == 1000 && controls.constLast().z == 1000
               && controls.constLast().x == 0 && controls.constLast().r == 0;
    };
    QTRY_VERIFY(following());
    QCOMPARE(manualControls().constLast().target, uint8_t(_connection.vehicle->id()));
    QTRY_VERIFY(!overrides().isEmpty());
    const mavlink_rc_channels_override_t held = overrides().constLast();
    QCOMPARE(held.chan5_raw, uint16_t(1500));
    QCOMPARE(held.chan1_raw, uint16_t(65535));

    // Stick back to the left: the messages follow.
    pad->setAxis(2, -32768);
    QTRY_VERIFY(manualControls().constLast().y == -1000);

    // The south button assigned "Arm" arms the vehicle.
    joystick->setButtonAction(0, QStringLiteral("Arm"));
    QVERIFY(!_connection.sim.armed());
    pad->setButton(0, true);
    QTRY_VERIFY(_connection.sim.armed());
    pad->setButton(0, false);
    QTRY_VERIFY(_connection.vehicle->armed());

    // Unplugged: output ends, with one release of the override.
    QPointer<Joystick> gone = joystick;
    pad.reset();
    QTRY_VERIFY(gone.isNull());
    QVERIFY(ConnectedSimulatedVehicle::sendMarker(_connection.vehicle, _connection.sim));
    const int manualAfter = manualControls().size();
    const QList<mavlink_rc_channels_override_t> sent = overrides();
    int releases = 0;
    for (const mavlink_rc_channels_override_t &rc : sent) {
        releases += rc.chan5_raw == 0 && rc.chan9_raw == 65534;
    }
    QCOMPARE(releases, 1);
    QCOMPARE(sent.constLast().chan5_raw, uint16_t(0));
    // Many output periods later still nothing more: the output has stopped, not paused.
    QTest::qWait(300);
    QCOMPARE(manualControls().size(), manualAfter);
    QCOMPARE(manager->activeJoystick(), nullptr);
}

void JoystickEndToEndTest::gimbalAndCameraButtons()
{
    QVERIFY(_connection.vehicle);
    GimbalController *controller = GimbalController::of(_connection.vehicle);
    QTRY_VERIFY(controller->activeGimbal());
    // The autopilot's camera trigger is the vehicle's camera while it has no MAVLink camera.
    SettingsManager::instance()->flyViewSettings()->showSimpleCameraControl()->setRawValue(true);

    JoystickManager *manager = JoystickManager::instance();
    auto pad = std::make_unique<VirtualJoystickDevice>(VirtualJoystickDevice::Gamepad, QStringLiteral("Gimbal Pad"));
    QVERIFY(pad->isValid());
    QTRY_VERIFY(manager->activeJoystick() && manager->activeJoystick()->name() == QStringLiteral("Gimbal Pad"));
    Joystick *joystick = manager->activeJoystick();
    // Only its buttons are used: calibrated as it rests.
    mapSticksMode2(joystick);
    joystick->settings()->calibrated()->setRawValue(true);
    joystick->_saveFromCalibrationDataIntoSettings();
    QTRY_VERIFY(manager->activeVehicle());
    manager->setActiveJoystickEnabledForActiveVehicle(true);
    QVERIFY(manager->activeJoystickEnabledForActiveVehicle());
    joystick->setButtonAction(0, QStringLiteral("Gimbal Up"));
    joystick->setButtonAction(1, QStringLiteral("Gimbal Right"));
    joystick->setButtonAction(2, QStringLiteral("Trigger Camera"));

    SimulatedVehicle &sim = _connection.sim;
    SimulatedVehicle::SimulatedGimbal *gimbal = sim.gimbal(1);
    QVERIFY(gimbal);
    GimbalControllerSettings *gimbalSettings = SettingsManager::instance()->gimbalControllerSettings();
    const float speed = gimbalSettings->joystickButtonsSpeed()->rawValue().toFloat();
    QVERIFY(speed > 0.0f);
    // The last rates sent, in deg/s.
    const auto lastRates = [&sim] {
        const QList<mavlink_gimbal_manager_set_attitude_t> sent = sim.gimbalSetAttitudes();
        if (sent.isEmpty()) {
            return QPointF(-1.0, -1.0);
        }
        constexpr double kRadPerDeg = 0.017453292;
        return QPointF(sent.constLast().angular_velocity_y / kRadPerDeg, sent.constLast().angular_velocity_z / kRadPerDeg);
    };
    const auto rounded = [](QPointF rates) { return QPoint(qRound(rates.x()), qRound(rates.y())); };

    // Held, each button turns its axis at the buttons' speed; both held, both turn.
    const float pitchBefore = gimbal->pitch;
    pad->setButton(0, true);
    QTRY_COMPARE(rounded(lastRates()), QPoint(qRound(speed), 0));
    pad->setButton(1, true);
    QTRY_COMPARE(rounded(lastRates()), QPoint(qRound(speed), qRound(speed)));
    QCOMPARE(sim.gimbalSetAttitudes().constLast().gimbal_device_id, uint8_t(1));
    // Released, each stops; the gimbal has turned up.
    pad->setButton(0, false);
    QTRY_COMPARE(rounded(lastRates()), QPoint(0, qRound(speed)));
    pad->setButton(1, false);
    QTRY_COMPARE(rounded(lastRates()), QPoint(0, 0));
    sim.sendGimbalAttitude(1);
    QVERIFY2(gimbal->pitch > pitchBefore,
             qPrintable(QStringLiteral("pitch %1, was %2").arg(gimbal->pitch).arg(pitchBefore)));
    QTRY_VERIFY(controller->activeGimbal()->absolutePitch()->rawValue().toDouble() > pitchBefore);

    // The camera button takes one shot with the autopilot's camera trigger.
    const int shots = sim.commandCount(MAV_CMD_DO_DIGICAM_CONTROL);
    pad->setButton(2, true);
    QTRY_COMPARE(sim.commandCount(MAV_CMD_DO_DIGICAM_CONTROL), shots + 1);
    pad->setButton(2, false);
    const auto shot = sim.commands().constLast();
    QCOMPARE(shot.command, uint16_t(MAV_CMD_DO_DIGICAM_CONTROL));
    QCOMPARE(shot.params[4], 1.0f);

    manager->setActiveJoystickEnabledForActiveVehicle(false);
    SettingsManager::instance()->flyViewSettings()->showSimpleCameraControl()->setRawValue(false);
}

ZVR_VEHICLE_TEST_MAIN(JoystickEndToEndTest)
#include "JoystickEndToEndTest.moc"
