#include "FirmwarePluginManager.h"

#include "APMFirmwarePlugin.h"
#include "FirmwarePlugin.h"
#include "PX4FirmwarePlugin.h"

#include <QtCore/QCoreApplication>

namespace {
FirmwarePluginManager *s_instance = nullptr;
}

FirmwarePluginManager *FirmwarePluginManager::instance()
{
    if (!s_instance) {
        s_instance = new FirmwarePluginManager();
        qAddPostRoutine([] {
            delete s_instance;
            s_instance = nullptr;
        });
    }
    return s_instance;
}

FirmwarePluginManager::FirmwarePluginManager(QObject *parent)
    : QObject(parent)
{
}

FirmwarePluginManager::~FirmwarePluginManager() = default;

FirmwarePlugin *FirmwarePluginManager::firmwarePluginForAutopilot(MAV_AUTOPILOT autopilotType, MAV_TYPE vehicleType)
{
    Q_UNUSED(vehicleType);
    switch (autopilotType) {
    case MAV_AUTOPILOT_PX4:
        if (!_px4Plugin) {
            _px4Plugin = new PX4FirmwarePlugin(this);
        }
        return _px4Plugin;
    case MAV_AUTOPILOT_ARDUPILOTMEGA:
        if (!_apmPlugin) {
            _apmPlugin = new APMFirmwarePlugin(this);
        }
        return _apmPlugin;
    default:
        if (!_genericPlugin) {
            _genericPlugin = new FirmwarePlugin(this);
        }
        return _genericPlugin;
    }
}
