#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>

#include <mavlink.h>

#include "ZVRMAVLink.h"

class FirmwarePlugin;
class FirmwarePluginFactory;

// Chooses a vehicle's firmware plugin among the registered factories, falling back to
// one shared generic plugin. The firmware plugins sit above the vehicle and register their
// factories at start (FirmwarePlugins::registerFactories). Main thread only.
class FirmwarePluginManager : public QObject
{
    Q_OBJECT

public:
    // Null once the manager has been destroyed at exit.
    static FirmwarePluginManager *instance();

    ~FirmwarePluginManager() override;

    // Every registered factory's classes in registration order, then generic (0).
    QList<ZVRMAVLink::FirmwareClass_t> supportedFirmwareClasses();
    QList<ZVRMAVLink::VehicleClass_t> supportedVehicleClasses(ZVRMAVLink::FirmwareClass_t firmwareClass);

    // Never null; plugins are shared between vehicles and live until the process ends.
    FirmwarePlugin *firmwarePluginForAutopilot(MAV_AUTOPILOT autopilotType, MAV_TYPE vehicleType);

private:
    explicit FirmwarePluginManager(QObject *parent = nullptr);

    FirmwarePluginFactory *_findPluginFactory(ZVRMAVLink::FirmwareClass_t firmwareClass);

    FirmwarePlugin *_genericFirmwarePlugin = nullptr;
    QList<ZVRMAVLink::FirmwareClass_t> _supportedFirmwareClasses;
};
