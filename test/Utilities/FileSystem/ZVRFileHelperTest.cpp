#include "FileSizeLimit.h"
#include "ZVRFileHelper.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <cerrno>
#include <cstring>
#include <optional>

class ZVRFileHelperTest : public QObject
{
    Q_OBJECT

private slots:
    void joinPath_data();
    void joinPath();
    void readFile();
    void atomicWriteReplaces();
    void atomicWriteFailureKeepsOldFile_data();
    void atomicWriteFailureKeepsOldFile();
    void writeAllGivesTheReason_data();
    void writeAllGivesTheReason();
    void atomicWriteRefusesBadPaths_data();
    void atomicWriteRefusesBadPaths();
    void toLocalPath_data();
    void toLocalPath();
    void isLocalPath_data();
    void isLocalPath();
    void hasSufficientDiskSpace();
    void computeFileHash();
    void uniqueTempPath_data();
    void uniqueTempPath();
    void uniqueTempPathFailsWithoutTempDir();
    void optimalBufferSizeIsDecidedOnce();

private:
    static bool writeFile(const QString &path, const QByteArray &data)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
    }
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

void ZVRFileHelperTest::joinPath_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty first") << "" << "b" << "b";
    QTest::newRow("plain") << "a" << "b" << "a/b";
    QTest::newRow("trailing slash") << "a/" << "b" << "a/b";
    QTest::newRow("second not inspected") << "a" << "/b" << "a//b";
}

void ZVRFileHelperTest::joinPath()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, expected);
    QCOMPARE(ZVRFileHelper::joinPath(first, second), expected);
}

void ZVRFileHelperTest::readFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.bin"));
    QVERIFY(writeFile(path, QByteArrayLiteral("0123456789abcdef")));

    QString error = QStringLiteral("untouched");
    QCOMPARE(ZVRFileHelper::readFile(path, &error), QByteArrayLiteral("0123456789abcdef"));
    QCOMPARE(error, QStringLiteral("untouched"));
    QCOMPARE(ZVRFileHelper::readFile(path, &error, 10), QByteArrayLiteral("0123456789"));
    // A limit far above the file's size costs nothing up front.
    QCOMPARE(ZVRFileHelper::readFile(path, &error, qint64(1) << 40), QByteArrayLiteral("0123456789abcdef"));
    // A file that reports no size still gives its content.
    QVERIFY(ZVRFileHelper::readFile(QStringLiteral("/proc/self/status"), &error, 1 << 20).contains("Pid:"));

    QVERIFY(ZVRFileHelper::readFile(QString(), &error).isEmpty());
    QCOMPARE(error, QStringLiteral("File path is empty"));

    const QString missing = dir.filePath(QStringLiteral("missing.bin"));
    QVERIFY(ZVRFileHelper::readFile(missing, &error).isEmpty());
    QVERIFY2(error.startsWith(QStringLiteral("Failed to open file: %1 - ").arg(missing)), qPrintable(error));

    // No error pointer must not crash.
    QVERIFY(ZVRFileHelper::readFile(missing).isEmpty());
}

void ZVRFileHelperTest::atomicWriteReplaces()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new/sub/file.txt"));
    QVERIFY(ZVRFileHelper::atomicWrite(path, QByteArrayLiteral("first")));
    QCOMPARE(contents(path), QByteArrayLiteral("first"));
    QVERIFY(ZVRFileHelper::atomicWrite(path, QByteArrayLiteral("second, longer")));
    QCOMPARE(contents(path), QByteArrayLiteral("second, longer"));
}

void ZVRFileHelperTest::atomicWriteFailureKeepsOldFile_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("limit");
    // Past the write buffer the kernel refuses it at once; a small file is refused only
    // when its buffer is flushed, as on a nearly full disk.
    QTest::newRow("large") << 1024 * 1024 << 64 * 1024;
    QTest::newRow("small") << 300 << 8;
}

void ZVRFileHelperTest::atomicWriteFailureKeepsOldFile()
{
    QFETCH(int, size);
    QFETCH(int, limit);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    QVERIFY(writeFile(path, QByteArrayLiteral("old contents")));

    bool written = false;
    {
        const FileSizeLimit full(limit);
        QVERIFY(full.active());
        // The system's reason, not Qt's "Unknown error" of a write cut short.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^atomicWrite: .*%1")
                                                                  .arg(QRegularExpression::escape(QString::fromLocal8Bit(std::strerror(EFBIG))))));
        written = ZVRFileHelper::atomicWrite(path, QByteArray(size, 'x'));
    }

    QVERIFY(!written);
    QCOMPARE(contents(path), QByteArrayLiteral("old contents"));
    // Nothing else is left behind in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("settings.json")});
}

void ZVRFileHelperTest::writeAllGivesTheReason_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("reason");
    // A full disk takes part of a write and refuses the rest without Qt setting an error.
    QTest::newRow("cut short") << QString() << 4096 << QString::fromLocal8Bit(std::strerror(EFBIG));
    QTest::newRow("full disk") << QStringLiteral("/dev/full") << 0 << QStringLiteral("The disk is full.");
    QTest::newRow("all written") << QString() << 0 << QString();
}

void ZVRFileHelperTest::writeAllGivesTheReason()
{
    QFETCH(QString, device);
    QFETCH(int, limit);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QFile file(device.isEmpty() ? dir.filePath(QStringLiteral("out.bin")) : device);
    if (!file.open(QIODevice::WriteOnly)) {
        QSKIP(qPrintable(QStringLiteral("cannot open %1: %2").arg(file.fileName(), file.errorString())));
    }
    const QByteArray data(256 * 1024, 'x');

    QString why;
    bool written = false;
    {
        std::optional<FileSizeLimit> full;
        if (limit > 0) {
            full.emplace(limit);
            QVERIFY(full->active());
        }
        written = ZVRFileHelper::writeAll(file, data, &why);
    }
    QCOMPARE(written, reason.isEmpty());
    QCOMPARE(why, reason);
}

void ZVRFileHelperTest::atomicWriteRefusesBadPaths_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::newRow("empty path") << QString();
    QTest::newRow("parent is a regular file") << QStringLiteral("blocker/file.txt");
    QTest::newRow("target is a folder") << QStringLiteral("folder");
}

void ZVRFileHelperTest::atomicWriteRefusesBadPaths()
{
    QFETCH(QString, relativePath);
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(QStringLiteral("blocker")), QByteArrayLiteral("a file")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));

    const QString path = relativePath.isEmpty() ? QString() : dir.filePath(relativePath);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^atomicWrite: ")));
    QVERIFY(!ZVRFileHelper::atomicWrite(path, QByteArrayLiteral("data")));
    QCOMPARE(contents(dir.filePath(QStringLiteral("blocker"))), QByteArrayLiteral("a file"));
}

void ZVRFileHelperTest::toLocalPath_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << "" << "";
    QTest::newRow("resource path") << ":/json/x.json" << ":/json/x.json";
    QTest::newRow("plain path") << "/tmp/a b.json" << "/tmp/a b.json";
    QTest::newRow("qrc url") << "qrc:/json/x.json" << ":/json/x.json";
    QTest::newRow("qrc url upper case") << "QRC:/json/x.json" << ":/json/x.json";
    QTest::newRow("file url") << "file:///tmp/a%20b.json" << "/tmp/a b.json";
    QTest::newRow("network url") << "https://example.com/x.json" << "https://example.com/x.json";
}

void ZVRFileHelperTest::toLocalPath()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(ZVRFileHelper::toLocalPath(input), expected);
}

void ZVRFileHelperTest::isLocalPath_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("expected");

    QTest::newRow("empty") << "" << false;
    QTest::newRow("absolute path") << "/var/data/plan.json" << true;
    QTest::newRow("resource") << ":/json/x.json" << true;
    QTest::newRow("qrc upper case") << "QRC:/json/x.json" << true;
    QTest::newRow("file url") << "file:///tmp/x" << true;
    QTest::newRow("http url") << "http://example.com/x" << false;
}

void ZVRFileHelperTest::isLocalPath()
{
    QFETCH(QString, input);
    QFETCH(bool, expected);
    QCOMPARE(ZVRFileHelper::isLocalPath(input), expected);
}

void ZVRFileHelperTest::hasSufficientDiskSpace()
{
    QTemporaryDir dir;
    const QString notYetWritten = dir.filePath(QStringLiteral("later.bin"));

    QVERIFY(ZVRFileHelper::hasSufficientDiskSpace(notYetWritten, 0, 1.1));
    QVERIFY(ZVRFileHelper::hasSufficientDiskSpace(QString(), 1000, 1.1));
    QVERIFY(ZVRFileHelper::hasSufficientDiskSpace(notYetWritten, 1000, 1.1));

    // An exabyte does not fit on any test machine.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Insufficient disk space:")));
    QVERIFY(!ZVRFileHelper::hasSufficientDiskSpace(notYetWritten, qint64(1) << 60, 1.1));
}

void ZVRFileHelperTest::computeFileHash()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("abc.txt"));
    QVERIFY(writeFile(path, QByteArrayLiteral("abc")));

    QCOMPARE(ZVRFileHelper::computeFileHash(path, QCryptographicHash::Sha256),
             QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^computeFileHash: failed to open file:")));
    QVERIFY(ZVRFileHelper::computeFileHash(dir.filePath(QStringLiteral("missing")), QCryptographicHash::Sha256).isEmpty());
}

void ZVRFileHelperTest::uniqueTempPath_data()
{
    QTest::addColumn<QString>("nameTemplate");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suffix");

    QTest::newRow("extension kept last") << "data.json" << "data_" << ".json";
    QTest::newRow("empty template") << "" << "zvr_" << "";
    QTest::newRow("explicit placeholder") << "FlightDataXXXXXX.mavlink" << "FlightData" << ".mavlink";
    QTest::newRow("leading dot only") << ".hidden" << ".hidden_" << "";
}

void ZVRFileHelperTest::uniqueTempPath()
{
    QFETCH(QString, nameTemplate);
    QFETCH(QString, prefix);
    QFETCH(QString, suffix);

    const QString first = ZVRFileHelper::uniqueTempPath(nameTemplate);
    const QString second = ZVRFileHelper::uniqueTempPath(nameTemplate);
    QVERIFY(!first.isEmpty());
    QVERIFY(first != second);

    const QFileInfo info(first);
    QCOMPARE(info.absolutePath(), QFileInfo(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).absoluteFilePath());
    QVERIFY2(info.fileName().startsWith(prefix), qPrintable(first));
    QVERIFY2(info.fileName().endsWith(suffix), qPrintable(first));
    QVERIFY(!info.fileName().contains(QStringLiteral("XXXXXX")));

    // The name is reserved by an empty file that only its owner can read or write.
    QVERIFY(info.exists());
    QCOMPARE(info.size(), 0);
    QCOMPARE(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                   | QFileDevice::WriteOther),
             QFileDevice::Permissions());

    // The caller can write its content atomically over the reservation.
    QVERIFY(ZVRFileHelper::atomicWrite(first, QByteArrayLiteral("payload")));
    QCOMPARE(contents(first), QByteArrayLiteral("payload"));

    QFile::remove(first);
    QFile::remove(second);
}

void ZVRFileHelperTest::uniqueTempPathFailsWithoutTempDir()
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("not-a-folder"));
    QVERIFY(writeFile(blocker, QByteArrayLiteral("x")));

    const QByteArray savedTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(blocker + QStringLiteral("/tmp")));
    QTest::ignoreMessage(QtWarningMsg, "uniqueTempPath: failed to create temp file");
    const QString path = ZVRFileHelper::uniqueTempPath(QStringLiteral("data.json"));
    qputenv("TMPDIR", savedTmp);

    QVERIFY(path.isEmpty());
}

void ZVRFileHelperTest::optimalBufferSizeIsDecidedOnce()
{
    const qint64 first = ZVRFileHelper::optimalBufferSize(QDir::tempPath());
    QVERIFY(first >= 16384 && first <= 131072);
    QCOMPARE(ZVRFileHelper::optimalBufferSize(QStringLiteral("/")), first);
    QCOMPARE(ZVRFileHelper::optimalBufferSize(), first);
}

QTEST_GUILESS_MAIN(ZVRFileHelperTest)
#include "ZVRFileHelperTest.moc"
