#include "FirmwarePlugins.h"

#include "APMFirmwarePluginFactory.h"
#include "PX4FirmwarePluginFactory.h"

void FirmwarePlugins::registerFactories()
{
    // Each factory registers itself when first made; the manager asks them in this order.
    APMFirmwarePluginFactory::instance();
    PX4FirmwarePluginFactory::instance();
}
