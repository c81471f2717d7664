#include "ZVRDecompressDevice.h"

#include "ZVRLoggingCategory.h"

#include <archive.h>

ZVR_LOGGING_CATEGORY(ZVRDecompressDeviceLog, "Utilities.ZVRDecompressDevice")

ZVRDecompressDevice::ZVRDecompressDevice(const QString &sourcePath, QObject *parent)
    : ZVRArchiveDeviceBase(sourcePath, parent)
{
}

ZVRDecompressDevice::ZVRDecompressDevice(QIODevice *source, QObject *parent)
    : ZVRArchiveDeviceBase(source, parent)
{
}

ZVRDecompressDevice::~ZVRDecompressDevice() = default;

bool ZVRDecompressDevice::open(OpenMode mode)
{
    if (mode != QIODevice::ReadOnly) {
        setErrorString(QStringLiteral("ZVRDecompressDevice only supports ReadOnly mode"));
        return false;
    }
    if (isOpen()) {
        close();
    }
    if (!_sourcePath.isEmpty() && !initSourceFromPath()) {
        return false;
    }
    if (!initArchive() || !prepareForReading()) {
        return false;
    }
    return QIODevice::open(QIODevice::ReadOnly);
}

bool ZVRDecompressDevice::initArchive()
{
    freeArchive();
    _archive = archive_read_new();
    if (!_archive) {
        setErrorString(QStringLiteral("Failed to create archive reader"));
        return false;
    }
    archive_read_support_filter_all(_archive);
    archive_read_support_format_raw(_archive);
    return openArchive();
}

bool ZVRDecompressDevice::prepareForReading()
{
    struct archive_entry *entry = nullptr;
    if (archive_read_next_header(_archive, &entry) != ARCHIVE_OK) {
        const char *text = archive_error_string(_archive);
        setErrorString(text ? QString::fromUtf8(text) : QStringLiteral("Failed to read header"));
        freeArchive();
        return false;
    }
    _ready = true;
    captureFormatInfo();
    qCDebug(ZVRDecompressDeviceLog) << "Opened compressed stream, format:" << _formatName << "filter:" << _filterName;
    return true;
}

void ZVRDecompressDevice::resetState()
{
    ZVRArchiveDeviceBase::resetState();
    _ready = false;
}

#include "moc_ZVRDecompressDevice.cpp"
