#include "VehicleCameraControl.h"

#include "AppMessages.h"
#include "AppSettings.h"
#include "BrantelModCorePlugin.h"
#include "CameraVideoBridge.h"
#include "MissionCommandTree.h"
#include "QmlObjectListModel.h"
#include "SettingsManager.h"
#include "Vehicle.h"
#include "ZVRCameraManager.h"
#include "ZVRLoggingCategory.h"
#include "ZVRMAVLink.h"
#include "ZVRSizeText.h"
#include "ZVRVideoStreamInfo.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QSettings>
#include <QtCore/QTime>
#include <QtCore/QtMath>
#include <QtQml/QQmlEngine>

#include <cmath>
#include <limits>

ZVR_LOGGING_CATEGORY(VehicleCameraControlLog, "Camera.VehicleCameraControl")
ZVR_LOGGING_CATEGORY(VehicleCameraControlVerboseLog, "Camera.VehicleCameraControl.Verbose")

namespace {

ZVRCameraParamIO::Timings &paramIOTimings()
{
    static ZVRCameraParamIO::Timings timings;
    return timings;
}

// The camera's text fields are not terminated when they fill their bytes.
template<size_t N>
QString cameraText(const uint8_t (&field)[N])
{
    const char *text = reinterpret_cast<const char *>(field);
    return QString::fromUtf8(text, static_cast<qsizetype>(qstrnlen(text, N)));
}

template<size_t N>
QString cameraText(const char (&field)[N])
{
    return QString::fromUtf8(field, static_cast<qsizetype>(qstrnlen(field, N)));
}

} // namespace

VehicleCameraControl::VehicleCameraControl(const mavlink_camera_information_t *info, Vehicle *vehicle, int compID,
                                           QObject *parent, const CameraTimings &timings, CameraVideoBridge *video)
    : MavlinkCameraControlInterface(vehicle, parent, video)
    , _compID(compID)
    , _timings(timings)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    _videoStreams = new CameraVideoStreams(
        _timings, [this](MAV_CMD command, float param1, float param2) { _sendCommand(command, false, param1, param2); },
        this);
    connect(_videoStreams, &CameraVideoStreams::streamsChanged, this, &MavlinkCameraControlInterface::streamsChanged);
    connect(_videoStreams, &CameraVideoStreams::streamLabelsChanged, this, &MavlinkCameraControlInterface::streamLabelsChanged);
    connect(_videoStreams, &CameraVideoStreams::thermalStreamChanged, this, &MavlinkCameraControlInterface::thermalStreamChanged);
    connect(_videoStreams, &CameraVideoStreams::autoStreamChanged, this, &MavlinkCameraControlInterface::autoStreamChanged);
    connect(_videoStreams, &CameraVideoStreams::currentStreamChanged, this, &MavlinkCameraControlInterface::currentStreamChanged);
    connect(_videoStreams, &CameraVideoStreams::managerStreamChanged, this, &VehicleCameraControl::_emitManagerStreamChanged);

    if (info) {
        _cameraInfo = *info;
    }
    _vendor = cameraText(_cameraInfo.vendor_name);
    _modelName = cameraText(_cameraInfo.model_name);

    const QString parameterDir = SettingsManager::instance()->appSettings()->parameterSavePath();
    if (!parameterDir.isEmpty()) {
        _cacheFilePath = QDir(parameterDir).filePath(cacheFileName(_vendor, _modelName, _cameraInfo.cam_definition_version));
    }

    QSettings settings;
    // A stored mode we do not know (an edited or damaged settings file) means single shots.
    const int photoCaptureMode = settings.value(kPhotoCaptureModeKey, PHOTO_CAPTURE_SINGLE).toInt();
    _photoCaptureMode = photoCaptureMode == PHOTO_CAPTURE_TIMELAPSE ? PHOTO_CAPTURE_TIMELAPSE : PHOTO_CAPTURE_SINGLE;
    _photoLapse = settings.value(kPhotoLapseKey, 1.0).toDouble();
    _photoLapseCount = settings.value(kPhotoLapseCountKey, 0).toInt();
    _thermalOpacity = settings.value(kThermalOpacityKey, 85.0).toDouble();
    const uint thermalMode = settings.value(kThermalModeKey, static_cast<uint>(THERMAL_BLEND)).toUInt();
    _thermalMode = thermalMode <= THERMAL_PIP ? static_cast<ThermalViewMode>(thermalMode) : THERMAL_BLEND;

    _recordTimer.setSingleShot(false);
    _recordTimer.setInterval(_timings.recordTick);
    connect(&_recordTimer, &QTimer::timeout, this, &VehicleCameraControl::_recTimerHandler);
    _settingsRefreshTimer.setSingleShot(true);
    _settingsRefreshTimer.setInterval(_timings.requestRetry);
    connect(&_settingsRefreshTimer, &QTimer::timeout, this, [this] {
        _cameraSettingsRetries = 0;
        _requestCameraSettings();
    });
    _captureStatusTimer.setSingleShot(true);
    _cameraSettingsTimer.setInterval(_timings.requestRetry);
    _storageInfoTimer.setInterval(_timings.requestRetry);

    _tracking = new CameraTracking(
        _hasFlag(CAMERA_CAP_FLAGS_HAS_TRACKING_RECTANGLE), _hasFlag(CAMERA_CAP_FLAGS_HAS_TRACKING_POINT),
        [this](MAV_CMD command, float param1, float param2, float param3, float param4) {
            _sendCommand(command, true, param1, param2, param3, param4);
        },
        this);
    connect(_tracking, &CameraTracking::enabledChanged, this, &MavlinkCameraControlInterface::trackingEnabledChanged);
    connect(_tracking, &CameraTracking::imageIsActiveChanged, this, &MavlinkCameraControlInterface::trackingImageIsActiveChanged);
    connect(_tracking, &CameraTracking::imageIsPointChanged, this, &MavlinkCameraControlInterface::trackingImageIsPointChanged);
    connect(_tracking, &CameraTracking::imageRectChanged, this, &MavlinkCameraControlInterface::trackingImageRectChanged);
    connect(_tracking, &CameraTracking::imagePointChanged, this, &MavlinkCameraControlInterface::trackingImagePointChanged);
    connect(_tracking, &CameraTracking::imageRadiusChanged, this, &MavlinkCameraControlInterface::trackingImageRadiusChanged);

    qCDebug(VehicleCameraControlLog) << "Camera Info:"
                                     << "\n   vendor:" << _vendor << "\n   model:" << _modelName
                                     << "\n   version:" << version() << "\n   firmware:" << firmwareVersion()
                                     << "\n   focal length:" << focalLength() << "\n   sensor size:" << sensorSize()
                                     << "\n   resolution:" << resolution() << "\n   captures video:" << capturesVideo()
                                     << "\n   captures photos:" << capturesPhotos() << "\n   has modes:" << hasModes()
                                     << "\n   has zoom:" << hasZoom() << "\n   has focus:" << hasFocus()
                                     << "\n   has tracking:" << hasTracking()
                                     << "\n   has video stream:" << hasVideoStream()
                                     << "\n   photos in video mode:" << photosInVideoMode()
                                     << "\n   video in photo mode:" << videoInPhotoMode();

    _definitionFetcher = new CameraDefinitionFetcher(vehicle, _compID, this);
    connect(_definitionFetcher, &CameraDefinitionFetcher::fetched, this, &MavlinkCameraControlInterface::dataReady);
    connect(this, &MavlinkCameraControlInterface::dataReady, this, &VehicleCameraControl::_dataReady);
    _handleDefinitionFile(cameraText(_cameraInfo.cam_definition_uri));
}

VehicleCameraControl::~VehicleCameraControl()
{
    _captureStatusTimer.stop();
    _recordTimer.stop();
    _cameraSettingsTimer.stop();
    _settingsRefreshTimer.stop();
    _storageInfoTimer.stop();
}

QString VehicleCameraControl::cacheFileName(const QString &vendor, const QString &model, int definitionVersion)
{
    return CameraDefinitionFetcher::cacheFileName(vendor, model, definitionVersion);
}

quint32 VehicleCameraControl::capacityMiB(float capacity)
{
    if (!(capacity > 0.0f)) {
        return 0; // NaN and negatives
    }
    constexpr double kMax = std::numeric_limits<quint32>::max();
    return capacity >= kMax ? std::numeric_limits<quint32>::max() : static_cast<quint32>(capacity);
}

void VehicleCameraControl::_initWhenReady()
{
    qCDebug(VehicleCameraControlLog) << "_initWhenReady()";
    if (isBasic()) {
        qCDebug(VehicleCameraControlLog) << "Basic, MAVLink only messages, no parameters.";
        _paramComplete = true;
        emit parametersReady();
    } else {
        _requestAllParameters();
    }
    QTimer::singleShot(_timings.settingsFirst, this, &VehicleCameraControl::_requestCameraSettings);
    connect(&_cameraSettingsTimer, &QTimer::timeout, this, &VehicleCameraControl::_cameraSettingsTimeout);
    QTimer::singleShot(_timings.streamCheck, this, &VehicleCameraControl::_checkForVideoStreams);
    if (_vehicle) {
        connect(_vehicle, &Vehicle::mavCommandResult, this, &VehicleCameraControl::_mavCommandResult);
    }
    connect(&_captureStatusTimer, &QTimer::timeout, this, &VehicleCameraControl::_requestCaptureStatus);
    _captureStatusTimer.start(_timings.captureStatusFirst);
    connect(&_storageInfoTimer, &QTimer::timeout, this, &VehicleCameraControl::_storageInfoTimeout);
    QTimer::singleShot(_timings.storageInfoFirst, this, &VehicleCameraControl::_requestStorageInfo);
    if (_video) {
        connect(_video, &CameraVideoBridge::recordingChanged, this, &MavlinkCameraControlInterface::captureVideoStateChanged);
        connect(_video, &CameraVideoBridge::recordingChanged, this, &VehicleCameraControl::_onVideoManagerRecordingChanged);
    }
    connect(this, &MavlinkCameraControlInterface::videoCaptureStatusChanged, this, &MavlinkCameraControlInterface::captureVideoStateChanged);
    connect(this, &MavlinkCameraControlInterface::photoCaptureStatusChanged, this, &MavlinkCameraControlInterface::captureVideoStateChanged);
    connect(this, &MavlinkCameraControlInterface::cameraModeChanged, this, &MavlinkCameraControlInterface::captureVideoStateChanged);
    connect(this, &MavlinkCameraControlInterface::photoCaptureStatusChanged, this, &MavlinkCameraControlInterface::capturePhotosStateChanged);
    connect(this, &MavlinkCameraControlInterface::cameraModeChanged, this, &MavlinkCameraControlInterface::capturePhotosStateChanged);
    emit infoChanged();
    _definitionFetcher->releaseNetwork();
}

// ---- Identity and derived state

QString VehicleCameraControl::firmwareVersion() const
{
    const uint32_t v = _cameraInfo.firmware_version;
    if (v == 0) {
        return QString();
    }
    const uint major = v & 0xff;
    const uint minor = (v >> 8) & 0xff;
    const uint patch = (v >> 16) & 0xff;
    const uint dev = (v >> 24) & 0xff;
    return dev ? QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(patch).arg(dev)
               : QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch);
}

bool VehicleCameraControl::capturesVideo() const
{
    return _hasFlag(CAMERA_CAP_FLAGS_CAPTURE_VIDEO) || _hasFlag(CAMERA_CAP_FLAGS_HAS_VIDEO_STREAM);
}

bool VehicleCameraControl::capturesPhotos() const
{
    return _hasFlag(CAMERA_CAP_FLAGS_CAPTURE_IMAGE) || _hasFlag(CAMERA_CAP_FLAGS_HAS_VIDEO_STREAM);
}

MavlinkCameraControlInterface::CaptureVideoState VehicleCameraControl::captureVideoState() const
{
    if (_videoCaptureStatus == VIDEO_CAPTURE_STATUS_RUNNING || (_video && _video->recording())) {
        return CaptureVideoStateCapturing;
    }
    if (_photoCaptureStatus != PHOTO_CAPTURE_IDLE) {
        return CaptureVideoStateDisabled;
    }
    if (hasModes() && (_cameraMode == CAM_MODE_PHOTO || _cameraMode == CAM_MODE_SURVEY)) {
        return CaptureVideoStateDisabled;
    }
    return capturesVideo() ? CaptureVideoStateIdle : CaptureVideoStateDisabled;
}

MavlinkCameraControlInterface::CapturePhotosState VehicleCameraControl::capturePhotosState() const
{
    switch (_photoCaptureStatus) {
    case PHOTO_CAPTURE_INTERVAL_IDLE:
    case PHOTO_CAPTURE_INTERVAL_IN_PROGRESS:
        return CapturePhotosStateCapturingMultiplePhotos;
    case PHOTO_CAPTURE_IN_PROGRESS:
        return CapturePhotosStateCapturingSinglePhoto;
    case PHOTO_CAPTURE_IDLE:
        return capturesPhotos() ? CapturePhotosStateIdle : CapturePhotosStateDisabled;
    default:
        return CapturePhotosStateDisabled;
    }
}

QString VehicleCameraControl::recordTimeStr() const
{
    return QTime(0, 0).addMSecs(static_cast<int>(_recordTime % (24u * 3600u * 1000u))).toString(QStringLiteral("hh:mm:ss"));
}

QString VehicleCameraControl::storageFreeStr() const
{
    return ZVR::bigSizeMBToString(_storageFree);
}

QString VehicleCameraControl::batteryRemainingStr() const
{
    return _batteryRemaining < 0 ? QString() : QLocale().toString(_batteryRemaining) + QStringLiteral(" %");
}

// ---- Commands

void VehicleCameraControl::_sendCommand(MAV_CMD command, bool showError, float param1, float param2, float param3,
                                        float param4)
{
    if (_vehicle) {
        _vehicle->sendCommand(VehicleCommand::commandLong(command)
                                  .to(_compID)
                                  .params(param1, param2, param3, param4)
                                  .showingErrors(showError));
    }
}

void VehicleCameraControl::setCameraModeVideo()
{
    if (_resetting) {
        return;
    }
    if (!hasModes()) {
        qCWarning(VehicleCameraControlLog) << "Camera does not support modes";
        return;
    }
    qCDebug(VehicleCameraControlLog) << "Camera set to video mode";
    setCameraMode(CAM_MODE_VIDEO);
}

void VehicleCameraControl::setCameraModePhoto()
{
    if (_resetting) {
        return;
    }
    if (!hasModes()) {
        qCWarning(VehicleCameraControlLog) << "Camera does not support modes";
        return;
    }
    qCDebug(VehicleCameraControlLog) << "Camera set to photo mode";
    setCameraMode(CAM_MODE_PHOTO);
}

void VehicleCameraControl::toggleCameraMode()
{
    if (_resetting) {
        return;
    }
    if (_cameraMode == CAM_MODE_PHOTO || _cameraMode == CAM_MODE_SURVEY) {
        setCameraModeVideo();
    } else if (_cameraMode == CAM_MODE_VIDEO) {
        setCameraModePhoto();
    }
}

void VehicleCameraControl::setCameraMode(CameraMode mode)
{
    if (_resetting) {
        return;
    }
    if (!hasModes()) {
        qCWarning(VehicleCameraControlLog) << "Camera does not support modes";
        return;
    }
    if (mode != CAM_MODE_PHOTO && mode != CAM_MODE_VIDEO) {
        qCWarning(VehicleCameraControlLog) << "Invalid camera mode" << mode;
        return;
    }
    if (mode == _cameraMode) {
        return;
    }
    qCDebug(VehicleCameraControlLog) << "Camera mode set to" << (mode == CAM_MODE_VIDEO ? "CAM_MODE_VIDEO" : "CAM_MODE_PHOTO");
    // A camera that defines CAM_MODE switches by that setting, so its exclusions and update
    // triggers follow the mode; other cameras by the command.
    if (Fact *modeSetting = this->mode()) {
        modeSetting->setRawValue(static_cast<uint>(mode));
    } else {
        _sendCommand(MAV_CMD_SET_CAMERA_MODE, true, 0.0f, static_cast<float>(mode));
    }
    _setCameraMode(mode);
}

void VehicleCameraControl::_setCameraMode(CameraMode mode)
{
    if (mode == _cameraMode) {
        return;
    }
    _cameraMode = mode;
    emit cameraModeChanged();
    _videoStreams->scheduleStatusRequest();
}

bool VehicleCameraControl::takePhoto()
{
    if (_resetting) {
        return false;
    }
    const CapturePhotosState state = capturePhotosState();
    if (state == CapturePhotosStateDisabled) {
        qCWarning(VehicleCameraControlLog) << "Take photo denied - photo capture is disabled";
        return false;
    }
    if (state != CapturePhotosStateIdle) {
        qCWarning(VehicleCameraControlLog) << "Take photo denied - already capturing";
        return false;
    }
    qCDebug(VehicleCameraControlLog) << "takePhoto()";
    const bool timeLapse = _photoCaptureMode == PHOTO_CAPTURE_TIMELAPSE;
    if (_hasFlag(CAMERA_CAP_FLAGS_CAPTURE_IMAGE) && (_cameraMode != CAM_MODE_VIDEO || photosInVideoMode())) {
        _sendCommand(MAV_CMD_IMAGE_START_CAPTURE, true, 0.0f, timeLapse ? static_cast<float>(_photoLapse) : 0.0f,
                     timeLapse ? static_cast<float>(_photoLapseCount) : 1.0f);
        _setPhotoCaptureStatus(PHOTO_CAPTURE_IN_PROGRESS);
        _imageCaptureRetries = 0;
        return true;
    }
    if (timeLapse) {
        AppMessages::showAppMessage(tr("Timelapse photo capture is not supported on cameras without still capture capability"));
        return false;
    }
    if (_video) {
        _video->grabImage();
    }
    _setPhotoCaptureStatus(PHOTO_CAPTURE_IN_PROGRESS);
    QTimer::singleShot(_timings.photoBusy, this, [this] { _setPhotoCaptureStatus(PHOTO_CAPTURE_IDLE); });
    return true;
}

bool VehicleCameraControl::stopTakePhoto()
{
    if (_resetting) {
        return false;
    }
    if (capturePhotosState() != CapturePhotosStateCapturingMultiplePhotos) {
        qCWarning(VehicleCameraControlLog) << "Stop taking photos requested - not currently capturing multiple photos";
        return false;
    }
    qCDebug(VehicleCameraControlLog) << "Camera stop taking photos";
    _sendCommand(MAV_CMD_IMAGE_STOP_CAPTURE, true);
    _setPhotoCaptureStatus(PHOTO_CAPTURE_IDLE);
    _imageCaptureRetries = 0;
    return true;
}

bool VehicleCameraControl::startVideoRecording()
{
    if (_resetting) {
        return false;
    }
    const CaptureVideoState state = captureVideoState();
    if (state == CaptureVideoStateCapturing) {
        qCWarning(VehicleCameraControlLog) << "Start video denied - already recording";
        return false;
    }
    if (state == CaptureVideoStateDisabled) {
        qCWarning(VehicleCameraControlLog) << "Start video denied - video capture is disabled";
        return false;
    }
    const bool command = _hasFlag(CAMERA_CAP_FLAGS_CAPTURE_VIDEO);
    qCDebug(VehicleCameraControlLog) << "Start video recording:" << (command ? "MAVLink command" : "VideoManager");
    if (command) {
        _sendCommand(MAV_CMD_VIDEO_START_CAPTURE, true);
    } else if (_video) {
        _video->startRecording();
    }
    return true;
}

bool VehicleCameraControl::stopVideoRecording()
{
    if (_resetting) {
        return false;
    }
    if (captureVideoState() == CaptureVideoStateIdle) {
        qCWarning(VehicleCameraControlLog) << "Stop video recording requested - already idle";
        return true;
    }
    const bool command = _hasFlag(CAMERA_CAP_FLAGS_CAPTURE_VIDEO);
    qCDebug(VehicleCameraControlLog) << "Camera stop video recording" << (command ? "MAVLink command" : "VideoManager");
    if (command) {
        _sendCommand(MAV_CMD_VIDEO_STOP_CAPTURE, true);
    } else if (_video) {
        _video->stopRecording();
    }
    return true;
}

bool VehicleCameraControl::toggleVideoRecording()
{
    if (_resetting) {
        return false;
    }
    return captureVideoState() == CaptureVideoStateCapturing ? stopVideoRecording() : startVideoRecording();
}

void VehicleCameraControl::resetSettings()
{
    if (_resetting) {
        return;
    }
    qCDebug(VehicleCameraControlLog) << "resetSettings()";
    _resetting = true;
    _sendCommand(MAV_CMD_RESET_CAMERA_SETTINGS, true, 1.0f);
}

void VehicleCameraControl::formatCard(int id)
{
    if (_resetting || !_vehicle) {
        return;
    }
    qCDebug(VehicleCameraControlLog) << "formatCard()";
    _sendCommand(MAV_CMD_STORAGE_FORMAT, true, static_cast<float>(id), 1.0f);
}

void VehicleCameraControl::stepZoom(int direction)
{
    qCDebug(VehicleCameraControlLog) << "Camera step zoom" << direction;
    if (hasZoom()) {
        _sendCommand(MAV_CMD_SET_CAMERA_ZOOM, false, ZOOM_TYPE_STEP, static_cast<float>(direction));
    }
}

void VehicleCameraControl::startZoom(int direction)
{
    qCDebug(VehicleCameraControlLog) << "Camera start zoom" << direction;
    if (hasZoom()) {
        _sendCommand(MAV_CMD_SET_CAMERA_ZOOM, false, ZOOM_TYPE_CONTINUOUS, static_cast<float>(direction));
    }
}

void VehicleCameraControl::stopZoom()
{
    qCDebug(VehicleCameraControlLog) << "Camera stop zoom";
    if (hasZoom()) {
        _sendCommand(MAV_CMD_SET_CAMERA_ZOOM, false, ZOOM_TYPE_CONTINUOUS, 0.0f);
    }
}

void VehicleCameraControl::setZoomLevel(double level)
{
    qCDebug(VehicleCameraControlLog) << "Camera set zoom level to" << level;
    if (hasZoom()) {
        _sendCommand(MAV_CMD_SET_CAMERA_ZOOM, false, ZOOM_TYPE_RANGE, static_cast<float>(qBound(0.0, level, 100.0)));
    }
}

void VehicleCameraControl::stepFocus(int direction)
{
    qCDebug(VehicleCameraControlLog) << "Camera step focus" << direction;
    if (hasFocus()) {
        _sendCommand(MAV_CMD_SET_CAMERA_FOCUS, false, FOCUS_TYPE_STEP, static_cast<float>(direction));
    }
}

void VehicleCameraControl::startFocus(int direction)
{
    qCDebug(VehicleCameraControlLog) << "Camera start focus" << direction;
    if (hasFocus()) {
        _sendCommand(MAV_CMD_SET_CAMERA_FOCUS, false, FOCUS_TYPE_CONTINUOUS, static_cast<float>(direction));
    }
}

void VehicleCameraControl::stopFocus()
{
    qCDebug(VehicleCameraControlLog) << "Camera stop focus";
    if (hasFocus()) {
        _sendCommand(MAV_CMD_SET_CAMERA_FOCUS, false, FOCUS_TYPE_CONTINUOUS, 0.0f);
    }
}

void VehicleCameraControl::setFocusLevel(double level)
{
    qCDebug(VehicleCameraControlLog) << "Camera set focus level to" << level;
    if (hasFocus()) {
        _sendCommand(MAV_CMD_SET_CAMERA_FOCUS, false, FOCUS_TYPE_RANGE, static_cast<float>(qBound(0.0, level, 100.0)));
    }
}

void VehicleCameraControl::setPhotoCaptureMode(PhotoCaptureMode mode)
{
    if (_resetting) {
        return;
    }
    _photoCaptureMode = mode;
    QSettings().setValue(kPhotoCaptureModeKey, static_cast<int>(mode));
    emit photoCaptureModeChanged();
}

void VehicleCameraControl::setPhotoLapse(double seconds)
{
    _photoLapse = seconds;
    QSettings().setValue(kPhotoLapseKey, seconds);
    emit photoLapseChanged();
}

void VehicleCameraControl::setPhotoLapseCount(int count)
{
    _photoLapseCount = count;
    QSettings().setValue(kPhotoLapseCountKey, count);
    emit photoLapseCountChanged();
}

void VehicleCameraControl::setThermalMode(ThermalViewMode mode)
{
    if (mode < THERMAL_OFF || mode > THERMAL_PIP) {
        qCWarning(VehicleCameraControlLog) << "Ignoring unknown thermal mode" << mode;
        return;
    }
    QSettings().setValue(kThermalModeKey, static_cast<uint>(mode));
    _thermalMode = mode;
    emit thermalModeChanged();
}

void VehicleCameraControl::setThermalOpacity(double opacity)
{
    opacity = qBound(0.0, opacity, 100.0);
    if (qAbs(opacity - _thermalOpacity) > 0.1) {
        _thermalOpacity = opacity;
        QSettings().setValue(kThermalOpacityKey, opacity);
        emit thermalOpacityChanged();
    }
}

void VehicleCameraControl::_requestCaptureStatus()
{
    qCDebug(VehicleCameraControlLog) << "Camera request capture status - retries:" << _captureStatusRetries;
    const int tryCount = _captureStatusRetries++;
    _captureStatusAwaited = true;
    if (tryCount % 2 == 0) {
        qCDebug(VehicleCameraControlLog) << "  Sending REQUEST_MESSAGE:MAVLINK_MSG_ID_CAMERA_CAPTURE_STATUS";
        _sendCommand(MAV_CMD_REQUEST_MESSAGE, false, MAVLINK_MSG_ID_CAMERA_CAPTURE_STATUS);
    } else {
        qCDebug(VehicleCameraControlLog) << "  Sending MAV_CMD_REQUEST_CAMERA_CAPTURE_STATUS (legacy)";
        _sendCommand(MAV_CMD_REQUEST_CAMERA_CAPTURE_STATUS, false, 1.0f);
    }
}

void VehicleCameraControl::_imageCaptureFailed()
{
    if (_imageCaptureRetries++ < _timings.maxImageCaptureRetries) {
        _captureStatusTimer.start(_timings.requestRetry);
    } else {
        qCDebug(VehicleCameraControlLog) << "Giving up start/stop image capture";
        _setPhotoCaptureStatus(PHOTO_CAPTURE_IDLE);
    }
}

void VehicleCameraControl::_mavCommandResult(int vehicleId, int component, int command, int result, int failureCode)
{
    if (!_vehicle || vehicleId != _vehicle->id() || component != _compID) {
        return;
    }
    const QString name = MissionCommandTree::instance()->rawName(command);
    bool failed = false;
    switch (result) {
    case MAV_RESULT_ACCEPTED:
        break;
    case MAV_RESULT_IN_PROGRESS:
        qCDebug(VehicleCameraControlLog) << "In progress response for" << command;
        return;
    case MAV_RESULT_TEMPORARILY_REJECTED:
        qCDebug(VehicleCameraControlLog) << "Command temporarily rejected (MAV_RESULT_TEMPORARILY_REJECTED) for" << name;
        failed = true;
        break;
    case MAV_RESULT_FAILED:
        qCDebug(VehicleCameraControlLog) << "Command failed (MAV_RESULT_FAILED) for" << name;
        failed = true;
        break;
    default:
        qCDebug(VehicleCameraControlLog) << "Bad response for" << name << ZVRMAVLink::mavResultToString(static_cast<uint8_t>(result));
        // A refused reset must not leave every capture command ignored.
        if (command == MAV_CMD_RESET_CAMERA_SETTINGS) {
            _resetting = false;
        }
        // A refused photo is not being taken: the photo button must not stay busy.
        if (command == MAV_CMD_IMAGE_START_CAPTURE) {
            _setPhotoCaptureStatus(PHOTO_CAPTURE_IDLE);
        }
        return;
    }

    switch (command) {
    case MAV_CMD_REQUEST_STORAGE_INFORMATION:
        if (!failed) {
            _storageInfoRetries = 0;
        } else if (_storageInfoRetries++ > _timings.maxRetriesOnFailure) {
            qCDebug(VehicleCameraControlLog) << "Giving up requesting storage status";
        } else {
            QTimer::singleShot(_timings.requestRetry, this, &VehicleCameraControl::_requestStorageInfo);
        }
        break;
    case MAV_CMD_REQUEST_CAMERA_CAPTURE_STATUS:
        if (!failed) {
            _captureStatusRetries = 0;
        } else if (_captureStatusRetries++ > _timings.maxRetriesOnFailure) {
            qCDebug(VehicleCameraControlLog) << "Giving up requesting capture status";
        } else {
            _captureStatusTimer.start(_timings.requestRetry);
        }
        break;
    case MAV_CMD_REQUEST_MESSAGE:
        // Not the camera's answer: the request never got through (one for another message was
        // still waiting in the command queue, or no acknowledgement came). Which message it was
        // for is not known here, so a capture status still awaited is asked for again; otherwise
        // a photo would show as being taken until the next status, which might never be asked.
        if (failed && failureCode != VehicleTypes::MavCmdResultCommandResultOnly && _captureStatusAwaited
            && !_captureStatusTimer.isActive() && _captureStatusRetries <= 2 * _timings.maxRetriesOnFailure) {
            _captureStatusTimer.start(_timings.requestRetry);
        }
        break;
    case MAV_CMD_RESET_CAMERA_SETTINGS:
        _resetting = false;
        if (failed) {
            qCDebug(VehicleCameraControlLog) << "Failed to reset camera settings";
        } else if (isBasic()) {
            _requestCameraSettings();
        } else {
            // The reset changed the definition's settings too: the panel shows them anew.
            QTimer::singleShot(_timings.resetParamsReread, this, &VehicleCameraControl::_requestAllParameters);
            QTimer::singleShot(_timings.resetSettingsReread, this, &VehicleCameraControl::_requestCameraSettings);
        }
        break;
    case MAV_CMD_SET_CAMERA_ZOOM:
    case MAV_CMD_SET_CAMERA_FOCUS:
        if (!failed) {
            _settingsRefreshTimer.start();
        }
        break;
    case MAV_CMD_IMAGE_START_CAPTURE:
        if (!failed) {
            _captureStatusTimer.start(_timings.requestRetry);
        } else {
            _imageCaptureFailed();
        }
        break;
    case MAV_CMD_IMAGE_STOP_CAPTURE:
        if (failed) {
            _imageCaptureFailed();
        }
        break;
    case MAV_CMD_VIDEO_START_CAPTURE:
        if (!failed) {
            _setVideoCaptureStatus(VIDEO_CAPTURE_STATUS_RUNNING);
            _captureStatusTimer.start(_timings.requestRetry);
        }
        break;
    case MAV_CMD_VIDEO_STOP_CAPTURE:
        if (!failed) {
            _setVideoCaptureStatus(VIDEO_CAPTURE_STATUS_STOPPED);
            _captureStatusTimer.start(_timings.requestRetry);
        }
        break;
    default:
        break;
    }
}

// ---- Status bookkeeping and the record time

void VehicleCameraControl::_startRecordClock(quint32 alreadyRecordedMs)
{
    _recordTimeOffset = alreadyRecordedMs;
    _recordTime = alreadyRecordedMs;
    _recClockStartMs = _clock.nowMs();
    _recordTimer.start();
}

void VehicleCameraControl::_stopRecordClock()
{
    _recordTimer.stop();
    _recordTime = 0;
    _recordTimeOffset = 0;
    emit recordTimeChanged();
}

void VehicleCameraControl::_setVideoCaptureStatus(VideoCaptureStatus status)
{
    if (status == _videoCaptureStatus) {
        return;
    }
    _videoCaptureStatus = status;
    emit videoCaptureStatusChanged();
    if (status == VIDEO_CAPTURE_STATUS_RUNNING) {
        _startRecordClock(0);
    } else {
        _stopRecordClock();
    }
}

void VehicleCameraControl::_recTimerHandler()
{
    _recordTime = _recordTimeOffset + static_cast<quint32>(_clock.nowMs() - _recClockStartMs);
    emit recordTimeChanged();
}

void VehicleCameraControl::_onVideoManagerRecordingChanged(bool recording)
{
    if (_videoCaptureStatus == VIDEO_CAPTURE_STATUS_RUNNING) {
        return;
    }
    if (recording) {
        _startRecordClock(0);
    } else {
        _stopRecordClock();
    }
}

void VehicleCameraControl::_setPhotoCaptureStatus(PhotoCaptureStatus status)
{
    if (status == _photoCaptureStatus) {
        return;
    }
    qCDebug(VehicleCameraControlLog) << "Set Photo Status:" << status;
    _photoCaptureStatus = status;
    emit photoCaptureStatusChanged();
}

// ---- Status requests

void VehicleCameraControl::_requestCameraSettings()
{
    qCDebug(VehicleCameraControlLog) << "_requestCameraSettings() - retries:" << _cameraSettingsRetries
                                     << "timer active:" << _cameraSettingsTimer.isActive();
    if (!_vehicle) {
        return;
    }
    if (_cameraSettingsRetries % 2 == 0) {
        qCDebug(VehicleCameraControlLog) << "  Sending REQUEST_MESSAGE:MAVLINK_MSG_ID_CAMERA_SETTINGS";
        _sendCommand(MAV_CMD_REQUEST_MESSAGE, false, MAVLINK_MSG_ID_CAMERA_SETTINGS);
    } else {
        qCDebug(VehicleCameraControlLog) << "  Sending MAV_CMD_REQUEST_CAMERA_SETTINGS (legacy)";
        _sendCommand(MAV_CMD_REQUEST_CAMERA_SETTINGS, false, 1.0f);
    }
    qCDebug(VehicleCameraControlLog) << (_cameraSettingsTimer.isActive() ? "_requestCameraSettings() - RESTARTING already active timer"
                                                                        : "_requestCameraSettings() - starting timer");
    _cameraSettingsTimer.start(_timings.requestRetry);
}

void VehicleCameraControl::_cameraSettingsTimeout()
{
    ++_cameraSettingsRetries;
    qCDebug(VehicleCameraControlLog) << "_cameraSettingsTimeout() - retries now:" << _cameraSettingsRetries;
    if (_cameraSettingsRetries > _timings.maxSettingsRetries) {
        qCWarning(VehicleCameraControlLog) << "Giving up requesting camera settings after" << _cameraSettingsRetries << "retries";
        _cameraSettingsTimer.stop();
        return;
    }
    qCDebug(VehicleCameraControlLog) << "_cameraSettingsTimeout() - calling _requestCameraSettings()";
    _requestCameraSettings();
}

void VehicleCameraControl::_requestStorageInfo()
{
    qCDebug(VehicleCameraControlLog) << "_requestStorageInfo() - retries:" << _storageInfoRetries
                                     << "timer active:" << _storageInfoTimer.isActive();
    if (!_vehicle) {
        return;
    }
    if (_storageInfoRetries % 2 == 0) {
        qCDebug(VehicleCameraControlLog) << "  Sending REQUEST_MESSAGE:MAVLINK_MSG_ID_STORAGE_INFORMATION";
        _sendCommand(MAV_CMD_REQUEST_MESSAGE, false, MAVLINK_MSG_ID_STORAGE_INFORMATION);
    } else {
        qCDebug(VehicleCameraControlLog) << "  Sending MAV_CMD_REQUEST_STORAGE_INFORMATION (legacy)";
        _sendCommand(MAV_CMD_REQUEST_STORAGE_INFORMATION, false, 0.0f, 1.0f);
    }
    qCDebug(VehicleCameraControlLog) << "_requestStorageInfo() - starting timer";
    _storageInfoTimer.start(_timings.requestRetry);
}

void VehicleCameraControl::_storageInfoTimeout()
{
    ++_storageInfoRetries;
    qCDebug(VehicleCameraControlLog) << "_storageInfoTimeout() - retries now:" << _storageInfoRetries;
    if (_storageInfoRetries > _timings.maxStorageInfoRetries) {
        qCWarning(VehicleCameraControlLog) << "Giving up requesting storage info after" << _storageInfoRetries << "retries";
        _storageInfoTimer.stop();
        return;
    }
    qCDebug(VehicleCameraControlLog) << "_storageInfoTimeout() - calling _requestStorageInfo()";
    _requestStorageInfo();
}

template<typename T>
void VehicleCameraControl::_setValue(T &member, T value, void (MavlinkCameraControlInterface::*changed)())
{
    if (member != value) {
        member = value;
        emit(this->*changed)();
    }
}

void VehicleCameraControl::handleCameraSettings(const mavlink_camera_settings_t &settings)
{
    qCDebug(VehicleCameraControlLog) << "Received CAMERA_SETTINGS - stopping timer, resetting retries:" << settings.mode_id
                                     << settings.zoomLevel << settings.focusLevel;
    _cameraSettingsTimer.stop();
    _cameraSettingsRetries = 0;
    // Only the modes MAVLink defines: any other number is not a mode of ours.
    if (settings.mode_id <= CAM_MODE_SURVEY) {
        _setCameraMode(static_cast<CameraMode>(settings.mode_id));
    } else {
        qCDebug(VehicleCameraControlLog) << "Unknown camera mode ignored:" << settings.mode_id;
    }
    // A camera without zoom or focus sends NaN.
    if (std::isfinite(settings.zoomLevel)) {
        _setValue(_zoomLevel, static_cast<double>(settings.zoomLevel), &MavlinkCameraControlInterface::zoomLevelChanged);
    }
    if (std::isfinite(settings.focusLevel)) {
        _setValue(_focusLevel, static_cast<double>(settings.focusLevel), &MavlinkCameraControlInterface::focusLevelChanged);
    }
}

void VehicleCameraControl::handleStorageInformation(const mavlink_storage_information_t &storage)
{
    static const char *const kStatusNames[] = {"Empty", "Unformatted", "Ready", "Not Supported"};
    qCDebug(VehicleCameraControlLog) << "Received STORAGE_INFORMATION - stopping timer, resetting retries:"
                                     << storage.storage_id << storage.storage_count
                                     << (storage.status <= STORAGE_STATUS_NOT_SUPPORTED ? kStatusNames[storage.status] : "Unknown")
                                     << storage.total_capacity << storage.used_capacity << storage.available_capacity;
    _storageInfoTimer.stop();
    _storageInfoRetries = 0;
    if (storage.status == STORAGE_STATUS_READY) {
        _setValue(_storageTotal, capacityMiB(storage.total_capacity), &MavlinkCameraControlInterface::storageTotalChanged);
        _setValue(_storageFree, capacityMiB(storage.available_capacity), &MavlinkCameraControlInterface::storageFreeChanged);
    }
    // A status MAVLink does not define counts as storage we cannot use.
    const StorageStatus status = storage.status <= STORAGE_STATUS_NOT_SUPPORTED ? static_cast<StorageStatus>(storage.status)
                                                                                  : STORAGE_NOT_SUPPORTED;
    _setValue(_storageStatus, status, &MavlinkCameraControlInterface::storageStatusChanged);
}

void VehicleCameraControl::handleBatteryStatus(const mavlink_battery_status_t &battery)
{
    qCDebug(VehicleCameraControlLog) << "Received BATTERY_STATUS:" << "\n\tBattery remaining (%):" << battery.battery_remaining;
    if (battery.battery_remaining >= 0) {
        _setValue(_batteryRemaining, static_cast<int>(battery.battery_remaining), &MavlinkCameraControlInterface::batteryRemainingChanged);
    }
}

void VehicleCameraControl::handleCameraCaptureStatus(const mavlink_camera_capture_status_t &status)
{
    qCDebug(VehicleCameraControlLog) << "Received CAMERA_CAPTURE_STATUS - stopping timer, resetting retries:"
                                     << status.image_status << status.video_status << status.image_interval
                                     << "\n\tRecording time (ms):" << status.recording_time_ms << status.available_capacity;
    _captureStatusTimer.stop();
    _captureStatusRetries = 0;
    _captureStatusAwaited = false;
    _setValue(_storageFree, capacityMiB(status.available_capacity), &MavlinkCameraControlInterface::storageFreeChanged);
    _setVideoCaptureStatus(status.video_status <= 1 ? static_cast<VideoCaptureStatus>(status.video_status)
                                                    : VIDEO_CAPTURE_STATUS_UNDEFINED);
    // After the status, which starts a new recording's clock at 0: the camera's own count wins.
    if (status.recording_time_ms != 0 && _recordTimer.isActive()) {
        _recordTimeOffset = status.recording_time_ms;
        _recordTime = status.recording_time_ms;
        _recClockStartMs = _clock.nowMs();
        emit recordTimeChanged();
    }
    _setPhotoCaptureStatus(status.image_status <= 3 ? static_cast<PhotoCaptureStatus>(status.image_status)
                                                    : PHOTO_CAPTURE_STATUS_UNDEFINED);
    if (_videoCaptureStatus == VIDEO_CAPTURE_STATUS_RUNNING) {
        _captureStatusTimer.start(_timings.recordingPoll);
    } else if (_photoCaptureStatus != PHOTO_CAPTURE_IDLE && _photoCaptureMode == PHOTO_CAPTURE_SINGLE) {
        _captureStatusTimer.start(_timings.requestRetry);
    }
    if (_photoCaptureStatus == PHOTO_CAPTURE_INTERVAL_IDLE || _photoCaptureStatus == PHOTO_CAPTURE_INTERVAL_IN_PROGRESS) {
        _saveTimeLapseStill();
    }
}

void VehicleCameraControl::_saveTimeLapseStill()
{
    // One still per interval at most (never faster than one a second), however often the
    // camera reports, and none without a save path.
    const qint64 minGapMs = static_cast<qint64>(qMax(_photoLapse, 1.0) * 1000.0);
    if (_lastTimeLapseStillMs >= 0 && _clock.nowMs() - _lastTimeLapseStillMs < minGapMs) {
        return;
    }
    const QString photoDir = SettingsManager::instance()->appSettings()->photoSavePath();
    CameraVideoBridge *video = _video;
    if (photoDir.isEmpty() || !video) {
        return;
    }
    if (!QDir().mkpath(photoDir)) {
        qCWarning(VehicleCameraControlLog) << "Cannot create" << photoDir;
        return;
    }
    _lastTimeLapseStillMs = _clock.nowMs();
    video->grabImage(photoDir + QLatin1Char('/')
                     + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh.mm.ss.zzz"))
                     + QStringLiteral(".jpg"));
}

// ---- Video streams

void VehicleCameraControl::_emitManagerStreamChanged()
{
    if (auto *manager = qobject_cast<ZVRCameraManager *>(parent())) {
        emit manager->streamChanged();
    }
}

ZVRVideoStreamInfo *VehicleCameraControl::currentStreamInstance()
{
    return _videoStreams->currentStreamInstance();
}

ZVRVideoStreamInfo *VehicleCameraControl::thermalStreamInstance()
{
    return _videoStreams->thermalStreamInstance();
}

bool VehicleCameraControl::autoStream() const
{
    return hasVideoStream() && !_videoStreams->isEmpty();
}

void VehicleCameraControl::_checkForVideoStreams()
{
    if (!hasVideoStream()) {
        return;
    }
    _videoStreams->start();
}

void VehicleCameraControl::handleVideoStreamInformation(const mavlink_video_stream_information_t &info)
{
    _videoStreams->handleVideoStreamInformation(info);
}

void VehicleCameraControl::handleVideoStreamStatus(const mavlink_video_stream_status_t &status)
{
    _videoStreams->handleVideoStreamStatus(status);
}

void VehicleCameraControl::setCurrentStream(int stream)
{
    _videoStreams->setCurrentStream(stream);
}

void VehicleCameraControl::stopStream()
{
    _videoStreams->stopStream();
}

void VehicleCameraControl::resumeStream()
{
    _videoStreams->resumeStream();
}

// ---- Tracking

void VehicleCameraControl::setTrackingEnabled(bool enabled)
{
    _tracking->setEnabled(enabled);
}

void VehicleCameraControl::startTrackingRect(QRectF rect)
{
    _tracking->startRect(rect);
}

void VehicleCameraControl::startTrackingPoint(QPointF point, double radius)
{
    _tracking->startPoint(point, radius);
}

void VehicleCameraControl::stopTracking()
{
    _tracking->stop();
}

void VehicleCameraControl::handleTrackingImageStatus(const mavlink_camera_tracking_image_status_t &tracking)
{
    _tracking->handleTrackingImageStatus(tracking);
}

#include "moc_VehicleCameraControl.cpp"

// ---- Definition file

void VehicleCameraControl::setParamIOTimings(ZVRCameraParamIO::Timings timings)
{
    paramIOTimings() = timings;
}

void VehicleCameraControl::_handleDefinitionFile(const QString &uri)
{
    if (uri.isEmpty()) {
        _initWhenReady();
        return;
    }
    _definitionFetcher->fetch(uri, _cacheFilePath, cacheFileName(_vendor, _modelName, _cameraInfo.cam_definition_version));
}

void VehicleCameraControl::_dataReady(const QByteArray &data)
{
    if (!data.isEmpty()) {
        qCDebug(VehicleCameraControlLog) << "Parsing camera definition";
        (void) _loadCameraDefinitionFile(data);
    } else {
        qCDebug(VehicleCameraControlLog) << "No camera definition received, trying to search on our own...";
        QFile file;
        ZVRCorePlugin *plugin = BrantelModCorePlugin::instance();
        if (plugin && plugin->findOfflineCameraDefinition(_modelName, file)) {
            qCDebug(VehicleCameraControlLog) << "Found offline definition file for: " << _modelName << ", loading: "
                                             << file.fileName();
            QByteArray content;
            QString error;
            if (CameraDefinitionFetcher::readCapped(file.fileName(), kMaxFtpDefinitionBytes, content, error)) {
                (void) _loadCameraDefinitionFile(content);
            } else {
                qCDebug(VehicleCameraControlLog) << "error opening offline definition file for: " << _modelName << error;
            }
        } else {
            qCDebug(VehicleCameraControlLog) << "No offline camera definition file found";
        }
    }
    _initWhenReady();
}

bool VehicleCameraControl::_loadCameraDefinitionFile(const QByteArray &data)
{
    QByteArray localized = data;
    QString error;
    QString warning;
    if (!CameraDefinition::localize(localized, QLocale().name(), &error, &warning)) {
        qCCritical(VehicleCameraControlLog) << error;
        return false;
    }
    if (!warning.isEmpty()) {
        qCWarning(VehicleCameraControlLog) << warning;
    }
    CameraDefinition definition;
    if (!CameraDefinition::parse(localized, definition, &error)) {
        qCWarning(VehicleCameraControlLog) << error;
        return false;
    }
    _definitionVersion = definition.version;
    _modelName = definition.model;
    _vendor = definition.vendor;
    if (!definition.hasParameters) {
        qCDebug(VehicleCameraControlLog) << "No parameters to load from camera";
        return false;
    }
    if (!definition.parametersError.isEmpty() || !_loadSettings(definition)) {
        qCWarning(VehicleCameraControlLog) << "Unable to load camera parameters from camera definition"
                                           << definition.parametersError;
        return false;
    }
    if (!_definitionFetcher->fromCache() && !_cacheFilePath.isEmpty()) {
        qCDebug(VehicleCameraControlLog) << "Saving camera definition file" << _cacheFilePath;
        QFile file(_cacheFilePath);
        if (!QDir().mkpath(QFileInfo(_cacheFilePath).absolutePath()) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(data) != data.size()) {
            qCWarning(VehicleCameraControlLog)
                << QStringLiteral("Could not save cache file %1. Error: %2").arg(_cacheFilePath, file.errorString());
        }
    }
    return true;
}

// ---- Settings model

bool VehicleCameraControl::_loadSettings(const CameraDefinition &definition)
{
    const uint8_t targetSystem = _vehicle ? static_cast<uint8_t>(_vehicle->id()) : 0;
    QString error;
    for (const CameraDefinition::Parameter &parameter : definition.parameters) {
        const QString &name = parameter.name;
        auto *metaData = new FactMetaData(parameter.type, name, this);
        QQmlEngine::setObjectOwnership(metaData, QQmlEngine::CppOwnership);
        metaData->setShortDescription(parameter.description);
        metaData->setLongDescription(parameter.description);
        metaData->setHasControl(parameter.control);
        metaData->setReadOnly(parameter.readOnly);
        metaData->setWriteOnly(parameter.writeOnly);
        if (!parameter.updates.isEmpty()) {
            qCDebug(VehicleCameraControlVerboseLog) << "Parameter" << name << "requires updates for:" << parameter.updates;
            _updateTriggers[name] = parameter.updates;
        }
        for (const CameraDefinition::Option &option : parameter.options) {
            QVariant value;
            if (!metaData->convertAndValidateRaw(option.valueText, false, value, error)) {
                qCWarning(VehicleCameraControlLog) << "Invalid option value, name:" << name << " type:" << parameter.type
                                                   << " value:" << option.valueText << " error:" << error;
            }
            _optionRules.addOption(name, option, value);
        }
        if (!parameter.options.isEmpty()) {
            metaData->setEnumInfo(_optionRules.fullOptionNames(name), _optionRules.fullOptionValues(name));
        }
        QVariant typed;
        if (parameter.defaultText) {
            if (metaData->convertAndValidateRaw(*parameter.defaultText, false, typed, error)) {
                metaData->setRawDefaultValue(typed);
            } else {
                qCWarning(VehicleCameraControlLog) << "Invalid default value for" << name << " type:" << parameter.type
                                                   << " value:" << *parameter.defaultText << " error:" << error;
            }
        }
        if (parameter.minText) {
            if (metaData->convertAndValidateRaw(*parameter.minText, true, typed, error)) {
                metaData->setRawMin(typed);
            } else {
                qCWarning(VehicleCameraControlLog) << "Invalid min value for" << name << " error:" << error;
            }
        }
        if (parameter.maxText) {
            if (metaData->convertAndValidateRaw(*parameter.maxText, true, typed, error)) {
                metaData->setRawMax(typed);
            } else {
                qCWarning(VehicleCameraControlLog) << "Invalid max value for" << name << " error:" << error;
            }
        }
        if (parameter.stepText) {
            if (metaData->convertAndValidateRaw(*parameter.stepText, true, typed, error)) {
                metaData->setRawIncrement(typed.toDouble());
            } else {
                qCWarning(VehicleCameraControlLog) << "Invalid step value for" << name << " error:" << error;
            }
        }
        if (parameter.decimalPlacesText) {
            if (metaData->convertAndValidateRaw(*parameter.decimalPlacesText, true, typed, error)) {
                metaData->setDecimalPlaces(typed.toInt());
            } else {
                qCWarning(VehicleCameraControlLog) << "Invalid decimal places value for" << name << " error:" << error;
            }
        }
        if (!parameter.unit.isEmpty()) {
            metaData->setRawUnits(parameter.unit);
        }
        metaData->setBuiltInTranslator();
        qCDebug(VehicleCameraControlLog) << "New parameter:" << name << (parameter.readOnly ? "ReadOnly" : "Writable")
                                         << (parameter.writeOnly ? "WriteOnly" : "Readable");

        _nameToFactMetaDataMap[name] = metaData;
        auto *fact = new Fact(_compID, name, parameter.type, this);
        QQmlEngine::setObjectOwnership(fact, QQmlEngine::CppOwnership);
        fact->setMetaData(metaData);
        fact->containerSetRawValue(metaData->rawDefaultValue());
        auto *io = new ZVRCameraParamIO(this, fact, targetSystem, _vehicle, paramIOTimings(), this);
        connect(io, &ZVRCameraParamIO::becameDone, this, &VehicleCameraControl::_paramDone);
        _paramIOByName[name] = io;
        _addFact(fact, name);
    }
    if (_paramIOByName.isEmpty()) {
        return false;
    }
    _controlSettings = definition.controlSettings;
    _addFactGroup(this, QStringLiteral("camera"));
    _optionRules.convertRanges([this](const QString &setting) { return _setting(setting); });
    _activeSettingNames = _controlSettings;
    emit activeSettingsChanged();
    return true;
}

Fact *VehicleCameraControl::_setting(const QString &name) const
{
    const ZVRCameraParamIO *io = _paramIOByName.value(name);
    return io ? io->fact() : nullptr;
}

Fact *VehicleCameraControl::_activeFact(const QString &name)
{
    return _paramComplete && _activeSettingNames.contains(name) ? _setting(name) : nullptr;
}

Fact *VehicleCameraControl::mode()
{
    return _paramComplete && _paramIOByName.contains(QStringLiteral("CAM_MODE")) ? _setting(QStringLiteral("CAM_MODE"))
                                                                                  : nullptr;
}

void VehicleCameraControl::factChanged(Fact *fact)
{
    _updateActiveList();
    _updateRanges(fact);
}

void VehicleCameraControl::_updateActiveList()
{
    const QStringList excluded = _optionRules.excludedSettings([this](const QString &name) { return _setting(name); });
    QStringList active;
    active.reserve(_controlSettings.size());
    for (const QString &name : std::as_const(_controlSettings)) {
        if (!excluded.contains(name)) {
            active.append(name);
        }
    }
    if (active == _activeSettingNames) {
        return;
    }
    qCDebug(VehicleCameraControlVerboseLog) << "Excluding" << excluded;
    _activeSettingNames = active;
    emit activeSettingsChanged();
    if (_paramComplete) {
        emit parametersReady();
    }
}

void VehicleCameraControl::_updateRanges(Fact *changed)
{
    const QString changedName = changed->name();
    _optionRules.applyRanges(changedName, [this](const QString &name) { return _setting(name); });

    for (const QString &name : _updateTriggers.value(changedName)) {
        if (!_pendingUpdates.contains(name)) {
            _pendingUpdates.append(name);
        }
    }
    if (!_pendingUpdates.isEmpty()) {
        QTimer::singleShot(_timings.paramUpdateDelay, this, &VehicleCameraControl::_requestParamUpdates);
    }
}

// ---- Parameter requests

bool VehicleCameraControl::_sendMavlink(const MAVLinkMessageEncoder &encode)
{
    return _vehicle && _vehicle->sendMessage(encode);
}

void VehicleCameraControl::_requestAllParameters()
{
    for (auto it = _paramIOByName.cbegin(); it != _paramIOByName.cend(); ++it) {
        it.value()->prepareBulkRequest();
    }
    const uint8_t target = _vehicle ? static_cast<uint8_t>(_vehicle->id()) : 0;
    const uint8_t component = static_cast<uint8_t>(_compID);
    (void) _sendMavlink([&](uint8_t sysId, uint8_t compId, uint8_t channel, mavlink_message_t *out) {
        mavlink_msg_param_ext_request_list_pack_chan(sysId, compId, channel, out, target, component);
    });
    qCDebug(VehicleCameraControlVerboseLog) << "Request all parameters";
    // Write-only settings are done from the start: a camera with only those is complete.
    _paramDone();
}

void VehicleCameraControl::_requestParamUpdates()
{
    const QStringList pending = std::exchange(_pendingUpdates, {});
    for (const QString &name : pending) {
        if (ZVRCameraParamIO *io = _paramIOByName.value(name)) {
            io->paramRequest(true);
        }
    }
}

void VehicleCameraControl::handleParamExtValue(const mavlink_param_ext_value_t &value)
{
    const QString name = cameraText(value.param_id);
    qCDebug(VehicleCameraControlLog) << "Received PARAM_EXT_VALUE:"
                                     << "\n\tParam name:" << name << "\n\tType:" << value.param_type
                                     << "\n\tIndex:" << value.param_index << "\n\tCount:" << value.param_count;
    if (ZVRCameraParamIO *io = _paramIOByName.value(name)) {
        io->handleParamValue(value);
    } else {
        qCWarning(VehicleCameraControlLog) << "Received PARAM_EXT_VALUE for unknown param:" << name;
    }
}

void VehicleCameraControl::handleParamExtAck(const mavlink_param_ext_ack_t &ack)
{
    const QString name = cameraText(ack.param_id);
    qCDebug(VehicleCameraControlLog) << "Received PARAM_EXT_ACK:"
                                     << "\n\tParam name:" << name << "\n\tResult:" << ack.param_result
                                     << "\n\tType:" << ack.param_type;
    if (ZVRCameraParamIO *io = _paramIOByName.value(name)) {
        io->handleParamAck(ack);
    } else {
        qCWarning(VehicleCameraControlLog) << "Received PARAM_EXT_ACK for unknown param:" << name;
    }
}

void VehicleCameraControl::_paramDone()
{
    if (_paramComplete) {
        return;
    }
    for (const ZVRCameraParamIO *io : std::as_const(_paramIOByName)) {
        if (!io->paramDone()) {
            return;
        }
    }
    _paramComplete = true;
    emit parametersReady();
}
