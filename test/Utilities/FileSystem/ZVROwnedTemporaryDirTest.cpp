#include "TestChildProcess.h"
#include "TestWait.h"
#include "ZVROwnedTemporaryDir.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr const char *kChildTempEnv = "ZVR_OWNED_TEMP_CHILD_DIR";
const QString kPrefix = QStringLiteral("zvr-owned-test-");

} // namespace

class ZVROwnedTemporaryDirTest : public QObject
{
    Q_OBJECT

private slots:
    void goesWithItsObject();
    void orphansOfDeadOwnersAreRemoved();
    // Run in a child process only: makes a folder and dies without tidying.
    void dieHoldingAFolder();
};

void ZVROwnedTemporaryDirTest::goesWithItsObject()
{
    QString path;
    {
        ZVROwnedTemporaryDir dir(kPrefix);
        QVERIFY2(dir.isValid(), qPrintable(dir.errorString()));
        path = dir.path();
        QVERIFY(QFileInfo(path).fileName().startsWith(kPrefix));
        QVERIFY(QFileInfo::exists(QDir(path).filePath(QString::fromLatin1(ZVROwnedTemporaryDir::kOwnerFileName))));
        // The lock is hidden: what lists the folder's files does not see it.
        QCOMPARE(QDir(path).entryList(QDir::Files), QStringList());
        QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFileDevice::Permissions());
    }
    QVERIFY(!QFileInfo::exists(path));
}

// A killed run's folder goes at the next start; a running process's stays, and so does a
// folder of no owner made just now (its process may be about to take the lock); one of no
// owner that has not changed for long goes.
void ZVROwnedTemporaryDirTest::orphansOfDeadOwnersAreRemoved()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildTempEnv), temp.path());
    child.setProcessEnvironment(environment);
    TestChildProcess::start(child, QStringLiteral("ZVROwnedTemporaryDirTest"), QStringLiteral("dieHoldingAFolder"));
    QVERIFY(child.waitForStarted());
    QVERIFY(child.waitForFinished(120000));
    const QString orphan = QString::fromLocal8Bit(child.readAllStandardOutput()).section(QLatin1Char('\n'), -2, -2).trimmed();
    QVERIFY2(QFileInfo(orphan).isDir() && QFileInfo(orphan).path() == temp.path(), qPrintable(orphan));
    QVERIFY(QFileInfo::exists(QDir(orphan).filePath(QStringLiteral("metadata.json"))));

    qputenv("TMPDIR", temp.path().toLocal8Bit());
    ZVROwnedTemporaryDir running(kPrefix);
    qunsetenv("TMPDIR");
    QVERIFY(running.isValid());
    QCOMPARE(QFileInfo(running.path()).path(), temp.path());

    const QString ownerlessNew = temp.filePath(kPrefix + QStringLiteral("new"));
    const QString ownerlessOld = temp.filePath(kPrefix + QStringLiteral("old"));
    const QString otherPrefix = temp.filePath(QStringLiteral("zvr-other-old"));
    for (const QString &path : {ownerlessNew, ownerlessOld, otherPrefix}) {
        QVERIFY(QDir().mkpath(path));
    }
    for (const QString &path : {ownerlessOld, otherPrefix}) {
        std::error_code error;
        std::filesystem::last_write_time(QFile::encodeName(path).toStdString(),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(1), error);
        QVERIFY2(!error, error.message().c_str());
    }

    QCOMPARE(ZVROwnedTemporaryDir::removeOrphans(kPrefix, temp.path()), 2);
    QVERIFY(!QFileInfo::exists(orphan));
    QVERIFY(!QFileInfo::exists(ownerlessOld));
    QVERIFY(QFileInfo(running.path()).isDir());
    QVERIFY(QFileInfo(ownerlessNew).isDir());
    QVERIFY(QFileInfo(otherPrefix).isDir());
}

void ZVROwnedTemporaryDirTest::dieHoldingAFolder()
{
    const QByteArray tempPath = qgetenv(kChildTempEnv);
    if (tempPath.isEmpty()) {
        QSKIP("runs in the child of orphansOfDeadOwnersAreRemoved");
    }
    qputenv("TMPDIR", tempPath);
    auto *dir = new ZVROwnedTemporaryDir(kPrefix);
    QVERIFY(dir->isValid());
    QFile file(QDir(dir->path()).filePath(QStringLiteral("metadata.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    std::printf("%s\n", qPrintable(dir->path()));
    std::fflush(stdout);
    // As a kill would: nothing is tidied.
    std::_Exit(0);
}

QTEST_GUILESS_MAIN(ZVROwnedTemporaryDirTest)
#include "ZVROwnedTemporaryDirTest.moc"
