#include "CompressionTestTools.h"
#include "ZVRCompression.h"
#include "ZVRDecompressDevice.h"
#include "ZVRlibarchive.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using namespace CompressionTestTools;

namespace {

QByteArray deviceSampleText()
{
    QByteArray text;
    for (int i = 0; i < 30000; ++i) {
        text += QByteArray::number(i * 31) + " sample line\n";
    }
    return text;
}

QByteArray deviceResourceText()
{
    QByteArray text;
    for (int i = 0; i < 2000; ++i) {
        text += QByteArrayLiteral("line ") + QByteArray::number(i) + QByteArrayLiteral(" of the resource\n");
    }
    return text;
}

// A pipe-like source: cannot seek, records every read asked of it.
class SequentialSource : public QIODevice
{
public:
    explicit SequentialSource(QByteArray data, OpenMode mode = QIODevice::ReadOnly)
        : _data(std::move(data))
    {
        open(mode);
    }
    bool isSequential() const override { return true; }
    QList<qint64> reads;

protected:
    qint64 readData(char *out, qint64 maxSize) override
    {
        const qint64 n = qMin<qint64>(maxSize, _data.size() - _offset);
        memcpy(out, _data.constData() + _offset, static_cast<size_t>(n));
        _offset += n;
        reads << n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray _data;
    qint64 _offset = 0;
};

} // namespace

class ZVRDecompressDeviceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void skipsByReadingWhenSequential();
    void readsInPieces_data() { addToolRows(); }
    void readsInPieces();
    void readsResourceAndSequentialSource();
    void openModesAndFailures();
    void truncatedStreamEndsInError();
    void decompressIfNeeded();

private:
    QTemporaryDir _dir;
    QByteArray _text;
};

void ZVRDecompressDeviceTest::initTestCase()
{
    QVERIFY(_dir.isValid());
    _text = deviceSampleText();
}

void ZVRDecompressDeviceTest::skipsByReadingWhenSequential()
{
    SequentialSource source(QByteArray(300000, 'x'), QIODevice::ReadOnly | QIODevice::Unbuffered);
    ZVRlibarchive::DeviceClient client(&source);
    QCOMPARE(ZVRlibarchive::deviceSkipCallback(nullptr, &client, 300000), 300000);
    QCOMPARE(source.reads, QList<qint64>({131072, 131072, 37856}));
    for (const int whence : {SEEK_SET, SEEK_CUR, SEEK_END}) {
        QCOMPARE(ZVRlibarchive::deviceSeekCallback(nullptr, &client, 0, whence), la_int64_t(ARCHIVE_FATAL));
    }

    SequentialSource shorter(QByteArray(200000, 'y'), QIODevice::ReadOnly | QIODevice::Unbuffered);
    ZVRlibarchive::DeviceClient shortClient(&shorter);
    QCOMPARE(ZVRlibarchive::deviceSkipCallback(nullptr, &shortClient, 300000), 200000);
}

void ZVRDecompressDeviceTest::readsInPieces()
{
    QFETCH(int, tool);
    const QByteArray compressed = compressWith(tool, _text);
    if (compressed.isEmpty()) {
        QSKIP("compression tool not installed");
    }
    const QString path = _dir.filePath(QStringLiteral("pieces") + QString::fromLatin1(tools().at(tool).extension));
    QVERIFY(writeFile(path, compressed));

    ZVRDecompressDevice device(path);
    QCOMPARE(device.bytesAvailable(), 0);
    QVERIFY2(device.open(QIODevice::ReadOnly), qPrintable(device.errorString()));
    QCOMPARE(device.read(10), _text.left(10));
    QVERIFY(device.bytesAvailable() > 0);
    QByteArray rest;
    while (true) {
        const QByteArray piece = device.read(7777);
        if (piece.isEmpty()) {
            break;
        }
        rest += piece;
    }
    QCOMPARE(_text.left(10) + rest, _text);
    char byte = 0;
    QCOMPARE(device.read(&byte, 1), 0);
    QCOMPARE(device.write("x", 1), -1);

    device.close();
    QVERIFY(!device.isOpen());
    // Opened again: a fresh source and reader.
    QVERIFY(device.open(QIODevice::ReadOnly));
    QCOMPARE(device.readAll(), _text);
}

void ZVRDecompressDeviceTest::readsResourceAndSequentialSource()
{
    ZVRDecompressDevice resource(QStringLiteral(":/compression/resource.txt.gz"));
    QVERIFY2(resource.open(QIODevice::ReadOnly), qPrintable(resource.errorString()));
    QCOMPARE(resource.readAll(), deviceResourceText());
    QCOMPARE(resource.filterName(), QStringLiteral("gzip"));
    QCOMPARE(ZVRCompression::readFile(QStringLiteral(":/compression/resource.txt.gz")), deviceResourceText());
    // A name that says nothing: the bytes tell, whole or cut short.
    QCOMPARE(ZVRCompression::readFile(QStringLiteral(":/compression/unnamed")), deviceResourceText());
    QCOMPARE(ZVRCompression::readFile(QStringLiteral(":/compression/unnamed"), nullptr, 100), deviceResourceText().left(100));
    QString error;
    QVERIFY(ZVRCompression::readFile(QStringLiteral(":/compression/absent"), &error).isEmpty());
    QVERIFY(!error.isEmpty());

    SequentialSource source(gzip(_text));
    ZVRDecompressDevice device(&source);
    QVERIFY2(device.open(QIODevice::ReadOnly), qPrintable(device.errorString()));
    QCOMPARE(device.readAll(), _text);
    device.close();
    QVERIFY(source.isOpen()); // the caller's
}

void ZVRDecompressDeviceTest::openModesAndFailures()
{
    const QString path = _dir.filePath(QStringLiteral("modes.gz"));
    QVERIFY(writeFile(path, gzip(_text)));
    for (const QIODevice::OpenMode mode : {QIODevice::OpenMode(QIODevice::ReadWrite), QIODevice::OpenMode(QIODevice::WriteOnly),
                                           QIODevice::ReadOnly | QIODevice::Text}) {
        ZVRDecompressDevice device(path);
        QVERIFY(!device.open(mode));
        QCOMPARE(device.errorString(), QStringLiteral("ZVRDecompressDevice only supports ReadOnly mode"));
    }

    const QString missing = _dir.filePath(QStringLiteral("missing.gz"));
    ZVRDecompressDevice absent(missing);
    QVERIFY(!absent.open(QIODevice::ReadOnly));
    QCOMPARE(absent.errorString(), QStringLiteral("Failed to open file: ") + missing);

    ZVRDecompressDevice noResource(QStringLiteral(":/compression/none.gz"));
    QVERIFY(!noResource.open(QIODevice::ReadOnly));
    QCOMPARE(noResource.errorString(), QStringLiteral("Failed to open resource: :/compression/none.gz"));

    ZVRDecompressDevice closed(path);
    QVERIFY(closed.open(QIODevice::ReadOnly));
    closed.close();
    char byte = 0;
    QCOMPARE(closed.read(&byte, 1), -1);
}

void ZVRDecompressDeviceTest::truncatedStreamEndsInError()
{
    const QByteArray compressed = gzip(_text);
    const QString path = _dir.filePath(QStringLiteral("cut.gz"));
    QVERIFY(writeFile(path, compressed.left(compressed.size() / 2)));

    ZVRDecompressDevice device(path);
    QVERIFY(device.open(QIODevice::ReadOnly));
    QByteArray got;
    qint64 n = 0;
    char block[4096];
    while ((n = device.read(block, sizeof block)) > 0) {
        got.append(block, n);
    }
    QCOMPARE(n, -1);
    QVERIFY(!got.isEmpty());
    QVERIFY(_text.startsWith(got));
    QCOMPARE(device.errorString(), QStringLiteral("compressed data ends early: the file is truncated"));
}

void ZVRDecompressDeviceTest::decompressIfNeeded()
{
    const QString gz = _dir.filePath(QStringLiteral("meta.json.gz"));
    QVERIFY(writeFile(gz, gzip(_text)));
    QCOMPARE(ZVRCompression::decompressIfNeeded(gz), _dir.filePath(QStringLiteral("meta.json")));
    QCOMPARE(readFile(_dir.filePath(QStringLiteral("meta.json"))), _text);
    QVERIFY(QFile::exists(gz));

    // Known by content or an alias suffix only: never onto the input, never deleted.
    for (const QString &name : {QStringLiteral("meta.bin"), QStringLiteral("meta.gzip")}) {
        const QString input = _dir.filePath(name);
        QVERIFY(writeFile(input, gzip(_text)));
        const QString output = ZVRCompression::decompressIfNeeded(input, QString(), true);
        QCOMPARE(output, input + QStringLiteral(".decompressed"));
        QCOMPARE(readFile(output), _text);
        QVERIFY(!QFile::exists(input));
    }

    const QString plain = _dir.filePath(QStringLiteral("plain.json"));
    QVERIFY(writeFile(plain, "{}"));
    QCOMPARE(ZVRCompression::decompressIfNeeded(plain, QString(), true), plain);
    QVERIFY(QFile::exists(plain));

    const QString big = _dir.filePath(QStringLiteral("big.txt.gz"));
    QVERIFY(writeFile(big, gzip(_text)));
    QCOMPARE(ZVRCompression::decompressIfNeeded(big, QString(), true, 1000), QString());
    QVERIFY(QFile::exists(big));
    QVERIFY(!QFile::exists(_dir.filePath(QStringLiteral("big.txt"))));
}

QTEST_GUILESS_MAIN(ZVRDecompressDeviceTest)
#include "ZVRDecompressDeviceTest.moc"
