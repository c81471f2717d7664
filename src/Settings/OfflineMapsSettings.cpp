#include "OfflineMapsSettings.h"

OfflineMapsSettings::OfflineMapsSettings(QObject *parent)
    : SettingsGroup(QStringLiteral("OfflineMaps"), QStringLiteral("OfflineMaps"), parent)
{
}

DECLARE_SETTINGSFACT(OfflineMapsSettings, minZoomLevelDownload)
DECLARE_SETTINGSFACT(OfflineMapsSettings, maxZoomLevelDownload)
DECLARE_SETTINGSFACT(OfflineMapsSettings, maxTilesForDownload)

#include "moc_OfflineMapsSettings.cpp"
