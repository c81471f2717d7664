#include "APMDataFlashUtility.h"
#include "DataFlashLogWriter.h"

#include <QtTest/QTest>

#include <cmath>

using namespace APMDataFlashUtility;

namespace {

const uint8_t *bytesOf(const QByteArray &bytes)
{
    return reinterpret_cast<const uint8_t *>(bytes.constData());
}

struct Walk
{
    QList<uint8_t> types;
    QList<QVariantMap> values;
    QList<int> bodyLengths;
    QList<float> progress;
    int count = 0;
};

Walk walk(const QByteArray &log, int stopAfter = -1)
{
    Walk w;
    FormatTable formats;
    parseFmtMessages(bytesOf(log), log.size(), formats);
    w.count = iterateMessages(
        bytesOf(log), log.size(), formats,
        [&](uint8_t type, const uint8_t *body, int length, const APMDataFlashUtility::MessageFormat &format) {
            w.types.append(type);
            w.bodyLengths.append(length);
            w.values.append(parseMessage(body, format));
            return stopAfter < 0 || w.types.size() < stopAfter;
        },
        [&](float fraction) { w.progress.append(fraction); });
    return w;
}

} // namespace

class APMDataFlashUtilityTest : public QObject
{
    Q_OBJECT

private slots:
    void parseValue_data();
    void parseValue();
    void halfPrecisionSpecials();
    void unknownCharacterHasNoValue();
    void fmtDescribingItself();
    void laterFmtWins();
    void unlabelledAndUnknownCharacters();
    void noHeaderNoFormats();
    void resyncAfterGarbage();
    void progressEveryThousandRecords();
    void handlerStopsWalk();
    void truncatedLastRecord();
    void unusableFormatsAreUnknownTypes_data();
    void unusableFormatsAreUnknownTypes();
};

void APMDataFlashUtilityTest::parseValue_data()
{
    QTest::addColumn<char>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QVariant>("expected");

    auto row = [](const char *tag, char kind, const QVariant &stored, const QVariant &expected) {
        QByteArray bytes = DataFlashLogWriter::encode(kind, stored);
        bytes.append(QByteArray(64, '\x7f')); // garbage after the field must not be read
        QTest::newRow(tag) << kind << bytes << expected;
    };
    row("b", 'b', -5, QVariant(-5));
    row("B", 'B', 200, QVariant(200));
    row("M", 'M', 7, QVariant(7));
    row("h", 'h', -30000, QVariant(-30000));
    row("H", 'H', 65000, QVariant(65000));
    row("i", 'i', -2000000000, QVariant(-2000000000));
    row("I", 'I', 4000000000u, QVariant(4000000000u));
    row("q", 'q', qlonglong(-9000000000000LL), QVariant(qlonglong(-9000000000000LL)));
    row("Q", 'Q', qulonglong(18000000000000000000ULL), QVariant(qulonglong(18000000000000000000ULL)));
    row("f", 'f', 1.5, QVariant(1.5));
    row("d", 'd', 2.25, QVariant(2.25));
    row("g 1.0", 'g', 0x3C00, QVariant(1.0));
    row("g -2.0", 'g', 0xC000, QVariant(-2.0));
    row("c", 'c', -1234, QVariant(-12.34));
    row("C", 'C', 65535, QVariant(655.35));
    row("e", 'e', -100, QVariant(-1.0));
    row("E", 'E', 0xFFFFFFFFu, QVariant(42949672.95));
    row("L", 'L', -353000000, QVariant(-35.3));
    row("n", 'n', QByteArray("ABCD"), QVariant(QStringLiteral("ABCD")));
    row("N cut at NUL", 'N', QByteArray("GPS\0junk", 8), QVariant(QStringLiteral("GPS")));
    row("N full width", 'N', QByteArray("0123456789abcdef"), QVariant(QStringLiteral("0123456789abcdef")));
    row("Z", 'Z', QByteArray("hello"), QVariant(QStringLiteral("hello")));
    QByteArray raw(64, '\0');
    raw[0] = 'x';
    raw[63] = '\x01';
    row("a", 'a', raw, QVariant(raw));
}

void APMDataFlashUtilityTest::parseValue()
{
    QFETCH(char, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QVariant, expected);

    const QVariant value = APMDataFlashUtility::parseValue(bytesOf(bytes), kind);
    QCOMPARE(value.typeId(), expected.typeId());
    if (expected.typeId() == QMetaType::Double) {
        QVERIFY2(std::abs(value.toDouble() - expected.toDouble()) < 1e-9, qPrintable(value.toString()));
    } else {
        QCOMPARE(value, expected);
    }
}

void APMDataFlashUtilityTest::halfPrecisionSpecials()
{
    auto half = [](uint16_t bits) {
        const QByteArray b = DataFlashLogWriter::encode('g', bits);
        return APMDataFlashUtility::parseValue(bytesOf(b), 'g').toDouble();
    };
    QVERIFY(std::isinf(half(0x7C00)) && half(0x7C00) > 0);
    QVERIFY(std::isnan(half(0x7E00)));
    QCOMPARE(half(0x0001), 0.0);
    QVERIFY(!std::signbit(half(0x0001)));
    QVERIFY(std::signbit(half(0x8001)) && half(0x8001) == 0.0);
    QCOMPARE(half(0x3555), double(0.333251953125f));
}

void APMDataFlashUtilityTest::unknownCharacterHasNoValue()
{
    const QByteArray bytes(8, '\1');
    QVERIFY(!APMDataFlashUtility::parseValue(bytesOf(bytes), 'X').isValid());
    QVERIFY(!APMDataFlashUtility::parseValue(bytesOf(bytes), 'z').isValid());
}

void APMDataFlashUtilityTest::fmtDescribingItself()
{
    // A lying length for the FMT type is ignored: FMT records are always 89 bytes.
    const QByteArray log = DataFlashLogWriter().fmt(128, "FMT", "BBnNZ", "Type,Length,Name,Format,Columns", 40).bytes();
    FormatTable formats;
    QVERIFY(parseFmtMessages(bytesOf(log), log.size(), formats));
    QCOMPARE(formats.size(), 1);
    QCOMPARE(formats.value(128).length, 89);
    QCOMPARE(formats.value(128).columns,
             QStringList({"Type", "Length", "Name", "Format", "Columns"}));

    const Walk w = walk(log);
    QCOMPARE(w.count, 1);
    QCOMPARE(w.types, QList<uint8_t>{128});
    QCOMPARE(w.bodyLengths, QList<int>{86});
    QCOMPARE(w.values.at(0).value("Name").toString(), QStringLiteral("FMT"));
    QCOMPARE(w.values.at(0).value("Format").toString(), QStringLiteral("BBnNZ"));
}

void APMDataFlashUtilityTest::laterFmtWins()
{
    DataFlashLogWriter writer;
    writer.fmt(10, "OLD", "B", "A").record(10, {1});
    writer.fmt(10, "NEW", "H", "Wide").record(10, {1000});
    const Walk w = walk(writer.bytes());
    // The table is complete before the walk: both records use the later format.
    QCOMPARE(w.count, 2);
    QCOMPARE(w.values.at(1).value("Wide").toInt(), 1000);
    QCOMPARE(w.values.at(0).keys(), QStringList{"Wide"});
}

void APMDataFlashUtilityTest::unlabelledAndUnknownCharacters()
{
    DataFlashLogWriter writer;
    writer.fmt(20, "FOUR", "QBIHh", "A,B,C,D").record(20, {qulonglong(1) << 40, 250, 4000000000u, 60000, -2});
    writer.fmt(21, "SKIP", "QXf", "A,B,C");
    // X has no width: the float sits right after the 8-byte value.
    writer.raw(QByteArray("\xA3\x95\x15", 3) + DataFlashLogWriter::encode('Q', 7) + DataFlashLogWriter::encode('f', 2.5));
    const Walk w = walk(writer.bytes());
    QCOMPARE(w.count, 2);
    const QVariantMap four = w.values.at(0);
    QCOMPARE(four.size(), 4);
    QCOMPARE(four.value("A").typeId(), QMetaType::ULongLong);
    QCOMPARE(four.value("B").typeId(), QMetaType::Int);
    QCOMPARE(four.value("C").typeId(), QMetaType::UInt);
    QCOMPARE(four.value("D"), QVariant(60000));
    const QVariantMap skip = w.values.at(1);
    QCOMPARE(skip.keys(), QStringList({"A", "C"}));
    QCOMPARE(skip.value("C").toDouble(), 2.5);
}

void APMDataFlashUtilityTest::noHeaderNoFormats()
{
    FormatTable formats;
    formats.insert(1, APMDataFlashUtility::MessageFormat());
    const QByteArray headerOnly("\xA3\x95", 2);
    QVERIFY(!parseFmtMessages(bytesOf(headerOnly), headerOnly.size(), formats));
    QVERIFY(formats.isEmpty());
    const QByteArray text = "FMT, 128, 89, FMT, BBnNZ\n" + DataFlashLogWriter().fmt(10, "A", "B", "V").bytes();
    QVERIFY(!parseFmtMessages(bytesOf(text), text.size(), formats));
    QVERIFY(formats.isEmpty());
}

void APMDataFlashUtilityTest::resyncAfterGarbage()
{
    DataFlashLogWriter writer;
    writer.fmt(10, "VAL", "I", "V").record(10, {1});
    writer.raw(QByteArray("\x01\xA3\x02\x95\xA3\x95\xEE\xA3\x00\x00", 10)); // a header of an unknown type inside
    writer.record(10, {2});
    const Walk w = walk(writer.bytes());
    QCOMPARE(w.count, 2);
    QCOMPARE(w.values.at(1).value("V").toUInt(), 2u);
}

void APMDataFlashUtilityTest::progressEveryThousandRecords()
{
    DataFlashLogWriter writer;
    writer.fmt(10, "VAL", "I", "V");
    for (int i = 0; i < 2500; ++i) {
        writer.record(10, {i});
    }
    const QByteArray log = writer.bytes();
    const Walk w = walk(log);
    QCOMPARE(w.count, 2500);
    QCOMPARE(w.progress.size(), 2);
    QCOMPARE(w.progress.at(0), float(89 + 1000 * 7) / float(log.size()));
    QCOMPARE(w.progress.at(1), float(89 + 2000 * 7) / float(log.size()));
}

void APMDataFlashUtilityTest::handlerStopsWalk()
{
    DataFlashLogWriter writer;
    writer.fmt(10, "VAL", "I", "V");
    for (int i = 0; i < 1500; ++i) {
        writer.record(10, {i});
    }
    const Walk w = walk(writer.bytes(), 1);
    QCOMPARE(w.count, 1);
    QVERIFY(w.progress.isEmpty());
}

void APMDataFlashUtilityTest::truncatedLastRecord()
{
    DataFlashLogWriter writer;
    writer.fmt(10, "VAL", "I", "V").record(10, {1}).record(10, {2});
    const QByteArray log = writer.bytes().chopped(1);
    const Walk w = walk(log);
    QCOMPARE(w.count, 1);
    // An FMT record cut short ends the scan without failing the ones before it.
    const QByteArray cutFmt = writer.bytes().left(89) + DataFlashLogWriter().fmt(11, "B", "B", "V").bytes().chopped(1);
    FormatTable formats;
    QVERIFY(parseFmtMessages(bytesOf(cutFmt), cutFmt.size(), formats));
    QCOMPARE(formats.keys(), QList<uint8_t>{10});
}

void APMDataFlashUtilityTest::unusableFormatsAreUnknownTypes_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("length 0") << 0 << QByteArray("B");
    QTest::newRow("length 2") << 2 << QByteArray("");
    QTest::newRow("fields wider than record") << 6 << QByteArray("I");
    QTest::newRow("text wider than record") << 20 << QByteArray("Z");
}

void APMDataFlashUtilityTest::unusableFormatsAreUnknownTypes()
{
    QFETCH(int, length);
    QFETCH(QByteArray, format);

    DataFlashLogWriter writer;
    writer.fmt(11, "GOOD", "B", "V");
    writer.fmt(12, "OK", "B", "V").fmt(12, "BAD", format, "V", length); // the bad one replaces the good one
    writer.raw(QByteArray("\xA3\x95\x0C\x01\x02\x03", 6));
    writer.record(11, {9});
    const QByteArray log = writer.bytes();
    FormatTable formats;
    QVERIFY(parseFmtMessages(bytesOf(log), log.size(), formats));
    QVERIFY(!formats.contains(12));
    const Walk w = walk(log);
    QCOMPARE(w.types, QList<uint8_t>{11});
    QCOMPARE(w.values.at(0).value("V").toInt(), 9);
}

QTEST_GUILESS_MAIN(APMDataFlashUtilityTest)
#include "APMDataFlashUtilityTest.moc"
