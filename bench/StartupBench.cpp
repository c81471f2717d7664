// The whole program from exec to its first screens: time to the main window, to the first
// frame the scene graph swaps, and to the fly view taking input, each the median of several
// starts with settings already present (a first start writes them and is not counted).
// The program reports the moments itself when ZVR_STARTUP_TRACE is set; the times here are
// this benchmark's own clock, from starting the process to reading each line. Runs on
// $DISPLAY, or on an Xvfb of its own (Mesa's software GL) when there is none.
//   StartupBench [runs]   (default 7)
#include "BenchSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <cstdio>
#include <map>
#include <memory>

namespace {

const QStringList kMilestones = {QStringLiteral("window"), QStringLiteral("first-frame"),
                                 QStringLiteral("fly-view-interactive")};
constexpr int kStartTimeoutMs = 90000;

// An X server for the runs, when the caller gave none.
class OwnDisplay
{
public:
    bool start()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            return false;
        }
        for (int number = 90 + int(QCoreApplication::applicationPid() % 50); number < 250; ++number) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))
                || QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))) {
                continue;
            }
            _server.start(xvfb, {QStringLiteral(":%1").arg(number), QStringLiteral("-screen"), QStringLiteral("0"),
                                 QStringLiteral("1600x900x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            if (!_server.waitForStarted(10000)) {
                return false;
            }
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < 10000 && _server.state() == QProcess::Running) {
                if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))) {
                    display = QStringLiteral(":%1").arg(number);
                    return true;
                }
                _server.waitForFinished(50);
            }
            _server.kill();
            _server.waitForFinished();
        }
        return false;
    }
    ~OwnDisplay()
    {
        if (_server.state() != QProcess::NotRunning) {
            _server.terminate();
            if (!_server.waitForFinished(5000)) {
                _server.kill();
                _server.waitForFinished();
            }
        }
    }
    QString display;

private:
    QProcess _server;
};

// One start: the milestone times in ms, empty when the program did not reach them all.
std::map<QString, double> startOnce(const QString &program, const QProcessEnvironment &environment, QString *error)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    std::map<QString, double> times;
    QByteArray pending;
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    if (!process.waitForStarted(10000)) {
        *error = process.errorString();
        return {};
    }
    while (clock.elapsed() < kStartTimeoutMs) {
        process.waitForReadyRead(20);
        pending += process.readAllStandardError();
        qsizetype newline;
        while ((newline = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending.left(newline)).trimmed();
            pending.remove(0, newline + 1);
            const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (words.size() >= 2 && words.at(0) == QLatin1String("startup:") && kMilestones.contains(words.at(1))
                && !times.count(words.at(1))) {
                times[words.at(1)] = double(clock.elapsed());
            }
        }
        if (process.state() == QProcess::NotRunning) {
            break;
        }
    }
    if (process.state() != QProcess::NotRunning) {
        process.terminate();
        if (!process.waitForFinished(15000)) {
            process.kill();
            process.waitForFinished();
        }
    }
    if (times.size() != size_t(kMilestones.size())) {
        *error = QStringLiteral("reached %1 of %2 milestones (exit %3)")
                     .arg(times.size())
                     .arg(kMilestones.size())
                     .arg(process.exitCode());
        return {};
    }
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 7;
    // The program of the same build: benchmarks are in bench/bin beside it.
    const QString program = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../../zelvaro"));
    if (!QFile::exists(program)) {
        std::fprintf(stderr, "StartupBench: no program at %s\n", qPrintable(program));
        return 1;
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    std::unique_ptr<OwnDisplay> ownDisplay;
    if (environment.value(QStringLiteral("DISPLAY")).isEmpty()) {
        ownDisplay = std::make_unique<OwnDisplay>();
        if (!ownDisplay->start()) {
            std::fprintf(stderr, "StartupBench: no DISPLAY and no Xvfb to start\n");
            return 1;
        }
        environment.insert(QStringLiteral("DISPLAY"), ownDisplay->display);
    }
    QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "StartupBench: no temporary home\n");
        return 1;
    }
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                         | QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("ZVR_STARTUP_TRACE"), QStringLiteral("quit"));

    // The first start writes the settings and fills the caches a pilot's machine has.
    QString error;
    if (startOnce(program, environment, &error).empty()) {
        std::fprintf(stderr, "StartupBench: the first start failed: %s\n", qPrintable(error));
        return 1;
    }
    std::map<QString, QList<double>> samples;
    for (int run = 0; run < runs; ++run) {
        const std::map<QString, double> times = startOnce(program, environment, &error);
        if (times.empty()) {
            std::fprintf(stderr, "StartupBench: start %d failed: %s\n", run + 1, qPrintable(error));
            return 1;
        }
        for (const auto &[milestone, ms] : times) {
            samples[milestone].append(ms);
        }
    }
    std::printf("program start to milestone, median of %d starts (starts/s = 1000 / ms)\n", runs);
    for (const QString &milestone : kMilestones) {
        const double ms = median(samples[milestone]);
        std::printf("%s: %.2f starts/s (median %.0f ms)\n", qPrintable(milestone), 1000.0 / ms, ms);
    }
    return 0;
}
