#pragma once

#include "../../Vehicle/VehicleTestSupport.h"

#include "AppSettings.h"
#include "BrantelModCorePlugin.h"
#include "MissionCommandTree.h"
#include "MissionController.h"
#include "MissionItem.h"
#include "PlanMasterController.h"
#include "PlanPatterns.h"
#include "QmlObjectListModel.h"
#include "SettingsManager.h"
#include "SimpleMissionItem.h"
#include "Vehicle.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>

#include <memory>

// Offline plans on the real command catalogue and firmware plugins, with settings in a
// temporary folder.
namespace PlanTestSupport {

// The core plugin gets the pattern kinds, and the command catalogue what the firmware plugins
// say, as the application hands them at start, before any test builds a plan: as soon as the
// application object exists.
inline void handPlanPatterns()
{
    BrantelModCorePlugin::instance()->setPlanPatterns(PlanPatterns::kinds());
    MissionCommandTree::instance()->setFirmwareSource(FirmwarePluginManager::missionCommandSource());
}
Q_COREAPP_STARTUP_FUNCTION(handPlanPatterns)

// Runs the event loop a few turns without waiting: each turn delivers what the one before
// queued (rebuilds behind queued signals, deleteLater), so the plan is quiet afterwards.
inline void runQueued(int turns = 5)
{
    for (int turn = 0; turn < turns; ++turn) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

inline bool initEnvironment(const QTemporaryDir &settingsDir)
{
    if (!VehicleTestSupport::initEnvironment(settingsDir)) {
        return false;
    }
    // Nothing a test does is kept for the next run.
    SettingsManager::instance()->appSettings()->disableAllPersistence()->setRawValue(true);
    return true;
}

// The offline-editing settings the master controller's vehicle follows.
inline void setOfflineVehicle(MAV_AUTOPILOT firmware, MAV_TYPE type)
{
    AppSettings *settings = SettingsManager::instance()->appSettings();
    settings->offlineEditingFirmwareClass()->setRawValue(int(firmware));
    settings->offlineEditingVehicleClass()->setRawValue(int(type));
}

// A plan master controller whose offline vehicle is that firmware and type.
inline std::unique_ptr<PlanMasterController> offlinePlan(MAV_AUTOPILOT firmware, MAV_TYPE type)
{
    setOfflineVehicle(firmware, type);
    auto controller = std::make_unique<PlanMasterController>();
    controller->setFlyView(false);
    return controller;
}

// Keeps the plan's flight path segments from asking the terrain service: no tile is fetched.
inline void dropTerrainPathQueries(PlanMasterController *plan)
{
    plan->setTerrainPathRequester([](TerrainPathQuery *, const QGeoCoordinate &, const QGeoCoordinate &) {});
}

// A list of plain simple items as a loaded mission holds them, one per mission item.
inline void appendAsItems(QmlObjectListModel &visualItems, PlanMasterController *plan,
                          const QList<MissionItem *> &missionItems)
{
    for (MissionItem *missionItem : missionItems) {
        visualItems.append(new SimpleMissionItem(plan, false, *missionItem));
    }
}

inline QList<int> commands(const QList<MissionItem *> &items)
{
    QList<int> result;
    for (const MissionItem *item : items) {
        result.append(int(item->command()));
    }
    return result;
}

inline QList<int> sequenceNumbers(const QList<MissionItem *> &items)
{
    QList<int> result;
    for (const MissionItem *item : items) {
        result.append(item->sequenceNumber());
    }
    return result;
}

} // namespace PlanTestSupport
