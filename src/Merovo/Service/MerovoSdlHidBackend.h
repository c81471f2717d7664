#pragma once

#include "MerovoHidBackend.h"

struct SDL_hid_device_;

// SDL2's HID functions. SDL2 has no report-descriptor call, so the descriptor comes from
// the hidraw node's sysfs entry; a joystick's evdev path is mapped to its hidraw sibling.
class MerovoSdlHidBackend : public MerovoHidBackend
{
public:
    ~MerovoSdlHidBackend() override;

    bool init() override;
    void exit() override;
    QList<DeviceInfo> enumerate(quint16 vendorId, quint16 productId) override;
    QString hidPathForJoystickPath(const QString &joystickPath) const override;
    bool open(const QString &path) override;
    bool isOpen() const override { return _device != nullptr; }
    void close() override;
    QByteArray reportDescriptor() override;
    int read(unsigned char *buffer, int size) override;

private:
    SDL_hid_device_ *_device = nullptr;
    QString _path;
};
