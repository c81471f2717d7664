#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>

#include <mavlink.h>

#include "MissionCommandTree.h"
#include "ZVRMAVLink.h"

class FirmwarePlugin;
class FirmwarePluginFactory;

// Chooses a vehicle's firmware plugin among the factories it is handed, falling back to one
// shared generic plugin. The firmware plugins sit above the vehicle: the application hands
// their factories over at start (FirmwarePlugins::factories). Main thread only.
class FirmwarePluginManager : public QObject
{
    Q_OBJECT

public:
    // Null once the manager has been destroyed at exit.
    static FirmwarePluginManager *instance();

    ~FirmwarePluginManager() override;

    // Appends the factories not yet known, asked in the order handed; before the first vehicle.
    void addFactories(const QList<FirmwarePluginFactory *> &factories);

    // Every factory's classes in the order handed, then generic (0).
    QList<ZVRMAVLink::FirmwareClass_t> supportedFirmwareClasses();
    QList<ZVRMAVLink::VehicleClass_t> supportedVehicleClasses(ZVRMAVLink::FirmwareClass_t firmwareClass);

    // Never null; plugins are shared between vehicles and live until the process ends.
    FirmwarePlugin *firmwarePluginForAutopilot(MAV_AUTOPILOT autopilotType, MAV_TYPE vehicleType);

    // What the mission command catalogue, below the plugins, is handed at start: the command
    // files the plugins name and the commands they support, asked of this manager.
    static MissionCommandTree::FirmwareSource missionCommandSource();

private:
    explicit FirmwarePluginManager(QObject *parent = nullptr);

    FirmwarePluginFactory *_findPluginFactory(ZVRMAVLink::FirmwareClass_t firmwareClass);

    QList<FirmwarePluginFactory *> _factories;
    FirmwarePlugin *_genericFirmwarePlugin = nullptr;
    QList<ZVRMAVLink::FirmwareClass_t> _supportedFirmwareClasses;
};
