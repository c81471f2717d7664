#include "NTRIPManager.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>

ZVR_LOGGING_CATEGORY(NTRIPManagerLog, "GPS.NTRIPManager")

namespace {
NTRIPManager *s_instance = nullptr;
}

NTRIPManager *NTRIPManager::instance()
{
    if (!s_instance) {
        s_instance = new NTRIPManager();
        qAddPostRoutine([] {
            delete s_instance;
            s_instance = nullptr;
        });
    }
    return s_instance;
}

NTRIPManager::NTRIPManager(QObject *parent)
    : QObject(parent)
{
}

void NTRIPManager::init()
{
    qCDebug(NTRIPManagerLog) << "init";
}
