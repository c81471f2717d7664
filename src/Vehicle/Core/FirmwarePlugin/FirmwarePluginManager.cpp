#include "FirmwarePluginManager.h"

#include "FirmwarePlugin.h"
#include "FirmwarePluginFactory.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>

ZVR_LOGGING_CATEGORY(FirmwarePluginManagerLog, "FirmwarePlugin.FirmwarePluginManager")

namespace {
FirmwarePluginManager *s_firmwarePluginManager = nullptr;
bool s_destroyed = false;
}

FirmwarePluginManager *FirmwarePluginManager::instance()
{
    if (!s_firmwarePluginManager && !s_destroyed) {
        s_firmwarePluginManager = new FirmwarePluginManager();
        qAddPostRoutine([] {
            delete s_firmwarePluginManager;
            s_firmwarePluginManager = nullptr;
            s_destroyed = true;
        });
    }
    return s_firmwarePluginManager;
}

FirmwarePluginManager::FirmwarePluginManager(QObject *parent)
    : QObject(parent)
{
    qCDebug(FirmwarePluginManagerLog) << this;
}

FirmwarePluginManager::~FirmwarePluginManager() = default;

QList<ZVRMAVLink::FirmwareClass_t> FirmwarePluginManager::supportedFirmwareClasses()
{
    if (_supportedFirmwareClasses.isEmpty()) {
        for (const FirmwarePluginFactory *factory : FirmwarePluginFactoryRegister::instance()->pluginFactories()) {
            _supportedFirmwareClasses.append(factory->supportedFirmwareClasses());
        }
        _supportedFirmwareClasses.append(ZVRMAVLink::FirmwareClassGeneric);
    }
    return _supportedFirmwareClasses;
}

QList<ZVRMAVLink::VehicleClass_t> FirmwarePluginManager::supportedVehicleClasses(ZVRMAVLink::FirmwareClass_t firmwareClass)
{
    if (const FirmwarePluginFactory *factory = _findPluginFactory(firmwareClass)) {
        return factory->supportedVehicleClasses();
    }
    if (firmwareClass != ZVRMAVLink::FirmwareClassGeneric) {
        qCWarning(FirmwarePluginManagerLog) << "Request for unknown firmware plugin factory" << firmwareClass;
        return {};
    }
    QList<ZVRMAVLink::VehicleClass_t> vehicleClasses = ZVRMAVLink::allVehicleClasses();
    vehicleClasses.removeAll(ZVRMAVLink::VehicleClassGeneric);
    return vehicleClasses;
}

FirmwarePlugin *FirmwarePluginManager::firmwarePluginForAutopilot(MAV_AUTOPILOT autopilotType, MAV_TYPE vehicleType)
{
    if (FirmwarePluginFactory *factory = _findPluginFactory(static_cast<ZVRMAVLink::FirmwareClass_t>(autopilotType))) {
        if (FirmwarePlugin *plugin = factory->firmwarePluginForAutopilot(autopilotType, vehicleType)) {
            return plugin;
        }
    }
    if (!_genericFirmwarePlugin) {
        _genericFirmwarePlugin = new FirmwarePlugin(this);
    }
    return _genericFirmwarePlugin;
}

FirmwarePluginFactory *FirmwarePluginManager::_findPluginFactory(ZVRMAVLink::FirmwareClass_t firmwareClass)
{
    for (FirmwarePluginFactory *factory : FirmwarePluginFactoryRegister::instance()->pluginFactories()) {
        if (factory->supportedFirmwareClasses().contains(firmwareClass)) {
            return factory;
        }
    }
    return nullptr;
}

#include "moc_FirmwarePluginManager.cpp"
