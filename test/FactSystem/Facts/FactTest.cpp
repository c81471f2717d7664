#include "AppMessages.h"
#include "Fact.h"
#include "FactValueSliderListModel.h"
#include "SettingsManager.h"
#include "UnitsSettings.h"
#include "ZvrTestMain.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtCore/QTranslator>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>

// Stands in for the application object's message routines.
class MessageRecorderApp : public QCoreApplication, public AppMessages::Receiver
{
    Q_OBJECT

public:
    using QCoreApplication::QCoreApplication;
    QStringList messages;

public slots:
    void showRebootVehicleMessage(const QString &message, const QString &) { messages.append(message); }
    void showRebootAppMessage(const QString &message, const QString &) { messages.append(message); }
};

// Write paths and their signals, text forms, enumerations, bitmasks and the value slider.
class FactTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void writePaths_data();
    void writePaths();
    void cookedWriteGoesThroughTranslator();
    void deferredValueChanged();

    void textForms_data();
    void textForms();
    void fullPrecision_data();
    void fullPrecision();
    void missingInteger_data();
    void missingInteger();
    void missingIntegerEnum();
    void onlyIntegersGoMissing();

    void enumGrowsByUnknownValue();
    void defaultMetaDataIsNoOnesToChange();
    void enumFuzzyMatch();
    void enumSetters();
    void bitmaskSelection_data();
    void bitmaskSelection();

    void rebootMessages();
    void missingMetaData();
    void labelFallback();
    void validateAndClamp();

    void slider_data();
    void slider();

private:
    QStringList _events;
    void _record(Fact &fact);
};

void FactTest::initTestCase()
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    SettingsManager::instance()->init();
}

void FactTest::_record(Fact &fact)
{
    _events.clear();
    connect(&fact, &Fact::valueChanged, this, [this](const QVariant &v) { _events << "value:" + v.toString(); });
    connect(&fact, &Fact::containerRawValueChanged, this, [this](const QVariant &v) { _events << "container:" + v.toString(); });
    connect(&fact, &Fact::rawValueChanged, this, [this](const QVariant &v) { _events << "raw:" + v.toString(); });
    connect(&fact, &Fact::vehicleUpdated, this, [this](const QVariant &v) { _events << "vehicle:" + v.toString(); });
}

void FactTest::writePaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("set same") << "set" << QVariant(5) << QStringList();
    QTest::newRow("set new") << "set" << QVariant(6) << QStringList({ "value:6", "container:6", "raw:6" });
    QTest::newRow("set text converts") << "set" << QVariant("7") << QStringList({ "value:7", "container:7", "raw:7" });
    QTest::newRow("set bad text ignored") << "set" << QVariant("7x") << QStringList();
    QTest::newRow("force same") << "force" << QVariant(5) << QStringList({ "value:5", "container:5", "raw:5" });
    QTest::newRow("container same") << "container" << QVariant(5) << QStringList({ "vehicle:5" });
    QTest::newRow("container new") << "container" << QVariant(8) << QStringList({ "value:8", "raw:8", "vehicle:8" });
}

void FactTest::writePaths()
{
    QFETCH(QString, path);
    QFETCH(QVariant, value);
    QFETCH(QStringList, expected);

    Fact fact(1, QStringLiteral("PARAM"), FactMetaData::valueTypeInt32);
    fact.setRawValue(5);
    _record(fact);
    if (path == QLatin1String("set")) {
        fact.setRawValue(value);
    } else if (path == QLatin1String("force")) {
        fact.forceSetRawValue(value);
    } else {
        fact.containerSetRawValue(value);
    }
    QCOMPARE(_events, expected);
}

void FactTest::cookedWriteGoesThroughTranslator()
{
    SettingsManager::instance()->unitsSettings()->horizontalDistanceUnits()->containerSetRawValue(0u);
    FactMetaData metaData(FactMetaData::valueTypeDouble, QStringLiteral("distance"));
    metaData.setRawUnits(QStringLiteral("m"));
    metaData.setBuiltInTranslator();
    Fact fact(0, QStringLiteral("distance"), FactMetaData::valueTypeDouble);
    fact.setMetaData(&metaData);

    fact.setCookedValue(10.0);
    QCOMPARE(fact.rawValue().toDouble(), 3.048);
    QVERIFY(qFuzzyCompare(fact.cookedValue().toDouble(), 10.0));
    QCOMPARE(fact.cookedUnits(), QStringLiteral("ft"));
}

void FactTest::deferredValueChanged()
{
    Fact fact(0, QStringLiteral("speed"), FactMetaData::valueTypeDouble);
    QSignalSpy valueSpy(&fact, &Fact::valueChanged);
    QSignalSpy rawSpy(&fact, &Fact::rawValueChanged);
    QSignalSpy flagSpy(&fact, &Fact::sendValueChangedSignalsChanged);
    fact.setSendValueChangedSignals(false);
    fact.setSendValueChangedSignals(false);
    QCOMPARE(flagSpy.count(), 1);

    fact.setRawValue(1.0);
    fact.setRawValue(2.0);
    QCOMPARE(valueSpy.count(), 0);
    QCOMPARE(rawSpy.count(), 2);
    fact.sendDeferredValueChangedSignal();
    QCOMPARE(valueSpy.count(), 1);
    QCOMPARE(valueSpy.last().first().toDouble(), 2.0);
    fact.sendDeferredValueChangedSignal();
    QCOMPARE(valueSpy.count(), 1);
}

void FactTest::textForms_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("places");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");

    const double nan = std::nan("");
    QTest::newRow("double -0.001 at 2") << int(FactMetaData::valueTypeDouble) << 2 << QVariant(-0.001) << "0.00";
    QTest::newRow("double NaN at 2") << int(FactMetaData::valueTypeDouble) << 2 << QVariant(nan) << QString::fromUtf8("\u2013.\u2013\u2013");
    QTest::newRow("double -0.4 at 0") << int(FactMetaData::valueTypeDouble) << 0 << QVariant(-0.4) << "0";
    QTest::newRow("double NaN at 0") << int(FactMetaData::valueTypeDouble) << 0 << QVariant(nan) << QString::fromUtf8("\u2013");
    QTest::newRow("double -1.24 at 1") << int(FactMetaData::valueTypeDouble) << 1 << QVariant(-1.24) << "-1.2";
    QTest::newRow("double no grouping") << int(FactMetaData::valueTypeDouble) << 1 << QVariant(1234567.0) << "1234567.0";
    QTest::newRow("float -0.0 at 3") << int(FactMetaData::valueTypeFloat) << 3 << QVariant(-0.0f) << "0.000";
    QTest::newRow("elapsed 3725") << int(FactMetaData::valueTypeElapsedTimeInSeconds) << 0 << QVariant(3725.0) << "01:02:05";
    QTest::newRow("elapsed 90000 wraps") << int(FactMetaData::valueTypeElapsedTimeInSeconds) << 0 << QVariant(90000.0) << "01:00:00";
    QTest::newRow("elapsed NaN") << int(FactMetaData::valueTypeElapsedTimeInSeconds) << 0 << QVariant(nan)
                                 << QString::fromUtf8("\u2013\u2013:\u2013\u2013:\u2013\u2013");
    QTest::newRow("elapsed huge") << int(FactMetaData::valueTypeElapsedTimeInSeconds) << 0 << QVariant(1e300) << "03:14:07";
    QTest::newRow("bool true") << int(FactMetaData::valueTypeBool) << 0 << QVariant(true) << "true";
    QTest::newRow("bool false") << int(FactMetaData::valueTypeBool) << 0 << QVariant(false) << "false";
    QTest::newRow("int") << int(FactMetaData::valueTypeInt32) << 3 << QVariant(-42) << "-42";
}

void FactTest::textForms()
{
    QFETCH(int, type);
    QFETCH(int, places);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);

    Fact fact(0, QStringLiteral("text"), FactMetaData::ValueType_t(type));
    fact.metaData()->setDecimalPlaces(places);
    fact.setRawValue(value);
    QCOMPARE(fact.rawValueString(), expected);
    QCOMPARE(fact.cookedValueString(), expected);
}

void FactTest::fullPrecision_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("float 0.1") << int(FactMetaData::valueTypeFloat) << QVariant(0.1f) << "0.1";
    QTest::newRow("float -0.0") << int(FactMetaData::valueTypeFloat) << QVariant(-0.0f) << "0";
    QTest::newRow("float 1/3") << int(FactMetaData::valueTypeFloat) << QVariant(1.0f / 3.0f) << "0.33333334";
    QTest::newRow("double 0.1") << int(FactMetaData::valueTypeDouble) << QVariant(0.1) << "0.1";
    QTest::newRow("double -0.0") << int(FactMetaData::valueTypeDouble) << QVariant(-0.0) << "0";
    QTest::newRow("double NaN") << int(FactMetaData::valueTypeDouble) << QVariant(std::nan("")) << QString::fromUtf8("\u2013");
}

void FactTest::fullPrecision()
{
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    Fact fact(0, QStringLiteral("p"), FactMetaData::ValueType_t(type));
    fact.containerSetRawValue(value);
    QCOMPARE(fact.rawValueStringFullPrecision(), expected);
}

void FactTest::missingInteger_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("units");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("uint8 then 0") << int(FactMetaData::valueTypeUint8) << QString() << QVariant(0) << "0";
    QTest::newRow("int16 then negative") << int(FactMetaData::valueTypeInt16) << QString() << QVariant(-71) << "-71";
    QTest::newRow("uint64 then large") << int(FactMetaData::valueTypeUint64) << QString() << QVariant(Q_UINT64_C(5000000000))
                                       << "5000000000";
    // The translator must not make a number of the missing value.
    QTest::newRow("uint8 norm then 1") << int(FactMetaData::valueTypeUint8) << "norm" << QVariant(1) << "100";
}

void FactTest::missingInteger()
{
    QFETCH(int, type);
    QFETCH(QString, units);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    const QString missing(QChar(0x2013));

    Fact fact(0, QStringLiteral("reading"), FactMetaData::ValueType_t(type));
    if (!units.isEmpty()) {
        fact.metaData()->setRawUnits(units);
        fact.metaData()->setBuiltInTranslator();
    }
    fact.setRawValue(5);
    QSignalSpy valueSpy(&fact, &Fact::valueChanged);
    QSignalSpy rawSpy(&fact, &Fact::rawValueChanged);
    fact.clearRawValue();
    fact.clearRawValue();
    QCOMPARE(valueSpy.count(), 1);
    QCOMPARE(rawSpy.count(), 1);

    QVERIFY(!fact.rawValue().isValid());
    QVERIFY(!fact.cookedValue().isValid());
    QCOMPARE(fact.rawValue().toInt(), 0); // C++ readers of a number see what they saw before
    QCOMPARE(fact.rawValueString(), missing);
    QCOMPARE(fact.cookedValueString(), missing);
    QCOMPARE(fact.enumOrValueString(), missing);
    QCOMPARE(fact.rawValueStringFullPrecision(), missing);

    fact.setRawValue(value);
    QCOMPARE(valueSpy.count(), 2); // a first 0 is a change as well
    QCOMPARE(rawSpy.count(), 2);
    QCOMPARE(fact.cookedValueString(), expected);
    QCOMPARE(fact.enumOrValueString(), expected);
}

void FactTest::missingIntegerEnum()
{
    Fact fact(0, QStringLiteral("lock"), FactMetaData::valueTypeUint32);
    fact.setEnumInfo({ "None", "3D Lock" }, { 0u, 3u });
    fact.clearRawValue();
    QCOMPARE(fact.enumIndex(), -1);
    QCOMPARE(fact.enumStringValue(), QString());
    QCOMPARE(fact.enumOrValueString(), QString(QChar(0x2013)));
    QCOMPARE(fact.enumStrings().count(), 2); // no "Unknown" entry for the missing value
    fact.setRawValue(0);
    QCOMPARE(fact.enumOrValueString(), QStringLiteral("None"));
}

void FactTest::onlyIntegersGoMissing()
{
    // Real-valued facts use NaN; strings and flags always have a value.
    Fact real(0, QStringLiteral("speed"), FactMetaData::valueTypeDouble);
    real.setRawValue(2.5);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Only integer facts can be without a value"));
    real.clearRawValue();
    QCOMPARE(real.rawValue(), QVariant(2.5));

    Fact flag(0, QStringLiteral("armed"), FactMetaData::valueTypeBool);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Only integer facts can be without a value"));
    flag.clearRawValue();
    QVERIFY(flag.rawValue().isValid());
}

void FactTest::enumGrowsByUnknownValue()
{
    FactMetaData metaData(FactMetaData::valueTypeUint32, QStringLiteral("mode"));
    metaData.setEnumInfo({ "Zero", "One" }, { 0u, 1u });
    Fact fact(0, QStringLiteral("mode"), FactMetaData::valueTypeUint32);
    Fact sibling(0, QStringLiteral("mode"), FactMetaData::valueTypeUint32);
    fact.setMetaData(&metaData);
    sibling.setMetaData(&metaData);
    fact.setRawValue(7);

    QSignalSpy enumsSpy(&fact, &Fact::enumsChanged);
    QCOMPARE(fact.enumIndex(), 2);
    QCOMPARE(enumsSpy.count(), 0); // posted, not emitted during the call
    QCOMPARE(fact.enumStringValue(), QStringLiteral("Unknown: 7"));
    QCOMPARE(metaData.enumStrings().count(), 3);
    QCOMPARE(sibling.enumStrings().last(), QStringLiteral("Unknown: 7"));
    QTRY_COMPARE(enumsSpy.count(), 1);
    QCOMPARE(fact.enumIndex(), 2); // found now, no second entry
    QCOMPARE(metaData.enumStrings().count(), 3);
}

// Facts without metadata of their own share their type's default until one is changed: a
// change through any path stays with the fact that made it.
void FactTest::defaultMetaDataIsNoOnesToChange()
{
    Fact described(0, QStringLiteral("described"), FactMetaData::valueTypeUint32);
    Fact enumerated(0, QStringLiteral("enumerated"), FactMetaData::valueTypeUint32);
    Fact grown(0, QStringLiteral("grown"), FactMetaData::valueTypeUint32);
    Fact untouched(0, QStringLiteral("untouched"), FactMetaData::valueTypeUint32);

    described.metaData()->setShortDescription(QStringLiteral("Mine"));
    enumerated.setEnumInfo({"Off", "On"}, {0u, 1u});
    grown.setEnumInfo({"Off"}, {0u});
    grown.setRawValue(9);
    QCOMPARE(grown.enumIndex(), 1);

    QCOMPARE(described.shortDescription(), QStringLiteral("Mine"));
    QCOMPARE(enumerated.enumStrings(), QStringList({"Off", "On"}));
    QCOMPARE(grown.enumStrings(), QStringList({"Off", "Unknown: 9"}));
    QCOMPARE(untouched.shortDescription(), QString());
    QVERIFY(untouched.enumStrings().isEmpty());
    QVERIFY(described.shortDescription() != enumerated.shortDescription());
    QCOMPARE(described.enumStrings(), QStringList());
    QVERIFY(FactMetaData::sharedDefault(FactMetaData::valueTypeUint32)->shortDescription().isEmpty());
    QVERIFY(FactMetaData::sharedDefault(FactMetaData::valueTypeUint32)->enumStrings().isEmpty());
}

void FactTest::enumFuzzyMatch()
{
    Fact fact(0, QStringLiteral("ratio"), FactMetaData::valueTypeFloat);
    fact.setEnumInfo({ "a tenth", "half" }, { 0.1f, 0.5f });
    fact.setRawValue(0.1000004f);
    QCOMPARE(fact.enumIndex(), 0);
    QCOMPARE(fact.enumOrValueString(), QStringLiteral("a tenth"));
}

void FactTest::enumSetters()
{
    Fact fact(0, QStringLiteral("mode"), FactMetaData::valueTypeUint32);
    fact.setEnumInfo({ "Zero", "One", "Two" }, { 0u, 1u, 2u });
    fact.setEnumStringValue(QStringLiteral("Two"));
    QCOMPARE(fact.rawValue().toUInt(), 2u);
    fact.setEnumStringValue(QStringLiteral("two")); // case-sensitive: ignored
    QCOMPARE(fact.rawValue().toUInt(), 2u);
    fact.setEnumIndex(1);
    QCOMPARE(fact.rawValue().toUInt(), 1u);
    fact.setEnumIndex(99);
    QCOMPARE(fact.rawValue().toUInt(), 1u);
}

void FactTest::bitmaskSelection_data()
{
    QTest::addColumn<uint>("value");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("none") << 0u << QStringList({ "Not value selected" });
    QTest::newRow("bits 0 and 2") << 5u << QStringList({ "GPS", "Baro" });
    QTest::newRow("unknown bit only") << 8u << QStringList({ "Not value selected" });
    QTest::newRow("all") << 7u << QStringList({ "GPS", "Compass", "Baro" });
}

void FactTest::bitmaskSelection()
{
    QFETCH(uint, value);
    QFETCH(QStringList, expected);
    Fact fact(0, QStringLiteral("sensors"), FactMetaData::valueTypeUint32);
    fact.metaData()->setBitmaskInfo({ "GPS", "Compass", "Baro" }, { 1u, 2u, 4u });
    fact.setRawValue(value);
    QCOMPARE(fact.selectedBitmaskStrings(), expected);
    QCOMPARE(fact.bitmaskValues().count(), 3);
}

void FactTest::rebootMessages()
{
    auto app = qobject_cast<MessageRecorderApp *>(QCoreApplication::instance());
    QVERIFY(app);
    app->messages.clear();

    Fact vehicleParam(1, QStringLiteral("FRAME"), FactMetaData::valueTypeInt32);
    vehicleParam.metaData()->setVehicleRebootRequired(true);
    vehicleParam.setRawValue(1);
    vehicleParam.setRawValue(2);
    QCOMPARE(app->messages.count(), 2);
    vehicleParam.containerSetRawValue(3); // came from the vehicle: no message
    QCOMPARE(app->messages.count(), 2);
    // Its writer reboots the vehicle itself: sent, with no prompt.
    QSignalSpy sent(&vehicleParam, &Fact::containerRawValueChanged);
    vehicleParam.forceSetRawValueRebootHandled(3);
    QCOMPARE(sent.count(), 1);
    QCOMPARE(app->messages.count(), 2);
    QCOMPARE(app->messages.first(), QStringLiteral("Reboot vehicle for changes to take effect."));

    Fact appSetting(0, QStringLiteral("units"), FactMetaData::valueTypeInt32);
    appSetting.metaData()->setZvrRebootRequired(true);
    appSetting.setRawValue(1);
    QTRY_COMPARE(app->messages.last(), QStringLiteral("Restart application for changes to take effect."));

    // A change that switches the language (as the language setting does on rawValueChanged)
    // gets its restart message in the new language.
    class NewLanguage : public QTranslator
    {
    public:
        QString translate(const char *context, const char *source, const char *, int) const override
        {
            return QLatin1String(context) == QLatin1String("Fact") ? QStringLiteral("NEW: ") + QString::fromUtf8(source) : QString();
        }
    } newLanguage;
    connect(&appSetting, &Fact::rawValueChanged, &appSetting, [&newLanguage] { QCoreApplication::installTranslator(&newLanguage); });
    appSetting.setRawValue(2);
    QTRY_COMPARE(app->messages.last(), QStringLiteral("NEW: Restart application for changes to take effect."));
    QCoreApplication::removeTranslator(&newLanguage);
}

void FactTest::missingMetaData()
{
    Fact original(0, QStringLiteral("orig"), FactMetaData::valueTypeInt32);
    original.setRawValue(9);
    Fact copy(original);
    QVERIFY(!copy.metaData());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Meta data pointer missing"));
    QCOMPARE(copy.cookedValue(), QVariant(9));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Meta data pointer missing"));
    copy.setRawValue(10);
    QCOMPARE(copy.rawValue(), QVariant(9));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Meta data pointer missing"));
    QCOMPARE(copy.validate(QStringLiteral("1"), false), QStringLiteral("Internal error: Meta data pointer missing"));
    copy.containerSetRawValue(11); // works without metadata, without warning
    QCOMPARE(copy.rawValue(), QVariant(11));
}

void FactTest::labelFallback()
{
    Fact fact(0, QStringLiteral("theName"), FactMetaData::valueTypeInt32);
    QCOMPARE(fact.label(), QStringLiteral("theName"));
    fact.metaData()->setShortDescription(QStringLiteral("short"));
    QCOMPARE(fact.label(), QStringLiteral("short"));
    fact.metaData()->setLabel(QStringLiteral("label"));
    QCOMPARE(fact.label(), QStringLiteral("label"));
}

void FactTest::validateAndClamp()
{
    Fact fact(0, QStringLiteral("percent"), FactMetaData::valueTypeUint8);
    fact.metaData()->setRawMax(100);
    QCOMPARE(fact.validate(QStringLiteral("50"), false), QString());
    QCOMPARE(fact.validate(QStringLiteral("150"), false), QStringLiteral("Value must be within 0 and 100"));
    QCOMPARE(fact.validate(QStringLiteral("1e"), false), QStringLiteral("Invalid number"));
    QCOMPARE(fact.validate(QStringLiteral("150"), true), QString());
    QCOMPARE(fact.clamp(QStringLiteral("150")).toDouble(), 100.0);
    fact.setRawValue(42);
    QCOMPARE(fact.clamp(QStringLiteral("abc")), fact.cookedValue());
}

void FactTest::slider_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("increment");
    QTest::addColumn<int>("places");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("initialIndex");
    QTest::addColumn<double>("initialAtPrecision");
    QTest::addColumn<double>("lastRow");

    QTest::newRow("5 in 0..10") << 5.0 << 0.0 << 10.0 << 1.0 << 0 << 11 << 5 << 5.0 << 10.0;
    QTest::newRow("capped at 100 each side") << 0.0 << -1000.0 << 1000.0 << 1.0 << 0 << 201 << 100 << 0.0 << 100.0;
    QTest::newRow("zero increment") << 3.0 << -1000.0 << 1000.0 << 0.0 << 0 << 201 << 100 << 3.0 << 3.0;
    QTest::newRow("2.346 at 2 places") << 2.346 << 0.0 << 3.0 << 0.25 << 2 << 12 << 9 << 2.35 << 2.85;
    QTest::newRow("-2.346 at 2 places") << -2.346 << -3.0 << 0.0 << 0.25 << 2 << 12 << 2 << -2.35 << -0.1;
    // 5e7 at 3 places is 5e10 before the division: beyond a 32-bit int.
    QTest::newRow("large value at 3 places") << 5e7 << 0.0 << 1e8 << 0.5 << 3 << 201 << 100 << 5e7 << 5e7 + 50.0;
    QTest::newRow("value above max") << 20.0 << 0.0 << 10.0 << 1.0 << 0 << 21 << 20 << 20.0 << 20.0;
    // (0.3 - 0) / 0.1 and (1 - 0.3) / 0.1 fall just short of 3 and 7 in doubles: both limits stay.
    QTest::newRow("limits one tenth steps away") << 0.3 << 0.0 << 1.0 << 0.1 << 1 << 11 << 3 << 0.3 << 1.0;
}

void FactTest::slider()
{
    QFETCH(double, value);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, increment);
    QFETCH(int, places);
    QFETCH(int, rows);
    QFETCH(int, initialIndex);
    QFETCH(double, initialAtPrecision);
    QFETCH(double, lastRow);

    Fact fact(0, QStringLiteral("slider"), FactMetaData::valueTypeDouble);
    fact.metaData()->setRawMin(min);
    fact.metaData()->setRawMax(max);
    fact.metaData()->setRawIncrement(increment);
    fact.metaData()->setDecimalPlaces(places);
    fact.setRawValue(value);

    FactValueSliderListModel *model = fact.valueSliderModel();
    QCOMPARE(fact.valueSliderModel(), model);
    QCOMPARE(model->resetInitialValue(), initialIndex);
    QCOMPARE(model->rowCount(), rows);
    QVERIFY(qFuzzyCompare(model->initialValueAtPrecision() + 1.0, initialAtPrecision + 1.0));
    QVERIFY(qFuzzyCompare(model->valueAtModelIndex(initialIndex) + 1.0, initialAtPrecision + 1.0));
    QVERIFY2(qFuzzyCompare(model->valueAtModelIndex(rows - 1) + 1.0, lastRow + 1.0),
             qPrintable(QString::number(model->valueAtModelIndex(rows - 1), 'g', 17)));
    QCOMPARE(model->data(model->index(initialIndex), FactValueSliderListModel::ValueIndexRole).toInt(), initialIndex);
    QCOMPARE(model->valueAtModelIndex(-1), 0.0);
    QCOMPARE(model->valueAtModelIndex(rows), 0.0);
    QCOMPARE(model->valueIndexAtModelIndex(rows), 0);
    QCOMPARE(model->roleNames().value(FactValueSliderListModel::ValueRole), QByteArray("value"));
}

ZVR_TEST_MAIN_FUNCTION(FactTest)
{
    MessageRecorderApp app(argc, argv);
    FactTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FactTest.moc"
