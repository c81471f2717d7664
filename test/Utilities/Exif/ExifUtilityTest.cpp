#include "ExifUtility.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <QtGui/QImage>
#include <QtTest/QTest>

#include <libexif/exif-loader.h>

#include <memory>

namespace {

struct ExifDataUnref
{
    void operator()(ExifData *data) const { exif_data_unref(data); }
};
using ExifDataPtr = std::unique_ptr<ExifData, ExifDataUnref>;

QByteArray jpegImage()
{
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

QByteArray segment(uint8_t code, const QByteArray &payload)
{
    const int length = int(payload.size()) + 2;
    return QByteArray("\xFF", 1) + char(code) + char(length >> 8) + char(length & 0xFF) + payload;
}

// The APP1 segment that saveToBuffer writes for this block.
QByteArray app1Of(ExifData *data)
{
    unsigned char *block = nullptr;
    unsigned int size = 0;
    exif_data_save_data(data, &block, &size);
    const QByteArray bytes = segment(0xE1, QByteArray(reinterpret_cast<const char *>(block), int(size)));
    free(block);
    return bytes;
}

QList<quint32> rationals(const ExifEntry *entry, bool bigEndian)
{
    QList<quint32> values;
    for (int i = 0; i < 6; ++i) {
        values.append(bigEndian ? qFromBigEndian<quint32>(entry->data + 4 * i) : qFromLittleEndian<quint32>(entry->data + 4 * i));
    }
    return values;
}

} // namespace

class ExifUtilityTest : public QObject
{
    Q_OBJECT

private slots:
    void gpsCoordinates_data();
    void gpsCoordinates();
    void shortEntryLeftAlone();
    void segments_data();
    void segments();
    void refusedImages_data();
    void refusedImages();
    void oversizedBlockRefused();
    void tags();
    void positionReadsBackFromJpeg();
};

void ExifUtilityTest::gpsCoordinates_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<QList<quint32>>("expected");
    QTest::newRow("12.345678") << 12.345678 << QList<quint32>{12, 1, 20, 1, 44440, 1000};
    QTest::newRow("-122.4194155") << -122.4194155 << QList<quint32>{122, 1, 25, 1, 9895, 1000};
    QTest::newRow("0") << 0.0 << QList<quint32>{0, 1, 0, 1, 0, 1000};
    QTest::newRow("179.9999999") << 179.9999999 << QList<quint32>{179, 1, 59, 1, 59999, 1000};
}

void ExifUtilityTest::gpsCoordinates()
{
    QFETCH(double, degrees);
    QFETCH(QList<quint32>, expected);

    ExifDataPtr data(ExifUtility::createNew());
    ExifEntry *entry = ExifUtility::createTag(data.get(), EXIF_IFD_GPS, ExifTag(EXIF_TAG_GPS_LATITUDE), EXIF_FORMAT_RATIONAL, 3);
    QVERIFY(entry);
    QCOMPARE(entry->size, 24u);
    ExifUtility::writeGpsCoordinate(entry, EXIF_BYTE_ORDER_INTEL, degrees);
    QCOMPARE(rationals(entry, false), expected);
    ExifUtility::writeGpsCoordinate(entry, EXIF_BYTE_ORDER_MOTOROLA, degrees);
    QCOMPARE(rationals(entry, true), expected);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(entry->data) + 4, 4), QByteArray("\0\0\0\1", 4));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(entry->data) + 20, 4), QByteArray("\0\0\x03\xE8", 4));
}

void ExifUtilityTest::shortEntryLeftAlone()
{
    ExifDataPtr data(ExifUtility::createNew());
    ExifEntry *entry = ExifUtility::createTag(data.get(), EXIF_IFD_GPS, ExifTag(EXIF_TAG_GPS_LONGITUDE), EXIF_FORMAT_RATIONAL, 2);
    QCOMPARE(entry->size, 16u);
    ExifUtility::writeGpsCoordinate(entry, EXIF_BYTE_ORDER_INTEL, 12.5);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(entry->data), 16), QByteArray(16, '\0'));
    ExifUtility::writeGpsCoordinate(nullptr, EXIF_BYTE_ORDER_INTEL, 12.5);
}

void ExifUtilityTest::segments_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QByteArray>("before"); // what precedes the new APP1
    QTest::addColumn<QByteArray>("after");  // what follows it
    const QByteArray soi("\xFF\xD8", 2);
    const QByteArray app0 = segment(0xE0, "JFIF\0");
    const QByteArray app1 = segment(0xE1, QByteArray("Exif\0\0old block", 15));
    const QByteArray xmp = segment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0<x/>", 33));
    const QByteArray tables = segment(0xDB, QByteArray(65, '\x10'));
    const QByteArray scan = segment(0xDA, QByteArray(8, '\x01')) + QByteArray("\x12\xFF\xE1\x00\x04\xFF\xD9", 7);
    QTest::newRow("APP1 first: replaced") << soi + app1 + tables + scan << soi << tables + scan;
    QTest::newRow("APP0 then APP1: APP0 kept") << soi + app0 + app1 + tables + scan << soi + app0 << tables + scan;
    QTest::newRow("no APP1: after the APP0") << soi + app0 + tables + scan << soi + app0 << tables + scan;
    QTest::newRow("XMP before EXIF: kept") << soi + app0 + xmp + app1 + tables + scan << soi + app0 + xmp << tables + scan;
    QTest::newRow("XMP only: kept after the block") << soi + xmp + tables + scan << soi << xmp + tables + scan;
    QTest::newRow("tables before the block") << soi + tables + app1 + scan << soi + tables << scan;
    QTest::newRow("fill bytes before a marker") << soi + "\xFF\xFF" + app1 + scan << soi + "\xFF\xFF" << scan;
    QTest::newRow("marker only") << soi << soi << QByteArray();
    QTest::newRow("APP1 past the end: kept whole") << soi + app1.left(6) << soi << app1.left(6);
    QTest::newRow("bytes that are no segment: kept") << soi + app0 + "junk" + app1 << soi + app0 << "junk" + app1;
}

void ExifUtilityTest::segments()
{
    QFETCH(QByteArray, image);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    ExifDataPtr data(ExifUtility::createNew());
    QByteArray buffer = image;
    QVERIFY(ExifUtility::saveToBuffer(data.get(), buffer));
    QCOMPARE(buffer, before + app1Of(data.get()) + after);

    const ExifUtility::ExifPlace place = ExifUtility::findExifPlace(image);
    QCOMPARE(place.begin, before.size());
    QCOMPARE(place.found, ExifUtility::exifBlock(image, place).startsWith("Exif"));
}

void ExifUtilityTest::refusedImages_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("warning");
    QTest::newRow("little-endian TIFF") << QByteArray("II\x2A\x00\x08\x00\x00\x00", 8) << "TIFF/DNG format not supported for EXIF writing";
    QTest::newRow("big-endian TIFF") << QByteArray("MM\x00\x2A\x00\x00\x00\x08", 8) << "TIFF/DNG format not supported for EXIF writing";
    QTest::newRow("PNG") << QByteArray("\x89PNG\r\n\x1A\n", 8) << "Not a valid JPEG file";
    QTest::newRow("one byte") << QByteArray("\xFF", 1) << "Not a valid JPEG file";
}

void ExifUtilityTest::refusedImages()
{
    QFETCH(QByteArray, image);
    QFETCH(QString, warning);

    ExifDataPtr data(ExifUtility::createNew());
    QByteArray buffer = image;
    QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    QVERIFY(!ExifUtility::saveToBuffer(data.get(), buffer));
    QCOMPARE(buffer, image);

    QTest::ignoreMessage(QtWarningMsg, "Null EXIF data");
    QVERIFY(!ExifUtility::saveToBuffer(nullptr, buffer));
    QCOMPARE(buffer, image);
}

void ExifUtilityTest::oversizedBlockRefused()
{
    ExifDataPtr data(ExifUtility::createNew());
    ExifEntry *comment = ExifUtility::createTag(data.get(), EXIF_IFD_EXIF, EXIF_TAG_USER_COMMENT, EXIF_FORMAT_UNDEFINED, 70000);
    QVERIFY(comment);
    const QByteArray image = jpegImage();
    QByteArray buffer = image;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not fit a JPEG segment"));
    QVERIFY(!ExifUtility::saveToBuffer(data.get(), buffer));
    QCOMPARE(buffer, image);
}

void ExifUtilityTest::tags()
{
    ExifDataPtr data(ExifUtility::createNew());
    QVERIFY(data);
    QCOMPARE(exif_data_get_byte_order(data.get()), EXIF_BYTE_ORDER_INTEL);

    ExifEntry *ref = ExifUtility::createTag(data.get(), EXIF_IFD_GPS, ExifTag(EXIF_TAG_GPS_LATITUDE_REF), EXIF_FORMAT_ASCII, 2);
    std::memcpy(ref->data, "N", 2);
    // Absent from the named IFD, found in the GPS IFD.
    QCOMPARE(ExifUtility::readString(data.get(), ExifTag(EXIF_TAG_GPS_LATITUDE_REF), EXIF_IFD_0), QStringLiteral("N"));
    QCOMPARE(ExifUtility::readString(data.get(), EXIF_TAG_MAKE, EXIF_IFD_0), QString());
    QCOMPARE(ExifUtility::readString(nullptr, EXIF_TAG_MAKE, EXIF_IFD_0), QString());

    // A second create of one tag returns the entry already there, with its format and size.
    ExifEntry *again = ExifUtility::createTag(data.get(), EXIF_IFD_GPS, ExifTag(EXIF_TAG_GPS_LATITUDE_REF), EXIF_FORMAT_SHORT, 8);
    QCOMPARE(again, ref);
    QCOMPARE(again->size, 2u);
    QVERIFY(!ExifUtility::createTag(nullptr, EXIF_IFD_GPS, EXIF_TAG_MAKE, EXIF_FORMAT_ASCII, 4));
}

void ExifUtilityTest::positionReadsBackFromJpeg()
{
    ExifDataPtr data(ExifUtility::createNew());
    const ExifByteOrder order = exif_data_get_byte_order(data.get());
    auto text = [&](ExifTag tag, const char *value) {
        ExifEntry *entry = ExifUtility::createTag(data.get(), EXIF_IFD_GPS, tag, EXIF_FORMAT_ASCII, 2);
        std::memcpy(entry->data, value, 2);
    };
    text(ExifTag(EXIF_TAG_GPS_LATITUDE_REF), "N");
    text(ExifTag(EXIF_TAG_GPS_LONGITUDE_REF), "W");
    ExifUtility::writeGpsCoordinate(
        ExifUtility::createTag(data.get(), EXIF_IFD_GPS, ExifTag(EXIF_TAG_GPS_LATITUDE), EXIF_FORMAT_RATIONAL, 3), order, 47.397742);
    ExifUtility::writeGpsCoordinate(
        ExifUtility::createTag(data.get(), EXIF_IFD_GPS, ExifTag(EXIF_TAG_GPS_LONGITUDE), EXIF_FORMAT_RATIONAL, 3), order, -122.4194155);

    QByteArray jpeg = jpegImage();
    QVERIFY(ExifUtility::saveToBuffer(data.get(), jpeg));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(jpeg) == jpeg.size());
    file.close();
    QVERIFY(!QImage(path).isNull()); // still a picture

    ExifDataPtr read(exif_data_new_from_file(QFile::encodeName(path).constData()));
    QVERIFY(read);
    QCOMPARE(ExifUtility::readString(read.get(), ExifTag(EXIF_TAG_GPS_LATITUDE_REF), EXIF_IFD_GPS), QStringLiteral("N"));
    QCOMPARE(ExifUtility::readString(read.get(), ExifTag(EXIF_TAG_GPS_LONGITUDE_REF), EXIF_IFD_GPS), QStringLiteral("W"));
    QCOMPARE(ExifUtility::readString(read.get(), ExifTag(EXIF_TAG_GPS_LATITUDE), EXIF_IFD_GPS), QStringLiteral("47, 23, 51.871"));
    QCOMPARE(ExifUtility::readString(read.get(), ExifTag(EXIF_TAG_GPS_LONGITUDE), EXIF_IFD_GPS), QStringLiteral("122, 25, 9.895"));

    // Back to degrees, as a photo viewer does.
    ExifEntry *latitude = exif_content_get_entry(read->ifd[EXIF_IFD_GPS], ExifTag(EXIF_TAG_GPS_LATITUDE));
    const ExifByteOrder readOrder = exif_data_get_byte_order(read.get());
    double degrees = 0;
    for (int i = 0; i < 3; ++i) {
        const ExifRational r = exif_get_rational(latitude->data + 8 * i, readOrder);
        degrees += double(r.numerator) / r.denominator / std::pow(60.0, i);
    }
    QVERIFY(std::abs(degrees - 47.397742) < 1e-6);
}

QTEST_GUILESS_MAIN(ExifUtilityTest)
#include "ExifUtilityTest.moc"
