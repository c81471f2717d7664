#include "VideoManager.h"

#include "SettingsManager.h"
#include "UVCReceiver.h"
#include "VideoSettings.h"
#include "ZVRLoggingCategory.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtCore/QtNumeric>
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
    _connectSettings();
}

namespace {

VideoSettings *videoSettings()
{
    SettingsManager *manager = SettingsManager::instance();
    return manager ? manager->videoSettings() : nullptr;
}

} // namespace

// The settings may not exist yet when the manager is made; init() tries again.
void VideoManager::_connectSettings()
{
    VideoSettings *settings = videoSettings();
    if (_settingsConnected || !settings) {
        return;
    }
    _settingsConnected = true;
    connect(settings->videoSource(), &Fact::rawValueChanged, this, &VideoManager::updateSource);
    connect(settings->streamEnabled(), &Fact::rawValueChanged, this, &VideoManager::updateSource);
    connect(settings->aspectRatio(), &Fact::rawValueChanged, this, &VideoManager::aspectRatioChanged);
    updateSource();
}

void VideoManager::updateSource()
{
    VideoSettings *settings = videoSettings();
    QString source;
    bool enabled = false;
    if (settings) {
        source = settings->videoSource()->rawValue().toString();
        enabled = settings->streamEnabled()->rawValue().toBool() && source != settings->disabledVideoSource;
    }
    const QStringList streamSources = settings ? QStringList{ settings->rtspVideoSource, settings->webrtcVideoSource,
                                                              settings->udp264VideoSource, settings->udp265VideoSource,
                                                              settings->tcpVideoSource, settings->mpegtsVideoSource }
                                               : QStringList();
    const bool streamSource = enabled && streamSources.contains(source);

    // Only a source that is neither a stream nor disabled can be a local camera; asking the
    // system for its cameras is left until then.
    QString uvc;
    if (enabled && !streamSource && !source.isEmpty() && UVCReceiver::deviceExists(source)) {
        uvc = source;
    }

    const bool hadVideo = hasVideo();
    if (streamSource != _isStreamSource) {
        _isStreamSource = streamSource;
        emit isStreamSourceChanged();
    }
    if (uvc != _uvcVideoSourceID) {
        qCDebug(VideoManagerLog) << "UVC changed from [" << _uvcVideoSourceID << "] to [" << uvc << "]";
        _uvcVideoSourceID = uvc;
        emit uvcVideoSourceIDChanged();
        emit isUvcChanged();
    }
    if (hadVideo != hasVideo()) {
        emit hasVideoChanged();
    }
}

double VideoManager::aspectRatio() const
{
    VideoSettings *settings = videoSettings();
    const double ratio = settings ? settings->aspectRatio()->rawValue().toDouble() : 0.0;
    // A broken stored value must not reach the picture maths.
    return qIsFinite(ratio) && ratio > 0.0 ? ratio : 0.0;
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
    _connectSettings();
}

void VideoManager::deactivateMerovoVideoOverride()
{
    qCDebug(VideoManagerLog) << "deactivateMerovoVideoOverride";
}

// Without receivers there is no stream to start or stop; a local camera is shown by the
// fly view itself.
void VideoManager::startVideo()
{
    qCDebug(VideoManagerLog) << "startVideo";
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

#include "moc_VideoManager.cpp"
