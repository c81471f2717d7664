#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>

#include <mavlink.h>

class FirmwarePlugin;

// Chooses the firmware plugin for a vehicle. The PX4 and ArduPilot plugins arrive
// with the firmware-plugin subsystem; until then no firmware class is supported.
class FirmwarePluginManager : public QObject
{
    Q_OBJECT

public:
    static FirmwarePluginManager *instance();

    ~FirmwarePluginManager() override;

    // Supported firmware class values (12 = PX4, 3 = ArduPilot).
    QList<int> supportedFirmwareClasses() const { return {}; }

    // Vehicle classes supported for a firmware class.
    QList<int> supportedVehicleClasses(int firmwareClass) const
    {
        Q_UNUSED(firmwareClass);
        return {};
    }

    // The plugin serving the firmware; a generic plugin when none does. Never null;
    // shared between vehicles and owned by the manager.
    FirmwarePlugin *firmwarePluginForAutopilot(MAV_AUTOPILOT autopilotType, MAV_TYPE vehicleType);

private:
    explicit FirmwarePluginManager(QObject *parent = nullptr);

    FirmwarePlugin *_genericPlugin = nullptr;
    FirmwarePlugin *_px4Plugin = nullptr;
    FirmwarePlugin *_apmPlugin = nullptr;
};
