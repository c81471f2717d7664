#pragma once

#include "MavlinkCameraControlInterface.h"

#include <QtCore/QElapsedTimer>

// The camera offered while the vehicle shows no MAVLink camera: photos through the
// vehicle's own camera trigger, video recorded locally by the video subsystem.
class SimulatedCameraControl : public MavlinkCameraControlInterface
{
    Q_OBJECT

public:
    SimulatedCameraControl(Vehicle *vehicle, QObject *parent = nullptr, CameraVideoBridge *video = nullptr);
    ~SimulatedCameraControl() override;

    void setCameraModeVideo() override;
    void setCameraModePhoto() override;
    void toggleCameraMode() override;
    bool takePhoto() override;
    bool stopTakePhoto() override { return false; }
    bool startVideoRecording() override;
    bool stopVideoRecording() override;
    bool toggleVideoRecording() override;
    void resetSettings() override {}
    void formatCard(int) override {}
    void stepZoom(int) override {}
    void startZoom(int) override {}
    void stopZoom() override {}
    void stepFocus(int) override {}
    void startFocus(int) override {}
    void stopFocus() override {}
    void stopStream() override {}
    void resumeStream() override {}
    void startTrackingRect(QRectF) override {}
    void startTrackingPoint(QPointF, double) override {}
    void stopTracking() override {}

    int version() const override { return 0; }
    QString modelName() const override { return kModelName; }
    QString vendor() const override { return QStringLiteral("Zelvaro"); }
    QString firmwareVersion() const override { return QStringLiteral("1.0"); }
    double focalLength() const override;
    QSizeF sensorSize() const override;
    QSize resolution() const override { return QSize(0, 0); }
    bool capturesVideo() const override;
    bool capturesPhotos() const override;
    bool hasModes() const override { return capturesPhotos() && capturesVideo(); }
    bool hasZoom() const override { return false; }
    bool hasFocus() const override { return false; }
    bool hasTracking() const override { return false; }
    bool supportsTrackingPoint() const override { return false; }
    bool supportsTrackingRect() const override { return false; }
    bool hasVideoStream() const override;
    bool photosInVideoMode() const override { return true; }
    bool videoInPhotoMode() const override { return false; }
    CaptureVideoState captureVideoState() const override;
    CapturePhotosState capturePhotosState() const override;
    int componentId() const override { return 0; }
    bool isBasic() const override { return true; }
    StorageStatus storageStatus() const override { return STORAGE_NOT_SUPPORTED; }
    QStringList activeSettings() const override { return {}; }
    quint32 storageFree() const override { return 0; }
    QString storageFreeStr() const override { return QString(); }
    quint32 storageTotal() const override { return 0; }
    int batteryRemaining() const override { return -1; }
    QString batteryRemainingStr() const override { return QString(); }
    bool paramComplete() const override { return true; }
    double zoomLevel() const override { return 1.0; }
    double focusLevel() const override { return 1.0; }
    QmlObjectListModel *streams() override { return nullptr; }
    ZVRVideoStreamInfo *currentStreamInstance() override { return nullptr; }
    ZVRVideoStreamInfo *thermalStreamInstance() override { return nullptr; }
    int currentStream() const override { return 0; }
    void setCurrentStream(int) override {}
    bool autoStream() const override { return false; }
    quint32 recordTime() const override;
    QString recordTimeStr() const override;
    Fact *exposureMode() override { return nullptr; }
    Fact *ev() override { return nullptr; }
    Fact *iso() override { return nullptr; }
    Fact *shutterSpeed() override { return nullptr; }
    Fact *aperture() override { return nullptr; }
    Fact *wb() override { return nullptr; }
    Fact *mode() override { return nullptr; }
    QStringList streamLabels() const override { return {}; }
    ThermalViewMode thermalMode() const override { return THERMAL_OFF; }
    void setThermalMode(ThermalViewMode) override {}
    double thermalOpacity() const override { return 0.0; }
    void setThermalOpacity(double) override {}
    void setZoomLevel(double) override {}
    void setFocusLevel(double) override {}
    void setCameraMode(CameraMode mode) override;
    void setPhotoCaptureMode(PhotoCaptureMode mode) override;
    void setPhotoLapse(double) override {}
    void setPhotoLapseCount(int) override {}
    bool trackingEnabled() const override { return false; }
    void setTrackingEnabled(bool) override {}
    bool trackingImageIsActive() const override { return false; }
    bool trackingImageIsPoint() const override { return false; }
    QRectF trackingImageRect() const override { return QRectF(); }
    QPointF trackingImagePoint() const override { return QPointF(); }
    double trackingImageRadius() const override { return 0.0; }
    void factChanged(Fact *) override {}
    bool incomingParameter(Fact *, QVariant &) override { return false; }
    bool validateParameter(Fact *, QVariant &) override { return false; }
    void handleBatteryStatus(const mavlink_battery_status_t &) override {}
    void handleCameraCaptureStatus(const mavlink_camera_capture_status_t &) override {}
    void handleParamExtAck(const mavlink_param_ext_ack_t &) override {}
    void handleParamExtValue(const mavlink_param_ext_value_t &) override {}
    void handleCameraSettings(const mavlink_camera_settings_t &) override {}
    void handleStorageInformation(const mavlink_storage_information_t &) override {}
    void handleTrackingImageStatus(const mavlink_camera_tracking_image_status_t &) override {}
    void handleVideoStreamInformation(const mavlink_video_stream_information_t &) override {}
    void handleVideoStreamStatus(const mavlink_video_stream_status_t &) override {}

    static inline const QString kModelName = QStringLiteral("Simulated Camera");
    // How long a triggered photo shows as in progress; nothing answers it.
    static constexpr int kPhotoBusyMs = 500;

protected slots:
    void _paramDone() override {}

private:
    void _setPhotoCaptureStatus(PhotoCaptureStatus status);
    void _videoRecordingChanged(bool recording);
    void _stopRecordTimer();
    void _settleMode();

    QElapsedTimer _recordClock;
};
