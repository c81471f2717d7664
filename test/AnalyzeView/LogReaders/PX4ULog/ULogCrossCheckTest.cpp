#include "TestEnvironment.h"
#include "TestSourceTree.h"
#include "ULogParser.h"
#include "ULogWriter.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <cmath>

// Logs from our writer, read by @foxglove/ulog (an independent reader) and by our decoder:
// both must see the same samples, parameters, defaults, log messages and dropouts.
namespace {

using W = ULogWriter;

QByteArray crossCheckLog()
{
    ULogWriter writer;
    writer.start(42);
    // The independent reader wants a timestamp in every format, nested ones too.
    writer.format("esc:uint64_t timestamp;uint16_t rpm;int8_t temp;");
    writer.format("esc_status:uint64_t timestamp;uint8_t count;esc[2] escs;double voltage;uint8_t[3] _padding0;");
    writer.format("sensor_baro:uint64_t timestamp;float pressure;int64_t device;bool healthy;char[6] name;int16_t[2] raw;");
    writer.format("vehicle_status:uint64_t timestamp;uint8_t nav_state;uint8_t vehicle_type;");
    writer.format("vehicle_attitude:uint64_t timestamp;float[4] q;double[2] rates;uint8_t[48] blob;");
    writer.info("char[9] sys_name", "Zelvaro!!");
    writer.info("uint32_t ver_hw_rev", W::le<quint32>(3));
    writer.parameter("MPC_XY_VEL", 5.5f);
    writer.parameter("SYS_AUTOSTART", qint32(4001));
    writer.parameter("COM_DISARM", 2.0f);
    writer.parameterDefault(1, "float COM_DISARM", W::le<float>(2.0f));
    writer.parameterDefault(3, "int32_t CAL_ACC0_ID", W::le<qint32>(-7));
    writer.parameter("CAL_ACC0_ID", qint32(1234));
    writer.parameterDefault(3, "int32_t CAL_ACC0_ID", W::le<qint32>(0));
    writer.subscribe(0, 0, "esc_status");
    writer.subscribe(0, 1, "sensor_baro");
    writer.subscribe(1, 2, "sensor_baro");
    writer.subscribe(0, 3, "vehicle_status");
    writer.subscribe(0, 4, "vehicle_attitude");
    for (int i = 0; i < 50; ++i) {
        const quint64 t = 1000000ULL + quint64(i) * 100000ULL;
        QByteArray esc = W::le<quint64>(t) + QByteArray(1, 2);
        esc += W::le<quint64>(t) + W::le<quint16>(quint16(1000 + i)) + W::le<qint8>(qint8(20 - i));
        esc += W::le<quint64>(t) + W::le<quint16>(quint16(2000 + i)) + W::le<qint8>(qint8(-i));
        esc += W::le<double>(16.8 - i * 0.01) + QByteArray(3, '\0');
        writer.data(0, esc);
        const int instance = i % 2;
        writer.data(quint16(1 + instance), W::le<quint64>(t + 10) + W::le<float>(101325.0f - float(i) * 1.25f)
                                              + W::le<qint64>(qint64(1) << 40 | i) + QByteArray(1, char(i % 3 == 0))
                                              + QByteArray("baro\0\0", 6) + W::le<qint16>(qint16(-i)) + W::le<qint16>(qint16(i)));
        if (i % 5 == 0) {
            writer.data(4, W::le<quint64>(t + 15) + W::le<float>(1.0f) + W::le<float>(0.0f) + W::le<float>(-0.5f)
                               + W::le<float>(0.01f * float(i)) + W::le<double>(i * 0.5) + W::le<double>(-i * 0.25)
                               + QByteArray(48, char(i)));
        }
        if (i % 10 == 0) {
            writer.data(3, W::le<quint64>(t + 20) + QByteArray(1, char(i / 10)) + QByteArray(1, 1));
        }
        if (i == 20) {
            writer.logging('6', t + 30, "Takeoff detected");
            writer.taggedLogging('4', 5, t + 40, "Low battery");
            writer.dropout(120);
        }
        if (i == 30) {
            writer.taggedLogging('2', 9, t + 50, "Critical: landing");
            writer.sync();
        }
    }
    return writer.bytes();
}

} // namespace

class ULogCrossCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void independentReaderAgrees();
};

void ULogCrossCheckTest::independentReaderAgrees()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("crosscheck.ulg"));
    QVERIFY(ULogWriter().raw(crossCheckLog()).save(path));
    QVERIFY(QFile::exists(TestEnvironment::nodeModulesDir() + "/@foxglove/ulog/package.json"));

    QProcess node;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("NODE_PATH"), TestEnvironment::nodeModulesDir());
    node.setProcessEnvironment(environment);
    node.start(QStringLiteral(ZVR_NODE_EXECUTABLE), {zvrSourcePath(QStringLiteral("test/AnalyzeView/LogReaders/PX4ULog/ulog-crosscheck.js")), path});
    QVERIFY(node.waitForFinished(60000));
    QVERIFY2(node.exitStatus() == QProcess::NormalExit && node.exitCode() == 0, node.readAllStandardError().constData());
    const QJsonObject theirs = QJsonDocument::fromJson(node.readAllStandardOutput()).object();
    QVERIFY(!theirs.isEmpty());

    const LogParseResult ours = ULogParser::parseFile(path);
    QVERIFY2(ours.success, qPrintable(ours.errorMessage));

    // Samples: the same series, each with the same times and values.
    const QJsonObject series = theirs.value("series").toObject();
    QStringList names = series.keys();
    QCOMPARE(names, ours.plottableFields);
    for (const QString &name : names) {
        const QJsonArray samples = series.value(name).toArray();
        const QList<QPointF> mine = ours.fieldData.value(name);
        QCOMPARE(mine.size(), samples.size());
        for (int i = 0; i < samples.size(); ++i) {
            const QJsonArray sample = samples.at(i).toArray();
            QCOMPARE(mine.at(i).x(), sample.at(0).toDouble());
            QCOMPARE(mine.at(i).y(), sample.at(1).toDouble());
        }
    }
    QVERIFY(names.contains("sensor_baro[1].pressure"));
    QVERIFY(names.contains("esc_status.voltage"));
    QVERIFY(names.contains("vehicle_attitude.q[3]"));
    QVERIFY(names.contains("sensor_baro[1].raw[1]"));
    QVERIFY(names.contains("esc_status.escs[1].rpm"));

    // Parameters: their table keeps the last word per name, a value or a default.
    const QJsonObject parameters = theirs.value("parameters").toObject();
    QCOMPARE(parameters.size(), 4);
    for (auto it = parameters.constBegin(); it != parameters.constEnd(); ++it) {
        const QJsonObject entry = it.value().toObject();
        QVariantMap mine;
        for (const QVariant &parameter : ours.parameters) {
            if (parameter.toMap().value("name").toString() == it.key()) {
                mine = parameter.toMap();
            }
        }
        if (entry.value("defaultTypes").toInt() & 1) {
            QCOMPARE(mine.value("defaultValue").toDouble(), entry.value("value").toDouble());
        } else {
            QCOMPARE(mine.value("value").toDouble(), entry.value("value").toDouble());
            QCOMPARE(mine.value("hasDefault").toBool(), false);
        }
    }
    QCOMPARE(theirs.value("information").toObject().value("sys_name").toString(), QStringLiteral("Zelvaro!!"));

    // Log messages with their times, the warnings and errors among them, and the dropout.
    const QJsonArray logs = theirs.value("logs").toArray();
    QCOMPARE(ours.messages.size(), logs.size());
    int events = 0;
    for (int i = 0; i < logs.size(); ++i) {
        const QJsonArray log = logs.at(i).toArray();
        QCOMPARE(ours.messages.at(i).toMap().value("time").toDouble(), log.at(0).toDouble());
        QCOMPARE(ours.messages.at(i).toMap().value("text").toString(), log.at(2).toString());
        const int level = log.at(1).toInt(); // the level byte as stored: an ASCII digit
        QVERIFY(level >= '0' && level <= '7');
        events += level <= '4' ? 1 : 0;
    }
    QCOMPARE(ours.events.size(), events);
    const QJsonArray dropouts = theirs.value("dropouts").toArray();
    QCOMPARE(ours.dropouts.size(), dropouts.size());
    const QVariantMap dropout = ours.dropouts.first().toMap();
    QCOMPARE(dropout.value("end").toDouble() - dropout.value("start").toDouble(), dropouts.at(0).toDouble() / 1000.0);
}

QTEST_GUILESS_MAIN(ULogCrossCheckTest)
#include "ULogCrossCheckTest.moc"
