#include "APMFirmwarePluginFactory.h"

#include "ArduCopterFirmwarePlugin.h"
#include "ArduPlaneFirmwarePlugin.h"
#include "ArduRoverFirmwarePlugin.h"
#include "ArduSubFirmwarePlugin.h"
#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(APMFirmwarePluginFactoryLog, "FirmwarePlugin.APMFirmwarePluginFactory")

APMFirmwarePluginFactory *APMFirmwarePluginFactory::instance()
{
    static APMFirmwarePluginFactory factory;
    return &factory;
}

APMFirmwarePluginFactory::APMFirmwarePluginFactory()
    : FirmwarePluginFactory(nullptr)
{
    qCDebug(APMFirmwarePluginFactoryLog) << this;
}

QList<ZVRMAVLink::FirmwareClass_t> APMFirmwarePluginFactory::supportedFirmwareClasses() const
{
    return { ZVRMAVLink::FirmwareClassArduPilot };
}

FirmwarePlugin *APMFirmwarePluginFactory::firmwarePluginForAutopilot(MAV_AUTOPILOT autopilotType, MAV_TYPE vehicleType)
{
    if (autopilotType != MAV_AUTOPILOT_ARDUPILOTMEGA) {
        return nullptr;
    }
    switch (static_cast<int>(vehicleType)) {
    case MAV_TYPE_QUADROTOR:
    case MAV_TYPE_COAXIAL:
    case MAV_TYPE_HELICOPTER:
    case MAV_TYPE_HEXAROTOR:
    case MAV_TYPE_OCTOROTOR:
    case MAV_TYPE_TRICOPTER:
        if (!_arduCopterPluginInstance) {
            _arduCopterPluginInstance = new ArduCopterFirmwarePlugin(this);
        }
        return _arduCopterPluginInstance;
    case MAV_TYPE_FIXED_WING:
    case 19: // the VTOL types, 19 to 25
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
        if (!_arduPlanePluginInstance) {
            _arduPlanePluginInstance = new ArduPlaneFirmwarePlugin();
        }
        return _arduPlanePluginInstance;
    case MAV_TYPE_GROUND_ROVER:
    case MAV_TYPE_SURFACE_BOAT:
        if (!_arduRoverPluginInstance) {
            _arduRoverPluginInstance = new ArduRoverFirmwarePlugin();
        }
        return _arduRoverPluginInstance;
    case MAV_TYPE_SUBMARINE:
        if (!_arduSubPluginInstance) {
            _arduSubPluginInstance = new ArduSubFirmwarePlugin();
        }
        return _arduSubPluginInstance;
    default:
        return nullptr;
    }
}

#include "moc_APMFirmwarePluginFactory.cpp"
