#include "ZVRTileCacheSchema.h"

#include "ZVRSqlHelper.h"
#include "ZVRTileCacheDatabase.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtSql/QSqlError>

const QString ZVRTileCacheSchema::insertTile = QStringLiteral(
    "INSERT INTO Tiles(hash, format, tile, size, type, date) VALUES(?, ?, ?, ?, ?, ?)");
const QString ZVRTileCacheSchema::insertSetTile = QStringLiteral("INSERT OR IGNORE INTO SetTiles(tileID, setID) VALUES(?, ?)");
const QString ZVRTileCacheSchema::insertFullSet = QStringLiteral(
    "INSERT INTO TileSets(name, typeStr, topleftLat, topleftLon, bottomRightLat, bottomRightLon, minZoom, "
    "maxZoom, type, numTiles, defaultSet, date) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString ZVRTileCacheSchema::setTilesQuery = QStringLiteral(
    "SELECT T.hash, T.format, T.tile, T.type, T.date FROM Tiles T INNER JOIN SetTiles S ON T.tileID = S.tileID "
    "WHERE S.setID = ?");

quint64 ZVRTileCacheSchema::nowSeconds()
{
    return quint64(QDateTime::currentSecsSinceEpoch());
}

bool ZVRTileCacheSchema::dropTables(QSqlQuery &query, QString *error)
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

void ZVRTileCacheSchema::removeDatabaseFiles(const QString &path)
{
    (void) QFile::remove(path);
    (void) QFile::remove(path + QStringLiteral("-wal"));
    (void) QFile::remove(path + QStringLiteral("-shm"));
}

bool ZVRTileCacheSchema::renameDatabaseFiles(const QString &from, const QString &to)
{
    removeDatabaseFiles(to);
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

bool ZVRTileCacheSchema::create(QSqlDatabase &db, bool createDefault)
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
    if (!ZVRSqlHelper::setUserVersion(db, version)) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Failed to set schema version";
    }
    if (!createDefault) {
        return true;
    }

    if (!query.prepare(QStringLiteral("SELECT name FROM TileSets WHERE name = ?"))) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Map Cache SQL error (prepare default set check):" << db.lastError().text();
        return false;
    }
    query.addBindValue(QString::fromLatin1(ZVRTileCacheDatabase::defaultSetName));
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
    query.addBindValue(QString::fromLatin1(ZVRTileCacheDatabase::defaultSetName));
    query.addBindValue(1);
    query.addBindValue(nowSeconds());
    if (!query.exec()) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Map Cache SQL error (Creating default tile set):" << db.lastError().text();
        return false;
    }
    return true;
}
