#pragma once

#include "FirmwarePlugin.h"

// PX4 knows it never handles MAV_CMD_DO_SET_MISSION_CURRENT.
class PX4FirmwarePluginInstanceData : public FirmwarePluginInstanceData
{
    Q_OBJECT

public:
    explicit PX4FirmwarePluginInstanceData(QObject *parent = nullptr);

    CommandSupport_t commandSupport(MAV_CMD command) const override;
};

// PX4 Pro firmware. Flight modes, parameters and guided commands arrive with the
// firmware-plugin subsystem.
class PX4FirmwarePlugin : public FirmwarePlugin
{
    Q_OBJECT

public:
    explicit PX4FirmwarePlugin(QObject *parent = nullptr);

    FirmwarePluginInstanceData *createInstanceData(QObject *parent) const override;
    QString offlineEditingParamFile(Vehicle *vehicle) override;
    QString autoDisarmParameter(Vehicle *vehicle) override;
    QString _internalParameterMetaDataFile(const Vehicle *vehicle) const override;
    ZVRMAVLink::FirmwareClass_t _firmwareClass() const override { return ZVRMAVLink::FirmwareClassPX4; }
};
