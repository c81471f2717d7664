#include "KMLSchemaValidator.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>

// The enumerations read from the KML schema, shipped and made up.
class KMLSchemaValidatorTest : public QObject
{
    Q_OBJECT

private slots:
    void shippedSchema();
    void validity_data();
    void validity();
    void madeUpSchemas_data();
    void madeUpSchemas();
    void brokenSchemaLeavesEverythingValid();
};

void KMLSchemaValidatorTest::shippedSchema()
{
    const KMLSchemaValidator *validator = KMLSchemaValidator::instance();
    QCOMPARE(validator, KMLSchemaValidator::instance());
    QCOMPARE(validator->enumTypeCount(), 11);
    QCOMPARE(validator->elementCount(), 269);
    QCOMPARE(validator->enumValues(QStringLiteral("altitudeModeEnumType")),
             (QStringList{"clampToGround", "relativeToGround", "absolute"}));
    QCOMPARE(validator->enumValues(QStringLiteral("unitsEnumType")), (QStringList{"fraction", "pixels", "insetPixels"}));
    QCOMPARE(validator->enumValues(QStringLiteral("itemIconStateEnumType")),
             (QStringList{"open", "closed", "error", "fetching0", "fetching1", "fetching2"}));
    for (const char *type : {"colorModeEnumType", "displayModeEnumType", "gridOriginEnumType", "listItemTypeEnumType",
                             "refreshModeEnumType", "viewRefreshModeEnumType", "shapeEnumType", "styleStateEnumType"}) {
        QVERIFY2(!validator->enumValues(QLatin1String(type)).isEmpty(), type);
    }
    // Simple types without enumerations are not recorded.
    QVERIFY(validator->enumValues(QStringLiteral("angle90Type")).isEmpty());
    QVERIFY(validator->enumValues(QStringLiteral("noSuchType")).isEmpty());

    // The load message, with the debug output of the category switched on.
    QLoggingCategory::setFilterRules(QStringLiteral("Utilities.KMLSchemaValidator.debug=true"));
    QTest::ignoreMessage(QtDebugMsg, "Loaded KML schema with 11 enum types and 269 elements");
    KMLSchemaValidator fresh;
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(fresh.enumTypeCount(), 11);
    QCOMPARE(fresh.elementCount(), validator->elementCount());
}

void KMLSchemaValidatorTest::validity_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("valid");

    QTest::newRow("relativeToGround") << "altitudeModeEnumType" << "relativeToGround" << true;
    QTest::newRow("absolute") << "altitudeModeEnumType" << "absolute" << true;
    QTest::newRow("case differs") << "altitudeModeEnumType" << "RelativeToGround" << false;
    QTest::newRow("prefix only") << "altitudeModeEnumType" << "relative" << false;
    QTest::newRow("other type's value") << "altitudeModeEnumType" << "clampToSeaFloor" << false;
    QTest::newRow("unknown type") << "noSuchType" << "anything" << true;
}

void KMLSchemaValidatorTest::validity()
{
    QFETCH(QString, type);
    QFETCH(QString, value);
    QFETCH(bool, valid);
    QCOMPARE(KMLSchemaValidator::instance()->isValidEnumValue(type, value), valid);
}

void KMLSchemaValidatorTest::madeUpSchemas_data()
{
    QTest::addColumn<QByteArray>("schema");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("elements");

    QTest::newRow("empty value skipped")
        << QByteArray(R"(<schema><simpleType name="modeType"><restriction base="string">
                <enumeration value="a"/><enumeration value=""/><enumeration/><enumeration value="b"/>
            </restriction></simpleType><element name="A"/><element name="A"/><element ref="kml:A"/></schema>)")
        << QStringList{"a", "b"} << 1;
    QTest::newRow("all values empty")
        << QByteArray(R"(<schema><simpleType name="modeType"><restriction base="string">
                <enumeration value=""/></restriction></simpleType></schema>)")
        << QStringList() << 0;
    QTest::newRow("later type replaces")
        << QByteArray(R"(<schema><simpleType name="modeType"><restriction><enumeration value="a"/></restriction></simpleType>
            <simpleType name="modeType"><restriction><enumeration value="c"/></restriction></simpleType></schema>)")
        << QStringList{"c"} << 0;
    QTest::newRow("prefixed declarations")
        << QByteArray(R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"><xs:simpleType name="modeType">
                <xs:restriction base="xs:string"><xs:enumeration value="a"/></xs:restriction></xs:simpleType>
                <xs:element name="A"/></xs:schema>)")
        << QStringList() << 0;
}

void KMLSchemaValidatorTest::madeUpSchemas()
{
    QFETCH(QByteArray, schema);
    QFETCH(QStringList, values);
    QFETCH(int, elements);

    KMLSchemaValidator validator;
    validator.loadSchema(schema);
    QCOMPARE(validator.enumValues(QStringLiteral("modeType")), values);
    QCOMPARE(validator.elementCount(), elements);
    QCOMPARE(validator.isValidEnumValue(QStringLiteral("modeType"), QStringLiteral("zzz")), values.isEmpty());
}

void KMLSchemaValidatorTest::brokenSchemaLeavesEverythingValid()
{
    KMLSchemaValidator validator;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Failed to parse KML schema: ")));
    validator.loadSchema(QByteArrayLiteral("<schema><simpleType name=\"x\">"));
    QCOMPARE(validator.enumTypeCount(), 0);
    QCOMPARE(validator.elementCount(), 0);
    QVERIFY(validator.isValidEnumValue(QStringLiteral("altitudeModeEnumType"), QStringLiteral("onTheGround")));
}

QTEST_GUILESS_MAIN(KMLSchemaValidatorTest)
#include "KMLSchemaValidatorTest.moc"
