// The log viewer's two budgets, over generated DataFlash logs in a temporary folder:
//  - fieldSamplesFiltered over a field of 1 000 000 samples, the whole range at 1920 pixels
//    (target at most 5 ms);
//  - from startParsingAsync to parseFileFinished for a 100 MB log: decoding on the thread
//    pool, the take-over and the parameter enrichment (target at most 5 s).
//   LogViewerBench [rounds]   (default 5; the median round counts)
#include "BenchSupport.h"
#include "DataFlashLogWriter.h"
#include "LogFileParser.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTemporaryDir>

#include <cmath>
#include <cstdio>

namespace {

constexpr qint64 kMiB = 1024 * 1024;

DataFlashLogWriter benchFormats()
{
    DataFlashLogWriter writer;
    writer.fmt(128, "FMT", "BBnNZ", "Type,Length,Name,Format,Columns");
    writer.fmt(1, "MSG", "QZ", "TimeUS,Message");
    writer.fmt(2, "PARM", "QNf", "TimeUS,Name,Value");
    writer.fmt(3, "VAL", "Qf", "TimeUS,V");
    writer.fmt(4, "RATE", "Qffffff", "TimeUS,RDes,R,PDes,P,YDes,Y");
    writer.fmt(5, "GPS", "QBLLf", "TimeUS,Status,Lat,Lng,Alt");
    writer.record(1, {qulonglong(0), QByteArray("ArduCopter V4.5.7 (bench)")});
    for (const char *name : {"BATT_CAPACITY", "BATT_MONITOR", "RTL_ALT", "FS_GCS_ENABLE", "ANGLE_MAX"}) {
        writer.record(2, {qulonglong(0), QByteArray(name), 1.0});
    }
    return writer;
}

// One field of `samples` points at 400 Hz.
QByteArray oneFieldLog(int samples)
{
    DataFlashLogWriter writer = benchFormats();
    for (int i = 0; i < samples; ++i) {
        writer.record(3, {qulonglong(i) * 2500, std::sin(i * 0.001) + (i % 97 == 0 ? 5.0 : 0.0)});
    }
    return writer.bytes();
}

// Rate records at 400 Hz with a GPS fix at 10 Hz until the file reaches `size` bytes.
bool writeFlightLog(const QString &path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(benchFormats().bytes()) < 0) {
        return false;
    }
    DataFlashLogWriter writer = benchFormats();
    const qsizetype header = writer.bytes().size();
    qulonglong timeUs = 0;
    while (file.size() < size) {
        DataFlashLogWriter block = benchFormats();
        for (int i = 0; i < 4000; ++i, timeUs += 2500) {
            const double t = timeUs / 1e6;
            block.record(4, {timeUs, t, t * 0.9, -t, -t * 0.9, 0.5, 0.4});
            if (i % 40 == 0) {
                block.record(5, {timeUs, 3, 473977000 + qlonglong(t * 10), 85456000 + qlonglong(t * 10), 480.0 + t});
            }
        }
        const QByteArray bytes = block.bytes().mid(header);
        if (file.write(bytes) != bytes.size()) {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir dir;
    const QString fieldLog = dir.filePath(QStringLiteral("field.bin"));
    const QString flightLog = dir.filePath(QStringLiteral("flight.bin"));
    if (!dir.isValid() || !writeBenchFile(fieldLog, oneFieldLog(1000000)) || !writeFlightLog(flightLog, 100 * kMiB)) {
        std::fprintf(stderr, "LogViewerBench: cannot write the logs\n");
        return 1;
    }

    LogFileParser parser;
    if (!parser.parseFile(fieldLog) || parser.fieldSamples(QStringLiteral("VAL.V")).size() != 1000000) {
        std::fprintf(stderr, "LogViewerBench: the field log did not load\n");
        return 1;
    }
    QList<double> filterMs;
    qsizetype points = 0;
    for (int round = 0; round < rounds * 4; ++round) {
        QElapsedTimer timer;
        timer.start();
        points = parser.fieldSamplesFiltered(QStringLiteral("VAL.V"), parser.minTimestamp(), parser.maxTimestamp(), 1920).size();
        filterMs.append(timer.nsecsElapsed() / 1e6);
    }
    std::printf("fieldSamplesFiltered, 1000000 samples at 1920 px: %.2f ms median (%lld points; target <= 5 ms)\n",
                median(filterMs), qlonglong(points));

    QList<double> loadMs;
    for (int round = 0; round < rounds; ++round) {
        QEventLoop loop;
        bool ok = false;
        const QMetaObject::Connection done = QObject::connect(&parser, &LogFileParser::parseFileFinished, &loop,
                                                              [&](const QString &, bool success) {
                                                                  ok = success;
                                                                  loop.quit();
                                                              });
        QElapsedTimer timer;
        timer.start();
        parser.startParsingAsync(flightLog);
        loop.exec();
        loadMs.append(timer.nsecsElapsed() / 1e6);
        QObject::disconnect(done);
        if (!ok || parser.parameters().isEmpty()
            || !parser.parameters().constFirst().toMap().contains(QStringLiteral("shortDescription"))) {
            std::fprintf(stderr, "LogViewerBench: the 100 MB log did not load with its metadata\n");
            return 1;
        }
    }
    std::printf("startParsingAsync to parseFileFinished, 100 MB DataFlash log (%d samples): %.0f ms median (target <= 5000 ms)\n",
                parser.sampleCount(), median(loadMs));
    return 0;
}
