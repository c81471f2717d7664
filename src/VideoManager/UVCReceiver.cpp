#include "UVCReceiver.h"

#include "ZVRLoggingCategory.h"

#include <QtMultimedia/QMediaDevices>

ZVR_LOGGING_CATEGORY(UVCReceiverLog, "Video.UVCReceiver")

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
