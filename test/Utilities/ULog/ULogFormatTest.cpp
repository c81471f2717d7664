#include "ULogMessageFormat.h"
#include "ULogMessages.h"
#include "ULogValue.h"
#include "ULogWriter.h"

#include <QtTest/QTest>

using namespace ulog_cpp;

namespace {

std::shared_ptr<ulog_cpp::MessageFormat> format(const char *text)
{
    return std::make_shared<ulog_cpp::MessageFormat>(text, int(qstrlen(text)));
}

// A 'D' record over the given payload, as the reader would build it.
Data dataRecord(const QByteArray &payload)
{
    const QByteArray message = ULogWriter().data(1, payload).bytes();
    return Data(reinterpret_cast<const uint8_t *>(message.constData()));
}

template<typename F>
QString thrownText(F &&f)
{
    try {
        f();
    } catch (const std::exception &e) {
        return QString::fromLatin1(e.what());
    }
    return QString();
}

} // namespace

class ULogFormatTest : public QObject
{
    Q_OBJECT

private slots:
    void fieldDefinitions_data();
    void fieldDefinitions();
    void formatTexts_data();
    void formatTexts();
    void offsetsFollowDeclaredSizes();
    void nestedFormats();
    void resolutionFailures_data();
    void resolutionFailures();
    void arrayValues();
    void boundsAndConversions();
    void conversionTable();
};

void ULogFormatTest::fieldDefinitions_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("arrayLength");
    QTest::addColumn<qint64>("space"); // -1: the size is not known before resolution
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");
    QTest::newRow("array") << QByteArray("uint8_t[16] x") << int(Field::BasicType::UInt8) << 16 << qint64(16) << "x" << "";
    QTest::newRow("scalar") << QByteArray("uint8_t x") << int(Field::BasicType::UInt8) << -1 << qint64(1) << "x" << "";
    QTest::newRow("empty array") << QByteArray("uint8_t[0] x") << int(Field::BasicType::UInt8) << 0 << qint64(0) << "x" << "";
    QTest::newRow("double") << QByteArray("double v") << int(Field::BasicType::Double) << -1 << qint64(8) << "v" << "";
    QTest::newRow("char is 10") << QByteArray("char[4] c") << 10 << 4 << qint64(4) << "c" << "";
    QTest::newRow("bool is 11") << QByteArray("bool b") << 11 << -1 << qint64(1) << "b" << "";
    QTest::newRow("spaces in name") << QByteArray("int32_t a b") << int(Field::BasicType::Int32) << -1 << qint64(4) << "a b" << "";
    QTest::newRow("nested") << QByteArray("esc_report[8] esc") << int(Field::BasicType::Nested) << 8 << qint64(0) << "esc" << "";
    QTest::newRow("minus one is no array") << QByteArray("float[-1] f") << int(Field::BasicType::Float) << -1 << qint64(4) << "f" << "";
    QTest::newRow("missing ]") << QByteArray("uint8_t[16 x") << 0 << 0 << qint64(0) << "" << "Invalid key format (missing ])";
    QTest::newRow("no space") << QByteArray("uint8_t") << 0 << 0 << qint64(0) << "" << "Invalid key format";
    QTest::newRow("empty brackets") << QByteArray("uint8_t[] x") << 0 << 0 << qint64(0) << "" << "Invalid array length";
    QTest::newRow("not a number") << QByteArray("uint8_t[a] x") << 0 << 0 << qint64(0) << "" << "Invalid array length";
    QTest::newRow("beyond int") << QByteArray("uint8_t[99999999999] x") << 0 << 0 << qint64(0) << "" << "Invalid array length";
    QTest::newRow("below -1") << QByteArray("uint8_t[-2] x") << 0 << 0 << qint64(0) << "" << "Invalid array length";
}

void ULogFormatTest::fieldDefinitions()
{
    QFETCH(QByteArray, text);
    QFETCH(int, type);
    QFETCH(int, arrayLength);
    QFETCH(qint64, space);
    QFETCH(QString, name);
    QFETCH(QString, error);

    if (!error.isEmpty()) {
        QCOMPARE(thrownText([&] { Field(text.constData(), int(text.size())); }), error);
        return;
    }
    const Field field(text.constData(), int(text.size()));
    QCOMPARE(int(field.type().type), type);
    QCOMPARE(field.arrayLength(), arrayLength);
    QCOMPARE(field.sizeBytes(), space);
    QCOMPARE(QString::fromStdString(field.name()), name);
    QCOMPARE(field.offset(), -1);
    QVERIFY(!field.definitionResolved());
}

void ULogFormatTest::formatTexts_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("error");
    QTest::newRow("no fields") << QByteArray("empty:") << QStringList() << "";
    QTest::newRow("two fields") << QByteArray("t:uint64_t timestamp;float x;") << QStringList{"timestamp", "x"} << "";
    QTest::newRow("no colon") << QByteArray("t uint64_t timestamp;") << QStringList() << "Invalid message format (no :)";
    QTest::newRow("last field open") << QByteArray("t:uint64_t timestamp;float x") << QStringList() << "Invalid message format (no ;)";
    QTest::newRow("empty definition") << QByteArray("t:;") << QStringList() << "Invalid key format";
}

void ULogFormatTest::formatTexts()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, fields);
    QFETCH(QString, error);

    if (!error.isEmpty()) {
        QCOMPARE(thrownText([&] { ulog_cpp::MessageFormat(text.constData(), int(text.size())); }), error);
        return;
    }
    const ulog_cpp::MessageFormat parsed(text.constData(), int(text.size()));
    QStringList names;
    for (const std::string &name : parsed.fieldNames()) {
        names.append(QString::fromStdString(name));
    }
    QCOMPARE(names, fields);
    QCOMPARE(thrownText([&] { parsed.field("missing"); }), QStringLiteral("Field not found: missing"));
}

void ULogFormatTest::offsetsFollowDeclaredSizes()
{
    // No alignment: offsets come from the declared sizes alone; the first of two equal names is found.
    const auto f = format("t:uint64_t timestamp;uint8_t[3] b;float c;int16_t c;");
    f->resolveDefinition({});
    QCOMPARE(f->field("timestamp")->offset(), 0);
    QCOMPARE(f->field("b")->offset(), 8);
    QCOMPARE(f->field("c")->offset(), 11);
    QCOMPARE(f->fields().at(3)->offset(), 15);
    QCOMPARE(f->sizeBytes(), qint64(17));

    const ulog_cpp::MessageFormat copy = *f; // copies share their fields
    QCOMPARE(copy.fields().front().get(), f->fields().front().get());
}

void ULogFormatTest::nestedFormats()
{
    FormatMap formats;
    formats["inner"] = format("inner:uint16_t a;float b;");
    formats["outer"] = format("outer:uint64_t timestamp;inner[2] pair;uint8_t after;");
    QCOMPARE(thrownText([&] { formats["outer"]->resolveDefinition({{"outer", formats["outer"]}}); }),
             QStringLiteral("Message format not found: inner"));
    formats["outer"]->resolveDefinition(formats);
    const auto pair = formats["outer"]->field("pair");
    QCOMPARE(pair->type().size, 6);
    QCOMPARE(pair->offset(), 8);
    QCOMPARE(pair->type().nestedMessage, formats["inner"]);
    QCOMPARE(formats["outer"]->field("after")->offset(), 20);

    const Data data = dataRecord(QByteArray(21, '\0'));
    const TypedDataView view(data, *formats["outer"]);
    QCOMPARE(thrownText([&] { view["pair"].asNativeTypeVariant(); }),
             QStringLiteral("Can't get nested field as basic type. Field pair"));
}

void ULogFormatTest::resolutionFailures_data()
{
    QTest::addColumn<QStringList>("definitions");
    QTest::addColumn<QString>("error");
    QTest::newRow("contains itself") << QStringList{"loop:uint8_t a;loop b;"} << "Message format contains itself: loop";
    QTest::newRow("through another") << QStringList{"a:b x;", "b:c y;", "c:a z;"} << "Message format contains itself: a";
    QTest::newRow("element size overflows")
        << QStringList{"huge:small[2] y;", "small:uint64_t[200000000] x;"} << "Message format too large: huge";
    QTest::newRow("offset overflows")
        << QStringList{"wide:uint64_t[2000000000] x;uint64_t[2000000000] y;uint8_t z;"} << "Message format too large: wide";
}

void ULogFormatTest::resolutionFailures()
{
    QFETCH(QStringList, definitions);
    QFETCH(QString, error);

    FormatMap formats;
    std::shared_ptr<ulog_cpp::MessageFormat> first;
    for (const QString &definition : definitions) {
        const QByteArray text = definition.toLatin1();
        auto f = std::make_shared<ulog_cpp::MessageFormat>(text.constData(), int(text.size()));
        first = first ? first : f;
        formats[f->name()] = f;
    }
    QCOMPARE(thrownText([&] { first->resolveDefinition(formats); }).left(error.size()), error);
}

void ULogFormatTest::arrayValues()
{
    const auto f = format("t:char[10] text;bool[3] flags;uint16_t[3] u;uint8_t[0] none;char[10] full;");
    f->resolveDefinition({});
    QByteArray payload = QByteArray("abc\0\0\0\0\0\0\0", 10) + QByteArray("\0\2\1", 3) + ULogWriter::le<quint16>(7)
                         + ULogWriter::le<quint16>(8) + ULogWriter::le<quint16>(9) + QByteArray("0123456789");
    const Data data = dataRecord(payload);
    const TypedDataView view(data, *f);

    QCOMPARE(std::get<std::string>(view["text"].asNativeTypeVariant()), std::string("abc"));
    QCOMPARE(std::get<std::string>(view["full"].asNativeTypeVariant()), std::string("0123456789"));
    QCOMPARE(std::get<std::vector<bool>>(view["flags"].asNativeTypeVariant()), std::vector<bool>({false, true, true}));
    QCOMPARE(std::get<std::vector<uint16_t>>(view["u"].asNativeTypeVariant()), std::vector<uint16_t>({7, 8, 9}));
    QCOMPARE(view["u"][2].as<int>(), 9);
    QCOMPARE(view["u"].as<int>(), 7); // an array converts as its first element
    QVERIFY(std::get<std::vector<uint8_t>>(view["none"].asNativeTypeVariant()).empty());
    QCOMPARE(thrownText([&] { view["u"][3]; }), QStringLiteral("Index out of bounds"));
    QCOMPARE(thrownText([&] { view["none"].as<int>(); }), QStringLiteral("Cannot convert empty vector to non-vector type"));
    QCOMPARE(thrownText([&] { view["text"].as<int>(); }), QStringLiteral("Assign strings and non-string types"));
}

void ULogFormatTest::boundsAndConversions()
{
    const auto f = format("t:float f;uint32_t u;char[8] text;double d;");
    f->resolveDefinition({});
    const Data shortData = dataRecord(ULogWriter::le<float>(2.9f) + QByteArray(3, '\0')); // u needs 4 bytes
    const TypedDataView view(shortData, *f);
    QCOMPARE(view["f"].as<int>(), 2);
    QCOMPARE(view["f"].as<double>(), double(2.9f));
    QCOMPARE(thrownText([&] { view["u"].as<uint32_t>(); }), QStringLiteral("Unexpected data type size"));
    QCOMPARE(thrownText([&] { view["text"].asNativeTypeVariant(); }), QStringLiteral("Decoding fault, memory too short"));
    QCOMPARE(thrownText([&] { view["f"][0]; }), QStringLiteral("Cannot access field of non-array type"));

    // Conversions of floating values that do not fit an integer stay defined.
    const Data nan = dataRecord(ULogWriter::le<float>(std::numeric_limits<float>::quiet_NaN()) + QByteArray(4, '\0')
                                + QByteArray(8, '\0') + ULogWriter::le<double>(1e300));
    const TypedDataView nanView(nan, *f);
    QCOMPARE(nanView["f"].as<uint64_t>(), uint64_t(0));
    QCOMPARE(nanView["d"].as<int32_t>(), std::numeric_limits<int32_t>::max());

    const auto unresolved = format("t:other x;");
    QCOMPARE(thrownText([&] { TypedDataView(shortData, *unresolved)["x"]; }), QStringLiteral("Field definition not resolved"));
}

// Each field type read as each number type the camera reader asks for.
void ULogFormatTest::conversionTable()
{
    const auto f = format("t:int8_t i8;int64_t i64;uint16_t u16;float f;double d;char c;bool b;float[2] fa;float nan;"
                          "double huge;");
    f->resolveDefinition({});
    const QByteArray payload = QByteArray(1, char(-1)) + ULogWriter::le<qint64>(4294967301LL) + ULogWriter::le<quint16>(300)
                               + ULogWriter::le<float>(-1.9f) + ULogWriter::le<double>(3.99) + QByteArray(1, char(0xFF))
                               + QByteArray(1, char(1)) + ULogWriter::le<float>(2.5f) + ULogWriter::le<float>(7.0f)
                               + ULogWriter::le<float>(std::numeric_limits<float>::quiet_NaN()) + ULogWriter::le<double>(1e300);
    const Data data = dataRecord(payload);
    const TypedDataView view(data, *f);

    QCOMPARE(view["i8"].as<uint64_t>(), uint64_t(18446744073709551615ULL));
    QCOMPARE(view["i8"].as<double>(), -1.0);
    QCOMPARE(view["i64"].as<uint32_t>(), uint32_t(5));
    QCOMPARE(view["u16"].as<int8_t>(), int8_t(44));
    QCOMPARE(view["f"].as<int8_t>(), int8_t(-1));
    QCOMPARE(view["d"].as<uint32_t>(), uint32_t(3));
    QCOMPARE(view["c"].as<double>(), 255.0);
    QCOMPARE(view["c"].as<int8_t>(), int8_t(-1));
    QCOMPARE(view["b"].as<float>(), 1.0f);
    QCOMPARE(view["fa"].as<float>(), 2.5f);
    // Not a number gives 0, out of range saturates.
    QCOMPARE(view["nan"].as<int8_t>(), int8_t(0));
    QCOMPARE(view["nan"].as<uint32_t>(), uint32_t(0));
    QCOMPARE(view["huge"].as<uint64_t>(), std::numeric_limits<uint64_t>::max());
    QCOMPARE(view["huge"].as<float>(), std::numeric_limits<float>::infinity());
    QCOMPARE(thrownText([&] { view["abc"]; }), QStringLiteral("Field not found: abc"));
}

QTEST_GUILESS_MAIN(ULogFormatTest)
#include "ULogFormatTest.moc"
