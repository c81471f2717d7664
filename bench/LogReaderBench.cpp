// Flight-log decoding on one core over a generated 256 MiB DataFlash log in a temporary
// folder: the record walk alone (APMDataFlashUtility::iterateMessages over the mapped
// file) and the log viewer's decoder (DataFlashParser::parseFile), with the peak memory
// of the process against the file size.
//   LogReaderBench [rounds]   (default 3; the median round counts)
#include "APMDataFlashUtility.h"
#include "BenchSupport.h"
#include "DataFlashLogWriter.h"
#include "DataFlashParser.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// A second of a copter log at a few hundred records: attitude, IMU, GPS, now and then a mode.
QByteArray recordBlock(qint64 &timeUs)
{
    DataFlashLogWriter writer;
    writer.fmt(1, "ATT", "QffffffB", "TimeUS,DesRoll,Roll,DesPitch,Pitch,DesYaw,Yaw,ErrRP");
    writer.fmt(2, "IMU", "QffffffIIfBB", "TimeUS,GyrX,GyrY,GyrZ,AccX,AccY,AccZ,EG,EA,T,GH,AH");
    writer.fmt(3, "GPS", "QBIHBcLLefffB", "TimeUS,Status,GMS,GWk,NSats,HDop,Lat,Lng,Alt,Spd,GCrs,VZ,U");
    writer.fmt(4, "MODE", "QMBB", "TimeUS,Mode,ModeNum,Rsn");
    const QByteArray formats = writer.bytes();
    for (int i = 0; i < 400; ++i) {
        timeUs += 2500;
        const double t = timeUs / 1e6;
        writer.record(1, {qulonglong(timeUs), t, t * 0.5, -t, t, 0.1, 0.2, 0});
        writer.record(2, {qulonglong(timeUs), 0.01, 0.02, 0.03, 0.1, 0.2, -9.8, 0, 0, 25.0, 1, 1});
        if (i % 40 == 0) {
            writer.record(3, {qulonglong(timeUs), 3, 100000 + i, 2300, 12, 80, 473977000 + i, 85456000, 48800, 1.0, 2.0, 0.1, 1});
        }
        if (i == 0) {
            writer.record(4, {qulonglong(timeUs), 5, 5, 1});
        }
    }
    return writer.bytes().mid(formats.size());
}

QByteArray formatsOnly()
{
    DataFlashLogWriter writer;
    writer.fmt(128, "FMT", "BBnNZ", "Type,Length,Name,Format,Columns");
    writer.fmt(1, "ATT", "QffffffB", "TimeUS,DesRoll,Roll,DesPitch,Pitch,DesYaw,Yaw,ErrRP");
    writer.fmt(2, "IMU", "QffffffIIfBB", "TimeUS,GyrX,GyrY,GyrZ,AccX,AccY,AccZ,EG,EA,T,GH,AH");
    writer.fmt(3, "GPS", "QBIHBcLLefffB", "TimeUS,Status,GMS,GWk,NSats,HDop,Lat,Lng,Alt,Spd,GCrs,VZ,U");
    writer.fmt(4, "MODE", "QMBB", "TimeUS,Mode,ModeNum,Rsn");
    writer.fmt(5, "MSG", "QZ", "TimeUS,Message");
    writer.record(5, {qulonglong(0), QByteArray("ArduCopter V4.5.7 (bench)")});
    return writer.bytes();
}

bool writeDataFlashLog(const QString &path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write(formatsOnly());
    qint64 timeUs = 0;
    while (file.size() < size) {
        const QByteArray block = recordBlock(timeUs);
        if (file.write(block) != block.size()) {
            return false;
        }
    }
    return true;
}

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 3;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.bin"));
    if (!dir.isValid() || !writeDataFlashLog(path, 256 * kMiB)) {
        std::fprintf(stderr, "LogReaderBench: cannot write the DataFlash log\n");
        return 1;
    }
    const double sizeMB = QFileInfo(path).size() / 1e6;
    const double baseline = peakMiB();

    QList<double> walkRates;
    QList<double> decodeRates;
    for (int round = 0; round < rounds; ++round) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            return 1;
        }
        const uchar *data = file.map(0, file.size());
        QElapsedTimer timer;
        timer.start();
        APMDataFlashUtility::FormatTable formats;
        APMDataFlashUtility::parseFmtMessages(data, file.size(), formats);
        qint64 bodyBytes = 0;
        const int count = APMDataFlashUtility::iterateMessages(data, file.size(), formats,
            [&](uint8_t, const uint8_t *, int length, const APMDataFlashUtility::MessageFormat &) {
                bodyBytes += length;
                return true;
            }, {});
        walkRates.append(sizeMB / (timer.nsecsElapsed() / 1e9));
        if (count == 0 || bodyBytes == 0) {
            return 1;
        }

        timer.restart();
        const LogParseResult result = DataFlashParser::parseFile(path);
        decodeRates.append(sizeMB / (timer.nsecsElapsed() / 1e9));
        if (!result.success) {
            std::fprintf(stderr, "LogReaderBench: %s\n", qPrintable(result.errorMessage));
            return 1;
        }
    }
    std::printf("LogReaderBench: DataFlash log of %.0f MB\n", sizeMB);
    std::printf("  APMDataFlashUtility::iterateMessages: %.1f MB/s\n", median(walkRates));
    std::printf("  DataFlashParser::parseFile: %.1f MB/s\n", median(decodeRates));
    std::printf("  peak memory: %.0f MiB after generating, %.0f MiB after decoding (%.2f x the file)\n",
                baseline, peakMiB(), peakMiB() / (sizeMB * 1e6 / kMiB));
    return 0;
}
