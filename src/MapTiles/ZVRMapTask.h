#pragma once

#include <QtCore/QObject>
#include <QtCore/QQueue>
#include <QtCore/QString>

#include "ZVRTileRecords.h"

// One request to the tile-cache worker. The requester makes it on its own thread,
// connects to its signals and hands it to the map engine; from then on the worker owns
// it, runs it on the worker thread and deletes it later, so every result reaches the
// requester as a queued signal.
class ZVRMapTask : public QObject
{
    Q_OBJECT

public:
    enum TaskType {
        taskInit,
        taskCacheTile,
        taskFetchTile,
        taskFetchTileSets,
        taskCreateTileSet,
        taskGetTileDownloadList,
        taskUpdateTileDownloadState,
        taskDeleteTileSet,
        taskRenameTileSet,
        taskPruneCache,
        taskReset,
        taskExport,
        taskImport,
    };
    Q_ENUM(TaskType)

    explicit ZVRMapTask(TaskType type, QObject *parent = nullptr);

    TaskType type() const { return _type; }

    // The worker's one way to report a failure.
    void setError(const QString &errorString = QString()) { emit error(_type, errorString); }

signals:
    void error(ZVRMapTask::TaskType type, const QString &errorString);

private:
    const TaskType _type;
};

// Stores one downloaded tile; the tile dies with the task.
class ZVRSaveTileTask : public ZVRMapTask
{
    Q_OBJECT

public:
    explicit ZVRSaveTileTask(ZVRCacheTile *tile, QObject *parent = nullptr);
    ~ZVRSaveTileTask() override;

    const ZVRCacheTile *tile() const { return _tile; }

private:
    ZVRCacheTile *_tile = nullptr;
};

// Hands out up to count waiting tiles of a set's download list and marks them fetched.
class ZVRGetTileDownloadListTask : public ZVRMapTask
{
    Q_OBJECT

public:
    ZVRGetTileDownloadListTask(quint64 setID, int count, QObject *parent = nullptr);

    quint64 setID() const { return _setID; }
    int count() const { return _count; }

signals:
    // The tiles are new records that the receiver owns.
    void tileListFetched(QQueue<ZVRTile *> tiles);

private:
    const quint64 _setID;
    const int _count;
};

// Sets the download state of one tile of a set, or of every tile with the hash "*".
class ZVRUpdateTileDownloadStateTask : public ZVRMapTask
{
    Q_OBJECT

public:
    // Download-list states: waiting, handed out, failed, done (the row goes away).
    enum State { StateWaiting = 0, StateFetched = 1, StateFailed = 2, StateComplete = 3 };

    ZVRUpdateTileDownloadStateTask(quint64 setID, int state, const QString &hash, QObject *parent = nullptr);

    quint64 setID() const { return _setID; }
    int state() const { return _state; }
    QString hash() const { return _hash; }

private:
    const quint64 _setID;
    const int _state;
    const QString _hash;
};

Q_DECLARE_METATYPE(ZVRTile *)
Q_DECLARE_METATYPE(ZVRCacheTile *)
Q_DECLARE_METATYPE(QQueue<ZVRTile *>)
