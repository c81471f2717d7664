#include "JoystickManager.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

class Vehicle;

// Whether the active joystick flies the active vehicle, as the toolbar reads it.
class JoystickManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void enabledForActiveVehicle();
};

void JoystickManagerTest::enabledForActiveVehicle()
{
    JoystickManager *manager = JoystickManager::instance();
    QCOMPARE(manager->activeJoystick(), nullptr);
    QSignalSpy changed(manager, &JoystickManager::activeJoystickEnabledForActiveVehicleChanged);

    // Compared by address only; never dereferenced.
    int first = 0;
    int second = 0;
    const auto *vehicleA = reinterpret_cast<const Vehicle *>(&first);
    const auto *vehicleB = reinterpret_cast<const Vehicle *>(&second);

    manager->setJoystickEnabledForVehicle(vehicleA, true);
    manager->setActiveVehicle(vehicleA);
    QCOMPARE(manager->activeJoystickEnabledForActiveVehicle(), false);
    manager->setHasActiveJoystick(true);
    QCOMPARE(manager->activeJoystickEnabledForActiveVehicle(), true);
    manager->setActiveVehicle(vehicleB);
    QCOMPARE(manager->activeJoystickEnabledForActiveVehicle(), false);
    manager->setActiveVehicle(nullptr);
    QCOMPARE(manager->activeJoystickEnabledForActiveVehicle(), false);
    QCOMPARE(changed.count(), 2);
    manager->setHasActiveJoystick(false);
    manager->setJoystickEnabledForVehicle(vehicleA, false);
}

QTEST_GUILESS_MAIN(JoystickManagerTest)
#include "JoystickManagerTest.moc"
