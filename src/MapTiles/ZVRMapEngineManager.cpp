#include "ZVRMapEngineManager.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>

ZVR_LOGGING_CATEGORY(ZVRMapEngineManagerLog, "MapTiles.ZVRMapEngineManager")

namespace {
ZVRMapEngineManager *s_instance = nullptr;
}

ZVRMapEngineManager *ZVRMapEngineManager::instance()
{
    if (!s_instance) {
        s_instance = new ZVRMapEngineManager();
        qAddPostRoutine([] {
            delete s_instance;
            s_instance = nullptr;
        });
    }
    return s_instance;
}

ZVRMapEngineManager::ZVRMapEngineManager(QObject *parent)
    : QObject(parent)
{
}

