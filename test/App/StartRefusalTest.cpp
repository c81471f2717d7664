#include "TestEnvironment.h"
#include "TestWait.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <cerrno>
#include <csignal>
#include <memory>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

// A start the program refuses, on a virtual display: why it says so, and that it says it in
// a window. The per-user runtime folder, where the single-instance lock lives, is a small
// file system of the test's own (tmpfs in a private mount namespace) that the test fills.
class StartRefusalTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void refusedOnAFullDisk_data();
    void refusedOnAFullDisk();

private:
    QProcessEnvironment environment(bool onDisplay) const;
    bool fill();
    bool unfill() { return QFile::remove(_runtime + QStringLiteral("/filler")); }
    // Whether an alert window titled "Error" is on the display.
    static bool alertShown();

    QString _runtime;
    std::unique_ptr<QTemporaryDir> _home;
    QTemporaryDir _mountPoint;
    bool _mounted = false;
};

void StartRefusalTest::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") || QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty()) {
        QSKIP("needs a virtual display and xwininfo (tools/setup.sh installs x11-utils)");
    }
    QVERIFY(_mountPoint.isValid());
    // A small file system seen only by this test and the programs it starts.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || ::mount("tmpfs", QFile::encodeName(_mountPoint.path()).constData(), "tmpfs", 0, "size=256k,mode=0700") != 0) {
        QSKIP(qPrintable(QStringLiteral("cannot mount a private tmpfs here (needs root): %1").arg(qt_error_string(errno))));
    }
    _mounted = true;
    _runtime = _mountPoint.path();
}

void StartRefusalTest::cleanupTestCase()
{
    if (_mounted) {
        ::umount(QFile::encodeName(_runtime).constData());
    }
}

void StartRefusalTest::init()
{
    _home = std::make_unique<QTemporaryDir>();
    QVERIFY(_home->isValid());
    for (const QString &name : QDir(_runtime).entryList(QDir::Files | QDir::Hidden)) {
        QFile::remove(_runtime + QLatin1Char('/') + name);
    }
}

QProcessEnvironment StartRefusalTest::environment(bool onDisplay) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), _home->path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), _home->filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), _home->filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), _runtime);
    env.insert(QStringLiteral("TMPDIR"), _home->path());
    env.remove(QStringLiteral("QT_LOGGING_RULES"));
    if (onDisplay) {
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    } else {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    return env;
}

bool StartRefusalTest::fill()
{
    QFile filler(_runtime + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        return false;
    }
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size()) {
    }
    const QByteArray byte(1, 'f');
    while (filler.write(byte) == 1) {
    }
    return true;
}

bool StartRefusalTest::alertShown()
{
    QProcess tree;
    tree.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    return tree.waitForFinished(TestWait::kHangGuardMs) && tree.readAllStandardOutput().contains("\"Error\"");
}

void StartRefusalTest::refusedOnAFullDisk_data()
{
    QTest::addColumn<bool>("crashedBefore");
    QTest::addColumn<QByteArray>("reason");
    QTest::newRow("fresh start") << false << QByteArray("so the single-instance lock cannot be written");
    QTest::newRow("after a crash") << true << QByteArray("so the lock left by process ");
}

void StartRefusalTest::refusedOnAFullDisk()
{
    QFETCH(bool, crashedBefore);
    QFETCH(QByteArray, reason);
    const QString program = TestEnvironment::builtProgram(QStringLiteral("zelvaro"));

    qint64 crashedPid = 0;
    if (crashedBefore) {
        // A run killed on the spot leaves its lock behind.
        QProcess crashed;
        crashed.setProcessEnvironment(environment(false));
        crashed.setReadChannel(QProcess::StandardError);
        crashed.start(program, {QStringLiteral("--logging=Main")});
        QByteArray err;
        while (!err.contains("Starting application event loop")) {
            QVERIFY2(crashed.waitForReadyRead(TestWait::kHangGuardMs), err.constData());
            err += crashed.readAllStandardError();
        }
        crashedPid = crashed.processId();
        QCOMPARE(::kill(pid_t(crashedPid), SIGKILL), 0);
        QVERIFY(crashed.waitForFinished(TestWait::kHangGuardMs));
        QCOMPARE(QDir(_runtime).entryList({QStringLiteral("zvr-*.lock")}, QDir::Files).size(), 1);
    }
    QVERIFY(fill());

    QProcess refused;
    refused.setProcessEnvironment(environment(true));
    refused.start(program, {});
    QVERIFY(refused.waitForStarted(TestWait::kHangGuardMs));
    // The alert waits for the user; the process ends at once only when it shows none.
    QVERIFY(TestWait::until([&refused] { return refused.state() != QProcess::Running || alertShown(); }));
    const bool shown = refused.state() == QProcess::Running;
    if (shown) {
        ::kill(pid_t(refused.processId()), SIGTERM);
    }
    // (waitForFinished is false for a process already gone.)
    QVERIFY(refused.state() == QProcess::NotRunning || refused.waitForFinished(TestWait::kHangGuardMs));
    const QByteArray err = refused.readAllStandardError();
    QVERIFY2(err.contains("Error: Cannot start ZVR-Brantel-Mod: the disk holding " + QFile::encodeName(_runtime)
                          + " is full, " + reason),
             err.constData());
    if (crashedBefore) {
        QVERIFY2(err.contains(QByteArray::number(crashedPid) + ", which no longer runs"), err.constData());
    }
    QVERIFY2(!err.contains("second instance"), err.constData());
    QVERIFY2(shown, "the refusal shows no window");
    QVERIFY(unfill());
}

QTEST_GUILESS_MAIN(StartRefusalTest)
#include "StartRefusalTest.moc"
