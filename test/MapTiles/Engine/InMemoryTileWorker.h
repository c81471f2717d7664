#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QThread>

#include "TestWait.h"
#include "ZVRMapEngine.h"
#include "ZVRTileRecords.h"

// A tile-cache worker without a database, on its own thread: one set's download list
// with states 0-3, the tiles it was asked to save, and tasks it can be told to refuse
// or fail. Installs itself in the map engine for its lifetime.
class InMemoryTileWorker : public QObject, public ZVRMapTaskWorker
{
    Q_OBJECT

public:
    struct Entry
    {
        ZVRTile tile;
        int state = 0;
    };

    InMemoryTileWorker();
    ~InMemoryTileWorker() override;

    // The download list of a set (replaces what was there).
    void setDownloadList(quint64 setID, const QList<ZVRTile> &tiles);

    // Refused at enqueue with "Database Not Initialized", as an unopened cache does.
    void refuseType(int taskType) { QMutexLocker lock(&_mutex); _refused.insert(taskType); }
    // Taken, then failed on the worker thread with an error.
    void failType(int taskType) { QMutexLocker lock(&_mutex); _failed.insert(taskType); }

    bool enqueueTask(ZVRMapTask *task) override;

    // True once every task enqueued before has run on the worker thread and what it sent
    // back to this thread has arrived: a marker queued behind them has come round.
    bool roundTrip(int timeoutMs = TestWait::kHangGuardMs);

    // Read from the test's thread.
    QList<Entry> downloadList(quint64 setID) const;
    QList<ZVRCacheTile> savedTiles() const;
    // Sizes of the lists handed out, in order.
    QList<int> listSizes() const;
    // For each list asked for: the tiles handed out and not yet reported back.
    QList<int> outstandingAtListRequest() const;

signals:
    void taskDone();

private:
    void _run(ZVRMapTask *task);

    QThread _thread;
    mutable QMutex _mutex; // guards everything below
    QHash<quint64, QList<Entry>> _lists;
    QList<ZVRCacheTile> _saved;
    QList<int> _listSizes;
    QList<int> _outstanding;
    QSet<int> _refused;
    QSet<int> _failed;
};
