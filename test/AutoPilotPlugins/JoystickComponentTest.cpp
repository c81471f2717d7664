#include "ConnectedSimulatedVehicle.h"

#include "FakeJoystick.h"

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
    std::unique_ptr<JoystickTestSupport::FakeDiscovery> _discovery;
};

void JoystickComponentTest::initTestCase()
{
    _connection.sim.setAutopilot(MAV_AUTOPILOT_GENERIC);
    QVERIFY(_connection.connect());
    _discovery = std::make_unique<JoystickTestSupport::FakeDiscovery>();
}

void JoystickComponentTest::cleanupTestCase()
{
    _discovery->plug({});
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
    // A gamepad's output waits for a calibration as well: "Ready" would promise what it does not do.
    QTest::newRow("gamepad, uncalibrated") << 4 << true << false << "Needs calibration" << false;
    QTest::newRow("gamepad, calibrated") << 4 << true << true << "Calibrated" << true;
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

    auto *joystick = new FakeJoystick(QStringLiteral("Stick %1").arg(QTest::currentDataTag()), axes, 8);
    joystick->setFeatures({gamepad, true, true, 2});
    joystick->settings()->calibrated()->setRawValue(calibrated);
    _discovery->plug({joystick});
    QVERIFY(page.hasActiveJoystick());
    QCOMPARE(page.joystickStatusText(), status);
    QCOMPARE(page.setupComplete(), complete);
    QCOMPARE(page.joystickFeaturesText(), QStringLiteral("Rumble, LED, Touchpad"));
    _discovery->plug({});
}

void JoystickComponentTest::switchingJoysticks()
{
    GenericAutoPilotPlugin plugin(_connection.vehicle);
    JoystickComponent page(_connection.vehicle, &plugin);
    auto *a = new FakeJoystick(QStringLiteral("Switch A"), 4, 0);
    auto *b = new FakeJoystick(QStringLiteral("Switch B"), 4, 0);
    a->settings()->calibrated()->setRawValue(false);
    b->settings()->calibrated()->setRawValue(false);
    _discovery->setJoysticks({a, b});

    QSignalSpy status(&page, &JoystickComponent::joystickStatusChanged);
    QSignalSpy setup(&page, &VehicleComponent::setupCompleteChanged);
    JoystickManager::instance()->_checkForAddedOrRemovedJoysticks();
    JoystickManager::instance()->_setActiveJoystick(a);
    a->settings()->calibrated()->setRawValue(true);
    QCOMPARE(page.joystickStatusText(), QStringLiteral("Calibrated"));
    QVERIFY(page.setupComplete());

    JoystickManager::instance()->_setActiveJoystick(b);
    QCOMPARE(page.activeJoystick(), b);
    QVERIFY(!page.setupComplete());
    status.clear();
    setup.clear();
    // A's changes no longer reach the page; B's do.
    a->settings()->calibrated()->setRawValue(false);
    a->setBatteryPercent(50);
    QCOMPARE(status.count(), 0);
    QCOMPARE(setup.count(), 0);
    b->setBatteryPercent(40);
    QCOMPARE(status.count(), 1);
    b->settings()->calibrated()->setRawValue(true);
    QCOMPARE(setup.count(), 1);
    QCOMPARE(page.joystickStatusText(), QStringLiteral("Calibrated"));
    _discovery->plug({});
    QVERIFY(page.setupComplete());
}

ZVR_VEHICLE_TEST_MAIN(JoystickComponentTest)
#include "JoystickComponentTest.moc"
