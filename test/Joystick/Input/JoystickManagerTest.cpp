#include "FakeJoystick.h"
#include "JoystickManager.h"
#include "JoystickManagerSettings.h"
#include "JoystickSettings.h"
#include "RecordingJoystickVehicle.h"
#include "SettingsManager.h"

#include <QtCore/QScopeGuard>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace JoystickTestSupport;

// Which joystick is active and which vehicle it flies, over discoveries a test hands in.
class JoystickManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void activeChoice_data();
    void activeChoice();
    void unplugAndReplace();
    void failedDiscoveryKeepsJoysticks();
    void enableList();
    void uncalibratedIsDisabled();
    void enablingUncalibratedIsRefused_data();
    void enablingUncalibratedIsRefused();
    void lostCalibrationDisables();
    void vehicleActionsBeforeEnabling();
    void linkedGroups();

private:
    JoystickManagerSettings *settings() const { return SettingsManager::instance()->joystickManagerSettings(); }
    FakeJoystick *calibrated(const QString &name);

    std::unique_ptr<FakeDiscovery> _discovery;
};

void JoystickManagerTest::initTestCase()
{
    QVERIFY(initSettings());
    _discovery = std::make_unique<FakeDiscovery>();
    JoystickManager::instance()->init();
}

void JoystickManagerTest::cleanup()
{
    JoystickManager::instance()->_activeVehicleChanged(nullptr);
    _discovery->setFails(false);
    _discovery->plug({});
    settings()->joystickEnabledVehiclesIds()->setRawValue(QString());
    settings()->activeJoystickName()->setRawValue(QString());
}

FakeJoystick *JoystickManagerTest::calibrated(const QString &name)
{
    auto *joystick = new FakeJoystick(name, 4, 2);
    calibrateFourAxes(joystick);
    return joystick;
}

void JoystickManagerTest::activeChoice_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QStringList>("devices");
    QTest::addColumn<QString>("active");
    QTest::addColumn<QString>("savedAfter");

    QTest::newRow("saved one present") << "A" << QStringList{"B", "A"} << "A" << "A";
    QTest::newRow("saved one absent: first by name") << "A" << QStringList{"C", "B"} << "B" << "B";
    QTest::newRow("nothing saved") << "" << QStringList{"Z", "Y"} << "Y" << "Y";
    QTest::newRow("no devices keeps the saved name") << "A" << QStringList{} << "" << "A";
}

void JoystickManagerTest::activeChoice()
{
    QFETCH(QString, saved);
    QFETCH(QStringList, devices);
    QFETCH(QString, active);
    QFETCH(QString, savedAfter);

    settings()->activeJoystickName()->setRawValue(saved);
    QList<Joystick *> joysticks;
    for (const QString &name : devices) {
        joysticks.append(new FakeJoystick(name, 2, 2));
    }
    JoystickManager *manager = JoystickManager::instance();
    QSignalSpy names(manager, &JoystickManager::availableJoystickNamesChanged);
    _discovery->plug(joysticks);
    QCOMPARE(manager->activeJoystick() ? manager->activeJoystick()->name() : QString(), active);
    QCOMPARE(settings()->activeJoystickName()->rawValue().toString(), savedAfter);
    QCOMPARE(manager->joystickCount(), devices.size());
    QCOMPARE(names.count(), 1);
}

void JoystickManagerTest::unplugAndReplace()
{
    JoystickManager *manager = JoystickManager::instance();
    FakeJoystick *a = calibrated(QStringLiteral("A"));
    FakeJoystick *b = calibrated(QStringLiteral("B"));
    _discovery->plug({a, b});
    QCOMPARE(manager->activeJoystick(), a);

    QSignalSpy changed(manager, &JoystickManager::activeJoystickChanged);
    QPointer<FakeJoystick> gone = a;
    _discovery->plug({b});
    QCOMPARE(changed.first().first().value<Joystick *>(), nullptr);
    QCOMPARE(manager->activeJoystick(), b);
    QCOMPARE(settings()->activeJoystickName()->rawValue().toString(), QStringLiteral("B"));
    QTRY_VERIFY(gone.isNull());

    // A new object under the active one's name is a new device: the old one is released.
    QPointer<FakeJoystick> old = b;
    FakeJoystick *replacement = calibrated(QStringLiteral("B"));
    _discovery->plug({replacement});
    QCOMPARE(manager->activeJoystick(), replacement);
    QTRY_VERIFY(old.isNull());
}

void JoystickManagerTest::failedDiscoveryKeepsJoysticks()
{
    JoystickManager *manager = JoystickManager::instance();
    FakeJoystick *a = calibrated(QStringLiteral("Kept"));
    _discovery->plug({a});
    _discovery->setFails(true);
    manager->_checkForAddedOrRemovedJoysticks();
    QCOMPARE(manager->availableJoystickNames(), QStringList{QStringLiteral("Kept")});
    QCOMPARE(manager->activeJoystick(), a);
}

void JoystickManagerTest::enableList()
{
    JoystickManager *manager = JoystickManager::instance();
    RecordingJoystickVehicle vehicle(1);
    settings()->joystickEnabledVehiclesIds()->setRawValue(QStringLiteral("3"));
    FakeJoystick *joystick = calibrated(QStringLiteral("Enable"));
    _discovery->plug({joystick});

    // Without an active vehicle the write is ignored.
    manager->setActiveJoystickEnabledForActiveVehicle(true);
    QCOMPARE(settings()->joystickEnabledVehiclesIds()->rawValue().toString(), QStringLiteral("3"));

    manager->_activeVehicleChanged(&vehicle);
    QVERIFY(!manager->activeJoystickEnabledForActiveVehicle());
    QSignalSpy enabled(manager, &JoystickManager::activeJoystickEnabledForActiveVehicleChanged);
    manager->setActiveJoystickEnabledForActiveVehicle(true);
    QCOMPARE(settings()->joystickEnabledVehiclesIds()->rawValue().toString(), QStringLiteral("3,1"));
    QVERIFY(manager->activeJoystickEnabledForActiveVehicle());
    QVERIFY(manager->_joystickEnabledForVehicleId(1));
    QCOMPARE(enabled.count(), 1);
    QCOMPARE(joystick->pollingFlags(), int(Joystick::PollingForVehicle));
    QVERIFY(joystick->isRunning());
    QVERIFY(joystick->mayDriveVehicle());

    settings()->joystickEnabledVehiclesIds()->setRawValue(QStringLiteral("1,3,1"));
    manager->setActiveJoystickEnabledForActiveVehicle(false);
    QCOMPARE(settings()->joystickEnabledVehiclesIds()->rawValue().toString(), QStringLiteral("3"));
    QCOMPARE(joystick->pollingFlags(), 0);
    QVERIFY(!joystick->isRunning());
    QVERIFY(!joystick->mayDriveVehicle());
}

void JoystickManagerTest::uncalibratedIsDisabled()
{
    JoystickManager *manager = JoystickManager::instance();
    RecordingJoystickVehicle vehicle(5);
    auto *joystick = new FakeJoystick(QStringLiteral("Raw"), 4, 0);
    _discovery->plug({joystick});
    settings()->joystickEnabledVehiclesIds()->setRawValue(QStringLiteral("5"));
    manager->_activeVehicleChanged(&vehicle);
    QCOMPARE(settings()->joystickEnabledVehiclesIds()->rawValue().toString(), QString());
    QCOMPARE(joystick->pollingFlags(), 0);

    // Becoming active while the vehicle is enabled and it is calibrated starts polling at once.
    FakeJoystick *second = calibrated(QStringLiteral("Second"));
    _discovery->plug({joystick, second});
    settings()->joystickEnabledVehiclesIds()->setRawValue(QStringLiteral("5"));
    manager->_setActiveJoystick(second);
    QCOMPARE(second->pollingFlags(), int(Joystick::PollingForVehicle));
    QVERIFY(second->mayDriveVehicle());
    QVERIFY(!joystick->mayDriveVehicle());
}

void JoystickManagerTest::enablingUncalibratedIsRefused_data()
{
    QTest::addColumn<bool>("gamepad");
    // A gamepad needs no stick calibration to read, yet its output waits for one all the same.
    QTest::newRow("joystick") << false;
    QTest::newRow("gamepad") << true;
}

void JoystickManagerTest::enablingUncalibratedIsRefused()
{
    QFETCH(bool, gamepad);
    JoystickManager *manager = JoystickManager::instance();
    RecordingJoystickVehicle vehicle(6);
    auto *joystick = new FakeJoystick(QStringLiteral("Uncalibrated %1").arg(QTest::currentDataTag()), 4, 2);
    joystick->setFeatures({gamepad, false, false, 0});
    joystick->settings()->calibrated()->setRawValue(false);
    _discovery->plug({joystick});
    manager->_activeVehicleChanged(&vehicle);
    QVERIFY(manager->activeJoystickEnableRefusal().startsWith(QStringLiteral("Calibrate the joystick first")));

    QSignalSpy enabled(manager, &JoystickManager::activeJoystickEnabledForActiveVehicleChanged);
    manager->setActiveJoystickEnabledForActiveVehicle(true);
    QVERIFY(!manager->activeJoystickEnabledForActiveVehicle());
    QCOMPARE(settings()->joystickEnabledVehiclesIds()->rawValue().toString(), QString());
    QCOMPARE(joystick->pollingFlags(), 0);
    // Told, so a switch bound to the property flips back.
    QCOMPARE(enabled.count(), 1);

    QSignalSpy refusal(manager, &JoystickManager::activeJoystickEnableRefusalChanged);
    calibrateFourAxes(joystick);
    QVERIFY(refusal.count() >= 1);
    QCOMPARE(manager->activeJoystickEnableRefusal(), QString());
    manager->setActiveJoystickEnabledForActiveVehicle(true);
    QVERIFY(manager->activeJoystickEnabledForActiveVehicle());
    QCOMPARE(joystick->pollingFlags(), int(Joystick::PollingForVehicle));
}

void JoystickManagerTest::lostCalibrationDisables()
{
    // A new axis asks for a new calibration; until then the joystick sends nothing, so control
    // goes off rather than looking enabled.
    JoystickManager *manager = JoystickManager::instance();
    RecordingJoystickVehicle vehicle(7);
    FakeJoystick *joystick = calibrated(QStringLiteral("Loses calibration"));
    _discovery->plug({joystick});
    manager->_activeVehicleChanged(&vehicle);
    manager->setActiveJoystickEnabledForActiveVehicle(true);
    QVERIFY(manager->activeJoystickEnabledForActiveVehicle());
    joystick->settings()->enableAdditionalAxis1()->setRawValue(true);
    QVERIFY(!joystick->settings()->calibrated()->rawValue().toBool());
    QVERIFY(!manager->activeJoystickEnabledForActiveVehicle());
    QCOMPARE(joystick->pollingFlags(), 0);
    QVERIFY(!manager->activeJoystickEnableRefusal().isEmpty());
}

void JoystickManagerTest::vehicleActionsBeforeEnabling()
{
    // The buttons page lists the vehicle's flight modes while control is still off, and
    // follows a change of modes; the operator's MAVLink actions with or without a vehicle.
    JoystickManager *manager = JoystickManager::instance();
    manager->setActionSources({}, [] { return QStringList{QStringLiteral("Open hatch")}; });
    const auto noActions = qScopeGuard([manager] { manager->setActionSources({}, {}); });
    FakeJoystick *joystick = calibrated(QStringLiteral("Actions"));
    _discovery->plug({joystick});
    QVERIFY(!joystick->assignableActionTitles().contains(QStringLiteral("Loiter")));
    QVERIFY(joystick->assignableActionTitles().contains(QStringLiteral("Open hatch")));
    RecordingJoystickVehicle vehicle(8);
    vehicle.modes = {QStringLiteral("Stabilize"), QStringLiteral("Loiter")};
    manager->_activeVehicleChanged(&vehicle);
    QVERIFY(!manager->activeJoystickEnabledForActiveVehicle());
    QCOMPARE(joystick->pollingFlags(), 0);
    QStringList titles = joystick->assignableActionTitles();
    QVERIFY(titles.contains(QStringLiteral("Loiter")));
    QVERIFY(titles.contains(QStringLiteral("Open hatch")));

    vehicle.modes.append(QStringLiteral("Guided"));
    emit vehicle.flightModesChanged();
    QVERIFY(joystick->assignableActionTitles().contains(QStringLiteral("Guided")));

    manager->_activeVehicleChanged(nullptr);
    titles = joystick->assignableActionTitles();
    QVERIFY(!titles.contains(QStringLiteral("Loiter")));
    QVERIFY(titles.contains(QStringLiteral("Arm")));
    QVERIFY(titles.contains(QStringLiteral("Open hatch")));
}

void JoystickManagerTest::linkedGroups()
{
    JoystickManager *manager = JoystickManager::instance();
    auto *a = new FakeJoystick(QStringLiteral("Left"), 2, 0);
    auto *b = new FakeJoystick(QStringLiteral("Right"), 2, 0);
    _discovery->plug({a, b});
    QSignalSpy linked(a, &Joystick::linkedGroupChanged);
    a->setLinkedGroupId(QStringLiteral("pair"));
    a->setLinkedGroupId(QStringLiteral("pair"));
    b->setLinkedGroupId(QStringLiteral("pair"));
    QCOMPARE(linked.count(), 1);
    QCOMPARE(manager->linkedGroupMembers(QStringLiteral("pair")), (QStringList{QStringLiteral("Left"), QStringLiteral("Right")}));
    QCOMPARE(manager->linkedGroupMembers(QString()), QStringList());
    a->setLinkedGroupId(QString());
    QVERIFY(!QSettings().contains(QStringLiteral("Joystick/Left/LinkedGroupId")));
    b->setLinkedGroupId(QString());
}

QTEST_GUILESS_MAIN(JoystickManagerTest)
#include "JoystickManagerTest.moc"
