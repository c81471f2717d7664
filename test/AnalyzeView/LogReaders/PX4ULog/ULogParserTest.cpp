#include "LogFileFixture.h"
#include "ULogFullHandler.h"
#include "ULogParser.h"
#include "ULogWriter.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTranslator>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

using W = ULogWriter;

QByteArray stamp(double seconds)
{
    return W::le<quint64>(quint64(seconds * 1e6));
}

QByteArray status(double t, uint8_t navState, uint8_t vehicleType)
{
    return stamp(t) + QByteArray(1, char(navState)) + QByteArray(1, char(vehicleType)) + QByteArray(2, '\0');
}

// A short PX4 log with the kinds of topics and fields the viewer treats differently.
ULogWriter px4Log()
{
    ULogWriter writer;
    writer.start();
    writer.format("vehicle_status:uint64_t timestamp;uint8_t nav_state;uint8_t vehicle_type;uint8_t[2] _padding0;");
    writer.format("sensor_accel:uint64_t timestamp;float x;bool ok;char[4] id;int16_t[2] raw;");
    writer.format("sensor_gps:uint64_t timestamp;uint64_t time_utc_usec;int32_t lat;");
    writer.format("no_time:uint32_t count;");
    writer.parameter("MPC_XY_VEL", 5.0f);
    writer.parameter("SYS_AUTOSTART", qint32(4001));
    writer.parameter("ZERO_DEF", 1e-20f);
    writer.parameter("NEAR", float(1.0 + 1e-13));
    writer.parameter("int32_t", QByteArray()); // an empty name is no parameter
    writer.parameterDefault(1, "float MPC_XY_VEL", W::le<float>(5.0f));
    writer.parameterDefault(1, "float ZERO_DEF", W::le<float>(0.0f));
    writer.parameterDefault(1, "float NEAR", W::le<float>(1.0f));
    writer.parameterDefault(2, "int32_t SYS_AUTOSTART", W::le<qint32>(4001)); // configuration default only
    writer.dropout(100); // before any timestamp: dropped
    writer.subscribe(0, 1, "vehicle_status");
    writer.subscribe(0, 2, "sensor_accel");
    writer.subscribe(1, 3, "sensor_accel");
    writer.subscribe(0, 4, "sensor_gps");
    writer.subscribe(0, 5, "no_time");
    writer.subscribe(0, 6, "unknown_topic"); // no format: ignored
    const QList<uint8_t> modes{0, 0, 2, 2, 2, 4};
    for (int i = 0; i < modes.size(); ++i) {
        writer.data(1, status(i + 1, modes.at(i), 2));
    }
    writer.data(2, stamp(2) + W::le<float>(0.5f) + QByteArray("\1abcd", 5) + W::le<qint16>(1) + W::le<qint16>(2));
    writer.data(3, stamp(2.5) + W::le<float>(-0.5f) + QByteArray("\0efgh", 5) + W::le<qint16>(3) + W::le<qint16>(4));
    writer.data(4, stamp(3) + W::le<quint64>(0) + W::le<qint32>(1)); // no UTC time yet
    writer.data(4, stamp(4) + W::le<quint64>(1700000004000000ULL) + W::le<qint32>(2));
    writer.data(4, stamp(5) + W::le<quint64>(1800000000000000ULL) + W::le<qint32>(3)); // only the first counts
    writer.data(5, W::le<quint32>(7));
    writer.data(9, stamp(8)); // no subscription
    writer.dropout(500);
    writer.logging('6', 7000000, "Takeoff");
    writer.logging('4', 7500000, "Low battery");
    writer.taggedLogging('3', 1, 8000000, "Failsafe");
    writer.logging('6', 8500000, "");
    writer.data(1, status(10, 4, 2));
    writer.parameter("MPC_XY_VEL", 6.0f); // changed in flight
    return writer;
}

QByteArray floats(std::initializer_list<float> values)
{
    QByteArray bytes;
    for (float v : values) {
        bytes += W::le<float>(v);
    }
    return bytes;
}

// Topics with the array fields a flight log carries (outputs, RC inputs, gyro and
// accelerometer, the attitude quaternion), ten samples each, 0.1 s apart from 1 s on.
QByteArray arrayLog()
{
    ULogWriter writer;
    writer.start(900000);
    writer.format("actuator_outputs:uint64_t timestamp;uint32_t noutputs;float[16] output;");
    writer.format("input_rc:uint64_t timestamp;uint16_t[18] values;uint8_t channel_count;bool[2] failsafe;char[6] label;"
                  "uint8_t[1] _padding0;");
    writer.format("sensor_combined:uint64_t timestamp;float[3] gyro_rad;float[3] accelerometer_m_s2;uint8_t[64] raw;");
    writer.format("vehicle_attitude:uint64_t timestamp;float[4] q;float rollspeed;");
    writer.subscribe(0, 1, "actuator_outputs");
    writer.subscribe(0, 2, "input_rc");
    writer.subscribe(0, 3, "sensor_combined");
    writer.subscribe(0, 4, "vehicle_attitude");
    for (int i = 0; i < 10; ++i) {
        const QByteArray t = W::le<quint64>(1000000ULL + quint64(i) * 100000ULL);
        QByteArray outputs = t + W::le<quint32>(8);
        for (int channel = 0; channel < 16; ++channel) {
            outputs += W::le<float>(float(1000 + channel * 10 + i));
        }
        writer.data(1, outputs);
        QByteArray rc = t;
        for (int channel = 0; channel < 18; ++channel) {
            rc += W::le<quint16>(quint16(1500 + channel + i));
        }
        // the trailing padding is not logged
        writer.data(2, rc + QByteArray(1, 18) + QByteArray(1, 0) + QByteArray(1, char(i % 2)) + QByteArray("ABC\0\0\0", 6));
        writer.data(3, t + floats({0.5f * float(i), 0.0f, -0.25f}) + floats({0.0f, 0.0f, -9.75f + float(i)}) + QByteArray(64, 'x'));
        writer.data(4, t + floats({1.0f, 0.0f, 0.0f, 0.125f * float(i)}) + floats({float(i)}));
    }
    return writer.bytes();
}

// Topics made of nested records, as a setpoint triplet and the ESC reports are logged: five
// samples, one a second from 1 s on.
QByteArray nestedLog()
{
    ULogWriter writer;
    writer.start(900000);
    writer.format("position_setpoint:uint64_t timestamp;double lat;double lon;float alt;bool valid;uint8_t type;"
                  "uint8_t[2] _padding0;");
    writer.format("position_setpoint_triplet:uint64_t timestamp;position_setpoint previous;position_setpoint current;"
                  "position_setpoint next;");
    writer.format("esc_report:int32_t esc_rpm;float esc_voltage;");
    writer.format("esc_status:uint64_t timestamp;uint8_t esc_count;uint8_t[3] _padding0;esc_report[2] esc;");
    writer.format("esc_log:uint64_t timestamp;esc_report[40] many;");
    writer.subscribe(0, 1, "position_setpoint_triplet");
    writer.subscribe(0, 2, "esc_status");
    writer.subscribe(0, 3, "esc_log");
    for (int i = 0; i < 5; ++i) {
        const QByteArray t = W::le<quint64>(1000000ULL + quint64(i) * 1000000ULL);
        QByteArray triplet = t;
        for (int which = 0; which < 3; ++which) {
            triplet += W::le<quint64>(quint64(500000 + i * 1000000 + which)) + W::le<double>(47.0 + which + i * 0.5)
                       + W::le<double>(8.0 - which) + W::le<float>(float(100 * which + i)) + QByteArray(1, char(i % 2))
                       + QByteArray(1, char(which)) + QByteArray(2, '\0');
        }
        writer.data(1, triplet);
        writer.data(2, t + QByteArray(1, 2) + QByteArray(3, '\0') + W::le<qint32>(1000 + i) + W::le<float>(16.0f)
                           + W::le<qint32>(-2000 - i) + W::le<float>(15.5f));
        writer.data(3, t + QByteArray(40 * 8, '\1'));
    }
    return writer.bytes();
}

// Flips the bits of mask in the byte offset bytes from the first (or every) marker.
QByteArray flipped(QByteArray bytes, const QByteArray &marker, int offset, uint8_t mask, bool everyOccurrence)
{
    if (marker.isEmpty()) {
        return bytes;
    }
    for (qsizetype at = bytes.indexOf(marker); at >= 0; at = bytes.indexOf(marker, at + 1)) {
        bytes[at + offset] = char(uint8_t(bytes.at(at + offset)) ^ mask);
        if (!everyOccurrence) {
            break;
        }
    }
    return bytes;
}

// Counts the warnings of the decoder's category while it lives.
class WarningCounter
{
public:
    WarningCounter()
    {
        _count = 0;
        _previous = qInstallMessageHandler(&WarningCounter::handle);
    }
    ~WarningCounter() { qInstallMessageHandler(_previous); }
    static int count() { return _count; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type == QtWarningMsg && qstrcmp(context.category, "AnalyzeView.ULogFullHandler") == 0) {
            ++_count;
        }
        _previous(type, context, text);
    }
    static inline QtMessageHandler _previous = nullptr;
    static inline int _count = 0;
};

QVariantMap navSegment(const QString &mode, double start, double end)
{
    return {{"mode", mode}, {"start", start}, {"end", end}};
}

QVariantMap parameterNamed(const LogParseResult &r, const QString &name, int occurrence = 0)
{
    for (const QVariant &entry : r.parameters) {
        if (entry.toMap().value("name").toString() == name && occurrence-- == 0) {
            return entry.toMap();
        }
    }
    return {};
}

} // namespace

class ULogParserTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void decodesPx4Log();
    void parameterDefaults();
    void modeNames_data();
    void modeNames();
    void arrayFieldsPerElement_data();
    void arrayFieldsPerElement();
    void nestedFieldsByPath_data();
    void nestedFieldsByPath();
    void recordsNestedBeyondBoundsAreListed();
    void damagedDefinitions_data();
    void damagedDefinitions();
    void outlyingTimestamps_data();
    void outlyingTimestamps();
    void topicWithAnotherClockIsKept();
    void progressPerSlice();
    void cancelReturnsWithoutError();
    void failureTexts_data();
    void failureTexts();
    void damagedCopiesNeverCrash();

private:
    QString save(const QByteArray &bytes) { return _logs.save(bytes); }
    LogFileFixture _logs{QStringLiteral("ulg")};
};

void ULogParserTest::init()
{
    QVERIFY(_logs.isValid());
}

void ULogParserTest::decodesPx4Log()
{
    const LogParseResult r = ULogParser::parseFile(save(px4Log().bytes()));
    QVERIFY2(r.success, qPrintable(r.errorMessage));
    QCOMPARE(r.firmwareType, 1);
    QCOMPARE(r.firmwareVersionMajor, -1);
    QCOMPARE(r.detectedVehicleType, QStringLiteral("Fixed Wing"));
    QCOMPARE(r.sampleCount, 13); // the topic without time counts; unsubscribed data does not
    QCOMPARE(r.minTimestamp, 1.0);
    QCOMPARE(r.maxTimestamp, 10.0);

    QCOMPARE(r.availableFields, QStringList({"no_time.count", "sensor_accel.id", "sensor_accel.ok", "sensor_accel.raw[0]",
                                             "sensor_accel.raw[1]", "sensor_accel.x", "sensor_accel[1].id",
                                             "sensor_accel[1].ok", "sensor_accel[1].raw[0]", "sensor_accel[1].raw[1]",
                                             "sensor_accel[1].x", "sensor_gps.lat", "sensor_gps.time_utc_usec",
                                             "vehicle_status.nav_state", "vehicle_status.vehicle_type"}));
    QCOMPARE(r.plottableFields, QStringList({"sensor_accel.ok", "sensor_accel.raw[0]", "sensor_accel.raw[1]", "sensor_accel.x",
                                             "sensor_accel[1].ok", "sensor_accel[1].raw[0]", "sensor_accel[1].raw[1]",
                                             "sensor_accel[1].x", "sensor_gps.lat", "sensor_gps.time_utc_usec",
                                             "vehicle_status.nav_state", "vehicle_status.vehicle_type"}));
    QCOMPARE(r.fieldData.value("sensor_accel.ok"), QList<QPointF>({{2.0, 1.0}}));
    QCOMPARE(r.fieldData.value("sensor_accel[1].raw[1]"), QList<QPointF>({{2.5, 4.0}}));
    QCOMPARE(r.fieldData.value("sensor_accel[1].x"), QList<QPointF>({{2.5, -0.5}}));
    QCOMPARE(r.fieldData.value("sensor_accel[1].ok"), QList<QPointF>({{2.5, 0.0}}));
    QCOMPARE(r.fieldData.value("vehicle_status.nav_state").size(), 7);

    QCOMPARE(r.modeSegments, QVariantList({navSegment("Manual", 1, 3), navSegment("Position", 3, 6), navSegment("Hold", 6, 10)}));
    QCOMPARE(r.startTime, QDateTime::fromMSecsSinceEpoch(1700000000000LL, Qt::UTC));
    QCOMPARE(r.startTime.timeSpec(), Qt::UTC);
    QCOMPARE(r.dropouts, QVariantList({QVariantMap{{"start", 5.0}, {"end", 5.5}}}));

    QCOMPARE(r.messages.size(), 3);
    QCOMPARE(r.messages.at(0).toMap(), QVariantMap({{"time", 7.0}, {"text", "Takeoff"}}));
    QCOMPARE(r.events, QVariantList({QVariantMap{{"time", 7.5}, {"type", "warning"}, {"description", "Low battery"}},
                                     QVariantMap{{"time", 8.0}, {"type", "error"}, {"description", "Failsafe"}}}));
}

void ULogParserTest::parameterDefaults()
{
    const LogParseResult r = ULogParser::parseFile(save(px4Log().bytes()));
    QVERIFY(r.success);
    QCOMPARE(r.parameters.size(), 5);
    const QVariantMap velocity = parameterNamed(r, "MPC_XY_VEL");
    QCOMPARE(velocity.value("value").toDouble(), 5.0);
    QCOMPARE(velocity.value("isFloat").toBool(), true);
    QCOMPARE(velocity.value("hasDefault").toBool(), true);
    QCOMPARE(velocity.value("isDefault").toBool(), true);
    const QVariantMap changed = parameterNamed(r, "MPC_XY_VEL", 1);
    QCOMPARE(changed.value("value").toDouble(), 6.0);
    QCOMPARE(changed.value("isDefault").toBool(), false);

    const QVariantMap autostart = parameterNamed(r, "SYS_AUTOSTART");
    QCOMPARE(autostart.value("value").toDouble(), 4001.0);
    QCOMPARE(autostart.value("isFloat").toBool(), false);
    QCOMPARE(autostart.value("hasDefault").toBool(), false); // only a configuration default
    QVERIFY(!autostart.value("defaultValue").isValid());

    QCOMPARE(parameterNamed(r, "ZERO_DEF").value("isDefault").toBool(), false); // 0 only matches 0 exactly
    const QVariantMap near = parameterNamed(r, "NEAR"); // a float cannot hold 1 + 1e-13: it is 1
    QCOMPARE(near.value("isDefault").toBool(), true);
}

void ULogParserTest::modeNames_data()
{
    QTest::addColumn<int>("navState");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "Manual";
    QTest::newRow("7") << 7 << "Mode 7";
    QTest::newRow("17") << 17 << "Takeoff";
    QTest::newRow("22") << 22 << "VTOL Takeoff";
    QTest::newRow("23") << 23 << "Mode 23";
}

void ULogParserTest::modeNames()
{
    QFETCH(int, navState);
    QFETCH(QString, name);
    QCOMPARE(ULogFullHandler::modeName(navState), name);
}

void ULogParserTest::arrayFieldsPerElement_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("plottable");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("last");
    QTest::newRow("quaternion") << "vehicle_attitude.q[3]" << true << true << 0.0 << 1.125;
    QTest::newRow("quaternion, first element") << "vehicle_attitude.q[0]" << true << true << 1.0 << 1.0;
    QTest::newRow("field after an array") << "vehicle_attitude.rollspeed" << true << true << 0.0 << 9.0;
    QTest::newRow("gyro") << "sensor_combined.gyro_rad[0]" << true << true << 0.0 << 4.5;
    QTest::newRow("accelerometer") << "sensor_combined.accelerometer_m_s2[2]" << true << true << -9.75 << -0.75;
    QTest::newRow("motor output, last channel") << "actuator_outputs.output[15]" << true << true << 1150.0 << 1159.0;
    QTest::newRow("RC input, unsigned 16 bit") << "input_rc.values[17]" << true << true << 1517.0 << 1526.0;
    QTest::newRow("bool array") << "input_rc.failsafe[1]" << true << true << 0.0 << 1.0;
    QTest::newRow("text stays whole") << "input_rc.label" << true << false << 0.0 << 0.0;
    QTest::newRow("long array stays whole") << "sensor_combined.raw" << true << false << 0.0 << 0.0;
    QTest::newRow("long array: no elements") << "sensor_combined.raw[0]" << false << false << 0.0 << 0.0;
    QTest::newRow("expanded array: no whole name") << "vehicle_attitude.q" << false << false << 0.0 << 0.0;
}

void ULogParserTest::arrayFieldsPerElement()
{
    QFETCH(QString, series);
    QFETCH(bool, listed);
    QFETCH(bool, plottable);
    QFETCH(double, first);
    QFETCH(double, last);
    const LogParseResult r = ULogParser::parseFile(save(arrayLog()));
    QVERIFY2(r.success, qPrintable(r.errorMessage));
    QCOMPARE(r.availableFields.contains(series), listed);
    QCOMPARE(r.plottableFields.contains(series), plottable);
    const QList<QPointF> samples = r.fieldData.value(series);
    if (!plottable) {
        QVERIFY(samples.isEmpty());
        return;
    }
    QCOMPARE(samples.size(), 10);
    QCOMPARE(samples.first(), QPointF(1.0, first));
    QCOMPARE(samples.last(), QPointF(1.9, last));
}

void ULogParserTest::nestedFieldsByPath_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<bool>("plottable"); // and listed; else neither, or only listed when whole
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("last");
    QTest::newRow("current latitude") << "position_setpoint_triplet.current.lat" << true << 48.0 << 50.0;
    QTest::newRow("next altitude") << "position_setpoint_triplet.next.alt" << true << 200.0 << 204.0;
    QTest::newRow("previous time stamp") << "position_setpoint_triplet.previous.timestamp" << true << 500000.0 << 4500000.0;
    QTest::newRow("bool in the last record") << "position_setpoint_triplet.next.valid" << true << 0.0 << 0.0;
    QTest::newRow("element of a record array") << "esc_status.esc[1].esc_rpm" << true << -2000.0 << -2004.0;
    QTest::newRow("first element's float") << "esc_status.esc[0].esc_voltage" << true << 16.0 << 16.0;
    QTest::newRow("field beside the records") << "esc_status.esc_count" << true << 2.0 << 2.0;
    QTest::newRow("the record itself") << "position_setpoint_triplet.current" << false << 0.0 << 0.0;
    QTest::newRow("padding inside a record") << "position_setpoint_triplet.current._padding0" << false << 0.0 << 0.0;
    QTest::newRow("long record array: no elements") << "esc_log.many[0].esc_rpm" << false << 0.0 << 0.0;
}

void ULogParserTest::nestedFieldsByPath()
{
    QFETCH(QString, series);
    QFETCH(bool, plottable);
    QFETCH(double, first);
    QFETCH(double, last);
    const LogParseResult r = ULogParser::parseFile(save(nestedLog()));
    QVERIFY2(r.success, qPrintable(r.errorMessage));
    QCOMPARE(r.availableFields.contains(series), plottable);
    QCOMPARE(r.plottableFields.contains(series), plottable);
    QVERIFY(r.availableFields.contains("esc_log.many")); // a long array of records is listed whole
    const QList<QPointF> samples = r.fieldData.value(series);
    if (!plottable) {
        QVERIFY(samples.isEmpty());
        return;
    }
    QCOMPARE(samples.size(), 5);
    QCOMPARE(samples.first(), QPointF(1.0, first));
    QCOMPARE(samples.last(), QPointF(5.0, last));
}

// A format may nest arrays of records in arrays of records: 32 to the fourth power fields are a
// million series, for one byte of payload. Past the bounds they are listed whole.
void ULogParserTest::recordsNestedBeyondBoundsAreListed()
{
    ULogWriter writer;
    writer.start(900000);
    writer.format("l4:uint8_t v;");
    writer.format("l3:l4[32] d;");
    writer.format("l2:l3[32] c;");
    writer.format("l1:l2[32] b;");
    writer.format("deep:uint64_t timestamp;l1[32] a;");
    writer.format("l7:uint8_t v;");
    writer.format("l6:l7 g;");
    writer.format("l5:l6 f;");
    writer.format("chain:uint64_t timestamp;l5 e;");
    writer.subscribe(0, 1, "deep");
    writer.subscribe(0, 2, "chain");
    writer.data(1, W::le<quint64>(1000000) + QByteArray(8, '\1'));
    writer.data(2, W::le<quint64>(1000000) + QByteArray(1, '\2'));
    const LogParseResult r = ULogParser::parseFile(save(writer.bytes()));
    QVERIFY2(r.success, qPrintable(r.errorMessage));
    QVERIFY2(r.availableFields.size() < 2 * ULogFullHandler::kMaxNestedFieldsPerTopic, qPrintable(QString::number(r.availableFields.size())));
    QVERIFY(r.plottableFields.contains("deep.a[0].b[0].c[0].d[0].v"));
    QVERIFY(r.availableFields.contains("deep.a[31].b"));
    QCOMPARE(r.fieldData.value("chain.e.f.g.v"), QList<QPointF>{QPointF(1.0, 2.0)});
}

void ULogParserTest::damagedDefinitions_data()
{
    QTest::addColumn<QByteArray>("marker");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("everyOccurrence");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::addColumn<int>("maxWarnings");

    const QStringList all{"actuator_outputs.output[0]", "input_rc.values[0]", "sensor_combined.gyro_rad[0]",
                          "vehicle_attitude.q[0]", "vehicle_attitude.rollspeed"};
    const QString unreadable = QStringLiteral("The log's message definitions are damaged or missing: none of its data can be read");
    QTest::newRow("intact") << QByteArray() << 0 << 0 << false << QString() << all << QStringList() << 0;
    // "flo`t": the first format in name order no longer resolves; every other topic still reads.
    QTest::newRow("type name in the first definition")
        << QByteArray("float[16] output") << 3 << 0x01 << false << QString() << all.mid(1)
        << QStringList({"actuator_outputs.output[0]", "actuator_outputs.noutputs"}) << 1;
    // float[6] q: the format outgrows its payload; what fits still reads, with one warning.
    QTest::newRow("array length in a definition")
        << QByteArray("float[4] q") << 6 << 0x02 << false << QString()
        << QStringList({"vehicle_attitude.q[0]", "vehicle_attitude.q[3]", "input_rc.values[0]"})
        << QStringList({"vehicle_attitude.q[5]", "vehicle_attitude.rollspeed"}) << 1;
    // 256 bytes more: the first definition swallows the others.
    QTest::newRow("size of the first definition")
        << QByteArray("actuator_outputs:") << -2 << 0x01 << false << unreadable << QStringList() << all << 2;
    QTest::newRow("every definition damaged")
        << QByteArray("uint64_t timestamp;") << 0 << 0x01 << true << unreadable << QStringList() << all << 4;
    QTest::newRow("size past the end of the file")
        << QByteArray("actuator_outputs:") << -2 << 0x80 << false << "ULog file header is incomplete or corrupt"
        << QStringList() << all << 0;
}

void ULogParserTest::damagedDefinitions()
{
    QFETCH(QByteArray, marker);
    QFETCH(int, offset);
    QFETCH(int, mask);
    QFETCH(bool, everyOccurrence);
    QFETCH(QString, error);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    QFETCH(int, maxWarnings);

    // Forty data messages: a warning per message shows.
    const QByteArray log = arrayLog();
    const QByteArray damaged = flipped(log, marker, offset, uint8_t(mask), everyOccurrence);
    QVERIFY(marker.isEmpty() || damaged != log);

    WarningCounter counter;
    const LogParseResult r = ULogParser::parseFile(save(damaged));
    const int warnings = WarningCounter::count();
    QCOMPARE(r.errorMessage, error);
    QCOMPARE(r.success, error.isEmpty());
    QVERIFY2(warnings <= maxWarnings, qPrintable(QString::number(warnings)));
    for (const QString &name : present) {
        QVERIFY2(r.plottableFields.contains(name), qPrintable(name));
        QCOMPARE(r.fieldData.value(name).size(), 10);
    }
    for (const QString &name : absent) {
        QVERIFY2(!r.plottableFields.contains(name), qPrintable(name));
    }
    if (!present.isEmpty()) {
        QCOMPARE(r.fieldData.value("vehicle_attitude.q[3]").last(), QPointF(1.9, 1.125));
    }
}

void ULogParserTest::outlyingTimestamps_data()
{
    QTest::addColumn<QList<double>>("times");
    QTest::addColumn<QList<double>>("kept");

    // Every message is kept; one whose time cannot be trusted is shown at the time of the
    // message before it in the file (the log's start, 0.5 s, before the first).
    // A flipped byte 6 of a timestamp adds 2^48 us, about 281 million seconds.
    const double flip = double(1ULL << 48) / 1e6;
    QTest::newRow("intact") << QList<double>{1, 2, 3, 4} << QList<double>{1, 2, 3, 4};
    QTest::newRow("flipped in the middle") << QList<double>{1, 2, 3 + flip, 4, 5} << QList<double>{1, 2, 2, 4, 5};
    QTest::newRow("flipped in the first message") << QList<double>{1 + flip, 2, 3} << QList<double>{0.5, 2, 3};
    QTest::newRow("flipped in the last message") << QList<double>{1, 2, 3 + flip} << QList<double>{1, 2, 2};
    QTest::newRow("two flips, far apart") << QList<double>{1, 2 + flip, 3 + 2 * flip, 4} << QList<double>{1, 1, 1, 4};
    QTest::newRow("a jump the next message confirms") << QList<double>{1, 2, 500, 501, 502} << QList<double>{1, 2, 500, 501, 502};
    QTest::newRow("a small step ahead") << QList<double>{1, 50, 51} << QList<double>{1, 50, 51};
    // A series stays in ascending time: what goes back in its topic stays where the file has it.
    QTest::newRow("backwards") << QList<double>{5, 6, 0.5, 7} << QList<double>{5, 6, 6, 7};
    QTest::newRow("a zero time after the last") << QList<double>{20, 22.56, 0} << QList<double>{20, 22.56, 22.56};
    QTest::newRow("equal times") << QList<double>{1, 1, 2} << QList<double>{1, 1, 2};
    QTest::newRow("a jump confirmed by a message before it") << QList<double>{1, 2, 1000, 990, 1001}
                                                             << QList<double>{1, 2, 1000, 1000, 1001};
}

void ULogParserTest::outlyingTimestamps()
{
    QFETCH(QList<double>, times);
    QFETCH(QList<double>, kept);
    ULogWriter writer;
    writer.start(500000);
    writer.format("vehicle_attitude:uint64_t timestamp;float rollspeed;");
    writer.subscribe(0, 1, "vehicle_attitude");
    for (int i = 0; i < times.size(); ++i) {
        writer.data(1, W::le<quint64>(quint64(std::llround(times.at(i) * 1e6))) + W::le<float>(float(i)));
    }
    const LogParseResult r = ULogParser::parseFile(save(writer.bytes()));
    QVERIFY2(r.success, qPrintable(r.errorMessage));
    QList<double> stored;
    for (const QPointF &sample : r.fieldData.value("vehicle_attitude.rollspeed")) {
        stored.append(sample.x());
    }
    QCOMPARE(stored, kept);
    QCOMPARE(r.sampleCount, kept.size());
    QCOMPARE(r.minTimestamp, *std::min_element(kept.cbegin(), kept.cend()));
    QCOMPARE(r.maxTimestamp, *std::max_element(kept.cbegin(), kept.cend()));
}

// A topic published with a time from another clock (a mission kept from an earlier boot)
// is still read: its one message sits where the file has it, the log's range stays its own.
void ULogParserTest::topicWithAnotherClockIsKept()
{
    ULogWriter writer;
    writer.start(500000);
    writer.format("vehicle_attitude:uint64_t timestamp;float rollspeed;");
    writer.format("mission:uint64_t timestamp;uint16_t count;");
    writer.subscribe(0, 1, "vehicle_attitude");
    writer.subscribe(0, 2, "mission");
    const auto attitude = [&writer](double t) { writer.data(1, W::le<quint64>(quint64(t * 1e6)) + W::le<float>(0.25f)); };
    attitude(1);
    attitude(2);
    writer.data(2, W::le<quint64>(quint64(86400) * 1000000) + W::le<quint16>(12));
    attitude(3);
    const LogParseResult r = ULogParser::parseFile(save(writer.bytes()));
    QVERIFY2(r.success, qPrintable(r.errorMessage));
    QVERIFY(r.plottableFields.contains("mission.count"));
    QCOMPARE(r.fieldData.value("mission.count"), QList<QPointF>{QPointF(2, 12)});
    QCOMPARE(r.sampleCount, 4);
    QCOMPARE(r.minTimestamp, 1.0);
    QCOMPARE(r.maxTimestamp, 3.0);
}

void ULogParserTest::progressPerSlice()
{
    ULogWriter writer = px4Log();
    while (writer.size() < 200000) {
        writer.data(2, stamp(20) + W::le<float>(0.5f) + QByteArray("\1abcd", 5) + W::le<qint16>(1) + W::le<qint16>(2));
    }
    QList<float> progress;
    const LogParseResult r = ULogParser::parseFile(save(writer.bytes()), [&](float f) { progress.append(f); });
    QVERIFY(r.success);
    QCOMPARE(progress.size(), int((writer.size() + 65535) / 65536));
    QCOMPARE(progress.last(), 1.0f);
    QVERIFY(std::is_sorted(progress.cbegin(), progress.cend()));
}

void ULogParserTest::cancelReturnsWithoutError()
{
    ULogWriter writer = px4Log();
    while (writer.size() < 200000) {
        writer.data(1, status(20, 1, 1));
    }
    auto cancel = std::make_shared<std::atomic_bool>(false);
    const LogParseResult r = ULogParser::parseFile(save(writer.bytes()), [&](float) { cancel->store(true); }, cancel);
    QVERIFY(!r.success);
    QVERIFY(r.errorMessage.isEmpty());
    QVERIFY(r.sampleCount > 0);
    QVERIFY(r.sampleCount < int(200000 / 23));
}

void ULogParserTest::failureTexts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty") << QByteArray() << "File is empty";
    QTest::newRow("three bytes") << QByteArray("ULo") << "File does not appear to be a ULog file (invalid header)";
    QTest::newRow("DataFlash") << QByteArray("\xA3\x95\x80\x80\x59", 5) << "File does not appear to be a ULog file (invalid header)";
    QTest::newRow("cut in the file header") << ULogWriter().header().bytes().left(12) << "Not enough data to read file magic";
    QTest::newRow("wrong magic") << QByteArray("ULog\x02\x12\x35").append(QByteArray(60, '\0'))
                                 << "Invalid file format (incorrect header bytes)";
    QTest::newRow("header only") << ULogWriter().header().bytes() << "ULog file header is incomplete or corrupt";
    QTest::newRow("cut in the definitions") << px4Log().bytes().left(300) << "ULog file header is incomplete or corrupt";
    QTest::newRow("unknown incompatible flag") << ULogWriter().header().flagBits(4).logging('6', 0, "x").bytes()
                                               << "Unknown incompatible flag set: cannot parse the log";
}

void ULogParserTest::failureTexts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    const QString path = save(bytes);
    const LogParseResult r = ULogParser::parseFile(path);
    QVERIFY(!r.success);
    QCOMPARE(r.errorMessage, error);
    // The user reads it in the interface's language, the reader's own texts too.
    QTranslator ukrainian;
    QVERIFY(ukrainian.load(QDir(qEnvironmentVariable("ZVR_BINARY_DIR")).filePath(QStringLiteral("translations/zvr_source_uk_UA.qm"))));
    QCoreApplication::installTranslator(&ukrainian);
    const QString translated = ULogParser::parseFile(path).errorMessage;
    QCoreApplication::removeTranslator(&ukrainian);
    QVERIFY2(translated != error, qPrintable(translated));
    QCOMPARE(ULogParser::parseFile(_logs.path("missing.ulg")).errorMessage, QStringLiteral("Failed to open file"));
}

void ULogParserTest::damagedCopiesNeverCrash()
{
    ULogWriter writer = px4Log();
    for (int i = 0; i < 40; ++i) {
        writer.data(1, status(11 + i, uint8_t(i % 5), 1));
        writer.logging(char('0' + i % 8), quint64(i) * 1000, "text");
    }
    QRandomGenerator random(208);
    // The second log brings arrays and the timestamp gate to damage.
    for (const QByteArray &log : {writer.bytes(), arrayLog()}) {
        for (int round = 0; round < 3000; ++round) {
            const QByteArray damaged = LogFileFixture::damaged(log, round, random);
            const LogParseResult r = ULogParser::parseFile(save(damaged));
            QVERIFY(r.success || !r.errorMessage.isEmpty());
            // With the file header's time intact, no damaged timestamp stretches the range.
            if (damaged.mid(8, 8) == log.mid(8, 8)) {
                QVERIFY2(r.maxTimestamp < 1e6, qPrintable(QStringLiteral("round %1: %2 s").arg(round).arg(r.maxTimestamp)));
            }
            _logs.removeLast();
        }
    }
}

QTEST_GUILESS_MAIN(ULogParserTest)
#include "ULogParserTest.moc"
