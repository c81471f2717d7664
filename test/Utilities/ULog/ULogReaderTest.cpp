#include "LogFileFixture.h"
#include "ULogReader.h"
#include "ULogWriter.h"

#include <QtTest/QTest>

#include <stdexcept>

using namespace ulog_cpp;

namespace {

// Writes every callback as one line, so two runs compare as two lists.
class RecordingHandler final : public DataHandlerInterface
{
public:
    QStringList calls;
    // Thrown from data() for this message id, to see the reader contain it.
    int throwOnData = -1;
    // The log being read: each data message must lie where the reader says it starts.
    const Reader *reader = nullptr;
    QByteArray log;

    void headerComplete() override { calls.append("headerComplete"); }
    void error(const std::string &message, bool recoverable) override
    {
        calls.append(QStringLiteral("error %1 %2").arg(QString::fromStdString(message)).arg(recoverable));
    }
    void fileHeader(const FileHeader &header) override
    {
        calls.append(QStringLiteral("fileHeader v%1 flags=%2 type=%3 ts=%4")
                         .arg(header.version())
                         .arg(header.hasFlagBits)
                         .arg(QChar(header.flagBits[2]))
                         .arg(header.timestamp()));
    }
    void messageInfo(const MessageInfo &info) override { calls.append("info " + describe(info)); }
    void messageFormat(const ulog_cpp::MessageFormat &format) override
    {
        calls.append(QStringLiteral("format %1 %2").arg(QString::fromStdString(format.name())).arg(format.fields().size()));
    }
    void parameter(const MessageInfo &parameter) override { calls.append("parameter " + describe(parameter)); }
    void parameterDefault(const ParameterDefault &value) override
    {
        calls.append(QStringLiteral("default %1 %2 %3")
                         .arg(value.defaultTypes())
                         .arg(QString::fromStdString(value.field().name()))
                         .arg(value.value().as<double>()));
    }
    void addLoggedMessage(const AddLoggedMessage &message) override
    {
        calls.append(QStringLiteral("add %1 %2 %3").arg(message.multiId()).arg(message.msgId())
                         .arg(QString::fromStdString(message.messageName())));
    }
    void logging(const Logging &logging) override
    {
        calls.append(QStringLiteral("logging %1 %2 %3 %4 %5").arg(QChar(logging.logLevel())).arg(logging.hasTag())
                         .arg(logging.tag()).arg(logging.timestamp()).arg(QString::fromStdString(logging.message())));
    }
    void data(const Data &data) override
    {
        if (data.msgId() == throwOnData) {
            throw std::out_of_range("a handler's own fault");
        }
        const QByteArray payload(reinterpret_cast<const char *>(data.payload().data()), qsizetype(data.payload().size()));
        calls.append(QStringLiteral("data %1 %2").arg(data.msgId()).arg(QString::fromLatin1(payload.toHex())));
        if (reader) {
            const QByteArray message = ULogWriter().data(data.msgId(), payload).bytes();
            if (log.mid(qsizetype(reader->messageOffset()), message.size()) != message) {
                calls.append(QStringLiteral("data at a wrong offset %1").arg(reader->messageOffset()));
            }
        }
    }
    void dropout(const Dropout &dropout) override { calls.append(QStringLiteral("dropout %1").arg(dropout.durationMs())); }
    void sync(const Sync &) override { calls.append("sync"); }

private:
    static QString describe(const MessageInfo &info)
    {
        const QByteArray value(reinterpret_cast<const char *>(info.valueRaw().data()), qsizetype(info.valueRaw().size()));
        return QStringLiteral("%1 multi=%2 continued=%3 %4").arg(QString::fromStdString(info.field().name()))
            .arg(info.isMulti()).arg(info.isContinued()).arg(QString::fromLatin1(value.toHex()));
    }
};

// Every kind of message in both sections.
QByteArray completeLog()
{
    ULogWriter writer;
    writer.start(1234);
    writer.format("att:uint64_t timestamp;float roll;");
    writer.info("char[5] sys_name", QByteArray("PX4\0\0", 5));
    writer.multiInfo(true, "char[3] perf", "abc");
    writer.parameter("MPC_XY_VEL", 5.5f);
    writer.parameterDefault(1, "float MPC_XY_VEL", ULogWriter::le<float>(12.0f));
    writer.message('R', "ignored");
    writer.data(3, ULogWriter::le<quint64>(1)); // before the data section: skipped
    writer.subscribe(0, 3, "att");
    writer.format("late:uint8_t x;"); // skipped in the data section
    writer.data(3, ULogWriter::le<quint64>(1000000) + ULogWriter::le<float>(0.5f));
    writer.logging('6', 2000000, "Takeoff detected");
    writer.taggedLogging('3', 7, 2500000, "Tagged");
    writer.dropout(250);
    writer.sync();
    writer.message('Z', "unknown");
    writer.parameter("MPC_XY_VEL", 6.0f);
    writer.info("int32_t late_info", ULogWriter::le<qint32>(9));
    writer.data(3, ULogWriter::le<quint64>(3000000) + ULogWriter::le<float>(0.75f));
    return writer.bytes();
}

QStringList read(const QByteArray &log, const QList<int> &cuts = {}, int throwOnData = -1)
{
    auto handler = std::make_shared<RecordingHandler>();
    handler->throwOnData = throwOnData;
    Reader reader(handler);
    handler->reader = &reader;
    handler->log = log;
    int start = 0;
    for (int cut : cuts) {
        reader.readChunk(reinterpret_cast<const uint8_t *>(log.constData()) + start, cut - start);
        start = cut;
    }
    reader.readChunk(reinterpret_cast<const uint8_t *>(log.constData()) + start, int(log.size()) - start);
    return handler->calls;
}

} // namespace

class ULogReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void decodesEveryMessageKind();
    void splitAnywhereGivesTheSameCallbacks();
    void oneBytePerCallIsTooLittle();
    void fileStart_data();
    void fileStart();
    void messageSizes_data();
    void messageSizes();
    void corruptionReportedOnceThenRecovers();
    void handlerExceptionsAreCorruption();
    void damagedLogsNeverEscape();
};

void ULogReaderTest::decodesEveryMessageKind()
{
    const QStringList calls = read(completeLog());
    const QStringList expected{
        "fileHeader v1 flags=1 type=B ts=1234",
        "format att 2",
        "info sys_name multi=0 continued=0 5058340000",
        "info perf multi=1 continued=1 616263",
        "parameter MPC_XY_VEL multi=0 continued=0 0000b040",
        "default 1 MPC_XY_VEL 12",
        "headerComplete",
        "add 0 3 att",
        "data 3 40420f00000000000000003f",
        "logging 6 0 0 2000000 Takeoff detected",
        "logging 3 1 7 2500000 Tagged",
        "dropout 250",
        "sync",
        "parameter MPC_XY_VEL multi=0 continued=0 0000c040",
        "info late_info multi=0 continued=0 09000000",
        "data 3 c0c62d00000000000000403f",
    };
    QCOMPARE(calls, expected);
}

void ULogReaderTest::splitAnywhereGivesTheSameCallbacks()
{
    const QByteArray log = completeLog();
    const QStringList whole = read(log);
    QRandomGenerator random(206);
    for (int round = 0; round < 300; ++round) {
        // The first call must hold the header and the flag bits; after that any split works.
        QList<int> cuts{59 + int(random.bounded(8))};
        while (cuts.last() < log.size() - 1) {
            cuts.append(cuts.last() + 1 + int(random.bounded(round % 2 ? 4 : 40)));
        }
        cuts.removeLast();
        QCOMPARE(read(log, cuts), whole);
    }
}

void ULogReaderTest::oneBytePerCallIsTooLittle()
{
    const QByteArray log = completeLog();
    QList<int> cuts;
    for (int i = 1; i < log.size(); ++i) {
        cuts.append(i);
    }
    QCOMPARE(read(log, cuts), QStringList{"error Not enough data to read file magic 0"});
}

void ULogReaderTest::fileStart_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QStringList>("calls");
    const QByteArray definition = ULogWriter().format("x:uint8_t a;").subscribe(0, 1, "x").bytes();
    QTest::newRow("any version") << ULogWriter().header(77).flagBits().raw(definition).bytes()
                                 << QStringList{"fileHeader v77 flags=1 type=B ts=0", "format x 1", "headerComplete", "add 0 1 x"};
    QTest::newRow("no flag bits") << ULogWriter().header().raw(definition).raw(QByteArray(40, 'R')).bytes()
                                  << QStringList{"fileHeader v1 flags=0 type=B ts=0", "format x 1", "headerComplete", "add 0 1 x"};
    QTest::newRow("data-appended bit alone") << ULogWriter().header().flagBits(1).raw(definition).bytes()
                                             << QStringList{"fileHeader v1 flags=1 type=B ts=0", "format x 1", "headerComplete", "add 0 1 x"};
    QTest::newRow("appended offset") << ULogWriter().header().flagBits(1, 4096).raw(definition).bytes()
                                     << QStringList{"error File contains appended offsets - this is not supported 1",
                                                    "fileHeader v1 flags=1 type=B ts=0", "format x 1", "headerComplete", "add 0 1 x"};
    QTest::newRow("unknown incompatible bit") << ULogWriter().header().flagBits(2).raw(definition).bytes()
                                              << QStringList{"error Unknown incompatible flag set: cannot parse the log 0"};
    QTest::newRow("incompatible high byte") << ULogWriter().header().flagBits(quint64(1) << 56).raw(definition).bytes()
                                            << QStringList{"error Unknown incompatible flag set: cannot parse the log 0"};
    QTest::newRow("header only") << ULogWriter().header().bytes() << QStringList();
    QTest::newRow("header and 42 bytes") << ULogWriter().header().raw(QByteArray(42, 'F')).bytes()
                                         << QStringList{"error Not enough data to read file flags 0"};
    QTest::newRow("short") << QByteArray("ULog\x01\x12\x35", 7) << QStringList{"error Not enough data to read file magic 0"};
    QTest::newRow("wrong magic") << QByteArray("ULog\x01\x12\x36").append(QByteArray(60, '\0'))
                                 << QStringList{"error Invalid file format (incorrect header bytes) 0"};
}

void ULogReaderTest::fileStart()
{
    QFETCH(QByteArray, log);
    QFETCH(QStringList, calls);
    QCOMPARE(read(log), calls);
}

void ULogReaderTest::messageSizes_data()
{
    QTest::addColumn<char>("type");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("call"); // empty: corrupt
    const QByteArray stamp = ULogWriter::le<quint64>(5);
    QTest::newRow("tagged, 11 bytes") << 'C' << QByteArray("6") + ULogWriter::le<quint16>(1) + stamp << "";
    QTest::newRow("tagged, 12 bytes") << 'C' << QByteArray("6") + ULogWriter::le<quint16>(1) + stamp + "x"
                                      << "logging 6 1 1 5 x";
    QTest::newRow("untagged, 9 bytes") << 'L' << QByteArray("6") + stamp << "";
    QTest::newRow("untagged, 10 bytes") << 'L' << QByteArray("6") + stamp + "x" << "logging 6 0 0 5 x";
    QTest::newRow("level A is 7") << 'L' << QByteArray("A") + stamp + "x" << "logging 7 0 0 5 x";
    QTest::newRow("data without payload") << 'D' << ULogWriter::le<quint16>(1) << "";
    QTest::newRow("data, one byte") << 'D' << ULogWriter::le<quint16>(1) + "\x07" << "data 1 07";
    QTest::newRow("dropout, 1 byte") << 'O' << QByteArray("\x01") << "";
    QTest::newRow("sync, wrong magic") << 'S' << QByteArray(8, '\x2F') << "";
    QTest::newRow("subscription, 3 bytes") << 'A' << QByteArray(3, '\0') << "";
    QTest::newRow("info key too long") << 'I' << QByteArray("\x0Auint8_t x") << "";
    QTest::newRow("info key without space") << 'I' << QByteArray("\x05uint8") << "";
    QTest::newRow("multi info, 2 bytes") << 'M' << QByteArray("\x00\x00", 2) << "";
    QTest::newRow("default, 2 bytes") << 'Q' << QByteArray("\x01\x00", 2) << "";
}

void ULogReaderTest::messageSizes()
{
    QFETCH(char, type);
    QFETCH(QByteArray, payload);
    QFETCH(QString, call);

    const QByteArray log = ULogWriter().start().logging('6', 1, "go").message(type, payload).dropout(3).bytes();
    const QStringList calls = read(log);
    QCOMPARE(calls.mid(0, 3), QStringList({"fileHeader v1 flags=1 type=B ts=0", "headerComplete", "logging 6 0 0 1 go"}));
    if (call.isEmpty()) {
        QCOMPARE(calls.mid(3), QStringList({"error Message corruption detected 1", "dropout 3"}));
    } else {
        QCOMPARE(calls.mid(3), QStringList({call, "dropout 3"}));
    }
}

void ULogReaderTest::corruptionReportedOnceThenRecovers()
{
    ULogWriter writer;
    writer.start().logging('6', 1, "one");
    writer.raw(QByteArray("\x00\x00\x44", 3)); // msg_size 0
    writer.dropout(10);
    writer.raw(QByteArray(5, '\0')); // noise
    writer.dropout(20);
    writer.message('\0', "typeless");
    writer.logging('6', 2, "two");
    const QStringList calls = read(writer.bytes());
    QCOMPARE(calls.mid(1), QStringList({"headerComplete", "logging 6 0 0 1 one", "error Message corruption detected 1",
                                        "dropout 10", "dropout 20", "logging 6 0 0 2 two"}));
}

void ULogReaderTest::handlerExceptionsAreCorruption()
{
    ULogWriter writer;
    writer.start().format("x:uint8_t a;").subscribe(0, 4, "x").data(4, "\x01").data(5, "\x02").dropout(1);
    QCOMPARE(read(writer.bytes(), {}, 4).mid(4),
             QStringList({"error Message corruption detected 1", "data 5 02", "dropout 1"}));
}

void ULogReaderTest::damagedLogsNeverEscape()
{
    ULogWriter writer;
    writer.raw(completeLog());
    for (int i = 0; i < 50; ++i) {
        writer.data(3, ULogWriter::le<quint64>(quint64(i) * 1000) + ULogWriter::le<float>(float(i)));
        writer.taggedLogging(char('0' + i % 8), quint16(i), quint64(i), "message");
    }
    const QByteArray log = writer.bytes();
    QRandomGenerator random(95);
    for (int round = 0; round < 3000; ++round) {
        const QByteArray damaged = LogFileFixture::damaged(log, round, random);
        QList<int> cuts;
        for (int at = 64 + int(random.bounded(100)); at < damaged.size(); at += 1 + int(random.bounded(200))) {
            cuts.append(at);
        }
        try {
            read(damaged, cuts);
        } catch (const std::exception &e) {
            QFAIL(qPrintable(QStringLiteral("round %1: %2").arg(round).arg(e.what())));
        }
    }
}

QTEST_GUILESS_MAIN(ULogReaderTest)
#include "ULogReaderTest.moc"
