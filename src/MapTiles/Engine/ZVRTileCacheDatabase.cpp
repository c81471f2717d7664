#include "ZVRTileCacheDatabase.h"

#include "MapProvider.h"
#include "UrlFactory.h"
#include "ZVRSqlHelper.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QSettings>
#include <QtCore/QUuid>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <algorithm>
#include <atomic>

ZVR_LOGGING_CATEGORY(ZVRTileCacheDatabaseLog, "QtLocationPlugin.ZVRTileCacheDatabase")

using ZVRSqlHelper::Transaction;

namespace {

std::atomic<quint64> s_objectCounter{0};

constexpr int kSchemaVersion = 1;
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

const QString kInsertTile = QStringLiteral(
    "INSERT INTO Tiles(hash, format, tile, size, type, date) VALUES(?, ?, ?, ?, ?, ?)");
const QString kInsertSetTile = QStringLiteral("INSERT OR IGNORE INTO SetTiles(tileID, setID) VALUES(?, ?)");
const QString kInsertFullSet = QStringLiteral(
    "INSERT INTO TileSets(name, typeStr, topleftLat, topleftLon, bottomRightLat, bottomRightLon, minZoom, "
    "maxZoom, type, numTiles, defaultSet, date) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kSetTilesQuery = QStringLiteral(
    "SELECT T.hash, T.format, T.tile, T.type, T.date FROM Tiles T INNER JOIN SetTiles S ON T.tileID = S.tileID "
    "WHERE S.setID = ?");

quint64 nowSeconds()
{
    return quint64(QDateTime::currentSecsSinceEpoch());
}

bool dropTables(QSqlQuery &query, QString *error = nullptr)
{
    static const char *const drops[] = {
        "DROP TABLE IF EXISTS TilesDownload", "DROP TABLE IF EXISTS SetTiles",
        "DROP TABLE IF EXISTS Tiles", "DROP TABLE IF EXISTS TileSets",
    };
    for (const char *drop : drops) {
        if (!query.exec(QString::fromLatin1(drop))) {
            if (error) {
                *error = query.lastError().text();
            }
            return false;
        }
    }
    return true;
}

// Sends the percentage when it changed since the last call; the first call always goes.
class ProgressReporter
{
public:
    explicit ProgressReporter(const ZVRTileCacheDatabase::Progress &progress) : _progress(progress) {}

    void step(quint64 processed, quint64 total)
    {
        if (!_progress || total == 0) {
            return;
        }
        const int percent = int(std::min<quint64>(100, processed * 100 / total));
        if (percent != _last) {
            _last = percent;
            _progress(percent);
        }
    }

    void send(int percent)
    {
        if (_progress) {
            _last = percent;
            _progress(percent);
        }
    }

private:
    const ZVRTileCacheDatabase::Progress &_progress;
    int _last = -1;
};

QString canonical(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

bool samePath(const QString &a, const QString &b)
{
    const QString ca = canonical(a);
    return !ca.isEmpty() && ca == canonical(b);
}

// The columns a tile-set file must have, table by table.
const QList<QPair<QString, QStringList>> &requiredColumns()
{
    static const QList<QPair<QString, QStringList>> columns = {
        {QStringLiteral("Tiles"),
         {QStringLiteral("tileID"), QStringLiteral("hash"), QStringLiteral("format"), QStringLiteral("tile"),
          QStringLiteral("type"), QStringLiteral("date")}},
        {QStringLiteral("TileSets"),
         {QStringLiteral("setID"), QStringLiteral("name"), QStringLiteral("typeStr"), QStringLiteral("topleftLat"),
          QStringLiteral("topleftLon"), QStringLiteral("bottomRightLat"), QStringLiteral("bottomRightLon"),
          QStringLiteral("minZoom"), QStringLiteral("maxZoom"), QStringLiteral("type"), QStringLiteral("numTiles"),
          QStringLiteral("defaultSet")}},
        {QStringLiteral("SetTiles"), {QStringLiteral("setID"), QStringLiteral("tileID")}},
    };
    return columns;
}

const QString kNotATileSetFile = QStringLiteral("The file is not a valid tile set database");
const QString kInitAfterImport = QStringLiteral("Failed to initialize tile cache database after import");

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
            || !statements->link.prepare(kInsertSetTile)) {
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

void ZVRTileCacheDatabase::_removeDatabaseFiles(const QString &path)
{
    (void) QFile::remove(path);
    (void) QFile::remove(path + QStringLiteral("-wal"));
    (void) QFile::remove(path + QStringLiteral("-shm"));
}

bool ZVRTileCacheDatabase::_renameDatabaseFiles(const QString &from, const QString &to)
{
    _removeDatabaseFiles(to);
    if (!QFile::rename(from, to)) {
        return false;
    }
    // A journal left beside the file belongs to it.
    for (const char *suffix : {"-wal", "-shm"}) {
        if (QFile::exists(from + suffix)) {
            (void) QFile::rename(from + suffix, to + suffix);
        }
    }
    return true;
}

bool ZVRTileCacheDatabase::init()
{
    _failed = false;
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
        } else {
            if (*version != kSchemaVersion) {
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
                        << "Unknown schema version " << *version << " (expected " << kSchemaVersion
                        << "). Resetting cache.";
                }
                if (drop) {
                    _defaultSet = ZVRNoTileSet;
                    (void) dropTables(query);
                }
            }
            _valid = _createDB(db, true);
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
        _removeDatabaseFiles(_databasePath);
    }
    return !_failed;
}

bool ZVRTileCacheDatabase::_createDB(QSqlDatabase &db, bool createDefault)
{
    QSqlQuery query(db);
    static const struct { const char *sql; const char *error; } tables[] = {
        {"CREATE TABLE IF NOT EXISTS Tiles (tileID INTEGER PRIMARY KEY NOT NULL, hash TEXT NOT NULL UNIQUE, "
         "format TEXT NOT NULL, tile BLOB NULL, size INTEGER, type INTEGER, date INTEGER DEFAULT 0)",
         "Map Cache SQL error (create Tiles db):"},
        {"CREATE TABLE IF NOT EXISTS TileSets (setID INTEGER PRIMARY KEY NOT NULL, name TEXT NOT NULL UNIQUE, "
         "typeStr TEXT, topleftLat REAL DEFAULT 0.0, topleftLon REAL DEFAULT 0.0, bottomRightLat REAL DEFAULT 0.0, "
         "bottomRightLon REAL DEFAULT 0.0, minZoom INTEGER DEFAULT 3, maxZoom INTEGER DEFAULT 3, type INTEGER "
         "DEFAULT -1, numTiles INTEGER DEFAULT 0, defaultSet INTEGER DEFAULT 0, date INTEGER DEFAULT 0)",
         "Map Cache SQL error (create TileSets db):"},
        {"CREATE TABLE IF NOT EXISTS SetTiles (setID INTEGER NOT NULL REFERENCES TileSets(setID) ON DELETE "
         "CASCADE, tileID INTEGER NOT NULL REFERENCES Tiles(tileID) ON DELETE CASCADE)",
         "Map Cache SQL error (create SetTiles db):"},
        {"CREATE TABLE IF NOT EXISTS TilesDownload (setID INTEGER NOT NULL REFERENCES TileSets(setID) ON DELETE "
         "CASCADE, hash TEXT NOT NULL, type INTEGER, x INTEGER, y INTEGER, z INTEGER, state INTEGER DEFAULT 0)",
         "Map Cache SQL error (create TilesDownload db):"},
    };
    for (const auto &table : tables) {
        if (!query.exec(QString::fromLatin1(table.sql))) {
            qCWarning(ZVRTileCacheDatabaseLog) << table.error << query.lastError().text();
            return false;
        }
    }
    static const char *const indices[] = {
        "CREATE UNIQUE INDEX IF NOT EXISTS idx_settiles_unique ON SetTiles(tileID, setID)",
        "CREATE INDEX IF NOT EXISTS idx_settiles_setid ON SetTiles(setID)",
        "CREATE INDEX IF NOT EXISTS idx_settiles_tileid ON SetTiles(tileID)",
        "CREATE UNIQUE INDEX IF NOT EXISTS idx_tilesdownload_setid_hash ON TilesDownload(setID, hash)",
        "CREATE INDEX IF NOT EXISTS idx_tilesdownload_setid_state ON TilesDownload(setID, state)",
        "CREATE INDEX IF NOT EXISTS idx_tiles_date ON Tiles(date)",
        // Sizes without the images: size is stored after the image, so reading it from
        // the table walks every image's overflow pages (seconds on a large cache).
        "CREATE INDEX IF NOT EXISTS idx_tiles_size ON Tiles(size)",
    };
    for (const char *index : indices) {
        if (!query.exec(QString::fromLatin1(index))) {
            qCWarning(ZVRTileCacheDatabaseLog) << "Failed to create index:" << index << query.lastError().text();
        }
    }
    if (!ZVRSqlHelper::setUserVersion(db, kSchemaVersion)) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Failed to set schema version";
    }
    if (!createDefault) {
        return true;
    }

    if (!query.prepare(QStringLiteral("SELECT name FROM TileSets WHERE name = ?"))) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Map Cache SQL error (prepare default set check):" << db.lastError().text();
        return false;
    }
    query.addBindValue(QString::fromLatin1(defaultSetName));
    if (!query.exec()) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Map Cache SQL error (Looking for default tile set):" << db.lastError().text();
        return true;
    }
    if (query.next()) {
        return true;
    }
    query.finish();
    if (!query.prepare(QStringLiteral("INSERT INTO TileSets(name, defaultSet, date) VALUES(?, ?, ?)"))) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Map Cache SQL error (prepare default tile set):" << db.lastError().text();
        return false;
    }
    query.addBindValue(QString::fromLatin1(defaultSetName));
    query.addBindValue(1);
    query.addBindValue(nowSeconds());
    if (!query.exec()) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Map Cache SQL error (Creating default tile set):" << db.lastError().text();
        return false;
    }
    return true;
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
    insert.bindValue(5, nowSeconds());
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
        if (!dropTables(query, &error)) {
            qCWarning(ZVRTileCacheDatabaseLog) << "Failed to drop tables:" << error;
            return false;
        }
        if (!transaction.commit()) {
            qCWarning(ZVRTileCacheDatabaseLog) << "Failed to commit table drops in resetDatabase";
            return false;
        }
    }
    _valid = _createDB(db, true);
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
    if (!link.prepare(kInsertSetTile)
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
        query.addBindValue(nowSeconds());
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
        totals.totalTilesSize = all.totalsize;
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
    if (type < 1 || type > 40 || imageSize < 0 || imageSize > maxImportedTileBytes) {
        return false;
    }
    static const QRegularExpression form(QStringLiteral("^\\d{29}$"));
    if (!form.match(hash).hasMatch()) {
        return false;
    }
    // The leading field is the type hash, which is the map id.
    return QStringView(hash).left(10).toInt() == type;
}

QString ZVRTileCacheDatabase::validateTileSetFile(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        return QStringLiteral("Tile set file not found");
    }
    ZVRSqlHelper::ScopedConnection connection(path, true, QStringLiteral("QGeoTileCheckSession"),
                                              ZVRSqlHelper::ScopedConnection::Trust::Untrusted);
    if (!connection.isOpen()) {
        return QStringLiteral("Error opening import database");
    }
    QSqlDatabase db = connection.database();
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next()
        || query.value(0).toString() != QLatin1String("ok")) {
        return kNotATileSetFile;
    }
    query.finish();
    const std::optional<int> version = ZVRSqlHelper::userVersion(db);
    if (!version) {
        return kNotATileSetFile;
    }
    if (*version != kSchemaVersion) {
        return kInitAfterImport;
    }
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type IN ('trigger', 'view')"))
        || !query.next() || query.value(0).toInt() != 0) {
        return kNotATileSetFile;
    }
    query.finish();
    for (const auto &[table, columns] : requiredColumns()) {
        QSet<QString> present;
        if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table))) {
            return kNotATileSetFile;
        }
        while (query.next()) {
            present.insert(query.value(1).toString());
        }
        for (const QString &column : columns) {
            if (!present.contains(column)) {
                return kNotATileSetFile;
            }
        }
    }
    return QString();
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
    _removeDatabaseFiles(path);
    ZVRSqlHelper::ScopedConnection connection(path, false, QStringLiteral("QGeoTileExportSession"));
    if (!connection.isOpen()) {
        qCCritical(ZVRTileCacheDatabaseLog) << "Map Cache SQL error (create export database):"
                                            << connection.database().lastError().text();
        result.errorString = QStringLiteral("Error opening export database");
        return result;
    }
    QSqlDatabase exportDb = connection.database();
    if (!_createDB(exportDb, false)) {
        result.errorString = QStringLiteral("Error creating export database");
        return result;
    }
    if (sets.isEmpty()) {
        result.success = true;
        return result;
    }

    quint64 total = 0;
    {
        QSqlQuery count(_db());
        for (const TileSetRecord &set : sets) {
            qint64 n = 0;
            if (count.prepare(QStringLiteral("SELECT COUNT(*) FROM Tiles T INNER JOIN SetTiles S ON T.tileID = S.tileID "
                                             "WHERE S.setID = ?"))) {
                count.addBindValue(set.setID);
                if (count.exec() && count.next()) {
                    n = count.value(0).toLongLong();
                }
            }
            total += (n > 0) ? quint64(n) : set.numTiles;
        }
    }
    const quint64 divisor = (total < 2) ? 1 : total;
    ProgressReporter reporter(progress);
    quint64 processed = 0;
    QStringList leftOut;

    for (const TileSetRecord &set : sets) {
        QSqlQuery tiles(_db());
        tiles.setForwardOnly(true);
        if (!tiles.prepare(kSetTilesQuery)) {
            qCWarning(ZVRTileCacheDatabaseLog) << "Failed to prepare tile query for export set" << set.name;
            leftOut.append(set.name);
            continue;
        }
        tiles.addBindValue(set.setID);
        if (!tiles.exec()) {
            qCWarning(ZVRTileCacheDatabaseLog) << "Failed to query tiles for export set" << set.name;
            leftOut.append(set.name);
            continue;
        }
        Transaction transaction(exportDb);
        if (!transaction.began()) {
            qCWarning(ZVRTileCacheDatabaseLog) << "Failed to start transaction for export set" << set.name;
            result.errorString = QStringLiteral("Failed to start export transaction");
            return result;
        }
        QSqlQuery insert(exportDb);
        if (!insert.prepare(kInsertFullSet)) {
            result.errorString = QStringLiteral("Error preparing tile set insert for export");
            return result;
        }
        insert.addBindValue(set.name);
        insert.addBindValue(set.typeStr);
        insert.addBindValue(set.topleftLat);
        insert.addBindValue(set.topleftLon);
        insert.addBindValue(set.bottomRightLat);
        insert.addBindValue(set.bottomRightLon);
        insert.addBindValue(set.minZoom);
        insert.addBindValue(set.maxZoom);
        insert.addBindValue(set.type);
        insert.addBindValue(set.numTiles);
        insert.addBindValue(set.defaultSet ? 1 : 0);
        insert.addBindValue(set.date);
        if (!insert.exec()) {
            result.errorString = QStringLiteral("Error adding tile set to exported database");
            return result;
        }
        const quint64 fileSetID = insert.lastInsertId().toULongLong();

        quint64 skipped = 0;
        QSqlQuery tileInsert(exportDb);
        QSqlQuery lookup(exportDb);
        QSqlQuery link(exportDb);
        while (tiles.next()) {
            if (!tileInsert.prepare(kInsertTile)) {
                qCWarning(ZVRTileCacheDatabaseLog) << "Failed to prepare tile INSERT for export:" << tileInsert.lastError().text();
                ++skipped;
                continue;
            }
            const QByteArray image = tiles.value(2).toByteArray();
            tileInsert.addBindValue(tiles.value(0).toString());
            tileInsert.addBindValue(tiles.value(1).toString());
            tileInsert.addBindValue(image);
            tileInsert.addBindValue(qint64(image.size()));
            tileInsert.addBindValue(tiles.value(3).toInt());
            tileInsert.addBindValue(tiles.value(4).toULongLong());
            quint64 tileID = 0;
            if (tileInsert.exec()) {
                tileID = tileInsert.lastInsertId().toULongLong();
            } else if (lookup.prepare(QStringLiteral("SELECT tileID FROM Tiles WHERE hash = ?"))) {
                lookup.addBindValue(tiles.value(0).toString());
                if (lookup.exec() && lookup.next()) {
                    tileID = lookup.value(0).toULongLong();
                }
                lookup.finish();
            }
            if (tileID != 0) {
                if (!link.prepare(kInsertSetTile)) {
                    qCWarning(ZVRTileCacheDatabaseLog) << "Failed to link tile to set in export:" << link.lastError().text();
                } else {
                    link.addBindValue(tileID);
                    link.addBindValue(fileSetID);
                    if (!link.exec()) {
                        qCWarning(ZVRTileCacheDatabaseLog) << "Failed to link tile to set in export:" << link.lastError().text();
                    }
                }
            } else {
                ++skipped;
            }
            reporter.step(++processed, divisor);
        }
        if (skipped > 0) {
            qCWarning(ZVRTileCacheDatabaseLog) << "Skipped" << skipped << "tiles during export of" << set.name;
        }
        if (!transaction.commit()) {
            qCWarning(ZVRTileCacheDatabaseLog) << "Failed to commit export transaction for" << set.name;
            leftOut.append(set.name);
        }
    }
    // A set missing from the file is a failed export, even though the others are there.
    if (!leftOut.isEmpty()) {
        result.errorString = QStringLiteral("Tile sets left out of the export: %1").arg(leftOut.join(QStringLiteral(", ")));
        return result;
    }
    result.success = true;
    return result;
}

QString ZVRTileCacheDatabase::_copyIntoFresh(const QString &sourcePath, const QString &freshPath)
{
    const QString failed = QStringLiteral("Failed to copy import database");
    _removeDatabaseFiles(freshPath);
    ZVRSqlHelper::ScopedConnection source(sourcePath, true, QStringLiteral("QGeoTileImportSession"),
                                          ZVRSqlHelper::ScopedConnection::Trust::Untrusted);
    ZVRSqlHelper::ScopedConnection fresh(freshPath, false, QStringLiteral("QGeoTileImportSession"));
    if (!source.isOpen() || !fresh.isOpen()) {
        return failed;
    }
    QSqlDatabase in = source.database();
    QSqlDatabase out = fresh.database();
    if (!_createDB(out, false)) {
        return failed;
    }
    Transaction transaction(out);
    if (!transaction.began()) {
        return failed;
    }

    // Sets: the default ones become the one "Default Tile Set".
    QHash<qint64, qint64> setIds;
    QSqlQuery sets(in);
    sets.setForwardOnly(true);
    if (!sets.exec(QStringLiteral("SELECT setID, name, typeStr, topleftLat, topleftLon, bottomRightLat, bottomRightLon, "
                                  "minZoom, maxZoom, type, numTiles, defaultSet, date FROM TileSets "
                                  "ORDER BY defaultSet DESC, setID ASC"))) {
        return failed;
    }
    QSqlQuery insertSet(out);
    if (!insertSet.prepare(kInsertFullSet)) {
        return failed;
    }
    qint64 defaultId = -1;
    int skippedSets = 0;
    while (sets.next()) {
        const bool isDefault = sets.value(11).toLongLong() != 0;
        if (isDefault && defaultId >= 0) {
            setIds.insert(sets.value(0).toLongLong(), defaultId);
            continue;
        }
        insertSet.addBindValue(isDefault ? QString::fromLatin1(defaultSetName) : sets.value(1).toString());
        for (int column = 2; column <= 10; ++column) {
            insertSet.addBindValue(sets.value(column));
        }
        insertSet.addBindValue(isDefault ? 1 : 0);
        insertSet.addBindValue(sets.value(12));
        if (!insertSet.exec()) {
            ++skippedSets;
            continue;
        }
        const qint64 newId = insertSet.lastInsertId().toLongLong();
        setIds.insert(sets.value(0).toLongLong(), newId);
        if (isDefault) {
            defaultId = newId;
        }
    }

    QHash<qint64, qint64> tileIds;
    QSqlQuery tiles(in);
    tiles.setForwardOnly(true);
    if (!tiles.exec(QStringLiteral("SELECT tileID, hash, format, tile, type, date FROM Tiles"))) {
        return failed;
    }
    QSqlQuery insertTile(out);
    if (!insertTile.prepare(kInsertTile)) {
        return failed;
    }
    quint64 skippedTiles = 0;
    while (tiles.next()) {
        const QString hash = tiles.value(1).toString();
        const QByteArray image = tiles.value(3).toByteArray();
        const int type = tiles.value(4).toInt();
        if (!isAcceptableTileRow(hash, type, image.size())) {
            ++skippedTiles;
            continue;
        }
        insertTile.addBindValue(hash);
        insertTile.addBindValue(tiles.value(2).toString());
        insertTile.addBindValue(image);
        insertTile.addBindValue(qint64(image.size()));
        insertTile.addBindValue(type);
        insertTile.addBindValue(tiles.value(5).toLongLong());
        if (!insertTile.exec()) {
            ++skippedTiles;
            continue;
        }
        tileIds.insert(tiles.value(0).toLongLong(), insertTile.lastInsertId().toLongLong());
    }

    QSqlQuery links(in);
    links.setForwardOnly(true);
    if (!links.exec(QStringLiteral("SELECT setID, tileID FROM SetTiles"))) {
        return failed;
    }
    QSqlQuery insertLink(out);
    if (!insertLink.prepare(kInsertSetTile)) {
        return failed;
    }
    while (links.next()) {
        const auto set = setIds.constFind(links.value(0).toLongLong());
        const auto tile = tileIds.constFind(links.value(1).toLongLong());
        if (set == setIds.constEnd() || tile == tileIds.constEnd()) {
            continue;
        }
        insertLink.addBindValue(*tile);
        insertLink.addBindValue(*set);
        if (!insertLink.exec()) {
            return failed;
        }
    }
    // The download queues come along when the file has them, so its sets can still complete.
    QSet<QString> queueColumns;
    {
        QSqlQuery info(in);
        if (info.exec(QStringLiteral("PRAGMA table_info(TilesDownload)"))) {
            while (info.next()) {
                queueColumns.insert(info.value(1).toString());
            }
        }
    }
    static const QStringList needed = {QStringLiteral("setID"), QStringLiteral("hash"), QStringLiteral("type"),
                                       QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"),
                                       QStringLiteral("state")};
    if (std::all_of(needed.cbegin(), needed.cend(), [&](const QString &c) { return queueColumns.contains(c); })) {
        QSqlQuery queue(in);
        queue.setForwardOnly(true);
        QSqlQuery insertQueue(out);
        if (queue.exec(QStringLiteral("SELECT setID, hash, type, x, y, z, state FROM TilesDownload"))
            && insertQueue.prepare(QStringLiteral("INSERT OR IGNORE INTO TilesDownload(setID, hash, type, x, y, z, state) "
                                                  "VALUES(?, ?, ?, ?, ?, ?, ?)"))) {
            while (queue.next()) {
                const auto set = setIds.constFind(queue.value(0).toLongLong());
                const QString hash = queue.value(1).toString();
                const int type = queue.value(2).toInt();
                if (set == setIds.constEnd() || !isAcceptableTileRow(hash, type, 0)) {
                    continue;
                }
                insertQueue.addBindValue(*set);
                insertQueue.addBindValue(hash);
                insertQueue.addBindValue(type);
                for (int column = 3; column <= 6; ++column) {
                    insertQueue.addBindValue(queue.value(column).toInt());
                }
                if (!insertQueue.exec()) {
                    return failed;
                }
            }
        }
    }
    if (skippedSets > 0 || skippedTiles > 0) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Skipped" << skippedSets << "tile sets and" << skippedTiles
                                           << "tiles of" << sourcePath;
    }
    if (!transaction.commit()) {
        return failed;
    }
    return QString();
}

void ZVRTileCacheDatabase::_restoreBackup(const QString &backupPath)
{
    _disconnectDB();
    _defaultSet = ZVRNoTileSet;
    if (_renameDatabaseFiles(backupPath, _databasePath)) {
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
    const QString copyError = _copyIntoFresh(path, freshPath);
    if (!copyError.isEmpty()) {
        _removeDatabaseFiles(freshPath);
        result.errorString = copyError;
        return result;
    }

    ProgressReporter reporter(progress);
    const bool wasConnected = _connected;
    _defaultSet = ZVRNoTileSet;
    _disconnectDB();
    const QString backupPath = _databasePath + QStringLiteral(".bak");
    const bool backedUp = !QFile::exists(_databasePath) || _renameDatabaseFiles(_databasePath, backupPath);
    if (!backedUp || !_renameDatabaseFiles(freshPath, _databasePath)) {
        _removeDatabaseFiles(freshPath);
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
        _removeDatabaseFiles(_databasePath);
        _restoreBackup(backupPath);
        result.errorString = kInitAfterImport;
        reporter.send(100);
        return result;
    }
    reporter.send(50);
    if (!connectDB()) {
        _removeDatabaseFiles(_databasePath);
        _restoreBackup(backupPath);
        result.errorString = QStringLiteral("Failed to connect to tile cache database after import");
        reporter.send(100);
        return result;
    }
    _removeDatabaseFiles(backupPath);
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
    const QString invalid = validateTileSetFile(path);
    if (!invalid.isEmpty()) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Rejected tile set file" << path << ":" << invalid;
        result.errorString = invalid == kInitAfterImport ? kNotATileSetFile : invalid;
        return result;
    }
    ZVRSqlHelper::ScopedConnection connection(path, true, QStringLiteral("QGeoTileImportSession"),
                                              ZVRSqlHelper::ScopedConnection::Trust::Untrusted);
    if (!connection.isOpen()) {
        result.errorString = QStringLiteral("Error opening import database");
        return result;
    }
    QSqlDatabase importDb = connection.database();
    quint64 total = 0;
    {
        QSqlQuery count(importDb);
        if (count.exec(QStringLiteral("SELECT COUNT(tileID) FROM Tiles")) && count.next()) {
            total = count.value(0).toULongLong();
        }
    }
    if (total == 0) {
        result.errorString = QStringLiteral("No unique tiles in imported database");
        return result;
    }
    QSqlQuery sets(importDb);
    sets.setForwardOnly(true);
    if (!sets.exec(QStringLiteral("SELECT * FROM TileSets ORDER BY defaultSet DESC, name ASC"))) {
        result.errorString = QStringLiteral("No tile set in database");
        return result;
    }

    ProgressReporter reporter(progress);
    quint64 processed = 0;
    bool imported = false;
    quint64 skippedTiles = 0;
    QStringList leftOut;
    const QSqlRecord columns = sets.record();
    const auto col = [&columns](const char *name) { return columns.indexOf(QLatin1String(name)); };

    while (result.errorString.isEmpty() && sets.next()) {
        const QString name = sets.value(col("name")).toString();
        const qint64 fileSetID = sets.value(col("setID")).toLongLong();
        const bool isDefault = sets.value(col("defaultSet")).toLongLong() != 0;

        quint64 target = _getDefaultTileSet();
        if (isDefault && target == ZVRNoTileSet) {
            // A cache without a default set gets one before browsing tiles are merged into it.
            QSqlDatabase db = _db();
            if (_createDB(db, true)) {
                QSqlQuery fix(db);
                (void) fix.exec(QStringLiteral("UPDATE TileSets SET defaultSet = 1 WHERE name = '%1'")
                                    .arg(QLatin1String(defaultSetName)));
            }
            target = _getDefaultTileSet();
            if (target == ZVRNoTileSet) {
                leftOut.append(name);
                continue;
            }
        }

        Transaction transaction(_db());
        if (!transaction.began()) {
            result.errorString = QStringLiteral("Failed to start transaction for import set");
            break;
        }
        QSqlQuery query(_db());
        QString newName = name;
        if (!isDefault) {
            bool exists = false;
            if (query.prepare(QStringLiteral("SELECT setID FROM TileSets WHERE name = ?"))) {
                query.addBindValue(name);
                exists = query.exec() && query.next();
                query.finish();
            }
            if (exists) {
                QSet<QString> taken{name};
                QString escaped = name;
                escaped.replace(QLatin1String("\\"), QLatin1String("\\\\"));
                escaped.replace(QLatin1String("%"), QLatin1String("\\%"));
                escaped.replace(QLatin1String("_"), QLatin1String("\\_"));
                if (query.prepare(QStringLiteral("SELECT name FROM TileSets WHERE name LIKE ? || ' %' ESCAPE '\\'"))) {
                    query.addBindValue(escaped);
                    if (query.exec()) {
                        while (query.next()) {
                            taken.insert(query.value(0).toString());
                        }
                    }
                    query.finish();
                }
                newName.clear();
                for (int i = 1; i <= 9999; ++i) {
                    const QString candidate = QStringLiteral("%1 %2").arg(name).arg(i, 4, 10, QLatin1Char('0'));
                    if (!taken.contains(candidate)) {
                        newName = candidate;
                        break;
                    }
                }
                if (newName.isEmpty()) {
                    newName = QStringLiteral("%1 %2").arg(name, QUuid::createUuid().toString(QUuid::WithoutBraces).left(8));
                }
            }
            if (!query.prepare(kInsertFullSet)) {
                result.errorString = QStringLiteral("Error preparing tile set insert");
                break;
            }
            query.addBindValue(newName);
            for (const char *column : {"typeStr", "topleftLat", "topleftLon", "bottomRightLat", "bottomRightLon",
                                       "minZoom", "maxZoom", "type", "numTiles"}) {
                query.addBindValue(sets.value(col(column)));
            }
            query.addBindValue(0);
            query.addBindValue(nowSeconds());
            if (!query.exec()) {
                result.errorString = QStringLiteral("Error adding imported tile set to database");
                break;
            }
            target = query.lastInsertId().toULongLong();
        }

        quint64 rows = 0;
        quint64 linked = 0;
        QSqlQuery tiles(importDb);
        tiles.setForwardOnly(true);
        if (tiles.prepare(kSetTilesQuery)) {
            tiles.addBindValue(fileSetID);
            if (tiles.exec()) {
                QSqlQuery insert(_db());
                QSqlQuery lookup(_db());
                QSqlQuery link(_db());
                const bool prepared = insert.prepare(kInsertTile)
                                      && lookup.prepare(QStringLiteral("SELECT tileID FROM Tiles WHERE hash = ?"))
                                      && link.prepare(kInsertSetTile);
                while (prepared && tiles.next()) {
                    ++rows;
                    const QString hash = tiles.value(0).toString();
                    const QByteArray image = tiles.value(2).toByteArray();
                    const int type = tiles.value(3).toInt();
                    if (!isAcceptableTileRow(hash, type, image.size())) {
                        ++skippedTiles;
                    } else {
                        insert.addBindValue(hash);
                        insert.addBindValue(tiles.value(1).toString());
                        insert.addBindValue(image);
                        insert.addBindValue(qint64(image.size()));
                        insert.addBindValue(type);
                        insert.addBindValue(tiles.value(4).toLongLong());
                        quint64 tileID = 0;
                        if (insert.exec()) {
                            tileID = insert.lastInsertId().toULongLong();
                        } else {
                            lookup.addBindValue(hash);
                            if (lookup.exec() && lookup.next()) {
                                tileID = lookup.value(0).toULongLong();
                            }
                            lookup.finish();
                        }
                        if (tileID != 0) {
                            link.addBindValue(tileID);
                            link.addBindValue(target);
                            if (link.exec() && link.numRowsAffected() > 0) {
                                ++linked;
                            }
                        }
                    }
                    reporter.step(++processed, total);
                }
            }
        }
        if (linked > 0) {
            if (query.prepare(QStringLiteral("SELECT COUNT(size) FROM Tiles A INNER JOIN SetTiles B "
                                             "ON A.tileID = B.tileID WHERE B.setID = ?"))) {
                query.addBindValue(target);
                if (query.exec() && query.next()) {
                    const qint64 count = query.value(0).toLongLong();
                    query.finish();
                    if (query.prepare(QStringLiteral("UPDATE TileSets SET numTiles = ? WHERE setID = ?"))) {
                        query.addBindValue(count);
                        query.addBindValue(target);
                        (void) query.exec();
                    }
                }
            }
            imported = true;
        }
        if (transaction.commit()) {
            const quint64 notLinked = rows - linked;
            total = (notLinked >= total) ? 0 : total - notLinked;
            if (!isDefault && linked == 0) {
                qCDebug(ZVRTileCacheDatabaseLog) << "No unique tiles in" << newName << "Removing it.";
                (void) deleteTileSet(target);
            }
        } else {
            qCWarning(ZVRTileCacheDatabaseLog) << "Failed to commit import transaction for set:" << name;
            leftOut.append(name);
        }
    }
    if (skippedTiles > 0) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Skipped" << skippedTiles << "invalid tiles of" << path;
    }
    if (result.errorString.isEmpty() && !leftOut.isEmpty()) {
        result.errorString = QStringLiteral("Tile sets not imported: %1").arg(leftOut.join(QStringLiteral(", ")));
    }
    if (result.errorString.isEmpty() && !imported) {
        result.errorString = QStringLiteral("No unique tiles in imported database");
    }
    result.success = result.errorString.isEmpty();
    return result;
}
