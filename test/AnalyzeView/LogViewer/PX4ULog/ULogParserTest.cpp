#include "LogFileFixture.h"
#include "ULogFullHandler.h"
#include "ULogParser.h"
#include "ULogWriter.h"

#include <QtTest/QTest>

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

    QCOMPARE(r.availableFields, QStringList({"no_time.count", "sensor_accel.id", "sensor_accel.ok", "sensor_accel.raw",
                                             "sensor_accel.x", "sensor_accel[1].id", "sensor_accel[1].ok",
                                             "sensor_accel[1].raw", "sensor_accel[1].x", "sensor_gps.lat",
                                             "sensor_gps.time_utc_usec", "vehicle_status.nav_state",
                                             "vehicle_status.vehicle_type"}));
    QCOMPARE(r.plottableFields, QStringList({"sensor_accel.ok", "sensor_accel.x", "sensor_accel[1].ok", "sensor_accel[1].x",
                                             "sensor_gps.lat", "sensor_gps.time_utc_usec", "vehicle_status.nav_state",
                                             "vehicle_status.vehicle_type"}));
    QCOMPARE(r.fieldData.value("sensor_accel.ok"), QList<QPointF>({{2.0, 1.0}}));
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
    const LogParseResult r = ULogParser::parseFile(save(bytes));
    QVERIFY(!r.success);
    QCOMPARE(r.errorMessage, error);
    QCOMPARE(ULogParser::parseFile(_logs.path("missing.ulg")).errorMessage, QStringLiteral("Failed to open file"));
}

void ULogParserTest::damagedCopiesNeverCrash()
{
    ULogWriter writer = px4Log();
    for (int i = 0; i < 40; ++i) {
        writer.data(1, status(11 + i, uint8_t(i % 5), 1));
        writer.logging(char('0' + i % 8), quint64(i) * 1000, "text");
    }
    const QByteArray log = writer.bytes();
    QRandomGenerator random(208);
    for (int round = 0; round < 3000; ++round) {
        const QByteArray damaged = LogFileFixture::damaged(log, round, random);
        const LogParseResult r = ULogParser::parseFile(save(damaged));
        QVERIFY(r.success || !r.errorMessage.isEmpty());
        _logs.removeLast();
    }
}

QTEST_GUILESS_MAIN(ULogParserTest)
#include "ULogParserTest.moc"
