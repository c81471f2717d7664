#include "FileSizeLimit.h"
#include "LogManager.h"
#include "LogModel.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

Q_LOGGING_CATEGORY(CaptureTestLog, "Test.LogManagerCapture")

class LogManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void captureFromWorkerThread();
    void threadsLoggingWhileTheProcessEnds();
    void qtQuickIsNotCaptured();
    void repeatedWarningIsCounted();
    void qtChatterIsCounted();
    void environmentLogLevel_data();
    void environmentLogLevel();
    void rotationKeepsBackups_data();
    void rotationKeepsBackups();
    void diskErrorAndClearError();
    void diskLoggingSwitch();
    void exportChoosesFormatByName();
    void exportOnAFullDiskKeepsTheOldFile_data();
    void exportOnAFullDiskKeepsTheOldFile();

private:
    static LogEntry _entry(const QString &message);
    void _hand(const QString &message);
    static QByteArray _read(const QString &path);
    static void _writeFile(const QString &path, const QByteArray &content);
    const LogEntry *_findInModel(const QString &message) const;

    LogManager *_manager = nullptr;
    std::unique_ptr<QTemporaryDir> _dir;
};

void LogManagerTest::initTestCase()
{
    LogManager::installHandler(false);
    _manager = LogManager::instance();
    QVERIFY(_manager);
}

void LogManagerTest::cleanupTestCase()
{
    delete _manager;
    QVERIFY(!LogManager::instance());
    // Later messages still reach the earlier handler.
    qCWarning(CaptureTestLog) << "after the manager";
}

void LogManagerTest::init()
{
    _dir = std::make_unique<QTemporaryDir>();
    QVERIFY(_dir->isValid());
    // Entries of earlier tests still on their way must not land in this test's files.
    QCoreApplication::sendPostedEvents();
    _manager->model()->clear();
}

void LogManagerTest::cleanup()
{
    _manager->setDiskLoggingEnabled(false);
    _manager->_setLogDirectory(QString());
    _manager->clearError();
    _manager->setMaxFileSize(10 * LogManager::kBytesPerMB);
    _manager->setMaxBackupFiles(5);
    QLoggingCategory::setFilterRules(QString());
    qunsetenv("ZVR_LOG_LEVEL");
    _dir.reset();
}

LogEntry LogManagerTest::_entry(const QString &message)
{
    LogEntry entry;
    entry.timestamp = QDateTime::currentDateTime();
    entry.level = LogEntry::Info;
    entry.category = QStringLiteral("Test.Disk");
    entry.message = message;
    entry.buildFormatted();
    return entry;
}

void LogManagerTest::_hand(const QString &message)
{
    QVERIFY(QMetaObject::invokeMethod(_manager, "_handleEntry", Qt::DirectConnection, Q_ARG(LogEntry, _entry(message))));
}

QByteArray LogManagerTest::_read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void LogManagerTest::_writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

const LogEntry *LogManagerTest::_findInModel(const QString &message) const
{
    const LogModel *model = _manager->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->entryAt(row)->message == message) {
            return model->entryAt(row);
        }
    }
    return nullptr;
}

void LogManagerTest::captureFromWorkerThread()
{
    qCWarning(CaptureTestLog) << "from main";
    std::unique_ptr<QThread> worker(QThread::create([] { qCWarning(CaptureTestLog) << "from worker"; }));
    worker->start();
    QVERIFY(worker->wait(30000));

    // Nothing reaches the model before the main thread runs its events.
    QVERIFY(!_findInModel(QStringLiteral("from worker")));
    QTRY_VERIFY(_findInModel(QStringLiteral("from worker")));
    QTRY_VERIFY(_findInModel(QStringLiteral("from main")));

    const LogEntry *fromWorker = _findInModel(QStringLiteral("from worker"));
    const LogEntry *fromMain = _findInModel(QStringLiteral("from main"));
    QCOMPARE(fromWorker->level, int(LogEntry::Warning));
    QCOMPARE(fromWorker->category, QStringLiteral("Test.LogManagerCapture"));
    QCOMPARE(fromWorker->file, QStringLiteral("LogManagerTest.cpp"));
    QVERIFY(fromWorker->line > 0);
    QVERIFY(fromWorker->formatted.endsWith(QStringLiteral(" [W] Test.LogManagerCapture: from worker")));
    QVERIFY(fromWorker->threadId != fromMain->threadId);
    QVERIFY(fromWorker->elapsedMs >= fromMain->elapsedMs);
}

// The program's last moments: other threads still log after main returned and the static
// objects of the log are gone. Each run must end as it was told, never with a crash.
void LogManagerTest::threadsLoggingWhileTheProcessEnds()
{
    const QString helper = qEnvironmentVariable("ZVR_BINARY_DIR") + QStringLiteral("/test/Utilities/LogManager/log-at-exit-helper");
    QVERIFY2(QFile::exists(helper), qPrintable(helper));
    for (int run = 0; run < 20; ++run) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(helper, {});
        QVERIFY(process.waitForStarted());
        QVERIFY(process.waitForFinished(60000));
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
                 qPrintable(QStringLiteral("run %1: status %2, code %3").arg(run).arg(int(process.exitStatus())).arg(process.exitCode())));
    }
}

void LogManagerTest::qtQuickIsNotCaptured()
{
    QLoggingCategory quick("qt.quickcontrols", QtWarningMsg);
    QLoggingCategory network("qt.network.test", QtWarningMsg);
    qCWarning(quick) << "quick noise";
    qCWarning(network) << "network warning";
    qCWarning(CaptureTestLog) << "marker";

    QTRY_VERIFY(_findInModel(QStringLiteral("marker")));
    QVERIFY(_findInModel(QStringLiteral("network warning")));
    QVERIFY(!_findInModel(QStringLiteral("quick noise")));
}

// A peer can make the same warning with every frame: it is logged once an interval, then
// counted in one line; a warning from another place still comes at once.
void LogManagerTest::repeatedWarningIsCounted()
{
    LogManager::setRepeatIntervalMs(300);
    for (int i = 0; i < 100; ++i) {
        qCWarning(CaptureTestLog).noquote() << QStringLiteral("bad frame %1").arg(i);
    }
    qCWarning(CaptureTestLog) << "elsewhere";
    QTRY_VERIFY(_findInModel(QStringLiteral("elsewhere")));
    QVERIFY(_findInModel(QStringLiteral("bad frame 0")));
    QVERIFY(!_findInModel(QStringLiteral("bad frame 1")));
    const QString summary = QStringLiteral("bad frame 99 (repeated 99 more times in the last 0.3 s)");
    QTRY_VERIFY(_findInModel(summary));
    LogManager::setRepeatIntervalMs(LogRepeatLimiter::kDefaultIntervalMs);

    QStringList logged;
    const LogModel *model = _manager->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        logged.append(model->entryAt(row)->message);
    }
    QCOMPARE(logged, QStringList({QStringLiteral("bad frame 0"), QStringLiteral("elsewhere"), summary}));
    const LogEntry *counted = _findInModel(summary);
    QCOMPARE(counted->level, int(LogEntry::Warning));
    QCOMPARE(counted->category, QStringLiteral("Test.LogManagerCapture"));
    QCOMPARE(counted->file, QStringLiteral("LogManagerTest.cpp"));
    QCOMPARE(counted->line, _findInModel(QStringLiteral("bad frame 0"))->line);
}

// Qt's modules print in the default category, without a place in the code, and a failing
// network can make them do so for every request: counted like a repeated warning.
void LogManagerTest::qtChatterIsCounted()
{
    LogManager::setRepeatIntervalMs(300);
    for (int i = 0; i < 50; ++i) {
        QMessageLogger(nullptr, 0, nullptr).debug("could not de-queue request, failed to report HostNotFoundError");
    }
    const QString summary =
        QStringLiteral("could not de-queue request, failed to report HostNotFoundError (repeated 49 more times in the last 0.3 s)");
    QTRY_VERIFY(_findInModel(summary));
    LogManager::setRepeatIntervalMs(LogRepeatLimiter::kDefaultIntervalMs);

    int logged = 0;
    const LogModel *model = _manager->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        logged += model->entryAt(row)->message.startsWith(QStringLiteral("could not de-queue request")) ? 1 : 0;
    }
    QCOMPARE(logged, 2);
    QCOMPARE(_findInModel(summary)->category, QStringLiteral("default"));
}

void LogManagerTest::environmentLogLevel_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<bool>("info");
    QTest::addColumn<bool>("warning");
    QTest::addColumn<bool>("critical");

    // The probe category's own threshold is warning: only rules turn debug on.
    QTest::newRow("unset") << QByteArray() << false << false << true << true;
    QTest::newRow("trace") << QByteArray("trace") << true << false << true << true;
    QTest::newRow("debug") << QByteArray("DEBUG") << true << false << true << true;
    QTest::newRow("info") << QByteArray("info") << false << true << true << true;
    QTest::newRow("warning with blanks") << QByteArray(" Warning ") << false << false << true << true;
    QTest::newRow("warn") << QByteArray("warn") << false << false << true << true;
    QTest::newRow("error") << QByteArray("error") << false << false << false << true;
    QTest::newRow("critical") << QByteArray("critical") << false << false << false << true;
    QTest::newRow("off") << QByteArray("off") << false << false << false << false;
    QTest::newRow("none") << QByteArray("none") << false << false << false << false;
    QTest::newRow("unknown") << QByteArray(" loud") << false << false << true << true;
}

void LogManagerTest::environmentLogLevel()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, debug);
    QFETCH(bool, info);
    QFETCH(bool, warning);
    QFETCH(bool, critical);

    if (!value.isNull()) {
        qputenv("ZVR_LOG_LEVEL", value);
    }
    if (value == " loud") {
        QTest::ignoreMessage(QtWarningMsg, "ZVR_LOG_LEVEL: unknown level ' loud' (use debug/info/warning/critical/off)");
    }
    LogManager::applyEnvironmentLogLevel();

    QLoggingCategory probe("Test.LevelProbe", QtWarningMsg);
    QCOMPARE(probe.isDebugEnabled(), debug);
    QCOMPARE(probe.isInfoEnabled(), info);
    QCOMPARE(probe.isWarningEnabled(), warning);
    QCOMPARE(probe.isCriticalEnabled(), critical);
}

void LogManagerTest::rotationKeepsBackups_data()
{
    QTest::addColumn<int>("backups");
    QTest::newRow("five") << 5;
    QTest::newRow("one") << 1;
    QTest::newRow("zero") << 0;
}

void LogManagerTest::rotationKeepsBackups()
{
    QFETCH(int, backups);

    const QString folder = _dir->path();
    const QString current = folder + QStringLiteral("/AppLog.log");
    _writeFile(current, QByteArray("current\n"));
    const int existing = qMax(backups, 1);
    for (int i = 1; i <= existing; ++i) {
        _writeFile(folder + QStringLiteral("/AppLog.%1.log").arg(i), QByteArray("backup ") + QByteArray::number(i) + '\n');
    }

    _manager->setMaxBackupFiles(backups);
    _manager->setMaxFileSize(64);
    _manager->_setLogDirectory(folder);
    _manager->setDiskLoggingEnabled(true);

    // Two batches before the main thread sees either size report: the second,
    // stale report must not rotate the fresh file again.
    _hand(QStringLiteral("first batch goes over the limit of sixty-four bytes"));
    _manager->flush();
    _hand(QStringLiteral("second batch"));
    _manager->flush();

    QTRY_VERIFY(QFile::exists(folder + QStringLiteral("/AppLog.1.log")) && !QFile::exists(current));
    QCoreApplication::processEvents();

    const QByteArray rotated = _read(folder + QStringLiteral("/AppLog.1.log"));
    QVERIFY(rotated.startsWith("current\n"));
    QVERIFY(rotated.contains("first batch"));
    QVERIFY(rotated.contains("second batch"));
    for (int i = 2; i <= backups; ++i) {
        QCOMPARE(_read(folder + QStringLiteral("/AppLog.%1.log").arg(i)), QByteArray("backup ") + QByteArray::number(i - 1) + '\n');
    }
    QVERIFY(!QFile::exists(folder + QStringLiteral("/AppLog.%1.log").arg(existing + 1)));

    // The next batch starts a new, empty log file.
    _hand(QStringLiteral("fresh"));
    _manager->flush();
    QVERIFY(_read(current).endsWith(" [I] Test.Disk: fresh\n"));
    QCOMPARE(_read(current).count('\n'), 1);
}

void LogManagerTest::diskErrorAndClearError()
{
    const QString folder = _dir->path();
    const QString current = folder + QStringLiteral("/AppLog.log");
    // A folder where the log file should be: the open fails, also for root.
    QVERIFY(QDir().mkpath(current));

    QSignalSpy hasErrorChanged(_manager, &LogManager::hasErrorChanged);
    QSignalSpy lastErrorChanged(_manager, &LogManager::lastErrorChanged);
    _manager->_setLogDirectory(folder);
    _manager->setDiskLoggingEnabled(true);
    _hand(QStringLiteral("one"));
    _manager->flush();
    QTRY_VERIFY(_manager->hasError());
    QVERIFY(!_manager->lastError().isEmpty());
    QCOMPARE(hasErrorChanged.count(), 1);
    QCOMPARE(lastErrorChanged.count(), 1);

    // Paused: entries collect until the error is cleared.
    _hand(QStringLiteral("two"));
    _manager->flush();

    // Cleared but still broken: the next write tries again and reports again.
    _manager->clearError();
    QVERIFY(!_manager->hasError());
    QVERIFY(_manager->lastError().isEmpty());
    _manager->flush();
    QTRY_VERIFY(_manager->hasError());
    QCOMPARE(hasErrorChanged.count(), 3);

    QVERIFY(QDir(current).removeRecursively());
    _hand(QStringLiteral("three"));
    _manager->clearError();
    _manager->flush();
    QCoreApplication::processEvents();
    QVERIFY(!_manager->hasError());

    const QList<QByteArray> lines = _read(current).split('\n');
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines.at(0).endsWith(": one"));
    QVERIFY(lines.at(1).endsWith(": two"));
    QVERIFY(lines.at(2).endsWith(": three"));
}

void LogManagerTest::diskLoggingSwitch()
{
    const QString folder = _dir->path();
    const QString current = folder + QStringLiteral("/AppLog.log");
    _manager->_setLogDirectory(folder);

    _hand(QStringLiteral("before"));
    _manager->setDiskLoggingEnabled(true);
    _hand(QStringLiteral("on"));
    // Switching off writes the queue and closes the file.
    _manager->setDiskLoggingEnabled(false);
    QCOMPARE(_read(current).count('\n'), 1);
    QVERIFY(_read(current).endsWith(": on\n"));

    _hand(QStringLiteral("off"));
    _manager->setDiskLoggingEnabled(true);
    _hand(QStringLiteral("again"));
    _manager->flush();
    const QByteArray content = _read(current);
    QCOMPARE(content.count('\n'), 2);
    QVERIFY(content.endsWith(": again\n"));

    // A new folder: the old file keeps what was queued for it.
    QTemporaryDir other;
    _hand(QStringLiteral("old folder"));
    _manager->flush();
    _manager->_setLogDirectory(other.path());
    _hand(QStringLiteral("new folder"));
    _manager->flush();
    QVERIFY(_read(current).endsWith(": old folder\n"));
    QVERIFY(_read(other.filePath(QStringLiteral("AppLog.log"))).endsWith(": new folder\n"));
    QCOMPARE(_read(other.filePath(QStringLiteral("AppLog.log"))).count('\n'), 1);
}

void LogManagerTest::exportChoosesFormatByName()
{
    for (const char *message : {"plain", "a,b", "say \"hi\""}) {
        _hand(QString::fromLatin1(message));
    }
    QTRY_COMPARE(_manager->model()->totalCount(), 3);

    QSignalSpy started(_manager, &LogManager::writeStarted);
    QSignalSpy finished(_manager, &LogManager::writeFinished);
    const QString csvPath = _dir->filePath(QStringLiteral("export.CSV"));
    const QString textPath = _dir->filePath(QStringLiteral("export.log"));
    _manager->writeMessages(csvPath);
    QCOMPARE(started.count(), 1);
    QCOMPARE(finished.count(), 0);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), true);

    const QList<QByteArray> csv = _read(csvPath).split('\n');
    QCOMPARE(csv.size(), 5);
    QCOMPARE(csv.at(0), QByteArray("timestamp,level,category,message,file,line"));
    QVERIFY(csv.at(1).endsWith(",I,Test.Disk,plain,,"));
    QVERIFY(csv.at(2).endsWith(",I,Test.Disk,\"a,b\",,"));
    QVERIFY(csv.at(3).endsWith(",I,Test.Disk,\"say \"\"hi\"\"\",,"));

    _manager->writeMessages(textPath);
    QTRY_COMPARE(finished.count(), 2);
    QCOMPARE(finished.at(1).at(0).toBool(), true);
    QVERIFY(_read(textPath).endsWith("[I] Test.Disk: say \"hi\"\n"));

    // A destination under a regular file cannot be opened; the old content stays.
    const QString blocker = _dir->filePath(QStringLiteral("file"));
    _writeFile(blocker, QByteArray("keep"));
    _manager->writeMessages(blocker + QStringLiteral("/export.txt"));
    QTRY_COMPARE(finished.count(), 3);
    QCOMPARE(finished.at(2).at(0).toBool(), false);
    QCOMPARE(_read(blocker), QByteArray("keep"));
}

void LogManagerTest::exportOnAFullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<int>("entries");
    // Past the file's write buffer the write itself comes back short; a small export
    // fails only when its buffer is flushed at the commit.
    QTest::newRow("large") << 1000;
    QTest::newRow("small") << 20;
}

void LogManagerTest::exportOnAFullDiskKeepsTheOldFile()
{
    QFETCH(int, entries);
    for (int i = 0; i < entries; ++i) {
        _hand(QStringLiteral("entry %1").arg(i));
    }
    QTRY_COMPARE(_manager->model()->totalCount(), entries);

    const QString path = _dir->filePath(QStringLiteral("previous.txt"));
    _writeFile(path, QByteArray("PREVIOUS"));
    QSignalSpy finished(_manager, &LogManager::writeFinished);
    {
        const FileSizeLimit full(512);
        QVERIFY(full.active());
        _manager->writeMessages(path);
        QTRY_COMPARE(finished.count(), 1);
    }
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QCOMPARE(_read(path), QByteArray("PREVIOUS"));
    QCOMPARE(QDir(_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("previous.txt")});
}

QTEST_GUILESS_MAIN(LogManagerTest)
#include "LogManagerTest.moc"
