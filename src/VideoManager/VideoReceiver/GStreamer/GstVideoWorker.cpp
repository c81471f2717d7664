#include "GstVideoWorker.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(GstVideoReceiverLog)

GstVideoWorker::GstVideoWorker(QObject *parent)
    : QThread(parent)
{
    qCDebug(GstVideoReceiverLog) << "Worker created" << this;
}

GstVideoWorker::~GstVideoWorker()
{
    qCDebug(GstVideoReceiverLog) << "Worker destroyed" << this;
}

void GstVideoWorker::dispatch(std::function<void()> task)
{
    if (!task) {
        return;
    }
    QMutexLocker locker(&_mutex);
    _tasks.append(std::move(task));
    _taskAvailable.wakeOne();
}

bool GstVideoWorker::shutdown(int waitMs)
{
    if (QThread::currentThread() == this) {
        // A thread cannot wait for itself: the flag ends the loop after this task.
        _shutdown = true;
        return false;
    }
    dispatch([this] { _shutdown = true; });
    return wait(QDeadlineTimer(waitMs));
}

void GstVideoWorker::run()
{
    while (!_shutdown) {
        std::function<void()> task;
        {
            QMutexLocker locker(&_mutex);
            while (_tasks.isEmpty()) {
                _taskAvailable.wait(&_mutex);
            }
            task = _tasks.takeFirst();
        }
        task();
    }
}

#include "moc_GstVideoWorker.cpp"
