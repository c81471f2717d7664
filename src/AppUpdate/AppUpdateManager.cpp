#include "AppUpdateManager.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>

ZVR_LOGGING_CATEGORY(AppUpdateManagerLog, "AppUpdate.AppUpdateManager")

namespace {
AppUpdateManager *s_instance = nullptr;
}

AppUpdateManager *AppUpdateManager::instance()
{
    if (!s_instance) {
        s_instance = new AppUpdateManager();
        qAddPostRoutine([] {
            delete s_instance;
            s_instance = nullptr;
        });
    }
    return s_instance;
}

AppUpdateManager::AppUpdateManager(QObject *parent)
    : QObject(parent)
{
}

void AppUpdateManager::init()
{
    qCDebug(AppUpdateManagerLog) << "init";
}

bool AppUpdateManager::isUpdatableInstall()
{
    // The installer framework is only a stand-in in this build.
    return false;
}

void AppUpdateManager::_startCheck(const QString &text, bool flag)
{
    qCDebug(AppUpdateManagerLog) << "_startCheck" << text << flag;
}

void AppUpdateManager::applyPendingUpdateAtShutdown()
{
    qCDebug(AppUpdateManagerLog) << "applyPendingUpdateAtShutdown";
}
