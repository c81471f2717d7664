#pragma once

#include "ZVRTileSetProgress.h"

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <functional>

struct TileSetFileResult;

// A tile-set file from another installation, read as untrusted input: checked before
// anything is read from it, and only well-formed tiles are taken. Its rows go into a fresh
// cache file (to replace the cache) or are merged into the cache's own sets.
// Thread: the cache's, whose connection a merge writes.
class ZVRTileSetImport
{
public:
    // What a merge needs of the cache it writes into.
    struct Cache
    {
        QSqlDatabase db;
        std::function<quint64()> defaultSet;           // ZVRNoTileSet when there is none
        std::function<bool(quint64 setID)> deleteSet;
    };

    // The reason given for a file of another schema version, which the cache could not open.
    static const QString initAfterImportError;

    explicit ZVRTileSetImport(const QString &path, const ZVRTileSetProgress::Callback &progress = {});

    // Checks the file without changing anything: read-only, untrusted schema, integrity,
    // the version, the tables and columns read, no triggers or views. Empty on success.
    static QString validate(const QString &path);
    // A tile row from a foreign file: its hash is formed from its own type (1 to 40) and its
    // image is at most ZVRTileCacheDatabase::maxImportedTileBytes.
    static bool isAcceptableTileRow(const QString &hash, int type, qint64 imageSize);

    // Rows of the validated file into a fresh file at freshPath; empty on success.
    QString copyInto(const QString &freshPath) const;
    // Checks the file, then adds its default set's tiles to the cache's default set and its
    // other sets as new sets, renamed where the name is taken; a set that brings no tile of
    // its own is removed again.
    TileSetFileResult mergeInto(const Cache &cache) const;

private:
    QString _path;
    ZVRTileSetProgress::Callback _progress;
};
