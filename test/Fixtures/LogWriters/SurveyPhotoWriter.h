#pragma once

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtGui/QImage>

#include <libexif/exif-data.h>
#include <libexif/exif-utils.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Survey photos for the geotagging tests: small JPEGs drawn with QImage whose EXIF block
// (built with libexif, in either byte order) carries a capture time and, when asked, GPS tags.
class SurveyPhotoWriter
{
public:
    struct Options
    {
        QDateTime digitized;             // invalid: no DateTimeDigitized
        ExifByteOrder order = EXIF_BYTE_ORDER_INTEL;
        bool withExif = true;            // false: a JPEG without any EXIF block
        bool existingGps = false;        // GPS latitude, longitude and altitude already present
        int shortLatitudeComponents = 0; // above 0: a GPSLatitude of that many rationals
        qsizetype padTo = 0;             // bytes after the image, up to this file size
        int commentBytes = 0;            // a UserComment of this size, to bring the block near its limit
        int leadingBytes = 0;            // APP2 segments of this many bytes in front of the block, to place it further in
        bool cameraTags = false;         // Make, Model and Orientation, and a maker's private tag libexif does not know
        bool iccAndXmp = false;          // the block after the JFIF header, then an ICC profile and an XMP packet, as editors save
    };

    static QByteArray jpeg(const Options &options)
    {
        QImage image(32, 24, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(int(options.digitized.toSecsSinceEpoch() % 360), 160, 200));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG");
        if (options.iccAndXmp) {
            const qsizetype afterJfif = 2 + headerSegments(bytes).value(0).size();
            const QByteArray exif = options.withExif ? segment(0xE1, exifBlock(options)) : QByteArray();
            bytes.insert(afterJfif, exif + iccSegment() + xmpSegment());
        } else if (options.withExif) {
            bytes = withApp1(bytes, exifBlock(options));
        }
        QByteArray leading;
        for (int left = options.leadingBytes; left > 0;) {
            const int length = std::min(left, 65000) + 2;
            leading.append("\xFF\xE2", 2).append(char(length >> 8)).append(char(length & 0xFF));
            leading.append(QByteArray(length - 2, 'L'));
            left -= length - 2;
        }
        bytes.insert(2, leading);
        if (options.padTo > bytes.size()) {
            bytes.append(QByteArray(options.padTo - bytes.size(), '\0'));
        }
        return bytes;
    }

    static QByteArray jpeg(const QDateTime &digitized, ExifByteOrder order = EXIF_BYTE_ORDER_INTEL)
    {
        Options options;
        options.digitized = digitized;
        options.order = order;
        return jpeg(options);
    }

    // A little-endian TIFF header with one empty directory: recognised as TIFF, no EXIF time.
    static QByteArray tiff() { return QByteArray("II\x2A\x00\x08\x00\x00\x00\x00\x00\x00\x00\x00\x00", 14); }

    static QByteArray png()
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    static bool save(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    static QByteArray segment(uint8_t code, const QByteArray &payload)
    {
        const int length = int(payload.size()) + 2;
        return QByteArray("\xFF", 1) + char(code) + char(length >> 8) + char(length & 0xFF) + payload;
    }

    // A made-up colour profile in its APP2 segment.
    static QByteArray iccSegment()
    {
        QByteArray profile(400, Qt::Uninitialized);
        for (int i = 0; i < profile.size(); ++i) {
            profile[i] = char(i * 7 + 3);
        }
        return segment(0xE2, QByteArray("ICC_PROFILE\0\x01\x01", 14) + profile);
    }

    // An XMP packet in its APP1 segment, which EXIF shares.
    static QByteArray xmpSegment()
    {
        return segment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0", 29)
                                 + "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                                   "<rdf:Description xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:CreatorTool=\"ABC\"/>"
                                   "</rdf:RDF></x:xmpmeta>");
    }

    // The segments between the start marker and the scan, each whole, and the bytes from the scan on.
    static QList<QByteArray> headerSegments(const QByteArray &jpeg, QByteArray *scan = nullptr)
    {
        QList<QByteArray> segments;
        qsizetype p = 2;
        while (p + 4 <= jpeg.size() && uchar(jpeg[p]) == 0xFF && uchar(jpeg[p + 1]) != 0xDA) {
            const qsizetype length = qsizetype(uchar(jpeg[p + 2])) << 8 | uchar(jpeg[p + 3]);
            segments.append(jpeg.mid(p, 2 + length));
            p += 2 + length;
        }
        if (scan) {
            *scan = jpeg.mid(p);
        }
        return segments;
    }

    static bool isExifSegment(const QByteArray &segment)
    {
        return segment.startsWith("\xFF\xE1") && segment.mid(4, 6) == QByteArray("Exif\0\0", 6);
    }

    // The block libexif makes of the options ("Exif\0\0" on), without the APP1 segment header.
    static QByteArray exifBlock(const Options &options)
    {
        ExifData *data = exif_data_new();
        exif_data_set_byte_order(data, options.order);
        if (options.digitized.isValid()) {
            const QByteArray text = options.digitized.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")).toLatin1() + '\0';
            add(data, EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_DIGITIZED, EXIF_FORMAT_ASCII, text.size(),
                reinterpret_cast<const unsigned char *>(text.constData()));
        }
        if (options.cameraTags) {
            add(data, EXIF_IFD_0, EXIF_TAG_MAKE, EXIF_FORMAT_ASCII, 4, reinterpret_cast<const unsigned char *>("ABC"));
            add(data, EXIF_IFD_0, EXIF_TAG_MODEL, EXIF_FORMAT_ASCII, 8, reinterpret_cast<const unsigned char *>("ABC One"));
            ExifEntry *orientation = add(data, EXIF_IFD_0, EXIF_TAG_ORIENTATION, EXIF_FORMAT_SHORT, 1);
            exif_set_short(orientation->data, options.order, 6);
            add(data, EXIF_IFD_0, 0xC0DE, EXIF_FORMAT_UNDEFINED, 6, reinterpret_cast<const unsigned char *>("ABC-42"));
        }
        if (options.commentBytes > 0) {
            const QByteArray comment = QByteArray("ASCII\0\0\0", 8) + QByteArray(options.commentBytes - 8, 'c');
            add(data, EXIF_IFD_EXIF, EXIF_TAG_USER_COMMENT, EXIF_FORMAT_UNDEFINED, int(comment.size()),
                reinterpret_cast<const unsigned char *>(comment.constData()));
        }
        if (options.existingGps || options.shortLatitudeComponents > 0) {
            const int latitudeCount = options.shortLatitudeComponents > 0 ? options.shortLatitudeComponents : 3;
            ExifEntry *lat = add(data, EXIF_IFD_GPS, EXIF_TAG_GPS_LATITUDE, EXIF_FORMAT_RATIONAL, latitudeCount);
            for (int i = 0; i < latitudeCount; ++i) {
                exif_set_rational(lat->data + 8 * i, options.order, ExifRational{7, 1});
            }
            add(data, EXIF_IFD_GPS, EXIF_TAG_GPS_LATITUDE_REF, EXIF_FORMAT_ASCII, 2,
                reinterpret_cast<const unsigned char *>("S"));
            ExifEntry *lon = add(data, EXIF_IFD_GPS, EXIF_TAG_GPS_LONGITUDE, EXIF_FORMAT_RATIONAL, 3);
            for (int i = 0; i < 3; ++i) {
                exif_set_rational(lon->data + 8 * i, options.order, ExifRational{9, 1});
            }
        }
        unsigned char *block = nullptr;
        unsigned int size = 0;
        exif_data_save_data(data, &block, &size);
        const QByteArray bytes(reinterpret_cast<const char *>(block), int(size));
        std::free(block);
        exif_data_unref(data);
        return bytes;
    }

private:
    static ExifEntry *add(ExifData *data, ExifIfd ifd, int tag, ExifFormat format, int components,
                          const unsigned char *value = nullptr)
    {
        ExifEntry *entry = exif_entry_new();
        const unsigned int size = exif_format_get_size(format) * unsigned(components);
        entry->tag = ExifTag(tag);
        entry->format = format;
        entry->components = unsigned(components);
        entry->size = size;
        entry->data = static_cast<unsigned char *>(std::calloc(1, size));
        if (value) {
            std::memcpy(entry->data, value, size);
        }
        exif_content_add_entry(data->ifd[ifd], entry);
        exif_entry_unref(entry);
        return entry;
    }

    static QByteArray withApp1(const QByteArray &jpeg, const QByteArray &block)
    {
        const int length = int(block.size()) + 2;
        QByteArray segment("\xFF\xE1", 2);
        segment.append(char((length >> 8) & 0xFF));
        segment.append(char(length & 0xFF));
        segment.append(block);
        return jpeg.left(2) + segment + jpeg.mid(2);
    }
};
