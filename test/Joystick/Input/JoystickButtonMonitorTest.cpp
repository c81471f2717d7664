#include "FakeJoystick.h"
#include "JoystickButtonMonitor.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace JoystickTestSupport;

// The buttons page's monitor: held buttons and hat directions of a polled device, announced
// on change only, with the polling kept alive exactly as long as the monitor follows it.
class JoystickButtonMonitorTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(initSettings()); }
    void followsHeldButtons();
    void switchingJoysticksReleasesTheFirst();
};

void JoystickButtonMonitorTest::followsHeldButtons()
{
    FakeJoystick joystick(QStringLiteral("Monitored"), 2, 3, 1);
    joystick.settings()->axisFrequencyHz()->setRawValue(100);
    QVERIFY(!joystick.isRunning());
    {
        JoystickButtonMonitor monitor;
        QSignalSpy changes(&monitor, &JoystickButtonMonitor::pressedChanged);
        monitor.setJoystick(&joystick);
        QCOMPARE(monitor.buttonCount(), 7);
        QCOMPARE(monitor.pressed(), QList<bool>(7, false));
        QTRY_VERIFY(monitor.deviceOpen());
        QVERIFY(joystick.isRunning());

        // Button 1, then the hat's second direction, which follows the three buttons.
        joystick.setButton(1, true);
        QTRY_VERIFY(monitor.isPressed(1));
        joystick.setHat(0, 1 << 1);
        QTRY_VERIFY(monitor.isPressed(4));
        QCOMPARE(monitor.pressed(), (QList<bool>{false, true, false, false, true, false, false}));

        // Nothing changes: nothing is announced, however often the device is read.
        QCoreApplication::processEvents();
        const qsizetype announced = changes.count();
        QVERIFY(joystick.waitCycles(5));
        QCoreApplication::processEvents();
        QCOMPARE(changes.count(), announced);

        joystick.setButton(1, false);
        joystick.setHat(0, 0);
        QTRY_COMPARE(monitor.pressed(), QList<bool>(7, false));
        QVERIFY(!monitor.isPressed(-1));
        QVERIFY(!monitor.isPressed(7));
    }
    // The monitor was the only reason to poll.
    QTRY_VERIFY(!joystick.isRunning());
}

void JoystickButtonMonitorTest::switchingJoysticksReleasesTheFirst()
{
    FakeJoystick first(QStringLiteral("Monitored first"), 2, 2);
    FakeJoystick second(QStringLiteral("Monitored second"), 2, 5);
    JoystickButtonMonitor monitor;
    monitor.setJoystick(&first);
    QTRY_VERIFY(monitor.deviceOpen());
    first.setButton(0, true);
    QTRY_VERIFY(monitor.isPressed(0));

    QSignalSpy joystickChanged(&monitor, &JoystickButtonMonitor::joystickChanged);
    monitor.setJoystick(&second);
    QCOMPARE(joystickChanged.count(), 1);
    QVERIFY(!monitor.deviceOpen());
    QCOMPARE(monitor.pressed(), QList<bool>(5, false));
    QTRY_VERIFY(!first.isRunning());
    QTRY_VERIFY(monitor.deviceOpen());
    second.setButton(4, true);
    QTRY_VERIFY(monitor.isPressed(4));
    // The first one's button is still down, and no longer reported.
    QVERIFY(!monitor.isPressed(0));

    monitor.setJoystick(nullptr);
    QCOMPARE(monitor.buttonCount(), 0);
    QTRY_VERIFY(!second.isRunning());
}

QTEST_GUILESS_MAIN(JoystickButtonMonitorTest)
#include "JoystickButtonMonitorTest.moc"
