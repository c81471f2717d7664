// Writes sample flight logs into a folder, for trying the log readers by hand: a short
// ArduCopter DataFlash log with modes, an error, events, parameters and a GPS fix, and a PX4
// ULog of a fixed-wing flight with modes, messages, parameters and a GPS fix; besides them logs
// of older and other firmware and a survey of photos as other tools write them, for the
// geotagging page. Test code only.

#include "DataFlashLogWriter.h"
#include "SurveyPhotoWriter.h"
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

// An old copter log: only its GPS records carry a time, the GPS time of week.
QByteArray copter30Log()
{
    DataFlashLogWriter writer;
    writer.gpsTimedFormats();
    writer.record(1, {QByteArray("ArduCopter V3.0.1")});
    for (int i = 0; i <= 600; ++i) {
        const double t = i / 10.0;
        if (i % 5 == 0) {
            writer.record(4, {3, 36000000 + i * 100, 9, 120, 473977000 + i * 100, 85456000 + i * 50, 1000 + i, 48800 + i, 500, 9000});
        }
        if (i == 0 || i == 200 || i == 400) {
            writer.record(2, {i == 0 ? 0 : (i == 200 ? 5 : 6), 500});
        }
        writer.record(3, {0, int(1000 * std::sin(t / 5.0)), 0, int(500 * std::cos(t / 7.0)), 0, int(std::fmod(t * 600.0, 36000.0)), 0});
    }
    return writer.bytes();
}

// A log of firmware the log text tables do not name, its first mode logged before its banner.
// An empty banner leaves it out; the parameter, when given, comes first, as in a real log.
QByteArray bannerLaterLog(const QByteArray &banner, const QList<int> &modes, const QByteArray &parameter = {})
{
    DataFlashLogWriter writer;
    writer.standardFormats();
    writer.fmt(7, "ATT", "Qfff", "TimeUS,Roll,Pitch,Yaw");
    if (!parameter.isEmpty()) {
        writer.record(5, {qulonglong(100000), parameter, 1.0});
    }
    writer.record(2, {qulonglong(500000), modes.value(0), modes.value(0)});
    if (!banner.isEmpty()) {
        writer.record(1, {qulonglong(1000000), banner});
    }
    for (int i = 0; i <= 600; ++i) {
        const qulonglong timeUs = 1000000ULL + qulonglong(i) * 100000ULL;
        writer.record(7, {timeUs, 5.0 * std::sin(i / 50.0), 2.0 * std::cos(i / 70.0), std::fmod(i * 0.6, 360.0)});
        if (i % 150 == 0 && i / 150 + 1 < modes.size()) {
            writer.record(2, {timeUs, modes.at(i / 150 + 1), modes.at(i / 150 + 1)});
        }
    }
    return writer.bytes();
}

// A ULog whose setpoint topic is made only of nested records.
QByteArray nestedULog()
{
    using W = ULogWriter;
    ULogWriter writer;
    writer.start();
    writer.format("position_setpoint:uint64_t timestamp;double lat;double lon;float alt;bool valid;uint8_t type;"
                  "uint8_t[2] _padding0;");
    writer.format("position_setpoint_triplet:uint64_t timestamp;position_setpoint previous;position_setpoint current;"
                  "position_setpoint next;");
    writer.subscribe(0, 0, "position_setpoint_triplet");
    for (int i = 0; i <= 60; ++i) {
        const quint64 timeUs = 1000000ULL + quint64(i) * 1000000ULL;
        QByteArray triplet = W::le<quint64>(timeUs);
        for (int which = 0; which < 3; ++which) {
            const int waypoint = i / 10 + which - 1;
            triplet += W::le<quint64>(timeUs) + W::le<double>(47.3977 + waypoint * 0.001) + W::le<double>(8.5456 + waypoint * 0.0005)
                       + W::le<float>(float(20 + 5 * waypoint)) + QByteArray(1, char(waypoint >= 0)) + QByteArray(1, 0)
                       + QByteArray(2, '\0');
        }
        writer.data(0, triplet);
    }
    return writer.bytes();
}

// Photos of a survey as other tools wrote them, every 2 s, and the log of their triggers: GPS
// entries of other formats and counts, degrees as text, a thumbnail length of 0xFFFFFFFF, plain.
QList<std::pair<QString, QByteArray>> geotagSurvey()
{
    using Shape = SurveyPhotoWriter::GpsShape;
    const QDateTime base(QDate(2024, 6, 1), QTime(9, 0, 0));
    QList<std::pair<QString, QByteArray>> files;
    const auto name = [](int i) { return QStringLiteral("geotag/IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0')); };
    for (int i = 0; i < 4; ++i) {
        SurveyPhotoWriter::Options options;
        options.digitized = base.addSecs(2 * i);
        options.order = i == 1 ? EXIF_BYTE_ORDER_MOTOROLA : EXIF_BYTE_ORDER_INTEL;
        if (i < 2) {
            options.gpsEntries = SurveyPhotoWriter::gpsEntriesShaped(i == 0 ? Shape::OddCounts : Shape::DegreesAsText, options.order);
        }
        QByteArray photo = SurveyPhotoWriter::jpeg(options);
        if (i == 2) {
            options.withExif = false;
            photo = SurveyPhotoWriter::jpeg(options);
            photo.insert(2, SurveyPhotoWriter::segment(0xE1, SurveyPhotoWriter::blockWithThumbnailTags(false, 0, 0xFFFFFFFFu,
                                                                                                        options.digitized)));
        }
        files.append({name(i), photo});
    }
    DataFlashLogWriter writer;
    writer.standardFormats().cameraFormat();
    writer.record(1, {qulonglong(1000000), QByteArray("ArduCopter V4.5.7 (sample)")});
    writer.record(2, {qulonglong(50000000), 3, 3});
    for (int i = 0; i < 4; ++i) {
        writer.camera(quint64(100 + 2 * i) * 1000000ULL, i, -33.8568 - i * 0.0001, 151.2153 + i * 0.0001, 60.0 + i);
    }
    files.append({QStringLiteral("geotag/flight.bin"), writer.bytes()});
    return files;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sample-logs"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes sample.bin (DataFlash) and sample.ulg (ULog), two small flight logs, into DIR; also copter-3.0.bin "
        "(time only in GPS records), rover.bin and sub.bin (a mode before the banner), sub-no-banner.bin (no banner: "
        "the sub's parameters tell it), nested.ulg (a topic of nested "
        "records) and geotag/ (photos with GPS entries as other tools write them, and flight.bin with their triggers)."));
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
    QList<std::pair<QString, QByteArray>> logs{{QStringLiteral("sample.bin"), sampleDataFlashLog()},
                                               {QStringLiteral("sample.ulg"), sampleULog()},
                                               {QStringLiteral("copter-3.0.bin"), copter30Log()},
                                               {QStringLiteral("rover.bin"), bannerLaterLog("ArduRover V4.5.7 (sample)", {0, 10, 4, 11, 15})},
                                               {QStringLiteral("sub.bin"), bannerLaterLog("ArduSub V4.1.2 (sample)", {2, 16, 0, 9, 21})},
                                               {QStringLiteral("sub-no-banner.bin"), bannerLaterLog({}, {19, 4, 2, 0, 19}, "FRAME_CONFIG")},
                                               {QStringLiteral("nested.ulg"), nestedULog()}};
    logs += geotagSurvey();
    if (!dir.mkpath(QStringLiteral("geotag"))) {
        err << "sample-logs: cannot create " << dir.filePath(QStringLiteral("geotag")) << "\n";
        return 1;
    }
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
