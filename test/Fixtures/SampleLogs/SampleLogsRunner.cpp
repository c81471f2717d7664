// Writes sample flight logs into a folder, for trying the log readers by hand: a short
// ArduCopter DataFlash log with modes, an error, events, parameters and a GPS fix, and a PX4
// ULog of a fixed-wing flight with modes, messages, parameters and a GPS fix. Test code only.

#include "DataFlashLogWriter.h"
#include "ULogWriter.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTextStream>

#include <cmath>

namespace {

QByteArray sampleDataFlashLog()
{
    DataFlashLogWriter writer;
    writer.standardFormats();
    writer.fmt(6, "GPS", "QBIHLLe", "TimeUS,Status,GMS,GWk,Lat,Lng,Alt");
    writer.fmt(7, "ATT", "Qfff", "TimeUS,Roll,Pitch,Yaw");
    writer.record(1, {qulonglong(100000), QByteArray("ArduCopter V4.5.7 (sample)")});
    writer.record(5, {qulonglong(200000), QByteArray("ANGLE_MAX"), 4500.0});
    writer.record(5, {qulonglong(200000), QByteArray("WPNAV_SPEED"), 1000.0});
    writer.record(5, {qulonglong(200000), QByteArray("BATT_CAPACITY"), 5200.0}); // described by the metadata
    writer.record(2, {qulonglong(1000000), 0, 0});
    writer.record(4, {qulonglong(5000000), 10});
    for (int i = 0; i <= 600; ++i) {
        const qulonglong timeUs = 1000000ULL + qulonglong(i) * 100000ULL;
        const double t = i / 10.0;
        writer.record(7, {timeUs, 10.0 * std::sin(t / 5.0), 5.0 * std::cos(t / 7.0), std::fmod(t * 6.0, 360.0)});
        if (i % 5 == 0) {
            writer.record(6, {timeUs, 3, 100000 + i * 100, 2300, 473977000 + i * 100, 85456000 + i * 50, 48800 + i});
        }
        if (i == 200) {
            writer.record(2, {timeUs, 5, 5});
        }
        if (i == 400) {
            writer.record(3, {timeUs, 6, 1});
            writer.record(2, {timeUs, 6, 6});
        }
    }
    writer.record(4, {qulonglong(61000000), 11});
    return writer.bytes();
}

QByteArray sampleULog()
{
    using W = ULogWriter;
    ULogWriter writer;
    writer.start();
    writer.format("vehicle_status:uint64_t timestamp;uint8_t nav_state;uint8_t vehicle_type;uint8_t[6] _padding0;");
    writer.format("vehicle_attitude:uint64_t timestamp;float roll;float pitch;float yaw;");
    writer.format("sensor_gps:uint64_t timestamp;uint64_t time_utc_usec;int32_t lat;int32_t lon;float alt;uint8_t fix_type;");
    writer.info("char[8] sys_name", "PX4 demo");
    writer.parameter("MPC_XY_VEL", 5.0f);
    writer.parameter("SYS_AUTOSTART", qint32(2100));
    writer.parameter("MPC_XY_VEL_MAX", 12.0f); // described by the metadata
    writer.parameterDefault(1, "float MPC_XY_VEL", W::le<float>(5.0f));
    writer.parameterDefault(1, "int32_t SYS_AUTOSTART", W::le<qint32>(0));
    writer.subscribe(0, 0, "vehicle_status");
    writer.subscribe(0, 1, "vehicle_attitude");
    writer.subscribe(0, 2, "sensor_gps");
    writer.logging('6', 500000, "Ready for takeoff");
    for (int i = 0; i <= 600; ++i) {
        const quint64 timeUs = 1000000ULL + quint64(i) * 100000ULL;
        const double t = i / 10.0;
        writer.data(1, W::le<quint64>(timeUs) + W::le<float>(float(0.2 * std::sin(t / 5.0)))
                           + W::le<float>(float(0.1 * std::cos(t / 7.0))) + W::le<float>(float(std::fmod(t / 10.0, 6.28))));
        if (i % 5 == 0) {
            writer.data(2, W::le<quint64>(timeUs) + W::le<quint64>(1767225600000000ULL + timeUs) + W::le<qint32>(473977000 + i * 100)
                               + W::le<qint32>(85456000 + i * 50) + W::le<float>(488.0f + i * 0.1f) + QByteArray(1, 3));
        }
        if (i % 50 == 0) {
            const uint8_t navState = i < 200 ? 2 : (i < 400 ? 3 : 5); // position, mission, return
            writer.data(0, W::le<quint64>(timeUs) + QByteArray(1, char(navState)) + QByteArray(1, 2) + QByteArray(6, '\0'));
        }
        if (i == 400) {
            writer.logging('4', timeUs, "Low battery, returning");
        }
    }
    writer.dropout(200);
    writer.logging('6', 61000000, "Landing detected");
    return writer.bytes();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sample-logs"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes sample.bin (DataFlash) and sample.ulg (ULog), two small flight logs, into DIR."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("DIR"), QStringLiteral("Folder to write into (created when missing)."));
    parser.process(app);

    QTextStream err(stderr);
    if (parser.positionalArguments().size() != 1) {
        err << "sample-logs: give one folder\n";
        return 2;
    }
    const QDir dir(parser.positionalArguments().first());
    if (!dir.mkpath(QStringLiteral("."))) {
        err << "sample-logs: cannot create " << dir.path() << "\n";
        return 1;
    }
    const QList<std::pair<QString, QByteArray>> logs{{QStringLiteral("sample.bin"), sampleDataFlashLog()},
                                                     {QStringLiteral("sample.ulg"), sampleULog()}};
    for (const auto &[name, bytes] : logs) {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            err << "sample-logs: cannot write " << path << "\n";
            return 1;
        }
        QTextStream(stdout) << path << "\n";
    }
    return 0;
}
