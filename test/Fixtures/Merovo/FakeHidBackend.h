#pragma once

#include "MerovoHidBackend.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QQueue>

#include <cstring>
#include <memory>

// HID devices a test plugs in: ids, enumeration details, descriptor bytes and queued input
// reports. An HID input handed factory() uses them instead of SDL's.
class FakeHidBus
{
public:
    struct Device
    {
        quint16 vendorId = 0;
        quint16 productId = 0;
        MerovoHidBackend::DeviceInfo info;
        QByteArray descriptor;
        QQueue<QByteArray> reports;
        bool openFails = false;
        bool readFails = false;
    };

    static FakeHidBus &instance()
    {
        static FakeHidBus bus;
        return bus;
    }

    static MerovoHidBackend::Factory factory();

    void reset() { *this = FakeHidBus(); }
    Device &plug(quint16 vendorId, quint16 productId, const QString &path, const QByteArray &descriptor)
    {
        Device device;
        device.vendorId = vendorId;
        device.productId = productId;
        device.info.path = path;
        device.descriptor = descriptor;
        devices.append(device);
        return devices.last();
    }
    Device *find(const QString &path)
    {
        for (Device &device : devices) {
            if (device.info.path == path) {
                return &device;
            }
        }
        return nullptr;
    }

    QList<Device> devices;
    bool initFails = false;
    int initCount = 0;
    int exitCount = 0;
    QString openedPath;
    // A joystick path the back end maps to a HID path, as the sysfs lookup does.
    QMap<QString, QString> joystickToHidPath;
};

class FakeHidBackend : public MerovoHidBackend
{
public:
    bool init() override
    {
        FakeHidBus &bus = FakeHidBus::instance();
        if (bus.initFails) {
            return false;
        }
        ++bus.initCount;
        return true;
    }
    void exit() override { ++FakeHidBus::instance().exitCount; }
    QList<DeviceInfo> enumerate(quint16 vendorId, quint16 productId) override
    {
        QList<DeviceInfo> found;
        for (const FakeHidBus::Device &device : std::as_const(FakeHidBus::instance().devices)) {
            if (device.vendorId == vendorId && device.productId == productId) {
                found.append(device.info);
            }
        }
        return found;
    }
    QString hidPathForJoystickPath(const QString &joystickPath) const override
    {
        return FakeHidBus::instance().joystickToHidPath.value(joystickPath, joystickPath);
    }
    bool open(const QString &path) override
    {
        FakeHidBus::Device *device = FakeHidBus::instance().find(path);
        if (!device || device->openFails) {
            return false;
        }
        _path = path;
        FakeHidBus::instance().openedPath = path;
        return true;
    }
    bool isOpen() const override { return !_path.isEmpty(); }
    void close() override
    {
        if (!_path.isEmpty() && FakeHidBus::instance().openedPath == _path) {
            FakeHidBus::instance().openedPath.clear();
        }
        _path.clear();
    }
    QByteArray reportDescriptor() override
    {
        FakeHidBus::Device *device = FakeHidBus::instance().find(_path);
        return device ? device->descriptor : QByteArray();
    }
    int read(unsigned char *buffer, int size) override
    {
        FakeHidBus::Device *device = FakeHidBus::instance().find(_path);
        if (!device || device->readFails) {
            return -1;
        }
        if (device->reports.isEmpty()) {
            return 0;
        }
        const QByteArray report = device->reports.dequeue();
        const int length = std::min(size, int(report.size()));
        std::memcpy(buffer, report.constData(), size_t(length));
        return length;
    }

private:
    QString _path;
};

inline MerovoHidBackend::Factory FakeHidBus::factory()
{
    return [] { return std::make_unique<FakeHidBackend>(); };
}
