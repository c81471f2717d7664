#include "PX4FirmwarePlugin.h"

PX4FirmwarePluginInstanceData::PX4FirmwarePluginInstanceData(QObject *parent)
    : FirmwarePluginInstanceData(parent)
{
}

FirmwarePluginInstanceData::CommandSupport_t PX4FirmwarePluginInstanceData::commandSupport(MAV_CMD command) const
{
    return command == MAV_CMD_DO_SET_MISSION_CURRENT ? CommandSupport_t::Unsupported : CommandSupport_t::Unknown;
}

PX4FirmwarePlugin::PX4FirmwarePlugin(QObject *parent)
    : FirmwarePlugin(parent)
{
}

FirmwarePluginInstanceData *PX4FirmwarePlugin::createInstanceData(QObject *parent) const
{
    return new PX4FirmwarePluginInstanceData(parent);
}

QString PX4FirmwarePlugin::offlineEditingParamFile(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return QStringLiteral(":/FirmwarePlugin/PX4/PX4.OfflineEditing.params");
}

QString PX4FirmwarePlugin::autoDisarmParameter(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return QStringLiteral("COM_DISARM_LAND");
}

QString PX4FirmwarePlugin::_internalParameterMetaDataFile(const Vehicle *vehicle) const
{
    Q_UNUSED(vehicle);
    return QStringLiteral(":/FirmwarePlugin/PX4/PX4ParameterFactMetaData.json");
}
