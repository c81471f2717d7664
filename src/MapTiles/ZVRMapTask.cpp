#include "ZVRMapTask.h"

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
