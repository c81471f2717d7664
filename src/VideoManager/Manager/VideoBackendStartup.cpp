#include "VideoBackendStartup.h"

#include "GStreamer.h"
#include "VideoBackend.h"
#include "VideoSettings.h"
#include "ZVRLoggingCategory.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QFutureWatcher>
#include <QtCore/QThreadPool>
#include <QtCore/QTimer>

ZVR_LOGGING_CATEGORY(VideoBackendStartupLog, "Video.VideoManager")

VideoBackendStartup::VideoBackendStartup(QObject *parent)
    : QObject(parent)
{
}

VideoBackendStartup::~VideoBackendStartup()
{
    // A task nobody waited for must not outlive what it reports to.
    QFuture<bool> future;
    {
        QMutexLocker locker(&_mutex);
        future = _future;
    }
    if (future.isValid()) {
        future.waitForFinished();
    }
}

void VideoBackendStartup::setVideoSettings(VideoSettings *settings)
{
    _videoSettings = settings;
}

void VideoBackendStartup::start()
{
    qCDebug(VideoBackendStartupLog) << "startVideoBackendInit";
    if (_skipped) {
        _state.store(static_cast<quint8>(State::BackendReady));
        qCInfo(VideoBackendStartupLog) << "video initialization disabled for unit tests";
        return;
    }
    QMutexLocker locker(&_mutex);
    quint8 expected = static_cast<quint8>(State::NotStarted);
    if (!_state.compare_exchange_strong(expected, static_cast<quint8>(State::BackendRunning))) {
        qCWarning(VideoBackendStartupLog) << "video init already started";
        return;
    }
    const VideoBackend::EnvPrepResult environment = VideoBackend::prepareEnvironment();
    const QStringList arguments = QCoreApplication::arguments();
    _future = QtConcurrent::run(QThreadPool::globalInstance(), &VideoBackend::initialize, arguments, environment);
    _future.then(this, [this](bool ok) { _onBackendInitComplete(ok); }).onCanceled(this, [this] {
        _onBackendInitComplete(false);
    });
}

void VideoBackendStartup::_onBackendInitComplete(bool ok)
{
    if (!ok) {
        _state.store(static_cast<quint8>(State::Failed));
        qCCritical(VideoBackendStartupLog) << "video initialization failed";
        return;
    }
    if (_videoSettings) {
        _videoSettings->pruneUnavailableDecoders();
        GStreamer::setCodecPriorities(_videoSettings->forceVideoDecoder()->rawValue().toInt());
    }
    switch (state()) {
    case State::QmlWaitingForBackend:
        _state.store(static_cast<quint8>(State::Complete));
        qCDebug(VideoBackendStartupLog) << "video ready, QML already done — creating receivers";
        emit complete();
        break;
    case State::BackendRunning:
        _state.store(static_cast<quint8>(State::BackendReady));
        qCDebug(VideoBackendStartupLog) << "video ready, waiting for QML";
        break;
    default:
        qCWarning(VideoBackendStartupLog) << "_onBackendInitComplete: unexpected state" << _state.load();
        break;
    }
}

bool VideoBackendStartup::waitUntilReady(std::chrono::milliseconds timeout)
{
    if (_skipped) {
        return true;
    }
    if (state() == State::NotStarted) {
        start();
    }
    switch (state()) {
    case State::BackendReady:
    case State::Complete:
        return true;
    case State::Failed:
        return false;
    default:
        break;
    }
    QFuture<bool> future;
    {
        QMutexLocker locker(&_mutex);
        future = _future;
    }
    if (!future.isValid()) {
        qCCritical(VideoBackendStartupLog) << "waitForVideoBackendReady: no valid future";
        return false;
    }
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QFutureWatcher<bool> watcher;
    connect(&watcher, &QFutureWatcher<bool>::finished, &loop, &QEventLoop::quit);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    if (!watcher.isFinished()) {
        timer.start(timeout);
        loop.exec();
    }
    if (watcher.isFinished()) {
        const bool result = !future.isCanceled() && future.result();
        if (state() == State::BackendRunning || state() == State::QmlWaitingForBackend) {
            _onBackendInitComplete(result);
        }
        return state() != State::Failed;
    }
    qCCritical(VideoBackendStartupLog) << "Timed out waiting for video init";
    return false;
}

void VideoBackendStartup::qmlReady()
{
    switch (state()) {
    case State::BackendRunning:
        _state.store(static_cast<quint8>(State::QmlWaitingForBackend));
        qCDebug(VideoBackendStartupLog) << "QML ready, waiting for video";
        break;
    case State::BackendReady:
        _state.store(static_cast<quint8>(State::Complete));
        qCDebug(VideoBackendStartupLog) << "QML ready, video already done — creating receivers";
        emit complete();
        break;
    case State::Failed:
        qCWarning(VideoBackendStartupLog) << "QML ready but video init failed";
        break;
    default:
        qCWarning(VideoBackendStartupLog) << "_initAfterQmlIsReady: unexpected state" << _state.load();
        break;
    }
}
