#pragma once

#include "ZVRLoggingCategory.h"
#include "ZVRTileRecords.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

#include <functional>
#include <memory>
#include <optional>

ZVR_DECLARE_LOGGING_CATEGORY(ZVRTileCacheDatabaseLog)

struct TileCacheTotals
{
    quint32 totaltiles = 0;
    quint64 totalsize = 0;
    quint32 defaulttiles = 0;   // tiles only the default set holds
    quint64 defaultsize = 0;
};

struct TileSetTotals
{
    quint32 savedTileCount = 0;
    quint64 savedTileSize = 0;
    quint64 totalTilesSize = 0;
    quint32 uniqueTileCount = 0;
    quint64 uniqueTileSize = 0;
};

struct TileSetFileResult
{
    bool success = false;
    QString errorString;
};

// The map tile cache file: tiles keyed by their hash, tile sets and their download
// queues, and tile-set files for export and import.
// Thread: created, used and destroyed on the tile-cache worker thread only; its SQL
// connections belong to that thread.
class ZVRTileCacheDatabase
{
public:
    using Progress = std::function<void(int percent)>;

    static constexpr const char *defaultSetName = "Default Tile Set";
    static constexpr const char *bingNoTileDoneKey = "_deleteBingNoTileTilesDone";

    explicit ZVRTileCacheDatabase(const QString &databasePath);
    ~ZVRTileCacheDatabase();

    ZVRTileCacheDatabase(const ZVRTileCacheDatabase &) = delete;
    ZVRTileCacheDatabase &operator=(const ZVRTileCacheDatabase &) = delete;

    bool init();
    // Why the last init failed, for the user; empty when it says nothing more than the log.
    QString initError() const { return _initError; }
    bool connectDB();
    bool isValid() const { return _valid; }
    bool isConnected() const { return _connected; }
    QString databasePath() const { return _databasePath; }
    QString connectionName() const { return _connectionName; }

    // Tiles and totals
    bool saveTile(const QString &hash, const QString &format, const QByteArray &img, const QString &type,
                  quint64 tileSet = ZVRNoTileSet);
    std::unique_ptr<ZVRCacheTile> getTile(const QString &hash);
    bool pruneCache(quint64 amount);
    void deleteBingNoTileTiles();
    TileCacheTotals computeTotals();
    bool resetDatabase();

    // Tile sets and download lists
    QList<TileSetRecord> getTileSets();
    std::optional<quint64> createTileSet(const QString &name, const QString &typeStr, double topleftLat,
                                         double topleftLon, double bottomRightLat, double bottomRightLon,
                                         int minZoom, int maxZoom, const QString &type, quint32 numTiles);
    bool deleteTileSet(quint64 setID);
    bool renameTileSet(quint64 setID, const QString &newName);
    QList<ZVRTile> getTileDownloadList(quint64 setID, int count);
    bool updateTileDownloadState(quint64 setID, int state, const QString &hash);
    // Every tile of the set but the held ones, which stay handed out.
    bool updateAllTileDownloadStates(quint64 setID, int state, const QStringList &held = {});
    TileSetTotals computeSetTotals(quint64 setID, bool isDefault, quint32 totalTileCount, const QString &type);

    // Tile-set files
    TileSetFileResult exportSets(const QList<TileSetRecord> &sets, const QString &path, const Progress &progress = {});
    TileSetFileResult importSetsReplace(const QString &path, const Progress &progress = {});
    TileSetFileResult importSetsMerge(const QString &path, const Progress &progress = {});

    // The provider's placeholder for "no imagery here"; the resource's bytes unless set.
    void setNoTileBytes(const QByteArray &bytes) { _noTileBytes = bytes; }

    // Checks a tile-set file without changing anything: read-only, untrusted schema,
    // integrity, version 1, the tables and columns read, no triggers or views.
    // Empty on success, else the reason.
    static QString validateTileSetFile(const QString &path);
    // A tile row from a foreign file: its hash is formed from its own type (1 to 40) and
    // its image is at most 4 MiB.
    static bool isAcceptableTileRow(const QString &hash, int type, qint64 imageSize);

    static constexpr qint64 maxImportedTileBytes = 4 * 1024 * 1024;

private:
    bool _ensureConnected() const;
    void _disconnectDB();
    quint64 _getDefaultTileSet();
    bool _deleteTilesByIDs(const QList<quint64> &ids);
    QSqlDatabase _db() const;
    bool _flushBatch(quint64 setID, int mapId, const QList<ZVRTile> &batch);
    // Puts the backup back and reopens it after a failed replace.
    void _restoreBackup(const QString &backupPath);

    // Statements of the hot paths, prepared once per connection and dropped with it.
    struct Statements;
    Statements *_statements();
    std::unique_ptr<Statements> _prepared;

    const QString _databasePath;
    const QString _connectionName;
    quint64 _defaultSet = ZVRNoTileSet;
    bool _connected = false;
    bool _valid = false;
    bool _failed = false;
    QString _initError;
    std::optional<QByteArray> _noTileBytes;
};
