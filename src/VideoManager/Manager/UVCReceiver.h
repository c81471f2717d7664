#pragma once

#include <QtCore/QStringList>
#include <QtMultimedia/QCameraDevice>

// Cameras attached to this computer. A camera is named everywhere by its description as
// the system reports it; the list is read anew on every call.
class UVCReceiver
{
public:
    UVCReceiver() = delete;

    // True when the system lists at least one video input.
    static bool enabled();
    // The first input whose description equals the name exactly; null when none does.
    static QCameraDevice findCameraDevice(const QString &name);
    static bool deviceExists(const QString &name);
    // The descriptions of all inputs in the system's order, duplicates kept.
    static QStringList getDeviceNameList();
    // Asks for camera permission where the system wants it asked; Linux grants it.
    static void checkPermission();
};
