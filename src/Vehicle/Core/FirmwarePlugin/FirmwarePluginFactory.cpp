#include "FirmwarePluginFactory.h"

#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(FirmwarePluginFactoryLog, "FirmwarePlugin.FirmwarePluginFactory")

FirmwarePluginFactory::FirmwarePluginFactory(QObject *parent)
    : QObject(parent)
{
    qCDebug(FirmwarePluginFactoryLog) << this;
    FirmwarePluginFactoryRegister::instance()->registerPluginFactory(this);
}

QList<ZVRMAVLink::VehicleClass_t> FirmwarePluginFactory::supportedVehicleClasses() const
{
    return ZVRMAVLink::allVehicleClasses();
}

FirmwarePluginFactoryRegister *FirmwarePluginFactoryRegister::instance()
{
    // Exists from the first registration on and is destroyed at exit.
    static FirmwarePluginFactoryRegister factoryRegister;
    return &factoryRegister;
}

#include "moc_FirmwarePluginFactory.cpp"
