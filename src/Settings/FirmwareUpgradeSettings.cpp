#include "FirmwareUpgradeSettings.h"

FirmwareUpgradeSettings::FirmwareUpgradeSettings(QObject *parent)
    : SettingsGroup(QStringLiteral("FirmwareUpgrade"), QStringLiteral("FirmwareUpgrade"), parent)
{
}

DECLARE_SETTINGSFACT(FirmwareUpgradeSettings, defaultFirmwareType)
DECLARE_SETTINGSFACT(FirmwareUpgradeSettings, apmChibiOS)
DECLARE_SETTINGSFACT(FirmwareUpgradeSettings, apmVehicleType)

#include "moc_FirmwareUpgradeSettings.cpp"
