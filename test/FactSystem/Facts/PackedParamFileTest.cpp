#include "PackedParamFile.h"

#include <QtCore/QBuffer>
#include <QtTest/QTest>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// "name=value" and "name=value/default" in file order.
QStringList parsed(const QByteArray &bytes, bool *ok, int *count)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QStringList entries;
    *ok = PackedParamFile::parse(
        buffer,
        [&entries](const PackedParamFile::Entry &entry) {
            QString text = entry.name + QLatin1Char('=') + entry.value.toString();
            if (entry.defaultValue.isValid()) {
                text += QLatin1Char('/') + entry.defaultValue.toString();
            }
            entries.append(text);
        },
        count);
    return entries;
}

} // namespace

class PackedParamFileTest : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void valueTypes();
};

void PackedParamFileTest::parse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("entries");

    // Header: magic, num_params, total_params, all little-endian.
    QTest::newRow("shared prefix")
        << hex("1C67 0200 0200" "01 30 4152 4D5F 05" "01 14 4F4B 07") << true
        << QStringList{QStringLiteral("ARM_=5"), QStringLiteral("ARM_OK=7")};
    QTest::newRow("default consumes a second value")
        << hex("1C67 0200 0200" "12 00 41 0A00 1400" "01 00 42 03") << true
        << QStringList{QStringLiteral("A=10/20"), QStringLiteral("B=3")};
    QTest::newRow("padding between and after")
        << hex("1B67 0200 0200" "0000 01 00 41 01" "000000 01 00 42 02 0000") << true
        << QStringList{QStringLiteral("A=1"), QStringLiteral("B=2")};
    QTest::newRow("fewer entries than declared")
        << hex("1B67 0200 0200" "01 00 41 01") << false << QStringList{QStringLiteral("A=1")};
    QTest::newRow("more entries than declared fails after applying")
        << hex("1B67 0100 0100" "01 00 41 01" "01 00 42 02") << false << QStringList{QStringLiteral("A=1")};
    QTest::newRow("float bit for bit") << hex("1B67 0100 0100" "04 00 46 0000803F") << true
                                       << QStringList{QStringLiteral("F=1")};
    QTest::newRow("int8 is signed") << hex("1B67 0100 0100" "01 00 53 FF") << true
                                    << QStringList{QStringLiteral("S=-1")};
    QTest::newRow("int16 and int32 are signed") << hex("1B67 0200 0200" "02 00 41 FEFF" "03 00 42 FDFFFFFF") << true
                                                << QStringList{QStringLiteral("A=-2"), QStringLiteral("B=-3")};
    QTest::newRow("num_params below total_params") << hex("1B67 0500 0600" "01 00 41 01") << false << QStringList{};
    QTest::newRow("num_params above total_params") << hex("1B67 0600 0500" "01 00 41 01") << false << QStringList{};
    QTest::newRow("wrong magic") << hex("1A67 0100 0100" "01 00 41 01") << false << QStringList{};
    QTest::newRow("header cut short") << hex("1B67 01") << false << QStringList{};
    QTest::newRow("ptype 5") << hex("1B67 0100 0100" "05 00 41 01") << false << QStringList{};
    QTest::newRow("common plus name above 16")
        << hex("1B67 0200 0200" "01 F0 41424344454647484950515253545556 01" "01 F1 41424344454647484950515253545556 02")
        << false << QStringList{QStringLiteral("ABCDEFGHIPQRSTUV=1")};
    QTest::newRow("16-character name") << hex("1B67 0100 0100" "01 F0 41424344454647484950515253545556 01") << true
                                       << QStringList{QStringLiteral("ABCDEFGHIPQRSTUV=1")};
    QTest::newRow("EOF after the type byte") << hex("1B67 0100 0100" "01") << false << QStringList{};
    QTest::newRow("name cut short") << hex("1B67 0100 0100" "01 20 41") << false << QStringList{};
    QTest::newRow("cut inside the value") << hex("1B67 0100 0100" "03 00 41 0100") << false << QStringList{};
    QTest::newRow("cut inside the default") << hex("1B67 0100 0100" "13 00 41 01000000 02") << false
                                            << QStringList{};
    QTest::newRow("shared prefix with no previous entry") << hex("1B67 0100 0100" "01 13 4142 05") << true
                                                          << QStringList{QStringLiteral("AB=5")};
    QTest::newRow("empty file") << QByteArray() << false << QStringList{};
    QTest::newRow("no entries") << hex("1B67 0000 0000 0000") << true << QStringList{};
}

void PackedParamFileTest::parse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QFETCH(QStringList, entries);
    bool parsedOk = !ok;
    int count = -1;
    QCOMPARE(parsed(bytes, &parsedOk, &count), entries);
    QCOMPARE(parsedOk, ok);
}

void PackedParamFileTest::valueTypes()
{
    QBuffer buffer;
    buffer.setData(hex("1B67 0400 0400" "01 00 41 FF" "02 00 42 0100" "03 00 43 01000000" "04 00 44 0000803F"));
    buffer.open(QIODevice::ReadOnly);
    QList<QPair<FactMetaData::ValueType_t, QMetaType>> types;
    int count = 0;
    QVERIFY(PackedParamFile::parse(
        buffer, [&types](const PackedParamFile::Entry &entry) { types.append({entry.type, entry.value.metaType()}); },
        &count));
    QCOMPARE(count, 4);
    const QList<QPair<FactMetaData::ValueType_t, QMetaType>> expected{
        {FactMetaData::valueTypeInt8, QMetaType::fromType<int>()},
        {FactMetaData::valueTypeInt16, QMetaType::fromType<int>()},
        {FactMetaData::valueTypeInt32, QMetaType::fromType<int>()},
        {FactMetaData::valueTypeFloat, QMetaType::fromType<float>()}};
    QCOMPARE(types, expected);
}

QTEST_GUILESS_MAIN(PackedParamFileTest)
#include "PackedParamFileTest.moc"
