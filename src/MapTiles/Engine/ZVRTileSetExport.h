#pragma once

#include "ZVRTileRecords.h"
#include "ZVRTileSetProgress.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

struct TileSetFileResult;

// Writes tile sets of the cache into a new tile-set file, one transaction per set: a set that
// cannot be written fails the export by name, while the others are still in the file.
// Thread: the cache's, whose connection it reads.
class ZVRTileSetExport
{
public:
    ZVRTileSetExport(const QSqlDatabase &cache, const ZVRTileSetProgress::Callback &progress);

    // Replaces whatever is at path once the new file is written.
    TileSetFileResult write(const QList<TileSetRecord> &sets, const QString &path);

private:
    // Writes the file at path; _finished tells whether it was written to its end.
    TileSetFileResult _writeInto(const QList<TileSetRecord> &sets, const QString &path);

    bool _finished = false;
    QSqlDatabase _cache;
    ZVRTileSetProgress::Callback _progress;
};
