#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// The map's tile cache on disk. For now only the store of downloaded tiles.
class QGeoFileTileCacheZVR
{
public:
    // Posts the tile to the tile-cache worker for the set; nothing while all
    // persistence is disabled.
    static void cacheTile(const QString &type, const QString &hash, const QByteArray &image, const QString &format,
                          quint64 set);
};
