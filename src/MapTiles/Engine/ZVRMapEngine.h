#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <atomic>
#include "ZVRClock.h"
#include <optional>

#include "ZVRLoggingCategory.h"

class ZVRMapTask;
class ZVRCacheWorker;

ZVR_DECLARE_LOGGING_CATEGORY(ZVRMapEngineLog)

// Whatever runs the engine's tasks: the tile-cache worker thread, or a test's stand-in.
class ZVRMapTaskWorker
{
public:
    virtual ~ZVRMapTaskWorker() = default;

    // Called in the requester's thread. True: the worker owns the task. False: the task
    // was refused (it may already have reported an error) and the caller deletes it later.
    virtual bool enqueueTask(ZVRMapTask *task) = 0;
};

// The process-wide owner of the tile-cache worker; every tile-cache request goes
// through addTask. Relays the cache totals and keeps the default set under the disk
// limit.
// Thread: lives on the main thread; addTask and init may be called from any thread.
class ZVRMapEngine : public QObject
{
    Q_OBJECT

public:
    // After a failed prune the next one waits this long.
    static constexpr qint64 kPruneRetryMs = 60000;

    // Created on first use; destroyed with the application object.
    static ZVRMapEngine *instance();

    // Starts the worker for the cache file; a second call does nothing.
    void init(const QString &databasePath);
    // Stops the worker, waits for its thread and deletes it; a later init starts anew.
    void shutdown();
    bool isInitialized() const { return _initialized; }

    // False, leaving the task to the caller, while there is no worker.
    bool addTask(ZVRMapTask *task);

    // Tests: tasks go to a stand-in instead of the cache worker (not owned); nullptr goes
    // back to the cache worker, if there is one.
    void setWorker(ZVRMapTaskWorker *worker);
    ZVRMapTaskWorker *worker() const { return _worker.load(); }
    ZVRCacheWorker *cacheWorker() const { return _cacheWorker; }

    // Tests: the time source of the prune back-off and of the next worker's totals.
    void setClock(ZVRClock clock);

    bool pruning() const { return _pruning; }

signals:
    void updateTotals(quint32 totaltiles, quint64 totalsize, quint32 defaulttiles, quint64 defaultsize);

public slots:
    // The worker's totals, reached queued from the worker thread.
    void _updateTotals(quint32 totaltiles, quint64 totalsize, quint32 defaulttiles, quint64 defaultsize);

private slots:
    void _pruned();
    void _pruneFailed();

private:
    explicit ZVRMapEngine(QObject *parent = nullptr);
    ~ZVRMapEngine() override;

    ZVRCacheWorker *_cacheWorker = nullptr;
    std::atomic<ZVRMapTaskWorker *> _worker{nullptr}; // read by addTask on any thread
    ZVRClock _clock;
    bool _pruning = false;
    std::optional<qint64> _pruneFailedAt;
    std::atomic_bool _initialized{false};
};
