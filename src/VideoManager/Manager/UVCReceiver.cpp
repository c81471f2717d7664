#include "UVCReceiver.h"

#include "ZVRLoggingCategory.h"

#include <QtMultimedia/QMediaDevices>

ZVR_LOGGING_CATEGORY(UVCReceiverLog, "Video.UVCReceiver")

void UVCReceiver::checkPermission()
{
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
