#include "AppUpdateManager.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>

ZVR_LOGGING_CATEGORY(AppUpdateManagerLog, "AppUpdate.AppUpdateManager")

namespace {
AppUpdateManager *s_appUpdateManager = nullptr;
}

AppUpdateManager *AppUpdateManager::instance()
{
    if (!s_appUpdateManager) {
        s_appUpdateManager = new AppUpdateManager();
        qAddPostRoutine([] {
            delete s_appUpdateManager;
            s_appUpdateManager = nullptr;
        });
    }
    return s_appUpdateManager;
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

#include "moc_AppUpdateManager.cpp"
