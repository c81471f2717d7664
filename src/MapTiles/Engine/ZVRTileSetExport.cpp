#include "ZVRTileSetExport.h"

#include "ZVRSqlHelper.h"
#include "ZVRTileCacheDatabase.h"
#include "ZVRTileCacheSchema.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

using ZVRSqlHelper::Transaction;

ZVRTileSetExport::ZVRTileSetExport(const QSqlDatabase &cache, const ZVRTileSetProgress::Callback &progress)
    : _cache(cache)
    , _progress(progress)
{
}

TileSetFileResult ZVRTileSetExport::write(const QList<TileSetRecord> &sets, const QString &path)
{
    // Written beside its place and put there once written: an export that fails on the way
    // leaves the file that was there, and no half-written one under the user's name.
    const QString partPath = path + QStringLiteral(".part");
    _finished = false;
    TileSetFileResult result = _writeInto(sets, partPath);
    if (_finished && !ZVRTileCacheSchema::renameDatabaseFiles(partPath, path)) {
        result.success = false;
        result.errorString = QStringLiteral("Could not write the export file %1").arg(path);
        _finished = false;
    }
    if (!_finished) {
        ZVRTileCacheSchema::removeDatabaseFiles(partPath);
    }
    return result;
}

TileSetFileResult ZVRTileSetExport::_writeInto(const QList<TileSetRecord> &sets, const QString &path)
{
    TileSetFileResult result;
    ZVRTileCacheSchema::removeDatabaseFiles(path);
    ZVRSqlHelper::ScopedConnection connection(path, false, QStringLiteral("QGeoTileExportSession"));
    if (!connection.isOpen()) {
        qCCritical(ZVRTileCacheDatabaseLog) << "Map Cache SQL error (create export database):"
                                            << connection.database().lastError().text();
        result.errorString = QStringLiteral("Error opening export database");
        return result;
    }
    QSqlDatabase exportDb = connection.database();
    if (!ZVRTileCacheSchema::create(exportDb, false)) {
        result.errorString = QStringLiteral("Error creating export database");
        return result;
    }
    if (sets.isEmpty()) {
        _finished = true;
        result.success = true;
        return result;
    }

    quint64 total = 0;
    {
        QSqlQuery count(_cache);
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
    ZVRTileSetProgress reporter(_progress);
    quint64 processed = 0;
    QStringList leftOut;

    for (const TileSetRecord &set : sets) {
        QSqlQuery tiles(_cache);
        tiles.setForwardOnly(true);
        if (!tiles.prepare(ZVRTileCacheSchema::setTilesQuery)) {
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
        if (!insert.prepare(ZVRTileCacheSchema::insertFullSet)) {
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
            if (!tileInsert.prepare(ZVRTileCacheSchema::insertTile)) {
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
                if (!link.prepare(ZVRTileCacheSchema::insertSetTile)) {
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
    _finished = true;
    // A set missing from the file is a failed export, even though the others are there.
    if (!leftOut.isEmpty()) {
        result.errorString = QStringLiteral("Tile sets left out of the export: %1").arg(leftOut.join(QStringLiteral(", ")));
        return result;
    }
    result.success = true;
    return result;
}
