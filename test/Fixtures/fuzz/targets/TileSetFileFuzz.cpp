// Tile-set files from another installation, merged into and swapped in for the tile cache:
// whatever the bytes, the cache stays open and holds only well-formed tiles.
#include "FuzzEnvironment.h"
#include "ZVRTileCacheDatabase.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Kept for the whole run and never destroyed: destroyed at exit it would close its
// connection after Qt's SQL connection registry is gone.
ZVRTileCacheDatabase *s_cache = nullptr;

void checkCache()
{
    if (!s_cache->isConnected() || !s_cache->isValid()) {
        std::abort();
    }
    QSqlQuery query(QSqlDatabase::database(s_cache->connectionName()));
    if (!query.exec(QStringLiteral("SELECT hash, type, LENGTH(tile) FROM Tiles"))) {
        std::abort();
    }
    while (query.next()) {
        if (!ZVRTileCacheDatabase::isAcceptableTileRow(query.value(0).toString(), query.value(1).toInt(),
                                                       query.value(2).toLongLong())) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "TileSetFile");
    s_cache = new ZVRTileCacheDatabase(FuzzEnvironment::homeDir() + QStringLiteral("/zvrMapCache.db"));
    if (!s_cache->init() || !s_cache->connectDB()) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzEnvironment::writeInput(data, size, QStringLiteral("input.zvrtiledb"));
    (void) ZVRTileCacheDatabase::validateTileSetFile(path);
    (void) s_cache->importSetsMerge(path);
    checkCache();
    (void) s_cache->importSetsReplace(path);
    checkCache();
    if (!s_cache->resetDatabase()) {
        std::abort();
    }
    return 0;
}
