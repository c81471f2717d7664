#include "ArduSubFirmwarePlugin.h"

FirmwarePlugin::FirmwareParameterMajorVersionRemap ArduSubFirmwarePlugin::_remapParamName;

ArduSubFirmwarePlugin::ArduSubFirmwarePlugin(QObject *parent)
    : APMFirmwarePlugin(parent)
{
    // No parameter has been renamed yet; the table is kept for when one is.
}

int ArduSubFirmwarePlugin::remapParamNameHigestMinorVersionNumber(int majorVersionNumber) const
{
    return majorVersionNumber == 4 ? 7 : -1;
}

bool ArduSubFirmwarePlugin::supportsNegativeThrust(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return true;
}

QString ArduSubFirmwarePlugin::offlineEditingParamFile(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return QStringLiteral(":/FirmwarePlugin/APM/Sub.OfflineEditing.params");
}

QString ArduSubFirmwarePlugin::vehicleImageOpaque(const Vehicle *vehicle) const
{
    Q_UNUSED(vehicle);
    return QStringLiteral("/qmlimages/subVehicleArrowOpaque.png");
}
