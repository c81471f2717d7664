#include "FileSizeLimit.h"
#include "ZVRFileWriter.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cerrno>
#include <cstring>

class ZVRFileWriterTest : public QObject
{
    Q_OBJECT

private slots:
    void ignoresEmptyBlocksAndMissingPath();
    void flushWaitsForDataQueuedBeforeIt();
    void pathChangeSplitsBlocks();
    void stopThenWriteAppends();
    void failureIsRetriedAndReportedAgain();
    void fullDiskGivesTheReason_data();
    void fullDiskGivesTheReason();

private:
    static QByteArray _read(const QString &path);
};

QByteArray ZVRFileWriterTest::_read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ZVRFileWriterTest::ignoresEmptyBlocksAndMissingPath()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AppLog.log"));

    ZVRFileWriter writer;
    writer.write(QByteArray("dropped: no path"));
    QVERIFY(writer.flush(5000));

    writer.setFilePath(path);
    writer.write(QByteArray());
    QVERIFY(writer.flush(5000));
    QVERIFY(!QFile::exists(path));

    writer.write(QByteArray("kept\n"));
    QVERIFY(writer.flush(5000));
    QCOMPARE(_read(path), QByteArray("kept\n"));
}

void ZVRFileWriterTest::flushWaitsForDataQueuedBeforeIt()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AppLog.log"));
    QFile existing(path);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("old\n");
    existing.close();

    ZVRFileWriter writer;
    QSignalSpy sizes(&writer, &ZVRFileWriter::fileSizeChanged);
    writer.setFilePath(path);
    writer.write(QByteArray("first\n"));
    // The first batch completes without any flush being asked for.
    QTRY_COMPARE(sizes.count(), 1);
    QCOMPARE(sizes.at(0).at(0).toLongLong(), qint64(10));

    const QByteArray big(8 * 1024 * 1024, 'x');
    for (int i = 0; i < 4; ++i) {
        writer.write(big);
    }
    QVERIFY(writer.flush(60000));
    QCOMPARE(QFileInfo(path).size(), qint64(10) + 4 * big.size());
}

void ZVRFileWriterTest::pathChangeSplitsBlocks()
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("a.log"));
    const QString second = dir.filePath(QStringLiteral("b.log"));

    ZVRFileWriter writer;
    writer.setFilePath(first);
    writer.write(QByteArray("one\n"));
    writer.write(QByteArray("two\n"));
    writer.setFilePath(second);
    // The same path again keeps the running worker.
    writer.setFilePath(second);
    writer.write(QByteArray("three\n"));
    QVERIFY(writer.flush(5000));

    QCOMPARE(_read(first), QByteArray("one\ntwo\n"));
    QCOMPARE(_read(second), QByteArray("three\n"));
}

void ZVRFileWriterTest::stopThenWriteAppends()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AppLog.log"));

    ZVRFileWriter writer;
    writer.setFilePath(path);
    writer.write(QByteArray("before\n"));
    writer._stop();
    QCOMPARE(_read(path), QByteArray("before\n"));

    writer.write(QByteArray("after\n"));
    QVERIFY(writer.flush(5000));
    QCOMPARE(_read(path), QByteArray("before\nafter\n"));
}

void ZVRFileWriterTest::failureIsRetriedAndReportedAgain()
{
    QTemporaryDir dir;
    // A regular file where the folder should be: opening fails, also for root.
    const QString folder = dir.filePath(QStringLiteral("Logs"));
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = folder + QStringLiteral("/AppLog.log");

    ZVRFileWriter writer;
    QSignalSpy errors(&writer, &ZVRFileWriter::errorOccurred);
    writer.setFilePath(path);
    writer.write(QByteArray("A"));
    QTRY_COMPARE(errors.count(), 1);
    QVERIFY(!errors.at(0).at(0).toString().isEmpty());
    QVERIFY(!writer.flush(5000));

    writer.write(QByteArray("B"));
    QTRY_COMPARE(errors.count(), 2);

    QVERIFY(QFile::remove(folder));
    QVERIFY(QDir().mkpath(folder));
    writer.write(QByteArray("C"));
    QVERIFY(writer.flush(5000));
    QCOMPARE(_read(path), QByteArray("ABC"));
    QCOMPARE(errors.count(), 2);
}

void ZVRFileWriterTest::fullDiskGivesTheReason_data()
{
    QTest::addColumn<bool>("stopAtOnce");
    QTest::newRow("while running") << false;
    // What is still queued when the writer stops is written then, and may fail then.
    QTest::newRow("while stopping") << true;
}

void ZVRFileWriterTest::fullDiskGivesTheReason()
{
    QFETCH(bool, stopAtOnce);
    QTemporaryDir dir;
    ZVRFileWriter writer;
    QSignalSpy errors(&writer, &ZVRFileWriter::errorOccurred);
    writer.setFilePath(dir.filePath(QStringLiteral("AppLog.log")));
    {
        // A write that fills the disk comes back short with no error of Qt's ("Unknown error").
        const FileSizeLimit full(4096);
        QVERIFY(full.active());
        writer.write(QByteArray(64 * 1024, 'x'));
        if (stopAtOnce) {
            writer._stop();
        } else {
            QVERIFY(!writer.flush(60000));
        }
    }
    QTRY_COMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), QString::fromLocal8Bit(std::strerror(EFBIG)));
}

QTEST_GUILESS_MAIN(ZVRFileWriterTest)
#include "ZVRFileWriterTest.moc"
