#include "PX4FirmwarePluginFactory.h"

#include "PX4FirmwarePlugin.h"

PX4FirmwarePluginFactory *PX4FirmwarePluginFactory::instance()
{
    static PX4FirmwarePluginFactory factory;
    return &factory;
}

PX4FirmwarePluginFactory::PX4FirmwarePluginFactory()
    : FirmwarePluginFactory(nullptr)
{
}

QList<ZVRMAVLink::FirmwareClass_t> PX4FirmwarePluginFactory::supportedFirmwareClasses() const
{
    return { ZVRMAVLink::FirmwareClassPX4 };
}

FirmwarePlugin *PX4FirmwarePluginFactory::firmwarePluginForAutopilot(MAV_AUTOPILOT autopilotType, MAV_TYPE vehicleType)
{
    Q_UNUSED(vehicleType);
    if (autopilotType != MAV_AUTOPILOT_PX4) {
        return nullptr;
    }
    if (!_pluginInstance) {
        _pluginInstance = new PX4FirmwarePlugin();
    }
    return _pluginInstance;
}

#include "moc_PX4FirmwarePluginFactory.cpp"
