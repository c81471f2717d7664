#pragma once

#include "AppSettings.h"
#include "BrantelModCorePlugin.h"
#include "CredentialStore.h"
#include "FirmwarePlugin.h"
#include "FirmwarePluginManager.h"
#include "MissionCommandTree.h"
#include "FirmwarePlugins.h"
#include "GeoFenceController.h"
#include "MissionController.h"
#include "MultiVehicleManager.h"
#include "PlanMasterController.h"
#include "PlanPatterns.h"
#include "QmlObjectListModel.h"
#include "RallyPointController.h"
#include "SettingsManager.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QList>
#include <QtCore/QVariant>

#include <mavlink.h>

// The offline plan the plan-item targets load into, for that firmware and vehicle type. It is
// made once at set-up and lives for the whole run.
inline PlanMasterController *makeOfflineFuzzPlan(MAV_AUTOPILOT firmware, MAV_TYPE vehicleType)
{
    CredentialStore::instance()->setKeychainEnabled(false);
    FirmwarePlugin::setLatestStableCheckEnabled(false);
    FirmwarePluginManager::instance()->addFactories(FirmwarePlugins::factories());
    MissionCommandTree::instance()->setFirmwareSource(FirmwarePluginManager::missionCommandSource());
    SettingsManager::instance()->init();
    MultiVehicleManager::instance()->init();
    AppSettings *settings = SettingsManager::instance()->appSettings();
    settings->disableAllPersistence()->setRawValue(true);
    settings->offlineEditingFirmwareClass()->setRawValue(int(firmware));
    settings->offlineEditingVehicleClass()->setRawValue(int(vehicleType));
    BrantelModCorePlugin::instance()->setPlanPatterns(PlanPatterns::kinds());
    auto *plan = new PlanMasterController();
    plan->setFlyView(false);
    return plan;
}

// Puts an offline plan back as it was at set-up after each input, so every input starts from
// the same state: the offline settings a loaded file wrote, the items, and the global
// altitude frame. An input that changed nothing (a file that failed before any section was
// read) costs no reset.
//
// A plan retires the item list it replaces and deletes it a second later on a timer, which the
// fuzz loop never runs: the lists would pile up, each still listening to the vehicle and the
// settings, and every input would be slower than the last. They are deleted here instead, with
// the run's pending one-shot timers (none of which the loop would ever fire).
class OfflineFuzzPlanReset
{
public:
    explicit OfflineFuzzPlanReset(PlanMasterController *plan)
        : _plan(plan)
    {
        AppSettings *settings = SettingsManager::instance()->appSettings();
        _firmwareClass = settings->offlineEditingFirmwareClass()->rawValue();
        _vehicleClass = settings->offlineEditingVehicleClass()->rawValue();
        _cruiseSpeed = settings->offlineEditingCruiseSpeed()->rawValue();
        _hoverSpeed = settings->offlineEditingHoverSpeed()->rawValue();
        MissionController *mission = plan->missionController();
        _altitudeFrame = mission->globalAltitudeFrame();
        for (QmlObjectListModel *list : mission->findChildren<QmlObjectListModel *>(Qt::FindDirectChildrenOnly)) {
            if (list != mission->visualItems()) {
                _ownLists.append(list);
            }
        }
        _items = mission->visualItems();
    }

    void operator()()
    {
        MissionController *mission = _plan->missionController();
        AppSettings *settings = SettingsManager::instance()->appSettings();
        const bool untouched = mission->visualItems() == _items && !mission->containsItems()
            && !_plan->geoFenceController()->containsItems() && !_plan->rallyPointController()->containsItems()
            && _plan->currentPlanFile().isEmpty() && mission->globalAltitudeFrame() == _altitudeFrame
            && settings->offlineEditingFirmwareClass()->rawValue() == _firmwareClass
            && settings->offlineEditingVehicleClass()->rawValue() == _vehicleClass
            && settings->offlineEditingCruiseSpeed()->rawValue() == _cruiseSpeed
            && settings->offlineEditingHoverSpeed()->rawValue() == _hoverSpeed;
        if (!untouched) {
            settings->offlineEditingFirmwareClass()->setRawValue(_firmwareClass);
            settings->offlineEditingVehicleClass()->setRawValue(_vehicleClass);
            settings->offlineEditingCruiseSpeed()->setRawValue(_cruiseSpeed);
            settings->offlineEditingHoverSpeed()->setRawValue(_hoverSpeed);
            // After the settings: emptying the plan makes the vehicle follow them again.
            _plan->removeAll();
            mission->setGlobalAltitudeFrame(_altitudeFrame);
            _items = mission->visualItems();
        }
        for (QmlObjectListModel *list : mission->findChildren<QmlObjectListModel *>(Qt::FindDirectChildrenOnly)) {
            if (list != _items && !_ownLists.contains(list)) {
                list->clearAndDeleteContents();
                delete list;
            }
        }
        // The one-shot timers that would have deleted them. An input that leaves memory behind
        // makes libFuzzer run it again with a leak check over the whole heap.
        if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance()) {
            const QObjectList timers = dispatcher->children();
            for (QObject *timer : timers) {
                if (qstrcmp(timer->metaObject()->className(), "QSingleShotTimer") == 0) {
                    delete timer;
                }
            }
        }
    }

private:
    PlanMasterController *_plan;
    QmlObjectListModel *_items = nullptr;
    QList<QmlObjectListModel *> _ownLists;
    QVariant _firmwareClass;
    QVariant _vehicleClass;
    QVariant _cruiseSpeed;
    QVariant _hoverSpeed;
    PlanAltitude::AltitudeFrame _altitudeFrame;
};
