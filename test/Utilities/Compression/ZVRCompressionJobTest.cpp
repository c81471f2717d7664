#include "CompressionTestTools.h"
#include "TestArchive.h"
#include "TestWait.h"
#include "ZVRCompressionJob.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSemaphore>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThreadPool>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace CompressionTestTools;

namespace {

QByteArray sampleText()
{
    QByteArray text;
    for (int i = 0; i < 20000; ++i) {
        text += QByteArray::number(i) + " telemetry sample line\n";
    }
    return text;
}

// Holds the global pool's only thread, so a started job stays queued until release().
class PoolBlocker
{
public:
    PoolBlocker()
        : _savedMax(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        QThreadPool::globalInstance()->start([this] {
            _started.release();
            _gate.acquire();
        });
        _started.acquire();
    }
    ~PoolBlocker()
    {
        release();
        QThreadPool::globalInstance()->waitForDone();
        QThreadPool::globalInstance()->setMaxThreadCount(_savedMax);
    }
    void release()
    {
        if (!_released) {
            _released = true;
            _gate.release();
        }
    }

private:
    int _savedMax;
    bool _released = false;
    QSemaphore _started;
    QSemaphore _gate;
};

} // namespace

class ZVRCompressionJobTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void decompressesFile();
    void failureReportsError_data();
    void failureReportsError();
    void cancelWhileQueued();
    void secondStartIsRefused();
    void nextOperationFromFinishedHandler();
    void destroyWhileQueued();
    void extractsAtomicallyOverFolder();
    void extractsNamedEntries();

private:
    QTemporaryDir _dir;
    QString _input;
    QByteArray _plain;
};

void ZVRCompressionJobTest::initTestCase()
{
    _plain = sampleText();
    const QByteArray compressed = gzip(_plain);
    if (compressed.isEmpty()) {
        QSKIP("gzip is not installed");
    }
    _input = _dir.filePath(QStringLiteral("log.txt.gz"));
    QVERIFY(writeFile(_input, compressed));
}

void ZVRCompressionJobTest::decompressesFile()
{
    ZVRCompressionJob job;
    QSignalSpy finished(&job, &ZVRCompressionJob::finished);
    QSignalSpy running(&job, &ZVRCompressionJob::runningChanged);
    const QString output = _dir.filePath(QStringLiteral("out/log.txt"));

    job.decompressFile(_input, output);
    QVERIFY(job.isRunning());
    QCOMPARE(job.sourcePath(), _input);
    QCOMPARE(job.outputPath(), output);

    QVERIFY(TestWait::forSignals(finished));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    QCOMPARE(running.count(), 2);
    QVERIFY(!job.isRunning());
    QCOMPARE(job.progress(), 1.0);
    QVERIFY(job.errorString().isEmpty());
    QCOMPARE(readFile(output), _plain);
}

void ZVRCompressionJobTest::failureReportsError_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expectedText");
    QTest::newRow("missing input") << "missing" << "File does not exist: ";
    QTest::newRow("over the limit") << "limit" << "size limit";
    QTest::newRow("damaged stream") << "damaged" << "Decompression failed: ";
}

void ZVRCompressionJobTest::failureReportsError()
{
    QFETCH(QString, kind);
    QFETCH(QString, expectedText);

    QString input = _input;
    qint64 limit = 0;
    if (kind == QLatin1String("missing")) {
        input = _dir.filePath(QStringLiteral("nothing.gz"));
    } else if (kind == QLatin1String("limit")) {
        limit = 1000;
    } else {
        input = _dir.filePath(QStringLiteral("damaged.txt.gz"));
        const QByteArray compressed = readFile(_input);
        QVERIFY(writeFile(input, compressed.left(compressed.size() / 2)));
    }
    const QString output = _dir.filePath(QStringLiteral("failed-%1.txt").arg(kind));

    ZVRCompressionJob job;
    QSignalSpy finished(&job, &ZVRCompressionJob::finished);
    QSignalSpy errorChanged(&job, &ZVRCompressionJob::errorStringChanged);
    job.decompressFile(input, output, limit);
    QVERIFY(TestWait::forSignals(finished));

    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QVERIFY2(job.errorString().contains(expectedText, Qt::CaseInsensitive), qPrintable(job.errorString()));
    QCOMPARE(errorChanged.count(), 1);
    QCOMPARE(job.progress(), 1.0);
    QVERIFY(!QFileInfo::exists(output));

    // The next successful start clears the error.
    job.decompressFile(_input, output);
    QVERIFY(job.errorString().isEmpty());
    QVERIFY(TestWait::forSignals(finished, 2));
    QCOMPARE(finished.at(1).at(0).toBool(), true);
    QVERIFY(job.errorString().isEmpty());
}

void ZVRCompressionJobTest::cancelWhileQueued()
{
    const QString output = _dir.filePath(QStringLiteral("cancelled.txt"));
    ZVRCompressionJob job;
    QSignalSpy finished(&job, &ZVRCompressionJob::finished);
    {
        PoolBlocker blocker;
        job.decompressFile(_input, output);
        QVERIFY(job.isRunning());
        job.cancel();
        blocker.release();
        QVERIFY(TestWait::forSignals(finished));
    }
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QCOMPARE(job.errorString(), QStringLiteral("Operation cancelled"));
    QVERIFY(!job.isRunning());
    QVERIFY(!QFileInfo::exists(output));

    // Cancel while idle does nothing.
    job.cancel();
    QCOMPARE(job.errorString(), QStringLiteral("Operation cancelled"));
}

void ZVRCompressionJobTest::secondStartIsRefused()
{
    const QString first = _dir.filePath(QStringLiteral("first.txt"));
    const QString second = _dir.filePath(QStringLiteral("second.txt"));
    ZVRCompressionJob job;
    QSignalSpy finished(&job, &ZVRCompressionJob::finished);
    QSignalSpy outputChanged(&job, &ZVRCompressionJob::outputPathChanged);
    {
        PoolBlocker blocker;
        job.decompressFile(_input, first);
        QTest::ignoreMessage(QtWarningMsg, "Operation already in progress");
        job.decompressFile(_input, second);
        QCOMPARE(job.outputPath(), first);
        QCOMPARE(outputChanged.count(), 1);
        blocker.release();
        QVERIFY(TestWait::forSignals(finished));
    }
    QCOMPARE(finished.count(), 1);
    QVERIFY(finished.at(0).at(0).toBool());
    QVERIFY(QFileInfo::exists(first));
    QVERIFY(!QFileInfo::exists(second));
}

void ZVRCompressionJobTest::nextOperationFromFinishedHandler()
{
    const QString first = _dir.filePath(QStringLiteral("chain-1.txt"));
    const QString second = _dir.filePath(QStringLiteral("chain-2.txt"));
    ZVRCompressionJob job;
    QSignalSpy finished(&job, &ZVRCompressionJob::finished);
    bool chained = false;
    connect(&job, &ZVRCompressionJob::finished, this, [&] {
        if (!chained) {
            chained = true;
            QVERIFY(!job.isRunning());
            job.decompressFile(_input, second);
        }
    });

    job.decompressFile(_input, first);
    QTRY_COMPARE(finished.count(), 2);
    QCOMPARE(readFile(second), _plain);
}

void ZVRCompressionJobTest::destroyWhileQueued()
{
    const QString output = _dir.filePath(QStringLiteral("destroyed.txt"));
    PoolBlocker blocker;
    auto *job = new ZVRCompressionJob;
    QSignalSpy finished(job, &ZVRCompressionJob::finished);
    job->decompressFile(_input, output);
    // The destructor cancels and waits; the queued task must still be able to run.
    blocker.release();
    delete job;
    QCOMPARE(finished.count(), 0);
}

void ZVRCompressionJobTest::extractsAtomicallyOverFolder()
{
    const QString archive = _dir.filePath(QStringLiteral("set.tar.gz"));
    QVERIFY(TestArchive::write(archive, {{QStringLiteral("tiles/a.db"), sampleText()}}, TestArchive::Container::TarGz));
    const QString out = _dir.filePath(QStringLiteral("atomic"));
    QVERIFY(QDir().mkpath(out));
    QVERIFY(writeFile(out + QStringLiteral("/old.db"), "old"));

    ZVRCompressionJob job;
    QSignalSpy finished(&job, &ZVRCompressionJob::finished);
    {
        PoolBlocker blocker;
        job.extractArchiveAtomic(archive, out);
        job.cancel();
    }
    QVERIFY(TestWait::forSignals(finished));
    QCOMPARE(finished.takeFirst().at(0).toBool(), false);
    QCOMPARE(job.errorString(), QStringLiteral("Operation cancelled"));
    QCOMPARE(readFile(out + QStringLiteral("/old.db")), QByteArray("old"));

    QSignalSpy progress(&job, &ZVRCompressionJob::progressChanged);
    job.extractArchiveAtomic(archive, out);
    QVERIFY(TestWait::forSignals(finished));
    QVERIFY2(finished.takeFirst().at(0).toBool(), qPrintable(job.errorString()));
    QCOMPARE(job.progress(), 1.0);
    QCOMPARE(progress.last().at(0).toDouble(), 1.0);
    QVERIFY(!QFile::exists(out + QStringLiteral("/old.db")));
    QCOMPARE(readFile(out + QStringLiteral("/tiles/a.db")), sampleText());
    QCOMPARE(QDir(_dir.path()).entryList({QStringLiteral("atomic.zvr_*")}, QDir::AllEntries), QStringList());
}

void ZVRCompressionJobTest::extractsNamedEntries()
{
    const QString archive = _dir.filePath(QStringLiteral("named.zip"));
    QVERIFY(TestArchive::write(archive, {{QStringLiteral("docs/a.txt"), "a"}, {QStringLiteral("b.txt"), "b"}}));

    ZVRCompressionJob job;
    QSignalSpy finished(&job, &ZVRCompressionJob::finished);
    QSignalSpy progress(&job, &ZVRCompressionJob::progressChanged);
    job.extractFile(archive, QStringLiteral("docs/a.txt"), _dir.filePath(QStringLiteral("one.txt")));
    QVERIFY(TestWait::forSignals(finished));
    QCOMPARE(finished.takeFirst().at(0).toBool(), true);
    QCOMPARE(progress.size(), 1); // straight to 1.0
    QCOMPARE(readFile(_dir.filePath(QStringLiteral("one.txt"))), QByteArray("a"));

    job.extractFiles(archive, {QStringLiteral("b.txt"), QStringLiteral("missing.txt")}, _dir.filePath(QStringLiteral("named")));
    QVERIFY(TestWait::forSignals(finished));
    QCOMPARE(finished.takeFirst().at(0).toBool(), false);
    QCOMPARE(job.sourcePath(), archive);
    QCOMPARE(job.outputPath(), _dir.filePath(QStringLiteral("named")));
}

QTEST_GUILESS_MAIN(ZVRCompressionJobTest)
#include "ZVRCompressionJobTest.moc"
