#include "ArduRoverFirmwarePlugin.h"

FirmwarePlugin::FirmwareParameterMajorVersionRemap ArduRoverFirmwarePlugin::_remapParamName;

ArduRoverFirmwarePlugin::ArduRoverFirmwarePlugin(QObject *parent)
    : APMFirmwarePlugin(parent)
{
    // No parameter has been renamed yet; the table is kept for when one is.
}

int ArduRoverFirmwarePlugin::remapParamNameHigestMinorVersionNumber(int majorVersionNumber) const
{
    return majorVersionNumber == 4 ? 7 : -1;
}

bool ArduRoverFirmwarePlugin::supportsNegativeThrust(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return true;
}

QString ArduRoverFirmwarePlugin::offlineEditingParamFile(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return QStringLiteral(":/FirmwarePlugin/APM/Rover.OfflineEditing.params");
}
