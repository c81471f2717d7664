#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QQueue>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <atomic>

#include "ZVRTileRecords.h"

class ZVRCachedTileSet;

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

// Reads one tile by its hash.
class ZVRFetchTileTask : public ZVRMapTask
{
    Q_OBJECT

public:
    explicit ZVRFetchTileTask(const QString &hash, QObject *parent = nullptr);

    QString hash() const { return _hash; }

signals:
    // The tile is a new record that the receiver owns.
    void tileFetched(ZVRCacheTile *tile);

private:
    const QString _hash;
};

// Reads every tile set, one signal per set.
class ZVRFetchTileSetTask : public ZVRMapTask
{
    Q_OBJECT

public:
    explicit ZVRFetchTileSetTask(QObject *parent = nullptr);

signals:
    // A new set living on the main thread; the receiver owns it.
    void tileSetFetched(ZVRCachedTileSet *tileSet);
};

// Stores a new tile set. The set belongs to the task until it is stored, then passes to
// the receiver of tileSetSaved.
class ZVRCreateTileSetTask : public ZVRMapTask
{
    Q_OBJECT

public:
    explicit ZVRCreateTileSetTask(ZVRCachedTileSet *tileSet, QObject *parent = nullptr);
    ~ZVRCreateTileSetTask() override;

    ZVRCachedTileSet *tileSet() const { return _tileSet; }
    bool saved() const { return _saved; }
    // The worker stored the set: it no longer dies with the task.
    void setSaved() { _saved = true; }

signals:
    void tileSetSaved(ZVRCachedTileSet *tileSet);

private:
    ZVRCachedTileSet *_tileSet = nullptr;
    bool _saved = false;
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

    // With "*": tiles the requester still holds, queued or on the wire. They stay handed
    // out, so no list hands them out a second time.
    void setHeld(const QStringList &hashes) { _held = hashes; }
    const QStringList &held() const { return _held; }

private:
    const quint64 _setID;
    const int _state;
    const QString _hash;
    QStringList _held;
};

class ZVRDeleteTileSetTask : public ZVRMapTask
{
    Q_OBJECT

public:
    explicit ZVRDeleteTileSetTask(quint64 setID, QObject *parent = nullptr);

    quint64 setID() const { return _setID; }

signals:
    void tileSetDeleted(quint64 setID);

private:
    const quint64 _setID;
};

class ZVRRenameTileSetTask : public ZVRMapTask
{
    Q_OBJECT

public:
    ZVRRenameTileSetTask(quint64 setID, const QString &newName, QObject *parent = nullptr);

    quint64 setID() const { return _setID; }
    QString newName() const { return _newName; }

private:
    const quint64 _setID;
    const QString _newName;
};

// Frees at least amount bytes of the default set, oldest tiles first.
class ZVRPruneCacheTask : public ZVRMapTask
{
    Q_OBJECT

public:
    explicit ZVRPruneCacheTask(quint64 amount, QObject *parent = nullptr);

    quint64 amount() const { return _amount; }

signals:
    void pruned();

private:
    const quint64 _amount;
};

// Empties the whole cache, offline sets included.
class ZVRResetTask : public ZVRMapTask
{
    Q_OBJECT

public:
    explicit ZVRResetTask(QObject *parent = nullptr);

signals:
    void resetCompleted();
};

// Writes the given sets into a tile-set file.
class ZVRExportTileTask : public ZVRMapTask
{
    Q_OBJECT

public:
    ZVRExportTileTask(const QList<TileSetRecord> &sets, const QString &path, QObject *parent = nullptr);

    const QList<TileSetRecord> &sets() const { return _sets; }
    QString path() const { return _path; }

signals:
    void actionCompleted();
    void actionProgress(int percentage);

private:
    const QList<TileSetRecord> _sets;
    const QString _path;
};

// Reads a tile-set file: merged into the cache, or replacing it.
class ZVRImportTileTask : public ZVRMapTask
{
    Q_OBJECT

public:
    ZVRImportTileTask(const QString &path, bool replace, QObject *parent = nullptr);

    QString path() const { return _path; }
    bool replace() const { return _replace; }
    // The last percentage reported; written on the worker thread.
    int progress() const { return _progress; }
    void setProgress(int percentage) { _progress = percentage; }

signals:
    void actionCompleted();
    void actionProgress(int percentage);

private:
    const QString _path;
    const bool _replace;
    std::atomic<int> _progress{0};
};

Q_DECLARE_METATYPE(ZVRTile *)
Q_DECLARE_METATYPE(ZVRCacheTile *)
Q_DECLARE_METATYPE(QQueue<ZVRTile *>)
