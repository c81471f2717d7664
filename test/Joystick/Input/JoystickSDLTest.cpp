#include "FakeJoystick.h"
#include "JoystickManager.h"
#include "JoystickManagerSettings.h"
#include "JoystickSDL.h"
#include "SDLJoystick.h"
#include "SettingsManager.h"
#include "VirtualJoystickDevice.h"

#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <SDL2/SDL.h>

// The SDL back end on SDL2 virtual devices: discovery and naming, reading a gamepad and a
// stick on the polling thread, and unplugging.
class JoystickSDLTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void namingAndReplug();
    void gamepadAndStickInputs();
    void inputLeavesNoEventsQueued();
    void unplugEndsPolling();

private:
    JoystickSDL *sdl(const QString &name) const
    {
        return qobject_cast<JoystickSDL *>(JoystickManager::instance()->joystickByName(name));
    }
};

void JoystickSDLTest::initTestCase()
{
    QVERIFY(JoystickTestSupport::initSettings());
    JoystickManager::instance()->init();
    QCOMPARE(JoystickManager::instance()->joystickCount(), 0);
}

void JoystickSDLTest::namingAndReplug()
{
    JoystickManager *manager = JoystickManager::instance();
    auto first = std::make_unique<VirtualJoystickDevice>(VirtualJoystickDevice::Gamepad, QStringLiteral("Twin Pad"));
    auto second = std::make_unique<VirtualJoystickDevice>(VirtualJoystickDevice::Gamepad, QStringLiteral("Twin Pad"));
    auto stick = std::make_unique<VirtualJoystickDevice>(VirtualJoystickDevice::FlightStick, QStringLiteral("Stick"));
    QVERIFY(first->isValid() && second->isValid() && stick->isValid());
    // The device events reach the manager through SDL's event pump.
    QTRY_COMPARE(manager->joystickCount(), 3);
    QCOMPARE(manager->availableJoystickNames(),
             (QStringList{QStringLiteral("Stick"), QStringLiteral("Twin Pad"), QStringLiteral("Twin Pad #2")}));
    QPointer<JoystickSDL> suffixed = sdl(QStringLiteral("Twin Pad #2"));
    QPointer<JoystickSDL> stickObject = sdl(QStringLiteral("Stick"));
    QCOMPARE(suffixed->instanceId(), second->instanceId());

    // Another discovery keeps every object under its name, suffixed ones too.
    manager->_checkForAddedOrRemovedJoysticks();
    QCOMPARE(sdl(QStringLiteral("Twin Pad #2")), suffixed.data());
    QCOMPARE(sdl(QStringLiteral("Stick")), stickObject.data());

    // Unplugged and plugged back before the next discovery: the same object, a new instance id.
    stick->detach();
    stick = std::make_unique<VirtualJoystickDevice>(VirtualJoystickDevice::FlightStick, QStringLiteral("Stick"));
    manager->_checkForAddedOrRemovedJoysticks();
    QCOMPARE(sdl(QStringLiteral("Stick")), stickObject.data());
    QCOMPARE(stickObject->instanceId(), stick->instanceId());

    first.reset();
    second.reset();
    stick.reset();
    QTRY_COMPARE(manager->joystickCount(), 0);
    QTRY_VERIFY(suffixed.isNull() && stickObject.isNull());
}

void JoystickSDLTest::gamepadAndStickInputs()
{
    JoystickManager *manager = JoystickManager::instance();
    VirtualJoystickDevice pad(VirtualJoystickDevice::Gamepad, QStringLiteral("Input Pad"));
    VirtualJoystickDevice stick(VirtualJoystickDevice::FlightStick, QStringLiteral("Input Stick"));
    QTRY_COMPARE(manager->joystickCount(), 2);

    JoystickSDL *gamepad = sdl(QStringLiteral("Input Pad"));
    QVERIFY(gamepad->isGamepad());
    QVERIFY(!gamepad->requiresCalibration());
    QCOMPARE(gamepad->axisCount(), 6);
    QCOMPARE(gamepad->buttonCount(), 15);
    QVERIFY(gamepad->isVirtual());
    // Before the device is opened the handle-based answers are those of an absent device.
    QCOMPARE(gamepad->batteryPercent(), -1);
    QCOMPARE(gamepad->connectionType(), QString());

    JoystickSDL *flightStick = sdl(QStringLiteral("Input Stick"));
    QVERIFY(!flightStick->isGamepad());
    QCOMPARE(flightStick->axisCount(), 4);
    QCOMPARE(flightStick->buttonCount(), 10 + 2 * 4);
    QCOMPARE(flightStick->axisLabel(2), QStringLiteral("Axis 2"));
    const QVariantMap binding = flightStick->getAxisBinding(2);
    QCOMPARE(binding.value(QStringLiteral("inputAxis")).toInt(), 2);
    QCOMPARE(binding.value(QStringLiteral("direct")).toBool(), true);

    QSignalSpy channels(gamepad, &Joystick::rawChannelValuesChanged);
    QSignalSpy buttons(gamepad, &Joystick::rawButtonPressedChanged);
    gamepad->startConfiguration();
    pad.setAxis(0, 20000);
    pad.setButton(3, true);
    QTRY_VERIFY(!buttons.isEmpty());
    QCOMPARE(buttons.first().at(0).toInt(), 3);
    QTRY_VERIFY(!channels.isEmpty() && channels.constLast().first().value<QList<int>>().value(0) == 20000);
    // Open now: the gamepad's first axis carries SDL's name, bound to the raw axis behind it.
    QCOMPARE(gamepad->axisLabel(0), QStringLiteral("leftx"));
    QCOMPARE(gamepad->getAxisBinding(0).value(QStringLiteral("inputType")).toInt(), 2);
    QCOMPARE(gamepad->buttonLabelForType(0), QStringLiteral("A"));
    QVERIFY(gamepad->setVirtualAxis(1, -1000));
    QVERIFY(!gamepad->sendVirtualSensorData(1, 0, 0, 0));
    // An SDL2 virtual gamepad has no haptic motor, sensors, touchpads or balls: asked anyway,
    // each says no without touching a device that is not there.
    QVERIFY(!gamepad->hasHaptic());
    QVERIFY(!gamepad->hapticRumblePlay(0.5f, 10));
    QVERIFY(!gamepad->setGyroscopeEnabled(true));
    QCOMPARE(gamepad->touchpadFingerCount(0), 0);
    QVERIFY(!gamepad->getTouchpadFinger(0, 0).value(QStringLiteral("valid")).toBool());
    QVERIFY(!gamepad->getBall(0).value(QStringLiteral("valid")).toBool());
    QVERIFY(!gamepad->sendEffect(QByteArray()));
    gamepad->stopConfiguration();

    // The stick's hat 1 pointing left is button 10 + 4 + 2.
    QSignalSpy stickButtons(flightStick, &Joystick::rawButtonPressedChanged);
    flightStick->startConfiguration();
    stick.setHat(1, 8);
    QTRY_VERIFY(!stickButtons.isEmpty());
    QCOMPARE(stickButtons.first().at(0).toInt(), 16);
    flightStick->stopConfiguration();
}

void JoystickSDLTest::inputLeavesNoEventsQueued()
{
    // Nothing reads SDL's event queue: input must not pile up there while a stick moves.
    JoystickManager *manager = JoystickManager::instance();
    auto pad = std::make_unique<VirtualJoystickDevice>(VirtualJoystickDevice::Gamepad, QStringLiteral("Queue Pad"));
    QTRY_COMPARE(manager->joystickCount(), 1);
    JoystickSDL *gamepad = sdl(QStringLiteral("Queue Pad"));
    QSignalSpy channels(gamepad, &Joystick::rawChannelValuesChanged);
    gamepad->startConfiguration();
    for (int value = 1000; value <= 20000; value += 1000) {
        pad->setAxis(0, value);
        pad->setButton(value / 1000 % 4, true);
        pad->setButton((value / 1000 + 2) % 4, false);
        QTRY_VERIFY(!channels.isEmpty() && channels.constLast().first().value<QList<int>>().value(0) == value);
    }
    QCOMPARE(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_JOYAXISMOTION, SDL_JOYBUTTONUP), 0);
    QCOMPARE(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERBUTTONUP), 0);
    gamepad->stopConfiguration();
    SDLJoystick::pumpEvents();
    QCOMPARE(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0);
    // Unplugged, and seen to be gone by the manager, before the next test counts devices.
    pad.reset();
    QTRY_COMPARE(manager->joystickCount(), 0);
}

void JoystickSDLTest::unplugEndsPolling()
{
    JoystickManager *manager = JoystickManager::instance();
    auto pad = std::make_unique<VirtualJoystickDevice>(VirtualJoystickDevice::Gamepad, QStringLiteral("Leaving Pad"));
    QTRY_COMPARE(manager->joystickCount(), 1);
    QPointer<JoystickSDL> joystick = sdl(QStringLiteral("Leaving Pad"));
    joystick->startConfiguration();
    QTRY_VERIFY(joystick->isRunning());

    QSignalSpy active(manager, &JoystickManager::activeJoystickChanged);
    pad.reset();
    QTRY_VERIFY(joystick.isNull());
    QCOMPARE(manager->activeJoystick(), nullptr);
    QVERIFY(!active.isEmpty());
}

QTEST_GUILESS_MAIN(JoystickSDLTest)
#include "JoystickSDLTest.moc"
