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

// Whether the cache still holds only what a reset leaves: no tiles and the default set alone.
bool checkCache()
{
    if (!s_cache->isConnected() || !s_cache->isValid()) {
        std::abort();
    }
    QSqlQuery query(QSqlDatabase::database(s_cache->connectionName()));
    if (!query.exec(QStringLiteral("SELECT hash, type, LENGTH(tile) FROM Tiles"))) {
        std::abort();
    }
    bool empty = true;
    while (query.next()) {
        empty = false;
        if (!ZVRTileCacheDatabase::isAcceptableTileRow(query.value(0).toString(), query.value(1).toInt(),
                                                       query.value(2).toLongLong())) {
            std::abort();
        }
    }
    if (!query.exec(QStringLiteral("SELECT COUNT(*), MIN(defaultSet) FROM TileSets")) || !query.next()) {
        std::abort();
    }
    return empty && query.value(0).toInt() == 1 && query.value(1).toInt() == 1;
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
    // Both imports check the file first, as the product always does.
    const QString path = FuzzEnvironment::writeInput(data, size, QStringLiteral("input.zvrtiledb"));
    const bool merged = s_cache->importSetsMerge(path).success;
    const bool mergeLeftEmpty = checkCache();
    const bool replaced = s_cache->importSetsReplace(path).success;
    const bool replaceLeftEmpty = checkCache();
    // Every input starts from an empty cache. Most files are refused before anything is
    // written, and rebuilding the schema after them cost half the run.
    if ((merged || replaced || !mergeLeftEmpty || !replaceLeftEmpty) && !s_cache->resetDatabase()) {
        std::abort();
    }
    return 0;
}
