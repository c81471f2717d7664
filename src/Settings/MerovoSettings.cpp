#include "MerovoSettings.h"

MerovoSettings::MerovoSettings(QObject *parent)
    : SettingsGroup(QStringLiteral("Merovo"), QStringLiteral("Merovo"), parent)
{
}

DECLARE_SETTINGSFACT(MerovoSettings, autostartVideo)
DECLARE_SETTINGSFACT(MerovoSettings, videoTransport)
DECLARE_SETTINGSFACT(MerovoSettings, autoConnectMavlink)
DECLARE_SETTINGSFACT(MerovoSettings, showOfflineTerminals)
DECLARE_SETTINGSFACT(MerovoSettings, crsfTxRateHz)
DECLARE_SETTINGSFACT(MerovoSettings, serverAddress)
DECLARE_SETTINGSFACT(MerovoSettings, autoRestoreSession)
DECLARE_SETTINGSFACT(MerovoSettings, spectatorClaimOnConnect)
DECLARE_SETTINGSFACT(MerovoSettings, username)

#include "moc_MerovoSettings.cpp"
