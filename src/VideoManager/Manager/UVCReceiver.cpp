#include "UVCReceiver.h"

#include "ZVRLoggingCategory.h"

#include <QtMultimedia/QMediaDevices>

ZVR_LOGGING_CATEGORY(UVCReceiverLog, "Video.UVCReceiver")

namespace {

std::function<void()> &permissionRequest()
{
    static std::function<void()> request;
    return request;
}

} // namespace

void UVCReceiver::setPermissionRequest(std::function<void()> request)
{
    permissionRequest() = std::move(request);
}

void UVCReceiver::checkPermission()
{
    if (const std::function<void()> &request = permissionRequest()) {
        request();
        return;
    }
    // Qt 6.4 has no permission API; on Linux access to a camera is the device file's business.
    qCDebug(UVCReceiverLog) << "Camera permission granted by the system";
}

bool UVCReceiver::enabled()
{
    return !QMediaDevices::videoInputs().isEmpty();
}

QCameraDevice UVCReceiver::findCameraDevice(const QString &name)
{
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    for (const QCameraDevice &device : devices) {
        if (device.description() == name) {
            return device;
        }
    }
    qCDebug(UVCReceiverLog) << "No video input named" << name;
    return QCameraDevice();
}

bool UVCReceiver::deviceExists(const QString &name)
{
    return !findCameraDevice(name).isNull();
}

QStringList UVCReceiver::getDeviceNameList()
{
    QStringList names;
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    for (const QCameraDevice &device : devices) {
        names.append(device.description());
    }
    return names;
}
