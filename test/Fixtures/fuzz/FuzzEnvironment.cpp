#include "FuzzEnvironment.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>

#include <cstdlib>

namespace FuzzEnvironment {

namespace {
QString s_home;
} // namespace

void init(int *argc, char ***argv, const char *targetName)
{
    // One folder per build and target, the same on every run. In memory where the system
    // has a shared-memory file system: targets that save files or databases would otherwise
    // wait on the disk's syncs for most of each input. Beside the program where it has not.
    const QString program = QFileInfo(QString::fromLocal8Bit((*argv)[0])).absolutePath();
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    if (memory.isDir() && memory.isWritable()) {
        const QByteArray build = QCryptographicHash::hash(program.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
        s_home = QStringLiteral("/dev/shm/zvr-fuzz-%1/%2").arg(QString::fromLatin1(build), QString::fromLatin1(targetName));
        // Gone with the run, so runs leave no memory behind.
        std::atexit([] { (void)QDir(s_home).removeRecursively(); });
    } else {
        s_home = program + QStringLiteral("/fuzz-home/") + QString::fromLatin1(targetName);
    }
    QDir(s_home).removeRecursively();
    for (const char *sub : {"config", "data", "cache", "run", "tmp"}) {
        (void)QDir().mkpath(s_home + QLatin1Char('/') + QLatin1String(sub));
    }
    (void)QFile::setPermissions(s_home + QStringLiteral("/run"),
                                QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", s_home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (s_home + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (s_home + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (s_home + QStringLiteral("/cache")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (s_home + QStringLiteral("/run")).toLocal8Bit());
    qputenv("TMPDIR", (s_home + QStringLiteral("/tmp")).toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Millions of inputs each warning about their faults would drown the fuzzer's output;
    // ZVR_FUZZ_VERBOSE keeps them for reproducing one input.
    if (qEnvironmentVariableIsEmpty("ZVR_FUZZ_VERBOSE")) {
        QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
        qSetMessagePattern(QString());
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
            if (type == QtFatalMsg) {
                fprintf(stderr, "%s\n", qPrintable(message));
                abort();
            }
        });
    }

    QCoreApplication::setOrganizationName(QStringLiteral("ZelvaroFuzz"));
    QCoreApplication::setApplicationName(QStringLiteral("Zelvaro"));
    // Lives for the whole run: libFuzzer never returns from its loop.
    new QCoreApplication(*argc, *argv);
}

void useArchiveMimeTypes()
{
    qputenv("XDG_DATA_DIRS", QByteArrayLiteral(ZVR_FUZZ_FIXTURES_DIR));
}

QString homeDir()
{
    return s_home;
}

QString writeInput(const uint8_t *data, size_t size, const QString &fileName)
{
    const QString path = s_home + QStringLiteral("/tmp/") + fileName;
    QFile file(path);
    // One write of the whole input: QFile's buffer would only add a copy.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size)) {
        fprintf(stderr, "cannot write %s\n", qPrintable(path));
        abort();
    }
    return path;
}

} // namespace FuzzEnvironment
