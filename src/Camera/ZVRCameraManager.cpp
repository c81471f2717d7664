#include "ZVRCameraManager.h"

#include "CameraMetaData.h"

QVariantList ZVRCameraManager::_cameraList;

ZVRCameraManager::ZVRCameraManager(Vehicle *vehicle, QObject *parent)
    : QObject(parent)
    , _vehicle(vehicle)
{
}

ZVRCameraManager::~ZVRCameraManager() = default;

QVariantList ZVRCameraManager::cameraList() const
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
