#include "ExifUtility.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QtEndian>

#include <libexif/exif-entry.h>
#include <libexif/exif-mem.h>
#include <libexif/exif-utils.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

ZVR_LOGGING_CATEGORY(ExifUtilityLog, "Utilities.ExifUtility")

namespace {

constexpr char kMarker = char(0xFF);
constexpr uint8_t kStartOfScan = 0xDA;
constexpr uint8_t kApp1 = 0xE1;
// The APP1 length field counts itself: a block longer than this does not fit one segment.
constexpr int kMaxBlockSize = 0xFFFF - 2;

uint8_t byteAt(const QByteArray &buffer, qsizetype i)
{
    return uint8_t(buffer.at(i));
}

// Where the image's APP1 segment begins and ends; begin is -1 when there is none before the scan.
void findApp1(const QByteArray &buffer, qsizetype &begin, qsizetype &end)
{
    begin = -1;
    end = -1;
    if (buffer.size() < 6) {
        return;
    }
    qsizetype p = 2;
    while (p < buffer.size() - 3) {
        if (buffer.at(p) != kMarker) {
            ++p;
            continue;
        }
        const uint8_t code = byteAt(buffer, p + 1);
        if (code == kStartOfScan) {
            return;
        }
        const qsizetype length = qsizetype(byteAt(buffer, p + 2)) * 256 + byteAt(buffer, p + 3);
        if (code == kApp1) {
            begin = p;
            end = p + 2 + length;
            return;
        }
        p += (code >= 0xE0 && code <= 0xEF) ? 2 + length : 1;
    }
}

bool startsWith(const QByteArray &buffer, const char *bytes, int count)
{
    return buffer.size() >= count && std::memcmp(buffer.constData(), bytes, size_t(count)) == 0;
}

} // namespace

namespace ExifUtility {

ExifData *createNew()
{
    ExifMem *memory = exif_mem_new_default();
    ExifData *data = memory ? exif_data_new_mem(memory) : nullptr;
    exif_mem_unref(memory); // the block keeps its own reference
    if (!data) {
        return nullptr;
    }
    exif_data_set_option(data, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_set_data_type(data, EXIF_DATA_TYPE_COMPRESSED);
    exif_data_set_byte_order(data, EXIF_BYTE_ORDER_INTEL);
    exif_data_fix(data);
    return data;
}

bool saveToBuffer(ExifData *data, QByteArray &buffer)
{
    if (!data) {
        qCWarning(ExifUtilityLog) << "Null EXIF data";
        return false;
    }
    if (startsWith(buffer, "\xFF\xD8", 2)) {
        unsigned char *block = nullptr;
        unsigned int blockSize = 0;
        exif_data_save_data(data, &block, &blockSize);
        if (!block || blockSize == 0) {
            qCWarning(ExifUtilityLog) << "Failed to generate EXIF data";
            std::free(block);
            return false;
        }
        if (blockSize > unsigned(kMaxBlockSize)) {
            qCWarning(ExifUtilityLog) << "EXIF data of" << blockSize << "bytes does not fit a JPEG segment";
            std::free(block);
            return false;
        }
        qsizetype begin = -1;
        qsizetype end = -1;
        findApp1(buffer, begin, end);

        QByteArray result;
        result.reserve(buffer.size() + qsizetype(blockSize) + 4);
        result.append(buffer.left(2));
        result.append(kMarker);
        result.append(char(kApp1));
        result.append(char(((blockSize + 2) >> 8) & 0xFF));
        result.append(char((blockSize + 2) & 0xFF));
        result.append(reinterpret_cast<const char *>(block), qsizetype(blockSize));
        if (begin >= 1 && end > begin && end <= buffer.size()) {
            result.append(buffer.mid(end));
        } else {
            result.append(buffer.mid(2));
        }
        std::free(block);
        buffer = result;
        return true;
    }
    if (startsWith(buffer, "MM\x00\x2A", 4) || startsWith(buffer, "II\x2A\x00", 4)) {
        qCWarning(ExifUtilityLog) << "TIFF/DNG format not supported for EXIF writing";
        return false;
    }
    qCWarning(ExifUtilityLog) << "Not a valid JPEG file";
    return false;
}

QString readString(ExifData *data, ExifTag tag, ExifIfd ifd)
{
    if (!data) {
        return QString();
    }
    ExifEntry *entry = ifd >= 0 && ifd < EXIF_IFD_COUNT ? exif_content_get_entry(data->ifd[ifd], tag) : nullptr;
    for (int i = 0; !entry && i < EXIF_IFD_COUNT; ++i) {
        entry = exif_content_get_entry(data->ifd[i], tag);
    }
    if (!entry) {
        return QString();
    }
    char value[256] = {};
    exif_entry_get_value(entry, value, sizeof(value));
    return QString::fromUtf8(value, qsizetype(strnlen(value, sizeof(value)))).trimmed();
}

ExifEntry *createTag(ExifData *data, ExifIfd ifd, ExifTag tag, ExifFormat format, unsigned long components)
{
    if (!data || ifd < 0 || ifd >= EXIF_IFD_COUNT) {
        return nullptr;
    }
    ExifMem *memory = exif_mem_new_default();
    ExifEntry *entry = memory ? exif_entry_new_mem(memory) : nullptr;
    const unsigned long size = exif_format_get_size(format) * components;
    void *bytes = entry && size > 0 ? exif_mem_alloc(memory, ExifLong(size)) : nullptr;
    if (!entry || (size > 0 && !bytes)) {
        if (entry) {
            exif_entry_unref(entry);
        }
        exif_mem_unref(memory);
        return nullptr;
    }
    entry->tag = tag;
    entry->format = format;
    entry->components = components;
    entry->data = static_cast<unsigned char *>(bytes);
    entry->size = static_cast<unsigned int>(size);
    exif_content_add_entry(data->ifd[ifd], entry); // refuses a second entry of one tag
    exif_entry_unref(entry);
    exif_mem_unref(memory);
    return exif_content_get_entry(data->ifd[ifd], tag);
}

void writeGpsCoordinate(ExifEntry *entry, ExifByteOrder order, double degrees)
{
    if (!entry || !entry->data || entry->size < 24) {
        return;
    }
    if (order != EXIF_BYTE_ORDER_INTEL && order != EXIF_BYTE_ORDER_MOTOROLA) {
        return;
    }
    const double v = std::abs(degrees);
    const double d = std::trunc(v);
    const double f = (v - d) * 60.0;
    const double m = std::trunc(f);
    const double s = std::trunc(((f - m) * 60.0) * 1000.0);
    // Out of range (NaN, above 2^32) writes nothing rather than an undefined conversion.
    if (!std::isfinite(v) || d > 4294967295.0) {
        return;
    }
    const quint32 values[6] = {quint32(d), 1, quint32(m), 1, quint32(s), 1000};
    for (int i = 0; i < 6; ++i) {
        if (order == EXIF_BYTE_ORDER_INTEL) {
            qToLittleEndian(values[i], entry->data + 4 * i);
        } else {
            qToBigEndian(values[i], entry->data + 4 * i);
        }
    }
}

} // namespace ExifUtility
