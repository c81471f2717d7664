#include "MerovoSdlHidBackend.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <SDL2/SDL_hidapi.h>

namespace {

QString wideText(const wchar_t *text)
{
    return text ? QString::fromWCharArray(text) : QString();
}

// /sys/class/hidraw/hidrawN for a /dev/hidrawN path, else empty.
QString hidrawSysfsDir(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    if (!name.startsWith(QLatin1String("hidraw"))) {
        return {};
    }
    return QStringLiteral("/sys/class/hidraw/") + name;
}

} // namespace

std::unique_ptr<MerovoHidBackend> MerovoHidBackend::create()
{
    return std::make_unique<MerovoSdlHidBackend>();
}

MerovoSdlHidBackend::~MerovoSdlHidBackend()
{
    close();
}

bool MerovoSdlHidBackend::init()
{
    return SDL_hid_init() == 0;
}

void MerovoSdlHidBackend::exit()
{
    SDL_hid_exit();
}

QList<MerovoHidBackend::DeviceInfo> MerovoSdlHidBackend::enumerate(quint16 vendorId, quint16 productId)
{
    QList<DeviceInfo> devices;
    SDL_hid_device_info *list = SDL_hid_enumerate(vendorId, productId);
    for (SDL_hid_device_info *info = list; info; info = info->next) {
        DeviceInfo device;
        device.path = info->path ? QString::fromUtf8(info->path) : QString();
        device.hasSerial = info->serial_number && info->serial_number[0] != 0;
        device.serial = wideText(info->serial_number);
        device.usagePage = info->usage_page;
        device.usage = info->usage;
        devices.append(device);
    }
    SDL_hid_free_enumeration(list);
    return devices;
}

QString MerovoSdlHidBackend::hidPathForJoystickPath(const QString &joystickPath) const
{
    // /dev/input/eventN -> /sys/class/input/eventN/device/device/hidraw/hidrawM -> /dev/hidrawM
    const QString node = QFileInfo(joystickPath).fileName();
    if (!joystickPath.startsWith(QLatin1String("/dev/input/")) || node.isEmpty()) {
        return joystickPath;
    }
    const QDir hidraw(QStringLiteral("/sys/class/input/%1/device/device/hidraw").arg(node));
    const QStringList entries = hidraw.entryList({QStringLiteral("hidraw*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    return entries.size() == 1 ? QStringLiteral("/dev/") + entries.first() : joystickPath;
}

bool MerovoSdlHidBackend::open(const QString &path)
{
    close();
    _device = SDL_hid_open_path(path.toUtf8().constData(), 0);
    if (_device) {
        _path = path;
    }
    return _device != nullptr;
}

void MerovoSdlHidBackend::close()
{
    if (_device) {
        SDL_hid_close(_device);
        _device = nullptr;
    }
    _path.clear();
}

QByteArray MerovoSdlHidBackend::reportDescriptor()
{
    const QString dir = hidrawSysfsDir(_path);
    if (!_device || dir.isEmpty()) {
        return {};
    }
    QFile file(dir + QStringLiteral("/device/report_descriptor"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.read(4096);
}

int MerovoSdlHidBackend::read(unsigned char *buffer, int size)
{
    return _device ? SDL_hid_read_timeout(_device, buffer, static_cast<size_t>(size), 0) : -1;
}
