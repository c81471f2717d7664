#include "DataFlashLogWriter.h"
// Two components have a DataFlashParser.h, and the tests of both build into one program.
#include "../../../../src/AnalyzeView/LogReaders/APMDataFlash/DataFlashParser.h"
#include "ArduPilotLogTextTables.h"
#include "LogFileFixture.h"

#include <QtTest/QTest>

namespace {

// The record kinds of a small ArduCopter log.
DataFlashLogWriter copterFormats()
{
    DataFlashLogWriter writer;
    writer.fmt(128, "FMT", "BBnNZ", "Type,Length,Name,Format,Columns");
    writer.fmt(1, "MSG", "QZ", "TimeUS,Message");
    writer.fmt(2, "MODE", "QMB", "TimeUS,Mode,ModeNum");
    writer.fmt(3, "ERR", "QBB", "TimeUS,Subsys,ECode");
    writer.fmt(4, "EV", "QBB", "TimeUS,Id,Event");
    writer.fmt(5, "PARM", "QNf", "TimeUS,Name,Value");
    writer.fmt(6, "GPS", "QIHL", "TimeUS,GMS,GWk,Lat");
    writer.fmt(7, "ATT", "Qff", "TimeUS,Roll,Pitch");
    writer.fmt(8, "PARM", "NI", "Name,Val"); // the older layout, without time
    return writer;
}

using Series = QHash<QString, QList<QPointF>>;

// A modern log's unit records: '#' marks the column that holds a record's instance.
DataFlashLogWriter unitFormats()
{
    DataFlashLogWriter writer;
    writer.fmt(128, "FMT", "BBnNZ", "Type,Length,Name,Format,Columns");
    writer.fmt(20, "UNIT", "QbZ", "TimeUS,Id,Label");
    writer.fmt(21, "FMTU", "QBNN", "TimeUS,FmtType,UnitIds,MultIds");
    writer.record(20, {qulonglong(0), int('s'), QByteArray("second")});
    writer.record(20, {qulonglong(0), int('#'), QByteArray("instance")});
    writer.record(20, {qulonglong(0), int('m'), QByteArray("m")});
    return writer;
}

// Two barometers written in turn, as a vehicle logs them: 0, 1, 0, 1.
DataFlashLogWriter &interleavedBaro(DataFlashLogWriter &writer, int first, int second)
{
    writer.fmt(22, "BARO", "QBf", "TimeUS,I,Alt");
    for (int i = 0; i < 2; ++i) {
        writer.record(22, {qulonglong(i + 1) * 1000000, first, 10.0 + i});
        writer.record(22, {qulonglong(i + 1) * 1000000 + 5000, second, 50.0 + i});
    }
    return writer;
}

QVariantMap timelineEvent(double time, const char *type, const QString &description)
{
    return {{"time", time}, {"type", QString::fromLatin1(type)}, {"description", description}};
}

QVariantMap segment(const QString &mode, double start, double end)
{
    return {{"mode", mode}, {"start", start}, {"end", end}};
}

} // namespace

class DataFlashParserTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void defaultRecord();
    void decodesCopterLog();
    void timeColumns_data();
    void timeColumns();
    void modeSegments_data();
    void modeSegments();
    void modesByTheBanner_data();
    void modesByTheBanner();
    void modesNamedWithoutBanner_data();
    void modesNamedWithoutBanner();
    void instancesAreSeparateSeries_data();
    void instancesAreSeparateSeries();
    void olderLogsUseBootClock_data();
    void olderLogsUseBootClock();
    void gpsTimeOfWeekTheOnlyClock();
    void gpsStartTime_data();
    void gpsStartTime();
    void fieldsReadBackAfterTheFileChanged_data();
    void fieldsReadBackAfterTheFileChanged();
    void cancelStopsAfterCurrentRecord();
    void failureTexts_data();
    void failureTexts();
    void damagedCopiesNeverCrash();

private:
    QString save(const QByteArray &bytes) { return _logs.save(bytes); }
    LogFileFixture _logs{QStringLiteral("bin")};
};

void DataFlashParserTest::init()
{
    QVERIFY(_logs.isValid());
}

void DataFlashParserTest::defaultRecord()
{
    const LogParseResult r;
    QVERIFY(!r.success);
    QCOMPARE(r.minTimestamp, -1.0);
    QCOMPARE(r.maxTimestamp, -1.0);
    QCOMPARE(r.firmwareType, 0);
    QCOMPARE(r.firmwareVersionMajor, -1);
    QCOMPARE(r.firmwareVersionMinor, -1);
    QVERIFY(r.startTime.isNull());
    QVERIFY(r.fieldData.isEmpty() && r.events.isEmpty() && r.dropouts.isEmpty());
}

void DataFlashParserTest::decodesCopterLog()
{
    DataFlashLogWriter writer = copterFormats();
    writer.record(2, {qulonglong(5000000), 0, 0}); // before the banner: named by it once the log is read
    writer.record(1, {qulonglong(6000000), QByteArray("ArduCopter V4.5.7 (1a2b3c4d)")});
    writer.record(1, {qulonglong(7000000), QByteArray("ArduPlane V9.9 later banner")});
    writer.record(2, {qulonglong(10000000), 0, 0});
    writer.record(7, {qulonglong(11000000), 1.5, -0.5});
    writer.record(3, {qulonglong(12000000), 16, 2});
    writer.record(4, {qulonglong(13000000), 10, 99}); // Id wins over Event
    writer.record(4, {qulonglong(13500000), 12, 0});
    writer.record(5, {qulonglong(14000000), QByteArray("ANGLE_MAX"), 4500.0});
    writer.record(5, {qulonglong(14000000), QByteArray(""), 1.0});
    writer.record(8, {QByteArray("SYSID_THISMAV"), 1});
    writer.record(2, {qulonglong(20000000), 5, 5});
    writer.record(7, {qulonglong(30000000), 2.5, 0.5});

    QList<float> progress;
    const LogParseResult r = DataFlashParser::parseFile(save(writer.bytes()), [&](float f) { progress.append(f); });
    QVERIFY2(r.success, qPrintable(r.errorMessage));
    QVERIFY(r.errorMessage.isEmpty());
    QVERIFY(progress.isEmpty()); // fewer than 1000 records
    QCOMPARE(r.firmwareType, 2);
    QCOMPARE(r.detectedVehicleType, QStringLiteral("ArduCopter"));
    QCOMPARE(r.firmwareVersionMajor, 4);
    QCOMPARE(r.firmwareVersionMinor, 5);
    QCOMPARE(r.sampleCount, 22); // 9 FMT records count too
    QCOMPARE(r.minTimestamp, 5.0); // FMT records carry no time
    QCOMPARE(r.maxTimestamp, 30.0);

    QCOMPARE(r.fieldData.value("ATT.Roll"), QList<QPointF>({{11.0, 1.5}, {30.0, 2.5}}));
    QVERIFY(r.plottableFields.contains("MODE.Mode"));
    QVERIFY(!r.plottableFields.contains("MSG.Message"));
    QVERIFY(r.availableFields.contains("MSG.Message"));
    QVERIFY(r.availableFields.contains("PARM.Val"));   // listed without time
    QVERIFY(!r.plottableFields.contains("PARM.Val")); // but never plotted
    QVERIFY(std::is_sorted(r.availableFields.cbegin(), r.availableFields.cend()));
    QVERIFY(std::is_sorted(r.plottableFields.cbegin(), r.plottableFields.cend()));

    QCOMPARE(r.events, QVariantList({timelineEvent(5, "mode", "Mode: Stabilize"), timelineEvent(10, "mode", "Mode: Stabilize"),
                                     timelineEvent(12, "error", "EKF Check (16): Code 2"), timelineEvent(13, "event", "Armed"),
                                     timelineEvent(13.5, "event", "Event 12"), timelineEvent(20, "mode", "Mode: Loiter")}));
    QCOMPARE(r.modeSegments, QVariantList({segment("Stabilize", 5, 10), segment("Stabilize", 10, 20),
                                           segment("Loiter", 20, 30)}));
    QCOMPARE(r.messages.size(), 2);
    QCOMPARE(r.messages.at(0).toMap().value("time").toDouble(), 6.0);

    QCOMPARE(r.parameters.size(), 2);
    const QVariantMap angle = r.parameters.at(0).toMap();
    QCOMPARE(angle.value("name").toString(), QStringLiteral("ANGLE_MAX"));
    QCOMPARE(angle.value("value").toDouble(), 4500.0);
    QCOMPARE(angle.value("isFloat").toBool(), true);
    QCOMPARE(angle.value("hasDefault").toBool(), false);
    QVERIFY(!angle.value("defaultValue").isValid());
    const QVariantMap sysid = r.parameters.at(1).toMap();
    QCOMPARE(sysid.value("value"), QVariant(1u));
    QCOMPARE(sysid.value("isFloat").toBool(), false);
}

void DataFlashParserTest::timeColumns_data()
{
    QTest::addColumn<QByteArray>("columns");
    QTest::addColumn<qlonglong>("stored");
    QTest::addColumn<double>("seconds");
    QTest::newRow("TimeUS") << QByteArray("TimeUS,V") << 1500000LL << 1.5;
    QTest::newRow("TimeMS") << QByteArray("TimeMS,V") << 2500LL << 2.5;
    QTest::newRow("Time") << QByteArray("Time,V") << 2500LL << 2.5;
    QTest::newRow("negative is none") << QByteArray("TimeUS,V") << -5LL << -1.0;
}

void DataFlashParserTest::timeColumns()
{
    QFETCH(QByteArray, columns);
    QFETCH(qlonglong, stored);
    QFETCH(double, seconds);

    DataFlashLogWriter writer;
    writer.fmt(9, "VAL", "qB", columns).record(9, {stored, 3});
    const LogParseResult r = DataFlashParser::parseFile(save(writer.bytes()));
    QVERIFY(r.success);
    QCOMPARE(r.minTimestamp, seconds);
    QCOMPARE(r.maxTimestamp, seconds);
    QCOMPARE(r.fieldData.contains("VAL.V"), seconds >= 0);
}

void DataFlashParserTest::modeSegments_data()
{
    QTest::addColumn<QList<int>>("times");
    QTest::addColumn<QVariantList>("segments");
    QTest::newRow("equal times: no segment between")
        << QList<int>{10, 10, 30} << QVariantList{segment("Loiter", 10, 30)};
    QTest::newRow("mode at the last time") << QList<int>{10, 30, 30}
                                           << QVariantList{segment("Stabilize", 10, 30), segment("Loiter", 30, 30)};
}

void DataFlashParserTest::modeSegments()
{
    QFETCH(QList<int>, times);
    QFETCH(QVariantList, segments);

    DataFlashLogWriter writer = copterFormats();
    writer.record(1, {qulonglong(0), QByteArray("ArduCopter V4.5.7")});
    writer.record(2, {qulonglong(times.at(0)) * 1000000, 0, 0});
    writer.record(2, {qulonglong(times.at(1)) * 1000000, 5, 5});
    writer.record(7, {qulonglong(times.at(2)) * 1000000, 0.0, 0.0});
    const LogParseResult r = DataFlashParser::parseFile(save(writer.bytes()));
    QVERIFY(r.success);
    QCOMPARE(r.modeSegments, segments);
}

void DataFlashParserTest::modesByTheBanner_data()
{
    using Tables = ArduPilotLogTextTables::ModeTables;
    const Tables rover{{"ArduRover", {{5, "Loiter"}, {4, "Hold"}}}};
    const Tables sub{{"ArduSub", {{2, "Depth Hold"}}}};
    QTest::addColumn<QByteArray>("banner");
    QTest::addColumn<bool>("bannerFirst");
    QTest::addColumn<int>("mode");
    QTest::addColumn<Tables>("tables");
    QTest::addColumn<QString>("name");
    QTest::newRow("copter mode before the banner") << QByteArray("ArduCopter V4.5.7") << false << 0 << Tables{} << "Stabilize";
    QTest::newRow("rover, the table handed in") << QByteArray("ArduRover V4.4.0") << true << 5 << rover << "Loiter";
    QTest::newRow("sub mode before the banner") << QByteArray("ArduSub V4.1.2") << false << 2 << sub << "Depth Hold";
    QTest::newRow("rover without a table") << QByteArray("ArduRover V4.4.0") << true << 5 << Tables{} << "Mode 5";
    QTest::newRow("a mode the table lacks") << QByteArray("ArduRover V4.4.0") << false << 13 << rover << "Mode 13";
    QTest::newRow("plane table over a handed one") << QByteArray("ArduPlane V4.5.0") << false << 5
                                                   << Tables{{"ArduPlane", {{5, "Other"}}}} << "FBWA";
}

// A mode is named from the firmware the banner names, also when it comes before the banner.
void DataFlashParserTest::modesByTheBanner()
{
    QFETCH(QByteArray, banner);
    QFETCH(bool, bannerFirst);
    QFETCH(int, mode);
    QFETCH(ArduPilotLogTextTables::ModeTables, tables);
    QFETCH(QString, name);

    DataFlashLogWriter writer = copterFormats();
    if (bannerFirst) {
        writer.record(1, {qulonglong(1000000), banner});
    }
    writer.record(2, {qulonglong(2000000), mode, mode});
    if (!bannerFirst) {
        writer.record(1, {qulonglong(3000000), banner});
    }
    writer.record(7, {qulonglong(4000000), 0.0, 0.0});
    const LogParseResult r = DataFlashParser::parseFile(save(writer.bytes()), {}, {}, tables);
    QCOMPARE(r.detectedVehicleType, ArduPilotLogTextTables::detectVehicleType(QString::fromLatin1(banner)));
    QCOMPARE(r.modeSegments, QVariantList{segment(name, 2, 4)});
    QCOMPARE(r.events, QVariantList{timelineEvent(2, "mode", "Mode: " + name)});
}

void DataFlashParserTest::modesNamedWithoutBanner_data()
{
    QTest::addColumn<QByteArray>("parameter");
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("firmwareString");
    QTest::addColumn<int>("buildType");
    QTest::addColumn<QString>("vehicle");
    QTest::addColumn<QString>("mode5");
    QTest::newRow("software type copter") << QByteArray("SYSID_SW_TYPE") << 10.0 << QByteArray() << -1 << "ArduCopter" << "Loiter";
    QTest::newRow("software type plane") << QByteArray("SYSID_SW_TYPE") << 0.0 << QByteArray() << -1 << "ArduPlane" << "FBWA";
    QTest::newRow("take-off climb") << QByteArray("PILOT_TKOFF_ALT") << 0.0 << QByteArray() << -1 << "ArduCopter" << "Loiter";
    QTest::newRow("hexa frame class") << QByteArray("FRAME_CLASS") << 2.0 << QByteArray() << -1 << "" << "Mode 5";
    QTest::newRow("octa-quad frame class") << QByteArray("FRAME_CLASS") << 4.0 << QByteArray() << -1 << "ArduCopter" << "Loiter";
    QTest::newRow("sub's frame") << QByteArray("FRAME_CONFIG") << 1.0 << QByteArray() << -1 << "ArduSub" << "Mode 5";
    QTest::newRow("sub's surface depth") << QByteArray("SURFACE_DEPTH") << -10.0 << QByteArray() << -1 << "ArduSub" << "Mode 5";
    QTest::newRow("energy controller") << QByteArray("TECS_CLMB_MAX") << 5.0 << QByteArray() << -1 << "ArduPlane" << "FBWA";
    QTest::newRow("version string") << QByteArray() << 0.0 << QByteArray("ArduPlane V4.5.7 (abc)") << 0 << "ArduPlane" << "FBWA";
    QTest::newRow("version build type") << QByteArray() << 0.0 << QByteArray() << 2 << "ArduCopter" << "Loiter";
    QTest::newRow("version over a frame class") << QByteArray("FRAME_CLASS") << 5.0 << QByteArray() << 3 << "ArduPlane" << "FBWA";
    QTest::newRow("nothing") << QByteArray("ANGLE_MAX") << 4500.0 << QByteArray() << -1 << "" << "Mode 5";
}

// A log without the MSG record that names the firmware, which its parameters or VER still tell.
void DataFlashParserTest::modesNamedWithoutBanner()
{
    QFETCH(QByteArray, parameter);
    QFETCH(double, value);
    QFETCH(QByteArray, firmwareString);
    QFETCH(int, buildType);
    QFETCH(QString, vehicle);
    QFETCH(QString, mode5);

    DataFlashLogWriter writer = copterFormats();
    writer.fmt(9, "VER", "QBHBBBBIZHBI", "TimeUS,BT,BST,Maj,Min,Pat,FWT,GH,FWS,APJ,BU,FV");
    writer.record(2, {qulonglong(1000000), 5, 5});
    if (!parameter.isEmpty()) {
        writer.record(5, {qulonglong(1500000), parameter, value});
    }
    if (buildType >= 0) {
        writer.record(9, {qulonglong(1600000), 0, 0, 4, 5, 7, 0, 0, firmwareString, 0, buildType, 0});
    }
    writer.record(2, {qulonglong(2000000), 6, 6});
    writer.record(7, {qulonglong(3000000), 0.0, 0.0});
    const LogParseResult r = DataFlashParser::parseFile(save(writer.bytes()));
    QVERIFY(r.success);
    QCOMPARE(r.detectedVehicleType, vehicle);
    const QString mode6 = vehicle.isEmpty() ? "Mode 6" : ArduPilotLogTextTables::modeName(6, vehicle);
    QCOMPARE(r.modeSegments, QVariantList({segment(mode5, 1, 2), segment(mode6, 2, 3)}));
    QCOMPARE(r.events, QVariantList({timelineEvent(1, "mode", "Mode: " + mode5), timelineEvent(2, "mode", "Mode: " + mode6)}));
}

void DataFlashParserTest::instancesAreSeparateSeries_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<Series>("expected");
    QTest::addColumn<QStringList>("absent");

    const QList<QPointF> first{{1.0, 10.0}, {2.0, 11.0}};
    const QList<QPointF> second{{1.005, 50.0}, {2.005, 51.0}};
    {
        DataFlashLogWriter writer = unitFormats();
        writer.record(21, {qulonglong(0), 22, QByteArray("s#m"), QByteArray("F-0")});
        QTest::newRow("two barometers") << interleavedBaro(writer, 0, 1).bytes()
                                        << Series{{"BARO.Alt", first}, {"BARO[1].Alt", second}}
                                        << QStringList{"BARO.I", "BARO[1].I", "BARO[0].Alt"};
    }
    {
        DataFlashLogWriter writer = unitFormats();
        writer.record(21, {qulonglong(0), 22, QByteArray("s#m"), QByteArray("F-0")});
        QTest::newRow("instances named by their value") << interleavedBaro(writer, 2, 3).bytes()
                                                        << Series{{"BARO[2].Alt", first}, {"BARO[3].Alt", second}}
                                                        << QStringList{"BARO.Alt"};
    }
    {
        // A log whose units give the instance another character.
        DataFlashLogWriter writer = unitFormats();
        writer.record(20, {qulonglong(0), int('%'), QByteArray("instance")});
        writer.record(21, {qulonglong(0), 22, QByteArray("s%m"), QByteArray("F-0")});
        QTest::newRow("instance unit from the log") << interleavedBaro(writer, 0, 1).bytes()
                                                    << Series{{"BARO.Alt", first}, {"BARO[1].Alt", second}}
                                                    << QStringList{};
    }
    {
        // Units written after the first records still apply to the whole log.
        DataFlashLogWriter writer = unitFormats();
        interleavedBaro(writer, 0, 1).record(21, {qulonglong(0), 22, QByteArray("s#m"), QByteArray("F-0")});
        QTest::newRow("units after the records") << writer.bytes()
                                                 << Series{{"BARO.Alt", first}, {"BARO[1].Alt", second}}
                                                 << QStringList{"BARO.I"};
    }
    {
        // A type's last units hold for the whole log, also for records already sorted by
        // another column (here J, which groups them out of file order).
        DataFlashLogWriter writer = unitFormats();
        writer.record(21, {qulonglong(0), 22, QByteArray("s-#m"), QByteArray("F--0")});
        writer.fmt(22, "BARO", "QBBf", "TimeUS,I,J,Alt");
        for (int i = 0; i < 2; ++i) {
            writer.record(22, {qulonglong(i + 1) * 1000000, 0, i, 10.0 + i});
            writer.record(22, {qulonglong(i + 1) * 1000000 + 5000, 1, 1 - i, 50.0 + i});
        }
        writer.record(21, {qulonglong(0), 22, QByteArray("s#-m"), QByteArray("F--0")});
        QTest::newRow("units corrected later in the log") << writer.bytes()
                                                         << Series{{"BARO.Alt", first}, {"BARO[1].Alt", second}}
                                                         << QStringList{"BARO.I", "BARO[1].I"};
    }
    {
        // Instance 0 and a format of the same name without instances feed one series, in file order.
        DataFlashLogWriter writer = unitFormats();
        writer.record(21, {qulonglong(0), 22, QByteArray("s#m"), QByteArray("F-0")});
        writer.fmt(23, "BARO", "Qf", "TimeUS,Alt").record(23, {qulonglong(500000), 7.0});
        interleavedBaro(writer, 0, 1).record(23, {qulonglong(3000000), 8.0});
        QTest::newRow("instance 0 beside a plain format of its name")
            << writer.bytes() << Series{{"BARO.Alt", {{0.5, 7.0}, {1.0, 10.0}, {2.0, 11.0}, {3.0, 8.0}}}, {"BARO[1].Alt", second}}
            << QStringList{};
    }
    {
        // Without units nothing tells an instance column from a value: one series, as written.
        DataFlashLogWriter writer = unitFormats();
        QTest::newRow("no units for the type") << interleavedBaro(writer, 0, 1).bytes()
                                               << Series{{"BARO.Alt", {{1.0, 10.0}, {1.005, 50.0}, {2.0, 11.0}, {2.005, 51.0}}},
                                                         {"BARO.I", {{1.0, 0.0}, {1.005, 1.0}, {2.0, 0.0}, {2.005, 1.0}}}}
                                               << QStringList{"BARO[1].Alt"};
    }
}

void DataFlashParserTest::instancesAreSeparateSeries()
{
    QFETCH(QByteArray, log);
    QFETCH(Series, expected);
    QFETCH(QStringList, absent);

    const LogParseResult r = DataFlashParser::parseFile(save(log));
    QVERIFY2(r.success, qPrintable(r.errorMessage));
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QCOMPARE(r.fieldData.value(it.key()), *it);
        QVERIFY2(r.plottableFields.contains(it.key()), qPrintable(it.key()));
        QVERIFY2(r.availableFields.contains(it.key()), qPrintable(it.key()));
    }
    for (const QString &name : absent) {
        QVERIFY2(!r.availableFields.contains(name), qPrintable(name));
        QVERIFY2(!r.fieldData.contains(name), qPrintable(name));
    }
}

void DataFlashParserTest::olderLogsUseBootClock_data()
{
    QTest::addColumn<QByteArray>("gpsFormat");
    QTest::addColumn<QByteArray>("gpsColumns");
    QTest::addColumn<QByteArray>("banner");
    QTest::addColumn<QList<QPointF>>("latitudes");
    QTest::addColumn<QStringList>("modes");

    // GPS TimeMS is the time of week (days into the week); T, where logged, is the boot clock.
    QTest::newRow("copter, boot clock in T")
        << QByteArray("BIHBcLLeeEefI") << QByteArray("Status,TimeMS,Week,NSats,HDop,Lat,Lng,RelAlt,Alt,Spd,GCrs,VZ,T")
        << QByteArray("APM:Copter V3.2.1 (36b405fb)") << QList<QPointF>{{120.2, 47.5}, {599.8, 47.6}}
        << QStringList{"Stabilize", "AltHold"};
    QTest::newRow("plane, no boot clock: the time of the record before")
        << QByteArray("BIHBcLLeeEe") << QByteArray("Status,TimeMS,Week,NSats,HDop,Lat,Lng,RelAlt,Alt,Spd,GCrs")
        << QByteArray("APM:Plane V3.3.0 (5b1e4b8c)") << QList<QPointF>{{120.0, 47.5}, {599.5, 47.6}}
        << QStringList{"Manual", "STABILIZE"};
}

void DataFlashParserTest::olderLogsUseBootClock()
{
    QFETCH(QByteArray, gpsFormat);
    QFETCH(QByteArray, gpsColumns);
    QFETCH(QByteArray, banner);
    QFETCH(QList<QPointF>, latitudes);
    QFETCH(QStringList, modes);

    DataFlashLogWriter writer;
    writer.fmt(128, "FMT", "BBnNZ", "Type,Length,Name,Format,Columns");
    writer.fmt(1, "MSG", "Z", "Message");
    writer.fmt(2, "MODE", "IMB", "TimeMS,Mode,ModeNum");
    writer.fmt(3, "ATT", "Icc", "TimeMS,Roll,Pitch");
    writer.fmt(4, "GPS", gpsFormat, gpsColumns);
    writer.record(1, {banner});
    writer.record(2, {100000, 0, 0});
    writer.record(3, {120000, 150, -20});
    // Sunday 10:00 into the GPS week: 36,000,000 ms.
    const bool bootClock = gpsFormat.endsWith('I');
    if (bootClock) {
        writer.record(4, {3, 36000000, 1850, 9, 120, 475000000, 85000000, 0, 0, 0, 0, 0.0f, 120200});
    } else {
        writer.record(4, {3, 36000000, 1850, 9, 120, 475000000, 85000000, 0, 0, 0, 0});
    }
    writer.record(2, {300000, 2, 2});
    writer.record(3, {599500, 100, 10});
    if (bootClock) {
        writer.record(4, {3, 36479600, 1850, 9, 120, 476000000, 85000000, 0, 0, 0, 0, 0.0f, 599800});
    } else {
        writer.record(4, {3, 36479600, 1850, 9, 120, 476000000, 85000000, 0, 0, 0, 0});
    }

    const LogParseResult r = DataFlashParser::parseFile(save(writer.bytes()));
    QVERIFY2(r.success, qPrintable(r.errorMessage));
    QCOMPARE(r.fieldData.value("GPS.Lat"), latitudes);
    QCOMPARE(r.fieldData.value("ATT.Roll"), QList<QPointF>({{120.0, 1.5}, {599.5, 1.0}}));
    QCOMPARE(r.minTimestamp, 100.0);
    QCOMPARE(r.maxTimestamp, latitudes.constLast().x());
    QVERIFY(r.fieldData.contains("GPS.TimeMS")); // still a value to plot, not the clock
    QCOMPARE(r.modeSegments, QVariantList({segment(modes.at(0), 100, 300),
                                           segment(modes.at(1), 300, latitudes.constLast().x())}));
}

// The oldest copter logs keep a time only in their GPS records, the time of week: the other
// records take that of the GPS record before them, those before the first one have none.
void DataFlashParserTest::gpsTimeOfWeekTheOnlyClock()
{
    DataFlashLogWriter writer;
    writer.gpsTimedFormats();
    const auto gps = [&writer](int ms, int lat) { writer.record(4, {3, ms, 9, 120, lat, 85000000, 0, 0, 0, 0}); };
    writer.record(1, {QByteArray("ArduCopter V3.0.1")});
    writer.record(5, {QByteArray("ANGLE_MAX"), 4500.0});
    writer.record(3, {0, 100, 0, 0, 0, 0, 0});
    gps(36000000, 475000000); // Sunday 10:00 into the GPS week
    writer.record(2, {0, 500});
    writer.record(3, {0, 150, 0, -20, 0, 9000, 9000});
    gps(36000200, 475000100);
    writer.record(2, {2, 500});
    writer.record(3, {0, 120, 0, -10, 0, 9000, 9000});
    gps(36000400, 475000200);

    const LogParseResult r = DataFlashParser::parseFile(save(writer.bytes()));
    QVERIFY2(r.success, qPrintable(r.errorMessage));
    QCOMPARE(r.fieldData.value("ATT.Roll"), QList<QPointF>({{36000.0, 1.5}, {36000.2, 1.2}}));
    QCOMPARE(r.fieldData.value("GPS.Lat"), QList<QPointF>({{36000.0, 47.5}, {36000.2, 47.50001}, {36000.4, 47.50002}}));
    QCOMPARE(r.minTimestamp, 36000.0);
    QCOMPARE(r.maxTimestamp, 36000.4);
    QCOMPARE(r.modeSegments, QVariantList({segment("Stabilize", 36000.0, 36000.2), segment("AltHold", 36000.2, 36000.4)}));
    QCOMPARE(r.messages.value(0).toMap().value("time").toDouble(), -1.0); // before the first GPS record
    QVERIFY(!r.plottableFields.contains("FMT.Type")); // what describes the log has no time
    QVERIFY(r.availableFields.contains("FMT.Type"));
}

void DataFlashParserTest::gpsStartTime_data()
{
    QTest::addColumn<int>("week");
    QTest::addColumn<qint64>("expectedSecs");
    QTest::newRow("week 2000 is no date") << 2000 << qint64(-1);
    QTest::newRow("week 2300") << 2300 << qint64(315964800LL + 2300LL * 604800 + 100 - 18 - 60);
}

void DataFlashParserTest::gpsStartTime()
{
    QFETCH(int, week);
    QFETCH(qint64, expectedSecs);

    DataFlashLogWriter writer = copterFormats();
    writer.record(6, {qulonglong(60000000), 100000, week, 473977000});
    writer.record(6, {qulonglong(61000000), 101000, 2400, 473977000}); // only the first usable record counts
    const LogParseResult r = DataFlashParser::parseFile(save(writer.bytes()));
    QVERIFY(r.success);
    if (expectedSecs < 0) {
        QCOMPARE(r.startTime.toMSecsSinceEpoch(), qint64(315964800LL + 2400LL * 604800 + 101 - 18 - 61) * 1000);
    } else {
        QCOMPARE(r.startTime.toMSecsSinceEpoch(), expectedSecs * 1000);
        QCOMPARE(r.startTime.timeSpec(), Qt::UTC);
    }
    QCOMPARE(r.fieldData.value("GPS.Lat").first().y(), 47.3977);
}

void DataFlashParserTest::fieldsReadBackAfterTheFileChanged_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("samples"); // -1: a part from the start
    QTest::newRow("removed: the open file still reads") << "remove" << 200;
    QTest::newRow("cut in half") << "cut" << -1;
    QTest::newRow("overwritten") << "overwrite" << 0;
}

// A field is read from the file when it is first asked for: a file changed since the parse
// gives what is still there, and never bytes that are not.
void DataFlashParserTest::fieldsReadBackAfterTheFileChanged()
{
    QFETCH(QString, change);
    QFETCH(int, samples);

    DataFlashLogWriter writer = copterFormats();
    for (int i = 0; i < 200; ++i) {
        writer.record(7, {qulonglong(i) * 10000, i * 0.5, 0.0});
    }
    const QByteArray log = writer.bytes();
    const QList<QPointF> whole = DataFlashParser::parseFile(save(log)).fieldData.value("ATT.Roll");
    QCOMPARE(whole.size(), 200);

    const QString path = save(log);
    const LogParseResult r = DataFlashParser::parseFile(path);
    QVERIFY(r.success);
    if (change == QLatin1String("remove")) {
        QVERIFY(QFile::remove(path));
    } else if (change == QLatin1String("cut")) {
        QVERIFY(QFile::resize(path, log.size() / 2));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(QByteArray(log.size(), '\0')), qint64(log.size()));
    }
    const QList<QPointF> read = r.fieldData.value("ATT.Roll");
    if (samples >= 0) {
        QCOMPARE(read.size(), samples);
        QCOMPARE(read, whole.mid(0, samples));
    } else {
        QVERIFY2(read.size() > 0 && read.size() < whole.size(), qPrintable(QString::number(read.size())));
        QCOMPARE(read, whole.mid(0, read.size()));
    }
}

void DataFlashParserTest::cancelStopsAfterCurrentRecord()
{
    DataFlashLogWriter writer = copterFormats();
    for (int i = 0; i < 3000; ++i) {
        writer.record(7, {qulonglong(i) * 1000, 0.0, 0.0});
    }
    auto cancel = std::make_shared<std::atomic_bool>(false);
    int calls = 0;
    const LogParseResult r = DataFlashParser::parseFile(save(writer.bytes()), [&](float) {
        if (++calls == 1) {
            cancel->store(true);
        }
    }, cancel);
    QVERIFY(!r.success);
    QVERIFY(r.errorMessage.isEmpty());
    QCOMPARE(r.sampleCount, 1001); // the flag is seen after the record that follows progress
    QVERIFY(r.availableFields.isEmpty());
    QCOMPARE(r.maxTimestamp, -1.0);
}

void DataFlashParserTest::failureTexts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty") << QByteArray() << "File is empty";
    QTest::newRow("header only") << QByteArray("\xA3\x95", 2) << "File does not appear to be a DataFlash log (invalid header)";
    QTest::newRow("text log") << QByteArray("FMT, 128, 89, FMT, BBnNZ\n")
                              << "File does not appear to be a DataFlash log (invalid header)";
    QTest::newRow("no FMT") << QByteArray("\xA3\x95\x05\x00\x00\x00", 6) << "No valid FMT messages were found";
}

void DataFlashParserTest::failureTexts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);

    const LogParseResult r = DataFlashParser::parseFile(save(bytes));
    QVERIFY(!r.success);
    QCOMPARE(r.errorMessage, error);
    QCOMPARE(r.firmwareType, 2);

    const LogParseResult missing = DataFlashParser::parseFile(_logs.path("missing.bin"));
    QCOMPARE(missing.errorMessage, QStringLiteral("Failed to open file"));
}

void DataFlashParserTest::damagedCopiesNeverCrash()
{
    DataFlashLogWriter writer = copterFormats();
    for (int i = 0; i < 40; ++i) {
        writer.record(7, {qulonglong(i) * 100000, i * 0.5, -i * 0.5});
        writer.record(2, {qulonglong(i) * 100000, i % 7, 0});
        writer.record(1, {qulonglong(i) * 100000, QByteArray("ArduCopter V4.5.7")});
    }
    const QByteArray log = writer.bytes();
    QRandomGenerator random(95);
    for (int round = 0; round < 3000; ++round) {
        const QByteArray damaged = LogFileFixture::damaged(log, round, random);
        const LogParseResult r = DataFlashParser::parseFile(save(damaged));
        QVERIFY(r.success || !r.errorMessage.isEmpty());
        for (const QString &field : r.plottableFields) {
            QVERIFY(!r.fieldData.value(field).isEmpty());
        }
        _logs.removeLast();
    }
}

QTEST_GUILESS_MAIN(DataFlashParserTest)
#include "DataFlashParserTest.moc"
