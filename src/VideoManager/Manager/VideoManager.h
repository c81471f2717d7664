#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSize>
#include <QtCore/QUrl>
#include <QtQml/qqmlregistration.h>

#include "VideoBackendStartup.h"
#include "VideoReceiverLifecycle.h"
#include "VideoSourceSelector.h"

#include <atomic>
#include <chrono>
#include <memory>

class CameraVideoBridge;
class LinkConfiguration;
class LinkInterface;
class QQuickWindow;
class SubtitleWriter;
class Vehicle;
class VideoReceiver;
class VideoSettings;
class ZVRVideoStreamInfo;
struct VideoSourceSpec;

// Owns live video: one receiver per video item of the main window ("videoContent" and
// "thermalVideo"), the GStreamer back end's start off the main thread, the choice of what
// each receiver plays, the start/stop protocol of the receivers, recording and stills.
class VideoManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool autoStreamConfigured READ autoStreamConfigured NOTIFY autoStreamConfiguredChanged)
    Q_PROPERTY(bool decoding READ decoding NOTIFY decodingChanged)
    Q_PROPERTY(bool fullScreen READ fullScreen WRITE setFullScreen NOTIFY fullScreenChanged)
    Q_PROPERTY(bool hasThermal READ hasThermal NOTIFY hasThermalChanged)
    Q_PROPERTY(bool hasVideo READ hasVideo NOTIFY hasVideoChanged)
    // False until the receivers are made: the views create their video outputs only then.
    Q_PROPERTY(bool videoOutputsNeeded READ videoOutputsNeeded NOTIFY videoOutputsNeededChanged)
    Q_PROPERTY(bool isStreamSource READ isStreamSource NOTIFY isStreamSourceChanged)
    Q_PROPERTY(bool isUvc READ isUvc NOTIFY isUvcChanged)
    Q_PROPERTY(bool recording READ recording NOTIFY recordingChanged)
    Q_PROPERTY(bool streaming READ streaming NOTIFY streamingChanged)
    Q_PROPERTY(double aspectRatio READ aspectRatio NOTIFY aspectRatioChanged)
    Q_PROPERTY(double hfov READ hfov NOTIFY aspectRatioChanged)
    Q_PROPERTY(double thermalAspectRatio READ thermalAspectRatio NOTIFY aspectRatioChanged)
    Q_PROPERTY(double thermalHfov READ thermalHfov NOTIFY aspectRatioChanged)
    Q_PROPERTY(QSize videoSize READ videoSize NOTIFY videoSizeChanged)
    Q_PROPERTY(QString imageFile READ imageFile NOTIFY imageFileChanged)
    Q_PROPERTY(QString uvcVideoSourceID READ uvcVideoSourceID NOTIFY uvcVideoSourceIDChanged)
    Q_PROPERTY(bool videoSourceOverridden READ videoSourceOverridden NOTIFY videoSourceOverriddenChanged)
    Q_PROPERTY(QString videoSourceOverrideDescription READ videoSourceOverrideDescription NOTIFY videoSourceOverrideDescriptionChanged)

public:
    using InitState = VideoBackendStartup::State;

    static VideoManager *instance();
    explicit VideoManager(QObject *parent = nullptr);
    ~VideoManager() override;

    void startVideoBackendInit() { _backend->start(); }
    bool waitForVideoBackendReady(std::chrono::milliseconds timeout) { return _backend->waitUntilReady(timeout); }
    bool waitForVideoBackendReady(int timeoutMs) { return waitForVideoBackendReady(std::chrono::milliseconds(timeoutMs)); }
    void init(QQuickWindow *mainWindow);

    // Serves the cameras' record and photo requests and feeds them this manager's state.
    void serveCameras(CameraVideoBridge *bridge);

    using RetryTimings = VideoReceiverLifecycle::RetryTimings;
    void setRetryTimings(RetryTimings timings) { _lifecycle->setRetryTimings(timings); }
    void setClock(ZVRClock clock) { _lifecycle->setClock(std::move(clock)); }

    void activateMerovoVideoOverride(const QUrl &url, const QString &description);
    void deactivateMerovoVideoOverride();

    // The sink of every receiver; the application releases them at shutdown.
    QList<void *> videoSinks() const;
    QList<VideoReceiver *> videoReceivers() const { return _videoReceivers; }
    InitState initState() const { return _backend->state(); }

    Q_INVOKABLE void grabImage(const QString &imageFile = QString());
    Q_INVOKABLE void startRecording(const QString &videoFile = QString());
    Q_INVOKABLE void startVideo();
    Q_INVOKABLE void stopRecording();
    Q_INVOKABLE void stopVideo();

    bool autoStreamConfigured() const { return _autoStreamConfigured; }
    bool decoding() const { return _decoding.load(std::memory_order_acquire); }
    bool fullScreen() const { return _fullScreen; }
    void setFullScreen(bool fullScreen);
    bool hasThermal() const;
    bool hasVideo() const { return _sourceEnabled && _sourceConfigured; }
    bool videoOutputsNeeded() const { return _videoOutputsNeeded; }
    bool isStreamSource() const;
    bool isUvc() const;
    bool recording() const { return _recording.load(std::memory_order_acquire); }
    bool streaming() const { return _streaming.load(std::memory_order_acquire); }
    double aspectRatio() const;
    double hfov() const;
    double thermalAspectRatio() const;
    double thermalHfov() const;
    QSize videoSize() const { return _videoSize; }
    QString imageFile() const { return _imageFile; }
    QString uvcVideoSourceID() const { return _uvcVideoSourceID; }
    bool videoSourceOverridden() const { return _videoSourceOverridden; }
    QString videoSourceOverrideDescription() const { return _videoSourceOverrideDescription; }
    QString effectiveSourceType() const { return _effectiveSourceType; }
    QString effectiveUri() const { return _effectiveUri; }

    // Binds a receiver to the window's item of its name and starts following it.
    void _initVideoReceiver(VideoReceiver *receiver, QQuickWindow *window);
    void _recomputeEffectiveSource();


signals:
    void aspectRatioChanged();
    void autoStreamConfiguredChanged();
    void decodingChanged();
    void fullScreenChanged();
    void hasThermalChanged();
    void hasVideoChanged();
    void videoOutputsNeededChanged();
    void imageFileChanged(const QString &filename);
    void isAutoStreamChanged();
    void isStreamSourceChanged();
    void isUvcChanged();
    void recordingChanged(bool recording);
    void recordingStarted(const QString &filename);
    // A recording asked for could not start (bad format, no save path, no stream playing).
    void recordingRefused();
    void streamingChanged();
    void uvcVideoSourceIDChanged();
    void videoSizeChanged();
    void videoSourceOverriddenChanged();
    void videoSourceOverrideDescriptionChanged();

private slots:
    void _communicationLostChanged(bool communicationLost);
    void _setActiveVehicle(Vehicle *vehicle);
    void _videoSourceChanged();
    void _scheduleSourceUpdate();

private:
    void _initAfterQmlIsReady();
    void _createVideoReceivers();
    void _connectReceiverSignals(VideoReceiver *receiver);
    void _setStreamInfo(VideoReceiver *receiver);
    bool _updateSettings(VideoReceiver *receiver, const VideoSourceSpec &spec, const QString &uri, const QString &uvcDevice);
    bool _updateUVC(VideoReceiver *receiver, const QString &uvcDevice);
    bool _updateVideoUri(VideoReceiver *receiver, const QString &uri);
    const ZVRVideoStreamInfo *_mainStreamInfo() const;
    const ZVRVideoStreamInfo *_thermalStreamInfo() const;
    static bool _isMainReceiver(const VideoReceiver *receiver);
    static QList<std::shared_ptr<LinkInterface>> _links();

    QList<VideoReceiver *> _videoReceivers;
    SubtitleWriter *_subtitleWriter = nullptr;
    VideoBackendStartup *_backend = nullptr;
    VideoReceiverLifecycle *_lifecycle = nullptr;
    VideoSourceSelector _sourceSelector{nullptr};
    QPointer<VideoSettings> _videoSettings;
    QPointer<QQuickWindow> _mainWindow;
    QPointer<Vehicle> _activeVehicle;
    bool _initialized = false;
    bool _videoOutputsNeeded = false;
    bool _fullScreen = false;
    std::atomic<bool> _decoding{ false };
    std::atomic<bool> _recording{ false };
    std::atomic<bool> _streaming{ false };
    QSize _videoSize{ -1, -1 };
    QString _imageFile;
    QString _uvcVideoSourceID;
    bool _sourceUpdatePending = false;
    bool _videoSourceOverridden = false;
    bool _autoStreamConfigured = false;
    QString _videoSourceOverrideDescription;
    bool _sourceEnabled = false;
    bool _sourceConfigured = false;
    QString _effectiveSourceType;
    QString _effectiveUri;
    QString _effectiveStunServer;
    QString _effectiveUvcDevice;
};
