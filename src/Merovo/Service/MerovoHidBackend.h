#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>

// The HID device access the HID input needs, so tests can script devices and reports.
// The default is SDL's HID functions; one object serves one open device at a time.
class MerovoHidBackend
{
public:
    struct DeviceInfo
    {
        QString path;
        QString serial;
        bool hasSerial = false;
        quint16 usagePage = 0; // 0: not reported
        quint16 usage = 0;
    };

    virtual ~MerovoHidBackend() = default;

    virtual bool init() = 0;
    virtual void exit() = 0;
    virtual QList<DeviceInfo> enumerate(quint16 vendorId, quint16 productId) = 0;
    // The HID path that belongs to a joystick's device path; the same path when unknown.
    virtual QString hidPathForJoystickPath(const QString &joystickPath) const { return joystickPath; }
    virtual bool open(const QString &path) = 0;
    virtual bool isOpen() const = 0;
    virtual void close() = 0;
    // Empty when the descriptor cannot be read.
    virtual QByteArray reportDescriptor() = 0;
    // Never blocks: the number of bytes read, 0 with nothing waiting, negative on failure.
    virtual int read(unsigned char *buffer, int size) = 0;

    using Factory = std::function<std::unique_ptr<MerovoHidBackend>()>;
    // SDL's.
    static std::unique_ptr<MerovoHidBackend> create();
};
