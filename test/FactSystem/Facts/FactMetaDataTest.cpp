#include "FactMetaData.h"
#include "SettingsFact.h"
#include "SettingsManager.h"
#include "UnitsSettings.h"

#include <QtCore/QSettings>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>
#include <limits>

// Types, limits, validation texts, decimal places and unit translation.
class FactMetaDataTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void defaults();
    void typeNames_data();
    void typeNames();
    void limitSetters();
    void defaultOutsideRange();
    void validateRaw_data();
    void validateRaw();
    void validateCooked_data();
    void validateCooked();
    void clampToCookedRange();
    void decimalPlaces_data();
    void decimalPlaces();
    void enumInfoCountMismatch();

    void roundTrips_data();
    void roundTrips();
    void builtInTranslations();
    void staticConversions();

private:
    static void setUnits(FactMetaData::UnitTypes family, uint option);
};

void FactMetaDataTest::initTestCase()
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    SettingsManager::instance()->init();
}

void FactMetaDataTest::setUnits(FactMetaData::UnitTypes family, uint option)
{
    UnitsSettings *units = SettingsManager::instance()->unitsSettings();
    SettingsFact *fact = nullptr;
    switch (family) {
    case FactMetaData::HorizontalDistance: fact = units->horizontalDistanceUnits(); break;
    case FactMetaData::VerticalDistance:   fact = units->verticalDistanceUnits(); break;
    case FactMetaData::Area:               fact = units->areaUnits(); break;
    case FactMetaData::Speed:              fact = units->speedUnits(); break;
    case FactMetaData::Temperature:        fact = units->temperatureUnits(); break;
    case FactMetaData::Weight:             fact = units->weightUnits(); break;
    }
    // containerSetRawValue stores any option, also one no table row has.
    fact->containerSetRawValue(option);
}

void FactMetaDataTest::defaults()
{
    FactMetaData metaData;
    QCOMPARE(metaData.type(), FactMetaData::valueTypeInt32);
    QCOMPARE(metaData.rawMin(), QVariant(std::numeric_limits<qint32>::min()));
    QCOMPARE(metaData.rawMax(), QVariant(std::numeric_limits<qint32>::max()));
    QCOMPARE(metaData.rawDecimalPlaces(), -1);
    QCOMPARE(metaData.category(), QStringLiteral("Other"));
    QCOMPARE(metaData.group(), QStringLiteral("Misc"));
    QVERIFY(metaData.hasControl());
    QVERIFY(!metaData.defaultValueAvailable());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Attempt to access unavailable default value"));
    QCOMPARE(metaData.rawDefaultValue(), QVariant(0));
}

void FactMetaDataTest::typeNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("unknown");
    QTest::newRow("double") << "double" << int(FactMetaData::valueTypeDouble) << false;
    QTest::newRow("UINT32") << "UINT32" << int(FactMetaData::valueTypeUint32) << false;
    QTest::newRow("ElapsedSeconds") << "elapsedseconds" << int(FactMetaData::valueTypeElapsedTimeInSeconds) << false;
    QTest::newRow("Decimal unknown") << "Decimal" << int(FactMetaData::valueTypeDouble) << true;
}

void FactMetaDataTest::typeNames()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(bool, unknown);
    bool unknownType = !unknown;
    QCOMPARE(int(FactMetaData::stringToType(name, unknownType)), type);
    QCOMPARE(unknownType, unknown);
    if (!unknown) {
        bool again = true;
        QCOMPARE(FactMetaData::stringToType(FactMetaData::typeToString(FactMetaData::ValueType_t(type)), again),
                 FactMetaData::ValueType_t(type));
    }
    QCOMPARE(FactMetaData::typeToString(FactMetaData::ValueType_t(20)), QStringLiteral("UnknownType20"));
    QCOMPARE(FactMetaData::typeToSize(FactMetaData::valueTypeCustom), size_t(128));
}

void FactMetaDataTest::limitSetters()
{
    FactMetaData metaData(FactMetaData::valueTypeInt16);
    metaData.setRawMin(-100);
    QCOMPARE(metaData.rawMin().toInt(), -100);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Attempt to set min below allowable value"));
    metaData.setRawMin(-200);
    QCOMPARE(metaData.rawMin().toInt(), -32768);
    QCOMPARE(metaData.rawUserMin().toInt(), -32768);

    FactMetaData user(FactMetaData::valueTypeInt32);
    user.setRawMin(10);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Attempt to set user min below allowable value"));
    user.setRawUserMin(5);
    QCOMPARE(user.rawUserMin().toInt(), 10);
    user.setRawMin(20);
    QCOMPARE(user.rawUserMin().toInt(), 20);

    FactMetaData unsetUser(FactMetaData::valueTypeInt32);
    unsetUser.setRawMin(20);
    QVERIFY(!unsetUser.rawUserMin().isValid());
}

void FactMetaDataTest::defaultOutsideRange()
{
    FactMetaData uint8(FactMetaData::valueTypeUint8);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Attempt to set default value which is outside min/max range"));
    uint8.setRawDefaultValue(300);
    QVERIFY(!uint8.defaultValueAvailable());

    FactMetaData string(FactMetaData::valueTypeString);
    string.setRawDefaultValue(QStringLiteral("anything"));
    QVERIFY(string.defaultValueAvailable());

    FactMetaData dbl(FactMetaData::valueTypeDouble);
    dbl.setRawDefaultValue(std::nan(""));
    QVERIFY(dbl.defaultValueAvailable());
}

void FactMetaDataTest::validateRaw_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("convertOnly");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");
    QTest::newRow("int text 12x") << int(FactMetaData::valueTypeInt32) << QVariant("12x") << false << false << "Invalid number";
    QTest::newRow("uint8 300") << int(FactMetaData::valueTypeUint8) << QVariant(300) << false << false << "Value must be within 0 and 255";
    QTest::newRow("uint8 300 convert only") << int(FactMetaData::valueTypeUint8) << QVariant(300) << true << true << "";
    QTest::newRow("int8 -129") << int(FactMetaData::valueTypeInt8) << QVariant("-129") << false << false << "Value must be within -128 and 127";
    QTest::newRow("uint64 max") << int(FactMetaData::valueTypeUint64) << QVariant("18446744073709551615") << false << true << "";
    QTest::newRow("double NaN") << int(FactMetaData::valueTypeDouble) << QVariant(std::nan("")) << false << false
                                << "Value must be within -1.7976931348623157e+308 and 1.7976931348623157e+308";
    QTest::newRow("float over a limit of 300000") << int(FactMetaData::valueTypeFloat) << QVariant(400000.0f) << false << false
                                                << "Value must be within 0 and 300000";
    QTest::newRow("double text") << int(FactMetaData::valueTypeDouble) << QVariant("abc") << false << false << "Invalid number";
    QTest::newRow("string any") << int(FactMetaData::valueTypeString) << QVariant("hello world") << false << true << "";
}

void FactMetaDataTest::validateRaw()
{
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QFETCH(bool, convertOnly);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    FactMetaData metaData(FactMetaData::ValueType_t(type), this);
    if (QByteArray(QTest::currentDataTag()).contains("limit")) {
        metaData.setRawMin(0.0f);
        metaData.setRawMax(300000.0f);
    }
    QVariant typed;
    QString errorString;
    QCOMPARE(metaData.convertAndValidateRaw(value, convertOnly, typed, errorString), ok);
    QCOMPARE(errorString, error);
}

void FactMetaDataTest::validateCooked_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");
    QTest::newRow("too long") << "hello" << 4 << false << "Value must be 4 characters or less";
    QTest::newRow("fits") << "hell" << 4 << true << "";
    QTest::newRow("no limit") << QString(500, QLatin1Char('x')) << 0 << true << "";
}

void FactMetaDataTest::validateCooked()
{
    QFETCH(QString, text);
    QFETCH(int, maxLength);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    FactMetaData metaData(FactMetaData::valueTypeString, this);
    metaData.setMaxStringLength(maxLength);
    QVariant typed;
    QString errorString;
    QCOMPARE(metaData.convertAndValidateCooked(text, false, typed, errorString), ok);
    QCOMPARE(errorString, error);
    // The raw side never checks the length.
    QVERIFY(metaData.convertAndValidateRaw(text, false, typed, errorString));

    // A validator rejecting everything is skipped for conversion only.
    metaData.setCookedValueValidator([](const QVariant &) { return QStringLiteral("never"); });
    QVERIFY(!metaData.convertAndValidateCooked(text, false, typed, errorString));
    QCOMPARE(errorString, QStringLiteral("never"));
    QVERIFY(metaData.convertAndValidateCooked(QStringLiteral("x"), true, typed, errorString));
}

void FactMetaDataTest::clampToCookedRange()
{
    FactMetaData metaData(FactMetaData::valueTypeInt32, this);
    metaData.setRawMin(0);
    metaData.setRawMax(100);
    QVariant typed;
    QVERIFY(metaData.clampValue(QStringLiteral("1000"), typed));
    QCOMPARE(typed.typeId(), int(QMetaType::Double));
    QCOMPARE(typed.toDouble(), 100.0);
    QVERIFY(metaData.clampValue(QStringLiteral("-5"), typed));
    QCOMPARE(typed.toDouble(), 0.0);
    QVERIFY(!metaData.clampValue(QStringLiteral("abc"), typed));

    // 64-bit limits must not turn every value into an out-of-range one.
    FactMetaData u64(FactMetaData::valueTypeUint64, this);
    QString errorString;
    QVERIFY(u64.convertAndValidateCooked(QStringLiteral("42"), false, typed, errorString));
    QCOMPARE(typed.toULongLong(), 42ull);
}

void FactMetaDataTest::decimalPlaces_data()
{
    QTest::addColumn<double>("increment");
    QTest::addColumn<int>("explicitPlaces");
    QTest::addColumn<int>("expected");
    QTest::newRow("0.01") << 0.01 << -1 << 2;
    QTest::newRow("0.025") << 0.025 << -1 << 3;
    QTest::newRow("0.05") << 0.05 << -1 << 2;
    QTest::newRow("0.1") << 0.1 << -1 << 1;
    QTest::newRow("0.5") << 0.5 << -1 << 1;
    QTest::newRow("1.25") << 1.25 << -1 << 2;
    QTest::newRow("1") << 1.0 << -1 << 0;
    QTest::newRow("2 with explicit 3") << 2.0 << 3 << 3;
    QTest::newRow("0.5 with explicit 4") << 0.5 << 4 << 4;
    QTest::newRow("no increment") << std::nan("") << -1 << 3;
    QTest::newRow("no increment explicit 2") << std::nan("") << 2 << 2;
}

void FactMetaDataTest::decimalPlaces()
{
    QFETCH(double, increment);
    QFETCH(int, explicitPlaces);
    QFETCH(int, expected);
    FactMetaData metaData(FactMetaData::valueTypeDouble, this);
    metaData.setRawIncrement(increment);
    metaData.setDecimalPlaces(explicitPlaces);
    QCOMPARE(metaData.decimalPlaces(), expected);
}

void FactMetaDataTest::enumInfoCountMismatch()
{
    FactMetaData metaData(FactMetaData::valueTypeUint32, this);
    metaData.setEnumInfo({ "a", "b" }, { 0u, 1u });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Count mismatch strings:values 3 2"));
    metaData.setEnumInfo({ "a", "b", "c" }, { 0u, 1u });
    QCOMPARE(metaData.enumStrings(), QStringList({ "a", "b" }));
}

void FactMetaDataTest::roundTrips_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<uint>("option");
    QTest::addColumn<QString>("rawUnits");
    QTest::addColumn<double>("raw");
    QTest::addColumn<QString>("cookedUnits");
    QTest::addColumn<double>("cooked");

    QTest::newRow("m to ft") << int(FactMetaData::HorizontalDistance) << 0u << "M" << 3.048 << "ft" << 10.0;
    QTest::newRow("vertical m to ft") << int(FactMetaData::VerticalDistance) << 0u << "vertical m" << 30.48 << "ft" << 100.0;
    QTest::newRow("vertical m stays m") << int(FactMetaData::VerticalDistance) << 1u << "vertical m" << 12.5 << "m" << 12.5;
    QTest::newRow("m/s to kn") << int(FactMetaData::Speed) << 4u << "m/s" << 1.0 << "kn" << 1.9438444924406046;
    QTest::newRow("m/s to km/h") << int(FactMetaData::Speed) << 3u << "m/s" << 10.0 << "km/h" << 36.0;
    QTest::newRow("m^2 to ha") << int(FactMetaData::Area) << 3u << "m^2" << 25000.0 << "ha" << 2.5;
    QTest::newRow("C to F") << int(FactMetaData::Temperature) << 1u << "C" << 100.0 << "F" << 212.0;
    QTest::newRow("g to oz") << int(FactMetaData::Weight) << 2u << "g" << 28.3495 << "oz" << 1.0;
    QTest::newRow("g to kg") << int(FactMetaData::Weight) << 1u << "g" << 1500.0 << "kg" << 1.5;
}

void FactMetaDataTest::roundTrips()
{
    QFETCH(int, family);
    QFETCH(uint, option);
    QFETCH(QString, rawUnits);
    QFETCH(double, raw);
    QFETCH(QString, cookedUnits);
    QFETCH(double, cooked);

    setUnits(FactMetaData::UnitTypes(family), option);
    FactMetaData metaData(FactMetaData::valueTypeDouble, this);
    metaData.setRawUnits(rawUnits);
    metaData.setBuiltInTranslator();
    QCOMPARE(metaData.cookedUnits(), cookedUnits);
    QVERIFY(qFuzzyCompare(metaData.rawTranslator()(raw).toDouble(), cooked));
    QVERIFY(qFuzzyCompare(metaData.cookedTranslator()(cooked).toDouble(), raw));
    const double back = metaData.cookedTranslator()(metaData.rawTranslator()(raw)).toDouble();
    QVERIFY2(qFuzzyCompare(back, raw), qPrintable(QString::number(back, 'g', 17)));

    // Integer facts keep identity translators whatever the units say.
    FactMetaData integer(FactMetaData::valueTypeInt32, this);
    integer.setRawUnits(rawUnits);
    integer.setBuiltInTranslator();
    QCOMPARE(integer.rawTranslator()(QVariant(7)), QVariant(7));
    QCOMPARE(integer.cookedTranslator()(QVariant(7)), QVariant(7));
    QCOMPARE(integer.cookedUnits(), rawUnits.compare("vertical m", Qt::CaseInsensitive) == 0 ? QStringLiteral("m") : rawUnits);

    // An enumeration keeps raw units and identity.
    FactMetaData enumerated(FactMetaData::valueTypeDouble, this);
    enumerated.setRawUnits(rawUnits);
    enumerated.setEnumInfo({ "one" }, { 1.0 });
    QCOMPARE(enumerated.cookedUnits(), rawUnits);
    QCOMPARE(enumerated.rawTranslator()(QVariant(2.0)), QVariant(2.0));
}

void FactMetaDataTest::builtInTranslations()
{
    FactMetaData centi(FactMetaData::valueTypeInt32, this);
    centi.setRawUnits(QStringLiteral("centi-degrees"));
    centi.setBuiltInTranslator();
    QCOMPARE(centi.cookedUnits(), QStringLiteral("deg"));
    QCOMPARE(centi.rawTranslator()(4500).toDouble(), 45.0);
    QCOMPARE(centi.cookedTranslator()(12.345), QVariant(1235));
    QCOMPARE(centi.cookedTranslator()(-12.345), QVariant(-1235));
    QCOMPARE(centi.cookedTranslator()(1e12), QVariant(std::numeric_limits<qint32>::max()));

    FactMetaData gimbal(FactMetaData::valueTypeDouble, this);
    gimbal.setRawUnits(QStringLiteral("gimbal-degrees"));
    gimbal.setRawMin(-10.0);
    gimbal.setRawMax(90.0);
    gimbal.setBuiltInTranslator();
    QCOMPARE(gimbal.rawTranslator()(30.0).toDouble(), -30.0);
    QCOMPARE(gimbal.cookedTranslator()(-30.0).toDouble(), 30.0);
    QCOMPARE(gimbal.cookedMin().toDouble(), -90.0);
    QCOMPARE(gimbal.cookedMax().toDouble(), 10.0);
    QCOMPARE(gimbal.decimalPlaces(), 0);
}

void FactMetaDataTest::staticConversions()
{
    setUnits(FactMetaData::Speed, 4);
    QCOMPARE(FactMetaData::appSettingsSpeedUnitsString(), QStringLiteral("kn"));
    QVERIFY(qFuzzyCompare(FactMetaData::metersSecondToAppSettingsSpeedUnits(1.0).toDouble(), 1.9438444924406046));
    setUnits(FactMetaData::Speed, 9);
    QCOMPARE(FactMetaData::metersSecondToAppSettingsSpeedUnits(1.0).toDouble(), 1.0);
    QCOMPARE(FactMetaData::appSettingsSpeedUnitsString(), QStringLiteral("m/s"));

    setUnits(FactMetaData::VerticalDistance, 0);
    QCOMPARE(FactMetaData::appSettingsVerticalDistanceUnitsString(), QStringLiteral("ft"));
    setUnits(FactMetaData::VerticalDistance, 1);
    QCOMPARE(FactMetaData::appSettingsVerticalDistanceUnitsString(), QStringLiteral("m"));

    setUnits(FactMetaData::Area, 3);
    QCOMPARE(FactMetaData::appSettingsAreaUnitsToSquareMeters(2.5).toDouble(), 25000.0);
}

QTEST_GUILESS_MAIN(FactMetaDataTest)
#include "FactMetaDataTest.moc"
