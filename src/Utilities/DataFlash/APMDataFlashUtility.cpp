#include "APMDataFlashUtility.h"

#include "ZVRLoggingCategory.h"

#include <cstring>

ZVR_LOGGING_CATEGORY(APMDataFlashUtilityLog, "Utilities.APMDataFlashUtility")

namespace {

template<typename T>
T readLE(const uint8_t *p)
{
    T value;
    std::memcpy(&value, p, sizeof(T));
    return value; // DataFlash is little-endian, as every host this runs on
}

float halfToFloat(uint16_t half)
{
    const uint32_t sign = uint32_t(half & 0x8000) << 16;
    const uint32_t exponent = (half >> 10) & 0x1F;
    const uint32_t mantissa = half & 0x3FF;
    uint32_t bits;
    if (exponent == 0) {
        bits = sign; // subnormals are flushed to a signed zero
    } else if (exponent == 31) {
        bits = sign | 0x7F800000u | (mantissa << 13);
    } else {
        bits = sign | ((exponent + 112) << 23) | (mantissa << 13);
    }
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

QString latin1Field(const uint8_t *p, int width)
{
    const void *nul = std::memchr(p, 0, size_t(width));
    const int length = nul ? int(static_cast<const uint8_t *>(nul) - p) : width;
    return QString::fromLatin1(reinterpret_cast<const char *>(p), length);
}

bool hasHeader(const uint8_t *data, qint64 offset)
{
    return data[offset] == APMDataFlashUtility::kHeader1 && data[offset + 1] == APMDataFlashUtility::kHeader2;
}

APMDataFlashUtility::MessageFormat readFmt(const uint8_t *record)
{
    APMDataFlashUtility::MessageFormat format;
    format.type = record[3];
    format.length = record[4];
    format.name = latin1Field(record + 5, 4);
    format.format = latin1Field(record + 9, 16);
    format.columns = latin1Field(record + 25, 64).trimmed().split(QLatin1Char(','));
    return format;
}

} // namespace

namespace APMDataFlashUtility {

int valueWidth(char formatChar)
{
    switch (formatChar) {
    case 'b': case 'B': case 'M':
        return 1;
    case 'h': case 'H': case 'g': case 'c': case 'C':
        return 2;
    case 'i': case 'I': case 'f': case 'e': case 'E': case 'L': case 'n':
        return 4;
    case 'q': case 'Q': case 'd':
        return 8;
    case 'N':
        return 16;
    case 'Z': case 'a':
        return 64;
    default:
        return 0;
    }
}

int payloadWidth(const MessageFormat &format)
{
    int width = 0;
    const int count = std::min<int>(format.format.size(), format.columns.size());
    for (int i = 0; i < count; ++i) {
        const QChar c = format.format.at(i);
        if (c.unicode() <= 255) {
            width += valueWidth(char(c.unicode()));
        }
    }
    return width;
}

QVariant parseValue(const uint8_t *data, char formatChar)
{
    switch (formatChar) {
    case 'b': return int(readLE<int8_t>(data));
    case 'B':
    case 'M': return int(readLE<uint8_t>(data));
    case 'h': return int(readLE<int16_t>(data));
    case 'H': return int(readLE<uint16_t>(data));
    case 'i': return int(readLE<int32_t>(data));
    case 'I': return uint(readLE<uint32_t>(data));
    case 'q': return qlonglong(readLE<int64_t>(data));
    case 'Q': return qulonglong(readLE<uint64_t>(data));
    case 'f': return double(readLE<float>(data));
    case 'd': return readLE<double>(data);
    case 'g': return double(halfToFloat(readLE<uint16_t>(data)));
    case 'c': return readLE<int16_t>(data) / 100.0;
    case 'C': return readLE<uint16_t>(data) / 100.0;
    case 'e': return readLE<int32_t>(data) / 100.0;
    case 'E': return readLE<uint32_t>(data) / 100.0;
    case 'L': return readLE<int32_t>(data) / 10000000.0;
    case 'n': return latin1Field(data, 4);
    case 'N': return latin1Field(data, 16);
    case 'Z': return latin1Field(data, 64);
    case 'a': return QByteArray(reinterpret_cast<const char *>(data), 64);
    default: return QVariant();
    }
}

QVariantMap parseMessage(const uint8_t *body, const MessageFormat &format)
{
    QVariantMap values;
    int offset = 0;
    const int count = std::min<int>(format.format.size(), format.columns.size());
    for (int i = 0; i < count; ++i) {
        const QChar c = format.format.at(i);
        const int width = c.unicode() <= 255 ? valueWidth(char(c.unicode())) : 0;
        if (width == 0) {
            continue;
        }
        values.insert(format.columns.at(i), parseValue(body + offset, char(c.unicode())));
        offset += width;
    }
    return values;
}

bool parseFmtMessages(const uint8_t *data, qint64 size, FormatTable &formats)
{
    formats.clear();
    if (size < 3 || !hasHeader(data, 0)) {
        return false;
    }
    qint64 offset = 0;
    while (offset + 3 <= size) {
        if (!hasHeader(data, offset)) {
            ++offset;
            continue;
        }
        const uint8_t type = data[offset + 2];
        if (type == kFmtType) {
            if (offset + kFmtLength > size) {
                break;
            }
            MessageFormat format = readFmt(data + offset);
            if (format.type == kFmtType) {
                format.length = kFmtLength; // the FMT record's own length is fixed
            }
            // A format that cannot advance the walk, or whose columns are wider than its
            // record, would loop or read outside the record: its type stays unknown.
            if (format.length < 3 || payloadWidth(format) > format.length - 3) {
                formats.remove(format.type);
            } else {
                formats.insert(format.type, format);
            }
            offset += kFmtLength;
        } else if (const auto it = formats.constFind(type); it != formats.constEnd()) {
            offset += it->length;
        } else {
            offset += 4;
        }
    }
    return !formats.isEmpty();
}

int iterateMessages(const uint8_t *data, qint64 size, const FormatTable &formats,
                    const MessageHandler &handler, const ProgressCallback &progress)
{
    Q_ASSERT(handler);
    int count = 0;
    if (formats.isEmpty()) {
        return 0;
    }
    qint64 offset = 0;
    while (offset + 3 <= size) {
        if (!hasHeader(data, offset)) {
            ++offset;
            continue;
        }
        const uint8_t type = data[offset + 2];
        const auto it = formats.constFind(type);
        if (it == formats.constEnd()) {
            offset += 3;
            continue;
        }
        const MessageFormat &format = *it; // the table is read-only during the walk: no copy per record
        const qint64 end = offset + format.length;
        if (end > size) {
            break;
        }
        const bool keepGoing = handler(type, data + offset + 3, format.length - 3, format);
        ++count;
        if (!keepGoing) {
            break;
        }
        if (progress && count % 1000 == 0) {
            progress(float(end) / float(size));
        }
        offset = end;
    }
    return count;
}

} // namespace APMDataFlashUtility
