#include "CompressionTestTools.h"
#include "ZVRCompression.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtTest/QTest>

using namespace CompressionTestTools;
using ZVRCompression::Format;

Q_DECLARE_METATYPE(ZVRCompression::Format)

namespace {

// Varied text, large enough for several compressed blocks.
QByteArray sampleJson()
{
    QByteArray json = "{\"items\":[";
    for (int i = 0; i < 4000; ++i) {
        json += QStringLiteral("%1{\"name\":\"item %2\",\"value\":%3}").arg(i ? "," : "").arg(i).arg(i * 1.5).toUtf8();
    }
    json += "]}";
    return json;
}

QByteArray withPadding(const QByteArray &head, int size = 64)
{
    QByteArray data = head;
    data.append(QByteArray(size - head.size(), '\x01'));
    return data;
}

} // namespace

class ZVRCompressionTest : public QObject
{
    Q_OBJECT

private slots:
    void detectFormatByName_data();
    void detectFormatByName();
    void detectFormatByContent();
    void archiveNamePatterns();
    void detectFormatFromData_data();
    void detectFormatFromData();
    void strippedPath_data();
    void strippedPath();
    void readFileDecompresses_data() { addToolRows(); }
    void readFileDecompresses();
    void readFileOpenFailure();
    void corruptInputFails_data();
    void corruptInputFails();
    void truncatedStreamSaysSo_data() { addToolRows(); }
    void truncatedStreamSaysSo();
    void concatenatedGzipMembers();
    void decompressDataLimit();
    void decompressDataRefusals();
    void decompressFileOutputNames_data();
    void decompressFileOutputNames();
    void decompressFileFailuresKeepOutput();
    void decompressFileInputChecks();
    void parseCompressedJson();
    void lastErrorIsPerThread();
    void crc32MatchesZlib();

private:
    QTemporaryDir _dir;
};

void ZVRCompressionTest::detectFormatByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Format>("expected");

    QTest::newRow("upper-case tar.gz") << "A/B.TAR.GZ" << ZVRCompression::TarGz;
    QTest::newRow("tgz") << "x.tgz" << ZVRCompression::TarGz;
    QTest::newRow("tar") << "x.tar" << ZVRCompression::Tar;
    QTest::newRow("gzip alias") << "x.gzip" << ZVRCompression::Gzip;
    QTest::newRow("lzma") << "x.lzma" << ZVRCompression::Xz;
    QTest::newRow("tbz") << "x.tbz" << ZVRCompression::TarBz2;
    QTest::newRow("tar.zstd") << "x.tar.zstd" << ZVRCompression::TarZstd;
    QTest::newRow("zst") << "x.zst" << ZVRCompression::Zstd;
    QTest::newRow("bz2") << "x.bz2" << ZVRCompression::Bzip2;
    QTest::newRow("lz4") << "x.lz4" << ZVRCompression::Lz4;
    QTest::newRow("missing zip by name") << "/nowhere/x.zip" << ZVRCompression::Zip;
    QTest::newRow("tar.Z unknown") << "x.tar.Z" << ZVRCompression::Auto;
    QTest::newRow("json") << "x.json" << ZVRCompression::Auto;
}

void ZVRCompressionTest::detectFormatByName()
{
    QFETCH(QString, name);
    QFETCH(Format, expected);
    QCOMPARE(ZVRCompression::detectFormat(name, false), expected);
    if (expected != ZVRCompression::Auto) {
        QCOMPARE(ZVRCompression::detectFormat(name, true), expected);
    }
}

void ZVRCompressionTest::archiveNamePatterns()
{
    // The file dialogs' patterns: each names an archive by its suffix, none a single stream.
    const QStringList patterns = ZVRCompression::archiveNamePatterns();
    QVERIFY(patterns.contains(QStringLiteral("*.zip")) && patterns.contains(QStringLiteral("*.tar.gz")));
    QVERIFY(!patterns.contains(QStringLiteral("*.gz")));
    for (const QString &pattern : patterns) {
        const QString name = QStringLiteral("plan") + pattern.mid(1);
        QVERIFY2(ZVRCompression::isArchiveFormat(ZVRCompression::detectFormat(name, false)), qPrintable(name));
    }
}

void ZVRCompressionTest::detectFormatByContent()
{
    const QByteArray compressed = gzip(sampleJson());
    if (compressed.isEmpty()) {
        QSKIP("gzip is not installed");
    }
    const QString blob = _dir.filePath(QStringLiteral("download.blob"));
    QVERIFY(writeFile(blob, compressed));

    QCOMPARE(ZVRCompression::detectFormat(blob, true), ZVRCompression::Gzip);
    QCOMPARE(ZVRCompression::detectFormat(blob, false), ZVRCompression::Auto);
    QCOMPARE(ZVRCompression::detectFormat(_dir.filePath(QStringLiteral("missing.blob")), true), ZVRCompression::Auto);

    const QString plain = _dir.filePath(QStringLiteral("plain.blob"));
    QVERIFY(writeFile(plain, sampleJson()));
    QCOMPARE(ZVRCompression::detectFormat(plain, true), ZVRCompression::Auto);
}

void ZVRCompressionTest::detectFormatFromData_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<Format>("expected");

    QByteArray tar(263, '\0');
    tar.replace(257, 5, "ustar");

    QTest::newRow("five bytes of gzip") << QByteArray("\x1f\x8b\x08\x00\x00", 5) << ZVRCompression::Auto;
    QTest::newRow("six bytes of gzip") << QByteArray("\x1f\x8b\x08\x00\x00\x00", 6) << ZVRCompression::Gzip;
    QTest::newRow("zip") << withPadding(QByteArray("PK\x03\x04", 4)) << ZVRCompression::Zip;
    QTest::newRow("7z") << withPadding(QByteArray("7z\xbc\xaf\x27\x1c", 6)) << ZVRCompression::SevenZip;
    QTest::newRow("xz") << withPadding(QByteArray("\xfd" "7zXZ\x00", 6)) << ZVRCompression::Xz;
    QTest::newRow("zstd") << withPadding(QByteArray("\x28\xb5\x2f\xfd", 4)) << ZVRCompression::Zstd;
    QTest::newRow("bzip2") << withPadding(QByteArray("BZh9", 4)) << ZVRCompression::Bzip2;
    QTest::newRow("lz4") << withPadding(QByteArray("\x04\x22\x4d\x18", 4)) << ZVRCompression::Lz4;
    QTest::newRow("ustar at 257") << tar << ZVRCompression::Tar;
    QTest::newRow("json text") << QByteArray("{\"fileType\": \"Plan\"}") << ZVRCompression::Auto;
}

void ZVRCompressionTest::detectFormatFromData()
{
    QFETCH(QByteArray, data);
    QFETCH(Format, expected);
    QCOMPARE(ZVRCompression::detectFormatFromData(data), expected);
}

void ZVRCompressionTest::strippedPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    QTest::newRow("gz any case") << "/d/params.json.GZ" << "/d/params.json";
    QTest::newRow("xz") << "/d/meta.xz" << "/d/meta";
    QTest::newRow("zst") << "/d/meta.json.zst" << "/d/meta.json";
    QTest::newRow("bz2") << "/d/meta.json.bz2" << "/d/meta.json";
    QTest::newRow("lz4") << "/d/meta.json.lz4" << "/d/meta.json";
    QTest::newRow("gzip alias kept") << "/d/meta.gzip" << "/d/meta.gzip";
    QTest::newRow("archive kept") << "/d/logs.tar.gz" << "/d/logs.tar.gz";
    QTest::newRow("plain kept") << "/d/plan.json" << "/d/plan.json";
}

void ZVRCompressionTest::strippedPath()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(ZVRCompression::strippedPath(path), expected);
}

void ZVRCompressionTest::readFileDecompresses()
{
    QFETCH(int, tool);
    const QByteArray plain = sampleJson();
    const QByteArray compressed = compressWith(tool, plain);
    if (compressed.isEmpty()) {
        QSKIP("compression tool is not installed");
    }
    const Tool t = tools().at(tool);

    const QString named = _dir.filePath(QStringLiteral("read-%1.json%2").arg(tool).arg(QLatin1String(t.extension)));
    const QString unnamed = _dir.filePath(QStringLiteral("read-%1.bin").arg(tool));
    QVERIFY(writeFile(named, compressed));
    QVERIFY(writeFile(unnamed, compressed));

    for (const QString &path : {named, unnamed}) {
        QString error;
        QCOMPARE(ZVRCompression::readFile(path, &error), plain);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(ZVRCompression::readFile(path, &error, 10), plain.left(10));
    }

    QCOMPARE(ZVRCompression::decompressData(compressed), plain);
    QCOMPARE(ZVRCompression::decompressData(compressed, t.format), plain);
}

void ZVRCompressionTest::readFileOpenFailure()
{
    const QString missing = _dir.filePath(QStringLiteral("missing.json.gz"));
    QString error;
    QVERIFY(ZVRCompression::readFile(missing, &error).isEmpty());
    QCOMPARE(error, QStringLiteral("Failed to open compressed file: %1").arg(missing));

    // A plain file goes through unchanged, errors included.
    const QString plain = _dir.filePath(QStringLiteral("plain.txt"));
    QVERIFY(writeFile(plain, QByteArrayLiteral("hello")));
    QCOMPARE(ZVRCompression::readFile(plain, &error), QByteArrayLiteral("hello"));
    QVERIFY(ZVRCompression::readFile(_dir.filePath(QStringLiteral("none.txt")), &error).isEmpty());
    QVERIFY(error.startsWith(QStringLiteral("Failed to open file: ")));
}

void ZVRCompressionTest::corruptInputFails_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<QString>("damage");
    const QList<Tool> all = tools();
    for (int i = 0; i < all.size(); ++i) {
        for (const char *damage : {"truncated", "flipped", "magic only"}) {
            QTest::addRow("%s %s", all.at(i).rowName, damage) << i << QString::fromLatin1(damage);
        }
    }
}

void ZVRCompressionTest::corruptInputFails()
{
    QFETCH(int, tool);
    QFETCH(QString, damage);
    const QByteArray compressed = compressWith(tool, sampleJson());
    if (compressed.isEmpty()) {
        QSKIP("compression tool is not installed");
    }

    QByteArray broken = compressed;
    if (damage == QLatin1String("truncated")) {
        broken.truncate(compressed.size() / 2);
    } else if (damage == QLatin1String("flipped")) {
        for (qsizetype i = compressed.size() / 3; i < compressed.size() / 3 + 16; ++i) {
            broken[i] = static_cast<char>(broken.at(i) ^ 0x5a);
        }
    } else {
        // The format's signature followed by garbage.
        broken = compressed.left(6) + QByteArray(200, '\xa5');
    }

    QVERIFY(ZVRCompression::decompressData(broken).isEmpty());
    QCOMPARE(ZVRCompression::lastError(), ZVRCompression::IoError);

    const Tool t = tools().at(tool);
    const QString path = _dir.filePath(QStringLiteral("broken-%1-%2.json%3").arg(tool).arg(damage).arg(QLatin1String(t.extension)));
    QVERIFY(writeFile(path, broken));
    QString error;
    QVERIFY(ZVRCompression::readFile(path, &error).isEmpty());
    QVERIFY2(!error.isEmpty(), "a damaged stream must say so");
}

// A download or copy cut short: every way in names the cause, none passes part of the data.
void ZVRCompressionTest::truncatedStreamSaysSo()
{
    QFETCH(int, tool);
    const QByteArray compressed = compressWith(tool, sampleJson());
    if (compressed.isEmpty()) {
        QSKIP("compression tool is not installed");
    }
    const QByteArray cut = compressed.left(compressed.size() / 2);
    const auto saysTruncated = [](const QString &text) { return text.contains(QStringLiteral("truncated")); };

    QVERIFY(ZVRCompression::decompressData(cut).isEmpty());
    QVERIFY2(saysTruncated(ZVRCompression::lastErrorString()), qPrintable(ZVRCompression::lastErrorString()));

    const Tool t = tools().at(tool);
    const QString path = _dir.filePath(QStringLiteral("cut-%1.json%2").arg(tool).arg(QLatin1String(t.extension)));
    QVERIFY(writeFile(path, cut));
    const QString output = _dir.filePath(QStringLiteral("cut-%1.json").arg(tool));
    QVERIFY(!ZVRCompression::decompressFile(path, output));
    QVERIFY2(saysTruncated(ZVRCompression::lastErrorString()), qPrintable(ZVRCompression::lastErrorString()));
    QVERIFY(!QFile::exists(output));

    QString error;
    QVERIFY(ZVRCompression::readFile(path, &error).isEmpty());
    QVERIFY2(saysTruncated(error), qPrintable(error));
}

void ZVRCompressionTest::concatenatedGzipMembers()
{
    // Several members in a row are one valid gzip stream; the trailer check must accept it.
    const QByteArray first = sampleJson();
    const QByteArray second = QByteArrayLiteral("second member\n");
    const QByteArray joined = gzip(first) + gzip(second);
    if (joined.size() < 40) {
        QSKIP("gzip is not installed");
    }
    QCOMPARE(ZVRCompression::decompressData(joined), first + second);

    const QString path = _dir.filePath(QStringLiteral("joined.txt.gz"));
    QVERIFY(writeFile(path, joined));
    QString error;
    QCOMPARE(ZVRCompression::readFile(path, &error), first + second);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void ZVRCompressionTest::decompressDataLimit()
{
    const QByteArray plain = sampleJson();
    const QByteArray compressed = gzip(plain);
    if (compressed.isEmpty()) {
        QSKIP("gzip is not installed");
    }

    QCOMPARE(ZVRCompression::decompressData(compressed, ZVRCompression::Auto, plain.size()), plain);

    QVERIFY(ZVRCompression::decompressData(compressed, ZVRCompression::Auto, plain.size() - 1).isEmpty());
    QCOMPARE(ZVRCompression::lastError(), ZVRCompression::SizeLimitExceeded);
    QVERIFY2(ZVRCompression::lastErrorString().contains(QString::number(plain.size() - 1)),
             qPrintable(ZVRCompression::lastErrorString()));

    // A small file expanding far past its size is refused, not loaded.
    const QByteArray bomb = gzip(QByteArray(8 * 1024 * 1024, '\0'));
    QVERIFY(bomb.size() < 64 * 1024);
    QVERIFY(ZVRCompression::decompressData(bomb, ZVRCompression::Auto, 1024 * 1024).isEmpty());
    QCOMPARE(ZVRCompression::lastError(), ZVRCompression::SizeLimitExceeded);
}

void ZVRCompressionTest::decompressDataRefusals()
{
    const QByteArray emptyStream = gzip(QByteArray());
    if (emptyStream.isEmpty()) {
        QSKIP("gzip is not installed");
    }

    QVERIFY(ZVRCompression::decompressData(emptyStream).isEmpty());
    QCOMPARE(ZVRCompression::lastErrorString(), QStringLiteral("Failed to decompress data"));

    QVERIFY(ZVRCompression::decompressData(QByteArrayLiteral("PK\x03\x04 not really"), ZVRCompression::Zip).isEmpty());
    QCOMPARE(ZVRCompression::lastErrorString(), QStringLiteral("ZIP is not a compression format"));

    // Empty input leaves the earlier error in place.
    QVERIFY(ZVRCompression::decompressData(QByteArray()).isEmpty());
    QCOMPARE(ZVRCompression::lastErrorString(), QStringLiteral("ZIP is not a compression format"));
}

void ZVRCompressionTest::decompressFileOutputNames_data()
{
    QTest::addColumn<QString>("inputName");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("outputName");

    QTest::newRow("json.gz") << "meta.json.gz" << "gzip" << "meta.json";
    QTest::newRow("xz") << "meta.xz" << "xz" << "meta";
    QTest::newRow("lzma alias") << "meta.lzma" << "xz" << "meta.lzma.decompressed";
    QTest::newRow("known by content") << "meta.download" << "zstd" << "meta.download.decompressed";
}

void ZVRCompressionTest::decompressFileOutputNames()
{
    QFETCH(QString, inputName);
    QFETCH(QString, program);
    QFETCH(QString, outputName);

    const QByteArray plain = sampleJson();
    const QByteArray compressed = compress(program, {QStringLiteral("-q"), QStringLiteral("-c")}, plain);
    if (compressed.isEmpty()) {
        QSKIP("compression tool is not installed");
    }
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(inputName), compressed));

    QVERIFY(ZVRCompression::decompressFile(dir.filePath(inputName)));
    QCOMPARE(ZVRCompression::lastErrorString(), QStringLiteral("No error"));
    QCOMPARE(readFile(dir.filePath(outputName)), plain);
}

void ZVRCompressionTest::decompressFileFailuresKeepOutput()
{
    const QByteArray plain = sampleJson();
    const QByteArray compressed = gzip(plain);
    if (compressed.isEmpty()) {
        QSKIP("gzip is not installed");
    }
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("in.json.gz"));
    const QString output = dir.filePath(QStringLiteral("out.json"));
    QVERIFY(writeFile(input, compressed));
    QVERIFY(writeFile(output, QByteArrayLiteral("previous")));

    // Over the limit: refused, the old output stays.
    QVERIFY(!ZVRCompression::decompressFile(input, output, ZVRCompression::Auto, {}, plain.size() - 1));
    QCOMPARE(ZVRCompression::lastError(), ZVRCompression::SizeLimitExceeded);
    QVERIFY(ZVRCompression::lastErrorString().startsWith(QStringLiteral("Decompression failed: ") + input));
    QCOMPARE(readFile(output), QByteArrayLiteral("previous"));

    // Cancelled by the progress callback.
    QVERIFY(!ZVRCompression::decompressFile(input, output, ZVRCompression::Auto,
                                            [](qint64, qint64) { return false; }));
    QCOMPARE(readFile(output), QByteArrayLiteral("previous"));

    // Damaged stream.
    QVERIFY(writeFile(input, compressed.left(compressed.size() / 2)));
    QVERIFY(!ZVRCompression::decompressFile(input, output));
    QCOMPARE(ZVRCompression::lastError(), ZVRCompression::IoError);
    QCOMPARE(readFile(output), QByteArrayLiteral("previous"));

    // Exactly at the limit succeeds and replaces it, reporting progress on the way.
    QVERIFY(writeFile(input, compressed));
    qint64 lastTotal = -1;
    QVERIFY(ZVRCompression::decompressFile(input, output, ZVRCompression::Auto,
                                           [&lastTotal](qint64, qint64 total) {
                                               lastTotal = total;
                                               return true;
                                           },
                                           plain.size()));
    QCOMPARE(readFile(output), plain);
    QCOMPARE(lastTotal, qint64(compressed.size()));
}

void ZVRCompressionTest::decompressFileInputChecks()
{
    const QString missing = _dir.filePath(QStringLiteral("gone.gz"));
    QVERIFY(!ZVRCompression::decompressFile(missing));
    QCOMPARE(ZVRCompression::lastError(), ZVRCompression::FileNotFound);
    QCOMPARE(ZVRCompression::lastErrorString(), QStringLiteral("File does not exist: ") + missing);

    const QString unknown = _dir.filePath(QStringLiteral("mystery.dat"));
    QVERIFY(writeFile(unknown, QByteArrayLiteral("just some words, nothing compressed")));
    QVERIFY(!ZVRCompression::decompressFile(unknown));
    QCOMPARE(ZVRCompression::lastErrorString(), QStringLiteral("Could not detect format: ") + unknown);
}

void ZVRCompressionTest::parseCompressedJson()
{
    const QByteArray plain = sampleJson();
    const QByteArray compressed = gzip(plain);
    if (compressed.isEmpty()) {
        QSKIP("gzip is not installed");
    }

    QJsonParseError error{};
    const QJsonDocument doc = ZVRCompression::parseCompressedJson(compressed, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(doc, QJsonDocument::fromJson(plain));

    QString why;
    const QJsonDocument broken = ZVRCompression::parseCompressedJson(compressed.left(20), &error, 0, &why);
    QVERIFY(broken.isNull());
    QCOMPARE(error.error, QJsonParseError::IllegalValue);
    QCOMPARE(error.offset, 0);
    QVERIFY(!why.isEmpty());

    QVERIFY(ZVRCompression::parseCompressedJson(compressed, &error, 100, &why).isNull());
    QVERIFY2(why.contains(QStringLiteral("limit")), qPrintable(why));
}

// The check value of CRC-32 and a file larger than one read buffer, both ways of summing.
void ZVRCompressionTest::crc32MatchesZlib()
{
    QCOMPARE(ZVRCompression::crc32(QByteArrayLiteral("123456789")), 0xCBF43926u);
    QCOMPARE(ZVRCompression::crc32(QByteArray()), 0u);
    QTemporaryDir dir;
    QByteArray bytes(200000, '\0');
    for (int i = 0; i < bytes.size(); ++i) {
        bytes[i] = char(i * 7 + i / 1000);
    }
    const QString path = dir.filePath(QStringLiteral("big.bin"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    quint32 crc = 0;
    QVERIFY(ZVRCompression::fileCrc32(path, &crc));
    QCOMPARE(crc, ZVRCompression::crc32(bytes));
    QVERIFY(!ZVRCompression::fileCrc32(dir.filePath(QStringLiteral("missing")), &crc));
}

void ZVRCompressionTest::lastErrorIsPerThread()
{
    QVERIFY(!ZVRCompression::decompressFile(_dir.filePath(QStringLiteral("absent.gz"))));
    QString otherThread;
    QThread *thread = QThread::create([&otherThread] { otherThread = ZVRCompression::lastErrorString(); });
    thread->start();
    QVERIFY(thread->wait());
    delete thread;
    QCOMPARE(otherThread, QStringLiteral("No error"));
    QCOMPARE(ZVRCompression::lastError(), ZVRCompression::FileNotFound);
}

QTEST_GUILESS_MAIN(ZVRCompressionTest)
#include "ZVRCompressionTest.moc"
