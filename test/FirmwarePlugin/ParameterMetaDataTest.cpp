#include "APMParameterMetaData.h"
#include "ArduCopterFirmwarePlugin.h"
#include "ArduPlaneFirmwarePlugin.h"
#include "ArduSubFirmwarePlugin.h"
#include "Fact.h"
#include "FirmwarePlugin.h"
#include "ParameterMetaData.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtTest/QTest>

#include <limits>
#include <memory>

namespace {

// The ArduPilot layout: blocks of parameters, each an attribute object.
const char *const kApmMetaData = R"({
    "json": {"version": 0},
    "ATC_": {
        "ATC_RAT_RLL_P": {"DisplayName": "Roll axis rate P", "Description": "Roll P gain", "User": "Standard",
                          "Range": {"low": "0.01", "high": "0.5"}, "Increment": "0.005"},
        "ATC_RAT_RLL_FF": {"DisplayName": "Roll FF"},
        "ATC_INPUT_TC": {"Units": "s", "Increment": "abc", "Range": {"low": "0"}}
    },
    "SERVO": {
        "SERVO1_FUNCTION": {"Values": {"0": "Disabled", "10": "Ten", "2": "Two", "1": "One", "x": "bad"},
                            "RebootRequired": "True", "ReadOnly": true},
        "SERVO2_FUNCTION": {"Values": "1-8", "RebootRequired": "False"},
        "SERVO3_FUNCTION": {"Range": {"low": "0", "high": "10"}, "Values": {"-1": "Below", "0": "Zero", "5": "Five"}}
    },
    "SYSID_": {
        "SYSID_THISMAV": {"DisplayName": "First"},
        "BRD_TYPE": {"Values": {"0": "Zero", "255": "Minus one"}, "Bitmask": {"0": "Bit 0", "7": "Bit 7", "8": "Bit 8"}}
    },
    "ZZZ_": {
        "SYSID_THISMAV": {"DisplayName": "Later wins"}
    }
})";

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A parser that records what it was handed.
class RecordingMetaData : public ParameterMetaData
{
public:
    int parses = 0;

protected:
    void parseParameterJson(const QJsonObject &) override { ++parses; }
};

// An ArduPilot-class plugin whose compiled-in metadata file the test names.
class MetaDataPlugin : public FirmwarePlugin
{
public:
    QString internalFile;
    ZVRMAVLink::FirmwareClass_t firmwareClass = ZVRMAVLink::FirmwareClassArduPilot;

    QString _internalParameterMetaDataFile(const Vehicle *) const override { return internalFile; }
    ZVRMAVLink::FirmwareClass_t _firmwareClass() const override { return firmwareClass; }
    ParameterMetaData *_createParameterMetaData() override { return new APMParameterMetaData; }
};

// Metadata whose one parameter says where it came from.
QByteArray whoMetaData(const QString &who, const QVersionNumber &version = {})
{
    QJsonObject root{{QStringLiteral("BLOCK"),
                      QJsonObject{{QStringLiteral("WHO"), QJsonObject{{QStringLiteral("DisplayName"), who}}}}}};
    if (!version.isNull()) {
        root.insert(QStringLiteral("parameter_version_major"), version.majorVersion());
        root.insert(QStringLiteral("parameter_version_minor"), version.minorVersion());
    }
    return QJsonDocument(root).toJson();
}

QString whoIn(ParameterMetaData *metaData)
{
    return metaData->getMetaDataForFact(QStringLiteral("WHO"), FactMetaData::valueTypeFloat)->shortDescription();
}

} // namespace

class ParameterMetaDataTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void versionFromFileName_data();
    void versionFromFileName();
    void versionFromJsonData_data();
    void versionFromJsonData();
    void versionFromUnreadableFile();
    void loadsOnceAndOnlyObjects();
    void lookupFromAnotherThreadRefused();
    void cacheByName();
    void enumerationValues();
    void bitmaskOnInt8_data();
    void bitmaskOnInt8();
    void apmGroups_data();
    void apmGroups();
    void apmAttributes();
    void apmCompressedFile();
    void apmCompiledInChoices_data();
    void apmCompiledInChoices();
    void apmFlightModesInTheProgramsNames_data();
    void apmFlightModesInTheProgramsNames();
    void fileChoice_data();
    void fileChoice();
    void caching();

private:
    void _clearCache();

    APMParameterMetaData *_loadedApm();

    QTemporaryDir _dir;
};

void ParameterMetaDataTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(_dir.isValid());
    QVERIFY(writeFile(_dir.filePath(QStringLiteral("apm.json")), kApmMetaData));
}

void ParameterMetaDataTest::versionFromFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVersionNumber>("version");
    QTest::newRow("4.6") << QStringLiteral("APMParameterFactMetaData.Copter.4.6.json") << QVersionNumber(4, 6);
    QTest::newRow("4.10") << QStringLiteral("/x/Plane.4.10.json") << QVersionNumber(4, 10);
    QTest::newRow("one number") << QStringLiteral("Copter.4.json") << QVersionNumber();
    QTest::newRow("compressed") << QStringLiteral("Copter.4.6.json.gz") << QVersionNumber();
    QTest::newRow("beyond 32 bits") << QStringLiteral("C.99999999999.2.json") << QVersionNumber(0, 2);
}

void ParameterMetaDataTest::versionFromFileName()
{
    QFETCH(QString, name);
    QFETCH(QVersionNumber, version);
    QCOMPARE(ParameterMetaData::versionFromFileName(name), version);
}

void ParameterMetaDataTest::versionFromJsonData_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QVersionNumber>("version");
    QTest::addColumn<bool>("parsed");
    QTest::newRow("major and minor") << QByteArray(R"({"parameter_version_major": 4, "parameter_version_minor": 7})")
                                     << QVersionNumber(4, 7) << true;
    QTest::newRow("major only") << QByteArray(R"({"parameter_version_major": 5})") << QVersionNumber(5, 0) << true;
    QTest::newRow("major -1") << QByteArray(R"({"parameter_version_major": -1})") << QVersionNumber() << true;
    QTest::newRow("no major") << QByteArray(R"({"parameter_version_minor": 3})") << QVersionNumber() << true;
    QTest::newRow("major as text") << QByteArray(R"({"parameter_version_major": "4"})") << QVersionNumber() << true;
    QTest::newRow("not JSON") << QByteArray("not json") << QVersionNumber() << false;
}

void ParameterMetaDataTest::versionFromJsonData()
{
    QFETCH(QByteArray, json);
    QFETCH(QVersionNumber, version);
    QFETCH(bool, parsed);
    bool parsedOut = !parsed;
    QCOMPARE(ParameterMetaData::versionFromJsonData(json, &parsedOut), version);
    QCOMPARE(parsedOut, parsed);
}

void ParameterMetaDataTest::versionFromUnreadableFile()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Failed to read parameter meta data file")));
    QCOMPARE(ParameterMetaData::versionFromMetaDataFile(_dir.filePath(QStringLiteral("missing.json"))), QVersionNumber());

    const QString versioned = _dir.filePath(QStringLiteral("versioned.json"));
    QVERIFY(writeFile(versioned, R"({"parameter_version_major": 3, "parameter_version_minor": 4})"));
    QCOMPARE(ParameterMetaData::versionFromMetaDataFile(versioned), QVersionNumber(3, 4));
}

void ParameterMetaDataTest::loadsOnceAndOnlyObjects()
{
    RecordingMetaData metaData;
    const QString array = _dir.filePath(QStringLiteral("array.json"));
    QVERIFY(writeFile(array, "[1, 2]"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("JSON root is not an object")));
    metaData.loadParameterFactMetaDataFile(array);
    QVERIFY(!metaData.loaded());
    QCOMPARE(metaData.parses, 0);

    // A later valid file still loads; after that nothing else does.
    metaData.loadParameterFactMetaDataFile(_dir.filePath(QStringLiteral("apm.json")));
    QVERIFY(metaData.loaded());
    metaData.loadParameterFactMetaDataFile(_dir.filePath(QStringLiteral("versioned.json")));
    QCOMPARE(metaData.parses, 1);
}

void ParameterMetaDataTest::lookupFromAnotherThreadRefused()
{
    RecordingMetaData metaData;
    FactMetaData *result = reinterpret_cast<FactMetaData *>(1);
    QThread *thread = QThread::create([&] { result = metaData.getMetaDataForFact(QStringLiteral("X"), FactMetaData::valueTypeInt32); });
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("getMetaDataForFact called from wrong thread")));
    thread->start();
    QVERIFY(thread->wait(5000));
    delete thread;
    QCOMPARE(result, nullptr);
}

void ParameterMetaDataTest::cacheByName()
{
    RecordingMetaData metaData;
    FactMetaData *first = metaData.getMetaDataForFact(QStringLiteral("UNDESCRIBED"), FactMetaData::valueTypeInt16);
    QVERIFY(first);
    QCOMPARE(first->parent(), &metaData);
    QCOMPARE(metaData.getMetaDataForFact(QStringLiteral("UNDESCRIBED"), FactMetaData::valueTypeInt16), first);
    // Keyed by name alone: another type gets the cached object unchanged.
    QCOMPARE(metaData.getMetaDataForFact(QStringLiteral("UNDESCRIBED"), FactMetaData::valueTypeFloat), first);
    QCOMPARE(first->type(), FactMetaData::valueTypeInt16);
}

void ParameterMetaDataTest::enumerationValues()
{
    FactMetaData metaData(FactMetaData::valueTypeUint8);
    metaData.setName(QStringLiteral("ENUM"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Skipping invalid enum value")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Skipping invalid enum value")));
    ParameterMetaData::setEnumFromPairs(&metaData, {{QStringLiteral("1"), QStringLiteral("One")},
                                                    {QStringLiteral("300"), QStringLiteral("Too big")},
                                                    {QStringLiteral("x"), QStringLiteral("Not a number")},
                                                    {QStringLiteral("2"), QStringLiteral("Two")}});
    QCOMPARE(metaData.enumStrings(), QStringList({QStringLiteral("One"), QStringLiteral("Two")}));
    QCOMPARE(metaData.enumValues(), (QVariantList{1u, 2u}));

    FactMetaData none(FactMetaData::valueTypeUint8);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Skipping invalid enum value")));
    ParameterMetaData::setEnumFromPairs(&none, {{QStringLiteral("-4"), QStringLiteral("Negative")}});
    QVERIFY(none.enumStrings().isEmpty());
}

void ParameterMetaDataTest::bitmaskOnInt8_data()
{
    QTest::addColumn<QString>("index");
    QTest::addColumn<QVariant>("value"); // invalid: skipped
    QTest::addColumn<QString>("warning");
    QTest::newRow("bit 0") << QStringLiteral("0") << QVariant(1) << QString();
    QTest::newRow("bit 7 is -128") << QStringLiteral("7") << QVariant(-128) << QString();
    QTest::newRow("bit 8") << QStringLiteral("8") << QVariant() << QStringLiteral("Skipping invalid bitmask value");
    QTest::newRow("bit 64") << QStringLiteral("64") << QVariant() << QStringLiteral("Skipping out-of-range bitmask index");
    QTest::newRow("negative index") << QStringLiteral("-1") << QVariant() << QStringLiteral("Skipping invalid bitmask index");
    QTest::newRow("not a number") << QStringLiteral("x") << QVariant() << QStringLiteral("Skipping invalid bitmask index");
}

void ParameterMetaDataTest::bitmaskOnInt8()
{
    QFETCH(QString, index);
    QFETCH(QVariant, value);
    QFETCH(QString, warning);

    FactMetaData metaData(FactMetaData::valueTypeInt8);
    if (!warning.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    }
    ParameterMetaData::setBitmaskFromPairs(&metaData, {{index, QStringLiteral("bit")}});
    if (value.isValid()) {
        QCOMPARE(metaData.bitmaskValues().size(), 1);
        QCOMPARE(metaData.bitmaskValues().first().toInt(), value.toInt());
    } else {
        QVERIFY(metaData.bitmaskValues().isEmpty());
    }
}

void ParameterMetaDataTest::apmGroups_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("group");
    QTest::newRow("SERVO1_FUNCTION") << QStringLiteral("SERVO1_FUNCTION") << QStringLiteral("SERVO");
    QTest::newRow("BATT2_MONITOR") << QStringLiteral("BATT2_MONITOR") << QStringLiteral("BATT");
    QTest::newRow("RC10_OPTION") << QStringLiteral("RC10_OPTION") << QStringLiteral("RC");
    QTest::newRow("SYSID_THISMAV") << QStringLiteral("SYSID_THISMAV") << QStringLiteral("SYSID");
    QTest::newRow("_X") << QStringLiteral("_X") << QString();
    QTest::newRow("no underscore") << QStringLiteral("FORMAT42") << QStringLiteral("FORMAT");
}

void ParameterMetaDataTest::apmGroups()
{
    QFETCH(QString, name);
    QFETCH(QString, group);
    QCOMPARE(APMParameterMetaData::groupFromName(name), group);
}

APMParameterMetaData *ParameterMetaDataTest::_loadedApm()
{
    auto *metaData = new APMParameterMetaData(this);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Duplicate parameter found:.*SYSID_THISMAV")));
    metaData->loadParameterFactMetaDataFile(_dir.filePath(QStringLiteral("apm.json")));
    return metaData;
}

void ParameterMetaDataTest::apmAttributes()
{
    APMParameterMetaData *apm = _loadedApm();
    QVERIFY(apm->loaded());

    FactMetaData *p = apm->getMetaDataForFact(QStringLiteral("ATC_RAT_RLL_P"), FactMetaData::valueTypeFloat);
    QCOMPARE(p->shortDescription(), QStringLiteral("Roll axis rate P"));
    QCOMPARE(p->longDescription(), QStringLiteral("Roll P gain"));
    QCOMPARE(p->category(), QStringLiteral("Standard"));
    QCOMPARE(p->group(), QStringLiteral("ATC"));
    QCOMPARE(p->decimalPlaces(), 6);
    QCOMPARE(p->rawIncrement(), 0.005);
    QCOMPARE(p->rawMin().toFloat(), 0.01f);
    QCOMPARE(p->rawUserMax().toFloat(), 0.5f);
    // Gains get six decimals only as floating point; feed-forward is no gain.
    QVERIFY(apm->getMetaDataForFact(QStringLiteral("ATC_RAT_RLL_FF"), FactMetaData::valueTypeFloat)->decimalPlaces() != 6);
    auto *integerApm = _loadedApm();
    QVERIFY(integerApm->getMetaDataForFact(QStringLiteral("ATC_RAT_RLL_P"), FactMetaData::valueTypeInt32)->decimalPlaces() != 6);

    // Units with the built-in translator; a range with only "low"; an increment that is no number.
    FactMetaData *tc = apm->getMetaDataForFact(QStringLiteral("ATC_INPUT_TC"), FactMetaData::valueTypeFloat);
    QCOMPARE(tc->rawUnits(), QStringLiteral("s"));
    QCOMPARE(tc->rawMin().toFloat(), 0.0f);
    QCOMPARE(tc->rawUserMin().toFloat(), 0.0f);
    QCOMPARE(tc->rawMax().toFloat(), std::numeric_limits<float>::max());
    QVERIFY(std::isnan(tc->rawIncrement()));

    // Flags; values in numeric order; a non-numeric key skipped.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Non-numeric key:.*x.*for.*SERVO1_FUNCTION")));
    FactMetaData *servo1 = apm->getMetaDataForFact(QStringLiteral("SERVO1_FUNCTION"), FactMetaData::valueTypeInt16);
    QVERIFY(servo1->vehicleRebootRequired());
    QVERIFY(servo1->readOnly());
    QCOMPARE(servo1->enumValues(), (QVariantList{0, 1, 2, 10}));
    QCOMPARE(servo1->group(), QStringLiteral("SERVO"));
    FactMetaData *servo2 = apm->getMetaDataForFact(QStringLiteral("SERVO2_FUNCTION"), FactMetaData::valueTypeInt16);
    QVERIFY(!servo2->vehicleRebootRequired());
    QVERIFY(servo2->enumValues().isEmpty());
    // The range comes first: an enumeration value outside it is dropped.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Skipping invalid enum value for.*SERVO3_FUNCTION")));
    QCOMPARE(apm->getMetaDataForFact(QStringLiteral("SERVO3_FUNCTION"), FactMetaData::valueTypeInt16)->enumValues(),
             (QVariantList{0, 5}));

    // int8 values written as their bits; bitmask bit 7 of int8; a group of one is "Misc".
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Skipping invalid bitmask value for")));
    FactMetaData *board = apm->getMetaDataForFact(QStringLiteral("BRD_TYPE"), FactMetaData::valueTypeInt8);
    QCOMPARE(board->enumValues(), (QVariantList{0, -1}));
    QCOMPARE(board->bitmaskValues().size(), 2);
    QCOMPARE(board->group(), QStringLiteral("Misc"));

    // Blocks are read in key order; the later of two entries wins.
    QCOMPARE(apm->getMetaDataForFact(QStringLiteral("SYSID_THISMAV"), FactMetaData::valueTypeUint8)->shortDescription(),
             QStringLiteral("Later wins"));

    // Not in the file: "Advanced" and the group of its name.
    FactMetaData *absent = apm->getMetaDataForFact(QStringLiteral("BRD_SERIAL_NUM"), FactMetaData::valueTypeInt32);
    QCOMPARE(absent->category(), QStringLiteral("Advanced"));
    QCOMPARE(absent->group(), QStringLiteral("BRD"));
}

void ParameterMetaDataTest::apmCompiledInChoices_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");

    // Drop-downs of the setup pages that stayed blank while the compiled-in file lacked them.
    QTest::newRow("airspeed type") << "ARSPD_TYPE" << int(FactMetaData::valueTypeInt8) << 2 << "Analog";
    QTest::newRow("channel 7 option") << "RC7_OPTION" << int(FactMetaData::valueTypeInt16) << 17 << "AutoTune";
    QTest::newRow("channel 12 option") << "RC12_OPTION" << int(FactMetaData::valueTypeInt16) << 300 << "Scripting 1";
    QTest::newRow("second battery") << "BATT2_MONITOR" << int(FactMetaData::valueTypeInt8) << 4 << "Analog voltage and current";
    QTest::newRow("battery synthetic current") << "BATT_MONITOR" << int(FactMetaData::valueTypeInt8) << 25
                                               << "Analog voltage with synthetic current";
    QTest::newRow("servo 1 motor") << "SERVO1_FUNCTION" << int(FactMetaData::valueTypeInt16) << 33 << "Motor 1";
    QTest::newRow("servo 16 GPIO") << "SERVO16_FUNCTION" << int(FactMetaData::valueTypeInt16) << -1 << "GPIO";
}

void ParameterMetaDataTest::apmCompiledInChoices()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(int, value);
    QFETCH(QString, shown);

    APMParameterMetaData metaData;
    metaData.loadParameterFactMetaDataFile(QStringLiteral(":/FirmwarePlugin/APM/APMParameterFactMetaData.Copter.4.5.json"));
    FactMetaData *found = metaData.getMetaDataForFact(name, static_cast<FactMetaData::ValueType_t>(type));
    QVERIFY(found);
    QVERIFY2(!found->enumStrings().isEmpty(), qPrintable(name));
    Fact fact(1, name, static_cast<FactMetaData::ValueType_t>(type));
    fact.setMetaData(found);
    fact.setRawValue(value);
    QCOMPARE(fact.enumStringValue(), shown);
}

// A parameter that chooses a mode offers every settable mode of the vehicle's own firmware by
// the program's name, whatever the file lists (the copter file serves a plane too); a failsafe
// action that is a mode reads as that mode; other choices keep the file's words.
void ParameterMetaDataTest::apmFlightModesInTheProgramsNames_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("valueShown");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QStringList>("notOffered");
    QTest::newRow("copter mode slot") << "copter" << "FLTMODE3" << 6 << "RTL"
                                      << QStringList{"Stabilize", "Altitude Hold", "Land", "Position Hold", "Smart RTL",
                                                     "Drift", "Follow"}
                                      << QStringList{"AltHold", "Smart_RTL"};
    QTest::newRow("plane mode slot") << "plane" << "FLTMODE4" << 8 << "Autotune"
                                     << QStringList{"Manual", "FBW A", "Auto", "RTL", "Loiter", "Guided", "Takeoff"}
                                     << QStringList{"Land", "AltHold", "Initializing"};
    QTest::newRow("plane loiter") << "plane" << "FLTMODE6" << 12 << "Loiter" << QStringList{"Loiter"} << QStringList();
    QTest::newRow("sub mode slot") << "sub" << "FLTMODE1" << 19 << "Manual"
                                   << QStringList{"Manual", "Depth Hold", "Surface", "Surftrak"}
                                   << QStringList{"Motor Detection", "Land"};
    QTest::newRow("copter battery action") << "copter" << "BATT2_FS_LOW_ACT" << 2 << "RTL"
                                           << QStringList{"None", "Land", "RTL"} << QStringList();
    QTest::newRow("plane battery action keeps its number") << "plane" << "BATT_FS_LOW_ACT" << 2 << "RTL"
                                                           << QStringList{"None", "Land", "RTL"}
                                                           << QStringList{"FBW B"};
    QTest::newRow("ground station action") << "copter" << "FS_GCS_ENABLE" << 0 << "Disabled"
                                           << QStringList{"Disabled", "RTL", "Land"} << QStringList();
    QTest::newRow("no mode") << "copter" << "BATT_MONITOR" << 4 << "Analog voltage and current"
                             << QStringList{"Analog voltage and current"} << QStringList{"Stabilize"};
}

void ParameterMetaDataTest::apmFlightModesInTheProgramsNames()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(int, value);
    QFETCH(QString, valueShown);
    QFETCH(QStringList, offered);
    QFETCH(QStringList, notOffered);

    std::unique_ptr<FirmwarePlugin> plugin;
    if (kind == QLatin1String("plane")) {
        plugin = std::make_unique<ArduPlaneFirmwarePlugin>();
    } else if (kind == QLatin1String("sub")) {
        plugin = std::make_unique<ArduSubFirmwarePlugin>();
    } else {
        plugin = std::make_unique<ArduCopterFirmwarePlugin>();
    }
    APMParameterMetaData metaData;
    metaData.setFlightModes(plugin->availableFlightModes());
    metaData.loadParameterFactMetaDataFile(QStringLiteral(":/FirmwarePlugin/APM/APMParameterFactMetaData.Copter.4.5.json"));
    FactMetaData *found = metaData.getMetaDataForFact(name, FactMetaData::valueTypeInt8);
    QVERIFY(found);
    for (const QString &text : offered) {
        QVERIFY2(found->enumStrings().contains(text), qPrintable(text + " missing from " + found->enumStrings().join(", ")));
    }
    for (const QString &text : notOffered) {
        QVERIFY2(!found->enumStrings().contains(text), qPrintable(text));
    }
    Fact fact(1, name, FactMetaData::valueTypeInt8);
    fact.setMetaData(found);
    fact.setRawValue(value);
    QCOMPARE(fact.enumStringValue(), valueShown);
}

void ParameterMetaDataTest::apmCompressedFile()
{
    const QString gzip = QStandardPaths::findExecutable(QStringLiteral("gzip"));
    if (gzip.isEmpty()) {
        QSKIP("gzip is not installed");
    }
    const QString plain = _dir.filePath(QStringLiteral("compressed.json"));
    QVERIFY(writeFile(plain, kApmMetaData));
    QCOMPARE(QProcess::execute(gzip, {QStringLiteral("-f"), plain}), 0);

    APMParameterMetaData apm;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Duplicate parameter found")));
    apm.loadParameterFactMetaDataFile(plain + QStringLiteral(".gz"));
    QVERIFY(apm.loaded());
    QCOMPARE(apm.getMetaDataForFact(QStringLiteral("ATC_RAT_RLL_P"), FactMetaData::valueTypeFloat)->shortDescription(),
             QStringLiteral("Roll axis rate P"));
}

void ParameterMetaDataTest::_clearCache()
{
    QDir(FirmwarePlugin::parameterMetaDataCacheDir()).removeRecursively();
    QVERIFY(QDir().mkpath(FirmwarePlugin::parameterMetaDataCacheDir()));
}

void ParameterMetaDataTest::fileChoice_data()
{
    QTest::addColumn<QString>("internalName");
    QTest::addColumn<QStringList>("cached");
    QTest::addColumn<QString>("loaded");

    const QString internal = QStringLiteral("internal");
    QTest::newRow("newer minor cached") << QStringLiteral("Copter.4.6.json")
                                        << QStringList({QStringLiteral("3.4.5"), QStringLiteral("3.4.7")})
                                        << QStringLiteral("3.4.7");
    QTest::newRow("only older cached") << QStringLiteral("Copter.4.6.json") << QStringList({QStringLiteral("3.4.5")})
                                       << internal;
    QTest::newRow("other major") << QStringLiteral("Copter.4.6.json") << QStringList({QStringLiteral("3.5.0")})
                                 << internal;
    QTest::newRow("other firmware class") << QStringLiteral("Copter.4.6.json")
                                          << QStringList({QStringLiteral("12.4.9")}) << internal;
    QTest::newRow("internal without version") << QStringLiteral("plain.json")
                                              << QStringList({QStringLiteral("3.4.7")}) << internal;
}

void ParameterMetaDataTest::fileChoice()
{
    QFETCH(QString, internalName);
    QFETCH(QStringList, cached);
    QFETCH(QString, loaded);

    _clearCache();
    const QString cacheDir = FirmwarePlugin::parameterMetaDataCacheDir();
    for (const QString &version : cached) {
        QVERIFY(writeFile(cacheDir + QStringLiteral("/ParameterFactMetaData_%1.json").arg(version), whoMetaData(version)));
    }
    MetaDataPlugin plugin;
    plugin.internalFile = _dir.filePath(internalName);
    QVERIFY(writeFile(plugin.internalFile, whoMetaData(QStringLiteral("internal"))));

    std::unique_ptr<ParameterMetaData> metaData(plugin.loadParameterMetaData(nullptr));
    QVERIFY(metaData);
    QVERIFY(metaData->loaded());
    QCOMPARE(whoIn(metaData.get()), loaded);
}

void ParameterMetaDataTest::caching()
{
    _clearCache();
    const QDir cacheDir(FirmwarePlugin::parameterMetaDataCacheDir());
    const auto cachedNames = [&cacheDir] { return cacheDir.entryList(QDir::Files, QDir::Name); };
    QVERIFY(writeFile(cacheDir.filePath(QStringLiteral("ParameterFactMetaData_3.4.6.json")), whoMetaData(QStringLiteral("4.6"))));
    MetaDataPlugin plugin;
    const QString source = _dir.filePath(QStringLiteral("from-firmware.json"));

    // A newer minor replaces the older file of its major.
    QVERIFY(writeFile(source, whoMetaData(QStringLiteral("4.7"), QVersionNumber(4, 7))));
    plugin.cacheParameterMetaDataFile(source);
    QCOMPARE(cachedNames(), QStringList{QStringLiteral("ParameterFactMetaData_3.4.7.json")});

    // An older one is not stored.
    QVERIFY(writeFile(source, whoMetaData(QStringLiteral("4.5"), QVersionNumber(4, 5))));
    plugin.cacheParameterMetaDataFile(source);
    QCOMPARE(cachedNames(), QStringList{QStringLiteral("ParameterFactMetaData_3.4.7.json")});

    // The same version again is rewritten.
    QVERIFY(writeFile(source, whoMetaData(QStringLiteral("4.7 again"), QVersionNumber(4, 7))));
    plugin.cacheParameterMetaDataFile(source);
    QCOMPARE(cachedNames(), QStringList{QStringLiteral("ParameterFactMetaData_3.4.7.json")});
    APMParameterMetaData reread;
    reread.loadParameterFactMetaDataFile(cacheDir.filePath(QStringLiteral("ParameterFactMetaData_3.4.7.json")));
    QCOMPARE(whoIn(&reread), QStringLiteral("4.7 again"));

    // Without a version it is 1.0; text that is not JSON is not stored.
    QVERIFY(writeFile(source, whoMetaData(QStringLiteral("none"))));
    plugin.cacheParameterMetaDataFile(source);
    QVERIFY(cachedNames().contains(QStringLiteral("ParameterFactMetaData_3.1.0.json")));
    QVERIFY(writeFile(source, "not json"));
    plugin.cacheParameterMetaDataFile(source);
    QCOMPARE(cachedNames().count(), 2);

    // The generic plugin caches nothing.
    MetaDataPlugin generic;
    generic.firmwareClass = ZVRMAVLink::FirmwareClassGeneric;
    QVERIFY(writeFile(source, whoMetaData(QStringLiteral("9.1"), QVersionNumber(9, 1))));
    generic.cacheParameterMetaDataFile(source);
    QCOMPARE(cachedNames().count(), 2);
}

QTEST_GUILESS_MAIN(ParameterMetaDataTest)
#include "ParameterMetaDataTest.moc"
