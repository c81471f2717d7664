#include "CorePluginValueGridHost.h"

#include "AppMessages.h"
#include "MultiVehicleManager.h"
#include "Vehicle.h"
#include "ZVRCorePlugin.h"

#include <QtCore/QCoreApplication>

CorePluginValueGridHost::CorePluginValueGridHost(ZVRCorePlugin *plugin)
    : FactValueGridHost(plugin)
    , _plugin(plugin)
{
}

FactGroup *CorePluginValueGridHost::activeVehicle() const
{
    // Connected on first use: the plugin, and with it this host, exists before the vehicles.
    _connectVehicleManager();
    MultiVehicleManager *manager = MultiVehicleManager::instance();
    Vehicle *vehicle = manager->activeVehicle() ? manager->activeVehicle() : manager->offlineEditingVehicle();
    _watchVehicle(vehicle);
    return vehicle;
}

int CorePluginValueGridHost::vehicleType(FactGroup *vehicle) const
{
    if (auto *mavlinkVehicle = qobject_cast<Vehicle *>(vehicle)) {
        return static_cast<int>(mavlinkVehicle->vehicleType());
    }
    return FactValueGridHost::vehicleType(vehicle);
}

void CorePluginValueGridHost::_connectVehicleManager() const
{
    if (_vehicleManagerConnected) {
        return;
    }
    _vehicleManagerConnected = true;
    auto *self = const_cast<CorePluginValueGridHost *>(this);
    connect(MultiVehicleManager::instance(), &MultiVehicleManager::activeVehicleChanged, self, [self](Vehicle *vehicle) {
        self->_watchVehicle(vehicle);
        emit self->activeVehicleChanged(vehicle);
    });
}

void CorePluginValueGridHost::_watchVehicle(FactGroup *vehicle) const
{
    auto *mavlinkVehicle = qobject_cast<Vehicle *>(vehicle);
    if (!mavlinkVehicle) {
        return;
    }
    auto *self = const_cast<CorePluginValueGridHost *>(this);
    // UniqueConnection: a vehicle seen again is not watched twice.
    connect(mavlinkVehicle, &Vehicle::vehicleTypeChanged, self, &CorePluginValueGridHost::_emitVehicleTypeChanged,
            Qt::UniqueConnection);
}

void CorePluginValueGridHost::_emitVehicleTypeChanged()
{
    if (auto *vehicle = qobject_cast<Vehicle *>(sender())) {
        emit vehicleTypeChanged(vehicle);
    }
}

void CorePluginValueGridHost::createDefaultSettings(FactValueGrid *grid)
{
    if (_plugin) {
        _plugin->factValueGridCreateDefaultSettings(grid);
    }
}

QStringList CorePluginValueGridHost::builtInPresetNames(FactValueGrid *grid) const
{
    return _plugin ? _plugin->factValueGridBuiltInPresetNames(grid) : QStringList();
}

bool CorePluginValueGridHost::applyBuiltInPreset(FactValueGrid *grid, const QString &name)
{
    return _plugin && _plugin->factValueGridApplyBuiltInPreset(grid, name);
}

void CorePluginValueGridHost::showAppMessage(const QString &message, const QString &title)
{
    if (!AppMessages::showAppMessage(message, title)) {
        FactValueGridHost::showAppMessage(message, title);
    }
}

#include "moc_CorePluginValueGridHost.cpp"
