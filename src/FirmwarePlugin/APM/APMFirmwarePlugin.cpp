#include "APMFirmwarePlugin.h"

#include "APMAutoPilotPlugin.h"

APMFirmwarePluginInstanceData::APMFirmwarePluginInstanceData(QObject *parent)
    : FirmwarePluginInstanceData(parent)
{
}

FirmwarePluginInstanceData::CommandSupport_t APMFirmwarePluginInstanceData::commandSupport(MAV_CMD command) const
{
    return command == MAV_CMD_DO_SET_MISSION_CURRENT ? CommandSupport_t::Supported : CommandSupport_t::Unknown;
}

APMFirmwarePlugin::APMFirmwarePlugin(QObject *parent)
    : FirmwarePlugin(parent)
{
}

FirmwarePluginInstanceData *APMFirmwarePlugin::createInstanceData(QObject *parent) const
{
    return new APMFirmwarePluginInstanceData(parent);
}

AutoPilotPlugin *APMFirmwarePlugin::autopilotPlugin(Vehicle *vehicle)
{
    return new APMAutoPilotPlugin(vehicle);
}
