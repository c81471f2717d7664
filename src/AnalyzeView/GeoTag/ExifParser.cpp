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

// libexif declares the GPS tag numbers as plain integers.
ExifEntry *gpsEntry(ExifData *data, int tag, ExifFormat format, unsigned long components)
{
    if (ExifEntry *entry = exif_content_get_entry(data->ifd[EXIF_IFD_GPS], ExifTag(tag))) {
        return entry;
    }
    return ExifUtility::createTag(data, EXIF_IFD_GPS, ExifTag(tag), format, components);
}

bool fits(const ExifEntry *entry, unsigned int size)
{
    return entry && entry->data && entry->size >= size;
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
    const ExifDataPtr data = tagged(ExifUtility::exifBlock(imageBytes, place), tag);
    if (!data) {
        return false;
    }
    const QByteArray segment = ExifUtility::app1Segment(data.get());
    if (segment.isEmpty()) {
        return false;
    }
    head = imageBytes.first(place.begin).toByteArray() + segment;
    restOffset = place.end;
    return true;
}

} // namespace ExifParser
