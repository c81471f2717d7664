#pragma once

#include "AppSettings.h"
#include "CredentialStore.h"
#include "FirmwarePlugin.h"
#include "MultiVehicleManager.h"
#include "PlanMasterController.h"
#include "SettingsManager.h"

#include <mavlink.h>

// The offline plan the plan-item targets load into, for that firmware and vehicle type. It is
// made once at set-up and lives for the whole run.
inline PlanMasterController *makeOfflineFuzzPlan(MAV_AUTOPILOT firmware, MAV_TYPE vehicleType)
{
    CredentialStore::instance()->setKeychainEnabled(false);
    FirmwarePlugin::setLatestStableCheckEnabled(false);
    SettingsManager::instance()->init();
    MultiVehicleManager::instance()->init();
    AppSettings *settings = SettingsManager::instance()->appSettings();
    settings->disableAllPersistence()->setRawValue(true);
    settings->offlineEditingFirmwareClass()->setRawValue(int(firmware));
    settings->offlineEditingVehicleClass()->setRawValue(int(vehicleType));
    auto *plan = new PlanMasterController();
    plan->setFlyView(false);
    return plan;
}
