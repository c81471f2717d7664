#pragma once

#include "FirmwarePluginFactory.h"

class PX4FirmwarePlugin;

// PX4: one plugin for every vehicle type, made on first request.
class PX4FirmwarePluginFactory : public FirmwarePluginFactory
{
    Q_OBJECT

public:
    // The one static factory, made on first call.
    static PX4FirmwarePluginFactory *instance();

    FirmwarePlugin *firmwarePluginForAutopilot(MAV_AUTOPILOT autopilotType, MAV_TYPE vehicleType) override;
    QList<ZVRMAVLink::FirmwareClass_t> supportedFirmwareClasses() const override;

private:
    PX4FirmwarePluginFactory();

    PX4FirmwarePlugin *_pluginInstance = nullptr;
};
