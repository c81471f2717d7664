#include "CompressionTestTools.h"
#include "JsonParsing.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtTest/QTest>

#include <cmath>

using namespace CompressionTestTools;
using JsonParsing::KeyValidateInfo;

namespace {

QJsonObject objectFrom(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

const QList<KeyValidateInfo> &declaredKeys()
{
    static const QList<KeyValidateInfo> keys = {
        {"name", QJsonValue::String, true},
        {"type", QJsonValue::String, true},
        {"AMSLAltAboveTerrain", QJsonValue::Null, false},
        {"any", QJsonValue::Undefined, false},
        {"count", QJsonValue::Double, false},
    };
    return keys;
}

QByteArray sampleFile()
{
    QByteArray json = R"({"fileType": "Sample", "version": 2, "entries": [)";
    for (int i = 0; i < 2000; ++i) {
        json += (i ? "," : "") + QStringLiteral(R"({"name": "entry %1", "altitude": %2})").arg(i).arg(i * 0.25).toUtf8();
    }
    json += "]}";
    return json;
}

} // namespace

class JsonParsingTest : public QObject
{
    Q_OBJECT

private slots:
    void validateKeys_data();
    void validateKeys();
    void validateKeysStrict();
    void validateKeyTypesSizeMismatch();
    void internalHeader_data();
    void internalHeader();
    void externalHeader();
    void nanStoredAsNull();
    void compressedReadsLikePlain_data() { addToolRows(); }
    void compressedReadsLikePlain();
    void corruptCompressedIsAnError_data() { addToolRows(); }
    void corruptCompressedIsAnError();
    void decompressedSizeIsCapped();
    void brokenJson();
    void openInternalErrors();
    void openInternalRecordsKeyLists();
    void translation();
    void translationContextIsFileName();

private:
    QString writeTemp(const QString &name, const QByteArray &data)
    {
        const QString path = _dir.filePath(name);
        return writeFile(path, data) ? path : QString();
    }

    QTemporaryDir _dir;
};

void JsonParsingTest::validateKeys_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("error");

    const QString wrongType = QStringLiteral("Incorrect value type - key:type:expected %1:%2:%3");

    QTest::newRow("required present") << QByteArray(R"({"name":"a","type":"b"})") << true << QString();
    QTest::newRow("two missing in list order") << QByteArray(R"({"count":1})") << false
                                               << "The following required keys are missing: name, type";
    QTest::newRow("one missing") << QByteArray(R"({"name":"a"})") << false
                                 << "The following required keys are missing: type";
    QTest::newRow("number for string") << QByteArray(R"({"name":1,"type":"b"})") << false
                                       << wrongType.arg("name", "Double", "String");
    QTest::newRow("first mismatch reported") << QByteArray(R"({"name":1,"type":2})") << false
                                             << wrongType.arg("name", "Double", "String");
    QTest::newRow("bool for number") << QByteArray(R"({"name":"a","type":"b","count":true})") << false
                                     << wrongType.arg("count", "Bool", "Double");
    QTest::newRow("null type accepts null") << QByteArray(R"({"name":"a","type":"b","AMSLAltAboveTerrain":null})")
                                            << true << QString();
    QTest::newRow("null type accepts number") << QByteArray(R"({"name":"a","type":"b","AMSLAltAboveTerrain":12.5})")
                                              << true << QString();
    QTest::newRow("null type rejects string") << QByteArray(R"({"name":"a","type":"b","AMSLAltAboveTerrain":"x"})")
                                              << false << wrongType.arg("AMSLAltAboveTerrain", "String", "NULL");
    QTest::newRow("array for object") << QByteArray(R"({"name":[],"type":"b"})") << false
                                      << wrongType.arg("name", "Array", "String");
    for (const char *value : {"\"s\"", "3", "false", "[1]", "{\"x\":1}", "null"}) {
        QTest::addRow("undefined accepts %s", value)
            << (QByteArray(R"({"name":"a","type":"b","any":)") + value + "}") << true << QString();
    }
}

void JsonParsingTest::validateKeys()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, valid);
    QFETCH(QString, error);

    const QJsonObject object = QJsonDocument::fromJson(json).object();
    QString errorString = QStringLiteral("unchanged");
    QCOMPARE(JsonParsing::validateKeys(object, declaredKeys(), errorString), valid);
    QCOMPARE(errorString, valid ? QStringLiteral("unchanged") : error);
}

void JsonParsingTest::validateKeysStrict()
{
    QString error;
    QVERIFY(JsonParsing::validateKeysStrict(objectFrom(R"({"name":"a","type":"b","count":2})"), declaredKeys(), error));

    // The first undeclared key in the object's sorted order.
    QVERIFY(!JsonParsing::validateKeysStrict(objectFrom(R"({"name":"a","type":"b","zeta":1,"beta":2})"),
                                             declaredKeys(), error));
    QCOMPARE(error, QStringLiteral("Unknown key: beta"));

    QVERIFY(!JsonParsing::validateKeysStrict(objectFrom(R"({"x":1})"), {}, error));
    QCOMPARE(error, QStringLiteral("Unknown key: x"));

    // Lenient checking stops before unknown keys matter.
    QVERIFY(JsonParsing::validateKeys(objectFrom(R"({"name":"a","type":"b","zeta":1})"), declaredKeys(), error));
}

void JsonParsingTest::validateKeyTypesSizeMismatch()
{
    QString error;
    QVERIFY(!JsonParsing::validateKeyTypes(objectFrom("{}"), {QStringLiteral("a"), QStringLiteral("b")},
                                           {QJsonValue::String}, error));
    QCOMPARE(error, QStringLiteral("Mismatched key and type list sizes: keys=2 types=1"));
}

void JsonParsingTest::internalHeader_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("error");

    QTest::newRow("valid") << QByteArray(R"({"fileType":"Plan","version":1})") << true << 1 << QString();
    QTest::newRow("other type") << QByteArray(R"({"fileType":"MavCmdInfo","version":1})") << false << -1
                                << "Incorrect file type key expected:Plan actual:MavCmdInfo";
    QTest::newRow("type is case-sensitive") << QByteArray(R"({"fileType":"plan","version":1})") << false << -1
                                            << "Incorrect file type key expected:Plan actual:plan";
    QTest::newRow("newer version") << QByteArray(R"({"fileType":"Plan","version":2})") << false << 2
                                   << "File version 2 is newer than current supported version 1";
    QTest::newRow("older version") << QByteArray(R"({"fileType":"Plan","version":0})") << false << 0
                                   << "File version 0 is no longer supported";
    QTest::newRow("fractional version reads 0") << QByteArray(R"({"fileType":"Plan","version":1.5})") << false << 0
                                                << "File version 0 is no longer supported";
    QTest::newRow("version missing") << QByteArray(R"({"fileType":"Plan"})") << false << -1
                                     << "The following required keys are missing: version";
    QTest::newRow("version as text") << QByteArray(R"({"fileType":"Plan","version":"1"})") << false << -1
                                     << "Incorrect value type - key:type:expected version:String:Double";
}

void JsonParsingTest::internalHeader()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, valid);
    QFETCH(int, version);
    QFETCH(QString, error);

    int fileVersion = -1;
    QString errorString;
    QCOMPARE(JsonParsing::validateInternalZVRJsonFile(QJsonDocument::fromJson(json).object(), QStringLiteral("Plan"), 1, 1,
                                                      fileVersion, errorString),
             valid);
    QCOMPARE(fileVersion, version);
    if (!valid) {
        QCOMPARE(errorString, error);
    }
}

void JsonParsingTest::externalHeader()
{
    int version = 0;
    QString error;
    const QJsonObject internalOnly = objectFrom(R"({"fileType":"Plan","version":1})");
    QVERIFY(!JsonParsing::validateExternalZVRJsonFile(internalOnly, QStringLiteral("Plan"), 1, 1, version, error));
    QCOMPARE(error, QStringLiteral("The following required keys are missing: groundStation"));

    // Any ground station is accepted on reading; ours writes its own name.
    QJsonObject foreign = internalOnly;
    foreign[QStringLiteral("groundStation")] = QStringLiteral("Another GCS");
    QVERIFY(JsonParsing::validateExternalZVRJsonFile(foreign, QStringLiteral("Plan"), 1, 1, version, error));

    QJsonObject saved = foreign;
    JsonParsing::saveZVRJsonFileHeader(saved, QStringLiteral("Plan"), 3);
    QCOMPARE(saved.value(QStringLiteral("groundStation")).toString(), QStringLiteral("Zelvaro"));
    QVERIFY(JsonParsing::validateExternalZVRJsonFile(saved, QStringLiteral("Plan"), 1, 3, version, error));
    QCOMPARE(version, 3);
}

void JsonParsingTest::nanStoredAsNull()
{
    QJsonObject object;
    object[QStringLiteral("altitude")] = std::nan("");
    object[QStringLiteral("latitude")] = 47.25;
    const QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Compact);
    QVERIFY2(text.contains("\"altitude\":null"), text.constData());

    QJsonDocument doc;
    QString error;
    QVERIFY(JsonParsing::isJsonFile(text, doc, error));
    QVERIFY(std::isnan(JsonParsing::possibleNaNJsonValue(doc.object().value(QStringLiteral("altitude")))));
    QCOMPARE(JsonParsing::possibleNaNJsonValue(doc.object().value(QStringLiteral("latitude"))), 47.25);
    QCOMPARE(JsonParsing::possibleNaNJsonValue(QJsonValue(QStringLiteral("text"))), 0.0);
}

void JsonParsingTest::compressedReadsLikePlain()
{
    QFETCH(int, tool);
    const QByteArray plain = sampleFile();
    const QByteArray compressed = compressWith(tool, plain);
    if (compressed.isEmpty()) {
        QSKIP("compression tool is not installed");
    }
    const QString extension = QString::fromLatin1(tools().at(tool).extension);
    const QString plainPath = writeTemp(QStringLiteral("plain-%1.json").arg(tool), plain);
    const QString compressedPath = writeTemp(QStringLiteral("sample-%1.json%2").arg(tool).arg(extension), compressed);

    QJsonDocument expected;
    QJsonDocument fromFile;
    QJsonDocument fromBytes;
    QString error;
    QVERIFY2(JsonParsing::isJsonFile(plainPath, expected, error), qPrintable(error));
    QVERIFY2(JsonParsing::isJsonFile(compressedPath, fromFile, error), qPrintable(error));
    QVERIFY2(JsonParsing::isJsonFile(compressed, fromBytes, error), qPrintable(error));
    QCOMPARE(fromFile, expected);
    QCOMPARE(fromBytes, expected);

    int version = 0;
    const QJsonObject opened =
        JsonParsing::openInternalZVRJsonFile(compressedPath, QStringLiteral("Sample"), 1, 2, version, error);
    QCOMPARE(version, 2);
    QCOMPARE(opened.value(QStringLiteral("entries")).toArray().size(), 2000);
}

void JsonParsingTest::corruptCompressedIsAnError()
{
    QFETCH(int, tool);
    const QByteArray compressed = compressWith(tool, sampleFile());
    if (compressed.isEmpty()) {
        QSKIP("compression tool is not installed");
    }
    const QByteArray broken = compressed.left(compressed.size() * 2 / 3);
    const QString path = writeTemp(QStringLiteral("broken-%1.json%2").arg(tool).arg(QLatin1String(tools().at(tool).extension)),
                                   broken);

    QJsonDocument doc;
    QString error;
    QVERIFY(!JsonParsing::isJsonFile(broken, doc, error));
    QVERIFY(!error.isEmpty());
    QVERIFY(doc.isNull());

    error.clear();
    QVERIFY(!JsonParsing::isJsonFile(path, doc, error));
    QVERIFY(!error.isEmpty());
    QVERIFY(doc.isNull());
}

void JsonParsingTest::decompressedSizeIsCapped()
{
    // Valid JSON just past the limit once decompressed, a few kilobytes compressed.
    QByteArray huge = "{\"a\":";
    huge.append(QByteArray(JsonParsing::maxJsonBytes, ' '));
    huge.append("1}");
    const QByteArray compressed = gzip(huge);
    huge.clear();
    if (compressed.isEmpty()) {
        QSKIP("gzip is not installed");
    }
    QVERIFY(compressed.size() < 1024 * 1024);

    QJsonDocument doc;
    QString error;
    QVERIFY(!JsonParsing::isJsonFile(compressed, doc, error));
    QVERIFY2(error.contains(QString::number(JsonParsing::maxJsonBytes)), qPrintable(error));

    const QString path = writeTemp(QStringLiteral("huge.json.gz"), compressed);
    error.clear();
    QVERIFY(!JsonParsing::isJsonFile(path, doc, error));
    QVERIFY2(error.contains(QString::number(JsonParsing::maxJsonBytes)), qPrintable(error));
    QVERIFY(doc.isNull());
}

void JsonParsingTest::brokenJson()
{
    QJsonDocument doc;
    QString error;
    QVERIFY(!JsonParsing::isJsonFile(QByteArray(R"({"a": })"), doc, error));
    QVERIFY2(QRegularExpression(QStringLiteral("^.+ \\(offset [67]\\)$")).match(error).hasMatch(), qPrintable(error));

    const QString empty = writeTemp(QStringLiteral("empty.json"), QByteArray());
    error.clear();
    QVERIFY(!JsonParsing::isJsonFile(empty, doc, error));
    QVERIFY(error.contains(QStringLiteral("(offset 0)")));
}

void JsonParsingTest::openInternalErrors()
{
    int version = 0;
    QString error;

    const QString missing = _dir.filePath(QStringLiteral("missing.json"));
    QVERIFY(JsonParsing::openInternalZVRJsonFile(missing, QStringLiteral("Plan"), 1, 1, version, error).isEmpty());
    QVERIFY2(error.startsWith(QStringLiteral("Unable to parse json file: %1 error: Failed to open file: ").arg(missing)),
             qPrintable(error));

    const QString array = writeTemp(QStringLiteral("array.json"), "[1, 2]");
    QVERIFY(JsonParsing::openInternalZVRJsonFile(array, QStringLiteral("Plan"), 1, 1, version, error).isEmpty());
    QCOMPARE(error, QStringLiteral("Root of json file is not object: %1").arg(array));

    const QString resource = QStringLiteral(":/json-test/Resource.json");
    QVERIFY(JsonParsing::openInternalZVRJsonFile(resource, QStringLiteral("FactMetaData"), 1, 1, version, error).isEmpty());
    QCOMPARE(error, QStringLiteral("Json file: '%1'. Incorrect file type key expected:FactMetaData actual:USBBoardInfo")
                        .arg(resource));

    const QJsonObject board =
        JsonParsing::openInternalZVRJsonFile(resource, QStringLiteral("USBBoardInfo"), 1, 1, version, error);
    QVERIFY(board.contains(QStringLiteral("boardInfo")));
}

void JsonParsingTest::openInternalRecordsKeyLists()
{
    const QString path = writeTemp(QStringLiteral("Lists.json"), R"({"fileType":"Test","version":1,"label":"x"})");
    int version = 0;
    QString error;
    const QJsonObject object = JsonParsing::openInternalZVRJsonFile(
        path, QStringLiteral("Test"), 1, 1, version, error, {QStringLiteral("label"), QStringLiteral("desc")},
        {QStringLiteral("name"), QStringLiteral("id")});
    QCOMPARE(object.value(QStringLiteral("translateKeys")).toString(), QStringLiteral("label,desc"));
    QCOMPARE(object.value(QStringLiteral("_arrayIDKeys")).toString(), QStringLiteral("name,id"));

    const QString own = writeTemp(QStringLiteral("Own.json"),
                                  R"({"fileType":"Test","version":1,"translateKeys":"a","_arrayIDKeys":"b"})");
    const QJsonObject kept = JsonParsing::openInternalZVRJsonFile(own, QStringLiteral("Test"), 1, 1, version, error,
                                                                  {QStringLiteral("label")}, {QStringLiteral("name")});
    QCOMPARE(kept.value(QStringLiteral("translateKeys")).toString(), QStringLiteral("a"));
    QCOMPARE(kept.value(QStringLiteral("_arrayIDKeys")).toString(), QStringLiteral("b"));
}

static QByteArray translatableFile()
{
    // "shortDesc" never matches: the entry in "translateKeys" keeps its blank.
    return R"({
        "fileType": "Test", "version": 1,
        "translateKeys": "label, shortDesc",
        "label": "Altitude",
        "shortDesc": "Altitude",
        "other": "Altitude",
        "nested": {"label": "Height above ground"},
        "items": [
            {"label": "#loc.disambiguation#menu#Open"},
            {"label": "#loc.disambiguation#Open"},
            {"label": "No catalogue entry"},
            {"label": "#loc.disambiguation#menu#Close"},
            5
        ]
    })";
}

void JsonParsingTest::translation()
{
    QTranslator *translator = JsonParsing::translator();
    QVERIFY(translator);
    QCOMPARE(JsonParsing::translator(), translator);
    QVERIFY(translator->load(QStringLiteral(":/i18n-test/JsonParsingTest_de.qm")));

    const QString path = writeTemp(QStringLiteral("Translated.json"), translatableFile());
    int version = 0;
    QString error;
    // The file's own list replaces the caller's, so "other" stays untranslated.
    const QJsonObject object = JsonParsing::openInternalZVRJsonFile(
        path, QStringLiteral("Test"), 1, 1, version, error, {QStringLiteral("label"), QStringLiteral("other")});
    QVERIFY2(!object.isEmpty(), qPrintable(error));

    QCOMPARE(object.value(QStringLiteral("label")).toString(), QStringLiteral("Höhe"));
    QCOMPARE(object.value(QStringLiteral("shortDesc")).toString(), QStringLiteral("Altitude"));
    QCOMPARE(object.value(QStringLiteral("other")).toString(), QStringLiteral("Altitude"));
    QCOMPARE(object.value(QStringLiteral("nested")).toObject().value(QStringLiteral("label")).toString(),
             QStringLiteral("Höhe über Grund"));

    const QJsonArray items = object.value(QStringLiteral("items")).toArray();
    QCOMPARE(items.size(), 5);
    const auto label = [&items](int i) { return items.at(i).toObject().value(QStringLiteral("label")).toString(); };
    QCOMPARE(label(0), QStringLiteral("Öffnen (Menü)"));
    QCOMPARE(label(1), QStringLiteral("Öffnen"));
    QCOMPARE(label(2), QStringLiteral("No catalogue entry"));
    QCOMPARE(label(3), QStringLiteral("#loc.disambiguation#menu#Close"));
    QCOMPARE(items.at(4).toInt(), 5);

    (void) translator->load(QString()); // loading nothing empties the catalogue for later tests
}

void JsonParsingTest::translationContextIsFileName()
{
    QVERIFY(JsonParsing::translator()->load(QStringLiteral(":/i18n-test/JsonParsingTest_de.qm")));
    const QString path = writeTemp(QStringLiteral("Untranslated.json"), translatableFile());
    int version = 0;
    QString error;
    const QJsonObject object = JsonParsing::openInternalZVRJsonFile(path, QStringLiteral("Test"), 1, 1, version, error);
    QCOMPARE(object.value(QStringLiteral("label")).toString(), QStringLiteral("Altitude"));
}

QTEST_GUILESS_MAIN(JsonParsingTest)
#include "JsonParsingTest.moc"
