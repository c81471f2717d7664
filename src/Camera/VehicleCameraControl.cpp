#include "VehicleCameraControl.h"

#include "AppMessages.h"
#include "AppSettings.h"
#include "BrantelModCorePlugin.h"
#include "FTPManager.h"
#include "LinkInterface.h"
#include "MAVLinkProtocol.h"
#include "ZVRCompression.h"
#include "ZVRNetworkHelper.h"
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
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QNetworkReply>
#include <QtXml/QDomDocument>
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

constexpr int kCacheNamePartMaxBytes = 64;
const char *const kOversizeProperty = "zvrOversize";

ZVRCameraParamIO::Timings &paramIOTimings()
{
    static ZVRCameraParamIO::Timings timings;
    return timings;
}

// Reads at most maxBytes; false when the file is larger or cannot be read.
bool readCapped(const QString &path, qint64 maxBytes, QByteArray &data, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    if (file.size() > maxBytes) {
        error = QStringLiteral("file larger than %1 bytes").arg(maxBytes);
        return false;
    }
    data = file.readAll();
    return true;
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

QString cacheNamePart(const QString &text)
{
    QString part;
    for (const QChar c : text) {
        const bool keep = (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char(' ') || c == QLatin1Char('.')
                          || c == QLatin1Char('_') || c == QLatin1Char('-');
        part.append(keep ? c : QLatin1Char('_'));
        if (part.size() == kCacheNamePartMaxBytes) {
            break;
        }
    }
    if (part.startsWith(QLatin1Char('.'))) {
        part[0] = QLatin1Char('_');
    }
    return part;
}

bool fuzzyEqual(double a, double b)
{
    // qFuzzyCompare fails for values at zero.
    if (qFuzzyIsNull(a) || qFuzzyIsNull(b)) {
        return std::abs(a - b) <= 1e-12;
    }
    return qFuzzyCompare(a, b);
}

double clampUnit(float value)
{
    return std::isnan(value) ? 0.0 : qBound(0.0, static_cast<double>(value), 1.0);
}

} // namespace

VehicleCameraControl::VehicleCameraControl(const mavlink_camera_information_t *info, Vehicle *vehicle, int compID,
                                           QObject *parent, const CameraTimings &timings)
    : MavlinkCameraControlInterface(vehicle, parent)
    , _compID(compID)
    , _timings(timings)
    , _streams(new QmlObjectListModel(this))
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(_streams, QQmlEngine::CppOwnership);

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
    _streamInfoTimer.setSingleShot(false);
    _streamStatusTimer.setSingleShot(true);
    _streamStatusTimer.setInterval(_timings.requestRetry);

    _supportsTrackingRect = _hasFlag(CAMERA_CAP_FLAGS_HAS_TRACKING_RECTANGLE);
    _supportsTrackingPoint = _hasFlag(CAMERA_CAP_FLAGS_HAS_TRACKING_POINT);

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

    connect(this, &MavlinkCameraControlInterface::dataReady, this, &VehicleCameraControl::_dataReady);
    _handleDefinitionFile(cameraText(_cameraInfo.cam_definition_uri));
}

VehicleCameraControl::~VehicleCameraControl()
{
    _captureStatusTimer.stop();
    _recordTimer.stop();
    _streamInfoTimer.stop();
    _streamStatusTimer.stop();
    _cameraSettingsTimer.stop();
    _settingsRefreshTimer.stop();
    _storageInfoTimer.stop();
}

QString VehicleCameraControl::cacheFileName(const QString &vendor, const QString &model, int definitionVersion)
{
    return QStringLiteral("%1_%2_%3.xml")
        .arg(cacheNamePart(vendor), cacheNamePart(model))
        .arg(definitionVersion, 3, 10, QLatin1Char('0'));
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
    if (CameraVideoBridge *video = CameraVideoBridge::instance()) {
        connect(video, &CameraVideoBridge::recordingChanged, this, &MavlinkCameraControlInterface::captureVideoStateChanged);
        connect(video, &CameraVideoBridge::recordingChanged, this, &VehicleCameraControl::_onVideoManagerRecordingChanged);
    }
    connect(this, &MavlinkCameraControlInterface::videoCaptureStatusChanged, this, &MavlinkCameraControlInterface::captureVideoStateChanged);
    connect(this, &MavlinkCameraControlInterface::photoCaptureStatusChanged, this, &MavlinkCameraControlInterface::captureVideoStateChanged);
    connect(this, &MavlinkCameraControlInterface::cameraModeChanged, this, &MavlinkCameraControlInterface::captureVideoStateChanged);
    connect(this, &MavlinkCameraControlInterface::photoCaptureStatusChanged, this, &MavlinkCameraControlInterface::capturePhotosStateChanged);
    connect(this, &MavlinkCameraControlInterface::cameraModeChanged, this, &MavlinkCameraControlInterface::capturePhotosStateChanged);
    emit infoChanged();
    // The reply's finished may still be on its way out when this runs.
    if (_definitionNetManager) {
        _definitionNetManager->deleteLater();
        _definitionNetManager = nullptr;
    }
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
    const CameraVideoBridge *video = CameraVideoBridge::instance();
    if (_videoCaptureStatus == VIDEO_CAPTURE_STATUS_RUNNING || (video && video->recording())) {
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
        _vehicle->sendMavCommand(_compID, command, showError, param1, param2, param3, param4);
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
    _sendCommand(MAV_CMD_SET_CAMERA_MODE, true, 0.0f, static_cast<float>(mode));
    _setCameraMode(mode);
}

void VehicleCameraControl::_setCameraMode(CameraMode mode)
{
    if (mode == _cameraMode) {
        return;
    }
    _cameraMode = mode;
    emit cameraModeChanged();
    _streamStatusTimer.start(_timings.requestRetry);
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
    if (CameraVideoBridge *video = CameraVideoBridge::instance()) {
        video->grabImage();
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
    } else if (CameraVideoBridge *video = CameraVideoBridge::instance()) {
        video->startRecording();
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
    } else if (CameraVideoBridge *video = CameraVideoBridge::instance()) {
        video->stopRecording();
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
    Q_UNUSED(failureCode);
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
    case MAV_CMD_RESET_CAMERA_SETTINGS:
        _resetting = false;
        if (failed) {
            qCDebug(VehicleCameraControlLog) << "Failed to reset camera settings";
        } else {
            _requestCameraSettings();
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
    _recClock.start();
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
    _recordTime = _recordTimeOffset + static_cast<quint32>(_recClock.elapsed());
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
    _setValue(_storageFree, capacityMiB(status.available_capacity), &MavlinkCameraControlInterface::storageFreeChanged);
    _setVideoCaptureStatus(status.video_status <= 1 ? static_cast<VideoCaptureStatus>(status.video_status)
                                                    : VIDEO_CAPTURE_STATUS_UNDEFINED);
    // After the status, which starts a new recording's clock at 0: the camera's own count wins.
    if (status.recording_time_ms != 0 && _recordTimer.isActive()) {
        _recordTimeOffset = status.recording_time_ms;
        _recordTime = status.recording_time_ms;
        _recClock.start();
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
    if (_lastTimeLapseStill.isValid() && _lastTimeLapseStill.elapsed() < minGapMs) {
        return;
    }
    const QString photoDir = SettingsManager::instance()->appSettings()->photoSavePath();
    CameraVideoBridge *video = CameraVideoBridge::instance();
    if (photoDir.isEmpty() || !video) {
        return;
    }
    if (!QDir().mkpath(photoDir)) {
        qCWarning(VehicleCameraControlLog) << "Cannot create" << photoDir;
        return;
    }
    _lastTimeLapseStill.start();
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

ZVRVideoStreamInfo *VehicleCameraControl::_findStream(uint8_t streamID, bool report)
{
    for (int i = 0; i < _streams->count(); i++) {
        auto *stream = qobject_cast<ZVRVideoStreamInfo *>(_streams->get(i));
        if (!stream) {
            qCCritical(VehicleCameraControlLog) << "Null ZVRVideoStreamInfo instance";
            continue;
        }
        if (stream->streamID() == streamID) {
            return stream;
        }
    }
    if (report) {
        qCWarning(VehicleCameraControlLog) << "Stream id not found:" << streamID;
    }
    return nullptr;
}

ZVRVideoStreamInfo *VehicleCameraControl::_findStream(const QString &name)
{
    for (int i = 0; i < _streams->count(); i++) {
        auto *stream = qobject_cast<ZVRVideoStreamInfo *>(_streams->get(i));
        if (!stream) {
            qCCritical(VehicleCameraControlLog) << "Null ZVRVideoStreamInfo instance";
            continue;
        }
        if (stream->name() == name) {
            return stream;
        }
    }
    return nullptr;
}

ZVRVideoStreamInfo *VehicleCameraControl::currentStreamInstance()
{
    if (_currentStream < 0 || _currentStream >= _streamLabels.count()) {
        return nullptr;
    }
    return _findStream(_streamLabels.at(_currentStream));
}

ZVRVideoStreamInfo *VehicleCameraControl::thermalStreamInstance()
{
    for (int i = 0; i < _streams->count(); i++) {
        auto *stream = qobject_cast<ZVRVideoStreamInfo *>(_streams->get(i));
        if (stream && stream->isThermal()) {
            return stream;
        }
    }
    return nullptr;
}

bool VehicleCameraControl::autoStream() const
{
    return hasVideoStream() && _streams->count() > 0;
}

void VehicleCameraControl::_checkForVideoStreams()
{
    if (!hasVideoStream()) {
        return;
    }
    connect(&_streamInfoTimer, &QTimer::timeout, this, &VehicleCameraControl::_streamInfoTimeout, Qt::UniqueConnection);
    connect(&_streamStatusTimer, &QTimer::timeout, this, &VehicleCameraControl::_streamStatusTimeout, Qt::UniqueConnection);
    _requestStreamInfo(0);
    _streamInfoTimer.start(_timings.streamInfoFirstWait);
}

void VehicleCameraControl::_requestStreamInfo(uint8_t streamID)
{
    qCDebug(VehicleCameraControlLog) << "_requestStreamInfo() - stream:" << streamID << "retries:" << _streamInfoRetries;
    if (_streamInfoRetries % 2 == 0) {
        qCDebug(VehicleCameraControlLog) << "  Sending REQUEST_MESSAGE:MAVLINK_MSG_ID_VIDEO_STREAM_INFORMATION";
        _sendCommand(MAV_CMD_REQUEST_MESSAGE, false, MAVLINK_MSG_ID_VIDEO_STREAM_INFORMATION, streamID);
    } else {
        qCDebug(VehicleCameraControlLog) << "  Sending MAV_CMD_REQUEST_VIDEO_STREAM_INFORMATION (legacy)";
        _sendCommand(MAV_CMD_REQUEST_VIDEO_STREAM_INFORMATION, false, streamID);
    }
    _streamInfoTimer.start(_timings.requestRetry);
}

void VehicleCameraControl::_requestStreamStatus(uint8_t streamID)
{
    qCDebug(VehicleCameraControlLog) << "_requestStreamStatus() - stream:" << streamID << "retries:" << _streamStatusRetries;
    if (_streamStatusRetries % 2 == 0) {
        qCDebug(VehicleCameraControlLog) << "  Sending REQUEST_MESSAGE:MAVLINK_MSG_ID_VIDEO_STREAM_STATUS";
        _sendCommand(MAV_CMD_REQUEST_MESSAGE, false, MAVLINK_MSG_ID_VIDEO_STREAM_STATUS, streamID);
    } else {
        qCDebug(VehicleCameraControlLog) << "  Sending MAV_CMD_REQUEST_VIDEO_STREAM_STATUS (legacy)";
        _sendCommand(MAV_CMD_REQUEST_VIDEO_STREAM_STATUS, false, streamID);
    }
    _streamStatusTimer.start(_timings.requestRetry);
}

void VehicleCameraControl::handleVideoStreamInformation(const mavlink_video_stream_information_t &info)
{
    qCDebug(VehicleCameraControlLog) << "Received VIDEO_STREAM_INFORMATION:" << info.stream_id << info.count << info.type
                                     << Qt::hex << info.flags << Qt::dec << info.bitrate << info.framerate
                                     << info.resolution_h << info.resolution_v << info.rotation << info.hfov;
    _expectedStreamCount = info.count;
    if (!_findStream(info.stream_id, false)) {
        qCDebug(VehicleCameraControlLog) << "Create stream handler for stream ID:" << info.stream_id;
        auto *stream = new ZVRVideoStreamInfo(info, this);
        QQmlEngine::setObjectOwnership(stream, QQmlEngine::CppOwnership);
        _streams->append(stream);
        if (!stream->isThermal()) {
            _streamLabels.append(stream->name());
            emit streamsChanged();
            emit streamLabelsChanged();
        } else {
            emit thermalStreamChanged();
        }
    }
    if (_streams->count() < _expectedStreamCount) {
        _streamInfoTimer.start(_timings.requestRetry);
    } else if (_streamInfoTimer.isActive()) {
        qCDebug(VehicleCameraControlLog) << "All stream handlers done";
        _streamInfoTimer.stop();
        _streamInfoRetries = 0;
        emit autoStreamChanged();
        _emitManagerStreamChanged();
    }
}

void VehicleCameraControl::_streamInfoTimeout()
{
    if (_streamInfoRetries++ < _timings.streamInfoRetriesPerStream * _expectedStreamCount) {
        for (int id = 1; id <= _expectedStreamCount; id++) {
            if (!_findStream(static_cast<uint8_t>(id), false)) {
                _requestStreamInfo(static_cast<uint8_t>(id));
                return;
            }
        }
        return;
    }
    qCWarning(VehicleCameraControlLog) << "Giving up requesting video stream info";
    _streamInfoTimer.stop();
    if (_streams->count() > 0) {
        emit autoStreamChanged();
        _emitManagerStreamChanged();
    }
}

void VehicleCameraControl::handleVideoStreamStatus(const mavlink_video_stream_status_t &status)
{
    qCDebug(VehicleCameraControlLog) << "Received VIDEO_STREAM_STATUS - stopping timer, resetting retries:" << status.stream_id
                                     << status.flags << status.bitrate << status.framerate << "\n\tResolution: "
                                     << status.resolution_h << status.resolution_v;
    _streamStatusTimer.stop();
    _streamStatusRetries = 0;
    if (ZVRVideoStreamInfo *stream = _findStream(status.stream_id)) {
        stream->update(status);
    }
}

void VehicleCameraControl::_streamStatusTimeout()
{
    if (_streamStatusRetries++ < _timings.maxStreamStatusRetries) {
        if (ZVRVideoStreamInfo *stream = currentStreamInstance()) {
            _requestStreamStatus(stream->streamID());
        }
        return;
    }
    qCWarning(VehicleCameraControlLog) << "Giving up requesting video stream status";
    _streamStatusTimer.stop();
}

void VehicleCameraControl::setCurrentStream(int stream)
{
    if (stream < 0 || stream == _currentStream || stream >= _streamLabels.count()) {
        return;
    }
    if (ZVRVideoStreamInfo *current = currentStreamInstance()) {
        qCDebug(VehicleCameraControlLog) << "Stopping stream:" << current->uri();
        _sendCommand(MAV_CMD_VIDEO_STOP_STREAMING, false, current->streamID());
    }
    _currentStream = stream;
    if (ZVRVideoStreamInfo *current = currentStreamInstance()) {
        qCDebug(VehicleCameraControlLog) << "Starting stream:" << current->uri();
        _sendCommand(MAV_CMD_VIDEO_START_STREAMING, false, current->streamID());
        _requestStreamStatus(current->streamID());
    }
    emit currentStreamChanged();
    _emitManagerStreamChanged();
}

void VehicleCameraControl::stopStream()
{
    if (ZVRVideoStreamInfo *current = currentStreamInstance()) {
        _sendCommand(MAV_CMD_VIDEO_STOP_STREAMING, false, current->streamID());
    }
}

void VehicleCameraControl::resumeStream()
{
    if (ZVRVideoStreamInfo *current = currentStreamInstance()) {
        _sendCommand(MAV_CMD_VIDEO_START_STREAMING, false, current->streamID());
    }
}

// ---- Tracking

void VehicleCameraControl::setTrackingEnabled(bool enabled)
{
    if (enabled == _trackingEnabled) {
        return;
    }
    _trackingEnabled = enabled;
    if (!enabled) {
        stopTracking();
    }
    emit trackingEnabledChanged();
}

void VehicleCameraControl::_requestTrackingStatus()
{
    _sendCommand(MAV_CMD_SET_MESSAGE_INTERVAL, true, MAVLINK_MSG_ID_CAMERA_TRACKING_IMAGE_STATUS, 500000.0f);
}

void VehicleCameraControl::startTrackingRect(QRectF rect)
{
    if (!_supportsTrackingRect) {
        qCCritical(VehicleCameraControlLog) << "startTrackingRect called but camera does not have rectangle tracking capability";
        return;
    }
    qCDebug(VehicleCameraControlLog) << "Start Tracking (Rectangle: [" << rect.topLeft() << "-" << rect.bottomRight() << "])";
    _sendCommand(MAV_CMD_CAMERA_TRACK_RECTANGLE, true, static_cast<float>(rect.x()), static_cast<float>(rect.y()),
                 static_cast<float>(rect.x() + rect.width()), static_cast<float>(rect.y() + rect.height()));
    _requestTrackingStatus();
}

void VehicleCameraControl::startTrackingPoint(QPointF point, double radius)
{
    if (!_supportsTrackingPoint) {
        qCCritical(VehicleCameraControlLog) << "startTrackingPoint called but camera does not have point tracking capability";
        return;
    }
    qCDebug(VehicleCameraControlLog) << "Start Tracking (Point: [" << point << "], Radius:  " << radius;
    _sendCommand(MAV_CMD_CAMERA_TRACK_POINT, true, static_cast<float>(point.x()), static_cast<float>(point.y()),
                 static_cast<float>(radius));
    _requestTrackingStatus();
}

void VehicleCameraControl::stopTracking()
{
    qCDebug(VehicleCameraControlLog) << "Stop Tracking";
    _sendCommand(MAV_CMD_CAMERA_STOP_TRACKING, true);
    _sendCommand(MAV_CMD_SET_MESSAGE_INTERVAL, true, MAVLINK_MSG_ID_CAMERA_TRACKING_IMAGE_STATUS, -1.0f);
    _trackingImageRect = QRectF();
    _trackingImagePoint = QPointF();
    _trackingImageRadius = 0.0;
    if (_trackingImageIsActive) {
        _trackingImageIsActive = false;
        emit trackingImageIsActiveChanged();
    }
    if (_trackingImageIsPoint) {
        _trackingImageIsPoint = false;
        emit trackingImageIsPointChanged();
    }
}

void VehicleCameraControl::handleTrackingImageStatus(const mavlink_camera_tracking_image_status_t &tracking)
{
    qCDebug(VehicleCameraControlLog) << "Received CAMERA_TRACKING_IMAGE_STATUS:" << tracking.tracking_status
                                     << tracking.tracking_mode << tracking.point_x << tracking.point_y << tracking.rec_top_x
                                     << tracking.rec_top_y << " -> " << tracking.rec_bottom_x << tracking.rec_bottom_y
                                     << tracking.radius << tracking.target_data;
    _trackingImageStatus = tracking;
    const bool wasPoint = _trackingImageIsPoint;
    const bool off = !(tracking.tracking_status & CAMERA_TRACKING_STATUS_FLAGS_ACTIVE)
                     || (tracking.target_data & (CAMERA_TRACKING_TARGET_DATA_EMBEDDED | CAMERA_TRACKING_TARGET_DATA_RENDERED))
                     || !_trackingEnabled;
    if (off) {
        qCDebug(VehicleCameraControlLog) << "Tracking off";
        _trackingImageRadius = 0.0;
        _trackingImageRect = QRectF();
        _trackingImagePoint = QPointF();
        _setValue(_trackingImageIsActive, false, &MavlinkCameraControlInterface::trackingImageIsActiveChanged);
        _trackingImageIsPoint = false;
    } else if (tracking.tracking_mode == CAMERA_TRACKING_MODE_POINT) {
        const QPointF point(clampUnit(tracking.point_x), clampUnit(tracking.point_y));
        double radius = tracking.radius;
        if (std::isnan(radius) || radius <= 0.0) {
            radius = 0.05;
        } else if (radius > 1.0) {
            radius = 1.0;
        }
        qCDebug(VehicleCameraControlLog) << "Tracking Point [" << point << "] radius:" << radius;
        _trackingImageRect = QRectF();
        if (!fuzzyEqual(point.x(), _trackingImagePoint.x()) || !fuzzyEqual(point.y(), _trackingImagePoint.y())) {
            _trackingImagePoint = point;
            emit trackingImagePointChanged();
        }
        if (!fuzzyEqual(radius, _trackingImageRadius)) {
            _trackingImageRadius = radius;
            emit trackingImageRadiusChanged();
        }
        _trackingImageIsPoint = true;
    } else {
        const QRectF rect = QRectF(QPointF(clampUnit(tracking.rec_top_x), clampUnit(tracking.rec_top_y)),
                                   QPointF(clampUnit(tracking.rec_bottom_x), clampUnit(tracking.rec_bottom_y)))
                                .normalized();
        qCDebug(VehicleCameraControlLog) << "Tracking Rect [" << rect << "]";
        _trackingImageRadius = 0.0;
        _trackingImagePoint = QPointF();
        if (!fuzzyEqual(rect.x(), _trackingImageRect.x()) || !fuzzyEqual(rect.y(), _trackingImageRect.y())
            || !fuzzyEqual(rect.width(), _trackingImageRect.width())
            || !fuzzyEqual(rect.height(), _trackingImageRect.height())) {
            _trackingImageRect = rect;
            emit trackingImageRectChanged();
        }
        _trackingImageIsPoint = false;
    }
    if (!off) {
        _setValue(_trackingImageIsActive, true, &MavlinkCameraControlInterface::trackingImageIsActiveChanged);
    }
    if (wasPoint != _trackingImageIsPoint) {
        emit trackingImageIsPointChanged();
    }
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
    const QUrl url = QUrl::fromUserInput(uri);
    const bool isFtp = uri.startsWith(QLatin1String("mftp://"), Qt::CaseInsensitive);
    const bool isHttp = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");

    if (!_cacheFilePath.isEmpty() && QFile::exists(_cacheFilePath)) {
        QByteArray content;
        QString error;
        if (!readCapped(_cacheFilePath, kMaxFtpDefinitionBytes, content, error)) {
            qCWarning(VehicleCameraControlLog) << "Could not read cached camera definition file:" << _cacheFilePath << error;
        } else if (QDomDocument().setContent(content)) {
            qCDebug(VehicleCameraControlLog) << "Using cached camera definition file:" << _cacheFilePath;
            _fromCache = true;
            emit dataReady(content);
            return;
        } else {
            qCWarning(VehicleCameraControlLog) << "Could not parse cached camera definition file:" << _cacheFilePath;
        }
    } else {
        qCDebug(VehicleCameraControlLog) << "No camera definition file cached";
    }

    // Each scheme goes to its own transport only; a camera cannot point us at local files.
    if (isFtp) {
        QString dir = _cacheFilePath.isEmpty() ? QString() : QFileInfo(_cacheFilePath).absolutePath();
        if (dir.isEmpty()) {
            _ftpDir = std::make_unique<QTemporaryDir>();
            dir = _ftpDir->isValid() ? _ftpDir->path() : QString();
        }
        QString fileName = cacheFileName(_vendor, _modelName, _cameraInfo.cam_definition_version);
        if (uri.endsWith(QLatin1String(".lzma"), Qt::CaseInsensitive)) {
            fileName += QStringLiteral(".lzma");
        } else if (uri.endsWith(QLatin1String(".xz"), Qt::CaseInsensitive)) {
            fileName += QStringLiteral(".xz");
        }
        FTPManager *ftp = _vehicle ? _vehicle->ftpManager() : nullptr;
        qCDebug(VehicleCameraControlLog) << "Attempt ftp download of camera definition" << uri;
        if (!dir.isEmpty() && ftp && ftp->download(static_cast<uint8_t>(_compID), uri, dir, fileName, true)) {
            _ftpConnection = connect(ftp, &FTPManager::downloadComplete, this,
                                     [this](const QString &file, const QString &errorMsg) { _ftpDownloadComplete(file, errorMsg); });
            return;
        }
        qCWarning(VehicleCameraControlLog) << "Camera definition ftp download rejected:" << uri;
        emit dataReady(QByteArray());
        return;
    }
    if (isHttp) {
        _httpRequest(url);
        return;
    }
    qCWarning(VehicleCameraControlLog) << "Camera definition URI not fetched, only http(s) and mftp are:" << uri;
    emit dataReady(QByteArray());
}

void VehicleCameraControl::_httpRequest(const QUrl &url)
{
    qCDebug(VehicleCameraControlLog) << "Request camera definition:" << url;
    if (!_definitionNetManager) {
        _definitionNetManager = new QNetworkAccessManager(this);
        QNetworkProxy proxy = _definitionNetManager->proxy();
        proxy.setType(QNetworkProxy::DefaultProxy);
        _definitionNetManager->setProxy(proxy);
    }
    QNetworkRequest request(url);
    // Redirects are followed unless they leave https for http; certificates are verified.
    ZVRNetworkHelper::configureRequest(request, ZVRNetworkHelper::RequestConfig());
    QNetworkReply *reply = _definitionNetManager->get(request);
    connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64 total) {
        if (received > kMaxHttpDefinitionBytes || total > kMaxHttpDefinitionBytes) {
            reply->setProperty(kOversizeProperty, true);
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, &VehicleCameraControl::_downloadFinished);
}

void VehicleCameraControl::_downloadFinished()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply) {
        return;
    }
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (reply->property(kOversizeProperty).toBool()) {
        qCWarning(VehicleCameraControlLog) << "Camera definition larger than" << kMaxHttpDefinitionBytes << "bytes, dropped:"
                                           << reply->url().toDisplayString();
        emit dataReady(QByteArray());
        return;
    }
    QByteArray data = reply->readAll();
    if (reply->error() != QNetworkReply::NoError || status.toInt() != 200 || data.size() > kMaxHttpDefinitionBytes) {
        qCWarning(VehicleCameraControlLog) << QStringLiteral("Camera Definition (%1) download error: %2 status: %3")
                                                  .arg(reply->url().toDisplayString(), reply->errorString(), status.toString());
        emit dataReady(QByteArray());
        return;
    }
    data.append('\n');
    emit dataReady(data);
}

void VehicleCameraControl::_ftpDownloadComplete(const QString &file, const QString &errorMsg)
{
    qCDebug(VehicleCameraControlLog) << "FTP Download completed: " << file << ", " << errorMsg;
    disconnect(_ftpConnection);
    if (!errorMsg.isEmpty() || file.isEmpty()) {
        emit dataReady(QByteArray());
        return;
    }
    const QString path = ZVRCompression::decompressIfNeeded(file, QString(), false, kMaxFtpDefinitionBytes);
    if (path.isEmpty()) {
        qCWarning(VehicleCameraControlLog) << "Inflate of compressed xml failed" << file;
        emit dataReady(QByteArray());
        return;
    }
    QByteArray data;
    QString error;
    if (!QFile::exists(path)) {
        qCDebug(VehicleCameraControlLog) << "No camera definition file present after ftp download completed";
    } else if (!readCapped(path, kMaxFtpDefinitionBytes, data, error)) {
        qCWarning(VehicleCameraControlLog) << "Could not read downloaded camera definition file: " << file << error;
        data.clear();
    } else {
        _fromCache = true;
    }
    emit dataReady(data);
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
            if (readCapped(file.fileName(), kMaxFtpDefinitionBytes, content, error)) {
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
    if (!_fromCache && !_cacheFilePath.isEmpty()) {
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
    auto sender = [this](const ZVRCameraParamIO::Encoder &encode) { return _sendMavlink(encode); };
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
            _fullOptionNames[name].append(option.name);
            _fullOptionValues[name].append(value);
            if (!option.excludes.isEmpty()) {
                qCDebug(VehicleCameraControlVerboseLog) << "New exclusions:" << name << option.valueText << option.excludes;
                _optionExclusions.append(OptionRule{name, option.valueText, {}, {}, option.excludes});
            }
            for (const CameraDefinition::RangeLimit &range : option.ranges) {
                qCDebug(VehicleCameraControlVerboseLog) << "New range limit:" << name << option.valueText << range.target
                                                        << range.condition << range.optionNames << range.optionValueTexts;
                _rangeLimits.append(OptionRule{name, option.valueText, range, {}, {}});
            }
        }
        if (!parameter.options.isEmpty()) {
            metaData->setEnumInfo(_fullOptionNames.value(name), _fullOptionValues.value(name));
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
        auto *io = new ZVRCameraParamIO(this, fact, targetSystem, sender, paramIOTimings(), this);
        connect(io, &ZVRCameraParamIO::becameDone, this, &VehicleCameraControl::_paramDone);
        _paramIOByName[name] = io;
        _addFact(fact, name);
    }
    if (_paramIOByName.isEmpty()) {
        return false;
    }
    _controlSettings = definition.controlSettings;
    _addFactGroup(this, QStringLiteral("camera"));
    _processRanges();
    _activeSettingNames = _controlSettings;
    emit activeSettingsChanged();
    return true;
}

void VehicleCameraControl::_processRanges()
{
    QString error;
    for (OptionRule &rule : _rangeLimits) {
        Fact *target = _setting(rule.range.target);
        if (!target || !target->metaData()) {
            continue;
        }
        QStringList names;
        for (qsizetype i = 0; i < rule.range.optionValueTexts.size(); ++i) {
            QVariant value;
            const QString &text = rule.range.optionValueTexts.at(i);
            if (target->metaData()->convertAndValidateRaw(text, false, value, error)) {
                names.append(rule.range.optionNames.at(i));
                rule.rangeValues.append(value);
            } else {
                // Dropped with its name, so names and values stay aligned.
                qCWarning(VehicleCameraControlLog) << "Invalid roption value, name:" << rule.range.target
                                                   << " type:" << target->type() << " value:" << text << " error:" << error;
            }
        }
        rule.range.optionNames = names;
    }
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
    QStringList excluded;
    for (const OptionRule &rule : std::as_const(_optionExclusions)) {
        const ZVRCameraParamIO *io = _paramIOByName.value(rule.setting);
        if (io && io->fact()->rawValueString() == rule.optionValue) {
            excluded.append(rule.excludes);
        }
    }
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
    const auto valueOf = [this](const QString &name) -> std::optional<QString> {
        const ZVRCameraParamIO *io = _paramIOByName.value(name);
        return io ? std::optional<QString>(io->fact()->rawValueString()) : std::nullopt;
    };
    const auto concerns = [&changedName](const OptionRule &rule) {
        return rule.setting == changedName || rule.range.condition.contains(changedName);
    };

    QSet<QString> limited;
    QList<const OptionRule *> toLimit;
    for (const OptionRule &rule : std::as_const(_rangeLimits)) {
        if (limited.contains(rule.range.target) || !concerns(rule)) {
            continue;
        }
        Fact *target = _setting(rule.range.target);
        const std::optional<QString> value = valueOf(rule.setting);
        if (!target || !value || *value != rule.optionValue || !CameraDefinition::evaluateCondition(rule.range.condition, valueOf)) {
            continue;
        }
        // The first applicable limit of a target wins.
        limited.insert(rule.range.target);
        if (target->enumStrings() != rule.range.optionNames) {
            toLimit.append(&rule);
        }
    }
    QStringList toReset;
    QSet<QString> looked;
    for (const OptionRule &rule : std::as_const(_rangeLimits)) {
        const QString &target = rule.range.target;
        if (limited.contains(target) || looked.contains(target) || !concerns(rule)) {
            continue;
        }
        Fact *fact = _setting(target);
        if (!fact) {
            continue;
        }
        looked.insert(target);
        if (fact->enumStrings() != _fullOptionNames.value(target)) {
            toReset.append(target);
        }
    }
    for (const OptionRule *rule : std::as_const(toLimit)) {
        Fact *target = _setting(rule->range.target);
        target->setEnumInfo(rule->range.optionNames, rule->rangeValues);
        qCDebug(VehicleCameraControlVerboseLog) << "Limited set of options for:" << target->name() << rule->range.optionNames;
    }
    for (const QString &name : std::as_const(toReset)) {
        Fact *target = _setting(name);
        target->setEnumInfo(_fullOptionNames.value(name), _fullOptionValues.value(name));
        qCDebug(VehicleCameraControlVerboseLog) << "Restore full set of options for:" << name << _fullOptionNames.value(name);
    }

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

bool VehicleCameraControl::_sendMavlink(const ZVRCameraParamIO::Encoder &encode)
{
    const std::shared_ptr<LinkInterface> link = _vehicle ? _vehicle->primaryLink() : nullptr;
    if (!link || !link->isConnected()) {
        return false;
    }
    mavlink_message_t message{};
    encode(static_cast<uint8_t>(MAVLinkProtocol::instance()->getSystemId()), MAV_COMP_ID_MISSIONPLANNER,
           link->mavlinkChannel(), &message);
    return _vehicle->sendMessageOnLinkThreadSafe(link.get(), message);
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
