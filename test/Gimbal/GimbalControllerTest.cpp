#include "Gimbal.h"
#include "GimbalController.h"
#include "QmlObjectListModel.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

// The gimbal controller takes only its own gimbals as active, and commands without a
// gimbal are dropped.
class GimbalControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void activeGimbalIsOneOfTheList();
    void commandsWithoutGimbal();
};

void GimbalControllerTest::activeGimbalIsOneOfTheList()
{
    GimbalController controller;
    QSignalSpy changed(&controller, &GimbalController::activeGimbalChanged);
    Gimbal own;
    Gimbal stranger;
    controller.gimbals()->append(&own);

    controller.setActiveGimbal(&stranger);
    QCOMPARE(controller.activeGimbal(), nullptr);
    QCOMPARE(changed.count(), 0);

    controller.setActiveGimbal(&own);
    QCOMPARE(controller.activeGimbal(), &own);
    controller.setActiveGimbal(&own);
    QCOMPARE(changed.count(), 1);

    controller.setActiveGimbal(nullptr);
    QCOMPARE(controller.activeGimbal(), nullptr);
    controller.gimbals()->clear();
}

void GimbalControllerTest::commandsWithoutGimbal()
{
    GimbalController controller;
    QSignalSpy popup(&controller, &GimbalController::showAcquireGimbalControlPopup);
    controller.sendPitchBodyYaw(-90, 0);
    controller.setGimbalYawLock(true);
    controller.centerGimbal();
    controller.setGimbalRetract(true);
    controller.acquireGimbalControl();
    controller.releaseGimbalControl();
    QCOMPARE(popup.count(), 0);

    // A gimbal's flags notify only on change.
    Gimbal gimbal;
    QSignalSpy yawLock(&gimbal, &Gimbal::yawLockChanged);
    gimbal.setYawLock(true);
    gimbal.setYawLock(true);
    QCOMPARE(yawLock.count(), 1);
    QCOMPARE(gimbal.deviceId()->name(), QStringLiteral("deviceId"));
}

QTEST_GUILESS_MAIN(GimbalControllerTest)
#include "GimbalControllerTest.moc"
