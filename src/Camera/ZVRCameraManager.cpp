#include "ZVRCameraManager.h"

ZVRCameraManager::ZVRCameraManager(Vehicle *vehicle, QObject *parent)
    : QObject(parent)
    , _vehicle(vehicle)
{
}

ZVRCameraManager::~ZVRCameraManager() = default;
