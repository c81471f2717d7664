#include "SignalHandler.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtCore/QTimer>
#include <QtTest/QTest>

#include <cerrno>
#include <csignal>
#include <cstdio>

namespace {

constexpr int kProcessTimeoutMs = 60000;
const char *const kProbeVariable = "ZVR_SIGNAL_HANDLER_PROBE";

// Stands in for an application whose main window vetoes the quit: every quit
// request is reported on stdout and ignored, so only _exit can end the probe.
class ProbeApplication : public QCoreApplication
{
public:
    using QCoreApplication::QCoreApplication;

    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::Quit) {
            std::fputs("quit-requested\n", stdout);
            std::fflush(stdout);
            e->ignore();
            return true;
        }
        return QCoreApplication::event(e);
    }
};

int runProbe(int argc, char *argv[])
{
    ProbeApplication app(argc, argv);
    auto *handler = new SignalHandler(&app);
    if (handler->setupSignalHandlers() != 0) {
        return 3;
    }
    QTimer::singleShot(0, &app, [] {
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
    });
    (void)ProbeApplication::exec();
    // Reached only if a quit got through the veto.
    return 2;
}

bool waitForLines(QProcess &process, const QByteArray &line, int count, QByteArray &seen)
{
    while (seen.count(line + '\n') < count) {
        if (process.state() != QProcess::Running || !process.waitForReadyRead(kProcessTimeoutMs)) {
            seen += process.readAllStandardOutput();
            return seen.count(line + '\n') >= count;
        }
        seen += process.readAllStandardOutput();
    }
    return true;
}

} // namespace

class SignalHandlerTest : public QObject
{
    Q_OBJECT

private slots:
    void firstSigIntQuitsEventLoop();
    void sigTermQuitsEventLoop();
    void floodNeverBlocksAndKeepsErrno();
    void secondSigIntExitsAtOnce();
    void sigTermNeverExitsAtOnce();

private:
    void startProbe(QProcess &probe, QByteArray &seen);
};

void SignalHandlerTest::firstSigIntQuitsEventLoop()
{
    SignalHandler handler;
    QCOMPARE(handler.setupSignalHandlers(), 0);
    QTimer::singleShot(0, this, [] { ::raise(SIGINT); });
    QCOMPARE(QCoreApplication::exec(), 0);
}

void SignalHandlerTest::sigTermQuitsEventLoop()
{
    SignalHandler handler;
    QCOMPARE(handler.setupSignalHandlers(), 0);
    QTimer::singleShot(0, this, [] { ::raise(SIGTERM); });
    QCOMPARE(QCoreApplication::exec(), 0);
}

void SignalHandlerTest::floodNeverBlocksAndKeepsErrno()
{
    SignalHandler handler;
    QCOMPARE(handler.setupSignalHandlers(), 0);

    // Far more signals than the socket pair can queue, with no event loop
    // draining it: a blocking write end would hang here for good.
    for (int i = 0; i < 1000; ++i) {
        QCOMPARE(::raise(SIGTERM), 0);
    }

    // The write now fails (queue full); the interrupted code must not see its errno change.
    errno = ERANGE;
    QCOMPARE(::raise(SIGTERM), 0);
    QCOMPARE(errno, ERANGE);

    QCoreApplication::processEvents();
}

void SignalHandlerTest::startProbe(QProcess &probe, QByteArray &seen)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kProbeVariable), QStringLiteral("1"));
    probe.setProcessEnvironment(env);
    probe.setProcessChannelMode(QProcess::SeparateChannels);
    probe.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY2(probe.waitForStarted(kProcessTimeoutMs), qPrintable(probe.errorString()));
    QVERIFY2(waitForLines(probe, "ready", 1, seen), seen.constData());
}

void SignalHandlerTest::secondSigIntExitsAtOnce()
{
    QProcess probe;
    QByteArray seen;
    startProbe(probe, seen);
    if (QTest::currentTestFailed()) {
        return;
    }

    QCOMPARE(::kill(probe.processId(), SIGINT), 0);
    QVERIFY2(waitForLines(probe, "quit-requested", 1, seen), seen.constData());
    QCOMPARE(probe.state(), QProcess::Running);

    QCOMPARE(::kill(probe.processId(), SIGINT), 0);
    QVERIFY(probe.waitForFinished(kProcessTimeoutMs));
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
}

void SignalHandlerTest::sigTermNeverExitsAtOnce()
{
    QProcess probe;
    QByteArray seen;
    startProbe(probe, seen);
    if (QTest::currentTestFailed()) {
        return;
    }

    for (int i = 1; i <= 3; ++i) {
        QCOMPARE(::kill(probe.processId(), SIGTERM), 0);
        QVERIFY2(waitForLines(probe, "quit-requested", i, seen), seen.constData());
        QCOMPARE(probe.state(), QProcess::Running);
    }

    // Two SIGINTs end it; the exit code shows it was not a SIGTERM that did.
    QCOMPARE(::kill(probe.processId(), SIGINT), 0);
    QVERIFY2(waitForLines(probe, "quit-requested", 4, seen), seen.constData());
    QCOMPARE(::kill(probe.processId(), SIGINT), 0);
    QVERIFY(probe.waitForFinished(kProcessTimeoutMs));
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet(kProbeVariable)) {
        return runProbe(argc, argv);
    }
    QCoreApplication app(argc, argv);
    SignalHandlerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SignalHandlerTest.moc"
