#include "InMemoryTileWorker.h"

#include "ZVRMapTask.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtTest/QTest>

#include <atomic>
#include <memory>

InMemoryTileWorker::InMemoryTileWorker()
{
    _thread.setObjectName(QStringLiteral("InMemoryTileWorker"));
    moveToThread(&_thread);
    _thread.start();
    ZVRMapEngine::instance()->setWorker(this);
}

InMemoryTileWorker::~InMemoryTileWorker()
{
    ZVRMapEngine::instance()->setWorker(nullptr);
    _thread.quit();
    _thread.wait();
}

bool InMemoryTileWorker::roundTrip(int timeoutMs)
{
    // Shared: on a timeout the marker may still run after this returns.
    auto reached = std::make_shared<std::atomic_bool>(false);
    QMetaObject::invokeMethod(this, [reached] { *reached = true; }, Qt::QueuedConnection);
    if (!QTest::qWaitFor([&] { return reached->load(); }, timeoutMs)) {
        return false;
    }
    // What the tasks emitted before the marker was queued here before it came round.
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void InMemoryTileWorker::setDownloadList(quint64 setID, const QList<ZVRTile> &tiles)
{
    QMutexLocker lock(&_mutex);
    QList<Entry> &list = _lists[setID];
    list.clear();
    for (const ZVRTile &tile : tiles) {
        list.append(Entry{tile, 0});
    }
}

bool InMemoryTileWorker::enqueueTask(ZVRMapTask *task)
{
    {
        QMutexLocker lock(&_mutex);
        if (_refused.contains(task->type())) {
            lock.unlock();
            task->setError(QStringLiteral("Database Not Initialized"));
            task->deleteLater();
            return false;
        }
    }
    QMetaObject::invokeMethod(this, [this, task] { _run(task); }, Qt::QueuedConnection);
    return true;
}

void InMemoryTileWorker::_run(ZVRMapTask *task)
{
    Q_ASSERT(QThread::currentThread() == &_thread);
    QMutexLocker lock(&_mutex);
    if (_failed.contains(task->type())) {
        lock.unlock();
        task->setError(QStringLiteral("Error in the tile database"));
        task->deleteLater();
        emit taskDone();
        return;
    }

    switch (task->type()) {
    case ZVRMapTask::taskCacheTile:
        _saved.append(*static_cast<ZVRSaveTileTask *>(task)->tile());
        break;
    case ZVRMapTask::taskGetTileDownloadList: {
        auto *listTask = static_cast<ZVRGetTileDownloadListTask *>(task);
        QList<Entry> &list = _lists[listTask->setID()];
        int outstanding = 0;
        for (const Entry &entry : std::as_const(list)) {
            outstanding += entry.state == 1 ? 1 : 0;
        }
        _outstanding.append(outstanding);
        QQueue<ZVRTile *> tiles;
        for (Entry &entry : list) {
            if (tiles.size() >= listTask->count()) {
                break;
            }
            if (entry.state == 0) {
                entry.state = 1;
                tiles.enqueue(new ZVRTile(entry.tile));
            }
        }
        _listSizes.append(static_cast<int>(tiles.size()));
        lock.unlock();
        emit listTask->tileListFetched(tiles);
        break;
    }
    case ZVRMapTask::taskUpdateTileDownloadState: {
        auto *update = static_cast<ZVRUpdateTileDownloadStateTask *>(task);
        QList<Entry> &list = _lists[update->setID()];
        const bool all = update->hash() == QLatin1String("*");
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (all ? update->held().contains(list.at(i).tile.hash) : list.at(i).tile.hash != update->hash()) {
                continue;
            }
            if (update->state() == 3) {
                list.removeAt(i--);
            } else {
                list[i].state = update->state();
            }
        }
        break;
    }
    default:
        break;
    }
    if (lock.isLocked()) {
        lock.unlock();
    }
    task->deleteLater();
    emit taskDone();
}

QList<InMemoryTileWorker::Entry> InMemoryTileWorker::downloadList(quint64 setID) const
{
    QMutexLocker lock(&_mutex);
    return _lists.value(setID);
}

QList<ZVRCacheTile> InMemoryTileWorker::savedTiles() const
{
    QMutexLocker lock(&_mutex);
    return _saved;
}

QList<int> InMemoryTileWorker::listSizes() const
{
    QMutexLocker lock(&_mutex);
    return _listSizes;
}

QList<int> InMemoryTileWorker::outstandingAtListRequest() const
{
    QMutexLocker lock(&_mutex);
    return _outstanding;
}

#include "moc_InMemoryTileWorker.cpp"
