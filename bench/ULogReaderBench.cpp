// The log viewer's ULog decoder over a log of more than 200 MB made from the fixture's sample
// flight (sample-logs): its data section repeated with the times of each copy shifted past the
// one before. Speed and peak memory against the file size, of ULogParser::parseFile alone and
// of parseFile followed by every field's samples once, as a viewer that plots them all asks.
//   ULogReaderBench [rounds]   (default 3; the median round counts)
#include "BenchSupport.h"
#include "ULogParser.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>

#include <cstdio>

namespace {

constexpr qint64 kTargetBytes = 210 * 1000 * 1000;

quint16 u16(const char *p) { return qFromLittleEndian<quint16>(p); }

// The sample log's definitions, and its data section again and again with shifted times, until
// the file holds `size` bytes. Only topics whose first field is the timestamp are logged by PX4.
bool writeRepeated(const QByteArray &log, const QString &path, qint64 size)
{
    qsizetype at = 16;
    qsizetype dataStart = -1;
    QHash<QByteArray, bool> timedFormat;
    QHash<quint16, bool> timedTopic;
    quint64 first = 0;
    quint64 last = 0;
    while (at + 3 <= log.size()) {
        const int length = u16(log.constData() + at);
        const char type = log.at(at + 2);
        const QByteArray payload = log.mid(at + 3, length);
        if (type == 'F') {
            const qsizetype colon = payload.indexOf(':');
            timedFormat.insert(payload.left(colon), payload.mid(colon + 1).startsWith("uint64_t timestamp;"));
        } else if (type == 'A') {
            timedTopic.insert(u16(payload.constData() + 1), timedFormat.value(payload.mid(3)));
        } else if (type == 'D') {
            if (dataStart < 0) {
                dataStart = at;
            }
            if (timedTopic.value(u16(payload.constData()))) {
                const quint64 t = qFromLittleEndian<quint64>(payload.constData() + 2);
                first = first == 0 ? t : std::min(first, t);
                last = std::max(last, t);
            }
        }
        at += 3 + length;
    }
    if (dataStart < 0 || last <= first) {
        return false;
    }
    const QByteArray body = log.mid(dataStart);
    const quint64 span = last - first + 100000;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(log.left(dataStart)) != dataStart) {
        return false;
    }
    for (quint64 copy = 0; file.size() < size; ++copy) {
        QByteArray shifted = body;
        char *p = shifted.data();
        for (qsizetype m = 0; m + 3 <= shifted.size(); m += 3 + u16(p + m)) {
            const char type = p[m + 2];
            qsizetype stamp = -1;
            if (type == 'D' && timedTopic.value(u16(p + m + 3))) {
                stamp = m + 5;
            } else if (type == 'L') {
                stamp = m + 4;
            } else if (type == 'C') {
                stamp = m + 6;
            }
            if (stamp >= 0) {
                qToLittleEndian<quint64>(qFromLittleEndian<quint64>(p + stamp) + copy * span, p + stamp);
            }
        }
        if (file.write(shifted) != shifted.size()) {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 3;
    QTemporaryDir dir;
    QProcess writer;
    writer.start(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral(ZVR_SAMPLE_LOGS)), {dir.path()});
    QFile sample(dir.filePath(QStringLiteral("sample.ulg")));
    const QString path = dir.filePath(QStringLiteral("repeated.ulg"));
    if (!dir.isValid() || !writer.waitForFinished(-1) || writer.exitCode() != 0 || !sample.open(QIODevice::ReadOnly)
        || !writeRepeated(sample.readAll(), path, kTargetBytes)) {
        std::fprintf(stderr, "ULogReaderBench: cannot write the log\n");
        return 1;
    }
    const double sizeMB = QFileInfo(path).size() / 1e6;
    const double fileMiB = QFileInfo(path).size() / (1024.0 * 1024.0);

    QList<double> parseRates;
    QList<double> everyFieldRates;
    double parsePeak = 0.0;
    double everyFieldPeak = 0.0;
    int messages = 0;
    int fields = 0;
    qint64 samples = 0;
    for (int round = 0; round < rounds; ++round) {
        resetPeakRss();
        QElapsedTimer timer;
        timer.start();
        const LogParseResult result = ULogParser::parseFile(path);
        parseRates.append(sizeMB / (timer.nsecsElapsed() / 1e9));
        parsePeak = std::max(parsePeak, peakRssMiB());
        if (!result.success) {
            std::fprintf(stderr, "ULogReaderBench: %s\n", qPrintable(result.errorMessage));
            return 1;
        }
        samples = 0;
        for (const QString &field : result.plottableFields) {
            samples += result.fieldData.value(field).size();
        }
        everyFieldRates.append(sizeMB / (timer.nsecsElapsed() / 1e9));
        everyFieldPeak = std::max(everyFieldPeak, peakRssMiB());
        messages = result.sampleCount;
        fields = int(result.plottableFields.size());
    }
    std::printf("ULogReaderBench: ULog of %.0f MB from the sample flight, %d data messages, %d fields, %lld samples\n",
                sizeMB, messages, fields, samples);
    std::printf("  ULogParser::parseFile: %.1f MB/s\n", median(parseRates));
    std::printf("  parseFile, then every field's samples once: %.1f MB/s\n", median(everyFieldRates));
    std::printf("  peak memory while decoding: %.0f MiB (%.2f x the file)\n", parsePeak, parsePeak / fileMiB);
    std::printf("  peak memory with every field read once: %.0f MiB (%.2f x the file)\n", everyFieldPeak,
                everyFieldPeak / fileMiB);
    return 0;
}
