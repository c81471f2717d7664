#include "VehicleHostHooks.h"

#include "Autotune.h"
#include "FirmwarePlugin.h"
#include "PlanManager.h"
#include "Vehicle.h"

#include <QtCore/QPointer>

namespace {

// Asked each time, not captured: a vehicle's firmware plugin follows its firmware type.
void installPlanTransferHooks()
{
    PlanManager::setHooksProvider([](VehicleServiceHost *host) {
        PlanTransferHooks hooks;
        auto *vehicle = dynamic_cast<Vehicle *>(host);
        if (!vehicle) {
            return hooks;
        }
        QPointer<Vehicle> guarded(vehicle);
        hooks.homeIsMissionItemZero = [guarded] {
            FirmwarePlugin *plugin = guarded ? guarded->firmwarePlugin() : nullptr;
            return plugin && plugin->sendHomePositionToVehicle();
        };
        hooks.setHomePosition = [guarded](const QGeoCoordinate &home) {
            if (guarded) {
                QGeoCoordinate homeCoord = home;
                guarded->_setHomePosition(homeCoord);
            }
        };
        hooks.flyingMission = [guarded] {
            FirmwarePlugin *plugin = guarded ? guarded->firmwarePlugin() : nullptr;
            return plugin && plugin->flightMode(guarded->baseMode(), guarded->customMode()) == plugin->missionFlightMode();
        };
        return hooks;
    });
}

void installFirmwarePluginFactories()
{
    FirmwarePlugin::DefaultObjectFactories factories;
    factories.autotune = [](Vehicle *vehicle) -> Autotune * { return new Autotune(vehicle); };
    factories.sendOnPrimaryLink = [](Vehicle *vehicle, const VehicleServiceHost::MessageEncoder &encode) {
        return vehicle->sendMessage(encode);
    };
    FirmwarePlugin::setDefaultObjectFactories(factories);
}

} // namespace

void VehicleHostHooks::install()
{
    static const bool installed = [] {
        installPlanTransferHooks();
        installFirmwarePluginFactories();
        return true;
    }();
    Q_UNUSED(installed);
}
