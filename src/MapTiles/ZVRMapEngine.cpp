#include "ZVRMapEngine.h"

#include "ZVRMapTask.h"
#include "ZVRTileRecords.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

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
    qRegisterMetaType<ZVRCacheTile>("ZVRCacheTile");
    qRegisterMetaType<ZVRCacheTile *>("ZVRCacheTile*");
    qCDebug(ZVRMapEngineLog) << this;
}

ZVRMapEngine::~ZVRMapEngine()
{
    qCDebug(ZVRMapEngineLog) << this;
}

bool ZVRMapEngine::addTask(ZVRMapTask *task)
{
    if (!_worker || !task) {
        return false;
    }
    return _worker->enqueueTask(task);
}
