// Capture time and GPS tags of survey photos: what libexif reads back from the written block,
// in both byte orders, and what an independent reader (exifreader, run by node) reads.
#include "ExifParser.h"
#include "IndependentExifReader.h"
#include "SurveyPhotoWriter.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <QtGui/QImage>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

struct ExifBlock
{
    explicit ExifBlock(const QByteArray &jpeg)
        : data(exif_data_new_from_data(reinterpret_cast<const unsigned char *>(jpeg.constData()), unsigned(jpeg.size())))
    {
    }
    ~ExifBlock() { exif_data_unref(data); }
    ExifEntry *gps(int tag) const { return exif_content_get_entry(data->ifd[EXIF_IFD_GPS], ExifTag(tag)); }
    bool bigEndian() const { return exif_data_get_byte_order(data) == EXIF_BYTE_ORDER_MOTOROLA; }

    // The entry's rationals as numerator, denominator pairs read in the given order by hand.
    QList<quint32> words(int tag, bool big) const
    {
        QList<quint32> values;
        const ExifEntry *entry = gps(tag);
        for (unsigned i = 0; entry && i + 4 <= entry->size; i += 4) {
            values.append(big ? qFromBigEndian<quint32>(entry->data + i) : qFromLittleEndian<quint32>(entry->data + i));
        }
        return values;
    }

    ExifData *data;
};

GeoTagData tagAt(double lat, double lon, double alt)
{
    GeoTagData tag;
    tag.coordinate = QGeoCoordinate(lat, lon, alt);
    return tag;
}

QDateTime exifTestTime()
{
    return QDateTime(QDate(2024, 5, 17), QTime(10, 30, 15));
}

// A real encoder's tables, frame and scan, without its APPn segments.
QByteArray encodedTablesAndScan()
{
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    QByteArray scan;
    const QList<QByteArray> segments = SurveyPhotoWriter::headerSegments(bytes, &scan);
    QByteArray tables;
    for (const QByteArray &s : segments) {
        if (uchar(s[1]) < 0xE0 || uchar(s[1]) > 0xEF) {
            tables += s;
        }
    }
    return tables + scan;
}

// IFD 0 and EXIF IFD entries as stored, libexif changing nothing on load: tag, format and bytes.
QStringList storedEntries(const QByteArray &jpeg)
{
    ExifData *data = exif_data_new();
    exif_data_unset_option(data, EXIF_DATA_OPTION_IGNORE_UNKNOWN_TAGS);
    exif_data_unset_option(data, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_load_data(data, reinterpret_cast<const unsigned char *>(jpeg.constData()), unsigned(jpeg.size()));
    QStringList entries;
    for (const ExifIfd ifd : {EXIF_IFD_0, EXIF_IFD_EXIF}) {
        for (unsigned i = 0; i < data->ifd[ifd]->count; ++i) {
            const ExifEntry *e = data->ifd[ifd]->entries[i];
            entries.append(QStringLiteral("%1:%2:%3:%4").arg(ifd).arg(e->tag, 4, 16).arg(e->format)
                               .arg(QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(e->data), int(e->size)).toHex())));
        }
    }
    exif_data_unref(data);
    entries.sort();
    return entries;
}

// A JPEG's EXIF block read by hand, offsets from its TIFF header: where an entry's value lies and
// what it holds, for what libexif does not show (where the maker note is, what its offsets reach).
struct TiffReader
{
    explicit TiffReader(const QByteArray &jpeg)
    {
        for (const QByteArray &segment : SurveyPhotoWriter::headerSegments(jpeg)) {
            if (SurveyPhotoWriter::isExifSegment(segment)) {
                tiff = segment.mid(10);
            }
        }
        big = tiff.startsWith("MM");
    }
    quint32 u16(qint64 at) const
    {
        const auto *p = reinterpret_cast<const uchar *>(tiff.constData()) + at;
        return at + 2 <= tiff.size() ? (big ? qFromBigEndian<quint16>(p) : qFromLittleEndian<quint16>(p)) : 0;
    }
    quint32 u32(qint64 at) const
    {
        const auto *p = reinterpret_cast<const uchar *>(tiff.constData()) + at;
        return at + 4 <= tiff.size() ? (big ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p)) : 0;
    }
    // The directory's entry for the tag: its place, or -1.
    qint64 find(qint64 directory, quint16 tag) const
    {
        for (quint32 i = 0, n = u16(directory); i < n; ++i) {
            if (u16(directory + 2 + 12 * i) == tag) {
                return directory + 2 + 12 * i;
            }
        }
        return -1;
    }
    // The value of an entry whose offset counts from base: its place and its count in bytes.
    QByteArray value(qint64 entry, quint32 base, quint32 unit) const { return tiff.mid(u32(entry + 8) + base, u32(entry + 4) * unit); }

    QByteArray tiff;
    bool big = false;
};

} // namespace

class ExifParserTest : public QObject
{
    Q_OBJECT

private slots:
    void readsCaptureTime();
    void coordinates_data();
    void coordinates();
    void byteOrderKept_data();
    void byteOrderKept();
    void existingGpsTagsOverwritten();
    void unusualGpsShapesRewritten_data();
    void unusualGpsShapesRewritten();
    void positionReadBack();
    void imagesThatCannotCarryTags();
    void headAndRestMakeTheTaggedImage_data();
    void headAndRestMakeTheTaggedImage();
    void independentReaderAgrees();
    void keepsEveryOtherSegment_data();
    void keepsEveryOtherSegment();
    void thumbnailTagsLibexifCannotTake_data();
    void thumbnailTagsLibexifCannotTake();
    void makerNoteKeptByteForByte_data();
    void makerNoteKeptByteForByte();
};

void ExifParserTest::readsCaptureTime()
{
    QCOMPARE(ExifParser::readTime(SurveyPhotoWriter::jpeg(exifTestTime())), exifTestTime());
    QCOMPARE(ExifParser::readTime(SurveyPhotoWriter::jpeg(exifTestTime(), EXIF_BYTE_ORDER_MOTOROLA)), exifTestTime());

    SurveyPhotoWriter::Options none;
    none.withExif = false;
    QTest::ignoreMessage(QtWarningMsg, "DateTimeDigitized tag not found");
    QVERIFY(!ExifParser::readTime(SurveyPhotoWriter::jpeg(none)).isValid());

    SurveyPhotoWriter::Options untimed;
    untimed.existingGps = true;
    QTest::ignoreMessage(QtWarningMsg, "DateTimeDigitized tag not found");
    QVERIFY(!ExifParser::readTime(SurveyPhotoWriter::jpeg(untimed)).isValid());

    QTest::ignoreMessage(QtWarningMsg, "DateTimeDigitized tag not found");
    QVERIFY(!ExifParser::readTime(QByteArray("garbage")).isValid());
}

void ExifParserTest::coordinates_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("alt");
    QTest::addColumn<QByteArray>("refs"); // latitude, longitude, altitude references
    QTest::addColumn<QList<quint32>>("latitude");
    QTest::addColumn<QList<quint32>>("longitude");
    QTest::addColumn<QList<quint32>>("altitude");

    QTest::newRow("Zurich") << 47.397742 << -122.0841 << 488.0 << QByteArray("NW\x00", 3)
                            << QList<quint32>{47, 1, 23, 1, 51871, 1000} << QList<quint32>{122, 1, 5, 1, 2760, 1000}
                            << QList<quint32>{48800, 100};
    QTest::newRow("half degree") << 47.5 << 8.0 << -12.345 << QByteArray("NE\x01", 3)
                                 << QList<quint32>{47, 1, 30, 1, 0, 1000} << QList<quint32>{8, 1, 0, 1, 0, 1000}
                                 << QList<quint32>{1234, 100};
    QTest::newRow("equator south") << -0.5 << 0.0 << std::numeric_limits<double>::quiet_NaN() << QByteArray("SE\x00", 3)
                                   << QList<quint32>{0, 1, 30, 1, 0, 1000} << QList<quint32>{0, 1, 0, 1, 0, 1000}
                                   << QList<quint32>{0, 100};
}

void ExifParserTest::coordinates()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(double, alt);
    QFETCH(QByteArray, refs);
    QFETCH(QList<quint32>, latitude);
    QFETCH(QList<quint32>, longitude);
    QFETCH(QList<quint32>, altitude);

    QByteArray jpeg = SurveyPhotoWriter::jpeg(exifTestTime());
    QVERIFY(ExifParser::write(jpeg, tagAt(lat, lon, alt)));
    const ExifBlock block(jpeg);
    QCOMPARE(block.gps(EXIF_TAG_GPS_LATITUDE_REF)->data[0], uchar(refs[0]));
    QCOMPARE(block.gps(EXIF_TAG_GPS_LONGITUDE_REF)->data[0], uchar(refs[1]));
    QCOMPARE(block.gps(EXIF_TAG_GPS_ALTITUDE_REF)->data[0], uchar(refs[2]));
    QCOMPARE(block.words(EXIF_TAG_GPS_LATITUDE, false), latitude);
    QCOMPARE(block.words(EXIF_TAG_GPS_LONGITUDE, false), longitude);
    QCOMPARE(block.words(EXIF_TAG_GPS_ALTITUDE, false), altitude);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(block.gps(EXIF_TAG_GPS_VERSION_ID)->data), 4),
             QByteArray("\x02\x03\x00\x00", 4));
    QCOMPARE(ExifParser::readTime(jpeg), exifTestTime()); // the rest of the block survives
}

void ExifParserTest::byteOrderKept_data()
{
    QTest::addColumn<int>("order");
    QTest::newRow("Intel") << int(EXIF_BYTE_ORDER_INTEL);
    QTest::newRow("Motorola") << int(EXIF_BYTE_ORDER_MOTOROLA);
}

void ExifParserTest::byteOrderKept()
{
    QFETCH(int, order);
    QByteArray jpeg = SurveyPhotoWriter::jpeg(exifTestTime(), ExifByteOrder(order));
    QVERIFY(ExifParser::write(jpeg, tagAt(47.397742, 8.545594, 488.0)));
    const ExifBlock block(jpeg);
    const bool big = order == EXIF_BYTE_ORDER_MOTOROLA;
    QCOMPARE(block.bigEndian(), big);
    QCOMPARE(block.words(EXIF_TAG_GPS_LATITUDE, big), (QList<quint32>{47, 1, 23, 1, 51871, 1000}));
    QCOMPARE(block.words(EXIF_TAG_GPS_ALTITUDE, big), (QList<quint32>{48800, 100}));
}

void ExifParserTest::existingGpsTagsOverwritten()
{
    SurveyPhotoWriter::Options tagged;
    tagged.digitized = exifTestTime();
    tagged.existingGps = true;
    QByteArray jpeg = SurveyPhotoWriter::jpeg(tagged);
    QVERIFY(ExifParser::write(jpeg, tagAt(47.5, 8.25, 10.0)));
    ExifBlock block(jpeg);
    QCOMPARE(block.words(EXIF_TAG_GPS_LATITUDE, false), (QList<quint32>{47, 1, 30, 1, 0, 1000}));
    QCOMPARE(block.words(EXIF_TAG_GPS_LONGITUDE, false), (QList<quint32>{8, 1, 15, 1, 0, 1000}));
    QCOMPARE(block.gps(EXIF_TAG_GPS_LATITUDE_REF)->data[0], uchar('N'));

    // A latitude entry too short for three rationals is written anew, as is the rest.
    SurveyPhotoWriter::Options shortLatitude;
    shortLatitude.digitized = exifTestTime();
    shortLatitude.shortLatitudeComponents = 2;
    jpeg = SurveyPhotoWriter::jpeg(shortLatitude);
    QVERIFY(ExifParser::write(jpeg, tagAt(47.5, 8.25, 10.0)));
    const ExifBlock shortBlock(jpeg);
    QCOMPARE(shortBlock.words(EXIF_TAG_GPS_LATITUDE, false), (QList<quint32>{47, 1, 30, 1, 0, 1000}));
    QCOMPARE(shortBlock.words(EXIF_TAG_GPS_LONGITUDE, false), (QList<quint32>{8, 1, 15, 1, 0, 1000}));
    QCOMPARE(shortBlock.words(EXIF_TAG_GPS_ALTITUDE, false), (QList<quint32>{1000, 100}));
}

void ExifParserTest::unusualGpsShapesRewritten_data()
{
    using Shape = SurveyPhotoWriter::GpsShape;
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("order");
    QTest::newRow("odd counts, Intel") << int(Shape::OddCounts) << int(EXIF_BYTE_ORDER_INTEL);
    QTest::newRow("odd counts, Motorola") << int(Shape::OddCounts) << int(EXIF_BYTE_ORDER_MOTOROLA);
    QTest::newRow("degrees as text, Intel") << int(Shape::DegreesAsText) << int(EXIF_BYTE_ORDER_INTEL);
    QTest::newRow("degrees as text, Motorola") << int(Shape::DegreesAsText) << int(EXIF_BYTE_ORDER_MOTOROLA);
}

// Written into in place, these entries read back as 4294967295 degrees, as bytes in a text, or
// with the old reference: each is written anew in the writer's own format and count.
void ExifParserTest::unusualGpsShapesRewritten()
{
    QFETCH(int, shape);
    QFETCH(int, order);
    SurveyPhotoWriter::Options options;
    options.digitized = exifTestTime();
    options.order = ExifByteOrder(order);
    options.gpsEntries = SurveyPhotoWriter::gpsEntriesShaped(SurveyPhotoWriter::GpsShape(shape), options.order);
    QByteArray jpeg = SurveyPhotoWriter::jpeg(options);
    QVERIFY(!ExifParser::readPosition(jpeg).isValid()); // not the shape written here

    const GeoTagData tag = tagAt(-33.5, -151.25, 58.0);
    QVERIFY(ExifParser::write(jpeg, tag));
    const ExifBlock block(jpeg);
    const struct { int tag; ExifFormat format; unsigned components; } shapes[] = {
        {EXIF_TAG_GPS_VERSION_ID, EXIF_FORMAT_BYTE, 4},     {EXIF_TAG_GPS_LATITUDE_REF, EXIF_FORMAT_ASCII, 2},
        {EXIF_TAG_GPS_LATITUDE, EXIF_FORMAT_RATIONAL, 3},   {EXIF_TAG_GPS_LONGITUDE_REF, EXIF_FORMAT_ASCII, 2},
        {EXIF_TAG_GPS_LONGITUDE, EXIF_FORMAT_RATIONAL, 3},  {EXIF_TAG_GPS_ALTITUDE_REF, EXIF_FORMAT_BYTE, 1},
        {EXIF_TAG_GPS_ALTITUDE, EXIF_FORMAT_RATIONAL, 1}};
    for (const auto &expected : shapes) {
        const ExifEntry *entry = block.gps(expected.tag);
        QVERIFY2(entry && entry->format == expected.format && entry->components == expected.components,
                 qPrintable(QString::number(expected.tag)));
    }
    const bool big = order == EXIF_BYTE_ORDER_MOTOROLA;
    QCOMPARE(block.bigEndian(), big);
    QCOMPARE(block.words(EXIF_TAG_GPS_LATITUDE, big), (QList<quint32>{33, 1, 30, 1, 0, 1000}));
    QCOMPARE(block.words(EXIF_TAG_GPS_LONGITUDE, big), (QList<quint32>{151, 1, 15, 1, 0, 1000}));
    QVERIFY(ExifParser::carriesPosition(jpeg, tag));
    QCOMPARE(ExifParser::readTime(jpeg), exifTestTime());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tagged.jpg"));
    QVERIFY(SurveyPhotoWriter::save(file, jpeg));
    QString error;
    const QJsonObject read = readGpsTagsIndependently({file}, error).value(file).toObject();
    QVERIFY2(!read.isEmpty(), qPrintable(error));
    QCOMPARE(read.value("latitudeRef").toString(), QStringLiteral("S"));
    QCOMPARE(read.value("latitude").toArray(), rationalTriple(33, 30, 0));
    QCOMPARE(read.value("longitudeRef").toString(), QStringLiteral("W"));
    QCOMPARE(read.value("longitude").toArray(), rationalTriple(151, 15, 0));
    QCOMPARE(read.value("altitudeRef").toInt(), 0);
    QCOMPARE(read.value("altitude").toArray(), (QJsonArray{5800, 100}));
}

void ExifParserTest::positionReadBack()
{
    QByteArray jpeg = SurveyPhotoWriter::jpeg(exifTestTime(), EXIF_BYTE_ORDER_MOTOROLA);
    QVERIFY(!ExifParser::readPosition(jpeg).isValid()); // no GPS tags
    QVERIFY(ExifParser::write(jpeg, tagAt(-12.345678, 47.5, -3.5)));
    const QGeoCoordinate read = ExifParser::readPosition(jpeg);
    QVERIFY(std::abs(read.latitude() + 12.345678) < 3e-7); // a thousandth of a second, truncated
    QCOMPARE(read.longitude(), 47.5);
    QCOMPARE(read.altitude(), -3.5);
    QVERIFY(ExifParser::carriesPosition(jpeg, tagAt(-12.345678, 47.5, -3.5)));
    QVERIFY(!ExifParser::carriesPosition(jpeg, tagAt(12.345678, 47.5, -3.5)));
    QVERIFY(!ExifParser::carriesPosition(jpeg, tagAt(-12.345678, 47.5, 3.5)));
    QVERIFY(!ExifParser::carriesPosition(jpeg, tagAt(-12.3457, 47.5, -3.5)));

    // Without an altitude the tags hold 0 m.
    QVERIFY(ExifParser::write(jpeg, tagAt(1.0, 2.0, std::numeric_limits<double>::quiet_NaN())));
    QVERIFY(ExifParser::carriesPosition(jpeg, tagAt(1.0, 2.0, std::numeric_limits<double>::quiet_NaN())));
    QCOMPARE(ExifParser::readPosition(jpeg).altitude(), 0.0);
}

void ExifParserTest::imagesThatCannotCarryTags()
{
    QByteArray tiff = SurveyPhotoWriter::tiff();
    const QByteArray tiffBefore = tiff;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("TIFF/DNG format not supported"));
    QVERIFY(!ExifParser::write(tiff, tagAt(1, 2, 3)));
    QCOMPARE(tiff, tiffBefore);

    QByteArray png = SurveyPhotoWriter::png();
    const QByteArray pngBefore = png;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Not a valid JPEG file"));
    QVERIFY(!ExifParser::write(png, tagAt(1, 2, 3)));
    QCOMPARE(png, pngBefore);

    // A block that the GPS tags push past one segment is refused whole.
    SurveyPhotoWriter::Options full;
    full.digitized = exifTestTime();
    full.commentBytes = 65400;
    QByteArray jpeg = SurveyPhotoWriter::jpeg(full);
    const QByteArray jpegBefore = jpeg;
    QVERIFY(ExifParser::readTime(jpeg).isValid());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not fit a JPEG segment"));
    QVERIFY(!ExifParser::write(jpeg, tagAt(1, 2, 3)));
    QCOMPARE(jpeg, jpegBefore);

    // No EXIF block at all: a new one is made.
    SurveyPhotoWriter::Options bare;
    bare.withExif = false;
    jpeg = SurveyPhotoWriter::jpeg(bare);
    QVERIFY(ExifParser::write(jpeg, tagAt(-33.5, 151.25, 5.0)));
    const ExifBlock made(jpeg);
    QCOMPARE(made.words(EXIF_TAG_GPS_LATITUDE, made.bigEndian()), (QList<quint32>{33, 1, 30, 1, 0, 1000}));
}

void ExifParserTest::headAndRestMakeTheTaggedImage_data()
{
    const auto photo = [](qsizetype padTo, int leadingBytes, bool withExif = true, int commentBytes = 0) {
        SurveyPhotoWriter::Options options;
        options.digitized = exifTestTime();
        options.padTo = padTo;
        options.leadingBytes = leadingBytes;
        options.withExif = withExif;
        options.commentBytes = commentBytes;
        return SurveyPhotoWriter::jpeg(options);
    };
    const qsizetype head = ExifParser::kHeadBytes;
    QTest::addColumn<QByteArray>("image");
    QTest::newRow("small") << photo(0, 0);
    QTest::newRow("large") << photo(3 * head, 0);
    QTest::newRow("block beyond the front") << photo(3 * head, int(head) + 10);
    QTest::newRow("block just inside the front") << photo(3 * head, int(head) - 1000);
    QTest::newRow("block across the front's end") << photo(3 * head, int(head) - 1000, true, 4000);
    QTest::newRow("no block, large") << photo(3 * head, 0, false);
    QTest::newRow("Motorola, large") << [&] {
        SurveyPhotoWriter::Options options;
        options.digitized = exifTestTime();
        options.order = EXIF_BYTE_ORDER_MOTOROLA;
        options.existingGps = true;
        options.padTo = 2 * head;
        return SurveyPhotoWriter::jpeg(options);
    }();
}

void ExifParserTest::headAndRestMakeTheTaggedImage()
{
    QFETCH(QByteArray, image);
    const GeoTagData tag = tagAt(47.397742, 8.545594, 488.0);
    QByteArray whole = image;
    QVERIFY(ExifParser::write(whole, tag));
    QByteArray head;
    qsizetype restOffset = -1;
    QVERIFY(ExifParser::writeHead(image, tag, head, restOffset));
    QVERIFY(head + image.mid(restOffset) == whole);

    // The head is the source up to its EXIF segment (or past the JFIF header when it has none)
    // and the new segment: the bulk of the image is not copied.
    const QList<QByteArray> segments = SurveyPhotoWriter::headerSegments(image);
    const bool hasBlock = std::any_of(segments.cbegin(), segments.cend(), SurveyPhotoWriter::isExifSegment);
    qsizetype front = 2;
    qsizetype old = 0;
    for (const QByteArray &segment : segments) {
        if (hasBlock ? SurveyPhotoWriter::isExifSegment(segment) : uchar(segment[1]) != 0xE0) {
            old = hasBlock ? segment.size() : 0;
            break;
        }
        front += segment.size();
    }
    QCOMPARE(restOffset, front + old);
    QVERIFY(head.first(front) == image.first(front));
    QVERIFY(SurveyPhotoWriter::isExifSegment(head.sliced(front)));
    QCOMPARE(qsizetype(uchar(head[front + 2]) << 8 | uchar(head[front + 3])) + 2, head.size() - front);

    // Refused alike.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Not a valid JPEG file"));
    QVERIFY(!ExifParser::writeHead(image.mid(1), tag, head, restOffset));
}

void ExifParserTest::independentReaderAgrees()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QList<QPair<int, GeoTagData>> cases{{EXIF_BYTE_ORDER_INTEL, tagAt(47.397742, -122.0841, 488.0)},
                                              {EXIF_BYTE_ORDER_MOTOROLA, tagAt(-0.5, 8.5, -12.345)}};
    QStringList files;
    for (const auto &[order, tag] : cases) {
        QByteArray jpeg = SurveyPhotoWriter::jpeg(exifTestTime(), ExifByteOrder(order));
        QVERIFY(ExifParser::write(jpeg, tag));
        files.append(dir.filePath(QStringLiteral("photo%1.jpg").arg(files.size())));
        QVERIFY(SurveyPhotoWriter::save(files.last(), jpeg));
    }
    QString error;
    const QJsonObject read = readGpsTagsIndependently(files, error);
    QVERIFY2(!read.isEmpty(), qPrintable(error));

    const QJsonObject first = read.value(files[0]).toObject();
    QCOMPARE(first.value("latitudeRef").toString(), QStringLiteral("N"));
    QCOMPARE(first.value("latitude").toArray(), rationalTriple(47, 23, 51871));
    QCOMPARE(first.value("longitudeRef").toString(), QStringLiteral("W"));
    QCOMPARE(first.value("longitude").toArray(), rationalTriple(122, 5, 2760));
    QCOMPARE(first.value("altitudeRef").toInt(), 0);
    QCOMPARE(first.value("altitude").toArray(), (QJsonArray{48800, 100}));

    const QJsonObject second = read.value(files[1]).toObject();
    QCOMPARE(second.value("latitudeRef").toString(), QStringLiteral("S"));
    QCOMPARE(second.value("latitude").toArray(), rationalTriple(0, 30, 0));
    QCOMPARE(second.value("altitudeRef").toInt(), 1);
    QCOMPARE(second.value("altitude").toArray(), (QJsonArray{1234, 100}));
}

void ExifParserTest::keepsEveryOtherSegment_data()
{
    SurveyPhotoWriter::Options camera;
    camera.digitized = exifTestTime();
    camera.cameraTags = true;
    const QByteArray jfif = SurveyPhotoWriter::segment(0xE0, QByteArray("JFIF\0\x01\x02\x00\x00\x48\x00\x48\x00\x00", 14));
    const QByteArray exif = SurveyPhotoWriter::segment(0xE1, SurveyPhotoWriter::exifBlock(camera));
    const QByteArray icc = SurveyPhotoWriter::iccSegment();
    const QByteArray xmp = SurveyPhotoWriter::xmpSegment();

    QTest::addColumn<QList<QByteArray>>("segments"); // between the start marker and the tables
    QTest::addColumn<int>("exifAt");                  // where the one EXIF segment must be after tagging
    QTest::newRow("JFIF, EXIF") << QList<QByteArray>{jfif, exif} << 1;
    QTest::newRow("JFIF, ICC, XMP, no EXIF") << QList<QByteArray>{jfif, icc, xmp} << 1;
    QTest::newRow("EXIF, ICC, XMP") << QList<QByteArray>{exif, icc, xmp} << 0;
    QTest::newRow("XMP only") << QList<QByteArray>{xmp} << 0;
    QTest::newRow("JFIF, XMP before EXIF, ICC") << QList<QByteArray>{jfif, xmp, exif, icc} << 2;
}

void ExifParserTest::keepsEveryOtherSegment()
{
    QFETCH(QList<QByteArray>, segments);
    QFETCH(int, exifAt);

    const QByteArray tables = encodedTablesAndScan();
    const QByteArray image = QByteArray("\xFF\xD8", 2) + segments.join() + tables;
    const bool hadExif = std::any_of(segments.cbegin(), segments.cend(), SurveyPhotoWriter::isExifSegment);
    QCOMPARE(ExifParser::readTime(image).isValid(), hadExif);

    QByteArray tagged = image;
    QVERIFY(ExifParser::write(tagged, tagAt(-33.5, 151.25, 12.0)));

    QVERIFY(tagged.startsWith("\xFF\xD8"));
    QByteArray scan;
    QList<QByteArray> after = SurveyPhotoWriter::headerSegments(tagged, &scan);
    QCOMPARE(scan, tables.mid(tables.indexOf("\xFF\xDA")));
    QCOMPARE(std::count_if(after.cbegin(), after.cend(), SurveyPhotoWriter::isExifSegment), 1);
    QVERIFY(SurveyPhotoWriter::isExifSegment(after.value(exifAt)));
    after.removeAt(exifAt);
    QList<QByteArray> before = SurveyPhotoWriter::headerSegments(image);
    before.removeIf(SurveyPhotoWriter::isExifSegment);
    QCOMPARE(after, before); // every other segment, byte for byte and in order

    const ExifBlock block(tagged);
    QCOMPARE(block.gps(EXIF_TAG_GPS_LATITUDE_REF)->data[0], uchar('S'));
    QCOMPARE(block.words(EXIF_TAG_GPS_LATITUDE, block.bigEndian()), (QList<quint32>{33, 1, 30, 1, 0, 1000}));
    QCOMPARE(block.words(EXIF_TAG_GPS_LONGITUDE, block.bigEndian()), (QList<quint32>{151, 1, 15, 1, 0, 1000}));
    if (hadExif) {
        QCOMPARE(ExifParser::readTime(tagged), exifTestTime());
        QCOMPARE(storedEntries(tagged), storedEntries(image)); // the camera's own tags as they were
    }

    QByteArray head;
    qsizetype restOffset = -1;
    QVERIFY(ExifParser::writeHead(image, tagAt(-33.5, 151.25, 12.0), head, restOffset));
    QCOMPARE(head + image.mid(restOffset), tagged);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tagged.jpg"));
    QVERIFY(SurveyPhotoWriter::save(file, tagged));
    QString error;
    const QJsonObject read = readGpsTagsIndependently({file}, error).value(file).toObject();
    QVERIFY2(!read.isEmpty(), qPrintable(error));
    QCOMPARE(read.value("latitudeRef").toString(), QStringLiteral("S"));
    QCOMPARE(read.value("latitude").toArray(), rationalTriple(33, 30, 0));
    QCOMPARE(read.value("longitude").toArray(), rationalTriple(151, 15, 0));
}

void ExifParserTest::thumbnailTagsLibexifCannotTake_data()
{
    QTest::addColumn<bool>("big");
    QTest::addColumn<quint32>("offset");
    QTest::addColumn<quint32>("length");
    QTest::newRow("length 0xFFFFFFFF, Intel order") << false << 0u << 0xFFFFFFFFu;
    QTest::newRow("length 0xFFFFFFFF, Motorola order") << true << 0u << 0xFFFFFFFFu;
    QTest::newRow("offset and a length past the end") << false << 40u << 0x10000u;
    QTest::newRow("offset past the end") << true << 0xFFFFFF00u << 16u;
}

// A tag libexif cannot take costs that tag, not the photo's capture time, exposure or ISO.
void ExifParserTest::thumbnailTagsLibexifCannotTake()
{
    QFETCH(bool, big);
    QFETCH(quint32, offset);
    QFETCH(quint32, length);
    const QByteArray image = QByteArray("\xFF\xD8", 2)
                             + SurveyPhotoWriter::segment(0xE1, SurveyPhotoWriter::blockWithThumbnailTags(big, offset, length, exifTestTime()))
                             + encodedTablesAndScan();
    QCOMPARE(ExifParser::readTime(image), exifTestTime());

    QByteArray tagged = image;
    QVERIFY(ExifParser::write(tagged, tagAt(47.5, 8.25, 400.0)));
    QCOMPARE(ExifParser::readTime(tagged), exifTestTime());
    QStringList entries = storedEntries(tagged);
    entries.replaceInStrings(" ", "");
    for (const QString tag : {"0:10f:2:43616d00", "2:829a:5:", "2:8827:3:", "2:9003:2:", "2:9004:2:"}) {
        QVERIFY2(std::any_of(entries.cbegin(), entries.cend(), [&](const QString &e) { return e.startsWith(tag); }),
                 qPrintable(tag + " missing from " + entries.join(' ')));
    }
    const ExifBlock block(tagged);
    QCOMPARE(block.bigEndian(), big);
    QCOMPARE(block.gps(EXIF_TAG_GPS_LATITUDE_REF)->data[0], uchar('N'));
}

void ExifParserTest::makerNoteKeptByteForByte_data()
{
    QTest::addColumn<bool>("big");
    QTest::addColumn<bool>("fromMakerNote");
    QTest::newRow("offsets from the TIFF header, Intel") << false << false;
    QTest::newRow("offsets from the TIFF header, Motorola") << true << false;
    QTest::newRow("offsets from the maker note, Intel") << false << true;
    QTest::newRow("offsets from the maker note, Motorola") << true << true;
}

// Tagging adds the GPS tags and moves nothing: the maker note stays where it was, byte for byte,
// so what its offsets point at (its equipment directory, the serial number in it) is still there.
void ExifParserTest::makerNoteKeptByteForByte()
{
    QFETCH(bool, big);
    QFETCH(bool, fromMakerNote);
    const SurveyPhotoWriter::MakerNoteBlock camera = SurveyPhotoWriter::blockWithMakerNote(big, fromMakerNote, exifTestTime());
    const QByteArray image = QByteArray("\xFF\xD8", 2) + SurveyPhotoWriter::segment(0xE1, camera.block) + encodedTablesAndScan();
    const TiffReader before(image);
    QCOMPARE(ExifParser::readTime(image), exifTestTime());

    QByteArray tagged = image;
    const GeoTagData tag = tagAt(-33.5, 151.25, 12.0);
    QVERIFY(ExifParser::write(tagged, tag));
    QVERIFY(ExifParser::carriesPosition(tagged, tag));
    QCOMPARE(ExifParser::readTime(tagged), exifTestTime());

    const TiffReader after(tagged);
    QCOMPARE(after.big, big);
    const qint64 exif = after.u32(after.find(after.u32(4), 0x8769) + 8);
    const qint64 note = after.find(exif, 0x927C);
    QVERIFY(note >= 0);
    QCOMPARE(after.u32(note + 8), camera.makerNoteAt);
    QCOMPARE(after.value(note, 0, 1).toHex(), before.tiff.mid(camera.makerNoteAt, camera.makerNoteSize).toHex());

    const quint32 base = fromMakerNote ? camera.makerNoteAt : 0;
    const qint64 noteIfd = camera.makerNoteAt + (fromMakerNote ? 12 : 8);
    const qint64 equipment = after.u32(after.find(noteIfd, 0x2010) + 8) + base;
    QCOMPARE(after.value(after.find(equipment, 0x0101), base, 1), QByteArray("ZV0123456789\0", 13));
    const QByteArray diagonal = after.value(after.find(equipment, 0x0103), base, 8);
    QCOMPARE(after.u32(after.u32(after.find(equipment, 0x0103) + 8) + base), 715u);
    QCOMPARE(diagonal.size(), 8);

    // Nothing of the camera's block moved: past the header's pointer to IFD 0 (which grows by
    // the GPS pointer and moves to the end), it starts the tagged block as it was.
    QVERIFY(after.tiff.size() > before.tiff.size());
    QCOMPARE(after.tiff.left(4), before.tiff.left(4));
    QCOMPARE(after.tiff.mid(8, before.tiff.size() - 8).toHex(), before.tiff.mid(8).toHex());
}

QTEST_GUILESS_MAIN(ExifParserTest)
#include "ExifParserTest.moc"
