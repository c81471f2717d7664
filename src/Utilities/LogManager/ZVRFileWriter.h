#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QWaitCondition>

#include <atomic>
#include <memory>

class QFile;
class QThread;

// Appends byte blocks to one file on a worker thread of its own ("ZVRFileWriter"),
// so the caller never waits for the disk.
class ZVRFileWriter : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kMaxPendingBytes = 52428800;

    explicit ZVRFileWriter(QObject *parent = nullptr);
    ~ZVRFileWriter() override;

    QString filePath() const;
    void setFilePath(const QString &path);

    // Queues one block. Dropped without notice while no path is set or more
    // than kMaxPendingBytes are waiting.
    void write(const QByteArray &data);

    // Waits until every block queued before the call has been handled, or the
    // worker has ended. False when the deadline passed or a block could not be written.
    bool flush(int timeoutMs);

    // Writes out what is queued, closes the file and ends the worker.
    void _stop();

signals:
    void errorOccurred(const QString &message);
    void fileSizeChanged(qint64 size);

private:
    // Callers hold _controlMutex.
    void _stopWorker();
    // Callers hold _mutex.
    void _startWorker();
    void _run();
    // Writes and flushes the blocks; false with the reason at the first that fails.
    static bool _writeBlocks(QFile &file, const QList<QByteArray> &blocks, QString *reason);
    void _postError(const QString &message);

    // Serialises stopping and path changes, so one worker is never waited for and deleted at once.
    QMutex _controlMutex;
    // Guards _filePath, _queue, _worker, _workerEnded, _stopRequested, _lastBatchFailed, _queuedSeq.
    mutable QMutex _mutex;
    // Wakes the worker for work or a stop, and flush callers for handled blocks.
    QWaitCondition _condition;

    QString _filePath;
    QList<QByteArray> _queue;
    std::unique_ptr<QThread> _worker;
    bool _workerEnded = false;
    bool _stopRequested = false;
    // The worker's last write failed: a flush reports it until a new worker starts.
    bool _lastBatchFailed = false;

    // Blocks are numbered as they are queued; the worker publishes the number
    // of the last block it has handled, so a flush waits for exactly its data.
    quint64 _queuedSeq = 0;
    std::atomic<quint64> _handledSeq{0};

    std::atomic<qint64> _pendingBytes{0};
};
