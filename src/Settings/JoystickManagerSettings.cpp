#include "JoystickManagerSettings.h"

JoystickManagerSettings::JoystickManagerSettings(QObject *parent)
    : SettingsGroup(QStringLiteral("JoystickManager"), QStringLiteral("JoystickManager"), parent)
{
}

DECLARE_SETTINGSFACT(JoystickManagerSettings, activeJoystickName)
DECLARE_SETTINGSFACT(JoystickManagerSettings, joystickEnabledVehiclesIds)

#include "moc_JoystickManagerSettings.cpp"
