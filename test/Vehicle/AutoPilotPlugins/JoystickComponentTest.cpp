#include "ConnectedSimulatedVehicle.h"

#include "Fact.h"
#include "GenericAutoPilotPlugin.h"
#include "Joystick.h"
#include "JoystickComponent.h"
#include "JoystickManager.h"
#include "JoystickSettings.h"

using namespace ConnectedSimulatedVehicle;

// The joystick page follows the joystick manager's active joystick, not parameters.
class JoystickComponentTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void genericVehicleHasJoystickOnly();
    void statusTexts_data();
    void statusTexts();
    void switchingJoysticks();

private:
    Connection _connection;
};

void JoystickComponentTest::initTestCase()
{
    _connection.sim.setAutopilot(MAV_AUTOPILOT_GENERIC);
    QVERIFY(_connection.connect());
}

void JoystickComponentTest::cleanupTestCase()
{
    JoystickManager::instance()->setActiveJoystick(nullptr);
    _connection.disconnect();
}

void JoystickComponentTest::genericVehicleHasJoystickOnly()
{
    AutoPilotPlugin *plugin = _connection.vehicle->autopilotPlugin();
    QVERIFY(qobject_cast<GenericAutoPilotPlugin *>(plugin));
    const QVariantList pages = plugin->vehicleComponents();
    QCOMPARE(pages.size(), 1);
    auto *joystick = qobject_cast<JoystickComponent *>(pages.first().value<VehicleComponent *>());
    QVERIFY(joystick);
    QCOMPARE(plugin->prerequisiteSetup(joystick), QString());
    QCOMPARE(plugin->findKnownVehicleComponent(AutoPilotPlugin::KnownJoystickVehicleComponent), joystick);
    QVERIFY(plugin->setupComplete());
}

void JoystickComponentTest::statusTexts_data()
{
    QTest::addColumn<int>("axes");
    QTest::addColumn<bool>("gamepad");
    QTest::addColumn<bool>("calibrated");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("complete");

    QTest::newRow("needs calibration") << 4 << false << false << "Needs calibration" << false;
    QTest::newRow("calibrated") << 4 << false << true << "Calibrated" << true;
    QTest::newRow("gamepad, whatever its setting") << 4 << true << false << "Ready" << false;
    QTest::newRow("buttons only") << 0 << false << false << "Buttons only" << false;
}

void JoystickComponentTest::statusTexts()
{
    QFETCH(int, axes);
    QFETCH(bool, gamepad);
    QFETCH(bool, calibrated);
    QFETCH(QString, status);
    QFETCH(bool, complete);

    GenericAutoPilotPlugin plugin(_connection.vehicle);
    JoystickComponent page(_connection.vehicle, &plugin);
    QVERIFY(!page.hasActiveJoystick());
    QCOMPARE(page.joystickStatusText(), QStringLiteral("No joystick detected"));
    QCOMPARE(page.joystickFeaturesText(), QString());
    QVERIFY(page.setupComplete());

    Joystick::Description description;
    description.name = QStringLiteral("Stick %1").arg(QTest::currentDataTag());
    description.axisCount = axes;
    description.buttonCount = 8;
    description.gamepad = gamepad;
    description.rumble = true;
    description.led = true;
    description.touchpadCount = 2;
    Joystick joystick(description);
    joystick.settings()->calibrated()->setRawValue(calibrated);
    JoystickManager::instance()->setActiveJoystick(&joystick);
    QVERIFY(page.hasActiveJoystick());
    QCOMPARE(page.joystickStatusText(), status);
    QCOMPARE(page.setupComplete(), complete);
    QCOMPARE(page.joystickFeaturesText(), QStringLiteral("Rumble, LED, Touchpad"));
    JoystickManager::instance()->setActiveJoystick(nullptr);
}

void JoystickComponentTest::switchingJoysticks()
{
    GenericAutoPilotPlugin plugin(_connection.vehicle);
    JoystickComponent page(_connection.vehicle, &plugin);
    Joystick::Description description;
    description.axisCount = 4;
    description.name = QStringLiteral("Switch A");
    Joystick a(description);
    description.name = QStringLiteral("Switch B");
    Joystick b(description);
    a.settings()->calibrated()->setRawValue(false);
    b.settings()->calibrated()->setRawValue(false);

    QSignalSpy status(&page, &JoystickComponent::joystickStatusChanged);
    QSignalSpy setup(&page, &VehicleComponent::setupCompleteChanged);
    JoystickManager::instance()->setActiveJoystick(&a);
    a.settings()->calibrated()->setRawValue(true);
    QCOMPARE(page.joystickStatusText(), QStringLiteral("Calibrated"));
    QVERIFY(page.setupComplete());

    JoystickManager::instance()->setActiveJoystick(&b);
    QCOMPARE(page.activeJoystick(), &b);
    QVERIFY(!page.setupComplete());
    status.clear();
    setup.clear();
    // A's changes no longer reach the page; B's do.
    a.settings()->calibrated()->setRawValue(false);
    a.setBatteryPercent(50);
    QCOMPARE(status.count(), 0);
    QCOMPARE(setup.count(), 0);
    b.setBatteryPercent(40);
    QCOMPARE(status.count(), 1);
    b.settings()->calibrated()->setRawValue(true);
    QCOMPARE(setup.count(), 1);
    QCOMPARE(page.joystickStatusText(), QStringLiteral("Calibrated"));
    JoystickManager::instance()->setActiveJoystick(nullptr);
    QVERIFY(page.setupComplete());
}

ZVR_VEHICLE_TEST_MAIN(JoystickComponentTest)
#include "JoystickComponentTest.moc"
