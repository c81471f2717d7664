#pragma once

#include "FirmwarePlugin.h"

// ArduPilot always handles MAV_CMD_DO_SET_MISSION_CURRENT.
class APMFirmwarePluginInstanceData : public FirmwarePluginInstanceData
{
    Q_OBJECT

public:
    explicit APMFirmwarePluginInstanceData(QObject *parent = nullptr);

    CommandSupport_t commandSupport(MAV_CMD command) const override;
};

// ArduPilot firmware. Flight modes, parameters and guided commands arrive with the
// firmware-plugin subsystem.
class APMFirmwarePlugin : public FirmwarePlugin
{
    Q_OBJECT

public:
    explicit APMFirmwarePlugin(QObject *parent = nullptr);

    FirmwarePluginInstanceData *createInstanceData(QObject *parent) const override;

protected:
    void _setModeEnumToModeStringMapping(FirmwareFlightMode &mode) const override;
};
