#include "VideoManager.h"

#include "ZVRLoggingCategory.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtQuick/QQuickWindow>

ZVR_LOGGING_CATEGORY(VideoManagerLog, "Video.VideoManager")

namespace {
VideoManager *s_videoManager = nullptr;
}

VideoManager *VideoManager::instance()
{
    if (!s_videoManager) {
        s_videoManager = new VideoManager();
        qAddPostRoutine([] {
            delete s_videoManager;
            s_videoManager = nullptr;
        });
    }
    return s_videoManager;
}

VideoManager::VideoManager(QObject *parent)
    : QObject(parent)
{
}

VideoManager::~VideoManager()
{
    // A start that nobody waited for must not outlive the manager.
    if (_backendInitStarted) {
        _backendInit.waitForFinished();
    }
}

bool VideoManager::_initBackend()
{
    // No back end is built into this program yet: nothing to load, so it is ready.
    qCDebug(VideoManagerLog) << "Video back end initialised (none built in)";
    return true;
}

void VideoManager::startVideoBackendInit()
{
    if (_backendInitStarted) {
        return;
    }
    _backendInitStarted = true;
    qCDebug(VideoManagerLog) << "startVideoBackendInit";
    _backendInit = QtConcurrent::run(&VideoManager::_initBackend);
}

bool VideoManager::waitForVideoBackendReady(int timeoutMs)
{
    startVideoBackendInit();

    if (!_backendInit.isFinished()) {
        QEventLoop loop;
        QFutureWatcher<bool> watcher;
        connect(&watcher, &QFutureWatcher<bool>::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        watcher.setFuture(_backendInit);
        if (!_backendInit.isFinished()) {
            loop.exec();
        }
        if (!_backendInit.isFinished()) {
            qCWarning(VideoManagerLog) << "Timed out waiting for video init";
            return false;
        }
    }
    return _backendInit.result();
}

void VideoManager::init(QQuickWindow *mainWindow)
{
    qCDebug(VideoManagerLog) << "init" << mainWindow;
    _mainWindow = mainWindow;
}

void VideoManager::deactivateMerovoVideoOverride()
{
    qCDebug(VideoManagerLog) << "deactivateMerovoVideoOverride";
}

void VideoManager::stopVideo()
{
    qCDebug(VideoManagerLog) << "stopVideo";
}

void VideoManager::setFullScreen(bool fullScreen)
{
    if (fullScreen != _fullScreen) {
        _fullScreen = fullScreen;
        emit fullScreenChanged();
    }
}
