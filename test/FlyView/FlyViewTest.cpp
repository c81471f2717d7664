#include "FlyViewTestPlugins.h"
#include "MapSceneTestEnvironment.h"
#include "MapProvider.h"
#include "QmlObjectListModel.h"
#include "QmlTestSupport.h"
#include "SettingsManager.h"
#include "UrlFactory.h"
#include "ZVRPalette.h"
#include "ZVRFenceCircle.h"
#include "ZVRFencePolygon.h"
#include "ZVRLocationRegistration.h"
#include "ZVRMapEngine.h"
#include "TestSourceTree.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QColor>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlExpression>
#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QTest>

#include <cmath>

#include <memory>

// The fly view over a fake vehicle: keeping the vehicle in the free middle of the map, the
// pan pause, the click menu and the go-to target, and the view loading quietly.
class FlyViewTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void keepInView_data();
    void keepInView();
    void pipZoom_data();
    void pipZoom();
    void clickMenuFlags_data();
    void clickMenuFlags();
    void gotoTargetDone_data();
    void gotoTargetDone();

    void statusLevels_data();
    void statusLevels();

    void checklistChoice_data();
    void checklistChoice();
    void checklistFailures_data();
    void checklistFailures();

    void loadsQuietly();
    void recentresIntoFreeMiddle();
    void panPausesTracking();
    void gotoConfirmAndCancel();
    void gotoInGotoModeWithoutConfirm();
    void clickMenuButtons();
    void trajectoryFollowsPoints();
    void virtualJoystickSends();
    void virtualJoystickLeftHanded();
    void virtualJoystickWithheldOnHighLatency();
    void statusLabelsAndWarnings();
    void terrainProgressHidesAfterLoad();
    void missionCompleteAfterMissionFlight();
    void vehicleFenceShows();

private:
    QVariant eval(const QString &expression);
    QVariant math(const QString &expression);
    void start();

    MapSceneTestEnvironment _environment;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _scene;
    QQuickWindow *_window = nullptr;
};

void FlyViewTest::initTestCase()
{
    QVERIFY(_environment.setUp(QStringLiteral("FlyViewTest")));
    registerFlyViewTestTypes();
    _engine = _environment.createEngine();
}

void FlyViewTest::cleanupTestCase()
{
    _environment.tearDown(_engine);
}

void FlyViewTest::init()
{
    _window = MapSceneTestEnvironment::loadScene(*_engine, zvrSourcePath(QStringLiteral(ZVR_TEST_QML_DIR "/FlyViewScene.qml")), _scene);
    QVERIFY(_window);
}

void FlyViewTest::cleanup()
{
    MapSceneTestEnvironment::dropScene(*_engine, _scene);
    _window = nullptr;
}

QVariant FlyViewTest::eval(const QString &expression)
{
    return MapSceneTestEnvironment::evaluate(*_engine, _scene.get(), expression);
}

// Runs an expression over the map maths library.
QVariant FlyViewTest::math(const QString &expression)
{
    return QmlTestSupport::evaluateOver(*_engine,
                                                 QStringLiteral("import \"qrc:/qml/Zelvaro/FlyView/FlyViewMapMath.js\" as M\n"
                                                                "import \"qrc:/qml/Zelvaro/FlyView/StatusPanelsMath.js\" as S\n"
                                                                "import \"qrc:/qml/Zelvaro/FlyView/PreFlightCheckListMath.js\" as C"),
                                                 expression);
}

void FlyViewTest::start()
{
    eval(QStringLiteral("start()"));
    QVERIFY(QTest::qWaitForWindowExposed(_window));
    QVERIFY(eval("flyView !== null").toBool());
}

void FlyViewTest::keepInView_data()
{
    QTest::addColumn<QString>("point");
    QTest::addColumn<bool>("recentre");
    // 1000 x 700 map; tool strip 100 wide down to y 300, a top-right panel 200 x 150,
    // telemetry 300 x 80 bottom right, 50 on every centre edge.
    QTest::newRow("middle") << "Qt.point(500, 350)" << false;
    QTest::newRow("left of centre rectangle") << "Qt.point(40, 350)" << true;
    QTest::newRow("on the centre rectangle's edge") << "Qt.point(50, 350)" << true;
    QTest::newRow("just inside the edge") << "Qt.point(51, 350)" << false;
    QTest::newRow("under the top-right panel") << "Qt.point(900, 100)" << true;
    QTest::newRow("below the top-right panel") << "Qt.point(900, 151)" << false;
    QTest::newRow("under the tool strip") << "Qt.point(80, 200)" << true;
    QTest::newRow("under the telemetry bar") << "Qt.point(800, 640)" << true;
    QTest::newRow("beside the telemetry bar") << "Qt.point(650, 640)" << false;
    QTest::newRow("off screen") << "Qt.point(-10, -10)" << true;
}

void FlyViewTest::keepInView()
{
    QFETCH(QString, point);
    QFETCH(bool, recentre);
    const QString insets = QStringLiteral(
        "({ leftEdgeCenterInset: 50, rightEdgeCenterInset: 50, topEdgeCenterInset: 50, bottomEdgeCenterInset: 50,"
        " leftEdgeTopInset: 100, topEdgeLeftInset: 300, rightEdgeTopInset: 200, topEdgeRightInset: 150,"
        " leftEdgeBottomInset: 0, bottomEdgeLeftInset: 0, rightEdgeBottomInset: 300, bottomEdgeRightInset: 80 })");
    QCOMPARE(math(QStringLiteral("M.needsRecenter(%1, 1000, 700, %2)").arg(point, insets)).toBool(), recentre);
}

void FlyViewTest::pipZoom_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("shown");
    QTest::newRow("zoomed in") << 15.0 << 12.0;
    QTest::newRow("just above 3") << 3.5 << 0.5;
    QTest::newRow("3 stays") << 3.0 << 3.0;
    QTest::newRow("world") << 1.0 << 1.0;
}

void FlyViewTest::pipZoom()
{
    QFETCH(double, stored);
    QFETCH(double, shown);
    QCOMPARE(math(QStringLiteral("M.pipZoom(%1)").arg(stored)).toDouble(), shown);
}

void FlyViewTest::clickMenuFlags_data()
{
    QTest::addColumn<QString>("controller");
    QTest::addColumn<bool>("opens");
    QTest::newRow("no controller") << "null" << false;
    QTest::newRow("nothing offered") << "({})" << false;
    QTest::newRow("go to") << "({ showGotoLocation: true })" << true;
    QTest::newRow("orbit") << "({ showOrbit: true })" << true;
    QTest::newRow("roi") << "({ showROI: true })" << true;
    QTest::newRow("set home") << "({ showSetHome: true })" << true;
    QTest::newRow("estimator origin") << "({ showSetEstimatorOrigin: true })" << true;
    QTest::newRow("heading alone") << "({ showChangeHeading: true })" << false;
    QTest::newRow("confirmation showing") << "({ guidedUIVisible: true, showGotoLocation: true })" << false;
    // The mission prompts wait as long as a mission does; the map stays usable beneath them.
    const QString prompt = QStringLiteral("({ guidedUIVisible: true, showGotoLocation: true, actionStartMission: 12,"
                                          " actionContinueMission: 13, confirmDialog: { action: %1 } })");
    QTest::newRow("start mission prompt") << prompt.arg(12) << true;
    QTest::newRow("continue mission prompt") << prompt.arg(13) << true;
    QTest::newRow("go-to being confirmed") << prompt.arg(8) << false;
}

void FlyViewTest::clickMenuFlags()
{
    QFETCH(QString, controller);
    QFETCH(bool, opens);
    QCOMPARE(math(QStringLiteral("M.clickMenuOpens(%1)").arg(controller)).toBool(), opens);
}

void FlyViewTest::gotoTargetDone_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("done");
    const QString flying = QStringLiteral("haveVehicle: true, armed: true, flying: true, landing: false, ");
    QTest::newRow("on the way") << flying + "inFwdFlight: false, committed: true, distance: 40" << false;
    QTest::newRow("arrived") << flying + "inFwdFlight: false, committed: true, distance: 1.2" << true;
    QTest::newRow("near but not confirmed") << flying + "inFwdFlight: false, committed: false, distance: 1" << false;
    QTest::newRow("circling the target") << flying + "inFwdFlight: true, committed: true, distance: 0.5" << false;
    QTest::newRow("position unknown") << flying + "inFwdFlight: false, committed: true, distance: -1" << false;
    QTest::newRow("landing") << "haveVehicle: true, armed: true, flying: true, landing: true, inFwdFlight: false, committed: true, distance: 40" << true;
    QTest::newRow("landed") << "haveVehicle: true, armed: true, flying: false, landing: false, inFwdFlight: false, committed: true, distance: 40" << true;
    QTest::newRow("disarmed") << "haveVehicle: true, armed: false, flying: false, landing: false, inFwdFlight: false, committed: false, distance: 40" << true;
    QTest::newRow("vehicle gone") << "haveVehicle: false, armed: false, flying: false, landing: false, inFwdFlight: false, committed: true, distance: -1" << true;
}

void FlyViewTest::gotoTargetDone()
{
    QFETCH(QString, state);
    QFETCH(bool, done);
    QCOMPARE(math(QStringLiteral("M.gotoTargetDone({ %1 })").arg(state)).toBool(), done);
}

void FlyViewTest::statusLevels_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("level");
    QTest::newRow("ekf nominal") << "S.ekfLevel([0.1, 0.49, 0, 0, 0], false)" << 0;
    QTest::newRow("ekf 0.5 yellow") << "S.ekfLevel([0, 0.5, 0, 0, 0], false)" << 1;
    QTest::newRow("ekf 0.8 red") << "S.ekfLevel([0, 0, 0, 0.8, 0], false)" << 2;
    QTest::newRow("ekf uninitialized red") << "S.ekfLevel([0, 0, 0, 0, 0], true)" << 2;
    QTest::newRow("ekf before first report") << "S.ekfLevel([NaN, NaN, NaN, NaN, NaN], false)" << 0;
    QTest::newRow("vibration 29") << "S.vibrationLevel([29, 0, 0])" << 0;
    QTest::newRow("vibration 30 yellow") << "S.vibrationLevel([0, 30, 0])" << 1;
    QTest::newRow("vibration 60 red") << "S.vibrationLevel([0, 0, 60])" << 2;
    QTest::newRow("vibration NaN nominal") << "S.vibrationLevel([NaN, NaN, NaN])" << 0;
}

void FlyViewTest::statusLevels()
{
    QFETCH(QString, expression);
    QFETCH(int, level);
    QCOMPARE(math(expression).toInt(), level);
}

void FlyViewTest::checklistChoice_data()
{
    QTest::addColumn<QString>("vehicle");
    QTest::addColumn<QString>("list");
    QTest::newRow("no vehicle") << "null" << "DefaultChecklist";
    QTest::newRow("multirotor") << "({ multiRotor: true })" << "MultiRotorChecklist";
    QTest::newRow("vtol before fixed wing") << "({ vtol: true, fixedWing: true })" << "VTOLChecklist";
    QTest::newRow("rover") << "({ rover: true })" << "RoverChecklist";
    QTest::newRow("sub") << "({ sub: true })" << "SubChecklist";
    QTest::newRow("fixed wing") << "({ fixedWing: true })" << "FixedWingChecklist";
    QTest::newRow("none of the flags") << "({ airship: true })" << "DefaultChecklist";
}

void FlyViewTest::checklistChoice()
{
    QFETCH(QString, vehicle);
    QFETCH(QString, list);
    QCOMPARE(math(QStringLiteral("C.checklistType(%1)").arg(vehicle)).toString(), list);
}

void FlyViewTest::checklistFailures_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    QTest::newRow("battery 39 %") << "JSON.stringify(C.batteryCheck(39, 40, false))"
                                  << R"({"failed":true,"text":"Battery charge below 40%. Please recharge.","overridable":false})";
    QTest::newRow("battery 40 % passes") << "C.batteryCheck(40, 40, false).failed" << "false";
    QTest::newRow("battery unknown fails") << "C.batteryCheck(NaN, 40, false).failed" << "true";
    QTest::newRow("battery with override") << "C.batteryCheck(10, 40, true).text" << "Warning - Battery charge below 40%.";
    QTest::newRow("gps no lock") << "JSON.stringify(C.gpsCheck(2, 15, 9, true))"
                                 << R"({"failed":true,"text":"Waiting for 3D lock.","overridable":false})";
    QTest::newRow("gps 8 satellites") << "JSON.stringify(C.gpsCheck(3, 8, 9, true))"
                                      << R"({"failed":true,"text":"Warning - Sat count below 10.","overridable":true})";
    QTest::newRow("gps 9 satellites, no override") << "C.gpsCheck(3, 9, 9, false).text" << "Waiting for sat count above 9.";
    QTest::newRow("gps 10 satellites") << "C.gpsCheck(3, 10, 9, true).failed" << "false";
    QTest::newRow("gps no count check") << "C.gpsCheck(3, 0, -1, false).failed" << "false";
    QTest::newRow("magnetometer before gps") << "C.sensorsFailureText(0x04 | 0x20)" << "Failure. Magnetometer issues. Check console.";
    QTest::newRow("ahrs before gps") << "C.sensorsFailureText(0x200000 | 0x20)" << "Failure. AHRS issues. Check console.";
    QTest::newRow("no vehicle: gyro") << "C.sensorsFailureText(1)" << "Failure. Gyroscope issues. Check console.";
    QTest::newRow("healthy") << "C.sensorsFailureText(0x40)" << "";
}

void FlyViewTest::checklistFailures()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    QCOMPARE(math(expression).toString(), expected);
}

void FlyViewTest::loadsQuietly()
{
    QmlTestSupport::WarningCollector warnings;
    start();
    QTRY_VERIFY(eval("map.mapReady").toBool());
    QCoreApplication::processEvents();
    QVERIFY(eval("flyView.widgetLayer.toolStrip.visible").toBool());
    // For a person to look at: ZVR_SCREENSHOT_DIR names where the picture goes.
    const QString screenshotDir = qEnvironmentVariable("ZVR_SCREENSHOT_DIR");
    if (!screenshotDir.isEmpty()) {
        QTest::qWait(500);
        _window->grabWindow().save(screenshotDir + QStringLiteral("/fly-view.png"));
    }
    // The tool strip's width is the map's left inset.
    QVERIFY(eval("map.toolInsets.leftEdgeCenterInset").toDouble() > 0);
    QCOMPARE(eval("controller.fwdFlightGotoMapCircle === map.fwdFlightLoiterCircle").toBool(), true);
    QCOMPARE(eval("controller.orbitMapCircle === map.orbitCircle").toBool(), true);
    eval("stop()");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(warnings.take(), QStringList());
}

void FlyViewTest::recentresIntoFreeMiddle()
{
    start();
    eval("map.zoomLevel = 15; map.center = QtPositioning.coordinate(47, 8)");
    eval("map.firstVehiclePositionReceived = true; vehicle.coordinate = map.toCoordinate(Qt.point(5, 5), false)");
    eval("map.updateMapToVehiclePosition()");
    QVERIFY(eval("map.fromCoordinate(vehicle.coordinate, false).x").toDouble() < 50);
    // Within a second the vehicle sits in the middle of the free area, clear of the tool strip.
    const QString middleX = QStringLiteral("map.toolInsets.leftEdgeCenterInset + (map.width - map.toolInsets.leftEdgeCenterInset"
                                           " - map.toolInsets.rightEdgeCenterInset) / 2");
    const QString offMiddle = QStringLiteral("Math.abs(map.fromCoordinate(vehicle.coordinate, false).x - (%1))").arg(middleX);
    QTRY_VERIFY_WITH_TIMEOUT(eval(offMiddle).toDouble() < 2, 3000);
    QVERIFY(!eval("map.updateMapToVehiclePosition()").toBool());

    // Without a valid position nothing moves.
    eval("vehicle.coordinate = QtPositioning.coordinate()");
    QVERIFY(!eval("map.updateMapToVehiclePosition()").toBool());
}

void FlyViewTest::panPausesTracking()
{
    start();
    eval("map.panRecenterDelay = 200; map.zoomLevel = 15; map.center = QtPositioning.coordinate(47, 8)");
    eval("map.firstVehiclePositionReceived = true; vehicle.coordinate = map.toCoordinate(Qt.point(5, 5), false)");
    eval("map.mapPanStart()");
    QVERIFY(eval("map.vehicleTrackingDisabled").toBool());
    QVERIFY(!eval("map.updateMapToVehiclePosition()").toBool());
    eval("map.mapPanStop()");
    // Still paused until the delay runs out, then brought back at once.
    QVERIFY(eval("map.vehicleTrackingDisabled").toBool());
    QTRY_VERIFY_WITH_TIMEOUT(!eval("map.vehicleTrackingDisabled").toBool(), 2000);
    QTRY_VERIFY_WITH_TIMEOUT(eval("map.fromCoordinate(vehicle.coordinate, false).x").toDouble() > 400, 3000);
}

void FlyViewTest::gotoConfirmAndCancel()
{
    start();
    eval("vehicle.armed = true; vehicle.flying = true");
    QVERIFY(eval("controller.showGotoLocation").toBool());

    // A first target asks for confirmation with the indicator attached.
    eval("map.gotoLocation(QtPositioning.coordinate(47.1, 8.1))");
    QVERIFY(eval("confirm.visible").toBool());
    QVERIFY(eval("confirm.mapIndicator === map.goToIndicator").toBool());
    QVERIFY(eval("map.goToIndicator.shown").toBool());
    QCOMPARE(eval("map.fwdFlightLoiterCircle.radius.rawValue").toDouble(), 80.0);

    // Cancelled with nothing committed: hidden.
    eval("map.goToIndicator.actionCancelled()");
    QVERIFY(!eval("map.goToIndicator.shown").toBool());

    // Confirmed, then a second target cancelled: back on the committed one.
    eval("map.gotoLocation(QtPositioning.coordinate(47.2, 8.2)); map.fwdFlightLoiterCircle.radius.rawValue = 120;"
         "map.goToIndicator.actionConfirmed()");
    eval("map.gotoLocation(QtPositioning.coordinate(47.3, 8.3)); map.goToIndicator.actionCancelled()");
    QVERIFY(eval("map.goToIndicator.shown").toBool());
    QCOMPARE(eval("map.goToIndicator.coordinate.latitude").toDouble(), 47.2);
    QCOMPARE(eval("map.fwdFlightLoiterCircle.radius.rawValue").toDouble(), 120.0);

    // Leaving the go-to mode hides a shown target.
    eval("vehicle.flightMode = 'Position'; vehicle.flightMode = 'Hold'");
    QVERIFY(!eval("map.goToIndicator.shown").toBool());

    // With the old target gone, a refused new one leaves nothing on the map.
    eval("map.gotoLocation(QtPositioning.coordinate(47.4, 8.4)); map.goToIndicator.actionCancelled()");
    QVERIFY(!eval("map.goToIndicator.shown").toBool());
}

void FlyViewTest::gotoInGotoModeWithoutConfirm()
{
    start();
    eval("vehicle.armed = true; vehicle.flying = true; vehicle.flightMode = 'Position';"
         "flyViewSettings.goToLocationRequiresConfirmInGuided.rawValue = false");
    eval("map.gotoLocation(QtPositioning.coordinate(47.2, 8.2))");
    QVERIFY(!eval("confirm.visible").toBool());
    QCOMPARE(eval("vehicle.calls.join(' ')").toString(), QStringLiteral("guidedModeGotoLocation(47.2,8.2,0)"));
    QVERIFY(eval("map.goToIndicator.shown").toBool());

    // Refused: back on the previous target.
    eval("vehicle.gotoRefused = true; map.gotoLocation(QtPositioning.coordinate(47.4, 8.4))");
    QVERIFY(eval("map.goToIndicator.shown").toBool());
    QCOMPARE(eval("map.goToIndicator.coordinate.latitude").toDouble(), 47.2);
}

void FlyViewTest::clickMenuButtons()
{
    eval("Zelvaro.corePlugin = { options: { flyView: { guidedBarShowROI: true, guidedBarShowOrbit: true, showMultiVehicleList: true } } }");
    start();
    QTRY_VERIFY(eval("map.mapReady").toBool());
    eval("vehicle.armed = true; vehicle.flying = true");
    QVERIFY(eval("map.openClickMenu(Qt.point(400, 300))").toBool());
    QTRY_VERIFY(eval("map.clickMenu.opened").toBool());
    const auto click = [this](const char *name) {
        auto *button = _scene->findChild<QQuickItem *>(QString::fromLatin1(name));
        QVERIFY2(button, name);
        QVERIFY(button->isVisible());
        QMetaObject::invokeMethod(button, "clicked");
    };

    // "ROI at location" sends at once.
    const QString expected = eval("'guidedModeROI(' + Math.round(map.clickCoordinate.latitude * 1000) / 1000 + ')'").toString();
    click("clickMenu_roi");
    QCOMPARE(eval("vehicle.calls.join(' ')").toString(), expected);
    QVERIFY(!eval("confirm.visible").toBool());
    QTRY_VERIFY(!eval("map.clickMenu.visible").toBool());

    // "Orbit at location" asks first, with the 30 m circle there.
    QVERIFY(eval("map.openClickMenu(Qt.point(400, 300))").toBool());
    QTRY_VERIFY(eval("map.clickMenu.opened").toBool());
    click("clickMenu_orbit");
    QVERIFY(eval("confirm.visible").toBool());
    QVERIFY(eval("map.orbitCircle.visible && map.orbitCircle.radius.rawValue === 30").toBool());
    QVERIFY(eval("confirm.mapIndicator === map.orbitCircle").toBool());

    // While a confirmation shows, a click opens nothing.
    QVERIFY(!eval("map.openClickMenu(Qt.point(400, 300))").toBool());
}

void FlyViewTest::trajectoryFollowsPoints()
{
    eval("vehicle.trajectoryPoints.points = [QtPositioning.coordinate(47, 8), QtPositioning.coordinate(47.001, 8)]");
    start();
    QCOMPARE(eval("map.trajectory.path.length").toInt(), 2);
    eval("vehicle.trajectoryPoints.pointAdded(QtPositioning.coordinate(47.002, 8))");
    QCOMPARE(eval("map.trajectory.path.length").toInt(), 3);
    eval("vehicle.trajectoryPoints.updateLastPoint(QtPositioning.coordinate(47.003, 8))");
    QCOMPARE(eval("map.trajectory.path[2].latitude").toDouble(), 47.003);
    eval("vehicle.trajectoryPoints.pointsCleared()");
    QCOMPARE(eval("map.trajectory.path.length").toInt(), 0);
    eval("multiVehicleManager.activeVehicle = null");
    QCOMPARE(eval("map.trajectory.path.length").toInt(), 0);
}

void FlyViewTest::virtualJoystickSends()
{
    eval("appSettings.virtualJoystick.rawValue = true; vehicle.initialConnectComplete = false");
    start();
    QTRY_VERIFY(eval("joystick !== null").toBool());
    QVERIFY(eval("flyView.widgetLayer.virtualJoystickLoader.visible").toBool());

    // Still connecting: nothing goes out in five ticks' time.
    QTest::qWait(200);
    QCOMPARE(eval("vehicle.calls.length").toInt(), 0);

    // Normal layout: right pad steers roll and pitch, left pad yaw and thrust.
    eval("joystick.leftPad.xAxis = 0.25; joystick.leftPad.yAxis = 0.75; joystick.rightPad.xAxis = -0.5; joystick.rightPad.yAxis = 0.5");
    QElapsedTimer sending;
    sending.start();
    eval("vehicle.initialConnectComplete = true; vehicle.calls = []");
    QTRY_VERIFY(eval("vehicle.calls.length").toInt() >= 10);
    const int ticks = eval("vehicle.calls.length").toInt();
    // 25 Hz: no more than one each 40 ms; a loaded machine only sends fewer.
    QVERIFY2(ticks <= sending.elapsed() / 40 + 2, qPrintable(QStringLiteral("%1 in %2 ms").arg(ticks).arg(sending.elapsed())));
    QCOMPARE(eval("vehicle.calls[0]").toString(), QStringLiteral("virtualTabletJoystickValue(-0.5,0.5,0.25,0.75)"));
    // The throttle pad only uses the positive half; the steering pad re-centres.
    QVERIFY(eval("joystick.leftPad.yAxisPositiveRangeOnly && !joystick.rightPad.yAxisPositiveRangeOnly").toBool());
    QVERIFY(eval("joystick.rightPad.yAxisReCenter").toBool());
    eval("appSettings.virtualJoystickAutoCenterThrottle.rawValue = false");
    QVERIFY(!eval("joystick.leftPad.yAxisReCenter").toBool());
}

void FlyViewTest::virtualJoystickLeftHanded()
{
    eval("appSettings.virtualJoystick.rawValue = true; appSettings.virtualJoystickLeftHandedMode.rawValue = true;"
         "appSettings.virtualJoystickAutoCenterThrottle.rawValue = false");
    start();
    QTRY_VERIFY(eval("joystick !== null").toBool());
    QVERIFY(eval("joystick.leftHandedMode").toBool());

    // Mirrored: the right pad is the throttle, positive half, following the auto-centre setting;
    // the left pad always re-centres.
    QVERIFY(eval("joystick.rightPad.yAxisPositiveRangeOnly && !joystick.leftPad.yAxisPositiveRangeOnly").toBool());
    QVERIFY(!eval("joystick.rightPad.yAxisReCenter").toBool());
    QVERIFY(eval("joystick.leftPad.yAxisReCenter").toBool());
    eval("vehicle.rover = true");
    QVERIFY(!eval("joystick.rightPad.yAxisPositiveRangeOnly").toBool());
    eval("vehicle.rover = false");

    eval("joystick.leftPad.xAxis = 0.25; joystick.leftPad.yAxis = -0.5; joystick.rightPad.xAxis = -0.5; joystick.rightPad.yAxis = 0.75");
    eval("vehicle.calls = []");
    QVERIFY(eval("joystick.sendValues()").toBool());
    QCOMPARE(eval("vehicle.calls[0]").toString(), QStringLiteral("virtualTabletJoystickValue(0.25,-0.5,-0.5,0.75)"));

    // The throttle survives a resize of the view.
    eval("flyView.widgetLayer.virtualJoystickLoader.height = 60");
    QCoreApplication::processEvents();
    QVERIFY(qAbs(eval("joystick.rightPad.yAxis").toDouble() - 0.75) < 0.02);
}

void FlyViewTest::virtualJoystickWithheldOnHighLatency()
{
    eval("appSettings.virtualJoystick.rawValue = true; vehicle.usingHighLatencyLink = true");
    start();
    QCoreApplication::processEvents();
    QVERIFY(!eval("flyView.widgetLayer.virtualJoystickLoader.active").toBool());
    QVERIFY(eval("joystick === null").toBool());

    // Back on a normal link the sticks return.
    eval("vehicle.usingHighLatencyLink = false");
    QTRY_VERIFY(eval("joystick !== null").toBool());
    eval("vehicle.calls = []");
    QVERIFY(eval("joystick.sendValues()").toBool());
}

void FlyViewTest::statusLabelsAndWarnings()
{
    start();
    // No EKF or vibration data: no labels.
    QVERIFY(!eval("widgets.ekfVibeStatusLabels.visible").toBool());
    eval("vehicle.vibration = { xAxis: { rawValue: NaN }, yAxis: { rawValue: NaN }, zAxis: { rawValue: NaN } }");
    QVERIFY(eval("widgets.ekfVibeStatusLabels.visible && widgets.ekfVibeStatusLabels.vibrationShown").toBool());
    QVERIFY(!eval("widgets.ekfVibeStatusLabels.ekfShown").toBool());
    QCOMPARE(eval("widgets.ekfVibeStatusLabels.vibrationLevel").toInt(), 0);
    eval("vehicle.ekfStatus = { telemetryAvailable: true, velocityVariance: { rawValue: 0 }, uninitialized: { rawValue: true } }");
    QCOMPARE(eval("widgets.ekfVibeStatusLabels.ekfLevel").toInt(), 2);
    QVERIFY(eval("Qt.colorEqual(widgets.ekfVibeStatusLabels.ekfColor, Zelvaro.globalPalette.colorRed)").toBool());

    // Warnings: no GPS lock, and the pre-arm text only without the health report.
    auto *warnings = _scene->findChild<QQuickItem *>(QStringLiteral("vehicleWarnings"));
    QVERIFY(warnings);
    QVERIFY(!warnings->isVisible());
    eval("vehicle.requiresGpsFix = true");
    QVERIFY(warnings->isVisible());
    eval("vehicle.requiresGpsFix = false; vehicle.prearmError = 'Compass not calibrated'");
    QVERIFY(warnings->isVisible());
    eval("vehicle.healthAndArmingCheckReport.supported = true");
    QVERIFY(!warnings->isVisible());
}

void FlyViewTest::terrainProgressHidesAfterLoad()
{
    start();
    eval("widgets.terrainProgress.hideDelay = 150");
    QVERIFY(!eval("widgets.terrainProgress.visible").toBool());
    eval("vehicle.terrain.blocksPending.rawValue = 4; vehicle.terrain.blocksLoaded.rawValue = 1");
    QVERIFY(eval("widgets.terrainProgress.visible").toBool());
    QCOMPARE(eval("widgets.terrainProgress.progress").toDouble(), 0.2);
    // While blocks are pending it is not even counting down to hiding.
    auto *progress = eval("widgets.terrainProgress").value<QObject *>();
    QObject *hiding = progress ? progress->findChild<QObject *>(QStringLiteral("hideTimer")) : nullptr;
    QVERIFY(hiding);
    QVERIFY(!hiding->property("running").toBool());
    QVERIFY(eval("widgets.terrainProgress.visible").toBool());
    eval("vehicle.terrain.blocksPending.rawValue = 0; vehicle.terrain.blocksLoaded.rawValue = 5");
    QVERIFY(eval("widgets.terrainProgress.visible").toBool());
    QTRY_VERIFY_WITH_TIMEOUT(!eval("widgets.terrainProgress.visible").toBool(), 2000);
}

void FlyViewTest::missionCompleteAfterMissionFlight()
{
    start();
    eval("mission.containsItems = true");
    // Armed outside mission mode and never in it: nothing.
    eval("vehicle.armed = true; vehicle.armed = false");
    QVERIFY(!eval("widgets.missionCompleteDialog.dialog.visible").toBool());

    // Armed in Hold, switched to the mission, disarmed with a plan: the dialog.
    eval("vehicle.armed = true; vehicle.flightMode = 'Mission'; vehicle.flightMode = 'Hold'; vehicle.armed = false");
    QTRY_VERIFY(eval("widgets.missionCompleteDialog.dialog.visible").toBool());
    QVERIFY(!eval("widgets.missionCompleteDialog.wasArmed || widgets.missionCompleteDialog.wasInMissionMode").toBool());
    // Its title reads against its background in either theme (the style's white one hid the
    // dark theme's white text).
    const ZVRPalette::Theme theme = ZVRPalette::globalTheme();
    ZVRPalette::setGlobalTheme(ZVRPalette::Dark);
    auto *dialog = eval("widgets.missionCompleteDialog.dialog").value<QObject *>();
    QVERIFY(dialog);
    QObject *title = dialog->findChild<QObject *>(QStringLiteral("missionCompleteTitle"));
    QVERIFY(title);
    QCOMPARE(title->property("text").toString(), QStringLiteral("Flight Plan complete"));
    const QColor text = title->property("color").value<QColor>();
    const QColor background = eval("widgets.missionCompleteDialog.dialog.background.color").value<QColor>();
    ZVRPalette::setGlobalTheme(theme);
    QVERIFY2(std::abs(text.lightnessF() - background.lightnessF()) > 0.4,
             qPrintable(text.name() + QStringLiteral(" on ") + background.name()));
    eval("widgets.missionCompleteDialog.dialog.close()");

    // No plan and no photos: nothing.
    eval("mission.containsItems = false; vehicle.armed = true; vehicle.flightMode = 'Mission'; vehicle.armed = false");
    // The disarm has been handled (it clears what it saw) without opening the dialog.
    QVERIFY(!eval("widgets.missionCompleteDialog.wasArmed").toBool());
    QuickLayoutWait::untilPolished(_window);
    QVERIFY(!eval("widgets.missionCompleteDialog.dialog.visible").toBool());
}

QTEST_MAIN(FlyViewTest)
void FlyViewTest::vehicleFenceShows()
{
    // The vehicle's fence as the fly view's plan holds it: an inclusion polygon (no fill) must
    // still show its border, and no shape's outline is faded with its fill.
    // Owned by the scene, which outlives this function until cleanup.
    auto *polygons = new QmlObjectListModel(_scene.get());
    auto *circles = new QmlObjectListModel(_scene.get());
    const QGeoCoordinate centre(47.3977, 8.5456);
    for (const bool inclusion : {true, false}) {
        auto *polygon = new ZVRFencePolygon(inclusion, polygons);
        for (const double azimuth : {0.0, 120.0, 240.0}) {
            polygon->appendVertex(centre.atDistanceAndAzimuth(inclusion ? 200 : 50, azimuth));
        }
        polygons->append(polygon);
        circles->append(new ZVRFenceCircle(centre, inclusion ? 150 : 40, inclusion, circles));
    }
    QQmlComponent fenceComponent(_engine.get());
    fenceComponent.setData("import QtQml\nQtObject { property var polygons: null; property var circles: null;"
                           " property real paramCircularFence: 0 }", QUrl());
    QObject *fence = fenceComponent.create();
    QVERIFY2(fence, qPrintable(fenceComponent.errorString()));
    fence->setParent(_scene.get());
    fence->setProperty("polygons", QVariant::fromValue<QObject *>(polygons));
    fence->setProperty("circles", QVariant::fromValue<QObject *>(circles));
    eval("plan").value<QObject *>()->setProperty("geoFenceController", QVariant::fromValue<QObject *>(fence));
    start();

    auto *map = eval("map").value<QObject *>();
    QVERIFY(map);
    for (const char *name : {"editedPolygon", "editedCircle"}) {
        QList<QObject *> shapes;
        QTRY_COMPARE((shapes = map->findChildren<QObject *>(QLatin1String(name))).size(), 2);
        for (QObject *shape : std::as_const(shapes)) {
            QVERIFY2(QQmlProperty::read(shape, QStringLiteral("border.width")).toDouble() >= 1, name);
            QVERIFY2(QQmlProperty::read(shape, QStringLiteral("opacity")).toDouble() > 0.5, name);
        }
    }
}

#include "FlyViewTest.moc"
