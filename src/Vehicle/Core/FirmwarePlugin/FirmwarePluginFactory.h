#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>

#include <mavlink.h>

#include "ZVRMAVLink.h"

class FirmwarePlugin;

// A firmware family's source of plugins. Constructing one registers it; factories live
// until the process ends.
class FirmwarePluginFactory : public QObject
{
    Q_OBJECT

public:
    explicit FirmwarePluginFactory(QObject *parent = nullptr);

    // The plugin for the vehicle, or null when this factory has none for it.
    virtual FirmwarePlugin *firmwarePluginForAutopilot(MAV_AUTOPILOT autopilotType, MAV_TYPE vehicleType) = 0;
    virtual QList<ZVRMAVLink::FirmwareClass_t> supportedFirmwareClasses() const = 0;
    virtual QList<ZVRMAVLink::VehicleClass_t> supportedVehicleClasses() const;
};

// Every registered factory, in registration order.
class FirmwarePluginFactoryRegister : public QObject
{
    Q_OBJECT

public:
    static FirmwarePluginFactoryRegister *instance();

    void registerPluginFactory(FirmwarePluginFactory *factory) { _factoryList.append(factory); }
    const QList<FirmwarePluginFactory *> &pluginFactories() const { return _factoryList; }

private:
    FirmwarePluginFactoryRegister() = default;

    QList<FirmwarePluginFactory *> _factoryList;
};
