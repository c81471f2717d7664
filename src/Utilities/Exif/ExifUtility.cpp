#include "ExifUtility.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QList>
#include <QtCore/QtEndian>

#include <libexif/exif-entry.h>
#include <libexif/exif-mem.h>
#include <libexif/exif-utils.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

ZVR_LOGGING_CATEGORY(ExifUtilityLog, "Utilities.ExifUtility")

namespace {

constexpr char kMarker = char(0xFF);
constexpr uint8_t kStartOfScan = 0xDA;
constexpr uint8_t kEndOfImage = 0xD9;
constexpr uint8_t kApp0 = 0xE0;
constexpr uint8_t kApp1 = 0xE1;
// The APP1 length field counts itself: a block longer than this does not fit one segment.
constexpr int kMaxBlockSize = 0xFFFF - 2;
// What an APP1 segment's payload starts with when it carries EXIF (XMP and others share APP1).
constexpr char kExifHeader[] = {'E', 'x', 'i', 'f', '\0', '\0'};
constexpr qsizetype kExifHeaderSize = sizeof(kExifHeader);

uint8_t byteAt(QByteArrayView buffer, qsizetype i)
{
    return uint8_t(buffer.at(i));
}

bool startsWith(QByteArrayView buffer, const char *bytes, int count)
{
    return buffer.size() >= count && std::memcmp(buffer.data(), bytes, size_t(count)) == 0;
}

bool standalone(uint8_t code)
{
    return code == 0x01 || (code >= 0xD0 && code <= 0xD7); // TEM, RSTn: no length
}

} // namespace

namespace ExifUtility {

ExifPlace findExifPlace(QByteArrayView jpeg)
{
    return findExifPlace(jpeg.size(), [jpeg](qsizetype offset, qsizetype length) {
        return offset >= jpeg.size() ? QByteArray() : jpeg.sliced(offset, std::min(length, jpeg.size() - offset)).toByteArray();
    });
}

ExifPlace findExifPlace(qsizetype size, const ReadAt &read)
{
    ExifPlace place;
    // The most a segment's header and the EXIF signature after it take.
    constexpr qsizetype kPeek = 4 + kExifHeaderSize;
    if (!startsWith(read(0, 2), "\xFF\xD8", 2)) {
        place.begin = place.end = 0;
        return place;
    }
    bool leadingApp0 = true;
    for (qsizetype p = 2; p < size;) {
        const QByteArray peek = read(p, kPeek);
        if (peek.isEmpty() || peek.at(0) != kMarker) {
            return place; // not a segment: what follows is not read as one
        }
        if (peek.size() < 2) {
            return place;
        }
        const uint8_t code = byteAt(peek, 1);
        if (code == 0xFF) {
            ++p; // fill byte
            continue;
        }
        if (code == kStartOfScan || code == kEndOfImage) {
            return place;
        }
        if (standalone(code)) {
            leadingApp0 = false;
            p += 2;
            continue;
        }
        if (peek.size() < 4) {
            return place;
        }
        const qsizetype length = qsizetype(byteAt(peek, 2)) * 256 + byteAt(peek, 3);
        if (length < 2) {
            return place;
        }
        const qsizetype end = p + 2 + length;
        if (end > size) {
            return place; // cut short: the block cannot be in it
        }
        if (code == kApp1 && length >= 2 + kExifHeaderSize && peek.size() >= kPeek
            && std::memcmp(peek.constData() + 4, kExifHeader, size_t(kExifHeaderSize)) == 0) {
            place.begin = p;
            place.end = end;
            place.found = true;
            return place;
        }
        leadingApp0 = leadingApp0 && code == kApp0;
        if (leadingApp0) {
            place.begin = place.end = end;
        }
        p = end;
    }
    return place;
}

QByteArray loadableBlock(QByteArrayView block)
{
    QByteArray out = block.toByteArray();
    constexpr qsizetype kHeader = 6; // "Exif\0\0"
    if (out.size() < kHeader + 8 || !out.startsWith(QByteArrayView("Exif\0\0", kHeader))) {
        return out;
    }
    auto *tiff = reinterpret_cast<uchar *>(out.data()) + kHeader;
    const qint64 size = out.size() - kHeader;
    const bool big = tiff[0] == 'M';
    const auto u16 = [&](qint64 at) { return big ? qFromBigEndian<quint16>(tiff + at) : qFromLittleEndian<quint16>(tiff + at); };
    const auto u32 = [&](qint64 at) { return big ? qFromBigEndian<quint32>(tiff + at) : qFromLittleEndian<quint32>(tiff + at); };
    constexpr quint16 kThumbnailOffset = 0x0201;
    constexpr quint16 kThumbnailLength = 0x0202;
    constexpr quint16 kLong = 4;
    constexpr qint64 kEntry = 12;

    qint64 ifd = u32(4);
    for (int directory = 0; directory < 2 && ifd >= 8 && ifd + 2 <= size; ++directory) {
        const qint64 count = std::min<qint64>(u16(ifd), (size - ifd - 2) / kEntry);
        qint64 offset = -1;
        qint64 length = -1;
        for (qint64 i = 0; i < count; ++i) {
            const qint64 e = ifd + 2 + i * kEntry;
            if ((u16(e) == kThumbnailOffset || u16(e) == kThumbnailLength) && u16(e + 2) == kLong && u32(e + 4) == 1) {
                (u16(e) == kThumbnailOffset ? offset : length) = u32(e + 8);
            }
        }
        const qint64 next = ifd + 2 + count * kEntry + 4 <= size ? u32(ifd + 2 + count * kEntry) : 0;
        if (offset > size || length > size || std::max<qint64>(offset, 0) + std::max<qint64>(length, 0) > size) {
            // Out go both entries; what follows them, the next directory's offset too, moves up.
            qint64 kept = 0;
            for (qint64 i = 0; i < count; ++i) {
                const qint64 e = ifd + 2 + i * kEntry;
                if (u16(e) != kThumbnailOffset && u16(e) != kThumbnailLength) {
                    std::memmove(tiff + ifd + 2 + kept * kEntry, tiff + e, kEntry);
                    ++kept;
                }
            }
            const qint64 end = ifd + 2 + kept * kEntry;
            if (end + 4 <= size) {
                if (big) {
                    qToBigEndian<quint32>(quint32(next), tiff + end);
                } else {
                    qToLittleEndian<quint32>(quint32(next), tiff + end);
                }
            }
            if (big) {
                qToBigEndian<quint16>(quint16(kept), tiff + ifd);
            } else {
                qToLittleEndian<quint16>(quint16(kept), tiff + ifd);
            }
        }
        ifd = next;
    }
    return out;
}

QByteArrayView exifBlock(QByteArrayView jpeg, const ExifPlace &place)
{
    if (!place.found || place.begin < 0 || place.end > jpeg.size() || place.end - place.begin < 4) {
        return QByteArrayView();
    }
    return jpeg.sliced(place.begin + 4, place.end - place.begin - 4);
}

bool isWritableJpeg(QByteArrayView bytes)
{
    if (startsWith(bytes, "\xFF\xD8", 2)) {
        return true;
    }
    if (startsWith(bytes, "MM\x00\x2A", 4) || startsWith(bytes, "II\x2A\x00", 4)) {
        qCWarning(ExifUtilityLog) << "TIFF/DNG format not supported for EXIF writing";
        return false;
    }
    qCWarning(ExifUtilityLog) << "Not a valid JPEG file";
    return false;
}

QByteArray app1Segment(ExifData *data)
{
    if (!data) {
        qCWarning(ExifUtilityLog) << "Null EXIF data";
        return QByteArray();
    }
    unsigned char *block = nullptr;
    unsigned int blockSize = 0;
    exif_data_save_data(data, &block, &blockSize);
    if (!block || blockSize == 0) {
        qCWarning(ExifUtilityLog) << "Failed to generate EXIF data";
        std::free(block);
        return QByteArray();
    }
    const QByteArray segment = app1Segment(QByteArrayView(reinterpret_cast<const char *>(block), qsizetype(blockSize)));
    std::free(block);
    return segment;
}

QByteArray app1Segment(QByteArrayView block)
{
    if (block.size() > kMaxBlockSize) {
        qCWarning(ExifUtilityLog) << "EXIF data of" << block.size() << "bytes does not fit a JPEG segment";
        return QByteArray();
    }
    const qsizetype length = block.size() + 2;
    QByteArray segment;
    segment.reserve(2 + length);
    segment.append(kMarker);
    segment.append(char(kApp1));
    segment.append(char((length >> 8) & 0xFF));
    segment.append(char(length & 0xFF));
    segment.append(block);
    return segment;
}

QByteArray withGpsDirectory(QByteArrayView block, ExifData *data)
{
    constexpr qsizetype kHeader = kExifHeaderSize;
    constexpr quint16 kGpsPointer = 0x8825;
    constexpr quint16 kLong = 4;
    constexpr qint64 kEntry = 12;
    if (!data || block.size() < kHeader + 8 || std::memcmp(block.data(), kExifHeader, size_t(kHeader)) != 0) {
        return QByteArray();
    }
    const bool big = block.sliced(kHeader, 4) == QByteArrayView("MM\x00\x2A", 4);
    if (!big && block.sliced(kHeader, 4) != QByteArrayView("II\x2A\x00", 4)) {
        return QByteArray();
    }
    if (big != (exif_data_get_byte_order(data) == EXIF_BYTE_ORDER_MOTOROLA)) {
        return QByteArray(); // libexif's entry bytes are in its order, copied as they are
    }

    // Offsets count from the TIFF header, after "Exif\0\0".
    QByteArray out = block.toByteArray();
    const auto at = [&out](qint64 offset) { return reinterpret_cast<uchar *>(out.data()) + kHeader + offset; };
    const auto u16 = [&](qint64 offset) { return big ? qFromBigEndian<quint16>(at(offset)) : qFromLittleEndian<quint16>(at(offset)); };
    const auto u32 = [&](qint64 offset) { return big ? qFromBigEndian<quint32>(at(offset)) : qFromLittleEndian<quint32>(at(offset)); };
    const auto put16 = [big](QByteArray &bytes, quint16 v) {
        uchar b[2];
        big ? qToBigEndian(v, b) : qToLittleEndian(v, b);
        bytes.append(reinterpret_cast<const char *>(b), 2);
    };
    const auto put32 = [big](QByteArray &bytes, quint32 v) {
        uchar b[4];
        big ? qToBigEndian(v, b) : qToLittleEndian(v, b);
        bytes.append(reinterpret_cast<const char *>(b), 4);
    };
    const auto set32 = [&](qint64 offset, quint32 v) { big ? qToBigEndian(v, at(offset)) : qToLittleEndian(v, at(offset)); };
    const auto tiffSize = [&out] { return qint64(out.size()) - kHeader; };
    const auto alignEnd = [&] {
        if (tiffSize() % 2 != 0) {
            out.append('\0'); // directories start on a word boundary
        }
    };

    const qint64 ifd0 = u32(4);
    if (ifd0 < 8 || ifd0 + 2 > tiffSize()) {
        return QByteArray();
    }
    const qint64 count = u16(ifd0);
    const qint64 ifd0End = ifd0 + 2 + count * kEntry;
    if (ifd0End + 4 > tiffSize()) {
        return QByteArray();
    }
    qint64 pointer = -1;
    for (qint64 i = 0; i < count && pointer < 0; ++i) {
        if (u16(ifd0 + 2 + i * kEntry) == kGpsPointer) {
            pointer = ifd0 + 2 + i * kEntry;
        }
    }

    // The GPS directory in tag order, then the values that do not fit an entry.
    const ExifContent *gps = data->ifd[EXIF_IFD_GPS];
    QList<const ExifEntry *> entries;
    for (unsigned i = 0; gps && i < gps->count; ++i) {
        if (gps->entries[i] && (gps->entries[i]->data || gps->entries[i]->size == 0)) {
            entries.append(gps->entries[i]);
        }
    }
    std::sort(entries.begin(), entries.end(), [](const ExifEntry *a, const ExifEntry *b) { return a->tag < b->tag; });
    alignEnd();
    const qint64 gpsAt = tiffSize();
    const qint64 valuesAt = gpsAt + 2 + qint64(entries.size()) * kEntry + 4;
    QByteArray directory;
    QByteArray values;
    put16(directory, quint16(entries.size()));
    for (const ExifEntry *e : std::as_const(entries)) {
        put16(directory, quint16(e->tag));
        put16(directory, quint16(e->format));
        put32(directory, quint32(e->components));
        if (e->size <= 4) {
            QByteArray inlined(4, '\0');
            std::memcpy(inlined.data(), e->data, e->size);
            directory.append(inlined);
        } else {
            put32(directory, quint32(valuesAt + values.size()));
            values.append(reinterpret_cast<const char *>(e->data), qsizetype(e->size));
            if (values.size() % 2 != 0) {
                values.append('\0');
            }
        }
    }
    put32(directory, 0); // no next directory
    out.append(directory).append(values);

    if (pointer >= 0) {
        const QByteArray entry = [&] {
            QByteArray bytes;
            put16(bytes, kGpsPointer);
            put16(bytes, kLong);
            put32(bytes, 1);
            put32(bytes, quint32(gpsAt));
            return bytes;
        }();
        std::memcpy(at(pointer), entry.constData(), size_t(kEntry));
        return out;
    }

    // IFD 0 with the pointer among its entries in tag order; the old one is left unreferenced.
    alignEnd();
    const qint64 newIfd0 = tiffSize();
    QByteArray moved;
    put16(moved, quint16(count + 1));
    bool placed = false;
    for (qint64 i = 0; i <= count; ++i) {
        const qint64 e = ifd0 + 2 + i * kEntry;
        if (!placed && (i == count || u16(e) > kGpsPointer)) {
            put16(moved, kGpsPointer);
            put16(moved, kLong);
            put32(moved, 1);
            put32(moved, quint32(gpsAt));
            placed = true;
        }
        if (i < count) {
            moved.append(reinterpret_cast<const char *>(at(e)), kEntry);
        }
    }
    put32(moved, u32(ifd0End)); // the next directory (IFD 1) as before
    out.append(moved);
    set32(4, quint32(newIfd0));
    return out;
}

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
    if (!isWritableJpeg(buffer)) {
        return false;
    }
    const QByteArray segment = app1Segment(data);
    if (segment.isEmpty()) {
        return false;
    }
    const ExifPlace place = findExifPlace(buffer);
    buffer.replace(place.begin, place.end - place.begin, segment);
    return true;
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
