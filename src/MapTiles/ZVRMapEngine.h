#pragma once

#include <QtCore/QObject>

#include "ZVRLoggingCategory.h"

class ZVRMapTask;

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
// through addTask.
class ZVRMapEngine : public QObject
{
    Q_OBJECT

public:
    // Created on first use; destroyed with the application object.
    static ZVRMapEngine *instance();

    // False, leaving the task to the caller, while there is no worker.
    bool addTask(ZVRMapTask *task);

    // Installs the worker the tasks go to (not owned); nullptr removes it.
    void setWorker(ZVRMapTaskWorker *worker) { _worker = worker; }
    ZVRMapTaskWorker *worker() const { return _worker; }

private:
    explicit ZVRMapEngine(QObject *parent = nullptr);
    ~ZVRMapEngine() override;

    ZVRMapTaskWorker *_worker = nullptr;
};
