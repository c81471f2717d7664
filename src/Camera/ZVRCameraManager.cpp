#include "ZVRCameraManager.h"

#include "CameraMetaData.h"
#include "MavlinkCameraControlInterface.h"
#include "QmlObjectListModel.h"

QVariantList ZVRCameraManager::_cameraList;

ZVRCameraManager::ZVRCameraManager(Vehicle *vehicle, QObject *parent)
    : QObject(parent)
    , _vehicle(vehicle)
    , _cameras(new QmlObjectListModel(this))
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

void ZVRCameraManager::addCamera(MavlinkCameraControlInterface *camera)
{
    if (!camera || _cameras->contains(camera)) {
        return;
    }
    camera->setParent(this);
    const bool wasEmpty = _cameras->count() == 0;
    _cameras->append(camera);
    _cameraLabels.append(camera->modelName());
    emit camerasChanged();
    emit cameraLabelsChanged();
    if (wasEmpty) {
        emit currentCameraChanged();
        emit streamChanged();
    }
}

#include "moc_ZVRCameraManager.cpp"
