// Writes a sample flight log into a folder, for trying the log readers by hand: a short
// ArduCopter DataFlash log with modes, an error, events, parameters and a GPS fix. Test code only.

#include "DataFlashLogWriter.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTextStream>

#include <cmath>

namespace {

QByteArray sampleDataFlashLog()
{
    DataFlashLogWriter writer;
    writer.fmt(128, "FMT", "BBnNZ", "Type,Length,Name,Format,Columns");
    writer.fmt(1, "MSG", "QZ", "TimeUS,Message");
    writer.fmt(2, "MODE", "QMB", "TimeUS,Mode,ModeNum");
    writer.fmt(3, "ERR", "QBB", "TimeUS,Subsys,ECode");
    writer.fmt(4, "EV", "QB", "TimeUS,Id");
    writer.fmt(5, "PARM", "QNf", "TimeUS,Name,Value");
    writer.fmt(6, "GPS", "QBIHLLe", "TimeUS,Status,GMS,GWk,Lat,Lng,Alt");
    writer.fmt(7, "ATT", "Qfff", "TimeUS,Roll,Pitch,Yaw");
    writer.record(1, {qulonglong(100000), QByteArray("ArduCopter V4.5.7 (sample)")});
    writer.record(5, {qulonglong(200000), QByteArray("ANGLE_MAX"), 4500.0});
    writer.record(5, {qulonglong(200000), QByteArray("WPNAV_SPEED"), 1000.0});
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sample-logs"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes sample.bin, a small DataFlash flight log, into DIR."));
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
    DataFlashLogWriter writer;
    writer.raw(sampleDataFlashLog());
    const QString path = dir.filePath(QStringLiteral("sample.bin"));
    if (!writer.save(path)) {
        err << "sample-logs: cannot write " << path << "\n";
        return 1;
    }
    QTextStream(stdout) << path << "\n";
    return 0;
}
