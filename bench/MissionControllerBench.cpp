// An offline multirotor plan of 1000 waypoints under the application object: inserting them
// one by one (target <= 2 s), and moving one waypoint until the coalesced flight status
// recalculation has run (median of 20, target <= 10 ms).

#include "BenchSupport.h"
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>

#include <algorithm>
#include <cstdio>

#include "AppSettings.h"
#include "FirmwarePluginManager.h"
#include "MissionCommandTree.h"
#include "FirmwarePlugins.h"
#include "FlightPathSegment.h"
#include "MissionController.h"
#include "MultiVehicleManager.h"
#include "PlanMasterController.h"
#include "QmlObjectListModel.h"
#include "SettingsManager.h"
#include "SimpleMissionItem.h"
#include "TerrainTestTiles.h"
#include "ZVRApplication.h"
#include "ZVRCommandLineParser.h"

namespace {

constexpr int kWaypointCount = 1000;
constexpr int kMoves = 20;
const QGeoCoordinate kBenchHome(47.0, 8.0, 0.0);

QGeoCoordinate waypointAt(int index)
{
    // A zigzag inside two elevation cells, so every height asked is held.
    return kBenchHome.atDistanceAndAzimuth(20.0 + (index % 50) * 10.0, index % 2 ? 80.0 : 100.0)
        .atDistanceAndAzimuth((index / 50) * 10.0, 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir settingsDir;
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    ZVRCommandLineParser::CommandLineParseResult args;
    ZVRApplication app(argc, argv, args);
    FirmwarePluginManager::instance()->addFactories(FirmwarePlugins::factories());
    MissionCommandTree::instance()->setFirmwareSource(FirmwarePluginManager::missionCommandSource());
    SettingsManager::instance()->init();
    SettingsManager::instance()->appSettings()->disableAllPersistence()->setRawValue(true);
    MultiVehicleManager::instance()->init();
    SettingsManager::instance()->appSettings()->offlineEditingFirmwareClass()->setRawValue(int(MAV_AUTOPILOT_PX4));
    SettingsManager::instance()->appSettings()->offlineEditingVehicleClass()->setRawValue(int(MAV_TYPE_QUADROTOR));
    // Item heights come from held tiles.
    for (double north = -0.01; north <= 0.03; north += 0.005) {
        for (double east = -0.01; east <= 0.02; east += 0.005) {
            TerrainTestTiles::holdFlatTile(QGeoCoordinate(kBenchHome.latitude() + north, kBenchHome.longitude() + east),
                                           0);
        }
    }

    double insertSeconds = 0.0;
    double moveMedianMs = 0.0;
    {
        PlanMasterController plan;
        // No terrain is fetched: path queries go nowhere.
        plan.setTerrainPathRequester([](TerrainPathQuery *, const QGeoCoordinate &, const QGeoCoordinate &) {});
        plan.setFlyView(false);
        MissionController *mission = plan.missionController();
        mission->start(false);
        mission->setHomePosition(kBenchHome);

        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kWaypointCount; ++i) {
            mission->insertSimpleMissionItem(waypointAt(i), -1);
        }
        QCoreApplication::processEvents();
        insertSeconds = timer.elapsed() / 1000.0;

        QList<double> moves;
        auto *moved = mission->visualItems()->value<SimpleMissionItem>(kWaypointCount / 2);
        for (int round = 0; round < kMoves; ++round) {
            QEventLoop loop;
            const QMetaObject::Connection done =
                QObject::connect(mission, &MissionController::missionTimeChanged, &loop, &QEventLoop::quit);
            QTimer::singleShot(5000, &loop, &QEventLoop::quit);
            timer.restart();
            moved->setCoordinate(waypointAt(kWaypointCount / 2).atDistanceAndAzimuth(1.0 + round, 45.0));
            loop.exec();
            moves.append(timer.nsecsElapsed() / 1e6);
            QObject::disconnect(done);
        }
        moveMedianMs = median(moves);
    }

    std::printf("MissionControllerBench: %d waypoints inserted in %.3f s (target <= 2 s); move to recalculated "
                "statistics median %.3f ms (target <= 10 ms)\n",
                kWaypointCount, insertSeconds, moveMedianMs);
    app.shutdown();
    return insertSeconds <= 2.0 && moveMedianMs <= 10.0 ? 0 : 2;
}
