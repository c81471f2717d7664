#include "FlyViewTestPlugins.h"
#include "MapSceneTestEnvironment.h"
#include "QmlTestSupport.h"
#include "TestSourceTree.h"

#include <QtQml/QQmlContext>
#include <QtQml/QQmlExpression>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

// The obstacle and proximity overlays, the multi-vehicle panel and the gripper action of the
// fly view, over fake vehicles that record calls.
class FlyViewPanelsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void overlayMath_data();
    void overlayMath();
    void actionAvailability_data();
    void actionAvailability();

    void mapOverlayScale();
    void videoOverlayAndRadar();
    void panelFollowsVehicleCount();
    void panelFollowsCoreOption_data();
    void panelFollowsCoreOption();
    void selectionAndActions();
    void gripperAction();

private:
    QVariant eval(const QString &expression);
    QVariant math(const QString &expression);
    void start(int vehicleCount);

    MapSceneTestEnvironment _environment;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _scene;
    QQuickWindow *_window = nullptr;
};

void FlyViewPanelsTest::initTestCase()
{
    QVERIFY(_environment.setUp(QStringLiteral("FlyViewPanelsTest")));
    _engine = _environment.createEngine();
}

void FlyViewPanelsTest::cleanupTestCase()
{
    _environment.tearDown(_engine);
}

void FlyViewPanelsTest::init()
{
    _window = MapSceneTestEnvironment::loadScene(*_engine, zvrSourcePath(QStringLiteral(ZVR_TEST_QML_DIR "/FlyViewPanelsScene.qml")), _scene);
    QVERIFY(_window);
}

void FlyViewPanelsTest::cleanup()
{
    MapSceneTestEnvironment::dropScene(*_engine, _scene);
    _window = nullptr;
}

QVariant FlyViewPanelsTest::eval(const QString &expression)
{
    return MapSceneTestEnvironment::evaluate(*_engine, _scene.get(), expression);
}

QVariant FlyViewPanelsTest::math(const QString &expression)
{
    return QmlTestSupport::evaluateOver(*_engine,
                                                 QStringLiteral("import \"qrc:/qml/Zelvaro/FlyView/ObstacleOverlayMath.js\" as O\n"
                                                                "import \"qrc:/qml/Zelvaro/FlyView/MultiVehicleMath.js\" as V"),
                                                 expression);
}

void FlyViewPanelsTest::start(int vehicleCount)
{
    eval(QStringLiteral("start(%1)").arg(vehicleCount));
    QVERIFY(QTest::qWaitForWindowExposed(_window));
    QVERIFY(eval("widgets !== null").toBool());
}

void FlyViewPanelsTest::overlayMath_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");

    // 72 samples 5 degrees apart.
    QTest::newRow("ahead") << "O.sampleIndex(0, 0, 0, 5, 72)" << "0";
    QTest::newRow("east with heading east") << "O.sampleIndex(90, 0, 90, 5, 72)" << "0";
    QTest::newRow("north with heading east is to the left") << "O.sampleIndex(0, 0, 90, 5, 72)" << "54";
    QTest::newRow("just short of north wraps to the first") << "O.sampleIndex(359, 0, 0, 5, 72)" << "0";
    QTest::newRow("past a full turn") << "O.sampleIndex(380, 0, 0, 5, 72)" << "4";
    // The first sample lies 10 degrees right of the nose: straight ahead is the last-but-one.
    QTest::newRow("angle offset") << "O.sampleIndex(0, 10, 0, 5, 72)" << "70";
    QTest::newRow("offset direction is sample 0") << "O.sampleIndex(10, 10, 0, 5, 72)" << "0";

    QTest::newRow("72 of 72 distances") << "O.sampleCount(5, 72)" << "72";
    QTest::newRow("72 of 100 distances") << "O.sampleCount(5, 100)" << "72";
    QTest::newRow("fewer distances than directions") << "O.sampleCount(1, 72)" << "72";
    QTest::newRow("increment 0 draws nothing") << "O.sweep({ distances: [100, 200], increment: 0, maxDistance: 1000 }, 0)"
                                               << "null";
    QTest::newRow("no distances draw nothing") << "O.sweep({ distances: [], increment: 5, maxDistance: 1000 }, 0)" << "null";
    QTest::newRow("centimetres to metres, capped")
        << "O.sweep({ distances: [250, 65535], increment: 180, angleOffset: 0, maxDistance: 2000 }, 0).distances.join(' ')"
        << "2.5 20";

    // 20 m everywhere but 5 m at 25 degrees and 3 m at 355 degrees.
    const QString sweep = QStringLiteral("(function() { const d = Array(72).fill(2000); d[5] = 500; d[71] = 300;"
                                         " return O.sweep({ distances: d, increment: 5, angleOffset: 0, maxDistance: 2000 }, 0) })()");
    QTest::newRow("sector minima") << QStringLiteral("(function() { const m = O.sectorMinima(%1);"
                                                     " return [m.length, m[0], m[1], m[14], m[15]].join(' ') })()").arg(sweep)
                                   << "16 20 5 20 3";
    QTest::newRow("coarse sweep fills every sector")
        << "O.sectorMinima(O.sweep({ distances: [100, 200, 300, 400, 500, 600, 700, 800], increment: 45, angleOffset: 0,"
           " maxDistance: 1000 }, 0)).join(' ')"
        << "1 2 2 3 3 4 4 5 5 6 6 7 7 8 8 1";
    QTest::newRow("no obstacle: one band") << "O.videoBandCount(20, 20)" << "1";
    QTest::newRow("15 m of 20: one band") << "O.videoBandCount(15, 20)" << "1";
    QTest::newRow("5 m of 20: two bands") << "O.videoBandCount(5, 20)" << "2";
    QTest::newRow("5 m of 40: four bands") << "O.videoBandCount(5, 40)" << "4";

    QTest::newRow("feet label") << "O.distanceLabel(10, true)" << "32.81";
    QTest::newRow("metres label") << "O.distanceLabel(10, false)" << "10.00";

    QTest::newRow("3 m per 100 px: true scale from the centre")
        << "(function() { const r = O.mapRing(700, 3, 20); return [r.trueScale, r.startRadius, r.pixelsPerMeter.toFixed(2)].join(' ') })()"
        << "true 0 33.33";
    QTest::newRow("4 m per 100 px: ring between the radii")
        << "(function() { const r = O.mapRing(700, 4, 20); return [r.trueScale, r.startRadius, r.outer, r.pixelsPerMeter].join(' ') })()"
        << "false 63 315 12.6";
    QTest::newRow("no map scale: ring") << "O.mapRing(700, NaN, 20).trueScale" << "false";

    QTest::newRow("one proximity arc for 90 degrees")
        << "(function() { const a = O.proximityArcs([NaN, NaN, 2, NaN, NaN, NaN, NaN, NaN], 10);"
           " return [a.length, a[0].index, a[0].radius, Math.abs(a[0].start + a[0].end) < 1e-9, (a[0].end - a[0].start).toFixed(4)].join(' ') })()"
        << "1 2 20 true 0.6597";
    QTest::newRow("proximity scale: half the smaller side over the range") << "O.proximityPixelsPerMeter(800, 600, 6)" << "50";

    QTest::newRow("selected ids ascending") << "V.selectedIdsText([{ id: 3 }, { id: 1 }, { id: 2 }])" << "1, 2, 3";
    QTest::newRow("selected ids numerically") << "V.selectedIdsText([{ id: 10 }, { id: 9 }])" << "9, 10";
    QTest::newRow("none selected") << "V.selectedIdsText([])" << "-";
}

void FlyViewPanelsTest::overlayMath()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    const QVariant result = math(expression);
    QCOMPARE(result.isNull() ? QStringLiteral("null") : result.toString(), expected);
}

void FlyViewPanelsTest::actionAvailability_data()
{
    QTest::addColumn<QString>("vehicles");
    // Arm, disarm, start, pause.
    QTest::addColumn<QString>("available");
    const QString inMission = QStringLiteral("flightMode: 'Mission', missionFlightMode: 'Mission'");
    QTest::newRow("none selected") << "[]" << "0000";
    QTest::newRow("one disarmed") << "[{ armed: false }]" << "1000";
    QTest::newRow("armed, holding, can pause")
        << "[{ armed: true, flightMode: 'Hold', missionFlightMode: 'Mission', supports: { pauseVehicle: true } }]" << "0111";
    QTest::newRow("all armed in mission, none can pause")
        << QStringLiteral("[{ armed: true, %1, supports: { pauseVehicle: false } },"
                          " { armed: true, %1, supports: { pauseVehicle: false } }]").arg(inMission)
        << "0100";
    QTest::newRow("all armed in mission, one can pause")
        << QStringLiteral("[{ armed: true, %1, supports: { pauseVehicle: false } },"
                          " { armed: true, %1, supports: { pauseVehicle: true } }]").arg(inMission)
        << "0101";
    QTest::newRow("mixed") << QStringLiteral("[{ armed: false, supports: { pauseVehicle: true } }, { armed: true, %1 }]").arg(inMission)
                           << "1100";
}

void FlyViewPanelsTest::actionAvailability()
{
    QFETCH(QString, vehicles);
    QFETCH(QString, available);
    const QString expression = QStringLiteral("(function() { const v = %1; return [V.armAvailable(v), V.disarmAvailable(v),"
                                              " V.startAvailable(v), V.pauseAvailable(v)].map(b => b ? '1' : '0').join('') })()")
                                   .arg(vehicles);
    QCOMPARE(math(expression).toString(), available);
}

void FlyViewPanelsTest::mapOverlayScale()
{
    QmlTestSupport::WarningCollector warnings;
    start(1);
    // Off until both the setting and the vehicle's sweep are there.
    QVERIFY(!eval("mapOverlay.overlay.visible").toBool());
    eval("vehicle1.objectAvoidance.distances = Array(100).fill(300); vehicle1.objectAvoidance.increment = 5;"
         "vehicle1.objectAvoidance.maxDistance = 2000; vehicle1.objectAvoidance.available = true");
    QVERIFY(!eval("mapOverlay.overlay.visible").toBool());
    eval("flyViewSettings.showObstacleDistanceOverlay.rawValue = true");
    QVERIFY(eval("mapOverlay.overlay.visible").toBool());
    QCOMPARE(eval("mapOverlay.overlay.currentSweep().count").toInt(), 72);

    // 100 px span 3 m: drawn from the vehicle's centre at the map's own scale, 3 m at 100 px.
    eval("fakeMap.metersPerPixel = 0.03");
    QVERIFY(eval("mapOverlay.geometry(mapOverlay.overlay.currentSweep()).trueScale").toBool());
    const double radius = eval("(function() { const g = mapOverlay.geometry(mapOverlay.overlay.currentSweep());"
                               " const p = g.points[18].outer; return Math.hypot(p.x - 500, p.y - 350) })()")
                              .toDouble();
    QVERIFY2(qAbs(radius - 100.0) < 0.5, qPrintable(QString::number(radius)));
    // 100 px span 10 m: the ring between inner and outer radius.
    eval("fakeMap.metersPerPixel = 0.1");
    QVERIFY(!eval("mapOverlay.geometry(mapOverlay.overlay.currentSweep()).trueScale").toBool());

    // The heading turns the sweep: with the nose east, the sample ahead is drawn to the east.
    eval("vehicle1.objectAvoidance.distances = (function() { const d = Array(72).fill(2000); d[0] = 500; return d })();"
         "vehicle1.heading.rawValue = 90");
    QCOMPARE(eval("mapOverlay.geometry(mapOverlay.overlay.currentSweep()).points[18].distance").toDouble(), 5.0);

    // Labels follow the operator's units.
    eval("unitsSettings.horizontalDistanceUnits.rawValue = 0");
    QCOMPARE(eval("mapOverlay.overlay.distanceText(10)").toString(), QStringLiteral("32.81"));

    // Drawing runs without complaint; the increment dropping to 0 leaves nothing to draw.
    auto *canvas = eval("mapOverlay.overlay").value<QObject *>();
    QVERIFY(canvas);
    QSignalSpy painted(canvas, SIGNAL(painted()));
    eval("mapOverlay.overlay.requestPaint()");
    QVERIFY2(TestWait::forSignals(painted), "the map overlay was not painted");
    eval("vehicle1.objectAvoidance.increment = 0");
    QVERIFY(eval("mapOverlay.overlay.currentSweep() === null").toBool());
    painted.clear();
    QVERIFY2(TestWait::forSignals(painted), "the map overlay was not painted again");
    eval("stop()");
    QCOMPARE(warnings.take(), QStringList());
}

void FlyViewPanelsTest::videoOverlayAndRadar()
{
    QmlTestSupport::WarningCollector warnings;
    start(1);
    eval("flyViewSettings.showObstacleDistanceOverlay.rawValue = true;"
         "vehicle1.objectAvoidance.distances = (function() { const d = Array(72).fill(2000); d[5] = 500; return d })();"
         "vehicle1.objectAvoidance.increment = 5; vehicle1.objectAvoidance.maxDistance = 2000; vehicle1.objectAvoidance.available = true");
    QVERIFY(eval("videoOverlay.overlay.visible").toBool());
    // The video ignores the heading: the near sample stays in the second sector.
    eval("vehicle1.heading.rawValue = 90");
    QCOMPARE(eval("videoOverlay.sectors(videoOverlay.overlay.currentSweep()).map(s => s.bands).join('')").toString(),
             QStringLiteral("1211111111111111"));

    // The radar shows while the sensors report, one arc per direction with a value.
    QVERIFY(!eval("radar.visible").toBool());
    eval("vehicle1.distanceSensors.telemetryAvailable = true; vehicle1.distanceSensors.rotationYaw90.rawValue = 2");
    QVERIFY(eval("radar.visible").toBool());
    QCOMPARE(eval("radar.arcs().length").toInt(), 1);
    QCOMPARE(eval("radar.arcs()[0].index").toInt(), 2);
    QCOMPARE(eval("radar.values.rgRotationValueStrings[2]").toString(), QStringLiteral("2.00 m"));
    // Both are drawn before the warnings are read.
    auto *canvas = eval("videoOverlay.overlay").value<QObject *>();
    QVERIFY(canvas);
    QSignalSpy painted(canvas, SIGNAL(painted()));
    QVERIFY2(TestWait::forSignals(painted), "the video overlay was not painted");
    QuickLayoutWait::untilPolished(_window);
    const QString screenshotDir = qEnvironmentVariable("ZVR_SCREENSHOT_DIR");
    if (!screenshotDir.isEmpty()) {
        _window->grabWindow().save(screenshotDir + QStringLiteral("/fly-view-overlays.png"));
    }
    eval("stop()");
    QCOMPARE(warnings.take(), QStringList());
}

void FlyViewPanelsTest::panelFollowsVehicleCount()
{
    QmlTestSupport::WarningCollector warnings;
    start(1);
    QVERIFY(!eval("widgets.topRightPanel.visible").toBool());
    auto *column = QmlTestSupport::findItem(_window->contentItem(), QStringLiteral("flyViewTopRightColumn"));
    QVERIFY(column);
    QVERIFY(column->isVisible());
    const double margin = eval("ScreenTools.defaultFontPixelWidth * 0.75").toDouble();
    QCOMPARE(eval("widgets.totalToolInsets.rightEdgeTopInset").toDouble(), margin);

    // A second vehicle brings the panel in place of the single-vehicle column.
    eval("multiVehicleManager.vehicles = [vehicle1, vehicle2]");
    QVERIFY(eval("widgets.topRightPanel.visible").toBool());
    QVERIFY(!column->isVisible());
    QTRY_COMPARE(eval("widgets.topRightPanel.vehicleList.listView.count").toInt(), 2);
    QVERIFY(eval("widgets.topRightPanel.width").toDouble() > 0);
    QCOMPARE(eval("widgets.totalToolInsets.rightEdgeTopInset").toDouble(), eval("widgets.topRightPanel.width").toDouble() + margin);
    QCOMPARE(eval("widgets.totalToolInsets.topEdgeRightInset").toDouble(), eval("widgets.topRightPanel.height").toDouble() + margin);
    QVERIFY(eval("widgets.topRightPanel.height <= widgets.height").toBool());

    // The setting and full-screen video each put it away.
    eval("appSettings.enableMultiVehiclePanel.rawValue = false");
    QVERIFY(!eval("widgets.topRightPanel.visible").toBool());
    eval("appSettings.enableMultiVehiclePanel.rawValue = true; widgets.videoFullScreen = true");
    QVERIFY(!eval("widgets.topRightPanel.visible").toBool());
    eval("widgets.videoFullScreen = false");
    QVERIFY(eval("widgets.topRightPanel.visible").toBool());
    QuickLayoutWait::untilPolished(_window); // laid out again before the warnings are read
    eval("stop()");
    QCOMPARE(warnings.take(), QStringList());
}

// An edition may leave the vehicles' cards out: several vehicles then keep the single-vehicle
// column in the corner.
void FlyViewPanelsTest::panelFollowsCoreOption_data()
{
    QTest::addColumn<bool>("show");
    QTest::newRow("shown") << true;
    QTest::newRow("left out") << false;
}

void FlyViewPanelsTest::panelFollowsCoreOption()
{
    QFETCH(bool, show);
    QmlTestSupport::WarningCollector warnings;
    eval(QStringLiteral("Zelvaro.corePlugin = { options: { flyView: { showMultiVehicleList: %1 } } }").arg(show ? "true" : "false"));
    start(2);
    QCOMPARE(eval("widgets.topRightPanel.visible").toBool(), show);
    auto *column = QmlTestSupport::findItem(_window->contentItem(), QStringLiteral("flyViewTopRightColumn"));
    QVERIFY(column);
    QCOMPARE(column->isVisible(), !show);
    QuickLayoutWait::untilPolished(_window);
    eval("stop(); Zelvaro.corePlugin = null");
    QCOMPARE(warnings.take(), QStringList());
}

void FlyViewPanelsTest::selectionAndActions()
{
    start(3);
    QTRY_COMPARE(eval("widgets.topRightPanel.vehicleList.listView.count").toInt(), 3);
    const auto item = [this](const char *name) {
        return QmlTestSupport::findItem(_window->contentItem(), QString::fromLatin1(name));
    };
    QCOMPARE(item("multiVehicleSelection")->property("text").toString(), QStringLiteral("Vehicles Selected: -"));
    QVERIFY(item("multiVehicleSelectAll")->isEnabled());
    QVERIFY(!item("multiVehicleDeselectAll")->isEnabled());
    QVERIFY(!item("multiVehicleArm")->isEnabled());

    eval("widgets.topRightPanel.vehicleList.toggleSelect(3); widgets.topRightPanel.vehicleList.toggleSelect(1);"
         "widgets.topRightPanel.vehicleList.toggleSelect(2)");
    QCOMPARE(item("multiVehicleSelection")->property("text").toString(), QStringLiteral("Vehicles Selected: 1, 2, 3"));
    // For a person to look at: ZVR_SCREENSHOT_DIR names where the picture goes.
    const QString screenshotDir = qEnvironmentVariable("ZVR_SCREENSHOT_DIR");
    if (!screenshotDir.isEmpty()) {
        QTest::qWait(300);
        _window->grabWindow().save(screenshotDir + QStringLiteral("/fly-view-panels.png"));
    }
    QVERIFY(!item("multiVehicleSelectAll")->isEnabled());
    QVERIFY(item("multiVehicleDeselectAll")->isEnabled());
    QVERIFY(item("multiVehicleArm")->isEnabled());
    QVERIFY(!item("multiVehicleDisarm")->isEnabled());

    // A card clicked twice leaves the selection as it was.
    auto *card = item("multiVehicleCard");
    QVERIFY(card);
    auto *cardVehicle = card->property("vehicle").value<QObject *>();
    QVERIFY(cardVehicle);
    const QString cardSelected = QStringLiteral("widgets.topRightPanel.vehicleList.vehicleSelected(%1)")
                                     .arg(cardVehicle->property("id").toInt());
    QMetaObject::invokeMethod(card, "click");
    QVERIFY(!eval(cardSelected).toBool());
    QMetaObject::invokeMethod(card, "click");
    QCOMPARE(item("multiVehicleSelection")->property("text").toString(), QStringLiteral("Vehicles Selected: 1, 2, 3"));
    // A real click on the card toggles too.
    QTest::mouseClick(_window, Qt::LeftButton, {}, card->mapToScene(QPointF(card->width() - 3, card->height() - 3)).toPoint());
    QTRY_VERIFY(!eval(cardSelected).toBool());

    // Vehicles 2 and 3 selected, armed and flying their missions.
    eval("widgets.topRightPanel.vehicleList.selectAll()");
    eval("widgets.topRightPanel.vehicleList.deselectVehicle(1)");
    QCOMPARE(item("multiVehicleSelection")->property("text").toString(), QStringLiteral("Vehicles Selected: 2, 3"));

    // The buttons follow the vehicles' state and ask the guided controller to confirm.
    eval("vehicle2.armed = true; vehicle3.armed = true; vehicle2.flightMode = 'Mission'; vehicle3.flightMode = 'Mission';"
         "vehicle2.supports = { pauseVehicle: false }; vehicle3.supports = { pauseVehicle: false }");
    QVERIFY(!item("multiVehicleArm")->isEnabled());
    QVERIFY(item("multiVehicleDisarm")->isEnabled());
    QVERIFY(!item("multiVehicleStart")->isEnabled());
    QVERIFY(!item("multiVehiclePause")->isEnabled());
    eval("vehicle3.supports = { pauseVehicle: true }");
    QVERIFY(item("multiVehiclePause")->isEnabled());
    QMetaObject::invokeMethod(item("multiVehicleDisarm"), "clicked");
    QVERIFY(eval("confirm.visible").toBool());
    QCOMPARE(eval("confirm.action").toInt(), eval("controller.actionMVDisarm").toInt());

    eval("widgets.topRightPanel.vehicleList.selectAll()");
    QCOMPARE(item("multiVehicleSelection")->property("text").toString(), QStringLiteral("Vehicles Selected: 1, 2, 3"));
    eval("widgets.topRightPanel.vehicleList.deselectAll()");
    QCOMPARE(item("multiVehicleSelection")->property("text").toString(), QStringLiteral("Vehicles Selected: -"));
}

void FlyViewPanelsTest::gripperAction()
{
    QmlTestSupport::WarningCollector warnings;
    start(1);
    const int last = eval("widgets.toolStrip.model.length - 1").toInt();
    QCOMPARE(eval(QStringLiteral("widgets.toolStrip.model[%1].text").arg(last)).toString(), QStringLiteral("Gripper"));
    QVERIFY(!eval(QStringLiteral("widgets.toolStrip.model[%1].visible").arg(last)).toBool());
    eval("vehicle1.hasGripper = true");
    QVERIFY(eval(QStringLiteral("widgets.toolStrip.model[%1].visible").arg(last)).toBool());

    struct Case { const char *button; const char *call; };
    for (const Case &c : {Case{"gripperRelease", "sendGripperAction(0)"}, Case{"gripperGrab", "sendGripperAction(1)"},
                          Case{"gripperHold", "sendGripperAction(2)"}}) {
        eval("vehicle1.calls = []");
        eval(QStringLiteral("widgets.toolStrip.simulateClick(%1)").arg(last));
        QQuickItem *button = nullptr;
        QTRY_VERIFY((button = QmlTestSupport::findItem(_window->contentItem(), QString::fromLatin1(c.button), true)));
        QMetaObject::invokeMethod(button, "activated");
        QCOMPARE(eval("vehicle1.calls.join(' ')").toString(), QString::fromLatin1(c.call));
        // The panel closes after each action.
        QTRY_VERIFY(!QmlTestSupport::findItem(_window->contentItem(), QString::fromLatin1(c.button), true));
    }
    eval("stop()");
    QCOMPARE(warnings.take(), QStringList());
}

QTEST_MAIN(FlyViewPanelsTest)
#include "FlyViewPanelsTest.moc"
