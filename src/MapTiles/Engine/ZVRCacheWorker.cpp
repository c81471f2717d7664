#include "ZVRCacheWorker.h"

#include "UrlFactory.h"
#include "ZVRCachedTileSet.h"
#include "ZVRMapTask.h"
#include "ZVRTileCacheDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QSettings>

ZVR_LOGGING_CATEGORY(ZVRTileCacheWorkerLog, "QtLocationPlugin.ZVRTileCacheWorker")

namespace {

// Whether a task of this type may change the cache totals.
bool changesTotals(ZVRMapTask::TaskType type)
{
    switch (type) {
    case ZVRMapTask::taskFetchTile:
    case ZVRMapTask::taskFetchTileSets:
    case ZVRMapTask::taskGetTileDownloadList:
    case ZVRMapTask::taskUpdateTileDownloadState:
    case ZVRMapTask::taskRenameTileSet:
    case ZVRMapTask::taskExport:
        return false;
    default:
        return true;
    }
}

} // namespace

ZVRCacheWorker::ZVRCacheWorker(QObject *parent)
    : QThread(parent)
{
    setObjectName(QStringLiteral("ZVRCacheWorker"));
    qCDebug(ZVRTileCacheWorkerLog) << this;
}

ZVRCacheWorker::~ZVRCacheWorker()
{
    stop();
    wait();
    // A task that slipped in while the last run was shutting down.
    QMutexLocker lock(&_taskQueueMutex);
    while (!_taskQueue.isEmpty()) {
        _taskQueue.dequeue()->deleteLater();
    }
    lock.unlock();
    qCDebug(ZVRTileCacheWorkerLog) << this;
    _database.reset();
}

void ZVRCacheWorker::setDatabaseFile(const QString &path)
{
    if (isRunning()) {
        return;
    }
    _databasePath = path;
}

void ZVRCacheWorker::setClock(ZVRClock clock)
{
    if (!isRunning()) {
        _clock = std::move(clock);
    }
}

bool ZVRCacheWorker::enqueueTask(ZVRMapTask *task)
{
    if (!task) {
        return false;
    }
    QMutexLocker lock(&_taskQueueMutex);
    if (!_valid && !_threadActive && task->type() != ZVRMapTask::taskInit) {
        const QString error = _initError.isEmpty() ? tr("Database Not Initialized") : _initError;
        lock.unlock();
        task->setError(error);
        task->deleteLater();
        return false;
    }
    _taskQueue.enqueue(task);
    if (_threadActive) {
        _waitCondition.wakeAll();
        return true;
    }
    // Cleared here, not in run(): a stop() between start() and run() must not be lost.
    _stopRequested = false;
    _threadActive = true;
    lock.unlock();
    // The last run may still be closing its database after its shutdown.
    wait();
    start(QThread::NormalPriority);
    return true;
}

void ZVRCacheWorker::stop()
{
    _stopRequested = true;
    QMutexLocker lock(&_taskQueueMutex);
    // The tasks may live on other threads: deleted there, after what was posted to them.
    while (!_taskQueue.isEmpty()) {
        _taskQueue.dequeue()->deleteLater();
    }
    _waitCondition.wakeAll();
}

bool ZVRCacheWorker::totalsDue(qsizetype queued, qint64 sinceLastMs, int &updateTimeout)
{
    if (queued > kLongQueue) {
        updateTimeout = kLongUpdateMs;
        return sinceLastMs > kLongUpdateMs;
    }
    if (queued >= kShortQueue) {
        return sinceLastMs > updateTimeout;
    }
    updateTimeout = kShortUpdateMs;
    return queued == 0 || sinceLastMs > kShortUpdateMs;
}

void ZVRCacheWorker::_failQueued(const QString &errorString)
{
    // Called with the queue locked.
    while (!_taskQueue.isEmpty()) {
        ZVRMapTask *const task = _taskQueue.dequeue();
        task->setError(errorString);
        task->deleteLater();
    }
}

void ZVRCacheWorker::run()
{
    _database = std::make_unique<ZVRTileCacheDatabase>(_databasePath);
    if (!_database->init()) {
        qCWarning(ZVRTileCacheWorkerLog) << "Failed To Init Database";
        const QString reason = _database->initError();
        _database.reset();
        QMutexLocker lock(&_taskQueueMutex);
        // What the database says (a newer release's cache) reaches every task asked later too.
        _initError = reason;
        _failQueued(reason.isEmpty() ? tr("Database Init Failed") : reason);
        _threadActive = false;
        return;
    }
    if (_database->isValid() && _database->connectDB()) {
        _database->deleteBingNoTileTiles();
    }
    _valid = _database->isValid();
    _lastUpdate = _clock.nowMs();
    {
        QMutexLocker totalsLock(&_totalsMutex);
        _totalsRequested = false;
        _totalsStop = false;
    }
    _totalsThread = QThread::create([this] { _totalsLoop(); });
    _totalsThread->setObjectName(QStringLiteral("ZVRCacheTotals"));
    _totalsThread->start();

    QMutexLocker lock(&_taskQueueMutex);
    _initError.clear();
    while (!_stopRequested) {
        if (_taskQueue.isEmpty()) {
            _waitCondition.wait(&_taskQueueMutex, kIdleWaitMs);
            continue;
        }
        ZVRMapTask *const task = _taskQueue.dequeue();
        lock.unlock();
        // Marked before and after: a count that overlaps the task is not taken for one after it.
        const bool changing = changesTotals(task->type());
        if (changing) {
            ++_changes;
        }
        _runTask(task);
        if (changing) {
            ++_changes;
        }
        lock.relock();
        task->deleteLater();

        if (totalsDue(_taskQueue.size(), _clock.nowMs() - _lastUpdate, _updateTimeout) && _database
            && _database->isValid()) {
            if (_taskQueue.isEmpty()) {
                // The next fetch may come any moment: it must not wait for a count of the file.
                _requestTotals();
            } else {
                lock.unlock();
                _reportTotals();
                lock.relock();
            }
        }
    }
    _failQueued(tr("Worker shutting down"));
    _threadActive = false;
    lock.unlock();
    _stopTotalsThread();

    _valid = false;
    _database.reset();
}

void ZVRCacheWorker::_reportTotals()
{
    const TileCacheTotals totals = _database->computeTotals();
    emit updateTotals(totals.totaltiles, totals.totalsize, totals.defaulttiles, totals.defaultsize);
    _lastUpdate = _clock.nowMs();
}

void ZVRCacheWorker::_requestTotals()
{
    QMutexLocker lock(&_totalsMutex);
    _totalsRequested = true;
    _totalsWake.wakeAll();
    // Counted as reported: the interval runs from the request, as if it had been answered.
    _lastUpdate = _clock.nowMs();
}

void ZVRCacheWorker::_totalsLoop()
{
    quint64 counted = 0;
    TileCacheTotals totals;
    QMutexLocker lock(&_totalsMutex);
    while (!_totalsStop) {
        if (!_totalsRequested) {
            _totalsWake.wait(&_totalsMutex);
            continue;
        }
        _totalsRequested = false;
        lock.unlock();
        {
            QMutexLocker fileLock(&_fileMutex);
            // Taken before the count: a change made while it runs brings another one.
            const quint64 changes = _changes.load();
            if (changes != counted) {
                // A connection of its own, opened for each count: the worker may replace the
                // file between two counts. The file uses a write-ahead log: this read blocks no one.
                ZVRTileCacheDatabase reader(_databasePath);
                if (reader.connectDB()) {
                    totals = reader.computeTotals();
                    counted = changes;
                }
            }
            if (counted == changes) {
                emit updateTotals(totals.totaltiles, totals.totalsize, totals.defaulttiles, totals.defaultsize);
            }
        }
        lock.relock();
    }
}

void ZVRCacheWorker::_stopTotalsThread()
{
    if (!_totalsThread) {
        return;
    }
    {
        QMutexLocker lock(&_totalsMutex);
        _totalsStop = true;
        _totalsWake.wakeAll();
    }
    _totalsThread->wait();
    delete _totalsThread;
    _totalsThread = nullptr;
}

bool ZVRCacheWorker::_haveDatabase(ZVRMapTask *task)
{
    if (_database && _database->isValid()) {
        return true;
    }
    task->setError(QStringLiteral("No Cache Database"));
    return false;
}

void ZVRCacheWorker::_runTask(ZVRMapTask *task)
{
    const ZVRMapTask::TaskType type = task->type();
    if (type == ZVRMapTask::taskInit) {
        return;
    }
    if (type < ZVRMapTask::taskInit || type > ZVRMapTask::taskImport) {
        qCWarning(ZVRTileCacheWorkerLog) << "given unhandled task type" << type;
        return;
    }
    if (!_haveDatabase(task)) {
        return;
    }

    switch (type) {
    case ZVRMapTask::taskCacheTile: {
        const ZVRCacheTile *tile = static_cast<ZVRSaveTileTask *>(task)->tile();
        if (!tile || !_database->saveTile(tile->hash, tile->format, tile->image, tile->type, tile->tileSet)) {
            task->setError(QStringLiteral("Error saving tile to cache"));
        }
        break;
    }
    case ZVRMapTask::taskFetchTile: {
        auto *fetch = static_cast<ZVRFetchTileTask *>(task);
        std::unique_ptr<ZVRCacheTile> tile = _database->getTile(fetch->hash());
        if (tile) {
            emit fetch->tileFetched(tile.release());
        } else {
            task->setError(QStringLiteral("Tile not in cache database"));
        }
        break;
    }
    case ZVRMapTask::taskFetchTileSets:
        _fetchTileSets(task);
        break;
    case ZVRMapTask::taskCreateTileSet:
        _createTileSet(task);
        break;
    case ZVRMapTask::taskGetTileDownloadList: {
        auto *listTask = static_cast<ZVRGetTileDownloadListTask *>(task);
        QQueue<ZVRTile *> tiles;
        for (const ZVRTile &tile : _database->getTileDownloadList(listTask->setID(), listTask->count())) {
            tiles.enqueue(new ZVRTile(tile));
        }
        emit listTask->tileListFetched(tiles);
        break;
    }
    case ZVRMapTask::taskUpdateTileDownloadState: {
        auto *update = static_cast<ZVRUpdateTileDownloadStateTask *>(task);
        const bool ok = update->hash() == QLatin1String("*")
                            ? _database->updateAllTileDownloadStates(update->setID(), update->state(), update->held())
                            : _database->updateTileDownloadState(update->setID(), update->state(), update->hash());
        if (!ok) {
            task->setError(QStringLiteral("Error updating tile download state"));
        }
        break;
    }
    case ZVRMapTask::taskDeleteTileSet: {
        auto *deleteTask = static_cast<ZVRDeleteTileSetTask *>(task);
        // No count of the totals thread, made before the delete, may land between the two.
        const QMutexLocker fileLock(&_fileMutex);
        if (_database->deleteTileSet(deleteTask->setID())) {
            // The manager shows the new totals as the set disappears.
            _reportTotals();
            emit deleteTask->tileSetDeleted(deleteTask->setID());
        } else {
            task->setError(QStringLiteral("Error deleting tile set"));
        }
        break;
    }
    case ZVRMapTask::taskRenameTileSet: {
        auto *rename = static_cast<ZVRRenameTileSetTask *>(task);
        if (!_database->renameTileSet(rename->setID(), rename->newName())) {
            task->setError(QStringLiteral("Error renaming tile set"));
        }
        break;
    }
    case ZVRMapTask::taskPruneCache: {
        auto *prune = static_cast<ZVRPruneCacheTask *>(task);
        if (_database->pruneCache(prune->amount())) {
            emit prune->pruned();
        } else {
            task->setError(QStringLiteral("Error pruning cache"));
        }
        break;
    }
    case ZVRMapTask::taskReset: {
        const QMutexLocker fileLock(&_fileMutex);
        if (_database->resetDatabase()) {
            _valid = _database->isValid();
            emit static_cast<ZVRResetTask *>(task)->resetCompleted();
        } else {
            task->setError(QStringLiteral("Error resetting cache database"));
        }
        break;
    }
    case ZVRMapTask::taskExport:
        _exportSets(task);
        break;
    case ZVRMapTask::taskImport: {
        const QMutexLocker fileLock(&_fileMutex);
        _importSets(task);
        break;
    }
    case ZVRMapTask::taskInit:
        break;
    }
}

void ZVRCacheWorker::_fetchTileSets(ZVRMapTask *task)
{
    auto *fetch = static_cast<ZVRFetchTileSetTask *>(task);
    QThread *const mainThread = QCoreApplication::instance() ? QCoreApplication::instance()->thread() : nullptr;
    for (const TileSetRecord &record : _database->getTileSets()) {
        auto *set = new ZVRCachedTileSet(record.name);
        const QString providerType = UrlFactory::getProviderTypeFromQtMapId(record.type);
        const TileSetTotals totals =
            _database->computeSetTotals(record.setID, record.defaultSet, record.numTiles, providerType);
        {
            const QSignalBlocker blocker(set);
            set->setId(record.setID);
            set->setMapTypeStr(record.typeStr);
            set->setTopleftLat(record.topleftLat);
            set->setTopleftLon(record.topleftLon);
            set->setBottomRightLat(record.bottomRightLat);
            set->setBottomRightLon(record.bottomRightLon);
            set->setMinZoom(record.minZoom);
            set->setMaxZoom(record.maxZoom);
            set->setType(providerType);
            // The default set has no planned count: it counts its own tiles, as the totals
            // update does.
            set->setTotalTileCount(record.defaultSet ? totals.uniqueTileCount : record.numTiles);
            set->setDefaultSet(record.defaultSet);
            set->setCreationDate(QDateTime::fromSecsSinceEpoch(qint64(record.date)));
            set->setSavedTileCount(totals.savedTileCount);
            set->setSavedTileSize(totals.savedTileSize);
            set->setTotalTileSize(totals.totalTilesSize);
            set->setUniqueTileCount(totals.uniqueTileCount);
            set->setUniqueTileSize(totals.uniqueTileSize);
        }
        if (mainThread) {
            set->moveToThread(mainThread);
        }
        emit fetch->tileSetFetched(set);
    }
}

void ZVRCacheWorker::_createTileSet(ZVRMapTask *task)
{
    auto *create = static_cast<ZVRCreateTileSetTask *>(task);
    ZVRCachedTileSet *const set = create->tileSet();
    if (!set) {
        task->setError(QStringLiteral("Error saving tile set"));
        return;
    }
    const std::optional<quint64> id =
        _database->createTileSet(set->name(), set->mapTypeStr(), set->topleftLat(), set->topleftLon(),
                                 set->bottomRightLat(), set->bottomRightLon(), set->minZoom(), set->maxZoom(),
                                 set->type(), set->totalTileCount());
    if (!id) {
        task->setError(QStringLiteral("Error saving tile set"));
        return;
    }
    const TileSetTotals totals = _database->computeSetTotals(*id, set->defaultSet(), set->totalTileCount(), set->type());
    {
        const QSignalBlocker blocker(set);
        set->setId(*id);
        set->setSavedTileCount(totals.savedTileCount);
        set->setSavedTileSize(totals.savedTileSize);
        set->setTotalTileSize(totals.totalTilesSize);
        set->setUniqueTileCount(totals.uniqueTileCount);
        set->setUniqueTileSize(totals.uniqueTileSize);
    }
    create->setSaved();
    emit create->tileSetSaved(set);
}

void ZVRCacheWorker::_exportSets(ZVRMapTask *task)
{
    auto *exportTask = static_cast<ZVRExportTileTask *>(task);
    const TileSetFileResult result = _database->exportSets(
        exportTask->sets(), exportTask->path(), [exportTask](int percent) { emit exportTask->actionProgress(percent); });
    if (result.success) {
        emit exportTask->actionCompleted();
    } else {
        task->setError(result.errorString);
    }
}

void ZVRCacheWorker::_importSets(ZVRMapTask *task)
{
    auto *importTask = static_cast<ZVRImportTileTask *>(task);
    const auto progress = [importTask](int percent) {
        importTask->setProgress(percent);
        emit importTask->actionProgress(percent);
    };
    const TileSetFileResult result = importTask->replace() ? _database->importSetsReplace(importTask->path(), progress)
                                                           : _database->importSetsMerge(importTask->path(), progress);
    _valid = _database->isValid();
    if (!result.success) {
        task->setError(result.errorString);
        return;
    }
    if (_valid && importTask->replace()) {
        QSettings().remove(QLatin1String(ZVRTileCacheDatabase::bingNoTileDoneKey));
        _database->deleteBingNoTileTiles();
    }
    emit importTask->actionCompleted();
}

#include "moc_ZVRCacheWorker.cpp"
