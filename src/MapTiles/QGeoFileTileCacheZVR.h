#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

class ZVRFetchTileTask;

// The map's tile cache on disk. For now the statics through which tiles are stored and
// fetch tasks are made.
class QGeoFileTileCacheZVR
{
public:
    // The disk limit of the default set, in MB.
    static quint32 getMaxDiskCacheSetting();

    // Posts the tile to the tile-cache worker for the set; nothing while all
    // persistence is disabled.
    static void cacheTile(const QString &type, int x, int y, int z, const QByteArray &image, const QString &format,
                          qulonglong set);
    static void cacheTile(const QString &type, const QString &hash, const QByteArray &image, const QString &format,
                          qulonglong set);

    // A fetch task for the tile; the caller connects to it and hands it to the engine.
    static ZVRFetchTileTask *createFetchTileTask(const QString &type, int x, int y, int z);
};
