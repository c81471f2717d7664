#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>

// Chooses the firmware plugin for a vehicle. The PX4 and ArduPilot plugins arrive
// with the firmware-plugin subsystem; until then no firmware class is supported.
class FirmwarePluginManager : public QObject
{
    Q_OBJECT

public:
    static FirmwarePluginManager *instance();

    // Supported firmware class values (12 = PX4, 3 = ArduPilot).
    QList<int> supportedFirmwareClasses() const { return {}; }

    // Vehicle classes supported for a firmware class.
    QList<int> supportedVehicleClasses(int firmwareClass) const
    {
        Q_UNUSED(firmwareClass);
        return {};
    }

private:
    explicit FirmwarePluginManager(QObject *parent = nullptr);
};
