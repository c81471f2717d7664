#include "RunGuard.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

class RunGuardTest : public QObject
{
    Q_OBJECT

private slots:
    void lockDirIsPerUserRuntimeDir();
    void lockAndRelease();
    void outcome_data();
    void outcome();
};

void RunGuardTest::lockDirIsPerUserRuntimeDir()
{
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QVERIFY2(!runtimeDir.isEmpty(), "the test runner sets a private XDG_RUNTIME_DIR");
    QCOMPARE(RunGuard::lockDir(), runtimeDir);
    QVERIFY(RunGuard::lockDir() != QDir::tempPath());
}

void RunGuardTest::lockAndRelease()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    QString path;
    {
        RunGuard guard(QStringLiteral("Test RunGuardKey"), dir.path());
        path = guard.filePath();
        QVERIFY(path.startsWith(dir.path() + QStringLiteral("/zvr-")));
        QVERIFY(path.endsWith(QStringLiteral(".lock")));

        QCOMPARE(guard.tryToRun(), RunGuard::LockResult::Acquired);
        QVERIFY(QFile::exists(path));
        // Asking again while holding the lock is not a second instance.
        QCOMPARE(guard.tryToRun(), RunGuard::LockResult::Acquired);
    }
    QVERIFY(!QFile::exists(path));

    // Once released, the next guard starts.
    RunGuard next(QStringLiteral("Test RunGuardKey"), dir.path());
    QCOMPARE(next.tryToRun(), RunGuard::LockResult::Acquired);
}

void RunGuardTest::outcome_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<RunGuard::LockResult>("expected");

    QTest::newRow("free") << "free" << RunGuard::LockResult::Acquired;
    QTest::newRow("held by a live owner") << "held" << RunGuard::LockResult::HeldByOther;
    QTest::newRow("directory missing") << "missing" << RunGuard::LockResult::Failed;
    QTest::newRow("directory is a file") << "file" << RunGuard::LockResult::Failed;
    QTest::newRow("no runtime directory") << "none" << RunGuard::LockResult::Failed;
}

void RunGuardTest::outcome()
{
    QFETCH(QString, situation);
    QFETCH(RunGuard::LockResult, expected);

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString key = QStringLiteral("Test RunGuardKey");

    QString dir = tmp.path();
    std::unique_ptr<RunGuard> holder;
    if (situation == QLatin1String("held")) {
        holder = std::make_unique<RunGuard>(key, dir);
        QCOMPARE(holder->tryToRun(), RunGuard::LockResult::Acquired);
    } else if (situation == QLatin1String("missing")) {
        dir = tmp.filePath(QStringLiteral("gone"));
    } else if (situation == QLatin1String("file")) {
        dir = tmp.filePath(QStringLiteral("plain"));
        QFile file(dir);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (situation == QLatin1String("none")) {
        dir.clear();
    }

    RunGuard guard(key, dir);
    QString error;
    QCOMPARE(guard.tryToRun(&error), expected);
    QCOMPARE(guard.isLocked(), expected == RunGuard::LockResult::Acquired);
    // Only a real failure carries a reason; a held lock is told apart from it.
    QCOMPARE(error.isEmpty(), expected != RunGuard::LockResult::Failed);
    if (holder) {
        QVERIFY(holder->isLocked());
    }
}

QTEST_GUILESS_MAIN(RunGuardTest)
#include "RunGuardTest.moc"
