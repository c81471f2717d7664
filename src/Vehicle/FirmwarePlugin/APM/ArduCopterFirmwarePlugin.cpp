#include "ArduCopterFirmwarePlugin.h"

FirmwarePlugin::FirmwareParameterMajorVersionRemap ArduCopterFirmwarePlugin::_remapParamName;

ArduCopterFirmwarePlugin::ArduCopterFirmwarePlugin(QObject *parent)
    : APMFirmwarePlugin(parent)
{
    // No parameter has been renamed yet; the table is kept for when one is.
}

int ArduCopterFirmwarePlugin::remapParamNameHigestMinorVersionNumber(int majorVersionNumber) const
{
    return majorVersionNumber == 4 ? 7 : -1;
}

QString ArduCopterFirmwarePlugin::offlineEditingParamFile(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return QStringLiteral(":/FirmwarePlugin/APM/Copter.OfflineEditing.params");
}

QString ArduCopterFirmwarePlugin::autoDisarmParameter(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return QStringLiteral("DISARM_DELAY");
}
