#include "ZVRArchiveDeviceBase.h"

#include "ZVRLoggingCategory.h"
#include "ZVRlibarchive.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>

#include <archive.h>

ZVR_LOGGING_CATEGORY(ZVRArchiveDeviceBaseLog, "Utilities.ZVRArchiveDeviceBase")

ZVRArchiveDeviceBase::ZVRArchiveDeviceBase(const QString &sourcePath, QObject *parent)
    : QIODevice(parent)
    , _sourcePath(sourcePath)
    , _ownsSource(true)
{
}

ZVRArchiveDeviceBase::ZVRArchiveDeviceBase(QIODevice *source, QObject *parent)
    : QIODevice(parent)
    , _source(source)
{
}

ZVRArchiveDeviceBase::~ZVRArchiveDeviceBase()
{
    freeArchive();
    ZVRArchiveDeviceBase::resetState();
}

void ZVRArchiveDeviceBase::freeArchive()
{
    if (_archive) {
        archive_read_free(_archive);
        _archive = nullptr;
    }
    _client.reset();
}

void ZVRArchiveDeviceBase::resetState()
{
    _eof = false;
    _formatName.clear();
    _filterName.clear();
}

void ZVRArchiveDeviceBase::close()
{
    freeArchive();
    resetState();
    if (_ownsSource) {
        _ownedSource.reset();
        _source = nullptr;
        _resourceData.clear();
    }
    QIODevice::close();
}

bool ZVRArchiveDeviceBase::initSourceFromPath()
{
    if (_sourcePath.isEmpty()) {
        setErrorString(QStringLiteral("File path is empty"));
        return false;
    }

    if (ZVRlibarchive::isResourcePath(_sourcePath)) {
        QFile resource(_sourcePath);
        if (!resource.open(QIODevice::ReadOnly)) {
            setErrorString(QStringLiteral("Failed to open resource: ") + _sourcePath);
            return false;
        }
        _resourceData = resource.readAll();
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(_resourceData);
        if (!buffer->open(QIODevice::ReadOnly)) {
            setErrorString(QStringLiteral("Failed to open buffer for resource"));
            return false;
        }
        _ownedSource = std::move(buffer);
        _source = _ownedSource.get();
        return true;
    }

    auto file = std::make_unique<QFile>(_sourcePath);
    if (!file->open(QIODevice::ReadOnly)) {
        setErrorString(QStringLiteral("Failed to open file: ") + _sourcePath);
        return false;
    }
    _ownedSource = std::move(file);
    _source = _ownedSource.get();
    return true;
}

bool ZVRArchiveDeviceBase::openArchive()
{
    if (!_source || !_source->isOpen() || !_source->isReadable()) {
        setErrorString(QStringLiteral("Source device is not ready"));
        return false;
    }
    _client = std::make_unique<ZVRlibarchive::DeviceClient>(_source);
    if (!ZVRlibarchive::openDevice(_archive, _client.get())) {
        const char *text = archive_error_string(_archive);
        setErrorString(text ? QString::fromUtf8(text) : QString());
        freeArchive();
        return false;
    }
    return true;
}

void ZVRArchiveDeviceBase::captureFormatInfo()
{
    if (!_archive) {
        return;
    }
    const char *format = archive_format_name(_archive);
    const char *filter = archive_filter_name(_archive, 0);
    _formatName = format ? QString::fromUtf8(format) : QString();
    _filterName = filter ? QString::fromUtf8(filter) : QStringLiteral("none");
}

qint64 ZVRArchiveDeviceBase::readData(char *data, qint64 maxSize)
{
    if (!isReady()) {
        return -1;
    }
    if (_eof) {
        return 0;
    }

    // The reader decompresses straight into the caller's memory; QIODevice's own buffer
    // reads ahead. A block of our own would be allocated and copied on every call.
    qint64 count = 0;
    while (count < maxSize && !_eof && _archive) {
        const la_ssize_t n = archive_read_data(_archive, data + count, static_cast<size_t>(maxSize - count));
        if (n < 0) {
            const QString text = ZVRlibarchive::streamErrorText(_archive);
            setErrorString(text.isEmpty() ? QStringLiteral("Read error") : text);
            qCWarning(ZVRArchiveDeviceBaseLog) << "Read error:" << errorString();
            break;
        }
        if (n == 0) {
            _eof = true;
            break;
        }
        count += n;
    }

    if (count == 0) {
        return _eof ? 0 : -1;
    }
    return count;
}

qint64 ZVRArchiveDeviceBase::writeData(const char *, qint64)
{
    return -1;
}

#include "moc_ZVRArchiveDeviceBase.cpp"
