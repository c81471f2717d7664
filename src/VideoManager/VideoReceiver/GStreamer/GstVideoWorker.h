#pragma once

#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QThread>
#include <QtCore/QWaitCondition>

#include <functional>

// The thread that runs one receiver's pipeline work: tasks run one at a time, in the
// order they were dispatched. Callers never wait for a task.
class GstVideoWorker : public QThread
{
    Q_OBJECT

public:
    explicit GstVideoWorker(QObject *parent = nullptr);
    ~GstVideoWorker() override;

    // Any thread, the worker's own included; never runs or waits for the task.
    void dispatch(std::function<void()> task);
    // Ends the loop once every task queued so far has run. From another thread it waits
    // up to waitMs and returns whether the thread has finished; on the worker it returns
    // false at once and the loop ends after the current task.
    bool shutdown(int waitMs = 2000);

protected:
    void run() override;

private:
    QWaitCondition _taskAvailable;
    QMutex _mutex; // guards _tasks
    QList<std::function<void()>> _tasks;
    bool _shutdown = false; // worker thread only
};
