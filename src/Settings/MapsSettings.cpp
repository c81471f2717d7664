#include "MapsSettings.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QSettings>

ZVR_LOGGING_CATEGORY(MapsSettingsLog, "Settings.MapsSettings")

MapsSettings::MapsSettings(QObject *parent)
    : SettingsGroup(QStringLiteral("Maps"), QStringLiteral("Maps"), parent)
{
    // Earlier versions kept the cache limits at the top level of the settings file.
    _migrateTopLevelKey(QStringLiteral("MaxDiskCache"), QStringLiteral("maxCacheDiskSize"));
    _migrateTopLevelKey(QStringLiteral("MaxMemoryCache"), QStringLiteral("maxCacheMemorySize"));
}

void MapsSettings::_migrateTopLevelKey(const QString &oldKey, const QString &newKey)
{
    QSettings topLevel;
    if (!topLevel.contains(oldKey)) {
        return;
    }
    bool isNumber = false;
    const uint value = topLevel.value(oldKey).toUInt(&isNumber);
    topLevel.remove(oldKey);
    if (!isNumber) {
        // A stored 0 would be outside the range; keep whatever the group already holds.
        qCWarning(MapsSettingsLog) << "Dropping old map cache setting that is not a number:" << oldKey;
        return;
    }

    QSettings group;
    group.beginGroup(_settingsGroup);
    group.setValue(newKey, value);
}

DECLARE_SETTINGSFACT(MapsSettings, maxCacheDiskSize)
DECLARE_SETTINGSFACT(MapsSettings, maxCacheMemorySize)

#include "moc_MapsSettings.cpp"
