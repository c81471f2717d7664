#include "NTRIPManager.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>

ZVR_LOGGING_CATEGORY(NTRIPManagerLog, "GPS.NTRIPManager")

namespace {
NTRIPManager *s_ntripManager = nullptr;
}

NTRIPManager *NTRIPManager::instance()
{
    if (!s_ntripManager) {
        s_ntripManager = new NTRIPManager();
        qAddPostRoutine([] {
            delete s_ntripManager;
            s_ntripManager = nullptr;
        });
    }
    return s_ntripManager;
}

NTRIPManager::NTRIPManager(QObject *parent)
    : QObject(parent)
{
}

void NTRIPManager::init()
{
    qCDebug(NTRIPManagerLog) << "init";
}

#include "moc_NTRIPManager.cpp"
