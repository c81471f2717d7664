#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include "ZVRLoggingCategory.h"
#include "ZVRTileMemoryCache.h"

class ZVRFetchTileTask;

ZVR_DECLARE_LOGGING_CATEGORY(QGeoFileTileCacheZVRLog)

// The maps' tile cache: decoded tiles in memory, sized from the settings, over the tile
// database, whose place it decides once per process. The statics store tiles and make
// fetch tasks for everyone who reaches the database.
class QGeoFileTileCacheZVR : public QObject
{
    Q_OBJECT

public:
    static constexpr quint32 kMinMemoryBytes = 1048576;       // 1 MiB
    static constexpr quint32 kMaxMemoryBytes = 1073741824;    // 1 GiB
    static constexpr quint32 kFallbackMemoryBytes = 3145728;  // 3 MiB

    QGeoFileTileCacheZVR(const QVariantMap &parameters, QObject *parent = nullptr);
    ~QGeoFileTileCacheZVR() override;

    ZVRTileMemoryCache *memoryCache() { return &_memory; }
    // The directory the plugin may keep files in; empty when none could be made.
    QString directory() const { return _directory; }

    // The memory limit in bytes: a positive "mapping.cache.memory.size" parameter that
    // fits 32 bits, else the setting in MB (3 MiB for 0), kept within 1 MiB to 1 GiB.
    static quint32 memoryLimitBytes(const QVariantMap &parameters, quint32 settingMB);
    // The memory limit with the maxCacheMemorySize setting.
    static quint32 memoryLimitBytes(const QVariantMap &parameters);

    // The disk limit of the default set, in MB.
    static quint32 getMaxDiskCacheSetting();

    // Decided once per process by the first cache made (or by setupCacheLocation).
    static QString databaseFilePath();
    static QString cachePath();
    static bool cacheWasReset();
    // Removes caches of old versions, picks the cache directory and the database path;
    // only the first call does anything.
    static void setupCacheLocation();
    // Tests: the next setupCacheLocation runs again.
    static void resetCacheLocationForTest();

    // Posts the tile to the tile-cache worker for the set; nothing while all
    // persistence is disabled.
    static void cacheTile(const QString &type, int x, int y, int z, const QByteArray &image, const QString &format,
                          qulonglong set);
    static void cacheTile(const QString &type, const QString &hash, const QByteArray &image, const QString &format,
                          qulonglong set);

    // A fetch task for the tile; the caller connects to it and hands it to the engine.
    static ZVRFetchTileTask *createFetchTileTask(const QString &type, int x, int y, int z);

private:
    ZVRTileMemoryCache _memory;
    QString _directory;
};
