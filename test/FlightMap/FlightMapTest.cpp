#include "FlightMapTestPlugins.h"
#include "MapSceneTestEnvironment.h"
#include "FlightPathSegment.h"
#include "MissionController.h"
#include "PlanMasterController.h"
#include "QmlComponentInfo.h"
#include "QmlFakeSeam.h"
#include "QmlTestSupport.h"
#include "ZVRCorePlugin.h"
#include "SettingsManager.h"
#include "UrlFactory.h"
#include "ZVRLocationRegistration.h"
#include "ZVRMap.h"
#include "ZVRMapEngine.h"
#include "ZVRMapItemBase.h"
#include "MapProvider.h"
#include "TestSourceTree.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPointingDevice>
#include <QtPositioning/QGeoRectangle>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlExpression>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QTest>

#include <memory>

// FlightMap over fakes of the managers it reads: map type, one-time centring, visible
// region, gestures, the scale bar and the map items.
class FlightMapTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void mapTypeFollowsSettings();
    void centresOnceOnVehicle();
    void groundStationCentring_data();
    void groundStationCentring();
    void visibleRegion();

    void clickHoldAndRightClick();
    void panStartsMovesAndStops();
    void wheelKeepsPointUnderCursor();
    void pinchZoomsUnlessDisabled();

    void scaleFollowsZoomAndHides();

    void vehicleLabelAndCone();
    void missionLinesAndArrows();
    void proximityRadar();
    void customItemsFollowRows();
    void planMapItemsRemoveGroup();
    void widgetsAndEditorsLoad_data();
    void widgetsAndEditorsLoad();
    void fitSkipsUnsetCoordinates();

private:
    QVariant eval(const QString &expression);
    void start(bool allowVehicle = false, bool allowGcs = false);
    ZVRMap *map() const;

    MapSceneTestEnvironment _environment;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _scene;
    QQuickWindow *_window = nullptr;
};

void FlightMapTest::initTestCase()
{
    QVERIFY(_environment.setUp(QStringLiteral("FlightMapTest")));
    _engine = _environment.createEngine();
}

void FlightMapTest::cleanupTestCase()
{
    _environment.tearDown(_engine);
}

void FlightMapTest::init()
{
    _window = MapSceneTestEnvironment::loadScene(*_engine, zvrSourcePath(QStringLiteral(ZVR_TEST_QML_DIR "/FlightMapScene.qml")), _scene);
    QVERIFY(_window);
}

void FlightMapTest::cleanup()
{
    MapSceneTestEnvironment::dropScene(*_engine, _scene);
    _window = nullptr;
}

QVariant FlightMapTest::eval(const QString &expression)
{
    return MapSceneTestEnvironment::evaluate(*_engine, _scene.get(), expression);
}

void FlightMapTest::start(bool allowVehicle, bool allowGcs)
{
    eval(QStringLiteral("start(%1, %2)").arg(allowVehicle ? "true" : "false", allowGcs ? "true" : "false"));
    QVERIFY(QTest::qWaitForWindowExposed(_window));
    QVERIFY(map());
}

ZVRMap *FlightMapTest::map() const
{
    return _scene ? _scene->findChild<ZVRMap *>(QStringLiteral("flightMap")) : nullptr;
}

void FlightMapTest::mapTypeFollowsSettings()
{
    start();
    QTRY_VERIFY(map()->mapReady());
    QCOMPARE(map()->activeMapType().name, QStringLiteral("Google Hybrid"));
    QVERIFY(eval("map.isSatelliteMap").toBool());

    eval("flightMapSettings.mapProvider.rawValue = 'Bing'");
    QCOMPARE(map()->activeMapType().name, QStringLiteral("Bing Hybrid"));

    // A provider named like its only type: "OpenAIP OpenAIP" would match nothing.
    eval("flightMapSettings.mapProvider.rawValue = 'OpenAIP'; flightMapSettings.mapType.rawValue = 'OpenAIP'");
    QCOMPARE(map()->activeMapType().name, QStringLiteral("OpenAIP"));
    QVERIFY(!eval("map.isSatelliteMap").toBool());

    eval("flightMapSettings.mapProvider.rawValue = 'Nowhere'");
    QCOMPARE(map()->activeMapType().name, QStringLiteral("OpenAIP"));
}

void FlightMapTest::centresOnceOnVehicle()
{
    eval("multiVehicleManager.activeVehicle = vehicle");
    start(true, false);
    QVERIFY(!eval("map.firstVehiclePositionReceived").toBool());
    eval("vehicle.coordinate = QtPositioning.coordinate(10, 20)");
    QTRY_VERIFY(eval("map.firstVehiclePositionReceived").toBool());
    QCOMPARE(map()->zoomLevel(), 17.0);
    QVERIFY(map()->center().distanceTo(QGeoCoordinate(10, 20)) < 1);

    // Once only: later positions leave the view where the user put it.
    map()->setZoomLevel(12);
    eval("vehicle.coordinate = QtPositioning.coordinate(11, 21)");
    QCOMPARE(map()->zoomLevel(), 12.0);
    QVERIFY(map()->center().distanceTo(QGeoCoordinate(10, 20)) < 1);
}

void FlightMapTest::groundStationCentring_data()
{
    QTest::addColumn<bool>("keepOnVehicle");
    QTest::addColumn<bool>("vehicleValid");
    QTest::addColumn<bool>("movesToGcs");
    QTest::newRow("no vehicle position") << false << false << true;
    QTest::newRow("vehicle position, not kept on vehicle") << false << true << false;
    QTest::newRow("vehicle position, kept on vehicle") << true << true << true;
}

void FlightMapTest::groundStationCentring()
{
    QFETCH(bool, keepOnVehicle);
    QFETCH(bool, vehicleValid);
    QFETCH(bool, movesToGcs);
    eval(QStringLiteral("flyViewSettings.keepMapCenteredOnVehicle.rawValue = %1").arg(keepOnVehicle ? "true" : "false"));
    if (vehicleValid) {
        eval("vehicle.coordinate = QtPositioning.coordinate(30, 30); multiVehicleManager.activeVehicle = vehicle");
    }
    start(false, true);
    eval("positionManager.gcsPosition = QtPositioning.coordinate(-20, -40)");
    QVERIFY(eval("map.firstGCSPositionReceived").toBool());
    QCOMPARE(map()->center().distanceTo(QGeoCoordinate(-20, -40)) < 1, movesToGcs);
    // Once only.
    eval("map.center = QtPositioning.coordinate(1, 1); positionManager.gcsPosition = QtPositioning.coordinate(-21, -41)");
    QVERIFY(map()->center().distanceTo(QGeoCoordinate(1, 1)) < 1);
}

void FlightMapTest::visibleRegion()
{
    start();
    const QString region = QStringLiteral("QtPositioning.rectangle(QtPositioning.coordinate(47.2, 8.0), QtPositioning.coordinate(47.0, 8.4))");
    eval(QStringLiteral("map.setVisibleRegion(%1)").arg(region));
    const QGeoCoordinate first = map()->center();
    QVERIFY(first.distanceTo(QGeoCoordinate(47.1, 8.2)) < 2000);
    // Asked again after the user moved away, it moves back.
    map()->pan(200, 100);
    QVERIFY(map()->center().distanceTo(first) > 1000);
    eval(QStringLiteral("map.setVisibleRegion(%1)").arg(region));
    QVERIFY(map()->center().distanceTo(first) < 1);

    eval("map.setVisibleRegion(QtPositioning.rectangle(QtPositioning.coordinate(47.000001, 8.0), QtPositioning.coordinate(47.0, 8.000001)))");
    QCOMPARE(map()->zoomLevel(), 20.0);
}

void FlightMapTest::clickHoldAndRightClick()
{
    start();
    QTest::mouseClick(_window, Qt::LeftButton, {}, QPoint(200, 150));
    QCOMPARE(eval("clicks").toInt(), 1);

    // Held 600 ms: a hold, and no click at release.
    QTest::mousePress(_window, Qt::LeftButton, {}, QPoint(200, 150));
    QTRY_COMPARE_WITH_TIMEOUT(eval("holds").toInt(), 1, 2000);
    QTest::mouseRelease(_window, Qt::LeftButton, {}, QPoint(200, 150));
    QCOMPARE(eval("clicks").toInt(), 1);

    QTest::mouseClick(_window, Qt::RightButton, {}, QPoint(100, 100));
    QCOMPARE(eval("rightClicks").toInt(), 1);
    QCOMPARE(eval("clicks").toInt(), 1);
    QCOMPARE(eval("panStarts").toInt(), 0);
}

namespace {

void flightMapSendMouse(QWindow *window, QEvent::Type type, const QPointF &point)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, point, window->mapToGlobal(point), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

} // namespace

void FlightMapTest::panStartsMovesAndStops()
{
    start();
    const QGeoCoordinate before = map()->center();
    QTest::mousePress(_window, Qt::LeftButton, {}, QPoint(200, 150));
    for (int x = 205; x <= 240; x += 5) {
        QTest::mouseMove(_window, QPoint(x, 150));
    }
    QCOMPARE(eval("panStarts").toInt(), 1);
    const QGeoCoordinate panned = map()->center();
    QVERIFY(panned.distanceTo(before) > 1);
    // Under a pixel in both axes: nothing moves yet.
    flightMapSendMouse(_window, QEvent::MouseMove, QPointF(240.6, 150.7));
    QCOMPARE(map()->center(), panned);
    flightMapSendMouse(_window, QEvent::MouseMove, QPointF(241.2, 150));
    QVERIFY(map()->center() != panned);
    QTest::mouseRelease(_window, Qt::LeftButton, {}, QPoint(250, 150));
    QCOMPARE(eval("panStops").toInt(), 1);
    QCOMPARE(eval("clicks").toInt(), 0);
    // The map moved with the pointer: what was under the press point is now 50 px right.
    const QPointF moved = map()->fromCoordinate(before, false);
    QVERIFY2(qAbs(moved.x() - 350) <= 1.5 && qAbs(moved.y() - 200) <= 1.5, qPrintable(QString::number(moved.x())));
}

void FlightMapTest::wheelKeepsPointUnderCursor()
{
    start();
    const QPointF point(420, 90);
    const QGeoCoordinate under = map()->toCoordinate(point, false);
    const double zoom = map()->zoomLevel();
    QWheelEvent wheel(point, _window->mapToGlobal(point), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(_window, &wheel);
    QCOMPARE(map()->zoomLevel(), zoom + 1);
    const QPointF after = map()->fromCoordinate(under, false);
    QVERIFY(qAbs(after.x() - point.x()) < 1 && qAbs(after.y() - point.y()) < 1);
}

void FlightMapTest::pinchZoomsUnlessDisabled()
{
    start();
    QPointingDevice *device = QTest::createTouchDevice();
    auto pinch = [&] {
        QTest::touchEvent(_window, device).press(0, QPoint(250, 200)).press(1, QPoint(350, 200));
        // One move a frame, as fingers on a screen.
        for (int step = 1; step <= 10; ++step) {
            QuickLayoutWait::untilPolished(_window);
            QTest::touchEvent(_window, device).move(0, QPoint(250 - step * 5, 200)).move(1, QPoint(350 + step * 5, 200));
        }
        QTest::touchEvent(_window, device).release(0, QPoint(200, 200)).release(1, QPoint(400, 200));
        QuickLayoutWait::untilPolished(_window);
    };
    const double zoom = map()->zoomLevel();
    pinch();
    const double pinched = map()->zoomLevel();
    QVERIFY2(pinched > zoom + 0.1, qPrintable(QString::number(pinched)));
    eval("map.pinchZoomDisabledByVirtualJoysticks = true");
    pinch();
    QCOMPARE(map()->zoomLevel(), pinched);
}

void FlightMapTest::scaleFollowsZoomAndHides()
{
    start();
    QQmlComponent component(_engine.get());
    component.setData("import QtQuick\nimport Zelvaro.FlightMap\nMapScale { }", QUrl(QStringLiteral("qrc:/test/scale.qml")));
    std::unique_ptr<QObject> scale(component.createWithInitialProperties({{"mapControl", QVariant::fromValue<QObject *>(map())}}));
    QVERIFY2(scale, qPrintable(component.errorString()));
    qobject_cast<QQuickItem *>(scale.get())->setParentItem(qobject_cast<QQuickItem *>(map()));
    const QString atTen = scale->property("text").toString();
    QVERIFY(atTen.endsWith(QStringLiteral(" km")) || atTen.endsWith(QStringLiteral(" m")));
    map()->setZoomLevel(16);
    const QString atSixteen = scale->property("text").toString();
    QVERIFY2(atSixteen.endsWith(QStringLiteral(" m")) && atSixteen != atTen, qPrintable(atSixteen));
    QVERIFY(scale->property("centerLineWidth").toDouble() > 0);
    eval("unitsSettings.horizontalDistanceUnits.rawValue = 0");
    QVERIFY(scale->property("text").toString().endsWith(QStringLiteral(" ft")));

    // Auto-hide: each recalculation shows it again, then it fades once the timer runs out.
    scale->setProperty("autoHide", true);
    map()->setZoomLevel(15);
    QCOMPARE(scale->property("opacity").toDouble(), 1.0);
    QObject *timer = scale->findChild<QObject *>(QStringLiteral("mapScale_hideTimer"));
    QVERIFY(timer);
    QVERIFY(timer->property("running").toBool());
    QMetaObject::invokeMethod(timer, "triggered");
    QTRY_COMPARE_WITH_TIMEOUT(scale->property("opacity").toDouble(), 0.0, 2000);
    map()->setZoomLevel(14);
    QCOMPARE(scale->property("opacity").toDouble(), 1.0);
}

void FlightMapTest::vehicleLabelAndCone()
{
    start();
    eval("vehicle.gimbalController.gimbals.append({ object: gimbal1 }); vehicle.gimbalController.gimbals.append({ object: gimbal2 })");
    QQmlComponent component(_engine.get());
    component.setData("import QtQuick\nimport QtPositioning\nimport Zelvaro.FlightMap\n"
                      "VehicleMapItem { coordinate: QtPositioning.coordinate(47, 8) }",
                      QUrl(QStringLiteral("qrc:/test/vehicle.qml")));
    std::unique_ptr<QObject> item(component.createWithInitialProperties(
        {{"vehicle", eval("vehicle")}, {"map", QVariant::fromValue<QObject *>(map())}}));
    QVERIFY2(item, qPrintable(component.errorString()));
    map()->addMapItem(qobject_cast<ZVRMapItemBase *>(item.get()));
    QQuickItem *source = item->property("sourceItem").value<QQuickItem *>();
    QVERIFY(source);
    QQuickItem *label = QmlTestSupport::findItem(source, QStringLiteral("vehicleMapItem_label"));
    QVERIFY(label);
    QVERIFY(!label->isVisible());
    eval("vehicleList.count = 2");
    QVERIFY(label->isVisible());
    QCOMPARE(label->property("text").toString(), QStringLiteral("Vehicle 1"));

    QQuickItem *icon = QmlTestSupport::findItem(source, QStringLiteral("vehicleMapItem_icon"));
    QCOMPARE(icon->rotation(), 30.0);

    // Cones: only a gimbal with a yaw shows, one icon width out in that direction.
    QList<QQuickItem *> cones;
    for (QQuickItem *child : source->childItems()) {
        if (child->objectName() == QStringLiteral("vehicleMapItem_cone")) {
            cones.append(child);
        }
    }
    QCOMPARE(cones.size(), 2);
    QQuickItem *shown = cones.at(0)->isVisible() ? cones.at(0) : cones.at(1);
    QQuickItem *hidden = shown == cones.at(0) ? cones.at(1) : cones.at(0);
    QVERIFY(shown->isVisible() && !hidden->isVisible());
    QCOMPARE(shown->rotation(), 90.0);
    QCOMPARE(shown->x(), source->width());
    QVERIFY(qAbs(shown->y()) < 1e-6);
    QCOMPARE(shown->opacity(), 1.0);
    eval("gimbal1.absoluteYaw.rawValue = 180");
    QVERIFY(qAbs(shown->x()) < 1e-6);
    QCOMPARE(shown->y(), source->height());
    eval("gimbalControllerSettings.showAzimuthIndicatorOnMap.rawValue = false");
    QVERIFY(!shown->isVisible());
    map()->removeMapItem(qobject_cast<ZVRMapItemBase *>(item.get()));
}

void FlightMapTest::missionLinesAndArrows()
{
    start();
    QQmlComponent component(_engine.get());
    component.setData(R"(
        import QtQuick
        import QtPositioning
        import Zelvaro.FlightMap
        MissionLineView {
            property QtObject near: QtObject {
                property var coordinate1: QtPositioning.coordinate(47, 8)
                property var coordinate2: QtPositioning.coordinate(47.01, 8.01)
                property bool terrainCollision: false
            }
            property QtObject far: QtObject {
                property var coordinate1: QtPositioning.coordinate(47, 8)
                property var coordinate2: QtPositioning.coordinate(47, 8).atDistanceAndAzimuth(120000, 45)
                property bool terrainCollision: true
                property bool specialVisual: true
            }
            property QtObject roi: QtObject {
                property var coordinate1: QtPositioning.coordinate(47.01, 8.01)
                property var coordinate2: QtPositioning.coordinate(47.02, 8.01)
                property bool terrainCollision: false
                property bool specialVisual: true
            }
            model: ListModel { }
            Component.onCompleted: { model.append({ object: near }); model.append({ object: far }); model.append({ object: roi }) }
        })",
                      QUrl(QStringLiteral("qrc:/test/lines.qml")));
    std::unique_ptr<QObject> view(component.create());
    QVERIFY2(view, qPrintable(component.errorString()));
    map()->addMapItem(qobject_cast<ZVRMapItemBase *>(view.get()));
    QList<QObject *> lines;
    for (QObject *child : map()->mapItems()) {
        if (child->metaObject()->indexOfProperty("segment") >= 0) {
            lines.append(child);
        }
    }
    QCOMPARE(lines.size(), 3);
    const QColor trajectory = eval("Zelvaro.globalPalette.mapMissionTrajectory").value<QColor>();
    const QColor roiColor = eval("Zelvaro.globalPalette.colorBlue").value<QColor>();
    QVERIFY(trajectory != roiColor);
    auto lineOf = [](QObject *line, const char *name) { return line->property("line").value<QObject *>()->property(name); };
    for (QObject *line : lines) {
        QObject *segment = line->property("segment").value<QObject *>();
        const bool collision = segment->property("terrainCollision").toBool();
        const bool roi = segment->property("specialVisual").toBool();
        const int points = line->property("path").toList().size();
        QCOMPARE(points, collision ? 4 : 2);
        // A collision shows over the ROI colour: it is the one that matters.
        const QColor color = lineOf(line, "color").value<QColor>();
        QCOMPARE(color, collision ? QColor(Qt::red) : (roi ? roiColor : trajectory));
        QCOMPARE(lineOf(line, "width").toDouble(), 3.0);
        QCOMPARE(line->property("z").toDouble(), 47.0);
    }
    // While the ROI's item is edited its legs grow, the others do not.
    view->setProperty("highlightSpecialVisual", true);
    for (QObject *line : lines) {
        const bool roi = line->property("segment").value<QObject *>()->property("specialVisual").toBool();
        QCOMPARE(lineOf(line, "width").toDouble(), roi ? 5.0 : 3.0);
    }
    map()->removeMapItem(qobject_cast<ZVRMapItemBase *>(view.get()));
}

void FlightMapTest::proximityRadar()
{
    start();
    QQmlComponent component(_engine.get());
    component.setData("import QtQuick\nimport QtPositioning\nimport Zelvaro.FlightMap\n"
                      "ProximityRadarMapView { coordinate: QtPositioning.coordinate(47, 8) }",
                      QUrl(QStringLiteral("qrc:/test/radar.qml")));
    std::unique_ptr<QObject> radar(component.createWithInitialProperties(
        {{"vehicle", eval("vehicle")}, {"map", QVariant::fromValue<QObject *>(map())}}));
    QVERIFY2(radar, qPrintable(component.errorString()));
    map()->addMapItem(qobject_cast<ZVRMapItemBase *>(radar.get()));
    QQuickItem *shape = radar->property("sourceItem").value<QQuickItem *>();
    QVERIFY(!shape->isVisible());
    eval("vehicle.distanceSensors.telemetryAvailable = true");
    QTRY_VERIFY(shape->isVisible());

    const double metersPer100 = map()->toCoordinate(QPointF(0, 0), false).distanceTo(map()->toCoordinate(QPointF(100, 0), false));
    QVERIFY(qAbs(radar->property("pixelsPerMeter").toDouble() - 100 / metersPer100) < 1e-9);
    QCOMPARE(radar->property("rotation").toDouble(), 0.0);

    // Zoom changes settle through the timer.
    map()->setZoomLevel(18);
    const double zoomedMetersPer100 = map()->toCoordinate(QPointF(0, 0), false).distanceTo(map()->toCoordinate(QPointF(100, 0), false));
    QTRY_VERIFY(qAbs(radar->property("pixelsPerMeter").toDouble() - 100 / zoomedMetersPer100) < 1e-9);

    QQuickItem *source = radar->property("sourceItem").value<QQuickItem *>();
    QCOMPARE(source->rotation(), 30.0);
    QList<QQuickItem *> sectors;
    for (QQuickItem *child : source->childItems()) {
        if (child->objectName() == QStringLiteral("proximityRadar_sector")) {
            sectors.append(child);
        }
    }
    QCOMPARE(sectors.size(), 8);
    const double ppm = radar->property("pixelsPerMeter").toDouble();
    const double cap = 4 * qMax(map()->width(), map()->height());
    for (QQuickItem *sector : sectors) {
        const int index = sector->property("index").toInt();
        const double radius = sector->property("radius").toDouble();
        switch (index) {
        case 0: QVERIFY(qAbs(radius - 5 * ppm) < 1e-6); break;
        case 2: QVERIFY(qAbs(radius - 2 * ppm) < 1e-6); break;
        case 7: QCOMPARE(radius, cap / 2); break;  // clamped
        default:
            // No value: a transparent arc of no size.
            QCOMPARE(radius, 0.0);
            QCOMPARE(sector->property("arcColor").value<QColor>().alpha(), 0);
            break;
        }
        if (index == 0) {
            QCOMPARE(sector->property("arcColor").value<QColor>(), QColor(Qt::red));
        }
    }
    map()->removeMapItem(qobject_cast<ZVRMapItemBase *>(radar.get()));
}

void FlightMapTest::customItemsFollowRows()
{
    start();
    QmlTestSupport::WarningCollector warnings;
    // A core plugin fake whose item URL points at a file the test writes.
    QTemporaryDir dir;
    QFile itemFile(dir.filePath(QStringLiteral("CustomItem.qml")));
    QVERIFY(itemFile.open(QIODevice::WriteOnly));
    itemFile.write("import QtQuick\nimport ZVR.Location\nMapQuickItem { objectName: \"customItem\"; property var customMapObject\n"
                   " sourceItem: Rectangle { width: 10; height: 10 } }\n");
    itemFile.close();
    QQmlComponent corePlugin(_engine.get());
    corePlugin.setData(R"(
        import QtQuick
        QtObject {
            property var customMapItems: ListModel { }
            property QtObject good: QtObject { property string url }
            property QtObject broken: QtObject { property string url: "file:///nonexistent/Broken.qml" }
            property QtObject empty: QtObject { property string url: "" }
        })",
                       QUrl(QStringLiteral("qrc:/test/core.qml")));
    std::unique_ptr<QObject> core(corePlugin.create());
    QVERIFY2(core, qPrintable(corePlugin.errorString()));
    // The plugin holds the items it lists in members of its own.
    const QStringList listed{QStringLiteral("good"), QStringLiteral("broken"), QStringLiteral("empty")};
    QStringList seam = QmlFakeSeam::faults(core.get(), &ZVRCorePlugin::staticMetaObject, nullptr,
                                           QStringLiteral("customItemsFollowRows core plugin"), listed);
    for (const QString &item : listed) {
        seam += QmlFakeSeam::faults(core->property(item.toLatin1().constData()).value<QObject *>(),
                                    &QmlComponentInfo::staticMetaObject, nullptr, QStringLiteral("customItemsFollowRows ") + item);
    }
    QVERIFY2(seam.isEmpty(), qPrintable(seam.join(QLatin1Char('\n'))));
    core->property("good").value<QObject *>()->setProperty("url", QUrl::fromLocalFile(itemFile.fileName()).toString());
    QObject *global = QmlTestSupport::zelvaroGlobal(*_engine);
    QVERIFY(global);
    global->setProperty("corePlugin", QVariant::fromValue(core.get()));

    QQmlComponent itemsComponent(_engine.get());
    itemsComponent.setData("import QtQuick\nimport Zelvaro.FlightMap\nCustomMapItems { }", QUrl(QStringLiteral("qrc:/test/custom.qml")));
    std::unique_ptr<QObject> items(itemsComponent.createWithInitialProperties({{"map", QVariant::fromValue<QObject *>(map())}}));
    QVERIFY2(items, qPrintable(itemsComponent.errorString()));

    auto customCount = [this] { return map()->findChildren<QObject *>(QStringLiteral("customItem")).size(); };
    QQmlExpression append(_engine->contextForObject(core.get()), core.get(),
                          "customMapItems.append({ object: good }); customMapItems.append({ object: empty });"
                          " customMapItems.append({ object: broken })");
    append.evaluate();
    QCOMPARE(customCount(), 1);
    QVERIFY(map()->mapItems().contains(map()->findChild<QObject *>(QStringLiteral("customItem"))));
    QVERIFY(warnings.take().join('\n').contains(QStringLiteral("Component creation failed")));

    QQmlExpression remove(_engine->contextForObject(core.get()), core.get(), "customMapItems.remove(0)");
    remove.evaluate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(customCount(), 0);
    items.reset();
    global->setProperty("corePlugin", QVariant());
}

void FlightMapTest::planMapItemsRemoveGroup()
{
    start();
    QQmlComponent component(_engine.get());
    component.setData(R"(
        import QtQuick
        import QtPositioning
        QtObject {
            property QtObject segment: QtObject {
                property var coordinate1: QtPositioning.coordinate(47, 8)
                property var coordinate2: QtPositioning.coordinate(47.05, 8.05)
                property bool terrainCollision: false
            }
            property QtObject missionController: QtObject {
                property var visualItems: ListModel { }
                property var simpleFlightPathSegments: ListModel { }
                property var directionArrows: ListModel { }
            }
            Component.onCompleted: {
                missionController.simpleFlightPathSegments.append({ object: segment })
                missionController.directionArrows.append({ object: segment })
            }
        })",
                      QUrl(QStringLiteral("qrc:/test/plan.qml")));
    std::unique_ptr<QObject> plan(component.create());
    QVERIFY2(plan, qPrintable(component.errorString()));
    // The plan holds the segment it lists in a member of its own.
    const QStringList seam = QmlFakeSeam::faults(plan.get(), &PlanMasterController::staticMetaObject, nullptr,
                                                 QStringLiteral("planMapItemsRemoveGroup plan"), {QStringLiteral("segment")})
                             + QmlFakeSeam::faults(plan->property("segment").value<QObject *>(),
                                                   &FlightPathSegment::staticMetaObject, nullptr,
                                                   QStringLiteral("planMapItemsRemoveGroup segment"));
    QVERIFY2(seam.isEmpty(), qPrintable(seam.join(QLatin1Char('\n'))));
    const int itemsBefore = map()->mapItems().size();
    QQmlComponent itemsComponent(_engine.get());
    itemsComponent.setData("import QtQuick\nimport Zelvaro.FlightMap\nPlanMapItems { }", QUrl(QStringLiteral("qrc:/test/planitems.qml")));
    std::unique_ptr<QObject> items(itemsComponent.createWithInitialProperties(
        {{"map", QVariant::fromValue<QObject *>(map())}, {"planMasterController", QVariant::fromValue(plan.get())}}));
    QVERIFY2(items, qPrintable(itemsComponent.errorString()));
    QVERIFY(map()->mapItems().size() > itemsBefore);
    // The arrow sits three quarters along and points along the line.
    QObject *arrow = nullptr;
    for (QObject *child : map()->findChildren<QObject *>()) {
        if (QString::fromLatin1(child->metaObject()->className()).startsWith(QStringLiteral("MapLineArrow"))) {
            arrow = child;
        }
    }
    QVERIFY(arrow);
    QCOMPARE(arrow->property("arrowPosition").toInt(), 3);
    const QGeoCoordinate from(47, 8);
    const QGeoCoordinate to(47.05, 8.05);
    const QGeoCoordinate at = arrow->property("coordinate").value<QGeoCoordinate>();
    QVERIFY(qAbs(from.distanceTo(at) - 0.75 * from.distanceTo(to)) < 1);

    QmlTestSupport::WarningCollector warnings;
    items.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(map()->mapItems().size(), itemsBefore);
    QVERIFY2(warnings.take().isEmpty(), "removing the group warns");
}

QTEST_MAIN(FlightMapTest)
#include "FlightMapTest.moc"

void FlightMapTest::widgetsAndEditorsLoad_data()
{
    QTest::addColumn<QString>("type");
    for (const char *type : {"CenterMapDropButton", "IntegratedCompassAttitude", "MapFitFunctions", "PhotoVideoControl",
                             "ZVRMapCircleVisuals", "ZVRMapPolygonVisuals", "ZVRMapPolylineVisuals"}) {
        QTest::newRow(type) << QString::fromLatin1(type);
    }
}

void FlightMapTest::widgetsAndEditorsLoad()
{
    QFETCH(QString, type);
    start();
    QQmlComponent component(_engine.get());
    component.setData(QStringLiteral("import QtQuick\nimport Zelvaro.FlightMap\n%1 { }").arg(type).toUtf8(),
                      QUrl(QStringLiteral("qrc:/test/widget.qml")));
    std::unique_ptr<QObject> item(component.create());
    QVERIFY2(item, qPrintable(component.errorString()));
}

void FlightMapTest::fitSkipsUnsetCoordinates()
{
    start();
    QQmlComponent component(_engine.get());
    component.setData("import QtQuick\nimport Zelvaro.FlightMap\nMapFitFunctions { }", QUrl(QStringLiteral("qrc:/test/fit.qml")));
    std::unique_ptr<QObject> fit(component.createWithInitialProperties({{"map", QVariant::fromValue<QObject *>(map())}}));
    QVERIFY2(fit, qPrintable(component.errorString()));
    // The box spans the two set coordinates; the one at latitude 0 would stretch it to the equator.
    QMetaObject::invokeMethod(fit.get(), "fitMapViewportToAllCoordinates",
                              Q_ARG(QVariant, QVariant::fromValue(QVariantList{
                                  QVariant::fromValue(QGeoCoordinate(47.0, 8.0)), QVariant::fromValue(QGeoCoordinate(0.0, 8.01)),
                                  QVariant::fromValue(QGeoCoordinate(47.01, 8.01))})));
    const QGeoCoordinate center = map()->property("center").value<QGeoCoordinate>();
    QVERIFY2(qAbs(center.latitude() - 47.005) < 0.01, qPrintable(QString::number(center.latitude())));
    QVERIFY(map()->property("zoomLevel").toDouble() > 12);
}
