#pragma once

#include "CameraDefinition.h"
#include "CameraDefinitionFetcher.h"
#include "CameraOptionRules.h"
#include "CameraTimings.h"
#include "CameraTracking.h"
#include "CameraVideoStreams.h"
#include "MavlinkCameraControlInterface.h"
#include "ZVRCameraParamIO.h"
#include "ZVRClock.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QMap>
#include <QtCore/QPointer>

ZVR_DECLARE_LOGGING_CATEGORY(VehicleCameraControlLog)
ZVR_DECLARE_LOGGING_CATEGORY(VehicleCameraControlVerboseLog)

class QmlObjectListModel;
class Vehicle;
class ZVRCameraManager;

// One MAVLink camera of a vehicle, made from its CAMERA_INFORMATION: its identity and
// capabilities, the commands the user gives it, the status it reports, its video streams
// and object tracking. Commands go through the vehicle's command queue; their results come
// back through Vehicle::mavCommandResult. A camera that names a definition file gets its
// settings from it (cache, MAVLink FTP or HTTP(S)), kept in step over PARAM_EXT. The video
// streams, the tracking, the fetching of the definition and its option rules are parts of
// their own (CameraVideoStreams, CameraTracking, CameraDefinitionFetcher, CameraOptionRules).
class VehicleCameraControl : public MavlinkCameraControlInterface
{
    Q_OBJECT

public:
    VehicleCameraControl(const mavlink_camera_information_t *info, Vehicle *vehicle, int compID, QObject *parent = nullptr,
                         const CameraTimings &timings = {}, CameraVideoBridge *video = nullptr);
    ~VehicleCameraControl() override;

    // A copy: the caller's message may be gone once the control exists.
    const mavlink_camera_information_t &info() const { return _cameraInfo; }
    // Where the camera's definition file is cached; empty without a save path.
    QString cacheFilePath() const { return _cacheFilePath; }

    void setCameraModeVideo() override;
    void setCameraModePhoto() override;
    void toggleCameraMode() override;
    bool takePhoto() override;
    bool stopTakePhoto() override;
    bool startVideoRecording() override;
    bool stopVideoRecording() override;
    bool toggleVideoRecording() override;
    void resetSettings() override;
    void formatCard(int id = 1) override;
    void stepZoom(int direction) override;
    void startZoom(int direction) override;
    void stopZoom() override;
    void stepFocus(int direction) override;
    void startFocus(int direction) override;
    void stopFocus() override;
    void stopStream() override;
    void resumeStream() override;
    void startTrackingRect(QRectF rect) override;
    void startTrackingPoint(QPointF point, double radius) override;
    void stopTracking() override;

    int version() const override { return _definitionVersion; }
    QString modelName() const override { return _modelName; }
    QString vendor() const override { return _vendor; }
    QString firmwareVersion() const override;
    double focalLength() const override { return _cameraInfo.focal_length; }
    QSizeF sensorSize() const override { return QSizeF(_cameraInfo.sensor_size_h, _cameraInfo.sensor_size_v); }
    QSize resolution() const override { return QSize(_cameraInfo.resolution_h, _cameraInfo.resolution_v); }
    bool capturesVideo() const override;
    bool capturesPhotos() const override;
    bool hasModes() const override { return _hasFlag(CAMERA_CAP_FLAGS_HAS_MODES); }
    bool hasZoom() const override { return _hasFlag(CAMERA_CAP_FLAGS_HAS_BASIC_ZOOM); }
    bool hasFocus() const override { return _hasFlag(CAMERA_CAP_FLAGS_HAS_BASIC_FOCUS); }
    bool hasTracking() const override { return _tracking->supportsRect() || _tracking->supportsPoint(); }
    bool supportsTrackingPoint() const override { return _tracking->supportsPoint(); }
    bool supportsTrackingRect() const override { return _tracking->supportsRect(); }
    bool hasVideoStream() const override { return _hasFlag(CAMERA_CAP_FLAGS_HAS_VIDEO_STREAM); }
    bool photosInVideoMode() const override { return _hasFlag(CAMERA_CAP_FLAGS_CAN_CAPTURE_IMAGE_IN_VIDEO_MODE); }
    bool videoInPhotoMode() const override { return _hasFlag(CAMERA_CAP_FLAGS_CAN_CAPTURE_VIDEO_IN_IMAGE_MODE); }
    CaptureVideoState captureVideoState() const override;
    CapturePhotosState capturePhotosState() const override;
    int componentId() const override { return _compID; }
    bool isBasic() const override { return _controlSettings.isEmpty(); }
    StorageStatus storageStatus() const override { return _storageStatus; }
    QStringList activeSettings() const override { return _activeSettingNames; }
    quint32 storageFree() const override { return _storageFree; }
    QString storageFreeStr() const override;
    quint32 storageTotal() const override { return _storageTotal; }
    int batteryRemaining() const override { return _batteryRemaining; }
    QString batteryRemainingStr() const override;
    bool paramComplete() const override { return _paramComplete; }
    double zoomLevel() const override { return _zoomLevel; }
    double focusLevel() const override { return _focusLevel; }
    QmlObjectListModel *streams() override { return _videoStreams->streams(); }
    ZVRVideoStreamInfo *currentStreamInstance() override;
    ZVRVideoStreamInfo *thermalStreamInstance() override;
    int currentStream() const override { return _videoStreams->currentStream(); }
    void setCurrentStream(int stream) override;
    bool autoStream() const override;
    quint32 recordTime() const override { return _recordTime; }
    QString recordTimeStr() const override;
    Fact *exposureMode() override { return _activeFact(QStringLiteral("CAM_EXPMODE")); }
    Fact *ev() override { return _activeFact(QStringLiteral("CAM_EV")); }
    Fact *iso() override { return _activeFact(QStringLiteral("CAM_ISO")); }
    Fact *shutterSpeed() override { return _activeFact(QStringLiteral("CAM_SHUTTERSPD")); }
    Fact *aperture() override { return _activeFact(QStringLiteral("CAM_APERTURE")); }
    Fact *wb() override { return _activeFact(QStringLiteral("CAM_WBMODE")); }
    Fact *mode() override;
    QStringList streamLabels() const override { return _videoStreams->streamLabels(); }
    ThermalViewMode thermalMode() const override { return _thermalMode; }
    void setThermalMode(ThermalViewMode mode) override;
    double thermalOpacity() const override { return _thermalOpacity; }
    void setThermalOpacity(double opacity) override;
    void setZoomLevel(double level) override;
    void setFocusLevel(double level) override;
    void setCameraMode(CameraMode mode) override;
    void setPhotoCaptureMode(PhotoCaptureMode mode) override;
    void setPhotoLapse(double seconds) override;
    // The clock of the recording time and the time-lapse stills; tests move it.
    void setClock(ZVRClock clock) { _clock = std::move(clock); }
    void setPhotoLapseCount(int count) override;
    bool trackingEnabled() const override { return _tracking->enabled(); }
    void setTrackingEnabled(bool enabled) override;
    bool trackingImageIsActive() const override { return _tracking->imageIsActive(); }
    bool trackingImageIsPoint() const override { return _tracking->imageIsPoint(); }
    QRectF trackingImageRect() const override { return _tracking->imageRect(); }
    QPointF trackingImagePoint() const override { return _tracking->imagePoint(); }
    double trackingImageRadius() const override { return _tracking->imageRadius(); }
    void factChanged(Fact *fact) override;
    bool incomingParameter(Fact *, QVariant &) override { return true; }
    bool validateParameter(Fact *, QVariant &) override { return true; }

    void handleBatteryStatus(const mavlink_battery_status_t &battery) override;
    void handleCameraCaptureStatus(const mavlink_camera_capture_status_t &status) override;
    void handleParamExtAck(const mavlink_param_ext_ack_t &ack) override;
    void handleParamExtValue(const mavlink_param_ext_value_t &value) override;
    void handleCameraSettings(const mavlink_camera_settings_t &settings) override;
    void handleStorageInformation(const mavlink_storage_information_t &storage) override;
    void handleTrackingImageStatus(const mavlink_camera_tracking_image_status_t &tracking) override;
    void handleVideoStreamInformation(const mavlink_video_stream_information_t &info) override;
    void handleVideoStreamStatus(const mavlink_video_stream_status_t &status) override;

    // The cache file's name for a camera: vendor and model reduced to letters, digits,
    // blank, '.', '_' and '-' (a camera names them, so they must not steer the path).
    static QString cacheFileName(const QString &vendor, const QString &model, int definitionVersion);
    // A capacity in MiB as the camera sent it, made a whole number of MiB.
    static quint32 capacityMiB(float capacity);

    // Tests shorten the settings' read and write timeouts; cameras made afterwards use them.
    static void setParamIOTimings(ZVRCameraParamIO::Timings timings);
    ZVRCameraParamIO *paramIO(const QString &name) const { return _paramIOByName.value(name); }
    using OptionRule = CameraOptionRules::OptionRule;

    static constexpr qint64 kMaxHttpDefinitionBytes = CameraDefinitionFetcher::kMaxHttpDefinitionBytes;
    static constexpr qint64 kMaxFtpDefinitionBytes = CameraDefinitionFetcher::kMaxFtpDefinitionBytes;

    // The preferences shared by all cameras, at the top level of the settings file.
    static constexpr const char *kPhotoCaptureModeKey = "PhotoCaptureMode";
    static constexpr const char *kPhotoLapseKey = "PhotoLapse";
    static constexpr const char *kPhotoLapseCountKey = "PhotoLapseCount";
    static constexpr const char *kThermalOpacityKey = "ThermalOpacity";
    static constexpr const char *kThermalModeKey = "ThermalMode";

protected:
    virtual void _setVideoCaptureStatus(VideoCaptureStatus status);
    virtual void _setPhotoCaptureStatus(PhotoCaptureStatus status);
    virtual void _setCameraMode(CameraMode mode);

protected slots:
    void _paramDone() override;
    virtual void _initWhenReady();
    virtual void _requestAllParameters();
    virtual void _requestParamUpdates();
    void _dataReady(const QByteArray &data);
    virtual void _requestCameraSettings();
    virtual void _requestCaptureStatus();
    virtual void _requestStorageInfo();
    virtual void _mavCommandResult(int vehicleId, int component, int command, int result, int failureCode);
    virtual void _cameraSettingsTimeout();
    virtual void _storageInfoTimeout();
    virtual void _recTimerHandler();
    virtual void _checkForVideoStreams();
    virtual void _onVideoManagerRecordingChanged(bool recording);

private:
    bool _hasFlag(uint32_t flag) const { return _cameraInfo.flags & flag; }
    void _handleDefinitionFile(const QString &uri);
    bool _loadCameraDefinitionFile(const QByteArray &data);
    bool _loadSettings(const CameraDefinition &definition);
    void _updateActiveList();
    void _updateRanges(Fact *changed);
    bool _sendMavlink(const MAVLinkMessageEncoder &encode);
    Fact *_activeFact(const QString &name);
    // A setting's fact, or null without a warning (getFact warns on unknown names).
    Fact *_setting(const QString &name) const;
    void _sendCommand(MAV_CMD command, bool showError, float param1 = 0.0f, float param2 = 0.0f,
                      float param3 = 0.0f, float param4 = 0.0f);
    void _startRecordClock(quint32 alreadyRecordedMs);
    void _stopRecordClock();
    void _imageCaptureFailed();
    void _saveTimeLapseStill();
    void _emitManagerStreamChanged();
    template<typename T>
    void _setValue(T &member, T value, void (MavlinkCameraControlInterface::*changed)());

    int _compID = 0;
    CameraTimings _timings;
    mavlink_camera_information_t _cameraInfo{};
    QString _vendor;
    QString _modelName;
    int _definitionVersion = 0;
    QString _cacheFilePath;
    bool _paramComplete = false;
    QStringList _controlSettings;
    QStringList _activeSettingNames;
    CameraDefinitionFetcher *_definitionFetcher = nullptr;
    CameraOptionRules _optionRules;
    QMap<QString, ZVRCameraParamIO *> _paramIOByName;
    QMap<QString, QStringList> _updateTriggers;
    QStringList _pendingUpdates;

    double _zoomLevel = 0.0;
    double _focusLevel = 0.0;
    quint32 _storageFree = 0;
    quint32 _storageTotal = 0;
    StorageStatus _storageStatus = STORAGE_NOT_SUPPORTED;
    int _batteryRemaining = -1;
    bool _resetting = false;
    int _cameraSettingsRetries = 0;
    int _captureStatusRetries = 0;
    // A capture status was asked for and has not come yet.
    bool _captureStatusAwaited = false;
    int _storageInfoRetries = 0;
    int _imageCaptureRetries = 0;

    // Monotonic: a time of day would wrap at midnight. The offset is what the camera had
    // recorded when it last told us.
    ZVRClock _clock;
    qint64 _recClockStartMs = 0;
    quint32 _recordTimeOffset = 0;
    quint32 _recordTime = 0;
    // The last local still of a time-lapse, to keep to one per interval; -1: none yet.
    qint64 _lastTimeLapseStillMs = -1;

    CameraVideoStreams *_videoStreams = nullptr;
    CameraTracking *_tracking = nullptr;

    ThermalViewMode _thermalMode = THERMAL_BLEND;
    double _thermalOpacity = 85.0;

    QTimer _captureStatusTimer;
    QTimer _cameraSettingsTimer;
    QTimer _storageInfoTimer;
    QTimer _settingsRefreshTimer;
};
