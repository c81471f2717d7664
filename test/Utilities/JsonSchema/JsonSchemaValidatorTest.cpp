#include "JsonSchemaValidator.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

class JsonSchemaValidatorTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(_dir.isValid()); }
    void conformingDocument();
    void errorsCarryJsonPointers();
    void pointerTokensAreEscaped();
    void stringIsNotAnInteger();
    void versionBoundsAreNotEnforced();
    void schemaWithoutPropertiesIsUsedUnchanged();
    void arrayRoot();
    void schemaIsParsedOnce();
    void missingSchemaIsRetried();
    void brokenSchemas_data();
    void brokenSchemas();

private:
    QString writeSchema(const QString &name, const QByteArray &json);
    static QJsonDocument doc(const QByteArray &json) { return QJsonDocument::fromJson(json); }

    QTemporaryDir _dir;
};

static const QByteArray kObjectSchema = R"({
    "$schema": "http://json-schema.org/draft-07/schema#",
    "type": "object",
    "properties": {
        "version": { "type": "integer", "minimum": 3, "maximum": 9 },
        "name": { "type": "string" },
        "items": { "type": "array", "items": { "type": "integer" } },
        "a/b~c": { "type": "boolean" }
    },
    "required": ["version"]
})";

QString JsonSchemaValidatorTest::writeSchema(const QString &name, const QByteArray &json)
{
    const QString path = _dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(json) != json.size()) {
        return QString();
    }
    return path;
}

void JsonSchemaValidatorTest::conformingDocument()
{
    const QString schema = writeSchema(QStringLiteral("ok.schema.json"), kObjectSchema);
    QString error = QStringLiteral("stale");
    QVERIFY(JsonSchemaValidator::validate(doc(R"({"version": 4, "name": "x", "items": [1, 2]})"), schema, error));
    QVERIFY(error.isEmpty());
}

void JsonSchemaValidatorTest::errorsCarryJsonPointers()
{
    const QString schema = writeSchema(QStringLiteral("two.schema.json"), kObjectSchema);
    QString error;
    QVERIFY(!JsonSchemaValidator::validate(doc(R"({"version": 4, "name": 5, "items": [1, "two"]})"), schema, error));

    const QStringList items = error.split(QStringLiteral("; "));
    QStringList pointers;
    for (const QString &item : items) {
        const qsizetype colon = item.indexOf(QStringLiteral(": "));
        QVERIFY2(colon >= 0, qPrintable(item));
        pointers.append(item.left(colon));
    }
    // Both violations are named where they are.
    QVERIFY2(pointers.contains(QStringLiteral("/name")), qPrintable(error));
    QVERIFY2(pointers.contains(QStringLiteral("/items/1")), qPrintable(error));
    for (const QString &pointer : pointers) {
        QVERIFY2(pointer.isEmpty() || pointer.startsWith(QLatin1Char('/')), qPrintable(pointer));
    }
}

void JsonSchemaValidatorTest::pointerTokensAreEscaped()
{
    const QString schema = writeSchema(QStringLiteral("escape.schema.json"), kObjectSchema);
    QString error;
    QVERIFY(!JsonSchemaValidator::validate(doc(R"({"version": 4, "a/b~c": "yes"})"), schema, error));
    QVERIFY2(error.contains(QStringLiteral("/a~1b~0c: ")), qPrintable(error));
}

void JsonSchemaValidatorTest::stringIsNotAnInteger()
{
    const QString schema = writeSchema(QStringLiteral("strict.schema.json"), kObjectSchema);
    QString error;
    QVERIFY(!JsonSchemaValidator::validate(doc(R"({"version": "4"})"), schema, error));
    QVERIFY2(error.contains(QStringLiteral("/version: ")), qPrintable(error));

    QVERIFY(!JsonSchemaValidator::validate(doc(R"({"name": "no version"})"), schema, error));
    QVERIFY2(error.startsWith(QStringLiteral(": ")), qPrintable(error)); // missing property: the root
}

void JsonSchemaValidatorTest::versionBoundsAreNotEnforced()
{
    const QString schema = writeSchema(QStringLiteral("bounds.schema.json"), kObjectSchema);
    QString error;
    QVERIFY2(JsonSchemaValidator::validate(doc(R"({"version": 2})"), schema, error), qPrintable(error));
    QVERIFY2(JsonSchemaValidator::validate(doc(R"({"version": 12})"), schema, error), qPrintable(error));
}

void JsonSchemaValidatorTest::schemaWithoutPropertiesIsUsedUnchanged()
{
    const QString schema = writeSchema(QStringLiteral("plain.schema.json"),
                                       R"({"type": "object", "minProperties": 1, "additionalProperties": {"type": "integer", "minimum": 3}})");
    QString error;
    QVERIFY(JsonSchemaValidator::validate(doc(R"({"version": 3})"), schema, error));
    QVERIFY(!JsonSchemaValidator::validate(doc(R"({"version": 2})"), schema, error));
    QVERIFY(!JsonSchemaValidator::validate(doc(R"({})"), schema, error));
}

void JsonSchemaValidatorTest::arrayRoot()
{
    const QString schema = writeSchema(QStringLiteral("array.schema.json"),
                                       R"({"type": "array", "items": {"type": "string"}})");
    QString error;
    QVERIFY(JsonSchemaValidator::validate(doc(R"(["a", "b"])"), schema, error));
    QVERIFY(!JsonSchemaValidator::validate(doc(R"(["a", 2])"), schema, error));
    QVERIFY2(error.contains(QStringLiteral("/1: ")), qPrintable(error));
    // An object is not an array.
    QVERIFY(!JsonSchemaValidator::validate(doc(R"({"a": "b"})"), schema, error));
}

void JsonSchemaValidatorTest::schemaIsParsedOnce()
{
    const QString schema = writeSchema(QStringLiteral("cached.schema.json"), kObjectSchema);
    QString error;
    QVERIFY(JsonSchemaValidator::validate(doc(R"({"version": 4})"), schema, error));

    // Breaking the file afterwards changes nothing: the parsed schema is kept.
    QVERIFY(!writeSchema(QStringLiteral("cached.schema.json"), "{ not json").isEmpty());
    QVERIFY2(JsonSchemaValidator::validate(doc(R"({"version": 4})"), schema, error), qPrintable(error));
    QVERIFY(!JsonSchemaValidator::validate(doc(R"({"version": "4"})"), schema, error));
}

void JsonSchemaValidatorTest::missingSchemaIsRetried()
{
    const QString path = _dir.filePath(QStringLiteral("later.schema.json"));
    QString error;
    QVERIFY(!JsonSchemaValidator::validate(doc(R"({"version": 4})"), path, error));
    QCOMPARE(error, QStringLiteral("Failed to open schema resource: %1").arg(path));

    QCOMPARE(writeSchema(QStringLiteral("later.schema.json"), kObjectSchema), path);
    QVERIFY2(JsonSchemaValidator::validate(doc(R"({"version": 4})"), path, error), qPrintable(error));
    QVERIFY(error.isEmpty());
}

void JsonSchemaValidatorTest::brokenSchemas_data()
{
    QTest::addColumn<QByteArray>("schema");
    QTest::addColumn<QString>("prefix");

    QTest::newRow("not json") << QByteArray("{ \"type\": ") << QStringLiteral("Failed to parse schema ");
    QTest::newRow("dangling ref") << QByteArray(R"({"properties": {"x": {"$ref": "#/definitions/missing"}}})")
                                  << QStringLiteral("Failed to load schema ");
    QTest::newRow("bad type keyword") << QByteArray(R"({"type": 17})") << QStringLiteral("Failed to load schema ");
    QTest::newRow("array root") << QByteArray(R"([1, 2])") << QStringLiteral("Failed to load schema ");
}

void JsonSchemaValidatorTest::brokenSchemas()
{
    QFETCH(QByteArray, schema);
    QFETCH(QString, prefix);

    const QString path = writeSchema(QStringLiteral("broken-%1.json").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')), schema);
    QString error;
    QVERIFY(!JsonSchemaValidator::validate(doc(R"({"x": 1})"), path, error));
    QVERIFY2(error.startsWith(prefix + path + QStringLiteral(": ")), qPrintable(error));
    // Not cached: the same failure again, not a validation against a half-built schema.
    QVERIFY(!JsonSchemaValidator::validate(doc(R"({"x": 1})"), path, error));
    QVERIFY2(error.startsWith(prefix), qPrintable(error));
}

QTEST_GUILESS_MAIN(JsonSchemaValidatorTest)
#include "JsonSchemaValidatorTest.moc"
