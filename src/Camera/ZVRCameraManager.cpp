#include "ZVRCameraManager.h"

#include "CameraMetaData.h"
#include "CameraVideoBridge.h"
#include "FactMetaData.h"
#include "GimbalControllerSettings.h"
#include "Joystick.h"
#include "JoystickManager.h"
#include "MavlinkCameraControlInterface.h"
#include "MultiVehicleManager.h"
#include "QmlObjectListModel.h"
#include "RequestMessageCoordinator.h"
#include "SettingsManager.h"
#include "SimulatedCameraControl.h"
#include "Vehicle.h"
#include "VehicleCameraControl.h"
#include "ZVRLoggingCategory.h"
#include "ZVRMAVLink.h"

#include <QtCore/QThread>

#include <cmath>
#include <limits>

ZVR_LOGGING_CATEGORY(ZVRCameraManagerLog, "Camera.ZVRCameraManager")

QVariantList ZVRCameraManager::_cameraList;

namespace {

constexpr qint64 kZoomFocusStepGapMs = 40;
constexpr qint64 kCameraStreamStepGapMs = 1000;
// When a component has no usable image size: 16:9, as height over width.
constexpr double kFallbackAspectRatio = 9.0 / 16.0;

// Whether a field of view, as the setting keeps it (whole degrees), is one a camera can have.
bool fovFits(const Fact *setting, double degrees)
{
    QVariant kept;
    QString error;
    if (!setting->metaData()->convertAndValidateRaw(degrees, true /* convertOnly */, kept, error)) {
        return false;
    }
    return kept.toDouble() >= 1.0 && kept.toDouble() < 180.0;
}

bool isCameraComponent(uint8_t compId)
{
    return compId == MAV_COMP_ID_AUTOPILOT1 || (compId >= MAV_COMP_ID_CAMERA && compId <= MAV_COMP_ID_CAMERA6);
}

// Decodes a payload as the library does: bytes beyond the received length read as zero.
template<typename Payload, typename Decoder>
Payload decodeCameraMessage(const mavlink_message_t &message, Decoder decode)
{
    Payload payload{};
    decode(&message, &payload);
    return payload;
}

QString componentName(uint8_t compId)
{
    return ZVRMAVLink::compIdToString(compId);
}

} // namespace

ZVRCameraManager::ZVRCameraManager(Vehicle *vehicle, QObject *parent, CameraVideoBridge *video)
    : QObject(parent ? parent : vehicle)
    , _vehicle(vehicle)
    , _video(video)
    , _cameras(new QmlObjectListModel(this))
{
    _simulatedCamera = new SimulatedCameraControl(vehicle, this, video);
    qCDebug(ZVRCameraManagerLog) << "ZVRCameraManager created" << this;
    qRegisterMetaType<CameraMetaData *>("CameraMetaData*");
    _addCameraControlToLists(_simulatedCamera);

    if (vehicle) {
        connect(vehicle, &Vehicle::initialConnectComplete, this, &ZVRCameraManager::_initialConnectCompleted,
                Qt::UniqueConnection);
        // The ids the intake below handles.
        for (const int messageId :
             {MAVLINK_MSG_ID_HEARTBEAT, MAVLINK_MSG_ID_BATTERY_STATUS, MAVLINK_MSG_ID_CAMERA_INFORMATION,
              MAVLINK_MSG_ID_CAMERA_SETTINGS, MAVLINK_MSG_ID_STORAGE_INFORMATION, MAVLINK_MSG_ID_CAMERA_CAPTURE_STATUS,
              MAVLINK_MSG_ID_VIDEO_STREAM_INFORMATION, MAVLINK_MSG_ID_VIDEO_STREAM_STATUS, MAVLINK_MSG_ID_CAMERA_FOV_STATUS,
              MAVLINK_MSG_ID_CAMERA_TRACKING_IMAGE_STATUS, MAVLINK_MSG_ID_PARAM_EXT_VALUE, MAVLINK_MSG_ID_PARAM_EXT_ACK}) {
            vehicle->subscribeMessage(messageId, this,
                                      [this](const mavlink_message_t &message) { _mavlinkMessageReceived(message); });
        }
        connect(vehicle, &Vehicle::mavCommandResult, this, &ZVRCameraManager::_infoCommandResult);
        connect(MultiVehicleManager::instance(), &MultiVehicleManager::parameterReadyVehicleAvailableChanged, this,
                &ZVRCameraManager::_vehicleReady);
    }
    connect(&_lostCameraTimer, &QTimer::timeout, this, &ZVRCameraManager::_checkForLostCameras);

    _lastZoomChangeMs = _lastFocusChangeMs = _lastCameraChangeMs = _clock.nowMs();
    _lostCameraTimer.start(_timings.lostCameraCheck);
}

void ZVRCameraManager::setClock(ZVRClock clock)
{
    _clock = std::move(clock);
    _lastZoomChangeMs = _lastFocusChangeMs = _lastCameraChangeMs = _clock.nowMs();
}

QObject *ZVRCameraManager::makeForVehicle(Vehicle *vehicle)
{
    return new ZVRCameraManager(vehicle);
}

std::function<QObject *(Vehicle *)> ZVRCameraManager::makerWithVideo(CameraVideoBridge *video)
{
    QPointer<CameraVideoBridge> bridge(video);
    return [bridge](Vehicle *vehicle) -> QObject * { return new ZVRCameraManager(vehicle, nullptr, bridge.data()); };
}

ZVRCameraManager *ZVRCameraManager::of(const Vehicle *vehicle)
{
    return vehicle ? qobject_cast<ZVRCameraManager *>(vehicle->cameraManager()) : nullptr;
}

void ZVRCameraManager::setTimings(const CameraTimings &timings)
{
    _timings = timings;
    _lostCameraTimer.setInterval(_timings.lostCameraCheck);
}

ZVRCameraManager::~ZVRCameraManager()
{
    for (const std::shared_ptr<CameraStruct> &record : std::as_const(_cameraInfoRequest)) {
        if (record) {
            record->retryTimer.stop();
            record->retryTimer.disconnect();
        }
    }
    _cameraInfoRequest.clear();
    _lostCameraTimer.stop();
    qCDebug(ZVRCameraManagerLog) << "ZVRCameraManager destroyed" << this;
}

QVariantList ZVRCameraManager::cameraList()
{
    // A failed read leaves the list empty, so the next call tries again.
    if (_cameraList.isEmpty()) {
        const QList<CameraMetaData *> cameras = CameraMetaData::parseCameraMetaData();
        for (CameraMetaData *camera : cameras) {
            _cameraList.append(QVariant::fromValue(camera));
        }
    }
    return _cameraList;
}

void ZVRCameraManager::setCurrentCamera(int index)
{
    if (index < 0 || index == _currentCamera || index >= _cameras->count()) {
        return;
    }
    _currentCamera = index;
    emit currentCameraChanged();
    emit streamChanged();
}

MavlinkCameraControlInterface *ZVRCameraManager::currentCameraInstance() const
{
    if (_currentCamera < 0 || _currentCamera >= _cameras->count()) {
        return nullptr;
    }
    return qobject_cast<MavlinkCameraControlInterface *>(_cameras->get(_currentCamera));
}

SimulatedCameraControl *ZVRCameraManager::simulatedCamera() const
{
    return _simulatedCamera.data();
}

ZVRVideoStreamInfo *ZVRCameraManager::currentStreamInstance() const
{
    MavlinkCameraControlInterface *camera = currentCameraInstance();
    return camera ? camera->currentStreamInstance() : nullptr;
}

ZVRVideoStreamInfo *ZVRCameraManager::thermalStreamInstance() const
{
    MavlinkCameraControlInterface *camera = currentCameraInstance();
    return camera ? camera->thermalStreamInstance() : nullptr;
}

void ZVRCameraManager::_initialConnectCompleted()
{
    _initialConnectComplete = true;
}

void ZVRCameraManager::_addCameraControlToLists(MavlinkCameraControlInterface *camera)
{
    const bool simulated = camera == _simulatedCamera;
    qCDebug(ZVRCameraManagerLog) << (simulated ? "Adding simulated camera to list"
                                               : "Adding real camera to list - simulated camera will be removed if present");
    _cameras->append(camera);
    _cameraLabels.append(camera->modelName());
    emit camerasChanged();
    emit cameraLabelsChanged();
    if (_cameras->count() == 2 && _simulatedCamera && _cameras->get(0) == _simulatedCamera) {
        _cameras->removeAt(0);
        _cameraLabels.removeAt(0);
        emit camerasChanged();
        emit cameraLabelsChanged();
        emit currentCameraChanged();
    }
}

MavlinkCameraControlInterface *ZVRCameraManager::_findCamera(int compId) const
{
    for (int i = 0; i < _cameras->count(); i++) {
        auto *camera = qobject_cast<MavlinkCameraControlInterface *>(_cameras->get(i));
        if (!camera) {
            qCCritical(ZVRCameraManagerLog) << "Invalid MavlinkCameraControlInterface instance";
            continue;
        }
        if (camera->componentId() == compId) {
            return camera;
        }
    }
    return nullptr;
}

ZVRCameraManager::CameraStruct *ZVRCameraManager::_record(uint8_t compId) const
{
    return _cameraInfoRequest.value(QString::number(compId)).get();
}

void ZVRCameraManager::_mavlinkMessageReceived(const mavlink_message_t &message)
{
    if (!_initialConnectComplete || !_vehicle || message.sysid != _vehicle->id() || !isCameraComponent(message.compid)) {
        return;
    }
    // The simulated camera has component id 0, so it never receives messages.
    const auto forward = [this, &message](auto handle) {
        if (MavlinkCameraControlInterface *camera = _findCamera(message.compid)) {
            handle(camera);
        }
    };
    switch (message.msgid) {
    case MAVLINK_MSG_ID_HEARTBEAT:
        _handleHeartbeat(message);
        break;
    case MAVLINK_MSG_ID_BATTERY_STATUS:
        forward([&](MavlinkCameraControlInterface *camera) {
            camera->handleBatteryStatus(decodeCameraMessage<mavlink_battery_status_t>(message, mavlink_msg_battery_status_decode));
        });
        break;
    case MAVLINK_MSG_ID_CAMERA_INFORMATION:
        _handleCameraInfo(message);
        break;
    case MAVLINK_MSG_ID_CAMERA_SETTINGS:
        _handleCameraSettings(message);
        break;
    case MAVLINK_MSG_ID_STORAGE_INFORMATION:
        forward([&](MavlinkCameraControlInterface *camera) {
            camera->handleStorageInformation(
                decodeCameraMessage<mavlink_storage_information_t>(message, mavlink_msg_storage_information_decode));
        });
        break;
    case MAVLINK_MSG_ID_CAMERA_CAPTURE_STATUS:
        forward([&](MavlinkCameraControlInterface *camera) {
            camera->handleCameraCaptureStatus(
                decodeCameraMessage<mavlink_camera_capture_status_t>(message, mavlink_msg_camera_capture_status_decode));
        });
        break;
    case MAVLINK_MSG_ID_VIDEO_STREAM_INFORMATION:
        forward([&](MavlinkCameraControlInterface *camera) {
            camera->handleVideoStreamInformation(
                decodeCameraMessage<mavlink_video_stream_information_t>(message, mavlink_msg_video_stream_information_decode));
            emit streamChanged();
        });
        break;
    case MAVLINK_MSG_ID_VIDEO_STREAM_STATUS:
        forward([&](MavlinkCameraControlInterface *camera) {
            camera->handleVideoStreamStatus(
                decodeCameraMessage<mavlink_video_stream_status_t>(message, mavlink_msg_video_stream_status_decode));
        });
        break;
    case MAVLINK_MSG_ID_CAMERA_FOV_STATUS:
        _handleCameraFovStatus(message);
        break;
    case MAVLINK_MSG_ID_CAMERA_TRACKING_IMAGE_STATUS:
        forward([&](MavlinkCameraControlInterface *camera) {
            camera->handleTrackingImageStatus(decodeCameraMessage<mavlink_camera_tracking_image_status_t>(
                message, mavlink_msg_camera_tracking_image_status_decode));
        });
        break;
    case MAVLINK_MSG_ID_PARAM_EXT_VALUE:
        forward([&](MavlinkCameraControlInterface *camera) {
            camera->handleParamExtValue(decodeCameraMessage<mavlink_param_ext_value_t>(message, mavlink_msg_param_ext_value_decode));
        });
        break;
    case MAVLINK_MSG_ID_PARAM_EXT_ACK:
        forward([&](MavlinkCameraControlInterface *camera) {
            camera->handleParamExtAck(decodeCameraMessage<mavlink_param_ext_ack_t>(message, mavlink_msg_param_ext_ack_decode));
        });
        break;
    default:
        break;
    }
}

// ---- Discovery

int ZVRCameraManager::infoRetryDelayMs(int retryCountBefore, const CameraTimings &timings)
{
    if (retryCountBefore <= 0 || retryCountBefore % 2 == 0) {
        return 0;
    }
    return static_cast<int>(timings.infoRetryBase.count()) << ((retryCountBefore + 1) / 2);
}

void ZVRCameraManager::_handleHeartbeat(const mavlink_message_t &message)
{
    const QString key = QString::number(message.compid);
    if (!_cameraInfoRequest.contains(key)) {
        qCDebug(ZVRCameraManagerLog) << "Heartbeat from" << componentName(message.compid);
        auto record = std::make_shared<CameraStruct>();
        record->compID = message.compid;
        record->autopilotComponent = message.compid == MAV_COMP_ID_AUTOPILOT1;
        record->lastHeartbeatMs = _clock.nowMs();
        record->lastInfoRequestMs = _clock.nowMs();
        record->retryTimer.setSingleShot(true);
        qCDebug(ZVRCameraManagerLog) << "Camera record created for" << componentName(message.compid);
        _cameraInfoRequest.insert(key, record);
        _requestCameraInfo(record.get());
        return;
    }
    CameraStruct *record = _cameraInfoRequest.value(key).get();
    if (!record) {
        qCWarning(ZVRCameraManagerLog) << key << "is null";
        return;
    }
    if (record->infoReceived) {
        record->lastHeartbeatMs = _clock.nowMs();
        return;
    }
    const int limit = maxInfoAttempts(record->autopilotComponent, _timings);
    if (record->autopilotComponent && record->retryCount >= limit) {
        record->lastHeartbeatMs = _clock.nowMs();
        return;
    }
    if (_sinceMs(record->lastHeartbeatMs) > _timings.silent.count()) {
        qCDebug(ZVRCameraManagerLog) << "Camera" << componentName(record->compID)
                                     << "reappeared after being silent. Resetting retry count and requesting info.";
        record->retryCount = 0;
        record->retryTimer.stop();
        record->lastHeartbeatMs = _clock.nowMs();
        _requestCameraInfo(record);
        return;
    }
    if (record->retryCount < limit && _sinceMs(record->lastInfoRequestMs) > _timings.heartbeatRequestGap.count()) {
        _requestCameraInfo(record);
        record->retryCount++;
    }
    record->lastHeartbeatMs = _clock.nowMs();
}

void ZVRCameraManager::_requestCameraInfo(CameraStruct *record)
{
    const uint8_t compId = record->compID;
    if (record->retryCount >= maxInfoAttempts(record->autopilotComponent, _timings)) {
        qCDebug(ZVRCameraManagerLog) << "Giving up requesting camera info after" << record->retryCount
                                     << "attempts for compId" << componentName(compId);
        return;
    }
    record->lastInfoRequestMs = _clock.nowMs();
    if (record->retryCount % 2 == 0) {
        qCDebug(ZVRCameraManagerLog) << "Using MAV_CMD_REQUEST_MESSAGE:CAMERA_INFORMATION for compId" << componentName(compId);
        const QPointer<ZVRCameraManager> self(this);
        _vehicle->requestMessage(compId, MAVLINK_MSG_ID_CAMERA_INFORMATION,
                                 [self, compId](MAV_RESULT result, int failureCode, const mavlink_message_t &) {
                                     // The message itself arrives through the message filter.
                                     if (!self || result == MAV_RESULT_ACCEPTED) {
                                         return;
                                     }
                                     CameraStruct *current = self->_record(compId);
                                     if (!current) {
                                         qCDebug(ZVRCameraManagerLog) << "Camera info request callback for removed camera. compId"
                                                                      << componentName(compId);
                                         return;
                                     }
                                     qCDebug(ZVRCameraManagerLog)
                                         << "MAV_CMD_REQUEST_MESSAGE:MAVLINK_MSG_ID_CAMERA_INFORMATION failed. compId"
                                         << componentName(compId) << "Result:" << ZVRMAVLink::mavResultToString(result)
                                         << "FailureCode:"
                                         << RequestMessageCoordinator::failureCodeToString(
                                                static_cast<VehicleTypes::RequestMessageResultHandlerFailureCode_t>(failureCode))
                                         << "retryCount:" << current->retryCount;
                                     self->_handleCameraInfoRetry(compId);
                                 });
    } else {
        qCDebug(ZVRCameraManagerLog) << "Using MAV_CMD_REQUEST_CAMERA_INFORMATION for compId" << componentName(compId);
        // Its result comes back through the vehicle's command results (_infoCommandResult).
        _vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_REQUEST_CAMERA_INFORMATION)
                                  .to(compId)
                                  .params(1.0f)
                                  .quiet());
    }
}

void ZVRCameraManager::_infoCommandResult(int vehicleId, int component, int command, int result, int failureCode)
{
    if (command != MAV_CMD_REQUEST_CAMERA_INFORMATION || !_vehicle || vehicleId != _vehicle->id()
        || result == MAV_RESULT_ACCEPTED || result == MAV_RESULT_IN_PROGRESS) {
        return;
    }
    const auto compId = static_cast<uint8_t>(component);
    CameraStruct *record = _record(compId);
    if (!record) {
        qCDebug(ZVRCameraManagerLog) << "Camera info request callback for removed camera. compId" << componentName(compId);
        return;
    }
    if (record->infoReceived) {
        return;
    }
    qCDebug(ZVRCameraManagerLog) << "MAV_CMD_REQUEST_CAMERA_INFORMATION failed. compId" << componentName(compId)
                                 << "Result:" << ZVRMAVLink::mavResultToString(static_cast<uint8_t>(result))
                                 << "FailureCode:" << failureCode << "retryCount:" << record->retryCount;
    _handleCameraInfoRetry(compId);
}

void ZVRCameraManager::_handleCameraInfoRetry(uint8_t compId)
{
    CameraStruct *record = _record(compId);
    if (!record) {
        qCDebug(ZVRCameraManagerLog) << "manager is unavailable for compId" << componentName(compId);
        return;
    }
    const int before = record->retryCount;
    record->retryCount = before + 1;
    const int delay = infoRetryDelayMs(before, _timings);
    if (delay == 0) {
        _requestCameraInfo(record);
        return;
    }
    qCDebug(ZVRCameraManagerLog) << "Waiting" << delay / 1000 << "seconds before retry for compId" << componentName(compId);
    record->retryTimer.stop();
    record->retryTimer.disconnect();
    const QPointer<ZVRCameraManager> self(this);
    connect(&record->retryTimer, &QTimer::timeout, this, [self, compId] {
        if (self) {
            if (CameraStruct *current = self->_record(compId)) {
                self->_requestCameraInfo(current);
            }
        }
    });
    record->retryTimer.start(delay);
}

void ZVRCameraManager::_handleCameraInfo(const mavlink_message_t &message)
{
    const uint8_t compId = message.compid;
    CameraStruct *record = _record(compId);
    if (!record) {
        qCDebug(ZVRCameraManagerLog) << "Ignoring - Camera info not requested for component" << componentName(compId);
        return;
    }
    if (record->infoReceived) {
        qCDebug(ZVRCameraManagerLog) << "Ignoring - Already received camera info for component" << componentName(compId);
        return;
    }
    const auto info = decodeCameraMessage<mavlink_camera_information_t>(message, mavlink_msg_camera_information_decode);
    const char *model = reinterpret_cast<const char *>(info.model_name);
    qCDebug(ZVRCameraManagerLog) << "Camera information received from" << componentName(compId) << "Model:"
                                 << QString::fromUtf8(model, static_cast<qsizetype>(qstrnlen(model, sizeof(info.model_name))));
    qCDebug(ZVRCameraManagerLog) << "Creating MavlinkCameraControlInterface for camera";
    _addCameraControlToLists(new VehicleCameraControl(&info, _vehicle, compId, this, _timings, _video));
    record->infoReceived = true;
    record->retryCount = 0;
    record->retryTimer.stop();
    qCDebug(ZVRCameraManagerLog) << "Success for compId" << componentName(compId) << "- reset retry counter";
    double ratio = std::numeric_limits<double>::quiet_NaN();
    if (info.resolution_h != 0 && info.resolution_v != 0) {
        ratio = static_cast<double>(info.resolution_v) / info.resolution_h;
    } else if (info.sensor_size_h > 0.0f && info.sensor_size_v > 0.0f) {
        ratio = static_cast<double>(info.sensor_size_v) / info.sensor_size_h;
    }
    _aspectRatios.insert(compId, ratio);
}

void ZVRCameraManager::_checkForLostCameras()
{
    QStringList lost;
    for (auto it = _cameraInfoRequest.cbegin(); it != _cameraInfoRequest.cend(); ++it) {
        if (it.value() && it.value()->infoReceived && _sinceMs(it.value()->lastHeartbeatMs) > _timings.silent.count()) {
            lost.append(it.key());
        }
    }
    bool removed = false;
    for (const QString &key : std::as_const(lost)) {
        const std::shared_ptr<CameraStruct> record = _cameraInfoRequest.take(key);
        record->retryTimer.stop();
        if (MavlinkCameraControlInterface *camera = _findCamera(record->compID)) {
            const int index = _cameras->indexOf(camera);
            qCDebug(ZVRCameraManagerLog) << "Removing lost camera" << componentName(record->compID);
            _cameraLabels.removeAt(index);
            _cameras->removeAt(index);
            camera->deleteLater();
            removed = true;
        }
    }
    if (!removed) {
        return;
    }
    if (_cameras->count() == 0 && _simulatedCamera) {
        _addCameraControlToLists(_simulatedCamera);
    }
    emit cameraLabelsChanged();
    emit camerasChanged();
    if (_currentCamera != 0) {
        _currentCamera = 0;
        emit currentCameraChanged();
    }
    emit streamChanged();
}

// ---- Zoom and field of view

void ZVRCameraManager::_handleCameraSettings(const mavlink_message_t &message)
{
    const auto settings = decodeCameraMessage<mavlink_camera_settings_t>(message, mavlink_msg_camera_settings_decode);
    if (MavlinkCameraControlInterface *camera = _findCamera(message.compid)) {
        camera->handleCameraSettings(settings);
    }
    // Cameras without zoom send NaN, and a level outside int range has no integer part.
    const double level = std::trunc(static_cast<double>(settings.zoomLevel));
    if (std::isfinite(level) && level >= std::numeric_limits<int>::min() && level <= std::numeric_limits<int>::max()) {
        const int zoom = static_cast<int>(level);
        if (QThread::currentThread() != thread()) {
            QMetaObject::invokeMethod(this, [this, zoom] { _setCurrentZoomLevel(zoom); }, Qt::QueuedConnection);
        } else {
            _setCurrentZoomLevel(zoom);
        }
    }
    requestCameraFovForComp(message.compid);
}

void ZVRCameraManager::_setCurrentZoomLevel(int level)
{
    if (level != _currentZoomLevel) {
        _currentZoomLevel = level;
        emit currentZoomLevelChanged();
    }
}

void ZVRCameraManager::requestCameraFovForComp(int compId)
{
    if (!_vehicle) {
        qCWarning(ZVRCameraManagerLog) << "requestCameraFovForComp: vehicle is null";
        return;
    }
    _vehicle->requestMessage(compId, MAVLINK_MSG_ID_CAMERA_FOV_STATUS,
                             [](MAV_RESULT result, int failureCode, const mavlink_message_t &message) {
                                 if (result != MAV_RESULT_ACCEPTED) {
                                     qCDebug(ZVRCameraManagerLog) << "CAMERA_FOV_STATUS request failed, result:" << result
                                                                  << "failure:" << failureCode;
                                 } else if (message.msgid != MAVLINK_MSG_ID_CAMERA_FOV_STATUS) {
                                     qCDebug(ZVRCameraManagerLog) << "Unexpected msg id:" << message.msgid;
                                 }
                             });
}

void ZVRCameraManager::_handleCameraFovStatus(const mavlink_message_t &message)
{
    const auto fov = decodeCameraMessage<mavlink_camera_fov_status_t>(message, mavlink_msg_camera_fov_status_decode);
    const double hfov = fov.hfov;
    if (!std::isfinite(hfov) || hfov <= 0.0 || hfov >= 180.0) {
        return;
    }
    double ratio = _aspectRatios.value(message.compid, std::numeric_limits<double>::quiet_NaN());
    if (!std::isfinite(ratio) || ratio <= 0.0) {
        ratio = kFallbackAspectRatio;
    }
    const double vfov = 2.0 * std::atan(std::tan(hfov * M_PI / 180.0 / 2.0) * ratio) * 180.0 / M_PI;
    if (!std::isfinite(vfov) || vfov <= 0.0 || vfov >= 180.0) {
        qCWarning(ZVRCameraManagerLog) << "Invalid calculated VFOV:" << vfov << "hfov:" << hfov << "aspect:" << ratio
                                       << "compId:" << message.compid;
        return;
    }
    GimbalControllerSettings *settings = SettingsManager::instance()->gimbalControllerSettings();
    // The settings keep whole degrees: a view that would be kept as none or as a half turn (a
    // random payload, a camera's odd image size) moves the gimbal nowhere on a click, and
    // never replaces what the user has.
    if (!fovFits(settings->cameraHFov(), hfov) || !fovFits(settings->cameraVFov(), vfov)) {
        qCWarning(ZVRCameraManagerLog) << "Ignoring field of view hfov:" << hfov << "vfov:" << vfov
                                       << "compId:" << message.compid;
        return;
    }
    settings->cameraHFov()->setRawValue(hfov);
    settings->cameraVFov()->setRawValue(vfov);
}


// ---- Joystick actions

void ZVRCameraManager::_vehicleReady(bool ready)
{
    qCDebug(ZVRCameraManagerLog) << "_vehicleReady(" << ready << ")";
    if (!ready || MultiVehicleManager::instance()->activeVehicle() != _vehicle) {
        return;
    }
    JoystickManager *joysticks = JoystickManager::instance();
    _activeJoystickChanged(joysticks->activeJoystick());
    connect(joysticks, &JoystickManager::activeJoystickChanged, this, &ZVRCameraManager::_activeJoystickChanged,
            Qt::UniqueConnection);
}

void ZVRCameraManager::_activeJoystickChanged(Joystick *joystick)
{
    qCDebug(ZVRCameraManagerLog) << "Joystick changed";
    if (_activeJoystick) {
        disconnect(_activeJoystick, nullptr, this, nullptr);
    }
    _activeJoystick = joystick;
    if (!joystick) {
        return;
    }
    connect(joystick, &Joystick::stepZoom, this, &ZVRCameraManager::_stepZoom, Qt::UniqueConnection);
    connect(joystick, &Joystick::startContinuousZoom, this, &ZVRCameraManager::_startZoom, Qt::UniqueConnection);
    connect(joystick, &Joystick::stopContinuousZoom, this, &ZVRCameraManager::_stopZoom, Qt::UniqueConnection);
    connect(joystick, &Joystick::stepFocus, this, &ZVRCameraManager::_stepFocus, Qt::UniqueConnection);
    connect(joystick, &Joystick::startContinuousFocus, this, &ZVRCameraManager::_startFocus, Qt::UniqueConnection);
    connect(joystick, &Joystick::stopContinuousFocus, this, &ZVRCameraManager::_stopFocus, Qt::UniqueConnection);
    connect(joystick, &Joystick::stepCamera, this, &ZVRCameraManager::_stepCamera, Qt::UniqueConnection);
    connect(joystick, &Joystick::stepStream, this, &ZVRCameraManager::_stepStream, Qt::UniqueConnection);
    connect(joystick, &Joystick::triggerCamera, this, &ZVRCameraManager::_triggerCamera, Qt::UniqueConnection);
    connect(joystick, &Joystick::startVideoRecord, this, &ZVRCameraManager::_startVideoRecording, Qt::UniqueConnection);
    connect(joystick, &Joystick::stopVideoRecord, this, &ZVRCameraManager::_stopVideoRecording, Qt::UniqueConnection);
    connect(joystick, &Joystick::toggleVideoRecord, this, &ZVRCameraManager::_toggleVideoRecording, Qt::UniqueConnection);
}

bool ZVRCameraManager::_stepAccepted(qint64 &lastStepMs, qint64 gapMs)
{
    if (_sinceMs(lastStepMs) <= gapMs) {
        return false;
    }
    lastStepMs = _clock.nowMs();
    return true;
}

void ZVRCameraManager::_stepZoom(int direction)
{
    if (!_stepAccepted(_lastZoomChangeMs, kZoomFocusStepGapMs)) {
        return;
    }
    qCDebug(ZVRCameraManagerLog) << "Step Camera Zoom" << direction;
    if (MavlinkCameraControlInterface *camera = currentCameraInstance()) {
        camera->stepZoom(direction);
    }
}

void ZVRCameraManager::_startZoom(int direction)
{
    qCDebug(ZVRCameraManagerLog) << "Start Camera Zoom" << direction;
    if (MavlinkCameraControlInterface *camera = currentCameraInstance()) {
        camera->startZoom(direction);
    }
}

void ZVRCameraManager::_stopZoom()
{
    qCDebug(ZVRCameraManagerLog) << "Stop Camera Zoom";
    if (MavlinkCameraControlInterface *camera = currentCameraInstance()) {
        camera->stopZoom();
    }
}

void ZVRCameraManager::_stepFocus(int direction)
{
    if (!_stepAccepted(_lastFocusChangeMs, kZoomFocusStepGapMs)) {
        return;
    }
    qCDebug(ZVRCameraManagerLog) << "Step Camera Focus" << direction;
    if (MavlinkCameraControlInterface *camera = currentCameraInstance()) {
        camera->stepFocus(direction);
    }
}

void ZVRCameraManager::_startFocus(int direction)
{
    qCDebug(ZVRCameraManagerLog) << "Start Camera Focus" << direction;
    if (MavlinkCameraControlInterface *camera = currentCameraInstance()) {
        camera->startFocus(direction);
    }
}

void ZVRCameraManager::_stopFocus()
{
    qCDebug(ZVRCameraManagerLog) << "Stop Camera Focus";
    if (MavlinkCameraControlInterface *camera = currentCameraInstance()) {
        camera->stopFocus();
    }
}

void ZVRCameraManager::_stepCamera(int direction)
{
    if (!_stepAccepted(_lastCameraChangeMs, kCameraStreamStepGapMs)) {
        return;
    }
    qCDebug(ZVRCameraManagerLog) << "Step Camera" << direction;
    const int count = _cameras->count();
    int index = _currentCamera + direction;
    if (index < 0) {
        index = count - 1;
    } else if (index >= count) {
        index = 0;
    }
    setCurrentCamera(index);
}

void ZVRCameraManager::_stepStream(int direction)
{
    if (!_stepAccepted(_lastCameraChangeMs, kCameraStreamStepGapMs)) {
        return;
    }
    qCDebug(ZVRCameraManagerLog) << "Step Camera Stream" << direction;
    MavlinkCameraControlInterface *camera = currentCameraInstance();
    if (!camera || !camera->streams()) {
        return;
    }
    const int count = camera->streams()->count();
    int index = camera->currentStream() + direction;
    if (index < 0) {
        index = count - 1;
    } else if (index >= count) {
        index = 0;
    }
    camera->setCurrentStream(index);
}

void ZVRCameraManager::_triggerCamera()
{
    if (MavlinkCameraControlInterface *camera = currentCameraInstance()) {
        camera->takePhoto();
    }
}

void ZVRCameraManager::_startVideoRecording()
{
    if (MavlinkCameraControlInterface *camera = currentCameraInstance()) {
        camera->startVideoRecording();
    }
}

void ZVRCameraManager::_stopVideoRecording()
{
    if (MavlinkCameraControlInterface *camera = currentCameraInstance()) {
        camera->stopVideoRecording();
    }
}

void ZVRCameraManager::_toggleVideoRecording()
{
    if (MavlinkCameraControlInterface *camera = currentCameraInstance()) {
        camera->toggleVideoRecording();
    }
}

#include "moc_ZVRCameraManager.cpp"
