#include "CameraVideoBridge.h"

#include "MavlinkCameraControlInterface.h"
#include "Vehicle.h"
#include "ZVRCameraManager.h"
#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(CameraVideoBridgeLog, "Camera.CameraVideoBridge")

CameraVideoBridge::CameraVideoBridge(QObject *parent)
    : QObject(parent)
{
}

CameraVideoBridge::~CameraVideoBridge() = default;

void CameraVideoBridge::setRecording(bool recording)
{
    if (_recording.exchange(recording) != recording) {
        emit recordingChanged(recording);
    }
}

void CameraVideoBridge::setHasVideo(bool hasVideo)
{
    if (hasVideo != _hasVideo) {
        _hasVideo = hasVideo;
        emit hasVideoChanged();
        emit decodingChanged();
    }
}

void CameraVideoBridge::setStreamConfigured(bool configured)
{
    if (configured != _streamConfigured) {
        _streamConfigured = configured;
        emit streamConfiguredChanged();
    }
}

void CameraVideoBridge::startRecording(const QString &videoFile)
{
    qCDebug(CameraVideoBridgeLog) << "startRecording" << videoFile;
    emit startRecordingRequested(videoFile);
}

void CameraVideoBridge::stopRecording()
{
    emit stopRecordingRequested();
}

void CameraVideoBridge::reportRecordingRefused()
{
    emit recordingRefused();
}

void CameraVideoBridge::grabImage(const QString &imageFile)
{
    emit grabImageRequested(imageFile);
}

ZVRVideoStreamInfo *CameraVideoBridge::streamInfoFor(const QString &receiverName) const
{
    if (!_cameraManager) {
        return nullptr;
    }
    return receiverName == QLatin1String(kThermalReceiverName) ? _cameraManager->thermalStreamInstance()
                                                                : _cameraManager->currentStreamInstance();
}

void CameraVideoBridge::setActiveVehicle(Vehicle *vehicle)
{
    ZVRCameraManager *manager = ZVRCameraManager::of(vehicle);
    if (manager == _cameraManager) {
        return;
    }
    if (_cameraManager) {
        disconnect(_streamConnection);
        if (MavlinkCameraControlInterface *camera = _cameraManager->currentCameraInstance()) {
            camera->stopStream();
        }
    }
    _cameraManager = manager;
    if (manager) {
        _streamConnection = connect(manager, &ZVRCameraManager::streamChanged, this, &CameraVideoBridge::streamChanged);
        if (MavlinkCameraControlInterface *camera = manager->currentCameraInstance()) {
            camera->resumeStream();
        }
    }
    emit streamChanged();
}

#include "moc_CameraVideoBridge.cpp"
