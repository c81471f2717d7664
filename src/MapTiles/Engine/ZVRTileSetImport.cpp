#include "ZVRTileSetImport.h"

#include "ZVRSqlHelper.h"
#include "ZVRTileCacheDatabase.h"
#include "ZVRTileCacheSchema.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QUuid>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <algorithm>

using ZVRSqlHelper::Transaction;

namespace {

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

// Shown to the person in the import's error dialog: in the interface's language.
QString notATileSetFile()
{
    return QCoreApplication::translate("ZVRTileSetImport", "The file is not a valid tile set database");
}

} // namespace

const QString ZVRTileSetImport::initAfterImportError = QStringLiteral("Failed to initialize tile cache database after import");

ZVRTileSetImport::ZVRTileSetImport(const QString &path, const ZVRTileSetProgress::Callback &progress)
    : _path(path)
    , _progress(progress)
{
}

bool ZVRTileSetImport::isAcceptableTileRow(const QString &hash, int type, qint64 imageSize)
{
    if (type < 1 || type > 40 || imageSize < 0 || imageSize > ZVRTileCacheDatabase::maxImportedTileBytes) {
        return false;
    }
    static const QRegularExpression form(QStringLiteral("^\\d{29}$"));
    if (!form.match(hash).hasMatch()) {
        return false;
    }
    // The leading field is the type hash, which is the map id.
    return QStringView(hash).left(10).toInt() == type;
}

QString ZVRTileSetImport::validate(const QString &path)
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
        return notATileSetFile();
    }
    query.finish();
    const std::optional<int> version = ZVRSqlHelper::userVersion(db);
    if (!version) {
        return notATileSetFile();
    }
    if (*version != ZVRTileCacheSchema::version) {
        return initAfterImportError;
    }
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type IN ('trigger', 'view')"))
        || !query.next() || query.value(0).toInt() != 0) {
        return notATileSetFile();
    }
    query.finish();
    for (const auto &[table, columns] : requiredColumns()) {
        QSet<QString> present;
        if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table))) {
            return notATileSetFile();
        }
        while (query.next()) {
            present.insert(query.value(1).toString());
        }
        for (const QString &column : columns) {
            if (!present.contains(column)) {
                return notATileSetFile();
            }
        }
    }
    return QString();
}

QString ZVRTileSetImport::copyInto(const QString &freshPath) const
{
    const QString failed = QStringLiteral("Failed to copy import database");
    ZVRTileCacheSchema::removeDatabaseFiles(freshPath);
    ZVRSqlHelper::ScopedConnection source(_path, true, QStringLiteral("QGeoTileImportSession"),
                                          ZVRSqlHelper::ScopedConnection::Trust::Untrusted);
    ZVRSqlHelper::ScopedConnection fresh(freshPath, false, QStringLiteral("QGeoTileImportSession"));
    if (!source.isOpen() || !fresh.isOpen()) {
        return failed;
    }
    QSqlDatabase in = source.database();
    QSqlDatabase out = fresh.database();
    if (!ZVRTileCacheSchema::create(out, false)) {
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
    if (!insertSet.prepare(ZVRTileCacheSchema::insertFullSet)) {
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
        insertSet.addBindValue(isDefault ? QString::fromLatin1(ZVRTileCacheDatabase::defaultSetName) : sets.value(1).toString());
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
    if (!insertTile.prepare(ZVRTileCacheSchema::insertTile)) {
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
    if (!insertLink.prepare(ZVRTileCacheSchema::insertSetTile)) {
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
                                           << "tiles of" << _path;
    }
    if (!transaction.commit()) {
        return failed;
    }
    return QString();
}

TileSetFileResult ZVRTileSetImport::mergeInto(const Cache &cache) const
{
    TileSetFileResult result;
    const QString invalid = validate(_path);
    if (!invalid.isEmpty()) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Rejected tile set file" << _path << ":" << invalid;
        result.errorString = invalid == initAfterImportError ? notATileSetFile() : invalid;
        return result;
    }
    ZVRSqlHelper::ScopedConnection connection(_path, true, QStringLiteral("QGeoTileImportSession"),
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

    ZVRTileSetProgress reporter(_progress);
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

        quint64 target = cache.defaultSet();
        if (isDefault && target == ZVRNoTileSet) {
            // A cache without a default set gets one before browsing tiles are merged into it.
            QSqlDatabase db = cache.db;
            if (ZVRTileCacheSchema::create(db, true)) {
                QSqlQuery fix(db);
                (void) fix.exec(QStringLiteral("UPDATE TileSets SET defaultSet = 1 WHERE name = '%1'")
                                    .arg(QLatin1String(ZVRTileCacheDatabase::defaultSetName)));
            }
            target = cache.defaultSet();
            if (target == ZVRNoTileSet) {
                leftOut.append(name);
                continue;
            }
        }

        Transaction transaction(cache.db);
        if (!transaction.began()) {
            result.errorString = QStringLiteral("Failed to start transaction for import set");
            break;
        }
        QSqlQuery query(cache.db);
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
            if (!query.prepare(ZVRTileCacheSchema::insertFullSet)) {
                result.errorString = QStringLiteral("Error preparing tile set insert");
                break;
            }
            query.addBindValue(newName);
            for (const char *column : {"typeStr", "topleftLat", "topleftLon", "bottomRightLat", "bottomRightLon",
                                       "minZoom", "maxZoom", "type", "numTiles"}) {
                query.addBindValue(sets.value(col(column)));
            }
            query.addBindValue(0);
            query.addBindValue(ZVRTileCacheSchema::nowSeconds());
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
        if (tiles.prepare(ZVRTileCacheSchema::setTilesQuery)) {
            tiles.addBindValue(fileSetID);
            if (tiles.exec()) {
                QSqlQuery insert(cache.db);
                QSqlQuery lookup(cache.db);
                QSqlQuery link(cache.db);
                const bool prepared = insert.prepare(ZVRTileCacheSchema::insertTile)
                                      && lookup.prepare(QStringLiteral("SELECT tileID FROM Tiles WHERE hash = ?"))
                                      && link.prepare(ZVRTileCacheSchema::insertSetTile);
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
                (void) cache.deleteSet(target);
            }
        } else {
            qCWarning(ZVRTileCacheDatabaseLog) << "Failed to commit import transaction for set:" << name;
            leftOut.append(name);
        }
    }
    if (skippedTiles > 0) {
        qCWarning(ZVRTileCacheDatabaseLog) << "Skipped" << skippedTiles << "invalid tiles of" << _path;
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
