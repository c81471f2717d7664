#include "FreeUdpPort.h"
#include "LoopbackHttpServer.h"
#include "MultiVehicleManager.h"
#include "QuickLayoutWait.h"
#include "SettingsManager.h"
#include "SimulatedVehicle.h"
#include "TestLanguage.h"
#include "TestSourceTree.h"
#include "TestWait.h"
#include "UrlFactory.h"
#include "Vehicle.h"
#include "Viewer3DCameraController.h"
#include "Viewer3DInstancing.h"
#include "Viewer3DScene.h"
#include "Viewer3DSettings.h"
#include "Viewer3DTerrainTexture.h"
#include "WalkthroughDriver.h"
#include "ZVRApplication.h"
#include "ZVRCommandLineParser.h"
#include "ZvrTestMain.h"

#include <QtCore/QDir>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtCore/QtMath>
#include <QtGui/QImage>
#include <QtGui/QPointingDevice>
#include <QtNetwork/QUdpSocket>
#include <QtQml/QQmlApplicationEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>
#include <functional>

namespace {

bool isGrey(const QColor &c)
{
    return std::abs(c.red() - c.green()) < 12 && std::abs(c.green() - c.blue()) < 12 && c.red() > 40 && c.red() < 230;
}

QString textOfItem(QQuickItem *item)
{
    return item ? item->property("text").toString() : QString();
}

// The highlight's yellow, lit or shaded, over whatever ground shows through the cone.
int yellowPixels(const QImage &image, QPointF centre, int radius)
{
    int count = 0;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QColor c = image.pixelColor((centre + QPointF(dx, dy)).toPoint());
            count += c.hsvHue() >= 40 && c.hsvHue() <= 70 && c.hsvSaturation() > 120 && c.value() > 100;
        }
    }
    return count;
}

} // namespace

// The 3D view in the running program on a real X display (Qt Quick 3D draws nothing
// offscreen): the fixture city on tiles from a loopback server, a simulated vehicle with a
// four-waypoint mission, reached and used by clicks, checked on the window's pixels.
class Viewer3DSceneTest : public QObject
{
    Q_OBJECT

public:
    explicit Viewer3DSceneTest(ZVRApplication *app)
        : _app(app)
    {
    }

private slots:
    void initTestCase();
    void cleanup();
    void sceneShowsGroundBuildingsAndVehicle();
    void tapSelectsAWaypoint();
    void gesturesMoveTheCamera();
    void touchGesturesMoveTheCamera();
    void flyReturnsToTheMapAndBack();
    void withoutBuildingMapTheGroundIsAroundHome();

private:
    QQuickWindow *window() const
    {
        const QList<QObject *> roots = _app->qmlEngine() ? _app->qmlEngine()->rootObjects() : QList<QObject *>();
        return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.constFirst());
    }
    QQuickItem *view() const { return _driver.visibleItem(QStringLiteral("viewer3DView")); }
    Viewer3DCameraController *controller() const
    {
        return view() ? qvariant_cast<Viewer3DCameraController *>(view()->property("cameraController")) : nullptr;
    }
    Viewer3DTerrainTexture *texture() const
    {
        return view() ? qvariant_cast<Viewer3DTerrainTexture *>(view()->property("terrainTexture")) : nullptr;
    }
    // The first vehicle's waypoint table.
    Viewer3DInstancing *waypoints() const;
    // Where a scene point shows in the window.
    QPointF toWindow(const QVector3D &scenePoint) const;
    QRectF viewArea() const
    {
        QQuickItem *item = view();
        return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
    }
    // The scale bar as shown: its length and how long its line is drawn.
    QString scaleBar() const
    {
        QQuickItem *line = _driver.visibleItem(QStringLiteral("viewer3DScaleBar_centerLine"));
        return textOfItem(_driver.visibleItem(QStringLiteral("viewer3DScaleBar_label"))) + QLatin1Char('/')
               + QString::number(line ? line->width() : 0);
    }
    // Asks for a frame and waits until it has been drawn, so the window shows the scene as it is now.
    bool renderFrame();
    // One wheel step of 120 toward the view at a window position.
    void wheelAt(QPointF position);
    // Fingers on the touch screen, each at fingerAt(finger, t) as t goes from 0 to 1.
    void touchGesture(int fingers, const std::function<QPointF(int, qreal)> &fingerAt);

    ZVRApplication *_app = nullptr;
    WalkthroughDriver _driver;
    LoopbackHttpServer _tiles;
    SimulatedVehicle _sim;
    quint16 _udpPort = 0;
};

Viewer3DInstancing *Viewer3DSceneTest::waypoints() const
{
    QQuickItem *item = view();
    if (!item) {
        return nullptr;
    }
    for (Viewer3DInstancing *table : item->findChildren<Viewer3DInstancing *>()) {
        if (table->parent() && table->parent()->objectName() == QLatin1String("viewer3DWaypoints")) {
            return table;
        }
    }
    // Instancing tables hang off their models in the 3D tree, not always as QObject children.
    QObject *model = item->findChild<QObject *>(QStringLiteral("viewer3DWaypoints"));
    return model ? qvariant_cast<Viewer3DInstancing *>(model->property("instancing")) : nullptr;
}

QPointF Viewer3DSceneTest::toWindow(const QVector3D &scenePoint) const
{
    QQuickItem *item = view();
    QObject *camera = item ? item->findChild<QObject *>(QStringLiteral("viewer3DCamera")) : nullptr;
    QVector3D viewport;
    if (!camera
        || !QMetaObject::invokeMethod(camera, "mapToViewport", Q_RETURN_ARG(QVector3D, viewport),
                                      Q_ARG(QVector3D, scenePoint))) {
        return QPointF(-1, -1);
    }
    return item->mapToScene(QPointF(viewport.x() * item->width(), viewport.y() * item->height()));
}

bool Viewer3DSceneTest::renderFrame()
{
    // frameSwapped comes from the render thread: counted on this one.
    int frames = 0;
    QObject counter;
    connect(window(), &QQuickWindow::frameSwapped, &counter, [&frames] { ++frames; }, Qt::QueuedConnection);
    window()->update();
    // A software-rendered frame of this scene can take seconds on a loaded machine.
    return TestWait::until([&frames] { return frames > 0; });
}

void Viewer3DSceneTest::wheelAt(QPointF position)
{
    QWheelEvent wheel(position, window()->mapToGlobal(position), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window(), &wheel);
}

void Viewer3DSceneTest::touchGesture(int fingers, const std::function<QPointF(int, qreal)> &fingerAt)
{
    static QPointingDevice *const device = QTest::createTouchDevice();
    const int steps = 15;
    {
        QTest::QTouchEventSequence touch = QTest::touchEvent(window(), device);
        for (int finger = 0; finger < fingers; ++finger) {
            touch.press(finger, fingerAt(finger, 0).toPoint(), window());
        }
    }
    // The window delivers a touch update on its next frame and merges the updates that come
    // before it, so each step waits for its frame: on a busy machine several steps would
    // otherwise arrive as one, and a pinch would start later in the twist.
    for (int step = 1; step <= steps; ++step) {
        QuickLayoutWait::untilPolished(window());
        QTest::QTouchEventSequence touch = QTest::touchEvent(window(), device);
        for (int finger = 0; finger < fingers; ++finger) {
            touch.move(finger, fingerAt(finger, qreal(step) / steps).toPoint(), window());
        }
    }
    QuickLayoutWait::untilPolished(window());
    {
        QTest::QTouchEventSequence touch = QTest::touchEvent(window(), device);
        for (int finger = 0; finger < fingers; ++finger) {
            touch.release(finger, fingerAt(finger, 1).toPoint(), window());
        }
    }
    QuickLayoutWait::untilPolished(window());
}

void Viewer3DSceneTest::initTestCase()
{
    WalkthroughDriver::captureWarnings();
    _tiles.serveTiles();
    QVERIFY(_tiles.start());
    UrlFactory::setDefaultHostOverrideForTest(_tiles.url(QString()));
    _udpPort = freeUdpPort();
    QVERIFY(_udpPort != 0);

    QSettings settings;
    settings.setValue(QStringLiteral("FlightMap/mapProvider"), QStringLiteral("CustomURL"));
    settings.setValue(QStringLiteral("FlightMap/mapType"), QStringLiteral("Custom"));
    settings.setValue(QStringLiteral("customURL"),
                      _tiles.url(QString()).toString(QUrl::StripTrailingSlash) + QStringLiteral("/{z}/{x}/{y}.png"));
    settings.setValue(QStringLiteral("AutoConnect/udpListenPort"), _udpPort);
    settings.setValue(QStringLiteral("Viewer3D/enabled"), true);
    settings.setValue(QStringLiteral("Viewer3D/osmFilePath"), zvrSourcePath(QStringLiteral("test/Viewer3D/data/city.osm")));
    settings.beginGroup(QStringLiteral("MainWindowState"));
    settings.setValue(QStringLiteral("width"), 1280);
    settings.setValue(QStringLiteral("height"), 900);
    settings.endGroup();
    settings.sync();

    // The scene types from this test's own copy, which its checks cast to; the program loads
    // them from their plugin instead.
    Viewer3DScene::registerQmlTypes();
    _app->init();
    QVERIFY(window());
    _driver.setWindow(window());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    // The first start's preferences.
    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("popupDialog_title")));

    // Four waypoints 45 m around home, at 30 m: in sight of the first camera.
    QList<mavlink_mission_item_int_t> mission = _sim.circleMission(4, true);
    const mavlink_mission_item_int_t home = mission.constFirst();
    for (mavlink_mission_item_int_t &item : mission) {
        item.x = home.x + (item.x - home.x) * 15 / 100;
        item.y = home.y + (item.y - home.y) * 15 / 100;
    }
    _sim.setAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA);
    _sim.setComponentParameters(_sim.componentId(), {{QStringLiteral("FRAME_CLASS"), MAV_PARAM_TYPE_REAL32, QVariant(1.0f)}});
    _sim.setStatusTelemetryEnabled(true);
    _sim.setMissionItems(MAV_MISSION_TYPE_MISSION, mission);
    QVERIFY(_sim.start(_udpPort));
    QTRY_VERIFY(MultiVehicleManager::instance()->activeVehicle());
}

void Viewer3DSceneTest::cleanup()
{
    QCOMPARE(_driver.takeQmlWarnings(), QStringList());
}

void Viewer3DSceneTest::sceneShowsGroundBuildingsAndVehicle()
{
    // A late notice from the vehicle's start-up may still cover the window.
    while (_driver.waitForItem(QStringLiteral("popupDialog_acceptButton"), 3000)) {
        QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
        // Gone, or replaced by the next notice: either way not clicked twice.
        (void)QTest::qWaitFor([this] { return !_driver.visibleItem(QStringLiteral("popupDialog_acceptButton")); }, 1000);
    }
    QVERIFY(_driver.click(QStringLiteral("viewer3DShowAction")));
    // The first scene compiles its shaders in software: slow on a small, busy machine.
    QVERIFY(_driver.waitForItem(QStringLiteral("viewer3DView")));
    QTRY_VERIFY(texture() && texture()->textureLoaded());
    QVERIFY(renderFrame());
    _driver.screenshot(QStringLiteral("3d-view-first"));
    QVERIFY(waypoints());
    QTRY_COMPARE(waypoints()->count(), 5);
    QCOMPARE(textOfItem(_driver.visibleItem(QStringLiteral("viewer3DShowAction"))), QStringLiteral("Fly"));

    QQuickItem *item = view();
    const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    int ground = 0;
    int grey = 0;
    int black = 0;
    int vehiclePixels = 0;
    const auto measure = [&] {
        const QImage image = window()->grabWindow();
        // The quadcopter stands at home, near the scene's origin.
        const QPointF vehicleAt = toWindow(QVector3D(0, 0, 0));
        ground = grey = black = vehiclePixels = 0;
        for (int y = int(area.top()) + 20; y < int(area.bottom()) - 20; y += 4) {
            for (int x = int(area.left()) + 20; x < int(area.right()) - 20; x += 4) {
                const QColor c = image.pixelColor(x, y);
                // The tile server paints its tiles in saturated colours.
                if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 60) {
                    ++ground;
                }
                grey += isGrey(c);
                black += c.value() < 25 && (std::abs(x - vehicleAt.x()) > 40 || std::abs(y - vehicleAt.y()) > 40);
            }
        }
        for (int dy = -40; dy <= 40; ++dy) {
            for (int dx = -40; dx <= 40; ++dx) {
                const QColor c = image.pixelColor((vehicleAt + QPointF(dx, dy)).toPoint());
                // Its lit white front arm and plates, or its black motors.
                vehiclePixels += (c.lightness() > 200 && c.hslSaturation() < 60) || c.value() < 40;
            }
        }
        return ground > 2000 && grey > 100 && black < 20 && vehiclePixels > 10;
    };
    // The waypoints and the vehicle's model may take a few frames to show on a busy machine.
    (void)TestWait::until(measure);
    _driver.screenshot(QStringLiteral("3d-view"));
    QVERIFY2(ground > 2000, qPrintable(QStringLiteral("textured ground samples: %1").arg(ground)));
    QVERIFY2(grey > 100, qPrintable(QStringLiteral("building samples: %1").arg(grey)));
    // Walls the fill light does not reach are shaded, not black.
    QVERIFY2(black < 20, qPrintable(QStringLiteral("black samples: %1").arg(black)));
    QVERIFY2(vehiclePixels > 10, qPrintable(QStringLiteral("vehicle pixels: %1").arg(vehiclePixels)));
}

void Viewer3DSceneTest::tapSelectsAWaypoint()
{
    Viewer3DInstancing *table = waypoints();
    QVERIFY(table && table->count() == 5);
    // The second marker is the first waypoint. Its cone is 1 m across, a few pixels under its
    // label from the first camera: a person zooms in on it with the wheel before tapping.
    const Viewer3DInstancing::Entry cone = table->entries().at(1);
    for (int i = 0; i < 12; ++i) {
        wheelAt(toWindow(cone.position));
        QTest::qWait(20);
    }
    QVERIFY(renderFrame());
    const QPointF at = toWindow(cone.position);
    QVERIFY(viewArea().contains(at));
    // The scene's origin is off screen: the cones were culled with it.
    QVERIFY(!viewArea().contains(toWindow(QVector3D(0, 0, 0))));
    QCOMPARE(yellowPixels(window()->grabWindow(), at, 8), 0);

    _driver.clickScene(at);
    QTRY_COMPARE(table->selectedIndex(), 1);

    int yellow = 0;
    QTRY_VERIFY2((yellow = yellowPixels(window()->grabWindow(), at, 8)) > 60,
                 qPrintable(QStringLiteral("yellow pixels at the cone: %1").arg(yellow)));
    _driver.screenshot(QStringLiteral("3d-view-selected"));

    // A tap on open ground clears it, on screen too.
    QQuickItem *item = view();
    _driver.clickScene(item->mapToScene(QPointF(item->width() * 0.5, item->height() * 0.9)));
    QTRY_COMPARE(table->selectedIndex(), -1);
    QTRY_COMPARE(yellowPixels(window()->grabWindow(), toWindow(cone.position), 8), 0);
}

void Viewer3DSceneTest::gesturesMoveTheCamera()
{
    Viewer3DCameraController *camera = controller();
    QVERIFY(camera);
    QQuickItem *item = view();
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QVERIFY(_driver.visibleItem(QStringLiteral("viewer3DScaleBar_label")));
    const QString scaleBefore = scaleBar();

    // A drag pans: the ground under the pointer follows it.
    const QVector3D centreBefore = camera->orbitCenter();
    _driver.drag(centre, centre + QPointF(120, 0));
    QVERIFY(camera->orbitCenter().x() < centreBefore.x() - 50);

    // Wheel steps toward the view zoom in, and the scale bar follows.
    const double distanceBefore = camera->distance();
    for (int i = 0; i < 6; ++i) {
        wheelAt(centre);
    }
    QTRY_VERIFY(camera->distance() < distanceBefore * 0.6);
    QTRY_VERIFY2(scaleBar() != scaleBefore, qPrintable(scaleBefore));
    _driver.screenshot(QStringLiteral("3d-view-moved"));
}

void Viewer3DSceneTest::touchGesturesMoveTheCamera()
{
    Viewer3DCameraController *camera = controller();
    QVERIFY(camera);
    QVERIFY(_driver.visibleItem(QStringLiteral("viewer3DScaleBar_label")));
    const QPointF centre = viewArea().center();

    // One finger drags the ground along: 150 pixels down moves the view north by as much ground.
    const QVector3D panBefore = camera->orbitCenter();
    const double unitsPerPixel = camera->sceneUnitsPerPixel();
    touchGesture(1, [&](int, qreal t) { return centre + QPointF(0, 150 * t); });
    const QVector3D panned = camera->orbitCenter() - panBefore;
    QVERIFY2(std::abs(panned.y() - 150 * unitsPerPixel) < 15 * unitsPerPixel && std::abs(panned.x()) < 5 * unitsPerPixel,
             qPrintable(QStringLiteral("panned by (%1, %2)").arg(panned.x()).arg(panned.y())));

    // Two fingers drawn together to half their spread zoom out to twice the distance, and the
    // scale bar follows.
    const double pinchBefore = camera->distance();
    const QString scaleBefore = scaleBar();
    touchGesture(2, [&](int finger, qreal t) {
        return centre + QPointF((finger == 0 ? -1 : 1) * 200 * (1 - 0.5 * t), 0);
    });
    QVERIFY2(std::abs(camera->distance() / pinchBefore - 2) < 0.2,
             qPrintable(QStringLiteral("distance %1 -> %2").arg(pinchBefore).arg(camera->distance())));
    QTRY_VERIFY2(scaleBar() != scaleBefore, qPrintable(scaleBefore));

    // A clockwise twist of 40 degrees turns the heading by as much, less the 5 degrees the
    // pinch needs before it starts.
    const double headingBefore = camera->heading();
    touchGesture(2, [&](int finger, qreal t) {
        const qreal angle = qDegreesToRadians(40 * t) + (finger == 0 ? M_PI : 0);
        return centre + 150 * QPointF(std::cos(angle), std::sin(angle));
    });
    QVERIFY2(camera->heading() - headingBefore > 34 && camera->heading() - headingBefore < 41,
             qPrintable(QStringLiteral("heading %1 -> %2").arg(headingBefore).arg(camera->heading())));

    // Two fingers swiped up a fifth of the view's height tilt toward the horizon by 36 degrees.
    const double tiltBefore = camera->tilt();
    const qreal swipe = viewArea().height() / 5;
    touchGesture(2, [&](int finger, qreal t) {
        return centre + QPointF(finger == 0 ? -80 : 80, swipe / 2 - swipe * t);
    });
    QVERIFY2(std::abs(camera->tilt() - tiltBefore - 36) < 4,
             qPrintable(QStringLiteral("tilt %1 -> %2").arg(tiltBefore).arg(camera->tilt())));
    _driver.screenshot(QStringLiteral("3d-view-touched"));
}

void Viewer3DSceneTest::flyReturnsToTheMapAndBack()
{
    QQuickItem *scene = view();
    QVERIFY(scene);
    const QVector3D centre = controller()->orbitCenter();
    QVERIFY(_driver.click(QStringLiteral("viewer3DShowAction")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("viewer3DView")));
    QVERIFY(_driver.waitForItem(QStringLiteral("flyViewMap")) || _driver.visibleItem(QStringLiteral("flyView")));
    QCOMPARE(textOfItem(_driver.visibleItem(QStringLiteral("viewer3DShowAction"))), QStringLiteral("3D View"));

    // keepSceneAlive: the same scene comes back, camera and all.
    QVERIFY(_driver.click(QStringLiteral("viewer3DShowAction")));
    QVERIFY(_driver.waitForItem(QStringLiteral("viewer3DView")));
    QCOMPARE(view(), scene);
    QCOMPARE(controller()->orbitCenter(), centre);
}

void Viewer3DSceneTest::withoutBuildingMapTheGroundIsAroundHome()
{
    Viewer3DTerrainTexture *ground = texture();
    QVERIFY(ground);
    const QSize cityTiles = ground->tileCount();
    // Home, asked for as the vehicle's start-up exchange would.
    Vehicle *vehicle = MultiVehicleManager::instance()->activeVehicle();
    vehicle->requestMessage(MAV_COMP_ID_AUTOPILOT1, MAVLINK_MSG_ID_HOME_POSITION,
                            [](MAV_RESULT, int, const mavlink_message_t &) {});
    QTRY_VERIFY(vehicle->homePosition().isValid());
    // A file that gives no map is named over the scene with the reason, until the next one.
    Fact *osmFile = SettingsManager::instance()->viewer3DSettings()->osmFilePath();
    osmFile->setRawValue(QStringLiteral("/no/such/city.osm"));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("viewer3DLoadError")));
    QCOMPARE(textOfItem(_driver.visibleItem(QStringLiteral("viewer3DLoadError"))),
             QStringLiteral("The OSM file /no/such/city.osm does not exist."));
    osmFile->setRawValue(QString());
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("viewer3DLoadError")));
    QTRY_VERIFY(ground->textureGeometryDone());
    // The kilometre square around home, larger than the city.
    const QGeoCoordinate home = MultiVehicleManager::instance()->activeVehicle()->homePosition();
    QVERIFY(ground->roiMinCoordinate().latitude() < home.atDistanceAndAzimuth(500, 180).latitude());
    QVERIFY(ground->roiMaxCoordinate().latitude() > home.atDistanceAndAzimuth(500, 0).latitude());
    QVERIFY(ground->roiMinCoordinate().longitude() < home.atDistanceAndAzimuth(500, 270).longitude());
    QVERIFY(ground->roiMaxCoordinate().longitude() > home.atDistanceAndAzimuth(500, 90).longitude());
    QVERIFY(ground->tileCount() != cityTiles);
    QVERIFY(renderFrame());
    _driver.screenshot(QStringLiteral("3d-view-without-buildings"));

    // Back to the map for whatever comes next.
    QVERIFY(_driver.click(QStringLiteral("viewer3DShowAction")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("viewer3DView")));
}

ZVR_TEST_MAIN_FUNCTION(Viewer3DSceneTest)
{
    ZVRCommandLineParser::CommandLineParseResult args;
    ZVRApplication app(argc, argv, args);
    zvrUseEnglish(&app);

    int testResult = -1;
    Viewer3DSceneTest test(&app);
    QTimer::singleShot(0, &app, [&] {
        testResult = QTest::qExec(&test, argc, argv);
        QCoreApplication::exit(0);
    });
    const int exitCode = ZVRApplication::exec();
    app.shutdown();
    return testResult != 0 ? testResult : exitCode;
}

#include "Viewer3DSceneTest.moc"
