#include "FactMetaData.h"
#include "SettingsManager.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>

// Loading fact metadata from JSON files and objects.
class FactMetaDataJsonTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void splitTranslatedList_data();
    void splitTranslatedList();
    void fileWithDefines();
    void fileLevelErrors_data();
    void fileLevelErrors();
    void objectRejected_data();
    void objectRejected();
    void defaults_data();
    void defaults();
    void enumerations_data();
    void enumerations();
    void bitmask();
    void rangesAndFlags();

private:
    QString _writeFile(const QByteArray &contents);
    static QJsonObject _object(const char *json);

    QTemporaryDir _dir;
    int _fileCount = 0;
};

void FactMetaDataJsonTest::initTestCase()
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    SettingsManager::instance()->init();
    QVERIFY(_dir.isValid());
}

QString FactMetaDataJsonTest::_writeFile(const QByteArray &contents)
{
    const QString path = _dir.filePath(QStringLiteral("meta%1.json").arg(++_fileCount));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(contents);
    }
    return path;
}

QJsonObject FactMetaDataJsonTest::_object(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

void FactMetaDataJsonTest::splitTranslatedList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("ascii") << "Text (.txt),CSV (.csv)" << QStringList({ "Text (.txt)", "CSV (.csv)" });
    QTest::newRow("fullwidth") << QString::fromUtf8("one\uFF0Ctwo") << QStringList({ "one", "two" });
    QTest::newRow("ideographic") << QString::fromUtf8("one\u3001two") << QStringList({ "one", "two" });
    QTest::newRow("blanks and empty") << "a, b,,c " << QStringList({ "a", "b", "c" });
    QTest::newRow("white space piece") << "a, ,b" << QStringList({ "a", "", "b" });
    QTest::newRow("empty") << "" << QStringList();
}

void FactMetaDataJsonTest::splitTranslatedList()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(FactMetaData::splitTranslatedList(text), expected);
}

void FactMetaDataJsonTest::fileWithDefines()
{
    const QString path = _writeFile(R"J({
        "version": 1, "fileType": "FactMetaData", "someOtherKey": true,
        "ZVR.MetaData.Defines": { "RateStrings": "Off,Slow,Fast", "RateValues": "0,1,2" },
        "ZVR.MetaData.Facts": [
            { "name": "rate", "type": "uint8", "enumStrings": "ZVR.MetaData.Defines.RateStrings",
              "enumValues": "ZVR.MetaData.Defines.RateValues", "default": 1 },
            { "name": "literal", "type": "uint8", "enumStrings": "ZVR.MetaData.Defines.Missing", "enumValues": "4" },
            { "name": "altitude", "type": "double", "default": 10 },
            { "name": "altitude", "type": "double", "default": 20 },
            42
        ]
    })J");
    QObject parent;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Duplicate fact name:.*altitude"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("JsonValue is not an object"));
    const QMap<QString, FactMetaData *> map = FactMetaData::createMapFromJsonFile(path, &parent);
    QCOMPARE(map.keys(), QStringList({ "altitude", "literal", "rate" }));

    FactMetaData *rate = map.value("rate");
    QCOMPARE(rate->enumStrings(), QStringList({ "Off", "Slow", "Fast" }));
    QCOMPARE(rate->enumValues(), (QVariantList{ 0u, 1u, 2u }));
    QCOMPARE(rate->parent(), &parent);

    // A define key the file does not define is taken literally.
    QCOMPARE(map.value("literal")->enumStrings(), QStringList({ "ZVR.MetaData.Defines.Missing" }));
    QCOMPARE(map.value("altitude")->rawDefaultValue().toDouble(), 10.0);

    const QString empty = _writeFile(R"J({ "version": 1, "fileType": "FactMetaData", "ZVR.MetaData.Facts": [] })J");
    QVERIFY(FactMetaData::createMapFromJsonFile(empty, &parent).isEmpty());
}

void FactMetaDataJsonTest::fileLevelErrors_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("warning");
    QTest::newRow("not json") << QByteArray("{ nope") << "Internal Error:";
    QTest::newRow("wrong file type") << QByteArray(R"J({ "version": 1, "fileType": "Plan", "ZVR.MetaData.Facts": [] })J") << "Internal Error:";
    QTest::newRow("version 2") << QByteArray(R"J({ "version": 2, "fileType": "FactMetaData", "ZVR.MetaData.Facts": [] })J") << "Internal Error:";
    QTest::newRow("facts missing") << QByteArray(R"J({ "version": 1, "fileType": "FactMetaData" })J") << "Json document incorrect format:";
    QTest::newRow("facts not array") << QByteArray(R"J({ "version": 1, "fileType": "FactMetaData", "ZVR.MetaData.Facts": {} })J")
                                     << "Json document incorrect format:";
}

void FactMetaDataJsonTest::fileLevelErrors()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, warning);
    const QString path = _writeFile(contents);
    QObject parent;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
    QVERIFY(FactMetaData::createMapFromJsonFile(path, &parent).isEmpty());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Internal Error:"));
    QVERIFY(FactMetaData::createMapFromJsonFile(_dir.filePath("does-not-exist.json"), &parent).isEmpty());
}

void FactMetaDataJsonTest::objectRejected_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("warning");
    QTest::newRow("unknown key") << QByteArray(R"J({ "name": "a", "type": "double", "colour": "red" })J") << "Unknown key: colour";
    QTest::newRow("wrong type") << QByteArray(R"J({ "name": "a", "type": "double", "min": "low" })J") << "Incorrect value type";
    QTest::newRow("no type") << QByteArray(R"J({ "name": "a" })J") << "The following required keys are missing: type";
    QTest::newRow("unknown type") << QByteArray(R"J({ "name": "a", "type": "Decimal" })J") << "Unknown type";
}

void FactMetaDataJsonTest::objectRejected()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, warning);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
    QScopedPointer<FactMetaData> metaData(
        FactMetaData::createFromJsonObject(QJsonDocument::fromJson(json).object(), {}, nullptr));
    QVERIFY(metaData);
    QVERIFY(metaData->name().isEmpty());
    QCOMPARE(metaData->type(), FactMetaData::valueTypeUint32);
}

void FactMetaDataJsonTest::defaults_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("null double is NaN") << QByteArray(R"J({ "name": "a", "type": "double", "default": null })J") << true << QVariant(std::nan(""));
    QTest::newRow("null float is NaN") << QByteArray(R"J({ "name": "a", "type": "float", "default": null })J") << true << QVariant(std::nanf(""));
    QTest::newRow("number on string") << QByteArray(R"J({ "name": "a", "type": "string", "default": 30003 })J") << true << QVariant("30003");
    QTest::newRow("uint32") << QByteArray(R"J({ "name": "a", "type": "uint32", "default": 7 })J") << true << QVariant(7u);
    QTest::newRow("text on int") << QByteArray(R"J({ "name": "a", "type": "int32", "default": "seven" })J") << false << QVariant();
    // Checked against the type's range before "max" applies.
    QTest::newRow("before max") << QByteArray(R"J({ "name": "a", "type": "int32", "default": 50, "max": 10 })J") << true << QVariant(50);
}

void FactMetaDataJsonTest::defaults()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, available);
    QFETCH(QVariant, expected);
    if (!available) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Invalid default value,"));
    }
    QScopedPointer<FactMetaData> metaData(FactMetaData::createFromJsonObject(QJsonDocument::fromJson(json).object(), {}, nullptr));
    QCOMPARE(metaData->defaultValueAvailable(), available);
    if (!available) {
        return;
    }
    const QVariant value = metaData->rawDefaultValue();
    if (metaData->type() == FactMetaData::valueTypeDouble || metaData->type() == FactMetaData::valueTypeFloat) {
        QVERIFY(std::isnan(value.toDouble()));
        QCOMPARE(value.typeId(), expected.typeId());
    } else {
        QCOMPARE(value, expected);
        QCOMPARE(value.typeId(), expected.typeId());
    }
}

void FactMetaDataJsonTest::enumerations_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("strings");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("warning");
    QTest::newRow("enumStrings") << QByteArray(R"J({ "name": "a", "type": "uint32", "enumStrings": "Text (.txt),CSV (.csv)", "enumValues": "0,1" })J")
                                 << QStringList({ "Text (.txt)", "CSV (.csv)" }) << (QVariantList{ 0u, 1u }) << "";
    QTest::newRow("count mismatch") << QByteArray(R"J({ "name": "a", "type": "uint32", "enumStrings": "a,b,c", "enumValues": "0,1" })J")
                                    << QStringList() << QVariantList() << "_parseEnum for 'a' failed. Enum strings/values count mismatch";
    QTest::newRow("value out of uint8") << QByteArray(R"J({ "name": "a", "type": "uint8", "values": [ { "description": "ok", "value": 3 }, { "description": "big", "value": 300 } ] })J")
                                        << QStringList({ "ok" }) << (QVariantList{ 3u }) << "convertAndValidateRaw on enum value for a failed.";
    QTest::newRow("values not objects") << QByteArray(R"J({ "name": "a", "type": "uint8", "values": [ 1 ], "enumStrings": "x", "enumValues": "1" })J")
                                        << QStringList({ "x" }) << (QVariantList{ 1u }) << "_parseValueDescriptionArray for 'a' failed.";
    QTest::newRow("values lenient keys") << QByteArray(R"J({ "name": "a", "type": "int32", "values": [ { "description": "neg", "value": -1, "note": "extra" } ] })J")
                                         << QStringList({ "neg" }) << (QVariantList{ -1 }) << "";
}

void FactMetaDataJsonTest::enumerations()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, strings);
    QFETCH(QVariantList, values);
    QFETCH(QString, warning);
    if (!warning.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
    }
    QScopedPointer<FactMetaData> metaData(FactMetaData::createFromJsonObject(QJsonDocument::fromJson(json).object(), {}, nullptr));
    QCOMPARE(metaData->enumStrings(), strings);
    QCOMPARE(metaData->enumValues(), values);
}

void FactMetaDataJsonTest::bitmask()
{
    const QJsonObject json = _object(R"J({ "name": "mask", "type": "uint32", "bitmask": [
        { "description": "bit3", "index": 3 }, { "description": "bit32", "index": 32 }, { "description": "bit0", "index": 0 } ] })J");
    QScopedPointer<FactMetaData> metaData(FactMetaData::createFromJsonObject(json, {}, nullptr));
    QCOMPARE(metaData->bitmaskStrings(), QStringList({ "bit3", "bit0" }));
    QCOMPARE(metaData->bitmaskValues(), (QVariantList{ 8u, 1u }));

    // Every index out of range: the enumeration stage is tried next.
    const QJsonObject fallback = _object(R"J({ "name": "mask", "type": "uint32", "bitmask": [ { "description": "b", "index": 40 } ],
        "enumStrings": "one", "enumValues": "1" })J");
    QScopedPointer<FactMetaData> second(FactMetaData::createFromJsonObject(fallback, {}, nullptr));
    QVERIFY(second->bitmaskStrings().isEmpty());
    QCOMPARE(second->enumStrings(), QStringList({ "one" }));
}

void FactMetaDataJsonTest::rangesAndFlags()
{
    const QJsonObject json = _object(R"J({ "name": "speed", "type": "double", "min": 1, "max": 30, "userMin": 2, "userMax": 20,
        "increment": 0.5, "decimalPlaces": 1, "units": "m/s", "label": "Speed", "shortDesc": "s", "longDesc": "l",
        "zvrRebootRequired": true, "rebootRequired": true, "readOnly": true, "volatile": true, "control": false,
        "category": "Cat", "comment": "c", "keywords": "k", "mobileDefault": 3, "maxStringLength": -4 })J");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Invalid maxStringLength"));
    QScopedPointer<FactMetaData> metaData(FactMetaData::createFromJsonObject(json, {}, nullptr));
    QCOMPARE(metaData->name(), QStringLiteral("speed"));
    QCOMPARE(metaData->rawMin().toDouble(), 1.0);
    QCOMPARE(metaData->rawMax().toDouble(), 30.0);
    QCOMPARE(metaData->rawUserMin().toDouble(), 2.0);
    QCOMPARE(metaData->rawUserMax().toDouble(), 20.0);
    QCOMPARE(metaData->rawIncrement(), 0.5);
    QCOMPARE(metaData->decimalPlaces(), 1);
    QCOMPARE(metaData->rawUnits(), QStringLiteral("m/s"));
    QCOMPARE(metaData->label(), QStringLiteral("Speed"));
    QVERIFY(metaData->zvrRebootRequired() && metaData->vehicleRebootRequired() && metaData->readOnly() && metaData->volatileValue());
    QVERIFY(!metaData->hasControl());
    QCOMPARE(metaData->category(), QStringLiteral("Cat"));
    QCOMPARE(metaData->group(), QStringLiteral("Misc"));
    QCOMPARE(metaData->maxStringLength(), 0);
    QVERIFY(!metaData->defaultValueAvailable());
}

QTEST_GUILESS_MAIN(FactMetaDataJsonTest)
#include "FactMetaDataJsonTest.moc"
