#include "MerovoHidInput.h"

#include "MerovoDiagnostics.h"

#include <array>

namespace {

bool isControllerCandidate(const MerovoHidBackend::DeviceInfo &device)
{
    if (device.path.isEmpty()) {
        return false;
    }
    if (device.usagePage == 0) {
        return true;
    }
    return device.usagePage == 1 && (device.usage == 4 || device.usage == 5 || device.usage == 8);
}

} // namespace

MerovoHidInput::MerovoHidInput(QObject *parent)
    : QObject(parent)
{
    _pollTimer.setInterval(5);
    _pollTimer.setTimerType(Qt::PreciseTimer);
    connect(&_pollTimer, &QTimer::timeout, this, &MerovoHidInput::poll);
}

MerovoHidInput::~MerovoHidInput()
{
    stop();
}

bool MerovoHidInput::start(const QString &path, quint16 vendorId, quint16 productId, const QString &serial)
{
    stop();
    _errorString.clear();
    if (vendorId == 0 || productId == 0) {
        return false;
    }
    _device = _backendFactory ? _backendFactory() : MerovoHidBackend::create();
    if (!_device->init()) {
        _errorString = tr("Could not initialize HID input.");
        _device.reset();
        return false;
    }
    _hidInitialized = true;

    const QString wanted = _device->hidPathForJoystickPath(path);
    QString exact;
    QStringList candidates;
    const QList<MerovoHidBackend::DeviceInfo> devices = _device->enumerate(vendorId, productId);
    for (const MerovoHidBackend::DeviceInfo &device : devices) {
        if (!isControllerCandidate(device)) {
            continue;
        }
        if (!wanted.isEmpty() && device.path.compare(wanted, Qt::CaseInsensitive) == 0) {
            exact = device.path;
        }
        if (!serial.isEmpty() && (!device.hasSerial || device.serial != serial)) {
            continue;
        }
        candidates.append(device.path);
    }

    QString chosen = exact;
    if (chosen.isEmpty()) {
        if (candidates.isEmpty()) {
            return _fail(tr("The selected controller is not available through HID."));
        }
        if (candidates.size() > 1) {
            return _fail(tr("Cannot identify the selected HID controller uniquely."));
        }
        chosen = candidates.first();
    }
    if (!_device->open(chosen)) {
        return _fail(tr("Could not open the selected HID controller."));
    }
    const QByteArray descriptor = _device->reportDescriptor().left(kReadBufferSize);
    if (descriptor.isEmpty() || !_report.setDescriptor(descriptor)) {
        return _fail(tr("The controller's HID report descriptor is not supported."));
    }
    _pollTimer.start();
    return true;
}

bool MerovoHidInput::_fail(const QString &error)
{
    _errorString = error;
    stop();
    return false;
}

void MerovoHidInput::stop()
{
    _pollTimer.stop();
    if (_device) {
        _device->close();
        if (_hidInitialized) {
            _device->exit();
        }
        _device.reset();
    }
    _hidInitialized = false;
    _report.clear();
}

void MerovoHidInput::poll()
{
    if (!isOpen()) {
        return;
    }
    std::array<unsigned char, kReadBufferSize> buffer;
    for (int i = 0; i < kMaxReportsPerPoll; ++i) {
        const int read = _device->read(buffer.data(), kReadBufferSize);
        if (read < 0) {
            _errorString = tr("HID controller disconnected or input failed.");
            MerovoDiagnostics::log(QStringLiteral("hid.read"), false, 0, QStringLiteral("input_failed"));
            stop();
            emit readFailed();
            return;
        }
        if (read == 0) {
            return;
        }
        if (_report.readReport(QByteArrayView(buffer.data(), read))) {
            emit rawInputChanged(_report.axes(), _report.buttons());
        }
    }
}

#include "moc_MerovoHidInput.cpp"
