#include "QmlTestSupport.h"

#include <QtCore/QElapsedTimer>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlExpression>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QTest>

#include <memory>

#include "FlyViewTestPlugins.h"
#include "TestSourceTree.h"
#include "ZVRKeyRepeatFilter.h"

using QmlTestSupport::findItem;

// The guided actions over a fake vehicle: the value tape's output, the confirmation bar,
// which actions are offered and what each does on the vehicle.
class GuidedActionsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sliderOutput_data();
    void sliderOutput();
    void tapeStaysInsideLimits();
    void typedValueBeyondTape();

    void holdShorterThanDelayDoesNothing();
    void heldKeyConfirmsOnlyOnce();
    void burstOfStartMissionShowsOnce();
    void unavailableActionClosesBar();
    void takeoffShowsAltitudeTape();

    void showFlags_data();
    void showFlags();
    void executeAction_data();
    void executeAction();

    void typesLoadQuietly_data();
    void typesLoadQuietly();

private:
    QVariant eval(const QString &expression);

    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _scene;
};

void GuidedActionsTest::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    _engine = std::make_unique<QQmlEngine>();
    QmlTestSupport::setUpEngine(*_engine);
}

void GuidedActionsTest::init()
{
    QQmlComponent component(_engine.get(), QUrl::fromLocalFile(zvrSourcePath(QStringLiteral(ZVR_TEST_QML_DIR "/GuidedScene.qml"))));
    _scene.reset(component.create());
    QVERIFY2(_scene, qPrintable(component.errorString()));
    QCoreApplication::processEvents();
}

void GuidedActionsTest::cleanup()
{
    _scene.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QVariant GuidedActionsTest::eval(const QString &expression)
{
    QQmlExpression expr(_engine->contextForObject(_scene.get()), _scene.get(), expression);
    const QVariant result = expr.evaluate();
    if (expr.hasError()) {
        qWarning().noquote() << expression << expr.error().toString();
    }
    return result;
}

void GuidedActionsTest::sliderOutput_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<double>("expected");
    // outputValue(value, min, max, decimals)
    QTest::newRow("metric minimum") << "M.outputValue(3, 3, 121.92, 1)" << 3.0;
    QTest::newRow("metric past maximum") << "M.outputValue(500, 3, 121.92, 1)" << 121.9;
    QTest::newRow("metric maximum itself") << "M.outputValue(121.92, 3, 121.92, 1)" << 121.9;
    QTest::newRow("metric rounds") << "M.outputValue(42.46, 3, 121.92, 1)" << 42.5;
    QTest::newRow("feet without decimals") << "M.outputValue(9.84, 9.84, 400, 0)" << 10.0;
    QTest::newRow("feet inside") << "M.outputValue(123.4, 9.84, 400, 0)" << 123.0;
    // 0.1 m/s floor shown in mph without decimals: never 0.
    QTest::newRow("speed floor") << "M.outputValue(0.22, 0.22, 26.8, 0)" << 1.0;
    QTest::newRow("speed ceiling") << "M.outputValue(26.8, 0.22, 26.8, 0)" << 26.0;
    QTest::newRow("decimals metres") << "M.decimalsFor(true)" << 1.0;
    QTest::newRow("decimals feet") << "M.decimalsFor(false)" << 0.0;
}

void GuidedActionsTest::sliderOutput()
{
    QFETCH(QString, call);
    QFETCH(double, expected);
    QQmlComponent component(_engine.get());
    component.setData(QStringLiteral("import QtQml\nimport \"qrc:/qml/Zelvaro/FlyView/GuidedSliderMath.js\" as M\n"
                                     "QtObject { property var result: %1 }").arg(call).toUtf8(), QUrl(QStringLiteral("qrc:/test/math.qml")));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("result").toDouble(), expected);
}

void GuidedActionsTest::tapeStaysInsideLimits()
{
    QCOMPARE(eval("slider.setupSlider(0, 3, 121.92, 3, 'Alt (rel)'); slider.valueText").toString(), QStringLiteral("3.0 m"));
    QCOMPARE(eval("slider.getOutputValue()").toDouble(), 3.0);
    QQuickItem *tape = findItem(qobject_cast<QQuickWindow *>(_scene.get())->contentItem(), QStringLiteral("guidedValueSlider_tape"));
    QVERIFY(tape);
    // Flung past both ends.
    tape->setProperty("contentY", -100000);
    QVERIFY(eval("slider.getOutputValue()").toDouble() <= 121.9);
    QVERIFY(eval("slider.getOutputValue()").toDouble() >= 3.0);
    tape->setProperty("contentY", tape->property("contentHeight").toDouble() - tape->height());
    QCOMPARE(eval("slider.getOutputValue()").toDouble(), 3.0);
    tape->setProperty("contentY", 0);
    QCOMPARE(eval("slider.getOutputValue()").toDouble(), 121.9);
}

void GuidedActionsTest::typedValueBeyondTape()
{
    eval("slider.setupSlider(0, 0, 400, 100, 'Alt (rel)')");
    eval("slider.setCurrentValue(500, false)");
    QCOMPARE(eval("slider.getOutputValue()").toDouble(), 400.0);
    // Animated moves land on the value too.
    eval("slider.setCurrentValue(250)");
    QTRY_COMPARE(eval("slider.getOutputValue()").toDouble(), 250.0);
}

void GuidedActionsTest::holdShorterThanDelayDoesNothing()
{
    auto *window = qobject_cast<QQuickWindow *>(_scene.get());
    // A hold far shorter than the delay, however slow the machine.
    eval("vehicle.armed = true; vehicle.flying = true; confirm.delay = 5000; controller.confirmAction(controller.actionLand)");
    QVERIFY(eval("confirm.visible").toBool());
    QQuickItem *button = findItem(window->contentItem(), QStringLiteral("guidedActionConfirm_button"));
    QVERIFY(button);
    const QPoint centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();

    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, centre);
    QTRY_VERIFY(button->property("progress").toDouble() > 0.0);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, centre);
    // Let go early, the button's progress runs back to nothing and nothing is sent.
    QTRY_COMPARE(button->property("progress").toDouble(), 0.0);
    QCOMPARE(eval("vehicle.calls.length").toInt(), 0);
    QVERIFY(eval("confirm.visible").toBool());

    eval("confirm.delay = 200");
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, centre);
    QTRY_COMPARE(eval("vehicle.calls.join(' ')").toString(), QStringLiteral("guidedModeLand()"));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, centre);
    QVERIFY(!eval("confirm.visible").toBool());
    QuickLayoutWait::untilPolished(window); // a frame of the button's animation
    QCOMPARE(eval("vehicle.calls.length").toInt(), 1);
}

void GuidedActionsTest::heldKeyConfirmsOnlyOnce()
{
    auto *window = qobject_cast<QQuickWindow *>(_scene.get());
    ZVRKeyRepeatFilter repeats;
    QCoreApplication::instance()->installEventFilter(&repeats);
    eval("Zelvaro.settingsManager = { flyViewSettings: { enableAutomaticMissionPopups: { rawValue: true } } };"
         "mission.containsItems = true; mission.visualItems.count = 5; mission.currentMissionIndex = 1;"
         "confirm.delay = 200; controller.confirmAction(controller.actionTakeoff)");
    QQuickItem *button = findItem(window->contentItem(), QStringLiteral("guidedActionConfirm_button"));
    QVERIFY(button);
    const QPoint centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();

    // Clicked once to reach it with the keyboard, then held down on Space.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::keyPress(window, Qt::Key_Space);
    QTRY_COMPARE(eval("vehicle.calls.join(' ')").toString(), QStringLiteral("guidedModeTakeoff(3.1)"));

    // Airborne, the vehicle is offered its mission; the key still repeats, as X11 repeats it.
    eval("vehicle.armed = true; vehicle.flying = true");
    QVERIFY(eval("controller.showContinueMission").toBool());
    const auto holdOn = [&] {
        QmlTestSupport::sendX11KeyRepeat(window);
        QTest::qWait(20);
        return !button->property("pressed").toBool();
    };
    while (!eval("confirm.visible").toBool()) {
        QVERIFY(holdOn());
    }
    QCOMPARE(eval("confirm.title").toString(), QStringLiteral("Continue Mission"));
    const std::unique_ptr<QObject> witness = QmlTestSupport::animationWitness(*_engine, 3 * 200);
    QVERIFY(witness);
    while (!witness->property("done").toBool()) {
        QVERIFY(holdOn());
    }
    QCOMPARE(eval("vehicle.calls.join(' ')").toString(), QStringLiteral("guidedModeTakeoff(3.1)"));

    // Let go, the operator confirms the mission with a press of its own.
    QTest::keyRelease(window, Qt::Key_Space);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::qWait(5); // a millisecond apart from the release, or it reads as a repeat
    QTest::keyPress(window, Qt::Key_Space);
    QTRY_COMPARE(eval("vehicle.calls.join(' ')").toString(), QStringLiteral("guidedModeTakeoff(3.1) startMission()"));
    QTest::keyRelease(window, Qt::Key_Space);
    eval("Zelvaro.settingsManager = null");
}

void GuidedActionsTest::burstOfStartMissionShowsOnce()
{
    eval("mission.containsItems = true; mission.visualItems.count = 4");
    QVERIFY(eval("controller.showStartMission").toBool());
    eval("controller.confirmAction(controller.actionStartMission)");
    QTest::qWait(300); // the second request comes while the first still waits
    QVERIFY(!eval("confirm.visible").toBool());
    QElapsedTimer sinceSecond;
    sinceSecond.start();
    eval("controller.confirmAction(controller.actionStartMission)");
    QTRY_VERIFY(eval("confirm.visible").toBool());
    // Shown a whole second after the second request, not after the first (coarse timers may
    // fire a little early).
    QVERIFY2(sinceSecond.elapsed() >= 900, qPrintable(QString::number(sinceSecond.elapsed())));
    QCOMPARE(eval("confirm.title").toString(), QStringLiteral("Start Mission"));
}

void GuidedActionsTest::unavailableActionClosesBar()
{
    eval("vehicle.armed = true; vehicle.flying = true; controller.confirmAction(controller.actionLand, undefined, indicator)");
    QVERIFY(eval("confirm.visible").toBool());
    eval("vehicle.flightMode = 'Land'");
    QVERIFY(!eval("confirm.visible").toBool());
    QCOMPARE(eval("indicator.cancelled").toInt(), 1);
    QCOMPARE(eval("vehicle.calls.length").toInt(), 0);

    // Re-targeting the same marker does not undo it; a different action does.
    eval("vehicle.flightMode = 'Hold'; controller.confirmAction(controller.actionGoto, QtPositioning.coordinate(47, 8), indicator)");
    eval("controller.confirmAction(controller.actionGoto, QtPositioning.coordinate(47.1, 8), indicator)");
    QCOMPARE(eval("indicator.cancelled").toInt(), 1);
    eval("controller.confirmAction(controller.actionRTL)");
    QCOMPARE(eval("indicator.cancelled").toInt(), 2);
}

void GuidedActionsTest::takeoffShowsAltitudeTape()
{
    eval("controller.confirmAction(controller.actionTakeoff)");
    QVERIFY(eval("confirm.visible").toBool());
    QVERIFY(eval("slider.visible").toBool());
    // The 3.048 m minimum shows rounded up, so the output never goes below it.
    QCOMPARE(eval("slider.valueText").toString(), QStringLiteral("3.1 m"));

    // A fixed wing takes off without a height to pick.
    eval("controller.closeAll(); vehicle.fixedWing = true; vehicle.supports.guidedTakeoffWithAltitude = false;"
         "vehicle.supports.guidedTakeoffWithoutAltitude = true; controller.confirmAction(controller.actionTakeoff)");
    QVERIFY(eval("confirm.visible").toBool());
    QVERIFY(!eval("slider.visible").toBool());
    QVERIFY(eval("controller.executeAction(controller.actionTakeoff, undefined, 0, false)").toBool());
    QCOMPARE(eval("vehicle.calls.join(' ')").toString(), QStringLiteral("startTakeoff()"));
}

void GuidedActionsTest::showFlags_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<bool>("expected");

    const QString flying = QStringLiteral("vehicle.armed = true; vehicle.flying = true;");
    QTest::newRow("disarm request while flying: emergency stop") << flying + "Zelvaro.corePlugin = { options: { flyView: { guidedBarShowEmergencyStop: true } } }; controller.disarmVehicleRequest()"
                                                                 << "confirm.title === 'EMERGENCY STOP'" << true;
    QTest::newRow("disarm request on the ground: disarm") << "vehicle.armed = true; controller.disarmVehicleRequest()"
                                                         << "confirm.title === 'Disarm'" << true;
    QTest::newRow("arm while flying shows nothing") << flying + "controller.armVehicleRequest()" << "confirm.visible" << false;
    QTest::newRow("emergency stop hidden by default") << flying << "controller.showEmergenyStop" << false;
    QTest::newRow("continue before last item") << flying + "mission.containsItems = true; mission.visualItems.count = 5; mission.currentMissionIndex = 3"
                                               << "controller.showContinueMission" << true;
    QTest::newRow("continue at last item") << flying + "mission.containsItems = true; mission.visualItems.count = 5; mission.currentMissionIndex = 4"
                                           << "controller.showContinueMission" << false;
    const QString landed = QStringLiteral("vehicle.flying = true; vehicle.flying = false; mission.containsItems = true; mission.visualItems.count = 6;");
    QTest::newRow("resume index 0") << landed + "mission.resumeMissionIndex = 0" << "controller.showResumeMission" << false;
    QTest::newRow("resume index 1") << landed + "mission.resumeMissionIndex = 1" << "controller.showResumeMission" << true;
    QTest::newRow("resume index count-3") << landed + "mission.resumeMissionIndex = 3" << "controller.showResumeMission" << true;
    QTest::newRow("resume index count-2") << landed + "mission.resumeMissionIndex = 4" << "controller.showResumeMission" << false;
    QTest::newRow("resume never flown") << "mission.containsItems = true; mission.visualItems.count = 6; mission.resumeMissionIndex = 2"
                                        << "controller.showResumeMission" << false;
    const QString rssiGate = QStringLiteral("Zelvaro.corePlugin = { options: { guidedActionsRequireRCRSSI: true } };");
    QTest::newRow("rc rssi gate, no signal") << rssiGate + "vehicle.rcRSSI.rawValue = 0" << "controller.showTakeoff" << false;
    QTest::newRow("rc rssi gate, above 100") << rssiGate + "vehicle.rcRSSI.rawValue = 255" << "controller.showTakeoff" << false;
    QTest::newRow("rc rssi gate, signal") << rssiGate + "vehicle.rcRSSI.rawValue = 70" << "controller.showTakeoff" << true;
    QTest::newRow("rc rssi gate off in debug") << rssiGate + "vehicle.rcRSSI.rawValue = 0; controller.debugBuild = true" << "controller.showTakeoff" << true;
    QTest::newRow("pause hidden while paused") << flying + "vehicle.flightMode = 'Position'; vehicle.flightMode = 'Hold'" << "controller.showPause" << false;
    QTest::newRow("pause offered") << flying + "vehicle.flightMode = 'Position'" << "controller.showPause" << true;
    QTest::newRow("pause hidden on fixed wing approach") << flying + "vehicle.flightMode = 'Position'; vehicle.fixedWing = true; vehicle.landing = true"
                                                         << "controller.showPause" << false;
    QTest::newRow("health report blocks arm") << "vehicle.healthAndArmingCheckReport.supported = true; vehicle.healthAndArmingCheckReport.canArm = false"
                                              << "controller.showArm" << false;
    QTest::newRow("estimator origin without gps") << "vehicle.sensorsPresentBits = 0" << "controller.showSetEstimatorOrigin" << true;
    QTest::newRow("no vehicle, nothing") << "Zelvaro.multiVehicleManager.activeVehicle = null" << "controller.showSetHome || controller.showTakeoff" << false;
}

void GuidedActionsTest::showFlags()
{
    QFETCH(QString, setup);
    QFETCH(QString, flag);
    QFETCH(bool, expected);
    eval(setup);
    QCOMPARE(eval(flag).toBool(), expected);
    eval("Zelvaro.corePlugin = null");
}

void GuidedActionsTest::executeAction_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("calls");

    QTest::newRow("change altitude by the difference") << "" << "controller.executeAction(controller.actionChangeAlt, undefined, 25, false)"
                                                      << true << "guidedModeChangeAltitude(15,false)";
    QTest::newRow("pause holds, then climbs") << "" << "controller.executeAction(controller.actionPause, undefined, 12.5, false)"
                                             << true << "guidedModeChangeAltitude(2.5,true)";
    QTest::newRow("orbit clockwise at home plus slider") << "controller.orbitMapCircle = { center: QtPositioning.coordinate(47.5, 8), radius: { rawValue: 50 }, clockwiseRotation: true }"
                                                        << "controller.executeAction(controller.actionOrbit, undefined, 30, false)"
                                                        << true << "guidedModeOrbit(47.5,50,430)";
    QTest::newRow("orbit counter-clockwise") << "controller.orbitMapCircle = { center: QtPositioning.coordinate(47.5, 8), radius: { rawValue: 50 }, clockwiseRotation: false }"
                                            << "controller.executeAction(controller.actionOrbit, undefined, 30, false)"
                                            << true << "guidedModeOrbit(47.5,-50,430)";
    QTest::newRow("go to accepted") << "" << "controller.executeAction(controller.actionGoto, QtPositioning.coordinate(47, 8), 0, false)"
                                   << true << "guidedModeGotoLocation(47,8,0)";
    QTest::newRow("go to refused") << "vehicle.gotoRefused = true" << "controller.executeAction(controller.actionGoto, QtPositioning.coordinate(47, 8), 0, false)"
                                  << false << "guidedModeGotoLocation(47,8,0)";
    QTest::newRow("smart rtl option") << "" << "controller.executeAction(controller.actionRTL, undefined, 0, true)" << true << "guidedModeRTL(true)";
    QTest::newRow("takeoff at slider height") << "" << "controller.executeAction(controller.actionTakeoff, undefined, 20, false)"
                                             << true << "guidedModeTakeoff(20)";
    QTest::newRow("change speed on multirotor") << "" << "controller.executeAction(controller.actionChangeSpeed, undefined, 6, false)"
                                               << true << "guidedModeChangeGroundSpeedMetersSecond(6)";
    QTest::newRow("resume mission at resume index") << "mission.resumeMissionIndex = 3"
                                                   << "controller.executeAction(controller.actionResumeMission, undefined, 0, false) && mission.resumedAt === 3"
                                                   << true << "";
    QTest::newRow("multi-vehicle start only for armed")
        << "vehicle.armed = true; Zelvaro.multiVehicleManager.selectedVehicles = { count: 2, get: i => i === 0 ? vehicle"
           " : { armed: false, startMission: () => vehicle.guidedModeLand() } }"
        << "controller.executeAction(controller.actionMVStartMission, undefined, 0, false)" << true << "startMission()";
    QTest::newRow("unknown id") << "" << "controller.executeAction(10001, undefined, 0, false)" << false << "";
    QTest::newRow("unused id") << "" << "controller.executeAction(15, undefined, 0, false)" << false << "";
}

void GuidedActionsTest::executeAction()
{
    QFETCH(QString, setup);
    QFETCH(QString, call);
    QFETCH(bool, result);
    QFETCH(QString, calls);
    eval(setup);
    QCOMPARE(eval(call).toBool(), result);
    QCOMPARE(eval("vehicle.calls.join(' ')").toString(), calls);
}

void GuidedActionsTest::typesLoadQuietly_data()
{
    QTest::addColumn<QString>("type");
    for (const char *type : {"GuidedActionsController", "GuidedActionConfirm", "GuidedValueSlider", "CustomGuidedActionsController",
                             "GuidedActionTakeoff", "GuidedActionLand", "GuidedActionRTL", "GuidedActionPause",
                             "FlyViewAdditionalActionsButton", "FlyViewAdditionalActionsList", "FlyViewAdditionalCustomActionsList",
                             "FlyViewAdditionalActionsPanel"}) {
        QTest::newRow(type) << QString::fromLatin1(type);
    }
}

void GuidedActionsTest::typesLoadQuietly()
{
    QFETCH(QString, type);
    QmlTestSupport::WarningCollector warnings;
    QQmlComponent component(_engine.get());
    component.setData(QStringLiteral("import QtQuick\nimport Zelvaro.FlyView\nItem { property var object: %1 {} }").arg(type).toUtf8(),
                      QUrl(QStringLiteral("qrc:/test/load.qml")));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCoreApplication::processEvents();
    object.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(warnings.take(), QStringList());
}

QTEST_MAIN(GuidedActionsTest)
#include "GuidedActionsTest.moc"
