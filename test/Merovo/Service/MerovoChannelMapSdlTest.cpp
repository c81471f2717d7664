#include "JoystickManager.h"
#include "FakeJoystick.h"
#include "MerovoChannelMap.h"
#include "VirtualJoystickDevice.h"

#include <QtTest/QTest>

#include <memory>

// An SDL2 virtual flight stick driving the channels through the joystick's polling thread,
// and its mapping kept when the map is made anew, as after a restart.
class MerovoChannelMapSdlTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void virtualStickDrivesChannelsAndKeepsItsMap();
};

void MerovoChannelMapSdlTest::initTestCase()
{
    QVERIFY(JoystickTestSupport::initSettings());
    JoystickManager::instance()->init();
}

void MerovoChannelMapSdlTest::virtualStickDrivesChannelsAndKeepsItsMap()
{
    JoystickManager *manager = JoystickManager::instance();
    VirtualJoystickDevice device(VirtualJoystickDevice::FlightStick, QStringLiteral("Remote Stick"));
    QVERIFY(device.isValid());
    QTRY_COMPARE(manager->joystickCount(), 1);
    Joystick *stick = manager->joystickByName(QStringLiteral("Remote Stick"));
    QVERIFY(stick);
    QVERIFY(stick->isVirtual());
    QVERIFY(!stick->guid().isEmpty());

    {
        auto map = std::make_unique<MerovoChannelMap>();
        map->setActiveJoystick(stick);
        // A virtual device is never opened as HID; its 10 buttons and 2 hats give 18 entries.
        QVERIFY(!map->usingHid());
        QVERIFY(map->hasActiveJoystick());
        QCOMPARE(map->axisCount(), 4);
        QCOMPARE(map->buttonCount(), 18);

        device.setAxis(0, 32767);
        device.setAxis(1, -32768);
        QTRY_COMPARE(map->channelValue(1), 100);
        QTRY_COMPARE(map->channelValue(2), 0);

        MerovoChannelConfig hatUp;
        hatUp.sourceType = MerovoChannelMap::Button;
        hatUp.sourceIndex = 10; // the first hat's "up"
        map->setChannelConfig(5, hatUp);
        device.setHat(0, 1); // SDL_HAT_UP
        QTRY_COMPARE(map->channelValue(5), 100);
        device.setHat(0, 0);
        QTRY_COMPARE(map->channelValue(5), 0);
    }
    // The map's reference was the only one: the polling thread stops with it.
    QTRY_VERIFY(!stick->isRunning());

    MerovoChannelMap restarted;
    restarted.setActiveJoystick(stick);
    QCOMPARE(restarted.channelConfig(5).sourceType, MerovoChannelMap::Button);
    QCOMPARE(restarted.channelConfig(5).sourceIndex, 10);
    QCOMPARE(restarted.channelConfig(1).sourceType, MerovoChannelMap::Axis);
    device.setAxis(0, -32768);
    QTRY_COMPARE(restarted.channelValue(1), 0);
    restarted.setActiveJoystick(nullptr);
}

QTEST_GUILESS_MAIN(MerovoChannelMapSdlTest)
#include "MerovoChannelMapSdlTest.moc"
