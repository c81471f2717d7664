#pragma once

#include "CredentialStore.h"
#include "FirmwarePlugin.h"
#include "FirmwarePluginManager.h"
#include "FirmwarePlugins.h"
#include "MultiVehicleManager.h"
#include "SettingsManager.h"
#include "Vehicle.h"
#include "VehicleMessageRouter.h"
#include "VehicleServices.h"

#include <sanitizer/lsan_interface.h>

#include <mavlink.h>

// Vehicles for the targets that hand a vehicle's messages to what listens inside it: offline
// vehicles (id 0, no link; what they send goes nowhere) with the services given. Their connect
// sequence, which needs a vehicle that answers, is taken as done.
namespace VehicleFuzzSupport {

// The application's singletons, the vehicle manager and its offline vehicle, for the whole run.
inline void initEnvironment()
{
    __lsan_disable();
    CredentialStore::instance()->setKeychainEnabled(false);
    FirmwarePlugin::setLatestStableCheckEnabled(false);
    FirmwarePluginManager::instance()->addFactories(FirmwarePlugins::factories());
    SettingsManager::instance()->init();
    MultiVehicleManager::instance()->init();
    __lsan_enable();
}

inline Vehicle *makeVehicle(MAV_AUTOPILOT autopilot, MAV_TYPE type, const VehicleServices &services = {})
{
    auto *vehicle = new Vehicle(autopilot, type, nullptr, services);
    emit vehicle->initialConnectComplete();
    return vehicle;
}

// A vehicle for the whole run, made at set-up; the first vehicle also builds what all share.
inline Vehicle *makeRunVehicle(MAV_AUTOPILOT autopilot, MAV_TYPE type, const VehicleServices &services = {})
{
    __lsan_disable();
    Vehicle *vehicle = makeVehicle(autopilot, type, services);
    __lsan_enable();
    return vehicle;
}

// The message as the vehicle's intake hands it on: to its handlers by id, then to everyone
// listening to the vehicle.
inline void deliver(Vehicle *vehicle, const mavlink_message_t &message)
{
    vehicle->messageRouter()->dispatch(nullptr, message);
    emit vehicle->mavlinkMessageReceived(message);
}

} // namespace VehicleFuzzSupport
