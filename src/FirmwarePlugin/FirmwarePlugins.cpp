#include "FirmwarePlugins.h"

#include "APMFirmwarePluginFactory.h"
#include "PX4FirmwarePluginFactory.h"

QList<FirmwarePluginFactory *> FirmwarePlugins::factories()
{
    // The manager asks them in this order.
    return {APMFirmwarePluginFactory::instance(), PX4FirmwarePluginFactory::instance()};
}
