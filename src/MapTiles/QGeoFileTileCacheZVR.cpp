#include "QGeoFileTileCacheZVR.h"

#include "AppSettings.h"
#include "SettingsManager.h"
#include "ZVRMapEngine.h"
#include "ZVRMapTask.h"
#include "ZVRTileRecords.h"

void QGeoFileTileCacheZVR::cacheTile(const QString &type, const QString &hash, const QByteArray &image,
                                     const QString &format, quint64 set)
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
