// Geotagging and the QML DataFlash parser over generated inputs in a temporary folder:
// a full tagging run of survey photos (6 MB each, EXIF time at the front, the rest padding)
// against a matching DataFlash log on a two-thread pool, with its wall and CPU time and the
// process's peak memory; then APMDataFlashLogParser::parseFile over a large generated log.
//   GeoTagBench [photos] [log MB]   (default 300 photos, 200 MB)
#include "APMDataFlashLogParser.h"
#include "DataFlashLogWriter.h"
#include "GeoTagController.h"
#include "SurveyPhotoWriter.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThreadPool>

#include <sys/resource.h>

#include <cstdio>

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// User and system time of the whole process, every thread.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

double peakRssMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

bool writeSurvey(const QString &photos, const QString &log, int count)
{
    const QDateTime base(QDate(2024, 6, 1), QTime(9, 0, 0));
    DataFlashLogWriter writer;
    writer.standardFormats().cameraFormat();
    for (int i = 0; i < count; ++i) {
        SurveyPhotoWriter::Options options;
        options.digitized = base.addSecs(2 * i);
        options.padTo = 6 * 1000 * 1000;
        const QString path = photos + QStringLiteral("/IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
        if (!SurveyPhotoWriter::save(path, SurveyPhotoWriter::jpeg(options))) {
            return false;
        }
        writer.camera(quint64(100 + 2 * i) * 1000000ULL, i, 47.39 + i * 1e-4, 8.54, 500.0);
    }
    return writer.save(log);
}

// A flight's records, second after second: attitude at 50 Hz, camera triggers, mode changes.
bool writeLargeLog(const QString &path, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    DataFlashLogWriter header;
    header.standardFormats().cameraFormat().fmt(10, "ATT", "Qffff", "TimeUS,Roll,Pitch,Yaw,ErrRP");
    file.write(header.bytes());
    DataFlashLogWriter body;
    body.standardFormats().cameraFormat().fmt(10, "ATT", "Qffff", "TimeUS,Roll,Pitch,Yaw,ErrRP");
    const qsizetype formatBytes = body.bytes().size();
    quint64 timeUs = 0;
    for (int second = 0; file.size() < bytes; ++second) {
        DataFlashLogWriter block = body;
        for (int i = 0; i < 50; ++i) {
            timeUs += 20000;
            block.record(10, {qulonglong(timeUs), 0.1 * i, -0.1 * i, 90.0, 0.0});
        }
        block.camera(timeUs, second, 47.39, 8.54, 500.0);
        if (second % 60 == 0) {
            block.record(2, {qulonglong(timeUs), second % 7, second % 7});
        }
        const QByteArray records = block.bytes().mid(formatBytes);
        if (file.write(records) != records.size()) {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int photoCount = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 300;
    const qint64 logMB = argc > 2 ? QString::fromLocal8Bit(argv[2]).toLongLong() : 200;

    QTemporaryDir dir;
    const QString photos = dir.filePath(QStringLiteral("photos"));
    const QString log = dir.filePath(QStringLiteral("survey.bin"));
    if (!dir.isValid() || !QDir().mkpath(photos) || !writeSurvey(photos, log, photoCount)) {
        std::fprintf(stderr, "GeoTagBench: cannot write the survey\n");
        return 1;
    }

    QThreadPool::globalInstance()->setMaxThreadCount(2);
    const double generatedPeak = peakRssMiB();
    GeoTagController controller;
    controller.setLogFile(log);
    controller.setImageDirectory(photos);
    int progressSignals = 0;
    QObject::connect(&controller, &GeoTagController::progressChanged, [&progressSignals] { ++progressSignals; });
    // Waits in the event loop, as the application does: a polling loop would take a core from the pool.
    QEventLoop loop;
    QObject::connect(&controller, &GeoTagController::inProgressChanged, &loop, [&controller, &loop] {
        if (!controller.inProgress()) {
            loop.quit();
        }
    });
    QElapsedTimer timer;
    timer.start();
    const double cpuBefore = cpuSeconds();
    const long faultsBefore = minorFaults();
    controller.startTagging();
    if (controller.inProgress()) {
        loop.exec();
    }
    const double seconds = timer.elapsed() / 1000.0;
    const double cpu = cpuSeconds() - cpuBefore;
    const long faults = minorFaults() - faultsBefore;
    if (controller.taggedCount() != photoCount) {
        std::fprintf(stderr, "GeoTagBench: %d of %d tagged: %s\n", controller.taggedCount(), photoCount,
                     qPrintable(controller.errorMessage()));
        return 1;
    }
    const double taggingPeak = peakRssMiB();
    std::printf("GeoTagBench: %d photos of 6 MB, 2 threads\n", photoCount);
    std::printf("  tagging: %.1f photos/s in %.2f s\n", photoCount / seconds, seconds);
    std::printf("  tagging CPU (user+sys): %.1f photos/s in %.2f s\n", photoCount / cpu, cpu);
    std::printf("  progress signals: %d, page faults: %ld\n", progressSignals, faults);
    std::printf("  peak memory: %.0f MiB after generating, %.0f MiB after tagging\n", generatedPeak, taggingPeak);
    QDir(photos).removeRecursively();

    const QString large = dir.filePath(QStringLiteral("large.bin"));
    if (!writeLargeLog(large, logMB * 1000 * 1000)) {
        std::fprintf(stderr, "GeoTagBench: cannot write the large log\n");
        return 1;
    }
    const double sizeMB = double(QFileInfo(large).size()) / 1e6;
    APMDataFlashLogParser parser;
    timer.restart();
    const double parseCpuBefore = cpuSeconds();
    if (!parser.parseFile(large)) {
        std::fprintf(stderr, "GeoTagBench: %s\n", qPrintable(parser.parseError()));
        return 1;
    }
    const double parseSeconds = timer.elapsed() / 1000.0;
    const double parseCpu = cpuSeconds() - parseCpuBefore;
    std::printf("GeoTagBench: DataFlash log of %.0f MB, %d messages\n", sizeMB, parser.sampleCount());
    std::printf("  APMDataFlashLogParser::parseFile: %.1f MB/s in %.2f s\n", sizeMB / parseSeconds, parseSeconds);
    std::printf("  parseFile CPU (user+sys): %.1f MB/s in %.2f s\n", sizeMB / parseCpu, parseCpu);
    std::printf("  peak memory: %.0f MiB after parsing (%.2f x the file)\n", peakRssMiB(),
                peakRssMiB() / (sizeMB * 1e6 / kMiB));
    return 0;
}
