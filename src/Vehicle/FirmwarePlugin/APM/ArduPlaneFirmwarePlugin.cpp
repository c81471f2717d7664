#include "ArduPlaneFirmwarePlugin.h"

FirmwarePlugin::FirmwareParameterMajorVersionRemap ArduPlaneFirmwarePlugin::_remapParamName;

ArduPlaneFirmwarePlugin::ArduPlaneFirmwarePlugin(QObject *parent)
    : APMFirmwarePlugin(parent)
{
    // No parameter has been renamed yet; the table is kept for when one is.
}

int ArduPlaneFirmwarePlugin::remapParamNameHigestMinorVersionNumber(int majorVersionNumber) const
{
    return majorVersionNumber == 4 ? 7 : -1;
}

QString ArduPlaneFirmwarePlugin::offlineEditingParamFile(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return QStringLiteral(":/FirmwarePlugin/APM/Plane.OfflineEditing.params");
}

QString ArduPlaneFirmwarePlugin::autoDisarmParameter(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return QStringLiteral("LAND_DISARMDELAY");
}
