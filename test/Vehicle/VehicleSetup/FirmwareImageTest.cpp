#include "FirmwareImage.h"
#include "FirmwareTestFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace FirmwareTestFiles;

class FirmwareImageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void load_data();
    void load();
    void jsonImageIsUnpackedAndPadded();
    void metaDataIsCached();
    void ihxBlocksMerge();

private:
    QTemporaryDir _settingsDir;
};

void FirmwareImageTest::initTestCase()
{
    QVERIFY(_settingsDir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _settingsDir.path());
}

void FirmwareImageTest::load_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("boardId");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("imageSize");

    const QByteArray image = pattern(1000);
    const auto json = [&image](int board, qint64 declared = -1, const QByteArray &separator = ": ") {
        JsonImage spec;
        spec.boardId = board;
        spec.image = image;
        spec.declaredSize = declared;
        spec.separator = separator;
        return jsonImage(spec);
    };
    const QString noParams = QStringLiteral("Firmware file missing parameter_xml_size key");

    QTest::newRow("suffix case") << "image.PX4" << json(50) << 50 << false << "Unsupported file format" << 0;
    QTest::newRow("px4") << "image.px4" << json(50) << 50 << true << noParams << 1000;
    QTest::newRow("apj") << "image.apj" << json(50) << 50 << true << noParams << 1000;
    QTest::newRow("no space after colon")
        << "image.px4" << json(50, -1, ":") << 50 << false << "Could not find compressed bytes for image in Firmware file"
        << 1000;
    QTest::newRow("board 9 on 255") << "image.px4" << json(9) << 255 << true << noParams << 1000;
    QTest::newRow("board 255 on 9")
        << "image.px4" << json(255) << 9 << false
        << "Downloaded firmware board id does not match hardware board id: 255 != 9" << 0;
    QTest::newRow("size mismatch")
        << "image.px4" << json(50, 1024) << 50 << false
        << "Size for decompressed 1024 does not match stored size: Expected(1024) Actual(1000)" << 1024;
    QTest::newRow("size above cap") << "image.px4" << json(50, FirmwareImage::maxUnpackedBytes + 1) << 50 << false
                                    << "Firmware file has invalid decompressed size for image_size"
                                    << int(FirmwareImage::maxUnpackedBytes + 1);
    QTest::newRow("size zero") << "image.px4" << json(50, 0) << 50 << false
                               << "Firmware file has invalid decompressed size for image_size" << 0;
    QTest::newRow("size negative") << "image.px4" << json(50, -5) << 50 << false
                                   << "Firmware file has invalid decompressed size for image_size" << -5;
    QTest::newRow("not json") << "image.apj" << QByteArray("{\"board_id\": ") << 50 << false
                              << "Supplied file is not a valid JSON document" << 0;
    QTest::newRow("missing key") << "image.apj" << QByteArray("{\"board_id\": 50, \"image\": \"\"}") << 50 << false
                                 << "Firmware file missing required key:" << 0;
    QTest::newRow("ihx without EOF") << "radio.ihx" << ihxRecord(0, 0, pattern(16)) << 80 << false
                                     << "Incorrectly formatted .ihx file, line does not begin with :" << 16;
    QTest::newRow("ihx blank line") << "radio.ihx" << ihxRecord(0, 0, pattern(16)) + "\r\n" + ihxEnd() << 80 << false
                                    << "Incorrectly formatted .ihx file, line does not begin with :" << 16;
    QTest::newRow("ihx extended address") << "radio.ihx" << ihxRecord(0, 4, QByteArray(2, '\0')) + ihxEnd() << 80
                                          << false << "Unsupported record type in file: 4" << 0;
    QTest::newRow("ihx short line") << "radio.ihx" << QByteArray(":10000000AB\r\n") << 80 << false
                                    << "Incorrectly formatted line in .ihx file, line too short" << 0;
    QTest::newRow("ihx bad checksum") << "radio.ihx" << QByteArray(":0100000042FF\r\n") + ihxEnd() << 80 << true
                                      << QString() << 1;
    QTest::newRow("bin") << "image.bin" << pattern(777) << 50 << true << QString() << 777;
}

void FirmwareImageTest::load()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(int, boardId);
    QFETCH(bool, ok);
    QFETCH(QString, message);
    QFETCH(int, imageSize);

    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    QVERIFY(write(path, content));

    FirmwareImage image;
    QSignalSpy status(&image, &FirmwareImage::statusMessage);
    QSignalSpy errors(&image, &FirmwareImage::errorMessage);
    QCOMPARE(image.load(path, uint32_t(boardId)), ok);
    QCOMPARE(errors.count(), 0);
    if (!message.isEmpty()) {
        QVERIFY2(!status.isEmpty(), "no status message");
        // A failure's reason is the last word; loads that go on report the missing sections first.
        const QString text = (ok ? status.first() : status.last()).first().toString();
        QVERIFY2(text.startsWith(message), qPrintable(text));
    }
    if (!ok) {
        // Nothing was unpacked next to the file.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("PX4FlashUpgrade.bin"))));
    }
    QCOMPARE(int(image.imageSize()), imageSize);
}

void FirmwareImageTest::jsonImageIsUnpackedAndPadded()
{
    QTemporaryDir dir;
    JsonImage spec;
    spec.image = pattern(1001);
    const QString path = dir.filePath(QStringLiteral("image.px4"));
    QVERIFY(write(path, jsonImage(spec)));

    FirmwareImage image;
    QVERIFY(image.load(path, 50));
    QVERIFY(image.isBinaryImage());
    QCOMPARE(image.imageSize(), 1001u);
    QCOMPARE(image.binaryFilePath(), dir.filePath(QStringLiteral("PX4FlashUpgrade.bin")));
    QFile unpacked(image.binaryFilePath());
    QVERIFY(unpacked.open(QIODevice::ReadOnly));
    QCOMPARE(unpacked.readAll(), spec.image + QByteArray(3, char(0xFF)));
}

void FirmwareImageTest::metaDataIsCached()
{
    QTemporaryDir dir;
    JsonImage spec;
    spec.image = pattern(64);
    spec.parameterXml = QByteArrayLiteral("{\"parameters\": []}");
    const QString path = dir.filePath(QStringLiteral("image.px4"));
    QVERIFY(write(path, jsonImage(spec)));

    const QString cached = QFileInfo(QSettings().fileName()).dir().filePath(QStringLiteral("ParameterFactMetaData.json"));
    QFile::remove(cached);
    QVERIFY(QDir().mkpath(QFileInfo(cached).path()));
    FirmwareImage image;
    QSignalSpy status(&image, &FirmwareImage::statusMessage);
    QVERIFY(image.load(path, 50));
    QFile file(cached);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), spec.parameterXml);
    // Only the missing airframe section is reported.
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.first().first().toString(), QStringLiteral("Firmware file missing airframe_xml_size key"));
}

void FirmwareImageTest::ihxBlocksMerge()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("radio.ihx"));
    QVERIFY(write(path, ihxRecord(0x0000, 0, pattern(16)) + ihxRecord(0x0010, 0, pattern(16, 1)) +
                            ihxRecord(0x0100, 0, pattern(8, 2)) + ihxEnd() + "garbage after the end\r\n"));

    FirmwareImage image;
    QVERIFY(image.load(path, 80));
    QVERIFY(!image.isBinaryImage());
    QCOMPARE(image.imageSize(), 40u);
    QCOMPARE(image.hexBlockCount(), uint16_t(2));
    uint16_t address = 0xFFFF;
    QByteArray bytes;
    QVERIFY(image.hexBlock(0, address, bytes));
    QCOMPARE(address, uint16_t(0));
    QCOMPARE(bytes, pattern(16) + pattern(16, 1));
    QVERIFY(image.hexBlock(1, address, bytes));
    QCOMPARE(address, uint16_t(0x100));
    QCOMPARE(bytes, pattern(8, 2));
    QVERIFY(!image.hexBlock(2, address, bytes));
}

QTEST_GUILESS_MAIN(FirmwareImageTest)
#include "FirmwareImageTest.moc"
