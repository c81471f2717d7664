#include "TestEnvironment.h"
#include "TestWait.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <csignal>

namespace {

constexpr int kFullDiskTimeoutMs = TestWait::kHangGuardMs;
// The render thread's line for each frame it drew (qt.scenegraph.renderloop).
const QByteArray kFullDiskFrameLine = "(RT) - rendering done";
constexpr int kFullDiskFrames = 30;
// Mounts a small tmpfs on $1 in a mount namespace of the program's own, fills it to the last
// byte and starts the program $2 with its home and caches there.
const QString kFullDiskScript = QStringLiteral(R"(mount -t tmpfs -o size=4m tmpfs "$1" || exit 97
mkdir -p "$1/home/.config" "$1/home/.cache" || exit 98
dd if=/dev/zero of="$1/filler" bs=64k 2>/dev/null
exec "$2")");

} // namespace

// The real program drawing its window with OpenGL (Mesa's software renderer on a virtual X
// display) while its home, and with it the graphics driver's shader cache, lies on a full disk.
class FullDiskGraphicsTest : public QObject
{
    Q_OBJECT

private slots:
    void drawsOnAndSaysTheDiskIsFull();
};

void FullDiskGraphicsTest::drawsOnAndSaysTheDiskIsFull()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        QSKIP("needs an X display (the test runs under xvfb-run)");
    }
    QTemporaryDir mount;
    QTemporaryDir outside;
    QVERIFY(mount.isValid() && outside.isValid());
    const QString runtime = outside.filePath(QStringLiteral("run"));
    QVERIFY(QDir().mkpath(runtime));
    QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(QDir().mkpath(outside.filePath(QStringLiteral("tmp"))));

    const QString home = mount.filePath(QStringLiteral("home"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("TMPDIR"), outside.filePath(QStringLiteral("tmp")));
    // Compiled QML outside the full disk, so the start is as quick as any other.
    env.insert(QStringLiteral("QML_DISK_CACHE_PATH"), outside.filePath(QStringLiteral("qml")));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.scenegraph.renderloop.debug=true"));
    for (const char *name : {"ZVR_LOG_LEVEL", "MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE",
                             "MESA_SHADER_CACHE_DIR", "MESA_SHADER_CACHE_MAX_SIZE"}) {
        env.remove(QString::fromLatin1(name));
    }

    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("unshare"),
                  {QStringLiteral("-Urm"), QStringLiteral("sh"), QStringLiteral("-c"), kFullDiskScript, QStringLiteral("sh"),
                   mount.path(), TestEnvironment::builtProgram(QStringLiteral("zelvaro"))});
    QVERIFY2(process.waitForStarted(kFullDiskTimeoutMs), qPrintable(process.errorString()));

    // The program draws on and tells the user, in the interface's language.
    const QByteArray told = QStringLiteral("заповнений").toUtf8();
    QByteArray output;
    while (output.count(kFullDiskFrameLine) < kFullDiskFrames || !output.contains(told)) {
        if (!process.waitForReadyRead(kFullDiskTimeoutMs)) {
            output += process.readAll();
            break;
        }
        output += process.readAll();
    }
    if (process.state() != QProcess::Running && process.exitStatus() == QProcess::NormalExit
        && (process.exitCode() == 97 || output.contains("unshare: "))) {
        QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs here: %1").arg(QString::fromLocal8Bit(output.right(300)))));
    }
    const auto tail = [&output] { return output.right(3000).constData(); };
    QVERIFY2(process.state() == QProcess::Running,
             qPrintable(QStringLiteral("ended (%1 %2): %3")
                            .arg(process.exitStatus() == QProcess::CrashExit ? QStringLiteral("by signal")
                                                                             : QStringLiteral("with code"))
                            .arg(process.exitCode())
                            .arg(QString::fromLocal8Bit(output.right(3000)))));
    QVERIFY2(output.count(kFullDiskFrameLine) >= kFullDiskFrames, tail());
    QVERIFY2(output.contains(told) && output.contains(home.toUtf8()), tail());

    QVERIFY(::kill(pid_t(process.processId()), SIGTERM) == 0);
    QVERIFY(process.waitForFinished(kFullDiskTimeoutMs));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
}

QTEST_GUILESS_MAIN(FullDiskGraphicsTest)
#include "FullDiskGraphicsTest.moc"
