#include "VideoManager.h"

#include "AppMessages.h"
#include "AppSettings.h"
#include "BrantelModCorePlugin.h"
#include "CameraVideoBridge.h"
#include "GStreamer.h"
#include "GStreamerEnvironment.h"
#include "GStreamerHelpers.h"
#include "GStreamerLogging.h"
#include "GstVideoReceiver.h"
#include "LinkConfiguration.h"
#include "LinkInterface.h"
#include "LinkManager.h"
#include "MavlinkCameraControlInterface.h"
#include "MerovoRedact.h"
#include "MultiVehicleManager.h"
#include "SettingsManager.h"
#include "SubtitleWriter.h"
#include "UVCReceiver.h"
#include "Vehicle.h"
#include "VehicleLinkManager.h"
#include "VideoBackend.h"
#include "VideoReceiver.h"
#include "VideoSettings.h"
#include "ZVRCameraManager.h"
#include "ZVRCorePlugin.h"
#include "ZVRLoggingCategory.h"
#include "ZVRVideoStreamInfo.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QEventLoop>
#include <QtCore/QFutureWatcher>
#include <QtCore/QRunnable>
#include <QtCore/QThreadPool>
#include <QtCore/QTimer>
#include <QtCore/QtNumeric>

#include <climits>
#include <utility>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

ZVR_LOGGING_CATEGORY(VideoManagerLog, "Video.VideoManager")

namespace {

// By recording format (VideoReceiver::FILE_FORMAT).
constexpr const char *kRecordingExtensions[] = {"mkv", "mov", "mp4"};

const QString kMainStream = QStringLiteral("videoContent");
const QString kThermalStream = QStringLiteral("thermalVideo");

QMutex s_instanceMutex;
VideoManager *s_videoManager = nullptr;
bool s_processExiting = false;

ZVRCorePlugin *corePlugin()
{
    return BrantelModCorePlugin::instance();
}

const char *statusName(int status)
{
    switch (status) {
    case VideoReceiver::STATUS_OK: return "STATUS_OK";
    case VideoReceiver::STATUS_FAIL: return "STATUS_FAIL";
    case VideoReceiver::STATUS_INVALID_STATE: return "STATUS_INVALID_STATE";
    case VideoReceiver::STATUS_INVALID_URL: return "STATUS_INVALID_URL";
    case VideoReceiver::STATUS_NOT_IMPLEMENTED: return "STATUS_NOT_IMPLEMENTED";
    default: return "STATUS_UNKNOWN";
    }
}

// Addresses in logs lose their user info and every secret.
QString forLog(const QString &uri)
{
    return GStreamer::redactUri(MerovoRedact::sanitize(uri));
}

QString childSavePath(const char *name)
{
    SettingsManager *settings = SettingsManager::instance();
    AppSettings *app = settings ? settings->appSettings() : nullptr;
    if (!app) {
        return {};
    }
    return QLatin1String(name) == QLatin1String("Video") ? app->videoSavePath() : app->photoSavePath();
}

// QML items hang in the scene by their visual parents, not always by their object parents.
QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (!item) {
        return nullptr;
    }
    if (item->objectName() == name) {
        return item;
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, name)) {
            return found;
        }
    }
    return nullptr;
}

QQuickItem *findItem(QQuickWindow *window, const QString &name)
{
    return window ? findItem(window->contentItem(), name) : nullptr;
}

} // namespace

VideoManager *VideoManager::instance()
{
    QMutexLocker locker(&s_instanceMutex);
    if (!s_videoManager && !s_processExiting) {
        s_videoManager = new VideoManager();
        if (QCoreApplication *app = QCoreApplication::instance()) {
            connect(app, &QObject::destroyed, app, [] {
                delete s_videoManager;
                s_videoManager = nullptr;
            }, Qt::DirectConnection);
        }
        static const bool postRoutine = [] {
            qAddPostRoutine([] {
                s_processExiting = true;
                delete s_videoManager;
                s_videoManager = nullptr;
            });
            return true;
        }();
        Q_UNUSED(postRoutine)
    }
    return s_videoManager;
}

VideoManager::VideoManager(QObject *parent)
    : QObject(parent)
    , _subtitleWriter(new SubtitleWriter(this))
{
    qCDebug(VideoManagerLog) << this;
    SettingsManager *settings = SettingsManager::instance();
    _videoSettings = settings ? settings->videoSettings() : nullptr;
    (void) qRegisterMetaType<VideoReceiver::STATUS>("STATUS");

    if (_videoSettings) {
        for (Fact *fact : { static_cast<Fact *>(_videoSettings->videoSource()), static_cast<Fact *>(_videoSettings->udpUrl()),
                            static_cast<Fact *>(_videoSettings->tcpUrl()), static_cast<Fact *>(_videoSettings->rtspUrl()),
                            static_cast<Fact *>(_videoSettings->whepUrl()), static_cast<Fact *>(_videoSettings->whepStunServer()),
                            static_cast<Fact *>(_videoSettings->streamEnabled()) }) {
            connect(fact, &Fact::rawValueChanged, this, [this] { _scheduleSourceUpdate(); });
        }
        connect(_videoSettings, &VideoSettings::manualSourceApplied, this, [this] { _scheduleSourceUpdate(); });
    }
    if (LinkManager *links = LinkManager::instance()) {
        connect(links, &LinkManager::connectedLinksChanged, this, &VideoManager::_scheduleSourceUpdate);
    }
    if (MultiVehicleManager *vehicles = MultiVehicleManager::instance()) {
        connect(vehicles, &MultiVehicleManager::activeVehicleChanged, this, &VideoManager::_setActiveVehicle);
        _setActiveVehicle(vehicles->activeVehicle());
    }

    _skipBackendInit = false;
    if (QCoreApplication::instance() && AppMessages::runningUnitTests()) {
        _skipBackendInit = !qEnvironmentVariableIsSet("ZVR_TEST_ENABLE_GSTREAMER");
        if (_skipBackendInit) {
            qCInfo(VideoManagerLog) << "Skipping video backend initialization for unit tests";
        }
    }

    // The settings sit below the manager and ask it through these.
    VideoSettings::VideoBackend hooks;
    hooks.autoStreamConfigured = [] { return s_videoManager && s_videoManager->autoStreamConfigured(); };
    hooks.effectiveSourceResolved = [] { return s_videoManager && s_videoManager->_sourceConfigured; };
    hooks.videoInputDevices = [] { return UVCReceiver::getDeviceNameList(); };
    hooks.availableDecoderFamilies = [] { return gst_is_initialized() ? GStreamer::availableDecoderFamilies() : QList<int>(); };
    VideoSettings::setVideoBackend(hooks);
}

VideoManager::~VideoManager()
{
    qCDebug(VideoManagerLog) << this;
    // A task nobody waited for must not outlive the manager it reports to.
    QFuture<bool> future;
    {
        QMutexLocker locker(&_initMutex);
        future = _initFuture;
    }
    if (future.isValid()) {
        future.waitForFinished();
    }
}

// ---- back end and QML start-up ----

void VideoManager::startVideoBackendInit()
{
    qCDebug(VideoManagerLog) << "startVideoBackendInit";
    if (_skipBackendInit) {
        _initState.store(static_cast<quint8>(InitState::BackendReady));
        qCInfo(VideoManagerLog) << "video initialization disabled for unit tests";
        return;
    }
    QMutexLocker locker(&_initMutex);
    quint8 expected = static_cast<quint8>(InitState::NotStarted);
    if (!_initState.compare_exchange_strong(expected, static_cast<quint8>(InitState::BackendRunning))) {
        qCWarning(VideoManagerLog) << "video init already started";
        return;
    }
    const VideoBackend::EnvPrepResult environment = VideoBackend::prepareEnvironment();
    const QStringList arguments = QCoreApplication::arguments();
    _initFuture = QtConcurrent::run(QThreadPool::globalInstance(), &VideoBackend::initialize, arguments, environment);
    _initFuture.then(this, [this](bool ok) { _onBackendInitComplete(ok); }).onCanceled(this, [this] {
        _onBackendInitComplete(false);
    });
}

void VideoManager::_onBackendInitComplete(bool ok)
{
    if (!ok) {
        _initState.store(static_cast<quint8>(InitState::Failed));
        qCCritical(VideoManagerLog) << "video initialization failed";
        return;
    }
    if (_videoSettings) {
        _videoSettings->pruneUnavailableDecoders();
        GStreamer::setCodecPriorities(_videoSettings->forceVideoDecoder()->rawValue().toInt());
    }
    switch (initState()) {
    case InitState::QmlWaitingForBackend:
        _initState.store(static_cast<quint8>(InitState::Complete));
        qCDebug(VideoManagerLog) << "video ready, QML already done — creating receivers";
        _createVideoReceivers();
        break;
    case InitState::BackendRunning:
        _initState.store(static_cast<quint8>(InitState::BackendReady));
        qCDebug(VideoManagerLog) << "video ready, waiting for QML";
        break;
    default:
        qCWarning(VideoManagerLog) << "_onBackendInitComplete: unexpected state" << _initState.load();
        break;
    }
}

bool VideoManager::waitForVideoBackendReady(std::chrono::milliseconds timeout)
{
    if (_skipBackendInit) {
        return true;
    }
    if (initState() == InitState::NotStarted) {
        startVideoBackendInit();
    }
    switch (initState()) {
    case InitState::BackendReady:
    case InitState::Complete:
        return true;
    case InitState::Failed:
        return false;
    default:
        break;
    }
    QFuture<bool> future;
    {
        QMutexLocker locker(&_initMutex);
        future = _initFuture;
    }
    if (!future.isValid()) {
        qCCritical(VideoManagerLog) << "waitForVideoBackendReady: no valid future";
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
        if (initState() == InitState::BackendRunning || initState() == InitState::QmlWaitingForBackend) {
            _onBackendInitComplete(result);
        }
        return initState() != InitState::Failed;
    }
    qCCritical(VideoManagerLog) << "Timed out waiting for video init";
    return false;
}

void VideoManager::init(QQuickWindow *mainWindow)
{
    qCDebug(VideoManagerLog) << "init" << mainWindow;
    if (_initialized) {
        qCDebug(VideoManagerLog) << "Video Manager already initialized";
        return;
    }
    if (!mainWindow) {
        qCCritical(VideoManagerLog) << "Failed To Init Video Manager - mainWindow is NULL";
        return;
    }
    _mainWindow = mainWindow;
    GStreamer::onMainWindowReady(mainWindow);

    if (_videoSettings) {
        connect(_videoSettings->aspectRatio(), &Fact::rawValueChanged, this, &VideoManager::aspectRatioChanged);
        connect(_videoSettings->lowLatencyMode(), &Fact::rawValueChanged, this, [this] {
            for (VideoReceiver *receiver : std::as_const(_videoReceivers)) {
                _restartVideo(receiver);
            }
        });
        connect(_videoSettings->rtpJitterLatencyMs(), &Fact::rawValueChanged, this, &VideoManager::_scheduleSourceUpdate);
        connect(_videoSettings->rtspAutoReconnect(), &Fact::rawValueChanged, this, [this](const QVariant &value) {
            for (VideoReceiver *receiver : std::as_const(_videoReceivers)) {
                receiver->setAutoReconnect(value.toBool());
            }
        });
    }
    if (SettingsManager *settings = SettingsManager::instance(); settings && settings->appSettings()) {
        connect(settings->appSettings()->gstDebugLevel(), &Fact::rawValueChanged, this,
                [](const QVariant &value) { GStreamer::setDebugLevel(value.toInt()); });
    }

    if (initState() == InitState::NotStarted) {
        startVideoBackendInit();
    }

    // The first synchronised scene marks QML as ready.
    QPointer<VideoManager> self(this);
    mainWindow->scheduleRenderJob(QRunnable::create([self] {
        if (self) {
            QMetaObject::invokeMethod(self, [self] {
                if (self) {
                    self->_initAfterQmlIsReady();
                }
            }, Qt::QueuedConnection);
        }
    }), QQuickWindow::AfterSynchronizingStage);
    // An idle window renders no frame by itself.
    mainWindow->update();

    _initialized = true;
    _scheduleSourceUpdate();
}

void VideoManager::_initAfterQmlIsReady()
{
    if (!_mainWindow) {
        qCCritical(VideoManagerLog) << "_initAfterQmlIsReady called with NULL mainWindow";
        return;
    }
    qCDebug(VideoManagerLog) << "_initAfterQmlIsReady";
    switch (initState()) {
    case InitState::BackendRunning:
        _initState.store(static_cast<quint8>(InitState::QmlWaitingForBackend));
        qCDebug(VideoManagerLog) << "QML ready, waiting for video";
        break;
    case InitState::BackendReady:
        _initState.store(static_cast<quint8>(InitState::Complete));
        qCDebug(VideoManagerLog) << "QML ready, video already done — creating receivers";
        _createVideoReceivers();
        break;
    case InitState::Failed:
        qCWarning(VideoManagerLog) << "QML ready but video init failed";
        break;
    default:
        qCWarning(VideoManagerLog) << "_initAfterQmlIsReady: unexpected state" << _initState.load();
        break;
    }
}

void VideoManager::_createVideoReceivers()
{
    QStringList existing;
    for (VideoReceiver *receiver : std::as_const(_videoReceivers)) {
        existing.append(receiver->name());
    }
    ZVRCorePlugin *plugin = corePlugin();
    // The views make their outputs on this, synchronously, so the lookups below find them.
    if (!std::exchange(_videoOutputsNeeded, true)) {
        emit videoOutputsNeededChanged();
    }
    for (const QString &name : { kMainStream, kThermalStream }) {
        if (existing.contains(name) || !plugin) {
            continue;
        }
        VideoReceiver *receiver = plugin->createVideoReceiver(this);
        if (!receiver) {
            continue;
        }
        receiver->setName(name);
        _initVideoReceiver(receiver, _mainWindow);
    }
}

void VideoManager::_initVideoReceiver(VideoReceiver *receiver, QQuickWindow *window)
{
    if (_videoReceivers.contains(receiver)) {
        qCWarning(VideoManagerLog) << "Receiver already initialized";
        return;
    }
    QQuickItem *item = findItem(window, receiver->name());
    if (!item) {
        qCCritical(VideoManagerLog) << "stream widget not found" << receiver->name();
        receiver->deleteLater();
        return;
    }
    receiver->setWidget(item);
    ZVRCorePlugin *plugin = corePlugin();
    void *sink = plugin ? plugin->createVideoSink(receiver->widget(), receiver) : nullptr;
    if (!sink) {
        qCCritical(VideoManagerLog) << "createVideoSink() failed" << receiver->name();
        receiver->deleteLater();
        return;
    }
    receiver->setSink(sink);
    GStreamer::attachAppSink(receiver, sink, item);

    _connectReceiverLifecycle(receiver);
    receiver->setLifecycleManaged(true);
    _lifecycleReceivers.insert(receiver);
    _videoReceivers.append(receiver);
    _connectReceiverSignals(receiver);
    _setStreamInfo(receiver);
    _recomputeEffectiveSource();
}

QList<void *> VideoManager::videoSinks() const
{
    QList<void *> sinks;
    for (VideoReceiver *receiver : _videoReceivers) {
        if (receiver->sink()) {
            sinks.append(receiver->sink());
        }
    }
    return sinks;
}

// ---- vehicle following ----

void VideoManager::_setStreamInfo(VideoReceiver *receiver)
{
    ZVRCameraManager *cameras = ZVRCameraManager::of(_activeVehicle);
    ZVRVideoStreamInfo *info = nullptr;
    if (cameras) {
        info = receiver->name() == kThermalStream ? cameras->thermalStreamInstance() : cameras->currentStreamInstance();
    }
    if (receiver->videoStreamInfo() != info) {
        receiver->setVideoStreamInfo(info);
    }
}

void VideoManager::_setActiveVehicle(Vehicle *vehicle)
{
    qCDebug(VideoManagerLog) << Q_FUNC_INFO << "new vehicle" << vehicle << "old active vehicle" << _activeVehicle.data();
    if (_activeVehicle) {
        if (VehicleLinkManager *links = _activeVehicle->vehicleLinkManager()) {
            disconnect(links, nullptr, this, nullptr);
        }
        if (ZVRCameraManager *cameras = ZVRCameraManager::of(_activeVehicle)) {
            if (MavlinkCameraControlInterface *camera = cameras->currentCameraInstance()) {
                camera->stopStream();
            }
            disconnect(cameras, &ZVRCameraManager::streamChanged, this, &VideoManager::_videoSourceChanged);
        }
        for (VideoReceiver *receiver : std::as_const(_videoReceivers)) {
            if (receiver->videoStreamInfo()) {
                receiver->setVideoStreamInfo(nullptr);
            }
        }
    }
    _activeVehicle = vehicle;
    if (vehicle) {
        if (VehicleLinkManager *links = vehicle->vehicleLinkManager()) {
            connect(links, &VehicleLinkManager::primaryLinkChanged, this, &VideoManager::_scheduleSourceUpdate);
            connect(links, &VehicleLinkManager::linkNamesChanged, this, &VideoManager::_scheduleSourceUpdate);
            connect(links, &VehicleLinkManager::communicationLostChanged, this, &VideoManager::_communicationLostChanged);
        }
        if (ZVRCameraManager *cameras = ZVRCameraManager::of(vehicle)) {
            connect(cameras, &ZVRCameraManager::streamChanged, this, &VideoManager::_videoSourceChanged);
            if (MavlinkCameraControlInterface *camera = cameras->currentCameraInstance()) {
                camera->resumeStream();
            }
        }
        for (VideoReceiver *receiver : std::as_const(_videoReceivers)) {
            _setStreamInfo(receiver);
        }
    }
    if (!vehicle && _fullScreen) {
        _fullScreen = false;
        emit fullScreenChanged();
    }
    _scheduleSourceUpdate();
}

void VideoManager::_communicationLostChanged(bool communicationLost)
{
    if (communicationLost && _fullScreen) {
        _fullScreen = false;
        emit fullScreenChanged();
    }
}

void VideoManager::setFullScreen(bool fullScreen)
{
    const bool allowed = _activeVehicle && _activeVehicle->vehicleLinkManager()
                         && !_activeVehicle->vehicleLinkManager()->communicationLost();
    const bool value = fullScreen && allowed;
    if (value != _fullScreen) {
        _fullScreen = value;
        emit fullScreenChanged();
    }
}

void VideoManager::_videoSourceChanged()
{
    _scheduleSourceUpdate();
}

void VideoManager::_scheduleSourceUpdate()
{
    if (_sourceUpdatePending) {
        return;
    }
    _sourceUpdatePending = true;
    QMetaObject::invokeMethod(this, [this] {
        _sourceUpdatePending = false;
        _recomputeEffectiveSource();
    }, Qt::QueuedConnection);
}

// ---- receiver protocol ----

bool VideoManager::_isMainReceiver(const VideoReceiver *receiver)
{
    return receiver->name() != kThermalStream;
}

void VideoManager::_connectReceiverLifecycle(VideoReceiver *receiver)
{
    connect(receiver, &VideoReceiver::onStartComplete, this,
            [this, receiver](VideoReceiver::STATUS status) { _onStartComplete(receiver, status); });
    connect(receiver, &VideoReceiver::onStopComplete, this,
            [this, receiver](VideoReceiver::STATUS status) { _onStopComplete(receiver, status); });
    // A receiver deleted from outside must leave no dangling entry behind.
    connect(receiver, &QObject::destroyed, this, [this, receiver] {
        _videoReceivers.removeAll(receiver);
        _pendingStarts.remove(receiver);
        _lifecycleReceivers.remove(receiver);
        _restartAfterStop.remove(receiver);
        _ignoredStopCompletions.remove(receiver);
        _pendingStops.remove(receiver);
        _suppressedReceivers.remove(receiver);
        _failuresInARow.remove(receiver);
    });
}

void VideoManager::_connectReceiverSignals(VideoReceiver *receiver)
{
    const auto yesNo = [](bool active) { return active ? "yes" : "no"; };
    connect(receiver, &VideoReceiver::streamingChanged, this, [this, receiver, yesNo](bool active) {
        qCDebug(VideoManagerLog) << "Video" << receiver->name() << "streaming changed, active:" << yesNo(active);
        if (_isMainReceiver(receiver)) {
            _streaming.store(active);
            emit streamingChanged();
        }
    });
    connect(receiver, &VideoReceiver::decodingChanged, this, [this, receiver, yesNo](bool active) {
        qCDebug(VideoManagerLog) << "Video" << receiver->name() << "decoding changed, active:" << yesNo(active);
        if (active && _failuresInARow.remove(receiver)) {
            qCInfo(VideoManagerLog) << "Video" << receiver->name() << "plays again";
        }
        if (_isMainReceiver(receiver)) {
            _decoding.store(active);
            emit decodingChanged();
        }
    });
    connect(receiver, &VideoReceiver::recordingChanged, this, [this, receiver, yesNo](bool active) {
        qCDebug(VideoManagerLog) << "Video" << receiver->name() << "recording changed, active:" << yesNo(active);
        if (_isMainReceiver(receiver)) {
            _recording.store(active);
            if (!active) {
                _subtitleWriter->stopCapturingTelemetry();
            }
            emit recordingChanged(active);
        }
    });
    // A camera waiting for the recording it asked for must learn that none came.
    connect(receiver, &VideoReceiver::onStartRecordingComplete, this, [this, receiver](VideoReceiver::STATUS status) {
        if (status != VideoReceiver::STATUS_OK && _isMainReceiver(receiver)) {
            qCWarning(VideoManagerLog) << "Video" << receiver->name() << "could not start recording";
            emit recordingRefused();
        }
    });
    connect(receiver, &VideoReceiver::recordingStarted, this, [this, receiver](const QString &filename) {
        qCDebug(VideoManagerLog) << "Video" << receiver->name() << "recording started";
        if (_isMainReceiver(receiver)) {
            _subtitleWriter->startCapturingTelemetry(filename, _videoSize);
        }
    });
    connect(receiver, &VideoReceiver::videoSizeChanged, this, [this, receiver](QSize size) {
        qCDebug(VideoManagerLog) << "Video" << receiver->name() << "resized. New resolution:" << size.width() << "x"
                                 << size.height();
        if (_isMainReceiver(receiver)) {
            _videoSize = size;
            emit videoSizeChanged();
            emit aspectRatioChanged();
        }
    });
    connect(receiver, &VideoReceiver::onTakeScreenshotComplete, this, [receiver](VideoReceiver::STATUS status) {
        if (status == VideoReceiver::STATUS_OK) {
            qCDebug(VideoManagerLog) << "Video" << receiver->name() << "screenshot taken";
        } else if (status == VideoReceiver::STATUS_NOT_IMPLEMENTED) {
            // The video item saves the still itself (on imageFileChanged): nothing failed.
            qCDebug(VideoManagerLog) << "Video" << receiver->name() << "leaves the still to the view";
        } else {
            qCWarning(VideoManagerLog) << "Video" << receiver->name() << "screenshot failed";
        }
    });
    connect(receiver, &VideoReceiver::videoStreamInfoChanged, this, [this, receiver] {
        qCDebug(VideoManagerLog) << "Video" << receiver->name() << "stream info:"
                                 << (receiver->videoStreamInfo() ? "received" : "lost");
        _scheduleSourceUpdate();
    });
}

bool VideoManager::_shouldRunReceiver(VideoReceiver *receiver) const
{
    return receiver && hasVideo() && !receiver->uri().isEmpty() && !_suppressedReceivers.contains(receiver);
}

void VideoManager::_startReceiver(VideoReceiver *receiver)
{
    if (!receiver) {
        qCDebug(VideoManagerLog) << "VideoReceiver is NULL";
        return;
    }
    if (_pendingStops.contains(receiver)) {
        qCDebug(VideoManagerLog) << "Waiting for receiver stop acknowledgement" << receiver->name();
        return;
    }
    if (receiver->started()) {
        qCDebug(VideoManagerLog) << "VideoReceiver is already started" << receiver->name();
        return;
    }
    if (_shouldRunReceiver(receiver) && !_pendingStarts.contains(receiver)) {
        const uint32_t timeout = _videoSettings ? _videoSettings->rtspTimeout()->rawValue().toUInt() : 0;
        if (_lifecycleReceivers.contains(receiver)) {
            _pendingStarts.insert(receiver, _sourceGeneration);
        }
        receiver->start(timeout);
    } else if (_pendingStarts.contains(receiver)) {
        qCDebug(VideoManagerLog) << "Start remains pending for" << receiver->name();
    }
}

void VideoManager::_stopReceiver(VideoReceiver *receiver, bool force)
{
    if (!receiver) {
        qCDebug(VideoManagerLog) << "VideoReceiver is NULL";
        return;
    }
    if (!force && !receiver->started() && !_pendingStarts.contains(receiver)) {
        return;
    }
    if (_pendingStops.contains(receiver)) {
        return;
    }
    if (_lifecycleReceivers.contains(receiver)) {
        _pendingStops.insert(receiver);
    }
    receiver->stop();
}

void VideoManager::_restartVideo(VideoReceiver *receiver)
{
    if (!receiver) {
        qCDebug(VideoManagerLog) << "VideoReceiver is NULL";
        return;
    }
    _suppressedReceivers.remove(receiver);
    const auto wishRestart = [this, receiver] {
        if (_shouldRunReceiver(receiver)) {
            _restartAfterStop.insert(receiver);
        } else {
            _restartAfterStop.remove(receiver);
        }
    };
    if (_pendingStops.contains(receiver)) {
        wishRestart();
        return;
    }
    if (receiver->started()) {
        wishRestart();
        _stopReceiver(receiver, false);
        return;
    }
    _startReceiver(receiver);
}

int VideoManager::_nextRetryDelayMs(VideoReceiver *receiver)
{
    const int failures = ++_failuresInARow[receiver];
    const auto delay = _retryTimings.backOff;
    // Said once when a stream stops playing; the retries that follow are quiet.
    if (failures == 1) {
        qCWarning(VideoManagerLog) << "Video" << receiver->name() << "does not play" << forLog(receiver->uri())
                                   << "- retrying until it does";
    } else {
        qCDebug(VideoManagerLog) << "Video" << receiver->name() << "retry" << failures << "in" << delay.count() << "ms";
    }
    return static_cast<int>(delay.count());
}

void VideoManager::startVideo()
{
    qCDebug(VideoManagerLog) << "startVideo";
    _failuresInARow.clear();
    if (!hasVideo()) {
        qCDebug(VideoManagerLog) << "Stream not enabled/configured";
        return;
    }
    for (VideoReceiver *receiver : std::as_const(_videoReceivers)) {
        _suppressedReceivers.remove(receiver);
    }
    for (VideoReceiver *receiver : std::as_const(_videoReceivers)) {
        _restartVideo(receiver);
    }
}

void VideoManager::stopVideo()
{
    ++_sourceGeneration;
    for (VideoReceiver *receiver : std::as_const(_videoReceivers)) {
        _restartAfterStop.remove(receiver);
        _suppressedReceivers.insert(receiver);
        _stopReceiver(receiver, false);
    }
}

void VideoManager::_onStartComplete(VideoReceiver *receiver, int status)
{
    if (!_pendingStarts.contains(receiver)) {
        qCWarning(VideoManagerLog) << "Ignoring unrequested receiver start completion" << receiver->name();
        _restartAfterStop.remove(receiver);
        _ignoredStopCompletions.insert(receiver);
        receiver->stop();
        return;
    }
    const quint64 generation = _pendingStarts.take(receiver);
    const bool wanted = _shouldRunReceiver(receiver);
    const quint64 current = _sourceGeneration;
    qCDebug(VideoManagerLog) << "Video" << receiver->name() << "Start complete, status:" << statusName(status)
                             << "generation:" << generation << "current:" << current;

    const auto restartLater = [this, receiver, wanted] {
        if (wanted) {
            _restartAfterStop.insert(receiver);
        } else {
            _restartAfterStop.remove(receiver);
        }
    };
    const QPointer<VideoReceiver> guarded(receiver);
    switch (status) {
    case VideoReceiver::STATUS_OK:
        if (!receiver->started()) {
            receiver->setStarted(true);
        }
        if (generation == current && wanted) {
            if (receiver->sink()) {
                receiver->startDecoding(receiver->sink());
            }
        } else {
            restartLater();
            _stopReceiver(receiver, false);
        }
        return;
    case VideoReceiver::STATUS_INVALID_STATE:
        if (generation != current && wanted) {
            _restartAfterStop.insert(receiver);
        } else {
            _restartAfterStop.remove(receiver);
        }
        _stopReceiver(receiver, true);
        return;
    default:
        break;
    }

    if (receiver->started()) {
        receiver->setStarted(false);
    }
    if (generation != current && wanted) {
        QTimer::singleShot(0, this, [this, guarded] {
            if (guarded) {
                _startReceiver(guarded);
            }
        });
        return;
    }
    // A bad address of the current source is not retried.
    if (status == VideoReceiver::STATUS_INVALID_URL || !wanted || !receiver->autoReconnect()) {
        return;
    }
    QTimer::singleShot(_nextRetryDelayMs(receiver), this, [this, guarded, generation] {
        if (!guarded || !_shouldRunReceiver(guarded) || !guarded->autoReconnect()) {
            return;
        }
        if (_sourceGeneration != generation) {
            qCDebug(VideoManagerLog) << "Source changed during receiver start backoff" << guarded->name();
        }
        _startReceiver(guarded);
    });
}

void VideoManager::_onStopComplete(VideoReceiver *receiver, int status)
{
    qCDebug(VideoManagerLog) << "Stop complete" << receiver->name() << forLog(receiver->uri()) << ", status:" << statusName(status);
    // A receiver that was neither running nor starting reports one failure by more than one
    // stop (each error of a pipeline stops it): the failure was counted and answered already.
    const bool wasRunning = receiver->started() || _pendingStops.contains(receiver) || _pendingStarts.contains(receiver);
    _pendingStops.remove(receiver);
    if (receiver->started()) {
        receiver->setStarted(false);
    }
    const bool requested = _restartAfterStop.remove(receiver);
    if (_ignoredStopCompletions.remove(receiver)) {
        return;
    }
    if (!requested && !wasRunning) {
        qCDebug(VideoManagerLog) << "Video" << receiver->name() << "was not running: stop ignored";
        return;
    }
    if (!_shouldRunReceiver(receiver)) {
        return;
    }
    int delay = 0;
    if (!requested) {
        if (!receiver->autoReconnect()) {
            return;
        }
        delay = _nextRetryDelayMs(receiver);
    }
    const quint64 generation = _sourceGeneration;
    const QPointer<VideoReceiver> guarded(receiver);
    QTimer::singleShot(delay, this, [this, guarded, requested, generation] {
        if (!guarded || !_shouldRunReceiver(guarded)) {
            return;
        }
        if (requested) {
            if (_sourceGeneration != generation) {
                qCDebug(VideoManagerLog) << "Restarting receiver for latest source generation" << guarded->name();
            }
            _startReceiver(guarded);
        } else if (guarded->autoReconnect() && _sourceGeneration == generation) {
            _startReceiver(guarded);
        }
    });
}

// ---- source selection ----

QString VideoManager::_uriFromSourceSpec(const VideoSourceSpec &spec)
{
    if (!spec.isValid()) {
        return {};
    }
    const QString &type = spec.type;
    if (type == QLatin1String("rtsp") || type == QLatin1String("whep")) {
        return spec.address;
    }
    if (type == QLatin1String("udp-h264")) {
        return QStringLiteral("udp://%1").arg(spec.address);
    }
    if (type == QLatin1String("udp-h265")) {
        return QStringLiteral("udp265://%1").arg(spec.address);
    }
    if (type == QLatin1String("tcp-mpeg")) {
        return QStringLiteral("tcp://%1").arg(spec.address);
    }
    if (type == QLatin1String("mpegts")) {
        return QStringLiteral("mpegts://%1").arg(spec.address);
    }
    if (type == QLatin1String("preset.3dr-solo")) {
        return QStringLiteral("udp://0.0.0.0:5600");
    }
    if (type == QLatin1String("preset.parrot-discovery")) {
        return QStringLiteral("udp://0.0.0.0:8888");
    }
    if (type == QLatin1String("preset.yuneec-mantis-g")) {
        return QStringLiteral("rtsp://192.168.42.1:554/live");
    }
    if (type == QLatin1String("preset.herelink-airunit")) {
        return QStringLiteral("rtsp://192.168.0.10:8554/H264Video");
    }
    if (type == QLatin1String("preset.herelink-hotspot")) {
        return QStringLiteral("rtsp://192.168.43.1:8554/fpv_stream");
    }
    return {};
}

QString VideoManager::_normalizeStreamAddress(const QString &text, const QString &scheme, bool allowBarePort)
{
    if (!text.contains(QLatin1String("://"))) {
        const qsizetype query = text.indexOf(QLatin1Char('?'));
        bool ok = false;
        const uint port = text.left(query < 0 ? text.size() : query).trimmed().toUInt(&ok, 10);
        if (allowBarePort && ok && port >= 1 && port <= 65535) {
            return QStringLiteral("0.0.0.0:%1%2").arg(port).arg(query < 0 ? QString() : text.mid(query));
        }
        return text;
    }
    const QUrl url(text.trimmed());
    const int port = url.port();
    if (!url.isValid() || url.scheme().compare(scheme, Qt::CaseInsensitive) != 0 || url.host().isEmpty()
        || !url.path().isEmpty() || !url.userInfo().isEmpty() || url.hasFragment() || port < 1 || port > 65535) {
        return {};
    }
    QString address = url.authority(QUrl::FullyEncoded);
    if (url.hasQuery()) {
        address += QLatin1Char('?') + url.query(QUrl::FullyEncoded);
    }
    return address;
}

QString VideoManager::_uriFromStreamInfo(const ZVRVideoStreamInfo *info, VideoSourceSpec *spec)
{
    if (!info || info->uri().isEmpty()) {
        return {};
    }
    const QString uri = info->uri();
    VideoSourceSpec found;
    QString result;
    switch (info->type()) {
    case VIDEO_STREAM_TYPE_RTSP:
        found = { QStringLiteral("rtsp"), uri, QString() };
        result = uri;
        break;
    case VIDEO_STREAM_TYPE_RTPUDP: {
        const bool h265 = info->encoding() == VIDEO_STREAM_ENCODING_H265;
        found = { h265 ? QStringLiteral("udp-h265") : QStringLiteral("udp-h264"),
                  _normalizeStreamAddress(uri, h265 ? QStringLiteral("udp265") : QStringLiteral("udp"), true), QString() };
        break;
    }
    case VIDEO_STREAM_TYPE_TCP_MPEG:
        found = { QStringLiteral("tcp-mpeg"), _normalizeStreamAddress(uri, QStringLiteral("tcp"), false), QString() };
        break;
    case VIDEO_STREAM_TYPE_MPEG_TS:
        found = { QStringLiteral("mpegts"), _normalizeStreamAddress(uri, QStringLiteral("mpegts"), true), QString() };
        break;
    default:
        return {};
    }
    if (result.isEmpty()) {
        result = uri.contains(QLatin1String("://")) ? uri : _uriFromSourceSpec(found);
    }
    if (!found.isValid()) {
        return {};
    }
    if (spec) {
        *spec = found;
    }
    return result;
}

bool VideoManager::_isWhepScheme(const QString &scheme)
{
    for (const char *known : { "whep", "wheps", "http", "https" }) {
        if (scheme.compare(QLatin1String(known), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

QString VideoManager::_toWhepUrl(const QString &text)
{
    QUrl url(text.trimmed());
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) {
        url.setScheme(QStringLiteral("wheps"));
    } else if (scheme == QLatin1String("http")) {
        url.setScheme(QStringLiteral("whep"));
    }
    return url.toString();
}

bool VideoManager::_linkHasUsableVideoSource(const std::shared_ptr<LinkInterface> &link) const
{
    if (!link || !link->isConnected()) {
        return false;
    }
    const SharedLinkConfigurationPtr config = link->linkConfiguration();
    if (!config) {
        return false;
    }
    const VideoSourceSpec spec = VideoSourceSpec::fromVariantMap(config->videoSource());
    if (!spec.isValid() || !_videoSettings || !_videoSettings->isVideoSourceValid(spec.toVariantMap())) {
        return false;
    }
    if (!_activeVehicle) {
        return true;
    }
    VehicleLinkManager *links = _activeVehicle->vehicleLinkManager();
    return links && links->containsLink(link.get());
}

void VideoManager::activateMerovoVideoOverride(const QUrl &url, const QString &description)
{
    const QString text = url.toString();
    const VideoSourceSpec spec{ _isWhepScheme(url.scheme()) ? QStringLiteral("whep") : QStringLiteral("rtsp"), text, QString() };
    if (!spec.isValid() || !_videoSettings || !_videoSettings->isVideoSourceValid(spec.toVariantMap())) {
        qCWarning(VideoManagerLog) << "activateMerovoVideoOverride: ignoring invalid or unsupported source" << forLog(text);
        return;
    }
    _merovoOverrideUrl = text;
    _merovoOverrideDescription = MerovoRedact::sanitize(description.trimmed());
    _merovoOverrideActive = true;
    _scheduleSourceUpdate();
}

void VideoManager::deactivateMerovoVideoOverride()
{
    if (!_merovoOverrideActive) {
        return;
    }
    _merovoOverrideActive = false;
    _merovoOverrideUrl.clear();
    _merovoOverrideDescription.clear();
    _scheduleSourceUpdate();
}

void VideoManager::_recomputeEffectiveSource()
{
    if (_activeVehicle) {
        for (VideoReceiver *receiver : std::as_const(_videoReceivers)) {
            if (receiver) {
                _setStreamInfo(receiver);
            }
        }
    }

    VideoSourceSpec spec;
    QString uri;
    QString description;
    QString uvcDevice;
    bool enabled = false;
    bool configured = false;
    bool fromCamera = false;
    bool overridden = false;
    const auto fromSpec = [&spec, &uri, &uvcDevice, &configured] {
        uri = _uriFromSourceSpec(spec);
        if (spec.type == QLatin1String("whep")) {
            uri = _toWhepUrl(uri);
        }
        if (spec.type == QLatin1String("uvc")) {
            uvcDevice = spec.address;
            configured = !uvcDevice.isEmpty();
        } else {
            configured = !uri.isEmpty();
        }
    };

    bool chosen = false;
    if (_merovoOverrideActive) {
        const bool whep = _isWhepScheme(QUrl(_merovoOverrideUrl).scheme());
        spec = { whep ? QStringLiteral("whep") : QStringLiteral("rtsp"), _merovoOverrideUrl, QString() };
        uri = whep ? _toWhepUrl(_merovoOverrideUrl) : _merovoOverrideUrl;
        description = QStringLiteral("Merovo stream");
        enabled = configured = overridden = spec.isValid();
        chosen = true;
    }
    if (!chosen) {
        const QList<SharedLinkInterfacePtr> links = LinkManager::instance() ? LinkManager::instance()->links()
                                                                            : QList<SharedLinkInterfacePtr>();
        // A source set on a link that is already up (in the link editor) plays without a reconnection.
        for (const SharedLinkInterfacePtr &candidate : links) {
            if (const SharedLinkConfigurationPtr config = candidate ? candidate->linkConfiguration() : nullptr) {
                connect(config.get(), &LinkConfiguration::videoSourceChanged, this, &VideoManager::_scheduleSourceUpdate,
                        Qt::UniqueConnection);
            }
        }
        SharedLinkInterfacePtr link;
        if (_activeVehicle && _activeVehicle->vehicleLinkManager()) {
            SharedLinkInterfacePtr primary = _activeVehicle->vehicleLinkManager()->primaryLink();
            if (_linkHasUsableVideoSource(primary)) {
                link = primary;
            }
        }
        // Stay on the link chosen before while it stays usable.
        if (!link) {
            if (const SharedLinkConfigurationPtr sticky = _sourceLinkConfig.lock()) {
                for (const SharedLinkInterfacePtr &candidate : links) {
                    if (candidate && candidate->linkConfiguration() == sticky && _linkHasUsableVideoSource(candidate)) {
                        link = candidate;
                        break;
                    }
                }
            }
        }
        if (!link) {
            for (const SharedLinkInterfacePtr &candidate : links) {
                if (_linkHasUsableVideoSource(candidate)) {
                    link = candidate;
                    break;
                }
            }
        }
        if (link) {
            const SharedLinkConfigurationPtr config = link->linkConfiguration();
            spec = VideoSourceSpec::fromVariantMap(config->videoSource());
            description = QStringLiteral("Link: %1").arg(config->name());
            _sourceLinkConfig = config;
            fromSpec();
            enabled = true;
            overridden = true;
            chosen = true;
        } else {
            _sourceLinkConfig.reset();
        }
    }
    if (!chosen) {
        for (VideoReceiver *receiver : std::as_const(_videoReceivers)) {
            if (!receiver || receiver->name() == kThermalStream) {
                continue;
            }
            const ZVRVideoStreamInfo *info = receiver->videoStreamInfo();
            if (!info || info->isThermal() || info->uri().isEmpty()) {
                continue;
            }
            VideoSourceSpec found;
            const QString found_uri = _uriFromStreamInfo(info, &found);
            if (!found_uri.isEmpty()) {
                spec = found;
                uri = found_uri;
                enabled = configured = fromCamera = true;
                chosen = true;
                break;
            }
        }
    }
    if (!chosen && _videoSettings) {
        spec = VideoSourceSpec::fromVariantMap(_videoSettings->manualSource());
        if (spec.isValid()) {
            fromSpec();
            enabled = _videoSettings->streamEnabled()->rawValue().toBool();
        } else {
            spec = {};
        }
    }

    const QString stunServer = spec.type == QLatin1String("whep") ? spec.stunServer.trimmed() : QString();
    QString shownDescription;
    if (overridden) {
        shownDescription = _merovoOverrideActive && !_merovoOverrideDescription.isEmpty()
                               ? tr("Merovo terminal: %1").arg(_merovoOverrideDescription)
                               : description;
    }

    const bool hadVideo = hasVideo();
    const bool wasStreamSource = isStreamSource();
    const bool hadThermal = hasThermal();
    const bool wasAutoStream = _autoStreamConfigured;
    const bool changed = spec.type != _effectiveSourceType || uri != _effectiveUri || stunServer != _effectiveStunServer
                         || uvcDevice != _effectiveUvcDevice || enabled != _sourceEnabled;
    if (changed || overridden != _videoSourceOverridden || shownDescription != _videoSourceOverrideDescription) {
        const char *kind = _merovoOverrideActive                                         ? "Merovo"
                           : overridden && description.startsWith(QLatin1String("Link:")) ? "Link"
                           : fromCamera                                                  ? "Camera"
                                                                                         : "Manual";
        qCDebug(VideoManagerLog) << "Effective video source changed" << kind << spec.type << forLog(uri);
    }
    _effectiveSourceType = spec.type;
    _effectiveUri = uri;
    _effectiveStunServer = stunServer;
    _effectiveUvcDevice = uvcDevice;
    _sourceEnabled = enabled;
    _sourceConfigured = configured;
    _autoStreamConfigured = fromCamera;
    const bool overriddenChanged = overridden != _videoSourceOverridden;
    const bool descriptionChanged = shownDescription != _videoSourceOverrideDescription;
    _videoSourceOverridden = overridden;
    _videoSourceOverrideDescription = shownDescription;
    if (overriddenChanged) {
        emit videoSourceOverriddenChanged();
    }
    if (descriptionChanged) {
        emit videoSourceOverrideDescriptionChanged();
    }

    bool receiverChanged = false;
    for (VideoReceiver *receiver : std::as_const(_videoReceivers)) {
        if (!receiver) {
            qCDebug(VideoManagerLog) << "VideoReceiver is NULL";
            continue;
        }
        receiverChanged |= _updateSettings(receiver, spec, uri, uvcDevice);
    }

    if (changed || receiverChanged) {
        if (hasVideo()) {
            ++_sourceGeneration;
            for (VideoReceiver *receiver : std::as_const(_videoReceivers)) {
                _restartVideo(receiver);
            }
        } else {
            _sourceGeneration += 2;
            for (VideoReceiver *receiver : std::as_const(_videoReceivers)) {
                _restartAfterStop.remove(receiver);
                _suppressedReceivers.insert(receiver);
                _stopReceiver(receiver, false);
            }
        }
    }

    if (hadVideo != hasVideo()) {
        emit hasVideoChanged();
    }
    if (wasStreamSource != isStreamSource()) {
        emit isStreamSourceChanged();
    }
    if (wasAutoStream != _autoStreamConfigured) {
        emit autoStreamConfiguredChanged();
        emit isAutoStreamChanged();
    }
    if (hadThermal != hasThermal()) {
        emit hasThermalChanged();
    }
}

bool VideoManager::_updateSettings(VideoReceiver *receiver, const VideoSourceSpec &spec, const QString &uri,
                                   const QString &uvcDevice)
{
    bool changed = false;
    if (_videoSettings) {
        const bool lowLatency = _videoSettings->lowLatencyMode()->rawValue().toBool();
        if (receiver->lowLatency() != lowLatency) {
            receiver->setLowLatency(lowLatency);
            changed = true;
        }
        const int jitter = static_cast<int>(qMin<quint64>(_videoSettings->rtpJitterLatencyMs()->rawValue().toUInt(), INT_MAX));
        if (receiver->rtpJitterLatencyMs() != jitter) {
            receiver->setRtpJitterLatencyMs(jitter);
            changed = true;
        }
    }
    const QString stunServer = spec.stunServer.trimmed();
    if (receiver->stunServer() != stunServer) {
        receiver->setStunServer(stunServer);
        changed = true;
    }
    if (_videoSettings) {
        receiver->setAutoReconnect(_videoSettings->rtspAutoReconnect()->rawValue().toBool());
    }
    if (receiver->name() == kThermalStream) {
        return _updateVideoUri(receiver, _videoSourceOverridden ? QString() : _uriFromStreamInfo(receiver->videoStreamInfo()))
               || changed;
    }
    const bool uvcChanged = _updateUVC(receiver, uvcDevice);
    const bool uriChanged = _updateVideoUri(receiver, uri);
    return changed || uvcChanged || uriChanged;
}

bool VideoManager::_updateUVC(VideoReceiver *receiver, const QString &uvcDevice)
{
    Q_UNUSED(receiver)
    const QString id = (!uvcDevice.isEmpty() && _sourceEnabled && UVCReceiver::enabled()
                        && !UVCReceiver::findCameraDevice(uvcDevice).isNull())
                           ? uvcDevice
                           : QString();
    if (id == _uvcVideoSourceID) {
        return false;
    }
    qCDebug(VideoManagerLog) << "UVC changed from [" << _uvcVideoSourceID << "] to [" << id << "]";
    _uvcVideoSourceID = id;
    if (!id.isEmpty()) {
        UVCReceiver::checkPermission();
    }
    emit uvcVideoSourceIDChanged();
    emit isUvcChanged();
    return true;
}

bool VideoManager::_updateVideoUri(VideoReceiver *receiver, const QString &uri)
{
    if (uri == receiver->uri()) {
        return false;
    }
    qCDebug(VideoManagerLog) << "New Video URI" << forLog(uri);
    _failuresInARow.remove(receiver);
    receiver->setUri(uri);
    return true;
}

const ZVRVideoStreamInfo *VideoManager::_mainStreamInfo() const
{
    for (VideoReceiver *receiver : _videoReceivers) {
        if (receiver && receiver->name() != kThermalStream && receiver->videoStreamInfo()
            && !receiver->videoStreamInfo()->isThermal()) {
            return receiver->videoStreamInfo();
        }
    }
    return nullptr;
}

const ZVRVideoStreamInfo *VideoManager::_thermalStreamInfo() const
{
    for (VideoReceiver *receiver : _videoReceivers) {
        if (receiver && receiver->name() == kThermalStream && receiver->videoStreamInfo()
            && receiver->videoStreamInfo()->isThermal()) {
            return receiver->videoStreamInfo();
        }
    }
    return nullptr;
}

double VideoManager::aspectRatio() const
{
    if (_videoSize.width() >= 1 && _videoSize.height() >= 1) {
        return static_cast<double>(_videoSize.width()) / _videoSize.height();
    }
    if (const ZVRVideoStreamInfo *info = _mainStreamInfo()) {
        return info->aspectRatio();
    }
    const double ratio = _videoSettings ? _videoSettings->aspectRatio()->rawValue().toDouble() : 0.0;
    // A broken stored value must not reach the picture maths.
    return qIsFinite(ratio) && ratio > 0.0 ? ratio : 0.0;
}

double VideoManager::hfov() const
{
    const ZVRVideoStreamInfo *info = _mainStreamInfo();
    return info ? static_cast<double>(info->hfov()) : 1.0;
}

double VideoManager::thermalAspectRatio() const
{
    const ZVRVideoStreamInfo *info = _thermalStreamInfo();
    return info ? info->aspectRatio() : 1.0;
}

double VideoManager::thermalHfov() const
{
    if (const ZVRVideoStreamInfo *info = _thermalStreamInfo()) {
        return static_cast<double>(info->hfov());
    }
    const double ratio = _videoSettings ? _videoSettings->aspectRatio()->rawValue().toDouble() : 0.0;
    return qIsFinite(ratio) && ratio > 0.0 ? ratio : 0.0;
}

bool VideoManager::hasThermal() const
{
    for (VideoReceiver *receiver : _videoReceivers) {
        if (receiver && receiver->name() == kThermalStream) {
            return !_videoSourceOverridden && !receiver->uri().isEmpty();
        }
    }
    return false;
}

bool VideoManager::isUvc() const
{
    return !_uvcVideoSourceID.isEmpty() && UVCReceiver::enabled() && hasVideo();
}

bool VideoManager::isStreamSource() const
{
    return !_effectiveSourceType.isEmpty() && _effectiveSourceType != QLatin1String("uvc");
}

// ---- recording and stills ----

void VideoManager::startRecording(const QString &videoFile)
{
    const uint format = _videoSettings ? static_cast<uint>(_videoSettings->recordingFormat()->rawValue().toInt()) : 0;
    if (format > VideoReceiver::FILE_FORMAT_MAX) {
        AppMessages::showAppMessage(tr("Invalid video format defined."));
        emit recordingRefused();
        return;
    }
    const QString folder = childSavePath("Video");
    if (_videoSettings && _videoSettings->enableStorageLimit()->rawValue().toBool()) {
        _cleanupOldVideos(folder, static_cast<qint64>(_videoSettings->maxVideoSize()->rawValue().toUInt()) * 1048576);
    }
    if (folder.isEmpty()) {
        AppMessages::showAppMessage(tr("Unable to record video. Video save path must be specified in Settings."));
        emit recordingRefused();
        return;
    }
    const QString base = videoFile.isEmpty() ? QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh.mm.ss"))
                                             : videoFile;
    const QString pattern = folder + QLatin1Char('/') + base + QStringLiteral(".%1") + QLatin1String(kRecordingExtensions[format]);
    bool asked = false;
    for (VideoReceiver *receiver : std::as_const(_videoReceivers)) {
        if (!receiver->started()) {
            qCDebug(VideoManagerLog) << "Video receiver is not ready.";
            continue;
        }
        const QString infix = receiver->name() == kMainStream ? QString() : receiver->name() + QLatin1Char('.');
        receiver->startRecording(pattern.arg(infix), static_cast<VideoReceiver::FILE_FORMAT>(format));
        asked = true;
    }
    if (!asked) {
        emit recordingRefused();
    }
}

QStringList VideoManager::recoverCutShortRecordings(const QString &videoFolder)
{
    QStringList recovered;
    if (videoFolder.isEmpty()) {
        return recovered;
    }
    QStringList patterns;
    for (const char *extension : kRecordingExtensions) {
        patterns.append(QStringLiteral("*.partial.") + QLatin1String(extension));
    }
    const QFileInfoList files = QDir(videoFolder).entryInfoList(patterns, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &file : files) {
        const QString completed = GstVideoReceiver::completedRecordingName(file.absoluteFilePath());
        if (completed.isEmpty() || file.isSymLink()) {
            continue;
        }
        if (file.size() == 0) {
            (void) QFile::remove(file.absoluteFilePath());
            continue;
        }
        // A recording of that name made since is not overwritten.
        QString target = completed;
        const QFileInfo completedInfo(completed);
        for (int n = 1; QFileInfo::exists(target); ++n) {
            target = QStringLiteral("%1/%2_%3.%4")
                         .arg(completedInfo.path(), completedInfo.completeBaseName())
                         .arg(n)
                         .arg(completedInfo.suffix());
        }
        if (QFile::rename(file.absoluteFilePath(), target)) {
            recovered.append(target);
            qCInfo(VideoManagerLog) << "Recording cut short by the last exit kept as" << target;
        } else {
            qCWarning(VideoManagerLog) << "Recording cut short by the last exit stays as" << file.absoluteFilePath();
        }
    }
    if (!recovered.isEmpty()) {
        QStringList names;
        for (const QString &path : std::as_const(recovered)) {
            names.append(QFileInfo(path).fileName());
        }
        AppMessages::showAppMessage(
            tr("Recovered %n recording(s) cut short when %1 last stopped: %2", nullptr, int(recovered.size()))
                .arg(QCoreApplication::applicationName(), names.join(QStringLiteral(", "))));
    }
    return recovered;
}

void VideoManager::_cleanupOldVideos(const QString &videoFolder, qint64 limitBytes)
{
    // Never the working directory when no folder is configured.
    if (videoFolder.isEmpty()) {
        return;
    }
    QDir folder(videoFolder);
    folder.setNameFilters({ QStringLiteral("*.mkv"), QStringLiteral("*.mov"), QStringLiteral("*.mp4") });
    folder.setFilter(QDir::Files | QDir::NoSymLinks | QDir::Readable | QDir::Writable);
    folder.setSorting(QDir::Time);
    QFileInfoList files = folder.entryInfoList();
    qint64 total = 0;
    for (const QFileInfo &file : std::as_const(files)) {
        total += file.size();
    }
    while (total >= limitBytes && !files.isEmpty()) {
        const QFileInfo oldest = files.takeLast();
        qCDebug(VideoManagerLog) << "Removing old video file:" << oldest.filePath();
        (void) QFile::remove(oldest.filePath());
        total -= oldest.size();
    }
}

void VideoManager::stopRecording()
{
    for (VideoReceiver *receiver : std::as_const(_videoReceivers)) {
        receiver->stopRecording();
    }
}

void VideoManager::grabImage(const QString &imageFile)
{
    QString file = imageFile;
    if (file.isEmpty()) {
        const QString folder = childSavePath("Photo");
        // Without a Photo folder the image would land at the file system's root.
        if (folder.isEmpty()) {
            AppMessages::showAppMessage(tr("Unable to save image. Image save path must be specified in Settings."));
            return;
        }
        file = folder + QLatin1Char('/') + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh.mm.ss.zzz"))
               + QStringLiteral(".jpg");
    }
    _imageFile = file;
    emit imageFileChanged(_imageFile);
    for (VideoReceiver *receiver : std::as_const(_videoReceivers)) {
        receiver->takeScreenshot(_imageFile);
    }
}

void VideoManager::serveCameras(CameraVideoBridge *bridge)
{
    if (!bridge) {
        return;
    }
    const auto feed = [this, bridge] {
        bridge->setHasVideo(hasVideo());
        bridge->setStreamConfigured(isStreamSource());
    };
    (void) connect(this, &VideoManager::hasVideoChanged, bridge, feed);
    (void) connect(this, &VideoManager::isStreamSourceChanged, bridge, feed);
    (void) connect(this, &VideoManager::decodingChanged, bridge, &CameraVideoBridge::decodingChanged);
    (void) connect(this, &VideoManager::recordingChanged, bridge, &CameraVideoBridge::setRecording);
    (void) connect(this, &VideoManager::recordingRefused, bridge, &CameraVideoBridge::reportRecordingRefused);
    feed();
    bridge->setRecording(recording());
    (void) connect(bridge, &CameraVideoBridge::startRecordingRequested, this,
                   [this](const QString &videoFile) { startRecording(videoFile); });
    (void) connect(bridge, &CameraVideoBridge::stopRecordingRequested, this, &VideoManager::stopRecording);
    (void) connect(bridge, &CameraVideoBridge::grabImageRequested, this,
                   [this](const QString &imageFile) { grabImage(imageFile); });
}

#include "moc_VideoManager.cpp"
