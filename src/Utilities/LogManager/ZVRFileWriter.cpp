#include "ZVRFileWriter.h"

#include "ZVRFileHelper.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QThread>

ZVRFileWriter::ZVRFileWriter(QObject *parent)
    : QObject(parent)
{
}

ZVRFileWriter::~ZVRFileWriter()
{
    _stop();
}

QString ZVRFileWriter::filePath() const
{
    QMutexLocker lock(&_mutex);
    return _filePath;
}

void ZVRFileWriter::setFilePath(const QString &path)
{
    QMutexLocker control(&_controlMutex);
    bool hadWorker = false;
    {
        QMutexLocker lock(&_mutex);
        if (path == _filePath) {
            return;
        }
        hadWorker = static_cast<bool>(_worker);
    }
    if (hadWorker) {
        _stopWorker();
    }

    QMutexLocker lock(&_mutex);
    _filePath = path;
    if (hadWorker && !path.isEmpty()) {
        _startWorker();
    }
}

void ZVRFileWriter::write(const QByteArray &data)
{
    if (data.isEmpty()) {
        return;
    }
    if (_pendingBytes.load() > kMaxPendingBytes) {
        return;
    }

    {
        QMutexLocker lock(&_mutex);
        if (_filePath.isEmpty()) {
            return;
        }
        // A worker that ended on a failure is replaced, so the next block tries
        // the file again and a new failure is reported again.
        if (_worker && _workerEnded && !_stopRequested) {
            _worker->wait();
            _worker.reset();
        }
        if (!_worker) {
            _startWorker();
        }
        _queue.append(data);
        ++_queuedSeq;
        _pendingBytes += data.size();
    }
    _condition.wakeOne();
}

bool ZVRFileWriter::flush(int timeoutMs)
{
    QMutexLocker lock(&_mutex);
    if (!_worker) {
        return true;
    }
    const quint64 target = _queuedSeq;
    _condition.wakeOne();

    const QDeadlineTimer deadline(timeoutMs, Qt::CoarseTimer);
    while (_handledSeq.load() < target) {
        if (_workerEnded) {
            return false;
        }
        if (!_condition.wait(&_mutex, deadline)) {
            return _handledSeq.load() >= target && !_lastBatchFailed;
        }
    }
    return !_lastBatchFailed;
}

void ZVRFileWriter::_stop()
{
    QMutexLocker control(&_controlMutex);
    _stopWorker();
}

void ZVRFileWriter::_stopWorker()
{
    QThread *worker = nullptr;
    {
        QMutexLocker lock(&_mutex);
        if (!_worker) {
            return;
        }
        // Also keeps write() from replacing the worker while we wait for it.
        _stopRequested = true;
        worker = _worker.get();
    }
    _condition.wakeAll();
    worker->wait();

    QMutexLocker lock(&_mutex);
    _worker.reset();
    _workerEnded = false;
}

void ZVRFileWriter::_startWorker()
{
    _stopRequested = false;
    _workerEnded = false;
    _lastBatchFailed = false;
    _worker.reset(QThread::create([this]() { _run(); }));
    _worker->setObjectName(QStringLiteral("ZVRFileWriter"));
    _worker->start(QThread::InheritPriority);
}

void ZVRFileWriter::_postError(const QString &message)
{
    // Emitted on the thread that owns the writer, never from the worker.
    QMetaObject::invokeMethod(this, [this, message]() { emit errorOccurred(message); }, Qt::QueuedConnection);
}

bool ZVRFileWriter::_writeBlocks(QFile &file, const QList<QByteArray> &blocks, QString *reason)
{
    for (const QByteArray &block : blocks) {
        if (!ZVRFileHelper::writeAll(file, block, reason)) {
            return false;
        }
    }
    return ZVRFileHelper::flushWrites(file, reason);
}

void ZVRFileWriter::_run()
{
    QString path;
    {
        QMutexLocker lock(&_mutex);
        path = _filePath;
    }

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        QMutexLocker lock(&_mutex);
        _postError(file.errorString());
        // The queue stays for the next worker; flush callers learn that this one ended.
        _workerEnded = true;
        _condition.wakeAll();
        return;
    }

    bool failed = false;
    while (!failed) {
        QList<QByteArray> batch;
        quint64 batchSeq = 0;
        {
            QMutexLocker lock(&_mutex);
            while (_queue.isEmpty() && !_stopRequested) {
                _condition.wait(&_mutex);
            }
            if (_stopRequested) {
                break;
            }
            batch.swap(_queue);
            batchSeq = _queuedSeq;
        }

        qint64 batchBytes = 0;
        for (const QByteArray &block : std::as_const(batch)) {
            batchBytes += block.size();
        }

        QString reason;
        failed = !_writeBlocks(file, batch, &reason);

        _pendingBytes -= batchBytes;
        if (failed) {
            QMutexLocker lock(&_mutex);
            _postError(reason);
            _lastBatchFailed = true;
        } else {
            const qint64 size = file.size();
            QMetaObject::invokeMethod(this, [this, size]() { emit fileSizeChanged(size); }, Qt::QueuedConnection);
        }

        _handledSeq.store(batchSeq);
        _condition.wakeAll();
    }

    QMutexLocker lock(&_mutex);
    if (!failed) {
        // Stopping: write out everything still queued.
        QString reason;
        if (!_writeBlocks(file, _queue, &reason)) {
            _postError(reason);
            _lastBatchFailed = true;
        }
        _queue.clear();
        _pendingBytes.store(0);
        _handledSeq.store(_queuedSeq);
    }
    file.close();
    _workerEnded = true;
    _condition.wakeAll();
}

#include "moc_ZVRFileWriter.cpp"
