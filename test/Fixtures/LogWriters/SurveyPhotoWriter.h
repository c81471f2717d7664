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
    // An entry stored as given, shaped as another tool wrote it; the bytes in the block's order.
    struct Entry
    {
        int tag = 0;
        ExifFormat format = EXIF_FORMAT_UNDEFINED;
        int components = 0;
        QByteArray bytes;
    };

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
        QList<Entry> gpsEntries;         // GPS entries of any shape, after those of existingGps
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
        for (const Entry &entry : options.gpsEntries) {
            const QByteArray bytes = entry.bytes.leftJustified(int(exif_format_get_size(entry.format)) * entry.components, '\0');
            add(data, EXIF_IFD_GPS, entry.tag, entry.format, entry.components,
                reinterpret_cast<const unsigned char *>(bytes.constData()));
        }
        unsigned char *block = nullptr;
        unsigned int size = 0;
        exif_data_save_data(data, &block, &size);
        const QByteArray bytes(reinterpret_cast<const char *>(block), int(size));
        std::free(block);
        exif_data_unref(data);
        return bytes;
    }

    // GPS entries as other tools shape them. OddCounts: a version of two bytes, a latitude of two
    // rationals and a longitude of one, each 4294967295/1, the altitude reference as a SHORT and
    // the altitude as an SRATIONAL. DegreesAsText: both coordinates as text under one-letter
    // references without their zero byte, "N" and "E".
    enum class GpsShape { OddCounts, DegreesAsText };
    static QList<Entry> gpsEntriesShaped(GpsShape shape, ExifByteOrder order)
    {
        const auto rationals = [order](const QList<quint32> &words) {
            QByteArray bytes(words.size() * 4, '\0');
            for (int i = 0; i < words.size(); ++i) {
                exif_set_long(reinterpret_cast<unsigned char *>(bytes.data()) + 4 * i, order, words.at(i));
            }
            return bytes;
        };
        const auto text = [](const char *value) { return Entry{0, EXIF_FORMAT_ASCII, int(std::strlen(value)) + 1, QByteArray(value)}; };
        const auto tagged = [](Entry entry, int tag) { entry.tag = tag; return entry; };
        if (shape == GpsShape::OddCounts) {
            QByteArray shortZero(2, '\0');
            return {Entry{EXIF_TAG_GPS_VERSION_ID, EXIF_FORMAT_BYTE, 2, QByteArray("\x02\x02", 2)},
                    Entry{EXIF_TAG_GPS_LATITUDE_REF, EXIF_FORMAT_ASCII, 2, QByteArray("N")},
                    Entry{EXIF_TAG_GPS_LATITUDE, EXIF_FORMAT_RATIONAL, 2, rationals({0xFFFFFFFFu, 1, 0xFFFFFFFFu, 1})},
                    Entry{EXIF_TAG_GPS_LONGITUDE_REF, EXIF_FORMAT_ASCII, 2, QByteArray("E")},
                    Entry{EXIF_TAG_GPS_LONGITUDE, EXIF_FORMAT_RATIONAL, 1, rationals({0xFFFFFFFFu, 1})},
                    Entry{EXIF_TAG_GPS_ALTITUDE_REF, EXIF_FORMAT_SHORT, 1, shortZero},
                    Entry{EXIF_TAG_GPS_ALTITUDE, EXIF_FORMAT_SRATIONAL, 1, rationals({0xFFFFFF9Cu, 1})}};
        }
        return {Entry{EXIF_TAG_GPS_LATITUDE_REF, EXIF_FORMAT_ASCII, 1, QByteArray("N")},
                tagged(text("47 deg 23' 24.00\""), EXIF_TAG_GPS_LATITUDE),
                Entry{EXIF_TAG_GPS_LONGITUDE_REF, EXIF_FORMAT_ASCII, 1, QByteArray("E")},
                tagged(text("8 deg 32' 24.00\""), EXIF_TAG_GPS_LONGITUDE)};
    }

    // An EXIF block written by bytes, as an imaging library writes it: IFD 0 with Make, the thumbnail
    // tags given (0 leaves one out) and the EXIF pointer; the EXIF IFD with exposure time 1/500, ISO
    // 200 and both capture times at `time`. One such library writes the length 0xFFFFFFFF.
    static QByteArray blockWithThumbnailTags(bool big, quint32 offset, quint32 length, const QDateTime &time)
    {
        QByteArray tiff = big ? QByteArray("MM\0\x2A", 4) : QByteArray("II\x2A\0", 4);
        const auto u16 = [&](quint16 v) { tiff += big ? QByteArray(1, char(v >> 8)) + char(v) : QByteArray(1, char(v)) + char(v >> 8); };
        const auto u32 = [&](quint32 v) { u16(quint16(big ? v >> 16 : v)); u16(quint16(big ? v : v >> 16)); };
        const auto entry = [&](quint16 tag, quint16 format, quint32 count, quint32 value) {
            u16(tag);
            u16(format);
            u32(count);
            u32(value);
        };
        const int ifd0Count = 2 + (offset ? 1 : 0) + (length ? 1 : 0);
        const quint32 exifIfd = 8 + 2 + 12 * ifd0Count + 4;
        const quint32 data = exifIfd + 2 + 12 * 4 + 4;
        u32(8);
        u16(quint16(ifd0Count));
        tiff += big ? QByteArray("\x01\x0F\0\x02\0\0\0\x04" "Cam\0", 12) : QByteArray("\x0F\x01\x02\0\x04\0\0\0Cam\0", 12);
        if (offset) {
            entry(0x0201, 4, 1, offset);
        }
        if (length) {
            entry(0x0202, 4, 1, length);
        }
        entry(0x8769, 4, 1, exifIfd);
        u32(0);
        u16(4);
        entry(0x829A, 5, 1, data);
        tiff += big ? QByteArray("\x88\x27\0\x03\0\0\0\x01\0\xC8\0\0", 12) : QByteArray("\x27\x88\x03\0\x01\0\0\0\xC8\0\0\0", 12);
        entry(0x9003, 2, 20, data + 8);
        entry(0x9004, 2, 20, data + 28);
        u32(0);
        u32(1);
        u32(500);
        const QByteArray text = time.toString("yyyy:MM:dd HH:mm:ss").toLatin1();
        tiff += text + '\0' + text + '\0';
        return QByteArray("Exif\0\0", 6) + tiff;
    }

    // An EXIF block whose maker note holds a directory with a sub-directory (the camera's
    // equipment: serial number "ZV0123456789", focal-plane diagonal 715/100), laid out by bytes
    // as a camera writes it and not as libexif would. Its offsets count from the TIFF header, as
    // many makers do, or, with fromMakerNote, from the maker note's start behind a header that
    // names the note's own byte order. The maker note runs from makerNoteAt for makerNoteSize
    // bytes (offsets from the TIFF header).
    struct MakerNoteBlock
    {
        QByteArray block; // "Exif\0\0" on
        quint32 makerNoteAt = 0;
        quint32 makerNoteSize = 0;
    };
    static MakerNoteBlock blockWithMakerNote(bool big, bool fromMakerNote, const QDateTime &time)
    {
        const auto u16 = [big](QByteArray &b, quint16 v) {
            b += big ? QByteArray(1, char(v >> 8)) + char(v) : QByteArray(1, char(v)) + char(v >> 8);
        };
        const auto u32 = [&](QByteArray &b, quint32 v) {
            u16(b, quint16(big ? v >> 16 : v));
            u16(b, quint16(big ? v : v >> 16));
        };
        const auto entry = [&](QByteArray &b, quint16 tag, quint16 format, quint32 count, quint32 value) {
            u16(b, tag);
            u16(b, format);
            u32(b, count);
            u32(b, value);
        };
        const auto inlined = [&](QByteArray &b, quint16 tag, quint16 format, quint32 count, const QByteArray &value) {
            u16(b, tag);
            u16(b, format);
            u32(b, count);
            b += value.leftJustified(4, '\0', true);
        };

        // TIFF header, IFD 0 (Make, EXIF pointer), Make, EXIF IFD (both times, maker note), the times.
        const QByteArray make("ZV Camera\0", 10);
        const QByteArray text = time.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")).toLatin1() + '\0';
        constexpr quint32 kIfd0 = 8, kMake = kIfd0 + 2 + 2 * 12 + 4, kExif = kMake + 10;
        constexpr quint32 kOriginal = kExif + 2 + 3 * 12 + 4, kDigitized = kOriginal + 20, kNote = kDigitized + 20;

        // The maker note: header, directory (camera type, equipment pointer), camera type, the
        // equipment directory (version inline, serial number, diagonal) and its values.
        const QByteArray header = fromMakerNote ? QByteArray("OLYMPUS\0", 8) + (big ? "MM" : "II") + QByteArray("\x03\0", 2)
                                                : QByteArray("OLYMP\0\x01\0", 8);
        const quint32 base = fromMakerNote ? kNote : 0;
        const quint32 noteIfd = kNote + quint32(header.size());
        const quint32 cameraType = noteIfd + 2 + 2 * 12 + 4;
        const quint32 equipment = cameraType + 8;
        const quint32 serial = equipment + 2 + 3 * 12 + 4;
        const quint32 diagonal = serial + 14;
        QByteArray note = header;
        u16(note, 2);
        entry(note, 0x0207, 2, 7, cameraType - base);
        entry(note, 0x2010, 4, 1, equipment - base);
        u32(note, 0);
        note += QByteArray("ZV-ONE\0\0", 8);
        u16(note, 3);
        inlined(note, 0x0000, 7, 4, "0100");
        entry(note, 0x0101, 2, 13, serial - base);
        entry(note, 0x0103, 5, 1, diagonal - base);
        u32(note, 0);
        note += QByteArray("ZV0123456789\0\0", 14);
        u32(note, 715);
        u32(note, 100);

        QByteArray tiff = big ? QByteArray("MM\0\x2A", 4) : QByteArray("II\x2A\0", 4);
        u32(tiff, kIfd0);
        u16(tiff, 2);
        entry(tiff, 0x010F, 2, 10, kMake);
        entry(tiff, 0x8769, 4, 1, kExif);
        u32(tiff, 0);
        tiff += make;
        u16(tiff, 3);
        entry(tiff, 0x9003, 2, 20, kOriginal);
        entry(tiff, 0x9004, 2, 20, kDigitized);
        entry(tiff, 0x927C, 7, quint32(note.size()), kNote);
        u32(tiff, 0);
        tiff += text + text + note;
        return MakerNoteBlock{QByteArray("Exif\0\0", 6) + tiff, kNote, quint32(note.size())};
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
