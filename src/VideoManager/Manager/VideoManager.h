#pragma once

#include <QtCore/QFuture>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QSize>
#include <QtCore/QUrl>
#include <QtQml/qqmlregistration.h>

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
    enum class InitState : quint8 {
        NotStarted = 0,
        BackendRunning,
        BackendReady,
        QmlWaitingForBackend,
        Complete,
        Failed,
    };

    static VideoManager *instance();
    // Gives the recordings an earlier run left cut short (a crash, a kill) their own names,
    // since they play as far as they got, and tells the user which; empty ones go. Returns
    // the new paths.
    static QStringList recoverCutShortRecordings(const QString &videoFolder);
    explicit VideoManager(QObject *parent = nullptr);
    ~VideoManager() override;

    void startVideoBackendInit();
    bool waitForVideoBackendReady(std::chrono::milliseconds timeout);
    bool waitForVideoBackendReady(int timeoutMs) { return waitForVideoBackendReady(std::chrono::milliseconds(timeoutMs)); }
    void init(QQuickWindow *mainWindow);

    // Serves the cameras' record and photo requests and feeds them this manager's state.
    void serveCameras(CameraVideoBridge *bridge);

    // How long a receiver that failed waits before it starts again: the same after every
    // failure, so a camera whose stream comes up late shows within a second.
    struct RetryTimings
    {
        std::chrono::milliseconds backOff{1000};
    };
    void setRetryTimings(RetryTimings timings) { _retryTimings = timings; }

    void activateMerovoVideoOverride(const QUrl &url, const QString &description);
    void deactivateMerovoVideoOverride();

    // The sink of every receiver; the application releases them at shutdown.
    QList<void *> videoSinks() const;
    QList<VideoReceiver *> videoReceivers() const { return _videoReceivers; }
    InitState initState() const { return static_cast<InitState>(_initState.load()); }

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

    // The address a stream description names; empty when it names nothing usable.
    static QString _uriFromStreamInfo(const ZVRVideoStreamInfo *info, VideoSourceSpec *spec = nullptr);
    static QString _uriFromSourceSpec(const VideoSourceSpec &spec);
    static QString _normalizeStreamAddress(const QString &text, const QString &scheme, bool allowBarePort);
    static bool _isWhepScheme(const QString &scheme);
    static QString _toWhepUrl(const QString &text);
    // Deletes the oldest recordings while the Video folder holds at least limitBytes.
    static void _cleanupOldVideos(const QString &videoFolder, qint64 limitBytes);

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
    void _onBackendInitComplete(bool ok);
    void _createVideoReceivers();
    void _connectReceiverLifecycle(VideoReceiver *receiver);
    void _connectReceiverSignals(VideoReceiver *receiver);
    void _onStartComplete(VideoReceiver *receiver, int status);
    void _onStopComplete(VideoReceiver *receiver, int status);
    bool _shouldRunReceiver(VideoReceiver *receiver) const;
    int _nextRetryDelayMs(VideoReceiver *receiver);
    void _startReceiver(VideoReceiver *receiver);
    void _stopReceiver(VideoReceiver *receiver, bool force);
    void _restartVideo(VideoReceiver *receiver);
    void _setStreamInfo(VideoReceiver *receiver);
    bool _updateSettings(VideoReceiver *receiver, const VideoSourceSpec &spec, const QString &uri, const QString &uvcDevice);
    bool _updateUVC(VideoReceiver *receiver, const QString &uvcDevice);
    bool _updateVideoUri(VideoReceiver *receiver, const QString &uri);
    bool _linkHasUsableVideoSource(const std::shared_ptr<LinkInterface> &link) const;
    const ZVRVideoStreamInfo *_mainStreamInfo() const;
    const ZVRVideoStreamInfo *_thermalStreamInfo() const;
    static bool _isMainReceiver(const VideoReceiver *receiver);

    QList<VideoReceiver *> _videoReceivers;
    SubtitleWriter *_subtitleWriter = nullptr;
    QPointer<VideoSettings> _videoSettings;
    QPointer<QQuickWindow> _mainWindow;
    QPointer<Vehicle> _activeVehicle;
    std::atomic<quint8> _initState{ static_cast<quint8>(InitState::NotStarted) };
    mutable QMutex _initMutex;
    QFuture<bool> _initFuture;
    bool _initialized = false;
    bool _videoOutputsNeeded = false;
    bool _skipBackendInit = false;
    bool _fullScreen = false;
    std::atomic<bool> _decoding{ false };
    std::atomic<bool> _recording{ false };
    std::atomic<bool> _streaming{ false };
    QSize _videoSize{ -1, -1 };
    QString _imageFile;
    QString _uvcVideoSourceID;
    QString _merovoOverrideUrl;
    QString _merovoOverrideDescription;
    bool _merovoOverrideActive = false;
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
    std::weak_ptr<LinkConfiguration> _sourceLinkConfig;
    quint64 _sourceGeneration = 0;
    QHash<VideoReceiver *, quint64> _pendingStarts;
    QSet<VideoReceiver *> _lifecycleReceivers;
    QSet<VideoReceiver *> _restartAfterStop;
    QSet<VideoReceiver *> _ignoredStopCompletions;
    QSet<VideoReceiver *> _pendingStops;
    QSet<VideoReceiver *> _suppressedReceivers;
    RetryTimings _retryTimings;
    QHash<VideoReceiver *, int> _failuresInARow;
};
