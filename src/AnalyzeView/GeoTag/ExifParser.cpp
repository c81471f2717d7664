#include "ExifParser.h"

#include "ExifUtility.h"
#include "ZVRLoggingCategory.h"

#include <libexif/exif-utils.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

ZVR_LOGGING_CATEGORY(ExifParserLog, "AnalyzeView.ExifParser")

namespace {

struct ExifDataUnref
{
    void operator()(ExifData *data) const { exif_data_unref(data); }
};
using ExifDataPtr = std::unique_ptr<ExifData, ExifDataUnref>;

ExifDataPtr load(QByteArrayView bytes)
{
    ExifDataPtr data(exif_data_new());
    if (data) {
        exif_data_load_data(data.get(), reinterpret_cast<const unsigned char *>(bytes.data()), unsigned(bytes.size()));
    }
    return data;
}

// The block as the camera wrote it: libexif by default drops the tags it does not know and adds
// the ones the standard asks for, which would change more of the photo than its position.
ExifDataPtr loadUnchanged(QByteArrayView block)
{
    ExifDataPtr data(exif_data_new());
    if (data && !block.isEmpty()) {
        exif_data_unset_option(data.get(), EXIF_DATA_OPTION_IGNORE_UNKNOWN_TAGS);
        exif_data_unset_option(data.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
        const QByteArray loadable = ExifUtility::loadableBlock(block);
        exif_data_load_data(data.get(), reinterpret_cast<const unsigned char *>(loadable.data()), unsigned(loadable.size()));
    }
    return data;
}

bool fits(const ExifEntry *entry, unsigned int size)
{
    return entry && entry->data && entry->size >= size;
}

bool hasShape(const ExifEntry *entry, ExifFormat format, unsigned long components)
{
    return entry->format == format && entry->components == components
        && fits(entry, exif_format_get_size(format) * unsigned(components));
}

// The GPS entry of the tag in the format and count written here. One of another shape (degrees
// as text, two rationals, a one-letter reference) is replaced: values written into it in place
// read back as something else. libexif declares the GPS tag numbers as plain integers.
ExifEntry *gpsEntry(ExifData *data, int tag, ExifFormat format, unsigned long components)
{
    ExifContent *gps = data->ifd[EXIF_IFD_GPS];
    while (ExifEntry *entry = exif_content_get_entry(gps, ExifTag(tag))) {
        if (hasShape(entry, format, components)) {
            return entry;
        }
        exif_content_remove_entry(gps, entry);
    }
    return ExifUtility::createTag(data, EXIF_IFD_GPS, ExifTag(tag), format, components);
}

// The GPS entry of the tag when it has the shape given, else null.
const ExifEntry *shapedGpsEntry(ExifData *data, int tag, ExifFormat format, unsigned long components)
{
    const ExifEntry *entry = exif_content_get_entry(data->ifd[EXIF_IFD_GPS], ExifTag(tag));
    return entry && hasShape(entry, format, components) ? entry : nullptr;
}

// Degrees, minutes and seconds as three rationals, signed by the reference letter; NaN when
// either entry is missing, of another shape or holds no number.
double readCoordinate(ExifData *data, int refTag, int valueTag, char negative, char positive, ExifByteOrder order)
{
    const ExifEntry *ref = shapedGpsEntry(data, refTag, EXIF_FORMAT_ASCII, 2);
    const ExifEntry *value = shapedGpsEntry(data, valueTag, EXIF_FORMAT_RATIONAL, 3);
    if (!ref || !value || (char(ref->data[0]) != negative && char(ref->data[0]) != positive)) {
        return std::nan("");
    }
    double degrees = 0.0;
    for (int i = 0; i < 3; ++i) {
        const ExifRational part = exif_get_rational(value->data + 8 * i, order);
        if (part.denominator == 0) {
            return std::nan("");
        }
        degrees += double(part.numerator) / double(part.denominator) / std::pow(60.0, i);
    }
    return char(ref->data[0]) == negative ? -degrees : degrees;
}

// The image's block (from its EXIF segment), or a new one, carrying the tag's position; null
// when none can be made.
ExifDataPtr tagged(QByteArrayView block, const GeoTagData &tag)
{
    ExifDataPtr data = loadUnchanged(block);
    if (!data) {
        data.reset(ExifUtility::createNew());
    }
    if (!data) {
        qCWarning(ExifParserLog) << "Failed to create EXIF data";
        return data;
    }
    ExifData *exif = data.get();
    const ExifByteOrder order = exif_data_get_byte_order(exif);
    const double lat = tag.coordinate.latitude();
    const double lon = tag.coordinate.longitude();
    const double alt = tag.coordinate.altitude();

    static constexpr unsigned char version[4] = {2, 3, 0, 0};
    if (ExifEntry *e = gpsEntry(exif, EXIF_TAG_GPS_VERSION_ID, EXIF_FORMAT_BYTE, 4); fits(e, 4)) {
        std::memcpy(e->data, version, 4);
    }
    if (ExifEntry *e = gpsEntry(exif, EXIF_TAG_GPS_LATITUDE_REF, EXIF_FORMAT_ASCII, 2); fits(e, 2)) {
        e->data[0] = lat >= 0 ? 'N' : 'S';
        e->data[1] = 0;
    }
    if (ExifEntry *e = gpsEntry(exif, EXIF_TAG_GPS_LATITUDE, EXIF_FORMAT_RATIONAL, 3); fits(e, 24)) {
        ExifUtility::writeGpsCoordinate(e, order, lat);
    }
    if (ExifEntry *e = gpsEntry(exif, EXIF_TAG_GPS_LONGITUDE_REF, EXIF_FORMAT_ASCII, 2); fits(e, 2)) {
        e->data[0] = lon >= 0 ? 'E' : 'W';
        e->data[1] = 0;
    }
    if (ExifEntry *e = gpsEntry(exif, EXIF_TAG_GPS_LONGITUDE, EXIF_FORMAT_RATIONAL, 3); fits(e, 24)) {
        ExifUtility::writeGpsCoordinate(e, order, lon);
    }
    if (ExifEntry *e = gpsEntry(exif, EXIF_TAG_GPS_ALTITUDE_REF, EXIF_FORMAT_BYTE, 1); fits(e, 1)) {
        e->data[0] = alt < 0 ? 1 : 0;
    }
    if (ExifEntry *e = gpsEntry(exif, EXIF_TAG_GPS_ALTITUDE, EXIF_FORMAT_RATIONAL, 1); fits(e, 8)) {
        // NaN (no altitude) writes 0/100.
        const ExifRational rational{std::isnan(alt) ? 0u : ExifLong(qint32(std::min(std::fabs(alt) * 100.0, 2147483647.0))), 100};
        exif_set_rational(e->data, order, rational);
    }
    return data;
}

} // namespace

namespace ExifParser {

QDateTime readTime(QByteArrayView imageBytes)
{
    // A JPEG's block as libexif can take it; anything else as libexif finds it.
    const QByteArrayView block = ExifUtility::exifBlock(imageBytes, ExifUtility::findExifPlace(imageBytes));
    ExifDataPtr data = block.isEmpty() ? load(imageBytes) : load(ExifUtility::loadableBlock(block));
    if (!data) {
        qCWarning(ExifParserLog) << "Failed to parse EXIF data";
        return QDateTime();
    }
    const QString text = ExifUtility::readString(data.get(), EXIF_TAG_DATE_TIME_DIGITIZED, EXIF_IFD_EXIF);
    if (text.isEmpty()) {
        qCWarning(ExifParserLog) << "DateTimeDigitized tag not found";
        return QDateTime();
    }
    return QDateTime::fromString(text, QStringLiteral("yyyy:MM:dd HH:mm:ss"));
}

QGeoCoordinate readPosition(QByteArrayView imageBytes)
{
    const QByteArrayView block = ExifUtility::exifBlock(imageBytes, ExifUtility::findExifPlace(imageBytes));
    const ExifDataPtr data = loadUnchanged(block);
    if (!data || block.isEmpty()) {
        return QGeoCoordinate();
    }
    ExifData *exif = data.get();
    const ExifByteOrder order = exif_data_get_byte_order(exif);
    const double lat = readCoordinate(exif, EXIF_TAG_GPS_LATITUDE_REF, EXIF_TAG_GPS_LATITUDE, 'S', 'N', order);
    const double lon = readCoordinate(exif, EXIF_TAG_GPS_LONGITUDE_REF, EXIF_TAG_GPS_LONGITUDE, 'W', 'E', order);
    const ExifEntry *altRef = shapedGpsEntry(exif, EXIF_TAG_GPS_ALTITUDE_REF, EXIF_FORMAT_BYTE, 1);
    const ExifEntry *alt = shapedGpsEntry(exif, EXIF_TAG_GPS_ALTITUDE, EXIF_FORMAT_RATIONAL, 1);
    const ExifRational altitude = alt ? exif_get_rational(alt->data, order) : ExifRational{0, 0};
    if (!altRef || altRef->data[0] > 1 || altitude.denominator == 0) {
        return QGeoCoordinate();
    }
    const double metres = double(altitude.numerator) / double(altitude.denominator);
    return QGeoCoordinate(lat, lon, altRef->data[0] == 1 ? -metres : metres);
}

bool carriesPosition(QByteArrayView imageBytes, const GeoTagData &tag)
{
    const QGeoCoordinate read = readPosition(imageBytes);
    const QGeoCoordinate &wanted = tag.coordinate;
    // What the tags keep: thousandths of an arc-second (2.8e-7 degrees) and centimetres, truncated.
    const double altitude = std::isnan(wanted.altitude()) ? 0.0 : wanted.altitude();
    return read.isValid() && std::abs(read.latitude() - wanted.latitude()) < 1e-6
        && std::abs(read.longitude() - wanted.longitude()) < 1e-6 && std::abs(read.altitude() - altitude) < 0.011;
}

bool write(QByteArray &imageBytes, const GeoTagData &tag)
{
    QByteArray head;
    qsizetype restOffset = 0;
    if (!writeHead(imageBytes, tag, head, restOffset)) {
        return false;
    }
    imageBytes.replace(0, restOffset, head);
    return true;
}

bool writeHead(QByteArrayView imageBytes, const GeoTagData &tag, QByteArray &head, qsizetype &restOffset)
{
    if (!ExifUtility::isWritableJpeg(imageBytes)) {
        return false;
    }
    // Only the EXIF segment changes: loaded from, and written back into, the same place.
    const ExifUtility::ExifPlace place = ExifUtility::findExifPlace(imageBytes);
    const QByteArrayView block = ExifUtility::exifBlock(imageBytes, place);
    const ExifDataPtr data = tagged(block, tag);
    if (!data) {
        return false;
    }
    // The camera's block gains the GPS directory and keeps the rest where it was: serialised anew,
    // maker notes would move away from what their offsets count from, or be rewritten by what
    // libexif makes of them. A block that cannot be followed so is written as libexif reads it.
    const QByteArray edited = block.isEmpty() ? QByteArray()
                                              : ExifUtility::withGpsDirectory(ExifUtility::loadableBlock(block), data.get());
    const QByteArray segment = edited.isEmpty() ? ExifUtility::app1Segment(data.get()) : ExifUtility::app1Segment(edited);
    if (segment.isEmpty()) {
        return false;
    }
    head = imageBytes.first(place.begin).toByteArray() + segment;
    restOffset = place.end;
    return true;
}

} // namespace ExifParser
