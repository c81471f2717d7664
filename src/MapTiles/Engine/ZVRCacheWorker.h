#pragma once

#include <QtCore/QMutex>
#include <QtCore/QQueue>
#include <QtCore/QString>
#include <QtCore/QThread>
#include <QtCore/QWaitCondition>

#include <atomic>
#include "ZVRClock.h"
#include <memory>

#include "ZVRLoggingCategory.h"
#include "ZVRMapEngine.h"

class ZVRMapTask;
class ZVRTileCacheDatabase;

ZVR_DECLARE_LOGGING_CATEGORY(ZVRTileCacheWorkerLog)

// The one thread that opens the tile cache database. Tasks wait in a first-in first-out
// queue and run one at a time; each answers through its own signals, which reach the
// requester queued on the requester's thread. Between tasks the cache totals are
// reported now and then; the report after an emptied queue is counted on a thread of its
// own, over its own connection, so that a fetch arriving meanwhile is not held up.
// Thread: enqueueTask and stop run on any thread and share only the queue; run() and
// every database call but that count run on the worker thread.
class ZVRCacheWorker : public QThread, public ZVRMapTaskWorker
{
    Q_OBJECT

public:
    static constexpr int kShortUpdateMs = 2000;
    static constexpr int kLongUpdateMs = 5000;
    static constexpr int kIdleWaitMs = 5000;
    static constexpr int kShortQueue = 25;
    static constexpr int kLongQueue = 100;

    explicit ZVRCacheWorker(QObject *parent = nullptr);
    ~ZVRCacheWorker() override;

    // Ignored while the thread runs.
    void setDatabaseFile(const QString &path);
    // Set before the first task; tests drive the totals interval with their own.
    void setClock(ZVRClock clock);

    // Called in the requester's thread. False: refused, the task has reported
    // "Database Not Initialized" and is deleted later.
    Q_INVOKABLE bool enqueueTask(ZVRMapTask *task) override;
    // Drops the queued tasks without a word and ends the thread.
    void stop();

    bool isValid() const { return _valid; }

    // Whether totals are due after a task with `queued` tasks still waiting and
    // `sinceLastMs` since the last report; adjusts `updateTimeout` as the queue grows
    // or drains (between the two lengths the last interval stays).
    static bool totalsDue(qsizetype queued, qint64 sinceLastMs, int &updateTimeout);

signals:
    void updateTotals(quint32 totaltiles, quint64 totalsize, quint32 defaulttiles, quint64 defaultsize);

protected:
    void run() override;

private:
    void _runTask(ZVRMapTask *task);
    bool _haveDatabase(ZVRMapTask *task);
    void _reportTotals();
    // Asks the totals thread for a count; requests made while one is due fold into it.
    void _requestTotals();
    void _totalsLoop();
    void _stopTotalsThread();
    void _fetchTileSets(ZVRMapTask *task);
    void _createTileSet(ZVRMapTask *task);
    void _exportSets(ZVRMapTask *task);
    void _importSets(ZVRMapTask *task);
    void _failQueued(const QString &errorString);

    std::unique_ptr<ZVRTileCacheDatabase> _database; // worker thread only
    QMutex _taskQueueMutex; // guards _taskQueue and _threadActive
    QQueue<ZVRMapTask *> _taskQueue;
    QWaitCondition _waitCondition;
    // Between the start of a run and its shutdown; a task arriving then is the run's.
    bool _threadActive = false;
    QString _databasePath;
    ZVRClock _clock;
    qint64 _lastUpdate = 0;
    int _updateTimeout = kShortUpdateMs;
    std::atomic_bool _valid{false};
    QString _initError; // guarded by _taskQueueMutex
    std::atomic_bool _stopRequested{false};

    // The totals thread lives as long as a run. Its mutex guards the two flags; _fileMutex
    // is held while it counts, and by the worker while the file is replaced or emptied.
    QThread *_totalsThread = nullptr;
    QMutex _totalsMutex;
    QWaitCondition _totalsWake;
    bool _totalsRequested = false;
    bool _totalsStop = false;
    // Counts the tasks that may change the totals; a report with no such task since the
    // last count sends that count again instead of reading the file.
    std::atomic<quint64> _changes{1};
    QMutex _fileMutex;
};
