#include "LogFileFixture.h"
#include "LogFileParser.h"
#include "LogViewerTestLogs.h"

#include <QtTest/QTest>

#include <cmath>

using namespace LogViewerTestLogs;

namespace {

QList<QPointF> pointsOf(const QVariantList &list)
{
    QList<QPointF> points;
    for (const QVariant &v : list) {
        points.append(v.toPointF());
    }
    return points;
}

QList<QPointF> evenlySpaced(int count, double step)
{
    QList<QPointF> samples;
    for (int i = 0; i < count; ++i) {
        samples.append({i * step, std::sin(i * 0.1)});
    }
    return samples;
}

} // namespace

// The queries charts, read-outs and the map run against a loaded log. The logs are written
// as DataFlash files, so times pass through the decoder as microseconds.
class LogQueriesTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(_logs.isValid()); }
    void decimation_data();
    void decimation();
    void bucketKeepsEndsAndExtremes();
    void valueAtTies_data();
    void valueAtTies();
    void minMaxSkipsNaN();
    void modesAndColours();
    void eventsWindow_data();
    void eventsWindow();
    void gpsFallthrough_data();
    void gpsFallthrough();
    void noGps();

private:
    LogFileParser *load(const QByteArray &bytes)
    {
        _parser = std::make_unique<LogFileParser>();
        const QString path = _logs.save(bytes);
        return !path.isEmpty() && _parser->parseFile(path) ? _parser.get() : nullptr;
    }

    LogFileFixture _logs{QStringLiteral("bin")};
    std::unique_ptr<LogFileParser> _parser;
};

void LogQueriesTest::decimation_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<double>("minX");
    QTest::addColumn<double>("maxX");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("expected"); // -1: reduced to at most 4 per pixel

    QTest::newRow("800 on 200 px come whole") << 800 << 0.0 << 79.9 << 200 << 800;
    QTest::newRow("801 on 200 px are reduced") << 801 << 0.0 << 80.0 << 200 << -1;
    QTest::newRow("range inside the log") << 1000 << 10.0 << 19.95 << 200 << 100;
    QTest::newRow("range after the log") << 100 << 20.0 << 30.0 << 200 << 0;
    QTest::newRow("empty range") << 100 << 5.0 << 5.0 << 200 << 0;
    QTest::newRow("no pixels") << 100 << 0.0 << 10.0 << 0 << 0;
}

void LogQueriesTest::decimation()
{
    QFETCH(int, samples);
    QFETCH(double, minX);
    QFETCH(double, maxX);
    QFETCH(int, pixels);
    QFETCH(int, expected);

    LogFileParser *parser = load(valueLog(evenlySpaced(samples, 0.1)));
    QVERIFY(parser);
    const QList<QPointF> out = pointsOf(parser->fieldSamplesFiltered("VAL.V", minX, maxX, pixels));
    if (expected >= 0) {
        QCOMPARE(out.size(), expected);
    } else {
        QVERIFY(out.size() <= 4 * pixels);
        QVERIFY(out.size() > pixels);
        // In time order, the ends kept, every point a real sample.
        QCOMPARE(out.constFirst().x(), minX);
        QCOMPARE(out.constLast().x(), maxX);
        QVERIFY(std::is_sorted(out.cbegin(), out.cend(), [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); }));
    }
    QVERIFY(parser->fieldSamplesFiltered("NO.Field", minX, maxX, pixels).isEmpty());
}

// One pixel column: the first sample is its lowest, the last its highest, the spike survives.
void LogQueriesTest::bucketKeepsEndsAndExtremes()
{
    LogFileParser *parser = load(valueLog({{0.0, -1.0}, {0.1, 0.0}, {0.2, 0.5}, {0.3, 0.2}, {0.4, 2.0}}));
    QVERIFY(parser);
    QCOMPARE(pointsOf(parser->fieldSamplesFiltered("VAL.V", 0.0, 0.4, 1)), QList<QPointF>({{0.0, -1.0}, {0.4, 2.0}}));

    parser = load(valueLog({{0.0, 0.0}, {0.1, 5.0}, {0.2, -5.0}, {0.3, 1.0}, {0.4, 1.0}}));
    QVERIFY(parser);
    QCOMPARE(pointsOf(parser->fieldSamplesFiltered("VAL.V", 0.0, 0.4, 1)),
             QList<QPointF>({{0.0, 0.0}, {0.1, 5.0}, {0.2, -5.0}, {0.4, 1.0}}));
}

void LogQueriesTest::valueAtTies_data()
{
    QTest::addColumn<double>("time");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("latitude");

    // Samples at 1 s and 2 s: the value keeps the earlier at midway, the coordinate the later.
    QTest::newRow("before the log") << 0.0 << 10.0 << 47.0;
    QTest::newRow("midway") << 1.5 << 10.0 << 48.0;
    QTest::newRow("nearer the later") << 1.6 << 20.0 << 48.0;
    QTest::newRow("nearer the earlier") << 1.4 << 10.0 << 47.0;
    QTest::newRow("after the log") << 9.0 << 20.0 << 48.0;
}

void LogQueriesTest::valueAtTies()
{
    QFETCH(double, time);
    QFETCH(double, value);
    QFETCH(double, latitude);

    DataFlashLogWriter writer = dataFlashLog();
    writer.record(kValueType, {us(1), 10.0}).record(kValueType, {us(2), 20.0});
    writer.record(kGpsType, {us(1), 3, e7(47), e7(8), 400.0}).record(kGpsType, {us(2), 3, e7(48), e7(9), 410.0});
    LogFileParser *parser = load(writer.bytes());
    QVERIFY(parser);
    QCOMPARE(parser->fieldValueAt("VAL.V", time), value);
    QVERIFY(std::isnan(parser->fieldValueAt("NO.Field", time)));
    QVERIFY(parser->gpsCoordAt(time).isEmpty()); // no path searched yet
    QCOMPARE(parser->gpsPath().size(), 2);
    const QVariantMap coord = parser->gpsCoordAt(time);
    QVERIFY(std::abs(coord.value("latitude").toDouble() - latitude) < 1e-6);
    QVERIFY(std::abs(coord.value("longitude").toDouble() - (latitude - 39.0)) < 1e-6);
}

void LogQueriesTest::minMaxSkipsNaN()
{
    LogFileParser *parser = load(valueLog({{1, 3.0}, {2, qQNaN()}, {3, -2.0}, {4, 7.5}}));
    QVERIFY(parser);
    QCOMPARE(parser->fieldMinMax("VAL.V"), QVariantMap({{"min", -2.0}, {"max", 7.5}}));
    QVERIFY(parser->fieldMinMax("NO.Field").isEmpty());
    QCOMPARE(parser->fieldSamples("VAL.V").size(), 4);

    parser = load(valueLog({{1, qQNaN()}}));
    QVERIFY(parser);
    const QVariantMap none = parser->fieldMinMax("VAL.V");
    QVERIFY(none.value("min").toDouble() > none.value("max").toDouble()); // read as no range
}

void LogQueriesTest::modesAndColours()
{
    // Thirteen distinct Copter modes, one per second from 0 s, then a value at 26 s.
    const QList<int> modes{0, 1, 2, 3, 4, 5, 6, 7, 9, 11, 13, 14, 15};
    DataFlashLogWriter writer = dataFlashLog();
    for (int i = 0; i < modes.size(); ++i) {
        writer.record(2, {us(i * 2), modes.at(i), modes.at(i)});
    }
    writer.record(kValueType, {us(26), 0.0});
    LogFileParser *parser = load(writer.bytes());
    QVERIFY(parser);
    QCOMPARE(parser->modeNames().size(), 13);

    const QString first = parser->modeNames().at(0);
    const QString second = parser->modeNames().at(1);
    QCOMPARE(parser->modeAt(0.0), first);
    QCOMPARE(parser->modeAt(2.0), first); // a shared bound belongs to the earlier segment
    QCOMPARE(parser->modeAt(2.5), second);
    QCOMPARE(parser->modeAt(26.0), parser->modeNames().at(12));
    QVERIFY(parser->modeAt(30.0).isNull());
    QVERIFY(parser->modeAt(-1.0).isNull());

    QCOMPARE(parser->modeColor(first), QStringLiteral("#E53935"));
    QCOMPARE(parser->modeColor(second), QStringLiteral("#FB8C00"));
    QCOMPARE(parser->modeColor(parser->modeNames().at(12)), parser->modeColor(first));
    QCOMPARE(parser->modeColor(parser->modeNames().at(11)), QStringLiteral("#546E7A"));
    QCOMPARE(parser->modeColor("Not in this log"), QStringLiteral("#E53935"));
}

void LogQueriesTest::eventsWindow_data()
{
    QTest::addColumn<double>("time");
    QTest::addColumn<double>("threshold");
    QTest::addColumn<QList<double>>("times");

    QTest::newRow("negative threshold: only exact") << 5.0 << -5.0 << QList<double>{5.0};
    QTest::newRow("NaN threshold: only exact") << 5.0 << qQNaN() << QList<double>{5.0};
    QTest::newRow("both bounds included") << 5.0 << 1.0 << QList<double>{4.0, 5.0, 6.0};
    QTest::newRow("nothing near") << 8.0 << 0.5 << QList<double>{};
    QTest::newRow("wide") << 5.0 << 100.0 << QList<double>{1.0, 4.0, 5.0, 6.0, 6.5};
}

void LogQueriesTest::eventsWindow()
{
    QFETCH(double, time);
    QFETCH(double, threshold);
    QFETCH(QList<double>, times);

    DataFlashLogWriter writer = dataFlashLog();
    for (double t : {1.0, 4.0, 5.0, 6.0, 6.5}) {
        writer.record(4, {us(t), 10});
    }
    LogFileParser *parser = load(writer.bytes());
    QVERIFY(parser);
    QList<double> found;
    for (const QVariant &event : parser->eventsNear(time, threshold)) {
        found.append(event.toMap().value("time").toDouble());
        QCOMPARE(event.toMap().value("type").toString(), QStringLiteral("event"));
    }
    QCOMPARE(found, times);
}

// GPS without a 3-D fix yields nothing; the search goes on to GPS2, then POS.
void LogQueriesTest::gpsFallthrough_data()
{
    QTest::addColumn<int>("gpsStatus");
    QTest::addColumn<int>("gps2Status");
    QTest::addColumn<QString>("altitudeField");
    QTest::addColumn<double>("latitude");

    QTest::newRow("GPS with a fix") << 3 << 3 << "GPS.Alt" << 47.0;
    QTest::newRow("GPS without, GPS2 with") << 2 << 4 << "GPS2.Alt" << 46.0;
    QTest::newRow("neither, POS") << 1 << 0 << "POS.Alt" << 45.0;
}

void LogQueriesTest::gpsFallthrough()
{
    QFETCH(int, gpsStatus);
    QFETCH(int, gps2Status);
    QFETCH(QString, altitudeField);
    QFETCH(double, latitude);

    DataFlashLogWriter writer = dataFlashLog();
    for (int i = 0; i < 3; ++i) {
        writer.record(kGpsType, {us(i), gpsStatus, e7(47 + i * 0.001), e7(8), 400.0});
        writer.record(kGps2Type, {us(i), gps2Status, e7(46 + i * 0.001), e7(8), 400.0});
        writer.record(kPosType, {us(i), e7(45 + i * 0.001), e7(8), 400.0});
    }
    // Out of range and no-fix points are dropped wherever they come.
    writer.record(kPosType, {us(3), e7(0), e7(0), 400.0});
    writer.record(kPosType, {us(4), e7(95), e7(8), 400.0});
    LogFileParser *parser = load(writer.bytes());
    QVERIFY(parser);
    const QVariantList path = parser->gpsPath();
    QCOMPARE(path.size(), 3);
    QVERIFY(std::abs(path.at(0).toMap().value("latitude").toDouble() - latitude) < 1e-6);
    QCOMPARE(parser->gpsAltitudeFieldName(), altitudeField);
    QVERIFY(std::abs(parser->gpsCoordAt(0.0).value("latitude").toDouble() - latitude) < 1e-6);
}

void LogQueriesTest::noGps()
{
    LogFileParser *parser = load(valueLog({{1, 1.0}, {2, 2.0}}));
    QVERIFY(parser);
    QVERIFY(parser->gpsPath().isEmpty());
    QVERIFY(parser->gpsAltitudeFieldName().isNull());
    QVERIFY(parser->gpsCoordAt(1.0).isEmpty());
    QVERIFY(parser->modeAt(1.0).isNull());
    QVERIFY(parser->eventsNear(1.0, 10.0).isEmpty());
}

QTEST_GUILESS_MAIN(LogQueriesTest)
#include "LogQueriesTest.moc"
