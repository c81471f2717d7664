#include "APMDataFlashLogParser.h"
#include "DataFlashLogWriter.h"
#include "DataFlashParser.h"
#include "LogFileFixture.h"
#include "TestWait.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThreadPool>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>

namespace {

// Every parse worker has ended and the watchers' queued signals have arrived.
void drainParseWorkers()
{
    QThreadPool::globalInstance()->waitForDone();
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

// A Plane log with every record kind both decoders treat specially, and one without time.
QByteArray planeLog()
{
    DataFlashLogWriter writer;
    writer.standardFormats();
    writer.fmt(6, "ATT", "QffB", "TimeUS,Roll,Pitch,Flags");
    writer.fmt(7, "BARO", "IfnH", "TimeMS,Alt,Id,Health");
    writer.fmt(8, "UNIT", "BZ", "Id,Label"); // no time
    writer.record(8, {1, QByteArray("m")});
    writer.record(2, {qulonglong(500000), 0, 0}); // before the banner: numbered
    writer.record(1, {qulonglong(1000000), QByteArray("ArduPlane V4.5.1 (abc)")});
    writer.record(5, {qulonglong(1100000), QByteArray("TRIM_ARSPD_CM"), 1200.0});
    writer.record(2, {qulonglong(2000000), 10, 10});
    for (int i = 0; i < 20; ++i) {
        writer.record(6, {qulonglong(2000000 + i * 100000), i * 0.1, -i * 0.1, i % 2});
        writer.record(7, {3000 + i * 50, 100.0 + i, QByteArray("B1"), 1});
    }
    writer.record(3, {qulonglong(3000000), 3, 4});
    writer.record(3, {qulonglong(3100000), 4, 1});
    writer.record(4, {qulonglong(3200000), 10});
    writer.record(2, {qulonglong(4000000), 11, 11});
    writer.record(6, {qulonglong(5000000), 1.0, 1.0, 0});
    return writer.bytes();
}

QVariantList withoutErrors(const QVariantList &events)
{
    QVariantList kept;
    for (const QVariant &event : events) {
        if (event.toMap().value("type") != QLatin1String("error")) {
            kept.append(event);
        }
    }
    return kept;
}

} // namespace

class APMDataFlashLogParserTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void agreesWithViewerDecoder();
    void modesNamedWithoutBanner();
    void errorTexts();
    void onlyLatestAsyncRequestIsTaken();
    void failures_data();
    void failures();
    void logWithoutTimeKeepsRange();
    void lookupsByTime();
    void asyncThenSyncAndClear();

private:
    QString save(const QByteArray &bytes) { return _logs.save(bytes); }
    LogFileFixture _logs{QStringLiteral("bin")};
};

void APMDataFlashLogParserTest::init()
{
    QVERIFY(_logs.isValid());
}

void APMDataFlashLogParserTest::agreesWithViewerDecoder()
{
    const QString path = save(planeLog());
    const LogParseResult viewer = DataFlashParser::parseFile(path);
    QVERIFY(viewer.success);
    APMDataFlashLogParser parser;
    QVERIFY(parser.parseFile(path));
    QVERIFY(parser.parseComplete());

    QCOMPARE(parser.availableFields(), viewer.availableFields);
    QCOMPARE(parser.plottableFields(), viewer.plottableFields);
    for (const QString &field : viewer.plottableFields) {
        QCOMPARE(parser.fieldSeries(field), viewer.fieldData.value(field));
    }
    QCOMPARE(parser.messages(), viewer.messages);
    QCOMPARE(parser.modeSegments(), viewer.modeSegments);
    QCOMPARE(withoutErrors(parser.events()), withoutErrors(viewer.events));
    QCOMPARE(parser.detectedVehicleType(), QStringLiteral("ArduPlane"));
    QCOMPARE(parser.detectedVehicleType(), viewer.detectedVehicleType);
    QCOMPARE(parser.minTimestamp(), viewer.minTimestamp);
    QCOMPARE(parser.maxTimestamp(), viewer.maxTimestamp);
    QCOMPARE(parser.sampleCount(), viewer.sampleCount);
    QVERIFY(parser.modeSegments().size() == 3);

    // The listed differences: two parameter keys here, six in the viewer's record.
    QCOMPARE(parser.parameters(), QVariantList({QVariantMap{{"name", "TRIM_ARSPD_CM"}, {"value", 1200.0}}}));
    QCOMPARE(viewer.parameters.first().toMap().size(), 6);
}

// No MSG names the firmware; a parameter only planes have does, as in the viewer's decoder.
void APMDataFlashLogParserTest::modesNamedWithoutBanner()
{
    DataFlashLogWriter writer;
    writer.standardFormats();
    writer.fmt(6, "ATT", "QffB", "TimeUS,Roll,Pitch,Flags");
    writer.record(2, {qulonglong(500000), 5, 5});
    writer.record(5, {qulonglong(600000), QByteArray("TECS_CLMB_MAX"), 5.0});
    writer.record(2, {qulonglong(2000000), 10, 10});
    writer.record(6, {qulonglong(3000000), 0.0, 0.0, 0});
    const QString path = save(writer.bytes());
    APMDataFlashLogParser parser;
    QVERIFY(parser.parseFile(path));
    QCOMPARE(parser.detectedVehicleType(), QStringLiteral("ArduPlane"));
    QStringList modes;
    for (const QVariant &segment : parser.modeSegments()) {
        modes.append(segment.toMap().value("mode").toString());
    }
    QCOMPARE(modes, QStringList({"FBWA", "Auto"}));
    QCOMPARE(parser.events().first().toMap().value("description").toString(), QStringLiteral("Mode: FBWA"));
    const LogParseResult viewer = DataFlashParser::parseFile(path);
    QCOMPARE(parser.modeSegments(), viewer.modeSegments);
    QCOMPARE(parser.detectedVehicleType(), viewer.detectedVehicleType);
}

void APMDataFlashLogParserTest::errorTexts()
{
    APMDataFlashLogParser parser;
    QVERIFY(parser.parseFile(save(planeLog())));
    QVariantList errors;
    for (const QVariant &event : parser.events()) {
        if (event.toMap().value("type") == QLatin1String("error")) {
            errors.append(event.toMap().value("description"));
        }
    }
    QCOMPARE(errors, QVariantList({"Compass (3): Unhealthy (4)", "Optflow (4): Code 1 (1)"}));
}

void APMDataFlashLogParserTest::onlyLatestAsyncRequestIsTaken()
{
    DataFlashLogWriter other;
    other.fmt(128, "FMT", "BBnNZ", "Type,Length,Name,Format,Columns");
    other.fmt(6, "ATT", "Qf", "TimeUS,Roll");
    other.record(6, {qulonglong(9000000), 0.5});
    const QString first = save(planeLog());
    const QString second = save(other.bytes());

    APMDataFlashLogParser parser;
    QSignalSpy finished(&parser, &APMDataFlashLogParser::parseFileFinished);
    parser.parseFileAsync(first);
    parser.parseFileAsync(second);
    QVERIFY(TestWait::forSignals(finished));
    drainParseWorkers(); // the first request's watcher finishes too, and must stay silent
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().at(0).toString(), second);
    QCOMPARE(finished.first().at(1).toBool(), true);
    QVERIFY(parser.availableFields().contains("ATT.Roll"));
    QVERIFY(!parser.availableFields().contains("MSG.Message"));
    QCOMPARE(parser.minTimestamp(), 9.0);
}

void APMDataFlashLogParserTest::failures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty") << QByteArray() << "DataFlash file is empty";
    QTest::newRow("ULog") << QByteArray("ULog\x01\x12\x35\x01").append(QByteArray(100, '\0')) << "No valid FMT messages were found";
    QTest::newRow("missing") << QByteArray("missing") << "Failed to open DataFlash file";
}

void APMDataFlashLogParserTest::failures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);

    const QString path = bytes == "missing" ? _logs.path("missing.bin") : save(bytes);
    APMDataFlashLogParser parser;
    QSignalSpy finished(&parser, &APMDataFlashLogParser::parseFileFinished);
    QSignalSpy complete(&parser, &APMDataFlashLogParser::parseCompleteChanged);
    QTest::ignoreMessage(QtWarningMsg, qPrintable(error));
    parser.parseFileAsync(path);
    QVERIFY(TestWait::forSignals(finished));
    QCOMPARE(finished.first(), QVariantList({path, false, error}));
    QCOMPARE(parser.parseError(), error);
    QVERIFY(!parser.parseComplete());
    QCOMPARE(complete.size(), 0);
}

void APMDataFlashLogParserTest::logWithoutTimeKeepsRange()
{
    DataFlashLogWriter writer;
    writer.fmt(128, "FMT", "BBnNZ", "Type,Length,Name,Format,Columns");
    writer.fmt(8, "UNIT", "BZ", "Id,Label");
    writer.record(8, {1, QByteArray("m")});
    APMDataFlashLogParser parser;
    QSignalSpy range(&parser, &APMDataFlashLogParser::timeRangeChanged);
    QSignalSpy fields(&parser, &APMDataFlashLogParser::availableFieldsChanged);
    QSignalSpy count(&parser, &APMDataFlashLogParser::sampleCountChanged);
    QVERIFY(parser.parseFile(save(writer.bytes())));
    QCOMPARE(parser.minTimestamp(), -1.0);
    QCOMPARE(parser.maxTimestamp(), -1.0);
    QCOMPARE(range.size(), 0);
    QCOMPARE(fields.size(), 1);
    QCOMPARE(count.size(), 1);
    QCOMPARE(parser.sampleCount(), 3);
    QVERIFY(parser.plottableFields().isEmpty());
}

void APMDataFlashLogParserTest::lookupsByTime()
{
    APMDataFlashLogParser parser;
    QVERIFY(parser.parseFile(save(planeLog())));

    // ATT.Roll: 0.0 at 2.0 s, 0.1 at 2.1 s, ... 1.9 at 3.9 s, then 1.0 at 5.0 s.
    QCOMPARE(parser.fieldValueAt("ATT.Roll", 2.05), 0.0);          // halfway: the earlier sample
    QVERIFY(qAbs(parser.fieldValueAt("ATT.Roll", 2.07) - 0.1) < 1e-6);
    QCOMPARE(parser.fieldValueAt("ATT.Roll", 0.5), 0.0);           // before the first
    QCOMPARE(parser.fieldValueAt("ATT.Roll", 99.0), 1.0);          // after the last
    QVERIFY(std::isnan(parser.fieldValueAt("MSG.Message", 1.0))); // text: no series
    QVERIFY(std::isnan(parser.fieldValueAt("NOPE.X", 1.0)));
    const QVariantList samples = parser.fieldSamples("ATT.Roll");
    QCOMPARE(samples.size(), 21);
    QCOMPARE(samples.first().toPointF(), QPointF(2.0, 0.0));

    // Modes: numbered 0 from 0.5 s, 10 from 2 s, 11 from 4 s to the end at 5 s.
    const QString first = parser.modeSegments().at(0).toMap().value("mode").toString();
    const QString second = parser.modeSegments().at(1).toMap().value("mode").toString();
    QCOMPARE(parser.modeAt(2.0), first);  // a shared boundary: the earlier segment
    QCOMPARE(parser.modeAt(2.5), second);
    QCOMPARE(parser.modeAt(0.1), QString());
    QCOMPARE(parser.modeAt(6.0), QString());

    // Events: errors at 3.0 and 3.1 s, an event at 3.2 s.
    QCOMPARE(parser.eventsNear(3.1, -1.0).size(), 1); // a negative threshold: only exact times
    QCOMPARE(parser.eventsNear(3.1, -1.0).first().toMap().value("time").toDouble(), 3.1);
    QCOMPARE(parser.eventsNear(3.15, 0.06).size(), 2);
    QCOMPARE(parser.eventsNear(3.15, std::nan("")).size(), 0);
    QCOMPARE(parser.eventsNear(0.0, 100.0), parser.events());
}

void APMDataFlashLogParserTest::asyncThenSyncAndClear()
{
    const QString plane = save(planeLog());
    APMDataFlashLogParser parser;
    QSignalSpy finished(&parser, &APMDataFlashLogParser::parseFileFinished);

    // A synchronous parse after an asynchronous one makes the latter stale.
    parser.parseFileAsync(plane);
    QVERIFY(parser.parseFile(plane));
    drainParseWorkers();
    QCOMPARE(finished.size(), 0);
    QVERIFY(parser.parseComplete());

    // clear() during an asynchronous parse leaves it running: its result is still applied.
    parser.parseFileAsync(plane);
    parser.clear();
    QVERIFY(TestWait::forSignals(finished));
    QCOMPARE(finished.size(), 1);
    QVERIFY(parser.parseComplete());
    QCOMPARE(parser.detectedVehicleType(), QStringLiteral("ArduPlane"));
}

QTEST_GUILESS_MAIN(APMDataFlashLogParserTest)
#include "APMDataFlashLogParserTest.moc"
