#include "FirmwarePluginFactory.h"

#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(FirmwarePluginFactoryLog, "FirmwarePlugin.FirmwarePluginFactory")

FirmwarePluginFactory::FirmwarePluginFactory(QObject *parent)
    : QObject(parent)
{
    qCDebug(FirmwarePluginFactoryLog) << this;
}

QList<ZVRMAVLink::VehicleClass_t> FirmwarePluginFactory::supportedVehicleClasses() const
{
    return ZVRMAVLink::allVehicleClasses();
}

#include "moc_FirmwarePluginFactory.cpp"
