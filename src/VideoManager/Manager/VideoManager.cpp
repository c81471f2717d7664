#include "VideoManager.h"

#include "AppMessages.h"
#include "AppSettings.h"
#include "BrantelModCorePlugin.h"
#include "CameraVideoBridge.h"
#include "GStreamer.h"
#include "GStreamerEnvironment.h"
#include "GStreamerHelpers.h"
#include "GStreamerLogging.h"
#include "LinkConfiguration.h"
#include "LinkInterface.h"
#include "LinkManager.h"
#include "MavlinkCameraControlInterface.h"
#include "MultiVehicleManager.h"
#include "SettingsManager.h"
#include "SubtitleWriter.h"
#include "UVCReceiver.h"
#include "Vehicle.h"
#include "VehicleLinkManager.h"
#include "VideoBackendStartup.h"
#include "VideoReceiver.h"
#include "VideoReceiverLifecycle.h"
#include "VideoRecordingFiles.h"
#include "VideoSettings.h"
#include "VideoSourceSelector.h"
#include "VideoStreamAddress.h"
#include "ZVRCameraManager.h"
#include "ZVRCorePlugin.h"
#include "ZVRLoggingCategory.h"
#include "ZVRVideoStreamInfo.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMutex>
#include <QtCore/QDateTime>
#include <QtCore/QRunnable>
#include <QtCore/QtNumeric>

#include <climits>
#include <utility>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

ZVR_LOGGING_CATEGORY(VideoManagerLog, "Video.VideoManager")

namespace {

const QString kMainStream = QStringLiteral("videoContent");
const QString kThermalStream = QStringLiteral("thermalVideo");

QMutex s_instanceMutex;
VideoManager *s_videoManager = nullptr;
bool s_processExiting = false;

ZVRCorePlugin *corePlugin()
{
    return BrantelModCorePlugin::instance();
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
    , _backend(new VideoBackendStartup(this))
    , _lifecycle(new VideoReceiverLifecycle([this] { return hasVideo(); },
                                            [this] { return _videoSettings ? _videoSettings->rtspTimeout()->rawValue().toUInt() : 0u; },
                                            this))
{
    qCDebug(VideoManagerLog) << this;
    SettingsManager *settings = SettingsManager::instance();
    _videoSettings = settings ? settings->videoSettings() : nullptr;
    _sourceSelector = VideoSourceSelector(_videoSettings);
    _backend->setVideoSettings(_videoSettings);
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

    if (QCoreApplication::instance() && AppMessages::runningUnitTests()) {
        _backend->setSkipped(!qEnvironmentVariableIsSet("ZVR_TEST_ENABLE_GSTREAMER"));
        if (_backend->skipped()) {
            qCInfo(VideoManagerLog) << "Skipping video backend initialization for unit tests";
        }
    }
    connect(_backend, &VideoBackendStartup::complete, this, &VideoManager::_createVideoReceivers);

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
    // Before anything else goes: the start-up task waits for its end.
    delete std::exchange(_backend, nullptr);
}

// ---- back end and QML start-up ----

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
                _lifecycle->restart(receiver);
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
        _backend->start();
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
    _backend->qmlReady();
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

    _lifecycle->manage(receiver);
    connect(receiver, &QObject::destroyed, this, [this, receiver] { _videoReceivers.removeAll(receiver); });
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
        if (active && _lifecycle->forgetFailures(receiver)) {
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

void VideoManager::startVideo()
{
    qCDebug(VideoManagerLog) << "startVideo";
    _lifecycle->forgetAllFailures();
    if (!hasVideo()) {
        qCDebug(VideoManagerLog) << "Stream not enabled/configured";
        return;
    }
    _lifecycle->startAll(_videoReceivers);
}

void VideoManager::stopVideo()
{
    _lifecycle->stopAll(_videoReceivers);
}

bool VideoManager::_isMainReceiver(const VideoReceiver *receiver)
{
    return receiver->name() != kThermalStream;
}

// ---- source selection ----

void VideoManager::activateMerovoVideoOverride(const QUrl &url, const QString &description)
{
    if (_sourceSelector.activateOverride(url, description)) {
        _scheduleSourceUpdate();
    }
}

void VideoManager::deactivateMerovoVideoOverride()
{
    if (_sourceSelector.deactivateOverride()) {
        _scheduleSourceUpdate();
    }
}

QList<SharedLinkInterfacePtr> VideoManager::_links()
{
    return LinkManager::instance() ? LinkManager::instance()->links() : QList<SharedLinkInterfacePtr>();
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

    if (!_sourceSelector.overrideActive()) {
        // A source set on a link that is already up (in the link editor) plays without a reconnection.
        for (const SharedLinkInterfacePtr &candidate : _links()) {
            if (const SharedLinkConfigurationPtr config = candidate ? candidate->linkConfiguration() : nullptr) {
                connect(config.get(), &LinkConfiguration::videoSourceChanged, this, &VideoManager::_scheduleSourceUpdate,
                        Qt::UniqueConnection);
            }
        }
    }
    QList<const ZVRVideoStreamInfo *> cameraStreams;
    for (VideoReceiver *receiver : std::as_const(_videoReceivers)) {
        if (receiver && receiver->name() != kThermalStream) {
            cameraStreams.append(receiver->videoStreamInfo());
        }
    }
    const VideoSourceSelector::Choice choice = _sourceSelector.choose(_links(), _activeVehicle, cameraStreams);
    const VideoSourceSpec &spec = choice.spec;
    const QString &uri = choice.uri;
    const QString &uvcDevice = choice.uvcDevice;
    const QString &stunServer = choice.stunServer;
    const QString &shownDescription = choice.shownDescription;
    const bool enabled = choice.enabled;
    const bool configured = choice.configured;
    const bool overridden = choice.overridden;

    const bool hadVideo = hasVideo();
    const bool wasStreamSource = isStreamSource();
    const bool hadThermal = hasThermal();
    const bool wasAutoStream = _autoStreamConfigured;
    const bool changed = spec.type != _effectiveSourceType || uri != _effectiveUri || stunServer != _effectiveStunServer
                         || uvcDevice != _effectiveUvcDevice || enabled != _sourceEnabled;
    if (changed || overridden != _videoSourceOverridden || shownDescription != _videoSourceOverrideDescription) {
        qCDebug(VideoManagerLog) << "Effective video source changed" << choice.kind << spec.type << VideoStreamAddress::forLog(uri);
    }
    _effectiveSourceType = spec.type;
    _effectiveUri = uri;
    _effectiveStunServer = stunServer;
    _effectiveUvcDevice = uvcDevice;
    _sourceEnabled = enabled;
    _sourceConfigured = configured;
    _autoStreamConfigured = choice.fromCamera;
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
        _lifecycle->sourceChanged(_videoReceivers);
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
        return _updateVideoUri(receiver, _videoSourceOverridden ? QString() : VideoStreamAddress::fromStreamInfo(receiver->videoStreamInfo()))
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
    qCDebug(VideoManagerLog) << "New Video URI" << VideoStreamAddress::forLog(uri);
    _lifecycle->forgetFailures(receiver);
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
        VideoRecordingFiles::removeOldest(folder, static_cast<qint64>(_videoSettings->maxVideoSize()->rawValue().toUInt()) * 1048576);
    }
    if (folder.isEmpty()) {
        AppMessages::showAppMessage(tr("Unable to record video. Video save path must be specified in Settings."));
        emit recordingRefused();
        return;
    }
    const QString base = videoFile.isEmpty() ? QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh.mm.ss"))
                                             : videoFile;
    const QString pattern = folder + QLatin1Char('/') + base + QStringLiteral(".%1") + VideoRecordingFiles::extension(format);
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
