#include "ZVRMapTask.h"

#include "ZVRCachedTileSet.h"

ZVRMapTask::ZVRMapTask(TaskType type, QObject *parent)
    : QObject(parent)
    , _type(type)
{
}

ZVRSaveTileTask::ZVRSaveTileTask(ZVRCacheTile *tile, QObject *parent)
    : ZVRMapTask(taskCacheTile, parent)
    , _tile(tile)
{
}

ZVRSaveTileTask::~ZVRSaveTileTask()
{
    delete _tile;
}

ZVRFetchTileTask::ZVRFetchTileTask(const QString &hash, QObject *parent)
    : ZVRMapTask(taskFetchTile, parent)
    , _hash(hash)
{
}

ZVRFetchTileSetTask::ZVRFetchTileSetTask(QObject *parent)
    : ZVRMapTask(taskFetchTileSets, parent)
{
}

ZVRCreateTileSetTask::ZVRCreateTileSetTask(ZVRCachedTileSet *tileSet, QObject *parent)
    : ZVRMapTask(taskCreateTileSet, parent)
    , _tileSet(tileSet)
{
}

ZVRCreateTileSetTask::~ZVRCreateTileSetTask()
{
    if (!_saved) {
        delete _tileSet;
    }
}

ZVRGetTileDownloadListTask::ZVRGetTileDownloadListTask(quint64 setID, int count, QObject *parent)
    : ZVRMapTask(taskGetTileDownloadList, parent)
    , _setID(setID)
    , _count(count)
{
}

ZVRUpdateTileDownloadStateTask::ZVRUpdateTileDownloadStateTask(quint64 setID, int state, const QString &hash,
                                                               QObject *parent)
    : ZVRMapTask(taskUpdateTileDownloadState, parent)
    , _setID(setID)
    , _state(state)
    , _hash(hash)
{
}

ZVRDeleteTileSetTask::ZVRDeleteTileSetTask(quint64 setID, QObject *parent)
    : ZVRMapTask(taskDeleteTileSet, parent)
    , _setID(setID)
{
}

ZVRRenameTileSetTask::ZVRRenameTileSetTask(quint64 setID, const QString &newName, QObject *parent)
    : ZVRMapTask(taskRenameTileSet, parent)
    , _setID(setID)
    , _newName(newName)
{
}

ZVRPruneCacheTask::ZVRPruneCacheTask(quint64 amount, QObject *parent)
    : ZVRMapTask(taskPruneCache, parent)
    , _amount(amount)
{
}

ZVRResetTask::ZVRResetTask(QObject *parent)
    : ZVRMapTask(taskReset, parent)
{
}

ZVRExportTileTask::ZVRExportTileTask(const QList<TileSetRecord> &sets, const QString &path, QObject *parent)
    : ZVRMapTask(taskExport, parent)
    , _sets(sets)
    , _path(path)
{
}

ZVRImportTileTask::ZVRImportTileTask(const QString &path, bool replace, QObject *parent)
    : ZVRMapTask(taskImport, parent)
    , _path(path)
    , _replace(replace)
{
}

#include "moc_ZVRMapTask.cpp"
