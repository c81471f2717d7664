#include "LogFileFixture.h"
#include "LogFileParser.h"
#include "LogViewerTestLogs.h"
#include "TestWait.h"

#include <QtCore/QThreadPool>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>
#include <vector>

using namespace LogViewerTestLogs;

namespace {

// Lets every queued progress call and watcher signal of finished workers arrive.
void drainWorkers()
{
    QThreadPool::globalInstance()->waitForDone();
    // Each turn delivers what the one before queued.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A DataFlash log large enough that its decoder reports progress a few times.
QByteArray longValueLog(int records)
{
    DataFlashLogWriter writer = dataFlashLog();
    for (int i = 0; i < records; ++i) {
        writer.record(kValueType, {us(i * 0.01), double(i % 100)});
    }
    return writer.bytes();
}

QString unsupportedText(const QString &kind, const QString &path)
{
    return QStringLiteral("Unsupported file type (%1) for file '%2'. Expected .bin, .log, or .ulg.").arg(kind, path);
}

} // namespace

class LogFileParserTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(_dir.isValid()); }
    void decoderBySuffix_data();
    void decoderBySuffix();
    void asyncLoadReportsProgressOnce();
    void secondAsyncParseWins();
    void clearDuringParse();
    void syncParseCancelsAsync();
    void failures_data();
    void failures();
    void modeNamesAndIndex();
    void modesOfRoverAndSub_data();
    void modesOfRoverAndSub();
    void enrichmentByFirmware();
    void logWithoutTimes();
    void clearOnEmptyParserIsQuiet();

private:
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = _dir.path(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            return QString();
        }
        return path;
    }

    LogFileFixture _dir{QStringLiteral("bin")};
};

// Only the last suffix counts, lower-cased; the content is not looked at before the decoder.
void LogFileParserTest::decoderBySuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error"); // %1: the path; empty: loads

    const QByteArray dataFlash = valueLog({{1.0, 2.0}});
    const QByteArray ulog = flightULog(2);
    QTest::newRow(".BIN") << "upper.BIN" << dataFlash << "";
    QTest::newRow(".Log") << "mixed.Log" << dataFlash << "";
    QTest::newRow("a.b.ulg") << "a.b.ulg" << ulog << "";
    QTest::newRow(".ULG") << "upper.ULG" << ulog << "";
    QTest::newRow(".ulg.bin is DataFlash") << "twice.ulg.bin" << ulog
                                           << "File does not appear to be a DataFlash log (invalid header)";
    QTest::newRow("no suffix") << "nosuffix" << dataFlash << unsupportedText("no extension", "%1");
    QTest::newRow(".TXT") << "notes.TXT" << dataFlash << unsupportedText(".txt", "%1");
}

void LogFileParserTest::decoderBySuffix()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);

    const QString path = write(name, bytes);
    QVERIFY(!path.isEmpty());
    LogFileParser parser;
    QSignalSpy finished(&parser, &LogFileParser::parseFileFinished);
    const bool ok = parser.parseFile(path);
    QCOMPARE(ok, error.isEmpty());
    QCOMPARE(parser.parseComplete(), ok);
    QCOMPARE(parser.parseError(), error.contains("%1") ? error.arg(path) : error);
    QCOMPARE(finished.count(), 0); // the synchronous load never reports
    if (ok) {
        QVERIFY(!parser.plottableFields().isEmpty());
    }
}

void LogFileParserTest::asyncLoadReportsProgressOnce()
{
    const QString path = write("long.bin", longValueLog(20000));
    LogFileParser parser;
    QSignalSpy finished(&parser, &LogFileParser::parseFileFinished);
    QSignalSpy progress(&parser, &LogFileParser::parseProgressChanged);
    QSignalSpy parsing(&parser, &LogFileParser::parsingChanged);

    parser.startParsingAsync(path);
    QVERIFY(parser.parsing());
    QVERIFY(TestWait::forSignals(finished));
    drainWorkers();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0), QVariantList({path, true, QString()}));
    QVERIFY(!parser.parsing());
    QCOMPARE(parsing.count(), 2);
    QVERIFY(progress.count() > 2); // the decoder's reports and the final 1.0
    QCOMPARE(parser.parseProgress(), 1.0f);
    QCOMPARE(parser.fieldSamples("VAL.V").size(), 20000);
    QCOMPARE(parser.minTimestamp(), 0.0);
    QCOMPARE(parser.maxTimestamp(), 199.99);
}

void LogFileParserTest::secondAsyncParseWins()
{
    const QString first = write("first.bin", longValueLog(50000));
    const QString second = write("second.bin", valueLog({{1.0, 7.0}, {2.0, 8.0}}));
    LogFileParser parser;
    QSignalSpy finished(&parser, &LogFileParser::parseFileFinished);

    parser.startParsingAsync(first);
    parser.startParsingAsync(second);
    QVERIFY(TestWait::forSignals(finished));
    drainWorkers();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toString(), second);
    QCOMPARE(parser.fieldSamples("VAL.V").size(), 2);
    QCOMPARE(parser.parseProgress(), 1.0f); // no late progress of the first parse
}

void LogFileParserTest::clearDuringParse()
{
    const QString path = write("long.bin", longValueLog(50000));
    LogFileParser parser;
    QSignalSpy finished(&parser, &LogFileParser::parseFileFinished);
    QSignalSpy parsing(&parser, &LogFileParser::parsingChanged);

    parser.startParsingAsync(path);
    parser.clear();
    QVERIFY(!parser.parsing());
    QCOMPARE(parsing.count(), 2);
    drainWorkers();
    QCOMPARE(finished.count(), 0);
    QVERIFY(!parser.parseComplete());
    QCOMPARE(parser.parseProgress(), 0.0f);
    QVERIFY(parser.plottableFields().isEmpty());
}

void LogFileParserTest::syncParseCancelsAsync()
{
    const QString slow = write("slow.bin", longValueLog(50000));
    const QString quick = write("quick.bin", valueLog({{3.0, 1.0}}));
    LogFileParser parser;
    QSignalSpy finished(&parser, &LogFileParser::parseFileFinished);

    parser.startParsingAsync(slow);
    QVERIFY(parser.parseFile(quick));
    QVERIFY(!parser.parsing());
    drainWorkers();
    QCOMPARE(finished.count(), 0);
    QCOMPARE(parser.fieldSamples("VAL.V").size(), 1);
}

void LogFileParserTest::failures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    QTest::newRow("missing file") << "" << QByteArray() << "Failed to open file";
    QTest::newRow("empty file") << "empty.bin" << QByteArray() << "File is empty";
    QTest::newRow("not DataFlash") << "text.bin" << QByteArray("hello, this is not a log at all")
                                   << "File does not appear to be a DataFlash log (invalid header)";
    QTest::newRow("not ULog") << "text.ulg" << QByteArray("hello, this is not a log at all")
                              << "File does not appear to be a ULog file (invalid header)";
}

// One report with the decoder's text, after the error property; nothing of the log kept.
void LogFileParserTest::failures()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);

    const QString path = name.isEmpty() ? _dir.path("missing.bin") : write(name, bytes);
    const QString good = write("good.bin", valueLog({{1.0, 1.0}}));
    LogFileParser parser;
    QVERIFY(parser.parseFile(good));

    QStringList order;
    connect(&parser, &LogFileParser::parseErrorChanged, this, [&] { order << "error"; });
    connect(&parser, &LogFileParser::parseFileFinished, this, [&] { order << "finished"; });
    QSignalSpy finished(&parser, &LogFileParser::parseFileFinished);
    parser.startParsingAsync(path);
    QVERIFY(TestWait::forSignals(finished));
    QCOMPARE(finished.at(0), QVariantList({path, false, error}));
    QCOMPARE(order, QStringList({"error", "finished"}));
    QCOMPARE(parser.parseError(), error);
    QVERIFY(!parser.parseComplete());
    QVERIFY(parser.plottableFields().isEmpty());
    QVERIFY(parser.fieldSamples("VAL.V").isEmpty());
    QCOMPARE(parser.minTimestamp(), -1.0);
}

void LogFileParserTest::modeNamesAndIndex()
{
    DataFlashLogWriter writer = dataFlashLog();
    writer.record(2, {us(1), 5, 5}); // Loiter
    writer.record(2, {us(2), 3, 3}); // Auto
    writer.record(2, {us(3), 5, 5});
    writer.record(kValueType, {us(4), 1.0});
    LogFileParser parser;
    QSignalSpy modeNamesChanged(&parser, &LogFileParser::modeNamesChanged);
    QVERIFY(parser.parseFile(write("modes.bin", writer.bytes())));
    QCOMPARE(parser.modeNames(), QStringList({"Loiter", "Auto"}));
    QCOMPARE(modeNamesChanged.count(), 1);
    QCOMPARE(parser.modeColor("Loiter"), QStringLiteral("#E53935"));
    QCOMPARE(parser.modeColor("Auto"), QStringLiteral("#FB8C00"));

    parser.clear();
    QVERIFY(parser.modeNames().isEmpty());
    QCOMPARE(modeNamesChanged.count(), 2);
    QCOMPARE(parser.modeColor("Auto"), QStringLiteral("#E53935")); // index gone with the log
}

// ArduPilot logs read the firmware plugins' ArduPilot metadata, ULogs the PX4 file.
void LogFileParserTest::modesOfRoverAndSub_data()
{
    QTest::addColumn<QByteArray>("banner");
    QTest::addColumn<QByteArray>("parameter");
    QTest::addColumn<QStringList>("names"); // of modes 0, 4 and 12
    QTest::newRow("rover") << QByteArray("ArduRover V4.5.7 (test)") << QByteArray() << QStringList{"Manual", "Hold", "Smart RTL"};
    QTest::newRow("sub") << QByteArray("ArduSub V4.1.2 (test)") << QByteArray() << QStringList{"Stabilize", "Guided", "Mode 12"};
    // A log whose start, with the banner, was lost: the sub's own parameters tell it.
    QTest::newRow("sub without its banner") << QByteArray() << QByteArray("FRAME_CONFIG") << QStringList{"Stabilize", "Guided", "Mode 12"};
    QTest::newRow("sub's joystick") << QByteArray() << QByteArray("JS_GAIN_DEFAULT") << QStringList{"Stabilize", "Guided", "Mode 12"};
}

// The firmware plugins' own tables name them, untranslated like the other firmware's.
void LogFileParserTest::modesOfRoverAndSub()
{
    QFETCH(QByteArray, banner);
    QFETCH(QByteArray, parameter);
    QFETCH(QStringList, names);
    DataFlashLogWriter writer = dataFlashLog(banner);
    if (!parameter.isEmpty()) {
        writer.record(5, {us(0.5), parameter, 1.0});
    }
    writer.record(2, {us(1), 0, 0});
    writer.record(2, {us(2), 4, 4});
    writer.record(2, {us(3), 12, 12});
    writer.record(kValueType, {us(4), 1.0});
    LogFileParser parser;
    QVERIFY(parser.parseFile(write("modes.bin", writer.bytes())));
    QCOMPARE(parser.modeNames(), names);
    QCOMPARE(parser.modeAt(2.5), names.at(1));
}

void LogFileParserTest::enrichmentByFirmware()
{
    DataFlashLogWriter writer = dataFlashLog();
    writer.record(5, {us(1), QByteArray("BATT_CAPACITY"), 5200.0});
    writer.record(kValueType, {us(2), 1.0});
    LogFileParser parser;
    QVERIFY(parser.parseFile(write("copter.bin", writer.bytes())));
    QCOMPARE(parser.detectedVehicleType(), QStringLiteral("ArduCopter"));
    QVariantMap capacity = parser.parameters().at(0).toMap();
    QCOMPARE(capacity.value("shortDescription").toString(), QStringLiteral("Battery capacity"));
    QCOMPARE(capacity.value("units").toString(), QStringLiteral("mAh"));

    QVERIFY(parser.parseFile(write("plane.ulg", flightULog(2))));
    const QVariantMap velocity = parser.parameters().at(0).toMap();
    QCOMPARE(velocity.value("name").toString(), QStringLiteral("MPC_XY_VEL_MAX"));
    QVERIFY(!velocity.value("shortDescription").toString().isEmpty());

    // No banner: no vehicle type, so no ArduPilot file fits and the entry stays bare.
    DataFlashLogWriter bare = dataFlashLog(QByteArray());
    bare.record(5, {us(1), QByteArray("BATT_CAPACITY"), 5200.0});
    QVERIFY(parser.parseFile(write("bare.bin", bare.bytes())));
    QVERIFY(!parser.parameters().at(0).toMap().contains("shortDescription"));
}

// Every take-over signal comes, except the time range that stays at none.
void LogFileParserTest::logWithoutTimes()
{
    DataFlashLogWriter writer;
    writer.fmt(128, "FMT", "BBnNZ", "Type,Length,Name,Format,Columns");
    writer.fmt(8, "PARM", "NI", "Name,Val");
    writer.record(8, {QByteArray("SYSID_THISMAV"), 1});
    LogFileParser parser;
    QSignalSpy timeRange(&parser, &LogFileParser::timeRangeChanged);
    QSignalSpy sampleCount(&parser, &LogFileParser::sampleCountChanged);
    QSignalSpy complete(&parser, &LogFileParser::parseCompleteChanged);
    QSignalSpy plottable(&parser, &LogFileParser::plottableFieldsChanged);
    QVERIFY(parser.parseFile(write("untimed.bin", writer.bytes())));
    QCOMPARE(timeRange.count(), 0);
    QCOMPARE(sampleCount.count(), 1);
    QCOMPARE(complete.count(), 1);
    QCOMPARE(plottable.count(), 1);
    QCOMPARE(parser.minTimestamp(), -1.0);
    QCOMPARE(parser.parameters().size(), 1);
}

void LogFileParserTest::clearOnEmptyParserIsQuiet()
{
    LogFileParser parser;
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    const QMetaObject &meta = LogFileParser::staticMetaObject;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        if (meta.method(i).methodType() == QMetaMethod::Signal) {
            spies.push_back(std::make_unique<QSignalSpy>(&parser, meta.method(i)));
        }
    }
    QCOMPARE(spies.size(), size_t(17));
    parser.clear();
    for (const auto &spy : spies) {
        QVERIFY2(spy->isEmpty(), spy->signal().constData());
    }
}

QTEST_GUILESS_MAIN(LogFileParserTest)
#include "LogFileParserTest.moc"
