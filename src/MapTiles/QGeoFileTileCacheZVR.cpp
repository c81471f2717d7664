#include "QGeoFileTileCacheZVR.h"

#include "AppSettings.h"
#include "MapsSettings.h"
#include "SettingsManager.h"
#include "UrlFactory.h"
#include "ZVRMapEngine.h"
#include "ZVRMapTask.h"
#include "ZVRTileRecords.h"

quint32 QGeoFileTileCacheZVR::getMaxDiskCacheSetting()
{
    // Without the settings (tools, early start) the setting's default: never a limit of 0,
    // which would prune the whole cache.
    constexpr quint32 kDefaultMaxDiskCacheMB = 1024;
    MapsSettings *const maps = SettingsManager::instance()->mapsSettings();
    return maps ? maps->maxCacheDiskSize()->rawValue().toUInt() : kDefaultMaxDiskCacheMB;
}

void QGeoFileTileCacheZVR::cacheTile(const QString &type, int x, int y, int z, const QByteArray &image,
                                     const QString &format, qulonglong set)
{
    cacheTile(type, UrlFactory::tileHash(type, x, y, z), image, format, set);
}

void QGeoFileTileCacheZVR::cacheTile(const QString &type, const QString &hash, const QByteArray &image,
                                     const QString &format, qulonglong set)
{
    AppSettings *appSettings = SettingsManager::instance()->appSettings();
    if (appSettings && appSettings->disableAllPersistence()->rawValue().toBool()) {
        return;
    }
    auto *tile = new ZVRCacheTile{set, hash, image, format, type};
    auto *task = new ZVRSaveTileTask(tile);
    if (!ZVRMapEngine::instance()->addTask(task)) {
        task->deleteLater();
    }
}

ZVRFetchTileTask *QGeoFileTileCacheZVR::createFetchTileTask(const QString &type, int x, int y, int z)
{
    return new ZVRFetchTileTask(UrlFactory::tileHash(type, x, y, z));
}
