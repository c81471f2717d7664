#include "FlyViewTestPlugins.h"
#include "KeyboardGimbalController.h"
#include "MapSceneTestEnvironment.h"
#include "QmlTestSupport.h"
#include "TestSourceTree.h"
#include "TestWait.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QStyleHints>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlExpression>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <memory>

// The fly view's video: picture size, the mouse on the picture (click, drag, double click)
// routed to the on-screen gimbal control and the camera's tracking, the placeholder, and
// the picture-in-picture pair and full screen in the fly view itself.
class FlyViewVideoTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void pictureSize_data();
    void pictureSize();
    void gimbalNormalised();
    void trackingMaths_data();
    void trackingMaths();
    void thermalPlacement_data();
    void thermalPlacement();

    void clickOrDrag_data();
    void clickOrDrag();
    void screenshot();
    void dragTicksAndStop();
    void doubleClickTogglesFullScreen();
    void placeholderText();
    void trackingTakesClicks();
    void trackingDragRect();
    void pinchZoomAndThermal();
    void uvcViewCompiles();

    void pipHiddenWithoutVideo();
    void pipShowsVideoAndRestarts();
    void fullScreenHidesLayers();

private:
    QVariant eval(const QString &expression);
    QVariant math(const QString &expression);
    void startVideoScene();
    void startFlyView();
    void click(QPointF point);
    void drag(QPointF from, QPointF to, int holdMs = 0);
    // A timer of the video's mouse area, found by name.
    QObject *videoTimer(const QString &name);
    // Waits until a click on the picture has been handed on (or a double click dropped
    // it): the single-click timer, a double-click interval long, no longer runs.
    bool clickHandled();
    QString calls(const QString &recorder);

    MapSceneTestEnvironment _environment;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _scene;
    std::unique_ptr<QObject> _fakeVideoManager;
    QQuickWindow *_window = nullptr;
};

void FlyViewVideoTest::initTestCase()
{
    QVERIFY(_environment.setUp(QStringLiteral("FlyViewVideoTest")));
    registerFlyViewTestTypes();
    _engine = _environment.createEngine();
}

void FlyViewVideoTest::cleanupTestCase()
{
    _environment.tearDown(_engine);
}

void FlyViewVideoTest::cleanup()
{
    MapSceneTestEnvironment::dropScene(*_engine, _scene);
    if (QObject *global = QmlTestSupport::zelvaroGlobal(*_engine)) {
        global->setProperty("videoManager", QVariant::fromValue<QObject *>(nullptr));
    }
    _fakeVideoManager.reset();
    _window = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QVariant FlyViewVideoTest::eval(const QString &expression)
{
    return MapSceneTestEnvironment::evaluate(*_engine, _scene.get(), expression);
}

// Runs an expression over the video maths library; objects come back as JSON text.
QVariant FlyViewVideoTest::math(const QString &expression)
{
    return QmlTestSupport::evaluateOver(
        *_engine, QStringLiteral("import \"qrc:/qml/Zelvaro/FlyView/FlyViewVideoMath.js\" as V"), expression, true);
}

void FlyViewVideoTest::startVideoScene()
{
    _window = MapSceneTestEnvironment::loadScene(*_engine, zvrSourcePath(QStringLiteral(ZVR_TEST_QML_DIR "/FlyViewVideoScene.qml")), _scene);
    QVERIFY(_window);
    eval(QStringLiteral("start()"));
    QVERIFY(QTest::qWaitForWindowExposed(_window));
    QVERIFY(eval(QStringLiteral("video !== null")).toBool());
}

// The whole fly view over FlyViewTest's fakes, with a fake video manager.
void FlyViewVideoTest::startFlyView()
{
    QQmlComponent managerComponent(_engine.get(), QUrl::fromLocalFile(zvrSourcePath(QStringLiteral(ZVR_TEST_QML_DIR "/fakes/FakeVideoManager.qml"))));
    _fakeVideoManager.reset(managerComponent.create());
    QVERIFY2(_fakeVideoManager, qPrintable(managerComponent.errorString()));
    QObject *global = QmlTestSupport::zelvaroGlobal(*_engine);
    QVERIFY(global);
    global->setProperty("videoManager", QVariant::fromValue(_fakeVideoManager.get()));

    _window = MapSceneTestEnvironment::loadScene(*_engine, zvrSourcePath(QStringLiteral(ZVR_TEST_QML_DIR "/FlyViewScene.qml")), _scene);
    QVERIFY(_window);
    eval(QStringLiteral("start()"));
    QVERIFY(QTest::qWaitForWindowExposed(_window));
    QVERIFY(eval(QStringLiteral("flyView !== null")).toBool());
}

void FlyViewVideoTest::click(QPointF point)
{
    QTest::mouseClick(_window, Qt::LeftButton, Qt::NoModifier, point.toPoint());
}

void FlyViewVideoTest::drag(QPointF from, QPointF to, int holdMs)
{
    QTest::mousePress(_window, Qt::LeftButton, Qt::NoModifier, from.toPoint());
    // Two steps, so the drag starts on the first and moves on the second.
    QTest::mouseMove(_window, ((from + to) / 2).toPoint());
    QTest::mouseMove(_window, to.toPoint());
    if (holdMs > 0) {
        QTest::qWait(holdMs);
    }
    QTest::mouseRelease(_window, Qt::LeftButton, Qt::NoModifier, to.toPoint());
}

QObject *FlyViewVideoTest::videoTimer(const QString &name)
{
    QQuickItem *area = QmlTestSupport::findItem(_window->contentItem(), QStringLiteral("videoMouseArea"));
    QObject *timer = area ? area->findChild<QObject *>(name) : nullptr;
    if (!timer) {
        qWarning() << "no timer named" << name << "in the video's mouse area";
    }
    return timer;
}

bool FlyViewVideoTest::clickHandled()
{
    QObject *timer = videoTimer(QStringLiteral("singleClickTimer"));
    return timer && TestWait::until([timer] { return !timer->property("running").toBool(); });
}

QString FlyViewVideoTest::calls(const QString &recorder)
{
    return eval(recorder + QStringLiteral(".calls.join(\"; \")")).toString();
}

void FlyViewVideoTest::pictureSize_data()
{
    QTest::addColumn<double>("aspect");
    QTest::addColumn<int>("fit");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    // 16:9 in an 800 x 600 (4:3) item.
    QTest::newRow("fit width") << 16.0 / 9 << 0 << 800.0 << 450.0;
    QTest::newRow("fit height") << 16.0 / 9 << 1 << 1066.667 << 600.0;
    QTest::newRow("fill: wider than the item, cropped") << 16.0 / 9 << 2 << 1066.667 << 600.0;
    QTest::newRow("no crop: lower than the item") << 16.0 / 9 << 3 << 800.0 << 450.0;
    // 3:4 portrait in the same item.
    QTest::newRow("portrait fill") << 0.75 << 2 << 800.0 << 1066.667;
    QTest::newRow("portrait no crop") << 0.75 << 3 << 450.0 << 600.0;
    QTest::newRow("aspect 0 fills") << 0.0 << 1 << 800.0 << 600.0;
}

void FlyViewVideoTest::pictureSize()
{
    QFETCH(double, aspect);
    QFETCH(int, fit);
    QFETCH(double, width);
    QFETCH(double, height);
    const QString size = QStringLiteral("V.pictureSize(800, 600, %1, %2)").arg(aspect, 0, 'g', 17).arg(fit);
    QVERIFY(qAbs(math(size + QStringLiteral(".width")).toDouble() - width) < 0.01);
    QVERIFY(qAbs(math(size + QStringLiteral(".height")).toDouble() - height) < 0.01);
}

void FlyViewVideoTest::gimbalNormalised()
{
    QCOMPARE(math(QStringLiteral("V.gimbalNormalised(0, 0, 800, 600)")).toString(), QStringLiteral("{\"x\":-1,\"y\":1}"));
    QCOMPARE(math(QStringLiteral("V.gimbalNormalised(800, 600, 800, 600)")).toString(), QStringLiteral("{\"x\":1,\"y\":-1}"));
    QCOMPARE(math(QStringLiteral("V.gimbalNormalised(600, 150, 800, 600)")).toString(), QStringLiteral("{\"x\":0.5,\"y\":0.5}"));
    // No size: no movement rather than infinities.
    QCOMPARE(math(QStringLiteral("V.gimbalNormalised(10, 10, 0, 0)")).toString(), QStringLiteral("{\"x\":0,\"y\":0}"));
}

void FlyViewVideoTest::trackingMaths_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("result");
    // An 800 x 600 item with a 800 x 450 picture: 75-pixel bars above and below.
    QTest::newRow("point in the picture") << "V.trackingPoint(200, 300, 800, 600, 800, 450)" << "{\"x\":0.25,\"y\":0.5,\"radius\":0.025}";
    QTest::newRow("point in the top bar clamps") << "V.trackingPoint(400, 30, 800, 600, 800, 450)" << "{\"x\":0.5,\"y\":0,\"radius\":0.025}";
    QTest::newRow("point in the bottom bar clamps") << "V.trackingPoint(400, 590, 800, 600, 800, 450)" << "{\"x\":0.5,\"y\":1,\"radius\":0.025}";
    QTest::newRow("radius at most 1") << "V.trackingPoint(5, 5, 10, 10, 10, 10).radius" << "1";
    QTest::newRow("no picture, no point") << "V.trackingPoint(5, 5, 800, 600, 0, 0)" << "null";
    QTest::newRow("rect corners ordered") << "V.trackingRect(600, 525, 200, 75, 800, 600, 800, 450)" << "{\"x\":0.25,\"y\":0,\"width\":0.5,\"height\":1}";
    QTest::newRow("rect into the bar clamps") << "V.trackingRect(0, 0, 400, 300, 800, 600, 800, 450)" << "{\"x\":0,\"y\":0,\"width\":0.5,\"height\":0.5}";
    QTest::newRow("rect lower than 1 %") << "V.trackingRect(100, 200, 500, 204, 800, 600, 800, 450)" << "null";
    QTest::newRow("rect narrower than 1 %") << "V.trackingRect(100, 200, 107, 400, 800, 600, 800, 450)" << "null";
    QTest::newRow("rect of exactly 1 %") << "V.trackingRect(0, 75, 8, 79.5, 800, 600, 800, 450) !== null" << "true";
    QTest::newRow("feedback circle") << "V.trackingOverlay(true, Qt.point(0.5, 0.5), 0.025, Qt.rect(0, 0, 0, 0), 800, 600, 800, 450)"
                                     << "{\"x\":380,\"y\":280,\"width\":40,\"height\":40}";
    QTest::newRow("feedback rect") << "V.trackingOverlay(false, Qt.point(0, 0), 0, Qt.rect(0.25, 0, 0.5, 1), 800, 600, 800, 450)"
                                   << "{\"x\":200,\"y\":75,\"width\":400,\"height\":450}";
    QTest::newRow("a 9-pixel move is no drag") << "V.isDrag(100, 100, 109, 91)" << "false";
    QTest::newRow("a 10-pixel move is a drag") << "V.isDrag(100, 100, 100, 90)" << "true";
    QTest::newRow("pinch in") << "V.pinchZoomStep(0.5)" << "-5";
    QTest::newRow("pinch nearly still") << "V.pinchZoomStep(1.2)" << "1";
    QTest::newRow("pinch out") << "V.pinchZoomStep(2.6)" << "3";
}

void FlyViewVideoTest::trackingMaths()
{
    QFETCH(QString, expression);
    QFETCH(QString, result);
    QCOMPARE(math(expression).toString(), result);
}

void FlyViewVideoTest::thermalPlacement_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("result");
    // 800 x 600 item, thermal 4:3, 50 % opacity, font 10 x 8, header 40.
    QTest::newRow("blend: 85 % high, centred, half opaque") << 1 << "{\"x\":60,\"y\":45,\"width\":680,\"height\":510,\"opacity\":0.5}";
    QTest::newRow("full height") << 2 << "{\"x\":0,\"y\":0,\"width\":800,\"height\":600,\"opacity\":1}";
    QTest::newRow("pip at the top left") << 3 << "{\"x\":96,\"y\":45,\"width\":160,\"height\":120,\"opacity\":1}";
}

void FlyViewVideoTest::thermalPlacement()
{
    QFETCH(int, mode);
    QFETCH(QString, result);
    QCOMPARE(math(QStringLiteral("V.thermalPlacement(%1, 800, 600, 4 / 3, 50, 10, 8, 40)").arg(mode)).toString(), result);
}

void FlyViewVideoTest::clickOrDrag_data()
{
    QTest::addColumn<int>("distance");
    QTest::addColumn<bool>("clickAndDrag");
    QTest::addColumn<bool>("onScreenControl");
    QTest::addColumn<QString>("expected");
    QTest::newRow("9 pixels is a click: point") << 9 << false << true << "gimbalOnScreenControl(0,-0.03,true,false)";
    QTest::newRow("10 pixels is a drag: nothing in click-to-point") << 10 << false << true << "";
    // In click-and-drag mode a plain click moves nothing and its release sends no stop.
    QTest::newRow("click in click-and-drag mode") << 0 << true << true << "";
    QTest::newRow("on-screen control off: click") << 0 << false << false << "";
    QTest::newRow("on-screen control off: drag") << 50 << true << false << "";
}

void FlyViewVideoTest::clickOrDrag()
{
    QFETCH(int, distance);
    QFETCH(bool, clickAndDrag);
    QFETCH(bool, onScreenControl);
    QFETCH(QString, expected);
    startVideoScene();
    eval(QStringLiteral("settingsManager.gimbalControllerSettings.clickAndDrag.rawValue = %1").arg(clickAndDrag));
    eval(QStringLiteral("settingsManager.gimbalControllerSettings.enableOnScreenControl.rawValue = %1").arg(onScreenControl));
    drag(QPointF(400, 300), QPointF(400, 300 + distance), clickAndDrag ? 250 : 0);
    // Clicks are sent once the double-click interval has passed.
    QVERIFY(clickHandled());
    QCOMPARE(calls(QStringLiteral("gimbalController")), expected);
    QCOMPARE(calls(QStringLiteral("camera")), QString());
}

// The video manager names a file; the stream output saves what it shows there.
void FlyViewVideoTest::screenshot()
{
    startVideoScene();
    eval(QStringLiteral("videoManager.decoding = true"));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("frame.png"));
    eval(QStringLiteral("videoManager.imageFileChanged(\"%1\")").arg(file));
    QTRY_VERIFY(QFile::exists(file));

    QmlTestSupport::WarningCollector warnings;
    eval(QStringLiteral("videoManager.imageFileChanged(\"%1\")").arg(dir.filePath(QStringLiteral("missing/frame.png"))));
    QStringList seen;
    QTRY_VERIFY((seen += warnings.take(), seen.contains(QStringLiteral("Error capturing video frame"))));
}

void FlyViewVideoTest::dragTicksAndStop()
{
    startVideoScene();
    eval(QStringLiteral("settingsManager.gimbalControllerSettings.clickAndDrag.rawValue = true"));
    QCOMPARE(eval(QStringLiteral("video.gimbalController.dragTickInterval")).toInt(), 100);
    // 100 pixels right and 60 up of the start: 0.25 pan, 0.2 tilt. Held until two ticks have gone.
    QTest::mousePress(_window, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
    QTest::mouseMove(_window, QPoint(450, 270));
    QTest::mouseMove(_window, QPoint(500, 240));
    QTRY_VERIFY(eval(QStringLiteral("gimbalController.calls.length")).toInt() >= 2);
    QTest::mouseRelease(_window, Qt::LeftButton, Qt::NoModifier, QPoint(500, 240));
    const QStringList sent = eval(QStringLiteral("gimbalController.calls")).toStringList();
    QVERIFY2(sent.size() >= 3, qPrintable(sent.join("; ")));
    QCOMPARE(sent.last(), QStringLiteral("gimbalOnScreenControlStop()"));
    for (qsizetype i = 0; i < sent.size() - 1; ++i) {
        QCOMPARE(sent.at(i), QStringLiteral("gimbalOnScreenControl(0.25,0.2,false,true)"));
    }
    // The ticks end with the drag.
    auto *gimbal = eval(QStringLiteral("video.gimbalController")).value<QObject *>();
    QObject *ticks = gimbal ? gimbal->findChild<QObject *>(QStringLiteral("dragTickTimer")) : nullptr;
    QVERIFY(ticks);
    QVERIFY(!ticks->property("running").toBool());
    QCOMPARE(eval(QStringLiteral("gimbalController.calls.length")).toInt(), sent.size());
}

void FlyViewVideoTest::doubleClickTogglesFullScreen()
{
    startVideoScene();
    QTest::mouseDClick(_window, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
    QTRY_VERIFY(eval(QStringLiteral("videoManager.fullScreen")).toBool());
    QVERIFY(clickHandled());
    QCOMPARE(calls(QStringLiteral("gimbalController")), QString());
    QVERIFY(QmlTestSupport::findItem(_window->contentItem(), QStringLiteral("exitFullScreenLabel"), true));

    QTest::mouseDClick(_window, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
    QTRY_VERIFY(!eval(QStringLiteral("videoManager.fullScreen")).toBool());
    QVERIFY(clickHandled());
    QCOMPARE(calls(QStringLiteral("gimbalController")), QString());
}

void FlyViewVideoTest::placeholderText()
{
    QmlTestSupport::WarningCollector warnings;
    startVideoScene();
    QQuickItem *label = QmlTestSupport::findItem(_window->contentItem(), QStringLiteral("noVideoLabel"), true);
    QVERIFY(label);
    QCOMPARE(label->property("text").toString(), QStringLiteral("WAITING FOR VIDEO"));
    eval(QStringLiteral("settingsManager.videoSettings.streamEnabled.rawValue = false"));
    QCOMPARE(label->property("text").toString(), QStringLiteral("VIDEO DISABLED"));
    // The background image is our own and loads.
    QQuickItem *background = QmlTestSupport::findItem(_window->contentItem(), QStringLiteral("noVideoBackground"), true);
    QVERIFY(background);
    QTRY_COMPARE(background->property("status").toInt(), 1);

    // Decoding: the stream output replaces the placeholder; the output keeps its name.
    eval(QStringLiteral("videoManager.decoding = true"));
    QVERIFY(!label->isVisible());
    QQuickItem *output = QmlTestSupport::findItem(_window->contentItem(), QStringLiteral("videoContent"), true);
    QVERIFY(output);
    QCOMPARE(output->width(), 800.0);
    QCOMPARE(output->height(), 450.0);
    QVERIFY(QmlTestSupport::findItem(_window->contentItem(), QStringLiteral("thermalVideo")));
    eval(QStringLiteral("stop()"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(warnings.take(), QStringList());
}

void FlyViewVideoTest::trackingTakesClicks()
{
    startVideoScene();
    eval(QStringLiteral("camera.trackingEnabled = true"));
    QVERIFY(!eval(QStringLiteral("video.gimbalController.active")).toBool());
    // In the black bar above the 800 x 450 picture: the nearest edge.
    click(QPointF(400, 30));
    QTRY_COMPARE(calls(QStringLiteral("camera")), QStringLiteral("startTrackingPoint(0.5 0,0.025)"));
    QCOMPARE(calls(QStringLiteral("gimbalController")), QString());

    // Without point tracking a click does nothing; with tracking off the gimbal gets it.
    eval(QStringLiteral("clearCalls(); camera.supportsTrackingPoint = false"));
    click(QPointF(400, 300));
    QVERIFY(clickHandled());
    QCOMPARE(calls(QStringLiteral("camera")), QString());
    eval(QStringLiteral("camera.trackingEnabled = false"));
    click(QPointF(400, 300));
    QTRY_COMPARE(calls(QStringLiteral("gimbalController")), QStringLiteral("gimbalOnScreenControl(0,0,true,false)"));
    QCOMPARE(calls(QStringLiteral("camera")), QString());
}

void FlyViewVideoTest::trackingDragRect()
{
    startVideoScene();
    eval(QStringLiteral("camera.trackingEnabled = true"));
    // Nearly flat: under 1 % of the picture's height.
    drag(QPointF(100, 200), QPointF(500, 203));
    QCOMPARE(calls(QStringLiteral("camera")), QString());
    drag(QPointF(600, 525), QPointF(200, 300));
    QCOMPARE(calls(QStringLiteral("camera")), QStringLiteral("startTrackingRect(0.25 0.5 0.5 0.5)"));
    // A drag never reaches the gimbal while tracking.
    QCOMPARE(calls(QStringLiteral("gimbalController")), QString());

    // The camera's report is outlined on the picture.
    eval(QStringLiteral("camera.trackingImageRect = Qt.rect(0.25, 0, 0.5, 1); camera.trackingImageIsActive = true"));
    QQuickItem *feedback = QmlTestSupport::findItem(_window->contentItem(), QStringLiteral("trackingFeedback"), true);
    QVERIFY(feedback);
    QCOMPARE(QRectF(feedback->x(), feedback->y(), feedback->width(), feedback->height()), QRectF(200, 75, 400, 450));
}

void FlyViewVideoTest::pinchZoomAndThermal()
{
    startVideoScene();
    // No thermal stream: nothing shows whatever the camera's mode.
    eval(QStringLiteral("camera.thermalMode = 1"));
    QQuickItem *thermal = QmlTestSupport::findItem(_window->contentItem(), QStringLiteral("thermalVideo"));
    QVERIFY(thermal);
    QVERIFY(!thermal->isVisible());
    eval(QStringLiteral("videoManager.decoding = true; videoManager.hasThermal = true"));
    QVERIFY(thermal->isVisible());
    QCOMPARE(thermal->height(), 510.0);
    QCOMPARE(thermal->opacity(), 0.5);
    eval(QStringLiteral("camera.thermalMode = 2"));
    QCOMPARE(thermal->height(), 600.0);
    QCOMPARE(thermal->opacity(), 1.0);
    eval(QStringLiteral("camera.thermalMode = 0"));
    QVERIFY(!thermal->isVisible());
}

// The USB camera view is loaded only while a local camera is the source; it must compile.
void FlyViewVideoTest::uvcViewCompiles()
{
    for (const char *file : { "FlightDisplayViewUVC.qml", "FlightDisplayViewQtMultimedia.qml", "FlightDisplayViewDummy.qml" }) {
        QQmlComponent component(_engine.get(), QUrl(QStringLiteral("qrc:/qml/Zelvaro/FlyView/") + QLatin1String(file)));
        QTRY_VERIFY(!component.isLoading());
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    }
}

void FlyViewVideoTest::pipHiddenWithoutVideo()
{
    QmlTestSupport::WarningCollector warnings;
    startFlyView();
    QVERIFY(!eval(QStringLiteral("flyView.pipView.visible")).toBool());
    QVERIFY(!eval(QStringLiteral("flyView.video.visible")).toBool());
    QCOMPARE(eval(QStringLiteral("map.width")).toDouble(), eval(QStringLiteral("flyView.width")).toDouble());
    QVERIFY(!eval(QStringLiteral("map.pipMode")).toBool());
    QCOMPARE(eval(QStringLiteral("flyView.toolInsets.bottomEdgeLeftInset")).toDouble(), 0.0);
    QCOMPARE(eval(QStringLiteral("flyView.toolInsets.leftEdgeBottomInset")).toDouble(), 0.0);
    eval(QStringLiteral("stop()"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(warnings.take(), QStringList());
}

void FlyViewVideoTest::pipShowsVideoAndRestarts()
{
    QmlTestSupport::WarningCollector warnings;
    startFlyView();
    _fakeVideoManager->setProperty("hasVideo", true);
    // The map stays the full-window item by default; the video goes small, bottom left.
    QTRY_VERIFY(eval(QStringLiteral("flyView.pipView.visible")).toBool());
    QCOMPARE(eval(QStringLiteral("flyView.video.pipState.state")).toString(), QStringLiteral("pip"));
    QVERIFY(!eval(QStringLiteral("map.pipMode")).toBool());
    // For a person to look at: ZVR_SCREENSHOT_DIR names where the picture goes.
    const QString screenshotDir = qEnvironmentVariable("ZVR_SCREENSHOT_DIR");
    if (!screenshotDir.isEmpty()) {
        QTest::qWait(500);
        _window->grabWindow().save(screenshotDir + QStringLiteral("/fly-view-pip.png"));
    }
    const double margin = eval(QStringLiteral("flyView.pipView.x")).toDouble();
    QVERIFY(margin > 0);
    QCOMPARE(eval(QStringLiteral("flyView.toolInsets.leftEdgeBottomInset")).toDouble(),
             eval(QStringLiteral("flyView.pipView.width")).toDouble() + margin);
    QCOMPARE(eval(QStringLiteral("flyView.toolInsets.bottomEdgeLeftInset")).toDouble(),
             eval(QStringLiteral("flyView.pipView.height")).toDouble() + margin);

    // Swapping makes the video the full-window item, remembered under its key.
    eval(QStringLiteral("flyView.pipView._swap()"));
    QCOMPARE(eval(QStringLiteral("flyView.video.pipState.state")).toString(), QStringLiteral("full"));
    QVERIFY(eval(QStringLiteral("map.pipMode")).toBool());
    QCOMPARE(eval(QStringLiteral("Zelvaro.loadBoolGlobalSetting(\"MainFlyWindowIsMap\", true)")).toBool(), false);
    // Leaving the full window turns full screen off.
    _fakeVideoManager->setProperty("fullScreen", true);
    eval(QStringLiteral("flyView.pipView._swap()"));
    QVERIFY(!_fakeVideoManager->property("fullScreen").toBool());

    // The window opening or closing stops the video and starts it 2 s later.
    QCOMPARE(eval(QStringLiteral("flyView.video.restartInterval")).toInt(), 2000);
    eval(QStringLiteral("flyView.video.pipState.windowAboutToOpen()"));
    QCOMPARE(_fakeVideoManager->property("calls").toStringList(), QStringList{ QStringLiteral("stopVideo") });
    QVERIFY(eval(QStringLiteral("flyView.video.restartTimer.running && flyView.video.restartTimer.interval === 2000")).toBool());
    eval(QStringLiteral("flyView.video.restartTimer.stop(); flyView.video.restartInterval = 50; flyView.video.pipState.windowAboutToClose()"));
    QTRY_COMPARE(_fakeVideoManager->property("calls").toStringList(),
                 (QStringList{ QStringLiteral("stopVideo"), QStringLiteral("stopVideo"), QStringLiteral("startVideo") }));

    // No video: the container hides and the map takes the window again.
    _fakeVideoManager->setProperty("hasVideo", false);
    QVERIFY(!eval(QStringLiteral("flyView.pipView.visible")).toBool());
    QVERIFY(!eval(QStringLiteral("flyView.video.visible")).toBool());
    QCOMPARE(eval(QStringLiteral("map.pipState.state")).toString(), QStringLiteral("full"));
    eval(QStringLiteral("stop()"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(warnings.take(), QStringList());
}

void FlyViewVideoTest::fullScreenHidesLayers()
{
    startFlyView();
    _fakeVideoManager->setProperty("hasVideo", true);
    QTRY_VERIFY(eval(QStringLiteral("flyView.pipView.visible")).toBool());
    QVERIFY(eval(QStringLiteral("widgets.toolStrip.visible")).toBool());
    _fakeVideoManager->setProperty("fullScreen", true);
    QVERIFY(!eval(QStringLiteral("widgets.visible")).toBool());
    QVERIFY(!eval(QStringLiteral("widgets.toolStrip.visible")).toBool());
    QVERIFY(!eval(QStringLiteral("flyView.customLayer.visible")).toBool());
    QVERIFY(!eval(QStringLiteral("flyView.pipView.visible")).toBool());
    // The main window hides its toolbar on this.
    QVERIFY(eval(QStringLiteral("flyView.videoFullScreen")).toBool());
    _fakeVideoManager->setProperty("fullScreen", false);
    QVERIFY(eval(QStringLiteral("widgets.visible && widgets.toolStrip.visible")).toBool());
    QVERIFY(eval(QStringLiteral("flyView.pipView.visible")).toBool());
    QVERIFY(!eval(QStringLiteral("flyView.videoFullScreen")).toBool());
}

QTEST_MAIN(FlyViewVideoTest)
#include "FlyViewVideoTest.moc"
