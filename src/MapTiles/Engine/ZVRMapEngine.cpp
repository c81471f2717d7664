#include "ZVRMapEngine.h"

#include "MapProvider.h"
#include "QGeoFileTileCacheZVR.h"
#include "ZVRCacheWorker.h"
#include "ZVRMapTask.h"
#include "ZVRTileRecords.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

#include <memory>

ZVR_LOGGING_CATEGORY(ZVRMapEngineLog, "QtLocationPlugin.ZVRMapEngine")

namespace {
ZVRMapEngine *s_mapEngine = nullptr;
}

ZVRMapEngine *ZVRMapEngine::instance()
{
    if (!s_mapEngine) {
        s_mapEngine = new ZVRMapEngine();
        qAddPostRoutine([] {
            delete s_mapEngine;
            s_mapEngine = nullptr;
        });
    }
    return s_mapEngine;
}

ZVRMapEngine::ZVRMapEngine(QObject *parent)
    : QObject(parent)
{
    // Task results cross from the worker thread in queued signals.
    qRegisterMetaType<ZVRMapTask::TaskType>("ZVRMapTask::TaskType");
    qRegisterMetaType<ZVRTile>("ZVRTile");
    qRegisterMetaType<ZVRTile *>("ZVRTile*");
    qRegisterMetaType<QList<ZVRTile *>>("QList<ZVRTile*>");
    qRegisterMetaType<QQueue<ZVRTile *>>("QQueue<ZVRTile*>");
    qRegisterMetaType<ZVRTileSet>("ZVRTileSet");
    qRegisterMetaType<ZVRTileSet *>("ZVRTileSet*");
    qRegisterMetaType<ZVRCacheTile>("ZVRCacheTile");
    qRegisterMetaType<ZVRCacheTile *>("ZVRCacheTile*");

    qCDebug(ZVRMapEngineLog) << this;
}

ZVRMapEngine::~ZVRMapEngine()
{
    shutdown();
    qCDebug(ZVRMapEngineLog) << this;
}

void ZVRMapEngine::init(const QString &databasePath)
{
    if (_initialized.exchange(true)) {
        return;
    }
    _cacheWorker = new ZVRCacheWorker(this);
    _cacheWorker->setClock(_clock);
    _cacheWorker->setDatabaseFile(databasePath);
    (void) connect(_cacheWorker, &ZVRCacheWorker::updateTotals, this, &ZVRMapEngine::_updateTotals);
    if (!_worker.load()) {
        _worker = _cacheWorker;
    }

    auto *task = new ZVRMapTask(ZVRMapTask::taskInit);
    if (!_cacheWorker->enqueueTask(task)) {
        task->deleteLater();
        _initialized = false;
    }
}

void ZVRMapEngine::shutdown()
{
    _pruning = false;
    _pruneFailedAt.reset();
    if (!_cacheWorker) {
        _initialized = false;
        return;
    }
    ZVRCacheWorker *const worker = _cacheWorker;
    _cacheWorker = nullptr;
    ZVRMapTaskWorker *expected = worker;
    (void) _worker.compare_exchange_strong(expected, nullptr);
    worker->disconnect(this);
    worker->stop();
    worker->wait();
    delete worker;
    _initialized = false;
    qCDebug(ZVRMapEngineLog) << "worker stopped" << this;
}

bool ZVRMapEngine::addTask(ZVRMapTask *task)
{
    ZVRMapTaskWorker *const worker = _worker.load();
    if (!worker || !task) {
        return false;
    }
    return worker->enqueueTask(task);
}

void ZVRMapEngine::setWorker(ZVRMapTaskWorker *worker)
{
    _worker = worker ? worker : static_cast<ZVRMapTaskWorker *>(_cacheWorker);
}

void ZVRMapEngine::setClock(ZVRClock clock)
{
    _clock = std::move(clock);
}

void ZVRMapEngine::_updateTotals(quint32 totaltiles, quint64 totalsize, quint32 defaulttiles, quint64 defaultsize)
{
    emit updateTotals(totaltiles, totalsize, defaulttiles, defaultsize);

    const quint64 limit = static_cast<quint64>(static_cast<double>(QGeoFileTileCacheZVR::getMaxDiskCacheSetting())
                                               * 1024.0 * 1024.0);
    if (_pruning || defaultsize <= limit) {
        return;
    }
    if (_pruneFailedAt && _clock.nowMs() - *_pruneFailedAt < kPruneRetryMs) {
        return;
    }
    _pruning = true;
    auto *task = new ZVRPruneCacheTask(defaultsize - limit);
    (void) connect(task, &ZVRPruneCacheTask::pruned, this, &ZVRMapEngine::_pruned);
    (void) connect(task, &ZVRMapTask::error, this, &ZVRMapEngine::_pruneFailed);
    if (!addTask(task)) {
        task->deleteLater();
        _pruning = false;
    }
}

void ZVRMapEngine::_pruned()
{
    _pruning = false;
    _pruneFailedAt.reset();
}

void ZVRMapEngine::_pruneFailed()
{
    // Pruning goes on after a pause; stopping for good would let the cache grow unbounded.
    _pruning = false;
    _pruneFailedAt = _clock.nowMs();
    qCWarning(ZVRMapEngineLog) << "Pruning the tile cache failed; next try in" << kPruneRetryMs / 1000 << "s";
}

#include "moc_ZVRMapEngine.cpp"
