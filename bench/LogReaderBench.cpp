// Flight-log decoding on one core over a generated 256 MiB DataFlash log and a generated
// 256 MiB ULog in a temporary folder: the DataFlash record walk alone
// (APMDataFlashUtility::iterateMessages over the mapped file), the log viewer's DataFlash
// decoder (DataFlashParser::parseFile, and then every field's samples once, as a viewer
// that plots them all one after another asks for them) and its ULog decoder
// (ULogParser::parseFile), with the peak memory of each decoder against the file size.
//   LogReaderBench [rounds]   (default 3; the median round counts)
#include "APMDataFlashUtility.h"
#include "BenchSupport.h"
#include "DataFlashLogWriter.h"
#include "DataFlashParser.h"
#include "ULogParser.h"
#include "ULogWriter.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>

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

// The definitions of a PX4 log: attitude, IMU, GPS and the vehicle status.
QByteArray ulogDefinitions()
{
    ULogWriter writer;
    writer.start();
    writer.format("vehicle_attitude:uint64_t timestamp;float[4] q;float rollspeed;float pitchspeed;float yawspeed;"
                  "uint8_t[4] _padding0;");
    writer.format("sensor_combined:uint64_t timestamp;float[3] gyro_rad;uint32_t gyro_integral_dt;"
                  "int32_t accelerometer_timestamp_relative;float[3] accelerometer_m_s2;uint32_t accelerometer_integral_dt;"
                  "uint8_t accelerometer_clipping;uint8_t[3] _padding0;");
    writer.format("sensor_gps:uint64_t timestamp;uint64_t time_utc_usec;int32_t lat;int32_t lon;int32_t alt;float eph;"
                  "float epv;float vel_m_s;uint8_t fix_type;uint8_t satellites_used;uint8_t[2] _padding0;");
    writer.format("vehicle_status:uint64_t timestamp;uint8_t nav_state;uint8_t vehicle_type;uint8_t arming_state;"
                  "uint8_t[5] _padding0;");
    for (int i = 0; i < 200; ++i) {
        writer.parameter("PARAM_" + QByteArray::number(i), float(i));
    }
    writer.subscribe(0, 0, "vehicle_attitude");
    writer.subscribe(0, 1, "sensor_combined");
    writer.subscribe(0, 2, "sensor_gps");
    writer.subscribe(0, 3, "vehicle_status");
    return writer.bytes();
}

// A second of a PX4 log at a few hundred messages, the IMU the busiest.
QByteArray ulogBlock(quint64 &timeUs)
{
    using W = ULogWriter;
    ULogWriter writer;
    for (int i = 0; i < 400; ++i) {
        timeUs += 2500;
        const float t = float(timeUs / 1e6);
        writer.data(1, W::le<quint64>(timeUs) + W::le<float>(0.01f) + W::le<float>(0.02f) + W::le<float>(t) + W::le<quint32>(2500)
                           + W::le<qint32>(0) + W::le<float>(0.1f) + W::le<float>(0.2f) + W::le<float>(-9.8f)
                           + W::le<quint32>(2500) + QByteArray(4, '\0'));
        if (i % 2 == 0) {
            writer.data(0, W::le<quint64>(timeUs) + W::le<float>(1.0f) + W::le<float>(0.0f) + W::le<float>(0.0f)
                               + W::le<float>(t) + W::le<float>(0.1f) + W::le<float>(0.2f) + W::le<float>(0.3f)
                               + QByteArray(4, '\0'));
        }
        if (i % 40 == 0) {
            writer.data(2, W::le<quint64>(timeUs) + W::le<quint64>(1767225600000000ULL + timeUs) + W::le<qint32>(473977000 + i)
                               + W::le<qint32>(85456000) + W::le<qint32>(488000) + W::le<float>(0.8f) + W::le<float>(1.2f)
                               + W::le<float>(12.0f) + QByteArray(1, 3) + QByteArray(1, 12) + QByteArray(2, '\0'));
        }
        if (i == 0) {
            writer.data(3, W::le<quint64>(timeUs) + QByteArray(1, 3) + QByteArray(1, 1) + QByteArray(1, 2) + QByteArray(5, '\0'));
        }
    }
    return writer.bytes();
}

bool writeULog(const QString &path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(ulogDefinitions()) < 0) {
        return false;
    }
    quint64 timeUs = 0;
    while (file.size() < size) {
        const QByteArray block = ulogBlock(timeUs);
        if (file.write(block) != block.size()) {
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
    const QString path = dir.filePath(QStringLiteral("bench.bin"));
    const QString ulogPath = dir.filePath(QStringLiteral("bench.ulg"));
    if (!dir.isValid() || !writeDataFlashLog(path, 256 * kMiB) || !writeULog(ulogPath, 256 * kMiB)) {
        std::fprintf(stderr, "LogReaderBench: cannot write the logs\n");
        return 1;
    }
    const double sizeMB = QFileInfo(path).size() / 1e6;
    const double ulogSizeMB = QFileInfo(ulogPath).size() / 1e6;
    const double generated = peakRssMiB();

    // Each decoder's peak is its own: the count starts over before it.
    resetPeakRss();
    QList<double> ulogRates;
    int ulogSamples = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        const LogParseResult result = ULogParser::parseFile(ulogPath);
        ulogRates.append(ulogSizeMB / (timer.nsecsElapsed() / 1e9));
        if (!result.success) {
            std::fprintf(stderr, "LogReaderBench: %s\n", qPrintable(result.errorMessage));
            return 1;
        }
        ulogSamples = result.sampleCount;
    }
    const double ulogPeak = peakRssMiB();

    QList<double> walkRates;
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
    }

    resetPeakRss();
    QList<double> decodeRates;
    QList<double> everyFieldRates;
    qint64 samples = 0;
    int fields = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        const LogParseResult result = DataFlashParser::parseFile(path);
        decodeRates.append(sizeMB / (timer.nsecsElapsed() / 1e9));
        if (!result.success) {
            std::fprintf(stderr, "LogReaderBench: %s\n", qPrintable(result.errorMessage));
            return 1;
        }
        samples = 0;
        for (const QString &field : result.plottableFields) {
            samples += result.fieldData.value(field).size();
        }
        everyFieldRates.append(sizeMB / (timer.nsecsElapsed() / 1e9));
        fields = int(result.plottableFields.size());
    }
    const double dataFlashPeak = peakRssMiB();
    const double fileMiB = sizeMB * 1e6 / kMiB;

    std::printf("LogReaderBench: DataFlash log of %.0f MB, %d fields, %lld samples\n", sizeMB, fields, samples);
    std::printf("  APMDataFlashUtility::iterateMessages: %.1f MB/s\n", median(walkRates));
    std::printf("  DataFlashParser::parseFile: %.1f MB/s\n", median(decodeRates));
    std::printf("  parseFile, then every field's samples once: %.1f MB/s\n", median(everyFieldRates));
    std::printf("  peak memory: %.0f MiB after generating, %.0f MiB while decoding (%.2f x the file)\n", generated,
                dataFlashPeak, dataFlashPeak / fileMiB);
    std::printf("LogReaderBench: ULog of %.0f MB, %d data messages\n", ulogSizeMB, ulogSamples);
    std::printf("  ULogParser::parseFile: %.1f MB/s\n", median(ulogRates));
    std::printf("  peak memory: %.0f MiB while decoding (%.2f x the file)\n", ulogPeak,
                ulogPeak / (ulogSizeMB * 1e6 / kMiB));
    return 0;
}
