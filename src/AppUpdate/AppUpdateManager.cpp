#include "AppUpdateManager.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>
#include <QtQml/QQmlEngine>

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

void AppUpdateManager::registerQmlType()
{
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    qmlRegisterSingletonType<AppUpdateManager>("Zelvaro", 1, 0, "AppUpdateManager", [](QQmlEngine *, QJSEngine *) -> QObject * {
        // Owned here: the engines that use it never delete it.
        QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
        return instance();
    });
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

void AppUpdateManager::setState(State state)
{
    _set(_state, state, &AppUpdateManager::stateChanged);
}

void AppUpdateManager::setMinVersionSatisfied(bool satisfied)
{
    _set(_minVersionSatisfied, satisfied, &AppUpdateManager::minVersionSatisfiedChanged);
}

void AppUpdateManager::setCriticalUpdate(bool critical)
{
    _set(_criticalUpdate, critical, &AppUpdateManager::criticalUpdateChanged);
}

void AppUpdateManager::setErrorString(const QString &error)
{
    _set(_errorString, error, &AppUpdateManager::errorStringChanged);
}

void AppUpdateManager::setAvailableVersion(const QString &version)
{
    _set(_availableVersion, version, &AppUpdateManager::availableVersionChanged);
}

void AppUpdateManager::setChannel(const QString &channel)
{
    _set(_channel, channel, &AppUpdateManager::channelChanged);
}

void AppUpdateManager::setNotifyOnly(bool notifyOnly)
{
    _set(_notifyOnly, notifyOnly, &AppUpdateManager::notifyOnlyChanged);
}

void AppUpdateManager::setInstallActionsAvailable(bool available)
{
    _set(_installActionsAvailable, available, &AppUpdateManager::installActionsAvailableChanged);
}

void AppUpdateManager::setDowngradeConfirmationRequired(bool required)
{
    _set(_downgradeConfirmationRequired, required, &AppUpdateManager::downgradeConfirmationRequiredChanged);
}

void AppUpdateManager::setReleaseNotes(const QString &notes)
{
    _set(_releaseNotes, notes, &AppUpdateManager::releaseNotesChanged);
}

void AppUpdateManager::setDownloadProgress(int percent)
{
    _set(_downloadProgress, qBound(0, percent, 100), &AppUpdateManager::downloadProgressChanged);
}

void AppUpdateManager::setDownloadPageUrl(const QUrl &url)
{
    _set(_downloadPageUrl, url, &AppUpdateManager::downloadPageUrlChanged);
}


// The update machinery behind these is not part of this build.
void AppUpdateManager::checkForUpdates()
{
    qCDebug(AppUpdateManagerLog) << "checkForUpdates";
}

void AppUpdateManager::downloadUpdate()
{
    qCDebug(AppUpdateManagerLog) << "downloadUpdate";
}

void AppUpdateManager::confirmDowngrade()
{
    qCDebug(AppUpdateManagerLog) << "confirmDowngrade";
}

void AppUpdateManager::cancelDowngrade()
{
    qCDebug(AppUpdateManagerLog) << "cancelDowngrade";
}

#include "moc_AppUpdateManager.cpp"
