#include "ADSBVehicleManagerSettings.h"

ADSBVehicleManagerSettings::ADSBVehicleManagerSettings(QObject *parent)
    : SettingsGroup(QStringLiteral("ADSBVehicleManager"), QStringLiteral("ADSBVehicleManager"), parent)
{
}

DECLARE_SETTINGSFACT(ADSBVehicleManagerSettings, adsbServerConnectEnabled)
DECLARE_SETTINGSFACT(ADSBVehicleManagerSettings, adsbServerHostAddress)
DECLARE_SETTINGSFACT(ADSBVehicleManagerSettings, adsbServerPort)

#include "moc_ADSBVehicleManagerSettings.cpp"
