#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>

#include <mavlink.h>

#include "ZVRMAVLink.h"

class FirmwarePlugin;

// A firmware family's source of plugins. The plugin manager asks the factories it is handed
// (FirmwarePluginManager::addFactories); factories live until the process ends.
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
