#pragma once

#include "FirmwarePluginFactory.h"

class ArduCopterFirmwarePlugin;
class ArduPlaneFirmwarePlugin;
class ArduRoverFirmwarePlugin;
class ArduSubFirmwarePlugin;

// The ArduPilot plugins: one object per vehicle kind, made on first request and kept.
class APMFirmwarePluginFactory : public FirmwarePluginFactory
{
    Q_OBJECT

public:
    // The one static factory, made on first call.
    static APMFirmwarePluginFactory *instance();

    FirmwarePlugin *firmwarePluginForAutopilot(MAV_AUTOPILOT autopilotType, MAV_TYPE vehicleType) override;
    QList<ZVRMAVLink::FirmwareClass_t> supportedFirmwareClasses() const override;

private:
    APMFirmwarePluginFactory();

    ArduCopterFirmwarePlugin *_arduCopterPluginInstance = nullptr;
    ArduPlaneFirmwarePlugin *_arduPlanePluginInstance = nullptr;
    ArduRoverFirmwarePlugin *_arduRoverPluginInstance = nullptr;
    ArduSubFirmwarePlugin *_arduSubPluginInstance = nullptr;
};
