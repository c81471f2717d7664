#include "LogManagerSettings.h"

LogManagerSettings::LogManagerSettings(QObject *parent)
    : SettingsGroup(QStringLiteral("LogManager"), QStringLiteral("LogManager"), parent)
{
}

DECLARE_SETTINGSFACT(LogManagerSettings, diskLoggingEnabled)
DECLARE_SETTINGSFACT(LogManagerSettings, diskLoggingMaxFileSizeMB)
DECLARE_SETTINGSFACT(LogManagerSettings, diskLoggingMaxBackupFiles)
DECLARE_SETTINGSFACT(LogManagerSettings, saveFormat)
