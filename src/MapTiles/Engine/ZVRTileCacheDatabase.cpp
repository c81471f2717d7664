#include "ZVRTileCacheDatabase.h"

#include "MapProvider.h"
#include "UrlFactory.h"
#include "ZVRSqlHelper.h"
#include "ZVRTileCacheSchema.h"
#include "ZVRTileSetExport.h"
#include "ZVRTileSetImport.h"
#include "ZVRTileSetProgress.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QSettings>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <algorithm>
#include <atomic>

ZVR_LOGGING_CATEGORY(ZVRTileCacheDatabaseLog, "QtLocationPlugin.ZVRTileCacheDatabase")

using ZVRSqlHelper::Transaction;

namespace {

std::atomic<quint64> s_objectCounter{0};

constexpr int kPruneBatch = 128;
constexpr int kCreateBatch = 500;
constexpr int kHandOutChunk = 500;
constexpr int kWalCheckpointPages = 10000;
constexpr int kPageCacheKiB = -16000; // negative: KiB, not pages
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADb = 26;

// Marks tiles of a set as handed out, in chunks so no statement meets SQLite's parameter
// limit; false at the first chunk that cannot be marked.
bool markHandedOut(QSqlQuery &query, quint64 setID, const QStringList &hashes)
{
    for (qsizetype start = 0; start < hashes.size(); start += kHandOutChunk) {
        const qsizetype n = std::min<qsizetype>(kHandOutChunk, hashes.size() - start);
        if (!query.prepare(QStringLiteral("UPDATE TilesDownload SET state = ? WHERE setID = ? AND hash IN (%1)")
                               .arg(ZVRSqlHelper::placeholders(int(n))))) {
            qCWarning(ZVRTileCacheDatabaseLog) << "Map Cache SQL error (set TilesDownload state):" << query.lastError().text();
            return false;
        }
        query.addBindValue(1);
        query.addBindValue(setID);
        for (qsizetype i = start; i < start + n; ++i) {
            query.addBindValue(hashes.at(i));
        }
        if (!query.exec()) {
            qCWarning(ZVRTileCacheDatabaseLog) << "Map Cache SQL error (set TilesDownload state):" << query.lastError().text();
            return false;
        }
    }
    return true;
}

// Tiles that belong to the bound set and to no other.
const QString kUniqueTilesQuery = QStringLiteral(
    "SELECT A.tileID FROM SetTiles A JOIN SetTiles B ON A.tileID = B.tileID WHERE B.setID = ? "
    "GROUP BY A.tileID HAVING COUNT(A.tileID) = 1");

QString canonical(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

bool samePath(const QString &a, const QString &b)
{
    const QString ca = canonical(a);
    return !ca.isEmpty() && ca == canonical(b);
}

} // namespace

struct ZVRTileCacheDatabase::Statements
{
    explicit Statements(const QSqlDatabase &db) : getTile(db), insertTile(db), lookup(db), link(db) {}
    QSqlQuery getTile;
    QSqlQuery insertTile;
    QSqlQuery lookup;
    QSqlQuery link;
};

ZVRTileCacheDatabase::Statements *ZVRTileCacheDatabase::_statements()
{
    if (!_prepared) {
        auto statements = std::make_unique<Statements>(_db());
        if (!statements->getTile.prepare(QStringLiteral("SELECT tile, format, type FROM Tiles WHERE hash = ?"))
            || !statements->insertTile.prepare(QStringLiteral(
                "INSERT OR IGNORE INTO Tiles(hash, format, tile, size, type, date) VALUES(?, ?, ?, ?, ?, ?)"))
            || !statements->lookup.prepare(QStringLiteral("SELECT tileID FROM Tiles WHERE hash = ?"))
            || !statements->link.prepare(ZVRTileCacheSchema::insertSetTile)) {
            return nullptr;
        }
        _prepared = std::move(statements);
    }
    return _prepared.get();
}

ZVRTileCacheDatabase::ZVRTileCacheDatabase(const QString &databasePath)
    : _databasePath(databasePath)
    , _connectionName(QStringLiteral("ZVRTileCache_%1").arg(s_objectCounter.fetch_add(1)))
{
}

ZVRTileCacheDatabase::~ZVRTileCacheDatabase()
{
    _disconnectDB();
}

QSqlDatabase ZVRTileCacheDatabase::_db() const
{
    return QSqlDatabase::database(_connectionName, false);
}

bool ZVRTileCacheDatabase::_ensureConnected() const
{
    if (_connected && _valid) {
        return true;
    }
    qCWarning(ZVRTileCacheDatabaseLog) << "Database not connected";
    return false;
}

void ZVRTileCacheDatabase::_disconnectDB()
{
    _prepared.reset();
    if (!_connected) {
        return;
    }
    _connected = false;
    if (!QCoreApplication::instance()) {
        return;
    }
    {
        QSqlDatabase db = _db();
        if (db.isOpen()) {
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(_connectionName);
}

bool ZVRTileCacheDatabase::connectDB()
{
    _disconnectDB();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _connectionName);
        db.setDatabaseName(_databasePath);
        _valid = db.open();
        if (_valid) {
            ZVRSqlHelper::applySqlitePragmas(db);
            // Browsing saves a tile per transaction: checkpoints (and their syncs) every 40 MB
            // of journal rather than every 4 MB, and index pages kept in a 16 MB page cache.
            QSqlQuery pragma(db);
            (void) pragma.exec(QStringLiteral("PRAGMA wal_autocheckpoint=%1").arg(kWalCheckpointPages));
            (void) pragma.exec(QStringLiteral("PRAGMA cache_size=%1").arg(kPageCacheKiB));
            _connected = true;
            return true;
        }
        qCCritical(ZVRTileCacheDatabaseLog) << "Map Cache SQL error (open db):" << db.lastError().text();
    }
    QSqlDatabase::removeDatabase(_connectionName);
    return false;
}

bool ZVRTileCacheDatabase::init()
{
    _failed = false;
    _initError.clear();
    if (_databasePath.isEmpty()) {
        qCCritical(ZVRTileCacheDatabaseLog) << "Could not find suitable cache directory.";
        _failed = true;
        return false;
    }
    qCDebug(ZVRTileCacheDatabaseLog) << "Mapping cache directory:" << _databasePath;

    // Only a file SQLite calls broken is thrown away; a busy file or a full disk keeps its sets.
    bool unusableFile = false;
    if (!connectDB()) {
        _failed = true;
    } else {
        QSqlDatabase db = _db();
        std::optional<int> version;
        {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("PRAGMA user_version")) && query.next()) {
                version = query.value(0).toInt();
            } else {
                const int code = ZVRSqlHelper::sqliteErrorCode(query.lastError());
                unusableFile = (code == kSqliteNotADb || code == kSqliteCorrupt);
            }
        }
        if (!version) {
            qCWarning(ZVRTileCacheDatabaseLog) << "Failed to read schema version";
            _failed = true;
        } else if (*version > ZVRTileCacheSchema::version) {
            // A newer release's cache holds the user's offline sets in a form this release does
            // not know: it is left as it is, and the maps run without a cache.
            qCCritical(ZVRTileCacheDatabaseLog).nospace()
                << "Tile cache " << _databasePath << " has schema version " << *version << ", newer than "
                << ZVRTileCacheSchema::version << ": left unchanged, not used";
            _initError = QCoreApplication::translate("ZVRTileCacheDatabase",
                                                     "The map tile cache %1 was written by a newer release (cache version %2; "
                                                     "this release reads version %3). It is left unchanged, with its offline "
                                                     "tile sets, and the maps run without it.")
                             .arg(QDir::toNativeSeparators(_databasePath))
                             .arg(*version)
                             .arg(ZVRTileCacheSchema::version);
            _valid = false;
            _failed = true;
        } else {
            if (*version != ZVRTileCacheSchema::version) {
                QSqlQuery query(db);
                bool drop = true;
                if (*version == 0) {
                    drop = query.exec(QStringLiteral("SELECT COUNT(*) FROM Tiles")) && query.next()
                           && query.value(0).toLongLong() > 0;
                    if (drop) {
                        qCWarning(ZVRTileCacheDatabaseLog)
                            << "Legacy database detected (no schema version). Discarding cached tiles and rebuilding.";
                    }
                    query.finish();
                } else {
                    qCWarning(ZVRTileCacheDatabaseLog).nospace()
                        << "Unknown schema version " << *version << " (expected " << ZVRTileCacheSchema::version
                        << "). Resetting cache.";
                }
                if (drop) {
                    _defaultSet = ZVRNoTileSet;
                    (void) ZVRTileCacheSchema::dropTables(query);
                }
            }
            _valid = ZVRTileCacheSchema::create(db, true);
            if (!_valid) {
                _failed = true;
                QSqlQuery probe(db);
                if (!probe.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"))) {
                    const int code = ZVRSqlHelper::sqliteErrorCode(probe.lastError());
                    unusableFile = (code == kSqliteNotADb || code == kSqliteCorrupt);
                }
            }
        }
    }
    _disconnectDB();
    if (unusableFile) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Deleting unusable tile cache database" << _databasePath;
        ZVRTileCacheSchema::removeDatabaseFiles(_databasePath);
    }
    return !_failed;
}

quint64 ZVRTileCacheDatabase::_getDefaultTileSet()
{
    if (_defaultSet != ZVRNoTileSet) {
        return _defaultSet;
    }
    if (!_ensureConnected()) {
        return ZVRNoTileSet;
    }
    QSqlQuery query(_db());
    if (query.exec(QStringLiteral("SELECT setID FROM TileSets WHERE defaultSet = 1")) && query.next()) {
        _defaultSet = query.value(0).toULongLong();
        return _defaultSet;
    }
    qCWarning(ZVRTileCacheDatabaseLog) << "Default tile set not found in database";
    return ZVRNoTileSet;
}

bool ZVRTileCacheDatabase::saveTile(const QString &hash, const QString &format, const QByteArray &img,
                                    const QString &type, quint64 tileSet)
{
    if (!_ensureConnected()) {
        return false;
    }
    Transaction transaction(_db());
    if (!transaction.began()) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Failed to start transaction for saveTile";
        return false;
    }
    Statements *statements = _statements();
    if (!statements) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Map Cache SQL error (prepare saveTile):" << _db().lastError().text();
        return false;
    }
    QSqlQuery &insert = statements->insertTile;
    insert.bindValue(0, hash);
    insert.bindValue(1, format);
    insert.bindValue(2, img);
    insert.bindValue(3, qint64(img.size()));
    insert.bindValue(4, UrlFactory::getQtMapIdFromProviderType(type));
    insert.bindValue(5, ZVRTileCacheSchema::nowSeconds());
    if (!insert.exec()) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Map Cache SQL error (saveTile INSERT):" << insert.lastError().text();
        return false;
    }
    // A new row's id is known; only a tile that was there already is looked up.
    const bool inserted = insert.numRowsAffected() == 1;
    quint64 tileID = inserted ? insert.lastInsertId().toULongLong() : 0;
    insert.finish();

    if (!inserted) {
        QSqlQuery &lookup = statements->lookup;
        lookup.bindValue(0, hash);
        if (!lookup.exec() || !lookup.next()) {
            qCWarning(ZVRTileCacheDatabaseLog) << "Map Cache SQL error (tile lookup):" << lookup.lastError().text();
            lookup.finish();
            return false;
        }
        tileID = lookup.value(0).toULongLong();
        lookup.finish();
    }

    const quint64 setID = (tileSet == ZVRNoTileSet) ? _getDefaultTileSet() : tileSet;
    if (setID == ZVRNoTileSet) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Cannot save tile: no valid tile set";
        return false;
    }
    QSqlQuery &link = statements->link;
    link.bindValue(0, tileID);
    link.bindValue(1, setID);
    if (!link.exec()) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Map Cache SQL error (add tile into SetTiles):" << link.lastError().text();
        return false;
    }
    link.finish();
    if (!transaction.commit()) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Failed to commit saveTile transaction";
        return false;
    }
    qCDebug(ZVRTileCacheDatabaseLog) << "HASH:" << hash;
    return true;
}

std::unique_ptr<ZVRCacheTile> ZVRTileCacheDatabase::getTile(const QString &hash)
{
    if (!_ensureConnected()) {
        return nullptr;
    }
    Statements *statements = _statements();
    if (!statements) {
        return nullptr;
    }
    QSqlQuery &query = statements->getTile;
    query.bindValue(0, hash);
    if (query.exec() && query.next()) {
        auto tile = std::make_unique<ZVRCacheTile>();
        tile->hash = hash;
        tile->image = query.value(0).toByteArray();
        tile->format = query.value(1).toString();
        tile->type = UrlFactory::getProviderTypeFromQtMapId(query.value(2).toInt());
        query.finish();
        qCDebug(ZVRTileCacheDatabaseLog) << "(Found in DB) HASH:" << hash;
        return tile;
    }
    query.finish();
    qCDebug(ZVRTileCacheDatabaseLog) << "(NOT in DB) HASH:" << hash;
    return nullptr;
}

bool ZVRTileCacheDatabase::_deleteTilesByIDs(const QList<quint64> &ids)
{
    if (ids.isEmpty()) {
        return true;
    }
    QSqlQuery query(_db());
    if (!query.prepare(QStringLiteral("DELETE FROM Tiles WHERE tileID IN (%1)")
                           .arg(ZVRSqlHelper::placeholders(int(ids.size()))))) {
        return false;
    }
    for (quint64 id : ids) {
        query.addBindValue(id);
    }
    return query.exec();
}

bool ZVRTileCacheDatabase::pruneCache(quint64 amount)
{
    if (!_ensureConnected()) {
        return false;
    }
    while (amount > 0) {
        QList<quint64> ids;
        {
            QSqlQuery query(_db());
            query.setForwardOnly(true);
            if (!query.prepare(QStringLiteral("SELECT tileID, size, hash FROM Tiles WHERE tileID IN (%1) "
                                              "ORDER BY date ASC LIMIT ?").arg(kUniqueTilesQuery))) {
                qCWarning(ZVRTileCacheDatabaseLog) << "Failed to prepare prune query:" << query.lastError().text();
                return false;
            }
            query.addBindValue(_getDefaultTileSet());
            query.addBindValue(kPruneBatch);
            if (!query.exec()) {
                return false;
            }
            while (amount > 0 && query.next()) {
                ids.append(query.value(0).toULongLong());
                const quint64 size = query.value(1).toULongLong();
                amount = (size >= amount) ? 0 : amount - size;
                qCDebug(ZVRTileCacheDatabaseLog) << "HASH:" << query.value(2).toString();
            }
        }
        if (ids.isEmpty()) {
            return true;
        }
        Transaction transaction(_db());
        if (!transaction.began() || !_deleteTilesByIDs(ids) || !transaction.commit()) {
            return false;
        }
    }
    return true;
}

void ZVRTileCacheDatabase::deleteBingNoTileTiles()
{
    if (!_ensureConnected()) {
        return;
    }
    QSettings settings;
    if (settings.value(QLatin1String(bingNoTileDoneKey), false).toBool()) {
        return;
    }
    QByteArray noTile;
    if (_noTileBytes) {
        noTile = *_noTileBytes;
    } else {
        QFile file(QStringLiteral(":/res/BingNoTileBytes.dat"));
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(ZVRTileCacheDatabaseLog) << "Failed to Open File" << file.fileName() << ":" << file.errorString();
            return;
        }
        noTile = file.readAll();
    }

    QList<quint64> ids;
    {
        QSqlQuery query(_db());
        query.setForwardOnly(true);
        if (!query.prepare(QStringLiteral("SELECT tileID, hash FROM Tiles WHERE LENGTH(tile) = ? AND tile = ?"))) {
            qCWarning(ZVRTileCacheDatabaseLog) << "Failed to prepare Bing no-tile query";
            return;
        }
        query.addBindValue(qint64(noTile.size()));
        query.addBindValue(noTile);
        if (!query.exec()) {
            qCWarning(ZVRTileCacheDatabaseLog) << "query failed";
            return;
        }
        while (query.next()) {
            ids.append(query.value(0).toULongLong());
            qCDebug(ZVRTileCacheDatabaseLog) << "HASH:" << query.value(1).toString();
        }
    }
    if (ids.isEmpty()) {
        settings.setValue(QLatin1String(bingNoTileDoneKey), true);
        return;
    }
    Transaction transaction(_db());
    if (!transaction.began()) {
        return;
    }
    for (qsizetype i = 0; i < ids.size(); i += kPruneBatch) {
        if (!_deleteTilesByIDs(ids.mid(i, kPruneBatch))) {
            return;
        }
    }
    if (transaction.commit()) {
        settings.setValue(QLatin1String(bingNoTileDoneKey), true);
    }
}

TileCacheTotals ZVRTileCacheDatabase::computeTotals()
{
    TileCacheTotals totals;
    if (!_ensureConnected()) {
        return totals;
    }
    QSqlQuery query(_db());
    if (query.exec(QStringLiteral("SELECT COUNT(size), SUM(size) FROM Tiles")) && query.next()) {
        totals.totaltiles = query.value(0).toUInt();
        totals.totalsize = query.value(1).toULongLong();
    }
    // Runs after most worker tasks, so it must stay cheap on a large cache: the size index
    // answers without reading images, and "in this set and no other" avoids grouping every
    // link (a file without the index still gets its totals).
    const QString uniqueToSet = QStringLiteral(
        "WHERE tileID IN (SELECT tileID FROM SetTiles WHERE setID = ?) "
        "AND tileID NOT IN (SELECT tileID FROM SetTiles WHERE setID <> ?)");
    if (query.prepare(QStringLiteral("SELECT COUNT(size), SUM(size) FROM Tiles INDEXED BY idx_tiles_size ") + uniqueToSet)
        || query.prepare(QStringLiteral("SELECT COUNT(size), SUM(size) FROM Tiles ") + uniqueToSet)) {
        const quint64 defaultSet = _getDefaultTileSet();
        query.addBindValue(defaultSet);
        query.addBindValue(defaultSet);
        if (query.exec() && query.next()) {
            totals.defaulttiles = query.value(0).toUInt();
            totals.defaultsize = query.value(1).toULongLong();
        }
    }
    return totals;
}

bool ZVRTileCacheDatabase::resetDatabase()
{
    if (!_ensureConnected()) {
        return false;
    }
    _defaultSet = ZVRNoTileSet;
    _prepared.reset();
    QSqlDatabase db = _db();
    {
        Transaction transaction(db);
        if (!transaction.began()) {
            qCWarning(ZVRTileCacheDatabaseLog) << "Failed to start transaction for resetDatabase";
            return false;
        }
        QSqlQuery query(db);
        QString error;
        if (!ZVRTileCacheSchema::dropTables(query, &error)) {
            qCWarning(ZVRTileCacheDatabaseLog) << "Failed to drop tables:" << error;
            return false;
        }
        if (!transaction.commit()) {
            qCWarning(ZVRTileCacheDatabaseLog) << "Failed to commit table drops in resetDatabase";
            return false;
        }
    }
    _valid = ZVRTileCacheSchema::create(db, true);
    return _valid;
}

// ---------------------------------------------------------------------------------------
// Tile sets and download lists

QList<TileSetRecord> ZVRTileCacheDatabase::getTileSets()
{
    QList<TileSetRecord> sets;
    if (!_ensureConnected()) {
        return sets;
    }
    QSqlQuery query(_db());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral(
            "SELECT setID, name, typeStr, topleftLat, topleftLon, bottomRightLat, bottomRightLon, minZoom, maxZoom, "
            "type, numTiles, defaultSet, date FROM TileSets ORDER BY defaultSet DESC, name ASC"))) {
        return sets;
    }
    while (query.next()) {
        TileSetRecord record;
        record.setID = query.value(0).toULongLong();
        record.name = query.value(1).toString();
        record.typeStr = query.value(2).toString();
        record.topleftLat = query.value(3).toDouble();
        record.topleftLon = query.value(4).toDouble();
        record.bottomRightLat = query.value(5).toDouble();
        record.bottomRightLon = query.value(6).toDouble();
        record.minZoom = query.value(7).toInt();
        record.maxZoom = query.value(8).toInt();
        record.type = query.value(9).toInt();
        record.numTiles = query.value(10).toUInt();
        record.defaultSet = query.value(11).toInt() != 0;
        record.date = query.value(12).toULongLong();
        sets.append(record);
    }
    return sets;
}

bool ZVRTileCacheDatabase::_flushBatch(quint64 setID, int mapId, const QList<ZVRTile> &batch)
{
    QHash<QString, quint64> cached;
    {
        QSqlQuery lookup(_db());
        lookup.setForwardOnly(true);
        if (lookup.prepare(QStringLiteral("SELECT hash, tileID FROM Tiles WHERE hash IN (%1)")
                               .arg(ZVRSqlHelper::placeholders(int(batch.size()))))) {
            for (const ZVRTile &tile : batch) {
                lookup.addBindValue(tile.hash);
            }
            if (lookup.exec()) {
                while (lookup.next()) {
                    cached.insert(lookup.value(0).toString(), lookup.value(1).toULongLong());
                }
            }
        }
    }

    QSqlQuery link(_db());
    QSqlQuery queue(_db());
    if (!link.prepare(ZVRTileCacheSchema::insertSetTile)
        || !queue.prepare(QStringLiteral("INSERT OR IGNORE INTO TilesDownload(setID, hash, type, x, y, z, state) "
                                         "VALUES(?, ?, ?, ?, ?, ?, ?)"))) {
        return false;
    }
    for (const ZVRTile &tile : batch) {
        const auto it = cached.constFind(tile.hash);
        if (it != cached.constEnd()) {
            link.addBindValue(*it);
            link.addBindValue(setID);
            if (!link.exec()) {
                qCWarning(ZVRTileCacheDatabaseLog) << "Map Cache SQL error (add tile into SetTiles):" << link.lastError().text();
                return false;
            }
        } else {
            queue.addBindValue(setID);
            queue.addBindValue(tile.hash);
            queue.addBindValue(mapId);
            queue.addBindValue(tile.x);
            queue.addBindValue(tile.y);
            queue.addBindValue(tile.z);
            queue.addBindValue(0);
            if (!queue.exec()) {
                qCWarning(ZVRTileCacheDatabaseLog) << "Map Cache SQL error (add tile into TilesDownload):" << queue.lastError().text();
                return false;
            }
        }
    }
    return true;
}

std::optional<quint64> ZVRTileCacheDatabase::createTileSet(const QString &name, const QString &typeStr,
                                                           double topleftLat, double topleftLon, double bottomRightLat,
                                                           double bottomRightLon, int minZoom, int maxZoom,
                                                           const QString &type, quint32 numTiles)
{
    if (!_ensureConnected()) {
        return std::nullopt;
    }
    Transaction transaction(_db());
    if (!transaction.began()) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Failed to start transaction for createTileSet";
        return std::nullopt;
    }
    const int mapId = UrlFactory::getQtMapIdFromProviderType(type);
    quint64 setID = 0;
    {
        QSqlQuery query(_db());
        if (!query.prepare(QStringLiteral(
                "INSERT INTO TileSets(name, typeStr, topleftLat, topleftLon, bottomRightLat, bottomRightLon, "
                "minZoom, maxZoom, type, numTiles, date) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))) {
            qCWarning(ZVRTileCacheDatabaseLog) << "Map Cache SQL error (prepare createTileSet):" << query.lastError().text();
            return std::nullopt;
        }
        query.addBindValue(name);
        query.addBindValue(typeStr);
        query.addBindValue(topleftLat);
        query.addBindValue(topleftLon);
        query.addBindValue(bottomRightLat);
        query.addBindValue(bottomRightLon);
        query.addBindValue(minZoom);
        query.addBindValue(maxZoom);
        query.addBindValue(mapId);
        query.addBindValue(numTiles);
        query.addBindValue(ZVRTileCacheSchema::nowSeconds());
        if (!query.exec()) {
            qCWarning(ZVRTileCacheDatabaseLog) << "Map Cache SQL error (add tileSet into TileSets):" << query.lastError().text();
            return std::nullopt;
        }
        setID = query.lastInsertId().toULongLong();
    }

    const UrlFactory::SharedMapProvider provider = UrlFactory::getMapProviderFromProviderType(type);
    const int typeHash = UrlFactory::hashFromProviderType(type);
    for (int z = minZoom; z <= maxZoom; ++z) {
        ZVRTileSet range;
        if (provider) {
            range = provider->getTileCount(std::clamp(z, 1, 23), topleftLon, topleftLat, bottomRightLon, bottomRightLat);
        }
        QList<ZVRTile> batch;
        batch.reserve(kCreateBatch);
        for (int x = range.tileX0; x <= range.tileX1; ++x) {
            for (int y = range.tileY0; y <= range.tileY1; ++y) {
                ZVRTile tile;
                tile.x = x;
                tile.y = y;
                tile.z = z;
                tile.hash = zvrTileHash(typeHash, x, y, z);
                batch.append(tile);
                if (batch.size() == kCreateBatch) {
                    if (!_flushBatch(setID, mapId, batch)) {
                        return std::nullopt;
                    }
                    batch.clear();
                }
            }
        }
        if (!batch.isEmpty() && !_flushBatch(setID, mapId, batch)) {
            return std::nullopt;
        }
    }
    if (!transaction.commit()) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Failed to commit createTileSet transaction";
        return std::nullopt;
    }
    return setID;
}

bool ZVRTileCacheDatabase::deleteTileSet(quint64 setID)
{
    if (!_ensureConnected()) {
        return false;
    }
    Transaction transaction(_db());
    if (!transaction.began()) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Failed to start transaction for deleteTileSet";
        return false;
    }
    QSqlQuery query(_db());
    if (!query.prepare(QStringLiteral("DELETE FROM TilesDownload WHERE setID = ?"))) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Failed to prepare download delete:" << query.lastError().text();
        return false;
    }
    query.addBindValue(setID);
    if (!query.exec()) {
        return false;
    }
    // The unique tiles go by a subquery with one parameter: no id list can reach SQLite's
    // limit on bound values, and no tile is left behind without a set.
    if (!query.prepare(QStringLiteral("DELETE FROM Tiles WHERE tileID IN (%1)").arg(kUniqueTilesQuery))) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Failed to delete unique tiles:" << query.lastError().text();
        return false;
    }
    query.addBindValue(setID);
    if (!query.exec()) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Failed to delete unique tiles:" << query.lastError().text();
        return false;
    }
    if (!query.prepare(QStringLiteral("DELETE FROM SetTiles WHERE setID = ?"))) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Failed to prepare SetTiles delete:" << query.lastError().text();
        return false;
    }
    query.addBindValue(setID);
    if (!query.exec()) {
        return false;
    }
    if (!query.prepare(QStringLiteral("DELETE FROM TileSets WHERE setID = ?"))) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Failed to prepare TileSets delete:" << query.lastError().text();
        return false;
    }
    query.addBindValue(setID);
    if (!query.exec()) {
        return false;
    }
    if (!transaction.commit()) {
        return false;
    }
    if (setID == _defaultSet) {
        _defaultSet = ZVRNoTileSet;
    }
    return true;
}

bool ZVRTileCacheDatabase::renameTileSet(quint64 setID, const QString &newName)
{
    if (!_ensureConnected()) {
        return false;
    }
    QSqlQuery query(_db());
    if (!query.prepare(QStringLiteral("UPDATE TileSets SET name = ? WHERE setID = ?"))) {
        return false;
    }
    query.addBindValue(newName);
    query.addBindValue(setID);
    return query.exec();
}

QList<ZVRTile> ZVRTileCacheDatabase::getTileDownloadList(quint64 setID, int count)
{
    QList<ZVRTile> tiles;
    if (!_ensureConnected()) {
        return tiles;
    }
    Transaction transaction(_db());
    if (!transaction.began()) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Failed to start transaction for getTileDownloadList";
        return tiles;
    }
    QSqlQuery query(_db());
    if (!query.prepare(QStringLiteral("SELECT hash, type, x, y, z FROM TilesDownload WHERE setID = ? AND state = ? LIMIT ?"))) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Failed to prepare tile download list query:" << query.lastError().text();
        return tiles;
    }
    query.addBindValue(setID);
    query.addBindValue(0);
    query.addBindValue(count);
    if (!query.exec()) {
        return tiles;
    }
    while (query.next()) {
        ZVRTile tile;
        tile.hash = query.value(0).toString();
        tile.type = query.value(1).toInt();
        tile.x = query.value(2).toInt();
        tile.y = query.value(3).toInt();
        tile.z = query.value(4).toInt();
        tiles.append(tile);
    }
    query.finish();

    // A hand-out whose tiles cannot all be marked fails whole, so no tile is handed out twice.
    QStringList hashes;
    hashes.reserve(tiles.size());
    for (const ZVRTile &tile : std::as_const(tiles)) {
        hashes.append(tile.hash);
    }
    if (!markHandedOut(query, setID, hashes)) {
        return {};
    }
    if (!transaction.commit()) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Failed to commit getTileDownloadList transaction";
        return {};
    }
    return tiles;
}

bool ZVRTileCacheDatabase::updateTileDownloadState(quint64 setID, int state, const QString &hash)
{
    if (!_ensureConnected()) {
        return false;
    }
    QSqlQuery query(_db());
    if (state == 3) {
        if (!query.prepare(QStringLiteral("DELETE FROM TilesDownload WHERE setID = ? AND hash = ?"))) {
            return false;
        }
    } else {
        if (!query.prepare(QStringLiteral("UPDATE TilesDownload SET state = ? WHERE setID = ? AND hash = ?"))) {
            return false;
        }
        query.addBindValue(state);
    }
    query.addBindValue(setID);
    query.addBindValue(hash);
    if (!query.exec()) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Error:" << query.lastError().text();
        return false;
    }
    return true;
}

bool ZVRTileCacheDatabase::updateAllTileDownloadStates(quint64 setID, int state, const QStringList &held)
{
    if (!_ensureConnected()) {
        return false;
    }
    // One transaction: no hand-out may see the held tiles waiting in between.
    Transaction transaction(_db());
    if (!transaction.began()) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Failed to start transaction for updateAllTileDownloadStates";
        return false;
    }
    QSqlQuery query(_db());
    if (!query.prepare(QStringLiteral("UPDATE TilesDownload SET state = ? WHERE setID = ?"))) {
        return false;
    }
    query.addBindValue(state);
    query.addBindValue(setID);
    if (!query.exec()) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Error:" << query.lastError().text();
        return false;
    }
    if (!markHandedOut(query, setID, held)) {
        return false;
    }
    if (!transaction.commit()) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Failed to commit updateAllTileDownloadStates transaction";
        return false;
    }
    return true;
}

TileSetTotals ZVRTileCacheDatabase::computeSetTotals(quint64 setID, bool isDefault, quint32 totalTileCount,
                                                     const QString &type)
{
    TileSetTotals totals;
    if (isDefault) {
        const TileCacheTotals all = computeTotals();
        totals.savedTileCount = all.totaltiles;
        totals.savedTileSize = all.totalsize;
        // The default set's own tiles, the figures the totals update gives it too.
        totals.totalTilesSize = all.defaultsize;
        totals.uniqueTileCount = all.defaulttiles;
        totals.uniqueTileSize = all.defaultsize;
        return totals;
    }
    if (!_ensureConnected()) {
        return totals;
    }
    QSqlQuery query(_db());
    if (!query.prepare(QStringLiteral("SELECT COUNT(size), SUM(size) FROM Tiles A INNER JOIN SetTiles B "
                                      "ON A.tileID = B.tileID WHERE B.setID = ?"))) {
        return totals;
    }
    query.addBindValue(setID);
    if (!query.exec() || !query.next()) {
        return totals;
    }
    totals.savedTileCount = query.value(0).toUInt();
    totals.savedTileSize = query.value(1).toULongLong();
    query.finish();

    quint64 average = 13652;
    if (const UrlFactory::SharedMapProvider provider = UrlFactory::getMapProviderFromProviderType(type)) {
        average = provider->getAverageSize() ? provider->getAverageSize() : 4096;
    }
    if (totals.savedTileCount < totalTileCount) {
        if (totals.savedTileCount > 10 && totals.savedTileSize != 0) {
            average = totals.savedTileSize / totals.savedTileCount;
        }
        totals.totalTilesSize = average * totalTileCount;
    } else {
        totals.totalTilesSize = totals.savedTileSize;
    }

    if (!query.prepare(QStringLiteral("SELECT COUNT(size), SUM(size) FROM Tiles WHERE tileID IN (%1)").arg(kUniqueTilesQuery))) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Failed to prepare unique tiles query:" << query.lastError().text();
    } else {
        query.addBindValue(setID);
        if (query.exec() && query.next() && query.value(0).toUInt() != 0) {
            totals.uniqueTileCount = query.value(0).toUInt();
            totals.uniqueTileSize = query.value(1).toULongLong();
            return totals;
        }
    }
    totals.uniqueTileCount = totalTileCount > totals.savedTileCount ? totalTileCount - totals.savedTileCount : 0;
    totals.uniqueTileSize = average * totals.uniqueTileCount;
    return totals;
}

// ---------------------------------------------------------------------------------------
// Tile-set files

bool ZVRTileCacheDatabase::isAcceptableTileRow(const QString &hash, int type, qint64 imageSize)
{
    return ZVRTileSetImport::isAcceptableTileRow(hash, type, imageSize);
}

QString ZVRTileCacheDatabase::validateTileSetFile(const QString &path)
{
    return ZVRTileSetImport::validate(path);
}

TileSetFileResult ZVRTileCacheDatabase::exportSets(const QList<TileSetRecord> &sets, const QString &path,
                                                   const Progress &progress)
{
    TileSetFileResult result;
    if (!_ensureConnected()) {
        result.errorString = QStringLiteral("Database not connected");
        return result;
    }
    if (samePath(path, _databasePath)) {
        result.errorString = QStringLiteral("Export path must differ from the active database");
        return result;
    }
    return ZVRTileSetExport(_db(), progress).write(sets, path);
}

void ZVRTileCacheDatabase::_restoreBackup(const QString &backupPath)
{
    _disconnectDB();
    _defaultSet = ZVRNoTileSet;
    if (ZVRTileCacheSchema::renameDatabaseFiles(backupPath, _databasePath)) {
        _valid = connectDB();
    } else {
        _valid = false;
        qCCritical(ZVRTileCacheDatabaseLog) << "Could not restore the tile cache from" << backupPath;
    }
}

TileSetFileResult ZVRTileCacheDatabase::importSetsReplace(const QString &path, const Progress &progress)
{
    TileSetFileResult result;
    if (samePath(path, _databasePath)) {
        result.errorString = QStringLiteral("Import path must differ from the active database");
        return result;
    }
    // The foreign file is checked and its rows copied into a file of our own beside the
    // cache; the cache is swapped only once that file is complete.
    const QString invalid = validateTileSetFile(path);
    if (!invalid.isEmpty()) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Rejected tile set file" << path << ":" << invalid;
        result.errorString = invalid;
        return result;
    }
    const QString freshPath = _databasePath + QStringLiteral(".import");
    const QString copyError = ZVRTileSetImport(path).copyInto(freshPath);
    if (!copyError.isEmpty()) {
        ZVRTileCacheSchema::removeDatabaseFiles(freshPath);
        result.errorString = copyError;
        return result;
    }

    ZVRTileSetProgress reporter(progress);
    const bool wasConnected = _connected;
    _defaultSet = ZVRNoTileSet;
    _disconnectDB();
    const QString backupPath = _databasePath + QStringLiteral(".bak");
    const bool backedUp = !QFile::exists(_databasePath)
                          || ZVRTileCacheSchema::renameDatabaseFiles(_databasePath, backupPath);
    if (!backedUp || !ZVRTileCacheSchema::renameDatabaseFiles(freshPath, _databasePath)) {
        ZVRTileCacheSchema::removeDatabaseFiles(freshPath);
        if (backedUp && QFile::exists(backupPath)) {
            _restoreBackup(backupPath);
        } else if (wasConnected) {
            _valid = connectDB();
        }
        result.errorString = QStringLiteral("Failed to copy import database");
        return result;
    }
    reporter.send(25);
    if (!init() || !_valid) {
        ZVRTileCacheSchema::removeDatabaseFiles(_databasePath);
        _restoreBackup(backupPath);
        result.errorString = ZVRTileSetImport::initAfterImportError;
        reporter.send(100);
        return result;
    }
    reporter.send(50);
    if (!connectDB()) {
        ZVRTileCacheSchema::removeDatabaseFiles(_databasePath);
        _restoreBackup(backupPath);
        result.errorString = QStringLiteral("Failed to connect to tile cache database after import");
        reporter.send(100);
        return result;
    }
    ZVRTileCacheSchema::removeDatabaseFiles(backupPath);
    reporter.send(100);
    result.success = _valid;
    return result;
}

TileSetFileResult ZVRTileCacheDatabase::importSetsMerge(const QString &path, const Progress &progress)
{
    TileSetFileResult result;
    if (samePath(path, _databasePath)) {
        result.errorString = QStringLiteral("Import path must differ from the active database");
        return result;
    }
    if (!_ensureConnected()) {
        result.errorString = QStringLiteral("Database not connected");
        return result;
    }
    return ZVRTileSetImport(path, progress)
        .mergeInto({_db(), [this] { return _getDefaultTileSet(); }, [this](quint64 setID) { return deleteTileSet(setID); }});
}
