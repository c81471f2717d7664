#include "SimulatedCameraControl.h"

#include "AppMessages.h"
#include "CameraVideoBridge.h"
#include "Fact.h"
#include "FlyViewSettings.h"
#include "SettingsManager.h"
#include "Vehicle.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QTime>

#include <limits>

ZVR_LOGGING_CATEGORY(SimulatedCameraControlLog, "Camera.SimulatedCameraControl")

namespace {

Fact *simulatedCameraPhotoSetting()
{
    SettingsManager *settings = SettingsManager::instance();
    return settings && settings->flyViewSettings() ? settings->flyViewSettings()->showSimpleCameraControl() : nullptr;
}

} // namespace

SimulatedCameraControl::SimulatedCameraControl(Vehicle *vehicle, QObject *parent, CameraVideoBridge *video)
    : MavlinkCameraControlInterface(vehicle, parent, video)
{
    _recordTimer.setInterval(1000);
    _recordTimer.setSingleShot(false);
    connect(&_recordTimer, &QTimer::timeout, this, &MavlinkCameraControlInterface::recordTimeChanged);

    _settleMode();

    if (video) {
        connect(video, &CameraVideoBridge::hasVideoChanged, this, &MavlinkCameraControlInterface::infoChanged);
        connect(video, &CameraVideoBridge::decodingChanged, this, &MavlinkCameraControlInterface::infoChanged);
        connect(video, &CameraVideoBridge::streamConfiguredChanged, this, &MavlinkCameraControlInterface::infoChanged);
        connect(video, &CameraVideoBridge::hasVideoChanged, this, &MavlinkCameraControlInterface::captureVideoStateChanged);
        connect(video, &CameraVideoBridge::decodingChanged, this, &MavlinkCameraControlInterface::captureVideoStateChanged);
        connect(video, &CameraVideoBridge::recordingChanged, this, &MavlinkCameraControlInterface::captureVideoStateChanged);
        connect(video, &CameraVideoBridge::recordingChanged, this, &SimulatedCameraControl::_videoRecordingChanged);
        connect(video, &CameraVideoBridge::recordingRefused, this, &SimulatedCameraControl::_stopRecordTimer);
        connect(video, &CameraVideoBridge::streamConfiguredChanged, this, &SimulatedCameraControl::_settleMode);
    }
    if (Fact *photos = simulatedCameraPhotoSetting()) {
        connect(photos, &Fact::rawValueChanged, this, &MavlinkCameraControlInterface::infoChanged);
        connect(photos, &Fact::rawValueChanged, this, &SimulatedCameraControl::_settleMode);
    }
    connect(this, &MavlinkCameraControlInterface::videoCaptureStatusChanged, this, &MavlinkCameraControlInterface::captureVideoStateChanged);
    connect(this, &MavlinkCameraControlInterface::photoCaptureStatusChanged, this, &MavlinkCameraControlInterface::captureVideoStateChanged);
    connect(this, &MavlinkCameraControlInterface::cameraModeChanged, this, &MavlinkCameraControlInterface::captureVideoStateChanged);
    connect(this, &MavlinkCameraControlInterface::photoCaptureStatusChanged, this, &MavlinkCameraControlInterface::capturePhotosStateChanged);
    connect(this, &MavlinkCameraControlInterface::cameraModeChanged, this, &MavlinkCameraControlInterface::capturePhotosStateChanged);
}

SimulatedCameraControl::~SimulatedCameraControl()
{
    qCDebug(SimulatedCameraControlLog) << this;
}

double SimulatedCameraControl::focalLength() const
{
    return std::numeric_limits<double>::quiet_NaN();
}

QSizeF SimulatedCameraControl::sensorSize() const
{
    return QSizeF(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN());
}

bool SimulatedCameraControl::capturesVideo() const
{
    return _video && _video->streamConfigured();
}

bool SimulatedCameraControl::capturesPhotos() const
{
    const Fact *photos = simulatedCameraPhotoSetting();
    return photos && photos->rawValue().toBool();
}

bool SimulatedCameraControl::hasVideoStream() const
{
    return _video && _video->hasVideo();
}

MavlinkCameraControlInterface::CaptureVideoState SimulatedCameraControl::captureVideoState() const
{
    if (!capturesVideo()) {
        return CaptureVideoStateDisabled;
    }
    if (_videoCaptureStatus == VIDEO_CAPTURE_STATUS_RUNNING || (_video && _video->recording())) {
        return CaptureVideoStateCapturing;
    }
    return _photoCaptureStatus == PHOTO_CAPTURE_IDLE ? CaptureVideoStateIdle : CaptureVideoStateDisabled;
}

MavlinkCameraControlInterface::CapturePhotosState SimulatedCameraControl::capturePhotosState() const
{
    switch (_photoCaptureStatus) {
    case PHOTO_CAPTURE_IN_PROGRESS:
        return CapturePhotosStateCapturingSinglePhoto;
    case PHOTO_CAPTURE_INTERVAL_IDLE:
    case PHOTO_CAPTURE_INTERVAL_IN_PROGRESS:
        return CapturePhotosStateCapturingMultiplePhotos;
    default:
        return capturesPhotos() ? CapturePhotosStateIdle : CapturePhotosStateDisabled;
    }
}

quint32 SimulatedCameraControl::recordTime() const
{
    return _recordTimer.isActive() ? static_cast<quint32>(_recordClock.elapsed()) : 0;
}

QString SimulatedCameraControl::recordTimeStr() const
{
    return QTime(0, 0).addMSecs(static_cast<int>(recordTime())).toString(QStringLiteral("hh:mm:ss"));
}

void SimulatedCameraControl::setCameraMode(CameraMode mode)
{
    qCDebug(SimulatedCameraControlLog) << "setCameraMode" << mode;
    if (!hasModes()) {
        qCWarning(SimulatedCameraControlLog) << "Set camera mode denied - camera does not support modes";
        return;
    }
    if (mode != CAM_MODE_PHOTO && mode != CAM_MODE_VIDEO) {
        qCWarning(SimulatedCameraControlLog) << "Invalid mode" << mode;
        return;
    }
    if (mode != _cameraMode) {
        _cameraMode = mode;
        emit cameraModeChanged();
    }
}

// The setting and the video stream come and go while the camera lives: a mode it can no
// longer capture in (or none yet) gives way to one it can.
void SimulatedCameraControl::_settleMode()
{
    const bool photoMode = _cameraMode == CAM_MODE_PHOTO || _cameraMode == CAM_MODE_SURVEY;
    const bool usable = _cameraMode == CAM_MODE_VIDEO ? capturesVideo() : photoMode && capturesPhotos();
    if (usable) {
        return;
    }
    const CameraMode mode = capturesVideo() ? CAM_MODE_VIDEO : (capturesPhotos() ? CAM_MODE_PHOTO : CAM_MODE_UNDEFINED);
    if (mode != _cameraMode) {
        _cameraMode = mode;
        emit cameraModeChanged();
    }
}

void SimulatedCameraControl::setCameraModeVideo()
{
    if (!hasModes()) {
        qCWarning(SimulatedCameraControlLog) << "Camera does not support modes";
        return;
    }
    setCameraMode(CAM_MODE_VIDEO);
}

void SimulatedCameraControl::setCameraModePhoto()
{
    if (!hasModes()) {
        qCWarning(SimulatedCameraControlLog) << "Camera does not support modes";
        return;
    }
    setCameraMode(CAM_MODE_PHOTO);
}

void SimulatedCameraControl::toggleCameraMode()
{
    if (!hasModes()) {
        qCWarning(SimulatedCameraControlLog) << "Toggle camera mode denied - camera does not support modes";
        return;
    }
    if (_cameraMode == CAM_MODE_PHOTO || _cameraMode == CAM_MODE_SURVEY) {
        setCameraModeVideo();
    } else if (_cameraMode == CAM_MODE_VIDEO) {
        setCameraModePhoto();
    }
}

bool SimulatedCameraControl::takePhoto()
{
    if (!capturesPhotos()) {
        qCWarning(SimulatedCameraControlLog) << "Camera does not handle image capture";
        return false;
    }
    if (_photoCaptureStatus != PHOTO_CAPTURE_IDLE) {
        qCWarning(SimulatedCameraControlLog) << "Camera not idle";
        return false;
    }
    if (_cameraMode != CAM_MODE_PHOTO && _cameraMode != CAM_MODE_SURVEY) {
        qCWarning(SimulatedCameraControlLog) << "Camera not in correct mode:" << _cameraMode;
        return false;
    }
    if (_photoCaptureMode == PHOTO_CAPTURE_TIMELAPSE) {
        AppMessages::showAppMessage(tr("Time lapse capture not supported by this camera"));
        return false;
    }
    if (_photoCaptureMode != PHOTO_CAPTURE_SINGLE) {
        return false;
    }
    // The autopilot's own camera trigger takes the shot.
    if (_vehicle) {
        _vehicle->triggerSimpleCamera();
    }
    // The vehicle's photo stays on the vehicle: the ground station keeps a still of the
    // picture it shows.
    if (_video && _video->hasVideo()) {
        _video->grabImage();
    }
    _setPhotoCaptureStatus(PHOTO_CAPTURE_IN_PROGRESS);
    QTimer::singleShot(kPhotoBusyMs, this, [this] { _setPhotoCaptureStatus(PHOTO_CAPTURE_IDLE); });
    return true;
}

bool SimulatedCameraControl::startVideoRecording()
{
    if (!capturesVideo()) {
        qCWarning(SimulatedCameraControlLog) << "Camera does not handle video capture";
        return false;
    }
    if (_cameraMode == CAM_MODE_PHOTO) {
        qCWarning(SimulatedCameraControlLog) << "Camera does not take video in photo mode";
        return false;
    }
    if (_videoCaptureStatus == VIDEO_CAPTURE_STATUS_RUNNING) {
        qCWarning(SimulatedCameraControlLog) << "Camera already recording";
        return false;
    }
    _recordClock.start();
    _recordTimer.start();
    // The status turns to running only when the video subsystem says it records.
    _video->startRecording();
    return true;
}

bool SimulatedCameraControl::stopVideoRecording()
{
    if (_videoCaptureStatus != VIDEO_CAPTURE_STATUS_RUNNING) {
        qCWarning(SimulatedCameraControlLog) << "Camera not recording";
        return false;
    }
    _stopRecordTimer();
    if (_video) {
        _video->stopRecording();
    }
    return true;
}

bool SimulatedCameraControl::toggleVideoRecording()
{
    return _videoCaptureStatus == VIDEO_CAPTURE_STATUS_RUNNING ? stopVideoRecording() : startVideoRecording();
}

void SimulatedCameraControl::setPhotoCaptureMode(PhotoCaptureMode mode)
{
    if (mode == PHOTO_CAPTURE_TIMELAPSE) {
        qCWarning(SimulatedCameraControlLog) << "Time lapse capture not supported by simulated camera";
        return;
    }
    if (mode != _photoCaptureMode) {
        _photoCaptureMode = mode;
        emit photoCaptureModeChanged();
    }
}

void SimulatedCameraControl::_setPhotoCaptureStatus(PhotoCaptureStatus status)
{
    if (status != _photoCaptureStatus) {
        _photoCaptureStatus = status;
        emit photoCaptureStatusChanged();
    }
}

void SimulatedCameraControl::_videoRecordingChanged(bool recording)
{
    _videoCaptureStatus = recording ? VIDEO_CAPTURE_STATUS_RUNNING : VIDEO_CAPTURE_STATUS_STOPPED;
    // A recording that ended elsewhere (a full disk, the user's stop) ends the clock too.
    if (!recording) {
        _stopRecordTimer();
    }
    emit videoCaptureStatusChanged();
}

void SimulatedCameraControl::_stopRecordTimer()
{
    if (_recordTimer.isActive()) {
        _recordTimer.stop();
        emit recordTimeChanged();
    }
}

#include "moc_SimulatedCameraControl.cpp"
