#include "UpdateSettings.h"

UpdateSettings::UpdateSettings(QObject *parent)
    : SettingsGroup(QStringLiteral("Update"), QStringLiteral("Update"), parent)
{
}

DECLARE_SETTINGSFACT(UpdateSettings, updateCheckEnabled)
DECLARE_SETTINGSFACT(UpdateSettings, updateChannel)
DECLARE_SETTINGSFACT(UpdateSettings, allowSilentCritical)

#include "moc_UpdateSettings.cpp"
