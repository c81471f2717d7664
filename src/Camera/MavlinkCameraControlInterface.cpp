#include "MavlinkCameraControlInterface.h"

#include "CameraVideoBridge.h"

#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(MavlinkCameraControlInterfaceLog, "Camera.MavlinkCameraControlInterface")

// No live-update timer, and setting names are taken exactly as the camera writes them.
MavlinkCameraControlInterface::MavlinkCameraControlInterface(Vehicle *vehicle, QObject *parent, CameraVideoBridge *video)
    : FactGroup(0, parent, true)
    , _vehicle(vehicle)
    , _video(video)
{
    qCDebug(MavlinkCameraControlInterfaceLog) << this;
}

MavlinkCameraControlInterface::~MavlinkCameraControlInterface()
{
    qCDebug(MavlinkCameraControlInterfaceLog) << this;
}

#include "moc_MavlinkCameraControlInterface.cpp"
