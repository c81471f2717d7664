#include "LoopbackHttpServer.h"
#include "QGeoServiceProviderFactoryZVR.h"
#include "SettingsManager.h"
#include "UrlFactory.h"
#include "ZVRLocationRegistration.h"
#include "ZVRMap.h"
#include "ZVRMapEngine.h"
#include "ZVRWebMercator.h"

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <cmath>
#include <memory>

namespace {

constexpr int kMapLayerOsm = 37;

QColor mapLayerTileColor(int z, int x, int y)
{
    return QColor((x * 37 + z) & 0xff, (y * 59 + z) & 0xff, (z * 17) & 0xff);
}

// One window made from QML text, with its map.
struct MapLayerScene
{
    std::unique_ptr<QObject> root;
    QQuickWindow *window = nullptr;
    ZVRMap *map = nullptr;
};

} // namespace

class MapLayerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void tilesThenAncestorWhileSlow();
    void failedTileComesWhenItsHostAnswers();
    void itemsAndShapesDrawWhereTheyBelong();
    void viewAndCameraCalls();
    void groupedShapesFitAndFollowPans();
    void hiddenItemsStayHidden();
    void itemViewRowsComeAndGo();
    void manyItemsStackInLayers();
    void unknownPluginShowsNoTiles();

private:
    MapLayerScene load(const QByteArray &body, int width = 512, int height = 512);
    QImage grab(const MapLayerScene &scene);

    QTemporaryDir _dir;
    LoopbackHttpServer _server;
    QQmlEngine _engine;
};

void MapLayerTest::initTestCase()
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QCoreApplication::setOrganizationName(QStringLiteral("ZelvaroTest"));
    QCoreApplication::setApplicationName(QStringLiteral("MapLayerTest"));
    QSettings().clear();
    QVERIFY(_dir.isValid());
    qputenv("XDG_CACHE_HOME", _dir.path().toUtf8());
    SettingsManager::instance()->init();
    ZVRLocation::registerQmlTypes();
    _server.serveTiles();
    QVERIFY(_server.start());
    UrlFactory::setHostOverrideForTest(kMapLayerOsm, _server.url(QString()));
}

void MapLayerTest::cleanupTestCase()
{
    UrlFactory::setHostOverrideForTest(kMapLayerOsm, QUrl());
    ZVRMapEngine::instance()->shutdown();
}

MapLayerScene MapLayerTest::load(const QByteArray &body, int width, int height)
{
    const QByteArray text = "import QtQuick\nimport QtQuick.Window\nimport QtPositioning\nimport ZVR.Location 1.0\n"
                            "Window { width: " + QByteArray::number(width) + "; height: " + QByteArray::number(height)
                            + "; visible: true\n" + body + "\n}\n";
    QQmlComponent component(&_engine);
    component.setData(text, QUrl(QStringLiteral("qrc:/MapLayerTest.qml")));
    MapLayerScene scene;
    scene.root.reset(component.create());
    if (!scene.root) {
        qWarning() << component.errors();
        return scene;
    }
    scene.window = qobject_cast<QQuickWindow *>(scene.root.get());
    scene.map = scene.root->findChild<ZVRMap *>(QStringLiteral("map"));
    return scene;
}

QImage MapLayerTest::grab(const MapLayerScene &scene)
{
    return scene.window->grabWindow().convertToFormat(QImage::Format_RGB32);
}

// Tiles show in their places; zoomed in while the server is slow, the held ancestor's part
// stands in until the tiles come.
void MapLayerTest::tilesThenAncestorWhileSlow()
{
    // The view's centre is the corner of tiles 3/3 and 4/4 at zoom 3.
    const QGeoCoordinate corner = ZVRWebMercator::unproject(QPointF(4 * 256.0, 4 * 256.0), 3);
    // Without prefetching the nearest held ancestor is surely the zoom-3 tile.
    QGeoTiledMappingManagerEngineZVR *engine = QGeoServiceProviderFactoryZVR::instance()->mappingEngine(&_engine);
    engine->setReachability(QNetworkInformation::Reachability::Disconnected);
    MapLayerScene scene = load(QByteArrayLiteral("Map { objectName: \"map\"; anchors.fill: parent; color: \"black\";"
                                                 " plugin: Plugin { name: \"Zelvaro\" }"
                                                 " function selectType(id) { for (const t of supportedMapTypes)"
                                                 " if (t.mapId === id) { activeMapType = t; return t.name } return \"\" } }"));
    engine->setReachability(QNetworkInformation::Reachability::Online);
    QVERIFY(scene.map);
    // Chosen from QML the way views choose a type: read from the list, assigned back.
    QVariant chosenName;
    QVERIFY(QMetaObject::invokeMethod(scene.map, "selectType", Q_RETURN_ARG(QVariant, chosenName),
                                      Q_ARG(QVariant, kMapLayerOsm)));
    QCOMPARE(scene.map->activeMapType().mapId, kMapLayerOsm);
    QCOMPARE(chosenName.toString(), scene.map->activeMapType().name);
    QVERIFY(!chosenName.toString().isEmpty());
    QVERIFY(scene.map->mapReady());
    scene.map->setZoomLevel(3);
    scene.map->setCenter(corner);
    QVERIFY(QTest::qWaitForWindowExposed(scene.window));
    const QList<QPair<QPoint, QColor>> quadrants = {
        {QPoint(128, 128), mapLayerTileColor(3, 3, 3)},
        {QPoint(384, 128), mapLayerTileColor(3, 4, 3)},
        {QPoint(128, 384), mapLayerTileColor(3, 3, 4)},
        {QPoint(384, 384), mapLayerTileColor(3, 4, 4)},
    };
    for (const auto &[point, color] : quadrants) {
        QTRY_COMPARE(grab(scene).pixelColor(point), color);
    }

    // Zoom 6: the tiles are 8 x 8 parts of the zoom-3 ones, whose colours show meanwhile.
    _server.setTileDelay(1500);
    scene.map->setZoomLevel(6);
    QImage image = grab(scene);
    for (const auto &[point, color] : quadrants) {
        QCOMPARE(image.pixelColor(point), color);
    }
    _server.setTileDelay(0);
    // Tile 6/31/31 lies just up-left of the centre.
    QTRY_COMPARE(grab(scene).pixelColor(QPoint(250, 250)), mapLayerTileColor(6, 31, 31));
    QCOMPARE(_server.tileRequestCount(6, 31, 31), 1);
}

// A tile its host failed comes once the host answers again, with no pan or zoom to ask for it.
void MapLayerTest::failedTileComesWhenItsHostAnswers()
{
    ZVRMap::setRetryTimings({50, 200});
    // Far from the other tests' tiles: nothing of this area is cached yet.
    const QGeoCoordinate corner = ZVRWebMercator::unproject(QPointF(301 * 256.0, 201 * 256.0), 9);
    LoopbackHttpServer::Response down;
    down.status = 503;
    _server.setTileResponse(9, 300, 200, down);
    MapLayerScene scene = load(QByteArrayLiteral("Map { objectName: \"map\"; anchors.fill: parent; color: \"black\";"
                                                 " plugin: Plugin { name: \"Zelvaro\" }"
                                                 " zoomLevel: 9 }"));
    QVERIFY(scene.map);
    for (const QVariant &type : scene.map->supportedMapTypes()) {
        if (type.value<ZVRMapType>().mapId == kMapLayerOsm) {
            scene.map->setActiveMapType(type.value<ZVRMapType>());
        }
    }
    QCOMPARE(scene.map->activeMapType().mapId, kMapLayerOsm);
    scene.map->setCenter(corner);
    QVERIFY(QTest::qWaitForWindowExposed(scene.window));
    QTRY_COMPARE(grab(scene).pixelColor(384, 384), mapLayerTileColor(9, 301, 201));
    // While its host is down the tile itself is missing: the background shows, or an ancestor
    // tile once one has come (the neighbour's parent may already have).
    QVERIFY(grab(scene).pixelColor(128, 128) != mapLayerTileColor(9, 300, 200));

    QTRY_VERIFY(_server.tileRequestCount(9, 300, 200) >= 2); // asked for again while down
    LoopbackHttpServer::Response up;
    up.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("image/png")));
    up.body = LoopbackHttpServer::tilePng(9, 300, 200);
    _server.setTileResponse(9, 300, 200, up);
    QTRY_COMPARE(grab(scene).pixelColor(128, 128), mapLayerTileColor(9, 300, 200));
    ZVRMap::setRetryTimings({});
}

// A marker sits on its anchor; a concave polygon leaves its notch empty; a line across 180
// takes the short way.
void MapLayerTest::itemsAndShapesDrawWhereTheyBelong()
{
    MapLayerScene scene = load(QByteArrayLiteral(R"(
        Map { objectName: "map"; anchors.fill: parent; color: "white"; zoomLevel: 6
            center: QtPositioning.coordinate(0, 180)
            MapQuickItem { coordinate: QtPositioning.coordinate(0, 180); anchorPoint: Qt.point(10, 10)
                sourceItem: Rectangle { width: 20; height: 20; color: "red" } }
            MapPolyline { line.width: 6; line.color: "lime"
                path: [ QtPositioning.coordinate(-5, 178), QtPositioning.coordinate(-5, -178) ] }
            MapPolygon { color: "blue"
                path: [ QtPositioning.coordinate(4, 176), QtPositioning.coordinate(4, 178),
                        QtPositioning.coordinate(2, 178), QtPositioning.coordinate(2, 177),
                        QtPositioning.coordinate(1, 177), QtPositioning.coordinate(1, 178),
                        QtPositioning.coordinate(0.5, 178), QtPositioning.coordinate(0.5, 176) ] }
        })"));
    QVERIFY(scene.map);
    QVERIFY(QTest::qWaitForWindowExposed(scene.window));
    const ZVRMap *map = scene.map;
    auto at = [map](double lat, double lon) { return map->fromCoordinate(QGeoCoordinate(lat, lon), false).toPoint(); };
    const QImage image = grab(scene);
    QCOMPARE(image.pixelColor(256, 256), QColor(Qt::red));
    QCOMPARE(image.pixelColor(256 + 8, 256 - 8), QColor(Qt::red));
    QCOMPARE(image.pixelColor(256 + 14, 256), QColor(Qt::white));
    // The line: on it near the seam, and nowhere the long way round.
    QCOMPARE(image.pixelColor(at(-5, 179.5)), QColor(Qt::green));
    QCOMPARE(image.pixelColor(at(-5, -179.5)), QColor(Qt::green));
    QCOMPARE(image.pixelColor(at(-5, 175)), QColor(Qt::white));
    // The polygon's arms are filled, its notch is not.
    QCOMPARE(image.pixelColor(at(3, 177.5)), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(at(0.75, 177.5)), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(at(1.5, 177.7)), QColor(Qt::white));
    QCOMPARE(image.pixelColor(at(1.5, 176.5)), QColor(Qt::blue));
}

void MapLayerTest::viewAndCameraCalls()
{
    MapLayerScene scene = load(QByteArrayLiteral("Map { objectName: \"map\"; width: 400; height: 300; zoomLevel: 10;"
                                                 " center: QtPositioning.coordinate(47, 8) }"),
                               400, 300);
    QVERIFY(scene.map);
    ZVRMap *map = scene.map;
    QVERIFY(QTest::qWaitForWindowExposed(scene.window));
    const QGeoCoordinate target(47.01, 8.02);
    map->alignCoordinateToPoint(target, QPointF(30, 40));
    const QPointF placed = map->fromCoordinate(target);
    QVERIFY(std::abs(placed.x() - 30) < 1e-6 && std::abs(placed.y() - 40) < 1e-6);
    map->pan(10, -5);
    const QPointF moved = map->fromCoordinate(target);
    QVERIFY(std::abs(moved.x() - 20) < 1e-6 && std::abs(moved.y() - 45) < 1e-6);
    QVERIFY(!map->toCoordinate(QPointF(-1, 10)).isValid());
    QVERIFY(std::isnan(map->fromCoordinate(QGeoCoordinate(10, 10)).x()));
    // Writing the visible region fits it; zoom stays within the limits.
    const QGeoRectangle region(QGeoCoordinate(47.6, 8.0), QGeoCoordinate(47.2, 9.0));
    map->setVisibleRegion(region);
    const QGeoRectangle seen = map->visibleRegion().boundingGeoRectangle();
    QVERIFY(seen.contains(region.topLeft()) && seen.contains(region.bottomRight()));
    map->setZoomLevel(40);
    QCOMPARE(map->zoomLevel(), 23.0);
    map->setZoomLevel(0);
    QCOMPARE(map->zoomLevel(), 2.0);
}

// A group's circle and rectangle: the fit holds both, and after a pan (moved, not repainted)
// they are still drawn at their coordinates.
void MapLayerTest::groupedShapesFitAndFollowPans()
{
    MapLayerScene scene = load(QByteArrayLiteral(R"(
        Map { objectName: "map"; anchors.fill: parent; color: "white"; zoomLevel: 3
            center: QtPositioning.coordinate(0, 0)
            MapItemGroup {
                MapCircle { objectName: "circle"; center: QtPositioning.coordinate(47.0, 8.0); radius: 2000
                    color: "blue"; border.width: 0 }
                MapRectangle { topLeft: QtPositioning.coordinate(47.05, 8.06); bottomRight: QtPositioning.coordinate(47.03, 8.09)
                    color: "red"; border.width: 0 }
            }
        })"));
    QVERIFY(scene.map);
    QVERIFY(QTest::qWaitForWindowExposed(scene.window));
    ZVRMap *map = scene.map;
    map->fitViewportToMapItems();
    QVERIFY(map->zoomLevel() > 10);
    const QGeoRectangle seen = map->visibleRegion().boundingGeoRectangle();
    QVERIFY(seen.contains(QGeoCoordinate(47.05, 8.09)));
    QVERIFY(seen.contains(QGeoCoordinate(47.0, 8.0).atDistanceAndAzimuth(1990, 225)));
    auto at = [map](double lat, double lon) { return map->fromCoordinate(QGeoCoordinate(lat, lon), false).toPoint(); };
    for (const QPoint &shift : {QPoint(0, 0), QPoint(7, -3), QPoint(-20, 11)}) {
        map->pan(shift.x(), shift.y());
        const QImage image = grab(scene);
        QCOMPARE(image.pixelColor(at(47.0, 8.0)), QColor(Qt::blue));
        QCOMPARE(image.pixelColor(at(47.04, 8.075)), QColor(Qt::red));
        QCOMPARE(image.pixelColor(at(47.04, 8.03)), QColor(Qt::white));
    }
}

// A page hides a map item by its own binding (a go-to circle after arrival): the next pan or
// zoom must not show it again; and an item that went off the view is drawn again on return.
void MapLayerTest::hiddenItemsStayHidden()
{
    MapLayerScene scene = load(QByteArrayLiteral(R"(
        Map { objectName: "map"; anchors.fill: parent; color: "white"; zoomLevel: 12
            center: QtPositioning.coordinate(47.0, 8.0)
            property bool shown: true
            MapCircle { objectName: "circle"; center: QtPositioning.coordinate(47.0, 8.0); radius: 300
                color: "blue"; border.width: 0; visible: parent.shown }
            MapQuickItem { objectName: "marker"; coordinate: QtPositioning.coordinate(47.0, 8.0); visible: parent.shown
                anchorPoint: Qt.point(2, 2); sourceItem: Rectangle { width: 4; height: 4; color: "red" } }
        })"));
    QVERIFY(scene.map);
    QVERIFY(QTest::qWaitForWindowExposed(scene.window));
    ZVRMap *map = scene.map;
    auto *circle = map->findChild<QQuickItem *>(QStringLiteral("circle"));
    auto *marker = map->findChild<QQuickItem *>(QStringLiteral("marker"));
    QVERIFY(circle && marker);
    auto at = [map](double lat, double lon) { return map->fromCoordinate(QGeoCoordinate(lat, lon), false).toPoint(); };

    // Off the view and back: drawn again.
    map->pan(3000, 0);
    map->pan(-3000, 0);
    QCOMPARE(grab(scene).pixelColor(at(47.0, 8.002)), QColor(Qt::blue));

    map->setProperty("shown", false);
    QVERIFY(!circle->isVisible() && !marker->isVisible());
    map->pan(15, -10);
    map->setZoomLevel(13);
    map->pan(3000, 0);
    map->pan(-3000, 0);
    QVERIFY2(!circle->isVisible(), "a pan or zoom showed the hidden circle");
    QVERIFY2(!marker->isVisible(), "a pan or zoom showed the hidden marker");
    QCOMPARE(grab(scene).pixelColor(at(47.0, 8.002)), QColor(Qt::white));
}

void MapLayerTest::itemViewRowsComeAndGo()
{
    MapLayerScene scene = load(QByteArrayLiteral(R"(
        Map { objectName: "map"; anchors.fill: parent; zoomLevel: 8; center: QtPositioning.coordinate(10, 10)
            property alias rows: rows
            function addRow(lat, lon) { rows.append({ lat: lat, lon: lon }) }
            function removeFirstRow() { rows.remove(0) }
            ListModel { id: rows
                ListElement { lat: 10.0; lon: 10.0 }
                ListElement { lat: 10.2; lon: 10.2 } }
            MapItemView { model: rows
                delegate: MapQuickItem { objectName: "row"; coordinate: QtPositioning.coordinate(lat, lon)
                    sourceItem: Rectangle { width: 4; height: 4 } } }
        })"));
    QVERIFY(scene.map);
    auto rowItems = [&scene] {
        int count = 0;
        for (QObject *item : scene.map->mapItems()) {
            count += item->objectName() == QLatin1String("row");
        }
        return count;
    };
    QTRY_COMPARE(rowItems(), 2);
    QObject *rows = scene.map->property("rows").value<QObject *>();
    QVERIFY(QMetaObject::invokeMethod(scene.map, "addRow", Q_ARG(QVariant, 10.1), Q_ARG(QVariant, 10.1)));
    QTRY_COMPARE(rowItems(), 3);
    QVERIFY(QMetaObject::invokeMethod(scene.map, "removeFirstRow"));
    QTRY_COMPARE(rowItems(), 2);
    // The items are drawn on the map, placed at their rows' coordinates.
    for (QObject *object : scene.map->mapItems()) {
        auto *item = qobject_cast<QQuickItem *>(object);
        if (item->objectName() == QLatin1String("row")) {
            QVERIFY(scene.map->isAncestorOf(item));
            QVERIFY(item->isVisible());
        }
    }
    QVERIFY(QMetaObject::invokeMethod(rows, "clear"));
    QTRY_COMPARE(rowItems(), 0);
}

// A fleet puts thousands of items on a map. They are drawn from layers of a few dozen, so a
// new one makes the scene graph rebuild one layer's nodes rather than all of them, and they
// still stack by their z: the red ones, above, cover the blue ones at the same place.
void MapLayerTest::manyItemsStackInLayers()
{
    MapLayerScene scene = load(QByteArrayLiteral(R"(
        Map { objectName: "map"; anchors.fill: parent; color: "white"; zoomLevel: 12
            center: QtPositioning.coordinate(47.0, 8.0)
            function addRow(top) { rows.append({ top: top }) }
            ListModel { id: rows }
            MapItemView { model: rows
                delegate: MapQuickItem { objectName: "row"; coordinate: QtPositioning.coordinate(47.0, 8.0)
                    z: top ? 2 : 1; anchorPoint: Qt.point(5, 5)
                    sourceItem: Rectangle { width: 10; height: 10; color: top ? "red" : "blue" } } }
        })"));
    QVERIFY(scene.map);
    QVERIFY(QTest::qWaitForWindowExposed(scene.window));
    const int before = int(scene.map->childItems().size());
    constexpr int kRows = 400;
    for (int i = 0; i < kRows; ++i) {
        // Red first, so insertion order alone would put the blue ones above.
        QVERIFY(QMetaObject::invokeMethod(scene.map, "addRow", Q_ARG(QVariant, i < kRows / 2)));
    }
    int placed = 0;
    for (QObject *item : scene.map->mapItems()) {
        if (item->objectName() == QLatin1String("row")) {
            QVERIFY(scene.map->isAncestorOf(qobject_cast<QQuickItem *>(item)));
            ++placed;
        }
    }
    QCOMPARE(placed, kRows);
    QVERIFY2(scene.map->childItems().size() - before <= 2 * (kRows / 2 / 32 + 1),
             qPrintable(QString::number(scene.map->childItems().size())));
    const QPoint at = scene.map->fromCoordinate(QGeoCoordinate(47.0, 8.0), false).toPoint();
    QCOMPARE(grab(scene).pixelColor(at), QColor(Qt::red));
}

void MapLayerTest::unknownPluginShowsNoTiles()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No geo-service plugin named"));
    MapLayerScene scene = load(QByteArrayLiteral("Map { objectName: \"map\"; anchors.fill: parent;"
                                                 " plugin: Plugin { name: \"osm\" } }"));
    QVERIFY(scene.map);
    QVERIFY(!scene.map->mapReady());
    QVERIFY(scene.map->supportedMapTypes().isEmpty());
}

QTEST_MAIN(MapLayerTest)
#include "MapLayerTest.moc"
