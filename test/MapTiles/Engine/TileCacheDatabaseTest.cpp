#include "MapProvider.h"
#include "MarkingTranslator.h"
#include "UrlFactory.h"
#include "ZVRSqlHelper.h"
#include "ZVRTileCacheDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

#include <memory>

namespace {

const QString kGoogle = QStringLiteral("Google Street Map"); // map id 1, 4913 bytes a tile
const QString kBing = QStringLiteral("Bing Road");           // map id 6

QString hashOf(int x, int y, int z, const QString &type = kGoogle)
{
    return UrlFactory::tileHash(type, x, y, z);
}

// A raw connection for fixtures and checks, closed with the scope.
struct Raw
{
    explicit Raw(const QString &path) : connection(path, false, QStringLiteral("TestRaw")) {}
    QSqlDatabase db() const { return connection.database(); }
    bool exec(const QString &sql)
    {
        QSqlQuery q(db());
        const bool ok = q.exec(sql);
        if (!ok) {
            qWarning() << sql << q.lastError().text();
        }
        return ok;
    }
    qint64 value(const QString &sql)
    {
        QSqlQuery q(db());
        return (q.exec(sql) && q.next()) ? q.value(0).toLongLong() : -1;
    }
    ZVRSqlHelper::ScopedConnection connection;
};

qint64 scalar(ZVRTileCacheDatabase &db, const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(db.connectionName()));
    return (q.exec(sql) && q.next()) ? q.value(0).toLongLong() : -1;
}

// Every tile of a box at one zoom: columns x0.., rows y0.. of a Google map.
struct Box
{
    double topLat, leftLon, bottomLat, rightLon;
};

Box tileBox(int x0, int y0, int columns, int rows, int z)
{
    const auto p = UrlFactory::getMapProviderFromQtMapId(1);
    const double eps = 1e-9;
    return {p->tileY2lat(y0, z) - eps, p->tileX2long(x0, z) + eps, p->tileY2lat(y0 + rows, z) + eps,
            p->tileX2long(x0 + columns, z) - eps};
}

} // namespace

class TileCacheDatabaseTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void initFile_data();
    void initFile();
    void initKeepsBusyFile();
    void initLeavesNewerFile();

    void saveAndGet();
    void saveWithoutDefaultSet();
    void pruneOldestFirst();
    void placeholderCleanup();
    void totalsAndReset();

    void createFlushesInBatches();
    void createRollsBackOnDuplicateName();
    void handOutsAreDisjoint();
    void resetKeepsHeldTiles();
    void deleteKeepsSharedTiles();
    void deleteAboveVariableLimit();
    void setTotals_data();
    void setTotals();

    void exportAndMergeBack();
    void mergeNamesAndEmptySets();
    void mergeSkipsBadRows();
    void refusedFiles();
    void replace();
    void replaceRejects_data();
    void replaceRejects();
    void damagedFiles();

private:
    std::unique_ptr<ZVRTileCacheDatabase> open(const QString &path = QString());
    QString path(const QString &name) const { return _dir->filePath(name); }
    // An exported file holding one set "Area" of n tiles from (x, 100) at zoom 12.
    QString makeSetFile(const QString &name, int n, int x = 0);

    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<ZVRTileCacheDatabase> _db;
};

void TileCacheDatabaseTest::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("ZelvaroTest"));
    QCoreApplication::setApplicationName(QStringLiteral("TileCacheDatabaseTest"));
}

void TileCacheDatabaseTest::init()
{
    _dir = std::make_unique<QTemporaryDir>();
    QVERIFY(_dir->isValid());
    QSettings().clear();
    _db = open();
    QVERIFY(_db);
}

void TileCacheDatabaseTest::cleanup()
{
    _db.reset();
    _dir.reset();
}

std::unique_ptr<ZVRTileCacheDatabase> TileCacheDatabaseTest::open(const QString &file)
{
    auto db = std::make_unique<ZVRTileCacheDatabase>(file.isEmpty() ? path(QStringLiteral("zvrMapCache.db")) : file);
    if (!db->init() || !db->connectDB()) {
        return nullptr;
    }
    return db;
}

QString TileCacheDatabaseTest::makeSetFile(const QString &name, int n, int x)
{
    const QString cachePath = path(name + QStringLiteral(".src.db"));
    auto source = open(cachePath);
    const auto set = source->createTileSet(QStringLiteral("Area"), kGoogle, 0, 0, 0, 0, 3, 2, kGoogle, quint32(n));
    for (int i = 0; i < n; ++i) {
        source->saveTile(hashOf(x + i, 100, 12), QStringLiteral("png"), QByteArray("tile") + QByteArray::number(x + i),
                         kGoogle, *set);
    }
    QList<TileSetRecord> sets = source->getTileSets();
    sets.removeFirst(); // the default set
    const QString file = path(name + QStringLiteral(".zvrtiledb"));
    const TileSetFileResult result = source->exportSets(sets, file);
    return result.success ? file : QString();
}

// ---------------------------------------------------------------------------------------

void TileCacheDatabaseTest::initFile_data()
{
    QTest::addColumn<QStringList>("fixture");  // raw SQL run on a new file first
    QTest::addColumn<bool>("keepsOldRows");    // the fixture's row "Mine" survives

    const QString oldTiles = QStringLiteral(
        "CREATE TABLE Tiles (tileID INTEGER PRIMARY KEY NOT NULL, hash TEXT NOT NULL UNIQUE, format TEXT NOT NULL, "
        "tile BLOB NULL, size INTEGER, type INTEGER, date INTEGER DEFAULT 0)");
    const QString oldSets = QStringLiteral(
        "CREATE TABLE TileSets (setID INTEGER PRIMARY KEY NOT NULL, name TEXT NOT NULL UNIQUE, typeStr TEXT, "
        "topleftLat REAL DEFAULT 0.0, topleftLon REAL DEFAULT 0.0, bottomRightLat REAL DEFAULT 0.0, bottomRightLon "
        "REAL DEFAULT 0.0, minZoom INTEGER DEFAULT 3, maxZoom INTEGER DEFAULT 3, type INTEGER DEFAULT -1, numTiles "
        "INTEGER DEFAULT 0, defaultSet INTEGER DEFAULT 0, date INTEGER DEFAULT 0)");
    const QString mine = QStringLiteral("INSERT INTO TileSets(name) VALUES('Mine')");
    const QString oneTile = QStringLiteral("INSERT INTO Tiles(hash, format, tile) VALUES('h', 'png', x'00')");

    QTest::newRow("new file") << QStringList() << false;
    QTest::newRow("v0 with tiles is rebuilt") << QStringList{oldTiles, oldSets, mine, oneTile} << false;
    QTest::newRow("v0 without tiles is kept") << QStringList{oldTiles, oldSets, mine} << true;
}

void TileCacheDatabaseTest::initFile()
{
    QFETCH(QStringList, fixture);
    QFETCH(bool, keepsOldRows);

    const QString file = path(QStringLiteral("fixture.db"));
    {
        Raw raw(file);
        for (const QString &sql : fixture) {
            QVERIFY(raw.exec(sql));
        }
    }
    // Twice: the second run changes nothing.
    for (int run = 0; run < 2; ++run) {
        ZVRTileCacheDatabase db(file);
        QVERIFY(db.init());
        QVERIFY(!db.isConnected());
    }
    Raw raw(file);
    QCOMPARE(raw.value(QStringLiteral("PRAGMA user_version")), 1);
    QCOMPARE(raw.value(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'")), 4);
    QCOMPARE(raw.value(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name LIKE 'idx_%'")), 7);
    QCOMPARE(raw.value(QStringLiteral("SELECT COUNT(*) FROM TileSets WHERE name = 'Default Tile Set'")), 1);
    QCOMPARE(raw.value(QStringLiteral("SELECT COUNT(*) FROM TileSets WHERE name = 'Mine'")), keepsOldRows ? 1 : 0);
}

// A cache written by a newer release keeps its offline sets: it is not rebuilt but refused,
// with a reason that names its version.
void TileCacheDatabaseTest::initLeavesNewerFile()
{
    const QString file = path(QStringLiteral("newer.db"));
    {
        Raw raw(file);
        QVERIFY(raw.exec(QStringLiteral("CREATE TABLE TileSets (setID INTEGER PRIMARY KEY, name TEXT, defaultSet INTEGER)")));
        QVERIFY(raw.exec(QStringLiteral("INSERT INTO TileSets(name) VALUES('Mine')")));
        QVERIFY(raw.exec(QStringLiteral("PRAGMA user_version = 2")));
    }
    ZVRTileCacheDatabase db(file);
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("schema version 2, newer than 1")));
    QVERIFY(!db.init());
    QVERIFY(!db.isValid());
    QVERIFY2(db.initError().contains(QStringLiteral("version 2")), qPrintable(db.initError()));
    Raw raw(file);
    QCOMPARE(raw.value(QStringLiteral("PRAGMA user_version")), 2);
    QCOMPARE(raw.value(QStringLiteral("SELECT COUNT(*) FROM TileSets WHERE name = 'Mine'")), 1);
}

void TileCacheDatabaseTest::initKeepsBusyFile()
{
    // An old file still missing tables, in WAL mode, while another program writes to it.
    const QString file = path(QStringLiteral("busy.db"));
    Raw other(file);
    QVERIFY(other.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
    QVERIFY(other.exec(QStringLiteral("CREATE TABLE Tiles (tileID INTEGER PRIMARY KEY, hash TEXT)")));
    QVERIFY(other.exec(QStringLiteral("CREATE TABLE TileSets (setID INTEGER PRIMARY KEY, name TEXT, defaultSet INTEGER)")));
    QVERIFY(other.exec(QStringLiteral("INSERT INTO TileSets(name) VALUES('Mine')")));
    QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));

    ZVRTileCacheDatabase db(file);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("create TileSets db|create SetTiles db")));
    QVERIFY(!db.init());
    QVERIFY(other.exec(QStringLiteral("COMMIT")));
    QVERIFY(QFile::exists(file));
    QCOMPARE(other.value(QStringLiteral("SELECT COUNT(*) FROM TileSets WHERE name = 'Mine'")), 1);

    // A file that is no database at all is replaced by a new one at the next start.
    const QString text = path(QStringLiteral("text.db"));
    QFile f(text);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    ZVRTileCacheDatabase broken(text);
    QTest::ignoreMessage(QtWarningMsg, "Failed to read schema version");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Deleting unusable")));
    QVERIFY(!broken.init());
    QVERIFY(!QFile::exists(text));
    QVERIFY(broken.init());
}

// ---------------------------------------------------------------------------------------

void TileCacheDatabaseTest::saveAndGet()
{
    const QString h = hashOf(1, 2, 3);
    QVERIFY(_db->saveTile(h, QStringLiteral("png"), "first", kGoogle));
    QVERIFY(_db->saveTile(h, QStringLiteral("jpg"), "second", kGoogle));
    const auto tile = _db->getTile(h);
    QVERIFY(tile);
    QCOMPARE(tile->image, QByteArray("first"));
    QCOMPARE(tile->format, QStringLiteral("png"));
    QCOMPARE(tile->type, kGoogle);
    QCOMPARE(tile->tileSet, ZVRNoTileSet);
    QVERIFY(!_db->getTile(hashOf(9, 9, 9)));

    // A second set adds a membership, not a tile.
    const auto set = _db->createTileSet(QStringLiteral("Offline"), kGoogle, 0, 0, 0, 0, 3, 2, kGoogle, 1);
    QVERIFY(set);
    QVERIFY(_db->saveTile(h, QStringLiteral("png"), "third", kGoogle, *set));
    QCOMPARE(scalar(*_db, QStringLiteral("SELECT COUNT(*) FROM Tiles")), 1);
    QCOMPARE(scalar(*_db, QStringLiteral("SELECT COUNT(*) FROM SetTiles")), 2);

    // A new tile is linked to the set by its own id, the existing one by the id it had.
    const QString fresh = hashOf(4, 5, 6);
    QVERIFY(_db->saveTile(fresh, QStringLiteral("png"), "fourth", kGoogle, *set));
    QSqlQuery query(QSqlDatabase::database(_db->connectionName()));
    QVERIFY(query.exec(QStringLiteral("SELECT T.hash FROM SetTiles S JOIN Tiles T ON T.tileID = S.tileID "
                                      "WHERE S.setID = %1").arg(*set)));
    QStringList members;
    while (query.next()) {
        members.append(query.value(0).toString());
    }
    members.sort();
    QStringList expected{h, fresh};
    expected.sort();
    QCOMPARE(members, expected);
}

void TileCacheDatabaseTest::saveWithoutDefaultSet()
{
    const quint64 defaultId = _db->getTileSets().first().setID;
    QVERIFY(_db->deleteTileSet(defaultId));
    QTest::ignoreMessage(QtWarningMsg, "Default tile set not found in database");
    QTest::ignoreMessage(QtWarningMsg, "Cannot save tile: no valid tile set");
    QVERIFY(!_db->saveTile(hashOf(1, 1, 1), QStringLiteral("png"), "x", kGoogle));
    QCOMPARE(scalar(*_db, QStringLiteral("SELECT COUNT(*) FROM Tiles")), 0);
}

void TileCacheDatabaseTest::pruneOldestFirst()
{
    const auto set = _db->createTileSet(QStringLiteral("Offline"), kGoogle, 0, 0, 0, 0, 3, 2, kGoogle, 1);
    for (int i = 0; i < 4; ++i) {
        QVERIFY(_db->saveTile(hashOf(i, 0, 5), QStringLiteral("png"), QByteArray(100, 'a'), kGoogle));
    }
    // Tile 3 is the oldest, but an offline set holds it too.
    QVERIFY(_db->saveTile(hashOf(3, 0, 5), QStringLiteral("png"), QByteArray(), kGoogle, *set));
    Raw raw(_db->databasePath());
    for (int i = 0; i < 4; ++i) {
        QVERIFY(raw.exec(QStringLiteral("UPDATE Tiles SET date = %1 WHERE hash = '%2'").arg(1000 - i).arg(hashOf(i, 0, 5))));
    }
    QVERIFY(_db->pruneCache(0));
    QVERIFY(_db->pruneCache(150)); // the two oldest browsing tiles: 2, then 1
    QVERIFY(_db->getTile(hashOf(0, 0, 5)));
    QVERIFY(!_db->getTile(hashOf(1, 0, 5)));
    QVERIFY(!_db->getTile(hashOf(2, 0, 5)));
    QVERIFY(_db->pruneCache(100000));
    QVERIFY(!_db->getTile(hashOf(0, 0, 5)));
    QVERIFY(_db->getTile(hashOf(3, 0, 5)));
}

void TileCacheDatabaseTest::placeholderCleanup()
{
    const QByteArray placeholder("no imagery here");
    _db->setNoTileBytes(placeholder);
    QVERIFY(_db->saveTile(hashOf(1, 0, 4, kBing), QStringLiteral("png"), placeholder, kBing));
    QVERIFY(_db->saveTile(hashOf(2, 0, 4, kBing), QStringLiteral("png"), placeholder + "!", kBing));
    _db->deleteBingNoTileTiles();
    QVERIFY(!_db->getTile(hashOf(1, 0, 4, kBing)));
    QVERIFY(_db->getTile(hashOf(2, 0, 4, kBing)));
    QVERIFY(QSettings().value(QStringLiteral("_deleteBingNoTileTilesDone")).toBool());

    // Once done, later copies stay until the flag is removed.
    QVERIFY(_db->saveTile(hashOf(1, 0, 4, kBing), QStringLiteral("png"), placeholder, kBing));
    _db->deleteBingNoTileTiles();
    QVERIFY(_db->getTile(hashOf(1, 0, 4, kBing)));
    QSettings().remove(QStringLiteral("_deleteBingNoTileTilesDone"));
    _db->deleteBingNoTileTiles();
    QVERIFY(!_db->getTile(hashOf(1, 0, 4, kBing)));
}

void TileCacheDatabaseTest::totalsAndReset()
{
    const auto set = _db->createTileSet(QStringLiteral("Offline"), kGoogle, 0, 0, 0, 0, 3, 2, kGoogle, 1);
    QVERIFY(_db->saveTile(hashOf(1, 0, 4), QStringLiteral("png"), QByteArray(10, 'a'), kGoogle));
    QVERIFY(_db->saveTile(hashOf(2, 0, 4), QStringLiteral("png"), QByteArray(20, 'a'), kGoogle));
    QVERIFY(_db->saveTile(hashOf(2, 0, 4), QStringLiteral("png"), QByteArray(), kGoogle, *set));
    TileCacheTotals totals = _db->computeTotals();
    QCOMPARE(totals.totaltiles, 2u);
    QCOMPARE(totals.totalsize, 30u);
    QCOMPARE(totals.defaulttiles, 1u);
    QCOMPARE(totals.defaultsize, 10u);

    QVERIFY(_db->resetDatabase());
    QCOMPARE(_db->getTileSets().size(), 1);
    QCOMPARE(_db->computeTotals().totaltiles, 0u);
    QVERIFY(_db->saveTile(hashOf(1, 0, 4), QStringLiteral("png"), "x", kGoogle)); // the new default set

    ZVRTileCacheDatabase closed(path(QStringLiteral("never.db")));
    QTest::ignoreMessage(QtWarningMsg, "Database not connected");
    totals = closed.computeTotals();
    QCOMPARE(totals.totaltiles + totals.defaulttiles, 0u);
    QCOMPARE(totals.totalsize + totals.defaultsize, 0u);
}

// ---------------------------------------------------------------------------------------

void TileCacheDatabaseTest::createFlushesInBatches()
{
    // 30 x 40 tiles at zoom 10; one cached tile in each of the three batches.
    const int x0 = 500, y0 = 300, z = 10;
    const QList<QPoint> cached = {{x0, y0 + 5}, {x0 + 13, y0 + 1}, {x0 + 29, y0 + 39}};
    for (const QPoint &p : cached) {
        QVERIFY(_db->saveTile(hashOf(p.x(), p.y(), z), QStringLiteral("png"), "c", kGoogle));
    }
    const Box box = tileBox(x0, y0, 30, 40, z);
    const auto set = _db->createTileSet(QStringLiteral("Big"), QStringLiteral("Street"), box.topLat, box.leftLon,
                                        box.bottomLat, box.rightLon, z, z, kGoogle, 1200);
    QVERIFY(set);
    QCOMPARE(scalar(*_db, QStringLiteral("SELECT COUNT(*) FROM TilesDownload WHERE setID = %1").arg(*set)), 1197);
    QCOMPARE(scalar(*_db, QStringLiteral("SELECT COUNT(*) FROM SetTiles WHERE setID = %1").arg(*set)), 3);
    QCOMPARE(scalar(*_db, QStringLiteral("SELECT COUNT(*) FROM TilesDownload WHERE state = 0 AND type = 1 AND z = 10")), 1197);

    // All cached: no queue rows, every tile linked, complete totals.
    const Box one = tileBox(x0 + 13, y0 + 1, 1, 1, z);
    const auto small = _db->createTileSet(QStringLiteral("Small"), QString(), one.topLat, one.leftLon,
                                          one.bottomLat, one.rightLon, z, z, kGoogle, 1);
    QVERIFY(small);
    QCOMPARE(scalar(*_db, QStringLiteral("SELECT COUNT(*) FROM TilesDownload WHERE setID = %1").arg(*small)), 0);
    const TileSetTotals totals = _db->computeSetTotals(*small, false, 1, kGoogle);
    QCOMPARE(totals.savedTileCount, 1u);
    QCOMPARE(totals.totalTilesSize, 1u);

    // Zoom 0 is asked for as zoom 1 but keeps zoom 0 in its key; an empty zoom range adds nothing.
    const auto zero = _db->createTileSet(QStringLiteral("Zero"), QString(), 10, -10, -10, 10, 0, 0, kGoogle, 1);
    QVERIFY(zero);
    QCOMPARE(scalar(*_db, QStringLiteral("SELECT COUNT(*) FROM TilesDownload WHERE setID = %1 AND z = 0").arg(*zero)), 4);
    const auto none = _db->createTileSet(QStringLiteral("None"), QString(), 10, -10, -10, 10, 5, 4, kGoogle, 0);
    QVERIFY(none);
    QCOMPARE(scalar(*_db, QStringLiteral("SELECT COUNT(*) FROM TilesDownload WHERE setID = %1").arg(*none)), 0);
}

void TileCacheDatabaseTest::createRollsBackOnDuplicateName()
{
    const Box box = tileBox(10, 10, 3, 3, 6);
    QVERIFY(_db->createTileSet(QStringLiteral("Twice"), QString(), box.topLat, box.leftLon, box.bottomLat,
                               box.rightLon, 6, 6, kGoogle, 9));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("add tileSet into TileSets")));
    QVERIFY(!_db->createTileSet(QStringLiteral("Twice"), QString(), box.topLat, box.leftLon, box.bottomLat,
                                box.rightLon, 6, 6, kGoogle, 9));
    QCOMPARE(scalar(*_db, QStringLiteral("SELECT COUNT(*) FROM TileSets")), 2);
    QCOMPARE(scalar(*_db, QStringLiteral("SELECT COUNT(*) FROM TilesDownload")), 9);
    QVERIFY(!_db->renameTileSet(_db->getTileSets().first().setID, QStringLiteral("Twice")));
    QVERIFY(_db->renameTileSet(_db->getTileSets().last().setID, QStringLiteral("Renamed")));
}

void TileCacheDatabaseTest::handOutsAreDisjoint()
{
    const Box box = tileBox(0, 0, 40, 30, 8);
    const auto set = _db->createTileSet(QStringLiteral("Queue"), QString(), box.topLat, box.leftLon, box.bottomLat,
                                        box.rightLon, 8, 8, kGoogle, 1200);
    QVERIFY(set);
    QVERIFY(_db->getTileDownloadList(*set, 0).isEmpty());
    // More than one marking chunk in one hand-out.
    const QList<ZVRTile> first = _db->getTileDownloadList(*set, 700);
    const QList<ZVRTile> second = _db->getTileDownloadList(*set, 700);
    QCOMPARE(first.size(), 700);
    QCOMPARE(second.size(), 500);
    QSet<QString> seen;
    for (const ZVRTile &tile : first + second) {
        QVERIFY(!seen.contains(tile.hash));
        seen.insert(tile.hash);
        QCOMPARE(tile.hash, hashOf(tile.x, tile.y, tile.z));
        QCOMPARE(tile.type, 1);
    }
    QVERIFY(_db->getTileDownloadList(*set, 10).isEmpty());

    QVERIFY(_db->updateTileDownloadState(*set, 3, first.first().hash));
    QVERIFY(_db->updateTileDownloadState(*set, 3, QStringLiteral("not queued")));
    QVERIFY(_db->updateTileDownloadState(*set, 2, first.last().hash));
    QCOMPARE(scalar(*_db, QStringLiteral("SELECT COUNT(*) FROM TilesDownload WHERE state = 2")), 1);
    QVERIFY(_db->updateAllTileDownloadStates(*set, 0));
    QCOMPARE(_db->getTileDownloadList(*set, 5000).size(), 1199);
}

void TileCacheDatabaseTest::resetKeepsHeldTiles()
{
    const Box box = tileBox(0, 0, 40, 30, 8);
    const auto set = _db->createTileSet(QStringLiteral("Queue"), QString(), box.topLat, box.leftLon, box.bottomLat,
                                        box.rightLon, 8, 8, kGoogle, 1200);
    QVERIFY(set);
    const QList<ZVRTile> handedOut = _db->getTileDownloadList(*set, 900);
    QCOMPARE(handedOut.size(), 900);
    QVERIFY(_db->updateTileDownloadState(*set, 2, handedOut.first().hash));

    // More held tiles than one statement takes; one of them no longer listed.
    QStringList held;
    for (qsizetype i = 1; i < 701; ++i) {
        held.append(handedOut.at(i).hash);
    }
    QVERIFY(_db->updateTileDownloadState(*set, 3, held.last()));
    QVERIFY(_db->updateAllTileDownloadStates(*set, 0, held));

    // The failed tile, the 199 handed out and not held, and the 300 never handed out.
    const QList<ZVRTile> again = _db->getTileDownloadList(*set, 5000);
    QCOMPARE(again.size(), 500);
    const QSet<QString> heldSet(held.cbegin(), held.cend());
    for (const ZVRTile &tile : again) {
        QVERIFY(!heldSet.contains(tile.hash));
    }
    QCOMPARE(scalar(*_db, QStringLiteral("SELECT COUNT(*) FROM TilesDownload WHERE state = 1")), 1199);
}

void TileCacheDatabaseTest::deleteKeepsSharedTiles()
{
    const auto set = _db->createTileSet(QStringLiteral("Offline"), kGoogle, 0, 0, 0, 0, 3, 2, kGoogle, 2);
    QVERIFY(_db->saveTile(hashOf(1, 1, 9), QStringLiteral("png"), "shared", kGoogle));
    QVERIFY(_db->saveTile(hashOf(1, 1, 9), QStringLiteral("png"), "shared", kGoogle, *set));
    QVERIFY(_db->saveTile(hashOf(2, 1, 9), QStringLiteral("png"), "own", kGoogle, *set));
    QVERIFY(_db->deleteTileSet(*set));
    QVERIFY(_db->getTile(hashOf(1, 1, 9)));
    QVERIFY(!_db->getTile(hashOf(2, 1, 9)));
    QCOMPARE(scalar(*_db, QStringLiteral("SELECT COUNT(*) FROM SetTiles")), 1);
    QCOMPARE(_db->getTileSets().size(), 1);
}

void TileCacheDatabaseTest::deleteAboveVariableLimit()
{
    const auto set = _db->createTileSet(QStringLiteral("Large"), kGoogle, 0, 0, 0, 0, 3, 2, kGoogle, 300);
    for (int i = 0; i < 300; ++i) {
        QVERIFY(_db->saveTile(hashOf(i, 7, 12), QStringLiteral("png"), "t", kGoogle, *set));
    }
    QSqlDatabase connection = QSqlDatabase::database(_db->connectionName());
    QVERIFY(ZVRSqlHelper::setVariableLimit(connection, 100) > 100);
    QVERIFY(_db->deleteTileSet(*set));
    QCOMPARE(scalar(*_db, QStringLiteral("SELECT COUNT(*) FROM Tiles")), 0);
    QCOMPARE(scalar(*_db, QStringLiteral("SELECT COUNT(*) FROM SetTiles")), 0);
}

void TileCacheDatabaseTest::setTotals_data()
{
    QTest::addColumn<int>("saved");
    QTest::addColumn<QString>("type");
    QTest::addColumn<quint64>("totalSize");

    // 20 tiles wanted, each saved one 1000 bytes.
    QTest::newRow("10 saved: the provider's average") << 10 << kGoogle << quint64(20 * 4913);
    QTest::newRow("11 saved: the measured average") << 11 << kGoogle << quint64(20 * 1000);
    QTest::newRow("unknown type") << 10 << QStringLiteral("Nowhere Map") << quint64(20 * 13652);
}

void TileCacheDatabaseTest::setTotals()
{
    QFETCH(int, saved);
    QFETCH(QString, type);
    QFETCH(quint64, totalSize);

    const auto set = _db->createTileSet(QStringLiteral("Part"), kGoogle, 0, 0, 0, 0, 3, 2, kGoogle, 20);
    for (int i = 0; i < saved; ++i) {
        QVERIFY(_db->saveTile(hashOf(i, 3, 11), QStringLiteral("png"), QByteArray(1000, 'b'), kGoogle, *set));
    }
    if (type != kGoogle) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("type not found")));
    }
    const TileSetTotals totals = _db->computeSetTotals(*set, false, 20, type);
    QCOMPARE(totals.savedTileCount, quint32(saved));
    QCOMPARE(totals.savedTileSize, quint64(saved) * 1000);
    QCOMPARE(totals.totalTilesSize, totalSize);
    QCOMPARE(totals.uniqueTileCount, quint32(saved));

    const TileSetTotals whole = _db->computeSetTotals(_db->getTileSets().first().setID, true, 0, QString());
    QCOMPARE(whole.savedTileCount, quint32(saved));
    QCOMPARE(whole.uniqueTileCount, 0u);
}

// ---------------------------------------------------------------------------------------

void TileCacheDatabaseTest::exportAndMergeBack()
{
    const auto a = _db->createTileSet(QStringLiteral("A"), kGoogle, 1, 2, 3, 4, 5, 6, kGoogle, 2);
    const auto b = _db->createTileSet(QStringLiteral("B"), kGoogle, 0, 0, 0, 0, 3, 2, kGoogle, 2);
    QVERIFY(_db->saveTile(hashOf(1, 1, 9), QStringLiteral("png"), "shared", kGoogle, *a));
    QVERIFY(_db->saveTile(hashOf(1, 1, 9), QStringLiteral("png"), "shared", kGoogle, *b));
    QVERIFY(_db->saveTile(hashOf(2, 1, 9), QStringLiteral("png"), "onlyA", kGoogle, *a));
    QVERIFY(_db->saveTile(hashOf(3, 1, 9), QStringLiteral("png"), "browsing", kGoogle));

    QList<int> progress;
    const QString file = path(QStringLiteral("out.zvrtiledb"));
    const TileSetFileResult result = _db->exportSets(_db->getTileSets(), file, [&](int p) { progress.append(p); });
    QVERIFY2(result.success, qPrintable(result.errorString));
    QCOMPARE(progress.first(), 25); // 1 of 4 rows
    QCOMPARE(progress.last(), 100);
    {
        Raw raw(file);
        QCOMPARE(raw.value(QStringLiteral("PRAGMA user_version")), 1);
        QCOMPARE(raw.value(QStringLiteral("SELECT COUNT(*) FROM Tiles")), 3);
        QCOMPARE(raw.value(QStringLiteral("SELECT COUNT(*) FROM SetTiles")), 4);
        QCOMPARE(raw.value(QStringLiteral("SELECT defaultSet FROM TileSets WHERE name = 'Default Tile Set'")), 1);
        QCOMPARE(raw.value(QStringLiteral("SELECT maxZoom FROM TileSets WHERE name = 'A'")), 6);
    }

    // Into a second cache: sets by their names, the default set into its default set.
    auto other = open(path(QStringLiteral("other.db")));
    QVERIFY(other->saveTile(hashOf(9, 9, 9), QStringLiteral("png"), "mine", kGoogle));
    QList<int> mergeProgress;
    const TileSetFileResult merged = other->importSetsMerge(file, [&](int p) { mergeProgress.append(p); });
    QVERIFY2(merged.success, qPrintable(merged.errorString));
    QCOMPARE(mergeProgress.last(), 100);
    const QList<TileSetRecord> sets = other->getTileSets();
    QCOMPARE(sets.size(), 3);
    QCOMPARE(sets[1].name, QStringLiteral("A"));
    QCOMPARE(sets[1].numTiles, 2u);
    QCOMPARE(sets[1].topleftLon, 2.0);
    QCOMPARE(sets[2].name, QStringLiteral("B"));
    QCOMPARE(other->computeSetTotals(sets[0].setID, true, 0, QString()).uniqueTileCount, 2u); // mine, browsing
    QCOMPARE(other->getTile(hashOf(2, 1, 9))->image, QByteArray("onlyA"));

    // The same file again adds nothing new to the default set, but sets come again as copies.
    const TileSetFileResult again = other->importSetsMerge(file);
    QVERIFY(again.success);
    QCOMPARE(other->getTileSets().at(2).name, QStringLiteral("A 0001"));

    // A default set merged into a cache that has none brings one along.
    auto bare = open(path(QStringLiteral("bare.db")));
    QVERIFY(bare->deleteTileSet(bare->getTileSets().first().setID));
    QTest::ignoreMessage(QtWarningMsg, "Default tile set not found in database");
    QVERIFY(bare->importSetsMerge(file).success);
    QCOMPARE(bare->getTileSets().first().defaultSet, true);
    QVERIFY(bare->saveTile(hashOf(7, 7, 7), QStringLiteral("png"), "x", kGoogle));
}

void TileCacheDatabaseTest::mergeNamesAndEmptySets()
{
    const QString file = makeSetFile(QStringLiteral("area"), 2);
    QVERIFY(!file.isEmpty());
    QVERIFY(_db->createTileSet(QStringLiteral("Area"), QString(), 0, 0, 0, 0, 3, 2, kGoogle, 0));
    QVERIFY(_db->createTileSet(QStringLiteral("Area_x"), QString(), 0, 0, 0, 0, 3, 2, kGoogle, 0));
    QVERIFY(_db->importSetsMerge(file).success);
    // The tiles are there now, but a new set of the same name still links them.
    QVERIFY(_db->importSetsMerge(file).success);
    QStringList names;
    for (const TileSetRecord &set : _db->getTileSets()) {
        names.append(set.name);
    }
    QCOMPARE(names, (QStringList{QStringLiteral("Default Tile Set"), QStringLiteral("Area"), QStringLiteral("Area 0001"),
                                 QStringLiteral("Area 0002"), QStringLiteral("Area_x")}));

    // A set without tiles is created and removed again: nothing was imported.
    const QString emptyFile = path(QStringLiteral("empty.zvrtiledb"));
    {
        auto source = open(path(QStringLiteral("emptysrc.db")));
        QVERIFY(source->saveTile(hashOf(0, 0, 1), QStringLiteral("png"), "d", kGoogle));
        source->createTileSet(QStringLiteral("Hollow"), QString(), 0, 0, 0, 0, 3, 2, kGoogle, 0);
        QVERIFY(source->exportSets({source->getTileSets().last()}, emptyFile).success);
        Raw raw(emptyFile);
        QVERIFY(raw.exec(QStringLiteral("INSERT INTO Tiles(hash, format, tile, size, type) VALUES('%1', 'png', x'00', 1, 1)")
                             .arg(hashOf(5, 5, 5))));
    }
    const TileSetFileResult hollow = _db->importSetsMerge(emptyFile);
    QCOMPARE(hollow.errorString, QStringLiteral("No unique tiles in imported database"));
    QCOMPARE(_db->getTileSets().size(), 5);
}

void TileCacheDatabaseTest::mergeSkipsBadRows()
{
    const QString file = makeSetFile(QStringLiteral("bad"), 3);
    {
        Raw raw(file);
        // A hash of another type, and a tile over 4 MiB.
        QVERIFY(raw.exec(QStringLiteral("UPDATE Tiles SET type = 2 WHERE tileID = 1")));
        QVERIFY(raw.exec(QStringLiteral("UPDATE Tiles SET tile = zeroblob(4194305) WHERE tileID = 2")));
    }
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Skipped 2 invalid tiles")));
    const TileSetFileResult result = _db->importSetsMerge(file);
    QVERIFY2(result.success, qPrintable(result.errorString));
    QCOMPARE(scalar(*_db, QStringLiteral("SELECT COUNT(*) FROM Tiles")), 1);
    QCOMPARE(_db->getTileSets().last().numTiles, 1u);
}

void TileCacheDatabaseTest::refusedFiles()
{
    // The cache's own file, whichever way it is named.
    const QString own = _db->databasePath();
    const QString roundabout = QFileInfo(own).absolutePath() + QStringLiteral("/./zvrMapCache.db");
    QCOMPARE(_db->exportSets({}, roundabout).errorString, QStringLiteral("Export path must differ from the active database"));
    QCOMPARE(_db->importSetsMerge(own).errorString, QStringLiteral("Import path must differ from the active database"));
    QCOMPARE(_db->importSetsReplace(own).errorString, QStringLiteral("Import path must differ from the active database"));

    // An empty export is a valid file with the schema only, and merges as nothing.
    const QString emptyFile = path(QStringLiteral("nothing.zvrtiledb"));
    QList<int> progress;
    QVERIFY(_db->exportSets({}, emptyFile, [&](int p) { progress.append(p); }).success);
    QVERIFY(progress.isEmpty());
    QCOMPARE(_db->importSetsMerge(emptyFile).errorString, QStringLiteral("No unique tiles in imported database"));

    // A set of one tile divides by 1: the first call is 100.
    const auto one = _db->createTileSet(QStringLiteral("One"), QString(), 0, 0, 0, 0, 3, 2, kGoogle, 1);
    QVERIFY(_db->saveTile(hashOf(1, 1, 1), QStringLiteral("png"), "x", kGoogle, *one));
    QVERIFY(_db->exportSets({_db->getTileSets().last()}, emptyFile, [&](int p) { progress.append(p); }).success);
    QCOMPARE(progress, QList<int>{100});

    // An export that fails on the way leaves the file that was at its path (a name twice).
    const QString keptFile = path(QStringLiteral("kept.zvrtiledb"));
    {
        QFile kept(keptFile);
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.write("the user's earlier file");
    }
    const TileSetRecord last = _db->getTileSets().last();
    QCOMPARE(_db->exportSets({last, last}, keptFile).errorString,
             QStringLiteral("Error adding tile set to exported database"));
    {
        QFile kept(keptFile);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("the user's earlier file"));
    }
    QVERIFY(!QFile::exists(keptFile + QStringLiteral(".part")));

    // A set whose tiles cannot be read is left out, and the result names it.
    {
        Raw raw(_db->databasePath());
        QVERIFY(raw.exec(QStringLiteral("ALTER TABLE SetTiles RENAME TO Hidden")));
    }
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Failed to prepare tile query for export set")));
    const TileSetFileResult partial = _db->exportSets({_db->getTileSets().last()}, emptyFile);
    QVERIFY(!partial.success);
    QVERIFY2(partial.errorString.contains(QStringLiteral("One")), qPrintable(partial.errorString));
}

void TileCacheDatabaseTest::replace()
{
    QVERIFY(_db->saveTile(hashOf(9, 9, 9), QStringLiteral("png"), "old", kGoogle));
    const QString file = makeSetFile(QStringLiteral("whole"), 3);
    QList<int> progress;
    const TileSetFileResult result = _db->importSetsReplace(file, [&](int p) { progress.append(p); });
    QVERIFY2(result.success, qPrintable(result.errorString));
    QCOMPARE(progress, (QList<int>{25, 50, 100}));
    QVERIFY(!_db->getTile(hashOf(9, 9, 9)));
    QCOMPARE(_db->getTile(hashOf(1, 100, 12))->image, QByteArray("tile1"));
    const QList<TileSetRecord> sets = _db->getTileSets();
    QCOMPARE(sets.size(), 2);
    QVERIFY(sets[0].defaultSet);
    QCOMPARE(sets[1].name, QStringLiteral("Area"));
    QVERIFY(!QFile::exists(_db->databasePath() + QStringLiteral(".bak")));
    QVERIFY(!QFile::exists(_db->databasePath() + QStringLiteral(".import")));
    QVERIFY(_db->saveTile(hashOf(8, 8, 8), QStringLiteral("png"), "new", kGoogle));
}

void TileCacheDatabaseTest::replaceRejects_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error");

    QTest::newRow("text file") << "text" << "The file is not a valid tile set database";
    QTest::newRow("version 2") << "v2" << "Failed to initialize tile cache database after import";
    QTest::newRow("trigger") << "trigger" << "The file is not a valid tile set database";
    QTest::newRow("view") << "view" << "The file is not a valid tile set database";
    QTest::newRow("missing column") << "column" << "The file is not a valid tile set database";
    QTest::newRow("copy fails") << "copy" << "Failed to copy import database";
}

void TileCacheDatabaseTest::replaceRejects()
{
    QFETCH(QString, kind);
    QFETCH(QString, error);

    QVERIFY(_db->saveTile(hashOf(9, 9, 9), QStringLiteral("png"), "old", kGoogle));
    QString file = makeSetFile(QStringLiteral("foreign"), 2);
    if (kind == QLatin1String("text")) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("just some words, no database\n");
    } else if (kind == QLatin1String("copy")) {
        // Something in the way of the file built beside the cache.
        QVERIFY(QDir().mkpath(_db->databasePath() + QStringLiteral(".import/x")));
    } else {
        Raw raw(file);
        if (kind == QLatin1String("v2")) {
            QVERIFY(raw.exec(QStringLiteral("PRAGMA user_version = 2")));
        } else if (kind == QLatin1String("trigger")) {
            QVERIFY(raw.exec(QStringLiteral("CREATE TRIGGER t AFTER INSERT ON Tiles BEGIN DELETE FROM Tiles; END")));
        } else if (kind == QLatin1String("view")) {
            QVERIFY(raw.exec(QStringLiteral("CREATE VIEW v AS SELECT * FROM Tiles")));
        } else if (kind == QLatin1String("column")) {
            QVERIFY(raw.exec(QStringLiteral("ALTER TABLE TileSets DROP COLUMN typeStr")));
        }
    }
    if (kind != QLatin1String("copy")) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Rejected tile set file")));
    }
    const TileSetFileResult result = _db->importSetsReplace(file);
    QVERIFY(!result.success);
    QCOMPARE(result.errorString, error);
    // The old cache still answers, and keeps working.
    QVERIFY(_db->isConnected());
    QCOMPARE(_db->getTile(hashOf(9, 9, 9))->image, QByteArray("old"));
    QVERIFY(_db->saveTile(hashOf(8, 8, 8), QStringLiteral("png"), "new", kGoogle));
    if (kind != QLatin1String("copy")) {
        // The refusal reaches the person in the interface's language.
        MarkingTranslator translated("ZVRTileSetImport");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Rejected tile set file")));
        QCOMPARE(_db->importSetsMerge(file).errorString, QStringLiteral("uk:The file is not a valid tile set database"));
    }
}

void TileCacheDatabaseTest::damagedFiles()
{
    // Truncated files and flipped bytes: every outcome leaves an open cache of well-formed tiles.
    const QString good = makeSetFile(QStringLiteral("good"), 5);
    QFile source(good);
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    source.close();
    QRandomGenerator random(51);
    const QString file = path(QStringLiteral("damaged.zvrtiledb"));
    QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    for (int round = 0; round < 20; ++round) {
        QByteArray damaged = bytes;
        if (round % 4 == 0) {
            damaged.truncate(int(random.bounded(damaged.size())));
        } else {
            for (int i = 0; i < 1 + round % 7; ++i) {
                damaged[int(random.bounded(damaged.size()))] = char(random.bounded(256));
            }
        }
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(damaged);
        out.close();
        (void) _db->importSetsMerge(file);
        (void) _db->importSetsReplace(file);
        QVERIFY(_db->isConnected() && _db->isValid());
        QSqlQuery query(QSqlDatabase::database(_db->connectionName()));
        QVERIFY(query.exec(QStringLiteral("SELECT hash, type, LENGTH(tile) FROM Tiles")));
        while (query.next()) {
            QVERIFY(ZVRTileCacheDatabase::isAcceptableTileRow(query.value(0).toString(), query.value(1).toInt(),
                                                              query.value(2).toLongLong()));
        }
        QVERIFY(_db->saveTile(hashOf(round, 1, 1), QStringLiteral("png"), "x", kGoogle));
    }
    qInstallMessageHandler(previous);
}

QTEST_GUILESS_MAIN(TileCacheDatabaseTest)
#include "TileCacheDatabaseTest.moc"
