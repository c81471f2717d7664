#pragma once

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

// The layout of a tile cache file, shared by the cache and the tile-set files it writes and
// reads: its tables and schema version, the statements that copy rows between such files,
// and the journal files SQLite keeps beside one.
class ZVRTileCacheSchema
{
public:
    static constexpr int version = 1;

    // Tiles keyed by hash, the sets, their links and download queues, the indices and the
    // version; with the default set when createDefault. False when a table cannot be made.
    static bool create(QSqlDatabase &db, bool createDefault);
    static bool dropTables(QSqlQuery &query, QString *error = nullptr);

    static const QString insertTile;
    static const QString insertSetTile;
    // Every column of TileSets but setID.
    static const QString insertFullSet;
    // hash, format, tile, type and date of the tiles of the bound set.
    static const QString setTilesQuery;

    static quint64 nowSeconds();

    // The file with its journal; a journal left beside a renamed file goes with it.
    static void removeDatabaseFiles(const QString &path);
    static bool renameDatabaseFiles(const QString &from, const QString &to);
};
