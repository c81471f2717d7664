// The QML map layer, offscreen on the software renderer at 1280x720: panning one pixel a
// frame over tiles in memory with 1000 markers and 20 lines of 200 points; the same pan on a
// FlightMap with 1000 ADS-B aircraft and a 2000-point trajectory; then a cold view (a fresh
// QML engine, the tile server stopped) whole from the cache database.
#include "LoopbackHttpServer.h"
#include "QmlControlsRegistration.h"
#include "SettingsManager.h"
#include "UrlFactory.h"
#include "ZVRLocationRegistration.h"
#include "ZVRMap.h"
#include "ZVRMapEngine.h"
#include "ZVRWebMercator.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickWindow>

#include <cstdio>
#include <memory>
#include "TestSourceTree.h"

Q_IMPORT_QML_PLUGIN(Zelvaro_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_FlightMapPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_FlyViewPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_PlanViewPlugin)

namespace {

constexpr int kMapLayerBenchOsm = 37;

bool mapLayerBenchReport(const char *what, double value, const char *unit, double limit, bool atLeast)
{
    const bool ok = atLeast ? value >= limit : value <= limit;
    std::printf("%-44s %12.1f %s (%s %.0f) %s\n", what, value, unit, atLeast ? ">=" : "<=", limit, ok ? "ok" : "SLOW");
    return ok;
}

const char *const kMapLayerBenchQml = R"(
import QtQuick
import QtQuick.Window
import QtPositioning
import ZVR.Location 1.0
Window { width: 1280; height: 720; visible: true
    Map { objectName: "map"; anchors.fill: parent; zoomLevel: 12; center: QtPositioning.coordinate(47.4, 8.5)
        plugin: Plugin { name: "Zelvaro" }
        MapItemView { model: %1
            delegate: MapQuickItem { coordinate: QtPositioning.coordinate(47.3 + (index % 40) * 0.005, 8.35 + Math.floor(index / 40) * 0.012)
                anchorPoint: Qt.point(4, 4); sourceItem: Rectangle { width: 8; height: 8; color: "red" } } }
        MapItemView { model: %2
            delegate: MapPolyline { line.width: 2; line.color: "blue"
                path: { let p = []; for (let i = 0; i < 200; i++) p.push(QtPositioning.coordinate(47.3 + index * 0.01 + Math.sin(i / 10) * 0.004, 8.35 + i * 0.0015)); return p } } }
    }
})";

// The flight map as the fly view uses it: traffic icons with labels and a long trajectory.
const char *const kMapLayerBenchFlightMapQml = R"(
import QtQuick
import QtQuick.Window
import QtPositioning
import ZVR.Location 1.0
import Zelvaro.FlightMap
Window { width: 1280; height: 720; visible: true
    FlightMap { objectName: "map"; anchors.fill: parent; zoomLevel: 12; center: QtPositioning.coordinate(47.4, 8.5)
        MapItemView { model: 1000
            delegate: ADSBVehicleMapItem { coordinate: QtPositioning.coordinate(47.3 + (index % 40) * 0.005, 8.35 + Math.floor(index / 40) * 0.012)
                heading: index % 360; altitude: 100 + index; callsign: "ZV" + index } }
        MapPolyline { line.width: 3; line.color: "orange"
            path: { let p = []; for (let i = 0; i < 2000; i++) p.push(QtPositioning.coordinate(47.3 + Math.sin(i / 50) * 0.05, 8.35 + i * 0.00015)); return p } }
    }
})";

struct MapLayerBenchScene
{
    std::unique_ptr<QObject> root;
    QQuickWindow *window = nullptr;
    ZVRMap *map = nullptr;
};

MapLayerBenchScene mapLayerBenchLoadText(QQmlEngine *engine, const QByteArray &text)
{
    QQmlComponent component(engine);
    component.setData(text, QUrl(QStringLiteral("qrc:/MapLayerBench.qml")));
    MapLayerBenchScene scene;
    scene.root.reset(component.create());
    if (!scene.root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return scene;
    }
    scene.window = qobject_cast<QQuickWindow *>(scene.root.get());
    scene.map = scene.root->findChild<ZVRMap *>(QStringLiteral("map"));
    for (const QVariant &value : scene.map->supportedMapTypes()) {
        if (value.value<ZVRMapType>().mapId == kMapLayerBenchOsm) {
            scene.map->setActiveMapType(value.value<ZVRMapType>());
        }
    }
    return scene;
}

MapLayerBenchScene mapLayerBenchLoad(QQmlEngine *engine, int markers, int lines)
{
    return mapLayerBenchLoadText(engine, QString::fromUtf8(kMapLayerBenchQml).arg(markers).arg(lines).toUtf8());
}

// Pans one pixel a frame for half a tile, within the tiles already held; frames per second.
double mapLayerBenchPan(const MapLayerBenchScene &scene)
{
    constexpr int frames = 120;
    scene.window->grabWindow();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < frames; ++i) {
        scene.map->pan(1, 0);
        scene.window->grabWindow();
    }
    return frames / (timer.nsecsElapsed() / 1e9);
}

// True once every tile under the view is held by the map.
bool mapLayerBenchWhole(const ZVRMap *map)
{
    const ZVRWebMercator::Viewport view = map->viewport();
    const int zt = ZVRWebMercator::tileZoom(view.zoom);
    for (const ZVRWebMercator::Tile &tile : ZVRWebMercator::viewportTiles(view, zt, 0)) {
        if (!map->holdsTile(ZVRTileAddress{map->activeMapType().mapId, tile.x, tile.y, tile.zoom, 1})) {
            return false;
        }
    }
    return true;
}

bool mapLayerBenchWait(const ZVRMap *map, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!mapLayerBenchWhole(map)) {
        if (timer.elapsed() > timeoutMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("XDG_CACHE_HOME", dir.path().toUtf8());
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("ZelvaroBench"));
    QCoreApplication::setApplicationName(QStringLiteral("MapLayerBench"));
    SettingsManager::instance()->init();
    ZVRLocation::registerQmlTypes();
    LoopbackHttpServer server;
    server.serveTiles();
    if (!server.start()) {
        return 1;
    }
    UrlFactory::setHostOverrideForTest(kMapLayerBenchOsm, server.url(QString()));

    bool ok = true;
    {
        QQmlEngine engine;
        MapLayerBenchScene scene = mapLayerBenchLoad(&engine, 1000, 20);
        if (!scene.map || !mapLayerBenchWait(scene.map, 20000)) {
            std::fprintf(stderr, "the first view never came whole\n");
            return 1;
        }
        ok &= mapLayerBenchReport("pan 1 px/frame, 1000 markers, 20 lines", mapLayerBenchPan(scene), "frames/s", 60, true);
    }
    {
        QQmlEngine engine;
        QmlControls::registerQmlTypes();
        engine.addImportPath(QStringLiteral("qrc:/qml"));
        engine.addImportPath(zvrSourcePath(QStringLiteral(ZVR_QML_STUBS_DIR)));
        MapLayerBenchScene scene = mapLayerBenchLoadText(&engine, kMapLayerBenchFlightMapQml);
        if (!scene.map || !mapLayerBenchWait(scene.map, 20000)) {
            std::fprintf(stderr, "the flight map's first view never came whole\n");
            return 1;
        }
        ok &= mapLayerBenchReport("FlightMap pan, 1000 ADS-B, 2000-pt trajectory", mapLayerBenchPan(scene), "frames/s", 60,
                                  true);
    }
    server.stop();
    {
        QQmlEngine engine;
        QElapsedTimer timer;
        timer.start();
        MapLayerBenchScene scene = mapLayerBenchLoad(&engine, 0, 0);
        if (!scene.map || !mapLayerBenchWait(scene.map, 5000)) {
            std::fprintf(stderr, "the cold view never came whole from the cache\n");
            return 1;
        }
        scene.window->grabWindow();
        ok &= mapLayerBenchReport("cold view whole from the database", timer.nsecsElapsed() / 1e6, "ms", 300, false);
    }
    ZVRMapEngine::instance()->shutdown();
    return ok ? 0 : 1;
}
